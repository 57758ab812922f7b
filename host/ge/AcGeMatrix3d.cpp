// 4x4 matrices: products, inverse, determinant and the standard transformations.
#include "ge/AcGeMatrix3d.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ge/AcGeLine3d.h"
#include "ge/AcGePlane.h"

// Builds, combines and examines the 4x4 matrices that move, turn, scale, mirror and realign 3-D
// geometry. The setTo methods fill in the matrix and return *this, so the static factories at the
// end can run one on a temporary and copy the result out. Realigning goes through
// coordinate-system matrices, whose columns are the axes and the origin: the inverse of the source
// system is followed by the target system. The determinant and the inverse both eliminate on local
// copies with partial pivoting, so the matrix they read stays unchanged.
bool AcGeMatrix3d::operator==(const AcGeMatrix3d& m) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (entry[i][j] != m.entry[i][j]) return false;
  return true;
}

// One absolute tolerance serves all sixteen entries, so translations are compared as strictly as
// axis components, whatever the size of the model.
bool AcGeMatrix3d::isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol) const {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (std::fabs(entry[i][j] - m.entry[i][j]) > tol.equalVector()) return false;
  return true;
}

AcGeMatrix3d& AcGeMatrix3d::setToIdentity() { return *this = AcGeMatrix3d(); }

AcGeMatrix3d AcGeMatrix3d::operator*(const AcGeMatrix3d& m) const {
  // The product is gathered in a separate matrix because callers such as *= and preMultBy() assign
  // it back to an operand; writing in place would overwrite entries still needed.
  AcGeMatrix3d r;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += entry[i][k] * m.entry[k][j];
      r.entry[i][j] = sum;
    }
  }
  return r;
}

double AcGeMatrix3d::det() const {
  // Gaussian elimination with partial pivoting on a copy.
  double a[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  double result = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    // The pivot is the largest entry left in the column, so a zero here means the whole rest of
    // the column is zero and the determinant is too.
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      for (int k = 0; k < 4; ++k) std::swap(a[pivot][k], a[col][k]);
      // Each row exchange flips the sign of a determinant.
      result = -result;
    }
    // Subtracting multiples of one row from another leaves the determinant alone, so it ends up as
    // the product of the pivots, with the sign from the exchanges.
    result *= a[col][col];
    for (int row = col + 1; row < 4; ++row) {
      const double factor = a[row][col] / a[col][col];
      for (int k = col; k < 4; ++k) a[row][k] -= factor * a[col][k];
    }
  }
  return result;
}

// Gauss-Jordan elimination: the row operations that turn the copy into the identity turn inv,
// which starts as the identity, into the inverse. On false, result is not written; on true it may
// be the very matrix being inverted, since it is assigned last.
bool AcGeMatrix3d::inverse(AcGeMatrix3d& result, double tolerance) const {
  double a[4][4];
  std::copy(&entry[0][0], &entry[0][0] + 16, &a[0][0]);
  AcGeMatrix3d inv;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row)
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    // The tolerance is compared with the pivot itself, not with the determinant; 0.0 rejects only
    // a column with nothing left to divide by.
    if (std::fabs(a[pivot][col]) <= tolerance) return false;
    if (pivot != col) {
      for (int k = 0; k < 4; ++k) {
        std::swap(a[pivot][k], a[col][k]);
        std::swap(inv.entry[pivot][k], inv.entry[col][k]);
      }
    }
    // The pivot is kept in its own variable because the loop below overwrites a[col][col] with 1
    // on the way.
    const double p = a[col][col];
    for (int k = 0; k < 4; ++k) {
      a[col][k] /= p;
      inv.entry[col][k] /= p;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col || a[row][col] == 0.0) continue;
      // Saved first for the same reason: the loop clears a[row][col] before the later columns and
      // inv have used it.
      const double factor = a[row][col];
      for (int k = 0; k < 4; ++k) {
        a[row][k] -= factor * a[col][k];
        inv.entry[row][k] -= factor * inv.entry[col][k];
      }
    }
  }
  result = inv;
  return true;
}

AcGeMatrix3d AcGeMatrix3d::inverse() const {
  AcGeMatrix3d result;
  // Failure is not reported here; a caller that must tell a singular matrix from a true identity
  // uses the overload that returns bool.
  if (!inverse(result, 0.0)) return AcGeMatrix3d();
  return result;
}

AcGeMatrix3d& AcGeMatrix3d::invert() { return *this = inverse(); }

// Judged by the determinant, so scale counts: a uniform scale of 0.01 has determinant 0.000001.
// This is a different test from the pivot check in inverse().
bool AcGeMatrix3d::isSingular(const AcGeTol& tol) const { return std::fabs(det()) <= tol.equalVector(); }

AcGeMatrix3d& AcGeMatrix3d::transposeIt() {
  // Only the entries above the diagonal are visited; running over all of them would swap each pair
  // twice and change nothing.
  for (int i = 0; i < 4; ++i)
    for (int j = i + 1; j < 4; ++j) std::swap(entry[i][j], entry[j][i]);
  return *this;
}

AcGeMatrix3d AcGeMatrix3d::transpose() const { return AcGeMatrix3d(*this).transposeIt(); }

AcGeMatrix3d& AcGeMatrix3d::setToTranslation(const AcGeVector3d& v) {
  setToIdentity();
  return setTranslation(v);
}

// Replaces column 3 only and keeps the rotation and scale already there, whereas
// setToTranslation() clears them first.
AcGeMatrix3d& AcGeMatrix3d::setTranslation(const AcGeVector3d& v) {
  entry[0][3] = v.x;
  entry[1][3] = v.y;
  entry[2][3] = v.z;
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  setToIdentity();
  const double len = axis.length();
  // An axis without length gives no direction to turn about, so the matrix stays the identity.
  if (len == 0.0) return *this;
  const AcGeVector3d k = axis / len;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double t = 1.0 - c;
  // Rodrigues' formula for a unit axis k. A quarter turn about Z has c = 0, s = 1, t = 1 and rows
  // (0, -1, 0), (1, 0, 0), (0, 0, 1), which takes X to Y; about the centre (1, 0, 0) the
  // translation becomes (1, -1, 0).
  const double r[3][3] = {{t * k.x * k.x + c, t * k.x * k.y - s * k.z, t * k.x * k.z + s * k.y},
                          {t * k.x * k.y + s * k.z, t * k.y * k.y + c, t * k.y * k.z - s * k.x},
                          {t * k.x * k.z - s * k.y, t * k.y * k.z + s * k.x, t * k.z * k.z + c}};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) entry[i][j] = r[i][j];
    // Translation keeps the centre fixed: centre - R centre.
    entry[i][3] = center[i] - (r[i][0] * center.x + r[i][1] * center.y + r[i][2] * center.z);
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(double scale, const AcGePoint3d& center) {
  return setToScaling(AcGeScale3d(scale, scale, scale), center);
}

AcGeMatrix3d& AcGeMatrix3d::setToScaling(const AcGeScale3d& scale, const AcGePoint3d& center) {
  setToIdentity();
  const double factors[3] = {scale.sx, scale.sy, scale.sz};
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = factors[i];
    // Keeps the centre fixed: with factor 2 and centre 3 the translation is -3, so 3 maps to 6 - 3
    // = 3 and 4 maps to 5.
    entry[i][3] = center[i] - factors[i] * center[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePlane& plane) {
  setToIdentity();
  const AcGeVector3d n = plane.normal();
  // The plane's offset from the world origin along n. For the plane z = 5, h is 5 and a point at z
  // = 2 goes to -2 + 10 = 8. The formula needs n to have unit length.
  const double h = n.dotProduct(plane.pointOnPlane().asVector());
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) entry[i][j] = (i == j ? 1.0 : 0.0) - 2.0 * n[i] * n[j];
    entry[i][3] = 2.0 * h * n[i];
  }
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGeLine3d& line) {
  setToIdentity();
  const AcGeVector3d d = line.direction();
  const AcGePoint3d o = line.pointOnLine();
  // Keeps the part along the unit direction d and negates the part across it, which is a half turn
  // about the line; unlike the mirrors in a plane or a point it preserves handedness.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) entry[i][j] = 2.0 * d[i] * d[j] - (i == j ? 1.0 : 0.0);
  for (int i = 0; i < 3; ++i)
    entry[i][3] = o[i] - (entry[i][0] * o.x + entry[i][1] * o.y + entry[i][2] * o.z);
  return *this;
}

AcGeMatrix3d& AcGeMatrix3d::setToMirroring(const AcGePoint3d& point) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][i] = -1.0;
    // Each coordinate becomes 2 * point - p, so the point itself stays where it is.
    entry[i][3] = 2.0 * point[i];
  }
  return *this;
}

// The axes are stored as given, neither normalised nor checked, so their lengths and any skew
// become part of the map.
AcGeMatrix3d& AcGeMatrix3d::setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                           const AcGeVector3d& yAxis, const AcGeVector3d& zAxis) {
  setToIdentity();
  for (int i = 0; i < 3; ++i) {
    entry[i][0] = xAxis[i];
    entry[i][1] = yAxis[i];
    entry[i][2] = zAxis[i];
    entry[i][3] = origin[i];
  }
  return *this;
}

void AcGeMatrix3d::getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis,
                                  AcGeVector3d& zAxis) const {
  for (int i = 0; i < 3; ++i) {
    xAxis[i] = entry[i][0];
    yAxis[i] = entry[i][1];
    zAxis[i] = entry[i][2];
    origin[i] = entry[i][3];
  }
}

AcGeMatrix3d& AcGeMatrix3d::setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                               const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                               const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                               const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  // Both systems are taken with unit axes, so that an alignment of orthogonal systems is rigid.
  AcGeMatrix3d from;
  from.setCoordSystem(fromOrigin, fromXAxis.normal(), fromYAxis.normal(), fromZAxis.normal());
  AcGeMatrix3d to;
  to.setCoordSystem(toOrigin, toXAxis.normal(), toYAxis.normal(), toZAxis.normal());
  // Read from right to left: the inverse turns a world point into coordinates in the first system,
  // and to places those coordinates in the second. With equal axes and origins (1, 0, 0) and (0,
  // 5, 0), the point (3, 0, 0) has coordinates (2, 0, 0) and lands on (2, 5, 0).
  return *this = to * from.inverse();
}

namespace {
// The arbitrary-axis system of a normal: X = normal.perpVector(), Y = normal x X.
AcGeMatrix3d arbitraryAxisSystem(const AcGeVector3d& normal) {
  const AcGeVector3d z = normal.normal();
  const AcGeVector3d x = z.perpVector().normal();
  // z cross x, in this order, makes the system right-handed; y needs no normalising because both
  // factors are unit vectors at right angles.
  const AcGeVector3d y = z.crossProduct(x);
  return AcGeMatrix3d().setCoordSystem(AcGePoint3d::kOrigin, x, y, z);
}

// Takes plane coordinates (a, b, c) to origin + a * u + b * v + c * normal.
AcGeMatrix3d planeSystem(const AcGePlane& plane) {
  AcGePoint3d origin;
  AcGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  return AcGeMatrix3d().setCoordSystem(origin, u, v, plane.normal());
}
}  // namespace

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGeVector3d& normal) { return *this = arbitraryAxisSystem(normal); }

AcGeMatrix3d& AcGeMatrix3d::setToPlaneToWorld(const AcGePlane& plane) { return *this = planeSystem(plane); }

AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGeVector3d& normal) {
  // The system is orthonormal: its inverse is its transpose.
  return *this = arbitraryAxisSystem(normal).transpose();
}

// A plane's system also carries its origin in column 3, which a transpose would move into the
// bottom row, so the full inverse is needed here.
AcGeMatrix3d& AcGeMatrix3d::setToWorldToPlane(const AcGePlane& plane) { return *this = planeSystem(plane).inverse(); }

// Measures the columns of the upper 3x3 part; factors (2, 3, 1) give 3, and the sign of a
// mirroring is lost.
double AcGeMatrix3d::scale() const {
  double largest = 0.0;
  for (int j = 0; j < 3; ++j) {
    const AcGeVector3d column(entry[0][j], entry[1][j], entry[2][j]);
    largest = std::max(largest, column.length());
  }
  return largest;
}

// Checks only the angles between the axes: their lengths may differ, and the translation is
// ignored.
bool AcGeMatrix3d::isScaledOrtho(const AcGeTol& tol) const {
  const AcGeVector3d x(entry[0][0], entry[1][0], entry[2][0]);
  const AcGeVector3d y(entry[0][1], entry[1][1], entry[2][1]);
  const AcGeVector3d z(entry[0][2], entry[1][2], entry[2][2]);
  return x.isPerpendicularTo(y, tol) && y.isPerpendicularTo(z, tol) && z.isPerpendicularTo(x, tol);
}

bool AcGeMatrix3d::isUniScaledOrtho(const AcGeTol& tol) const {
  if (!isScaledOrtho(tol)) return false;
  const double lx = AcGeVector3d(entry[0][0], entry[1][0], entry[2][0]).length();
  const double ly = AcGeVector3d(entry[0][1], entry[1][1], entry[2][1]).length();
  const double lz = AcGeVector3d(entry[0][2], entry[1][2], entry[2][2]).length();
  // Comparing neighbours lets the first and last lengths differ by up to twice the tolerance.
  // Handedness is not tested, so mirrored matrices pass as well.
  return std::fabs(lx - ly) <= tol.equalVector() && std::fabs(ly - lz) <= tol.equalVector();
}

AcGeMatrix3d AcGeMatrix3d::translation(const AcGeVector3d& v) { return AcGeMatrix3d().setToTranslation(v); }
AcGeMatrix3d AcGeMatrix3d::rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToRotation(angle, axis, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(double scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::scaling(const AcGeScale3d& scale, const AcGePoint3d& center) {
  return AcGeMatrix3d().setToScaling(scale, center);
}
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePlane& plane) { return AcGeMatrix3d().setToMirroring(plane); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGeLine3d& line) { return AcGeMatrix3d().setToMirroring(line); }
AcGeMatrix3d AcGeMatrix3d::mirroring(const AcGePoint3d& point) { return AcGeMatrix3d().setToMirroring(point); }
AcGeMatrix3d AcGeMatrix3d::alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                         const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                         const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                         const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis) {
  return AcGeMatrix3d().setToAlignCoordSys(fromOrigin, fromXAxis, fromYAxis, fromZAxis, toOrigin, toXAxis, toYAxis,
                                           toZAxis);
}
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGeVector3d& normal) { return AcGeMatrix3d().setToWorldToPlane(normal); }
AcGeMatrix3d AcGeMatrix3d::worldToPlane(const AcGePlane& plane) { return AcGeMatrix3d().setToWorldToPlane(plane); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGeVector3d& normal) { return AcGeMatrix3d().setToPlaneToWorld(normal); }
AcGeMatrix3d AcGeMatrix3d::planeToWorld(const AcGePlane& plane) { return AcGeMatrix3d().setToPlaneToWorld(plane); }
