// MoRcBarDefinition: reshaping by a new vertex list. The definition takes the new shape itself
// when only the edited bars use it, else a new definition under the next number is posted for
// them. A closed shape stays closed on every path, and a refusal leaves no trace.
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "ed/AcEdSelection.h"
#include "rx/AcRxClass.h"

namespace {

// With this mode the workers reshape in place without asking who else uses the definition, and
// reshapeInPlace leaves out the orientation and the length check.
constexpr int kInPlaceQuietly = -1;
// Asks for a new definition even when only the edited bars use this one. A mode other than -1 and
// 1, such as 0, lets isUsedOnlyBySelection decide.
constexpr int kAlwaysNew = 1;

// These results are put to confirmWarning and may be accepted. kSegmentTooShortForBends is left
// out on purpose: reshapeInPlace refuses it without a question.
bool IsShapeWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort || status == status::kRingWarning;
}

// A closed shape (first point = last point) stays closed whichever end was moved.
void KeepClosed(MoRcBarVertexArray& list, const MoRcBarVertexArray& old) {
  const int n = list.length();
  // Ends can only be compared one to one between lists of equal length; otherwise the new list
  // stays as given. Whether the shape is closed is the caller's test (auxShapeCode_ >= 0).
  if (n == 0 || old.length() != n) return;
  MoRcBarVertex& first = *list.at(0);
  MoRcBarVertex& last = *list.at(n - 1);
  // The first point wins when both ends moved. With old ends at (0,0,0) and the first moved to
  // (1,0,0), the last becomes (1,0,0), and the next test then copies the same point back. If only
  // the last moved, just the next line acts.
  if (!first.point.isEqualTo(old.at(0)->point)) last.point = first.point;
  if (!last.point.isEqualTo(old.at(n - 1)->point)) first.point = last.point;
}

// The open-mode frame of both drivers: write while entering, read while the worker runs, and
// back to write afterwards only when the definition was open for write on entry.
class WorkerOpenFrame {
 public:
  explicit WorkerOpenFrame(AcDbObject* object) : object_(object) {
    // An object without an id is not in the database and has no open mode to change; wasWrite_
    // stays false, so the destructor leaves it alone too.
    if (object_->objectId().isNull()) return;
    wasWrite_ = object_->isWriteEnabled();
    if (!wasWrite_) object_->upgradeOpen();
    if (object_->isWriteEnabled()) object_->downgradeOpen();
  }
  ~WorkerOpenFrame() {
    // A definition that came in open for read or notify is not raised to write here; only the
    // caller's own write mode is given back.
    if (wasWrite_ && !object_->objectId().isNull()) object_->upgradeOpen();
  }
  WorkerOpenFrame(const WorkerOpenFrame&) = delete;
  WorkerOpenFrame& operator=(const WorkerOpenFrame&) = delete;

 private:
  AcDbObject* object_;
  bool wasWrite_ = false;
};

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::reshapeByVertices(const AcGePoint3dArray& points, AcDbObjectId editedEntity,
                                                       int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  // The frame must outlive the worker call: its destructor restores the mode after the result has
  // been formed.
  WorkerOpenFrame frame(this);
  return reshapeVerticesWorker(points, editedEntity, mode, idOut, transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::reshapeByTransform(const MoRcBarVertexArray& newVertices,
                                                        AcDbObjectId editedEntity, int mode, AcDbObjectId* idOut,
                                                        AcGeMatrix3d* transformOut) {
  WorkerOpenFrame frame(this);
  return reshapeTransformWorker(newVertices, editedEntity, mode, idOut, transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId editedEntity,
                                                           int mode, AcDbObjectId* idOut,
                                                           AcGeMatrix3d* transformOut) {
  // Points are matched to vertices by index, so this path can move vertices but not add or remove
  // them.
  if (points.length() != vertexCount()) return status::kOutOfRange;
  auto newList = std::make_unique<MoRcBarVertexArray>(*vertices_);
  bool moved = false;
  for (int i = 0; i < points.length(); ++i) {
    // The comparison uses the AcGe tolerance, so a shift smaller than that does not count as a
    // move; if no point counts, the new list is dropped.
    if (!points.at(i).isEqualTo(newList->at(i)->point)) moved = true;
    newList->at(i)->point = points.at(i);
  }
  if (!moved) return status::kNothingToChange;
  if (auxShapeCode_ >= 0) KeepClosed(*newList, *vertices_);

  // The order of the tests matters: modes -1 and 1 are settled before the selection and the
  // owners' bars are looked up.
  const bool inPlace = mode == kInPlaceQuietly || (mode != kAlwaysNew && isUsedOnlyBySelection(editedEntity));
  if (inPlace) return reshapeInPlace(std::move(newList), /*correctEnds=*/Adesk::kTrue, mode, idOut, transformOut);
  return reshapeAsNewDefinition(*newList, /*takeSecondFlag=*/Adesk::kTrue, /*correctEnds=*/Adesk::kTrue, idOut,
                                transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::reshapeTransformWorker(const MoRcBarVertexArray& newVertices,
                                                            AcDbObjectId editedEntity, int mode, AcDbObjectId* idOut,
                                                            AcGeMatrix3d* transformOut) {
  if (vertices_ && newVertices.isSameShape(*vertices_)) return status::kNothingToChange;

  // A straight bar that gains vertices: an end whose plane the new shape turns over to the
  // other side of the X axis gets its direction turned with it.
  if (newVertices.length() > 2 && vertexCount() == 2) {
    const AcGePoint3d& oldFirst = vertices_->at(0)->point;
    int side = 0;
    // Picks the end and the vertex to test. For P0, P1 becoming P0, P1, N it is end 0 with vertex
    // 2. For N, P0, P1 the old first point is found at j = 1, giving end 1 with vertex 0. If it is
    // not found, k stays 2, which exists because the list has more than two vertices.
    int k = 2;
    if (!newVertices.at(0)->point.isEqualTo(oldFirst)) {
      side = 1;
      for (int j = 1; j < newVertices.length(); ++j) {
        if (newVertices.at(j)->point.isEqualTo(oldFirst)) {
          k = j - 1;
          break;
        }
      }
    }
    // Angles run from the point's vector to the X axis, counted about Z from 0 to 2 pi. A
    // reference point (0,-1,0) gives pi/2 and a vertex (0,1,0) gives 3 pi/2: opposite sides, so
    // the end turns. Points on the axis give 0 or pi and fail the strict tests.
    const double a = referencePoint_.asVector().angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    const double b = newVertices.at(k)->point.asVector().angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    const double pi = std::numbers::pi;
    if (((0.0 < a && a < pi && pi < b) || (0.0 < b && b < pi && pi < a)) && ends_[side].type > 0) {
      bar_detail::WritableWhile writable(this);
      if (writable.writable()) {
        assertWriteEnabled();
        // A half turn about X keeps x and negates y and z, so (1,2,0) becomes (1,-2,0).
        ends_[side].direction.rotateBy(pi, AcGeVector3d::kXAxis);
      }
    }
  }

  auto newList = std::make_unique<MoRcBarVertexArray>(newVertices);
  if (auxShapeCode_ >= 0 && vertices_) KeepClosed(*newList, *vertices_);
  const bool inPlace = mode == kInPlaceQuietly || (mode != kAlwaysNew && isUsedOnlyBySelection(editedEntity));
  if (inPlace) return reshapeInPlace(std::move(newList), /*correctEnds=*/Adesk::kFalse, mode, idOut, transformOut);
  return reshapeAsNewDefinition(*newList, /*takeSecondFlag=*/Adesk::kFalse, /*correctEnds=*/Adesk::kFalse, idOut,
                                transformOut);
}

Acad::ErrorStatus MoRcBarDefinition::reshapeInPlace(std::unique_ptr<MoRcBarVertexArray> newVertices,
                                                    Adesk::Boolean correctEnds, int mode, AcDbObjectId* idOut,
                                                    AcGeMatrix3d* transformOut) {
  AcGeVector3d shift;
  Acad::ErrorStatus status = Acad::eOk;
  {
    // The worker runs with the definition open for read, so write access is taken for this block
    // only and ends before modifiedNotify below.
    bar_detail::WritableWhile writable(this);
    if (!writable.writable()) return status::kRefusedOrUnavailable;
    assertWriteEnabled();
    // Everything the orientation and the refresh may change, to be put back on a refusal.
    MoRcBarDefinition backup(*this, itemKey_.c_str());
    vertices_ = std::move(newVertices);
    // Called on the backup, which still holds the old shape, with this definition as the one to
    // correct; it therefore has to follow the exchange of the vertices.
    if (correctEnds) backup.flipEndDirections(this);
    auto restore = [&] {
      vertices_ = std::make_unique<MoRcBarVertexArray>(*backup.vertices_);
      coordSystem_ = backup.coordSystem_;
      referencePoint_ = backup.referencePoint_;
      firstDirection_ = backup.firstDirection_;
      secondDirection_ = backup.secondDirection_;
      ends_[0] = backup.ends_[0];
      ends_[1] = backup.ends_[1];
      shapeCode_ = backup.shapeCode_;
      auxShapeCode_ = backup.auxShapeCode_;
      // Comes last because it recomputes from the vertices and ends just put back.
      refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    };

    // In quiet mode, or outside the database, the orientation is not normalized and shift stays
    // the zero vector.
    if (!objectId().isNull() && mode != kInPlaceQuietly) {
      normalizeOrientation(&shift);
      status = refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    } else {
      status = refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    }
    // The search needs the refreshed new shape. Its two stopping results outrank a shape warning
    // and return at once, so no notification goes out; other results leave the status of the
    // refresh standing.
    const Acad::ErrorStatus equal = findEqualInDictionary(nullptr, idOut, transformOut);
    if (equal == status::kEqualSearchStopped || equal == status::kEqualDefinitionFound) {
      restore();
      return equal;
    }
    if (IsShapeWarning(status)) {
      if (confirmWarning(this, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) {
        status = Acad::eOk;
      } else {
        restore();
        status = status::kRefusedOrUnavailable;
      }
    } else if (status == status::kSegmentTooShortForBends) {
      restore();
      status = status::kRefusedOrUnavailable;
    }
  }
  if (!objectId().isNull() && status != status::kRefusedOrUnavailable) {
    // The bar summaries hear of the change, with the shift of the orientation.
    AcDbVoidPtrArray context;
    // The context carries the address of a local, valid only during this call; a receiver must
    // copy the vector, not keep the pointer.
    context.append(&shift);
    modifiedNotify(this, &context);
  }
  return status;
}

Acad::ErrorStatus MoRcBarDefinition::reshapeAsNewDefinition(const MoRcBarVertexArray& newVertices,
                                                            Adesk::Boolean takeSecondFlag, Adesk::Boolean correctEnds,
                                                            AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  Adesk::Int32 highest = 0;
  const int listStatus = ItemNumberList().lastNumber(highest);
  if (listStatus != 0) return status::Code(listStatus);

  const AcRxClass* pieceClass = desc();
  // A later match replaces an earlier one, and a class that is not registered is skipped. A plain
  // definition matches neither name and keeps desc().
  for (const ACHAR* name : {L"MoRcBarDefinitionBinder", L"MoRcBarDefinitionSpatial"}) {
    const AcRxClass* found = acrxFindClass(name);
    if (found != nullptr && isKindOf(found)) pieceClass = found;
  }
  // Widened before adding, so 41 gives "42" and even 2147483647 gives 2147483648 without overflow.
  const std::wstring key = std::to_wstring(static_cast<long long>(highest) + 1);
  MoRcBarDefinition* made = makeCopyOfClass(pieceClass, key.c_str(), newVertices);
  // A nonzero secondFlag_ makes placedQuantity count through the formworks instead of the owners;
  // only a piece of exactly the plain class takes it over.
  if (takeSecondFlag && made->isA() == MoRcBarDefinition::desc()) made->secondFlag_ = secondFlag_;
  made->shapeCode_ = -1;
  made->auxShapeCode_ = -1;

  AcGeVector3d shift;
  Acad::ErrorStatus status;
  {
    // Posting looks for equal definitions and may have to open this one, which a write lock would
    // prevent.
    bar_detail::ReadOnlyWhile readOnly(this);
    status = made->postToDictionary(nullptr, idOut, transformOut, &shift, /*checkTaken=*/Adesk::kTrue);
  }
  if (!bar_detail::CountsAsPosted(status) || made->objectId().isNull()) {
    // Not in the dictionary, so the piece is still ours to dispose of; once posted it has to be
    // erased and closed instead, as below.
    bar_detail::DiscardPiece(made);
    return status;
  }
  if (IsShapeWarning(status)) {
    if (confirmWarning(made, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) {
      status = Acad::eOk;
    } else {
      // Refused: the new definition goes, whatever its flags and owners, with its number.
      made->erase();
      made->close();
      return status;
    }
  }
  // Both results mean a definition was added; the separate status tells the caller to use idOut,
  // where a reshape in place returns eOk.
  if (status == Acad::eOk || status == status::kEqualShapeOtherText) {
    if (idOut != nullptr) *idOut = made->objectId();
    status = status::kNewDefinitionMade;
  }
  // This definition still has its old shape and serves as the reference, the part the backup plays
  // in reshapeInPlace.
  if (correctEnds) flipEndDirections(made);
  made->close();
  return status;
}

Adesk::Boolean MoRcBarDefinition::isUsedOnlyBySelection(AcDbObjectId editedEntity) const {
  AcDbObjectIdArray selected;
  acedGetCurrentSelectionSet(selected);
  // The edited entity counts only when nothing is selected.
  if (selected.isEmpty()) selected.append(editedEntity);

  AcDbObjectIdArray mine;
  // Without owners the list stays empty and the answer is true, so the definition is reshaped in
  // place.
  if (ownerIds_) BarDefinitionUsersOf().placedBarsOf(objectId(), *ownerIds_, mine);

  for (int s = 0; s < selected.length() && !mine.isEmpty(); ++s) {
    bar_detail::OpenedObject<AcDbObject> object(selected.at(s), AcDb::kForRead);
    if (!object) {
      if (object.status() == Acad::eWasErased) continue;
      // An object already open elsewhere for write cannot be opened for read, but can still be
      // opened for notify.
      object.open(selected.at(s), AcDb::kForNotify);
      if (!object) continue;
    }
    mine.remove(BarDefinitionUsersOf().placedBarOfSelected(*object, selected.at(s)));
  }
  // Bars left over are used outside the selection: with A, B and C placed and A and B selected, C
  // remains and the answer is false.
  return mine.isEmpty() ? Adesk::kTrue : Adesk::kFalse;
}
