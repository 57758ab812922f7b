// The default description mask of a view class, from the current bar drawing settings.
#include "description/commands/manual/DefaultMasks.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "common/settings/ViewClass.h"
#include "common/units/SettingsAccess.h"

namespace {

// Turns the settings' description mask for a view class into one or two label rows. DefaultMasks
// looks the mask up, splits it on request, and then either hands out new[] copies made here or
// fills the caller's buffers through copyInto. The copy takes size() + 1 characters so that the
// terminator comes along. When the lookup fails, the caller's buffers keep their text.
wchar_t* newCopy(const std::wstring& text) {
  auto* copy = new wchar_t[text.size() + 1];
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

void copyInto(wchar_t* buffer, const std::wstring& text) {
  const std::size_t length = std::min(text.size(), static_cast<std::size_t>(kDefaultMaskCapacity - 1));
  std::wmemcpy(buffer, text.data(), length);
  buffer[length] = L'\0';
}

}  // namespace

bool DefaultMasks(int viewClass, wchar_t** row1, wchar_t** row2, bool split, bool allocate, bool rowVariant) {
  if (allocate) {
    if (row1 != nullptr) *row1 = nullptr;
    if (row2 != nullptr) *row2 = nullptr;
  }
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  if (barDraw == nullptr) return false;
  const wchar_t* mask = rebar::settings::DescriptionMask(*barDraw, viewClass, rowVariant);
  if (mask == nullptr) return false;

  std::wstring first(mask);
  std::wstring second;
  bool hasSecond = false;
  if (split) {
    // Only the first backslash splits: a mask A\B\C gives row 1 "A" and row 2 "B\C".
    const std::size_t backslash = first.find(L'\\');
    if (backslash != std::wstring::npos) {
      second = first.substr(backslash + 1);
      first.resize(backslash);
      hasSecond = true;
    }
  }
  if (allocate) {
    if (row1 != nullptr) *row1 = newCopy(first);
    if (row2 != nullptr && hasSecond) *row2 = newCopy(second);
  } else {
    if (row1 != nullptr && *row1 != nullptr) copyInto(*row1, first);
    // Without a second row this writes an empty string, so old text in the buffer does not
    // survive.
    if (row2 != nullptr && *row2 != nullptr) copyInto(*row2, second);
  }
  return true;
}
