// MoRcBarDefinition: the end adjustment check (segments too short for the bar settings or for
// the bends at their ends), the outward start direction, the variant list operations and the
// mean length of a variable definition over the bar rows that use it.
#include <cmath>
#include <vector>

#include "concrete/bar/definition/BarDefinitionUsers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/detail/PlainSegmentLength.h"
#include "concrete/bar/detail/SplitGeometry.h"

namespace {

// Bends whose tan(theta / 2) lies below this add no setback.
constexpr double kSmallestBendTangent = 0.001;
// A minimal segment length counts only above this.
constexpr double kSmallestMinimalLength = 1e-10;

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::checkSegmentLengths(Adesk::Boolean rounded, int* vertexOut,
                                                         int* segmentOut) const {
  const double minLength = GetBarSettingsDouble();
  const bool warningsOn = (warningMask_ & kWarnSegmentShort) != 0;
  Acad::ErrorStatus status = Acad::eOk;
  auto report = [&](Acad::ErrorStatus finding, int vertex, int segment) {
    status = finding;
    if (vertexOut != nullptr) *vertexOut = vertex;
    if (segmentOut != nullptr) *segmentOut = segment;
  };
  const int n = vertexCount();
  auto at = [&](int k) -> const AcGePoint3d& {
    return rounded ? vertices_->at(k)->secondPoint : vertices_->at(k)->point;
  };

  bool hasPrevious = false;
  bool previousArc = false;
  double previousLength = 0.0;
  double previousSetback = 0.0;
  AcGeVector3d previousVector;
  const bar_detail::SegmentLengthInputs inputs{*this, vertices_.get(), segmentLengths_,
                                               shapeFlag_, version_, diameter_};
  int s = 0;
  for (int i = 0; i < n; ++i, ++s) {
    const int stepStart = i;
    double length = 0.0;
    bool arc = false;
    AcGeVector3d vector;
    if (i + 1 < n) {
      // The loop walks the segments itself: segment s starts at vertex i.
      length = bar_detail::PlainSegmentLength(inputs, s, i, rounded);
      if (minLength > kSmallestMinimalLength && length < minLength && warningsOn) {
        report(status::kSegmentShort, i, s);
      }
      if (i < n - 2 && vertices_->at(i)->arcStart) {
        arc = true;
        ++i;  // past the arc's middle vertex
      } else {
        vector = at(i + 1) - at(i);
      }
    }
    double setback = 0.0;
    if (hasPrevious && !previousArc && !arc) {
      if (stepStart + 1 < n && !vector.isZeroLength() && !previousVector.isZeroLength()) {
        const double halfAngleTangent = std::tan(vector.angleTo(-previousVector) / 2.0);
        if (halfAngleTangent >= kSmallestBendTangent) {
          setback = vertices_->at(stepStart)->halfBend / halfAngleTangent;
        }
      }
      if (previousLength < previousSetback + setback && warningsOn) {
        report(status::kSegmentTooShortForBends, stepStart, s - 1);
      }
    }
    hasPrevious = true;
    previousArc = arc;
    previousLength = length;
    previousSetback = setback;
    previousVector = vector;
  }
  return status;
}

void MoRcBarDefinition::startDirection(AcGeVector3d& out, int variantIndex) const {
  out = AcGeVector3d::kXAxis;
  if (vertexCount() < 3 || !vertices_->at(0)->arcStart) return;
  AcGeVector3d offsets[3];
  if (variantIndex != -1 && variants_ != nullptr && variantIndex >= 0 &&
      static_cast<std::size_t>(variantIndex) < variants_->size()) {
    const BarVariant* variant = (*variants_)[static_cast<std::size_t>(variantIndex)].get();
    if (variant != nullptr) {
      for (int k = 0; k < 3 && k < variant->vectors.length(); ++k) offsets[k] = variant->vectors.at(k);
    }
  }
  const AcGePoint3d start = vertices_->at(0)->secondPoint + offsets[0];
  const AcGeCircArc3d arc(start, vertices_->at(1)->secondPoint + offsets[1], vertices_->at(2)->secondPoint + offsets[2]);
  AcGeLine3d tangent;
  if (arc.tangent(start, tangent)) out = -tangent.direction();
}

void MoRcBarDefinition::setVariants(const BarVariantList* variants) {
  deleteVariants();
  if (variants != nullptr && !variants->empty()) copyVariants(variants);
}

void MoRcBarDefinition::rebaseOnFirstVariant(AcGeVector3d& shiftOut) {
  if (!vertices_ || variants_ == nullptr) return;
  const int n = vertices_->length();
  for (const auto& variant : *variants_) {
    if (variant != nullptr && variant->vectors.length() != n) return;
  }
  if (variants_->empty() || n == 0 || variants_->front() == nullptr) return;
  assertWriteEnabled();
  const AcGeVector3dArray first = variants_->front()->vectors;
  const AcGePoint3d start = vertices_->at(0)->point + first.at(0);
  const AcGeVector3d base = vertices_->at(0)->point.asVector() + first.at(0);
  for (int j = 0; j < n; ++j) {
    vertices_->at(j)->transformBy(AcGeMatrix3d::translation(first.at(j) - base));
  }
  for (std::size_t v = 1; v < variants_->size(); ++v) {
    BarVariant* later = (*variants_)[v].get();
    if (later == nullptr) continue;
    for (int j = 0; j < n; ++j) later->vectors.at(j) -= first.at(j);
  }
  for (int j = 0; j < n; ++j) variants_->front()->vectors.at(j) = AcGeVector3d::kIdentity;
  shiftOut = vertices_->at(0)->point - start;
}

Adesk::Boolean MoRcBarDefinition::endNeighbourDirections(AcGeVector3d& first, AcGeVector3d& second) const {
  const int n = vertexCount();
  if (n < 2) return Adesk::kFalse;
  auto P = [this](int k) -> const AcGePoint3d& { return vertices_->at(k)->point; };
  if (n >= 3) {
    first = P(2) - P(1);
    second = P(n - 3) - P(n - 2);
  } else {
    first = referencePoint_ - P(1);
    second = referencePoint_ - P(0);
  }
  return Adesk::kTrue;
}

// The mean over the bars of the rows of the length of each bar's variant. A variant whose length
// the doubles cannot hold (vectors far beyond the bar, finite as each is) is not measured, as a
// bar without a variant is not: its length would make the mean, and the end lengths made of it,
// not finite, which no save writes.
double MoRcBarDefinition::averageVariantLength() const {
  const Adesk::Int32 variantCount = getVariableParams(nullptr, nullptr);
  if (variantCount == 0) return -1.0;
  AcGeDoubleArray lengths;
  for (Adesk::Int32 k = 0; k < variantCount; ++k) {
    lengths.append(length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kTrue, /*oneVariant=*/Adesk::kTrue, k));
  }

  double sum = 0.0;
  int count = 0;
  AcDbObjectIdArray owners;
  getOwners(owners);
  std::vector<AcArray<Adesk::Int32>> rows;
  BarDefinitionUsersOf().rowPositionLists(objectId(), owners, rows);
  for (const AcArray<Adesk::Int32>& positions : rows) {
    for (int p = 0; p < positions.length(); ++p) {
      const Adesk::Int32 position = positions.at(p);
      if (position > variantCount - 1) break;
      // A bar without a variant (negative position) has no variant length to add.
      if (position < 0 || !std::isfinite(lengths.at(position))) continue;
      sum += lengths.at(position);
      ++count;
    }
  }
  return count != 0 ? sum / count : 0.0;
}
