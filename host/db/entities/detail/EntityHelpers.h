// Helpers the host's entities share: the object coordinate system of a normal, angle
// normalisation, DXF group codes by number and the subclass-marker check of the readers.
#pragma once
#include "base/AcDbResbuf.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "ge/AcGeMatrix3d.h"

namespace cadhost::db::entities {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

inline AcDb::DxfCode dxfCode(int group) { return static_cast<AcDb::DxfCode>(group); }
inline AcGePoint3d resbufPoint(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}
inline AcGeVector3d resbufVector(const resbuf& item) {
  return {item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]};
}
// Integer groups of any width.
inline int resbufInt(const resbuf& item) {
  return item.restype >= 90 && item.restype <= 99 ? static_cast<int>(item.resval.rlong) : item.resval.rint;
}

// The curve types of an old-style polyline's group 75: none, quadratic or cubic B-spline,
// Bezier surface.
inline bool isCurveType(int value) { return value == 0 || value == 5 || value == 6 || value == 8; }

// The text's alignment modes (AcDb::TextHorzMode, AcDb::TextVertMode).
inline bool isHorizontalMode(int value) { return value >= 0 && value <= 5; }
inline bool isVerticalMode(int value) { return value >= 0 && value <= 3; }

// Consumes the subclass marker; without it the filer gets eBadDxfSequence (the reader's
// message names group 100) and that status is answered.
Acad::ErrorStatus expectSubclass(AcDbDxfFiler* filer, const ACHAR* subclassName);

// The object coordinate system of a normal (the arbitrary-axis rule).
AcGeMatrix3d ocsToWorld(const AcGeVector3d& normal);
AcGeMatrix3d worldToOcs(const AcGeVector3d& normal);
AcGeVector3d ocsXAxis(const AcGeVector3d& normal);
AcGeVector3d ocsYAxis(const AcGeVector3d& normal);
// A unit normal; +Z for a zero vector.
AcGeVector3d unitNormal(const AcGeVector3d& normal);
// A normal read by a DWG filer: from a file, a unit normal as the DXF readers make it (a
// damaged file's other length would be written to DXF and read back as another); copies and
// undo keep it as it was (+Z for a zero vector).
AcGeVector3d filedNormal(const AcDbDwgFiler* filer, const AcGeVector3d& normal);

// The angle in [0, 2pi).
double normalizeAngle(double angle);
// Radians of the degrees a DXF group holds.
inline double radiansOfDegrees(double degrees) { return degrees * kPi / 180.0; }
// The degrees a DXF group holds for an angle that its reader takes back through `read`
// (degrees to radians, and whatever the field does with them). Degrees and radians do not
// convert back and forth exactly: these are degrees that read back to radians giving these
// degrees again, so that a drawing saved, opened and saved again writes the same digits. A
// value that is not finite stays as it is (the save refuses it).
double dxfDegrees(double radians, double (*read)(double) = radiansOfDegrees);
// The angle of a world direction in the OCS of the normal, in [0, 2pi).
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& direction);
// The world direction of an OCS angle.
AcGeVector3d ocsDirection(const AcGeVector3d& normal, double angle);

}  // namespace cadhost::db::entities
