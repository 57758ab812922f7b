// Shared helpers of the bar cut drawing tests: a compact line per recorded primitive (the
// geometry and, for circles, the fill) and the drawn points of a cut with their kinds.
#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/RecordingDraw.h"
#include "support/BarCutTestAccess.h"

namespace cutdraw_test {

inline std::string Number(double value) {
  char buffer[32];
  // Rounding noise of the platform's curves (below 1e-9) prints as 0.
  std::snprintf(buffer, sizeof buffer, "%g", std::fabs(value) < 1e-9 ? 0.0 : value);
  return buffer;
}
inline std::string Plane(const AcGePoint3d& p) { return "(" + Number(p.x) + "," + Number(p.y) + ")"; }

// "circle (x,y) r=R filled|hollow", "line (x,y) (x,y) ...", "arc (x,y) (x,y) (x,y)",
// "pline from=F segs=N width=W"; anything else by its kind name.
inline std::string Describe(const cadhost::gi::RecordedPrimitive& primitive) {
  using cadhost::gi::PrimitiveKind;
  std::string text;
  switch (primitive.kind) {
    case PrimitiveKind::kCircle:
      return "circle " + Plane(primitive.center) + " r=" + Number(primitive.radius) +
             (primitive.traits.fillType == kAcGiFillAlways ? " filled" : " hollow");
    case PrimitiveKind::kPolyline:
      text = "line";
      for (const AcGePoint3d& point : primitive.points) text += " " + Plane(point);
      return text;
    case PrimitiveKind::kCircularArcThreePoints:
      text = "arc";
      for (const AcGePoint3d& point : primitive.points) text += " " + Plane(point);
      return text;
    case PrimitiveKind::kPline:
      return "pline from=" + std::to_string(primitive.fromIndex) + " segs=" + std::to_string(primitive.numSegs) +
             " width=" + Number(primitive.pline->vertices.at(primitive.fromIndex).startWidth);
    default:
      return cadhost::gi::primitiveKindName(primitive.kind);
  }
}

inline std::vector<std::string> DisplayList(const cadhost::gi::RecordingDraw& recording) {
  std::vector<std::string> lines;
  for (const auto& primitive : recording.primitives()) lines.push_back(Describe(primitive));
  return lines;
}

using DrawnPoint = std::pair<std::string, int>;  // plane point, kind

inline std::vector<DrawnPoint> DrawnPoints(MoRcBarCut& cut) {
  std::vector<DrawnPoint> points;
  const AcGePoint3dArray& drawn = BarCutTestAccess::drawnPoints(cut);
  const AcArray<Adesk::Int32>& kinds = BarCutTestAccess::drawnPointKinds(cut);
  EXPECT_EQ(drawn.length(), kinds.length());
  for (int i = 0; i < drawn.length() && i < kinds.length(); ++i) points.emplace_back(Plane(drawn[i]), kinds[i]);
  return points;
}

}  // namespace cutdraw_test
