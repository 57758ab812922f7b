// Vertices of the old-style polylines and the iterator over them. A polyline keeps its
// vertices itself (they are not separate database objects here): iterate with
// vertexIterator() and read each through entity(); objectId() is null.
#pragma once
#include <vector>

#include "db/AcDbEntity.h"

namespace AcDb {
enum Vertex2dType { k2dVertex = 0, k2dSplineCtlVertex = 1, k2dSplineFitVertex = 2, k2dCurveFitVertex = 3 };
enum Vertex3dType { k3dSimpleVertex = 0, k3dControlVertex = 1, k3dFitVertex = 2 };
}  // namespace AcDb

class AcDbVertex : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbVertex);
};

// A vertex of a 2-D polyline: position in the polyline's object coordinates (z unused),
// bulge and the widths of the segment that starts there.
class AcDb2dVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);
  AcDb2dVertex();
  explicit AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0,
                        double endWidth = 0.0);
  AcDb::Vertex2dType vertexType() const { return AcDb::k2dVertex; }
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double bulge() const { return bulge_; }
  Acad::ErrorStatus setBulge(double bulge);
  double startWidth() const { return startWidth_; }
  Acad::ErrorStatus setStartWidth(double width);
  double endWidth() const { return endWidth_; }
  Acad::ErrorStatus setEndWidth(double width);

 private:
  AcGePoint3d position_;
  double bulge_ = 0.0;
  double startWidth_ = 0.0;
  double endWidth_ = 0.0;
};

// A vertex of a 3-D polyline: a world position.
class AcDb3dPolylineVertex : public AcDbVertex {
 public:
  ACRX_DECLARE_MEMBERS(AcDb3dPolylineVertex);
  AcDb3dPolylineVertex();
  explicit AcDb3dPolylineVertex(const AcGePoint3d& position);
  AcDb::Vertex3dType vertexType() const { return AcDb::k3dSimpleVertex; }
  AcGePoint3d position() const { return position_; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);

 private:
  AcGePoint3d position_;
};

// Walks a snapshot of entity pointers (not owned).
class AcDbObjectIterator {
 public:
  explicit AcDbObjectIterator(std::vector<AcDbEntity*> entities);
  virtual ~AcDbObjectIterator();
  bool done() const;
  void start(bool atEnd = false);
  void step(bool backwards = false, bool skipDeleted = true);
  AcDbEntity* entity();
  AcDbObjectId objectId();
  // Moves to the entity; false when it is not in the snapshot.
  bool setPosition(AcDbEntity* entity);

 private:
  std::vector<AcDbEntity*> entities_;
  long position_ = 0;
};
