// MoRcBarDefinition: the lengths of segments, arcs and the whole bar, the segment count, the
// test whether a segment keeps its length in every variant, and the stored segment lengths.
#include <cmath>
#include <memory>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "concrete/bar/detail/PlainSegmentLength.h"
#include "rx/AcRxClass.h"

using bar_detail::ArcThrough;
using bar_detail::SegmentStarts;
using bar_detail::SegmentStartVertex;
using bar_detail::StartsArc;
using bar_detail::Sweep;

namespace {

constexpr double kNotAvailable = -1.0;

// The spatial definitions measure a straight segment between two codirectional neighbours
// one diameter longer. Their classes come with a later companion; unregistered, no object is
// of their kind.
bool IsSpatialDefinition(const MoRcBarDefinition& definition) {
  for (const ACHAR* name : {L"MoRcBarDefinitionSpatial", L"MoRcBarYardDefinitionSpatial"}) {
    const AcRxClass* spatial = acrxFindClass(name);
    if (spatial != nullptr && definition.isKindOf(spatial)) return true;
  }
  return false;
}

// The variant of a variable definition when it can be measured: present, and holding at least
// one vector per vertex.
const BarVariant* MeasurableVariant(const BarVariantList* variants, int index, int vertexCount) {
  if (variants == nullptr || index < 0 || static_cast<std::size_t>(index) >= variants->size()) return nullptr;
  const BarVariant* variant = (*variants)[static_cast<std::size_t>(index)].get();
  if (variant == nullptr || variant->vectors.length() < vertexCount) return nullptr;
  return variant;
}

}  // namespace

// Without a variant index, or on a definition that is not variable, the definition's own vertices
// are measured. Otherwise the variant's offsets are applied to a copy, which is then asked with
// variant -1, so the call nests only once. The definition itself stays unchanged.
double MoRcBarDefinition::segmentLength(int segment, Adesk::Boolean stored, int variant) const {
  const int n = vertexCount();
  if (variant >= 0 && isVariable() && variants_ != nullptr) {
    if (n == 0) return kNotAvailable;
    const BarVariant* offsets = MeasurableVariant(variants_.get(), variant, n);
    if (offsets == nullptr) return kNotAvailable;
    // The variant's shape on a temporary plain copy.
    auto copy = std::make_unique<MoRcBarDefinition>(*this, nullptr);
    copy->clearVariable();
    copy->applyVariantOffsets(&offsets->vectors);
    copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    return copy->segmentLength(segment, stored, -1);
  }

  const bar_detail::SegmentLengthInputs inputs{*this, vertices_.get(), segmentLengths_,
                                               shapeFlag_, version_, diameter_};
  // Without vertices the start index is -1, and PlainSegmentLength returns on it before it
  // dereferences the null vertex array.
  return bar_detail::PlainSegmentLength(inputs, segment, vertices_ ? SegmentStartVertex(*vertices_, segment) : -1,
                                        stored);
}

// `segment` indexes the stored lengths while `j` is the segment's first vertex; they drift apart
// after an arc, which is one segment over three vertices. With five vertices and an arc starting
// at vertex 1, segments 0, 1 and 2 start at vertices 0, 1 and 3.
double bar_detail::PlainSegmentLength(const SegmentLengthInputs& inputs, int segment, int j, Adesk::Boolean stored) {
  if (j < 0) return kNotAvailable;
  const MoRcBarVertexArray& vertices = *inputs.vertices;
  const int n = vertices.length();
  const double diameter = inputs.diameter;

  if (stored) {
    // A segment past the end of the stored list reads as 0, not as unavailable. The next test
    // turns only clearly negative values into -1: -0.5 is refused, while 0 or -0.0000001 is
    // returned as it is.
    const double value = segment < inputs.storedLengths.length() ? inputs.storedLengths.at(segment) : 0.0;
    if (value <= 0.0 && std::fabs(value) >= 1e-6) return kNotAvailable;
    return value;
  }

  auto point = [&vertices](int i) { return vertices.at(i)->point; };
  if (StartsArc(vertices, j)) {
    // An arc needs vertices j, j + 1 and j + 2, so the last possible start is n - 3.
    if (j > n - 3) return kNotAvailable;
    const AcGeCircArc3d arc = ArcThrough(point(j), point(j + 1), point(j + 2));
    // With shapeFlag 0 the arc is measured half a diameter further out. A sweep of 2 at radius 100
    // and diameter 10 gives 210, with any other flag 200.
    const double radius = inputs.shapeFlag == 0 ? arc.radius() + diameter / 2.0 : arc.radius();
    return Sweep(arc) * radius;
  }
  const double straight = point(j).distanceTo(point(j + 1));
  if (inputs.shapeFlag == 0 && inputs.version > 5 && j > 0 && j + 2 < n && IsSpatialDefinition(inputs.definition)) {
    // Both vectors point away from the segment, so they are codirectional when the neighbours
    // leave on the same side, as in a U. For (0,50), (0,0), (100,0), (100,50) both are (0,50), and
    // with diameter 10 the middle segment measures 110.
    const AcGeVector3d before = point(j - 1) - point(j);
    const AcGeVector3d after = point(j + 2) - point(j + 1);
    const AcGeTol byDiameter(diameter, diameter);
    if (!before.isZeroLength() && !after.isZeroLength() && before.isCodirectionalTo(after, byDiameter)) {
      return straight + diameter;
    }
  }
  return straight;
}

// A single stored length takes precedence over the arc passed in. The computed length uses the
// plain radius, without the half diameter that PlainSegmentLength may add.
double MoRcBarDefinition::arcLength(AcGeCircArc3d arc) const {
  if (segmentLengths_.length() == 1) return segmentLengths_.at(0);
  return Sweep(arc) * arc.radius();
}

Acad::ErrorStatus MoRcBarDefinition::isSegmentConstant(int segment) const {
  if (!isVariable() || variants_ == nullptr || variants_->empty()) return Acad::eInvalidInput;
  // The second variant is the reference; with a single variant it is missing (-1).
  const double reference = segmentLength(segment, /*stored=*/Adesk::kTrue, 1);
  for (std::size_t i = 0; i < variants_->size(); ++i) {
    const double other = segmentLength(segment, /*stored=*/Adesk::kTrue, static_cast<int>(i));
    // Two unavailable lengths are both -1 and count as equal; an unavailable one against a real
    // length is refused.
    if (std::fabs(reference - other) > 1e-10) return status::kRefusedOrUnavailable;
  }
  return Acad::eOk;
}

// Measures `secondPoint`, whereas PlainSegmentLength measures `point` when not asked for the
// stored value. An arc takes two vertex steps but adds one entry, which keeps the list index equal
// to the segment index.
void MoRcBarDefinition::storeSegmentLengths() {
  segmentLengths_.setLogicalLength(0);
  if (!vertices_) return;
  const int n = vertices_->length();
  auto second = [this](int i) { return vertices_->at(i)->secondPoint; };
  for (int j = 0; j < n - 1;) {
    if (StartsArc(*vertices_, j)) {
      if (j > n - 3) break;
      const AcGeCircArc3d arc = ArcThrough(second(j), second(j + 1), second(j + 2));
      segmentLengths_.append(Sweep(arc) * arc.radius());
      j += 2;
    } else {
      segmentLengths_.append(second(j).distanceTo(second(j + 1)));
      j += 1;
    }
  }
}

void MoRcBarDefinition::storeSpatialSegmentLengths() {
  segmentLengths_.setLogicalLength(0);
  const int n = vertexCount();
  if (n == 0) return;
  // One walk finds every segment's first vertex, so the lengths cost one pass over the shape.
  const SegmentStarts starts(*vertices_);
  const bar_detail::SegmentLengthInputs inputs{*this, vertices_.get(), segmentLengths_,
                                               shapeFlag_, version_, diameter_};
  int segment = 0;
  for (int j = 0; j < n; ++j) {
    MoRcBarVertex& vertex = *vertices_->at(j);
    // Copied before the skip below, so arc middles and the last vertex get their second point too.
    vertex.secondPoint = vertex.point;
    const bool arcMiddle = j > 0 && vertices_->at(j - 1)->arcStart;
    if (arcMiddle || j == n - 1) continue;
    // The stored value must not be requested here, since this loop is still filling that list.
    segmentLengths_.append(bar_detail::PlainSegmentLength(inputs, segment, starts.of(segment), /*stored=*/Adesk::kFalse));
    ++segment;
  }
}

// Starts from one segment per vertex pair and takes one off for each arc: five vertices with one
// arc give 4 - 1 = 3. Stepping by two passes over the arc's middle vertex.
int MoRcBarDefinition::segmentCount() const {
  const int n = vertexCount();
  if (n == 0) return 0;
  int count = n - 1;
  for (int i = 0; i < n - 1;) {
    if (StartsArc(*vertices_, i)) {
      --count;
      i += 2;
    } else {
      i += 1;
    }
  }
  return count;
}

double MoRcBarDefinition::length(Adesk::Boolean rounded, Adesk::Boolean withEnds, Adesk::Boolean oneVariant,
                                 int variantIndex) const {
  // The average ignores `rounded`, `withEnds` and `variantIndex`; a caller who wants one variant
  // must set `oneVariant`.
  if (!oneVariant && isVariable()) return averageVariantLength();
  const int n = vertexCount();
  if (variantIndex >= 0 && isVariable() && variants_ != nullptr) {
    if (n == 0) return kNotAvailable;
    const BarVariant* offsets = MeasurableVariant(variants_.get(), variantIndex, n);
    if (offsets == nullptr) return kNotAvailable;
    auto copy = std::make_unique<MoRcBarDefinition>(*this, nullptr);
    // The copy has to stop being variable first: the call below passes `oneVariant` false, which a
    // variable copy would answer with its average.
    copy->clearVariable();
    copy->applyVariantOffsets(&offsets->vectors);
    copy->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
    return copy->length(rounded, withEnds, /*oneVariant=*/Adesk::kFalse, 0);
  }

  double total = 0.0;
  // A bar that is one single arc goes through arcLength, so a lone stored length is used even when
  // `rounded` is false.
  if (n == 3 && StartsArc(*vertices_, 0)) {
    total = arcLength(ArcThrough(vertices_->at(0)->point, vertices_->at(1)->point, vertices_->at(2)->point));
  } else {
    const int segments = segmentCount();
    if (segments > 0) {
      const SegmentStarts starts(*vertices_);
      const bar_detail::SegmentLengthInputs inputs{*this, vertices_.get(), segmentLengths_, shapeFlag_, version_,
                                                   diameter_};
      for (int k = 0; k < segments; ++k) total += bar_detail::PlainSegmentLength(inputs, k, starts.of(k), rounded);
    }
  }
  if (withEnds) {
    for (const BarEnd& end : ends_) {
      // Ends of type 0 or below add nothing.
      if (end.type > 0) total += rounded ? end.roundedLength : end.length;
    }
  }
  return total;
}
