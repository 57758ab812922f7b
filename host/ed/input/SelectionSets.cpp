// Named selection sets: storing, reading, freeing, adding and removing, and the selection
// records acedSSNameX gives out.
#include "base/AcDbResbuf.h"
#include "ed/detail/EditorState.h"
#include "ed/input/AcEdSelectionSets.h"
#include "ed/input/detail/InputState.h"

namespace cadhost::ed::input::detail {

// Answers from members_, which holds the ids of entries, so no scan is needed. Each method that
// changes one must change the other.
bool SelectionSetData::contains(AcDbObjectId id) const { return members_.count(id) != 0; }

// The failed insert is the duplicate test. An entity added again keeps its first entry, with that
// entry's method, marker and points.
bool SelectionSetData::add(const SelectedEntity& entry) {
  if (!members_.insert(entry.id).second) return false;
  entries.push_back(entry);
  return true;
}

// An absent id returns without a scan. Erasing keeps the order of the rest, so later entities move
// down: after removing index 1, the one at index 2 is found at 1.
bool SelectionSetData::remove(AcDbObjectId id) {
  if (members_.erase(id) == 0) return false;
  for (auto it = entries.begin(); it != entries.end(); ++it) {
    if (it->id == id) {
      entries.erase(it);
      return true;
    }
  }
  return true;
}

void SelectionSetData::reserve(size_t count) {
  entries.reserve(count);
  members_.reserve(count);
}

void SelectionSetData::removeLast() {
  if (entries.empty()) return;
  members_.erase(entries.back().id);
  entries.pop_back();
}

AcDbObjectIdArray SelectionSetData::ids() const {
  AcDbObjectIdArray ids;
  for (const SelectedEntity& entry : entries) ids.append(entry.id);
  return ids;
}

// Takes the set over and writes its name as a pair: a running number, which is the key in the
// state, and a tag that marks it as a selection set.
void storeSet(SelectionSetData data, ads_name name) {
  InputState& state = inputState();
  const Adesk::Int64 number = state.nextSetNumber++;
  state.sets[number] = std::move(data);
  name[0] = number;
  name[1] = kSelectionSetTag;
}

// Gives a pointer into the stored set, not a copy, so it must not be used after freeSet() or
// clearSets(). A null name, a wrong tag or an unknown number gives null.
SelectionSetData* findSet(const ads_name name) {
  if (name == nullptr || name[1] != kSelectionSetTag) return nullptr;
  const auto it = inputState().sets.find(name[0]);
  return it == inputState().sets.end() ? nullptr : &it->second;
}

bool freeSet(const ads_name name) {
  // The erase below goes by number alone, so the null and tag checks of findSet() have to come
  // first.
  if (findSet(name) == nullptr) return false;
  inputState().sets.erase(name[0]);
  return true;
}

size_t liveSetCount() { return inputState().sets.size(); }
void clearSets() { inputState().sets.clear(); }
// Returned by reference, because the selection code assigns the new ids through it.
AcDbObjectIdArray& previousSelection() { return inputState().previousSelection; }

}  // namespace cadhost::ed::input::detail

namespace detail = cadhost::ed::input::detail;

namespace {

// Adds at the end without walking the chain. Head and tail must both start as null and be passed
// together through each call.
void append(resbuf*& head, resbuf*& tail, resbuf* rb) {
  if (head == nullptr) head = rb;
  else tail->rbnext = rb;
  tail = rb;
}

resbuf* shortBuffer(int value) {
  resbuf* rb = acutNewRb(RTSHORT);
  rb->resval.rint = static_cast<short>(value);
  return rb;
}

resbuf* pointBuffer(const AcGePoint3d& point) {
  resbuf* rb = acutNewRb(RT3DPOINT);
  rb->resval.rpoint[0] = point.x;
  rb->resval.rpoint[1] = point.y;
  rb->resval.rpoint[2] = point.z;
  return rb;
}

// Writes one bracketed point: the type 0, the point and, if needed, a direction.
void appendPointEntry(resbuf*& head, resbuf*& tail, const AcGePoint3d& point) {
  append(head, tail, acutNewRb(RTLB));
  append(head, tail, shortBuffer(0));  // an infinite line through the point along the view
  append(head, tail, pointBuffer(point));
  const AcGeVector3d direction = cadhost::ed::detail::editorState().view.direction;
  // The direction is left out only for a view along +Z. A view direction of (0, 0, -1) is parallel
  // too, but its negative z makes the test true and (0, 0, 1) is written.
  if (!direction.isParallelTo(AcGeVector3d::kZAxis) || direction.z < 0.0) {
    append(head, tail, pointBuffer(AcGePoint3d(-direction.x, -direction.y, -direction.z)));
  }
  append(head, tail, acutNewRb(RTLE));
}

// Starts each record with method, entity name and marker. What follows depends on the method, and
// each branch must close the list opened here.
void appendRecord(resbuf*& head, resbuf*& tail, const detail::SelectedEntity& entry) {
  append(head, tail, acutNewRb(RTLB));
  append(head, tail, shortBuffer(entry.method));
  resbuf* name = acutNewRb(RTENAME);
  acdbGetAdsName(name->resval.rlname, entry.id);
  append(head, tail, name);
  append(head, tail, shortBuffer(static_cast<int>(entry.marker)));
  switch (entry.method) {
    case detail::kMethodPick:
      appendPointEntry(head, tail, entry.pickPoint);
      append(head, tail, acutNewRb(RTLE));
      break;
    case detail::kMethodWindow:
    case detail::kMethodCrossing:
      // The record holds -1 in place of the corners, and a second list, starting with the same -1,
      // gives them. Each window entity is followed by its own such list, even when several share
      // one window.
      append(head, tail, shortBuffer(-1));
      append(head, tail, acutNewRb(RTLE));
      append(head, tail, acutNewRb(RTLB));
      append(head, tail, shortBuffer(-1));
      for (const AcGePoint3d& corner : entry.points) appendPointEntry(head, tail, corner);
      append(head, tail, acutNewRb(RTLE));
      break;
    case detail::kMethodFence:
      for (const AcGePoint3d& crossing : entry.points) appendPointEntry(head, tail, crossing);
      append(head, tail, acutNewRb(RTLE));
      break;
    // Entities chosen without a pick or a boundary have no geometry to report, so the record ends
    // after the marker.
    default:
      append(head, tail, acutNewRb(RTLE));
      break;
  }
}

}  // namespace

int acedSSLength(const ads_name set, Adesk::Int32* length) {
  const detail::SelectionSetData* data = detail::findSet(set);
  if (data == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<Adesk::Int32>(data->entries.size());
  return RTNORM;
}

// The index counts from 0 in the order of adding; an index equal to the length is already an
// error.
int acedSSName(const ads_name set, Adesk::Int32 index, ads_name entity) {
  const detail::SelectionSetData* data = detail::findSet(set);
  if (data == nullptr || entity == nullptr || index < 0 || static_cast<size_t>(index) >= data->entries.size()) {
    return RTERROR;
  }
  acdbGetAdsName(entity, data->entries[static_cast<size_t>(index)].id);
  return RTNORM;
}

// Describes one entity, or all of them for index -1. On success the chain passes to the caller,
// who has to release it.
int acedSSNameX(resbuf** description, const ads_name set, Adesk::Int32 index, Adesk::Int32 /*flags*/) {
  if (description == nullptr) return RTERROR;
  *description = nullptr;
  const detail::SelectionSetData* data = detail::findSet(set);
  // An empty set with index -1 passes this test and gives RTNORM with a null chain, while index 0
  // on it is an error.
  if (data == nullptr || index < -1 || (index >= 0 && static_cast<size_t>(index) >= data->entries.size())) {
    return RTERROR;
  }
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (size_t i = 0; i < data->entries.size(); ++i) {
    if (index >= 0 && static_cast<size_t>(index) != i) continue;
    appendRecord(head, tail, data->entries[i]);
  }
  *description = head;
  return RTNORM;
}

int acedSSFree(const ads_name set) { return detail::freeSet(set) ? RTNORM : RTERROR; }

// Without a set it creates one, holding the entity if there is one, so two null names make a new
// empty set. With a set it adds in place and returns the same name.
int acedSSAdd(const ads_name entity, const ads_name set, ads_name result) {
  if (result == nullptr) return RTERROR;
  AcDbObjectId id;
  // A null entity skips the lookup and leaves the id null, which the tests below read as nothing
  // to add.
  if (entity != nullptr && acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
  // A zeroed name counts as no set; acedSSGet leaves one when it fails.
  if (set == nullptr || (set[0] == 0 && set[1] == 0)) {
    detail::SelectionSetData data;
    if (!id.isNull()) data.add({id, detail::kMethodNone, 0, {}, {}});
    detail::storeSet(std::move(data), result);
    return RTNORM;
  }
  detail::SelectionSetData* data = detail::findSet(set);
  if (data == nullptr) return RTERROR;
  // An entity already in the set is not added twice, and the call still succeeds.
  if (!id.isNull()) data->add({id, detail::kMethodNone, 0, {}, {}});
  result[0] = set[0];
  result[1] = set[1];
  return RTNORM;
}

int acedSSDel(const ads_name entity, const ads_name set) {
  detail::SelectionSetData* data = detail::findSet(set);
  AcDbObjectId id;
  if (data == nullptr || entity == nullptr || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
  // An entity that isn't in the set gives the same RTERROR as an unknown set.
  return data->remove(id) ? RTNORM : RTERROR;
}

// RTERROR can mean "not a member" as well as a bad set or entity name; the code doesn't tell them
// apart.
int acedSSMemb(const ads_name entity, const ads_name set) {
  const detail::SelectionSetData* data = detail::findSet(set);
  AcDbObjectId id;
  if (data == nullptr || entity == nullptr || acdbGetObjectId(id, entity) != Acad::eOk) return RTERROR;
  return data->contains(id) ? RTNORM : RTERROR;
}

// Stores the one callback that acedSSGet reads when a ":K" mode starts. With null stored, option()
// skips the caller's keywords.
int acedSSSetKwordCallbackPtr(AcEdSSGetKwordCallback callback) {
  detail::inputState().keywordCallback = callback;
  return RTNORM;
}

int acedSSGetKwordCallbackPtr(AcEdSSGetKwordCallback* callback) {
  if (callback == nullptr) return RTERROR;
  *callback = detail::inputState().keywordCallback;
  return RTNORM;
}
