// The named selection sets: each name is a number the host hands out and a tag that tells
// it from an entity name. Entries keep how each entity was selected, for acedSSNameX.
#pragma once
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

#include "base/AcDbResbuf.h"
#include "ge/AcGePoint3d.h"

namespace cadhost::ed::input::detail {

enum SelectionMethod { kMethodNone = 0, kMethodPick = 1, kMethodWindow = 2, kMethodCrossing = 3, kMethodFence = 4 };

struct SelectedEntity {
  AcDbObjectId id;
  int method = kMethodNone;
  Adesk::GsMarker marker = 0;
  AcGePoint3d pickPoint;             // pick
  std::vector<AcGePoint3d> points;   // window/polygon corners, or fence crossings
};

struct SelectionSetData {
  // In the order added. Changed only through add, remove and removeLast, which keep the
  // members' lookup with it.
  std::vector<SelectedEntity> entries;
  bool contains(AcDbObjectId id) const;
  // False (and nothing added) when the entity is already in the set.
  bool add(const SelectedEntity& entry);
  bool remove(AcDbObjectId id);
  void removeLast();
  // Room for this many entries, for a selection that adds many at once.
  void reserve(size_t count);
  AcDbObjectIdArray ids() const;

 private:
  struct Hash {
    size_t operator()(const AcDbObjectId& id) const noexcept { return std::hash<const void*>()(id.stub()); }
  };
  std::unordered_set<AcDbObjectId, Hash> members_;
};

constexpr Adesk::Int64 kSelectionSetTag = 0x5353;  // second member of a set's name

// Stores the set and writes its name.
void storeSet(SelectionSetData data, ads_name name);
// Null for a name that is no live set.
SelectionSetData* findSet(const ads_name name);
bool freeSet(const ads_name name);
size_t liveSetCount();
void clearSets();

// The entities of the previous selection ("P"), kept by every selection that answered RTNORM.
AcDbObjectIdArray& previousSelection();

}  // namespace cadhost::ed::input::detail
