// The host's recording drawing context: a world draw and a viewport draw over one shared
// record. Every primitive is kept with its arguments, the traits in force and the model
// transform; tests assert on the record and regeneration builds the display list from it.
// The queries (regeneration type, dragging, deviation, isolines, viewport camera) are settable.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiTextStyle.h"

class AcDbEntity;

namespace cadhost::gi {

enum class PrimitiveKind {
  kCircle,                  // centre, radius, normal
  kCircleThreePoints,       // points[0..2]
  kCircularArc,             // centre, radius, normal, direction (start vector), sweep, arc type
  kCircularArcThreePoints,  // points: start, point on the arc, end; arc type
  kEllipticalArc,           // centre, normal, major/minor axis lengths, start/end/tilt angles
  kPolyline,                // points, normal (hasNormal), baseMarker, segmentMarkers
  kPolygon,                 // points
  kMesh,                    // rows, columns, points (row-major), vertexNormals
  kShell,                   // points, faceList, vertexNormals
  kText,                    // position (center), normal, direction, height, widthFactor, oblique, text
  kStyledText,              // position (center), normal, direction, text, length, raw, textStyle
  kXline,                   // points[0..1]
  kRay,                     // points[0..1]
  kPline,                   // fromIndex, numSegs, pline copy, segmentMarkers
  kDraw,                    // drawable (its own primitives follow, one nesting level deeper)
  kPolylineEye,             // points in eye coordinates
  kPolygonEye,
  kPolylineDc,              // points in device coordinates
  kPolygonDc,
};
const char* primitiveKindName(PrimitiveKind kind);

// The traits a context holds; what each primitive records.
struct TraitsState {
  Adesk::UInt16 color = 256;
  AcCmEntityColor trueColor;  // by layer
  AcDbObjectId layer;
  AcDbObjectId lineType;
  double lineTypeScale = 1.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  double thickness = 0.0;
  AcGiFillType fillType = kAcGiFillNever;
  Adesk::GsMarker selectionMarker = -1;  // none
};

// A lightweight polyline as drawn by pline: a copy of its vertices (plane coordinates of its
// normal at its elevation), bulges and widths.
struct PlineCopy {
  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
  };
  std::vector<Vertex> vertices;
  bool closed = false;
  AcGeVector3d normal{0.0, 0.0, 1.0};
  double elevation = 0.0;
  // Segments k (from vertex k to k + 1, the last closing back to 0) drawn by the call.
  Adesk::UInt32 firstSegment = 0;
  Adesk::UInt32 segmentCount = 0;
};

struct RecordedPrimitive {
  PrimitiveKind kind = PrimitiveKind::kPolyline;
  TraitsState traits;          // in force at the call
  AcGeMatrix3d modelToWorld;   // the model transform in force at the call
  AcGeMatrix3d eyeToWorld;     // the viewport's, for the eye-coordinate primitives
  bool viaViewportDraw = false;  // drawn through the viewport context
  int nesting = 0;             // depth inside draw() calls; 0 at the top
  int clipDepth = 0;           // clip boundaries pushed and not popped
  AcDbObjectId entity;         // the entity being drawn (set by beginEntity)

  std::vector<AcGePoint3d> points;
  AcGePoint3d center;
  AcGeVector3d normal{0.0, 0.0, 1.0};
  bool hasNormal = true;
  AcGeVector3d direction;
  double radius = 0.0;
  double sweepAngle = 0.0;
  double majorAxis = 0.0, minorAxis = 0.0, startAngle = 0.0, endAngle = 0.0, tiltAngle = 0.0;
  AcGiArcType arcType = kAcGiArcSimple;
  Adesk::GsMarker baseMarker = -1;
  // Polyline with a base marker: base, base + 1, ... per segment. Pline: the platform's
  // segment markers (segment index + 1), or every one the override marker while it is set.
  std::vector<Adesk::GsMarker> segmentMarkers;
  bool markerOverridden = false;
  std::wstring text;
  double height = 0.0, widthFactor = 1.0, oblique = 0.0;
  Adesk::Int32 length = -1;
  bool raw = false;
  std::optional<AcGiTextStyle> textStyle;
  Adesk::UInt32 rows = 0, columns = 0;
  std::vector<Adesk::Int32> faceList;
  std::vector<short> faceColors;  // a shell's face data colours, one per face, when given
  std::vector<AcGeVector3d> vertexNormals;  // from the vertex data, when given
  bool hasEdgeData = false, hasFaceData = false, autoGenerateNormals = true;
  Adesk::UInt32 fromIndex = 0, numSegs = 0;
  std::optional<PlineCopy> pline;
  const AcGiDrawable* drawable = nullptr;
};

// One line per primitive, e.g. "circle c=(1,2,0) r=3 n=(0,0,1) color=256 marker=-1".
std::string describe(const RecordedPrimitive& primitive);

// The settable viewport of the recording context. Default: a plan view (camera at (0,0,1)
// looking at the origin, up +Y), not in perspective, 1 pixel per drawing unit.
class RecordingViewport : public AcGiViewport {
 public:
  explicit RecordingViewport(const AcGeMatrix3d* modelToWorld) : modelToWorld_(modelToWorld) {}

  void setCamera(const AcGePoint3d& location, const AcGePoint3d& target, const AcGeVector3d& upVector);
  void setPerspective(bool perspective) { perspective_ = perspective; }
  void setPixelsPerUnit(double pixels) { pixelsPerUnit_ = pixels; }
  void setViewportId(Adesk::UInt64 id) { viewportId_ = id; }

  void getModelToEyeTransform(AcGeMatrix3d& transform) const override;
  void getEyeToModelTransform(AcGeMatrix3d& transform) const override;
  void getWorldToEyeTransform(AcGeMatrix3d& transform) const override;
  void getEyeToWorldTransform(AcGeMatrix3d& transform) const override;
  Adesk::Boolean isPerspective() const override { return perspective_ ? Adesk::kTrue : Adesk::kFalse; }
  Adesk::Boolean doPerspective(AcGePoint3d& point) const override;
  Adesk::Boolean doInversePerspective(AcGePoint3d& point) const override;
  // pixelsPerUnit in x and y; with perspective (and asked for) scaled by the target
  // distance over the point's distance from the camera.
  void getNumPixelsInUnitSquare(const AcGePoint3d& givenWorldPoint, AcGePoint2d& pixelArea,
                                bool includePerspective = true) const override;
  void getCameraLocation(AcGePoint3d& location) const override { location = location_; }
  void getCameraTarget(AcGePoint3d& target) const override { target = target_; }
  void getCameraUpVector(AcGeVector3d& upVector) const override { upVector = up_; }
  Adesk::UInt64 viewportId() const override { return viewportId_; }
  Adesk::Int16 acadWindowId() const override { return 1; }
  // (0, 0) to (800, 600).
  void getViewportDcCorners(AcGePoint2d& lowerLeft, AcGePoint2d& upperRight) const override;
  Adesk::Boolean getFrontAndBackClipValues(Adesk::Boolean& clipFront, Adesk::Boolean& clipBack, double& front,
                                           double& back) const override;
  double linetypeScaleMultiplier() const override { return 1.0; }

 private:
  const AcGeMatrix3d* modelToWorld_;
  AcGePoint3d location_{0.0, 0.0, 1.0};
  AcGePoint3d target_;
  AcGeVector3d up_{0.0, 1.0, 0.0};
  bool perspective_ = false;
  double pixelsPerUnit_ = 1.0;
  Adesk::UInt64 viewportId_ = 2;
};

namespace detail {
struct RecordingState;
}

class RecordingDraw {
 public:
  // The database answered by context()->database() and read for ISOLINES; null means the
  // working database at the time of the call.
  explicit RecordingDraw(AcDbDatabase* database = nullptr);
  ~RecordingDraw();
  RecordingDraw(const RecordingDraw&) = delete;
  RecordingDraw& operator=(const RecordingDraw&) = delete;

  // The two contexts; they share traits, transforms, settings and the record.
  AcGiWorldDraw* worldDraw();
  AcGiViewportDraw* viewportDraw();
  RecordingViewport& viewport();

  // Settings answered by both contexts.
  void setRegenType(AcGiRegenType regenType);  // default kAcGiStandardDisplay
  void setDragging(bool dragging);             // default false
  void setRegenAbort(bool abort);              // default false; primitives then answer true
  void setDeviation(double deviation);         // default 0.01 for every kind and point
  // Default: the database's ISOLINES (4 without a database).
  void setNumberOfIsolines(std::optional<Adesk::UInt32> isolines);
  void setViewportObjectId(AcDbObjectId id);  // default null
  void setSequenceNumber(Adesk::UInt32 number);

  // Starts an entity: the traits become the entity's colour, layer, linetype, linetype
  // scale and lineweight (fill never, thickness 0, marker -1), the model transform the
  // identity, and following primitives carry the entity's id.
  void beginEntity(const AcDbEntity* entity);
  // The traits as they are now.
  TraitsState traits() const;

  // The marker override of the world and viewport contexts (the same state).
  bool markerOverride(Adesk::GsMarker& marker) const;

  const std::vector<RecordedPrimitive>& primitives() const;
  void clear();

 private:
  std::unique_ptr<detail::RecordingState> state_;
};

}  // namespace cadhost::gi
