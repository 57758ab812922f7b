// The index of a view's row cuts for the gathering of identical cuts (IdenticalCutIndex.h).
// Within one definition, position count and first position with a system, the cuts are sorted
// by how far the line of their bar at that position passes from the view's origin: two bars
// whose segments coincide are parallel and one touches the other, so their lines pass at the
// same distance within the tolerances, and only the cuts within a generous reach of that
// distance are compared.
#include "description/dimension/runs/IdenticalCutIndex.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "common/database/OpenedObject.h"
#include "common/database/UnchangedDrawingCache.h"
#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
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
  std::vector<int> cuts;  // into the view's cuts, in the view's order
  // Sorted by the line's distance for the extents they were taken with.
  bool keyed = false;
  AcGePoint3d low, high;
  std::vector<std::pair<double, int>> sorted;
  std::vector<int> unsorted;  // no direction: always compared
  double size = 0.0;
};
using GroupKey = std::tuple<AcDbObjectId, std::size_t, int>;

class ViewRowCuts {
 public:
  static std::unique_ptr<ViewRowCuts> read(AcDbObjectId viewId) {
    AcDbObjectIdArray viewCuts;
    {
      OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
      if (!view) return nullptr;
      view->barCutIds(viewCuts);
    }
    auto index = std::make_unique<ViewRowCuts>();
    for (int i = 0; i < viewCuts.length(); ++i) {
      OpenedObject<MoRcBarRowCut> cut(viewCuts[i], AcDb::kForRead);
      if (!cut) continue;
      IndexedRowCut indexed;
      indexed.id = viewCuts[i];
      indexed.definition = cut->barDefinitionId();
      indexed.placement = PlacementOf(*cut);
      indexed.order = i;
      const GroupKey key(indexed.definition, indexed.placement.systems.size(), FirstWithSystem(indexed.placement));
      index->groups_[key].cuts.push_back(static_cast<int>(index->cuts_.size()));
      index->cuts_.push_back(std::move(indexed));
    }
    return index;
  }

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
    for (const int index : picked) out.push_back(&cuts_[static_cast<std::size_t>(index)]);
  }

  // The row cuts, in the view's order.
  std::vector<IndexedRowCut> release() { return std::move(cuts_); }

 private:
  // The group's cuts sorted by their lines for these extents (again when the extents changed).
  void keyGroup(Group& group, int k, const AcGePoint3d& low, const AcGePoint3d& high) {
    if (group.keyed && group.low == low && group.high == high) return;
    group.sorted.clear();
    group.unsorted.clear();
    group.size = 0.0;
    for (const int index : group.cuts) {
      const std::optional<LineKey> key = KeyOf(cuts_[static_cast<std::size_t>(index)].placement, k, low, high);
      if (key) {
        group.sorted.emplace_back(key->distance, index);
        group.size = std::max(group.size, key->size);
      } else {
        group.unsorted.push_back(index);
      }
    }
    std::sort(group.sorted.begin(), group.sorted.end());
    group.keyed = true;
    group.low = low;
    group.high = high;
  }

  std::vector<IndexedRowCut> cuts_;
  std::map<GroupKey, Group> groups_;
};

// The views read, good while the drawings tell of no change and no command starts or ends.
UnchangedDrawingCache<ViewRowCuts>& Indexed() {
  static UnchangedDrawingCache<ViewRowCuts> indexed;
  return indexed;
}

void ForgetIndexedRowCuts() { Indexed().clear(); }
const ProcessStateRegistration kRegistration("IndexedRowCuts", &ForgetIndexedRowCuts);

}  // namespace

bool IdenticalCutCandidates(AcDbObjectId viewId, AcDbObjectId definition, const RowPlacement& first,
                            const AcGePoint3d& low, const AcGePoint3d& high, std::vector<const IndexedRowCut*>& out) {
  ViewRowCuts* index = Indexed().get(viewId, &ViewRowCuts::read);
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
