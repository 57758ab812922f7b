// The single-entity pick through acedEntSel, then a selection at the picked point, whose
// record (acedSSNameX) carries the marker of the sub-entity under the pick.
#include "concrete/bar/objects/SingleEntityPick.h"

#include <memory>
#include <optional>

#include "base/AcDbResbuf.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/AcEdSelectionSets.h"

namespace {

// ERRNO after acedEntSel's error answer when the user gave an empty input.
constexpr short kEmptyInputErrno = 52;

// OSMODE is 0 for the lifetime of the object and its previous value afterwards.
class RunningSnapsOff {
 public:
  RunningSnapsOff() {
    resbuf value{};
    if (acedGetVar(L"OSMODE", &value) != RTNORM || value.restype != RTSHORT) return;
    saved_ = value.resval.rint;
    value.resval.rint = 0;
    acedSetVar(L"OSMODE", &value);
  }
  ~RunningSnapsOff() {
    if (!saved_) return;
    resbuf value{};
    value.restype = RTSHORT;
    value.resval.rint = *saved_;
    acedSetVar(L"OSMODE", &value);
  }
  RunningSnapsOff(const RunningSnapsOff&) = delete;
  RunningSnapsOff& operator=(const RunningSnapsOff&) = delete;

 private:
  std::optional<short> saved_;
};

class SelectionSet {
 public:
  ~SelectionSet() {
    if (made_) acedSSFree(name_);
  }
  int selectAt(const ads_point point) {
    const int result = acedSSGet(nullptr, point, nullptr, nullptr, name_);
    made_ = result == RTNORM;
    return result;
  }
  const Adesk::Int64* name() const { return name_; }

 private:
  ads_name name_ = {0, 0};
  bool made_ = false;
};

struct ReleaseChain {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};

bool EmptyInputAnswered() {
  resbuf value{};
  return acedGetVar(L"ERRNO", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint == kEmptyInputErrno;
}

bool EndsThePick(int result) {
  return result == RTNORM || result == RTCAN || result == RTREJ || result == RTNONE || result == RTKWORD;
}

// The whole number of a buffer of one of the integer result types.
std::optional<Adesk::GsMarker> WholeNumberOf(const resbuf& item) {
  switch (item.restype) {
    case RTSHORT:
      return item.resval.rint;
    case RTLONG:
      return item.resval.rlong;
    case RTINT64:
      return item.resval.mnInt64;
    default:
      return std::nullopt;
  }
}

// The entity and the marker that follows it in a selection record (RTLB, method, RTENAME,
// marker, ...).
bool ReadSelectionRecord(const resbuf* record, AcDbObjectId& entity, Adesk::GsMarker& marker) {
  for (const resbuf* item = record; item != nullptr; item = item->rbnext) {
    if (item->restype != RTENAME || item->rbnext == nullptr) continue;
    const std::optional<Adesk::GsMarker> number = WholeNumberOf(*item->rbnext);
    AcDbObjectId id;
    if (!number || acdbGetObjectId(id, item->resval.rlname) != Acad::eOk) return false;
    entity = id;
    marker = *number;
    return true;
  }
  return false;
}

}  // namespace

int PickEntityWithMarker(const wchar_t* prompt, AcDbObjectId& entity, Adesk::GsMarker& marker) {
  SelectionSet selection;
  int result = RTNONE;
  {
    const RunningSnapsOff snapsOff;
    ads_name picked = {0, 0};
    ads_point point = {0, 0, 0};
    for (;;) {
      result = acedEntSel(prompt, picked, point);
      if (result == RTERROR && EmptyInputAnswered()) result = RTNONE;
      if (EndsThePick(result)) break;
    }
    if (result == RTNORM) result = selection.selectAt(point);
  }
  if (result != RTNORM) return result;

  resbuf* details = nullptr;
  if (acedSSNameX(&details, selection.name(), 0) != RTNORM) return RTERROR;
  const std::unique_ptr<resbuf, ReleaseChain> record(details);
  return ReadSelectionRecord(record.get(), entity, marker) ? RTNORM : RTERROR;
}
