// MoRcBarReference: the plain accessors, rotation and axes, the cut-id list itself and the
// per-segment value list. Every index into the value list is checked: the list comes from a
// record and need not match the definition's segment count.
//
// - value list: made on demand from the definition's segment count (s + 2 zeros); fitSegmentValues trims a longer
//   list to s + 2 keeping one side. Every index is checked: reads outside the list, or without one, answer 0.0; sets
//   outside it change nothing; endSegmentValue on a list of 0 or 1 values answers 0.0;
//
// - setRotation turns the axes about the rotation axis for a bar in a database when asked to apply; otherwise it
//   stores the angle and leaves it pending for the draw;
#include <algorithm>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"

namespace {

// setAxes keeps a Z hint that agrees with X × Y within this vector tolerance.
const AcGeTol kAxisHintTolerance(1e-10, 0.001);

}  // namespace

// ---- texts, position and axes ----

void MoRcBarReference::getBarPlane(AcGePlane& plane) const {
  assertReadEnabled();
  plane = AcGePlane(insertionPoint_, zAxis_);
}

void MoRcBarReference::setFirstText(const wchar_t* text) {
  assertWriteEnabled();
  if (text != nullptr) text1_ = std::make_unique<std::wstring>(text);
}

void MoRcBarReference::setSecondText(const wchar_t* text) {
  assertWriteEnabled();
  if (text != nullptr) text2_ = std::make_unique<std::wstring>(text);
}

const wchar_t* MoRcBarReference::firstText() const {
  assertReadEnabled();
  return text1_ != nullptr ? text1_->c_str() : L"";
}

const wchar_t* MoRcBarReference::secondText() const {
  assertReadEnabled();
  return text2_ != nullptr ? text2_->c_str() : L"";
}

void MoRcBarReference::setPosition(const AcGePoint3d& point) {
  assertWriteEnabled();
  insertionPoint_ = point;
}

void MoRcBarReference::position(AcGePoint3d& out, int) const {
  assertReadEnabled();
  out = insertionPoint_;
}

void MoRcBarReference::getNormal(AcGeVector3d& out, const AcGeVector3d& vector, int barIndex) const {
  AcGeVector3d x, y, z;
  getAxes(x, y, z, barIndex);
  out = z.crossProduct(vector);
}

Adesk::Int32 MoRcBarReference::variantIndexOf(int) const { return 0; }

void MoRcBarReference::setRotation(double angle, bool apply) {
  assertWriteEnabled();
  if (!objectId().isNull() && apply) {
    xAxis_.rotateBy(angle, rotationAxis_);
    yAxis_.rotateBy(angle, rotationAxis_);
    zAxis_.rotateBy(angle, rotationAxis_);
    rotationAngle_ = 0.0;
    return;
  }
  // A bar outside the database, or a rotation only to be shown: the viewport draw turns it.
  rotationAngle_ = angle;
  rotationPending_ = true;
}

void MoRcBarReference::flipX() {
  assertWriteEnabled();
  xAxis_ = -xAxis_;
}

void MoRcBarReference::flipY() {
  assertWriteEnabled();
  yAxis_ = -yAxis_;
}

void MoRcBarReference::axis(AcGeVector3d& out, const AcGeVector3d& worldAxis) const {
  assertReadEnabled();
  if (worldAxis.isEqualTo(AcGeVector3d::kXAxis)) {
    out = xAxis_;
  } else if (worldAxis.isEqualTo(AcGeVector3d::kYAxis)) {
    out = yAxis_;
  } else {
    out = zAxis_;
  }
}

void MoRcBarReference::getAxes(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, int) const {
  assertReadEnabled();
  x = xAxis_;
  y = yAxis_;
  z = zAxis_;
}

void MoRcBarReference::setAxes(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& zHint,
                               int resetAngle) {
  assertWriteEnabled();
  xAxis_ = x.normal();
  yAxis_ = y.normal();
  const AcGeVector3d normal = xAxis_.crossProduct(yAxis_).normal();
  const AcGeVector3d hint = zHint.normal();
  bool keepHint = normal.isEqualTo(hint, kAxisHintTolerance);
  if (!keepHint) {
    // A spatial bar keeps the Z it is given.
    const OpenedObject<MoRcBarDefinitionSpatial> spatial(barDefinitionId_, AcDb::kForRead);
    keepHint = static_cast<bool>(spatial);
  }
  zAxis_ = keepHint ? hint : normal;
  if (resetAngle == 1) rotationAngle_ = 0.0;
}

AcDbObjectId MoRcBarReference::ownerCutId() const {
  assertReadEnabled();
  return ownerCutId_;
}

void MoRcBarReference::setOwnerCutId(AcDbObjectId owner) {
  assertWriteEnabled();
  ownerCutId_ = owner;
}

Adesk::Int32 MoRcBarReference::barCount(int) const { return 1; }

void MoRcBarReference::setScale(double scale) { drawScale_ = scale; }

void MoRcBarReference::setShortValues(Adesk::Int16 first, Adesk::Int16 second) {
  assertWriteEnabled();
  shortValue1_ = first;
  shortValue2_ = second;
}

int MoRcBarReference::hookA(AcDbObject*, int) { return 0; }

void MoRcBarReference::setLinkedId(AcDbObjectId id) { linkedObjectId_ = id; }
AcDbObjectId MoRcBarReference::linkedId() const { return linkedObjectId_; }

// ---- linked cuts ----

const AcDbObjectIdArray* MoRcBarReference::cutIds() const {
  assertReadEnabled();
  return linkedCutIds_.get();
}

void MoRcBarReference::clearCutIds() {
  if (linkedCutIds_ == nullptr) return;
  assertWriteEnabled();
  linkedCutIds_->removeAll();
}

// ---- per-segment values ----

AcGeDoubleArray& MoRcBarReference::valueList() {
  if (segmentValueList_ == nullptr) segmentValueList_ = std::make_unique<AcGeDoubleArray>();
  return *segmentValueList_;
}

const AcGeDoubleArray* MoRcBarReference::valueListAt(int index) const {
  if (segmentValueList_ == nullptr || index < 0 || index >= segmentValueList_->length()) return nullptr;
  return segmentValueList_.get();
}

AcGeDoubleArray* MoRcBarReference::segmentValues() {
  if (segmentValueList_ == nullptr) {
    // Made on demand, also when the bar is open for read only.
    const OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
    if (!definition) return nullptr;
    auto made = std::make_unique<AcGeDoubleArray>();
    for (int i = 0; i < definition->segmentCount() + 2; ++i) made->append(0.0);
    segmentValueList_ = std::move(made);
  }
  return segmentValueList_.get();
}

void MoRcBarReference::setSegmentValues(const AcGeDoubleArray& values) {
  assertWriteEnabled();
  segmentValueList_ = std::make_unique<AcGeDoubleArray>(values);
}

void MoRcBarReference::setSegmentValue(int index, double value) {
  assertWriteEnabled();
  if (valueListAt(index) != nullptr) segmentValueList_->setAt(index, value);
}

void MoRcBarReference::appendSegmentValue(double value) {
  assertWriteEnabled();
  valueList().append(value);
}

void MoRcBarReference::appendSegmentValues(const AcGeDoubleArray& values) {
  assertWriteEnabled();
  valueList().append(values);
}

void MoRcBarReference::fitSegmentValues(bool atEnd) {
  assertWriteEnabled();
  if (segmentValueList_ == nullptr) return;
  const OpenedObject<MoRcBarDefinition> definition(barDefinitionId_, AcDb::kForRead);
  if (!definition) return;
  const int kept = definition->segmentCount() + 1;  // the values of one end and every segment
  AcGeDoubleArray& values = *segmentValueList_;
  if (values.length() < kept + 1) return;
  if (atEnd) {
    values.setLogicalLength(kept);
    values.append(0.0);
  } else {
    AcGeDoubleArray fitted;
    fitted.append(0.0);
    for (int i = values.length() - kept; i < values.length(); ++i) fitted.append(values[i]);
    values = fitted;
  }
}

void MoRcBarReference::clearSegmentValues() {
  assertWriteEnabled();
  segmentValueList_.reset();
}

int MoRcBarReference::segmentValueCount() const {
  assertReadEnabled();
  return segmentValueList_ != nullptr ? segmentValueList_->length() : 0;
}

double MoRcBarReference::segmentValueAt(Adesk::UInt16 index) const {
  assertReadEnabled();
  return valueListAt(index) != nullptr ? (*segmentValueList_)[index] : 0.0;
}

double MoRcBarReference::segmentValueAtIndex(Adesk::UInt16 index) const { return segmentValueAt(index); }

double MoRcBarReference::endSegmentValue(const AcGePoint3d& point) const {
  assertReadEnabled();
  AcGePoint3dArray vertices;
  getVerticesWcs(vertices, /*drawnPoints=*/true, 0);
  // The start end's segment when the point is the first vertex, else the finish end's; the
  // index is signed so that a list of 0 or 1 values gives no index inside it.
  const int index = !vertices.isEmpty() && point.isEqualTo(vertices.first()) ? 1 : segmentValueCount() - 2;
  return valueListAt(index) != nullptr ? (*segmentValueList_)[index] : 0.0;
}
