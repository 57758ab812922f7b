// CountDescribedBars: how many bars the bar cuts of a description stand for. A cut counts
// the bars drawn on top of it in its cut view: the other positions of its own row with the
// same placement, and the other cuts of the same bar definition with the same placement.
// Regeneration counts the cuts of every description of a view: the other cuts of a view are
// read once into an index of where their bars lie, then brought up to date with the changes
// the drawings tell of (a cut read again when it or what its read opened changed), so that a
// count looks up its placement instead of opening every cut of the view, and a count after one
// edit does not read the view again.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/state/ProcessState.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/FollowedCutList.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/DbChangeListener.h"
#include "description/support/DescriptionSupport.h"
#include "ge/AcGeTol.h"

namespace {

constexpr const wchar_t* kSourcePath = L"description/support/DescribedBars.cpp";
// The own row's positions coincide within this many bar diameters (in drawing units).
constexpr double kRowToleranceInDiameters = 0.8;
constexpr Acad::ErrorStatus kNoSingleCutView = Acad::eNotThatKindOfClass;  // 46

// Where a placement puts the bar in the view: the origin flattened into the view's plane
// and the two axes of the bar's section.
struct ViewPlacement {
  AcGePoint3d point;
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis = AcGeVector3d::kYAxis;
};

ViewPlacement PlacementOf(const AcGeMatrix3d& matrix) {
  ViewPlacement placement;
  placement.point = matrix * AcGePoint3d::kOrigin;
  placement.point.z = 0.0;
  placement.xAxis = matrix * AcGeVector3d::kXAxis;
  placement.yAxis = matrix * AcGeVector3d::kYAxis;
  return placement;
}

int CountNull(const AcArray<AcGeMatrix3d*>& systems) {
  int count = 0;
  for (const AcGeMatrix3d* system : systems) count += system == nullptr ? 1 : 0;
  return count;
}

// The per-cut count of a row cut at row index k: the positions of its own row that lie where
// position k lies (or the first position that has a system, when k has none), plus its
// positions without a system when any does. `placement` receives where position k lies.
int CountOwnRow(const MoRcBarRowCut& cut, int k, double tolerance, ViewPlacement& placement) {
  const AcGeMatrix3d view = cut.viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut.positionSystems(systems);
  if (k < 0 || k >= systems.length() || systems[k] == nullptr) {
    k = -1;
    for (int j = 0; j < systems.length() && k < 0; ++j) {
      if (systems[j] != nullptr) k = j;
    }
  }
  if (k < 0) return 1;  // no position has a system
  placement = PlacementOf(view * *systems[k]);
  const AcGeTol tol(tolerance, tolerance);
  int count = 0;
  for (const AcGeMatrix3d* system : systems) {
    if (system == nullptr) continue;
    const ViewPlacement other = PlacementOf(view * *system);
    if (other.point.isEqualTo(placement.point, tol) && other.xAxis.isEqualTo(placement.xAxis, tol) &&
        other.yAxis.isEqualTo(placement.yAxis, tol)) {
      ++count;
    }
  }
  if (count > 0) count += CountNull(systems);
  return count;
}

// The bars of another cut of the same definition that lie where `placement` lies: for a row
// cut its matching positions (plus its positions without a system when any matches), for a
// single cut 1 when it matches.
int CountCoveringBars(MoRcBarCut& other, const ViewPlacement& placement) {
  if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(&other)) {
    const AcGeMatrix3d view = row->viewTransform();
    AcArray<AcGeMatrix3d*> systems;
    row->positionSystems(systems);
    int matches = 0;
    for (const AcGeMatrix3d* system : systems) {
      if (system == nullptr) continue;
      const ViewPlacement position = PlacementOf(view * *system);
      if (position.point.isEqualTo(placement.point) && position.xAxis.isParallelTo(placement.xAxis) &&
          position.yAxis.isParallelTo(placement.yAxis)) {
        ++matches;
      }
    }
    if (matches > 0) matches += CountNull(systems);
    return matches;
  }
  const ViewPlacement single = PlacementOf(other.totalTransform());
  const bool matches = single.point.isEqualTo(placement.point) && single.xAxis.isEqualTo(placement.xAxis) &&
                       (single.yAxis.isEqualTo(placement.yAxis) || single.yAxis.isEqualTo(-placement.yAxis));
  return matches ? 1 : 0;
}

// ---- the index of a view's cuts ----

// A cut of a view as a count compares it: its bars' placements in the view.
struct IndexedCut {
  AcDbObjectId id;
  int order = 0;                          // its place in the view's list
  bool row = false;
  int nullSystems = 0;                    // a row cut's positions without a system
  std::vector<ViewPlacement> placements;  // a row cut's positions with a system; a single cut's one
};

// One placement of a cut, found by where its point lies along a fixed slanted direction: two
// points within the tolerance of each other lie within it along any unit direction too.
struct IndexedPlacement {
  double key = 0.0;
  int cut = 0;
  int placement = 0;
  bool operator<(const IndexedPlacement& other) const { return key < other.key; }
};

// A direction no row of bars is likely to stand across (a unit vector).
const AcGeVector3d kKeyDirection = AcGeVector3d(1.0, 0.7548776662466927, 0.5698402909980532).normal();

double KeyOf(const AcGePoint3d& point) { return kKeyDirection.dotProduct(point.asVector()); }

// The cuts of one bar definition in one view, by their slots (their places in the view's list).
class DefinitionCuts {
 public:
  void add(int slot, IndexedCut cut) {
    for (int p = 0; p < static_cast<int>(cut.placements.size()); ++p) {
      const double key = KeyOf(cut.placements[static_cast<std::size_t>(p)].point);
      const IndexedPlacement entry{key, slot, p};
      if (std::isfinite(key)) {
        sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), entry), entry);
      } else {
        unsorted_.push_back(entry);
      }
    }
    cuts_[slot] = std::move(cut);
  }
  void remove(int slot) {
    const auto found = cuts_.find(slot);
    if (found == cuts_.end()) return;
    for (const ViewPlacement& placement : found->second.placements) {
      const double key = KeyOf(placement.point);
      if (!std::isfinite(key)) continue;
      auto it = std::lower_bound(sorted_.begin(), sorted_.end(), IndexedPlacement{key, 0, 0});
      while (it != sorted_.end() && it->key == key && it->cut != slot) ++it;
      if (it != sorted_.end() && it->cut == slot) sorted_.erase(it);
    }
    std::erase_if(unsorted_, [slot](const IndexedPlacement& entry) { return entry.cut == slot; });
    cuts_.erase(found);
  }
  bool empty() const { return cuts_.empty(); }

  // What CountCoveringBars answers for each other cut, summed; the covering cuts appended to
  // `identical` in the view's order.
  int countCovering(AcDbObjectId cutId, const ViewPlacement& placement, AcDbObjectIdArray& identical) const {
    std::vector<std::pair<int, int>> matches;  // (cut, matching placements)
    const auto consider = [&](const IndexedPlacement& entry) {
      const IndexedCut& cut = cuts_.at(entry.cut);
      if (cut.id == cutId || !Covers(cut, cut.placements[static_cast<std::size_t>(entry.placement)], placement)) {
        return;
      }
      const auto found = std::find_if(matches.begin(), matches.end(),
                                      [&](const std::pair<int, int>& m) { return m.first == entry.cut; });
      if (found != matches.end()) {
        ++found->second;
      } else {
        matches.emplace_back(entry.cut, 1);
      }
    };
    const double tolerance = AcGeContext::gTol.equalPoint();
    const double key = KeyOf(placement.point);
    const double p = placement.point.x;
    const double q = placement.point.y;
    // Wide enough for the rounding of both keys; every candidate is compared exactly.
    const double reach = tolerance * (1.0 + 1e-6) + 1e-12 * (1.0 + std::fabs(p) + std::fabs(q));
    if (std::isfinite(key) && std::isfinite(reach)) {
      const auto first = std::lower_bound(sorted_.begin(), sorted_.end(), IndexedPlacement{key - reach, 0, 0});
      for (auto it = first; it != sorted_.end() && it->key <= key + reach; ++it) consider(*it);
    } else {
      for (const IndexedPlacement& entry : sorted_) consider(entry);
    }
    for (const IndexedPlacement& entry : unsorted_) consider(entry);
    std::sort(matches.begin(), matches.end(), [&](const std::pair<int, int>& a, const std::pair<int, int>& b) {
      return cuts_.at(a.first).order < cuts_.at(b.first).order;
    });
    int count = 0;
    for (const auto& [index, matching] : matches) {
      const IndexedCut& cut = cuts_.at(index);
      count += cut.row ? matching + cut.nullSystems : 1;
      identical.append(cut.id);
    }
    return count;
  }

 private:
  // The comparisons of CountCoveringBars for one placement of another cut.
  static bool Covers(const IndexedCut& cut, const ViewPlacement& other, const ViewPlacement& placement) {
    if (cut.row) {
      return other.point.isEqualTo(placement.point) && other.xAxis.isParallelTo(placement.xAxis) &&
             other.yAxis.isParallelTo(placement.yAxis);
    }
    return other.point.isEqualTo(placement.point) && other.xAxis.isEqualTo(placement.xAxis) &&
           (other.yAxis.isEqualTo(placement.yAxis) || other.yAxis.isEqualTo(-placement.yAxis));
  }

  std::unordered_map<int, IndexedCut> cuts_;
  std::vector<IndexedPlacement> sorted_;  // by key; equal keys in the order added
  std::vector<IndexedPlacement> unsorted_;  // placements whose key is not a number
};

// The cuts of a view, per bar definition, one slot per entry of the view's list, following the
// view through the journal of changes (concrete/cutview/FollowedCutList.h).
class ViewCuts final : public FollowedCutList::Reader {
 public:
  static std::unique_ptr<ViewCuts> read(AcDbObjectId viewId) {
    auto index = std::make_unique<ViewCuts>();
    if (!index->list_.readAll(viewId, *index)) return nullptr;
    return index;
  }
  // The changes since the index was read brought in; false when it is to be read anew.
  bool update() { return list_.update(*this); }
  // Every listed cut was read: a cut that could not be opened makes the count read the view.
  bool complete() const { return list_.complete(); }

  int countCovering(AcDbObjectId cutId, AcDbObjectId definitionId, const ViewPlacement& placement,
                    AcDbObjectIdArray& identical) const {
    const auto found = definitions_.find(definitionId);
    return found == definitions_.end() ? 0 : found->second.countCovering(cutId, placement, identical);
  }

  // What a count read through the index: the view and what reading its cuts opened, told to
  // whoever records what a drawing reads (the editor's pick index draws a description again
  // when one of them changes), as one list made again only when those objects are others.
  void tellReads() {
    if (!cadhost::db::readsAreRecorded()) return;
    if (reads_ == nullptr || readsAt_ != list_.readsChanged()) {
      auto reads = std::make_shared<cadhost::db::ReadList>();
      reads->push_back(list_.view());
      for (int slot = 0; slot < static_cast<int>(list_.cuts().size()); ++slot) {
        const std::vector<AcDbObjectId>& slotReads = list_.readsOf(slot);
        reads->insert(reads->end(), slotReads.begin(), slotReads.end());
      }
      std::sort(reads->begin(), reads->end());
      reads->erase(std::unique(reads->begin(), reads->end()), reads->end());
      reads_ = std::move(reads);
      readsAt_ = list_.readsChanged();
    }
    cadhost::db::noteReads(reads_);
  }

  void drop(int slot) override {
    const auto found = definitionOf_.find(slot);
    if (found == definitionOf_.end()) return;
    const auto cuts = definitions_.find(found->second);
    if (cuts != definitions_.end()) {
      cuts->second.remove(slot);
      if (cuts->second.empty()) definitions_.erase(cuts);
    }
    definitionOf_.erase(found);
  }

  // A cut that is not valid or was erased is passed over, as the count passes it; one that
  // does not open otherwise is not read (the index is not complete while it is not).
  bool read(int slot, AcDbObjectId id) override {
    if (id.isNull() || !id.isValid()) return true;
    OpenedObject<MoRcBarCut> other(id, AcDb::kForRead);
    if (other.status() == Acad::eWasErased) return true;
    if (!other) return false;
    IndexedCut cut;
    cut.id = id;
    cut.order = slot;
    if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(other.get())) {
      cut.row = true;
      const AcGeMatrix3d view = row->viewTransform();
      AcArray<AcGeMatrix3d*> systems;
      row->positionSystems(systems);
      for (const AcGeMatrix3d* system : systems) {
        if (system != nullptr) cut.placements.push_back(PlacementOf(view * *system));
      }
      cut.nullSystems = CountNull(systems);
    } else {
      cut.placements.push_back(PlacementOf(other->totalTransform()));
    }
    const AcDbObjectId definition = other->barDefinitionId();
    definitions_[definition].add(slot, std::move(cut));
    definitionOf_[slot] = definition;
    return true;
  }

 private:
  FollowedCutList list_;
  std::shared_ptr<const cadhost::db::ReadList> reads_;  // what tellReads tells
  std::uint64_t readsAt_ = 0;                           // list_.readsChanged() when it was made
  std::map<AcDbObjectId, DefinitionCuts> definitions_;
  std::unordered_map<int, AcDbObjectId> definitionOf_;  // slot -> the definition it is kept under
};

// The views read, brought up to date with the changes the drawings tell of.
std::map<AcDbObjectId, std::unique_ptr<ViewCuts>>& Indexed() {
  static std::map<AcDbObjectId, std::unique_ptr<ViewCuts>> indexed;
  return indexed;
}

void ForgetIndexedViews() { Indexed().clear(); }

// The index of a view's cuts as they are now; null when they cannot all be read.
ViewCuts* IndexedViewCuts(AcDbObjectId viewId) {
  static const bool registered = (RegisterProcessStateReset("IndexedViewCuts", &ForgetIndexedViews), true);
  static_cast<void>(registered);
  auto& indexed = Indexed();
  const auto found = indexed.find(viewId);
  ViewCuts* index = nullptr;
  if (found != indexed.end()) {
    if (found->second->update()) {
      index = found->second.get();
    } else {
      indexed.erase(found);
    }
  }
  if (index == nullptr) {
    // The views of drawings that are gone are forgotten whenever a view is read.
    std::erase_if(indexed, [](const auto& entry) { return !entry.first.isValid(); });
    std::unique_ptr<ViewCuts> read = ViewCuts::read(viewId);
    if (read == nullptr) return nullptr;
    index = indexed.emplace(viewId, std::move(read)).first->second.get();
  }
  return index->complete() ? index : nullptr;
}

// The per-cut count of one described cut at row index k. Appends to `identical` the other
// cuts of its view that lie on top of it.
Acad::ErrorStatus CountCut(AcDbObjectId cutId, int k, int& count, AcGePoint3d& viewPoint,
                           AcDbObjectIdArray& identical) {
  AcDbObjectId definitionId;
  ViewPlacement placement;
  AcDbObjectIdArray views;
  {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    if (!cut) return cut.status();
    definitionId = cut->barDefinitionId();
    UnitsAndInputs units;
    const double tolerance = kRowToleranceInDiameters * units.unitFactor() * cut->barDiameter();
    if (const MoRcBarRowCut* row = MoRcBarRowCut::cast(cut.get())) {
      count = CountOwnRow(*row, k, tolerance, placement);
    } else {
      count = 1;
      placement = PlacementOf(cut->totalTransform());
    }
    cut->appendViewIds(views);
  }
  // A null entry names no view.
  for (int i = views.length() - 1; i >= 0; --i) {
    if (views[i].isNull()) views.removeAt(i);
  }
  if (views.length() != 1) {
    FQ_ASSERTION_BOX(L"Cannot get a cutView", kSourcePath, kSourcePath);
    return kNoSingleCutView;
  }

  if (ViewCuts* index = IndexedViewCuts(views[0])) {
    index->tellReads();
    count += index->countCovering(cutId, definitionId, placement, identical);
    viewPoint = placement.point;
    return Acad::eOk;
  }
  // A view whose cuts could not all be read is read anew at each count: the first cut that
  // fails to open fails the count.
  AcDbObjectIdArray viewCuts;
  {
    OpenedObject<MoRcCutView> view(views[0], AcDb::kForRead);
    if (!view) return view.status();
    view->barCutIds(viewCuts);
  }
  for (const AcDbObjectId& otherId : viewCuts) {
    if (otherId == cutId || otherId.isNull() || !otherId.isValid()) continue;
    OpenedObject<MoRcBarCut> other(otherId, AcDb::kForRead);
    if (other.status() == Acad::eWasErased) continue;
    if (!other) return other.status();
    if (other->barDefinitionId() != definitionId) continue;
    const int covering = CountCoveringBars(*other.get(), placement);
    if (covering > 0) {
      count += covering;
      identical.append(otherId);
    }
  }
  viewPoint = placement.point;
  return Acad::eOk;
}

void AppendMissing(AcDbObjectIdArray& list, const AcDbObjectIdArray& ids) {
  for (const AcDbObjectId& id : ids) {
    if (!list.contains(id)) list.append(id);
  }
}

// The per-cut counts rebuilt from the row indices: the number of cuts at each row position
// that has any, or one entry for everything when some cuts are in no row.
void RebuildFromRowIndices(AcArray<int>& perCutCounts, const AcArray<int>& rowIndices) {
  AcArray<int> rebuilt;
  for (int v = 0; v < rowIndices.length(); ++v) {
    int cuts = 0;
    for (const int index : rowIndices) cuts += index == v ? 1 : 0;
    if (cuts > 0) rebuilt.append(cuts);
  }
  int outsideRows = 0;
  for (const int index : rowIndices) outsideRows += index == -1 ? 1 : 0;
  if (outsideRows > 0) {
    int sum = outsideRows;
    for (const int count : rebuilt) sum += count;
    rebuilt.removeAll();
    rebuilt.append(sum);
  }
  perCutCounts = rebuilt;
}

}  // namespace

bool CountDescribedBars(const AcDbObject* described, unsigned& commonCount, const AcDbObjectIdArray& cutIds,
                        const AcArray<int>& rowIndices, AcArray<int>* perCutCounts, bool countEveryCut,
                        int expectedCount) {
  (void)described;
  commonCount = 1;
  AcDbObjectIdArray identical;
  AcDbObjectIdArray seen;
  if (perCutCounts != nullptr) perCutCounts->removeAll();
  AcGePoint3d previousPoint;
  int previousCount = 0;
  bool first = true;
  bool countsDiffer = false;

  for (int i = 0; i < cutIds.length() && i < rowIndices.length(); ++i) {
    const AcDbObjectId cutId = cutIds[i];
    if (cutId.isNull()) continue;
    const bool wasSeen = seen.contains(cutId);
    // A cut passed over carries the previous cut's count and view point.
    int count = previousCount;
    AcGePoint3d viewPoint = previousPoint;
    if (!wasSeen || countEveryCut) {
      if (CountCut(cutId, rowIndices[i], count, viewPoint, identical) != Acad::eOk) return false;
    }
    const bool newGroup = !wasSeen || (i > 0 && !viewPoint.isEqualTo(previousPoint));
    AppendMissing(seen, identical);
    previousPoint = viewPoint;
    previousCount = count;
    if (perCutCounts != nullptr && newGroup) perCutCounts->append(count);
    if (first) {
      commonCount = static_cast<unsigned>(count);
      first = false;
    } else if (countsDiffer || commonCount != static_cast<unsigned>(count)) {
      commonCount = 0;
      countsDiffer = true;
    }
  }

  if (perCutCounts != nullptr && expectedCount > 0 && !rowIndices.isEmpty() &&
      perCutCounts->length() != expectedCount) {
    int greatest = 0;
    for (const int index : rowIndices) greatest = std::max(greatest, index);
    if (perCutCounts->length() != greatest + 1) RebuildFromRowIndices(*perCutCounts, rowIndices);
  }
  return true;
}
