// MoRcBarItemsDef and MoRcBarYardItemsDef: descriptors, registration, the number list and
// the link-protocol answers. Their records are in MoRcBarItemsDefFiling.cpp.
#include "concrete/bar/numbering/MoRcBarItemsDef.h"

#include "common/base/ClassRegistration.h"

namespace {
// Both registrations below take these three values, so a change here alters the plain and the yard
// class together.
constexpr int kClassDwgVersion = 23;
constexpr int kClassMaintenanceVersion = 1;
constexpr int kClassProxyFlags = 0;  // database objects: no proxy rights
}  // namespace

ACRX_DEFINE_MEMBERS(MoRcBarItemsDef);
ACRX_DEFINE_MEMBERS(MoRcBarYardItemsDef);

void MoRcBarItemsDef::rxInit() {
  // The parent is passed as text, so the compiler cannot check it; it has to match the name under
  // which that class is registered.
  RegisterClassOnce(gpDesc, L"MoRcBarItemsDef", [] {
    return newAcRxClass(L"MoRcBarItemsDef", L"MoRcObject", kClassDwgVersion, kClassMaintenanceVersion,
                        kClassProxyFlags, &MoRcBarItemsDef::pseudoConstructor, L"MORCBARITEMSDEF",
                        L"MoRcBarItemsDef");
  });
}

void MoRcBarItemsDef::rxUninit() { UnregisterClass<MoRcBarItemsDef>(); }

MoRcBarItemsDef::MoRcBarItemsDef() = default;
MoRcBarItemsDef::~MoRcBarItemsDef() = default;

// Hands out the member itself, not a copy, so the reference must not be used after the object is
// closed.
const AcArray<Adesk::Int32>& MoRcBarItemsDef::numbers() const {
  assertReadEnabled();
  return numbers_;
}

// Write access is checked once, when the reference is handed out. Later edits through it are not
// checked, and neither order nor duplicates are looked at here; ItemNumberList keeps the ascending
// order.
AcArray<Adesk::Int32>& MoRcBarItemsDef::numbersForWrite() {
  assertWriteEnabled();
  return numbers_;
}

int MoRcBarItemsDef::queryFlag1(int /*unused*/) { return 1; }
int MoRcBarItemsDef::queryFlag2(int /*unused*/) { return 1; }
Acad::ErrorStatus MoRcBarItemsDef::modifiedNotify(AcDbObject* /*sender*/, AcDbVoidPtrArray* /*context*/) {
  return Acad::eOk;
}
// An erased sender does not take its number off the list; ItemNumberList::remove and rebuild do
// that.
Acad::ErrorStatus MoRcBarItemsDef::erasedNotify(AcDbObject* /*sender*/, Adesk::Boolean /*erasing*/) {
  return Acad::eOk;
}
int MoRcBarItemsDef::queryFlag3(int /*unused*/) { return 1; }

void MoRcBarYardItemsDef::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarYardItemsDef", [] {
    // With MoRcBarItemsDef as parent, a yard list can be opened as the base class, as
    // OpenedItemList does.
    return newAcRxClass(L"MoRcBarYardItemsDef", L"MoRcBarItemsDef", kClassDwgVersion, kClassMaintenanceVersion,
                        kClassProxyFlags, &MoRcBarYardItemsDef::pseudoConstructor, L"MORCBARYARDITEMSDEF",
                        L"MoRcBarYardItemsDef");
  });
}

void MoRcBarYardItemsDef::rxUninit() { UnregisterClass<MoRcBarYardItemsDef>(); }

MoRcBarYardItemsDef::MoRcBarYardItemsDef() = default;
MoRcBarYardItemsDef::~MoRcBarYardItemsDef() = default;
