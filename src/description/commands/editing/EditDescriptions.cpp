// Editing existing descriptions through the edit dialog of the dialog library.
#include "description/commands/editing/EditDescriptions.h"

#include <array>

#include "ap/AcTransactionManager.h"
#include "ap/AcApDocManager.h"
#include "common/commands/VariableOff.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "description/commands/binding/DialogParams.h"
#include "description/commands/manual/BubbleCreator.h"
#include "description/commands/utilities/DescriptionLayers.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/commands/AcEdCommand.h"
#include "ed/input/AcEdInput.h"
#include "interfaces/DescriptionDialogs.h"
#include "win/WinApi.h"

namespace {

// Edits existing descriptions through one modal dialog. EditDescriptions reads the label rows the
// descriptions share, puts them with the list and two callbacks into the parameter block, and runs
// the dialog inside one undo group. While the dialog is open, the callbacks get the list back as
// userData and change the drawing through ChangeEach. The group must therefore begin before the
// dialog runs and end before it can be taken back. PickDescriptionForEdit and
// FirstDescribedObjectId stand beside this path and only read entities.
constexpr const wchar_t* kSourcePath = L"..\\..\\..\\..\\Shared module\\Description\\Description_ARX\\DragBubble";
// Characters of the label-row buffers, terminator included.
constexpr int kRowCapacity = 200;

void WrongTypeOfObject() { FQ_ASSERTION_BOX(L"Wrong type of object", kSourcePath, kSourcePath); }

// The manager pointer can be null, in which case there is nothing to flush.
void FlushGraphics() {
  if (AcTransactionManager* transactions = acTransactionManagerPtr()) transactions->flushGraphics();
}

// Opens each description of the list for write and hands it to `change`; descriptions that do
// not open are passed over, other entities named in the error box.
template <class Change>
void ChangeEach(void* userData, Change change) {
  // The pointer must be the address of an AcDbObjectIdArray, as EditDescriptions stores it in
  // params.userData; the cast cannot check that.
  const auto* ids = static_cast<const AcDbObjectIdArray*>(userData);
  if (ids == nullptr) return;
  for (const AcDbObjectId& id : *ids) {
    OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
    if (!object) continue;
    auto* description = MoShBarDescription::cast(object.get());
    if (description == nullptr) {
      WrongTypeOfObject();
      continue;
    }
    change(*description);
    // Drawn at once, so that the change shows while the dialog is open.
    description->downgradeOpen();
    description->recordGraphicsModified();
  }
  // One flush after the loop serves the whole list, rather than one for each description.
  FlushGraphics();
}

// ERRNO of an entity pick answered with Enter.
constexpr short kEnterErrno = 52;

bool EnterWasPressed() {
  resbuf value{};
  // The type is tested before the union is read, since resval.rint holds the value only for a
  // short result.
  return acedGetVar(L"ERRNO", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == kEnterErrno;
}

// RTNONE closes the argument list. The "._" prefix asks for the built-in command by its
// untranslated name, so a redefined or localised UNDO does not get in the way.
int RunUndo(const wchar_t* option) { return acedCommand(RTSTR, L"._undo", RTSTR, option, RTNONE); }

}  // namespace

void ApplyMaskToDescriptions(void* userData, const wchar_t* mask, bool withoutRefLine, bool) {
  // Split once for the whole list; `rows` owns the strings whose pointers the lambda hands to each
  // description, so it has to outlive the ChangeEach call.
  const MaskRows rows = SplitMask(mask);
  ChangeEach(userData, [&](MoShBarDescription& description) {
    description.setLabelRows(rows.first.c_str(), rows.secondOrNull());
    description.setBubbleOnly(withoutRefLine);
  });
}

void ApplyLayersToDescriptions(void* userData, const wchar_t* bubbleLayer, const wchar_t* leaderLayer,
                               const wchar_t* numberLayer, const wchar_t* textLayer) {
  namespace kind = description_layer_kind;
  // The ids start out null and stay null for a name that was not given; `given` below turns them
  // into the null pointers that mean "keep this layer".
  AcDbObjectId bubble, leader, number, text;
  {
    // The layers are resolved once and before any description is opened for write; the block ends
    // the layer helper's life before ChangeEach starts.
    const FQConcreteLayer layers;
    if (bubbleLayer != nullptr) bubble = layers.makeConcreteLayer(bubbleLayer, kind::kBubbleAndLeader);
    if (leaderLayer != nullptr) leader = layers.makeConcreteLayer(leaderLayer, kind::kBubbleAndLeader);
    if (numberLayer != nullptr) number = layers.makeConcreteLayer(numberLayer, kind::kNumber);
    if (textLayer != nullptr) text = layers.makeConcreteLayer(textLayer, kind::kText);
  }
  // A layer without a name (or that the layer standard did not give) is kept as it is.
  const auto given = [](const AcDbObjectId& layer) { return layer.isNull() ? nullptr : &layer; };
  ChangeEach(userData, [&](MoShBarDescription& description) {
    description.setLayers(given(bubble), given(leader), given(number), given(text));
  });
}

AcDbObjectId FirstDescribedObjectId(const AcDbObjectId* description) {
  if (description == nullptr) return AcDbObjectId::kNull;
  OpenedObject<AcDbObject> object(*description, AcDb::kForRead);
  if (!object) return AcDbObjectId::kNull;
  auto* bar = MoShBarDescription::cast(object.get());
  if (bar == nullptr) {
    WrongTypeOfObject();
    return AcDbObjectId::kNull;
  }
  AcDbObjectIdArray ids;
  bar->describedObjectIds(ids, /*resolve=*/true);
  return ids.isEmpty() ? AcDbObjectId::kNull : ids[0];
}

bool EditDescriptions(const int* viewClass, const AcDbObjectIdArray* descriptions, bool itemLess) {
  if (descriptions == nullptr) return true;
  // A copy, because entries are removed below while the caller's list must stay as it is. Its
  // address goes into userData, so it has to live until the dialog has returned.
  AcDbObjectIdArray ids = *descriptions;
  DescDialogParams params{};
  InitDescDialogParams(params);
  // Zero-filled, so each name starts empty. The indices are 0 bubble, 1 number, 2 text and 3
  // leader, and the block keeps bare pointers into these buffers.
  std::array<std::array<wchar_t, description_dialogs::kLayerNameCapacity>, 4> layers{};
  params.viewClass = viewClass != nullptr ? *viewClass : 0;
  params.itemNumber = 0;
  params.cutId = ids.isEmpty() ? AcDbObjectId::kNull : FirstDescribedObjectId(&ids[0]);
  params.textLayer = layers[2].data();
  // Item-less descriptions get a buffer for the text layer alone; the other three pointers stay as
  // InitDescDialogParams left them.
  if (!itemLess) {
    params.bubbleLayer = layers[0].data();
    params.numberLayer = layers[1].data();
    params.leaderLayer = layers[3].data();
  }
  params.caption = nullptr;
  params.cancelled = false;
  params.itemLess = itemLess;
  params.userData = &ids;
  params.applyMask = &ApplyMaskToDescriptions;
  params.applyLayers = &ApplyLayersToDescriptions;
  AcApDocument* document = acDocManager->curDocument();
  params.documentWindow = document != nullptr ? document->documentWindow() : nullptr;

  // The common label rows; texts that differ leave both empty.
  std::wstring first, second;
  bool reference = false;
  bool dropped = false;
  // The header has no increment because removeAt moves the next id into the current place. With A,
  // B, C and B locked, B is removed at i = 1 and C, now at index 1, is looked at next; ++i runs
  // only for a description that is kept.
  for (int i = 0; i < ids.length();) {
    OpenedObject<MoShBarDescription> description(ids[i], AcDb::kForRead);
    // No undo group is open yet and nothing has been changed, so leaving here needs no rollback.
    if (!description) return false;
    const AcDbObjectId layer = description->layerId();
    if (IsLayerLocked(&layer)) {
      dropped = true;
      ids.removeAt(i);
      continue;
    }
    wchar_t row1[kRowCapacity] = L"";
    wchar_t row2[kRowCapacity] = L"";
    description->labelRows(row1, kRowCapacity, row2, kRowCapacity);
    ++i;
    if (!reference) {
      reference = true;
      first = row1;
      second = row2;
    } else if (first != row1 || second != row2) {
      first.clear();
      second.clear();
      break;
    }
  }
  // Shown once after the loop, however many descriptions were dropped.
  if (dropped) ShowError(message::kDescriptionsOnLockedLayer);
  if (ids.isEmpty()) return true;
  std::wstring mask = first;
  // Puts the rows into the form SplitMask takes apart again: "a" and "b" become a\b, while an
  // empty second row adds no backslash.
  if (!second.empty()) mask += L"\\" + second;
  // A common mask that the block cannot hold counts as differing.
  if (mask.size() >= DescDialogParams::kMaskCapacity) mask.clear();
  // wstring::copy writes no terminator, so the next line adds it. The test above leaves at most
  // kMaskCapacity - 1 characters, which keeps the terminator inside the buffer.
  mask.copy(params.mask, mask.size());
  params.mask[mask.size()] = L'\0';

  HMODULE library = LoadLibraryW(description_dialogs::kDialogLibraryFileName);
  if (library == nullptr) {
    ShowError(message::kModuleMissing);
    return false;
  }
  auto dialog = reinterpret_cast<description_dialogs::DescEditDialogProc>(
      GetProcAddress(library, description_dialogs::kDescEditDialogName));
  if (dialog == nullptr) {
    FQ_ASSERTION_BOX(L"Cannot obtain address of 'DescEditDialog'", kSourcePath, kSourcePath);
    FreeLibrary(library);
    return false;
  }
  bool accepted = false;
  {
    const VariableOff echoOff(L"CMDECHO");
    // Opened before the dialog because the callbacks change descriptions while it is still
    // showing.
    RunUndo(L"_begin");
    accepted = dialog(adsw_acadMainWnd(), &params);
    RunUndo(L"_end");
    // The group has to be closed first: after "_end" it counts as a single step, so "1" takes back
    // whatever the callbacks did.
    if (!accepted) RunUndo(L"1");
  }
  // Freed only after the dialog has returned, as its code lives in this library.
  FreeLibrary(library);
  return accepted;
}

int PickDescriptionForEdit(const wchar_t* prompt, AcDbObjectId* picked) {
  acedInitGet(0, L" ");
  ads_name entity{};
  ads_point point{};
  const int answer = acedEntSel(prompt, entity, point);
  // The blank keyword makes Enter a keyword answer; the host tells it by ERRNO 52.
  if (answer == RTKWORD || (answer == RTERROR && EnterWasPressed())) return edit_pick::kKeyword;
  if (answer != RTNORM) return edit_pick::kCancelled;
  AcDbObjectId id;
  if (acdbGetObjectId(id, entity) != Acad::eOk) return edit_pick::kCancelled;
  // Stored before the entity is opened, so the caller's id is also overwritten when the open fails
  // and kCancelled is returned.
  if (picked != nullptr) *picked = id;
  OpenedObject<AcDbObject> object(id, AcDb::kForRead);
  if (!object) return edit_pick::kCancelled;
  return MoShBarDescription::cast(object.get()) != nullptr ? edit_pick::kDescription : edit_pick::kOther;
}
