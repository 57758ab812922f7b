// The grip edit of rings and springs, plain or members of a variable-length set: reading the
// moved construction points and taking the new size in place or on a new definition.
#include "concrete/bar/variants/RingDiameterChange.h"

#include <cmath>
#include <string>

#include "common/status/Status.h"
#include "concrete/bar/detail/BarFamily.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/numbering/ItemNumberList.h"

namespace ring_grips {
namespace {

constexpr double kSameDistance = 1e-10;

bool IsLengthWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort || status == status::kRingWarning;
}

Acad::ErrorStatus ChangeInPlace(MoRcBarDefinition& ring, int mode, const DiameterChange& change) {
  // The reshape runs with the definition opened for read: it is made writable for the change,
  // so that the change is recorded for undo.
  bar_detail::WritableWhile writable(&ring);
  if (!writable.writable()) return status::kRefusedOrUnavailable;
  ring.assertWriteEnabled();
  change.apply(ring);
  const bool check = !ring.objectId().isNull() && mode != -1;
  const Acad::ErrorStatus status =
      ring.refreshGeometry(check ? Adesk::kTrue : Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  if (IsLengthWarning(status)) {
    if (MoRcBarDefinition::confirmWarning(nullptr, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) return Acad::eOk;
    change.undo(ring);
    ring.refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    return status::kRefusedOrUnavailable;
  }
  if (status == status::kTooFewVertices) {
    // A change that would generate too many vertices is not taken.
    change.undo(ring);
    ring.refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    return status;
  }
  return status == status::kEqualShapeOtherText ? Acad::eOk : status;
}

Acad::ErrorStatus ChangeOnACopy(MoRcBarDefinition& ring, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
                                const DiameterChange& change) {
  // The highest number of the list the copy is filed in: "ITEMS" for a plain ring, "ITEMSYARD"
  // for a member of a variable-length set (the highest plain number + 1 may already be a
  // member's key in "MORC_YARD_DICT", and is the same again after every member copy).
  Adesk::Int32 highest = 0;
  if (const int listStatus = bar_detail::FamilyItemNumbers(ring)->lastNumber(highest); listStatus != 0) {
    return status::Code(listStatus);
  }
  const std::wstring key = std::to_wstring(static_cast<long long>(highest) + 1);
  MoRcBarDefinition* copy = change.makeCopy(key.c_str());
  change.apply(*copy);
  AcDbObjectId posted;
  Acad::ErrorStatus status = Acad::eOk;
  {
    bar_detail::ReadOnlyWhile readOnly(&ring);
    status = copy->postToDictionary(nullptr, &posted, transformOut, nullptr, /*checkTaken=*/Adesk::kTrue);
  }
  if (!bar_detail::CountsAsPosted(status) || copy->objectId().isNull()) {
    // An equal definition found instead is handed out; the copy goes.
    if (status == status::kEqualDefinitionFound && idOut != nullptr) *idOut = posted;
    bar_detail::DiscardPiece(copy);
    return status;
  }
  if (IsLengthWarning(status)) {
    if (MoRcBarDefinition::confirmWarning(copy, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) {
      status = Acad::eOk;
    } else {
      copy->eraseIfUnused(/*force=*/Adesk::kFalse);
    }
  }
  if (status == Acad::eOk || status == status::kEqualShapeOtherText) {
    if (idOut != nullptr) *idOut = copy->objectId();
    status = status::kNewDefinitionMade;
  }
  copy->close();
  return status == status::kEqualShapeOtherText ? Acad::eOk : status;
}

// 3 for an empty list, 25 when every given point is the construction point of the same index
// (as far as both lists go), 3 for fewer than `needed` points, else 0.
Acad::ErrorStatus CheckMovedPoints(const AcGePoint3dArray& points, const MoRcBarVertexArray& constructionPoints,
                                   int needed) {
  if (points.isEmpty()) return Acad::eInvalidInput;
  bool unchanged = true;
  for (int i = 0; i < points.length() && i < constructionPoints.length(); ++i) {
    unchanged = unchanged && points[i].isEqualTo(constructionPoints.at(i)->point);
  }
  if (unchanged) return status::kNothingToChange;
  return points.length() < needed ? Acad::eInvalidInput : Acad::eOk;
}

// The distance between entries `from` and `to` of the list; -1 when the list is shorter.
double PointDistance(const MoRcBarVertexArray& list, int from, int to) {
  return list.length() > to && list.length() > from ? list.at(from)->point.distanceTo(list.at(to)->point) : -1.0;
}

}  // namespace

Acad::ErrorStatus RingByPoints(const AcGePoint3dArray& points, const MoRcBarVertexArray& constructionPoints,
                               const DiameterTaker& take) {
  if (const Acad::ErrorStatus status = CheckMovedPoints(points, constructionPoints, 2); status != Acad::eOk) {
    return status;
  }
  return take(points[0].distanceTo(points[1]));
}

Acad::ErrorStatus RingByVertices(const MoRcBarVertexArray& newVertices, const MoRcBarVertexArray& constructionPoints,
                                 double ringDiameter, const DiameterTaker& take) {
  if (newVertices.length() < 2) return Acad::eInvalidInput;
  if (newVertices.isSameShape(constructionPoints)) return status::kNothingToChange;
  const double diameter = PointDistance(newVertices, 0, 1);
  const double constructed = constructionPoints.length() >= 2 ? PointDistance(constructionPoints, 0, 1) : ringDiameter;
  if (std::fabs(diameter - constructed) < kSameDistance || std::fabs(diameter - ringDiameter) < kSameDistance) {
    return status::kNothingToChange;
  }
  return take(diameter);
}

Acad::ErrorStatus SpringByPoints(const AcGePoint3dArray& points, const MoRcBarVertexArray& constructionPoints,
                                 const SizeTaker& take) {
  if (const Acad::ErrorStatus status = CheckMovedPoints(points, constructionPoints, 3); status != Acad::eOk) {
    return status;
  }
  return take(points[0].distanceTo(points[1]), points[1].distanceTo(points[2]));
}

Acad::ErrorStatus SpringByVertices(const MoRcBarVertexArray& newVertices, const MoRcBarVertexArray& constructionPoints,
                                   const SizeTaker& take) {
  if (newVertices.length() < 3) return Acad::eInvalidInput;
  if (newVertices.isSameShape(constructionPoints)) return status::kNothingToChange;
  const double radius = PointDistance(newVertices, 0, 1);
  const double height = PointDistance(newVertices, 1, 2);
  if (std::fabs(radius - PointDistance(constructionPoints, 0, 1)) < kSameDistance &&
      std::fabs(height - PointDistance(constructionPoints, 1, 2)) < kSameDistance) {
    return status::kNothingToChange;
  }
  return take(radius, height);
}

Acad::ErrorStatus RunDiameterChange(MoRcBarDefinition& ring, int mode, AcDbObjectId* idOut,
                                    AcGeMatrix3d* transformOut, const DiameterChange& change) {
  const int owners = ring.ownerIds() != nullptr ? ring.ownerIds()->length() : 0;
  if (mode == -1 || (owners <= 1 && mode != 1)) return ChangeInPlace(ring, mode, change);
  return ChangeOnACopy(ring, idOut, transformOut, change);
}

}  // namespace ring_grips
