// Class descriptors and their registration in the class dictionary.
#include "rx/AcRxClass.h"

#include "rx/AcRx.h"
#include "rx/AcRxDictionary.h"
#include "rx/detail/ClassRegistry.h"

// Builds class descriptors, enters them in the class dictionary by name and links each to its
// parent. Both newAcRxClass forms fill a Registration and pass it to one shared helper. A parent
// is looked up at that moment, so a class registered before its parent stays unlinked until
// acrxBuildClassHierarchy runs.
ACRX_DEFINE_MEMBERS(AcRxClass);

AcRxClass::AcRxClass(const Registration& r)
    : name_(r.name),
      parentName_(r.parentName),
      dwgVersion_(r.dwgVersion),
      maintenanceVersion_(r.maintenanceVersion),
      proxyFlags_(r.proxyFlags),
      constructor_(r.constructor),
      dxfName_(r.dxfName),
      appName_(r.appName),
      appNameCallback_(r.appNameCallback),
      abstractForm_(r.abstractForm) {}

// Climbs the parent links and compares descriptors by address, not by name. An unresolved parent
// ends the climb, so the answer can be false until the hierarchy is built.
bool AcRxClass::isDerivedFrom(const AcRxClass* other) const {
  if (other == nullptr) return false;
  for (const AcRxClass* cls = this; cls != nullptr; cls = cls->myParent()) {
    if (cls == other) return true;
  }
  return false;
}

AcRxClass* acrxFindClass(const ACHAR* className) {
  if (className == nullptr) return nullptr;
  // Not AcRxClass::cast: that asks AcRxClass::desc(), which comes back here.
  return dynamic_cast<AcRxClass*>(acrxClassDictionary->at(className));
}

namespace {

// Constructing a std::wstring from a null pointer is undefined, so null names become empty here
// first.
std::wstring orEmpty(const ACHAR* text) { return text != nullptr ? std::wstring(text) : std::wstring(); }

AcRxClass* registerClass(const AcRxClass::Registration& registration) {
  AcRxDictionary* dictionary = acrxClassDictionary;
  if (dictionary->has(registration.name.c_str())) {
    // The platform keeps one descriptor per name: a second class under a registered name
    // cannot be told apart from the first by anything that looks it up.
    acrx_abort(L"Class mismatch");
  }
  auto* cls = new AcRxClass(registration);
  // The lookup comes before the class's own entry is made, so a class naming itself as parent gets
  // null rather than a loop that isDerivedFrom would never leave.
  cls->setParent(acrxFindClass(registration.parentName.c_str()));
  dictionary->atPut(cls->name(), cls);
  cadhost::rx::recordClassEvent(cadhost::rx::ClassEvent::kRegistered, cls->name());
  return cls;
}

}  // namespace

AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr appNameCallback) {
  AcRxClass::Registration r;
  r.name = orEmpty(className);
  r.parentName = orEmpty(parentClassName);
  r.dwgVersion = dwgVersion;
  r.maintenanceVersion = maintenanceVersion;
  r.proxyFlags = proxyFlags;
  r.constructor = pseudoConstructor;
  r.dxfName = orEmpty(dxfName);
  r.appName = orEmpty(appName);
  r.appNameCallback = appNameCallback;
  return registerClass(r);
}

// The class is marked abstract even when a pseudo-constructor is passed, and both version numbers
// stay 0.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName) {
  AcRxClass::Registration r;
  r.name = orEmpty(className);
  r.parentName = orEmpty(parentClassName);
  r.proxyFlags = proxyFlags;
  r.constructor = pseudoConstructor;
  r.dxfName = orEmpty(dxfName);
  r.appName = orEmpty(appName);
  r.abstractForm = true;
  return registerClass(r);
}

void deleteAcRxClass(AcRxClass* cls) {
  if (cls == nullptr) return;
  AcRxDictionary* dictionary = acrxClassDictionary;
  // The address check keeps a different descriptor registered under the same name from being
  // removed.
  if (dictionary->at(cls->name()) == cls) dictionary->remove(cls->name());
  // Classes registered below it keep their parent's name and lose the link, so a later
  // acrxBuildClassHierarchy can bind them to a new registration.
  for (const std::wstring& key : dictionary->keys()) {
    AcRxClass* other = AcRxClass::cast(dictionary->at(key.c_str()));
    if (other != nullptr && other->myParent() == cls) other->setParent(nullptr);
  }
  // Must come before the delete, since name() points into the descriptor's own string.
  cadhost::rx::recordClassEvent(cadhost::rx::ClassEvent::kDeleted, cls->name());
  delete cls;
}

void acrxBuildClassHierarchy() {
  AcRxDictionary* dictionary = acrxClassDictionary;
  for (const std::wstring& key : dictionary->keys()) {
    AcRxClass* cls = AcRxClass::cast(dictionary->at(key.c_str()));
    // Links already set are left alone, and a class with an empty parent name is a root. If B is
    // registered under A before A exists, B's link is null; a call made after A is registered
    // fills it. Calling again is harmless for classes already linked.
    if (cls != nullptr && cls->myParent() == nullptr && cls->parentName()[0] != L'\0') {
      cls->setParent(acrxFindClass(cls->parentName()));
    }
  }
}
