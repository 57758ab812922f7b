// The recording world and viewport contexts: shared traits, model-transform and clip stacks,
// settings and record; geometry that appends one record per primitive; the marker override.
#include "display/RecordingDraw.h"

#include <cstdlib>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "display/detail/PlineReader.h"
#include "gi/AcGiDrawable.h"

namespace cadhost::gi::detail {
namespace {

// Both contexts hand out this one object. Setters write straight into state, and
// RecordingState::add copies that state into each record, so a change affects later primitives and
// leaves earlier ones as they were.
class RecordingTraits final : public AcGiDrawableTraits {
 public:
  TraitsState state;

  // The index and the true colour are two views of one setting. Each colour setter updates both,
  // so a reader of either sees the latest call.
  void setColor(const Adesk::UInt16 color) override {
    state.color = color;
    state.trueColor.setColorIndex(color);
  }
  void setTrueColor(const AcCmEntityColor& color) override {
    state.trueColor = color;
    state.color = color.colorIndex();
  }
  void setLayer(const AcDbObjectId layerId) override { state.layer = layerId; }
  void setLineType(const AcDbObjectId linetypeId) override { state.lineType = linetypeId; }
  void setSelectionMarker(const Adesk::GsMarker marker) override { state.selectionMarker = marker; }
  void setFillType(const AcGiFillType fillType) override { state.fillType = fillType; }
  void setLineWeight(const AcDb::LineWeight lineWeight) override { state.lineWeight = lineWeight; }
  void setLineTypeScale(double scale) override { state.lineTypeScale = scale; }
  void setThickness(double thickness) override { state.thickness = thickness; }
  Adesk::UInt16 color() const override { return state.color; }
  AcCmEntityColor trueColor() const override { return state.trueColor; }
  AcDbObjectId layerId() const override { return state.layer; }
  AcDbObjectId lineTypeId() const override { return state.lineType; }
  AcGiFillType fillType() const override { return state.fillType; }
  AcDb::LineWeight lineWeight() const override { return state.lineWeight; }
  double lineTypeScale() const override { return state.lineTypeScale; }
  double thickness() const override { return state.thickness; }
};

class RecordingGiContext final : public AcGiContext {
 public:
  explicit RecordingGiContext(AcDbDatabase* database) : database_(database) {}
  // A null database is resolved at each call and not in the constructor, so a later change of
  // working database is picked up.
  AcDbDatabase* database() const override {
    return database_ != nullptr ? database_ : acdbHostApplicationServices()->workingDatabase();
  }

 private:
  AcDbDatabase* database_;
};

}  // namespace

// Declared ahead because RecordingState owns both contexts, while their bodies need the full
// RecordingState.
class RecordingWorldDraw;
class RecordingViewportDraw;

// The single state behind both contexts. The contexts keep references to it and the viewport a
// pointer into it, so its address must not change; the unique_ptr members and the declared
// destructor rule out copying and moving.
struct RecordingState {
  // Constructor and destructor are defined further down, where the two context classes are
  // complete, as creating and deleting them requires.
  explicit RecordingState(AcDbDatabase* database);
  ~RecordingState();

  // Snapshots the surrounding state into a new record; the caller then fills in the arguments. The
  // reference is good until the next add, since growth of the vector may move the records.
  RecordedPrimitive& add(PrimitiveKind kind, bool viaViewport) {
    RecordedPrimitive& p = primitives.emplace_back();
    p.kind = kind;
    p.traits = traits.state;
    p.modelToWorld = modelToWorld;
    p.viaViewportDraw = viaViewport;
    p.nesting = nesting;
    p.clipDepth = clipDepth;
    p.entity = entity;
    return p;
  }
  // In the drawing interface a true answer asks the caller to stop, so primitives answer false
  // unless an abort has been set.
  Adesk::Boolean answer() const { return regenAbort ? Adesk::kTrue : Adesk::kFalse; }
  void pushTransform(const AcGeMatrix3d& transform) {
    transformStack.push_back(modelToWorld);
    // Multiplying on the right applies the newest transform to a point first. With a move by
    // (10,0,0) in force and a scale by 2 pushed, the point (1,0,0) becomes (2,0,0) and then
    // (12,0,0).
    modelToWorld = modelToWorld * transform;
  }
  // Puts back the saved matrix instead of multiplying by an inverse, so the earlier transform
  // returns without rounding error. With nothing pushed it answers false and leaves the transform
  // alone.
  bool popTransform() {
    if (transformStack.empty()) return false;
    modelToWorld = transformStack.back();
    transformStack.pop_back();
    return true;
  }
  Adesk::Boolean drawNested(AcGiDrawable* drawable);

  RecordingGiContext context;
  RecordingTraits traits;
  AcGeMatrix3d modelToWorld;
  std::vector<AcGeMatrix3d> transformStack;
  int clipDepth = 0;
  int nesting = 0;
  AcGiRegenType regenType = kAcGiStandardDisplay;
  bool dragging = false;
  bool regenAbort = false;
  double deviation = 0.01;
  // Empty means that the database is asked; a set value, zero included, wins over it.
  std::optional<Adesk::UInt32> isolines;
  AcDbObjectId viewportObjectId;
  Adesk::UInt32 sequenceNumber = 1;
  // Kept outside TraitsState, so neither beginEntity nor the restore after a nested draw resets
  // it; it lasts until clearMarkerOverride.
  std::optional<Adesk::GsMarker> markerOverride;
  AcDbObjectId entity;
  std::vector<RecordedPrimitive> primitives;
  // Given the address of the live matrix and not a copy, so it needs no update when transforms are
  // pushed or popped.
  RecordingViewport viewport{&modelToWorld};
  // The contexts are declared last, so the members they refer to are constructed before them and
  // destroyed after them.
  std::unique_ptr<RecordingWorldDraw> world;
  std::unique_ptr<RecordingViewportDraw> viewportDraw;
};

namespace {

// Implements the primitives once for both geometry interfaces. The drawing methods are const in
// the interface, yet they can append records because they write through the state_ reference.
template <class Base>
class RecordingGeometry : public Base {
 public:
  RecordingGeometry(RecordingState& state, bool viaViewport) : state_(state), viaViewport_(viaViewport) {}

  void getModelToWorldTransform(AcGeMatrix3d& transform) const override { transform = state_.modelToWorld; }
  void getWorldToModelTransform(AcGeMatrix3d& transform) const override {
    transform = state_.modelToWorld.inverse();
  }
  // The normal is turned into a plane-to-world matrix and goes on the same stack as a full matrix,
  // so one popModelTransform undoes either form.
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override {
    state_.pushTransform(AcGeMatrix3d::planeToWorld(normal));
    return Adesk::kTrue;
  }
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override {
    state_.pushTransform(transform);
    return Adesk::kTrue;
  }
  Adesk::Boolean popModelTransform() override { return state_.popTransform() ? Adesk::kTrue : Adesk::kFalse; }
  // Screen-anchored transforms have no meaning on the host's plan display: an identity is
  // pushed so that the caller's pop stays balanced.
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override { return pushIdentity(); }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override { return pushIdentity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override { return pushIdentity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override { return pushIdentity(); }
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override { return pushIdentity(); }

  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kCircle);
    p.center = center;
    p.radius = radius;
    p.normal = normal;
    return state_.answer();
  }
  // Assigning the points in the same statement uses the reference from add before another record
  // can invalidate it.
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) const override {
    add(PrimitiveKind::kCircleThreePoints).points = {first, second, third};
    return state_.answer();
  }
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, const double sweepAngle,
                             const AcGiArcType arcType) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kCircularArc);
    p.center = center;
    p.radius = radius;
    p.normal = normal;
    p.direction = startVector;
    p.sweepAngle = sweepAngle;
    p.arcType = arcType;
    return state_.answer();
  }
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             const AcGiArcType arcType) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kCircularArcThreePoints);
    p.points = {start, point, end};
    p.arcType = arcType;
    return state_.answer();
  }
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                               double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                               const AcGiArcType arcType) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kEllipticalArc);
    p.center = center;
    p.normal = normal;
    p.majorAxis = majorAxisLength;
    p.minorAxis = minorAxisLength;
    p.startAngle = startAngle;
    p.endAngle = endAngle;
    p.tiltAngle = tiltAngle;
    p.arcType = arcType;
    return state_.answer();
  }
  Adesk::Boolean polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal,
                          Adesk::GsMarker baseSubEntMarker) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kPolyline);
    // A null array leaves the points empty, whatever count was passed.
    if (points != nullptr) p.points.assign(points, points + numPoints);
    // Without a normal the record keeps its default (0,0,1), so hasNormal is what tells a given
    // normal from the default.
    p.hasNormal = normal != nullptr;
    if (normal != nullptr) p.normal = *normal;
    p.baseMarker = baseSubEntMarker;
    // A negative base means no markers. Otherwise there is one per segment: base 10 with 4 points
    // gives 10, 11, 12. Starting at 1 also makes zero points or one point yield none, with no
    // unsigned subtraction that could wrap.
    if (baseSubEntMarker >= 0) {
      for (Adesk::UInt32 i = 1; i < numPoints; ++i) p.segmentMarkers.push_back(baseSubEntMarker + i - 1);
    }
    return state_.answer();
  }
  using Base::polyline;
  Adesk::Boolean polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kPolygon);
    if (points != nullptr) p.points.assign(points, points + numPoints);
    return state_.answer();
  }
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData, const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                      const bool autoGenerateNormals) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kMesh);
    p.rows = rows;
    p.columns = columns;
    // A mesh has rows times columns vertices, so 3 by 4 reads 12 points. The same count is used
    // for the vertex normals, so both arrays must hold that many.
    const Adesk::UInt32 count = rows * columns;
    if (vertices != nullptr) p.points.assign(vertices, vertices + count);
    recordData(p, count, edgeData, faceData, vertexData, autoGenerateNormals);
    return state_.answer();
  }
  Adesk::Boolean shell(const Adesk::UInt32 numVertices, const AcGePoint3d* vertices, const Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList, const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                       const AcGiVertexData* vertexData, const resbuf*, const bool autoGenerateNormals) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kShell);
    if (vertices != nullptr) p.points.assign(vertices, vertices + numVertices);
    if (faceList != nullptr) p.faceList.assign(faceList, faceList + faceListSize);
    recordData(p, numVertices, edgeData, faceData, vertexData, autoGenerateNormals);
    if (faceData != nullptr && faceData->colors() != nullptr) {
      // One colour per face: each loop is its vertex count and its indices; a negative count is
      // a hole of the face before it, not a face of its own.
      std::size_t faces = 0;
      // The step skips a loop's count and its indices. For {4,0,1,2,3,-3,4,5,6} the index goes 0,
      // 5, 9: the 4 counts as a face and the -3 does not, so one colour is read.
      for (std::size_t i = 0; i < p.faceList.size(); i += static_cast<std::size_t>(std::abs(p.faceList[i])) + 1) {
        if (p.faceList[i] > 0) ++faces;
      }
      // The colour array arrives without a length, so the face count from the list decides how
      // much is read from it.
      p.faceColors.assign(faceData->colors(), faceData->colors() + faces);
    }
    return state_.answer();
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const double height, const double width, const double oblique,
                      const ACHAR* string) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kText);
    p.center = position;
    p.normal = normal;
    p.direction = direction;
    p.height = height;
    p.widthFactor = width;
    p.oblique = oblique;
    // This form has no raw argument, so the record is marked raw; length stays at its default of
    // -1.
    p.raw = true;
    if (string != nullptr) p.text = string;
    return state_.answer();
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, const Adesk::Int32 length, const Adesk::Boolean raw,
                      const AcGiTextStyle& textStyle) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kStyledText);
    p.center = position;
    p.normal = normal;
    p.direction = direction;
    if (string != nullptr) p.text = string;
    p.length = length;
    p.raw = raw != Adesk::kFalse;
    p.textStyle = textStyle;
    // Size, width factor and obliquing angle are copied out of the style into the fields the plain
    // text form uses, so describe can treat both kinds alike.
    p.height = textStyle.textSize();
    p.widthFactor = textStyle.xScale();
    p.oblique = textStyle.obliquingAngle();
    return state_.answer();
  }
  Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override {
    add(PrimitiveKind::kXline).points = {first, second};
    return state_.answer();
  }
  Adesk::Boolean ray(const AcGePoint3d& start, const AcGePoint3d& through) const override {
    add(PrimitiveKind::kRay).points = {start, through};
    return state_.answer();
  }
  // Keeps the requested range as passed, next to the copy from readPline, whose firstSegment and
  // segmentCount give the segments drawn. Markers follow the copy and not the request.
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) const override {
    RecordedPrimitive& p = add(PrimitiveKind::kPline);
    p.fromIndex = fromIndex;
    p.numSegs = numSegs;
    p.pline = readPline(polyline, fromIndex, numSegs);
    // Remembered in the record because the override may be cleared later, and the marker values
    // alone do not show where they came from.
    p.markerOverridden = state_.markerOverride.has_value();
    for (Adesk::UInt32 k = 0; k < p.pline->segmentCount; ++k) {
      // Markers count from 1 while segments count from 0: firstSegment 2 with three segments gives
      // 3, 4, 5. With an override of 7 the list is 7, 7, 7, still one entry per segment.
      const Adesk::GsMarker own = static_cast<Adesk::GsMarker>(p.pline->firstSegment + k + 1);
      p.segmentMarkers.push_back(p.markerOverridden ? *state_.markerOverride : own);
    }
    return state_.answer();
  }
  Adesk::Boolean draw(AcGiDrawable* drawable) const override {
    // The record for the call goes in before the drawable runs, so it precedes the drawable's own
    // primitives. It stores a plain pointer without ownership, so the drawable must outlive any
    // use of it through the record.
    add(PrimitiveKind::kDraw).drawable = drawable;
    if (drawable == nullptr) return state_.answer();
    return state_.drawNested(drawable);
  }
  // The boundary itself is not kept and no geometry is cut; records carry just the depth.
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override {
    ++state_.clipDepth;
    return Adesk::kTrue;
  }
  void popClipBoundary() override {
    // An extra pop is ignored, so the depth cannot go below zero.
    if (state_.clipDepth > 0) --state_.clipDepth;
  }

 protected:
  RecordedPrimitive& add(PrimitiveKind kind) const { return state_.add(kind, viaViewport_); }

  RecordingState& state_;
  bool viaViewport_;

 private:
  // The same identity is pushed and returned, so the stack gets an entry for the later pop while
  // the current transform stays unchanged.
  AcGeMatrix3d pushIdentity() {
    state_.pushTransform(AcGeMatrix3d::kIdentity);
    return AcGeMatrix3d::kIdentity;
  }
  // For edge and face data this notes just their presence, while normals are copied. vertexCount
  // must be the number of vertices in the call, as it sets how many normals are read.
  static void recordData(RecordedPrimitive& p, Adesk::UInt32 vertexCount, const AcGiEdgeData* edgeData,
                         const AcGiFaceData* faceData, const AcGiVertexData* vertexData, bool autoGenerateNormals) {
    p.hasEdgeData = edgeData != nullptr;
    p.hasFaceData = faceData != nullptr;
    p.autoGenerateNormals = autoGenerateNormals;
    if (vertexData != nullptr && vertexData->normals() != nullptr) {
      p.vertexNormals.assign(vertexData->normals(), vertexData->normals() + vertexCount);
    }
  }
};

class RecordingWorldGeometry final : public RecordingGeometry<AcGiWorldGeometry> {
 public:
  using RecordingGeometry::RecordingGeometry;
};

// Adds the eye and device coordinate primitives, which the world geometry does not have.
class RecordingViewportGeometry final : public RecordingGeometry<AcGiViewportGeometry> {
 public:
  using RecordingGeometry::RecordingGeometry;
  Adesk::Boolean polylineEye(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    return addPoints(PrimitiveKind::kPolylineEye, numPoints, points);
  }
  Adesk::Boolean polygonEye(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    return addPoints(PrimitiveKind::kPolygonEye, numPoints, points);
  }
  Adesk::Boolean polylineDc(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    return addPoints(PrimitiveKind::kPolylineDc, numPoints, points);
  }
  Adesk::Boolean polygonDc(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    return addPoints(PrimitiveKind::kPolygonDc, numPoints, points);
  }

 private:
  Adesk::Boolean addPoints(PrimitiveKind kind, Adesk::UInt32 numPoints, const AcGePoint3d* points) const {
    RecordedPrimitive& p = add(kind);
    if (points != nullptr) p.points.assign(points, points + numPoints);
    // Copied at the call because the camera can be changed afterwards; the record must keep the
    // view it was drawn in. The device coordinate kinds get it too.
    state_.viewport.getEyeToWorldTransform(p.eyeToWorld);
    return state_.answer();
  }
};

// What world and viewport contexts share.
template <class Base, class Geometry>
class RecordingContext : public Base {
 public:
  // Stores references and reads nothing from the state, which matters because this runs while the
  // RecordingState constructor is still at work.
  RecordingContext(RecordingState& state, bool viaViewport) : state_(state), geometry_(state, viaViewport) {}

  // Returns the same object as the typed geometry() of the derived contexts, so drawing through
  // either ends in the same record.
  AcGiGeometry* rawGeometry() const override { return &geometry_; }
  AcGiRegenType regenType() const override { return state_.regenType; }
  Adesk::Boolean regenAbort() const override { return state_.regenAbort ? Adesk::kTrue : Adesk::kFalse; }
  AcGiSubEntityTraits& subEntityTraits() const override { return state_.traits; }
  Adesk::Boolean isDragging() const override { return state_.dragging ? Adesk::kTrue : Adesk::kFalse; }
  AcGiContext* context() override { return &state_.context; }
  // An explicit setting comes first, then the database's value, then 4 when there is no database
  // at all.
  Adesk::UInt32 numberOfIsolines() const override {
    if (state_.isolines) return *state_.isolines;
    const AcDbDatabase* database = state_.context.database();
    return database != nullptr ? static_cast<Adesk::UInt32>(database->isolines()) : 4u;
  }
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override { return state_.deviation; }
  // Affects pline, which reads it for its segment markers; polyline goes on numbering from its own
  // base marker.
  bool setMarkerOverride(Adesk::GsMarker marker) override {
    state_.markerOverride = marker;
    return true;
  }
  void clearMarkerOverride() override { state_.markerOverride.reset(); }
  // When no override is set, marker is left untouched, so callers must check the result before
  // using it.
  bool markerOverride(Adesk::GsMarker& marker) const override {
    if (!state_.markerOverride) return false;
    marker = *state_.markerOverride;
    return true;
  }

 protected:
  RecordingState& state_;
  // Mutable because the const accessors have to hand out non-const access to it.
  mutable Geometry geometry_;
};

}  // namespace

// Its geometry is built with viaViewport false, which is how a record shows which of the two
// contexts drew it.
class RecordingWorldDraw final : public RecordingContext<AcGiWorldDraw, RecordingWorldGeometry> {
 public:
  explicit RecordingWorldDraw(RecordingState& state) : RecordingContext(state, /*viaViewport=*/false) {}
  AcGiWorldGeometry& geometry() const override { return geometry_; }
};

class RecordingViewportDraw final : public RecordingContext<AcGiViewportDraw, RecordingViewportGeometry> {
 public:
  explicit RecordingViewportDraw(RecordingState& state) : RecordingContext(state, /*viaViewport=*/true) {}
  AcGiViewport& viewport() const override { return state_.viewport; }
  AcGiViewportGeometry& geometry() const override { return geometry_; }
  Adesk::UInt32 sequenceNumber() const override { return state_.sequenceNumber; }
  // Accepts every id without looking at it.
  Adesk::Boolean isValidId(const Adesk::UInt64) const override { return Adesk::kTrue; }
  AcDbObjectId viewportObjectId() const override { return state_.viewportObjectId; }
};

// Passing *this here works because the contexts come last in declaration order, so the members
// they refer to already exist.
RecordingState::RecordingState(AcDbDatabase* database)
    : context(database),
      world(std::make_unique<RecordingWorldDraw>(*this)),
      viewportDraw(std::make_unique<RecordingViewportDraw>(*this)) {}

RecordingState::~RecordingState() = default;

// A nested drawable draws with its own attributes one level deeper; the traits and the
// nesting depth are put back afterwards, also when the drawable throws.
Adesk::Boolean RecordingState::drawNested(AcGiDrawable* drawable) {
  // The destructor runs on every way out, exceptions included. It covers traits and nesting;
  // transforms and clip boundaries are not put back, so a drawable must balance its own pushes.
  struct Restore {
    RecordingState& state;
    TraitsState saved;
    ~Restore() {
      state.traits.state = saved;
      --state.nesting;
    }
  } restore{*this, traits.state};
  // Raised after the guard exists, so each increase is matched by the decrease in its destructor.
  ++nesting;
  // Writes into the shared traits, so these attributes apply to both the world and the viewport
  // pass below. The returned flags are not used.
  drawable->setAttributes(&traits);
  const Adesk::Boolean done = drawable->worldDraw(world.get());
  // A false answer from worldDraw means that the drawable still needs drawing per viewport, so the
  // second pass runs just in that case. Its records have viaViewportDraw set.
  if (!done) drawable->viewportDraw(viewportDraw.get());
  // The caller gets the abort setting, not the drawable's own answer, as with the other
  // primitives.
  return answer();
}

}  // namespace cadhost::gi::detail

namespace cadhost::gi {

RecordingDraw::RecordingDraw(AcDbDatabase* database)
    : state_(std::make_unique<detail::RecordingState>(database)) {}
// Defined here because the header merely declares RecordingState, and deleting it needs the full
// type.
RecordingDraw::~RecordingDraw() = default;

// The context belongs to this object, so the pointer must not be deleted or used after the
// RecordingDraw is gone.
AcGiWorldDraw* RecordingDraw::worldDraw() { return state_->world.get(); }
AcGiViewportDraw* RecordingDraw::viewportDraw() { return state_->viewportDraw.get(); }
RecordingViewport& RecordingDraw::viewport() { return state_->viewport; }

void RecordingDraw::setRegenType(AcGiRegenType regenType) { state_->regenType = regenType; }
void RecordingDraw::setDragging(bool dragging) { state_->dragging = dragging; }
void RecordingDraw::setRegenAbort(bool abort) { state_->regenAbort = abort; }
void RecordingDraw::setDeviation(double deviation) { state_->deviation = deviation; }
// Passing an empty optional returns to the database's value.
void RecordingDraw::setNumberOfIsolines(std::optional<Adesk::UInt32> isolines) { state_->isolines = isolines; }
void RecordingDraw::setViewportObjectId(AcDbObjectId id) { state_->viewportObjectId = id; }
void RecordingDraw::setSequenceNumber(Adesk::UInt32 number) { state_->sequenceNumber = number; }

// Resets what one entity could leave behind for the next. Existing records, the settings, the
// viewport and a marker override stay as they are.
void RecordingDraw::beginEntity(const AcDbEntity* entity) {
  // Starts from the defaults, so fill, thickness and marker from the previous entity are dropped.
  // With a null entity these defaults are used whole, with colour 256 and a null entity id.
  TraitsState fresh;
  if (entity != nullptr) {
    fresh.color = entity->colorIndex();
    fresh.trueColor.setColorIndex(entity->colorIndex());
    fresh.layer = entity->layerId();
    fresh.lineType = entity->linetypeId();
    fresh.lineTypeScale = entity->linetypeScale();
    fresh.lineWeight = static_cast<AcDb::LineWeight>(entity->lineWeight());
    state_->entity = entity->objectId();
  } else {
    state_->entity = AcDbObjectId();
  }
  state_->traits.state = fresh;
  state_->modelToWorld.setToIdentity();
  // Clearing the stack with the matrix keeps an unmatched push of an earlier entity from returning
  // on a later pop; such a pop now answers false.
  state_->transformStack.clear();
  state_->clipDepth = 0;
}

// Returns a copy, so later trait changes do not show in it.
TraitsState RecordingDraw::traits() const { return state_->traits.state; }

bool RecordingDraw::markerOverride(Adesk::GsMarker& marker) const {
  // Either context would do, since both read the same state.
  return state_->world->markerOverride(marker);
}

// Refers to the live list: further drawing adds to it and may move its elements, so copy records
// that must be kept.
const std::vector<RecordedPrimitive>& RecordingDraw::primitives() const { return state_->primitives; }
// Drops the records alone; traits, transforms and settings carry on.
void RecordingDraw::clear() { state_->primitives.clear(); }

}  // namespace cadhost::gi
