// A point of object coordinates kept as a DXF record gave it.
#include "db/entities/detail/FiledOcsPoint.h"

#include <bit>
#include <cstdint>

#include "db/entities/detail/EntityHelpers.h"

namespace cadhost::db::entities {

namespace {

// Bit for bit, so that -0.0 and 0.0 differ (DXF writes them apart).
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
bool same(const AcGePoint3d& a, const AcGePoint3d& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
bool same(const AcGeVector3d& a, const AcGeVector3d& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }

}  // namespace

// The block is duplicated, so that a later read into either point leaves the other's coordinates
// alone.
FiledOcsPoint::FiledOcsPoint(const FiledOcsPoint& other)
    : kept_(other.kept_ != nullptr ? std::make_unique<Kept>(*other.kept_) : nullptr) {}

FiledOcsPoint& FiledOcsPoint::operator=(const FiledOcsPoint& other) {
  if (this != &other) kept_ = other.kept_ != nullptr ? std::make_unique<Kept>(*other.kept_) : nullptr;
  return *this;
}

AcGePoint3d FiledOcsPoint::read(const AcGeVector3d& normal, const AcGePoint3d& ocs) {
  const AcGePoint3d world = ocsToWorld(normal) * ocs;
  // The same conversion ocsOf falls back on: where it gives ocs bit for bit, nothing needs
  // keeping.
  if (same(worldToOcs(normal) * world, ocs)) {
    // Drops what an earlier read kept.
    kept_.reset();
  } else {
    kept_ = std::make_unique<Kept>(Kept{normal, world, ocs});
  }
  return world;
}

AcGePoint3d FiledOcsPoint::ocsOf(const AcGeVector3d& normal, const AcGePoint3d& world) const {
  // Edits need not clear the block: a changed normal or world point, even 0.0 turned into -0.0,
  // fails the comparison and is converted afresh. Should both values come back, the kept
  // coordinates apply again.
  if (kept_ != nullptr && same(kept_->normal, normal) && same(kept_->world, world)) return kept_->ocs;
  return worldToOcs(normal) * world;
}

}  // namespace cadhost::db::entities
