// Keyword lists: parsing into local and global names and matching typed input.
#include "ed/input/detail/Keywords.h"

#include <cwctype>


namespace cadhost::ed::input::detail {

namespace {

// Runs of spaces and tabs count as one separator, so no empty word comes out; matchKeyword relies
// on that, since typed input that is empty then equals no keyword.
std::vector<std::wstring> words(std::wstring_view text) {
  std::vector<std::wstring> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == L' ' || text[i] == L'\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != L' ' && text[i] != L'\t') ++i;
    if (i > start) out.emplace_back(text.substr(start, i - start));
  }
  return out;
}

std::wstring upper(std::wstring_view text) {
  std::wstring out(text);
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
  return out;
}

// Tries the whole word, then its capitals anywhere in it, then a prefix. For "CPolygon" the
// capitals and the leading run are both "CP", so "CP" and "CPOL" match while "C" is too short. For
// "eXit" the leading run is empty, so "X" matches but "EX" does not. Digits count as capitals.
bool names(const std::wstring& keyword, const std::wstring& typedUpper) {
  if (typedUpper.empty()) return false;
  const std::wstring whole = upper(keyword);
  if (whole == typedUpper) return true;
  std::wstring capitals;
  size_t leading = 0;
  bool inLeading = true;
  for (const wchar_t c : keyword) {
    const bool capital = std::iswupper(static_cast<wint_t>(c)) != 0 || std::iswdigit(static_cast<wint_t>(c)) != 0;
    if (capital) capitals.push_back(c);
    if (inLeading && capital) ++leading;
    else inLeading = false;
  }
  if (!capitals.empty() && capitals == typedUpper) return true;
  return leading > 0 && typedUpper.size() >= leading && whole.compare(0, typedUpper.size(), typedUpper) == 0;
}

}  // namespace

KeywordList parseKeywords(std::wstring_view list) {
  const std::vector<std::wstring> all = words(list);
  KeywordList keywords;
  size_t separator = all.size();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i] == L"_") {
      separator = i;
      break;
    }
  }
  keywords.local.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(separator));
  if (separator < all.size()) {
    keywords.global.assign(all.begin() + static_cast<std::ptrdiff_t>(separator) + 1, all.end());
  }
  // Brings the global list to the length of the local one, so an index found in either means the
  // same keyword. "Add Remove _ A" gives the globals "A" and "Remove"; surplus globals are
  // dropped.
  keywords.global.resize(keywords.local.size());
  for (size_t i = 0; i < keywords.local.size(); ++i) {
    if (keywords.global[i].empty()) keywords.global[i] = keywords.local[i];
  }
  return keywords;
}

int matchKeyword(const KeywordList& keywords, std::wstring_view input) {
  while (!input.empty() && input.front() == L' ') input.remove_prefix(1);
  while (!input.empty() && input.back() == L' ') input.remove_suffix(1);
  bool global = false;
  if (!input.empty() && input.front() == L'_') {
    global = true;
    input.remove_prefix(1);
  }
  const std::wstring typed = upper(input);
  const std::vector<std::wstring>& list = global ? keywords.global : keywords.local;
  // A whole keyword wins over an abbreviation of an earlier one.
  for (size_t i = 0; i < list.size(); ++i) {
    if (upper(list[i]) == typed) return static_cast<int>(i);
  }
  // Reached when no keyword equals the input; the first one in list order that accepts the
  // abbreviation wins.
  for (size_t i = 0; i < list.size(); ++i) {
    if (names(list[i], typed)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace cadhost::ed::input::detail
