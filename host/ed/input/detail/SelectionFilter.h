// Selection filters: a result-buffer chain read once into a tree of tests (entity DXF name,
// layer, colour) joined by -4 "<AND"/"<OR"/"<NOT" groups, then matched per entity.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/AcDbResbuf.h"

namespace cadhost::ed::input::detail {

class SelectionFilter {
 public:
  // Null chain: a filter that lets everything through. nullopt for a chain with a group
  // code the host does not filter on, or with unbalanced groups.
  static std::optional<SelectionFilter> parse(const resbuf* chain);
  bool matches(AcDbObjectId entity) const;

  struct Node {
    enum class Kind { kAnd, kOr, kNot, kName, kLayer, kColor } kind = Kind::kAnd;
    std::wstring pattern;
    int value = 0;
    std::vector<Node> children;
  };

 private:
  Node root_;
};

// The platform's wildcard match without case: "," separates alternatives, "*" any run,
// "?" any one character, a leading "~" negates the whole pattern.
bool wildcardMatch(std::wstring_view pattern, std::wstring_view text);

}  // namespace cadhost::ed::input::detail
