// MoRcBarCut: registration, constructors, links, the comparison and the transforms.
//
// Registration, constructors (full, default, copy), the update from a bar definition (owner cut and diameter),
// isEqualCut (20092 at the first difference; class version, id lists, visible and working state not compared),
// placements and options.
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRecordOnly.h"

#include <new>

#include "common/base/ClassRegistration.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"

// Supplies the run-time class members, among them the class descriptor gpDesc that rxInit hands to
// the registration.
ACRX_DEFINE_MEMBERS(MoRcBarCut);

void MoRcBarCut::rxInit() {
  RegisterClassOnce(gpDesc, L"MoRcBarCut", [] {
    return newAcRxClass(L"MoRcBarCut", L"MoRcEntity", kDwgVersion, kMaintenanceVersion, kProxyFlags,
                        &MoRcBarCut::createObject, L"MORCBARCUT", L"MoRcBarCut", &MoRcBarCut::applicationNameChanged);
  });
}

void MoRcBarCut::rxUninit() { UnregisterClass<MoRcBarCut>(); }

// With nothrow, running out of memory gives the host a null pointer and no exception crosses into
// it.
AcRxObject* MoRcBarCut::createObject() { return new (std::nothrow) MoRcBarCut(); }

void MoRcBarCut::applicationNameChanged(const AcRxClass*, ACHAR*&, int) {}

MoRcBarCut::MoRcBarCut() = default;

// Only links and placements are set here. The view id stays null, the chains stay empty and
// computed_ stays false, so the maker still has to set the view and run recompute and its finish
// step before there is geometry to draw.
MoRcBarCut::MoRcBarCut(AcDbObjectId definitionId, AcDbObjectId placedBarId, AcDbObjectId formworkCutId,
                       const AcGeMatrix3d* barSystem, AcGePlane cutPlane, AcGePlane depthPlane,
                       const AcGeVector3d& projectionDirection, AcDbObjectId layerId)
    : definitionId_(definitionId),
      ownerCutId_(formworkCutId),
      placedBarId_(placedBarId),
      barMatrix_(barSystem != nullptr ? *barSystem : AcGeMatrix3d::kIdentity),
      cutPlane_(cutPlane),
      depthPlane_(depthPlane),
      projectionDirection_(projectionDirection) {
  // A null layer id leaves the entity on the layer it was constructed with.
  if (!layerId.isNull()) setLayer(layerId);
}

// The entity part is built fresh, so the layer and other entity properties do not come from the
// source. Both id lists and both chains are dereferenced and must exist in it. Members missing
// from the list start at their defaults: besides those named in the header, these are oblique_,
// the run count, the kept pictures and the kept record. A new member has to be added here by hand,
// otherwise copies silently lose its value.
MoRcBarCut::MoRcBarCut(const MoRcBarCut& other)
    : MoRcEntity(),
      classVersion_(other.classVersion_),
      definitionId_(other.definitionId_),
      ownerCutId_(other.ownerCutId_),
      viewId_(other.viewId_),
      placedBarId_(other.placedBarId_),
      descriptionIds_(std::make_unique<AcDbObjectIdArray>(*other.descriptionIds_)),
      dimensionIds_(std::make_unique<AcDbObjectIdArray>(*other.dimensionIds_)),
      barMatrix_(other.barMatrix_),
      viewMatrix_(other.viewMatrix_),
      scaleMatrix_(other.scaleMatrix_),
      referenceMatrix_(other.referenceMatrix_),
      cutPlane_(other.cutPlane_),
      depthPlane_(other.depthPlane_),
      projectionDirection_(other.projectionDirection_),
      viewVertices_(std::make_unique<MoRcBarVertexArray>(*other.viewVertices_)),
      modelVertices_(std::make_unique<MoRcBarVertexArray>(*other.modelVertices_)),
      barEnds_{other.barEnds_[0], other.barEnds_[1]},
      diameter_(other.diameter_),
      drawnWidth_(other.drawnWidth_),
      edgeOn_(other.edgeOn_),
      endPointsValid_(other.endPointsValid_),
      endPoints_{other.endPoints_[0], other.endPoints_[1], other.endPoints_[2], other.endPoints_[3]},
      wideLines_(other.wideLines_),
      lineMode_(other.lineMode_),
      endMode_(other.endMode_),
      endOption_(other.endOption_),
      lineOption_(other.lineOption_),
      computed_(other.computed_),
      erasedByView_(other.erasedByView_),
      crossingPoints_(other.crossingPoints_),
      scaleCentre_(other.scaleCentre_),
      cloned_(other.cloned_),
      unitFactor_(other.unitFactor_),
      shown_(other.shown_),
      endFlags_{other.endFlags_[0], other.endFlags_[1]},
      editMark_(other.editMark_) {}

MoRcBarCut::~MoRcBarCut() = default;

// ---- link protocol ----

int MoRcBarCut::queryFlag1(int) { return 1; }
int MoRcBarCut::queryFlag2(int) { return 1; }

// ---- comparison ----

namespace {

bool SameChain(const MoRcBarVertexArray& a, const MoRcBarVertexArray& b) { return a.isSameShape(b) != 0; }

// Compares the representation, not the geometric plane: two coplanar planes differ when their
// reference points differ or their normals are opposite.
bool SamePlane(const AcGePlane& a, const AcGePlane& b) {
  return a.pointOnPlane().isEqualTo(b.pointOnPlane()) && a.normal().isEqualTo(b.normal());
}

// Order counts: the points A, B and B, A are unequal although the set is the same.
bool SamePoints(const AcGePoint3dArray& a, const AcGePoint3dArray& b) {
  // Equal lengths are needed before the loop, which indexes both arrays by the length of the
  // first.
  if (a.length() != b.length()) return false;
  for (int i = 0; i < a.length(); ++i) {
    if (!a[i].isEqualTo(b[i])) return false;
  }
  return true;
}

}  // namespace

// Matrices, planes, points and the direction are compared by isEqualTo within its tolerance, but
// the doubles diameter_, drawnWidth_ and unitFactor_ with plain ==. Diameters of 12.0 and
// 12.0000001 therefore make two cuts unequal. Both chains are dereferenced, so neither cut may
// lack one. A new persistent member must be added to this expression too, or a difference in it
// goes unnoticed.
Acad::ErrorStatus MoRcBarCut::isEqualCut(const MoRcBarCut& other) const {
  const bool equal =
      definitionId_ == other.definitionId_ && ownerCutId_ == other.ownerCutId_ && viewId_ == other.viewId_ &&
      placedBarId_ == other.placedBarId_ && barMatrix_.isEqualTo(other.barMatrix_) &&
      viewMatrix_.isEqualTo(other.viewMatrix_) && scaleMatrix_.isEqualTo(other.scaleMatrix_) &&
      referenceMatrix_.isEqualTo(other.referenceMatrix_) && SamePlane(cutPlane_, other.cutPlane_) &&
      SamePlane(depthPlane_, other.depthPlane_) && projectionDirection_.isEqualTo(other.projectionDirection_) &&
      SameChain(*viewVertices_, *other.viewVertices_) && SameChain(*modelVertices_, *other.modelVertices_) &&
      barEnds_[0].isEqual(other.barEnds_[0]) && barEnds_[1].isEqual(other.barEnds_[1]) &&
      diameter_ == other.diameter_ && drawnWidth_ == other.drawnWidth_ && edgeOn_ == other.edgeOn_ &&
      endPointsValid_ == other.endPointsValid_ && endPoints_[0].isEqualTo(other.endPoints_[0]) &&
      endPoints_[1].isEqualTo(other.endPoints_[1]) && endPoints_[2].isEqualTo(other.endPoints_[2]) &&
      endPoints_[3].isEqualTo(other.endPoints_[3]) && wideLines_ == other.wideLines_ && lineMode_ == other.lineMode_ &&
      endMode_ == other.endMode_ && endOption_ == other.endOption_ && lineOption_ == other.lineOption_ &&
      computed_ == other.computed_ && erasedByView_ == other.erasedByView_ &&
      SamePoints(crossingPoints_, other.crossingPoints_) && scaleCentre_.isEqualTo(other.scaleCentre_) &&
      cloned_ == other.cloned_ && unitFactor_ == other.unitFactor_ && shown_ == other.shown_ &&
      endFlags_[0] == other.endFlags_[0] && endFlags_[1] == other.endFlags_[1] && editMark_ == other.editMark_;
  return equal ? Acad::eOk : status::kRefusedOrUnavailable;
}

// ---- placements and options ----

AcGeMatrix3d MoRcBarCut::totalTransform() const { return viewMatrix_ * barMatrix_; }

void MoRcBarCut::getDisplayOptions5(int& lineMode, int& endMode, int& endOption, int& lineOption,
                                    bool& wideLines) const {
  // Goes through the virtual call, so a derived class that overrides getDisplayOptions changes
  // these four values here as well.
  getDisplayOptions(lineMode, endMode, endOption, lineOption);
  wideLines = wideLines_;
}

void MoRcBarCut::getDisplayOptions(int& lineMode, int& endMode, int& endOption, int& lineOption) const {
  lineMode = lineMode_;
  endMode = endMode_;
  endOption = endOption_;
  lineOption = lineOption_;
}

// ---- accessors ----

AcDbObjectId MoRcBarCut::barDefinitionId() {
  // The placed bar is the source of the definition and the stored id only a fallback. As this
  // getter can replace definitionId_, which isEqualCut compares, a call may change the outcome of
  // a later comparison.
  OpenedObject<MoRcBarReference> placedBar(placedBarId_, AcDb::kForRead);
  // Kept without a write check: the cut may be open for read only.
  if (placedBar) definitionId_ = placedBar->definitionId();
  return definitionId_;
}

void MoRcBarCut::setBarReferenceId(AcDbObjectId placedBarId) {
  // Comes before the store, so that a cut not open for write is caught while it still holds its
  // old link. Nothing is derived anew here: the definition id, bar matrix and chains describe the
  // former bar until an update or recompute.
  assertWriteEnabled();
  placedBarId_ = placedBarId;
}

// ---- recompute ----

void MoRcBarCut::recomputeForRecord() {
  // Position -1 takes the whole bar, and the null formwork cut leaves recompute to find one
  // itself. The finish step must follow a successful run only: it brings the freshly derived
  // geometry into the view, and on geometry already there it would apply the view matrix a second
  // time. A failure is not reported to the caller.
  if (recompute(-1, nullptr) == Acad::eOk) finishRecompute();
}
