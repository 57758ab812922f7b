// Mask items: their bounded texts, and a mask rebuilt with the values the user typed in place
// of their codes.
#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "description/parts/DescString.h"
#include "description/parts/MaskItem.h"

namespace {

// Copies at most MaskItem::kMostCharacters of the text and ends it.
void CopyBounded(wchar_t (&field)[MaskItem::kTextCapacity], const wchar_t* text) {
  const std::size_t length = text != nullptr ? std::min(std::wcslen(text), MaskItem::kMostCharacters) : 0;
  if (length > 0) std::wmemcpy(field, text, length);
  field[length] = L'\0';
}

// The first item of the code number, or null.
const MaskItem* FirstItemOf(const MaskItemList& items, int code) {
  for (const MaskItem& item : items) {
    if (item.code == code) return &item;
  }
  return nullptr;
}

bool IsDiameterSignText(const std::wstring& codeText) {
  const std::size_t length = std::wcslen(kDiameterSignText);
  if (codeText.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::towlower(codeText[i]) != std::towlower(kDiameterSignText[i])) return false;
  }
  return true;
}

// Appends up to the rebuilt mask's limit.
void AppendBounded(std::wstring& out, const std::wstring& piece) {
  if (out.size() >= kMostRebuiltMaskCharacters) return;
  out.append(piece, 0, kMostRebuiltMaskCharacters - out.size());
}

}  // namespace

void MaskItem::setLabel(const wchar_t* text) { CopyBounded(label, text); }
void MaskItem::setValue(const wchar_t* text) { CopyBounded(value, text); }

std::wstring ApplyMaskItems(const MaskItemList& items, const wchar_t* mask) {
  std::wstring out;
  const wchar_t* cursor = SkipLeadingBlanks(mask);
  if (cursor == nullptr) return out;
  std::wstring piece;
  while (*cursor != L'\0') {
    if (CopyMaskLiteral(cursor, piece)) {
      if (piece.size() > kMostRebuiltLiteralCharacters) piece.resize(kMostRebuiltLiteralCharacters);
      AppendBounded(out, piece);
    }
    int code = kMaskNoCode;
    int digit = 0;
    if (!ParseMaskCode(cursor, piece, code, digit)) break;
    if (IsDiameterSignText(piece)) piece = L"&P";
    const MaskItem* item = FirstItemOf(items, code);
    if (item != nullptr && item->overridden) {
      // The dialog writes the value; it is read no further than its field.
      const std::wstring value(item->value, wcsnlen(item->value, MaskItem::kTextCapacity));
      AppendBounded(out, value.starts_with(L'@') ? std::wstring(L"@") : value);
    } else {
      AppendBounded(out, piece);
    }
  }
  return out;
}

void ApplyMaskItems(const MaskItemList& items, const wchar_t* mask, OwnedText& output) {
  output = ApplyMaskItems(items, mask);
}

void DescString::applyMaskItems(const AcArray<MaskItem>& items) {
  if (!text_) return;
  const std::wstring rebuilt = ApplyMaskItems(items, text_->c_str());
  text_ = rebuilt;
}
