// Formatting of the class dictionary as a tree.
#include "ClassTree.h"

#include <map>
#include <vector>

#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"

namespace cadhost::tool {
namespace {

// Lists the class dictionary as an indented tree in two passes: every class found is first filed
// under its parent or among the roots, then each root is printed depth first into one string. The
// tree holds borrowed pointers, frees nothing and lasts for a single call.
std::wstring describe(const AcRxClass& cls) {
  std::wstring line = cls.name();
  if (cls.isAbstractForm()) {
    line += L" [abstract]";
    return line;
  }
  int maintenance = 0;
  const int dwg = cls.dwgVersion(maintenance);
  // Both tests must hold for the short form: a version of 0 with an application name still gets
  // the full list.
  if (dwg == 0 && cls.appName()[0] == L'\0') {
    // The platform's own classes carry no filing versions, only their DXF names.
    if (cls.dxfName()[0] != L'\0') line += std::wstring(L" (DXF ") + cls.dxfName() + L")";
  } else {
    line += L" (DWG " + std::to_wstring(dwg) + L", maintenance " + std::to_wstring(maintenance) +
            L", proxy flags " + std::to_wstring(cls.proxyFlags()) + L", DXF " + cls.dxfName() +
            L", application " + cls.appName() + L")";
  }
  return line;
}

struct Tree {
  std::map<const AcRxClass*, std::vector<const AcRxClass*>> children;
  std::vector<const AcRxClass*> roots;
};

void print(const Tree& tree, const AcRxClass* cls, int depth, std::wstring& out) {
  out += std::wstring(static_cast<size_t>(depth) * 2, L' ') + describe(*cls);
  // At depth 0 the class is a root, so a parent name here is one that myParent() gave no class
  // for.
  if (depth == 0 && cls->parentName()[0] != L'\0') {
    out += L" {parent ";
    out += cls->parentName();
    out += L" not registered}";
  }
  out += L'\n';
  auto it = tree.children.find(cls);
  // A class without an entry has no children, which ends the recursion.
  if (it == tree.children.end()) return;
  for (const AcRxClass* child : it->second) print(tree, child, depth + 1, out);
}

}  // namespace

std::wstring FormatClassTree() {
  Tree tree;
  // Keys come in name order, so children and roots are listed in name order.
  for (const std::wstring& key : acrxClassDictionary->keys()) {
    const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(key.c_str()));
    if (cls == nullptr) continue;
    if (cls->myParent() != nullptr) {
      tree.children[cls->myParent()].push_back(cls);
    } else {
      tree.roots.push_back(cls);
    }
  }
  std::wstring out;
  for (const AcRxClass* root : tree.roots) print(tree, root, 0, out);
  return out;
}

}  // namespace cadhost::tool
