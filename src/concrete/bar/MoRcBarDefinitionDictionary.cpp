// MoRcBarDefinition: dictionary registration, item numbers, owner and summary lists, and the
// link protocol (what a definition passes on when it or its neighbours change or are erased).
// Operations not built yet answer eNotImplementedYet.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

// Erasing is never refused; the owners and summaries are not told yet.
Acad::ErrorStatus MoRcBarDefinition::subErase(Adesk::Boolean erasing) { return MoRcObject::subErase(erasing); }
Acad::ErrorStatus MoRcBarDefinition::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::erasedNotify(AcDbObject*, Adesk::Boolean) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::postToDictionary(std::wstring*, AcDbObjectId*, AcGeMatrix3d*, AcGeVector3d*,
                                                      Adesk::Boolean) {
  return kPending;
}
int MoRcBarDefinition::eraseIfUnused(Adesk::Boolean) { return kPending; }
void MoRcBarDefinition::placedBarModified(AcDbObject*) {}
void MoRcBarDefinition::addOwner(AcDbObjectId) {}
void MoRcBarDefinition::removeOwner(AcDbObjectId) {}
Acad::ErrorStatus MoRcBarDefinition::getOwners(AcDbObjectIdArray&) const { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::ownerAt(int, AcDbObjectId*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::setItem(const wchar_t*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::renameItem(const wchar_t*, Adesk::Boolean) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::addSummary(AcDbObjectId) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::removeSummary(AcDbObjectId) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::changeItemNumber(const wchar_t*, const wchar_t*) { return kPending; }
void MoRcBarDefinition::onBaseChanged(int) {}
void MoRcBarDefinition::collectPlacedBars(AcDbObjectIdArray&) const {}
Acad::ErrorStatus MoRcBarDefinition::findEqualInDictionary(std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::findEqualVariable(std::wstring*, AcDbObjectId*, AcGeMatrix3d*,
                                                       Adesk::Boolean*) {
  return kPending;
}
