// The proxy-graphics recorder: traits, geometry and context of a world draw that writes each
// call as a command of the block (ProxyGraphicsFormat.h) and answers "go on".
//
// - Proxy graphics. When a drawing is saved, every entity whose class is not one of the host's own (the system's,
//   the modules', any application's) is asked for its proxy graphics: AcDbEntity::saveAs with a
//   ProxyGraphicsRecorder, a world draw of regen type kAcGiSaveWorldDrawForProxy (6) that starts with the entity's
//   traits. The base class's saveAs draws through worldDraw; a class may override it, and both writers then keep
//   what its own saveAs draws (save type kR13Save; once, and again only when what it read changed:
//   ProxyGraphicsKept.h). What is drawn (circles, arcs, elliptical arcs,
//   polylines, polygons, lightweight polylines, meshes and shells with their edge, face and vertex data, texts with
//   or without a style, xlines, rays, the model-transform and clip stacks; a nested drawable as what it draws) and
//   every traits setter (colour, true colour, layer and linetype by name, selection marker, fill, line weight,
//   linetype scale, thickness) becomes one command of a byte block, laid out at the top of ProxyGraphicsFormat.h
//   (mark "CHPG", version 1, a command count, then per command its kind, length and body, little-endian). An entity
//   that draws nothing gets no block. Saves keep that block and write it translated into the DXF form, the format
//   other programs decode (DxfProxyGraphics.h), in both forms.
// - Where it is kept. DXF: 92 (byte count) and 310 groups (127 bytes each, hexadecimal) at the end of the record's
//   AcDbEntity part, as the DXF reference places proxy graphics; a proxy written as ACAD_PROXY_ENTITY carries them
//   in its AcDbProxyEntity part (92 and its 310 groups before 93 and the data's). Binary: flag 2 in the object's
//   flags and a length-prefixed block right after the record, whose own bytes stay as the class wrote them. A
//   DXF-born proxy in the binary form files them in its own record (after the kept record, UInt32 length and bytes;
//   also for copies and undo).
// - Reading. The DXF reader takes 92, 160 and 310 out of an entity's AcDbEntity part before the class reads it (a
//   count that does not match its chunks refuses the file, status 50); the binary reader takes the block after the
//   record (its length checked against the bytes left). A class that reads the record ignores them; a proxy made of
//   the record keeps them (AcDbProxyEntity::proxyGraphics) and writes them back unchanged in either form.
// - Drawing. AcDbProxyEntity::subWorldDraw replays them (playProxyGraphics), so the display and the SVG picture show
//   an entity whose module is not loaded, whichever program wrote them: the DXF form, or a host block of an earlier
//   build. The player checks the whole block first (sizes and counts within its bytes, data read within its
//   command, finite reals, face indexes within the vertices, no pop without its push; for a host block its version
//   and known kinds too) and refuses a damaged one: the proxy then draws nothing and keeps the bytes. Layers and
//   linetypes are found in the drawing being drawn, a host block's by name (the entity's own when absent), the DXF
//   form's by index.
#include "db/file/ProxyGraphicsRecorder.h"

#include <algorithm>
#include <cwchar>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTable.h"
#include "db/DbChangeListener.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsFormat.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/detail/GraphicsBytes.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::db::file {

using detail::GraphicsBytesOut;

namespace {

// The traits a recorder holds, to answer the getters and to put back after a nested drawable.
struct RecordedTraits {
  Adesk::UInt16 color = 256;
  AcCmEntityColor trueColor;
  AcDbObjectId layer;
  AcDbObjectId lineType;
  double lineTypeScale = 1.0;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  double thickness = 0.0;
  AcGiFillType fillType = kAcGiFillNever;
  Adesk::GsMarker selectionMarker = -1;
};

}  // namespace

// The block being recorded: commands after a head that block() fills in.
struct ProxyGraphicsRecorder::State {
  explicit State(ProxyGraphicsRecorder& owner, AcDbDatabase* database);

  AcDbDatabase* database() const {
    return database_ != nullptr ? database_ : acdbHostApplicationServices()->workingDatabase();
  }

  // One command: its kind, its length (patched when the body is written) and its body.
  template <typename Body>
  void command(GraphicsCommand kind, Body body) {
    GraphicsBytesOut out(bytes);
    out.integer(static_cast<std::uint16_t>(kind));
    const std::size_t lengthAt = bytes.size();
    out.integer(std::uint32_t{0});
    body(out);
    const auto length = static_cast<std::uint32_t>(bytes.size() - lengthAt - 4);
    for (int i = 0; i < 4; ++i) bytes[lengthAt + i] = static_cast<std::uint8_t>(length >> (8 * i));
    ++count;
  }
  void pushTransform(const AcGeMatrix3d& transform) {
    command(GraphicsCommand::kPushTransform, [&](GraphicsBytesOut& out) { out.matrix(transform); });
    transforms.push_back(modelToWorld);
    modelToWorld = modelToWorld * transform;
  }

  void begin() {
    bytes.assign(kHeadSize, 0);
    count = 0;
    modelToWorld = AcGeMatrix3d();
    transforms.clear();
    clipDepth = 0;
  }

  static constexpr std::size_t kHeadSize = 4 + 2 + 4;  // mark, version, count
  ProxyGraphicsRecorder& owner;
  AcDbDatabase* database_;
  std::vector<std::uint8_t> bytes = std::vector<std::uint8_t>(kHeadSize, 0);
  std::uint32_t count = 0;
  RecordedTraits traitsState;
  AcGeMatrix3d modelToWorld;
  std::vector<AcGeMatrix3d> transforms;
  int clipDepth = 0;
  std::unique_ptr<AcGiDrawableTraits> traits;
  std::unique_ptr<AcGiWorldGeometry> geometry;
  std::unique_ptr<AcGiContext> context;
};

namespace {

using State = ProxyGraphicsRecorder::State;

// The name is read without an open: the record is told to a recorder of reads as if opened
// (a renamed layer changes the picture).
std::wstring recordName(AcDbObjectId id) {
  if (id.isNull()) return std::wstring();
  cadhost::db::noteRead(id);
  return cadhost::db::detail::symbolRecordName(id);
}

class RecorderTraits final : public AcGiDrawableTraits {
 public:
  explicit RecorderTraits(State& state) : state_(state) {}

  void setColor(const Adesk::UInt16 color) override {
    s().color = color;
    s().trueColor.setColorIndex(color);
    state_.command(GraphicsCommand::kColor, [&](GraphicsBytesOut& out) { out.integer(color); });
  }
  void setTrueColor(const AcCmEntityColor& color) override {
    s().trueColor = color;
    s().color = color.colorIndex();
    state_.command(GraphicsCommand::kTrueColor, [&](GraphicsBytesOut& out) {
      out.integer(static_cast<std::uint8_t>(color.colorMethod()));
      out.integer(static_cast<std::uint16_t>(color.colorIndex()));
      out.integer(color.red());
      out.integer(color.green());
      out.integer(color.blue());
    });
  }
  void setLayer(const AcDbObjectId layerId) override {
    s().layer = layerId;
    const std::wstring name = recordName(layerId);
    state_.command(GraphicsCommand::kLayer, [&](GraphicsBytesOut& out) { out.text(name.c_str()); });
  }
  void setLineType(const AcDbObjectId linetypeId) override {
    s().lineType = linetypeId;
    const std::wstring name = recordName(linetypeId);
    state_.command(GraphicsCommand::kLinetype, [&](GraphicsBytesOut& out) { out.text(name.c_str()); });
  }
  void setSelectionMarker(const Adesk::GsMarker marker) override {
    s().selectionMarker = marker;
    state_.command(GraphicsCommand::kSelectionMarker,
                   [&](GraphicsBytesOut& out) { out.integer(static_cast<std::int64_t>(marker)); });
  }
  void setFillType(const AcGiFillType fillType) override {
    s().fillType = fillType;
    state_.command(GraphicsCommand::kFill, [&](GraphicsBytesOut& out) { out.integer(static_cast<std::uint8_t>(fillType)); });
  }
  void setLineWeight(const AcDb::LineWeight lineWeight) override {
    s().lineWeight = lineWeight;
    state_.command(GraphicsCommand::kLineWeight,
                   [&](GraphicsBytesOut& out) { out.integer(static_cast<std::int16_t>(lineWeight)); });
  }
  void setLineTypeScale(double scale) override {
    s().lineTypeScale = scale;
    state_.command(GraphicsCommand::kLinetypeScale, [&](GraphicsBytesOut& out) { out.real(scale); });
  }
  void setThickness(double thickness) override {
    s().thickness = thickness;
    state_.command(GraphicsCommand::kThickness, [&](GraphicsBytesOut& out) { out.real(thickness); });
  }

  Adesk::UInt16 color() const override { return s().color; }
  AcCmEntityColor trueColor() const override { return s().trueColor; }
  AcDbObjectId layerId() const override { return s().layer; }
  AcDbObjectId lineTypeId() const override { return s().lineType; }
  AcGiFillType fillType() const override { return s().fillType; }
  AcDb::LineWeight lineWeight() const override { return s().lineWeight; }
  double lineTypeScale() const override { return s().lineTypeScale; }
  double thickness() const override { return s().thickness; }

  // Records the setters that bring the traits back to an earlier state.
  void restore(const RecordedTraits& before) {
    const RecordedTraits now = s();
    if (now.trueColor != before.trueColor || now.color != before.color) {
      if (before.trueColor.isByColor()) {
        setTrueColor(before.trueColor);
      } else {
        setColor(before.color);
      }
    }
    if (now.layer != before.layer) setLayer(before.layer);
    if (now.lineType != before.lineType) setLineType(before.lineType);
    if (now.lineTypeScale != before.lineTypeScale) setLineTypeScale(before.lineTypeScale);
    if (now.lineWeight != before.lineWeight) setLineWeight(before.lineWeight);
    if (now.thickness != before.thickness) setThickness(before.thickness);
    if (now.fillType != before.fillType) setFillType(before.fillType);
    if (now.selectionMarker != before.selectionMarker) setSelectionMarker(before.selectionMarker);
  }

 private:
  RecordedTraits& s() const { return state_.traitsState; }
  State& state_;
};

// Shape data (edge, face, vertex) of a mesh or shell with its edge, face and vertex counts.
void writeShapeData(GraphicsBytesOut& out, std::uint64_t edges, std::uint64_t faces, std::uint64_t vertices,
                    const AcGiEdgeData* edgeData, const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                    bool autoGenerateNormals) {
  std::uint8_t flags = 0;
  if (edgeData != nullptr) flags |= 1;
  if (faceData != nullptr) flags |= 2;
  if (vertexData != nullptr) flags |= 4;
  if (autoGenerateNormals) flags |= 8;
  out.integer(flags);
  if (edgeData != nullptr) {
    const std::uint8_t parts = (edgeData->colors() != nullptr ? 1 : 0) | (edgeData->visibility() != nullptr ? 2 : 0);
    out.integer(parts);
    if (edgeData->colors() != nullptr) {
      for (std::uint64_t i = 0; i < edges; ++i) out.integer(static_cast<std::int16_t>(edgeData->colors()[i]));
    }
    if (edgeData->visibility() != nullptr) {
      for (std::uint64_t i = 0; i < edges; ++i) out.integer(edgeData->visibility()[i]);
    }
  }
  if (faceData != nullptr) {
    const std::uint8_t parts = (faceData->colors() != nullptr ? 1 : 0) | (faceData->visibility() != nullptr ? 2 : 0) |
                               (faceData->normals() != nullptr ? 4 : 0);
    out.integer(parts);
    if (faceData->colors() != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.integer(static_cast<std::int16_t>(faceData->colors()[i]));
    }
    if (faceData->visibility() != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.integer(faceData->visibility()[i]);
    }
    if (faceData->normals() != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.vector(faceData->normals()[i]);
    }
  }
  if (vertexData != nullptr) {
    out.integer(static_cast<std::uint8_t>(vertexData->normals() != nullptr ? 1 : 0));
    out.integer(static_cast<std::int8_t>(vertexData->orientationFlag()));
    if (vertexData->normals() != nullptr) {
      for (std::uint64_t i = 0; i < vertices; ++i) out.vector(vertexData->normals()[i]);
    }
  }
}

void writePoints(GraphicsBytesOut& out, Adesk::UInt32 count, const AcGePoint3d* points) {
  if (points == nullptr) count = 0;
  out.integer(static_cast<std::uint32_t>(count));
  out.points(points, count);
}

class RecorderGeometry final : public AcGiWorldGeometry {
 public:
  explicit RecorderGeometry(State& state) : state_(state) {}

  void getModelToWorldTransform(AcGeMatrix3d& transform) const override { transform = state_.modelToWorld; }
  void getWorldToModelTransform(AcGeMatrix3d& transform) const override { transform = state_.modelToWorld.inverse(); }
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override {
    state_.pushTransform(AcGeMatrix3d::planeToWorld(normal));
    return Adesk::kTrue;
  }
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override {
    state_.pushTransform(transform);
    return Adesk::kTrue;
  }
  Adesk::Boolean popModelTransform() override {
    if (state_.transforms.empty()) return Adesk::kFalse;  // (a pop without its push is not recorded)
    state_.modelToWorld = state_.transforms.back();
    state_.transforms.pop_back();
    state_.command(GraphicsCommand::kPopTransform, [](GraphicsBytesOut&) {});
    return Adesk::kTrue;
  }
  // Screen-anchored transforms mean nothing in a drawing kept for later: an identity is
  // pushed so that the caller's pop stays balanced.
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override { return identity(); }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override { return identity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override { return identity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override { return identity(); }
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override { return identity(); }

  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override {
    return record(GraphicsCommand::kCircle, [&](GraphicsBytesOut& out) {
      out.point(center);
      out.real(radius);
      out.vector(normal);
    });
  }
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) const override {
    return record(GraphicsCommand::kCircleThreePoints, [&](GraphicsBytesOut& out) {
      out.point(first);
      out.point(second);
      out.point(third);
    });
  }
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, const double sweepAngle,
                             const AcGiArcType arcType) const override {
    return record(GraphicsCommand::kArc, [&](GraphicsBytesOut& out) {
      out.point(center);
      out.real(radius);
      out.vector(normal);
      out.vector(startVector);
      out.real(sweepAngle);
      out.integer(static_cast<std::uint8_t>(arcType));
    });
  }
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             const AcGiArcType arcType) const override {
    return record(GraphicsCommand::kArcThreePoints, [&](GraphicsBytesOut& out) {
      out.point(start);
      out.point(point);
      out.point(end);
      out.integer(static_cast<std::uint8_t>(arcType));
    });
  }
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                               double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                               const AcGiArcType arcType) const override {
    return record(GraphicsCommand::kEllipticalArc, [&](GraphicsBytesOut& out) {
      out.point(center);
      out.vector(normal);
      for (double value : {majorAxisLength, minorAxisLength, startAngle, endAngle, tiltAngle}) out.real(value);
      out.integer(static_cast<std::uint8_t>(arcType));
    });
  }
  Adesk::Boolean polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal,
                          Adesk::GsMarker baseSubEntMarker) const override {
    return record(GraphicsCommand::kPolyline, [&](GraphicsBytesOut& out) {
      writePoints(out, numPoints, points);
      out.integer(static_cast<std::uint8_t>(normal != nullptr ? 1 : 0));
      if (normal != nullptr) out.vector(*normal);
      out.integer(static_cast<std::int64_t>(baseSubEntMarker));
    });
  }
  using AcGiWorldGeometry::polyline;
  Adesk::Boolean polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    return record(GraphicsCommand::kPolygon, [&](GraphicsBytesOut& out) { writePoints(out, numPoints, points); });
  }
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData, const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                      const bool autoGenerateNormals) const override {
    const std::uint64_t r = vertices != nullptr ? rows : 0, c = vertices != nullptr ? columns : 0;
    const std::uint64_t edges = r == 0 || c == 0 ? 0 : r * (c - 1) + (r - 1) * c;
    const std::uint64_t faces = r == 0 || c == 0 ? 0 : (r - 1) * (c - 1);
    return record(GraphicsCommand::kMesh, [&](GraphicsBytesOut& out) {
      out.integer(static_cast<std::uint32_t>(r));
      out.integer(static_cast<std::uint32_t>(c));
      for (std::uint64_t i = 0; i < r * c; ++i) out.point(vertices[i]);
      writeShapeData(out, edges, faces, r * c, edgeData, faceData, vertexData, autoGenerateNormals);
    });
  }
  Adesk::Boolean shell(const Adesk::UInt32 numVertices, const AcGePoint3d* vertices, const Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList, const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                       const AcGiVertexData* vertexData, const resbuf*, const bool autoGenerateNormals) const override {
    const Adesk::UInt32 listSize = faceList != nullptr ? faceListSize : 0;
    std::uint64_t edges = 0, faces = 0;
    for (std::uint64_t i = 0; i < listSize;) {
      const std::int64_t n = faceList[i];
      const std::uint64_t loop = std::min<std::uint64_t>(static_cast<std::uint64_t>(n < 0 ? -n : n), listSize - i - 1);
      edges += loop;
      if (n > 0) ++faces;
      i += loop + 1;
    }
    return record(GraphicsCommand::kShell, [&](GraphicsBytesOut& out) {
      writePoints(out, numVertices, vertices);
      out.integer(static_cast<std::uint32_t>(listSize));
      for (Adesk::UInt32 i = 0; i < listSize; ++i) out.integer(static_cast<std::int32_t>(faceList[i]));
      writeShapeData(out, edges, faces, vertices != nullptr ? numVertices : 0, edgeData, faceData, vertexData,
                     autoGenerateNormals);
    });
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const double height, const double width, const double oblique,
                      const ACHAR* string) const override {
    return record(GraphicsCommand::kText, [&](GraphicsBytesOut& out) {
      out.point(position);
      out.vector(normal);
      out.vector(direction);
      out.real(height);
      out.real(width);
      out.real(oblique);
      out.text(string);
    });
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, const Adesk::Int32 length, const Adesk::Boolean raw,
                      const AcGiTextStyle& style) const override {
    return record(GraphicsCommand::kStyledText, [&](GraphicsBytesOut& out) {
      out.point(position);
      out.vector(normal);
      out.vector(direction);
      out.text(string);
      out.integer(static_cast<std::int32_t>(length));
      out.integer(static_cast<std::uint8_t>(raw ? 1 : 0));
      out.text(style.fileName());
      out.text(style.bigFontFileName());
      out.text(style.styleName());
      for (double value : {style.textSize(), style.xScale(), style.obliquingAngle(), style.trackingPercent()}) {
        out.real(value);
      }
      const std::uint8_t flags = (style.isBackward() ? 1 : 0) | (style.isUpsideDown() ? 2 : 0) |
                                 (style.isVertical() ? 4 : 0) | (style.isUnderlined() ? 8 : 0) |
                                 (style.isOverlined() ? 16 : 0);
      out.integer(flags);
    });
  }
  Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override {
    return record(GraphicsCommand::kXline, [&](GraphicsBytesOut& out) {
      out.point(first);
      out.point(second);
    });
  }
  Adesk::Boolean ray(const AcGePoint3d& start, const AcGePoint3d& through) const override {
    return record(GraphicsCommand::kRay, [&](GraphicsBytesOut& out) {
      out.point(start);
      out.point(through);
    });
  }
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) const override {
    return record(GraphicsCommand::kPline, [&](GraphicsBytesOut& out) {
      const unsigned int count = polyline.numVerts();
      out.integer(static_cast<std::uint32_t>(count));
      for (unsigned int i = 0; i < count; ++i) {
        AcGePoint2d point;
        double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
        polyline.getPointAt(i, point);
        polyline.getBulgeAt(i, bulge);
        polyline.getWidthsAt(i, startWidth, endWidth);
        out.point2(point);
        out.real(bulge);
        out.real(startWidth);
        out.real(endWidth);
      }
      out.integer(static_cast<std::uint8_t>(polyline.isClosed() ? 1 : 0));
      out.vector(polyline.normal());
      out.real(polyline.elevation());
      out.real(polyline.thickness());
      out.integer(static_cast<std::uint8_t>(polyline.hasPlinegen() ? 1 : 0));
      out.integer(static_cast<std::uint32_t>(fromIndex));
      out.integer(static_cast<std::uint32_t>(numSegs));
    });
  }
  // A nested drawable is recorded as what it draws, with the traits put back afterwards.
  Adesk::Boolean draw(AcGiDrawable* drawable) const override {
    if (drawable == nullptr) return Adesk::kFalse;
    auto& traits = static_cast<RecorderTraits&>(*state_.traits);
    const RecordedTraits before = state_.traitsState;
    drawable->setAttributes(&traits);
    drawable->worldDraw(&state_.owner);
    traits.restore(before);
    return Adesk::kFalse;
  }

  Adesk::Boolean pushClipBoundary(AcGiClipBoundary* boundary) override {
    if (boundary == nullptr) return Adesk::kFalse;
    ++state_.clipDepth;
    return record(GraphicsCommand::kPushClip, [&](GraphicsBytesOut& out) {
      out.vector(boundary->m_vNormal);
      out.point(boundary->m_ptPoint);
      out.integer(static_cast<std::uint32_t>(boundary->m_aptPoints.length()));
      for (int i = 0; i < boundary->m_aptPoints.length(); ++i) out.point2(boundary->m_aptPoints[i]);
      out.matrix(boundary->m_xToClipSpace);
      out.matrix(boundary->m_xInverseBlockRefXForm);
      const std::uint8_t flags = (boundary->m_bClippingFront ? 1 : 0) | (boundary->m_bClippingBack ? 2 : 0) |
                                 (boundary->m_bDrawBoundary ? 4 : 0);
      out.integer(flags);
      out.real(boundary->m_dFrontClipZ);
      out.real(boundary->m_dBackClipZ);
    });
  }
  void popClipBoundary() override {
    if (state_.clipDepth == 0) return;
    --state_.clipDepth;
    state_.command(GraphicsCommand::kPopClip, [](GraphicsBytesOut&) {});
  }

 private:
  template <typename Body>
  Adesk::Boolean record(GraphicsCommand kind, Body body) const {
    state_.command(kind, body);
    return Adesk::kFalse;
  }
  AcGeMatrix3d identity() {
    state_.pushTransform(AcGeMatrix3d());
    return AcGeMatrix3d();
  }

  State& state_;
};

class RecorderContext final : public AcGiContext {
 public:
  explicit RecorderContext(const State& state) : state_(state) {}
  AcDbDatabase* database() const override { return state_.database(); }

 private:
  const State& state_;
};

}  // namespace

ProxyGraphicsRecorder::State::State(ProxyGraphicsRecorder& recorder, AcDbDatabase* database)
    : owner(recorder), database_(database) {
  traits = std::make_unique<RecorderTraits>(*this);
  geometry = std::make_unique<RecorderGeometry>(*this);
  context = std::make_unique<RecorderContext>(*this);
}

ProxyGraphicsRecorder::ProxyGraphicsRecorder(AcDbDatabase* database)
    : state_(std::make_unique<State>(*this, database)) {}
ProxyGraphicsRecorder::~ProxyGraphicsRecorder() = default;

void ProxyGraphicsRecorder::begin(const AcDbEntity& entity) {
  state_->begin();
  RecordedTraits& t = state_->traitsState;
  t = RecordedTraits();
  t.color = entity.colorIndex();
  t.trueColor.setColorIndex(entity.colorIndex());
  t.layer = entity.layerId();
  t.lineType = entity.linetypeId();
  t.lineTypeScale = entity.linetypeScale();
  t.lineWeight = static_cast<AcDb::LineWeight>(entity.lineWeight());
}

const std::vector<std::uint8_t>& ProxyGraphicsRecorder::block() {
  std::vector<std::uint8_t>& bytes = state_->bytes;
  std::size_t at = 0;
  const auto put = [&](auto value) {
    for (std::size_t i = 0; i < sizeof value; ++i) bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
  };
  for (char c : kProxyGraphicsMark) put(static_cast<std::uint8_t>(c));
  put(kProxyGraphicsVersion);
  put(state_->count);
  return bytes;
}

std::uint32_t ProxyGraphicsRecorder::commandCount() const { return state_->count; }

bool ProxyGraphicsRecorder::appendBlock(const std::vector<std::uint8_t>& block) {
  if (!proxyGraphicsProblem(block).empty()) return false;
  if (!isHostGraphicsBlock(block)) {
    // A DXF-form block (read from a file) is recorded as what it draws; as for a host block,
    // the getters go on answering the traits in force before it, and nothing more is recorded.
    const RecordedTraits before = state_->traitsState;
    playProxyGraphics(block, *this);
    state_->traitsState = before;
    return true;
  }
  // A block that decodes whole holds its head and then exactly its commands.
  constexpr std::size_t kCountAt = 4 + 2;
  std::uint32_t count = 0;
  for (std::size_t i = 0; i < 4; ++i) count |= static_cast<std::uint32_t>(block[kCountAt + i]) << (8 * i);
  state_->bytes.insert(state_->bytes.end(), block.begin() + static_cast<std::ptrdiff_t>(State::kHeadSize), block.end());
  state_->count += count;
  return true;
}

AcGiGeometry* ProxyGraphicsRecorder::rawGeometry() const { return state_->geometry.get(); }
AcGiWorldGeometry& ProxyGraphicsRecorder::geometry() const { return *state_->geometry; }
AcGiSubEntityTraits& ProxyGraphicsRecorder::subEntityTraits() const { return *state_->traits; }
AcGiContext* ProxyGraphicsRecorder::context() { return state_->context.get(); }

Adesk::UInt32 ProxyGraphicsRecorder::numberOfIsolines() const {
  const AcDbDatabase* database = state_->database();
  return database != nullptr ? static_cast<Adesk::UInt32>(database->isolines()) : 4u;
}

double ProxyGraphicsRecorder::deviation(const AcGiDeviationType, const AcGePoint3d&) const { return 0.01; }

std::vector<std::uint8_t> recordProxyGraphics(AcDbEntity& entity, AcDb::SaveType saveType) {
  ProxyGraphicsRecorder recorder(entity.database());
  recorder.begin(entity);
  entity.saveAs(&recorder, saveType);
  if (recorder.commandCount() == 0) return {};
  return recorder.block();
}

}  // namespace cadhost::db::file
