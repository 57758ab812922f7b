// MoRcCutView: keeping the bar cuts in step with the model. A placed bar linked to its
// definition, a changed formwork cut, a moved section mark and the change batch at the end of a
// command each make the view test again which bars cross its planes, erase the cuts that no
// longer cross, refresh the others, make the missing ones and keep its formwork cuts and their
// offsets consistent.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_set>

#include "common/base/CutAnnotation.h"
#include "common/commands/CommandContext.h"
#include "common/database/FirstPlaceIndex.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/cuts/RowCutExplodeOptions.h"
#include "concrete/cutview/CutViewDocData.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/ViewClosedMeanwhile.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbDatabase.h"
#include "db/DbChangeListener.h"

namespace {

using cut_view::ViewClosedMeanwhile;

constexpr const wchar_t* kSourcePath = L"src/concrete/cutview/CutViewChangePropagation.cpp";
constexpr const wchar_t* kCaption = L"MoRcCutView";
constexpr const wchar_t* kBarNotReadable = L"Can't open barReference (READ)";

// Edit marks under which the view leaves a cut alone: its stretch and its grip move.
constexpr Adesk::Int32 kStretchMark = 2;
constexpr Adesk::Int32 kGripMoveMark = 3;
// Change flags of a formwork cut: moved by a pure translation, transformed otherwise.
constexpr Adesk::UInt32 kMovedFlag = 1;
constexpr Adesk::UInt32 kTransformedFlag = 8;

// An object opened for read, raised to write at the first change made in a scope and given back
// to read when the scope ends: what is told of a change but finds nothing to change stays
// unchanged.
class WriteWhenChanged {
 public:
  explicit WriteWhenChanged(AcDbObject& object) : object_(object) {}
  ~WriteWhenChanged() {
    if (upgraded_) object_.downgradeOpen();
  }
  WriteWhenChanged(const WriteWhenChanged&) = delete;
  WriteWhenChanged& operator=(const WriteWhenChanged&) = delete;
  // Before each change (the change's own write check follows).
  void raise() {
    if (!object_.isWriteEnabled() && object_.upgradeOpen() == Acad::eOk) upgraded_ = true;
  }

 private:
  AcDbObject& object_;
  bool upgraded_ = false;
};

bool IdsInFlux(const AcDbObject& object) {
  const AcDbDatabase* database = object.database();
  return object.isObjectIdsInFlux() || (database != nullptr && database->isObjectIdsInFlux());
}

}  // namespace

// ---- the link protocol ----

Acad::ErrorStatus MoRcCutView::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (noticeObserver_ != nullptr) noticeObserver_->modified(*this, sender, context);
  if (sender == nullptr || updating_ == 1 || IdsInFlux(*this) || CommandContext::Running().is(Command::kCopyAll)) {
    return Acad::eOk;
  }
  if (MoRcBarDefinition::cast(sender) != nullptr) {
    const PlacedBarNotice* notice = NoticeOf<PlacedBarNotice>(context);
    if (notice != nullptr && notice->length() == 2) definitionChanged(*notice, context);
  } else if (MoRcFormworkCut* formworkCut = MoRcFormworkCut::cast(sender)) {
    formworkCutChanged(*formworkCut);
  } else if (const MoRcCutViewMark* mark = MoRcCutViewMark::cast(sender)) {
    markMoved(*mark, context);
  }
  currentFormworkCut_ = nullptr;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (noticeObserver_ != nullptr) noticeObserver_->erased(*this, sender, erasing != 0);
  if (sender == nullptr || sender->objectId().isNull()) return Acad::eOk;
  const AcDbObjectId id = sender->objectId();
  if (const MoRcBarCut* cut = MoRcBarCut::cast(sender)) {
    if (erasing) {
      if (cutsByBar_.lists(id)) {
        assertWriteEnabled();
        barCutIds_->remove(id);
        cutsByBar_.remove(id);
      }
    } else if (!cutsByBar_.lists(id)) {
      assertWriteEnabled();
      barCutIds_->append(id);
      cutsByBar_.append(id, cut->barReferenceId());
    }
  } else if (MoRcFormworkCut2d::cast(sender) != nullptr) {
    if (erasing) {
      if (imageIds_->contains(id)) {
        assertWriteEnabled();
        imageIds_->remove(id);
      }
    } else if (!imageIds_->contains(id)) {
      assertWriteEnabled();
      imageIds_->append(id);
    }
  }
  return Acad::eOk;
}

// ---- a placed bar linked to its definition ----

void MoRcCutView::definitionChanged(const PlacedBarNotice& notice, AcDbVoidPtrArray* context) {
  currentFormworkCut_ = MoRcFormworkCut::cast(notice.formworkCut());
  const AcDbObjectId barId = notice.bar();
  bool noNewCut = dropDeadCutIds();
  // Only the listed cuts that may cut the bar are opened (see BarCutIndex): the others are
  // known to cut other bars.
  std::vector<AcDbObjectId> candidates;
  {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    if (cutsByBar_.usable()) {
      candidates = cutsByBar_.candidates(barId, bar ? bar->cutIds() : nullptr);
    } else {
      candidates.assign(barCutIds_->begin(), barCutIds_->end());
    }
  }
  for (const AcDbObjectId& cutId : candidates) {
    updating_ = 1;
    {
      ViewClosedMeanwhile closed(*this);
      MoRcBarCut* cut = nullptr;
      const Acad::ErrorStatus status = acdbOpenObject(cut, cutId, AcDb::kForWrite);
      if (status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForRead) {
        noNewCut = true;  // busy elsewhere: perhaps with this very bar
      } else if (status == Acad::eOk) {
        const AcDbObjectId cutBar = cut->barReferenceId();
        cutsByBar_.learn(cutId, cutBar);
        if (cut->editMark() == kStretchMark || cut->editMark() == kGripMoveMark) {
          noNewCut = true;
        } else if (cutBar == barId) {
          noNewCut = true;
          MoRcBarReference* bar = nullptr;
          const Acad::ErrorStatus barStatus = acdbOpenObject(bar, barId, AcDb::kForRead);
          if (barStatus == Acad::eOk) {
            cut->modifiedNotify(bar, context);
            bar->close();
          } else if (barStatus != Acad::eMaxReaders) {
            FQ_ASSERTION_BOX(kBarNotReadable, kSourcePath, kCaption);
          }
        }
        cut->close();
      }
    }
    updating_ = 0;
  }
  if (noNewCut) return;

  bool recorded = false;
  if (currentFormworkCut_ != nullptr && crossesFormworkCut(*currentFormworkCut_)) {
    recorded = true;
    const AcDbObjectId formworkCutId = currentFormworkCut_->objectId();
    if (!formworkCutIds_->contains(formworkCutId)) {
      // The placed bar tells the view opened for read: it is written only where it changes.
      const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
      if (isWriteEnabled()) {
        assertWriteEnabled();
        formworkCutIds_->append(formworkCutId);
      }
      if (upgraded) downgradeOpen();
    }
  }
  BarPlacements placements;
  bool row = false, parallel = false, crossing = false;
  if (crossesBar(barId, placements, row, parallel, crossing) != Acad::eOk || !crossing) return;
  AcDbObjectId newCut;
  {
    const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
    if (isWriteEnabled()) {
      const AcDbObjectId formworkCutId =
          currentFormworkCut_ != nullptr ? currentFormworkCut_->objectId() : AcDbObjectId::kNull;
      makeBarCut(barId, nullptr, formworkCutId, std::move(placements), row, parallel, recorded, &newCut);
      cleanFormworkCuts();
    }
    if (upgraded) downgradeOpen();
  }
  if (newCut.isNull()) return;
  const std::optional<Placement> placement = placementOf(nullptr);
  ViewClosedMeanwhile closed(*this);
  OpenedObject<MoRcBarCut> cut(newCut, AcDb::kForWrite);
  if (!cut) return;
  giveDisplayOptions(*cut, /*newCut=*/true, /*keepFirst=*/false);
  if (placement) placement->place(*cut);
}

// Drops the ids of the bar-cut list that are not valid or were erased; whether any was. While
// no id of any drawing was erased, unerased or died since the list was last found clean, only
// the cuts listed since can be dead (BarCutIndex::uncheckedSince): a notice per placed bar
// does not walk the whole list.
bool MoRcCutView::dropDeadCutIds() {
  const std::uint64_t erasures = cadhost::db::erasureSerial();
  AcDbObjectIdArray dead;
  const auto check = [&dead](const AcDbObjectId& id) {
    if (!id.isValid() || id.isErased()) dead.append(id);
  };
  if (const std::optional<std::vector<AcDbObjectId>> unchecked = cutsByBar_.uncheckedSince(erasures)) {
    for (const AcDbObjectId& id : *unchecked) {
      if (cutsByBar_.lists(id)) check(id);
    }
  } else {
    for (const AcDbObjectId& id : *barCutIds_) check(id);
  }
  cutsByBar_.markChecked(erasures);
  if (dead.isEmpty()) return false;
  const bool upgraded = !isWriteEnabled() && upgradeOpen() == Acad::eOk;
  assertWriteEnabled();
  for (const AcDbObjectId& id : dead) {
    barCutIds_->remove(id);
    cutsByBar_.remove(id);
  }
  if (upgraded) downgradeOpen();
  return true;
}

// ---- a formwork cut of the formwork changed ----

void MoRcCutView::formworkCutChanged(MoRcFormworkCut& formworkCut) {
  // The images are marked modified, so that they are drawn again.
  const AcDbObjectIdArray images = *imageIds_;
  for (const AcDbObjectId& id : images) {
    MoRcFormworkCut2d* image = nullptr;
    if (OpenFormworkCutImage(image, id, AcDb::kForWrite) != Acad::eOk) continue;
    if (!IdsInFlux(*image)) image->modifiedNotify(this, nullptr);
    image->close();
  }
  const Adesk::UInt32 flags = formworkCut.changeFlags();
  if ((flags & (kMovedFlag | kTransformedFlag)) == 0 || formworkCut.objectId() != formworkCutId_) return;
  // The planes follow the view's own formwork cut: into the view's system with the old
  // alignment, out of it with the new one.
  assertWriteEnabled();
  AcGePlane plane = cutPlane();
  AcGeVector3d direction = viewDirection_;
  const AcGeMatrix3d toView = viewMatrix_.inverse();
  plane.transformBy(toView);
  direction.transformBy(toView);
  alignToFormworkCut(&formworkCut);
  plane.transformBy(viewMatrix_);
  direction.transformBy(viewMatrix_);
  storeCutPlane(plane, direction);
}

// ---- the section mark moved ----

void MoRcCutView::markMoved(const MoRcCutViewMark& mark, AcDbVoidPtrArray* context) {
  const CutPlaneNotice* notice = NoticeOf<CutPlaneNotice>(context);
  if (mark.skipNextTransform() || notice == nullptr) return;
  assertWriteEnabled();
  storeCutPlane(notice->plane(), notice->direction());

  // The cuts of bars that left the slab go; the others take the new planes and are refreshed.
  const AcDbObjectIdArray cuts = *barCutIds_;
  for (const AcDbObjectId& cutId : cuts) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    if (!cut) continue;
    const AcDbObjectId barId = cut->barReferenceId();
    BarPlacements placements;
    bool row = false, parallel = false, crossing = false;
    crossesBar(barId, placements, row, parallel, crossing);
    if (!crossing) {
      cut->eraseByView(true);
      barCutIds_->remove(cutId);
      cutsByBar_.remove(cutId);
      continue;
    }
    cut->assignCutPlane(cutPlane());
    cut->assignDepthPlane(depthPlane());
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForRead);
    if (!bar) {
      FQ_ASSERTION_BOX(kBarNotReadable, kSourcePath, kCaption);
      continue;
    }
    ViewClosedMeanwhile closed(*this);
    cut->modifiedNotify(bar.get(), nullptr);
  }
  // The bars that entered the slab get their cuts.
  setCutPlane(cutPlane(), viewDirection_, /*keepOrder=*/true);

  // A grip edit keeps each refreshed cut's own first display option.
  const bool keepFirst = CommandContext::Running().gripEdit();
  const std::optional<Placement> placement = placementOf(nullptr);
  const AcDbObjectIdArray current = *barCutIds_;
  ViewClosedMeanwhile closed(*this);
  for (const AcDbObjectId& cutId : current) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    if (!cut) continue;
    giveDisplayOptions(*cut, /*newCut=*/false, keepFirst);
    if (placement) placement->place(*cut);
    TellAnnotations(cut->descriptionIds(), cut.get(), nullptr);
    TellAnnotations(cut->dimensionIds(), cut.get(), nullptr);
  }
}

// ---- a re-cut asked by the section mark ----

namespace {

// The transform of a formwork cut's system into the drawing of a host view (origin not
// projected): through its first image when it has one, else from the cut's system onto the
// view's own. False when neither opens.
bool ModelToHostView(const MoRcCutView& host, AcDbObjectId formworkCutId, AcGeMatrix3d& transform) {
  AcDbObjectIdArray images;
  const_cast<MoRcCutView&>(host).formworkCutImageIds(images);
  if (!images.isEmpty()) {
    MoRcFormworkCut2d* image = nullptr;
    if (OpenFormworkCutImage(image, images[0], AcDb::kForRead) == Acad::eOk) {
      AcGePoint3d origin;
      AcGeVector3d x, y, z;
      image->getPlacement(origin, x, y, z);
      AcDbObjectId imageCut;
      image->cutId(imageCut);
      image->close();
      OpenedObject<MoRcFormworkCut> cut(imageCut, AcDb::kForRead);
      if (cut) {
        AcGePoint3d o;
        AcGeVector3d cx, cy, cz;
        cut->getCoordinateSystem(o, cx, cy, cz);
        transform = AcGeMatrix3d::scaling(host.scale(), origin) *
                    AcGeMatrix3d::alignCoordSys(o, cx, cy, cz, origin, x.normal(), y.normal(), z.normal());
        return true;
      }
    }
  }
  OpenedObject<MoRcFormworkCut> cut(formworkCutId, AcDb::kForRead);
  if (!cut) return false;
  AcGePoint3d o, viewOrigin;
  AcGeVector3d cx, cy, cz, vx, vy, vz;
  cut->getCoordinateSystem(o, cx, cy, cz);
  host.getViewSystem(viewOrigin, vx, vy, vz);
  transform = AcGeMatrix3d::alignCoordSys(o, cx, cy, cz, viewOrigin, vx, vy, vz);
  return true;
}

}  // namespace

void MoRcCutView::recutFromMark(MoRcCutView* view, MoRcCutViewMark* mark) {
  if (view == nullptr) return;
  AcGePlane plane = view->cutPlane();
  AcGeVector3d direction = view->viewDirection();
  if (!view->markId_.isNull()) {
    MoRcCutViewMark* opened = nullptr;
    if (mark == nullptr) {
      if (acdbOpenObject(opened, view->markId_, AcDb::kForWrite) != Acad::eOk) return;
      mark = opened;
    }
    AcGePoint3d start, end;
    mark->getPoints(start, end);
    // The mark lies in its host view's drawing: its line and the direction across it are
    // carried back into the model.
    // The line only places the plane: its normal is taken across the line, turned the way the
    // view looks, and the view keeps its own direction, whose length is its depth (a normal as
    // long as the line would make the view as deep as the mark is long).
    AcGeVector3d normal = (start - end).perpVector();
    OpenedObject<MoRcCutView> host(mark->hostViewId(), AcDb::kForRead);
    AcGeMatrix3d toView;
    if (host && ModelToHostView(*host, host->formworkCutId(), toView)) {
      const AcGeMatrix3d toModel = toView.inverse();
      start.transformBy(toModel);
      normal.transformBy(toModel);
    }
    if (normal.dotProduct(direction) < 0.0) normal = -normal;
    plane = AcGePlane(start, normal.normal());
    CutPlaneNotice notice(plane, direction);
    view->modifiedNotify(mark, &notice);
    if (opened != nullptr) opened->close();
    return;
  }
  OpenedObject<MoRcFormworkCut> formworkCut(view->formworkCutId_, AcDb::kForRead);
  if (!formworkCut) return;
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  formworkCut->getCoordinateSystem(origin, x, y, z);
  plane = AcGePlane(origin, plane.normal());
  view->setCutPlane(plane, direction, /*keepOrder=*/true);
  CutPlaneNotice notice(plane, direction);
  view->modifiedNotify(formworkCut.get(), &notice);
}

// ---- the change batch ----

void MoRcCutView::applyChanges(CutViewDocData& batch) {
  std::vector<CutElementRecord>& records = batch.changedObjects;
  std::erase_if(records, [](const CutElementRecord& record) {
    return CommandContext::Named(record.commandName).is(Command::kCopyAll);
  });
  if (records.empty()) return;
  // The view is marked changed (and its undo state kept) only where it changes: a command that
  // moves one bar does not copy the view's whole list of cuts. The batch opens it for read.
  WriteWhenChanged write(*this);
  updating_ = 1;
  OpenObjectCache& cache = batch.openCache;

  // The listed cuts that may cut a recorded bar: linked to their placed bars, refreshed with
  // their records (each found through an index of the records, as the first record of the bar).
  CutElementRecordIndex recordIndex(records);
  std::unordered_set<AcDbObjectId, ObjectIdHash> seenBars;
  AcDbObjectIdArray toErase;
  dropDeadCutIds();
  const std::vector<AcDbObjectId> cuts = cutsToWalk(records, cache);
  for (const AcDbObjectId& cutId : cuts) {
    // Each cut is read, and made writable only when a record refreshes it: a cut the walk
    // merely links stays unchanged.
    MoRcBarCut* cut = nullptr;
    int cutOpened = 0;
    const Acad::ErrorStatus status = cache.openBarCut(cut, cutId, AcDb::kForRead, cutOpened);
    if (status == Acad::eWasErased) {
      write.raise();
      assertWriteEnabled();
      barCutIds_->remove(cutId);
      cutsByBar_.remove(cutId);
      continue;
    }
    if (status != Acad::eOk) continue;
    const AcDbObjectId barId = cut->barReferenceId();
    cutsByBar_.learn(cutId, barId);
    seenBars.insert(barId);
    MoRcBarReference* bar = nullptr;
    int barOpened = 0;
    const Acad::ErrorStatus barStatus = cache.openBarReference(bar, barId, AcDb::kForRead, barOpened);
    if (barStatus == Acad::eOk) {
      const AcDbObjectIdArray* linked = bar->cutIds();
      if (linked == nullptr || !linked->contains(cutId)) {
        MoRcBarReference* writable = nullptr;
        int upgraded = 0;
        if (cache.openBarReference(writable, barId, AcDb::kForWrite, upgraded) == Acad::eOk) {
          writable->addCutId(cutId);
          cache.close(barId, upgraded);
        }
      }
      cache.close(barId, barOpened);
    } else if (barStatus == Acad::eWasErased) {
      toErase.append(cutId);
    }
    int index = -1;
    int cutUpgraded = 0;
    if (recordIndex.find(barId, index) && cache.openBarCut(cut, cutId, AcDb::kForWrite, cutUpgraded) == Acad::eOk) {
      ElementChangeNotice notice(records[static_cast<std::size_t>(index)], cache);
      cut->modifiedNotify(this, &notice);
      cache.close(cutId, cutUpgraded);
    }
    cache.close(cutId, cutOpened);
  }

  // Recorded placed bars of the view's formwork without a cut: one made where they cross.
  AcDbObjectIdArray newCuts;
  for (const CutElementRecord& record : records) {
    if (seenBars.contains(record.objectId)) continue;
    AcDbObjectId definitionId, formworkId, ownerId;
    {
      MoRcBarReference* bar = nullptr;
      int barOpened = 0;
      if (cache.openBarReference(bar, record.objectId, AcDb::kForRead, barOpened) != Acad::eOk) continue;
      definitionId = bar->definitionId();
      bar->formworkId(&formworkId);
      ownerId = bar->ownerCutId();
      cache.close(record.objectId, barOpened);
    }
    if (formworkId != formworkId_) continue;
    int ownerOpened = 0;
    if (cache.openFormworkCut(currentFormworkCut_, ownerId, AcDb::kForRead, ownerOpened) != Acad::eOk) {
      currentFormworkCut_ = nullptr;
    }
    bool recorded = false;
    if (currentFormworkCut_ != nullptr && crossesFormworkCut(*currentFormworkCut_)) {
      recorded = true;
      if (!formworkCutIds_->contains(ownerId)) {
        write.raise();
        assertWriteEnabled();
        formworkCutIds_->append(ownerId);
      }
    }
    BarPlacements placements;
    bool row = false, parallel = false, crossing = false;
    if (crossesBar(record.objectId, placements, row, parallel, crossing) == Acad::eOk && crossing) {
      MoRcBarDefinition* definition = nullptr;
      int definitionOpened = 0;
      if (cache.openBarDefinition(definition, definitionId, AcDb::kForRead, definitionOpened) == Acad::eOk) {
        AcDbObjectId newCut;
        write.raise();
        makeBarCut(record.objectId, definition, ownerId, std::move(placements), row, parallel, recorded, &newCut);
        cache.close(definitionId, definitionOpened);
        if (newCut.isValid()) newCuts.append(newCut);
      }
    }
    if (currentFormworkCut_ != nullptr) cache.close(ownerId, ownerOpened);
    currentFormworkCut_ = nullptr;
  }

  cleanFormworkCuts();

  const std::optional<Placement> placement = placementOf(&cache);
  for (const AcDbObjectId& cutId : newCuts) {
    MoRcBarCut* cut = nullptr;
    int cutOpened = 0;
    if (cache.openBarCut(cut, cutId, AcDb::kForWrite, cutOpened) != Acad::eOk) continue;
    giveDisplayOptions(*cut, /*newCut=*/true, /*keepFirst=*/false);
    if (placement) placement->place(*cut);
    cache.close(cutId, cutOpened);
  }

  // Cuts whose placed bar was erased go, and the batch learns of it.
  for (const AcDbObjectId& cutId : toErase) {
    MoRcBarCut* cut = nullptr;
    int cutOpened = 0;
    if (cache.openBarCut(cut, cutId, AcDb::kForWrite, cutOpened) != Acad::eOk) continue;
    cut->erase();
    cache.close(cutId, cutOpened);
    write.raise();
    assertWriteEnabled();
    barCutIds_->remove(cutId);
    cutsByBar_.remove(cutId);
    batch.erasures.recordElement(ErasedElement(cutId));
  }
  updating_ = 0;
}

// The cuts applyChanges walks, in the list's order: the whole list when the index of cuts by
// bar cannot answer; else the candidates of each recorded bar (BarCutIndex::candidates) and
// every cut listed since the last walk, whose bar may have been set after it was listed. The
// cuts left out are those of bars the command did not change: no record refreshes them, and
// their links stand as the last walk or their listing left them (a bar erased or relinked is a
// changed bar, and a cut given another bar is a new listing or one of that bar's own cuts).
std::vector<AcDbObjectId> MoRcCutView::cutsToWalk(const std::vector<CutElementRecord>& records,
                                                  OpenObjectCache& cache) {
  if (!cutsByBar_.usable()) return std::vector<AcDbObjectId>(barCutIds_->begin(), barCutIds_->end());
  std::vector<std::pair<std::uint64_t, AcDbObjectId>> placed;
  const auto take = [&](const AcDbObjectId& cut) {
    if (const std::optional<std::uint64_t> place = cutsByBar_.placeOf(cut)) placed.emplace_back(*place, cut);
  };
  for (const CutElementRecord& record : records) {
    MoRcBarReference* bar = nullptr;
    int barOpened = 0;
    const bool opened = cache.openBarReference(bar, record.objectId, AcDb::kForRead, barOpened) == Acad::eOk;
    for (const AcDbObjectId& cut : cutsByBar_.candidates(record.objectId, opened ? bar->cutIds() : nullptr)) take(cut);
    if (opened) cache.close(record.objectId, barOpened);
  }
  for (const AcDbObjectId& cut : cutsByBar_.listedSinceWalked()) take(cut);
  cutsByBar_.markWalked();
  std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  placed.erase(std::unique(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
               placed.end());
  std::vector<AcDbObjectId> cuts;
  cuts.reserve(placed.size());
  for (const auto& entry : placed) cuts.push_back(entry.second);
  return cuts;
}

// ---- shared steps ----

// The formwork-cut list without ids that are not valid or were erased; when one went and
// others stay, the farthest-reaching first, their offsets again, and the view's origin moved by
// the new first cut's former offset, so that the drawing stays where it was.
void MoRcCutView::cleanFormworkCuts() {
  const std::vector<AcGeVector3d> offsetsBefore = imageOffsets_;
  const AcDbObjectIdArray idsBefore = *formworkCutIds_;
  AcDbObjectIdArray kept;
  for (const AcDbObjectId& id : idsBefore) {
    if (id.isValid() && !id.isErased()) kept.append(id);
  }
  if (kept.length() == idsBefore.length()) return;
  WriteWhenChanged write(*this);
  write.raise();
  assertWriteEnabled();
  *formworkCutIds_ = kept;
  if (kept.isEmpty()) return;
  imageOffsets_.clear();
  if (kept.length() > 1) choosePrimaryFormworkCut();
  const AcDbObjectIdArray ordered = *formworkCutIds_;
  for (const AcDbObjectId& id : ordered) addFormworkCutOffset(id);
  int index = -1;
  AcGeVector3d offset;
  if (idsBefore.find(ordered[0], index) && index >= 0 && static_cast<std::size_t>(index) < offsetsBefore.size()) {
    offset = offsetsBefore[static_cast<std::size_t>(index)];
  }
  viewOrigin_ += offset * scale_;
}

// The view's five display options to a cut: a new cut made while a row explodes takes the row
// cut's options in this view (showVertices the view's); `keepFirst` keeps the cut's own first.
void MoRcCutView::giveDisplayOptions(MoRcBarCut& cut, bool newCut, bool keepFirst) const {
  int options[4] = {option1_, option2_, option3_, option4_};
  if (newCut) {
    if (const RowCutExplodeOptions* exploded = CurrentRowCutExplodeOptions()) {
      if (const RowCutExplodeOptions::ViewEntry* entry = exploded->entryOf(objectId())) {
        options[0] = entry->lineMode;
        options[1] = entry->endMode;
        options[2] = entry->endOption;
        options[3] = entry->lineOption;
      }
    }
  }
  if (keepFirst) {
    int own[4] = {0, 0, 0, 0};
    cut.getDisplayOptions(own[0], own[1], own[2], own[3]);
    options[0] = own[0];
  }
  cut.setDisplayOptions(showVertices_ != 0, options[0], options[1], options[2], options[3]);
}

// Where the view places its cuts, from the system of its coordinate source: the first listed
// formwork cut, else the view's own (the one being processed used as it is open, and also when
// the source does not open).
std::optional<MoRcCutView::Placement> MoRcCutView::placementOf(OpenObjectCache* cache) const {
  const AcDbObjectId source = formworkCutIds_->isEmpty() ? formworkCutId_ : formworkCutIds_->at(0);
  Placement placement;
  placement.scale = scale_;
  placement.viewOrigin = viewOrigin_;
  placement.contentsOrigin = viewOrigin_ + anchorOffset_;
  placement.viewX = viewX_;
  placement.viewY = viewY_;
  const auto take = [&](const MoRcFormworkCut& formworkCut) {
    formworkCut.getCoordinateSystem(placement.modelOrigin, placement.modelX, placement.modelY, placement.modelZ);
  };
  if (currentFormworkCut_ != nullptr && currentFormworkCut_->objectId() == source) {
    take(*currentFormworkCut_);
    return placement;
  }
  if (cache != nullptr) {
    MoRcFormworkCut* formworkCut = nullptr;
    int howOpened = 0;
    if (cache->openFormworkCut(formworkCut, source, AcDb::kForRead, howOpened) == Acad::eOk) {
      take(*formworkCut);
      cache->close(source, howOpened);
      return placement;
    }
  } else if (OpenedObject<MoRcFormworkCut> formworkCut(source, AcDb::kForRead); formworkCut) {
    take(*formworkCut);
    return placement;
  }
  // A view that lists no formwork cut and has none of its own places from the formwork cut
  // being processed, else from the world's system.
  if (currentFormworkCut_ != nullptr) take(*currentFormworkCut_);
  return placement;
}

void MoRcCutView::Placement::place(MoRcBarCut& cut) const {
  cut.setViewOrigin(viewOrigin);
  cut.placeInView(scale, contentsOrigin, viewX, viewY, AcGeVector3d::kZAxis, modelOrigin, modelX, modelY, modelZ);
}
