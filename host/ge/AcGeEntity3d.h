// Base of the 3-D geometric entities: a kind that can be asked for, a copy and a transform.
#pragma once
#include "ge/AcGe.h"
#include "ge/AcGeTol.h"

class AcGeMatrix3d;
class AcGePoint3d;

class AcGeEntity3d {
 public:
  virtual ~AcGeEntity3d() = default;
  virtual AcGe::EntityId type() const = 0;
  // True for the entity's own kind and every base kind it belongs to.
  virtual bool isKindOf(AcGe::EntityId kind) const { return kind == AcGe::kEntity3d || kind == type(); }
  // A heap copy owned by the caller.
  virtual AcGeEntity3d* copy() const = 0;
  virtual AcGeEntity3d& transformBy(const AcGeMatrix3d& matrix) = 0;
  virtual bool isOn(const AcGePoint3d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;

 protected:
  AcGeEntity3d() = default;
  AcGeEntity3d(const AcGeEntity3d&) = default;
  AcGeEntity3d& operator=(const AcGeEntity3d&) = default;
};
