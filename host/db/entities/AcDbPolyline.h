// The platform's lightweight polyline: 2-D vertices in the plane of its normal at its
// elevation, each with the bulge (tan(sweep / 4), positive counter-clockwise about the normal)
// and the start and end widths of the segment that starts there; closed or open. Segment i
// runs from vertex i to vertex i + 1 (the last, when closed, back to vertex 0); the curve's
// parameter is i at vertex i. Subclassable: drawing, grips, stretch and filing are virtual.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "db/entities/AcDbCurve.h"
#include "db/entities/detail/Extrusion.h"
#include "ge/AcGeCircArc2d.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLineSeg2d.h"
#include "ge/AcGeLineSeg3d.h"

class AcDb2dPolyline;
namespace cadhost::db::entities {
struct BulgeVertex;
}

class AcDbPolyline : public AcDbCurve {
 public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);
  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline();
  // Room for numVerts vertices; the polyline starts empty.
  explicit AcDbPolyline(unsigned int numVerts);
  ~AcDbPolyline() override;

  unsigned int numVerts() const;
  // Inserts before index (index at or past the end appends). Widths of -1 mean the default, 0.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  // eInvalidIndex past the end.
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  // Keeps the first numVerts vertices when reuse is true, else removes them all.
  void reset(Adesk::Boolean reuse, unsigned int numVerts);

  // Vertex queries: eInvalidIndex at or past the end. The 3-D point is in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  // eNotApplicable when the widths differ.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);

  Adesk::Boolean isClosed() const override;
  void setClosed(Adesk::Boolean closed);
  AcGeVector3d normal() const;
  void setNormal(const AcGeVector3d& normal);
  double elevation() const;
  void setElevation(double elevation);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  Adesk::Boolean hasPlinegen() const;
  void setPlinegen(Adesk::Boolean plinegen);
  Adesk::Boolean hasBulges() const;
  Adesk::Boolean hasWidth() const;
  Adesk::Boolean isOnlyLines() const;

  // Segments: kEmpty without vertices, kPoint with one, kCoincident for equal ends, kArc for
  // a bulge, else kLine. An index without a segment answers kEmpty.
  SegType segType(unsigned int index) const;
  // eInvalidIndex without such a segment, eNotApplicable for a segment of the other type.
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& line) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& line) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  // The world arc: normal along the direction of travel (the polyline's normal, reversed for
  // a clockwise bulge), reference vector towards the segment's start, parameters 0 to the sweep.
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  // True when the plane point lies on the segment (global tolerance); param is the
  // polyline's parameter there.
  Adesk::Boolean onSegAt(unsigned int index, const AcGePoint2d& point, double& param) const;

  // Takes the vertices, bulges, widths, closure, normal, elevation, thickness and properties
  // of an old-style 2-D polyline. With transferId and a database-resident source (open for
  // write) this polyline takes over the source's id, stays open for write in its place, the
  // source is deleted and the pointer is set to this polyline (the caller closes it).
  // eNotThatKindOfClass for another class, eNotOpenForWrite for a source not open for write.
  Acad::ErrorStatus convertFrom(AcDbEntity*& source, Adesk::Boolean transferId = Adesk::kTrue);

  // kPlanar; kLinear when every segment is straight and all vertices lie on one line.
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  // One polyline, each segment moved to the right of travel by the distance (arcs change
  // radius), neighbours joined where their carriers meet.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus extend(double newParam) override;
  // Moves the first (last) vertex to the point: a straight end segment along its line, an
  // arc end segment along its circle.
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus getArea(double& area) const override;

  // DWG: vertex count (UInt32), closed (Bool), plinegen (Bool), normal (Vector3d), elevation
  //      (Double), thickness (Double), then per vertex point (Point2d), bulge, start width,
  //      end width (Double each).
  // DXF: 100 AcDbPolyline, 90 vertex count, 70 flags (1 closed, 128 plinegen), 43 constant
  //      width when all widths are equal and not 0, 38 elevation unless 0, 39 thickness unless
  //      0, per vertex 10 point, 40 and 41 widths (without constant width, when not 0), 42
  //      bulge unless 0; 210 normal unless +Z.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  bool getCurvePath(cadhost::db::entities::CurvePath& path) const override;
  // Draws itself with the geometry's pline primitive.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  // Lines and arcs (world), with this polyline's properties.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  // Grips: each vertex, followed by the middle of its segment when that is an arc; vertex k
  // is grip k + the number of arc segments before it. Moving an arc's middle re-bulges it.
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Stretch points: the vertices.
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;
  };
  struct Widths {
    double start = 0.0;
    double end = 0.0;
  };
  unsigned int segmentCount() const;
  std::vector<cadhost::db::entities::BulgeVertex> bulgeVertices() const;
  AcGePoint3d toWorld(const AcGePoint2d& point) const;
  AcGePoint2d toPlane(const AcGePoint3d& world) const;
  // The plane offset of a world vector (its X and Y in the object coordinate system).
  AcGeVector2d toPlane(const AcGeVector3d& world) const;
  // The widths of a vertex; zero without a width list.
  Widths widthsAt(std::size_t index) const;
  // Sets the widths of a vertex, making the width list when they are not both zero.
  void setWidths(std::size_t index, Widths widths);
  // Appends a vertex with its widths.
  void appendVertex(const AcGePoint2d& point, double bulge, Widths widths);
  // Takes the vertices and their widths (empty, or one per vertex) whole.
  void takeVertices(std::vector<Vertex>&& vertices, std::vector<Widths>&& widths);

  bool closed_ = false;
  bool plinegen_ = false;
  std::vector<Vertex> vertices_;
  // One entry per vertex, in step with vertices_; null while every width is zero (+0.0),
  // as on most polylines, which then carry no widths at all.
  std::unique_ptr<std::vector<Widths>> widths_;
  cadhost::db::entities::Extrusion extrusion_;  // the normal and the thickness
  double elevation_ = 0.0;
};
