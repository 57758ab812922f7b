// MoRcBarDefinition: the update that ends every change (validate, register again, tell the bar
// cuts that show the definition), the combined setter with its shape warnings asked once, the
// visibility switch of the bar cuts and the hand-over of per-formwork bar counts. The bar cuts
// and the formworks are reached through the definition's users (BarDefinitionUsers.h).
#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarFamily.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "db/AcDbEntity.h"

using namespace bar_detail;

namespace {

bool IsShapeWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort ||
         status == status::kRingWarning;
}

// The bit of the setValues mask that remembers an accepted warning; 0 for other statuses.
Adesk::Int32 WarningBit(Acad::ErrorStatus status) {
  if (status == status::kTooLong) return kWarnTooLong;
  if (status == status::kSegmentShort) return kWarnSegmentShort;
  if (status == status::kRingWarning) return kWarnRing;
  return 0;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::update(std::wstring* keyOut, AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  const Acad::ErrorStatus s = validateAndRegister(keyOut, idOut, transformOut, /*checkTaken=*/Adesk::kFalse);
  if (s != Acad::eOk && !IsShapeWarning(s)) return s;
  if (ownerIds_ == nullptr || ownerIds_->isEmpty()) return status::kRefusedOrUnavailable;
  // A definition outside the drawing (the copy of a verified setter) is shown by no bar cut.
  if (objectId().isNull()) return s;

  const AcDbObjectIdArray owners = *ownerIds_;
  BarDefinitionUsersOf().tellBarCutsChanged(*this, owners);
  return s;
}

Acad::ErrorStatus MoRcBarDefinition::resolveWarning(Acad::ErrorStatus status, Adesk::Int32& askedMask) {
  if (status == Acad::eOk) return Acad::eOk;
  const Adesk::Int32 bit = WarningBit(status);
  if (bit == 0 || (askedMask & bit) != 0) return status;
  if (confirmWarning(this, status, /*eraseOnRefusal=*/Adesk::kFalse) != 1) return status;
  askedMask |= bit;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarDefinition::setValues(int* shapeCode, BarEnd** ends, AcGeVector3d* firstDirection,
                                               AcGeVector3d* secondDirection, double* firstDirectionValue,
                                               double* secondDirectionValue, const wchar_t* firstText,
                                               const wchar_t* secondText, double* diameter, Adesk::UInt8* shapeFlag,
                                               double* totalStep, double* endStep, double* segmentStep,
                                               const AcGeDoubleArray* halfBends, std::wstring* keyOut,
                                               AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  const bool directionsGiven = firstDirection != nullptr || secondDirection != nullptr ||
                               firstDirectionValue != nullptr || secondDirectionValue != nullptr;
  const bool stepsGiven = totalStep != nullptr || endStep != nullptr || segmentStep != nullptr;
  const bool endsGiven = ends != nullptr && *ends != nullptr;
  // The id of an equal definition is needed to judge the applying pass, also when the caller
  // does not ask for it.
  AcDbObjectId equalId;
  AcDbObjectId* foundId = idOut != nullptr ? idOut : &equalId;

  // Runs the given setters in the fixed order and answers the first non-zero status that
  // `check` makes of theirs. The asking pass stops there; the applying pass runs every setter.
  auto pass = [&](Adesk::Boolean apply, auto&& check) -> Acad::ErrorStatus {
    Acad::ErrorStatus r = Acad::eOk;
    auto run = [&](bool given, auto&& setter) {
      if (!given || (!apply && r != Acad::eOk)) return;
      const Acad::ErrorStatus checked = check(setter());
      if (r == Acad::eOk) r = checked;
    };
    run(halfBends != nullptr, [&] { return setVertexBends(*halfBends, apply, keyOut, foundId, transformOut); });
    run(shapeCode != nullptr, [&] { return setShapeCode(*shapeCode, apply, keyOut, foundId, transformOut); });
    run(endsGiven, [&] { return setEnds(*ends, apply, keyOut, foundId, transformOut); });
    run(directionsGiven, [&] {
      return setDirections(firstDirection, secondDirection, firstDirectionValue, secondDirectionValue, apply, keyOut,
                           foundId, transformOut);
    });
    run(firstText != nullptr, [&] { return setFirstText(firstText, apply, keyOut, foundId, transformOut); });
    run(secondText != nullptr, [&] { return setSecondText(secondText, apply, keyOut, foundId, transformOut); });
    run(diameter != nullptr, [&] { return setDiameter(*diameter, apply, keyOut, foundId, transformOut); });
    run(shapeFlag != nullptr, [&] { return setShapeFlag(*shapeFlag, apply, keyOut, foundId, transformOut); });
    run(stepsGiven, [&] { return setValueTriple(totalStep, endStep, segmentStep, apply, keyOut, foundId, transformOut); });
    return r;
  };

  // First pass: every warning is asked once; a refusal ends the call with the setter's status.
  Adesk::Int32 mask = 0;
  const Acad::ErrorStatus refused = pass(Adesk::kFalse, [&](Acad::ErrorStatus status) {
    return resolveWarning(status, mask) == Acad::eOk ? Acad::eOk : status;
  });
  if (refused != Acad::eOk) return refused;

  // Second pass: the changes are applied, the accepted warnings forced. Its first failure is
  // answered. A setter whose copy finds this very definition (26 with this id) meets a value
  // that the first pass has stored already: that is no failure.
  return pass(Adesk::kTrue, [&](Acad::ErrorStatus status) {
    if (status == Acad::eOk || IsShapeWarning(status)) return Acad::eOk;
    if (status == status::kEqualDefinitionFound && *foundId == objectId()) return Acad::eOk;
    return status;
  });
}

void MoRcBarDefinition::changeFlagByte(int visibility) {
  assertWriteEnabled();
  if (visibility == AcDb::kInvisible && flagByte_ != 0) {
    flagByte_ = 0;
  } else if (visibility == AcDb::kVisible && flagByte_ == 0) {
    flagByte_ = 1;
  } else {
    return;
  }
  if (ownerIds_ == nullptr || ownerIds_->isEmpty()) return;
  BarDefinitionUsersOf().setBarCutVisibility(objectId(), *ownerIds_, static_cast<AcDb::Visibility>(visibility));
}

void MoRcBarDefinition::takeOverBarCounts(const AcDbObjectId* otherDefinition) {
  if (otherDefinition == nullptr) return;
  BarDefinitionUsersOf().takeOverBarCounts(objectId(), *otherDefinition);
}
