// Runtime class descriptors: name, registered parent, filing versions, proxy flags,
// pseudo-constructor, DXF and application names; their registration and removal.
#pragma once
#include <string>

#include "rx/AcRxObject.h"

using AcRxPseudoConstructor = AcRxObject* (*)();
using AppNameChangeFuncPtr = void (*)(const AcRxClass* cls, ACHAR*& newAppName, int saveVer);

class AcRxClass : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxClass);

  const ACHAR* name() const { return name_.c_str(); }
  // The registered parent, resolved by name; null while the parent is not registered.
  AcRxClass* myParent() const { return parent_; }
  const ACHAR* parentName() const { return parentName_.c_str(); }
  // A default instance from the pseudo-constructor, or null for an abstract class (and for a
  // class a test has told to refuse, rx/CreateRefusal.h).
  AcRxObject* create() const;
  // Empty for classes registered without a DXF or application name.
  const ACHAR* dxfName() const { return dxfName_.c_str(); }
  const ACHAR* appName() const { return appName_.c_str(); }
  int dwgVersion(int& maintenanceVersion) const {
    maintenanceVersion = maintenanceVersion_;
    return dwgVersion_;
  }
  int proxyFlags() const { return proxyFlags_; }
  bool isAbstractForm() const { return abstractForm_; }
  AcRxPseudoConstructor pseudoConstructor() const { return constructor_; }
  AppNameChangeFuncPtr appNameCallback() const { return appNameCallback_; }

  // True when this class is `other` or registered below it.
  bool isDerivedFrom(const AcRxClass* other) const;

  // Host internals: registration fills these.
  struct Registration {
    std::wstring name;
    std::wstring parentName;
    int dwgVersion = 0;
    int maintenanceVersion = 0;
    int proxyFlags = 0;
    AcRxPseudoConstructor constructor = nullptr;
    std::wstring dxfName;
    std::wstring appName;
    AppNameChangeFuncPtr appNameCallback = nullptr;
    bool abstractForm = false;
  };
  explicit AcRxClass(const Registration& registration);
  void setParent(AcRxClass* parent) { parent_ = parent; }

 private:
  std::wstring name_;
  std::wstring parentName_;
  AcRxClass* parent_ = nullptr;
  int dwgVersion_ = 0;
  int maintenanceVersion_ = 0;
  int proxyFlags_ = 0;
  AcRxPseudoConstructor constructor_ = nullptr;
  std::wstring dxfName_;
  std::wstring appName_;
  AppNameChangeFuncPtr appNameCallback_ = nullptr;
  bool abstractForm_ = false;
};

// Full form: a concrete class with filing versions and names. The new class is entered
// in the class dictionary under its name. A name already registered with another class
// behind it ends the host with "Class mismatch".
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int dwgVersion,
                        int maintenanceVersion, int proxyFlags,
                        AcRxPseudoConstructor pseudoConstructor, const ACHAR* dxfName,
                        const ACHAR* appName, AppNameChangeFuncPtr appNameCallback = nullptr);

// Abstract form: name and parent only, no versions, constructor or names.
AcRxClass* newAcRxClass(const ACHAR* className, const ACHAR* parentClassName, int proxyFlags = 0,
                        AcRxPseudoConstructor pseudoConstructor = nullptr,
                        const ACHAR* dxfName = nullptr, const ACHAR* appName = nullptr);

// Removes the class from the class dictionary and destroys it. Classes registered below it
// lose their parent link.
void deleteAcRxClass(AcRxClass* cls);

// Resolves every class's parent by name; a parent that is not registered stays unresolved.
void acrxBuildClassHierarchy();
