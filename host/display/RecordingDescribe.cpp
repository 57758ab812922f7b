// One-line descriptions of recorded primitives, for test messages and golden logs: fixed
// number format with "." as the decimal point, whatever the locale.
#include <cstdio>
#include <string>

#include "display/RecordingDraw.h"

namespace cadhost::gi {

namespace {

// Six significant digits hide rounding noise: 0.1 + 0.2 gives "0.3", while 1234567 gives
// "1.23457e+06". Values that differ beyond the sixth digit therefore print alike.
std::string number(double value) {
  char buffer[64];
  // Negative zero compares equal to 0.0, so it is replaced here; otherwise it would print as "-0"
  // and two equal results could differ in a golden log.
  std::snprintf(buffer, sizeof buffer, "%.6g", value == 0.0 ? 0.0 : value);
  std::string text = buffer;
  // snprintf takes the decimal point from the C locale. This format writes no grouping separators,
  // so a comma found here can only be the decimal point.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}
std::string point(const AcGePoint3d& p) { return "(" + number(p.x) + "," + number(p.y) + "," + number(p.z) + ")"; }
std::string vector(const AcGeVector3d& v) { return "(" + number(v.x) + "," + number(v.y) + "," + number(v.z) + ")"; }
// Gives one output character per wchar_t, so the length is kept. Control characters such as a
// newline also become '?', which keeps the description on one line.
std::string narrow(const std::wstring& text) {
  std::string result;
  for (wchar_t c : text) result += (c >= 32 && c < 127) ? static_cast<char>(c) : '?';
  return result;
}
// Two points give "[(0,0,0) (1,0,0)]" and an empty list gives "[]".
std::string points(const std::vector<AcGePoint3d>& list) {
  std::string text = "[";
  for (size_t i = 0; i < list.size(); ++i) text += (i ? " " : "") + point(list[i]);
  return text + "]";
}

}  // namespace

// The switch has no default, so compilers that check enum switches can report a kind added without
// a name. A value outside the enum falls through to "?".
const char* primitiveKindName(PrimitiveKind kind) {
  switch (kind) {
    case PrimitiveKind::kCircle: return "circle";
    case PrimitiveKind::kCircleThreePoints: return "circle3p";
    case PrimitiveKind::kCircularArc: return "arc";
    case PrimitiveKind::kCircularArcThreePoints: return "arc3p";
    case PrimitiveKind::kEllipticalArc: return "ellipticalArc";
    case PrimitiveKind::kPolyline: return "polyline";
    case PrimitiveKind::kPolygon: return "polygon";
    case PrimitiveKind::kMesh: return "mesh";
    case PrimitiveKind::kShell: return "shell";
    case PrimitiveKind::kText: return "text";
    case PrimitiveKind::kStyledText: return "styledText";
    case PrimitiveKind::kXline: return "xline";
    case PrimitiveKind::kRay: return "ray";
    case PrimitiveKind::kPline: return "pline";
    case PrimitiveKind::kDraw: return "draw";
    case PrimitiveKind::kPolylineEye: return "polylineEye";
    case PrimitiveKind::kPolygonEye: return "polygonEye";
    case PrimitiveKind::kPolylineDc: return "polylineDc";
    case PrimitiveKind::kPolygonDc: return "polygonDc";
  }
  return "?";
}

// The output leaves out layer, linetype, transform, nesting and clip depth, so two records with
// equal lines may still differ there.
std::string describe(const RecordedPrimitive& p) {
  std::string text = primitiveKindName(p.kind);
  switch (p.kind) {
    case PrimitiveKind::kCircle:
      text += " c=" + point(p.center) + " r=" + number(p.radius) + " n=" + vector(p.normal);
      break;
    case PrimitiveKind::kCircularArc:
      text += " c=" + point(p.center) + " r=" + number(p.radius) + " n=" + vector(p.normal) +
              " start=" + vector(p.direction) + " sweep=" + number(p.sweepAngle) +
              " type=" + std::to_string(p.arcType);
      break;
    case PrimitiveKind::kEllipticalArc:
      text += " c=" + point(p.center) + " n=" + vector(p.normal) + " axes=" + number(p.majorAxis) + "/" +
              number(p.minorAxis) + " angles=" + number(p.startAngle) + "/" + number(p.endAngle) +
              " tilt=" + number(p.tiltAngle);
      break;
    case PrimitiveKind::kText:
    case PrimitiveKind::kStyledText:
      text += " at=" + point(p.center) + " dir=" + vector(p.direction) + " h=" + number(p.height) +
              " wf=" + number(p.widthFactor) + " \"" + narrow(p.text) + "\"";
      break;
    case PrimitiveKind::kPline:
      // The copy is optional, so a record without one prints just the kind and the common tail.
      if (p.pline) {
        text += " vertices=" + std::to_string(p.pline->vertices.size()) +
                " from=" + std::to_string(p.fromIndex) + " segs=" + std::to_string(p.numSegs);
      }
      break;
    case PrimitiveKind::kMesh:
      text += " " + std::to_string(p.rows) + "x" + std::to_string(p.columns);
      break;
    // The drawable is a pointer, whose value changes from run to run, so it is not printed.
    case PrimitiveKind::kDraw:
      break;
    default:
      // Kinds defined by their points end here. For the three-point arc this means that its arc
      // type is not shown.
      text += " " + points(p.points);
      break;
  }
  if (!p.segmentMarkers.empty()) {
    text += " markers=";
    for (size_t i = 0; i < p.segmentMarkers.size(); ++i) text += (i ? "," : "") + std::to_string(p.segmentMarkers[i]);
  }
  text += " color=" + std::to_string(p.traits.color) + " lw=" + std::to_string(static_cast<int>(p.traits.lineWeight)) +
          " fill=" + std::to_string(p.traits.fillType) + " marker=" + std::to_string(p.traits.selectionMarker);
  return text;
}

}  // namespace cadhost::gi
