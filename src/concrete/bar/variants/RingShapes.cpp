// The ring and spring shapes and records, shared by both bar-definition families.
//
// The DXF readers take a group only when it has its expected code, consume and drop a group of another code, ignore
// the filer's errors there and answer 0; the ring and spring readers answer 0 whatever their refresh says (a warning
// or the vertex limit is the refresh's, not the reader's).
//
// At most ring_limits::kMaxGeneratedVertices (36000: a thousand turns in 10-degree steps) vertices are generated. A
// sweep of 1e300 or a spring of a tiny pitch makes the refresh answer 30 with no vertex at all; the count is known
// before anything is generated. An in-place grip edit that would pass the limit is undone and answers 30; a grip
// edit with a point or a value that is not finite answers 3 at once, changing nothing.
//
// The rounding is skipped when the step is within 1e-6 of 0 (as the plain rounding does), and the diameter is not
// fitted when the unrounded length is 0 or the fitted diameter would not be finite.
#include "concrete/bar/variants/RingShapes.h"

#include <cmath>

#include "base/AcDbResbuf.h"
#include "common/filing/RecordFields.h"
#include "common/units/SettingsAccess.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

namespace ring_shapes {

namespace {

constexpr double kStepUnset = 1e-6;
constexpr double kNoLimit = 1e-10;
constexpr double kThickBar = 20.0;
constexpr double kClampTolerance = 1e-10;
constexpr double kNoPart = 1e-10;
constexpr double kSamePoint = 1e-10;
constexpr double kSameValue = 1e-10;
constexpr double kHalfTurn = 3.14159265358979323846;
constexpr double kFullTurn = 2.0 * kHalfTurn;

bool AllFinite(const AcGeDoubleArray& values) {
  for (int i = 0; i < values.length(); ++i) {
    if (!std::isfinite(values.at(i))) return false;
  }
  return true;
}

// The height of part i: 0 where the lists differ in length.
double PartLengthAt(const AcGeDoubleArray& partLengths, int i) {
  return i < partLengths.length() ? partLengths.at(i) : 0.0;
}

constexpr int kPartCountCode = 280;
constexpr int kPitchCode = 40;
constexpr int kPartLengthCode = 41;

}  // namespace

// ---- geometry ----

MoRcBarVertex* PointVertex(const AcGePoint3d& point) {
  auto* vertex = new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0);
  vertex->secondPoint = point;
  return vertex;
}

std::unique_ptr<MoRcBarVertexArray> RingConstructionPoints(double ringDiameter) {
  auto points = std::make_unique<MoRcBarVertexArray>();
  points->append(PointVertex(AcGePoint3d(-ringDiameter / 2.0, 0.0, 0.0)));
  points->append(PointVertex(AcGePoint3d(ringDiameter / 2.0, 0.0, 0.0)));
  return points;
}

std::unique_ptr<MoRcBarVertexArray> SpringConstructionPoints(double ringDiameter, double height) {
  auto points = std::make_unique<MoRcBarVertexArray>();
  points->append(PointVertex(AcGePoint3d(ringDiameter / 2.0, 0.0, 0.0)));
  points->append(PointVertex(AcGePoint3d::kOrigin));
  points->append(PointVertex(AcGePoint3d(0.0, 0.0, height)));
  return points;
}

void AppendCopies(const MoRcBarVertexArray& points, MoRcBarVertexArray& out) {
  for (int i = 0; i < points.length(); ++i) {
    const MoRcBarVertex& vertex = *points.at(i);
    MoRcBarVertex* copy = PointVertex(vertex.point);
    copy->secondPoint = vertex.secondPoint;
    out.append(copy);
  }
}

bool GenerateArc(double ringDiameter, double sweepAngle, MoRcBarVertexArray& vertices) {
  using ring_limits::kVertexStep;
  if (!std::isfinite(sweepAngle) || !std::isfinite(ringDiameter)) return false;
  // Vertices at 0, 10, 20 ... degrees within the sweep, then one at the sweep itself.
  const double steps = sweepAngle > 0.0 ? std::floor((sweepAngle + kClampTolerance) / kVertexStep) : 0.0;
  if (steps + 2.0 > ring_limits::kMaxGeneratedVertices) return false;

  const double radius = ringDiameter / 2.0;
  double angle = 0.0;
  bool clamped = false;
  for (;;) {
    if (!clamped && angle > sweepAngle + kClampTolerance) {
      angle = sweepAngle;
      clamped = true;
    }
    vertices.append(PointVertex(AcGePoint3d(radius * std::cos(angle), radius * std::sin(angle), 0.0)));
    if (clamped) break;
    angle += kVertexStep;
  }
  // A sweep on the 10-degree grid ends on its own grid vertex.
  const int n = vertices.length();
  if (n >= 2 && vertices.at(n - 1)->point.isEqualTo(vertices.at(n - 2)->point)) vertices.removeLastVertex();
  return true;
}

bool GenerateHelix(const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths, double ringDiameter,
                   MoRcBarVertexArray& vertices) {
  using ring_limits::kVertexStep;
  // The count is known before anything is generated: 36 vertices per turn and part, and one
  // more for each part's clamped end.
  double expected = 0.0;
  for (int i = 0; i < pitches.length(); ++i) {
    const double p = pitches.at(i);
    const double h = PartLengthAt(partLengths, i);
    if (!std::isfinite(p) || !std::isfinite(h)) return false;
    if (p * h < kNoPart) continue;
    expected += std::floor(h / p * (kFullTurn / kVertexStep)) + 2.0;
  }
  if (!std::isfinite(ringDiameter) || !(expected <= ring_limits::kMaxGeneratedVertices)) return false;

  const double radius = ringDiameter / 2.0;
  double start = 0.0;
  double base = 0.0;
  bool first = true;
  AcGePoint3d last;
  for (int i = 0; i < pitches.length() && i < partLengths.length(); ++i) {
    const double p = pitches.at(i);
    const double h = partLengths.at(i);
    if (p * h < kNoPart) continue;
    double a = 0.0;
    bool clamped = false;
    for (;;) {
      const double t = a / kFullTurn * p;
      if (!clamped && t > h) {
        a = h * kFullTurn / p;
        clamped = true;
        continue;
      }
      const AcGePoint3d q(radius * std::cos(start + a), radius * std::sin(start + a), base + t);
      if (first || q.distanceTo(last) > kSamePoint) {
        vertices.append(PointVertex(q));
        first = false;
        last = q;
      }
      if (clamped) break;
      a += kVertexStep;
    }
    start += a;
    base += h;
  }
  return true;
}

double HelixLength(const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths, double ringDiameter) {
  if (pitches.isEmpty() || partLengths.isEmpty() || pitches.length() != partLengths.length()) return 0.0;
  const double radius = ringDiameter / 2.0;
  double total = 0.0;
  for (int i = 0; i < pitches.length(); ++i) {
    const double p = pitches.at(i);
    const double h = partLengths.at(i);
    if (p > kNoPart && h / p > 0.0) total += h / p * kFullTurn * std::sqrt(radius * radius + std::pow(p / kFullTurn, 2));
  }
  return total;
}

double TypedEndsLength(const BarEnd (&ends)[2], bool rounded) {
  double total = 0.0;
  for (const BarEnd& end : ends) {
    if (end.type > 0) total += rounded ? end.roundedLength : end.length;
  }
  return total;
}

double RoundedTo(double length, double step, Rounding rounding) {
  if (std::fabs(step) <= kStepUnset) return length;
  const double steps = length / step;
  const double whole = rounding == Rounding::kDown ? std::floor(steps)
                       : rounding == Rounding::kUp ? std::ceil(steps)
                                                   : std::floor(steps + 0.5);
  const double rounded = whole * step;
  return std::isfinite(rounded) ? rounded : length;
}

double FittedDiameter(double ringDiameter, double rounded, double unrounded) {
  // A ring of no length keeps its diameter.
  if (unrounded == 0.0) return ringDiameter;
  const double fitted = ringDiameter * rounded / unrounded;
  return std::isfinite(fitted) ? fitted : ringDiameter;
}

Acad::ErrorStatus CheckRingLengths(const RingLengthCheck& ring) {
  const double d = ring.barDiameter;
  const double L = ring.ringLength;
  const double maximal = MaxBarLength(d * 1000.0);
  if (maximal > kNoLimit && L > maximal && (ring.warningMask & kWarnTooLong) != 0) return status::kTooLong;
  const double minimal = GetBarSettingsDouble();
  if (minimal > kNoLimit && minimal > L && (ring.warningMask & kWarnSegmentShort) != 0) {
    return status::kSegmentShort;
  }
  const double factor = d < kThickBar ? ring.minBendFactorThin : ring.minBendFactorThick;
  if (factor * d / 2.0 > ring.ringDiameter && (ring.warningMask & kWarnRing) != 0) return status::kRingWarning;
  return Acad::eOk;
}

Acad::ErrorStatus RebuildTube(MoRcBarVertexArray& vertices, double barDiameter, int sides) {
  const int n = vertices.length();
  for (int i = 0; i < n; ++i) {
    vertices.at(i)->points = std::make_unique<AcGePoint3dArray>(sides, 8);
  }
  if (n < 2 || sides <= 0) return Acad::eOk;
  auto P = [&](int i) -> const AcGePoint3d& { return vertices.at(i)->point; };
  const double tolerance = AcGeContext::gTol.equalVector();

  // The first cross-section: a radius across the first segment, turned about it.
  const AcGeVector3d u = P(1) - P(0);
  if (u.length() < tolerance) return status::kNoRingAxis;
  const double across = std::atan2(u.y, u.x) + kHalfTurn / 2.0;
  const AcGeVector3d radius = AcGeVector3d(std::cos(across), std::sin(across), 0.0) * (barDiameter / 2.0);
  MoRcBarVertex& first = *vertices.at(0);
  for (int k = 0; k < sides; ++k) first.points->append(P(0) + radius.rotatedBy(k * 2.0 * kHalfTurn / sides, u));
  first.workVector1 = u.normal();

  for (int i = 1; i < n; ++i) {
    MoRcBarVertex& vertex = *vertices.at(i);
    const AcGeVector3d segment = P(i) - P(i - 1);
    if (segment.length() < tolerance) return status::kNoRingAxis;
    AcGeVector3d normal = segment.normal();
    if (i < n - 1) {
      const AcGeVector3d back = P(i - 1) - P(i);
      const AcGeVector3d forward = P(i + 1) - P(i);
      if (forward.length() < tolerance) return status::kNoRingAxis;
      const AcGeVector3d sum = back.normal() + forward.normal();
      if (sum.length() < tolerance) return status::kNoRingAxis;
      const AcGeVector3d turn = back.crossProduct(forward);
      vertex.workVector2 = AcGeVector3d::kIdentity;
      vertex.workVector3 = AcGeVector3d::kIdentity;
      if (turn.length() < tolerance) return status::kNoRingAxis;
      vertex.workVector2 = sum.normal();
      vertex.workVector3 = turn.normal();
      normal = sum.crossProduct(turn).normal();
    }
    // The previous cross-section carried along the segment onto this vertex's plane.
    const AcGePlane plane(P(i), normal);
    const AcGePoint3dArray& previous = *vertices.at(i - 1)->points;
    for (int k = 0; k < previous.length(); ++k) {
      AcGePoint3d hit;
      if (!plane.intersectWith(AcGeLine3d(previous[k], segment), hit)) return status::kNoRingAxis;
      vertex.points->append(hit);
    }
    vertex.workVector1 = normal;
  }
  return Acad::eOk;
}

// ---- the spring's parts ----

AcGeDoubleArray FiniteCopy(const AcGeDoubleArray* values) {
  AcGeDoubleArray copy;
  if (values == nullptr) return copy;
  for (int i = 0; i < values->length(); ++i) {
    if (std::isfinite(values->at(i))) copy.append(values->at(i));
  }
  return copy;
}

Acad::ErrorStatus EntryOf(const AcGeDoubleArray& list, int index, double* out) {
  if (index < 0 || index >= list.length()) return status::kRefusedOrUnavailable;
  if (out != nullptr) *out = list.at(index);
  return Acad::eOk;
}

Adesk::Int32 ReplaceEntry(AcGeDoubleArray& list, int index, double value) {
  if (index < 0 || index >= list.length() || !std::isfinite(value)) return -1;
  list.at(index) = value;
  return index;
}

Adesk::Int32 PutEntry(AcGeDoubleArray& list, int index, double value) {
  if (list.isEmpty() || !std::isfinite(value)) return -1;
  if (index >= 0 && index < list.length()) {
    list.at(index) = value;
    return index;
  }
  list.append(value);
  return list.length() - 1;
}

double Sum(const AcGeDoubleArray& list) {
  double sum = 0.0;
  for (int i = 0; i < list.length(); ++i) sum += list.at(i);
  return sum;
}

void ScaleToHeight(AcGeDoubleArray& partLengths, double height) {
  const double sum = Sum(partLengths);
  AcGeDoubleArray scaled;
  for (int i = 0; i < partLengths.length(); ++i) scaled.append(partLengths.at(i) / sum * height);
  if (AllFinite(scaled)) partLengths = scaled;
}

bool EqualLists(const AcGeDoubleArray& a, const AcGeDoubleArray& b) {
  if (a.length() != b.length()) return false;
  for (int i = 0; i < a.length(); ++i) {
    if (std::fabs(a.at(i) - b.at(i)) > kSameValue) return false;
  }
  return true;
}

// ---- records ----

bool RingValues::finite() const {
  for (double value : {ringValue1, ringValue2, ringDiameter, rotationAngle, sweepAngle}) {
    if (!std::isfinite(value)) return false;
  }
  return true;
}

RingValues RingValues::withNonFiniteAsZero() const {
  RingValues copy = *this;
  for (double* value :
       {&copy.ringValue1, &copy.ringValue2, &copy.ringDiameter, &copy.rotationAngle, &copy.sweepAngle}) {
    if (!std::isfinite(*value)) *value = 0.0;
  }
  return copy;
}

void RingValues::get(Adesk::Int32* fitDiameterOut, Adesk::Int32* ringFlagOut, double* ringValue1Out,
                     double* ringValue2Out) const {
  if (fitDiameterOut != nullptr) *fitDiameterOut = fitDiameter;
  if (ringFlagOut != nullptr) *ringFlagOut = ringFlag;
  if (ringValue1Out != nullptr) *ringValue1Out = ringValue1;
  if (ringValue2Out != nullptr) *ringValue2Out = ringValue2;
}

Acad::ErrorStatus RingValues::set(const Adesk::Int32* newFitDiameter, const Adesk::Int32* newRingFlag,
                                  const double* newRingValue1, const double* newRingValue2) {
  for (const double* value : {newRingValue1, newRingValue2}) {
    if (value != nullptr && !std::isfinite(*value)) return Acad::eInvalidInput;
  }
  if (newFitDiameter != nullptr) fitDiameter = *newFitDiameter;
  if (newRingFlag != nullptr) ringFlag = *newRingFlag;
  if (newRingValue1 != nullptr) ringValue1 = *newRingValue1;
  if (newRingValue2 != nullptr) ringValue2 = *newRingValue2;
  return Acad::eOk;
}

namespace {

// The ring values, listed once for the filing walkers (common/filing/RecordFields.h). The two
// flags and the first two values come in another order in each form: in DXF the second value
// before the first, as the record has always had them.
template <class Walk, class Values>
void FileRingValues(Walk& walk, Values& values) {
  using namespace rebar::filing;
  constexpr int kFlagCode = 280;
  constexpr int kValueCode = 40;
  walk.dwgOnly([&] {  // the flags as Booleans, read back as 0 or 1
    walk.field(kFlag, values.fitDiameter, kFlagCode);
    walk.field(kFlag, values.ringFlag, kFlagCode);
    walk.field(kDouble, values.ringValue1, kValueCode);
    walk.field(kDouble, values.ringValue2, kValueCode);
  });
  walk.dxfOnly([&] {  // the flags as Int8 groups, as they stand
    walk.field(kInt8, values.ringFlag, kFlagCode);
    walk.field(kInt8, values.fitDiameter, kFlagCode);
    walk.field(kDouble, values.ringValue2, kValueCode);
    walk.field(kDouble, values.ringValue1, kValueCode);
  });
  walk.field(kDouble, values.ringDiameter, kValueCode);
  walk.field(kDouble, values.rotationAngle, kValueCode);
  walk.field(kDouble, values.sweepAngle, kValueCode);
}

}  // namespace

void WriteRingDwg(AcDbDwgFiler* filer, const RingValues& values) {
  rebar::filing::DwgFieldWriter fields(filer);
  FileRingValues(fields, values);
}

// The values are read into values of their own, taken when the whole part reads and is finite.
Acad::ErrorStatus ReadRingDwg(AcDbDwgFiler* filer, RingValues& values) {
  RingValues read;
  rebar::filing::DwgFieldReader fields(filer);
  FileRingValues(fields, read);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  if (!read.finite()) return Acad::eInvalidInput;
  values = read;
  return Acad::eOk;
}

void WriteRingDxf(AcDbDxfFiler* filer, const RingValues& values) {
  rebar::filing::DxfFieldWriter fields(filer);
  FileRingValues(fields, values);
}

Acad::ErrorStatus ReadRingDxf(AcDbDxfFiler* filer, RingValues& values) {
  // Each group is taken when it reads and has its expected code; any other group is consumed
  // and dropped, and its value stays as it was.
  using rebar::filing::DxfFieldReader;
  RingValues read = values;
  DxfFieldReader fields(filer, DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/false,
                                                       DxfFieldReader::AtEnd::kReadOn});
  FileRingValues(fields, read);
  if (!read.finite()) return Acad::eInvalidInput;
  values = read;
  return Acad::eOk;
}

namespace {

// The spring's parts, listed once: the count (none in DXF for no parts), then per part its
// pitch and its height (0 for a height the list lacks).
template <class Walk, class Pitches, class PartLengths>
void FileParts(Walk& walk, Pitches& pitches, PartLengths& partLengths) {
  using namespace rebar::filing;
  walk.listsTogether(kInt16Count<kPartCountCode>, Listed(kDouble, pitches, kPitchCode),
                     Listed(kDouble, partLengths, kPartLengthCode));
}

}  // namespace

void WritePartsDwg(AcDbDwgFiler* filer, const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths) {
  rebar::filing::DwgFieldWriter fields(filer);
  FileParts(fields, pitches, partLengths);
}

// The parts are read into lists of their own, taken when the whole part reads and is finite.
Acad::ErrorStatus ReadPartsDwg(AcDbDwgFiler* filer, AcGeDoubleArray& pitches, AcGeDoubleArray& partLengths) {
  AcGeDoubleArray readPitches;
  AcGeDoubleArray readLengths;
  rebar::filing::DwgFieldReader fields(filer);
  FileParts(fields, readPitches, readLengths);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  if (!AllFinite(readPitches) || !AllFinite(readLengths)) return Acad::eInvalidInput;
  pitches = readPitches;
  partLengths = readLengths;
  return Acad::eOk;
}

void WritePartsDxf(AcDbDxfFiler* filer, const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths) {
  rebar::filing::DxfFieldWriter fields(filer);
  FileParts(fields, pitches, partLengths);
}

Acad::ErrorStatus ReadPartsDxf(AcDbDxfFiler* filer, AcGeDoubleArray& pitches, AcGeDoubleArray& partLengths) {
  // The count, then per part a pitch group and a length group; a group of another code among
  // the parts is consumed and that list lacks the part. Without the count the lists stay as
  // they were, and the group in its place is left to the reader (a damaged marker and its
  // groups, kept aside). A spring of no parts writes nothing after its marker: its record may
  // end here.
  using rebar::filing::DxfFieldReader;
  AcGeDoubleArray readPitches = pitches;
  AcGeDoubleArray readLengths = partLengths;
  DxfFieldReader fields(filer, DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/false,
                                                       DxfFieldReader::AtEnd::kReadOn});
  FileParts(fields, readPitches, readLengths);
  if (!AllFinite(readPitches) || !AllFinite(readLengths)) return Acad::eInvalidInput;
  pitches = readPitches;
  partLengths = readLengths;
  return Acad::eOk;
}

}  // namespace ring_shapes
