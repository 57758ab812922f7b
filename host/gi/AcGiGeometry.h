// The primitives a drawable draws with: circles, arcs, polylines, polygons, meshes, shells,
// texts, construction lines, lightweight polylines, nested drawables, and the model-transform
// and clip stacks. Abstract: each drawing context's geometry implements every pure virtual.
// Primitives answer true when the drawing was aborted (regenAbort) or, for contexts that build
// something, what they document; the recording context answers false ("go on").
#pragma once
#include "base/AcDbResbuf.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiEnums.h"
#include "gi/AcGiPrimitiveData.h"
#include "rx/AcRxObject.h"

class AcDbPolyline;  // the platform's lightweight polyline (host/db/entities)
class AcGiDrawable;
class AcGiTextStyle;
class AcGiPolyline;  // the platform's polyline value object: not provided by this host

// A clip boundary: a closed 2-D polygon in the plane given by point and normal, with optional
// front and back clipping along the normal.
struct AcGiClipBoundary {
  AcGeVector3d m_vNormal{0.0, 0.0, 1.0};
  AcGePoint3d m_ptPoint;
  AcGePoint2dArray m_aptPoints;
  AcGeMatrix3d m_xToClipSpace;
  AcGeMatrix3d m_xInverseBlockRefXForm;
  Adesk::Boolean m_bClippingFront = Adesk::kFalse;
  Adesk::Boolean m_bClippingBack = Adesk::kFalse;
  double m_dFrontClipZ = 0.0;
  double m_dBackClipZ = 0.0;
  Adesk::Boolean m_bDrawBoundary = Adesk::kFalse;
};

class AcGiGeometry : public AcRxObject {
 public:
  // --- Model transform stack. The current model transform maps the coordinates given to
  // the primitives (model) to world coordinates; pushes compose with it. ---
  virtual void getModelToWorldTransform(AcGeMatrix3d& transform) const = 0;
  virtual void getWorldToModelTransform(AcGeMatrix3d& transform) const = 0;
  // Pushes the plane system of the normal (the arbitrary-axis system), or a matrix.
  virtual Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) = 0;
  virtual Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) = 0;
  virtual Adesk::Boolean popModelTransform() = 0;
  // Screen-anchored transforms; they answer the matrix pushed. Pop with popModelTransform.
  // Default: nothing is pushed and the identity is answered.
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint3d& offset);
  virtual AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior behavior, const AcGePoint2d& offset);
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint3d& extents);
  virtual AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents);
  virtual AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior behavior);

  // --- Curves ---
  // A circle by centre, radius and the normal of its plane; filled when the fill type is
  // kAcGiFillAlways.
  virtual Adesk::Boolean circle(const AcGePoint3d& center, const double radius,
                                const AcGeVector3d& normal) const = 0;
  // The circle through three points.
  virtual Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second,
                                const AcGePoint3d& third) const = 0;
  // An arc: from startVector (from the centre, in the plane of the normal) turning by
  // sweepAngle counter-clockwise about the normal; closed as arcType says.
  virtual Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                                     const AcGeVector3d& startVector, const double sweepAngle,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  // The arc from start through point to end.
  virtual Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                                     const AcGiArcType arcType = kAcGiArcSimple) const = 0;
  // Angles in radians from the major axis (turned by tilt about the normal from the plane's X
  // axis); the parameter angles of the ellipse.
  virtual Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                       double majorAxisLength, double minorAxisLength, double startAngle,
                                       double endAngle, double tiltAngle,
                                       const AcGiArcType arcType = kAcGiArcSimple) const = 0;

  // --- Lines and areas ---
  // An open polyline of straight segments. The normal (may be null) is the plane's, for
  // thickness. With baseSubEntMarker >= 0 the segments carry markers base, base + 1, ... in
  // order (one per segment); with -1 they carry the traits' marker.
  virtual Adesk::Boolean polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points,
                                  const AcGeVector3d* normal = nullptr,
                                  Adesk::GsMarker baseSubEntMarker = -1) const = 0;
  // The platform's polyline value object; this host has none to give, so the default
  // answers false without drawing.
  virtual Adesk::Boolean polyline(const AcGiPolyline& polylineObject) const;
  virtual Adesk::Boolean polyPolyline(Adesk::UInt32 numPolylines, const AcGiPolyline* polylines) const;
  // A closed polygon; filled when the fill type is kAcGiFillAlways.
  virtual Adesk::Boolean polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const = 0;
  // Several polygon sets, each placed at a position. Default: each polygon drawn through
  // polygon(), moved by its set's position. numPolygonPositions[i] is the count of
  // polygons of set i, numPolygonPoints[k] the point count of polygon k.
  virtual Adesk::Boolean polyPolygon(const Adesk::UInt32 numPolygonIndices, const Adesk::UInt32* numPolygonPositions,
                                     const AcGePoint3d* polygonPositions, const Adesk::UInt32* numPolygonPoints,
                                     const AcGePoint3d* polygonPoints) const;
  // A rows x columns grid of vertices (row-major), with optional edge, face and vertex data.
  virtual Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertices,
                              const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                              const AcGiVertexData* vertexData = nullptr,
                              const bool autoGenerateNormals = true) const = 0;
  // Faces over a vertex list: faceList holds, per face, its vertex count n followed by n
  // vertex indexes (a negative count marks a hole of the preceding face).
  virtual Adesk::Boolean shell(const Adesk::UInt32 numVertices, const AcGePoint3d* vertices,
                               const Adesk::UInt32 faceListSize, const Adesk::Int32* faceList,
                               const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                               const AcGiVertexData* vertexData = nullptr, const resbuf* xData = nullptr,
                               const bool autoGenerateNormals = true) const = 0;
  // A row of dots from start, one every step.
  virtual Adesk::Boolean rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const;
  // A line between two world points, whatever the model transform. Default: a polyline of
  // the two points mapped back through the world-to-model transform.
  virtual Adesk::Boolean worldLine(const AcGePoint3d points[2]);

  // --- Text ---
  // Text of height and width factor, oblique angle in radians, along direction in the
  // plane of the normal; the string is taken raw (control codes not interpreted).
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              const double height, const double width, const double oblique,
                              const ACHAR* string) const = 0;
  // Text with a text style (its size, x scale and oblique angle); length -1 for a terminated
  // string; raw false interprets the %% control codes.
  virtual Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                              const ACHAR* string, const Adesk::Int32 length, const Adesk::Boolean raw,
                              const AcGiTextStyle& textStyle) const = 0;

  // --- Construction lines ---
  // Infinite line through two points; ray from start through the point.
  virtual Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const = 0;
  virtual Adesk::Boolean ray(const AcGePoint3d& start, const AcGePoint3d& through) const = 0;

  // --- Compound ---
  // Segments of a lightweight polyline: numSegs from fromIndex, or all with both 0. Arcs of
  // bulged segments, widths and the polyline's normal and elevation are honoured.
  virtual Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0,
                               Adesk::UInt32 numSegs = 0) const = 0;
  // Draws another drawable inside this drawing (with the current model transform).
  virtual Adesk::Boolean draw(AcGiDrawable* drawable) const = 0;

  // --- Clipping ---
  virtual Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) = 0;
  virtual void popClipBoundary() = 0;
};

// Geometry of a world draw: adds the drawable's extents hint.
class AcGiWorldGeometry : public AcGiGeometry {
 public:
  // Gives the drawable's extents (two points, min and max) so the display need not compute
  // them. Default: ignored.
  virtual void setExtents(AcGePoint3d* newExtents) const;
  // Starts a new attributes segment (the traits may change between segments). Default: none.
  virtual void startAttributesSegment() {}
};

// Geometry of a viewport draw: adds primitives in eye and device coordinates.
class AcGiViewportGeometry : public AcGiGeometry {
 public:
  virtual Adesk::Boolean polylineEye(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const = 0;
  virtual Adesk::Boolean polygonEye(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const = 0;
  virtual Adesk::Boolean polylineDc(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const = 0;
  virtual Adesk::Boolean polygonDc(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const = 0;
};
