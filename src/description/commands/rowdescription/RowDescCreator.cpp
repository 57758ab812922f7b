// The row-description creator's life: its members at their start, its label masks taken from
// the default row mask of the settings, and the current creator.
#include "description/commands/rowdescription/RowDescCreator.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>

#include "common/wrappers/SchemeCutParams.h"
#include "description/commands/manual/DefaultMasks.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

namespace {

// The view class whose row mask the run descriptions take (a row cut seen perpendicular).
constexpr int kRowViewClass = 4;

void CopyInto(wchar_t (&buffer)[CRowDescCreator::kMaskCapacity], const wchar_t* text) {
  const std::wstring_view view(text != nullptr ? text : L"");
  const std::size_t length = std::min(view.size(), static_cast<std::size_t>(CRowDescCreator::kMaskCapacity - 1));
  std::wmemcpy(buffer, view.data(), length);
  buffer[length] = L'\0';
}

}  // namespace

CRowDescCreator::CRowDescCreator()
    : itemingBar_(std::make_unique<FQDataItemingBar>()), itemingNet_(std::make_unique<FQDataItemingNet>()) {
  static_cast<void>(ReadSchemeCutParams(&schemeCuts_));
  params_.schemeCutParams = &schemeCuts_;
}

CRowDescCreator::~CRowDescCreator() = default;

void CRowDescCreator::setLayerIds(AcDbObjectId bubble, AcDbObjectId number, AcDbObjectId text,
                                  AcDbObjectId dimension) {
  bubbleLayerId_ = bubble;
  numberLayerId_ = number;
  textLayerId_ = text;
  dimensionLayerId_ = dimension;
}

void CRowDescCreator::loadDefaultMasks() {
  wchar_t* first = nullptr;
  wchar_t* second = nullptr;
  static_cast<void>(DefaultMasks(kRowViewClass, &first, &second, /*split=*/true, /*allocate=*/true,
                                 /*rowVariant=*/true));
  const std::unique_ptr<wchar_t[]> ownFirst(first);
  const std::unique_ptr<wchar_t[]> ownSecond(second);
  CopyInto(mask1_, first);
  CopyInto(mask2_, second);
}

void CRowDescCreator::maskBuffers(wchar_t*& first, wchar_t*& second) {
  first = mask1_;
  second = mask2_;
}

CRowDescCreator* CurrentRowDescCreator() { return dynamic_cast<CRowDescCreator*>(CurrentRowDescJigLink()); }
