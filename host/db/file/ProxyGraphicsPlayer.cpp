// The proxy-graphics player: a block with the host block's mark is the host's own (decoded
// here), any other the DXF form (detail/DxfGraphicsPlayer). One decoder walks the block twice,
// first only checking it, then drawing what it decodes.
#include "db/file/ProxyGraphicsPlayer.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTable.h"
#include "db/detail/FiledValues.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/ProxyGraphicsFormat.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "db/file/detail/DxfGraphicsPlayer.h"
#include "db/file/detail/GraphicsBytes.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::db::file {

namespace {

using detail::GraphicsBytesIn;
using Kind = GraphicsCommand;

// Three reals of 8 bytes each. Points and vectors take the same room, so counts of either are
// checked with it.
constexpr std::size_t kPointSize = 24;
// A 2-byte kind and a 4-byte length: the least a command can take, even one with an empty body.
constexpr std::size_t kCommandHeadSize = 2 + 4;

// Edge, face and vertex data of a mesh or shell, owning the arrays the gi data borrows.
struct ShapeData {
  // The has flags decide which pointers the gi calls get. generateNormals is passed to them as an
  // argument of its own.
  bool hasEdges = false, hasFaces = false, hasVertices = false, generateNormals = false;
  std::vector<short> edgeColors, faceColors;
  std::vector<Adesk::UInt8> edgeVisibility, faceVisibility;
  std::vector<AcGeVector3d> faceNormals, vertexNormals;
  AcGiOrientationType orientation = kAcGiNoOrientation;
  AcGiEdgeData edges;
  AcGiFaceData faces;
  AcGiVertexData vertices;

  // Call it once the arrays are filled: the gi data holds bare pointers into the vectors, so
  // refilling one afterwards, or copying the struct, leaves pointers to the wrong memory. An empty
  // array is not lent, and its pointer keeps the gi class's default.
  void lend() {
    if (!edgeColors.empty()) edges.setColors(edgeColors.data());
    if (!edgeVisibility.empty()) edges.setVisibility(edgeVisibility.data());
    if (!faceColors.empty()) faces.setColors(faceColors.data());
    if (!faceVisibility.empty()) faces.setVisibility(faceVisibility.data());
    if (!faceNormals.empty()) faces.setNormals(faceNormals.data());
    if (!vertexNormals.empty()) vertices.setNormals(vertexNormals.data());
    vertices.setOrientationFlag(orientation);
  }
  // Null tells the geometry there is no such data. The pointer can be set with no array behind it,
  // when the block has the section but none of its parts.
  const AcGiEdgeData* edgeData() const { return hasEdges ? &edges : nullptr; }
  const AcGiFaceData* faceData() const { return hasFaces ? &faces : nullptr; }
  const AcGiVertexData* vertexData() const { return hasVertices ? &vertices : nullptr; }
};

// Holds the state of one walk: run splits the block into commands, command confines each to its
// own bytes, and decode reads the values and passes them to the draw. Both walks go through the
// same reads and tests, with only the calls to the draw left out when there is none, so a block
// that passed the check is consumed the same way when drawn.
class Decoder {
 public:
  // Checks only without a draw.
  explicit Decoder(AcGiWorldDraw* draw) : draw_(draw) {}

  // Returns an empty string for a good block, otherwise the first problem met. What precedes a
  // problem is already drawn by then if there is a draw, so callers check the block with a
  // draw-less decoder first.
  std::wstring run(const std::uint8_t* data, std::size_t size) {
    GraphicsBytesIn block(data, size);
    for (char c : kProxyGraphicsMark) {
      if (block.integer<std::uint8_t>() != static_cast<std::uint8_t>(c)) return L"no proxy-graphics mark \"CHPG\"";
    }
    const auto version = block.integer<std::uint16_t>();
    if (block.failed() || version != kProxyGraphicsVersion) return L"version " + std::to_wstring(version) + L" (expected 1)";
    const auto count = block.integer<std::uint32_t>();
    // Bounds the count before the loop by what the bytes could hold at 6 a command: 60 bytes left
    // admit at most 10.
    if (block.failed() || !block.fits(count, kCommandHeadSize)) {
      return L"a command count (" + std::to_wstring(count) + L") beyond the block's bytes";
    }
    std::wstring problem;
    for (std::uint32_t i = 0; i < count && problem.empty(); ++i) problem = command(block, i);
    if (problem.empty() && !block.atEnd()) problem = std::to_wstring(block.left()) + L" bytes after the last command";
    // Runs after a problem too, so the draw gets back the transform and clip stacks it came with.
    unwind();
    return problem;
  }

 private:
  std::wstring command(GraphicsBytesIn& block, std::uint32_t index) {
    const auto kind = block.integer<std::uint16_t>();
    const auto length = block.integer<std::uint32_t>();
    // The body is a reader of its own over just this command's bytes, so a wrong value inside
    // cannot make the command read into the next one. The failure test below covers the head and
    // the body together.
    GraphicsBytesIn body = block.take(length);
    auto where = [&] { return L"command " + std::to_wstring(index) + L" (kind " + std::to_wstring(kind) + L"): "; };
    if (block.failed()) return where() + L"its length (" + std::to_wstring(length) + L") beyond the block's bytes";
    // Points to a local, so in_ is good only until this method returns.
    in_ = &body;
    problem_.clear();
    if (!decode(static_cast<Kind>(kind))) return where() + L"an unknown kind";
    // The order matters: refuse also fails the body, so this general message may be set only when
    // no more exact one is there. Leftover bytes are looked at last, as they mean something only
    // after clean reads.
    if (problem_.empty() && body.failed()) problem_ = L"a value beyond the command's bytes, or a real that is not finite";
    if (problem_.empty() && !body.atEnd()) problem_ = std::to_wstring(body.left()) + L" bytes its kind does not read";
    return problem_.empty() ? std::wstring() : where() + problem_;
  }

  // True when the kind is known.
  bool decode(Kind kind) {
    // Each case reads its values first and asks drawing() afterwards. Skipping the reads when
    // nothing is drawn would leave bytes over, and command would report them as a problem.
    switch (kind) {
      case Kind::kColor: return color();
      case Kind::kTrueColor: return trueColor();
      case Kind::kLayer: return symbol(/*layer=*/true);
      case Kind::kLinetype: return symbol(/*layer=*/false);
      case Kind::kSelectionMarker: {
        const auto marker = in_->integer<std::int64_t>();
        if (drawing()) traits().setSelectionMarker(marker);
        return true;
      }
      case Kind::kFill: {
        const auto fill = in_->integer<std::uint8_t>();
        if (fill != kAcGiFillAlways && fill != kAcGiFillNever) return refuse(L"a fill that is neither 1 nor 2");
        if (drawing()) traits().setFillType(static_cast<AcGiFillType>(fill));
        return true;
      }
      case Kind::kLineWeight: {
        const auto weight = in_->integer<std::int16_t>();
        if (!cadhost::db::detail::isLineWeight(weight)) return refuse(L"a line weight that is none");
        if (drawing()) traits().setLineWeight(static_cast<AcDb::LineWeight>(weight));
        return true;
      }
      case Kind::kLinetypeScale: {
        const double scale = in_->real();
        if (drawing()) traits().setLineTypeScale(scale);
        return true;
      }
      case Kind::kThickness: {
        const double thickness = in_->real();
        if (drawing()) traits().setThickness(thickness);
        return true;
      }
      case Kind::kCircle: {
        const AcGePoint3d center = in_->point();
        const double radius = in_->real();
        const AcGeVector3d normal = in_->vector();
        if (drawing()) primitive(geometry().circle(center, radius, normal));
        return true;
      }
      case Kind::kCircleThreePoints: {
        // Declarators are initialized from left to right, so the points are read in block order.
        // Reads placed straight in the call's argument list would have no fixed order.
        const AcGePoint3d a = in_->point(), b = in_->point(), c = in_->point();
        if (drawing()) primitive(geometry().circle(a, b, c));
        return true;
      }
      case Kind::kArc: return arc();
      case Kind::kArcThreePoints: {
        const AcGePoint3d a = in_->point(), b = in_->point(), c = in_->point();
        const std::optional<AcGiArcType> type = arcType();
        // An empty type has already failed the reader, but the test also guards the dereference.
        if (drawing() && type) primitive(geometry().circularArc(a, b, c, *type));
        return true;
      }
      case Kind::kEllipticalArc: return ellipticalArc();
      case Kind::kPolyline: return polyline();
      case Kind::kPolygon: {
        const std::vector<AcGePoint3d> points = pointList();
        if (drawing()) primitive(geometry().polygon(static_cast<Adesk::UInt32>(points.size()), points.data()));
        return true;
      }
      case Kind::kXline:
      case Kind::kRay: {
        const AcGePoint3d a = in_->point(), b = in_->point();
        if (drawing()) primitive(kind == Kind::kXline ? geometry().xline(a, b) : geometry().ray(a, b));
        return true;
      }
      case Kind::kPline: return pline();
      case Kind::kMesh: return mesh();
      case Kind::kShell: return shell();
      case Kind::kText: return text();
      case Kind::kStyledText: return styledText();
      case Kind::kPushTransform: {
        const AcGeMatrix3d transform = in_->matrix();
        // A matrix that was not fully read is neither counted nor pushed, so unwind pops nothing
        // that was never pushed.
        if (in_->failed()) return true;
        ++transforms_;
        // Asks for the draw alone, not drawing(): after an abort pushes and pops must still go
        // through, or a transform pushed before the abort would miss its pop while transforms_
        // went down.
        if (draw_ != nullptr) geometry().pushModelTransform(transform);
        return true;
      }
      case Kind::kPopTransform:
        // The count covers this block's own pushes, so a block cannot pop a transform its caller
        // pushed. It is kept without a draw too, which lets the check find the stray pop.
        if (transforms_ == 0) return refuse(L"a pop without its push");
        --transforms_;
        if (draw_ != nullptr) geometry().popModelTransform();
        return true;
      case Kind::kPushClip: return pushClip();
      case Kind::kPopClip:
        if (clips_.empty()) return refuse(L"a pop without its push");
        // Before pop_back, which frees the boundary the context may still be using.
        if (draw_ != nullptr) geometry().popClipBoundary();
        clips_.pop_back();
        return true;
    }
    // Reached when the number read from the block matches no case; command then reports an unknown
    // kind.
    return false;
  }

  // ---- the pieces ----

  bool refuse(const wchar_t* problem) {
    // Returns true because the kind itself is known; the problem travels in problem_. Failing the
    // reader turns drawing() false, so nothing of a refused command is drawn from here on.
    problem_ = problem;
    in_->fail();
    return true;
  }
  // True while commands are drawn: a draw is given, the command decoded, nothing aborted.
  bool drawing() const { return draw_ != nullptr && !in_->failed() && !aborted_; }
  // Sticks for the rest of the run: once a primitive asks to stop, no further primitive or trait
  // is sent, though decoding goes on. An abort is not a problem of the block.
  void primitive(Adesk::Boolean abort) { aborted_ = aborted_ || abort; }
  AcGiSubEntityTraits& traits() { return draw_->subEntityTraits(); }
  AcGiWorldGeometry& geometry() { return draw_->geometry(); }

  std::optional<AcGiArcType> arcType() {
    const auto type = in_->integer<std::uint8_t>();
    // The byte is unsigned, so the upper bound is the only one to test before the cast.
    if (type > kAcGiArcChord) {
      refuse(L"an arc type that is none");
      return std::nullopt;
    }
    return static_cast<AcGiArcType>(type);
  }

  std::vector<AcGePoint3d> pointList() { return points(in_->integer<std::uint32_t>()); }
  // Takes 64 bits because a mesh passes a product of two 32-bit counts. The fit is tested before
  // the vector is made: a damaged count of 4294967295 would otherwise ask for about 103 GB.
  std::vector<AcGePoint3d> points(std::uint64_t count) {
    if (!in_->fits(count, kPointSize)) return {};
    std::vector<AcGePoint3d> list(static_cast<std::size_t>(count));
    for (AcGePoint3d& p : list) p = in_->point();
    return list;
  }

  bool color() {
    const auto index = in_->integer<std::uint16_t>();
    // 0 is ByBlock and 256 ByLayer, with the colours proper between them.
    if (index > 256) return refuse(L"a colour index above 256");
    if (drawing()) traits().setColor(index);
    return true;
  }

  bool trueColor() {
    const auto method = in_->integer<std::uint8_t>();
    const auto index = in_->integer<std::uint16_t>();
    // All three are read whatever the method, so the command is always 1 + 2 + 3 = 6 bytes long.
    const auto red = in_->integer<std::uint8_t>(), green = in_->integer<std::uint8_t>(),
               blue = in_->integer<std::uint8_t>();
    using M = AcCmEntityColor;
    const bool known = method == M::kByLayer || method == M::kByBlock || method == M::kByColor || method == M::kByACI ||
                       method == M::kForeground || method == M::kNone;
    if (!known || index > 256) return refuse(L"a colour that is none");
    if (!drawing()) return true;
    AcCmEntityColor color;
    if (method == M::kByColor) {
      color.setRGB(red, green, blue);
    } else {
      // The index goes first and the method second, so that the method read from the block is the
      // one that stands.
      color.setColorIndex(index);
      color.setColorMethod(static_cast<M::ColorMethod>(method));
    }
    traits().setTrueColor(color);
    return true;
  }

  // A layer or linetype by name in the drawn database; an empty or unknown name is the null
  // id (the entity's own).
  bool symbol(bool layer) {
    // Read even when nothing is drawn, since the check needs the bytes consumed. Only the lookup
    // is left to the drawing.
    const std::wstring name = in_->text();
    if (!drawing()) return true;
    AcDbObjectId id;
    if (!name.empty()) {
      // Two maps, since a layer and a linetype may share a name.
      auto& known = layer ? layers_ : linetypes_;
      const auto found = known.find(name);
      if (found != known.end()) {
        id = found->second;
      } else {
        AcDbDatabase* db = draw_->context() != nullptr ? draw_->context()->database() : nullptr;
        if (db != nullptr) {
          id = cadhost::db::detail::findSymbolRecord(layer ? db->layerTableId() : db->linetypeTableId(), name.c_str());
        }
        // Null ids are kept as well, so an unknown name is looked up once a run, however many
        // commands repeat it.
        known.emplace(name, id);
      }
    }
    // Set for a null id too: it replaces the layer or linetype an earlier command left in the
    // traits.
    if (layer) {
      traits().setLayer(id);
    } else {
      traits().setLineType(id);
    }
    return true;
  }

  bool arc() {
    const AcGePoint3d center = in_->point();
    const double radius = in_->real();
    const AcGeVector3d normal = in_->vector(), start = in_->vector();
    const double sweep = in_->real();
    const std::optional<AcGiArcType> type = arcType();
    if (drawing() && type) primitive(geometry().circularArc(center, radius, normal, start, sweep, *type));
    return true;
  }

  bool ellipticalArc() {
    const AcGePoint3d center = in_->point();
    const AcGeVector3d normal = in_->vector();
    const double major = in_->real(), minor = in_->real(), start = in_->real(), end = in_->real(), tilt = in_->real();
    const std::optional<AcGiArcType> type = arcType();
    if (drawing() && type) primitive(geometry().ellipticalArc(center, normal, major, minor, start, end, tilt, *type));
    return true;
  }

  bool polyline() {
    const std::vector<AcGePoint3d> list = pointList();
    // The 24 bytes of the normal are in the block only when this byte is not 0; the marker follows
    // either way.
    const bool hasNormal = in_->integer<std::uint8_t>() != 0;
    const AcGeVector3d normal = hasNormal ? in_->vector() : AcGeVector3d();
    const auto marker = in_->integer<std::int64_t>();
    if (drawing()) {
      primitive(geometry().polyline(static_cast<Adesk::UInt32>(list.size()), list.data(), hasNormal ? &normal : nullptr,
                                    marker));
    }
    return true;
  }

  bool pline() {
    const auto count = in_->integer<std::uint32_t>();
    // Five reals of 8 bytes: x, y, bulge, start width and end width.
    constexpr std::size_t kVertexSize = 5 * 8;
    if (!in_->fits(count, kVertexSize)) return true;
    struct Vertex {
      AcGePoint2d point;
      double bulge, startWidth, endWidth;
    };
    std::vector<Vertex> vertices(count);
    for (Vertex& v : vertices) {
      v.point = in_->point2();
      v.bulge = in_->real();
      v.startWidth = in_->real();
      v.endWidth = in_->real();
      if (v.startWidth < 0.0 || v.endWidth < 0.0) return refuse(L"a negative width");
    }
    const bool closed = in_->integer<std::uint8_t>() != 0;
    const AcGeVector3d normal = in_->vector();
    const double elevation = in_->real(), thickness = in_->real();
    const bool plinegen = in_->integer<std::uint8_t>() != 0;
    const auto from = in_->integer<std::uint32_t>(), segments = in_->integer<std::uint32_t>();
    // Values taken after a failed read mean nothing, and testing them below could name the wrong
    // problem.
    if (in_->failed()) return true;
    if (normal.length() == 0.0) return refuse(L"a polyline normal of length 0");
    if (from > count || segments > count) return refuse(L"segments beyond the polyline's vertices");
    if (!drawing()) return true;
    // A temporary that is added to no database; it lives just long enough for the pline call to
    // read it.
    AcDbPolyline polyline(count);
    for (std::uint32_t i = 0; i < count; ++i) {
      polyline.addVertexAt(i, vertices[i].point, vertices[i].bulge, vertices[i].startWidth, vertices[i].endWidth);
    }
    polyline.setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
    polyline.setNormal(normal);
    polyline.setElevation(elevation);
    polyline.setThickness(thickness);
    polyline.setPlinegen(plinegen ? Adesk::kTrue : Adesk::kFalse);
    primitive(geometry().pline(polyline, from, segments));
    return true;
  }

  // Reads count values of the reader into a vector, refusing counts beyond the bytes.
  template <typename T, typename Read>
  std::vector<T> array(std::uint64_t count, std::size_t size, Read read) {
    // The size is what one value takes in the block, which need not be sizeof(T). A count that
    // does not fit gives an empty vector before anything is allocated.
    if (!in_->fits(count, size)) return {};
    std::vector<T> values(static_cast<std::size_t>(count));
    for (T& value : values) value = read();
    return values;
  }

  // The block does not store how many edges, faces and vertices there are: the caller derives them
  // from the shape. A wrong count would shift every read after the first array sized by it.
  void shapeData(ShapeData& data, std::uint64_t edges, std::uint64_t faces, std::uint64_t vertices) {
    // Bit 1 announces edge data, 2 face data, 4 vertex data, and 8 asks for generated normals. So
    // 11 = 8 + 2 + 1 has edge and face sections, no vertex section, and normals to generate.
    const auto flags = in_->integer<std::uint8_t>();
    if (flags > 15) {
      refuse(L"shape data flags that are none");
      return;
    }
    data.hasEdges = (flags & 1) != 0;
    data.hasFaces = (flags & 2) != 0;
    data.hasVertices = (flags & 4) != 0;
    data.generateNormals = (flags & 8) != 0;
    auto color = [this] { return static_cast<short>(in_->integer<std::int16_t>()); };
    auto visibility = [this] { return in_->integer<std::uint8_t>(); };
    auto vector = [this] { return in_->vector(); };
    if (data.hasEdges) {
      // Tells which arrays follow: 1 colours, 2 visibility, and for faces also 4 normals. The
      // arrays come in that order.
      const auto parts = in_->integer<std::uint8_t>();
      if ((parts & 1) != 0) data.edgeColors = array<short>(edges, 2, color);
      if ((parts & 2) != 0) data.edgeVisibility = array<Adesk::UInt8>(edges, 1, visibility);
    }
    if (data.hasFaces) {
      const auto parts = in_->integer<std::uint8_t>();
      if ((parts & 1) != 0) data.faceColors = array<short>(faces, 2, color);
      if ((parts & 2) != 0) data.faceVisibility = array<Adesk::UInt8>(faces, 1, visibility);
      if ((parts & 4) != 0) data.faceNormals = array<AcGeVector3d>(faces, kPointSize, vector);
    }
    if (data.hasVertices) {
      const auto parts = in_->integer<std::uint8_t>();
      const auto orientation = in_->integer<std::int8_t>();
      if (orientation < -1 || orientation > 1) {
        refuse(L"an orientation that is none");
        return;
      }
      data.orientation = static_cast<AcGiOrientationType>(orientation);
      if ((parts & 1) != 0) data.vertexNormals = array<AcGeVector3d>(vertices, kPointSize, vector);
    }
    // Last, when no vector will be assigned again. The early returns above skip it, but they have
    // failed the reader, so the caller does not draw.
    data.lend();
  }

  bool mesh() {
    const auto rows = in_->integer<std::uint32_t>(), columns = in_->integer<std::uint32_t>();
    // Widened before multiplying: 65536 rows by 65536 columns would come to 0 in 32 bits.
    const std::uint64_t r = rows, c = columns;
    const std::vector<AcGePoint3d> vertices = points(r * c);  // (at most 2^64 - 2^33 + 1: no overflow)
    if (in_->failed()) return true;
    // Edges along the rows, then along the columns: 3 rows of 4 columns give 3 * 3 + 2 * 4 = 17
    // edges and 2 * 3 = 6 faces. Without the test for 0 the unsigned r - 1 or c - 1 would wrap to
    // a huge count.
    const std::uint64_t edges = r == 0 || c == 0 ? 0 : r * (c - 1) + (r - 1) * c;
    const std::uint64_t faces = r == 0 || c == 0 ? 0 : (r - 1) * (c - 1);
    ShapeData data;
    shapeData(data, edges, faces, r * c);
    if (drawing()) {
      primitive(geometry().mesh(rows, columns, vertices.data(), data.edgeData(), data.faceData(), data.vertexData(),
                                data.generateNormals));
    }
    return true;
  }

  bool shell() {
    const std::vector<AcGePoint3d> vertices = pointList();
    // Counts the integers of the face list, loop sizes included, not the faces.
    const auto listSize = in_->integer<std::uint32_t>();
    const std::vector<Adesk::Int32> faceList =
        array<Adesk::Int32>(listSize, 4, [this] { return static_cast<Adesk::Int32>(in_->integer<std::int32_t>()); });
    if (in_->failed()) return true;
    std::uint64_t edges = 0, faces = 0;
    // Each loop is its size followed by that many vertex indices; a negative size marks a hole in
    // the face before it. The list 4 0 1 2 3 -3 4 5 6 gives 4 + 3 = 7 edges and 1 face.
    for (std::size_t i = 0; i < faceList.size();) {
      // Held in 64 bits so that negating the lowest 32-bit value cannot overflow.
      const std::int64_t n = faceList[i];
      const std::uint64_t loop = static_cast<std::uint64_t>(n < 0 ? -n : n);
      // i is below the size here, so the subtraction cannot wrap. In a list of 9, a loop starting
      // at 5 may hold at most 3 indices.
      if (n == 0 || loop > faceList.size() - i - 1) return refuse(L"a face loop beyond the face list");
      for (std::size_t k = i + 1; k <= i + loop; ++k) {
        // The sign is tested first, as a negative index cast to an unsigned type would no longer
        // be seen as negative.
        if (faceList[k] < 0 || static_cast<std::size_t>(faceList[k]) >= vertices.size()) {
          return refuse(L"a face index beyond the vertices");
        }
      }
      edges += loop;
      // A hole adds edges but has no face colour, visibility or normal of its own.
      if (n > 0) ++faces;
      i += static_cast<std::size_t>(loop) + 1;
    }
    ShapeData data;
    shapeData(data, edges, faces, vertices.size());
    if (drawing()) {
      primitive(geometry().shell(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(), listSize, faceList.data(),
                                 data.edgeData(), data.faceData(), data.vertexData(), nullptr, data.generateNormals));
    }
    return true;
  }

  bool text() {
    const AcGePoint3d position = in_->point();
    const AcGeVector3d normal = in_->vector(), direction = in_->vector();
    const double height = in_->real(), width = in_->real(), oblique = in_->real();
    const std::wstring string = in_->text();
    if (drawing()) primitive(geometry().text(position, normal, direction, height, width, oblique, string.c_str()));
    return true;
  }

  bool styledText() {
    const AcGePoint3d position = in_->point();
    const AcGeVector3d normal = in_->vector(), direction = in_->vector();
    const std::wstring string = in_->text();
    const auto length = in_->integer<std::int32_t>();
    const bool raw = in_->integer<std::uint8_t>() != 0;
    const std::wstring font = in_->text(), bigFont = in_->text(), styleName = in_->text();
    const double size = in_->real(), xScale = in_->real(), oblique = in_->real(), tracking = in_->real();
    const auto flags = in_->integer<std::uint8_t>();
    // -1 stands for the whole string, up to its terminator. For a string of 3 characters 3 is
    // accepted and 4 refused, since the geometry would read past the end.
    if (length < -1 || (length >= 0 && static_cast<std::size_t>(length) > string.size())) {
      return refuse(L"a text length beyond its string");
    }
    if (!drawing()) return true;
    // Bit 16 is passed ahead of bit 8: the arguments follow the constructor's parameters, not the
    // order of the bits.
    AcGiTextStyle style(font.c_str(), bigFont.c_str(), size, xScale, oblique, tracking, (flags & 1) != 0,
                        (flags & 2) != 0, (flags & 4) != 0, (flags & 16) != 0, (flags & 8) != 0, styleName.c_str());
    if (draw_->context() != nullptr) style.setDatabase(draw_->context()->database());
    primitive(geometry().text(position, normal, direction, string.c_str(), length, raw ? Adesk::kTrue : Adesk::kFalse,
                              style));
    return true;
  }

  bool pushClip() {
    AcGiClipBoundary boundary;
    boundary.m_vNormal = in_->vector();
    boundary.m_ptPoint = in_->point();
    const auto count = in_->integer<std::uint32_t>();
    // Two reals of 8 bytes for each 2D point.
    if (!in_->fits(count, 16)) return true;
    for (std::uint32_t i = 0; i < count; ++i) boundary.m_aptPoints.append(in_->point2());
    boundary.m_xToClipSpace = in_->matrix();
    boundary.m_xInverseBlockRefXForm = in_->matrix();
    const auto flags = in_->integer<std::uint8_t>();
    boundary.m_bClippingFront = (flags & 1) != 0 ? Adesk::kTrue : Adesk::kFalse;
    boundary.m_bClippingBack = (flags & 2) != 0 ? Adesk::kTrue : Adesk::kFalse;
    boundary.m_bDrawBoundary = (flags & 4) != 0 ? Adesk::kTrue : Adesk::kFalse;
    // Both depths are in the block whether or not their clipping flags are set.
    boundary.m_dFrontClipZ = in_->real();
    boundary.m_dBackClipZ = in_->real();
    if (in_->failed()) return true;
    // The context may keep the boundary until it is popped.
    clips_.push_back(std::make_unique<AcGiClipBoundary>(boundary));
    // Hands over the copy on the heap, not the local boundary, which ends with this method. The
    // copy keeps its address while clips_ grows. Without a draw the entry still counts, so the
    // check can match pops to pushes.
    if (draw_ != nullptr) geometry().pushClipBoundary(clips_.back().get());
    return true;
  }

  // Pops what the block left pushed.
  void unwind() {
    // Both stacks also fill without a draw; then only the bookkeeping is emptied.
    for (; transforms_ > 0; --transforms_) {
      if (draw_ != nullptr) geometry().popModelTransform();
    }
    // The pop_back in the loop head runs after the body, so the context lets go of each boundary
    // before it is freed, the newest first.
    for (; !clips_.empty(); clips_.pop_back()) {
      if (draw_ != nullptr) geometry().popClipBoundary();
    }
  }

  // Not owned; null during the check.
  AcGiWorldDraw* draw_;
  GraphicsBytesIn* in_ = nullptr;
  // Concerns the current command alone: command clears it before each decode.
  std::wstring problem_;
  bool aborted_ = false;
  std::uint64_t transforms_ = 0;
  std::deque<std::unique_ptr<AcGiClipBoundary>> clips_;
  // Names already looked up, with their ids. They last as long as the decoder, which serves a
  // single run, so no id is carried over to another drawing.
  std::map<std::wstring, AcDbObjectId> layers_, linetypes_;
};

}  // namespace

// An empty answer means the block can be played. Nothing is drawn.
std::wstring proxyGraphicsProblem(const std::uint8_t* data, std::size_t size) {
  if (isHostGraphicsBlock(data, size)) return Decoder(nullptr).run(data, size);
  return detail::dxfGraphicsProblem(data, size);
}

// The whole block is checked before the first call to the draw, so false means nothing was drawn
// and the caller can still draw something else. True does not promise a full picture: a primitive
// may have aborted it.
bool playProxyGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw) {
  if (!proxyGraphicsProblem(data, size).empty()) return false;
  if (isHostGraphicsBlock(data, size)) {
    // The result is dropped because the same reads and tests have just accepted these bytes.
    Decoder(&draw).run(data, size);
  } else {
    detail::playDxfGraphics(data, size, draw);
  }
  return true;
}

bool drawKeptProxyGraphics(const std::vector<std::uint8_t>& block, AcGiWorldDraw& draw) {
  // A recorder is given the block's bytes as they are, instead of the calls they decode to, and
  // its answer is returned. Any other draw gets the block played.
  if (auto* recorder = dynamic_cast<ProxyGraphicsRecorder*>(&draw)) return recorder->appendBlock(block);
  return playProxyGraphics(block, draw);
}

}  // namespace cadhost::db::file
