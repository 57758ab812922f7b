// Snap points of a curve path, span by span.
#include "db/entities/detail/CurveSnaps.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLinearEnt3d.h"

namespace cadhost::db::entities {
namespace {

constexpr double kQuarterTurn = std::numbers::pi / 2.0;
// Parameters this close to a span's ends count as on the span.
constexpr double kParamTolerance = 1e-9;

std::vector<const CurveSpan*> spansOfMarker(const CurvePath& path, Adesk::GsMarker marker) {
  std::vector<const CurveSpan*> chosen;
  if (marker > 0) {
    for (const CurveSpan& span : path.spans) {
      if (span.marker == marker) chosen.push_back(&span);
    }
  }
  if (chosen.empty()) {
    for (const CurveSpan& span : path.spans) chosen.push_back(&span);
  }
  return chosen;
}

double lowParam(const CurveSpan& span) { return std::min(span.geStart, span.geEnd); }
double highParam(const CurveSpan& span) { return std::max(span.geStart, span.geEnd); }
bool withinSpan(const CurveSpan& span, double geParam) {
  return geParam >= lowParam(span) - kParamTolerance && geParam <= highParam(span) + kParamTolerance;
}

// A whole circle or ellipse: one closed span with neither ends nor a middle.
bool isWholeTurn(const CurvePath& path) { return path.closed && path.spans.size() == 1; }

void addEnds(const CurvePath& path, const std::vector<const CurveSpan*>& spans, AcGePoint3dArray& points) {
  if (isWholeTurn(path)) return;
  const bool wholePath = spans.size() == path.spans.size();
  for (const CurveSpan* span : spans) {
    points.append(span->curve->evalPoint(span->geStart));
    // Along the whole path each end is the next span's start; only the last end is added,
    // and not for a closed path, whose end is its start.
    if (!wholePath || (span == spans.back() && !path.closed)) points.append(span->curve->evalPoint(span->geEnd));
  }
}

// The parameter halfway along the span's length (by bisection for an ellipse).
double middleParam(const CurveSpan& span) {
  if (dynamic_cast<const AcGeEllipArc3d*>(span.curve.get()) == nullptr) return (span.geStart + span.geEnd) / 2.0;
  double low = lowParam(span);
  double high = highParam(span);
  const double half = span.curve->length(low, high) / 2.0;
  const double start = low;
  for (int step = 0; step < 100 && high - low > 1e-14; ++step) {
    const double mid = (low + high) / 2.0;
    (span.curve->length(start, mid) < half ? low : high) = mid;
  }
  return (low + high) / 2.0;
}

bool centreOf(const CurveSpan& span, AcGePoint3d& centre) {
  if (const auto* arc = dynamic_cast<const AcGeCircArc3d*>(span.curve.get()); arc != nullptr) {
    centre = arc->center();
    return true;
  }
  if (const auto* ellipse = dynamic_cast<const AcGeEllipArc3d*>(span.curve.get()); ellipse != nullptr) {
    centre = ellipse->center();
    return true;
  }
  return false;
}

void addQuadrants(const CurveSpan& span, AcGePoint3dArray& points) {
  AcGePoint3d centre;
  if (!centreOf(span, centre)) return;
  const double low = lowParam(span);
  const double high = highParam(span);
  const auto first = static_cast<long long>(std::ceil((low - kParamTolerance) / kQuarterTurn));
  const auto last = static_cast<long long>(std::floor((high + kParamTolerance) / kQuarterTurn));
  // Four quarter turns at most: a span of a whole turn would otherwise give its start twice.
  for (long long k = first; k <= last && k < first + 4; ++k) {
    points.append(span.curve->evalPoint(static_cast<double>(k) * kQuarterTurn));
  }
}

void addPerpendicularFeet(const CurveSpan& span, const AcGePoint3d& from, AcGePoint3dArray& points) {
  if (const auto* line = dynamic_cast<const AcGeLinearEnt3d*>(span.curve.get()); line != nullptr) {
    const AcGeVector3d along = line->vector();
    const double squared = along.dotProduct(along);
    if (squared <= 0.0) return;
    const double t = (from - line->pointOnLine()).dotProduct(along) / squared;
    if (withinSpan(span, t)) points.append(line->evalPoint(t));
    return;
  }
  if (const auto* arc = dynamic_cast<const AcGeCircArc3d*>(span.curve.get()); arc != nullptr) {
    // The two points of the circle on the line from the centre towards the last point, seen
    // in the arc's plane.
    const AcGeVector3d normal = arc->normal().normal();
    AcGeVector3d toward = from - arc->center();
    toward -= normal * toward.dotProduct(normal);
    if (toward.length() <= 0.0) return;
    toward = toward.normal();
    for (const double sign : {1.0, -1.0}) {
      const AcGePoint3d foot = arc->center() + toward * (sign * arc->radius());
      if (arc->isOn(foot)) points.append(foot);
    }
    return;
  }
  // An elliptical span: its point closest to the last point, where the line meets it square.
  points.append(span.curve->closestPointTo(from));
}

void addNearest(const std::vector<const CurveSpan*>& spans, const AcGePoint3d& pick, AcGePoint3dArray& points) {
  bool found = false;
  AcGePoint3d best;
  double bestDistance = 0.0;
  for (const CurveSpan* span : spans) {
    const AcGePoint3d candidate = span->curve->closestPointTo(pick);
    const double distance = candidate.distanceTo(pick);
    if (!found || distance < bestDistance) {
      found = true;
      best = candidate;
      bestDistance = distance;
    }
  }
  if (found) points.append(best);
}

}  // namespace

Acad::ErrorStatus curveSnapPoints(const CurvePath& path, AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                  const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                  AcGePoint3dArray& snapPoints) {
  const std::vector<const CurveSpan*> spans = spansOfMarker(path, marker);
  switch (mode) {
    case AcDb::kOsModeEnd:
      addEnds(path, spans, snapPoints);
      return Acad::eOk;
    case AcDb::kOsModeMid:
      if (isWholeTurn(path)) return Acad::eOk;
      for (const CurveSpan* span : spans) snapPoints.append(span->curve->evalPoint(middleParam(*span)));
      return Acad::eOk;
    case AcDb::kOsModeCen:
      for (const CurveSpan* span : spans) {
        AcGePoint3d centre;
        if (centreOf(*span, centre)) snapPoints.append(centre);
      }
      return Acad::eOk;
    case AcDb::kOsModeQuad:
      for (const CurveSpan* span : spans) addQuadrants(*span, snapPoints);
      return Acad::eOk;
    case AcDb::kOsModePerp:
      for (const CurveSpan* span : spans) addPerpendicularFeet(*span, lastPoint, snapPoints);
      return Acad::eOk;
    case AcDb::kOsModeNear:
      addNearest(spans, pickPoint, snapPoints);
      return Acad::eOk;
    default:
      return Acad::eNotApplicable;
  }
}

}  // namespace cadhost::db::entities
