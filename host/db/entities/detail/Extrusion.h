// The normal and the thickness of a planar entity. Most entities lie in the world's XY plane
// without thickness, so the two are kept apart, in a block made only when either differs
// from its default (the Z axis, +0.0 exactly), and an entity carries one pointer for them.
// A value set is kept bit for bit (a -0.0 too), so filing writes what was set.
#pragma once
#include <memory>

#include "ge/AcGeVector3d.h"

namespace cadhost::db::entities {

class Extrusion {
 public:
  const AcGeVector3d& normal() const { return data_ ? data_->normal : AcGeVector3d::kZAxis; }
  double thickness() const { return data_ ? data_->thickness : 0.0; }
  void setNormal(const AcGeVector3d& normal);
  void setThickness(double thickness);

 private:
  struct Data {
    AcGeVector3d normal{0.0, 0.0, 1.0};
    double thickness = 0.0;
  };
  std::unique_ptr<Data> data_;  // null while both are the defaults
};

}  // namespace cadhost::db::entities
