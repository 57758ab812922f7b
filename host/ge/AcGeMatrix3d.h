// 4x4 transformation matrices acting on column vectors: p' = M * p, translation in column 3
// (entry[2][3] is the Z translation). A product A * B applies B first.
#pragma once
#include "ge/AcGePoint3d.h"
#include "ge/AcGeScale3d.h"
#include "ge/AcGeTol.h"
#include "ge/AcGeVector3d.h"

class AcGePlane;
class AcGeLine3d;

class AcGeMatrix3d {
 public:
  AcGeMatrix3d();
  static const AcGeMatrix3d kIdentity;

  double operator()(int row, int column) const { return entry[row][column]; }
  double& operator()(int row, int column) { return entry[row][column]; }
  bool operator==(const AcGeMatrix3d& m) const;
  bool operator!=(const AcGeMatrix3d& m) const { return !(*this == m); }
  // Every entry within tol.equalVector() of the other's.
  bool isEqualTo(const AcGeMatrix3d& m, const AcGeTol& tol = AcGeContext::gTol) const;

  AcGeMatrix3d& setToIdentity();
  bool isIdentity(const AcGeTol& tol = AcGeContext::gTol) const { return isEqualTo(kIdentity, tol); }

  AcGeMatrix3d operator*(const AcGeMatrix3d& m) const;
  AcGeMatrix3d& operator*=(const AcGeMatrix3d& m) { return *this = *this * m; }
  // this = left * this (left applied after this).
  AcGeMatrix3d& preMultBy(const AcGeMatrix3d& left) { return *this = left * *this; }
  // this = this * right (right applied before this).
  AcGeMatrix3d& postMultBy(const AcGeMatrix3d& right) { return *this = *this * right; }
  AcGeMatrix3d& setToProduct(const AcGeMatrix3d& a, const AcGeMatrix3d& b) { return *this = a * b; }

  AcGeMatrix3d& invert();
  // The inverse; the identity for a singular matrix (see isSingular).
  AcGeMatrix3d inverse() const;
  bool inverse(AcGeMatrix3d& result, double tolerance) const;
  bool isSingular(const AcGeTol& tol = AcGeContext::gTol) const;
  AcGeMatrix3d& transposeIt();
  AcGeMatrix3d transpose() const;
  double det() const;

  AcGeMatrix3d& setToTranslation(const AcGeVector3d& v);
  AcGeMatrix3d& setTranslation(const AcGeVector3d& v);
  AcGeVector3d translation() const { return {entry[0][3], entry[1][3], entry[2][3]}; }
  // Rotation by angle (right hand) about the axis through center.
  AcGeMatrix3d& setToRotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  AcGeMatrix3d& setToScaling(const AcGeScale3d& scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  // Reflections in a plane, a line and a point.
  AcGeMatrix3d& setToMirroring(const AcGePlane& plane);
  AcGeMatrix3d& setToMirroring(const AcGeLine3d& line);
  AcGeMatrix3d& setToMirroring(const AcGePoint3d& point);
  // The matrix that maps the world system onto (origin, xAxis, yAxis, zAxis): its columns.
  AcGeMatrix3d& setCoordSystem(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                               const AcGeVector3d& zAxis);
  void getCoordSystem(AcGePoint3d& origin, AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis) const;
  // Maps the first system onto the second: a point with coordinates (a, b, c) in the first gets
  // the same coordinates in the second.
  AcGeMatrix3d& setToAlignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                   const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                   const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                   const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  // The plane's system for a normal is the arbitrary-axis system (X = normal.perpVector()
  // normalised, Y = normal x X) at the origin; for a plane, its own coordinate system.
  AcGeMatrix3d& setToWorldToPlane(const AcGeVector3d& normal);
  AcGeMatrix3d& setToWorldToPlane(const AcGePlane& plane);
  AcGeMatrix3d& setToPlaneToWorld(const AcGeVector3d& normal);
  AcGeMatrix3d& setToPlaneToWorld(const AcGePlane& plane);

  // The largest length of the three transformed unit axes: the factor of a uniform scale.
  double scale() const;
  // True when the three axes are perpendicular with the same length (within tol).
  bool isUniScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;
  bool isScaledOrtho(const AcGeTol& tol = AcGeContext::gTol) const;

  static AcGeMatrix3d translation(const AcGeVector3d& v);
  static AcGeMatrix3d rotation(double angle, const AcGeVector3d& axis, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(double scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d scaling(const AcGeScale3d& scale, const AcGePoint3d& center = AcGePoint3d::kOrigin);
  static AcGeMatrix3d mirroring(const AcGePlane& plane);
  static AcGeMatrix3d mirroring(const AcGeLine3d& line);
  static AcGeMatrix3d mirroring(const AcGePoint3d& point);
  static AcGeMatrix3d alignCoordSys(const AcGePoint3d& fromOrigin, const AcGeVector3d& fromXAxis,
                                    const AcGeVector3d& fromYAxis, const AcGeVector3d& fromZAxis,
                                    const AcGePoint3d& toOrigin, const AcGeVector3d& toXAxis,
                                    const AcGeVector3d& toYAxis, const AcGeVector3d& toZAxis);
  static AcGeMatrix3d worldToPlane(const AcGeVector3d& normal);
  static AcGeMatrix3d worldToPlane(const AcGePlane& plane);
  static AcGeMatrix3d planeToWorld(const AcGeVector3d& normal);
  static AcGeMatrix3d planeToWorld(const AcGePlane& plane);

  double entry[4][4];
};
