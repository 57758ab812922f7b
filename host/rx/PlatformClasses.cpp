// Registration of the platform's own classes, parents before children.
#include "rx/detail/PlatformClasses.h"

#include <cwchar>
#include <vector>

#include "rx/AcRxDictionary.h"

namespace cadhost::rx {
namespace {

// Collects class descriptions from static registrars and turns them into AcRxClass objects in the
// class dictionary. Registrars that run before the dictionary exists only queue their entry, and
// registerPlatformClasses() later enters the whole queue. Registrars that run afterwards enter
// theirs at once. Parents are linked in a separate pass after entering.
std::vector<PlatformClass>& pending() {
  static std::vector<PlatformClass> classes;
  return classes;
}
AcRxDictionary*& builtDictionary() {
  static AcRxDictionary* dictionary = nullptr;
  return dictionary;
}

void enter(AcRxDictionary& classes, const PlatformClass& entry) {
  // The first class under a name wins; a later duplicate creates nothing.
  if (classes.has(entry.name)) return;
  AcRxClass::Registration r;
  r.name = entry.name;
  r.parentName = entry.parentName != nullptr ? entry.parentName : L"";
  r.constructor = entry.constructor;
  r.dxfName = entry.dxfName != nullptr ? entry.dxfName : L"";
  auto* cls = new AcRxClass(r);
  classes.atPut(cls->name(), cls);
}

// Working by name after entry lets a child be entered before its parent. A parent still absent is
// looked up as null, and the child is tried again at the next registration. Every entry must be an
// AcRxClass, since the casts are unchecked.
void resolveParents(AcRxDictionary& classes) {
  for (const std::wstring& key : classes.keys()) {
    auto* cls = static_cast<AcRxClass*>(classes.at(key.c_str()));
    if (cls->myParent() == nullptr && cls->parentName()[0] != L'\0') {
      cls->setParent(static_cast<AcRxClass*>(classes.at(cls->parentName())));
    }
  }
}

// The runtime's own classes.
const PlatformClassRegistrar kRxClasses[] = {
    PlatformClassRegistrar({L"AcRxObject", nullptr, nullptr, nullptr}),
    PlatformClassRegistrar({L"AcRxClass", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcRxDictionary", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcRxDynamicLinker", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcEdCommand", L"AcRxObject", nullptr, nullptr}),
    PlatformClassRegistrar({L"AcEdCommandStack", L"AcRxObject", nullptr, nullptr}),
};

}  // namespace

PlatformClassRegistrar::PlatformClassRegistrar(const PlatformClass& cls) {
  // Queued even when the dictionary already stands, because isPlatformClass() searches this list.
  pending().push_back(cls);
  if (AcRxDictionary* classes = builtDictionary()) {
    enter(*classes, cls);
    resolveParents(*classes);
  }
}

bool isPlatformClass(const AcRxClass* cls) {
  if (cls == nullptr) return false;
  for (const PlatformClass& entry : pending()) {
    // The name alone is not enough: a class with the same name but another constructor does not
    // match.
    if (entry.constructor == cls->pseudoConstructor() && std::wcscmp(entry.name, cls->name()) == 0) return true;
  }
  return false;
}

void registerPlatformClasses(AcRxDictionary& classes) {
  builtDictionary() = &classes;
  for (const PlatformClass& cls : pending()) enter(classes, cls);
  resolveParents(classes);
}

}  // namespace cadhost::rx
