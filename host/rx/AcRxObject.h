// Root of every runtime class: class descriptor lookup, kind-of tests along the
// registered parent chain (not the C++ inheritance), and checked casts.
#pragma once
#include "base/AcadErrorStatus.h"
#include "base/AdeskTypes.h"

class AcRxClass;

// Looks a class descriptor up by name in the class dictionary; null when absent.
AcRxClass* acrxFindClass(const ACHAR* className);

// Declares the runtime-class members of a class. The descriptor pointer is null until the
// class is found in the class dictionary; a failed lookup is retried on the next call.
#define ACRX_DECLARE_MEMBERS(CLASS)                   \
  static AcRxClass* gpDesc;                           \
  static AcRxClass* desc();                           \
  AcRxClass* isA() const override;                    \
  static CLASS* cast(const AcRxObject* object)

// Defines them: desc() looks the class name up while the stored pointer is null.
#define ACRX_DEFINE_MEMBERS(CLASS)                                                   \
  AcRxClass* CLASS::gpDesc = nullptr;                                                \
  AcRxClass* CLASS::desc() {                                                         \
    if (gpDesc == nullptr) gpDesc = acrxFindClass(L## #CLASS);                       \
    return gpDesc;                                                                   \
  }                                                                                  \
  AcRxClass* CLASS::isA() const { return CLASS::desc(); }                            \
  CLASS* CLASS::cast(const AcRxObject* object) {                                     \
    return object != nullptr && object->isKindOf(CLASS::desc())                      \
               ? static_cast<CLASS*>(const_cast<AcRxObject*>(object))                \
               : nullptr;                                                            \
  }

class AcRxObject {
 public:
  AcRxObject() = default;
  AcRxObject(const AcRxObject&) = default;
  AcRxObject& operator=(const AcRxObject&) = default;
  virtual ~AcRxObject();

  static AcRxClass* gpDesc;
  static AcRxClass* desc();
  virtual AcRxClass* isA() const;
  static AcRxObject* cast(const AcRxObject* object) { return const_cast<AcRxObject*>(object); }

  // A new object of this object's class (its descriptor's create()) filled by copyFrom; null
  // when the class makes no object or the copy fails. The caller owns it.
  virtual AcRxObject* clone() const;
  // Copies another object of the same class into this one. The root has nothing to copy:
  // eNotApplicable.
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

  // True when this object's registered class is `cls` or registered below it.
  // A null class or an object whose class is not registered answers false.
  bool isKindOf(const AcRxClass* cls) const;
};
