// MoRcCutView: the bar cuts of the placed bars that cross the view. The one way a view makes
// a cut (makeBarCut), and the crossing test of a bar's shape against the view's planes.
//
// CrossesPlanes (copies of the planes mapped into the bar's definition, its band test) and crossesPlanesCopy;
// makeBarCut, the one way a view makes a cut (plain, ring or row, the bar's layer and properties, visibility, the
// view's options but under "MORCMAKECUTVIEW", appended and linked both ways; a bar on a locked layer unlocked for
// the time and locked again on every path, a bar its caller holds open reached by a notify open and an upgrade; row
// positions that do not cross stay null).
#include <memory>
#include <optional>
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/links/CutVisibility.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cuts/RowCutExplodeOptions.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"

namespace {

// The placed bar a new cut is linked to, open for write while the cut is made. A bar on a
// locked layer is opened for read, its layer unlocked and the open upgraded; the layer gets
// its lock back when the guard closes, on every path. A bar that its caller holds open is
// reached through a notify open upgraded to write, and given its "was writable" word back.
class PlacedBarForWrite {
 public:
  PlacedBarForWrite() = default;
  PlacedBarForWrite(const PlacedBarForWrite&) = delete;
  PlacedBarForWrite& operator=(const PlacedBarForWrite&) = delete;
  ~PlacedBarForWrite() { close(); }

  Acad::ErrorStatus open(AcDbObjectId id) {
    Acad::ErrorStatus status = acdbOpenObject(bar_, id, AcDb::kForWrite);
    if (status == Acad::eOnLockedLayer) {
      if (status = acdbOpenObject(bar_, id, AcDb::kForRead); status != Acad::eOk) return fail(status);
      layer_ = bar_->layerId();
      database_ = bar_->database();
      CheckLockLayer(database_, &layer_, 1, &lockState_);
      status = bar_->upgradeOpen();
    } else if (status == Acad::eWasOpenForRead || status == Acad::eWasOpenForWrite) {
      if (status = acdbOpenObject(bar_, id, AcDb::kForNotify); status != Acad::eOk) return fail(status);
      Adesk::Boolean wasWritable = Adesk::kFalse;
      status = bar_->upgradeFromNotify(wasWritable);
      if (status == Acad::eOk) {
        fromNotify_ = true;
        wasWritable_ = wasWritable;
      }
    }
    return status == Acad::eOk ? status : fail(status);
  }

  void close() {
    if (bar_ != nullptr) {
      if (fromNotify_) bar_->downgradeToNotify(wasWritable_);
      bar_->close();
      bar_ = nullptr;
    }
    fromNotify_ = false;
    if (!layer_.isNull()) {
      CheckLockLayer(database_, &layer_, 0, &lockState_);
      layer_ = AcDbObjectId::kNull;
    }
  }

  MoRcBarReference* get() const { return bar_; }
  MoRcBarReference* operator->() const { return bar_; }

 private:
  Acad::ErrorStatus fail(Acad::ErrorStatus status) {
    close();
    return status;
  }

  MoRcBarReference* bar_ = nullptr;
  bool fromNotify_ = false;
  Adesk::Boolean wasWritable_ = Adesk::kFalse;
  AcDbObjectId layer_;
  AcDbDatabase* database_ = nullptr;
  Adesk::Int32 lockState_ = 0;
};

}  // namespace

int MoRcCutView::crossesPlanes(const AcGeMatrix3d& toDefinition, const AcDbObject* barOrDefinition,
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
    const int answer = definition.meetsPlaneBand(cutPlane, depthPlane, direction);
    parallel = definition.isShapePlaneParallel(cutPlane) != 0;
    return answer;
  };
  if (const MoRcBarDefinition* definition = MoRcBarDefinition::cast(barOrDefinition)) return crosses(*definition);
  const MoRcBarReference* bar = MoRcBarReference::cast(barOrDefinition);
  if (bar == nullptr) return 0;
  OpenedObject<MoRcBarDefinition> definition(bar->definitionId(), AcDb::kForRead);
  if (!definition) return 0;
  return crosses(*definition);
}

int MoRcCutView::crossesPlanesCopy(AcGeMatrix3d toDefinition, const AcDbObject* barOrDefinition,
                                   bool& parallel) const {
  return crossesPlanes(toDefinition, barOrDefinition, parallel);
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

Acad::ErrorStatus MoRcCutView::makeBarCut(AcDbObjectId placedBar, const MoRcBarDefinition* openDefinition,
                                          AcDbObjectId formworkCut, BarPlacements placements, bool row, bool /*lying*/,
                                          bool& formworkCutRecorded, AcDbObjectId* newCut) {
  assertWriteEnabled();
  PlacedBarForWrite bar;
  if (const Acad::ErrorStatus status = bar.open(placedBar); status != Acad::eOk) return status;
  const AcDbObjectId definitionId = bar->definitionId();
  bool ring = false;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
    if (!definition) return definition.status();
    ring = definition->isKindOf(MoRcBarDefinitionRing::desc());
  }
  const AcGeMatrix3d* first = !placements.empty() && placements.front() ? &*placements.front() : nullptr;
  MoRcBarCut* cut = nullptr;
  if (row) {
    AcArray<AcGeMatrix3d*> positions;
    for (std::optional<AcGeMatrix3d>& placement : placements) positions.append(placement ? &*placement : nullptr);
    cut = new MoRcBarRowCut(definitionId, placedBar, formworkCut, positions, cutPlane(), depthPlane(), viewDirection_,
                            bar->layerId());
  } else if (ring) {
    cut = new MoRcBarCutRing(definitionId, placedBar, formworkCut, first, cutPlane(), depthPlane(), viewDirection_,
                             bar->layerId());
  } else {
    cut = new MoRcBarCut(definitionId, placedBar, formworkCut, first, cutPlane(), depthPlane(), viewDirection_,
                         bar->layerId());
  }
  placements.clear();
  std::unique_ptr<MoRcBarCut> owned(cut);
  cut->setPropertiesFrom(bar.get());
  cut->setVisibility(IsCutVisibleForDefinition(cut, definitionId) ? AcDb::kVisible : AcDb::kInvisible);
  if (!CommandContext::Running().is(Command::kMakeCutView)) {
    cut->setDisplayOptions(showVertices_ != 0, option1_, option2_, option3_, option4_);
  }
  if (const RowCutExplodeOptions* exploded = CurrentRowCutExplodeOptions()) {
    // The row cut's options in this view, with the view's own showVertices.
    if (const RowCutExplodeOptions::ViewEntry* entry = exploded->entryOf(objectId())) {
      cut->setDisplayOptions(showVertices_ != 0, entry->lineMode, entry->endMode, entry->endOption, entry->lineOption);
    }
  }
  if (openDefinition != nullptr) {
    cut->setVisibility(openDefinition->isFlagByteClear() ? AcDb::kInvisible : AcDb::kVisible);
  }
  cut->setCutViewId(objectId());
  AcDbObjectId cutId;
  // On failure the append deletes the cut; the bar is closed and its layer locked again. A view
  // being created is in no database yet: its cuts go to the working drawing.
  AcDbDatabase* drawing = database() != nullptr ? database() : acdbHostApplicationServices()->workingDatabase();
  if (const Acad::ErrorStatus status = AppendToBlock(drawing, L"*Model_Space", owned.release(), cutId,
                                                    /*ownEntity=*/true);
      status != Acad::eOk) {
    return status;
  }
  if (newCut != nullptr) *newCut = cutId;
  listBarCut(cutId, placedBar);
  bar->addCutId(cutId);
  bar.close();
  if (!formworkCutRecorded) {
    formworkCutRecorded = true;
    bool parallel = false;
    if (!formworkCut.isNull() && formworkCutPlaneById(formworkCut, nullptr, parallel) == Acad::eOk && parallel &&
        !formworkCutIds_->contains(formworkCut)) {
      formworkCutIds_->append(formworkCut);
    }
  }
  return Acad::eOk;
}
