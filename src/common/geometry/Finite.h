// Whether a point or a vector can be stored: every coordinate finite (neither infinite nor NaN).
#pragma once
#include <cmath>

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

inline bool IsFinite(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

inline bool IsFinite(const AcGeVector3d& vector) {
  return std::isfinite(vector.x) && std::isfinite(vector.y) && std::isfinite(vector.z);
}
