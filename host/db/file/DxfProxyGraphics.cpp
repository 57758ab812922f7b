// The DXF form's writer: a world draw whose every call becomes a DXF-form command
// (ProxyGraphicsFormat.h), what a host block is played into for a DXF save.
//
// What other programs' decoders need, and the writer keeps:
// - Circles and arcs by their centre (a circle or arc through three points is solved here: a
//   decoder that solves it itself divides by zero on points in a line); an arc turns
//   counter-clockwise by a positive sweep from a start vector in its plane; a circle outside
//   the XY plane is a whole arc (decoders misplace such a circle); a normal of length 0 is the
//   Z axis.
// - A pushed transform is the whole model transform in force (decoders apply the top of the
//   stack alone).
// - A lightweight polyline goes as polylines of its straight runs and arcs of its bulged
//   segments, an elliptical arc as a polyline of 64 chords a turn; widths, clips and the
//   polyline's base markers are left out. Layers and linetypes go by index: a name the tables
//   do not hold sets nothing.
#include "db/file/DxfProxyGraphics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/ProxyGraphicsFormat.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/GraphicsBytes.h"
#include "ge/AcGeCircArc3d.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::db::file {

using detail::GraphicsBytesOut;
using Type = DxfGraphicsType;

bool isHostGraphicsBlock(const std::uint8_t* data, std::size_t size) {
  if (size < sizeof kProxyGraphicsMark) return false;
  for (std::size_t i = 0; i < sizeof kProxyGraphicsMark; ++i) {
    if (data[i] != static_cast<std::uint8_t>(kProxyGraphicsMark[i])) return false;
  }
  return true;
}

namespace {

constexpr std::size_t kHeadSize = 8;  // the block's size and command count
constexpr int kChordsPerTurn = 64;

// The normal a decoder can build a plane on. A usable one goes as given: what a DXF read gives
// back, translated again, is then the same bytes.
AcGeVector3d usableNormal(const AcGeVector3d& normal) {
  return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal;
}

bool finite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool finite(const AcGeMatrix3d& m) {
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      if (!std::isfinite(m(row, column))) return false;
    }
  }
  return true;
}

// The indexes of a table's live records, in the order a DXF save writes them.
std::unordered_map<const AcDbStub*, std::uint32_t> recordIndexes(AcDbObjectId tableId) {
  std::unordered_map<const AcDbStub*, std::uint32_t> indexes;
  std::uint32_t index = 0;
  for (const AcDbObjectId& id : detail::liveTableRecords(tableId)) indexes.emplace(id.stub(), index++);
  return indexes;
}

}  // namespace

struct DxfProxyGraphics::Writer {
  explicit Writer(AcDbDatabase* db);

  AcDbDatabase* database() const {
    return database_ != nullptr ? database_ : acdbHostApplicationServices()->workingDatabase();
  }

  void begin() {
    bytes.assign(kHeadSize, 0);
    count = 0;
    transforms.assign(1, AcGeMatrix3d());
    pushesWritten.clear();
  }
  void finish() {
    const auto put = [&](std::size_t at, std::uint32_t value) {
      for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    };
    put(0, static_cast<std::uint32_t>(bytes.size()));
    put(4, count);
  }

  // One command: its size (patched once its data is written and padded to 4), its type, data.
  template <typename Data>
  void command(Type type, Data data) {
    const std::size_t at = bytes.size();
    GraphicsBytesOut out(bytes);
    out.integer(std::uint32_t{0});
    out.integer(static_cast<std::uint32_t>(type));
    data(out);
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    const auto size = static_cast<std::uint32_t>(bytes.size() - at);
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(size >> (8 * i));
    ++count;
  }

  // The index of a layer or linetype record; none for a record the table does not hold.
  std::optional<std::uint32_t> indexOf(AcDbObjectId id, bool layer) {
    auto& indexes = layer ? layers : linetypes;
    if (!indexes) {
      AcDbDatabase* db = database();
      indexes = db == nullptr ? decltype(layers)::value_type()
                              : recordIndexes(layer ? db->layerTableId() : db->linetypeTableId());
    }
    const auto found = id.isNull() ? indexes->end() : indexes->find(id.stub());
    if (found == indexes->end()) return std::nullopt;
    return found->second;
  }

  // A push a reader can take: its whole transform finite, and the one before it one that can
  // be undone (a reader pushes what the new one adds to it). Another is not written, nor is its
  // pop; what is drawn meanwhile stays under the transform before it.
  void pushTransform(const AcGeMatrix3d& transform) {
    const AcGeMatrix3d whole = transforms.back() * transform;
    AcGeMatrix3d undo;
    const bool written = finite(whole) && transforms.back().inverse(undo, 1e-12);
    transforms.push_back(written ? whole : transforms.back());
    pushesWritten.push_back(written);
    if (written) command(Type::kPushTransform, [&](GraphicsBytesOut& out) { out.matrix(whole); });
  }
  void popTransform() {
    transforms.pop_back();
    const bool written = pushesWritten.back();
    pushesWritten.pop_back();
    if (written) command(Type::kPopTransform, [](GraphicsBytesOut&) {});
  }

  void points(GraphicsBytesOut& out, std::size_t n, const AcGePoint3d* list) {
    out.integer(static_cast<std::uint32_t>(n));
    out.points(list, n);
  }
  // Points computed here (an elliptical arc's, a straight arc's ends): none when one is not
  // finite.
  void polyline(const std::vector<AcGePoint3d>& list) {
    if (list.empty() || !std::all_of(list.begin(), list.end(), [](const AcGePoint3d& p) { return finite(p); })) return;
    command(Type::kPolyline, [&](GraphicsBytesOut& out) { points(out, list.size(), list.data()); });
  }
  // An arc from start turning by sweep about the normal (either sign), closed as the type says.
  void arc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal, const AcGeVector3d& start,
           double sweep, AcGiArcType type) {
    const AcGeVector3d n = usableNormal(normal);
    AcGeVector3d s = start;
    if (s.isZeroLength() || s.isParallelTo(n)) s = n.perpVector();
    if (sweep < 0.0) {
      s.rotateBy(sweep, n);
      sweep = -sweep;
    }
    // (the centre and radius of an arc solved here may not be)
    if (!finite(center) || !std::isfinite(radius) || !finite(n) || !finite(s) || !std::isfinite(sweep)) return;
    command(Type::kArc, [&](GraphicsBytesOut& out) {
      out.point(center);
      out.real(radius);
      out.vector(n);
      out.vector(s);
      out.real(sweep);
      out.integer(static_cast<std::uint32_t>(type));
    });
  }

  AcDbDatabase* database_;
  std::vector<std::uint8_t> bytes;
  std::uint32_t count = 0;
  std::vector<AcGeMatrix3d> transforms{AcGeMatrix3d()};
  std::vector<bool> pushesWritten;
  std::optional<std::unordered_map<const AcDbStub*, std::uint32_t>> layers, linetypes;

  // The traits in force, for the getters.
  Adesk::UInt16 color = 256;
  AcCmEntityColor trueColor;
  AcDbObjectId layer, linetype;
  AcGiFillType fill = kAcGiFillNever;
  AcDb::LineWeight lineWeight = AcDb::kLnWtByLayer;
  double linetypeScale = 1.0, thickness = 0.0;

  std::unique_ptr<AcGiDrawableTraits> traits;
  std::unique_ptr<AcGiWorldGeometry> geometry;
  std::unique_ptr<AcGiContext> context;
  std::unique_ptr<AcGiWorldDraw> draw;
};

namespace {

using Writer = DxfProxyGraphics::Writer;

// The raw colour of the DXF form: method in the high byte.
std::uint32_t rawColor(const AcCmEntityColor& color) {
  constexpr auto method = [](std::uint32_t m) { return m << 24; };
  switch (color.colorMethod()) {
    case AcCmEntityColor::kByLayer: return method(0xC0);
    case AcCmEntityColor::kByBlock: return method(0xC1);
    case AcCmEntityColor::kByColor:
      return method(0xC2) | (std::uint32_t{color.red()} << 16) | (std::uint32_t{color.green()} << 8) | color.blue();
    case AcCmEntityColor::kByACI: return method(0xC3) | color.colorIndex();
    case AcCmEntityColor::kForeground: return method(0xC3) | 7u;
    case AcCmEntityColor::kNone: return method(0xC8);
  }
  return method(0xC0);
}

class WriterTraits final : public AcGiDrawableTraits {
 public:
  explicit WriterTraits(Writer& w) : w_(w) {}

  void setColor(const Adesk::UInt16 color) override {
    w_.color = color;
    w_.trueColor.setColorIndex(color);
    w_.command(Type::kColor, [&](GraphicsBytesOut& out) { out.integer(static_cast<std::uint32_t>(color)); });
  }
  void setTrueColor(const AcCmEntityColor& color) override {
    w_.trueColor = color;
    w_.color = color.colorIndex();
    w_.command(Type::kTrueColor, [&](GraphicsBytesOut& out) { out.integer(rawColor(color)); });
  }
  void setLayer(const AcDbObjectId layerId) override {
    w_.layer = layerId;
    if (const auto index = w_.indexOf(layerId, /*layer=*/true)) {
      w_.command(Type::kLayer, [&](GraphicsBytesOut& out) { out.integer(*index); });
    }
  }
  void setLineType(const AcDbObjectId linetypeId) override {
    w_.linetype = linetypeId;
    if (const auto index = w_.indexOf(linetypeId, /*layer=*/false)) {
      w_.command(Type::kLinetype, [&](GraphicsBytesOut& out) { out.integer(*index); });
    }
  }
  void setSelectionMarker(const Adesk::GsMarker marker) override {
    const auto clamped = static_cast<std::int32_t>(std::clamp<Adesk::GsMarker>(
        marker, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    w_.command(Type::kMarker, [&](GraphicsBytesOut& out) { out.integer(clamped); });
  }
  void setFillType(const AcGiFillType fillType) override {
    w_.fill = fillType;
    w_.command(Type::kFill,
               [&](GraphicsBytesOut& out) { out.integer(std::uint32_t{fillType == kAcGiFillAlways ? 1u : 0u}); });
  }
  void setLineWeight(const AcDb::LineWeight lineWeight) override {
    w_.lineWeight = lineWeight;
    w_.command(Type::kLineWeight, [&](GraphicsBytesOut& out) { out.integer(static_cast<std::int32_t>(lineWeight)); });
  }
  void setLineTypeScale(double scale) override {
    w_.linetypeScale = scale;
    w_.command(Type::kLinetypeScale, [&](GraphicsBytesOut& out) { out.real(scale); });
  }
  void setThickness(double thickness) override {
    w_.thickness = thickness;
    w_.command(Type::kThickness, [&](GraphicsBytesOut& out) { out.real(thickness); });
  }

  Adesk::UInt16 color() const override { return w_.color; }
  AcCmEntityColor trueColor() const override { return w_.trueColor; }
  AcDbObjectId layerId() const override { return w_.layer; }
  AcDbObjectId lineTypeId() const override { return w_.linetype; }
  AcGiFillType fillType() const override { return w_.fill; }
  AcDb::LineWeight lineWeight() const override { return w_.lineWeight; }
  double lineTypeScale() const override { return w_.linetypeScale; }
  double thickness() const override { return w_.thickness; }

 private:
  Writer& w_;
};

// A UTF-16LE string ended by two zero bytes (the command pads it to 4).
void unicodeText(GraphicsBytesOut& out, const wchar_t* text) {
  for (const wchar_t* c = text != nullptr ? text : L""; *c != L'\0'; ++c) {
    const auto code = static_cast<std::uint32_t>(*c);
    if (code > 0xFFFF) {
      const std::uint32_t v = code - 0x10000;
      out.integer(static_cast<std::uint16_t>(0xD800 + (v >> 10)));
      out.integer(static_cast<std::uint16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      out.integer(static_cast<std::uint16_t>(code));
    }
  }
  out.integer(std::uint16_t{0});
}

class WriterGeometry final : public AcGiWorldGeometry {
 public:
  explicit WriterGeometry(Writer& w) : w_(w) {}

  void getModelToWorldTransform(AcGeMatrix3d& transform) const override { transform = w_.transforms.back(); }
  void getWorldToModelTransform(AcGeMatrix3d& transform) const override { transform = w_.transforms.back().inverse(); }
  Adesk::Boolean pushModelTransform(const AcGeVector3d& normal) override {
    w_.pushTransform(AcGeMatrix3d::planeToWorld(normal));
    return Adesk::kTrue;
  }
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& transform) override {
    w_.pushTransform(transform);
    return Adesk::kTrue;
  }
  Adesk::Boolean popModelTransform() override {
    if (w_.transforms.size() <= 1) return Adesk::kFalse;
    w_.popTransform();
    return Adesk::kTrue;
  }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&) override { return identity(); }
  AcGeMatrix3d pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&) override { return identity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) override { return identity(); }
  AcGeMatrix3d pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) override { return identity(); }
  AcGeMatrix3d pushOrientationTransform(AcGiOrientationTransformBehavior) override { return identity(); }

  // A circle outside the XY plane goes as a whole arc: decoders place a circle's centre in the
  // plane system of its normal, where the format gives it in world coordinates.
  Adesk::Boolean circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const override {
    const AcGeVector3d n = usableNormal(normal);
    if (n.x != 0.0 || n.y != 0.0 || n.z < 0.0) {
      w_.arc(center, radius, n, n.perpVector(), 2.0 * std::numbers::pi, kAcGiArcSimple);
      return Adesk::kFalse;
    }
    w_.command(Type::kCircle, [&](GraphicsBytesOut& out) {
      out.point(center);
      out.real(radius);
      out.vector(usableNormal(normal));
    });
    return Adesk::kFalse;
  }
  // Points in a line make no circle: nothing is drawn.
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) const override {
    AcGe::ErrorCondition error = AcGe::kOk;
    AcGeCircArc3d arc;
    arc.set(first, second, third, error);
    if (error == AcGe::kOk && finite(arc.center()) && std::isfinite(arc.radius())) {
      circle(arc.center(), arc.radius(), arc.normal());
    }
    return Adesk::kFalse;
  }
  Adesk::Boolean circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, const double sweepAngle,
                             const AcGiArcType arcType) const override {
    w_.arc(center, radius, normal, startVector, sweepAngle, arcType);
    return Adesk::kFalse;
  }
  // Points in a line are the straight segment from start to end.
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             const AcGiArcType arcType) const override {
    AcGe::ErrorCondition error = AcGe::kOk;
    AcGeCircArc3d arc;
    arc.set(start, point, end, error);
    if (error != AcGe::kOk) {
      w_.polyline({start, end});
      return Adesk::kFalse;
    }
    w_.arc(arc.center(), arc.radius(), arc.normal(), arc.refVec().rotatedBy(arc.startAng(), arc.normal()),
           arc.endAng() - arc.startAng(), arcType);
    return Adesk::kFalse;
  }
  Adesk::Boolean ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal, double majorAxisLength,
                               double minorAxisLength, double startAngle, double endAngle, double tiltAngle,
                               const AcGiArcType arcType) const override {
    const AcGeVector3d n = usableNormal(normal);
    const AcGeMatrix3d plane = AcGeMatrix3d::planeToWorld(n);
    const AcGeVector3d major = (plane * AcGeVector3d::kXAxis).rotateBy(tiltAngle, n).normal();
    const AcGeVector3d minor = n.crossProduct(major);
    double sweep = endAngle - startAngle;
    if (sweep <= 0.0) sweep += 2.0 * std::numbers::pi;
    const int chords = std::max(1, static_cast<int>(std::ceil(sweep / (2.0 * std::numbers::pi) * kChordsPerTurn)));
    std::vector<AcGePoint3d> list;
    for (int i = 0; i <= chords; ++i) {
      const double t = startAngle + sweep * i / chords;
      list.push_back(center + major * (majorAxisLength * std::cos(t)) + minor * (minorAxisLength * std::sin(t)));
    }
    if (arcType == kAcGiArcSector) list.push_back(center);
    if (arcType != kAcGiArcSimple) list.push_back(list.front());
    w_.polyline(list);
    return Adesk::kFalse;
  }
  Adesk::Boolean polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points, const AcGeVector3d* normal,
                          Adesk::GsMarker) const override {
    if (numPoints == 0 || points == nullptr) return Adesk::kFalse;
    w_.command(normal != nullptr ? Type::kPolylineWithNormal : Type::kPolyline, [&](GraphicsBytesOut& out) {
      w_.points(out, numPoints, points);
      if (normal != nullptr) out.vector(*normal);
    });
    return Adesk::kFalse;
  }
  using AcGiWorldGeometry::polyline;
  Adesk::Boolean polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const override {
    if (numPoints == 0 || points == nullptr) return Adesk::kFalse;
    w_.command(Type::kPolygon, [&](GraphicsBytesOut& out) { w_.points(out, numPoints, points); });
    return Adesk::kFalse;
  }
  Adesk::Boolean mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns, const AcGePoint3d* vertices,
                      const AcGiEdgeData* edgeData, const AcGiFaceData* faceData, const AcGiVertexData* vertexData,
                      const bool) const override {
    if (vertices == nullptr || rows == 0 || columns == 0) return Adesk::kFalse;
    const std::uint64_t r = rows, c = columns;
    w_.command(Type::kMesh, [&](GraphicsBytesOut& out) {
      out.integer(static_cast<std::uint32_t>(r));
      out.integer(static_cast<std::uint32_t>(c));
      out.points(vertices, r * c);
      traits(out, r * (c - 1) + (r - 1) * c, (r - 1) * (c - 1), r * c, edgeData, faceData, vertexData);
    });
    return Adesk::kFalse;
  }
  Adesk::Boolean shell(const Adesk::UInt32 numVertices, const AcGePoint3d* vertices, const Adesk::UInt32 faceListSize,
                       const Adesk::Int32* faceList, const AcGiEdgeData* edgeData, const AcGiFaceData* faceData,
                       const AcGiVertexData* vertexData, const resbuf*, const bool) const override {
    if (vertices == nullptr || faceList == nullptr) return Adesk::kFalse;
    std::uint64_t edges = 0, faces = 0, loops = 0;
    for (std::uint64_t i = 0; i < faceListSize;) {
      const std::int64_t n = faceList[i];
      const std::uint64_t loop = std::min<std::uint64_t>(static_cast<std::uint64_t>(n < 0 ? -n : n), faceListSize - i - 1);
      edges += loop;
      if (n > 0) ++faces;
      ++loops;
      i += loop + 1;
    }
    // The DXF form's readers count a hole as a face of its own: face data, given per face
    // without its holes, is then left out.
    const AcGiFaceData* perLoop = loops == faces ? faceData : nullptr;
    w_.command(Type::kShell, [&](GraphicsBytesOut& out) {
      w_.points(out, numVertices, vertices);
      out.integer(static_cast<std::uint32_t>(faceListSize));
      for (Adesk::UInt32 i = 0; i < faceListSize; ++i) out.integer(static_cast<std::int32_t>(faceList[i]));
      traits(out, edges, loops, numVertices, edgeData, perLoop, vertexData);
    });
    return Adesk::kFalse;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const double height, const double width, const double oblique,
                      const ACHAR* string) const override {
    w_.command(Type::kUnicodeText, [&](GraphicsBytesOut& out) {
      out.point(position);
      out.vector(usableNormal(normal));
      out.vector(direction);
      out.real(height);
      out.real(width);
      out.real(oblique);
      unicodeText(out, string);
    });
    return Adesk::kFalse;
  }
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* string, const Adesk::Int32 length, const Adesk::Boolean raw,
                      const AcGiTextStyle& style) const override {
    w_.command(Type::kUnicodeStyledText, [&](GraphicsBytesOut& out) {
      out.point(position);
      out.vector(usableNormal(normal));
      out.vector(direction);
      unicodeText(out, string);
      while (w_.bytes.size() % 4 != 0) w_.bytes.push_back(0);
      out.integer(static_cast<std::int32_t>(length));
      out.integer(static_cast<std::int32_t>(raw ? 1 : 0));
      for (double value : {style.textSize(), style.xScale(), style.obliquingAngle(), style.trackingPercent()}) {
        out.real(value);
      }
      for (bool flag : {style.isBackward(), style.isUpsideDown(), style.isVertical(), style.isUnderlined(),
                        style.isOverlined()}) {
        out.integer(static_cast<std::uint32_t>(flag ? 1 : 0));
      }
      for (int i = 0; i < 4; ++i) out.integer(std::uint32_t{0});  // bold, italic, character set, pitch
      unicodeText(out, L"");                                        // typeface
      while (w_.bytes.size() % 4 != 0) w_.bytes.push_back(0);
      unicodeText(out, style.fileName());
      while (w_.bytes.size() % 4 != 0) w_.bytes.push_back(0);
      unicodeText(out, style.bigFontFileName());
    });
    return Adesk::kFalse;
  }
  Adesk::Boolean xline(const AcGePoint3d& first, const AcGePoint3d& second) const override {
    return line(Type::kXline, first, second);
  }
  Adesk::Boolean ray(const AcGePoint3d& start, const AcGePoint3d& through) const override {
    return line(Type::kRay, start, through);
  }
  // Straight runs as polylines, bulged segments as arcs, in the polyline's plane.
  Adesk::Boolean pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) const override {
    const unsigned int vertices = polyline.numVerts();
    const unsigned int segments = polyline.isClosed() ? vertices : (vertices == 0 ? 0 : vertices - 1);
    const unsigned int last = numSegs == 0 ? segments : std::min<unsigned int>(segments, fromIndex + numSegs);
    std::vector<AcGePoint3d> run;
    for (unsigned int i = fromIndex; i < last; ++i) {
      AcGePoint3d start, end;
      polyline.getPointAt(i, start);
      polyline.getPointAt((i + 1) % vertices, end);
      double bulge = 0.0;
      polyline.getBulgeAt(i, bulge);
      if (bulge == 0.0) {
        if (run.empty()) run.push_back(start);
        run.push_back(end);
        continue;
      }
      w_.polyline(run);
      run.clear();
      AcGeCircArc3d arc;
      if (polyline.getArcSegAt(i, arc) == Acad::eOk) {
        w_.arc(arc.center(), arc.radius(), arc.normal(), arc.refVec().rotatedBy(arc.startAng(), arc.normal()),
               arc.endAng() - arc.startAng(), kAcGiArcSimple);
      }
    }
    if (vertices == 1 && segments == 0) {
      AcGePoint3d point;
      polyline.getPointAt(0, point);
      run.push_back(point);
    }
    w_.polyline(run);
    return Adesk::kFalse;
  }
  // A nested drawable as what it draws, in place.
  Adesk::Boolean draw(AcGiDrawable* drawable) const override {
    if (drawable != nullptr) drawable->worldDraw(w_.draw.get());
    return Adesk::kFalse;
  }
  // The DXF form's clips are left out: what follows is drawn whole.
  Adesk::Boolean pushClipBoundary(AcGiClipBoundary*) override { return Adesk::kFalse; }
  void popClipBoundary() override {}

 private:
  Adesk::Boolean line(Type type, const AcGePoint3d& a, const AcGePoint3d& b) const {
    w_.command(type, [&](GraphicsBytesOut& out) {
      out.point(a);
      out.point(b);
    });
    return Adesk::kFalse;
  }
  AcGeMatrix3d identity() {
    w_.pushTransform(AcGeMatrix3d());
    return AcGeMatrix3d();
  }
  // Edge, face and vertex data of a mesh or shell.
  static void traits(GraphicsBytesOut& out, std::uint64_t edges, std::uint64_t faces, std::uint64_t vertices,
                     const AcGiEdgeData* edgeData, const AcGiFaceData* faceData, const AcGiVertexData* vertexData) {
    const short* edgeColors = edgeData != nullptr ? edgeData->colors() : nullptr;
    const Adesk::UInt8* edgeVisibility = edgeData != nullptr ? edgeData->visibility() : nullptr;
    out.integer(static_cast<std::uint32_t>((edgeColors != nullptr ? 0x1 : 0) | (edgeVisibility != nullptr ? 0x40 : 0)));
    if (edgeColors != nullptr) {
      for (std::uint64_t i = 0; i < edges; ++i) out.integer(static_cast<std::int32_t>(edgeColors[i]));
    }
    if (edgeVisibility != nullptr) {
      for (std::uint64_t i = 0; i < edges; ++i) out.integer(static_cast<std::uint32_t>(edgeVisibility[i]));
    }
    const short* faceColors = faceData != nullptr ? faceData->colors() : nullptr;
    const AcGeVector3d* faceNormals = faceData != nullptr ? faceData->normals() : nullptr;
    const Adesk::UInt8* faceVisibility = faceData != nullptr ? faceData->visibility() : nullptr;
    out.integer(static_cast<std::uint32_t>((faceColors != nullptr ? 0x1 : 0) | (faceNormals != nullptr ? 0x80 : 0) |
                                           (faceVisibility != nullptr ? 0x40 : 0)));
    if (faceColors != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.integer(static_cast<std::int32_t>(faceColors[i]));
    }
    if (faceNormals != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.vector(faceNormals[i]);
    }
    if (faceVisibility != nullptr) {
      for (std::uint64_t i = 0; i < faces; ++i) out.integer(static_cast<std::uint32_t>(faceVisibility[i]));
    }
    const AcGeVector3d* vertexNormals = vertexData != nullptr ? vertexData->normals() : nullptr;
    out.integer(static_cast<std::uint32_t>((vertexNormals != nullptr ? 0x80 : 0) | (vertexData != nullptr ? 0x400 : 0)));
    if (vertexNormals != nullptr) {
      for (std::uint64_t i = 0; i < vertices; ++i) out.vector(vertexNormals[i]);
    }
    if (vertexData != nullptr) out.integer(static_cast<std::int32_t>(vertexData->orientationFlag()));
  }

  Writer& w_;
};

class WriterContext final : public AcGiContext {
 public:
  explicit WriterContext(const Writer& w) : w_(w) {}
  AcDbDatabase* database() const override { return w_.database(); }

 private:
  const Writer& w_;
};

class WriterDraw final : public AcGiWorldDraw {
 public:
  explicit WriterDraw(Writer& w) : w_(w) {}
  AcGiGeometry* rawGeometry() const override { return w_.geometry.get(); }
  AcGiWorldGeometry& geometry() const override { return *w_.geometry; }
  AcGiRegenType regenType() const override { return kAcGiSaveWorldDrawForProxy; }
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  AcGiSubEntityTraits& subEntityTraits() const override { return *w_.traits; }
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  AcGiContext* context() override { return w_.context.get(); }
  Adesk::UInt32 numberOfIsolines() const override { return 4; }
  double deviation(const AcGiDeviationType, const AcGePoint3d&) const override { return 0.01; }

 private:
  Writer& w_;
};

}  // namespace

DxfProxyGraphics::Writer::Writer(AcDbDatabase* db) : database_(db) {
  traits = std::make_unique<WriterTraits>(*this);
  geometry = std::make_unique<WriterGeometry>(*this);
  context = std::make_unique<WriterContext>(*this);
  draw = std::make_unique<WriterDraw>(*this);
}

DxfProxyGraphics::DxfProxyGraphics(AcDbDatabase* database) : writer_(std::make_unique<Writer>(database)) {}
DxfProxyGraphics::~DxfProxyGraphics() = default;

const std::vector<std::uint8_t>& DxfProxyGraphics::dxfForm(const std::vector<std::uint8_t>& block) {
  if (!isHostGraphicsBlock(block) || !proxyGraphicsProblem(block).empty()) return block;
  writer_->begin();
  playProxyGraphics(block, *writer_->draw);
  writer_->finish();
  return writer_->bytes;
}

}  // namespace cadhost::db::file
