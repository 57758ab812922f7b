// MoShBarDescription: the layers, and the operations whose work comes with the description's
// links to its leaders' objects and settings records. Until then each answers as its least
// body says, and the erase and the transform are the base's.
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "interfaces/settings/FQDataItemingBar.h"

// ---- the platform's protocol ----

// The platform's erase, then each attached cut that opens for write hears of it.
Acad::ErrorStatus MoShBarDescription::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDescription::subErase(erasing);
  if (status != Acad::eOk) return status;
  TellPartnersOfErase(cutIds_, this, erasing != 0);
  return Acad::eOk;
}

void MoShBarDescription::subList() const { MoShDescription::subList(); }

Acad::ErrorStatus MoShBarDescription::subTransformBy(const AcGeMatrix3d& transform) {
  return MoShDescription::subTransformBy(transform);
}

// ---- the link protocol and the description base ----

// ---- own operations ----

// The bubble layer is the entity's own as well (a plain description's is its label-text layer).
void MoShBarDescription::setLayers(const AcDbObjectId* bubble, const AcDbObjectId* leader,
                                   const AcDbObjectId* maskText, const AcDbObjectId* labelText) {
  assertWriteEnabled();
  if (bubble != nullptr) {
    bubbleLayerId_ = *bubble;
    static_cast<void>(setLayer(*bubble, true, false));
  }
  if (leader != nullptr) leaderLayerId_ = *leader;
  if (maskText != nullptr) maskTextLayerId_ = *maskText;
  if (labelText != nullptr) {
    labelTextLayerId_ = *labelText;
    if (isKindOf(MoShBarDescriptionPlain::desc())) static_cast<void>(setLayer(*labelText, true, false));
  }
}

void MoShBarDescription::formworkId(AcDbObjectId& out) const { out = AcDbObjectId(); }
Acad::ErrorStatus MoShBarDescription::registerWithObjects() { return Acad::eOk; }
void MoShBarDescription::initFromSettings(const FQDataItemingBar&, const wchar_t*, AcDbObjectId) {}
Acad::ErrorStatus MoShBarDescription::positionNumber(Adesk::Int32&) { return Acad::eNotApplicable; }
void MoShBarDescription::writeSettings(FQDataItemingBar&, int) const {}
void MoShBarDescription::writeSettingsTo(FQDataItemingBar&) const {}
void MoShBarDescription::readSettingsFrom(const FQDataItemingBar&) {}
void MoShBarDescription::updateFromObject(AcDbObject*) {}
void MoShBarDescription::detachFromCuts(const AcDbObjectIdArray&) {}

