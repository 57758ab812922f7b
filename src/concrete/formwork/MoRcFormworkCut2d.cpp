// MoRcFormworkCut2d: registration, placement and scale, the link protocol, the properties
// passed on to the cut, the view and UCS of the image, and the platform's close.
//
// With the sub-entity flag, colour, linetype, linetype scale and layer (setLayerWithCut) reach the cut and its
// outline first. A cut view's erase or unerase (erasedNotify from an object of exactly the class "MoRcCutView",
// found in the class dictionary) erases or unerases the image.
#include "concrete/formwork/MoRcFormworkCut2d.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/SectionView.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdView.h"
#include "rx/AcRxClass.h"

// Keeps an image's links, placement and scale, and turns them into matrices or into calls on the
// cut, the view and the UCS. The cut is held by id and opened when needed, so each use here copes
// with a cut that does not open. The setters of link, placement and scale leave the curves in
// drawn_ as they are; buildDrawnCurves picks up the new values through sectionToImage at its next
// run. Property setters work the other way, changing the cut first and the image's own entity
// state last.
ACRX_DEFINE_MEMBERS(MoRcFormworkCut2d);

void MoRcFormworkCut2d::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcFormworkCut2d", [] {
    return newAcRxClass(L"MoRcFormworkCut2d", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcFormworkCut2d::createObject, L"MORCFORMWORKCUT2D", L"MoRcFormworkCut2d");
  });
}

void MoRcFormworkCut2d::rxUninit() { UnregisterClass<MoRcFormworkCut2d>(); }

// With nothrow, a failed allocation gives the caller null instead of an exception.
AcRxObject* MoRcFormworkCut2d::createObject() { return new (std::nothrow) MoRcFormworkCut2d(AcDbObjectId::kNull, 1.0); }

// The scale lives on as the length of a vector along X; the axes keep their in-class world
// defaults and the cut view id stays null.
MoRcFormworkCut2d::MoRcFormworkCut2d(AcDbObjectId cut, double scale) : cutId_(cut), scaleVector_(scale, 0.0, 0.0) {}

MoRcFormworkCut2d::~MoRcFormworkCut2d() { deleteEntities(); }

bool MoRcFormworkCut2d::deleteEntities() {
  while (!drawn_.empty()) drawn_.pop_back();
  return true;
}

AcDbEntity* MoRcFormworkCut2d::drawnCurveAt(int index) const {
  // The sign is tested before the cast below, since a negative index turned into size_t would
  // become a huge one.
  if (index < 0 || index >= drawnCurveCount()) return nullptr;
  // The pointer lasts only until the list is next emptied: buildDrawnCurves destroys all the
  // curves, and drawing or asking for extents can run it.
  return drawn_[static_cast<std::size_t>(index)].get();
}

void MoRcFormworkCut2d::clearOriginZ() {
  assertWriteEnabled();
  origin_.z = 0.0;
}

Acad::ErrorStatus MoRcFormworkCut2d::audit(AcDbAuditInfo*) { return Acad::eOk; }

// ---- placement ----------------------------------------------------------------------------

AcDbObjectId MoRcFormworkCut2d::setCutId(AcDbObjectId cut) {
  cutId_ = cut;
  return cutId_;
}

AcDbObjectId MoRcFormworkCut2d::cutId(AcDbObjectId& out) const {
  out = cutId_;
  return cutId_;
}

AcDbObjectId MoRcFormworkCut2d::setCutViewId(AcDbObjectId cutView) {
  cutViewId_ = cutView;
  return cutViewId_;
}

AcDbObjectId MoRcFormworkCut2d::cutViewId(AcDbObjectId& out) const {
  out = cutViewId_;
  return cutViewId_;
}

void MoRcFormworkCut2d::setScale(double scale) {
  assertWriteEnabled();
  // Only the length changes: a vector (3, 4, 0) set to scale 10 becomes (6, 8, 0). A negative
  // scale reverses the vector, but sectionToImage reads the length alone, so the image is not
  // mirrored.
  scaleVector_ = scaleVector_.normal() * scale;
}

// Axes are kept at the length given. sectionToImage uses them unnormalised, so axes that are not
// unit vectors would scale the image on top of the scale vector.
void MoRcFormworkCut2d::setPlacement(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                     const AcGeVector3d& zAxis) {
  origin_ = origin;
  xAxis_ = xAxis;
  yAxis_ = yAxis;
  zAxis_ = zAxis;
}

void MoRcFormworkCut2d::getPlacement(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                     AcGeVector3d& zAxis) const {
  origin = origin_;
  xAxis = xAxis_;
  yAxis = yAxis_;
  zAxis = zAxis_;
}

// Example: with reference (10, 0, 0), world axes on both sides, scale 0.5 and image origin (100,
// 50, 0), the point (14, 2, 0) becomes (4, 2, 0) in the section, (2, 1, 0) scaled and (102, 51, 0)
// in the image.
AcGeMatrix3d MoRcFormworkCut2d::sectionToImage(const AcGePoint3d& reference, const AcGeVector3d& xAxis,
                                               const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) const {
  AcGeMatrix3d intoSection;
  intoSection.setToAlignCoordSys(reference, xAxis, yAxis, zAxis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                 AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  AcGeMatrix3d scaling;
  // Scaling about the world origin works because the first matrix has just brought the section's
  // reference point there; that point therefore lands on origin_ at any scale.
  scaling.setToScaling(scaleVector_.length(), AcGePoint3d::kOrigin);
  AcGeMatrix3d intoImage;
  intoImage.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                               origin_, xAxis_, yAxis_, zAxis_);
  // The rightmost matrix acts first. Scaling after intoImage would also scale the distance of
  // origin_ from the world origin and shift the image.
  return intoImage * scaling * intoSection;
}

// ---- link protocol ------------------------------------------------------------------------

int MoRcFormworkCut2d::queryFlag1(int) { return 0; }
int MoRcFormworkCut2d::queryFlag2(int) { return 0; }

Acad::ErrorStatus MoRcFormworkCut2d::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) {
  assertWriteEnabled();
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (!isWriteEnabled()) upgradeOpen();  // a failure leaves the erase to the host's checks
  // Only a cut view of exactly that class takes its images along; the view is a later layer
  // than the formwork, so its class is found in the class dictionary.
  const AcRxClass* cls = sender != nullptr ? sender->isA() : nullptr;
  // Comparing descriptors instead of using isKindOf keeps out classes derived from the cut view.
  // The same call serves undo: a sender being unerased passes kFalse, which unerases the image.
  // The status of erase is not handed on.
  if (cls != nullptr && cls == acrxFindClass(kCutViewClassName)) erase(erasing != Adesk::kFalse);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::formworkId(AcDbObjectId* out) {
  // Cleared first, so that a cut that does not open, or is of another class, leaves no stale id
  // with the caller.
  if (out != nullptr) *out = AcDbObjectId::kNull;
  OpenedObject<AcDbObject> cut(cutId_, AcDb::kForRead);
  if (!cut) return cut.status();
  if (MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(cut.get()); formworkCut != nullptr) {
    return formworkCut->formworkId(out);
  }
  // Reached when the object opens but is no formwork cut: the status is eOk with a null id, so
  // callers must test the id as well as the status.
  return Acad::eOk;
}

// The id is appended even when it is null, as it is for an image without a cut view.
void MoRcFormworkCut2d::appendViewIds(AcDbObjectIdArray& ids) { ids.append(cutViewId_); }

// ---- properties passed on to the cut --------------------------------------------------------

namespace {

// Gives the cut, opened for write as a formwork cut, the change; a cut that does not open is
// skipped.
template <class Change>
void ChangeCut(AcDbObjectId cutId, Change change) {
  // The change runs before this helper returns, so the setters' lambdas can capture their
  // arguments by reference.
  OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForWrite);
  if (cut) change(*cut);
}

}  // namespace

Acad::ErrorStatus MoRcFormworkCut2d::setColor(const AcCmEntityColor& color, bool doSubents) {
  // The cut's own status is dropped; the caller learns only how the image's change went. The
  // setters below follow the same pattern.
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setColor(color, doSubents); });
  return AcDbEntity::setColor(color, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setColorIndex(Adesk::UInt16 color, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setColorIndex(color, doSubents); });
  return AcDbEntity::setColorIndex(color, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setLinetype(AcDbObjectId linetype, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setLinetype(linetype, doSubents); });
  return AcDbEntity::setLinetype(linetype, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setLinetype(const ACHAR* linetypeName, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setLinetype(linetypeName, doSubents); });
  return AcDbEntity::setLinetype(linetypeName, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setLinetypeScale(double scale, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setLinetypeScale(scale, doSubents); });
  return AcDbEntity::setLinetypeScale(scale, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setLayerWithCut(const ACHAR* layerName, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setLayerWithParts(layerName, true); });
  return AcDbEntity::setLayer(layerName, doSubents);
}

Acad::ErrorStatus MoRcFormworkCut2d::setLayerWithCut(AcDbObjectId layer, bool doSubents) {
  if (doSubents) ChangeCut(cutId_, [&](MoRcFormworkCut& cut) { cut.setLayerWithParts(layer, true); });
  return AcDbEntity::setLayer(layer, doSubents, /*allowHidden=*/false);
}

// ---- view and UCS -------------------------------------------------------------------------

Acad::ErrorStatus MoRcFormworkCut2d::setCurrentUcs() {
  // The stored axes themselves are normalised, not copies, so (0, 2, 0) stays (0, 1, 0)
  // afterwards. Without this, the matrix below would carry the axis lengths into the UCS as a
  // scale.
  xAxis_.normalize();
  yAxis_.normalize();
  zAxis_.normalize();
  AcGeMatrix3d ucs;
  // Maps the world system onto the image's placement, so the UCS origin falls on origin_ and its
  // axes on the image's.
  ucs.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         origin_, xAxis_, yAxis_, zAxis_);
  return acedSetCurrentUCS(ucs);
}

// The UCS step comes first because it normalises the axes, which both the extents' rebuilt curves
// and the view turn then read. Its status is ignored, so the view is turned even if the UCS was
// refused. An image that draws nothing gives the world origin as its extents.
void MoRcFormworkCut2d::setViewToCut(bool force) {
  setCurrentUcs();
  AcDbExtents extents;
  subGetGeomExtents(extents);
  TurnViewToSection(origin_, xAxis_, yAxis_, zAxis_, extents, force, SectionViewSize::kMaximumCorner);
}

// ---- the platform's close ---------------------------------------------------------------------

Acad::ErrorStatus MoRcFormworkCut2d::subClose() { return AcDbEntity::subClose(); }
