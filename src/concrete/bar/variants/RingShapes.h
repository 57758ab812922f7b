// What the ring and spring definitions share with their variable-length forms: the vertices
// generated from the ring values (an arc, a helix in parts), the length's rounding, the tube
// cross-sections, and the ring and spring fields of both records. Each works on the values
// it is given, so that a ring of either family calls the same code.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "base/AcadErrorStatus.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/MoRcBarVertexArray.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

namespace ring_limits {
// The most vertices a ring or spring generates: a thousand full turns in 10-degree steps. A
// shape that would need more (a sweep of 1e300, a spring of a tiny pitch) is refused by the
// refresh with status 30 and generates no vertex at all.
constexpr int kMaxGeneratedVertices = 36000;
// The angle between two generated vertices: 10 degrees.
constexpr double kVertexStep = 10.0 * 3.14159265358979323846 / 180.0;
}  // namespace ring_limits

namespace ring_shapes {

// ---- geometry ----

// A vertex of the generated shape or a construction point at the point.
MoRcBarVertex* PointVertex(const AcGePoint3d& point);

// The ring's two construction points, (-r, 0, 0) and (r, 0, 0); the spring's three, (r, 0, 0),
// the origin and (0, 0, height).
std::unique_ptr<MoRcBarVertexArray> RingConstructionPoints(double ringDiameter);
std::unique_ptr<MoRcBarVertexArray> SpringConstructionPoints(double ringDiameter, double height);
// Copies of the construction points (point and second point) appended to `out`.
void AppendCopies(const MoRcBarVertexArray& points, MoRcBarVertexArray& out);

// The arc on the ring diameter from 0 through the sweep in 10-degree steps, a last vertex on
// the sweep itself (dropped when it repeats the one before). False, nothing generated, when
// a value is not finite or the arc would pass ring_limits::kMaxGeneratedVertices.
bool GenerateArc(double ringDiameter, double sweepAngle, MoRcBarVertexArray& vertices);
// The helix about Z on the ring diameter, part after part (pitch, height), in 10-degree
// steps. False, nothing generated, when a value is not finite or the count would pass the
// limit (known before anything is generated).
bool GenerateHelix(const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths, double ringDiameter,
                   MoRcBarVertexArray& vertices);
// The helix's length: 0 when a list is empty or the counts differ; the parts of positive pitch
// and height ratio only.
double HelixLength(const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths, double ringDiameter);

// The lengths of the typed ends (type above 0): their rounded lengths when `rounded`.
double TypedEndsLength(const BarEnd (&ends)[2], bool rounded);

enum class Rounding { kDown, kUp, kNearest };
// L rounded to whole steps s; unrounded when the step is within 1e-6 of 0 or the result would
// not be finite.
double RoundedTo(double length, double step, Rounding rounding);
// The ring diameter scaled by rounded / unrounded; unchanged when the unrounded length is 0
// or the result would not be finite.
double FittedDiameter(double ringDiameter, double rounded, double unrounded);

// What the length check of a ring looks at.
struct RingLengthCheck {
  double barDiameter = 0.0;
  double ringLength = 0.0;
  double ringDiameter = 0.0;
  Adesk::Int32 warningMask = 0;
  double minBendFactorThin = 0.0;
  double minBendFactorThick = 0.0;
};
// 20093 above the maximal bar length, 20094 below the minimal one, 20095 when the smallest
// bend diameter is larger than the ring; each only while its warning bit is set.
Acad::ErrorStatus CheckRingLengths(const RingLengthCheck& ring);

// The tube cross-sections (`sides` points each) of every vertex, for a bar of the diameter:
// 0, or 20096 at a vertex without a cutting plane.
Acad::ErrorStatus RebuildTube(MoRcBarVertexArray& vertices, double barDiameter, int sides);

// ---- the spring's parts ----

// The finite entries of the list (none for null).
AcGeDoubleArray FiniteCopy(const AcGeDoubleArray* values);
// 0 with the entry; 20092 for an index outside the list (negative ones included).
Acad::ErrorStatus EntryOf(const AcGeDoubleArray& list, int index, double* out);
// Replaces an entry and answers its index; -1 for an index outside the list or a value that
// is not finite.
Adesk::Int32 ReplaceEntry(AcGeDoubleArray& list, int index, double value);
// -1 for an empty list or a value that is not finite; replaces the entry at an index inside
// the list, else appends and answers the new last index.
Adesk::Int32 PutEntry(AcGeDoubleArray& list, int index, double value);
double Sum(const AcGeDoubleArray& list);
// Every part length l becomes l / sum * height; unchanged when a result would not be finite.
void ScaleToHeight(AcGeDoubleArray& partLengths, double height);
// Same length and entries within 1e-10.
bool EqualLists(const AcGeDoubleArray& a, const AcGeDoubleArray& b);

// ---- records ----

// The ring values as both records file them.
struct RingValues {
  Adesk::Int32 fitDiameter = 0;
  Adesk::Int32 ringFlag = 0;
  double ringValue1 = 0.0;
  double ringValue2 = 0.0;
  double ringDiameter = 0.0;
  double rotationAngle = 0.0;
  double sweepAngle = 0.0;

  bool finite() const;
  // A copy with every value that is not finite replaced by 0 (as the constructors store them).
  RingValues withNonFiniteAsZero() const;
  // Each value whose pointer is given.
  void get(Adesk::Int32* fitDiameterOut, Adesk::Int32* ringFlagOut, double* ringValue1Out,
           double* ringValue2Out) const;
  // Sets each value whose pointer is given: 0, or 3 (nothing set) when a given double is not
  // finite.
  Acad::ErrorStatus set(const Adesk::Int32* newFitDiameter, const Adesk::Int32* newRingFlag,
                        const double* newRingValue1, const double* newRingValue2);
};

// DWG: the two flags as Booleans, then value 1, value 2, diameter, rotation, sweep. The reader
// answers the filer's status, or 3 for a value that is not finite (`values` then unchanged).
void WriteRingDwg(AcDbDwgFiler* filer, const RingValues& values);
Acad::ErrorStatus ReadRingDwg(AcDbDwgFiler* filer, RingValues& values);
// DXF, after the class's subclass marker: 280 ring flag, 280 fit, 40 value 2, value 1,
// diameter, rotation, sweep. The reader consumes a group of another code and leaves its
// value; 3 (nothing changed) for a value that is not finite.
void WriteRingDxf(AcDbDxfFiler* filer, const RingValues& values);
Acad::ErrorStatus ReadRingDxf(AcDbDxfFiler* filer, RingValues& values);

// The spring's parts. DWG: Int16 count, then pitch and height per part (0 for a missing
// height). DXF, after the class's subclass marker, for parts: 280 count, then 40 pitch and 41
// height per part. The readers replace both lists (the DXF reader only when the count is
// there) and answer 3, lists unchanged, for a value that is not finite.
void WritePartsDwg(AcDbDwgFiler* filer, const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths);
Acad::ErrorStatus ReadPartsDwg(AcDbDwgFiler* filer, AcGeDoubleArray& pitches, AcGeDoubleArray& partLengths);
void WritePartsDxf(AcDbDxfFiler* filer, const AcGeDoubleArray& pitches, const AcGeDoubleArray& partLengths);
Acad::ErrorStatus ReadPartsDxf(AcDbDxfFiler* filer, AcGeDoubleArray& pitches, AcGeDoubleArray& partLengths);

}  // namespace ring_shapes
