// MoRcBarRowReference: explode. The row is replaced by single placed bars, or by one row per
// sub-row; the new entities are put into the drawing here, listed by the row's owner formwork
// cut, linked with the parts of the row's bar cuts, and announced to the bar summaries.
//
// Explode replaces the row by single placed bars (a variable definition, no or one sub-row, a path of three or more
// vertices, a sub-row of one interval) or by one row per sub-row; it never changes the row itself. Bar i stands at
// its station less its centre offset carried by its frame (barFrame): the shape centre, not scaled by the drawing
// scale, for the kinds that centre the shape on the path, less the bar's vector except for unturned bars. A single
// bar is the placed bar's "bar of a row" with the row's segment values and the frame's axes, posted through the
// owner (postToOwner); for a variable definition it takes a definition of its own (makeVariantDefinition), moves to
// where the variant's first vertex was and is aligned with the old definition's coordinate system. A row per sub-row
// is the row's copy (cuts dropped, scale 1) with that sub-row: the first takes the bar at its start and the row's
// start offset, each later one starts with the previous one's end offset, and each ends half the next sub-row's
// spacing after its last bar (the row's end offset for the last); its path is cut from the working path at its
// length (cutPathAt; the last takes the rest), its bar vectors are its own bars', and it is appended to
// "*Model_Space". The owner formwork cut forgets the row and lists the new entities; on a locked layer (write open
// 87) it is opened for read, unlocked, upgraded and locked again, at both steps. When the row has bar cuts, they are
// asked to split by the bar counts (MoRcBarRowCut::setPositionData, which answers no parts yet); each new entity is
// linked with the parts answered and tells the cut views of its formwork (notifyCutViews, the re-link of its
// definition). Last the bar summaries of the definition hear the row's id and the new ids (notifyBarSummaries,
// through BarSummaryReplacements). A refused posting or append, or an owner that cannot be opened at the end, shows
// the warning box (caption "MoRcBarRowReference", source Concrete\Bar\Arx\MoRcBarRowReference, the line, this file's
// build date and time) and ends explode with its status; the entities made so far stay in the drawing.
// makeVariantDefinition, cutPathAt and notifyBarSummaries are in MoRcBarRowReferenceExplodeParts.cpp.
#include <memory>
#include <new>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/units/UnitsAndInputs.h"
#include "common/wrappers/FQConcreteLayer.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbPolyline.h"

namespace {

// Where the row's warning box says it comes from.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarRowReference";
constexpr const wchar_t* kCaption = L"MoRcBarRowReference";

// The warning box of a failed step at `line` of this file; every box of the explode shows the
// one build date and time of this file. Answers the status.
Acad::ErrorStatus ShowFailure(Acad::ErrorStatus status, int line) {
  ShowAssertionBox(acadErrorStatusText(status), line, kSourcePath, kCaption, L"" __DATE__, L"" __TIME__);
  return status;
}

AcDbDatabase* WorkingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// The owner formwork cut opened for write. On a locked layer (the write open answers 87) it is
// opened for read, its layer unlocked and the open upgraded; closing the guard locks the layer
// again. An object that is no formwork cut is closed at once and answers 2.
class OwnerCutForWrite {
 public:
  explicit OwnerCutForWrite(AcDbObjectId id) {
    if (open(id, AcDb::kForWrite) != Acad::eOnLockedLayer) return;
    if (open(id, AcDb::kForRead) != Acad::eOk) return;
    layer_ = cut_->layerId();
    CheckLockLayer(WorkingDatabase(), &layer_, 1, &lockState_);
    unlocked_ = true;
    upgradeStatus_ = cut_->upgradeOpen();
    if (upgradeStatus_ != Acad::eOk) cut_.close();
  }
  ~OwnerCutForWrite() {
    cut_.close();
    if (unlocked_) CheckLockLayer(WorkingDatabase(), &layer_, 0, &lockState_);
  }
  OwnerCutForWrite(const OwnerCutForWrite&) = delete;
  OwnerCutForWrite& operator=(const OwnerCutForWrite&) = delete;

  explicit operator bool() const { return static_cast<bool>(cut_); }
  AcDbEntity& operator*() const { return *cut_; }
  Acad::ErrorStatus status() const { return upgradeStatus_ != Acad::eOk ? upgradeStatus_ : openStatus_; }

 private:
  Acad::ErrorStatus open(AcDbObjectId id, AcDb::OpenMode mode) {
    openStatus_ = cut_.open(id, mode);
    if (cut_ && !PlacedBarOwnerCutOf().isFormworkCut(cut_.get())) {
      cut_.close();
      openStatus_ = Acad::eNotThatKindOfClass;
    }
    return openStatus_;
  }

  OpenedObject<AcDbEntity> cut_;
  Acad::ErrorStatus openStatus_ = Acad::eNullObjectId;
  AcDbObjectId layer_;
  Adesk::Int32 lockState_ = 0;
  bool unlocked_ = false;
  Acad::ErrorStatus upgradeStatus_ = Acad::eOk;
};

// What explode keeps while it walks the bars.
struct ExplodeWalk {
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  AcGeVector3d shapeCentre;  // definition space, not scaled by the drawing scale
  bool variable = false;
  AcGeMatrix3d coordSystem;  // the definition's, for aligning bars to variant definitions
  Adesk::Int32 itemNumber = 0;
  MoRcBarRowReference::ShapeWarningAnswers answers;
  AcGeDoubleArray subRows;                    // the sub-rows not yet made into rows
  std::unique_ptr<AcDbPolyline> path;         // the path not yet given to a row
  double previousEndOffset = 0.0;             // the end offset of the last row made
  AcDbObjectIdArray newIds;
  AcArray<Adesk::Int32> barCounts;            // bars taken by each new entity
};

// The insertion point of bar i for explode: the station, less the bar's centre offset carried
// by the bar's turn. The offset is the shape centre for the kinds that centre the shape on the
// path (not scaled by the drawing scale), less the bar's own vector except for unturned bars.
AcGePoint3d ExplodedInsertion(const MoRcBarRowReference& row, const ExplodeWalk& walk, int i,
                              const MoRcBarRowReference::BarFrame& frame) {
  const Adesk::UInt8 kind = row.placementKind();
  AcGeVector3d offset = kind == MoRcBarRowReference::kUnturned || kind == MoRcBarRowReference::kRadial
                            ? AcGeVector3d::kIdentity
                            : walk.shapeCentre;
  const AcGeVector3dArray* vectors = row.barVectors();
  if (kind != MoRcBarRowReference::kUnturned && vectors != nullptr && i < vectors->length()) {
    UnitsAndInputs units;
    offset -= vectors->at(i) * units.unitFactor();
  }
  if (kind == MoRcBarRowReference::kUnturned || offset.isZeroLength()) return walk.stations[i];
  offset.transformBy(frame.turn);
  return walk.stations[i] - offset;
}

// Whether explode makes single bars rather than one row per sub-row.
bool ExplodesIntoSingleBars(const MoRcBarRowReference& row, bool variable) {
  const AcGeDoubleArray* subRows = row.subRows();
  return row.classify(MoRcBarRowReference::kSubRowStructure) == MoRcBarRowReference::kSubRowsComplex ||
         subRows == nullptr || subRows->length() < 4 || variable;
}

// The single bar i of the row, posted through the row's owner. 20092 leaves a bar out whose
// variant definition was not filed.
Acad::ErrorStatus ExplodeSingleBar(MoRcBarRowReference& row, ExplodeWalk& walk, int i, AcDbVoidPtrArray& entities) {
  MoRcBarRowReference::BarFrame frame;
  row.barFrame(walk.stations[i], walk.directions[i], frame);
  const AcGePoint3d insertion = ExplodedInsertion(row, walk, i, frame);
  // The row's own segment values as they are (a row without a list gives a bar without one).
  AcGeDoubleArray values;
  for (int k = 0; k < row.segmentValueCount(); ++k) {
    values.append(row.MoRcBarReference::segmentValueAt(static_cast<Adesk::UInt16>(k)));
  }
  auto bar = std::make_unique<MoRcBarReference>(row, insertion, values);
  if (!row.hasSegmentValueList()) bar->clearSegmentValues();
  bar->setAxes(frame.x, frame.y, frame.z, 0);
  if (walk.variable) {
    AcDbObjectId definition;
    AcGeMatrix3d placement;
    AcGeVector3d firstVertex;
    if (const Acad::ErrorStatus status = row.makeVariantDefinition(walk.itemNumber, i, definition, walk.answers,
                                                                   placement, firstVertex, bar.get());
        status != Acad::eOk) {
      return status;
    }
    // The variant definition starts at the origin: the bar moves to where its first vertex was.
    AcGePoint3d first = AcGePoint3d::kOrigin + firstVertex;
    ScalePointByUnits(first, /*toDrawingUnits=*/true);
    AcGeVector3d shift = first.asVector();
    shift.transformBy(frame.turn);
    bar->setPosition(insertion + shift);
    bar->setDefinitionId(definition, 0);
    bar->alignTo(walk.coordSystem, nullptr, &placement);
    ++walk.itemNumber;
  }
  bar->setPropertiesToCuts(&row);
  MoRcBarReference* posted = bar.release();
  AcDbObjectId id;
  if (const Acad::ErrorStatus status = row.postToOwner(posted, id); status != Acad::eOk) {
    if (posted->objectId().isNull()) delete posted;
    return ShowFailure(status, __LINE__);
  }
  if (id.isNull()) {
    // An owner without a bar list posts the bar and leaves it open.
    id = posted->objectId();
    posted->close();
  }
  walk.newIds.append(id);
  walk.barCounts.append(1);
  entities.append(posted);
  return Acad::eOk;
}

// The row of the first remaining sub-row, from bar i (the first bar of that sub-row); the
// first row also takes the bar at its start. `covered` receives the bars it takes.
Acad::ErrorStatus ExplodeSubRow(MoRcBarRowReference& row, ExplodeWalk& walk, int i, AcDbVoidPtrArray& entities,
                                int& covered) {
  MoRcBarRowReference::BarFrame frame;
  row.barFrame(walk.stations[i], walk.directions[i], frame);
  auto part = std::make_unique<MoRcBarRowReference>(row, /*dropCuts=*/true, 1.0);
  part->setPosition(ExplodedInsertion(row, walk, i, frame));

  const bool first = i == 0;
  const int n = static_cast<int>(walk.subRows[0]);
  const double spacing = walk.subRows[1];
  covered = first ? n + 1 : n;
  const double start = first ? row.startOffset(false) : walk.previousEndOffset;
  // The interval to the next sub-row is shared half and half by the two rows.
  const double end = walk.subRows.length() >= 4 ? walk.subRows[3] / 2.0 : row.endOffset(false);
  walk.barCounts.append(covered);
  part->clearSubRows();
  part->addSubRow(first ? n : n - 1, spacing);
  part->setOffsets(start, end);
  walk.previousEndOffset = end;
  // The part keeps its own bars' vectors, counted from its first bar.
  if (const AcGeVector3dArray* vectors = row.barVectors(); vectors != nullptr) {
    part->clearBarVectors();
    for (int k = i; k < i + covered && k < vectors->length(); ++k) part->appendBarVector(vectors->at(k));
  }
  if (const Acad::ErrorStatus status = row.cutPathAt(*part, walk.path, part->rowLength()); status != Acad::eOk) {
    return status;
  }
  walk.subRows.removeAt(0);
  walk.subRows.removeAt(0);
  part->setPropertiesToCuts(&row);
  MoRcBarRowReference* made = part.release();
  AcDbObjectId id;
  if (const Acad::ErrorStatus status =
          AppendToCurrentSpace(made, &id, L"*Model_Space", /*closeEntity=*/true, /*useOpenRecord=*/false);
      status != Acad::eOk) {
    if (made->objectId().isNull()) delete made;
    return ShowFailure(status, __LINE__);
  }
  walk.newIds.append(id);
  entities.append(made);
  return Acad::eOk;
}

// The owner formwork cut lists the new entities. A locked layer is unlocked for the time; any
// other failure to open shows the warning box.
Acad::ErrorStatus ListWithOwner(AcDbObjectId ownerCut, const AcDbObjectIdArray& newIds) {
  OwnerCutForWrite owner(ownerCut);
  if (!owner) return ShowFailure(owner.status(), __LINE__);
  PlacedBarOwnerCutOf().addBars(*owner, newIds);
  return Acad::eOk;
}

// The row's bar cuts split by the bar counts of the new entities; each new entity is linked
// with its part of every cut (when the cut answered one) and re-links its definition.
void LinkCutParts(const MoRcBarRowReference& row, const ExplodeWalk& walk) {
  const AcDbObjectIdArray* cuts = row.cutIds();
  if (cuts == nullptr || cuts->isEmpty()) return;
  AcDbObjectIdArray parts;
  for (const AcDbObjectId& cutId : AcDbObjectIdArray(*cuts)) {
    AcDbObjectIdArray made;
    if (!PlacedBarCutsOf().splitRowCut(cutId, made, walk.barCounts)) continue;
    while (made.length() < walk.stations.length()) made.append(AcDbObjectId::kNull);
    parts.append(made);
  }
  const int count = walk.newIds.length();
  for (int k = 0; k < count; ++k) {
    OpenedObject<MoRcBarReference> entity(walk.newIds[k], AcDb::kForWrite);
    if (!entity) continue;
    for (int l = 0; l < cuts->length(); ++l) {
      const int at = l * count + k;
      if (at < parts.length() && parts[at].isValid()) entity->linkCut(parts[at]);
    }
    entity->notifyCutViews(AcDbObjectId::kNull);
  }
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::subExplode(AcDbVoidPtrArray& entities) const {
  assertReadEnabled();
  auto* self = const_cast<MoRcBarRowReference*>(this);
  ExplodeWalk walk;
  {
    OpenedObject<MoRcBarDefinition> definition;
    if (OpenRetried(definition, definitionId(), AcDb::kForRead) != Acad::eOk) return definition.status();
    walk.variable = definition->isVariable();
    AcGePoint3d centre;
    shapeCenter(centre, *definition);
    walk.shapeCentre = centre.asVector();
    walk.coordSystem = definition->coordSystem();
  }
  if (computeBarPositions(walk.stations, walk.directions, false) != Acad::eOk) {
    if (const Acad::ErrorStatus status = computeBarPositions(walk.stations, walk.directions, false);
        status != Acad::eOk) {
      return status;
    }
  }
  {
    OwnerCutForWrite owner(ownerCutId());
    if (!owner) {
      OwnerCutForWrite again(ownerCutId());
      if (!again) return again.status();
      PlacedBarOwnerCutOf().removeBar(*again, objectId());
    } else {
      PlacedBarOwnerCutOf().removeBar(*owner, objectId());
    }
  }
  walk.itemNumber = explodeItemNumber_ != 0.0 ? static_cast<Adesk::Int32>(explodeItemNumber_) : 0;
  if (walk.stations.isEmpty()) return Acad::eOk;
  if (subRows_ != nullptr) walk.subRows = *subRows_;
  const bool singleBars = ExplodesIntoSingleBars(*this, walk.variable);
  if (path_ != nullptr) walk.path.reset(AcDbPolyline::cast(path_->clone()));
  if (walk.path == nullptr) return Acad::eOutOfMemory;

  for (int i = 0; i < walk.stations.length();) {
    if (singleBars) {
      const Acad::ErrorStatus status = ExplodeSingleBar(*self, walk, i, entities);
      if (status != Acad::eOk && status != status::kRefusedOrUnavailable) return status;
      ++i;
      continue;
    }
    if (walk.subRows.length() < 2) break;
    int covered = 0;
    if (const Acad::ErrorStatus status = ExplodeSubRow(*self, walk, i, entities, covered); status != Acad::eOk) {
      return status;
    }
    i += covered;
  }

  if (const Acad::ErrorStatus status = ListWithOwner(ownerCutId(), walk.newIds); status != Acad::eOk) return status;
  LinkCutParts(*this, walk);
  notifyBarSummaries(walk.newIds);
  return Acad::eOk;
}
