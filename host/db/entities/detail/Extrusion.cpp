/*
 * Setters that allocate the shared block at the first non-default value and keep it afterwards,
 * even once both values are defaults again.
 */
#include "db/entities/detail/Extrusion.h"

#include <cmath>

namespace cadhost::db::entities {

namespace {
// A -0.0 compares equal to 0.0, hence the sign test.
bool isPlainZero(double value) { return value == 0.0 && !std::signbit(value); }
}  // namespace

void Extrusion::setNormal(const AcGeVector3d& normal) {
  if (!data_) {
    if (isPlainZero(normal.x) && isPlainZero(normal.y) && normal.z == 1.0) return;
    data_ = std::make_unique<Data>();
  }
  data_->normal = normal;
}

void Extrusion::setThickness(double thickness) {
  if (!data_) {
    if (isPlainZero(thickness)) return;
    data_ = std::make_unique<Data>();
  }
  data_->thickness = thickness;
}

}  // namespace cadhost::db::entities
