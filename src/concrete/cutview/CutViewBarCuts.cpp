// MoRcCutView: the bar cuts of the placed bars that cross the view. A placed bar's notice is
// passed on to the view's cut of that bar, or a cut is made for a bar that has none.
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/CutVisibility.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/RowCutExplodeOptions.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"

namespace {

// Edit marks under which the view leaves a cut alone: its stretch and its grip move.
constexpr Adesk::Int32 kStretchMark = 2;
constexpr Adesk::Int32 kGripMoveMark = 3;

// Closes the view for the time a partner needs to open it and opens it again as it was.
class ViewClosedMeanwhile {
 public:
  explicit ViewClosedMeanwhile(MoRcCutView& view)
      : id_(view.objectId()), mode_(view.isWriteEnabled() ? AcDb::kForWrite : AcDb::kForRead) {
    view.close();
  }
  ~ViewClosedMeanwhile() {
    MoRcCutView* reopened = nullptr;
    acdbOpenObject(reopened, id_, mode_);
  }
  ViewClosedMeanwhile(const ViewClosedMeanwhile&) = delete;
  ViewClosedMeanwhile& operator=(const ViewClosedMeanwhile&) = delete;

 private:
  AcDbObjectId id_;
  AcDb::OpenMode mode_;
};

}  // namespace

int MoRcCutView::crossesPlanesCopy(const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition,
                                   bool& parallel) const {
  parallel = false;
  // A view whose planes were never set has no direction: it shows no slab.
  if (viewDirection_.isZeroLength() || barOrDefinition == nullptr) return 0;
  AcGePlane cutPlane = this->cutPlane();
  AcGePlane depthPlane = this->depthPlane();
  AcGeVector3d direction = viewDirection_;
  cutPlane.transformBy(toDefinition);
  depthPlane.transformBy(toDefinition);
  direction.transformBy(toDefinition);
  auto crosses = [&](const MoRcBarDefinition& definition) {
    parallel = definition.isShapePlaneParallel(cutPlane) != 0;
    return definition.meetsPlaneBand(cutPlane, depthPlane, direction);
  };
  if (const MoRcBarDefinition* definition = MoRcBarDefinition::cast(barOrDefinition)) return crosses(*definition);
  const MoRcBarReference* bar = MoRcBarReference::cast(barOrDefinition);
  if (bar == nullptr) return 0;
  OpenedObject<MoRcBarDefinition> definition(bar->definitionId(), AcDb::kForRead);
  if (!definition) return 0;
  return crosses(*definition);
}

AcDbObjectId MoRcCutView::listedCutOfBar(const MoRcBarReference& bar) {
  const AcDbObjectId barId = bar.objectId();
  if (!cutsByBar_.usable()) {
    for (const AcDbObjectId& id : *barCutIds_) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (cut && cut->barReferenceId() == barId) return id;
    }
    return AcDbObjectId::kNull;
  }
  // Only the listed cuts that may cut the bar are opened, in the list's order; what each one
  // shows is kept for the next look-ups.
  for (const AcDbObjectId& id : cutsByBar_.candidates(barId, bar.cutIds())) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    const AcDbObjectId cutBar = cut ? cut->barReferenceId() : AcDbObjectId::kNull;
    cutsByBar_.learn(id, cutBar);
    if (cut && cutBar == barId) return id;
  }
  return AcDbObjectId::kNull;
}

AcDbObjectId MoRcCutView::makeCutOfBar(const MoRcBarReference& bar) {
  const AcDbObjectId definitionId = bar.definitionId();
  const AcDbObjectId barId = bar.objectId();
  MoRcBarCut* cut = nullptr;
  if (MoRcBarRowReference::cast(&bar) != nullptr) {
    // A row cut keeps the placement of every position that crosses the planes, null for the others.
    const int count = bar.barCount(0);
    std::vector<AcGeMatrix3d> placements(static_cast<std::size_t>(count > 0 ? count : 0));
    AcArray<AcGeMatrix3d*> positions;
    bool anyCrossing = false;
    for (int i = 0; i < count; ++i) {
      AcGeMatrix3d& placement = placements[static_cast<std::size_t>(i)];
      bool parallel = false;
      const bool crossing = bar.placementMatrix(i, placement) == Acad::eOk &&
                            crossesPlanesCopy(placement.inverse(), &bar, parallel) != 0;
      positions.append(crossing ? &placement : nullptr);
      anyCrossing = anyCrossing || crossing;
    }
    if (!anyCrossing) return AcDbObjectId::kNull;
    cut = new MoRcBarRowCut(definitionId, barId, bar.ownerCutId(), positions, cutPlane(), depthPlane(), viewDirection_,
                            layerId());
  } else {
    const AcGeMatrix3d placement = bar.placementMatrix(0);
    bool parallel = false;
    if (crossesPlanesCopy(placement.inverse(), &bar, parallel) == 0) return AcDbObjectId::kNull;
    bool ring = false;
    {
      OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
      ring = definition && definition->isKindOf(MoRcBarDefinitionRing::desc());
    }
    if (ring) {
      cut = new MoRcBarCutRing(definitionId, barId, bar.ownerCutId(), &placement, cutPlane(), depthPlane(),
                               viewDirection_, layerId());
    } else {
      cut = new MoRcBarCut(definitionId, barId, bar.ownerCutId(), &placement, cutPlane(), depthPlane(), viewDirection_,
                           layerId());
    }
  }
  cut->setCutViewId(objectId());
  if (!CommandContext::Running().is(Command::kMakeCutView)) cut->takeDisplayOptionsFromView(this);
  if (const RowCutExplodeOptions* exploded = CurrentRowCutExplodeOptions()) {
    // The row cut's options in this view, with the view's own showVertices.
    if (const RowCutExplodeOptions::ViewEntry* entry = exploded->entryOf(objectId())) {
      cut->setDisplayOptions(showVertices_ != 0, entry->lineMode, entry->endMode, entry->endOption, entry->lineOption);
    }
  }
  cut->setVisibility(IsCutVisibleForDefinition(cut, definitionId) ? AcDb::kVisible : AcDb::kInvisible);
  AcDbObjectId cutId;
  if (AppendToBlock(database(), L"*Model_Space", cut, cutId, /*ownEntity=*/true) != Acad::eOk) return AcDbObjectId::kNull;
  listBarCut(cutId, barId);
  return cutId;
}

void MoRcCutView::updateCutOfBar(AcDbObjectId placedBar, MoRcFormworkCut* formworkCut, AcDbVoidPtrArray* context) {
  if (CommandContext::Running().is(Command::kCopyAll) || objectId().isNull()) return;
  AcDbObjectId cutId;
  {
    OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
    if (bar) cutId = listedCutOfBar(*bar);
  }
  if (!cutId.isNull()) {
    ViewClosedMeanwhile closed(*this);
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    if (!cut || cut->editMark() == kStretchMark || cut->editMark() == kGripMoveMark) return;
    OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
    if (bar) cut->modifiedNotify(bar.get(), context);
    return;
  }
  {
    OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
    if (!bar) return;
    const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
    if (isWriteEnabled()) cutId = makeCutOfBar(*bar);
    if (upgraded) downgradeOpen();
    if (cutId.isNull()) return;
    bar->addCutId(cutId);
  }
  // The new cut is placed from the view's origin, axes and scale and the formwork cut's system.
  AcGePoint3d viewOrigin;
  AcGeVector3d viewX, viewY, viewZ;
  getViewSystem(viewOrigin, viewX, viewY, viewZ);
  AcGePoint3d modelOrigin;
  AcGeVector3d modelX = AcGeVector3d::kXAxis, modelY = AcGeVector3d::kYAxis, modelZ = AcGeVector3d::kZAxis;
  if (formworkCut != nullptr) formworkCut->getCoordinateSystem(modelOrigin, modelX, modelY, modelZ);
  const double scale = scale_;
  ViewClosedMeanwhile closed(*this);
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
  if (cut) cut->placeInView(scale, viewOrigin, viewX, viewY, viewZ, modelOrigin, modelX, modelY, modelZ);
}
