// The index of a view's row cuts for the gathering of identical cuts (IdenticalCutIndex.h).
// Within one definition, position count and first position with a system, the cuts are sorted
// by how far the line of their bar at that position passes from the view's origin: two bars
// whose segments coincide are parallel and one touches the other, so their lines pass at the
// same distance within the tolerances, and only the cuts within a generous reach of that
// distance are compared. The index of a view is read once and then follows the view's cuts
// through the journal of changes (concrete/cutview/FollowedCutList.h): a cut that changed, or
// whose placed bar did, is read again, so that gathering after one edit does not read the view.
#include "description/dimension/runs/IdenticalCutIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/FollowedCutList.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/DbChangeListener.h"
#include "ge/AcGeTol.h"

namespace row_dimension {

RowPlacement PlacementOf(const MoRcBarRowCut& cut) {
  RowPlacement placement;
  placement.view = cut.viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut.positionSystems(systems);
  for (const AcGeMatrix3d* system : systems) {
    placement.systems.push_back(system != nullptr ? std::optional<AcGeMatrix3d>(*system) : std::nullopt);
  }
  return placement;
}

namespace {

// The first position with a system; -1 when none has one.
int FirstWithSystem(const RowPlacement& placement) {
  for (std::size_t k = 0; k < placement.systems.size(); ++k) {
    if (placement.systems[k]) return static_cast<int>(k);
  }
  return -1;
}

// How far the line of the bar at position k passes from the view's origin (its sign dropped, so
// that the bar's two directions give the same), and the largest coordinate it was taken from;
// nullopt when the bar has no direction there.
struct LineKey {
  double distance = 0.0;
  double size = 0.0;
};
std::optional<LineKey> KeyOf(const RowPlacement& placement, int k, const AcGePoint3d& low, const AcGePoint3d& high) {
  if (k < 0) return std::nullopt;
  const AcGeMatrix3d m = placement.view * *placement.systems[static_cast<std::size_t>(k)];
  const AcGePoint3d p = m * low;
  const AcGePoint3d q = m * high;
  const double dx = p.x - q.x, dy = p.y - q.y;
  const double length = std::hypot(dx, dy);
  if (!(length > 0.0) || !std::isfinite(length)) return std::nullopt;
  const double distance = std::fabs(dx / length * p.y - dy / length * p.x);
  if (!std::isfinite(distance)) return std::nullopt;
  return LineKey{distance, std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(q.x), std::fabs(q.y)})};
}

// The cuts of one definition with one position count and one first position with a system.
struct Group {
  std::vector<int> cuts;  // slots, in the view's order
  // Sorted by the line's distance for the extents they were taken with.
  bool keyed = false;
  AcGePoint3d low, high;
  int k = -1;
  std::vector<std::pair<double, int>> sorted;
  std::vector<int> unsorted;  // no direction: always compared (in the view's order)
  double size = 0.0;          // the largest coordinate keyed (kept when a cut leaves: a wider reach)
};
using GroupKey = std::tuple<AcDbObjectId, std::size_t, int>;

// An open refused while another opener holds the object: the read is tried again later. Any
// other refusal (no row cut, erased: its unerase is a change) leaves nothing to keep.
bool RefusedForNow(Acad::ErrorStatus status) {
  return status == Acad::eWasOpenForWrite || status == Acad::eWasOpenForUndo || status == Acad::eWasOpenForModify ||
         status == Acad::eMaxReaders;
}

template <class T>
void InsertSorted(std::vector<T>& values, const T& value) {
  values.insert(std::lower_bound(values.begin(), values.end(), value), value);
}
template <class T>
void EraseSorted(std::vector<T>& values, const T& value) {
  const auto found = std::lower_bound(values.begin(), values.end(), value);
  if (found != values.end() && *found == value) values.erase(found);
}

// The row cuts of one view, one slot per entry of its list (FollowedCutList), grouped.
class ViewRowCuts final : public FollowedCutList::Reader {
 public:
  static std::unique_ptr<ViewRowCuts> read(AcDbObjectId viewId) {
    auto index = std::make_unique<ViewRowCuts>();
    if (!index->list_.readAll(viewId, *index)) return nullptr;
    return index;
  }
  // The changes since the index was read brought in; false when it is to be read anew.
  bool update() { return list_.update(*this); }

  void candidates(AcDbObjectId definition, const RowPlacement& first, const AcGePoint3d& low, const AcGePoint3d& high,
                  std::vector<const IndexedRowCut*>& out) {
    const int k = FirstWithSystem(first);
    const auto found = groups_.find(GroupKey(definition, first.systems.size(), k));
    if (found == groups_.end()) return;
    Group& group = found->second;
    const std::optional<LineKey> key = KeyOf(first, k, low, high);
    std::vector<int> picked;
    if (!key) {
      picked = group.cuts;
    } else {
      keyGroup(group, k, low, high);
      const AcGeTol& tol = AcGeContext::gTol;
      const double size = 1.0 + std::max(key->size, group.size);
      const double reach = 1e3 * (tol.equalPoint() + tol.equalVector() * size) + 1e-9 * size;
      const auto from = std::lower_bound(group.sorted.begin(), group.sorted.end(),
                                         std::pair<double, int>(key->distance - reach, -1));
      for (auto it = from; it != group.sorted.end() && it->first <= key->distance + reach; ++it) {
        picked.push_back(it->second);
      }
      picked.insert(picked.end(), group.unsorted.begin(), group.unsorted.end());
      std::sort(picked.begin(), picked.end());
    }
    for (const int slot : picked) {
      out.push_back(&slots_[static_cast<std::size_t>(slot)].cut);
      // A drawing recorded while it gathers learns what the answer was read from.
      if (cadhost::db::readsAreRecorded()) {
        for (const AcDbObjectId& id : list_.readsOf(slot)) cadhost::db::noteRead(id);
      }
    }
    if (cadhost::db::readsAreRecorded()) cadhost::db::noteRead(list_.view());
  }

  // The row cuts, in the view's order.
  std::vector<IndexedRowCut> release() {
    std::vector<IndexedRowCut> cuts;
    for (Slot& slot : slots_) {
      if (slot.present) cuts.push_back(std::move(slot.cut));
    }
    return cuts;
  }

  void drop(int slot) override {
    Slot& entry = slotAt(slot);
    if (!entry.present) return;
    entry.present = false;
    const auto found = groups_.find(entry.key);
    if (found == groups_.end()) return;
    Group& group = found->second;
    EraseSorted(group.cuts, slot);
    EraseSorted(group.unsorted, slot);
    const auto sorted = std::find_if(group.sorted.begin(), group.sorted.end(),
                                     [slot](const std::pair<double, int>& e) { return e.second == slot; });
    if (sorted != group.sorted.end()) group.sorted.erase(sorted);
    if (group.cuts.empty()) groups_.erase(found);
  }

  bool read(int slot, AcDbObjectId id) override {
    Slot& entry = slotAt(slot);
    entry.present = false;
    OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForRead);
    if (!cut) return !RefusedForNow(cut.status());
    entry.cut.id = id;
    entry.cut.definition = cut->barDefinitionId();
    entry.cut.placement = PlacementOf(*cut);
    entry.cut.order = slot;
    entry.key = GroupKey(entry.cut.definition, entry.cut.placement.systems.size(), FirstWithSystem(entry.cut.placement));
    entry.present = true;
    Group& group = groups_[entry.key];
    InsertSorted(group.cuts, slot);
    if (group.keyed) keyCut(group, slot);
    return true;
  }

 private:
  struct Slot {
    IndexedRowCut cut;
    bool present = false;
    GroupKey key;
  };

  Slot& slotAt(int slot) {
    if (static_cast<std::size_t>(slot) >= slots_.size()) slots_.resize(static_cast<std::size_t>(slot) + 1);
    return slots_[static_cast<std::size_t>(slot)];
  }

  // One cut of a keyed group placed by its line.
  void keyCut(Group& group, int slot) {
    const std::optional<LineKey> key = KeyOf(slots_[static_cast<std::size_t>(slot)].cut.placement, group.k,
                                             group.low, group.high);
    if (key) {
      InsertSorted(group.sorted, std::pair<double, int>(key->distance, slot));
      group.size = std::max(group.size, key->size);
    } else {
      InsertSorted(group.unsorted, slot);
    }
  }

  // The group's cuts sorted by their lines for these extents (again when the extents changed).
  void keyGroup(Group& group, int k, const AcGePoint3d& low, const AcGePoint3d& high) {
    if (group.keyed && group.low == low && group.high == high) return;
    group.sorted.clear();
    group.unsorted.clear();
    group.size = 0.0;
    group.keyed = true;
    group.low = low;
    group.high = high;
    group.k = k;
    for (const int slot : group.cuts) keyCut(group, slot);
  }

  FollowedCutList list_;
  std::vector<Slot> slots_;
  std::map<GroupKey, Group> groups_;
};

// The views read, brought up to date with the changes the drawings tell of.
struct IndexedViews {
  std::map<AcDbObjectId, std::unique_ptr<ViewRowCuts>> views;
};

IndexedViews& Indexed() {
  static IndexedViews indexed;
  return indexed;
}

void ForgetIndexedRowCuts() { Indexed().views.clear(); }
const ProcessStateRegistration kRegistration("IndexedRowCuts", &ForgetIndexedRowCuts);

ViewRowCuts* IndexedViewRowCuts(AcDbObjectId viewId) {
  IndexedViews& indexed = Indexed();
  const auto found = indexed.views.find(viewId);
  if (found != indexed.views.end()) {
    if (found->second->update()) return found->second.get();
    indexed.views.erase(found);
  }
  // The views of drawings that are gone are forgotten whenever a view is read.
  std::erase_if(indexed.views, [](const auto& entry) { return !entry.first.isValid(); });
  std::unique_ptr<ViewRowCuts> read = ViewRowCuts::read(viewId);
  if (read == nullptr) return nullptr;
  return indexed.views.emplace(viewId, std::move(read)).first->second.get();
}

}  // namespace

bool IdenticalCutCandidates(AcDbObjectId viewId, AcDbObjectId definition, const RowPlacement& first,
                            const AcGePoint3d& low, const AcGePoint3d& high, std::vector<const IndexedRowCut*>& out) {
  ViewRowCuts* index = IndexedViewRowCuts(viewId);
  if (index == nullptr) return false;
  index->candidates(definition, first, low, high, out);
  return true;
}

bool IdenticalCutCandidatesDirect(AcDbObjectId viewId, std::vector<IndexedRowCut>& out) {
  std::unique_ptr<ViewRowCuts> read = ViewRowCuts::read(viewId);
  if (read == nullptr) return false;
  out = read->release();
  return true;
}

}  // namespace row_dimension
