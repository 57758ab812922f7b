// The extension lines of a bar-row dimension, straight and along an arc.
#include "description/dimension/drawing/ExtensionLines.h"

#include <algorithm>
#include <cmath>

#include "common/geometry/VectorHelpers.h"
#include "ge/AcGeLine3d.h"

namespace {

constexpr double kPi = 3.14159265358979;
constexpr double kTwoPi = 6.28318530717958;

AcGeVector3d Unit(const AcGeVector3d& v) { return v.normal(); }

bool StylesOneOrFive(const ExtLineInputs& in) { return in.rowStyle == 1 || in.rowStyle == 5; }
bool StylesOneOrFiveEveryBar(const ExtLineInputs& in) { return StylesOneOrFive(in) && in.everyBar; }

enum class Layout { kStraight, kArc };

// One extension line (steps 1 to 5 of both layouts); the caller applies the shifts and the
// alignment.
struct Line {
  // Both vectors are measured from start, so moving start carries the far end and the dimension
  // point along with it.
  bool shown = false;
  AcGePoint3d start;
  AcGeVector3d toEnd;
  AcGeVector3d toLine;
};

// Bars must be taken in order with each line appended before the next call: later bars read
// out.starts[0], and the first bar sets concreteReference for the others.
Line LineOfBar(const ExtLineInputs& in, Layout layout, int i, const ExtLineGeometry& out,
               AcGeVector3d& concreteReference) {
  const AcGePoint3d& p = (*in.barPoints)[i];
  const AcGeVector3d& extent = (*in.pointOffsets)[i];
  const AcGeVector3d& d = in.offsetDirection;
  const double b = in.below;
  const double e = in.beyond;
  const double g = in.gap;
  const AcGeVector3d x = in.barAxis;
  const AcGeVector3d y = Unit(PerpendicularXY(x));
  const AcGePoint3d r = (*in.barPoints)[0] + d * in.offsetDistance;

  // The vector from this bar to the dimension line along d. With d (0, 1), offset 500 and bars at
  // (0, 0) and (200, 30), r is (0, 500) and f is (0, 500), then (0, 470).
  const AcGeVector3d f = ProjectVector(r - p, d);
  // The extent counts when it points towards the dimension line.
  const bool extentUsed =
      !extent.isZeroLength(PointTolerance()) && extent.isCodirectionalTo(ProjectVector(f, extent));
  const double distance = extentUsed ? (f - extent).length() : f.length();
  const double across = ProjectVector(f, y).length();

  Line line;
  line.shown = extentUsed ? (distance > g && across > extent.length()) : across > g;
  bool forced = false;
  if (layout == Layout::kStraight) {
    forced = StylesOneOrFiveEveryBar(in) || in.concreteOption;
  } else if (StylesOneOrFiveEveryBar(in) && in.positionFlags != nullptr) {
    // Entry p of the flags belongs to position p; a position beyond them counts as shown.
    const Adesk::Int32 position = in.firstIndex + i;
    forced = position >= 0 && position < in.positionFlags->length() && (*in.positionFlags)[position] == 0;
  }
  if (forced) line.shown = true;

  // A line that is not drawn still gets an entry, so indexes stay in step and its dimension point
  // remains available.
  if (!line.shown) {
    line.toEnd = ProjectVector(d * in.offsetDistance, y);
    line.toLine = line.toEnd;
    line.start = p;
    return line;
  }
  AcGeVector3d u = Unit(f);
  const bool concrete = layout == Layout::kStraight && in.concreteOption;
  if (distance >= b + e + g || StylesOneOrFiveEveryBar(in) || concrete) {
    // A short line standing before the dimension line.
    line.toEnd = u * (b + e);
    if (concrete) {
      if (i == 0) {
        concreteReference = line.toEnd;
      } else if (!line.toEnd.isCodirectionalTo(concreteReference)) {
        line.toEnd = -line.toEnd;
        // The start is set back along u below, so u has to turn together with toEnd.
        u = -u;
      }
    }
    // Subtracting a moves the start sideways by the part of the extent that lies across d; an
    // extent parallel to d moves nothing.
    const AcGeVector3d a = extentUsed ? ProjectVector(extent, d) - extent : AcGeVector3d::kIdentity;
    line.start = p + f - u * b - a;
    if (layout == Layout::kStraight && StylesOneOrFive(in) && i > 0) {
      // Keeps the start's place along X but puts it level with the first start.
      line.start = out.starts[0] + ProjectVector(line.start - out.starts[0], x);
    }
  } else if (layout == Layout::kStraight) {
    // The line runs from the bar up to the dimension line.
    const AcGePoint3d o = extentUsed ? p + extent : p;
    // With 25 left to the dimension line, g 5 and e 10, the line starts 5 off the bar and is 30
    // long, 20 of it before the dimension line. When no more than g is left, it starts on the
    // dimension line and only the part beyond remains.
    const AcGeVector3d rest = ProjectVector(r - o, y);
    if (rest.length() > g) {
      line.start = o + u * g;
      line.toEnd = ProjectVector(u * (e + rest.length() - g), d);
    } else {
      line.start = o + rest;
      line.toEnd = ProjectVector(u * e, d);
    }
  } else {
    line.start = p + u * g;
    if (extentUsed) line.start += extent;
    const AcGePoint3d farEnd = p + f + d * e;
    line.toEnd = ProjectVector(farEnd - line.start, d);
  }
  // Never shorter than the part beyond the dimension line.
  if (line.toEnd.length() < e) line.toEnd = Unit(line.toEnd) * e;
  // Taking e off the end puts start + toLine on the dimension line, with e left beyond it.
  line.toLine = Unit(line.toEnd) * (line.toEnd.length() - e);
  return line;
}

// Every far end onto the line through the first far end along X, every dimension point onto
// the line through the first dimension point, and no far end more than e beyond its point.
void Align(const ExtLineInputs& in, const ExtLineGeometry& out, Line& line) {
  const AcGeVector3d& x = in.barAxis;
  const AcGeVector3d v = (line.start + line.toEnd) - (out.starts[0] + out.toEnds[0]);
  // Only the deviation across X is removed, so the bar keeps its place along the line. A first far
  // end at (0, 510) and this one at (200, 500) give v (200, -10), and toEnd grows by 10 in Y.
  line.toEnd -= v - ProjectVector(v, x);
  const AcGeVector3d w = (line.start + line.toLine) - (out.starts[0] + out.toLines[0]);
  line.toLine -= w - ProjectVector(w, x);
  if ((line.toEnd - line.toLine).length() > in.beyond) {
    line.toEnd = line.toLine + Unit(line.toEnd - line.toLine) * in.beyond;
  }
}

// The four lists grow together, so that one index names the same line in each of them.
void Append(ExtLineGeometry& out, const Line& line) {
  out.shown.append(line.shown);
  out.starts.append(line.start);
  out.toEnds.append(line.toEnd);
  out.toLines.append(line.toLine);
}

int MeasuredBars(const ExtLineInputs& in) {
  if (in.barPoints == nullptr || in.pointOffsets == nullptr) return 0;
  return std::min(in.barPoints->length(), in.pointOffsets->length());
}

}  // namespace

// Lines are appended and entry 0 is read as the first bar's, so out has to come in with empty
// lists.
void StraightExtensionLines(const ExtLineInputs& in, ExtLineGeometry& out) {
  const int count = MeasuredBars(in);
  if (count == 0) return;
  AcGeVector3d concreteReference;
  for (int i = 0; i < count; ++i) {
    Line line = LineOfBar(in, Layout::kStraight, i, out, concreteReference);
    // The shift moves the first line itself only where the code after the loop adds no separate
    // entry for it, so it is never applied twice.
    if (in.showsStartShift && i == 0 && !in.everyBar && in.hasSegments && (in.uniformBars || !in.bothRowDrawFlags)) {
      line.start += in.startShift;
    }
    if (i > 0 && (!in.uniformBars || StylesOneOrFiveEveryBar(in))) Align(in, out, line);
    Append(out, line);
  }
  if (in.uniformBars || in.everyBar || !in.bothRowDrawFlags) return;
  if (in.showsStartShift && in.startShift.length() > in.roundingTolerance) {
    // From here on entry i no longer belongs to bar i: three bars with both shifts give five
    // entries, the bars at 1 to 3.
    out.shown.insertAt(0, out.shown[0]);
    out.starts.insertAt(0, out.starts[0] + in.startShift);
    out.toEnds.insertAt(0, out.toEnds[0]);
    out.toLines.insertAt(0, out.toLines[0]);
  }
  if (in.showsEndShift && in.endShift.length() > in.roundingTolerance) {
    out.shown.append(out.shown.last());
    out.starts.append(out.starts.last() + in.endShift);
    out.toEnds.append(out.toEnds.last());
    out.toLines.append(out.toLines.last());
  }
}

void ArcExtensionLines(const ExtLineInputs& in, ExtLineGeometry& out) {
  const int count = MeasuredBars(in);
  AcGeVector3d unused;
  for (int i = 0; i < count; ++i) {
    Line line = LineOfBar(in, Layout::kArc, i, out, unused);
    if (in.showsStartShift && i == 0 && !in.everyBar && in.hasSegments) line.start += in.startShift;
    if (i > 0 && (!in.uniformBars || StylesOneOrFiveEveryBar(in))) Align(in, out, line);
    // The end shift comes after the alignment and moves the start alone, so the dimension point
    // and the far end shift by the same amount.
    if (i == count - 1 && in.showsEndShift && !in.bothRowDrawFlags) line.start += in.endShift;
    Append(out, line);
  }
}

AcGePoint3d CarryOntoArc(AcGeCircArc3d barsArc, const AcGePoint3d& first, const AcGePoint3d& last, bool fullCircle,
                         const AcGeVector3d& offsetDirection, ExtLineGeometry& out) {
  AcGeCircArc3d& arc = out.arc;
  // The parameters are taken on the bars' arc but evaluated on the dimension arc, so both arcs
  // must measure them from the same reference direction.
  const double t1 = barsArc.paramOf(first);
  const double t3 = barsArc.paramOf(last);
  const AcGePoint3d middle = arc.evalPoint((t1 + t3) / 2.0);
  if (fullCircle) {
    // Whole circles that keep their reference directions, so t1 and t3 still name the bars.
    barsArc.set(barsArc.center(), barsArc.normal(), barsArc.refVec(), barsArc.radius(), 0.0, kTwoPi);
    arc.set(arc.center(), arc.normal(), arc.refVec(), arc.radius(), 0.0, kTwoPi);
  }
  const AcGePoint3d centre = arc.center();
  AcGeVector3d v = arc.evalPoint(t1) - centre;
  AcGeVector3d w = arc.evalPoint(t3) - centre;
  double span = v.angleTo(w, AcGeVector3d::kZAxis);
  // Swapping makes the span run counterclockwise from v to w the shorter way: 270 degrees becomes
  // 90 from the other end.
  if (span > kPi) {
    std::swap(v, w);
    span = kTwoPi - span;
  }
  for (int i = 0; i < out.starts.length() && i < out.toLines.length(); ++i) {
    // A dimension point that coincides with its start gives no direction to follow, so the offset
    // direction stands in.
    const AcGeVector3d direction = out.toLines[i].isZeroLength(PointTolerance()) ? offsetDirection : out.toLines[i];
    int found = 0;
    AcGePoint3d g1;
    AcGePoint3d g2;
    if (!arc.intersectWith(AcGeLine3d(out.starts[i], direction), found, g1, g2) || found == 0) {
      continue;  // the direction misses the arc: the start stays
    }
    AcGePoint3d chosen = g1;
    if (found > 1) {
      const double a1 = v.angleTo(g1 - centre, AcGeVector3d::kZAxis);
      const double a2 = v.angleTo(g2 - centre, AcGeVector3d::kZAxis);
      // When both meetings lie within the span, the first one is taken.
      if (a1 <= span) {
        chosen = g1;
      } else if (a2 <= span) {
        chosen = g2;
      } else {
        // Both outside the span: the one angularly nearer to it; on a tie the second.
        const double m1 = std::min(a1 - span, kTwoPi - a1);
        // The distance is measured past w or back to v, whichever is less. With a span of 60
        // degrees, meetings at 100 and 350 are 40 and 10 away, so the second is chosen.
        const double m2 = std::min(a2 - span, kTwoPi - a2);
        chosen = m2 > m1 ? g1 : g2;
      }
    }
    // Only the start moves; both vectors keep their length and direction, so the far end follows.
    out.starts[i] = chosen - out.toLines[i];
  }
  return middle;
}
