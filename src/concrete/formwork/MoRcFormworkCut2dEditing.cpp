// MoRcFormworkCut2d: editing through the image. Its grips and stretch points move the points of
// the cut's outline in the section itself (the cut then tells its placed bars, every image shows
// the new outline); moving an image alone moves its cut view, copying it alone copies the view,
// erasing it tells the view.
//
// Editing (MoRcFormworkCut2dEditing.cpp): a grip of an image in a drawing moves the first named point of its cut's
// outline (the offset divided by the scale, carried into the section's axes; grip-moved flag); a stretch moves the
// named points (an arc whose three points come in a row in one call; stretched flag), each image once until a drag
// copy of an image is stretched (the process-wide list of stretched images, reset with the process state), nothing
// while whole formworks are selected. A drag copy moves its own curves. An image of no size leaves the section
// alone. A transform moves the placement (axes normalised) and the scale vector (a scaling changes the scale) and
// drops the drawn curves; an image moved alone moves its cut view. Deep clone copies the record without drawn
// curves, flags the copy as just cloned (its first transform moves no view, its erase tells no view) and copies the
// view when it is not selected; wblock gives no copy; erase tells the view.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/base/MoFqEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/geometry/MoShArc.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/AcRxClass.h"

namespace {

// The images that stretched their cut since a drag copy of an image was last stretched: the
// host stretches a drag copy before each commit, so each stretch reaches a cut once. Shared by
// the images of every drawing of the process.
std::vector<AcDbObjectId>& StretchedImages() {
  static std::vector<AcDbObjectId> images;
  return images;
}

void ForgetStretchedImages() { StretchedImages().clear(); }

const ProcessStateRegistration kStretchedImagesReset("StretchedFormworkCutImages", &ForgetStretchedImages);

bool IsFinite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One index split into the curve it names and its own index there.
struct SplitIndex {
  int curve = -1;
  int local = -1;
};

// The three local indices of an arc whose three stretch points come in a row in the list, if
// they do.
bool ThreeInARow(const std::vector<SplitIndex>& split, int curve, AcDbIntArray& locals) {
  for (std::size_t i = 0; i + 2 < split.size(); ++i) {
    if (split[i].curve == curve && split[i + 1].curve == curve && split[i + 2].curve == curve) {
      locals.setLogicalLength(0);
      for (std::size_t k = i; k < i + 3; ++k) locals.append(split[k].local);
      return true;
    }
  }
  return false;
}

// Stretches the curves of one list (a drag copy's drawn curves, or a cut's outline) at the split
// indices in list order: a MoShArc whose three points come in a row moves as a whole, once.
// `curveAt` names the curve of an index, null when there is none, and `offset` what it is
// moved by; `before` runs before each move, `after` after it.
template <class CurveAt, class Offset, class Before, class After>
void StretchCurves(const std::vector<SplitIndex>& split, CurveAt curveAt, Offset offset, Before before, After after) {
  std::vector<int> movedWhole;
  for (const SplitIndex& index : split) {
    if (index.curve < 0) continue;
    AcDbEntity* curve = curveAt(index.curve);
    if (curve == nullptr) continue;
    if (MoShArc::cast(curve) != nullptr) {
      if (std::find(movedWhole.begin(), movedWhole.end(), index.curve) != movedWhole.end()) continue;
      AcDbIntArray locals;
      if (ThreeInARow(split, index.curve, locals)) {
        movedWhole.push_back(index.curve);
      } else {
        locals.append(index.local);
      }
      before();
      curve->moveStretchPointsAt(locals, offset());
      after();
      continue;
    }
    AcDbIntArray one;
    one.append(index.local);
    before();
    curve->moveStretchPointsAt(one, offset());
    after();
  }
}

}  // namespace

// ---- grips and stretch ----

Acad::ErrorStatus MoRcFormworkCut2d::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (objectId().isNull()) {
    // A drag copy shows its own curves.
    for (const int index : indices) {
      const auto [curve, local] = curveOfPoint(index);
      if (curve < 0) continue;
      AcDbIntArray one;
      one.append(local);
      drawn_[static_cast<std::size_t>(curve)]->moveGripPointsAt(one, offset);
    }
    return Acad::eOk;
  }
  const double s = scaleVector_.length();
  const AcGeVector3d sectionOffset(offset.x / s, offset.y / s, offset.z / s);
  // An image of no size names no place in the section.
  if (!IsFinite(sectionOffset)) return Acad::eOk;
  for (const int index : indices) {
    const auto [curve, local] = curveOfPoint(index);
    if (curve < 0) continue;
    OpenedObject<MoRcFormworkCut> cut(cutId_, AcDb::kForWrite);
    if (!cut || curve >= cut->entityCount() || cut->entityAt(curve) == nullptr) continue;
    AcGePoint3d reference;
    AcGeVector3d x, y, z;
    cut->getCoordinateSystem(reference, x, y, z);
    AcGeMatrix3d intoSection;
    intoSection.setToAlignCoordSys(origin_, xAxis_, yAxis_, zAxis_, reference, x, y, z);
    cut->assertWriteEnabled();
    AcDbIntArray one;
    one.append(local);
    cut->entityAt(curve)->moveGripPointsAt(one, intoSection * sectionOffset);
    cut->addChangeFlags(MoRcFormworkCut::kGripMoved);
    // Only the first grip that names an outline curve moves.
    break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  if (IsFormworkSelectionComplete()) return Acad::eOk;
  std::vector<SplitIndex> split;
  for (const int index : indices) {
    const auto [curve, local] = curveOfPoint(index);
    split.push_back({curve, local});
  }
  if (objectId().isNull()) {
    ForgetStretchedImages();
    StretchCurves(
        split, [this](int curve) { return drawnCurveAt(curve); }, [&offset] { return offset; }, [] {}, [] {});
    return Acad::eOk;
  }
  std::vector<AcDbObjectId>& stretched = StretchedImages();
  if (std::find(stretched.begin(), stretched.end(), objectId()) != stretched.end()) return Acad::eOk;
  stretched.push_back(objectId());
  const double s = scaleVector_.length();
  const AcGeVector3d sectionOffset(offset.x / s, offset.y / s, offset.z / s);
  if (!IsFinite(sectionOffset)) return Acad::eOk;

  // The cut is opened for each index and closed after it, so that its close tells the placed
  // bars of each change.
  OpenedObject<MoRcFormworkCut> cut;
  AcGeVector3d carried;
  StretchCurves(
      split,
      [&](int curve) -> AcDbEntity* {
        if (cut.open(cutId_, AcDb::kForWrite) != Acad::eOk) return nullptr;
        if (curve >= cut->entityCount() || cut->entityAt(curve) == nullptr) {
          cut.close();
          return nullptr;
        }
        AcGePoint3d reference;
        AcGeVector3d x, y, z;
        cut->getCoordinateSystem(reference, x, y, z);
        AcGeMatrix3d intoSection;
        intoSection.setToAlignCoordSys(origin_, xAxis_, yAxis_, zAxis_, reference, x, y, z);
        carried = intoSection * sectionOffset;
        return cut->entityAt(curve);
      },
      [&carried] { return carried; }, [&] { cut->assertWriteEnabled(); },
      [&] {
        cut->addChangeFlags(MoRcFormworkCut::kStretched);
        cut.close();
      });
  return Acad::eOk;
}

// ---- transform, erase, copies ----

Acad::ErrorStatus MoRcFormworkCut2d::subTransformBy(const AcGeMatrix3d& transform) {
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  assertWriteEnabled();
  deleteEntities();
  origin_.transformBy(transform);
  xAxis_.transformBy(transform).normalize();
  yAxis_.transformBy(transform).normalize();
  zAxis_.transformBy(transform).normalize();
  scaleVector_.transformBy(transform);
  if (objectId().isNull()) return Acad::eOk;
  if (selection->contains(cutViewId_) || justCloned_) {
    // Moved with its view, or a fresh copy whose copied view moves itself.
    justCloned_ = false;
    return Acad::eOk;
  }
  // An image moved alone moves its whole view.
  OpenedObject<AcDbEntity> view(cutViewId_, AcDb::kForWrite);
  if (view) view->transformBy(transform);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subErase(Adesk::Boolean erasing) {
  if (!justCloned_) {
    OpenedObject<MoFqEntity> view(cutViewId_, AcDb::kForWrite);
    if (view) view->erasedNotify(this, erasing);
  }
  return AcDbEntity::subErase(erasing);
}

Acad::ErrorStatus MoRcFormworkCut2d::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                  Adesk::Boolean isPrimary) const {
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  clone = nullptr;
  AcDbIdPair known(objectId(), AcDbObjectId(), false, isPrimary != Adesk::kFalse);
  if (idMap.compute(known) && !known.value().isNull()) return Acad::eOk;

  const AcRxClass* cls = isA();
  std::unique_ptr<AcRxObject> made(cls != nullptr ? cls->create() : nullptr);
  auto* copy = MoRcFormworkCut2d::cast(made.get());
  if (copy == nullptr) return Acad::eOutOfMemory;
  if (const Acad::ErrorStatus status = PlaceDeepClone(owner, copy, isPrimary != Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  made.release();  // the drawing owns it now

  // The link, placement, scale vector and cut view; no drawn curves (a deep-clone filer is no
  // copy filer).
  AcDbDeepCloneFiler filer;
  dwgOut(&filer);
  filer.seek(0, 0);
  copy->dwgIn(&filer);
  copy->setAcDbObjectIdsInFlux();
  idMap.assign(AcDbIdPair(objectId(), copy->objectId(), true, isPrimary != Adesk::kFalse));
  AcDbObjectId owned;
  while (filer.getNextOwnedObject(owned)) {
    OpenedObject<AcDbObject> object(owned, AcDb::kForRead);
    AcDbObject* ownedClone = nullptr;
    if (object && object->deepClone(copy, ownedClone, idMap, Adesk::kFalse) == Acad::eOk && ownedClone != nullptr) {
      ownedClone->close();
    }
  }
  copy->justCloned_ = true;
  clone = copy;

  if (!selection->contains(cutViewId_)) {
    // Copying an image alone copies its view; the view's copy takes care of its images.
    OpenedObject<AcDbObject> view(cutViewId_, AcDb::kForWrite);
    AcDbObject* viewClone = nullptr;
    if (view && view->deepClone(owner, viewClone, idMap, isPrimary) == Acad::eOk && viewClone != nullptr) {
      viewClone->close();
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcFormworkCut2d::subWblockClone(AcRxObject*, AcDbObject*& clone, AcDbIdMapping&,
                                                    Adesk::Boolean) const {
  clone = nullptr;
  return Acad::eOk;
}
