// The parser of description masks: one code or one literal piece at a time, and the small text
// helpers that expansions share.
#include "description/parts/MaskCodes.h"

namespace {

// The code a capital letter starts; 0 for a letter that starts none ("P" is handled apart).
int CodeOfLetter(wchar_t letter) {
  switch (letter) {
    case L'I': return kMaskPosition;
    case L'N': return kMaskCount;
    case L'A': return kMaskSpacing;
    case L'F': return kMaskBarsPerLength;
    case L'T': return kMaskQuantity;
    case L'S': return kMaskSteel;
    case L'D': return kMaskDiameter;
    case L'L': return kMaskLength;
    case L'B': return kMaskDescribedBars;
    default: return kMaskNoCode;
  }
}

bool TakesUnitDigit(int code) { return code == kMaskSpacing || code == kMaskDiameter || code == kMaskLength; }

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t'; }

}  // namespace

bool ParseMaskCode(const wchar_t*& cursor, std::wstring& codeText, int& code, int& digit) {
  if (cursor == nullptr || *cursor != L'&') return false;
  const wchar_t* const start = cursor;
  ++cursor;  // on the letter
  code = kMaskNoCode;
  digit = 0;
  if (*cursor == L'P') {
    ++cursor;
    codeText = kDiameterSignText;
    return true;
  }
  const int letterCode = CodeOfLetter(*cursor);
  if (letterCode == kMaskNoCode) {
    // The character after "&" is read again as literal text.
    codeText = L"&";
    return true;
  }
  ++cursor;
  if (TakesUnitDigit(letterCode)) {
    if (*cursor < L'1' || *cursor > L'4') {
      codeText.assign(start, cursor);
      return true;
    }
    digit = *cursor - L'0';
    ++cursor;
  } else if (letterCode == kMaskQuantity && (*cursor == L'1' || *cursor == L'2')) {
    code = *cursor == L'1' ? kMaskFormworkQuantity : kMaskFormworkQuantityBare;
    ++cursor;
    codeText.assign(start, cursor);
    return true;
  }
  code = letterCode;
  codeText.assign(start, cursor);
  return true;
}

bool CopyMaskLiteral(const wchar_t*& cursor, std::wstring& text) {
  text.clear();
  if (cursor == nullptr) return false;
  const wchar_t* const start = cursor;
  while (*cursor != L'\0' && *cursor != L'&') ++cursor;
  text.assign(start, cursor);
  return cursor != start;
}

void AppendToString(OwnedText& output, const wchar_t* text) {
  if (!output) output.emplace();
  if (text != nullptr) output->append(text);
}

void TrimToFirstWord(std::wstring& text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  std::size_t end = first;
  while (end < text.size() && !IsBlank(text[end])) ++end;
  text = text.substr(first, end - first);
}

const wchar_t* SkipLeadingBlanks(const wchar_t* mask) {
  if (mask == nullptr) return nullptr;
  while (IsBlank(*mask)) ++mask;
  return mask;
}
