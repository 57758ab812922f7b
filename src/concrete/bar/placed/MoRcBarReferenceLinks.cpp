// MoRcBarReference: the links to the owner formwork cut and the bar cuts, the notices the bar
// sends when it changes, and the entity properties it passes on.
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

namespace {

constexpr Acad::ErrorStatus kRefused = static_cast<Acad::ErrorStatus>(20092);

}  // namespace

Acad::ErrorStatus MoRcBarReference::restorePreviousDefinition() {
  assertWriteEnabled();
  if (previousDefinitionId_.isNull() || previousDefinitionId_ == barDefinitionId_) return Acad::eOk;
  barDefinitionId_ = previousDefinitionId_;
  previousDefinitionId_ = AcDbObjectId::kNull;
  return registerWithDefinition(barDefinitionId_, ownerCutId_);
}
Acad::ErrorStatus MoRcBarReference::appendToOwner(AcDbEntity*) { return kRefused; }
Acad::ErrorStatus MoRcBarReference::postToOwner(AcDbEntity*, AcDbObjectId&) { return kRefused; }
Acad::ErrorStatus MoRcBarReference::ownerChanged(AcDbEntity*, bool) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyOwner(AcDbEntity*) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyCutsErased(Adesk::Boolean) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::notifyCutViews(AcDbObjectId) { return Acad::eOk; }
Acad::ErrorStatus MoRcBarReference::setVisibilityWithFormwork(AcDb::Visibility visibility) {
  return setVisibility(visibility);
}
Acad::ErrorStatus MoRcBarReference::setPropertiesToCuts(const AcDbEntity* source) {
  return source != nullptr ? setPropertiesFrom(source) : Acad::eOk;
}
Acad::ErrorStatus MoRcBarReference::setLayerToCuts(AcDbObjectId layer) { return setLayer(layer); }
Acad::ErrorStatus MoRcBarReference::setLayerNameToCuts(const wchar_t* layer) { return setLayer(layer); }
