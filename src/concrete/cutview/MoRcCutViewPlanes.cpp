// MoRcCutView: which formwork cuts and placed bars belong to the view, how the view sets its
// planes and brings its bar cuts in line with them, and where its contents sit in the drawing.
//
// The planes. Which formwork cuts lie in the view (parallel within 1e-5, in either plane or strictly between them),
// which positions of a placed bar cross it (crossesBar: one placement or none per position), computePlacement (the
// view's axes, the anchor offset from the formwork cuts' common extents, mirror, plan rotation, angle),
// choosePrimaryFormworkCut and addFormworkCutOffset, and the two setters: setCutPlane (incremental: the formwork's
// cuts but the temporary one, a cut for each crossing bar without one, the cuts of bars that left erased by the
// view; messages 5400 and 5401, none under "MORCREGENTNP"; 20101, 20102, 20103) and setCutPlaneFull (both lists
// emptied first, every old cut erased with its erased-by-view mark left, every crossing bar cut anew and placed, the
// images of formwork cuts that entered the view built). A view whose planes were never set (no direction) crosses no
// bar; setCutPlane refuses a zero direction with 20101.
#include <cmath>
#include <limits>
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/geometry/VectorHelpers.h"
#include "common/status/MessageNumbers.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeTol.h"

namespace {

constexpr const wchar_t* kSourcePath = L"concrete/cutview/MoRcCutViewPlanes.cpp";
constexpr const wchar_t* kClassName = L"MoRcCutView";

// A point lies on a plane when its signed distance is below the smallest normal double.
bool liesOn(double signedDistance) { return std::fabs(signedDistance) < std::numeric_limits<double>::min(); }

// The formwork open for read, or the assertion box and the open's status.
Acad::ErrorStatus openFormworkForRead(AcDbObjectId id, OpenedObject<MoRcFormwork>& formwork) {
  MoRcFormwork* opened = nullptr;
  const Acad::ErrorStatus status = OpenFormwork(id, AcDb::kForRead, /*openErased=*/false, opened);
  if (status != Acad::eOk) {
    FQ_ASSERTION_BOX(L"Can't open formwork (READ)", kSourcePath, kClassName);
    return status;
  }
  formwork.adopt(opened);
  return Acad::eOk;
}

// Yes/No with the question icon, No the default button.
bool userAccepts(int question) {
  return ShowMessage(LoadConcreteString(question), kMessageYesNo | MB_DEFBUTTON2) == IDYES;
}

// The anchor point `index` of a box in the plane: columns min, middle, max of x; rows max,
// middle, min of y. An index outside 0 to 8 takes the top left corner.
AcGePoint3d anchorPoint(const AcDbExtents& box, Adesk::Int32 index) {
  if (index < 0 || index > 8) index = 0;
  const AcGePoint3d& lo = box.minPoint();
  const AcGePoint3d& hi = box.maxPoint();
  const double xs[3] = {lo.x, (lo.x + hi.x) / 2.0, hi.x};
  const double ys[3] = {hi.y, (lo.y + hi.y) / 2.0, lo.y};
  return AcGePoint3d(xs[index % 3], ys[index / 3], 0.0);
}

// The matrix that takes a formwork cut's own system onto the world system at the origin.
AcGeMatrix3d toOwnSystem(const MoRcFormworkCut& formworkCut) {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  formworkCut.getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  return AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                     AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
}

}  // namespace

// ---- formwork cuts in the view ----

bool MoRcCutView::formworkCutPlane(const MoRcFormworkCut& formworkCut, AcGePlane* plane) const {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  formworkCut.getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  const AcGePlane own(origin, xAxis, yAxis);
  if (plane != nullptr) *plane = own;
  return own.isParallelTo(cutPlane(), PointTolerance());
}

Acad::ErrorStatus MoRcCutView::formworkCutPlaneById(AcDbObjectId formworkCut, AcGePlane* plane,
                                                    bool& parallel) const {
  parallel = false;
  OpenedObject<MoRcFormworkCut> opened(formworkCut, AcDb::kForRead);
  if (!opened) return opened.status();
  parallel = formworkCutPlane(*opened, plane);
  return Acad::eOk;
}

bool MoRcCutView::crossesFormworkCut(const MoRcFormworkCut& formworkCut) const {
  AcGePlane plane;
  if (!formworkCutPlane(formworkCut, &plane)) return false;
  const double toCut = plane.signedDistanceTo(cutPoint_);
  const double toDepth = plane.signedDistanceTo(depthPoint_);
  if (liesOn(toCut) || liesOn(toDepth)) return true;
  // Strictly between the two planes.
  return (toCut < 0.0) != (toDepth < 0.0);
}

bool MoRcCutView::crossesFormworkCutById(AcDbObjectId formworkCut) const {
  OpenedObject<MoRcFormworkCut> opened(formworkCut, AcDb::kForRead);
  return opened && crossesFormworkCut(*opened);
}

// ---- placed bars in the view ----

Acad::ErrorStatus MoRcCutView::crossesBar(AcDbObjectId placedBar, BarPlacements& placements, bool& row,
                                          bool& parallel, bool& crossing) const {
  placements.clear();
  crossing = false;
  row = false;
  OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
  if (!bar) return bar.status();
  row = bar->isKindOf(MoRcBarRowReference::desc());
  const int positions = row ? bar->barCount(0) : 1;
  OpenedObject<MoRcBarDefinition> definition(bar->definitionId(), AcDb::kForRead);
  if (!definition) return definition.status();
  placements.reserve(static_cast<std::size_t>(positions > 0 ? positions : 0));
  for (int i = 0; i < positions; ++i) {
    AcGeMatrix3d placement;
    bar->getPlacementMatrix(placement, definition.get(), i);
    if (crossesPlanes(placement.inverse(), definition.get(), parallel) != 0) {
      placements.emplace_back(placement);
      crossing = true;
    } else {
      placements.emplace_back(std::nullopt);
    }
  }
  return Acad::eOk;
}

// ---- placement ----

AcGeVector3d MoRcCutView::computePlacement(const AcGePoint3d& insertion, double angle, bool mirrored) {
  assertWriteEnabled();
  AcDbExtents box;
  bool boxed = false;
  bool systemTaken = false;
  double planRotation = 0.0;
  AcGePoint3d origin;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis, yAxis = AcGeVector3d::kYAxis, zAxis = AcGeVector3d::kZAxis;
  for (const AcDbObjectId& id : *formworkCutIds_) {
    OpenedObject<MoRcFormworkCut> formworkCut(id, AcDb::kForRead);
    if (!formworkCut) continue;
    AcDbExtents extents;
    if (formworkCut->getGeomExtents(extents) == Acad::eOk && !extents.isEmpty()) {
      box.addExt(extents);
      boxed = true;
    }
    if (!systemTaken) {
      planRotation = formworkCut->planRotation();
      formworkCut->getCoordinateSystem(origin, xAxis, yAxis, zAxis);
      systemTaken = true;
    }
  }
  // The view's axes: the world's, X and Z reversed when mirrored, turned by the plan rotation.
  AcGeVector3d viewX = AcGeVector3d::kXAxis;
  AcGeVector3d viewY = AcGeVector3d::kYAxis;
  AcGeVector3d viewZ = AcGeVector3d::kZAxis;
  if (mirrored) {
    viewX.negate();
    viewZ.negate();
  }
  viewX.rotateBy(planRotation, AcGeVector3d::kZAxis);
  viewY.rotateBy(planRotation, AcGeVector3d::kZAxis);
  if (boxed) {
    box.transformBy(AcGeMatrix3d::alignCoordSys(origin, xAxis, yAxis, zAxis, AcGePoint3d::kOrigin, viewX, viewY,
                                                AcGeVector3d::kZAxis));
    const AcGePoint3d anchor = anchorPoint(box, anchorIndex_);
    anchorOffset_ = AcGeVector3d(-anchor.x, -anchor.y, 0.0);
  }
  viewX.rotateBy(angle, AcGeVector3d::kZAxis);
  viewY.rotateBy(angle, AcGeVector3d::kZAxis);
  anchorOffset_.rotateBy(angle, AcGeVector3d::kZAxis);
  setViewSystem(insertion, viewX, viewY, viewZ);
  return anchorOffset_;
}

// ---- the formwork-cut list and the image offsets ----

void MoRcCutView::choosePrimaryFormworkCut() {
  int farthest = -1;
  double reach = 0.0;
  for (int i = 0; i < formworkCutIds_->length(); ++i) {
    OpenedObject<MoRcFormworkCut> formworkCut(formworkCutIds_->at(i), AcDb::kForRead);
    if (!formworkCut) continue;
    AcDbExtents extents;
    formworkCut->getGeomExtents(extents);
    extents.transformBy(toOwnSystem(*formworkCut));
    const AcGePoint3d corner = extents.isEmpty() ? AcGePoint3d::kOrigin : extents.maxPoint();
    const double distance = AcGePoint3d(corner.x, corner.y, 0.0).distanceTo(AcGePoint3d::kOrigin);
    if (farthest < 0 || distance > reach) {
      farthest = i;
      reach = distance;
    }
  }
  if (farthest <= 0) return;
  const AcDbObjectId first = formworkCutIds_->at(farthest);
  formworkCutIds_->removeAt(farthest);
  formworkCutIds_->insertAt(0, first);
}

Acad::ErrorStatus MoRcCutView::addFormworkCutOffset(AcDbObjectId formworkCut) {
  OpenedObject<MoRcFormworkCut> opened(formworkCut, AcDb::kForRead);
  if (!opened) return opened.status();
  return addFormworkCutOffset(*opened);
}

Acad::ErrorStatus MoRcCutView::addFormworkCutOffset(const MoRcFormworkCut& formworkCut) {
  if (formworkCutIds_->isEmpty()) return Acad::eInvalidInput;
  AcGePoint3d firstOrigin;
  AcGeVector3d firstX, firstY, firstZ;
  if (formworkCutIds_->at(0) == formworkCut.objectId()) {
    formworkCut.getCoordinateSystem(firstOrigin, firstX, firstY, firstZ);
  } else {
    OpenedObject<MoRcFormworkCut> first(formworkCutIds_->at(0), AcDb::kForRead);
    if (!first) return first.status();
    first->getCoordinateSystem(firstOrigin, firstX, firstY, firstZ);
  }
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  formworkCut.getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  AcGeVector3d offset = origin - firstOrigin;
  offset.transformBy(AcGeMatrix3d::alignCoordSys(firstOrigin, firstX, firstY, firstZ, AcGePoint3d::kOrigin,
                                                 AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis));
  offset.z = 0.0;
  imageOffsets_.push_back(offset);
  return Acad::eOk;
}

// ---- the cuts of one placed bar ----

AcDbObjectId MoRcCutView::firstCutOfBar(AcDbObjectId placedBar) {
  {
    OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
    if (bar) return listedCutOfBar(*bar);
  }
  for (const AcDbObjectId& id : *barCutIds_) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (cut && cut->barReferenceId() == placedBar) return id;
  }
  return AcDbObjectId::kNull;
}

void MoRcCutView::dropCutsOfBar(AcDbObjectId placedBar, AcDbObjectId found) {
  auto unlist = [this](AcDbObjectId cut) {
    barCutIds_->remove(cut);
    cutsByBar_.remove(cut);
  };
  // The bar held for write while its cuts go: their erase leaves its list to the bar's own
  // erase bookkeeping (the cut cannot open it meanwhile).
  OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForWrite);
  if (!bar) {
    OpenedObject<MoRcBarCut> cut(found, AcDb::kForWrite);
    if (cut) cut->eraseByView(true);
    unlist(found);
    return;
  }
  const AcDbObjectIdArray listed = *barCutIds_;
  for (const AcDbObjectId& id : listed) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut || cut->barReferenceId() != placedBar) continue;
    if (cut->upgradeOpen() != Acad::eOk) continue;
    cut->eraseByView(true);
    unlist(id);
  }
}

// ---- setting the planes ----

Acad::ErrorStatus MoRcCutView::setCutPlane(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection,
                                           bool keepOrder) {
  if (!isObjectIdsInFlux()) assertWriteEnabled();
  cutPoint_ = cutPlane.pointOnPlane();
  cutNormal_ = cutPlane.normal();
  viewDirection_ = viewDirection;
  updateDepthPlane();
  const bool regenerating = CommandContext::Running().is(Command::kRegenerateTexts);
  if (!cutNormal_.isParallelTo(viewDirection_, PointTolerance())) return status::kPlaneNotAlongView;

  AcDbObjectIdArray formworkCuts;
  {
    OpenedObject<MoRcFormwork> formwork;
    if (const Acad::ErrorStatus status = openFormworkForRead(formworkId_, formwork); status != Acad::eOk) {
      return status;
    }
    formwork->getCutIds(formworkCuts);
  }
  for (const AcDbObjectId& formworkCutId : formworkCuts) {
    AcDbObjectIdArray bars;
    bool inView = false;
    {
      OpenedObject<MoRcFormworkCut> formworkCut(formworkCutId, AcDb::kForRead);
      if (!formworkCut || formworkCut->isTemporary()) continue;
      formworkCut->getBarReferences(bars);
      inView = crossesFormworkCut(*formworkCut);
    }
    bool recorded = false;
    if (inView) {
      if (!formworkCutIds_->contains(formworkCutId)) formworkCutIds_->append(formworkCutId);
      recorded = true;
    }
    for (const AcDbObjectId& bar : bars) {
      const AcDbObjectId cut = firstCutOfBar(bar);
      BarPlacements placements;
      bool row = false, parallel = false, crossing = false;
      crossesBar(bar, placements, row, parallel, crossing);
      if (crossing && cut.isNull()) {
        makeBarCut(bar, nullptr, formworkCutId, std::move(placements), row, parallel, recorded, nullptr);
      } else if (!crossing && !cut.isNull()) {
        dropCutsOfBar(bar, cut);
      }
    }
  }

  if (!formworkCutIds_->isEmpty()) {
    imageOffsets_.clear();
    if (formworkCutIds_->length() > 1 && !keepOrder) choosePrimaryFormworkCut();
    const AcDbObjectIdArray listed = *formworkCutIds_;
    for (const AcDbObjectId& id : listed) addFormworkCutOffset(id);
    return Acad::eOk;
  }
  if (!barCutIds_->isEmpty()) {
    if (regenerating) return Acad::eOk;
    return userAccepts(message::kNoFormworkCutQuestion) ? Acad::eOk : status::kViewDeclined;
  }
  if (!regenerating) ShowMessage(LoadConcreteString(message::kNothingToShow), kMessageExclamation);
  return status::kNothingToShow;
}

Acad::ErrorStatus MoRcCutView::setCutPlaneFull(const AcGePlane& cutPlane, const AcGeVector3d& viewDirection) {
  if (!isObjectIdsInFlux()) assertWriteEnabled();
  cutPoint_ = cutPlane.pointOnPlane();
  cutNormal_ = cutPlane.normal();
  viewDirection_ = viewDirection;
  updateDepthPlane();
  if (!cutNormal_.isParallelTo(viewDirection_, AcGeContext::gTol)) return status::kPlaneNotAlongView;

  const AcDbObjectIdArray oldFormworkCuts = *formworkCutIds_;
  const AcDbObjectIdArray oldBarCuts = *barCutIds_;
  formworkCutIds_->removeAll();
  barCutIds_->removeAll();
  cutsByBar_.clear();

  // A placed bar that crosses the view, with what its cut is made from.
  struct CrossingBar {
    AcDbObjectId bar;
    BarPlacements placements;
    bool row = false;
    bool parallel = false;
    AcDbObjectId formworkCut;
    bool formworkCutInView = false;
  };
  std::vector<CrossingBar> crossing;
  {
    OpenedObject<MoRcFormwork> formwork;
    if (const Acad::ErrorStatus status = openFormworkForRead(formworkId_, formwork); status != Acad::eOk) {
      return status;
    }
    for (Adesk::Int32 i = 0; i < formwork->cutCount(); ++i) {
      const AcDbObjectId formworkCutId = formwork->cutAt(i);
      OpenedObject<MoRcFormworkCut> formworkCut(formworkCutId, AcDb::kForRead);
      if (!formworkCut) continue;
      const bool inView = crossesFormworkCut(*formworkCut);
      if (inView && !formworkCutIds_->contains(formworkCutId)) formworkCutIds_->append(formworkCutId);
      for (int b = 0; b < formworkCut->barReferenceCount(); ++b) {
        CrossingBar candidate;
        candidate.bar = formworkCut->barReferenceAt(b);
        bool crosses = false;
        crossesBar(candidate.bar, candidate.placements, candidate.row, candidate.parallel, crosses);
        if (!crosses) continue;
        candidate.formworkCut = formworkCutId;
        candidate.formworkCutInView = inView;
        crossing.push_back(std::move(candidate));
      }
    }
  }

  if (formworkCutIds_->isEmpty()) {
    if (crossing.empty()) {
      ShowMessage(LoadConcreteString(message::kNothingToShow), kMessageExclamation);
      return status::kNothingToShow;
    }
    return userAccepts(message::kNoFormworkCutQuestion) ? Acad::eOk : status::kViewDeclined;
  }

  imageOffsets_.clear();
  if (formworkCutIds_->length() > 1) choosePrimaryFormworkCut();
  const AcDbObjectIdArray listed = *formworkCutIds_;
  for (const AcDbObjectId& id : listed) addFormworkCutOffset(id);
  // Formwork cuts that left the view tell their owners; those that entered it get images.
  for (const AcDbObjectId& id : oldFormworkCuts) {
    if (listed.contains(id)) continue;
    OpenedObject<MoRcFormworkCut> left(id, AcDb::kForWrite);
  }
  std::vector<int> entered;
  for (int i = 0; i < listed.length(); ++i) {
    if (!oldFormworkCuts.contains(listed[i])) entered.push_back(i);
  }
  if (!entered.empty()) buildFormworkCutImages(&entered);
  for (const AcDbObjectId& id : oldBarCuts) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    if (!cut) continue;
    cut->setErasedByView(true);
    cut->erase();
  }
  for (CrossingBar& bar : crossing) {
    bool recorded = bar.formworkCutInView;
    makeBarCut(bar.bar, nullptr, bar.formworkCut, std::move(bar.placements), bar.row, bar.parallel, recorded,
               nullptr);
  }
  placeCuts(/*tellDescriptions=*/false);
  return Acad::eOk;
}
