// The draw target: every drawing of bars, bar cuts, cut views, their marks and scale labels
// goes through one of these, built on the stack around what the host handed in. In world and
// viewport mode the calls go on to the host's drawing context; in entity mode (explode) they
// become new entities, outside any database, appended to the caller's output list, which then
// owns them. Missing contexts or lists make every operation a no-op that answers 1.
#pragma once
#include "base/AcArray.h"
#include "concrete/bar/draw/MoRcDrawTraits.h"
#include "gi/AcGiCommonDraw.h"

class AcDbEntity;
class AcDbPolyline;
class AcGiDrawable;
class AcGiTextStyle;

class DrawTarget {
 public:
  enum Mode { kWorld = 0, kViewport = 1, kEntity = 2 };

  // World mode; vertex dots off (noVertexDots true).
  explicit DrawTarget(AcGiWorldDraw* worldDraw);
  // Viewport mode; noVertexDots false.
  explicit DrawTarget(AcGiViewportDraw* viewportDraw);
  // Entity mode over the caller's list (borrowed); noVertexDots false.
  explicit DrawTarget(AcDbVoidPtrArray* output);
  explicit DrawTarget(AcDbVoidPtrArray& output) : DrawTarget(&output) {}
  DrawTarget(const DrawTarget&) = delete;
  DrawTarget& operator=(const DrawTarget&) = delete;

  Mode mode() const { return mode_; }
  // While set, bar cuts skip the dots at bend vertices, and in world mode pline and
  // plineWithMarkers draw segment by segment.
  bool noVertexDots() const { return noVertexDots_; }
  void setNoVertexDots(bool noVertexDots) { noVertexDots_ = noVertexDots; }
  Adesk::GsMarker lastSelectionMarker() const { return lastSelectionMarker_; }
  // The embedded recorder (the traits of entity mode).
  MoRcDrawTraits& traitsRecorder() { return traits_; }

  // --- Context queries ---
  // The wrapped context's traits; the recorder in entity mode or without a context.
  AcGiSubEntityTraits& subEntityTraits();
  // Kept as the last selection marker, then passed to subEntityTraits().
  void setSelectionMarker(Adesk::GsMarker marker);
  // The wrapped context's; kAcGiForExplode (5) in entity mode; 0 without a context.
  int regenType() const;
  // The wrapped context's; false in entity mode or without a context.
  bool isDragging() const;
  // The viewport's camera in viewport mode (the point untouched without a context); the
  // origin in world and entity mode.
  void cameraLocation(AcGePoint3d& location) const;
  void cameraTarget(AcGePoint3d& target) const;

  // --- Geometry: forwarded in world and viewport mode (the call's answer); in entity mode
  // each answers 1 and builds what its comment says. ---
  // AcDbCircle with fill never, else a filled disc.
  Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);
  // AcDbCircle through the points, unless they form no arc.
  Adesk::Boolean circleThrough(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third);
  // Nothing in entity mode.
  Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, double sweepAngle,
                             AcGiArcType arcType = kAcGiArcSimple);
  // AcDbArc through the points, unless they form no arc; the arc type is ignored.
  Adesk::Boolean arcThrough(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                            AcGiArcType arcType = kAcGiArcSimple);
  // AcDbPolyline of the points in the plane of the normal (+Z when null).
  Adesk::Boolean polyline(Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal = nullptr,
                          Adesk::GsMarker baseSubEntMarker = -1);
  // AcDbLine, AcDbSolid or closed AcDbPolyline.
  Adesk::Boolean polygon(Adesk::UInt32 numPoints, const AcGePoint3d* points);
  // Nothing in entity mode; the forwarded call always asks for generated normals.
  Adesk::Boolean mesh(Adesk::UInt32 rows, Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData = nullptr, const AcGiFaceData* faceData = nullptr,
                      const AcGiVertexData* vertexData = nullptr);
  // numSegs segments from vertex fromIndex, or the whole polyline when both are 0: a copy of
  // that part in entity mode; in world mode with noVertexDots set, segment by segment.
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0, Adesk::UInt32 numSegs = 0);
  // As pline; forwarded to a world draw (noVertexDots clear), the markers the host records
  // for the polyline are the last selection marker (the host's marker-override hook, set
  // for exactly this call and restored on every path).
  Adesk::Boolean plineWithMarkers(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex = 0,
                                  Adesk::UInt32 numSegs = 0);
  // AcDbText with the style id, the style's text size and x scale; only for a terminated
  // string (length < 0). The style id is used only in entity mode.
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, Adesk::Int32 length, Adesk::Boolean raw, const AcGiTextStyle& textStyle,
                      AcDbObjectId textStyleId);
  // Nothing in entity mode.
  Adesk::Boolean draw(AcGiDrawable* drawable);

 private:
  // The wrapped context's geometry; null in entity mode or without a context.
  AcGiGeometry* wrappedGeometry() const;
  // The output list when building entities; null otherwise.
  AcDbVoidPtrArray* entityOutput() const { return mode_ == kEntity ? output_ : nullptr; }
  // Colour index, layer, linetype, linetype scale and lineweight of the recorder (each with
  // sub-entities), then the entity goes to the output list.
  void stampAndAppend(AcDbEntity* entity);
  Adesk::Boolean buildCircle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal);
  Adesk::Boolean buildThroughPoints(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third,
                                    bool fullCircle);
  Adesk::Boolean buildPolyline(Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal);
  Adesk::Boolean buildPolygon(Adesk::UInt32 numPoints, const AcGePoint3d* points);
  Adesk::Boolean buildText(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                           const ACHAR* string, Adesk::Int32 length, const AcGiTextStyle& textStyle,
                           AcDbObjectId textStyleId);
  // The pline request: copy in entity mode, segments in world mode with noVertexDots,
  // else forwarded (with the marker override when asked).
  Adesk::Boolean plineRequest(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs,
                              bool withMarkers);
  Adesk::Boolean buildPlineCopy(const AcDbPolyline& polyline, Adesk::UInt32 first, Adesk::UInt32 last);
  Adesk::Boolean drawPlineSegments(const AcDbPolyline& polyline, Adesk::UInt32 first, Adesk::UInt32 count);

  AcGiViewportDraw* viewportDraw_ = nullptr;
  AcGiWorldDraw* worldDraw_ = nullptr;
  AcDbVoidPtrArray* output_ = nullptr;
  Mode mode_ = kWorld;
  bool noVertexDots_ = false;
  MoRcDrawTraits traits_;
  Adesk::GsMarker lastSelectionMarker_ = 0;
};
