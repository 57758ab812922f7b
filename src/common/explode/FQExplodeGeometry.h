// The geometry of explode capture: instead of drawing, each primitive becomes a new entity
// outside any database (circle, filled disc, arc, lines, solid, polyline, text), stamped
// with the capture's traits and appended to the output list, whose owner takes the entities.
// The transform and clip stacks do nothing. Primitives that build answer true; the ones the
// capture ignores answer true or false as the platform's explode capture does.
#pragma once
#include "base/AcArray.h"
#include "gi/AcGiGeometry.h"

class AcDbEntity;
class FQExplodeSubEntityTraits;

class FQExplodeGeometry : public AcGiWorldGeometry {
 public:
  FQExplodeGeometry(const FQExplodeSubEntityTraits* traits, AcDbVoidPtrArray* output)
      : traits_(traits), output_(output) {}

  // --- Transforms: nothing is kept; the matrices given are left untouched. ---
  void getModelToWorldTransform(AcGeMatrix3d& transform) const override { (void)transform; }
  void getWorldToModelTransform(AcGeMatrix3d& transform) const override { (void)transform; }
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override;
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override;
  Adesk::Boolean popModelTransform() override { return Adesk::kTrue; }

  // An AcDbCircle, or with fill always a filled disc (a closed two-vertex wide polyline).
  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override;
  // Ignored (answers true).
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                        const AcGePoint3d& third) const override;
  // An AcDbArc from the start vector's angle turning by the sweep; the arc type is not used.
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, const double sweepAngle,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  // An AcDbArc through the three points (nothing for collinear points).
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             const AcGiArcType arcType = kAcGiArcSimple) const override;
  // Ignored (answers false).
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                               double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                               const AcGiArcType arcType = kAcGiArcSimple) const override;

  // One AcDbLine per segment; a segment that goes on in the previous line's direction
  // lengthens that line instead. The normal and the marker are not used.
  Adesk::Boolean polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points,
                          const AcGeVector3d* normal = nullptr,
                          Adesk::GsMarker baseSubEntMarker = -1) const override;
  // Ignored (answer false).
  Adesk::Boolean polyline(const AcGiPolyline& polylineObject) const override;
  Adesk::Boolean polyPolyline(Adesk::UInt32 numPolylines, const AcGiPolyline* polylines) const override;
  Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,
                             const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,
                             const AcGePoint3d* polygonPoints) const override;
  Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const override;
  // A closed boundary: with fill always a solid of three or four corners; otherwise (and
  // for more corners) a closed polyline in the polygon's plane; two points give a line.
  Adesk::Boolean polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override;
  // Ignored (answer true).
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                      const AcGiVertexData* vertexData = nullptr,
                      const bool autoGenerateNormals = true) const override;
  Adesk::Boolean shell(const Adesk::UInt32 numVertices, const AcGePoint3d* vertices,
                       const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                       const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                       const AcGiVertexData* vertexData = nullptr, const resbuf* xData = nullptr,
                       const bool autoGenerateNormals = true) const override;
  Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override;
  Adesk::Boolean ray(const AcGePoint3d& start, const AcGePoint3d& through) const override;

  // An AcDbText with the given height, width factor and oblique angle.
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const double height, const double width, const double oblique,
                      const ACHAR* string) const override;
  // An AcDbText with the style's record (found or made), text size and x scale. Length and
  // raw are not used.
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, const Adesk::Int32 length, const Adesk::Boolean raw,
                      const AcGiTextStyle& textStyle) const override;

  // A copy of the whole polyline through a deep-clone filer; the index and count are not used.
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0,
                       Adesk::UInt32 numSegs = 0) const override;
  // Ignored (answers false).
  Adesk::Boolean draw(AcGiDrawable* drawable) const override;

  Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override;
  void popClipBoundary() override {}

 private:
  // Colour index, layer (sub-entities included, hidden layers not allowed), linetype and
  // linetype scale from the traits, then the entity goes to the output list.
  void stampAndAppend(AcDbEntity* entity) const;

  const FQExplodeSubEntityTraits* traits_;
  AcDbVoidPtrArray* output_;
};
