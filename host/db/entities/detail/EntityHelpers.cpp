// Object coordinate systems, angles and the DXF subclass check of the host's entities.
//
// - Object coordinate systems. Normals follow the arbitrary-axis rule. With normal −Z the object X axis is world −X,
//   so an arc's angle t is the world angle π − t. DXF writes centres, polyline vertices, solid corners and text
//   points in object coordinates, the rest in world. Normals read from a file (DXF or the binary form) are made unit
//   normals (+Z for a zero one; one of unit length to within rounding stays as it is, as dividing it by its length
//   again could change its last bits); copies and undo keep them as they were. Converted to world coordinates and
//   back, object coordinates do not always give the same doubles (nor keep a -0.0): the centre of a circle or arc, a
//   text's points and a solid's corners keep the object coordinates DXF gave them (detail/FiledOcsPoint, only where
//   converting back would differ), written back while the world point and the normal are those they were read into.
#include "db/entities/detail/EntityHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "db/clone/AcDbDeepCloneFiler.h"

namespace cadhost::db::entities {

Acad::ErrorStatus expectSubclass(AcDbDxfFiler* filer, const ACHAR* subclassName) {
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (filer->atSubclassData(subclassName)) return Acad::eOk;
  return filer->setError(Acad::eBadDxfSequence, L"\nError: expected group code %d", 100);
}

namespace {

// True for exactly (0, 0, 1), bit for bit (a -0.0 is not taken): the normal of nearly every
// entity, whose coordinate systems are worked out once. The answers are those the general
// path gives for it, so nothing changes but the time.
bool isExactZAxis(const AcGeVector3d& v) {
  return std::bit_cast<std::uint64_t>(v.x) == 0 && std::bit_cast<std::uint64_t>(v.y) == 0 &&
         std::bit_cast<std::uint64_t>(v.z) == std::bit_cast<std::uint64_t>(1.0);
}

}  // namespace

AcGeVector3d unitNormal(const AcGeVector3d& normal) {
  if (isExactZAxis(normal)) {
    static const AcGeVector3d kUnit = normal.normal();
    return kUnit;
  }
  // A vector of unit length to within rounding is one already: divided by its length again,
  // it could change in its last bits, so a normal written and read back would not be the
  // same. What normal() gives has a squared length within 3 units of rounding of 1.
  constexpr double kUnitSquaredTolerance = 8.0 * std::numeric_limits<double>::epsilon();
  if (std::fabs(normal.lengthSqrd() - 1.0) <= kUnitSquaredTolerance) return normal;
  // A vector whose squared length is beyond the doubles would be divided by an infinite
  // length into a zero vector (written so, and read back as +Z): it is first divided by its
  // largest component, which leaves its direction and a length between 1 and 2.
  AcGeVector3d scaled = normal;
  if (!std::isfinite(scaled.lengthSqrd())) {
    const double largest = std::max({std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)});
    if (std::isfinite(largest)) scaled /= largest;
  }
  return scaled.isZeroLength() ? AcGeVector3d::kZAxis : scaled.normal();
}
AcGeVector3d filedNormal(const AcDbDwgFiler* filer, const AcGeVector3d& normal) {
  if (cadhost::db::readsDrawingFile(filer)) return unitNormal(normal);
  return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal;
}
AcGeMatrix3d ocsToWorld(const AcGeVector3d& normal) {
  if (isExactZAxis(normal)) {
    static const AcGeMatrix3d kZAxisOcs = AcGeMatrix3d::planeToWorld(unitNormal(normal));
    return kZAxisOcs;
  }
  return AcGeMatrix3d::planeToWorld(unitNormal(normal));
}
AcGeMatrix3d worldToOcs(const AcGeVector3d& normal) {
  if (isExactZAxis(normal)) {
    static const AcGeMatrix3d kZAxisOcs = AcGeMatrix3d::worldToPlane(unitNormal(normal));
    return kZAxisOcs;
  }
  return AcGeMatrix3d::worldToPlane(unitNormal(normal));
}
// The axes of the world's own plane (most entities lie in it) worked out once, the same way.
AcGeVector3d ocsXAxis(const AcGeVector3d& normal) {
  if (isExactZAxis(normal)) {
    static const AcGeVector3d kZAxisX = unitNormal(normal).perpVector().normal();
    return kZAxisX;
  }
  return unitNormal(normal).perpVector().normal();
}
AcGeVector3d ocsYAxis(const AcGeVector3d& normal) {
  if (isExactZAxis(normal)) {
    static const AcGeVector3d kZAxisY = unitNormal(normal).crossProduct(ocsXAxis(unitNormal(normal))).normal();
    return kZAxisY;
  }
  const AcGeVector3d n = unitNormal(normal);
  return n.crossProduct(ocsXAxis(n)).normal();
}

double normalizeAngle(double angle) {
  double a = std::fmod(angle, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  if (a >= kTwoPi) a = 0.0;
  return a;
}
double dxfDegrees(double radians, double (*read)(double)) {
  // Written and read again, the degrees settle after a step or two; should they run in a
  // cycle, its least value is taken, which every value of the cycle leads to.
  double degrees = radians * 180.0 / kPi;
  if (!std::isfinite(degrees)) return degrees;
  std::vector<double> seen{degrees};
  for (int step = 0; step < 16; ++step) {
    const double again = read(degrees) * 180.0 / kPi;
    if (again == degrees || !std::isfinite(again)) return degrees;
    const auto cycle = std::find(seen.begin(), seen.end(), again);
    if (cycle != seen.end()) return *std::min_element(cycle, seen.end());
    seen.push_back(again);
    degrees = again;
  }
  return degrees;
}
double ocsAngle(const AcGeVector3d& normal, const AcGeVector3d& direction) {
  return normalizeAngle(std::atan2(direction.dotProduct(ocsYAxis(normal)), direction.dotProduct(ocsXAxis(normal))));
}
AcGeVector3d ocsDirection(const AcGeVector3d& normal, double angle) {
  return ocsXAxis(normal) * std::cos(angle) + ocsYAxis(normal) * std::sin(angle);
}

}  // namespace cadhost::db::entities
