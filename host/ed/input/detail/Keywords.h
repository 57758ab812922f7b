// Keyword lists as prompts, selections and jigs take them: "Local1 Local2 _ Global1 Global2"
// (or one list for both), each keyword typed in full or by its capital letters.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cadhost::ed::input::detail {

struct KeywordList {
  std::vector<std::wstring> local;
  std::vector<std::wstring> global;  // as many as local
  bool empty() const { return local.empty(); }
};

KeywordList parseKeywords(std::wstring_view list);

// The index of the keyword the input names, or -1. Input compares without case; it names a
// keyword when it is the whole keyword, its capital letters ("X" for "eXit", "CP" for
// "CPolygon"), or a prefix at least as long as its leading capitals. A leading "_" names a
// global keyword.
int matchKeyword(const KeywordList& keywords, std::wstring_view input);

}  // namespace cadhost::ed::input::detail
