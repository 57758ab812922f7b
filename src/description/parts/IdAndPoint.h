// IdAndPoint: an object id with a point, the key by which distinct leaders are counted. Two
// keys are equal when their ids are and their points are within the geometry library's global
// tolerance.
#pragma once
#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeTol.h"

struct IdAndPoint {
  AcDbObjectId id;
  AcGePoint3d point;

  bool operator==(const IdAndPoint& other) const {
    return id == other.id && point.isEqualTo(other.point, AcGeContext::gTol);
  }
};
