// MoRcBarDefinition: property texts of the mask codes, shape queries and the verified setters
// (a copy is changed and updated first; the definition only when the copy passes).
// Operations not built yet answer eNotImplementedYet.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
// Status shared by the setters and text queries below. With it the definition is unchanged and the
// name, id and matrix outputs keep what the caller put in them, so a caller has to look at the
// status before using them.
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

void MoRcBarDefinition::list() const {}
// Writes none of its outputs and has no status to tell so; callers should initialise what they
// pass.
void MoRcBarDefinition::getShapeCopy(MoRcBarVertexArray&, AcGeVector3d*, AcGeVector3d*, double*, double*, int*) {}
// The array pointer is likewise left as passed, so it should be null or valid before the call.
void MoRcBarDefinition::getShape(MoRcBarVertexArray**, AcGeVector3d*, AcGeVector3d*, double*, double*, int*) {}
// Second name for getShapeCopy: the six arguments go on in the same order, so both calls give the
// same result and a change to getShapeCopy shows here as well.
void MoRcBarDefinition::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                        double* secondValueOut, int* shapeCodeOut) {
  getShapeCopy(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}
// Forwards to getShape in the same way; here the caller passes the address of an array pointer
// instead of an array to fill.
void MoRcBarDefinition::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                    AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                    int* shapeCodeOut) {
  getShape(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}
Acad::ErrorStatus MoRcBarDefinition::setVertexDouble(int, double, std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
// The text pointer is not assigned on this answer, so the caller has no text to read or release.
Acad::ErrorStatus MoRcBarDefinition::getPropertyText(int, wchar_t**) { return kPending; }
// Answers a Boolean, not a status: kFalse comes with the point array neither cleared nor extended,
// so points from an earlier call would still be in it.
Adesk::Boolean MoRcBarDefinition::getPoints(AcGePoint3dArray&, int, Adesk::Boolean) const { return Adesk::kFalse; }
Acad::ErrorStatus MoRcBarDefinition::getSegmentPoints(int, AcGePoint3dArray&) const { return kPending; }
// The bend values arrive by value, so the caller's own array cannot be altered through this
// parameter.
Acad::ErrorStatus MoRcBarDefinition::setVertexBends(AcGeDoubleArray, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                    AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setShapeCode(int, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                  AcGeMatrix3d*) {
  return kPending;
}
// The parameter is really a pointer to const BarEnd: the compiler does not check the 2, and the
// caller has to supply both ends.
Acad::ErrorStatus MoRcBarDefinition::setEnds(const BarEnd[2], Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                             AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setDirections(AcGeVector3d*, AcGeVector3d*, double*, double*, Adesk::Boolean,
                                                   std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setFirstText(const wchar_t*, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                  AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setSecondText(const wchar_t*, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                   AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setDiameter(double, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                 AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setShapeFlag(Adesk::UInt8, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                  AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setValueTriple(double*, double*, double*, Adesk::Boolean, std::wstring*,
                                                    AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setShortPair(int, int, std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
