// MoShBarDescription: the layers, and the operations whose work comes with the description's
// layout, drawing, grips, links to its leaders' objects and settings records. Until then each answers as its
// least body says: nothing is drawn, laid out or snapped, a grip or stretch is not applicable,
// and the erase and the transform are the base's.
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "interfaces/settings/FQDataItemingBar.h"

// ---- the platform's protocol ----

void MoShBarDescription::saveAs(AcGiWorldDraw*, AcDb::SaveType) {}

Adesk::Boolean MoShBarDescription::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }

void MoShBarDescription::subViewportDraw(AcGiViewportDraw*) {}

void MoShBarDescription::subList() const { MoShDescription::subList(); }

Acad::ErrorStatus MoShBarDescription::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                        const AcGeMatrix3d& viewTransform,
                                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
  return MoShDescription::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

Acad::ErrorStatus MoShBarDescription::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShBarDescription::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarDescription::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eOk; }

Acad::ErrorStatus MoShBarDescription::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShBarDescription::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

// ---- the link protocol and the description base ----

int MoShBarDescription::getPropertyText(int, wchar_t**) { return 1; }

// A mask row stands where its text entity does, another row where the layout put it.
AcGePoint3d MoShBarDescription::textRowPosition(int i) const {
  if (i >= 0 && i < maskRowCount_ && i < maskTexts_.length()) return maskTexts_.at(i)->position();
  if (i >= 0 && i < layout().positionCount()) return layout().positionAt(i);
  return position();
}

void MoShBarDescription::bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const { out = point; }

void MoShBarDescription::leaderStartPoint(const AcGePoint3d& point, AcGePoint3d& out, Adesk::Int32) const {
  out = point;
}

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

bool MoShBarDescription::setLastLeaderEnd(const AcGePoint3d&) { return false; }
bool MoShBarDescription::relayout() { return labelsOnLeft_; }
void MoShBarDescription::layoutSize(double& width, double& height) {
  width = 0.0;
  height = 0.0;
}
void MoShBarDescription::snapLeadersToBars() {}
void MoShBarDescription::placeAt(const AcGePoint3d&) {}
void MoShBarDescription::worldDraw(AcGiWorldDraw*, bool) {}
Acad::ErrorStatus MoShBarDescription::moveBubbleGrip(Adesk::Int32, const AcGeVector3d&) { return Acad::eOk; }
void MoShBarDescription::drawStrings(AcGiWorldDraw*, int&) {}
void MoShBarDescription::drawLeaders(AcGiWorldDraw*, int&) {}
void MoShBarDescription::drawBubble(AcGiWorldDraw*, int&) {}
void MoShBarDescription::gripPoints(AcGePoint3dArray&) const {}
double MoShBarDescription::bubbleHalfWidth() const { return bubbleRadius_; }
double MoShBarDescription::bubbleHalfHeight() const { return bubbleRadius_; }
void MoShBarDescription::bubbleExtents(AcDbExtents&) const {}
void MoShBarDescription::fitBubble(const AcDbExtents&, double) {}
void MoShBarDescription::leaderOrigin(LeaderOrigin&) const {}
void MoShBarDescription::layoutMaskRows(const AcGePoint3d&, const AcGiTextStyle&, AcDbObjectId, StoreGeomAndText&,
                                        AcDbExtents&, double, bool) {}
void MoShBarDescription::layoutBaseSegments(const AcGePoint3d&, StoreGeomAndText&, double& leaderAngle, bool) {
  leaderAngle = 0.0;
}
int MoShBarDescription::layoutLabelRows(const AcGePoint3d&, const AcGiTextStyle&, AcDbObjectId, StoreGeomAndText&,
                                        AcDbExtents&, double, double, bool, const wchar_t*) {
  return 0;
}
void MoShBarDescription::expandLabel(const wchar_t*, wchar_t*& text, AcDbObjectId, bool) { text = nullptr; }
void MoShBarDescription::layout(StoreGeomAndText&, bool) {}
