// MoRcBarRowReference: the variant list (one variant of a variable-length definition per bar),
// the per-bar offset vectors and the shape of one bar.
#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"

// Keeps the per-bar variant numbers and offset vectors, and uses the variant number to pick the
// shape of one bar. appendPosition feeds both lists, whereas appendBarVector extends the vectors
// alone. Rebuilding and inserting positions are not built.
Acad::ErrorStatus MoRcBarRowReference::rebuildPositions() { return kRefused; }

void MoRcBarRowReference::appendPosition(Adesk::Int32 value) {
  assertWriteEnabled();
  positions_.append(value);
  // The zero vector gives the new bar an entry without an offset, so both lists grow by one
  // together.
  appendBarVector(AcGeVector3d::kIdentity);
}

void MoRcBarRowReference::appendBarVector(const AcGeVector3d& vector) {
  assertWriteEnabled();
  if (barVectors_ == nullptr) barVectors_ = std::make_unique<AcGeVector3dArray>();
  barVectors_->append(vector);
  // A row holding bar vectors is marked with the current record version, even if it was read with
  // another.
  version_ = kRowVersion;
}

void MoRcBarRowReference::insertPositions(const AcDbVoidPtrArray&, const AcArray<AcGePlane>&,
                                          const AcDbObjectIdArray*, Adesk::Int32, Adesk::Int32) {}

void MoRcBarRowReference::insertPositionsFromBars(const AcDbVoidPtrArray&, const AcArray<AcGePlane>&,
                                                  const AcDbObjectIdArray*) {}

Acad::ErrorStatus MoRcBarRowReference::barShapeAt(int barIndex, AcGePoint3dArray& points,
                                                  const MoRcBarDefinition* definition) const {
  assertReadEnabled();
  OpenedObject<MoRcBarDefinition> opened;
  if (definition == nullptr) {
    if (opened.open(definitionId(), AcDb::kForRead) != Acad::eOk) return opened.status();
    definition = opened.get();
  }
  // A fixed definition, an index outside the list or a negative variant number falls through to
  // the definition's own vertices.
  const bool variant = definition->isVariable() && barIndex >= 0 && barIndex < positions_.length() &&
                       positions_.at(barIndex) >= 0;
  if (variant) {
    // A variant that cannot be had leaves the list empty (getPoints empties it first).
    definition->getPoints(points, positions_.at(barIndex), Adesk::kFalse);
    // The status is eOk even then, so callers must check for an empty list.
    return Acad::eOk;
  }
  points.setLogicalLength(0);
  const MoRcBarVertexArray* vertices = definition->vertices();
  for (int i = 0; vertices != nullptr && i < vertices->length(); ++i) points.append(vertices->at(i)->point);
  return Acad::eOk;
}
