// Vertices of the old-style polylines and the iterator over a polyline's vertices.
//
// - Old-style polyline vertices are kept inside their polyline, not as separate database objects:
//   vertexIterator()->entity() gives each one; objectId() is null.
#include "db/entities/AcDbVertex.h"

ACRX_DEFINE_MEMBERS(AcDbVertex);
ACRX_DEFINE_MEMBERS(AcDb2dVertex);
ACRX_DEFINE_MEMBERS(AcDb3dPolylineVertex);

AcDb2dVertex::AcDb2dVertex() = default;
AcDb2dVertex::AcDb2dVertex(const AcGePoint3d& position, double bulge, double startWidth, double endWidth)
    : position_(position), bulge_(bulge), startWidth_(startWidth), endWidth_(endWidth) {}
Acad::ErrorStatus AcDb2dVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  position_ = position;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::setBulge(double bulge) {
  assertWriteEnabled();
  bulge_ = bulge;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::setStartWidth(double width) {
  assertWriteEnabled();
  startWidth_ = width;
  return Acad::eOk;
}
Acad::ErrorStatus AcDb2dVertex::setEndWidth(double width) {
  assertWriteEnabled();
  endWidth_ = width;
  return Acad::eOk;
}

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : position_(position) {}
Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position) {
  assertWriteEnabled();
  position_ = position;
  return Acad::eOk;
}

// The pointers are not owned, so the entities must outlive their use here. The position begins at
// 0, so start() is optional for a forward walk.
AcDbObjectIterator::AcDbObjectIterator(std::vector<AcDbEntity*> entities) : entities_(std::move(entities)) {}
AcDbObjectIterator::~AcDbObjectIterator() = default;
// Tests both ends, since a backward walk finishes at -1. An empty list is done from either start.
bool AcDbObjectIterator::done() const { return position_ < 0 || position_ >= static_cast<long>(entities_.size()); }
void AcDbObjectIterator::start(bool atEnd) { position_ = atEnd ? static_cast<long>(entities_.size()) - 1 : 0; }
// Not clamped: one step past the last entity can be undone by one step backwards.
void AcDbObjectIterator::step(bool backwards, bool) { position_ += backwards ? -1 : 1; }
// Null once the walk is done, which objectId() turns into a null id.
AcDbEntity* AcDbObjectIterator::entity() { return done() ? nullptr : entities_[static_cast<size_t>(position_)]; }
AcDbObjectId AcDbObjectIterator::objectId() {
  AcDbEntity* current = entity();
  return current != nullptr ? current->objectId() : AcDbObjectId();
}
// Compares pointers, not ids, since these vertices have null ids that could not tell them apart.
// When nothing matches, the current position is kept.
bool AcDbObjectIterator::setPosition(AcDbEntity* entity) {
  for (size_t i = 0; i < entities_.size(); ++i) {
    if (entities_[i] == entity) {
      position_ = static_cast<long>(i);
      return true;
    }
  }
  return false;
}
