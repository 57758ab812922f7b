// The row-description creator's label masks, taken from the default row mask of the settings,
// and the current creator.
#include "description/commands/rowdescription/RowDescCreator.h"

#include <algorithm>
#include <cwchar>
#include <memory>
#include <string_view>

#include "description/commands/manual/DefaultMasks.h"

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
