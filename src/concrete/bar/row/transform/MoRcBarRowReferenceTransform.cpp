// MoRcBarRowReference: transformation, saved graphics, owner notices and fitting to a moved
// outline line of the owner cut.
//
// subTransformBy runs the placed bar's transform (a refused scaling, 1, leaves the row as it was; another failure
// tells the owner) and then transforms the reference point, the path (not announced), the row normal and the
// reference direction (normalised), so MOVE, ROTATE and MIRROR keep a row whole. A mirroring matrix (determinant
// below 0) turns a fixed angle a into 2π − a (normalised; −1, no fixed angle, stays) and negates a radial row's
// reference direction. A variable row tells its partners itself; otherwise the one-shot flag is cleared instead of
// telling the owner (ownerChanged). movedAlone says whether the row is in the running command's selection
// (the current selection set) while the formwork of its owner cut is not; passing the transformation on to the
// linked cuts' annotations is not done yet. transformPlacement transforms the axes, the insertion point, the path,
// the reference point, the row normal and the reference direction; a scale other than 0 scales the row's lengths
// (scaleSpacings, no limit checks) and leaves the drawing scale at 1. saveAs, for a row with an owner cut, draws
// each bar through the definition's worldDrawAt at its frame, at scale 1 and with the overlap check
// (BarOverlapTest); a row whose stations answer 5 erases itself.
//
// Owner notices, outline fitting and world geometry. A row hears from its owner formwork cut and from its bar
// cuts through modifiedNotify, and only when the notice carries a context (the cut's outline as it was before the
// change, or the objects a bar cut changed). A cut that moved (change flag 1) carries the row along by the cut's
// recorded movement unless that is the identity; a cut whose outline was grip-moved or stretched (flags 2 or 4)
// pairs each of its outline curves with the curve as it was: two lines make the row fit itself to the moved line
// (fitToPaths), two polylines fit it straight segment by straight segment (matchRowPaths); any change ends with the
// owner told. A bar cut hands the row its entity properties (the row's other cuts are left alone). fitToPaths leaves
// a row seen obliquely alone; otherwise the row's shape follows the moved line as a placed bar's does (the fit works
// on the first bar's placement), and the path then carries the bars: by the move of the shape's box centre when the
// insertion point stayed, or onto the moved insertion point (in the plane of the first bar) when it moved. The world
// geometry queries answer for one bar of the row, or for the row as a whole: getVerticesWcs gives bar i's vertex
// points (the points of its own variant for a variable definition; none, 20092, for a bar without a variant) in
// drawing units placed by that bar's placement, and the placed bar's answer for a negative index;
// getSegmentMidpointsWcs gives one point per shape segment (a chord's middle, an arc's middle vertex) for bar i or
// every bar (-1), the bars turned with the path unless unturned, centred on it unless unturned, a single bar also
// shifted by its own bar vector, the drawing scale left out; shapeCenterAt gives the shape centre as a vector turned
// and scaled with bar i.
#include "concrete/bar/row/MoRcBarRowReference.h"

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/shapes/ShapeAngles.h"
#include "rx/AcRxClass.h"

namespace {

constexpr double kFullTurn = 6.28318530717958;
constexpr double kNoAngle = -1.0;
// What the definition's drawing of the saved bars starts from.
constexpr int kSavedBarFlag = 1;

// The class of the variable-shape row, registered by the companion bar application.
bool IsVariableRow(const MoRcBarRowReference& row) {
  const AcRxClass* variableRow = acrxFindClass(L"MoRcBarRowVarReference");
  return variableRow != nullptr && row.isKindOf(variableRow);
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::subTransformBy(const AcGeMatrix3d& transform) {
  // The placed bar moves the insertion point and axes (and refuses scaling with 1, leaving
  // everything as it was); the row's own geometry follows, so that MOVE, ROTATE and MIRROR
  // keep the row whole.
  const bool alone = movedAlone();
  if (const Acad::ErrorStatus status = MoRcBarReference::subTransformBy(transform); status != Acad::eOk) {
    if (status != Acad::eNotImplementedYet && !objectId().isNull()) ownerChanged(nullptr, false);
    return status;
  }
  const bool mirrors = transform.det() < 0.0;
  if (mirrors && fixedAngle_ != kNoAngle) {
    fixedAngle_ = kFullTurn - fixedAngle_;
    NormalizeAngle(fixedAngle_);
  }
  referencePoint_.transformBy(transform);
  if (path_ != nullptr) transformPath(transform, false);
  rowNormal_ = rowNormal_.transformBy(transform).normal();
  referenceDirection_ = referenceDirection_.transformBy(transform).normal();
  if (mirrors && fixedAngle_ != kNoAngle && placementKind_ == 3) referenceDirection_.negate();
  // A variable row tells its partners after its own transformation.
  if (IsVariableRow(*this)) return Acad::eOk;
  if (skipsNextNotify()) {
    setSkipNextNotify(false);
    return Acad::eOk;
  }
  // A row outside the drawing has no partners to tell.
  if (!objectId().isNull()) ownerChanged(nullptr, false);
  // Moved without its formwork, the row's cut annotations follow it in their own views.
  if (alone) notifyCutAnnotations(transform);
  return Acad::eOk;
}

// The current selection set is asked through the per-command copy that answers without a walk:
// a MOVE of everything asks it for every row.
bool MoRcBarRowReference::movedAlone() {
  const std::shared_ptr<const CommandSelection> selected = CurrentCommandSelection();
  if (!selected->contains(objectId())) return false;
  AcDbObjectId formwork;
  formworkId(&formwork);
  return formwork.isNull() || !selected->contains(formwork);
}

// Saved in a format that cannot hold the row, the row leaves its bars behind as plain
// geometry: each bar drawn by the definition at its frame, at scale 1 (the drawing scale is
// not applied), with the overlap check as when drawn.
void MoRcBarRowReference::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  if (!savesOwnerCut()) return;
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, /*firstOnly=*/false);
      status != Acad::eOk) {
    if (status == status::kStationNotFinite) eraseUnusable();
    return;
  }
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
  if (!definition) return;
  int flag = kSavedBarFlag;
  forEachShownBar(stations, directions, *definition, /*centreScale=*/1.0, /*turnUnturnedOffset=*/false,
                  [&](const AcGePoint3d& origin, const BarFrame& frame, Adesk::Int32 variant) {
                    definition->worldDrawAt(draw, origin, frame.x, frame.y, frame.z, &flag, variant, 1.0);
                  });
}

// The owner formwork cut and the row's bar cuts tell the row of their changes with a context:
// the cut its outline as it was before the change, a bar cut the objects it changed. The row
// reacts as a placed bar does (following a move of the cut, fitting itself to a changed
// outline through its own fitToPaths and matchRowPaths, taking a bar cut's entity
// properties); a notice without a sender or without a context changes nothing.
Acad::ErrorStatus MoRcBarRowReference::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr || context == nullptr) return Acad::eOk;
  return MoRcBarReference::modifiedNotify(sender, context);
}

// An outline line of the owner cut moved: the row's shape follows it as a placed bar's does
// (the reshape works on the placement of the first bar), and then the path carries the bars to
// where the reshape left that placement: by the move of the shape's box centre when the
// insertion point stayed, else onto the moved insertion point. Seen obliquely the row cannot
// tell how the outline lies against its bars and is left alone.
Acad::ErrorStatus MoRcBarRowReference::fitToPaths(const AcDbEntity& cut, const AcGePoint3d& newStart,
                                                  const AcGePoint3d& newEnd, const AcGePoint3d& oldStart,
                                                  const AcGePoint3d& oldEnd) {
  if (viewRelation() == kOtherView) return Acad::eOk;
  AcGePoint3d insertionBefore;
  position(insertionBefore, -1);
  AcGePoint3d anchorBefore;
  vertexBoxCenterWcs(nullptr, anchorBefore, -1);
  if (const Acad::ErrorStatus status = MoRcBarReference::fitToPaths(cut, newStart, newEnd, oldStart, oldEnd);
      !bar_status::ReshapeTaken(status)) {
    return status;
  }
  AcGeVector3d x, y, z;
  MoRcBarReference::getAxes(x, y, z, -1);
  AcGePoint3d insertion;
  position(insertion, -1);
  if (insertion == insertionBefore) {
    AcGePoint3d anchor;
    if (vertexBoxCenterWcs(nullptr, anchor, -1) == Acad::eOk && anchor != anchorBefore) {
      moveBy((anchor - anchorBefore).orthoProject(z), /*announce=*/false, /*moveShapes=*/true);
    }
    return Acad::eOk;
  }
  if (const Acad::ErrorStatus status =
          moveBy(((insertion - insertionBefore) * 0.5).orthoProject(z), /*announce=*/false, /*moveShapes=*/true);
      status != Acad::eOk) {
    return status;
  }
  // The first bar's origin is brought onto the insertion point within that bar's plane.
  AcGeMatrix3d placement;
  AcGePoint3d origin;
  AcGeVector3d barZ;
  if (const Acad::ErrorStatus status = placementMatrix(0, placement, &origin, nullptr, nullptr, &barZ);
      status != Acad::eOk) {
    return status;
  }
  moveBy((insertion - origin).orthoProject(barZ), /*announce=*/false, /*moveShapes=*/true);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarRowReference::transformPlacement(const AcGeMatrix3d& transform, double scale) {
  assertWriteEnabled();
  // The placed bar transforms the axes and the insertion point; its draw scale is not taken:
  // a scaled row keeps its bars and scales its own lengths instead.
  MoRcBarReference::transformPlacement(transform, 0.0);
  if (path_ != nullptr) transformPath(transform, false);
  referencePoint_.transformBy(transform);
  rowNormal_ = rowNormal_.transformBy(transform).normal();
  referenceDirection_ = referenceDirection_.transformBy(transform).normal();
  if (scale != 0.0) {
    scaleSpacings(scale, /*check=*/false);
    MoRcBarReference::transformPlacement(AcGeMatrix3d::kIdentity, 1.0);
  }
  return Acad::eOk;
}
