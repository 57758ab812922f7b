// Base of the 2-D geometric entities: a kind that can be asked for and a copy.
#pragma once
#include "ge/AcGe.h"
#include "ge/AcGeTol.h"

class AcGePoint2d;

class AcGeEntity2d {
 public:
  virtual ~AcGeEntity2d() = default;
  virtual AcGe::EntityId type() const = 0;
  virtual bool isKindOf(AcGe::EntityId kind) const { return kind == AcGe::kEntity2d || kind == type(); }
  virtual AcGeEntity2d* copy() const = 0;
  virtual bool isOn(const AcGePoint2d& point, const AcGeTol& tol = AcGeContext::gTol) const = 0;

 protected:
  AcGeEntity2d() = default;
  AcGeEntity2d(const AcGeEntity2d&) = default;
  AcGeEntity2d& operator=(const AcGeEntity2d&) = default;
};
