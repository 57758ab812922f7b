// A point a DXF record gives in the object coordinates of the entity's normal, kept as it
// came. The entity holds the point in world coordinates; converted back, the world point
// does not always give the same doubles, so a drawing read from DXF and written again would
// differ in its last digits. While the entity's world point and normal are those the point
// was read into, the writer writes the object coordinates that were read.
#pragma once
#include <memory>

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace cadhost::db::entities {

class FiledOcsPoint {
 public:
  FiledOcsPoint() = default;
  FiledOcsPoint(const FiledOcsPoint& other);
  FiledOcsPoint& operator=(const FiledOcsPoint& other);
  FiledOcsPoint(FiledOcsPoint&&) noexcept = default;
  FiledOcsPoint& operator=(FiledOcsPoint&&) noexcept = default;
  ~FiledOcsPoint() = default;

  // The world point of `ocs` under `normal` (a unit normal); remembered with both when
  // converting it back would not give `ocs` bit for bit.
  AcGePoint3d read(const AcGeVector3d& normal, const AcGePoint3d& ocs);
  // The object coordinates of `world` under `normal`: those read, while both are unchanged.
  AcGePoint3d ocsOf(const AcGeVector3d& normal, const AcGePoint3d& world) const;

 private:
  struct Kept {
    AcGeVector3d normal;
    AcGePoint3d world, ocs;
  };
  std::unique_ptr<Kept> kept_;  // only for a point that does not convert back exactly
};

}  // namespace cadhost::db::entities
