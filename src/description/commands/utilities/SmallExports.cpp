// The small exported services: the layer colour, the mask of a picked description and the
// command input of the dialogs.
#include "description/commands/utilities/SmallExports.h"

#include <algorithm>
#include <cwchar>

#include "ap/AcApDocManager.h"
#include "base/AcDbResbuf.h"
#include "common/base/BarSummaryMasks.h"
#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "description/entities/MoShDescription.h"
#include "ed/input/AcEdInput.h"
#include "ui/WinUser.h"

namespace {

std::vector<std::wstring> gRefusedSentStrings;

void ForgetRefusedSentStrings() { gRefusedSentStrings.clear(); }

const ProcessStateRegistration kRegistration("RefusedSentStrings", &ForgetRefusedSentStrings);

// The entity the user picks, asked with the current document locked for write; null when the
// answer is no pick.
AcDbObjectId PickEntity(const wchar_t* prompt) {
  AcApDocument* document = acDocManager->curDocument();
  const bool locked = acDocManager->lockDocument(document, AcAp::kWrite, nullptr, nullptr, /*prompt=*/true) ==
                      Acad::eOk;
  ads_name entity{};
  ads_point point{};
  const int answer = acedEntSel(prompt, entity, point);
  if (locked) acDocManager->unlockDocument(document);
  AcDbObjectId id;
  if (answer != RTNORM || acdbGetObjectId(id, entity) != Acad::eOk) return AcDbObjectId::kNull;
  return id;
}

}  // namespace

namespace rebar::description {

int GetLayerColor(const wchar_t* layerName, int layerKind) {
  const FQConcreteLayer layers;
  if (!layers.isBound()) return 0;
  return static_cast<int>(layers.findColorUser(nullptr, layerName, static_cast<Adesk::Int16>(layerKind)));
}

bool GetMaskFromDescription(wchar_t* buffer, int length) {
  // The terminator goes into the last character: a buffer without one has no place for it.
  if (buffer == nullptr || length < 1) return false;
  const AcDbObjectId picked = PickEntity(L"\nVyber popis: ");
  if (picked.isNull()) return false;
  OpenedObject<MoShDescription> description(picked, AcDb::kForRead);
  if (description) return description->labelMask(buffer, length) == Acad::eOk;
  if (description.status() != Acad::eNotThatKindOfClass) return false;
  OpenedObject<AcDbObject> object(picked, AcDb::kForRead);
  const auto* summary = dynamic_cast<const BarSummaryMasks*>(object.get());
  if (summary == nullptr) return false;
  const wchar_t* mask = summary->currentMask();
  const std::size_t copied = std::min(mask != nullptr ? std::wcslen(mask) : 0, static_cast<std::size_t>(length - 1));
  std::wmemcpy(buffer, mask, copied);
  buffer[copied] = L'\0';
  return true;
}

Acad::ErrorStatus SendString(const wchar_t* text) {
  const bool known = text != nullptr && (std::wcscmp(text, kMaskKeywordInput) == 0 || std::wcscmp(text, kCancelInput) == 0);
  if (!known) {
    gRefusedSentStrings.emplace_back(text != nullptr ? text : L"");
    return Acad::eInvalidInput;
  }
  AcApDocument* document = acDocManager->curDocument();
  if (document != nullptr) SetFocus(document->documentWindow());
  return acDocManager->sendStringToExecute(document, text, /*activate=*/true, /*wrapUpInactiveDoc=*/false,
                                           /*echoString=*/true);
}

const std::vector<std::wstring>& RefusedSentStrings() { return gRefusedSentStrings; }

}  // namespace rebar::description
