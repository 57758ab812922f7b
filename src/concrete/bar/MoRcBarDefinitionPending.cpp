// MoRcBarDefinition: operations of the class interface whose behaviour is not built yet. Each
// keeps its slot and answers "not implemented" (or the neutral value of its result) without
// changing the definition; erasing stays allowed, and the end adjustment check finds nothing.
// Move an operation out of this file when its behaviour is written.
#include "concrete/bar/MoRcBarDefinition.h"

namespace {
constexpr Acad::ErrorStatus kPending = Acad::eNotImplementedYet;
}  // namespace

// Erasing is never refused; the owners and summaries are not told yet.
Acad::ErrorStatus MoRcBarDefinition::subErase(Adesk::Boolean erasing) { return MoRcObject::subErase(erasing); }

Acad::ErrorStatus MoRcBarDefinition::modifiedNotify(AcDbObject*, AcDbVoidPtrArray*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::erasedNotify(AcDbObject*, Adesk::Boolean) { return kPending; }

Acad::ErrorStatus MoRcBarDefinition::worldDrawAt(AcGiWorldDraw*, const AcGePoint3d&, const AcGeVector3d&,
                                                 const AcGeVector3d&, const AcGeVector3d&, int*, int, double) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::viewportDrawAt(AcGiViewportDraw*, const AcGePoint3d&, const AcGeVector3d&,
                                                    const AcGeVector3d&, const AcGeVector3d&, int*, int, double) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::postToDictionary(std::wstring*, AcDbObjectId*, AcGeMatrix3d*, AcGeVector3d*,
                                                      Adesk::Boolean) {
  return kPending;
}
int MoRcBarDefinition::eraseIfUnused(Adesk::Boolean) { return kPending; }
void MoRcBarDefinition::list() const {}
void MoRcBarDefinition::getShapeCopy(MoRcBarVertexArray&, AcGeVector3d*, AcGeVector3d*, double*, double*, int*) {}
void MoRcBarDefinition::getShape(MoRcBarVertexArray**, AcGeVector3d*, AcGeVector3d*, double*, double*, int*) {}
void MoRcBarDefinition::getGeometryCopy(MoRcBarVertexArray& verticesOut, AcGeVector3d* firstDirectionOut,
                                        AcGeVector3d* secondDirectionOut, double* firstValueOut,
                                        double* secondValueOut, int* shapeCodeOut) {
  getShapeCopy(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}
void MoRcBarDefinition::getGeometry(MoRcBarVertexArray** verticesOut, AcGeVector3d* firstDirectionOut,
                                    AcGeVector3d* secondDirectionOut, double* firstValueOut, double* secondValueOut,
                                    int* shapeCodeOut) {
  getShape(verticesOut, firstDirectionOut, secondDirectionOut, firstValueOut, secondValueOut, shapeCodeOut);
}
Acad::ErrorStatus MoRcBarDefinition::reshapeByVertices(const AcGePoint3dArray&, AcDbObjectId, int, AcDbObjectId*,
                                                       AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::reshapeByTransform(const MoRcBarVertexArray&, AcDbObjectId, int,
                                                        AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
void MoRcBarDefinition::placedBarModified(AcDbObject*) {}
void MoRcBarDefinition::addOwner(AcDbObjectId) {}
void MoRcBarDefinition::removeOwner(AcDbObjectId) {}
Acad::ErrorStatus MoRcBarDefinition::getOwners(AcDbObjectIdArray&) const { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::ownerAt(int, AcDbObjectId*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::setVertexDouble(int, double, std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Adesk::Boolean MoRcBarDefinition::segmentMovesInVariants(Adesk::Int32) const { return Adesk::kFalse; }
const wchar_t* MoRcBarDefinition::nameFirstPart() { return nullptr; }
const wchar_t* MoRcBarDefinition::nameSecondPart() { return nullptr; }
Acad::ErrorStatus MoRcBarDefinition::fitToSegments(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                   const AcGeVector3d&, double, const AcArray<AcGeLineSeg3d*>&) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::fitToPolylines(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                                    const AcGeVector3d&, double, const AcDbObjectIdArray&) {
  return kPending;
}
int MoRcBarDefinition::meetsPlaneBand(const AcGePlane&, const AcGePlane&, const AcGeVector3d&) const { return 0; }
Acad::ErrorStatus MoRcBarDefinition::makeVariable(Adesk::Int32, Adesk::Int32, const wchar_t*, AcDbObjectId*,
                                                  Adesk::Boolean) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::getPropertyText(int, wchar_t**) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::setItem(const wchar_t*) { return kPending; }
Adesk::Boolean MoRcBarDefinition::getPoints(AcGePoint3dArray&, int, Adesk::Boolean) const { return Adesk::kFalse; }
Acad::ErrorStatus MoRcBarDefinition::renameItem(const wchar_t*, Adesk::Boolean) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::getSegmentPoints(int, AcGePoint3dArray&) const { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::addSummary(AcDbObjectId) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::removeSummary(AcDbObjectId) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::changeItemNumber(const wchar_t*, const wchar_t*) { return kPending; }
void MoRcBarDefinition::getPlacementTransform(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                              const AcGeVector3d&, double, AcGeMatrix3d&) const {}
Adesk::Int32 MoRcBarDefinition::splitAtTwoPoints(AcGePoint3d, AcGePoint3d, Adesk::Int32, Adesk::Int32,
                                                 AcGeMatrix3d*, AcGeMatrix3d*, AcDbObjectId*, AcDbObjectId*,
                                                 Adesk::Boolean, Adesk::Boolean, Adesk::Int32, Adesk::Int32,
                                                 AcGeVector3d*, AcGeVector3d*) {
  return -1;  // refused
}
Adesk::Int32 MoRcBarDefinition::splitAtPoint(AcGePoint3d, Adesk::Int32, Adesk::Int32, AcGeMatrix3d*,
                                             AcGeMatrix3d*, AcDbObjectId*, AcDbObjectId*, Adesk::Boolean,
                                             Adesk::Int32) {
  return -1;  // refused
}
Acad::ErrorStatus MoRcBarDefinition::setVertexBends(AcGeDoubleArray, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                    AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::setShapeCode(int, Adesk::Boolean, std::wstring*, AcDbObjectId*,
                                                  AcGeMatrix3d*) {
  return kPending;
}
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
void MoRcBarDefinition::setVariants(const BarVariantList*) {}
void MoRcBarDefinition::changeFlagByte(int) {}
Adesk::Boolean MoRcBarDefinition::isFlagByteClear() const { return flagByte_ == 0; }
void MoRcBarDefinition::onBaseChanged(int) {}
Acad::ErrorStatus MoRcBarDefinition::getVariantSegmentTable(AcArray<Adesk::Int32>&) const { return kPending; }
int MoRcBarDefinition::analyseShape(const AcGeVector3d&, Adesk::Boolean, Adesk::Boolean,
                                    AcArray<ShapeAnalysisItem*>&) const {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::applyCoordSystem(AcGeVector3d*) { return kPending; }
AcGePoint3d& MoRcBarDefinition::closestPoint(AcGePoint3d& out, Adesk::Int32, const AcGePoint3d&,
                                             Adesk::Int32*) const {
  return out;
}
void MoRcBarDefinition::startDirection(AcGeVector3d&, int) const {}
void MoRcBarDefinition::collectPlacedBars(AcDbObjectIdArray&) const {}
void MoRcBarDefinition::takeOverBarCounts(const AcDbObjectId*) {}
Acad::ErrorStatus MoRcBarDefinition::drawLines(DrawTarget&, const AcGeMatrix3d&, AcGeVector3d, Adesk::Boolean,
                                               int*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::drawTube(DrawTarget&, const AcGeMatrix3d&) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::reshapeVerticesWorker(const AcGePoint3dArray&, AcDbObjectId, int,
                                                           AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::reshapeTransformWorker(const MoRcBarVertexArray&, AcDbObjectId, int,
                                                            AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::findEqualInDictionary(std::wstring*, AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::findEqualVariable(std::wstring*, AcDbObjectId*, AcGeMatrix3d*,
                                                       Adesk::Boolean*) {
  return kPending;
}
Acad::ErrorStatus MoRcBarDefinition::update(std::wstring*, AcDbObjectId*, AcGeMatrix3d*) { return kPending; }
Acad::ErrorStatus MoRcBarDefinition::resolveWarning(Acad::ErrorStatus status, Adesk::Int32&) { return status; }
Acad::ErrorStatus MoRcBarDefinition::setValues(int*, BarEnd**, AcGeVector3d*, AcGeVector3d*, double*, double*,
                                               const wchar_t*, const wchar_t*, double*, Adesk::UInt8*, double*,
                                               double*, double*, const AcGeDoubleArray*, std::wstring*,
                                               AcDbObjectId*, AcGeMatrix3d*) {
  return kPending;
}
void MoRcBarDefinition::normalizeOrientation(AcGeVector3d*) {}

// The end adjustment check finds nothing until it is built, so that the geometry refresh
// reports only its own findings.
Acad::ErrorStatus MoRcBarDefinition::checkSegmentLengths(Adesk::Boolean, int*, int*) const { return Acad::eOk; }
// No bar row contributes a length yet.
double MoRcBarDefinition::averageVariantLength() const { return 0.0; }
