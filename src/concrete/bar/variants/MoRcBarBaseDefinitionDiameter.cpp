// MoRcBarBaseDefinition: a diameter change of the whole set. Each member is tried on a copy
// first and then changed; the first refused trial, or a duplicate warning without the force
// flag, stops the change, and the members changed before it stay changed.
//
// setDiameter: a refused trial or an unforced length warning stops the change; the members changed before stay
// changed, the base keeps its diameter.
#include <cwchar>
#include <memory>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"

namespace {

bool IsDuplicateWarning(Acad::ErrorStatus status) {
  return status == status::kTooLong || status == status::kSegmentShort || status == status::kRingWarning;
}

}  // namespace

Acad::ErrorStatus MoRcBarBaseDefinition::setDiameter(double diameter, Adesk::Boolean apply, std::wstring* keyOut,
                                                     AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  assertWriteEnabled();
  Acad::ErrorStatus last = status::kRefusedOrUnavailable;
  const AcDbObjectIdArray members = yardIds_ != nullptr ? *yardIds_ : AcDbObjectIdArray();
  for (int i = 0; i < members.length(); ++i) {
    OpenedObject<MoRcBarYardDefinition> member(members[i], AcDb::kForWrite);
    if (!member) continue;
    Acad::ErrorStatus trial = Acad::eOk;
    {
      // The copy's search for an equal shape may open the member.
      const bar_detail::ReadOnlyWhile readable(member.get());
      const auto copy = std::make_unique<MoRcBarYardDefinition>(*member, /*itemKey=*/nullptr);
      trial = copy->applyDiameter(diameter, keyOut, idOut, transformOut);
    }
    const bool unnumbered = std::wcscmp(member->itemKey(), L"0") == 0;
    const bool accepted = trial == Acad::eOk || trial == status::kRefusedOrUnavailable || IsDuplicateWarning(trial) ||
                          (trial == status::kEqualDefinitionFound && unnumbered);
    if (!accepted) return trial;
    if (IsDuplicateWarning(trial) && !apply) return trial;
    last = member->applyDiameter(diameter, keyOut, idOut, transformOut);
  }
  diameter_ = diameter;
  takeEndLengthsFromGiven();
  return last;
}
