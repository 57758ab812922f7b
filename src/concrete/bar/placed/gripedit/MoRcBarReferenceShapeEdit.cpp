// MoRcBarReference: the steps every grip and stretch editor shares: the working definition,
// who else uses it, the reshape step and the re-alignment to the definition's coordinate
// system.
//
// - alignTo(A, definition, T) turns the axes so that the drawn shape stays in place after the definition's
//   coordinate system changed from A (the definition given, or its own opened for read; T, when given, taken out of
//   it) and moves the bar by T's translation in drawing units; each call is also kept in alignments for tests;
#include <cwchar>
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/placed/gripedit/ReplaceByYardDefinition.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/placed/PlacedBarOwnerCut.h"
#include "rx/AcRxClass.h"
#include "db/filer/DwgMemoryFiler.h"
#include "ge/AcGeLine3d.h"
#include "rx/AcRxClass.h"

namespace {

constexpr int kSeekFromStart = 0;

// A copy of the definition of its own class, written and read back through a deep-clone filer.
std::unique_ptr<MoRcBarDefinition> CopyOf(const MoRcBarDefinition& source) {
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler, source.database());
  if (source.dwgOut(&filer) != Acad::eOk) return nullptr;
  std::unique_ptr<MoRcBarDefinition> copy(MoRcBarDefinition::cast(source.isA()->create()));
  if (copy == nullptr) return nullptr;
  filer.seek(0, kSeekFromStart);
  if (copy->dwgIn(&filer) != Acad::eOk) return nullptr;
  return copy;
}

// The item number of a position-number text, read as the definitions read their own key.
int ItemNumberOfKey(const std::wstring& key) { return static_cast<int>(std::wcstol(key.c_str(), nullptr, 10)); }

}  // namespace

// ---- the working definition ----

Acad::ErrorStatus MoRcBarReference::openWorkingDefinition() {
  if (!objectId().isNull()) {
    closeWorkingDefinition();
    MoRcBarDefinition* definition = nullptr;
    const Acad::ErrorStatus status = acdbOpenObject(definition, barDefinitionId_, AcDb::kForWrite);
    if (status != Acad::eOk) {
      placed_shape::ShowErrorBox(status, __LINE__);
      return status;
    }
    openedDefinition_ = definition;
    return Acad::eOk;
  }
  // A dragged copy makes its private definition once and edits it again on the next sample.
  if (workingDefinition_ != nullptr) return Acad::eOk;
  OpenedObject<MoRcBarDefinition> stored(barDefinitionId_, AcDb::kForRead);
  if (!stored) {
    placed_shape::ShowErrorBox(stored.status(), __LINE__);
    return stored.status();
  }
  std::unique_ptr<MoRcBarDefinition> copy = CopyOf(*stored);
  if (copy == nullptr) {
    placed_shape::ShowErrorBox(Acad::eOutOfMemory, __LINE__);
    return Acad::eOutOfMemory;
  }
  workingDefinition_ = std::move(copy);
  return Acad::eOk;
}

void MoRcBarReference::closeWorkingDefinition() {
  if (openedDefinition_ == nullptr) return;
  openedDefinition_->close();
  openedDefinition_ = nullptr;
}

MoRcBarDefinition* MoRcBarReference::workingDefinition() const {
  return openedDefinition_ != nullptr ? openedDefinition_ : workingDefinition_.get();
}

MoRcBarReference::DefinitionUsers MoRcBarReference::collectDefinitionUsers(MoRcBarDefinition& definition) const {
  DefinitionUsers users;
  wchar_t key[64] = {};
  definition.copyItemKey(key, sizeof key / sizeof key[0]);
  users.oldItemKey = key;
  AcDbObjectId secondOwner;
  users.shared = definition.ownerAt(1, &secondOwner) == Acad::eOk;
  AcDbObjectIdArray owners;
  definition.getOwners(owners);
  for (int i = 0; i < owners.length(); ++i) {
    AcDbObjectIdArray bars;
    if (!PlacedBarOwnerCutOf().barsOfDefinitionInCut(owners[i], barDefinitionId_, bars)) continue;
    users.otherBars.append(bars);
    if (owners[i] == ownerCutId_ && bars.length() > 0) users.shared = true;
  }
  return users;
}

// ---- the reshape step ----

Acad::ErrorStatus MoRcBarReference::reshapeWorkingDefinition(const AcGePoint3dArray& points,
                                                             const AcGePoint3d& newInsertion, bool shared,
                                                             ReshapeFinish finish, const DefinitionUsers* users) {
  MoRcBarDefinition* definition = workingDefinition();
  if (definition == nullptr) return Acad::eNullObjectPointer;
  const bool general = finish != ReshapeFinish::kShapeEditor;
  const AcGeMatrix3d before = definition->coordSystem();
  const AcDbObjectId oldId = barDefinitionId_;
  AcDbObjectId newId = oldId;
  AcGeMatrix3d transform;
  const bool resident = !objectId().isNull();
  const int mode = !resident ? -1 : (shared ? 1 : 0);
  const Acad::ErrorStatus status = definition->reshapeByVertices(points, objectId(), mode, &newId, &transform);
  if (general) closeWorkingDefinition();
  if (!bar_status::ReshapeTaken(status)) return status;

  if (!newInsertion.isEqualTo(insertionPoint_)) setPosition(newInsertion);
  const bool moved = bar_status::ReshapeMovedTheShape(status);
  if (moved && !newId.isNull() && newId != barDefinitionId_) setDefinitionId(newId, 0);

  // The only user of a shape that now equals another definition drops its old definition and
  // gives the lower position number to the definition it moved to.
  if (general && status == status::kEqualDefinitionFound && users != nullptr && users->otherBars.isEmpty() && resident) {
    AcDbObjectId stored;
    if (FindBarDefinitionByItem(users->oldItemKey.c_str(), stored) == 0 && !stored.isNull()) {
      {
        OpenedObject<MoRcBarDefinition> old(stored, AcDb::kForWrite);
        if (!old) {
          placed_shape::ShowErrorBox(old.status(), __LINE__);
          return old.status();
        }
        old->erase();
      }
      OpenedObject<MoRcBarDefinition> taker(newId, AcDb::kForWrite);
      if (!taker) {
        placed_shape::ShowErrorBox(taker.status(), __LINE__);
        return taker.status();
      }
      if (finish == ReshapeFinish::kStretch) taker->takeOverBarCounts(&oldId);
      int newNumber = 0;
      taker->getItemNumber(newNumber);
      if (ItemNumberOfKey(users->oldItemKey) < newNumber) taker->renameItem(users->oldItemKey.c_str(), Adesk::kFalse);
    }
  }

  // The definition still held (changed in place, or a dragged copy's private one) is handed
  // over: it cannot be opened again while this edit holds it for write.
  MoRcBarDefinition* held = workingDefinition();
  if (held != nullptr && held->objectId() != barDefinitionId_ && !held->objectId().isNull()) held = nullptr;
  alignTo(before, held, &transform);

  if (!general) return status;
  ReplaceByYardDefinition(newId, oldId, *this);
  ownerChanged(nullptr, false);
  return Acad::eOk;
}

// ---- re-alignment ----

Acad::ErrorStatus MoRcBarReference::alignTo(const AcGeMatrix3d& matrix, MoRcBarDefinition* definition,
                                            const AcGeMatrix3d* transform) {
  alignments_.push_back({matrix, definition != nullptr, transform != nullptr,
                         transform != nullptr ? *transform : AcGeMatrix3d::kIdentity});
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  getAxes(x, y, z, -1);
  AcGeMatrix3d turn = matrix * AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, x, y, z, AcGePoint3d::kOrigin,
                                                           AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                           AcGeVector3d::kZAxis);
  AcGeMatrix3d system;
  if (definition != nullptr) {
    system = definition->coordSystem();
  } else {
    OpenedObject<MoRcBarDefinition> opened(barDefinitionId_, AcDb::kForRead);
    if (!opened) return opened.status();
    system = opened->coordSystem();
  }
  if (transform != nullptr) system = system * transform->inverse();
  turn = (system.inverse() * turn).inverse();
  AcGePoint3d origin;
  AcGeVector3d newX;
  AcGeVector3d newY;
  AcGeVector3d newZ;
  turn.getCoordSystem(origin, newX, newY, newZ);
  setAxes(newX, newY, newZ, 1);
  if (transform != nullptr && !transform->isEqualTo(AcGeMatrix3d::kIdentity)) {
    AcGeVector3d shift = turn.translation();
    if (shift.length() > 0.0) ScaleVectorByUnits(shift, /*toDrawingUnits=*/true);
    subTransformBy(AcGeMatrix3d::translation(shift));
  }
  return Acad::eOk;
}

// ---- the general grip editor's small helpers ----

int MoRcBarReference::countArcSegmentsBefore(const AcArray<Adesk::Int32>& kinds, int n) {
  int count = 0;
  for (int i = 0; i < n && i < kinds.length(); ++i) {
    if (kinds[i] == 1) ++count;
  }
  return count;
}

int MoRcBarReference::findCoincidentCorner(const AcGePoint3dArray& corners, const AcArray<Adesk::Int32>& kinds, int n,
                                           int& position) {
  position = -1;
  if (n < 0 || n >= corners.length()) return 0;
  for (int i = 0; i < corners.length(); ++i) {
    if (i == n || !corners[i].isEqualTo(corners[n])) continue;
    position = i + countArcSegmentsBefore(kinds, i);
    return 1;
  }
  return 0;
}

int MoRcBarReference::pointsOnLine(const AcGePoint3d& p, const AcGePoint3d& q, const AcGePoint3d& a,
                                   const AcGePoint3d& b) {
  if (a.isEqualTo(b)) return 0;
  const AcGeLine3d line(a, b);
  return line.isOn(p) && line.isOn(q) ? 1 : 0;
}
