// MoRcBarDefinition: the orientation pair (the shape moved into the frame of its own plane with
// the turn kept in coordSystem, and moved back out), the end directions of a reshaped shape,
// the queries over the variants' segments and the two parts of the name.
#include <cmath>
#include <memory>
#include <new>
#include <vector>

#include "common/errors/MoFqException.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxClass.h"

using bar_detail::StartsArc;

namespace {

constexpr Acad::ErrorStatus kBaseDefinition = Acad::eNotApplicable;  // 2
constexpr double kStepMargin = 1e-6;

// (0, -1, 0) for a negative Y component, else (0, 1, 0).
AcGeVector3d EndSide(const AcGeVector3d& direction) {
  return AcGeVector3d(0.0, direction.y < 0.0 ? -1.0 : 1.0, 0.0);
}

// The frame of the plane through the origin (vertex 0), `first` (vertex 1, on the X axis) and
// `third`: X towards `first`, Z the plane's normal, Y = Z x X. Points that span no plane get
// a Z perpendicular to X; a vertex 1 at the origin gives the world frame.
AcGeMatrix3d ShapeFrame(const AcGePoint3d& first, const AcGePoint3d& third) {
  const AcGeVector3d towardsFirst = first.asVector();
  if (towardsFirst.isZeroLength()) return AcGeMatrix3d::kIdentity;
  const AcGeVector3d xAxis = towardsFirst.normal();
  AcGeVector3d normal = xAxis.crossProduct(third.asVector());
  if (normal.isZeroLength()) normal = xAxis.perpVector();
  const AcGeVector3d zAxis = normal.normal();
  const AcGeVector3d yAxis = zAxis.crossProduct(xAxis);
  return AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis);
}

// The normal of the plane through vertex a (origin), vertex b and the third point of an end.
AcGeVector3d EndPlaneNormal(const MoRcBarDefinition& definition, int a, int b) {
  const MoRcBarVertexArray& vertices = *definition.vertices();
  const int n = vertices.length();
  const int thirdIndex = 2 * b - a;
  const AcGePoint3d third = n < 3 || thirdIndex < 0 || thirdIndex >= n ? definition.referencePoint()
                                                                        : vertices.at(thirdIndex)->point;
  return AcGePlane(vertices.at(b)->point, vertices.at(a)->point, third).normal();
}

}  // namespace

void MoRcBarDefinition::normalizeOrientation(AcGeVector3d* shiftOut) {
  const int n = vertexCount();
  if (n == 0) return;
  assertWriteEnabled();
  const AcGeVector3d shift = AcGePoint3d::kOrigin - vertices_->at(0)->point;
  for (int i = 0; i < n; ++i) vertices_->at(i)->point += shift;
  if (shiftOut != nullptr) *shiftOut = shift;
  if (n == 1) return;
  if (n == 2) referencePoint_ += shift;
  const AcGePoint3d third = n >= 3 ? vertices_->at(2)->point : referencePoint_;

  const AcGeMatrix3d frame = ShapeFrame(vertices_->at(1)->point, third);
  const AcGeMatrix3d intoFrame = frame.inverse();
  for (int i = 0; i < n; ++i) {
    MoRcBarVertex* vertex = vertices_->at(i);
    vertex->point.transformBy(intoFrame);
    vertex->direction.transformBy(intoFrame);
  }
  if (n == 2) {
    referencePoint_.transformBy(intoFrame);
    for (BarEnd& end : ends_) end.direction = EndSide(end.direction);
  }
  firstDirection_.transformBy(intoFrame);
  secondDirection_.transformBy(intoFrame);
  coordSystem_ = coordSystem_ * frame;
}

Acad::ErrorStatus MoRcBarDefinition::applyCoordSystem(AcGeVector3d* offset) {
  if (!objectId().isNull()) return status::kRefusedOrUnavailable;
  const int n = vertexCount();
  for (int i = 0; i < n; ++i) {
    MoRcBarVertex* vertex = vertices_->at(i);
    if (offset != nullptr) vertex->point -= *offset;
    vertex->point.transformBy(coordSystem_);
    vertex->direction.transformBy(coordSystem_);
  }
  if (n == 2) {
    referencePoint_.transformBy(coordSystem_);
    for (BarEnd& end : ends_) {
      if (end.type != 0) end.direction.transformBy(coordSystem_);
      end.direction = EndSide(end.direction);
    }
  }
  firstDirection_.transformBy(coordSystem_);
  secondDirection_.transformBy(coordSystem_);
  coordSystem_ = AcGeMatrix3d::kIdentity;
  return Acad::eOk;
}

Adesk::Boolean MoRcBarDefinition::isEndPlaneFlipped(const MoRcBarDefinition* other, int endVertex,
                                                    int nextVertex) const {
  if (other == nullptr || other->vertexCount() != vertexCount()) return Adesk::kFalse;
  const int n = vertexCount();
  if (endVertex < 0 || endVertex >= n || nextVertex < 0 || nextVertex >= n) return Adesk::kFalse;
  const AcGeVector3d mine = EndPlaneNormal(*this, endVertex, nextVertex);
  const AcGeVector3d theirs = EndPlaneNormal(*other, endVertex, nextVertex);
  return mine.isCodirectionalTo(theirs) ? Adesk::kFalse : Adesk::kTrue;
}

void MoRcBarDefinition::flipEndDirections(MoRcBarDefinition* other) const {
  const int n = vertexCount();
  if (other == nullptr || n < 2) return;
  const int endVertices[2][2] = {{0, 1}, {n - 1, n - 2}};
  for (int i = 0; i < 2; ++i) {
    if (ends_[i].type <= 0 || !isEndPlaneFlipped(other, endVertices[i][0], endVertices[i][1])) continue;
    other->assertWriteEnabled();
    other->ends_[i].direction = AcGeVector3d(0.0, -ends_[i].direction.y, 0.0);
  }
}

Adesk::Boolean MoRcBarDefinition::segmentMovesInVariants(Adesk::Int32 segment) const {
  if (variants_ == nullptr) return Adesk::kFalse;
  const int n = vertexCount();
  for (const std::unique_ptr<BarVariant>& variant : *variants_) {
    if (variant == nullptr || variant->vectors.length() < n) continue;
    const AcGeVector3dArray& v = variant->vectors;
    int k = 0;
    for (int j = 1; j < n; ++j) {
      if (StartsArc(*vertices_, j - 1)) continue;  // an arc counts once, as its second step
      const bool moves = !v[j - 1].isEqualTo(AcGeVector3d::kIdentity) || !v[j].isEqualTo(AcGeVector3d::kIdentity);
      if (moves && k == segment) return Adesk::kTrue;
      ++k;
    }
  }
  return Adesk::kFalse;
}

Acad::ErrorStatus MoRcBarDefinition::getVariantSegmentTable(AcArray<Adesk::Int32>& out) const {
  out.removeAll();
  const AcRxClass* base = acrxFindClass(L"MoRcBarBaseDefinition");
  if (base != nullptr && isKindOf(base)) return kBaseDefinition;
  const int segments = segmentCount();
  for (int i = 0; i < segments; ++i) out.append(0);
  if (!isVariable()) return Acad::eOk;

  const int variantTotal = std::max(0, static_cast<int>(getVariableParams(nullptr, nullptr)));
  double step = 0.0;
  getValueTriple(nullptr, &step, nullptr);
  const double tolerance = step - kStepMargin;
  // lengths[i][j]: segment i in variant j; the last column marks constant (-1) or varying (1).
  std::vector<std::vector<double>> lengths;
  try {
    lengths.assign(static_cast<std::size_t>(segments), std::vector<double>(variantTotal + 1, 0.0));
  } catch (const std::bad_alloc&) {
    return Acad::eOutOfMemory;
  }
  for (int j = 0; j < variantTotal; ++j) {
    try {
      const MoRcBarDefinition variantShape(*this, j);
      if (variantShape.segmentCount() != segments) continue;
      for (int i = 0; i < segments; ++i) lengths[i][j] = variantShape.segmentLength(i, Adesk::kTrue, -1);
    } catch (const MoRcException&) {
      // A variant that cannot be built leaves its column at 0.
    }
  }
  for (int i = 0; i < segments; ++i) {
    lengths[i][variantTotal] = -1.0;
    for (int j = 1; j < variantTotal; ++j) {
      if (std::fabs(lengths[i][j] - lengths[i][0]) >= tolerance) lengths[i][variantTotal] = 1.0;
    }
  }
  Adesk::Int32 group = 1;
  for (int i = 0; i < segments; ++i) {
    if (lengths[i][variantTotal] < 0.0 || out[i] != 0) continue;
    out[i] = group;
    for (int p = i + 1; p < segments; ++p) {
      if (lengths[p][variantTotal] < 0.0 || out[p] != 0) continue;
      bool alike = true;
      for (int j = 0; j < variantTotal && alike; ++j) alike = std::fabs(lengths[i][j] - lengths[p][j]) < tolerance;
      if (alike) out[p] = group;
    }
    ++group;
  }
  return Acad::eOk;
}

Adesk::Boolean MoRcBarDefinition::isFlagByteClear() const { return flagByte_ == 0; }

// ---- the two parts of the name, split at the first ";" ----

const wchar_t* MoRcBarDefinition::nameFirstPart() {
  const std::wstring whole = name_.value_or(L"");
  const std::size_t separator = whole.find(L';');
  nameFirstPartBuffer_ = separator == std::wstring::npos ? whole : whole.substr(0, separator);
  return nameFirstPartBuffer_->c_str();
}

const wchar_t* MoRcBarDefinition::nameSecondPart() {
  const std::wstring whole = name_.value_or(L"");
  const std::size_t separator = whole.find(L';');
  nameFirstPartBuffer_ = separator == std::wstring::npos ? whole : whole.substr(separator + 1);
  return nameFirstPartBuffer_->c_str();
}
