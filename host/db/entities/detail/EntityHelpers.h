// Helpers the host's entities share: the object coordinate system of a normal, angle
// normalisation, DXF group codes by number and the subclass-marker check of the readers.
#pragma once
#include <optional>

#include "db/AcDbDxfFiler.h"
#include "db/AcDbResbuf.h"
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

// A mode read from a file (a text alignment, a polyline type) as its enumeration, when it
// is one of the values 0..last; empty otherwise: the record is damaged, and an enumeration
// must never hold a value it does not name (writing it again would be undefined).
template <typename Enum>
std::optional<Enum> filedMode(int value, Enum last) {
  if (value < 0 || value > static_cast<int>(last)) return std::nullopt;
  return static_cast<Enum>(value);
}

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

// The angle in [0, 2pi).
double normalizeAngle(double angle);
// The angle of a world direction in the OCS of the normal, in [0, 2pi).
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& direction);
// The world direction of an OCS angle.
AcGeVector3d ocsDirection(const AcGeVector3d& normal, double angle);

}  // namespace cadhost::db::entities
