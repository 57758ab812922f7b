// Selection filters: parsing the chain into a tree and matching entities against it.
#include "ed/input/detail/SelectionFilter.h"

#include <cwctype>

#include "db/AcDbEntity.h"
#include "rx/AcRxClass.h"

namespace cadhost::ed::input::detail {

namespace {

using Node = SelectionFilter::Node;

wchar_t fold(wchar_t c) { return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c))); }

// Greedy match with one level of backtracking: only the latest "*" is remembered, and on a
// mismatch it takes in one more character and the rest is tried again. With "*b" on "abb", the "b"
// first matches at index 1, text is left over, so the star grows to "ab" and the last "b" ends the
// match.
bool globMatch(std::wstring_view pattern, std::wstring_view text) {
  size_t p = 0, t = 0, starP = std::wstring_view::npos, starT = 0;
  while (t < text.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || fold(pattern[p]) == fold(text[t]))) {
      ++p;
      ++t;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      starP = p++;
      starT = t;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      t = ++starT;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  // The text is used up here, so the match holds only if nothing but stars was left of the
  // pattern.
  return p == pattern.size();
}

// Reads the nodes up to the closing "-4 X>" (or the chain's end at the top level).
bool readNodes(const resbuf*& rb, std::vector<Node>& out, std::wstring_view closing) {
  while (rb != nullptr) {
    const int code = rb->restype;
    if (code == -4) {
      const std::wstring op = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
      rb = rb->rbnext;
      // Tested before the openers. At the top level closing is empty, so a stray "AND>" falls
      // through to the refusal below.
      if (!closing.empty() && op == closing) return true;
      Node group;
      std::wstring close;
      if (op == L"<AND") group.kind = Node::Kind::kAnd, close = L"AND>";
      else if (op == L"<OR") group.kind = Node::Kind::kOr, close = L"OR>";
      else if (op == L"<NOT") group.kind = Node::Kind::kNot, close = L"NOT>";
      else return false;
      if (!readNodes(rb, group.children, close)) return false;
      // evaluate reads only the front child of a kNot node, so exactly one is required here.
      if (group.kind == Node::Kind::kNot && group.children.size() != 1) return false;
      out.push_back(std::move(group));
      continue;
    }
    Node test;
    if (code == 0 || code == RTDXF0 || code == 8) {
      test.kind = code == 8 ? Node::Kind::kLayer : Node::Kind::kName;
      test.pattern = rb->resval.rstring != nullptr ? rb->resval.rstring : L"";
    } else if (code == 62) {
      test.kind = Node::Kind::kColor;
      test.value = rb->resval.rint;
    } else {
      return false;
    }
    out.push_back(std::move(test));
    rb = rb->rbnext;
  }
  // Running out of chain is a proper end only at the top level; inside a group it means the
  // closing marker never came.
  return closing.empty();
}

struct EntityFacts {
  std::wstring dxfName;
  std::wstring layer;
  int color = 256;
};

// Stops at the first child that decides the result. A group without children is true for kAnd and
// false for kOr.
bool evaluate(const Node& node, const EntityFacts& facts) {
  switch (node.kind) {
    case Node::Kind::kAnd:
      for (const Node& child : node.children) {
        if (!evaluate(child, facts)) return false;
      }
      return true;
    case Node::Kind::kOr:
      for (const Node& child : node.children) {
        if (evaluate(child, facts)) return true;
      }
      return false;
    case Node::Kind::kNot:
      return !evaluate(node.children.front(), facts);
    case Node::Kind::kName:
      return wildcardMatch(node.pattern, facts.dxfName);
    case Node::Kind::kLayer:
      return wildcardMatch(node.pattern, facts.layer);
    case Node::Kind::kColor:
      return node.value == facts.color;
  }
  return false;
}

}  // namespace

// The "~" is taken off before the split at commas, so it negates the alternatives together:
// "~LINE,ARC" refuses both LINE and ARC and accepts CIRCLE.
bool wildcardMatch(std::wstring_view pattern, std::wstring_view text) {
  bool negate = false;
  if (!pattern.empty() && pattern.front() == L'~') {
    negate = true;
    pattern.remove_prefix(1);
  }
  bool any = false;
  while (!any) {
    const size_t comma = pattern.find(L',');
    any = globMatch(pattern.substr(0, comma), text);
    if (comma == std::wstring_view::npos) break;
    pattern.remove_prefix(comma + 1);
  }
  return any != negate;
}

// The top-level nodes become children of root_, whose default kind is kAnd, so tests listed
// without a group must all hold.
std::optional<SelectionFilter> SelectionFilter::parse(const resbuf* chain) {
  SelectionFilter filter;
  if (!readNodes(chain, filter.root_.children, L"")) return std::nullopt;
  return filter;
}

bool SelectionFilter::matches(AcDbObjectId id) const {
  // Without tests the entity is not even opened, so an id that cannot be opened passes too.
  if (root_.children.empty()) return true;
  AcDbEntity* entity = nullptr;
  // An entity someone holds open for write is still read through a notify open.
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk &&
      acdbOpenAcDbEntity(entity, id, AcDb::kForNotify) != Acad::eOk) {
    return false;
  }
  EntityFacts facts;
  if (entity->isA() != nullptr) {
    facts.dxfName = entity->isA()->dxfName();
    // A class without a DXF name is matched by its class name instead.
    if (facts.dxfName.empty()) facts.dxfName = entity->isA()->name();
  }
  // layer() hands over a string the caller must free, so it is copied and deleted at once.
  if (ACHAR* layer = entity->layer()) {
    facts.layer = layer;
    delete[] layer;
  }
  facts.color = entity->colorIndex();
  // The facts are copies, so the entity can be closed before the tree is evaluated.
  entity->close();
  return evaluate(root_, facts);
}

}  // namespace cadhost::ed::input::detail
