// MoRcBarDefinition: update after every change, the combined setter with its warnings, the bar-cut
// visibility switch, bar counts, the orientation pair and the variant segment queries.
// Operations not built yet answer eNotImplementedYet.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

Adesk::Boolean MoRcBarDefinition::segmentMovesInVariants(Adesk::Int32) const { return Adesk::kFalse; }
const wchar_t* MoRcBarDefinition::nameFirstPart() { return nullptr; }
const wchar_t* MoRcBarDefinition::nameSecondPart() { return nullptr; }
void MoRcBarDefinition::changeFlagByte(int) {}
Adesk::Boolean MoRcBarDefinition::isFlagByteClear() const { return flagByte_ == 0; }
Acad::ErrorStatus MoRcBarDefinition::getVariantSegmentTable(AcArray<Adesk::Int32>&) const { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::applyCoordSystem(AcGeVector3d*) { return kPending; }
void MoRcBarDefinition::takeOverBarCounts(const AcDbObjectId*) {}
Acad::ErrorStatus MoRcBarDefinition::update(std::wstring*, AcDbObjectId*, AcGeMatrix3d*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::resolveWarning(Acad::ErrorStatus status, Adesk::Int32&) { return status; }
Acad::ErrorStatus MoRcBarDefinition::setValues(int*, BarEnd**, AcGeVector3d*, AcGeVector3d*, double*, double*,
                                               const wchar_t*, const wchar_t*, double*, Adesk::UInt8*, double*,
                                               double*, double*, const AcGeDoubleArray*, std::wstring*,
                                               AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
void MoRcBarDefinition::normalizeOrientation(AcGeVector3d*) {}
