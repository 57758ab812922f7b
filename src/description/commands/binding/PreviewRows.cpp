// The two preview rows of the description dialogs.
#include "description/commands/binding/PreviewRows.h"

#include <cwchar>
#include <string>

#include "description/commands/manual/DefaultMasks.h"
#include "description/entities/MaskLanguage.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

constexpr wchar_t kSymbolFontSwitch = L'|';
constexpr wchar_t kSymbolDiameterSign = static_cast<wchar_t>(198);
// A row mask is expanded from a working copy of 100 characters: a longer row is cut to 99.
constexpr std::size_t kMostRowMaskCharacters = 99;

struct RowMasks {
  std::wstring first;
  std::wstring second;
};

// The mask split at its first backslash, or the view class's default rows for a null mask
// (none when the settings hold no mask for it).
RowMasks rowMasksOf(const wchar_t* mask, int viewClass) {
  RowMasks rows;
  if (mask != nullptr) {
    rows.first = mask;
    const std::size_t backslash = rows.first.find(L'\\');
    if (backslash != std::wstring::npos) {
      // The second row is copied out before the first is shortened, because the resize discards
      // it. Only the first backslash splits: "a\b\c" gives "a" and "b\c".
      rows.second = rows.first.substr(backslash + 1);
      rows.first.resize(backslash);
    }
  } else {
    wchar_t* first = nullptr;
    wchar_t* second = nullptr;
    if (DefaultMasks(viewClass, &first, &second, /*split=*/true, /*allocate=*/true, /*rowVariant=*/false)) {
      if (first != nullptr) rows.first = first;
      if (second != nullptr) rows.second = second;
    }
    // With allocate set, the two rows arrive as arrays owned here. They are deleted after the
    // copies are made, also when the call returned false; delete[] on null does nothing.
    delete[] first;
    delete[] second;
  }
  // The cut applies to the mask, not to its expansion. The expanded text is limited later, when
  // PreviewTexts fills the buffer.
  if (rows.first.size() > kMostRowMaskCharacters) rows.first.resize(kMostRowMaskCharacters);
  if (rows.second.size() > kMostRowMaskCharacters) rows.second.resize(kMostRowMaskCharacters);
  return rows;
}

void writeRow(wchar_t* buffer, const OwnedText& expansion) {
  PreviewTexts(buffer, expansion ? expansion->c_str() : L"", description_dialogs::kPreviewTextCapacity);
}

}  // namespace

void PreviewTexts(wchar_t* dst, const wchar_t* src, int n) {
  if (dst == nullptr || n < 1) return;
  // One place is kept for the terminator, so n = 60 leaves 59 characters.
  const int limit = n - 1;
  int written = 0;
  while (src != nullptr && *src != L'\0' && written < limit) {
    const int left = limit - written;
    // "%%c8.5" with room to spare becomes '|', character 198, '8', '.', '.', '5'. With one place
    // left the test fails and the '%' is copied by the last branch, which fills the buffer and
    // ends the loop, so a font switch is never written without its sign.
    if (std::wcsncmp(src, L"%%c", 3) == 0 && left >= 2) {
      dst[written++] = kSymbolFontSwitch;
      dst[written++] = kSymbolDiameterSign;
      src += 3;
    } else if (*src == L'.') {
      if (left >= 2) {
        dst[written++] = L'.';
        dst[written++] = L'.';
      } else {
        dst[written++] = L',';
      }
      ++src;
    } else {
      dst[written++] = *src++;
    }
  }
  // written is at most n - 1 here, so the terminator fits. A null src skips the loop and leaves an
  // empty string.
  dst[written] = L'\0';
}

bool ModelessPreviewRows(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass, AcDbObjectId cut) {
  const RowMasks rows = rowMasksOf(mask, viewClass);
  OwnedText first;
  OwnedText second;
  // Both rows are expanded before either buffer is written, and a null buffer only skips its own
  // row.
  ExpandMaskForObject(rows.first.c_str(), first, cut, nullptr, nullptr, false);
  ExpandMaskForObject(rows.second.c_str(), second, cut, nullptr, nullptr, false);
  if (text1 != nullptr) writeRow(text1, first);
  if (text2 != nullptr) writeRow(text2, second);
  return true;
}

bool ItemlessPreviewRows(const wchar_t* mask, wchar_t* text1, wchar_t* text2, int viewClass,
                         const AcDbObjectIdArray* cuts) {
  if (cuts == nullptr) return false;
  const RowMasks rows = rowMasksOf(mask, viewClass);
  OwnedText first;
  OwnedText second;
  // Each row is expanded once over the whole array, not once per cut.
  makeString(rows.first.c_str(), first, *cuts, nullptr);
  makeString(rows.second.c_str(), second, *cuts, nullptr);
  if (text1 != nullptr) writeRow(text1, first);
  if (text2 != nullptr) writeRow(text2, second);
  return true;
}
