// MoRcBarDefinitionRing: the grip edit of a ring. The moved construction points give a new
// ring diameter, taken in place while at most one owner uses the ring, otherwise by a copy
// under the highest position number + 1; the length warnings are asked on the way.
#include <cmath>
#include <memory>
#include <string>

#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/SplitPosting.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

namespace {

constexpr Acad::ErrorStatus kNothingToChange = static_cast<Acad::ErrorStatus>(25);
constexpr Acad::ErrorStatus kEqualShapeOtherText = static_cast<Acad::ErrorStatus>(39);
constexpr double kSameDistance = 1e-10;

bool IsLengthWarning(Acad::ErrorStatus status) {
  return status == bar_status::kTooLong || status == bar_status::kSegmentShort || status == bar_status::kRingWarning;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinitionRing::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId, int mode,
                                                               AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  if (points.isEmpty()) return Acad::eInvalidInput;
  bool unchanged = true;
  for (int i = 0; i < points.length() && i < diameterVertices_->length(); ++i) {
    unchanged = unchanged && points[i].isEqualTo(diameterVertices_->at(i)->point);
  }
  if (unchanged) return kNothingToChange;
  if (points.length() < 2) return Acad::eInvalidInput;
  return changeDiameter(mode, idOut, points[0].distanceTo(points[1]), transformOut);
}

Acad::ErrorStatus MoRcBarDefinitionRing::reshapeTransformWorker(const MoRcBarVertexArray& newVertices, AcDbObjectId,
                                                                int mode, AcDbObjectId* idOut,
                                                                AcGeMatrix3d* transformOut) {
  if (newVertices.length() < 2) return Acad::eInvalidInput;
  if (newVertices.isSameShape(*diameterVertices_)) return kNothingToChange;
  const double diameter = newVertices.at(0)->point.distanceTo(newVertices.at(1)->point);
  const double constructed = diameterVertices_->length() >= 2
                                 ? diameterVertices_->at(0)->point.distanceTo(diameterVertices_->at(1)->point)
                                 : ringDiameter_;
  if (std::fabs(diameter - constructed) < kSameDistance || std::fabs(diameter - ringDiameter_) < kSameDistance) {
    return kNothingToChange;
  }
  return changeDiameter(mode, idOut, diameter, transformOut);
}

Acad::ErrorStatus MoRcBarDefinitionRing::changeDiameter(int mode, AcDbObjectId* idOut, double newDiameter,
                                                        AcGeMatrix3d* transformOut) {
  if (!std::isfinite(newDiameter)) return Acad::eInvalidInput;
  const double oldDiameter = ringDiameter_;
  return runChange(
      mode, idOut, transformOut, [newDiameter](MoRcBarDefinitionRing& ring) { ring.setRingDiameter(newDiameter); },
      [oldDiameter](MoRcBarDefinitionRing& ring) { ring.ringDiameter_ = oldDiameter; },
      [this](const wchar_t* key) { return new MoRcBarDefinitionRing(*this, key); });
}

Acad::ErrorStatus MoRcBarDefinitionRing::runChange(
    int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
    const std::function<void(MoRcBarDefinitionRing&)>& applyChange,
    const std::function<void(MoRcBarDefinitionRing&)>& undoChange,
    const std::function<MoRcBarDefinitionRing*(const wchar_t*)>& makeCopy) {
  const int owners = ownerIds_ != nullptr ? ownerIds_->length() : 0;
  Acad::ErrorStatus status = Acad::eOk;

  if (mode == -1 || (owners <= 1 && mode != 1)) {
    assertWriteEnabled();
    applyChange(*this);
    const bool check = !objectId().isNull() && mode != -1;
    status = refreshGeometry(check ? Adesk::kTrue : Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    if (IsLengthWarning(status)) {
      if (confirmWarning(nullptr, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) return Acad::eOk;
      undoChange(*this);
      refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
      return bar_status::kRefused;
    }
    if (status == bar_status::kTooFewVertices) {
      // A change that would generate too many vertices is not taken.
      undoChange(*this);
      refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
      return status;
    }
    return status == kEqualShapeOtherText ? Acad::eOk : status;
  }

  Adesk::Int32 highest = 0;
  if (const int listStatus = ItemNumberList().lastNumber(highest); listStatus != 0) {
    return static_cast<Acad::ErrorStatus>(listStatus);
  }
  const std::wstring key = std::to_wstring(static_cast<long long>(highest) + 1);
  MoRcBarDefinitionRing* copy = makeCopy(key.c_str());
  applyChange(*copy);
  AcDbObjectId posted;
  {
    bar_detail::ReadOnlyWhile readOnly(this);
    status = copy->postToDictionary(nullptr, &posted, transformOut, nullptr, /*checkTaken=*/Adesk::kTrue);
  }
  if (!bar_detail::CountsAsPosted(status) || copy->objectId().isNull()) {
    // An equal definition found instead is handed out; the copy goes.
    if (status == bar_detail::kPostMatched && idOut != nullptr) *idOut = posted;
    bar_detail::DiscardPiece(copy);
    return status;
  }
  if (IsLengthWarning(status)) {
    if (confirmWarning(copy, status, /*eraseOnRefusal=*/Adesk::kFalse) == 1) {
      status = Acad::eOk;
    } else {
      copy->eraseIfUnused(/*force=*/Adesk::kFalse);
    }
  }
  if (status == Acad::eOk || status == kEqualShapeOtherText) {
    if (idOut != nullptr) *idOut = copy->objectId();
    status = bar_status::kNewDefinitionMade;
  }
  copy->close();
  return status == kEqualShapeOtherText ? Acad::eOk : status;
}
