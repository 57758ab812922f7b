// MoRcFormworkCut: the section as a view (current UCS, the view turned to the cut, the plan
// rotation, the local box of the outline), its listing and its explode.
//
// createCut2d makes the cut's image, not in a database. The view turned to the section (setViewToCut) is
// SectionView.h, shared with the image.
#include <cmath>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/owner/OwnerPrivateEntities.h"
#include "concrete/formwork/SectionView.h"
#include "db/AcDbExtents.h"
#include "ed/AcEdOutput.h"
#include "ed/AcEdView.h"
#include "rx/AcRxClass.h"

// Hands the section's frame to the editor and to callers: the reference point and three axes
// become the current UCS, the direction of the view, a plan angle and a box fitted round the
// outline. Setting the UCS normalizes the stored axes in place, and the formwork does this before
// it turns the view, so the view step then works from unit axes. The listing prints the same frame
// and tries each placed bar, while explode is refused as long as the cut counts any bars.
Acad::ErrorStatus MoRcFormworkCut::setCurrentUcs() {
  xAxis_.normalize();
  yAxis_.normalize();
  zAxis_.normalize();
  AcGeMatrix3d ucs;
  ucs.setToAlignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         reference_, xAxis_, yAxis_, zAxis_);
  return acedSetCurrentUCS(ucs);
}

void MoRcFormworkCut::setViewToCut(bool force) {
  AcDbExtents extents;
  subGetGeomExtents(extents);
  TurnViewToSection(reference_, xAxis_, yAxis_, zAxis_, extents, force, SectionViewSize::kMaximumOrMinimumCorner);
}

// Gives 0 unless the section's Z axis is parallel to world Z. The angle is unsigned, so an upward
// Z yields 0 to pi. A downward Z measures the reversed X axis and negates the result: with X axis
// (0,1,0) that is -pi/2.
double MoRcFormworkCut::planRotation() const {
  if (!zAxis_.isParallelTo(AcGeVector3d::kZAxis)) return 0.0;
  if (zAxis_.dotProduct(AcGeVector3d::kZAxis) < 0.0) return -AcGeVector3d::kXAxis.angleTo(-xAxis_);
  return AcGeVector3d::kXAxis.angleTo(xAxis_);
}

void MoRcFormworkCut::getLocalBox(AcGePoint3d& corner, AcGeVector3d& xEdge, AcGeVector3d& yEdge,
                                  AcGeVector3d& zEdge) const {
  // These values stand when no outline entity can be measured: the corner is the reference point
  // and the edges are the bare axes.
  corner = reference_;
  xEdge = xAxis_;
  yEdge = yAxis_;
  zEdge = zAxis_;
  const AcGeMatrix3d toWorld = sectionToWorld();
  const AcGeMatrix3d toSection = toWorld.inverse();
  AcDbExtents box;
  bool any = false;
  for (const std::unique_ptr<AcDbEntity>& entity : entitiesForFiling()) {
    // The entity is measured on a copy, because the transform into section coordinates would
    // otherwise move the outline itself.
    const std::unique_ptr<AcDbEntity> copy = owner_entities::CopyEntity(*entity);
    if (copy == nullptr) continue;
    AcDbExtents own;
    if (copy->transformBy(toSection) == Acad::eOk && copy->getGeomExtents(own) == Acad::eOk) {
      box.addExt(own);
      any = true;
    }
  }
  if (!any) return;
  // The box is aligned with the section, not the world. Section extents from (1,2,0) to (4,6,0)
  // give edges of 3 along X, 4 along Y and zero along Z.
  corner = toWorld * box.minPoint();
  const AcGeVector3d size = box.maxPoint() - box.minPoint();
  xEdge = xAxis_ * size.x;
  yEdge = yAxis_ * size.y;
  zEdge = zAxis_ * size.z;
}

void MoRcFormworkCut::subList() const {
  MoRcOwner::subList();
  acutPrintf(L"\n\n\t\tReference point: %.3f, %.3f, %.3f\n", reference_.x, reference_.y, reference_.z);
  acutPrintf(L"\t\tX axis: %.3f, %.3f, %.3f\n", xAxis_.x, xAxis_.y, xAxis_.z);
  acutPrintf(L"\t\tY axis: %.3f, %.3f, %.3f\n", yAxis_.x, yAxis_.y, yAxis_.z);
  acutPrintf(L"\t\tZ axis: %.3f, %.3f, %.3f\n", zAxis_.x, zAxis_.y, zAxis_.z);
  acutPrintf(L"\t\tType  : %d\n", static_cast<int>(type_));
  if (name_.has_value()) acutPrintf(L"\t\tMy name: %s\n", name_->c_str());
  acutPrintf(L"\t\tMy cut depth: %.3e\n", depth());
  acutPrintf(L"\t\tArea Reinforcement: %f\n\n", reinforcementArea_);
  if (barReferenceIds_ == nullptr || barReferenceIds_->isEmpty()) {
    acutPrintf(L"\t\tNo reference to MoRcBarReference\n");
    return;
  }
  acutPrintf(L"\t\tReference to MoRcBarReference %d:\n", barReferenceIds_->length());
  for (const AcDbObjectId& id : *barReferenceIds_) {
    const int number = static_cast<int>(id.asOldId());
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    // A bar that does not open is still listed, with the reason, and the loop goes on.
    if (!object) {
      acutPrintf(L"\t\t\tObject : %d, %s\n", number, acadErrorStatusText(object.status()));
      continue;
    }
    // The raise tells whether the bar could be changed now; its status is what is listed.
    const Acad::ErrorStatus raised = object->upgradeOpen();
    acutPrintf(L"\t\t\t%s\t: %d, %s\n", object->isA() != nullptr ? object->isA()->name() : L"", number,
               acadErrorStatusText(raised));
  }
}

Acad::ErrorStatus MoRcFormworkCut::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  // Refusing before the base class runs leaves the caller's array untouched.
  if (barReferenceCount() > 0) return Acad::eNotApplicable;
  return MoRcOwner::subExplode(entities);
}
