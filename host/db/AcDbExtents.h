// An axis-aligned box; empty (min above max) until a point is added.
#pragma once
#include "ge/AcGePoint3d.h"

class AcGeMatrix3d;

class AcDbExtents {
 public:
  AcDbExtents();
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : min_(min), max_(max) {}
  const AcGePoint3d& minPoint() const { return min_; }
  const AcGePoint3d& maxPoint() const { return max_; }
  void set(const AcGePoint3d& min, const AcGePoint3d& max) { min_ = min; max_ = max; }
  void addPoint(const AcGePoint3d& point);
  void addExt(const AcDbExtents& other);
  bool isEmpty() const { return min_.x > max_.x; }
  // The box around the eight transformed corners; an empty box stays empty.
  void transformBy(const AcGeMatrix3d& matrix);

 private:
  AcGePoint3d min_, max_;
};
