// MoRcBarDefinition: the bend rule. From the given points it computes the rounded length of
// every segment (bend allowances included), the second points that realise them, the end
// lengths and the rounding of the total length. The rounding quirks are kept as stored
// drawings rely on them: the x1000 pre-rounding (a straight 1000 becomes 1000.001) and the
// three-decimal test of whether a ratio "has decimals".
//
// The bend rule (recalcBends) and the end lengths (recalcEndLengths). The ×1000 pre-rounding is kept on purpose (a
// straight 1000 becomes 1000.001 with a step of 5), as is the three-decimal test of "has decimals". A rounding step
// that is not positive leaves a length unrounded.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <numbers>
#include <vector>

#include "common/geometry/ArcHelpers.h"
#include "common/units/SettingsAccess.h"
#include "concrete/bar/definition/MoRcBarDefinitionRecord.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "concrete/bar/detail/PlainSegmentLength.h"
#include "concrete/bar/shapes/WholeNumbers.h"
#include "ge/AcGeLine3d.h"
#include "interfaces/settings/FQDataBar.h"

using bar_detail::ArcThrough;
using bar_detail::SegmentStarts;
using bar_detail::StartsArc;
using bar_detail::Sweep;

Adesk::Boolean HasFractionAt3Decimals(double x) {
  if (!std::isfinite(x)) return Adesk::kFalse;
  // The value rounded to three decimals, exactly as "%.3f" writes it (without the locale).
  char text[400];
  const std::to_chars_result written = std::to_chars(text, text + sizeof text, x, std::chars_format::fixed, 3);
  if (written.ec != std::errc()) return Adesk::kFalse;
  const char* const end = written.ptr;
  const char* point = std::find(static_cast<const char*>(text), end, '.');
  return std::any_of(point, end, [](char digit) { return digit != '.' && digit != '0'; }) ? Adesk::kTrue
                                                                                                  : Adesk::kFalse;
}

// Every finite key is met in ascending order of index; the later index it takes its value to is
// the least one still waiting among the keys within the tolerance, which form one run of the
// keys sorted (their difference from the key grows with them, rounding included). A tree of the
// least waiting index over the sorted keys answers each in logarithmic time. A key that is not
// finite equals no other within the tolerance.
AcGeDoubleArray EqualiseRepeatedValues(const AcGeDoubleArray& keys, const AcGeDoubleArray& values) {
  constexpr double kTolerance = 1e-7;
  constexpr int kNone = std::numeric_limits<int>::max();
  AcGeDoubleArray result(values);
  const int count = keys.length();
  if (count != values.length()) return result;
  std::vector<int> sorted;
  for (int i = 0; i < count; ++i) {
    if (std::isfinite(keys.at(i))) sorted.push_back(i);
  }
  std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return keys.at(a) < keys.at(b); });
  std::vector<size_t> place(static_cast<size_t>(count), sorted.size());
  for (size_t p = 0; p < sorted.size(); ++p) place[static_cast<size_t>(sorted[p])] = p;
  size_t leaves = 1;
  while (leaves < sorted.size()) leaves *= 2;
  std::vector<int> least(2 * leaves, kNone);
  for (size_t p = 0; p < sorted.size(); ++p) least[leaves + p] = sorted[p];
  for (size_t node = leaves - 1; node >= 1; --node) least[node] = std::min(least[2 * node], least[2 * node + 1]);
  for (int i = 0; i < count; ++i) {
    if (place[static_cast<size_t>(i)] == sorted.size()) continue;
    for (size_t node = leaves + place[static_cast<size_t>(i)]; node >= 1; node /= 2) {
      least[node] = node >= leaves ? kNone : std::min(least[2 * node], least[2 * node + 1]);
    }
    const double key = keys.at(i);
    const auto from = std::partition_point(sorted.begin(), sorted.end(),
                                           [&](int j) { return keys.at(j) - key < -kTolerance; });
    const auto to = std::partition_point(from, sorted.end(), [&](int j) { return keys.at(j) - key <= kTolerance; });
    int later = kNone;
    for (size_t low = leaves + static_cast<size_t>(from - sorted.begin()),
                high = leaves + static_cast<size_t>(to - sorted.begin());
         low < high; low /= 2, high /= 2) {
      if ((low & 1) != 0) later = std::min(later, least[low++]);
      if ((high & 1) != 0) later = std::min(later, least[--high]);
    }
    if (later != kNone) result.at(later) = result.at(i);
  }
  return result;
}

double GetBarSettingsDouble() {
  const FQDataBar* settings = CurrentDataBar();
  return settings != nullptr ? settings->minSegmentLength : -1.0;
}

namespace {

constexpr double kPi = std::numbers::pi;
// Half a degree: a vertex direction up to 90.5 degrees from the incoming segment rounds to
// the nearest step, beyond it up.
constexpr double kHalfDegree = 0.008726646259971648;

// value / step rounded by `round` when the ratio has decimals; a step that is not positive
// leaves the value as it is.
template <class Round>
double RoundToStepIfFractional(double value, double step, Round round) {
  if (!(step > 0.0)) return value;
  const double ratio = value / step;
  return HasFractionAt3Decimals(ratio) ? round(ratio) * step : value;
}

double NearestStep(double value, double step) {
  if (!(step > 0.0)) return value;
  return std::floor(value / step + 0.5) * step;
}

AcGeVector3d Unit(const AcGeVector3d& v) { return v.isZeroLength() ? v : v.normal(); }

double XYDistance(const AcGePoint3d& a, const AcGePoint3d& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Where the XY projections of the line through a1, a2 and the line through b1, b2 meet.
bool IntersectXY(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1, const AcGePoint3d& b2,
                 double& x, double& y) {
  const double dax = a2.x - a1.x, day = a2.y - a1.y;
  const double dbx = b2.x - b1.x, dby = b2.y - b1.y;
  const double den = dax * dby - day * dbx;
  if (std::fabs(den) <= 1e-12 * std::hypot(dax, day) * std::hypot(dbx, dby)) return false;
  const double t = ((b1.x - a1.x) * dby - (b1.y - a1.y) * dbx) / den;
  x = a1.x + t * dax;
  y = a1.y + t * day;
  return true;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::recalcBends(Adesk::Boolean keepEnds) {
  if (!vertices_ || vertices_->length() < 2) return status::kTooFewVertices;
  MoRcBarVertexArray& vertices = *vertices_;
  const int n = vertices.length();
  const double D = diameter_;
  auto P = [&](int i) -> const AcGePoint3d& { return vertices.at(i)->point; };
  auto Q = [&](int i) -> AcGePoint3d& { return vertices.at(i)->secondPoint; };
  auto arc = [&](int i) { return i >= 0 && StartsArc(vertices, i); };

  for (int i = 0; i < n; ++i) Q(i) = P(i);

  // The unrounded lengths; one that cannot be measured is left out.
  segmentLengths_.setLogicalLength(0);
  // The arc flags stay as they are below: one walk gives every segment's first vertex.
  const SegmentStarts starts(vertices);
  const bar_detail::SegmentLengthInputs inputs{*this, vertices_.get(), segmentLengths_,
                                               shapeFlag_, version_, diameter_};
  for (int s = 0, count = segmentCount(); s < count; ++s) {
    const double L = bar_detail::PlainSegmentLength(inputs, s, starts.of(s), /*stored=*/Adesk::kFalse);
    if (L > 0.0 || std::fabs(L) < 1e-6) segmentLengths_.append(L);
  }
  const AcGeDoubleArray unrounded(segmentLengths_);
  AcGeDoubleArray newLengths;

  const double stepS = endLengthStep_;
  const double stepA = segmentLengthStep_;
  const bool fineStep = std::fabs(stepS * 1000.0 - 1.0) <= 1e-4;
  const bool closed = shapeCode_ > -1;
  const int first = arc(0) ? 2 : 1;

  if (n == 2 || (n == 3 && arc(0))) {
    double L = Q(1).distanceTo(Q(0));
    double A = 0.0;
    if (n == 3) {
      const AcGeCircArc3d bend = ArcThrough(Q(0), Q(1), Q(2));
      A = Sweep(bend) * bend.radius();
      if (!fineStep) A = std::floor(A * 1000.0 + 1.0) / 1000.0;
      A = RoundToStepIfFractional(A, stepS, [](double r) { return std::floor(r); });
    }
    // A straight bar of shape 23 whose two bent ends point away from it rounds up.
    const AcGeVector3d v = Q(1) - Q(0);
    const bool roundUp = shapeNumber_ == 23 && n == 2 && firstDirection_.isParallelTo(v) &&
                         secondDirection_.isParallelTo(v) && ends_[0].type != 0 && ends_[1].type != 0 &&
                         !firstDirection_.isCodirectionalTo(v) && !secondDirection_.isCodirectionalTo(-v);
    if (roundUp) {
      if (!fineStep) L = std::ceil(L * 1000.0 + 1.0) / 1000.0;
      L = RoundToStepIfFractional(L, stepS, [](double r) { return std::ceil(r); });
    } else {
      if (!fineStep) L = std::floor(L * 1000.0 + 1.0) / 1000.0;
      L = RoundToStepIfFractional(L, stepS, [](double r) { return std::floor(r); });
    }
    newLengths.append(n == 3 ? A : L);
    Q(1) = Q(0) + L * Unit(Q(1) - Q(0));
  } else {
    const AcGeTol byDiameter(D, D);
    int s = 0;
    double gamma = 0.0;  // allowance carried from the previous bend
    double sigma0 = 0.0;
    double sigma = 0.0;
    double alpha0 = 0.0;
    for (int j = first; j <= n - 1; ++j) {
      if (closed && j == n - 2 && j > 1 && arc(j - 2)) {
        storeSegmentLengths();
        newLengths = segmentLengths_;
        break;
      }
      AcGeVector3d dIn;
      double step = stepS;
      if (j < 2 || !arc(j - 2)) {
        dIn = Q(j) - Q(j - 1);
      } else {
        ArcOutwardTangent(ArcThrough(Q(j - 2), Q(j - 1), Q(j)), Q(j), dIn);
        step = stepA;
      }
      double L = bar_detail::PlainSegmentLength(inputs, s, starts.of(s), /*stored=*/Adesk::kTrue);

      AcGeVector3d b = vertices.at(j)->direction;
      if (closed && j == n - 1 && b.isZeroLength()) b = vertices.at(0)->direction;
      if (j == n - 1 && b.isZeroLength()) b = secondDirection_;

      if (b.isZeroLength()) {
        const double L0 = L;
        double E = 0.0;
        if (shapeFlag_ == 0 && first == 1) {
          if (j == first) {
            if (ends_[0].type == 0) {
              if (firstDirectionValue_ < 1e-10) E = D / 2.0;
              if (arc(j)) E = 0.0;
            } else {
              if (firstDirectionValue_ < 1e-10) E = D;
              if (arc(j)) E -= D / 2.0;
            }
          } else if (j == n - 1) {
            const bool arcBefore = j > 2 && arc(j - 3);
            if (ends_[1].type == 0) {
              if (secondDirectionValue_ < 1e-10) E = D / 2.0;
              if (arcBefore) E = 0.0;
            } else {
              if (secondDirectionValue_ < 1e-10) E = D;
              if (arcBefore) E -= D / 2.0;
            }
          } else {
            const bool a = arc(j);
            const bool a3 = j > 2 && arc(j - 3);
            E = (a && a3) ? 0.0 : (!a && !a3) ? D : D / 2.0;
          }
          if (!(j > 1 && arc(j - 2))) L += E;
        }
        if (segmentRounding_ == -1) {
          L = RoundToStepIfFractional(L, step, [](double r) { return RoundToInteger(r); });
        } else if (segmentRounding_ == 1) {
          L = RoundToStepIfFractional(L, step, [](double r) { return CeilUnlessWhole(r); });
        } else {
          L = NearestStep(L, step);
        }
        newLengths.append(L);
        L = L0 - gamma;
      } else {
        const double alpha = dIn.angleTo(b);
        double delta = 0.0;
        const bool throughBend = j < n - 1 || closed;
        if (throughBend) {
          bool parallel = false;
          const int k = j < n - 1 ? j + 1 : 1;
          AcGeVector3d dOut;
          if (!arc(j)) {
            dOut = Q(k) - Q(j);
            if (dOut.length() < 2.0 * D && k + 1 < n) dOut = Q(k + 1) - Q(j);
            parallel = dOut.length() < 2.0 * D || dIn.isParallelTo(dOut, byDiameter);
          } else if (j + 2 < n) {
            ArcOutwardTangent(ArcThrough(Q(j), Q(j + 1), Q(j + 2)), Q(j), dOut);
            dOut = -dOut;
          }
          if (shapeFlag_ == 0) {
            const double beta = dIn.angleTo(dOut);
            if (sigma0 == 0.0) {
              alpha0 = beta;
              const double p = vertices.at(j - first)->direction.dotProduct(dOut);
              sigma0 = sigma = std::fabs(p) >= 1e-6 ? (p >= 0.0 ? -1.0 : 1.0) : 0.0;
              if (closed && j == first) {
                const AcGeVector3d a = Q(j) - Q(j - 1);
                AcGeVector3d closing = Q(j - 1) - Q(n - 2);
                if (closing.length() < 2.0 * D && n >= 3) closing = Q(j - 1) - Q(n - 3);
                parallel = closing.length() < 2.0 * D || closing.isParallelTo(a, byDiameter);
                gamma = parallel ? 0.0 : std::tan(closing.angleTo(a) / 2.0) * D / 2.0 * sigma;
              }
            } else {
              const double halfPi = kPi / 2.0;
              if (std::fabs(beta - halfPi) < 1e-6 || std::fabs(alpha0 - halfPi) < 1e-6) {
                sigma = sigma0;
              } else if ((beta > halfPi && alpha0 < halfPi) || (alpha0 > halfPi && beta < halfPi)) {
                sigma = -sigma0;
              } else {
                sigma = sigma0;
              }
            }
            if (dIn.isParallelTo(dOut, byDiameter)) parallel = true;
            delta = parallel ? 0.0 : std::tan(beta / 2.0) * D / 2.0 * sigma;
            if (std::fabs(delta) > 2.0 * D) delta = 0.0;
            if (std::fabs(gamma) > 2.0 * D) gamma = 0.0;
            L += delta + gamma;
          }
        } else {
          if (std::fabs(gamma) > 2.0 * D) gamma = 0.0;
          L += gamma;
        }
        if (!fineStep) L = std::floor(L * 1000.0 + 0.9) / 1000.0;
        if (alpha - kHalfDegree <= kPi / 2.0) {
          L = RoundToStepIfFractional(L, step, [](double r) { return RoundToInteger(r); });
        } else {
          L = RoundToStepIfFractional(L, step, [](double r) { return std::ceil(r); });
        }
        newLengths.append(L);
        if (shapeFlag_ == 0) {
          if (throughBend) {
            if (std::fabs(delta) > 2.0 * D) delta = 0.0;
            if (std::fabs(gamma) > 2.0 * D) gamma = 0.0;
            L -= delta + gamma;
            gamma = delta;
          } else {
            if (std::fabs(gamma) > 2.0 * D) gamma = 0.0;
            L -= gamma;
          }
        }
      }

      // Placement of the vertex that realises the length.
      const AcGePoint3d before = Q(j);
      if (j < 2 || !arc(j - 2)) {
        Q(j) = Q(j - 1) + L * Unit(Q(j) - Q(j - 1));
      } else if (!arc(j)) {
        ArcMidPoint(ArcThrough(Q(j - 2), Q(j - 1), Q(j)), Q(j - 1));
      }
      const AcGeVector3d shift = Q(j) - before;

      // Carry the shift through the arcs that follow.
      int k = j;
      while (k + 1 < n && (arc(k) || (k < n - 4 && arc(k + 1)))) {
        if (!arc(k)) {
          Q(k + 1) += shift;
        } else {
          Q(k + 1) += shift;
          if (k + 2 < n) Q(k + 2) += shift;
          k += 1;
        }
        k += 1;
      }
      if (k < n - 1) {
        Q(k + 1) += shift;
        if (shift.z > 1e-10) {
          for (int m = k + 2; m <= n - 1; ++m) Q(m) += shift;
        }
      }
      // Keep the next corner on its line.
      if (k < n - 2 && XYDistance(Q(k), Q(k + 1)) > 1e-6 && XYDistance(P(k + 1), P(k + 2)) > 1e-6) {
        double x = 0.0, y = 0.0;
        if (IntersectXY(Q(k), Q(k + 1), P(k + 2), P(k + 1), x, y)) {
          Q(k + 1).x = x;
          Q(k + 1).y = y;
        }
      }
      if (arc(j)) j += 1;
      s += 1;
    }
  }

  segmentLengths_ = EqualiseRepeatedValues(unrounded, newLengths);
  if (!keepEnds) recalcEndLengths();

  // A closed shape meets again where its last and first segments cross.
  if (closed && !Q(0).isEqualTo(Q(n - 1))) {
    AcGePoint3d meet;
    if (AcGeLine3d(Q(n - 2), Q(n - 1)).intersectWith(AcGeLine3d(Q(0), Q(1)), meet) && !isOpenShape()) {
      Q(n - 1) = meet;
      Q(0) = meet;
    }
  }

  // Anchoring shift: a shape fixed at one or two vertices is moved back onto them.
  int count = 0;
  int anchor = -1;
  maxOffset_ = AcGeVector3d::kIdentity;
  for (int i = 0; i < n; ++i) {
    bool atStart = false, atEnd = false;
    if (i == 0 && !firstDirection_.isZeroLength()) {
      ++count;
      atStart = true;
    } else if (i == n - 1 && !secondDirection_.isZeroLength()) {
      ++count;
      atEnd = true;
    }
    if (i > 0 && vertices.at(i - 1)->lengthValue > 1e-10) atStart = true;
    if (i < n - 1 && vertices.at(i)->lengthValue > 1e-10) {
      ++count;
      atEnd = true;
    }
    if (atStart || atEnd) anchor = i;
    if ((Q(i) - P(i)).length() > maxOffset_.length()) maxOffset_ = Q(i) - P(i);
  }
  if (n == 5 && closed) {
    maxOffset_ = -maxOffset_ / 2.0;
  } else if (count < 1 || count > 2 || anchor < 0) {
    maxOffset_ = AcGeVector3d::kIdentity;
  } else {
    maxOffset_ = P(anchor) - Q(anchor);
  }
  if (!maxOffset_.isZeroLength()) {
    for (int i = 0; i < n; ++i) Q(i) += maxOffset_;
  }
  return Acad::eOk;
}

void MoRcBarDefinition::recalcEndLengths() {
  const double D = diameter_;
  const double stepS = endLengthStep_;
  const int mask = (ends_[0].type > 0 ? 1 : 0) | (ends_[1].type > 0 ? 2 : 0);
  double total = length(/*rounded=*/Adesk::kTrue, /*withEnds=*/Adesk::kFalse, /*oneVariant=*/Adesk::kFalse, 0);

  double allowance[2] = {0.0, 0.0};
  for (int e = 0; e < 2; ++e) {
    if ((mask & (1 << e)) == 0) {
      // A plain end holds no rounded length of its own, only the surplus of this rounding
      // (below): a recompute that left the last one in place would add them up. Its lengths
      // start from the given ones, as the reader of a record that files them derives them, so
      // that they never keep the surplus of a rounding before (a row of the definition erased
      // since); an older record's stored lengths stay as read.
      ends_[e].roundedLength = 0.0;
      if (version_ >= kBarRecordGivenLengthsVersion) ends_[e].deriveLengths(D);
      continue;
    }
    BarEnd& end = ends_[e];
    end.length = end.givenLength;
    end.lengthInDiameters = end.givenLengthInDiameters;
    if (end.lengthInDiameters >= 0.0) {
      if (end.length < 0.0) end.length = end.lengthInDiameters * D;
    } else {
      end.lengthInDiameters = end.length / D;
    }
    allowance[e] = (end.bendFactor * D / 2.0) * ((kPi - end.angle) - 1.0);
    const double x = end.length + allowance[e];
    end.roundedLength = RoundToStepIfFractional(x, stepS, [](double r) { return std::ceil(r); });
    end.length = end.roundedLength - allowance[e];
    total += end.roundedLength;
  }

  const double unroundedTotal = total;
  total = RoundToStepIfFractional(total, totalLengthStep_, [](double r) { return std::ceil(r); });
  if (std::fabs(extraLengthStep_) > 1e-6) total = std::ceil(total / extraLengthStep_) * extraLengthStep_;

  const double surplus = total - unroundedTotal;
  if (surplus <= 1e-10) return;
  auto addTo = [&](int e, double amount) {
    ends_[e].roundedLength += amount;
    ends_[e].length = ends_[e].roundedLength - allowance[e];
  };
  if (mask == 3) {
    if ((surplusMode_ & 1) == 0) {
      addTo(0, surplus / 2.0);
      addTo(1, surplus / 2.0);
    } else {
      const double half = stepS > 0.0 ? std::ceil(surplus / 2.0 / stepS) * stepS : surplus / 2.0;
      if ((surplusMode_ & 2) == 0) {
        addTo(1, half);
        addTo(0, surplus - half);
      } else {
        addTo(0, half);
        addTo(1, surplus - half);
      }
    }
  } else if (mask == 1) {
    addTo(0, surplus);
  } else {
    addTo(1, surplus);
  }
}
