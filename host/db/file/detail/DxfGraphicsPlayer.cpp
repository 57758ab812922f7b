// The DXF-form player. Other programs write more than this host does: types it does not draw
// (extents, plot styles, clips, materials, lightweight polylines in their own coding, ...) are
// passed over by their size, a command's data may end in padding, and values a world draw
// cannot take (a colour index above 256, a line weight that is none) leave the trait as it
// is. What would make a draw read or build something wrong is refused whole: a size beyond the
// bytes, data beyond its command, a real that is not finite, a face index beyond the
// vertices, a pop without its push, a transform that cannot be undone.
#include "db/file/detail/DxfGraphicsPlayer.h"

#include <deque>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/FiledValues.h"
#include "db/file/ProxyGraphicsFormat.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/GraphicsBytes.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiTextStyle.h"

namespace cadhost::db::file::detail {

namespace {

using Type = DxfGraphicsType;

// A command's head is two 32-bit integers, its size and its type. The size counts the head itself,
// so a size of 20 leaves 12 bytes of data.
constexpr std::size_t kHeadSize = 8;
// Three 8-byte reals. Vectors take the same room, so the checks on normals use this size too.
constexpr std::size_t kPointSize = 24;

// Mesh and shell data read back: colours and visibilities of edges and faces, face and vertex
// normals, owning the arrays the gi data borrows.
struct ShapeData {
  std::vector<short> edgeColors, faceColors;
  std::vector<Adesk::UInt8> edgeVisibility, faceVisibility;
  std::vector<AcGeVector3d> faceNormals, vertexNormals;
  bool hasOrientation = false;
  AcGiOrientationType orientation = kAcGiNoOrientation;
  AcGiEdgeData edges;
  AcGiFaceData faces;
  AcGiVertexData vertices;

  // Null tells the draw that the shape has no edge data at all. When one of the arrays is present,
  // its setter alone is called, so an empty vector's pointer is not handed over.
  const AcGiEdgeData* edgeData() {
    if (edgeColors.empty() && edgeVisibility.empty()) return nullptr;
    if (!edgeColors.empty()) edges.setColors(edgeColors.data());
    if (!edgeVisibility.empty()) edges.setVisibility(edgeVisibility.data());
    return &edges;
  }
  const AcGiFaceData* faceData() {
    if (faceColors.empty() && faceVisibility.empty() && faceNormals.empty()) return nullptr;
    if (!faceColors.empty()) faces.setColors(faceColors.data());
    if (!faceVisibility.empty()) faces.setVisibility(faceVisibility.data());
    if (!faceNormals.empty()) faces.setNormals(faceNormals.data());
    return &faces;
  }
  // An orientation by itself is reason enough to hand over vertex data. With normals alone the
  // flag is still set, to its starting value kAcGiNoOrientation.
  const AcGiVertexData* vertexData() {
    if (vertexNormals.empty() && !hasOrientation) return nullptr;
    if (!vertexNormals.empty()) vertices.setNormals(vertexNormals.data());
    vertices.setOrientationFlag(orientation);
    return &vertices;
  }
};

// Walks a block command by command, decoding the same way whether it checks or draws: run() reads
// the block's head, command() cuts out one command's bytes, and decode() reads the fields and
// passes them to the draw if there is one. Fields are read before drawing() is asked, so both
// passes meet the same read failures. One object serves one run, since the abort flag, the
// transform stack and the record lists carry over from command to command.
class Decoder {
 public:
  // Checks only without a draw.
  explicit Decoder(AcGiWorldDraw* draw) : draw_(draw) {}

  std::wstring run(const std::uint8_t* data, std::size_t size) {
    GraphicsBytesIn block(data, size);
    const auto stated = block.integer<std::uint32_t>();
    const auto count = block.integer<std::uint32_t>();
    // The stated size covers the whole block, including these first 8 bytes, and must match
    // exactly; a shorter or longer buffer is refused.
    if (block.failed() || stated != size) {
      return L"neither the host block's mark \"CHPG\" nor a DXF-form block the size of its " + std::to_wstring(size) +
             L" bytes";
    }
    // Even an empty command takes a head of 8 bytes, so a count of 3 needs at least 24 bytes after
    // the block's head. A nonsensical count is thus refused before the loop starts.
    if (!block.fits(count, kHeadSize)) return L"a command count (" + std::to_wstring(count) + L") beyond the block's bytes";
    std::wstring problem;
    // The first problem ends the loop. Commands already played before it stay drawn, which is why
    // a block is to be checked before it is played.
    for (std::uint32_t i = 0; i < count && problem.empty(); ++i) problem = command(block, i);
    if (problem.empty() && !block.atEnd()) problem = std::to_wstring(block.left()) + L" bytes after the last command";
    // Runs after a problem as well, so the draw gets back as many pops as it got pushes.
    unwind();
    return problem;
  }

 private:
  std::wstring command(GraphicsBytesIn& block, std::uint32_t index) {
    const auto size = block.integer<std::uint32_t>();
    const auto type = block.integer<std::uint32_t>();
    auto where = [&] { return L"command " + std::to_wstring(index) + L" (type " + std::to_wstring(type) + L"): "; };
    if (block.failed()) return where() + L"its head beyond the block's bytes";
    // This has to come before the subtraction below: a size of 5 minus 8 would wrap round to a
    // huge unsigned number.
    if (size < kHeadSize) return where() + L"a size (" + std::to_wstring(size) + L") below its head's 8 bytes";
    // Taking the whole body moves the block on to the next command at once. Whatever decode()
    // leaves unread is skipped with it, and a read that goes too far fails in the body instead of
    // eating into the next command.
    GraphicsBytesIn body = block.take(size - kHeadSize);
    if (block.failed()) return where() + L"its size (" + std::to_wstring(size) + L") beyond the block's bytes";
    // The body is a local of this method, so in_ is valid just while decode() runs. Nothing called
    // after that, such as unwind(), may use in_ or drawing().
    in_ = &body;
    bodySize_ = size - kHeadSize;
    problem_.clear();
    decode(static_cast<Type>(type));
    // A problem named by refuse() wins over this general message, since refuse() also marks the
    // body as failed.
    if (problem_.empty() && body.failed()) problem_ = L"a value beyond the command's bytes, or a real that is not finite";
    return problem_.empty() ? std::wstring() : where() + problem_;
  }

  // Each case reads its fields in the order they lie in the data, then draws. A type without a
  // case reads nothing, which counts as success because its bytes are already taken from the
  // block.
  void decode(Type type) {
    switch (type) {
      case Type::kCircle: {
        const AcGePoint3d center = in_->point();
        const double radius = in_->real();
        const AcGeVector3d normal = in_->vector();
        if (drawing()) primitive(geometry().circle(center, radius, normal));
        return;
      }
      case Type::kCircleThreePoints: {
        // Separate declarators are evaluated from left to right, which keeps the points in file
        // order. Reads placed directly in the call's argument list would have no fixed order.
        const AcGePoint3d a = in_->point(), b = in_->point(), c = in_->point();
        if (drawing()) primitive(geometry().circle(a, b, c));
        return;
      }
      case Type::kArc: {
        const AcGePoint3d center = in_->point();
        const double radius = in_->real();
        const AcGeVector3d normal = in_->vector(), start = in_->vector();
        const double sweep = in_->real();
        const AcGiArcType type = arcType();
        if (!drawing()) return;
        // A whole turn is how a save writes a circle outside the XY plane: drawn as the circle.
        if (sweep == 2.0 * std::numbers::pi && type == kAcGiArcSimple) {
          primitive(geometry().circle(center, radius, normal));
        } else {
          primitive(geometry().circularArc(center, radius, normal, start, sweep, type));
        }
        return;
      }
      case Type::kArcThreePoints: {
        const AcGePoint3d a = in_->point(), b = in_->point(), c = in_->point();
        const AcGiArcType type = arcType();
        if (drawing()) primitive(geometry().circularArc(a, b, c, type));
        return;
      }
      case Type::kPolyline:
      case Type::kPolygon:
      case Type::kPolylineWithNormal: {
        // The count comes first, then the points, and for the type with a normal the vector after
        // them. The normal must therefore be read after the list.
        const std::vector<AcGePoint3d> list = points(in_->integer<std::uint32_t>());
        const bool withNormal = type == Type::kPolylineWithNormal;
        const AcGeVector3d normal = withNormal ? in_->vector() : AcGeVector3d();
        if (!drawing()) return;
        const auto n = static_cast<Adesk::UInt32>(list.size());
        primitive(type == Type::kPolygon ? geometry().polygon(n, list.data())
                                         : geometry().polyline(n, list.data(), withNormal ? &normal : nullptr));
        return;
      }
      case Type::kMesh: return mesh();
      case Type::kShell: return shell();
      case Type::kText:
      case Type::kUnicodeText: {
        const AcGePoint3d position = in_->point();
        const AcGeVector3d normal = in_->vector(), direction = in_->vector();
        const double height = in_->real(), width = in_->real(), oblique = in_->real();
        const std::wstring string = text(type == Type::kUnicodeText);
        if (drawing()) primitive(geometry().text(position, normal, direction, height, width, oblique, string.c_str()));
        return;
      }
      case Type::kStyledText:
      case Type::kUnicodeStyledText: return styledText(type == Type::kUnicodeStyledText);
      case Type::kXline:
      case Type::kRay: {
        const AcGePoint3d a = in_->point(), b = in_->point();
        if (drawing()) primitive(type == Type::kXline ? geometry().xline(a, b) : geometry().ray(a, b));
        return;
      }
      case Type::kColor: {
        const auto index = in_->integer<std::uint32_t>();
        // 256 is the index for ByLayer and 0 the one for ByBlock, so both ends of the range are
        // meaningful. The check comes before the cast, which would otherwise turn 65537 into 1.
        if (drawing() && index <= 256) traits().setColor(static_cast<Adesk::UInt16>(index));
        return;
      }
      case Type::kLayer:
      case Type::kLinetype: return symbol(type == Type::kLayer);
      case Type::kMarker: {
        const auto marker = in_->integer<std::int32_t>();
        if (drawing()) traits().setSelectionMarker(marker);
        return;
      }
      case Type::kFill: {
        const auto fill = in_->integer<std::uint32_t>();
        if (drawing()) traits().setFillType(fill != 0 ? kAcGiFillAlways : kAcGiFillNever);
        return;
      }
      case Type::kTrueColor: return trueColor();
      case Type::kLineWeight: {
        const auto weight = in_->integer<std::int32_t>();
        if (drawing() && cadhost::db::detail::isLineWeight(weight)) {
          traits().setLineWeight(static_cast<AcDb::LineWeight>(weight));
        }
        return;
      }
      case Type::kLinetypeScale: {
        const double scale = in_->real();
        if (drawing()) traits().setLineTypeScale(scale);
        return;
      }
      case Type::kThickness: {
        const double thickness = in_->real();
        if (drawing()) traits().setThickness(thickness);
        return;
      }
      case Type::kPushTransform: return pushTransform();
      case Type::kPopTransform:
        // The bottom entry is the identity the stack starts with, not a push, so a size of 1 means
        // there is nothing to pop.
        if (transforms_.size() <= 1) {
          refuse(L"a pop without its push");
          return;
        }
        transforms_.pop_back();
        // Goes by draw_ and not by drawing(), as the push does: after an abort the draw must still
        // see matching pushes and pops.
        if (draw_ != nullptr) geometry().popModelTransform();
        return;
      case Type::kExtents: return;
    }
    // Any other type: passed over.
  }

  // ---- the pieces ----

  void refuse(const wchar_t* problem) {
    problem_ = problem;
    in_->fail();
  }
  // Asked after a command's fields are read, as a failed read may have left values that mean
  // nothing. It looks at in_, so it may be called within a command only.
  bool drawing() const { return draw_ != nullptr && !in_->failed() && !aborted_; }
  // Primitive calls answer true when the draw is to stop. The flag then stays set for the rest of
  // the run: later commands are still decoded, but they add no primitives or traits.
  void primitive(Adesk::Boolean abort) { aborted_ = aborted_ || abort; }
  AcGiSubEntityTraits& traits() { return draw_->subEntityTraits(); }
  AcGiWorldGeometry& geometry() { return draw_->geometry(); }
  // Where the command's data has been read to.
  std::size_t position() const { return bodySize_ - in_->left(); }
  void align() {
    // Positions count from the end of the head, whose 8 bytes do not disturb the alignment. At
    // position 5 the pad is 3, at position 8 the outer remainder makes it 0 instead of 4.
    const std::size_t pad = (4 - position() % 4) % 4;
    // Padding missing at the end of a command is not an error; the position then stays where it
    // is.
    if (in_->left() >= pad) in_->take(pad);
  }

  // An arc type other programs leave at 0 or fill otherwise: anything but a sector or a chord
  // is a simple arc.
  AcGiArcType arcType() {
    const auto type = in_->integer<std::uint32_t>();
    return type == kAcGiArcSector || type == kAcGiArcChord ? static_cast<AcGiArcType>(type) : kAcGiArcSimple;
  }

  std::vector<AcGePoint3d> points(std::uint64_t count) {
    // The check comes before the vector is sized, so a false count cannot ask for memory far
    // beyond what the data could fill.
    if (!in_->fits(count, kPointSize)) return {};
    std::vector<AcGePoint3d> list(static_cast<std::size_t>(count));
    for (AcGePoint3d& p : list) p = in_->point();
    return list;
  }

  // A string ended by a zero byte (pair of zero bytes for UTF-16LE), then padded to 4.
  std::wstring text(bool unicode) {
    std::wstring value;
    if (unicode) {
      std::u16string units;
      for (;;) {
        const auto unit = in_->integer<std::uint16_t>();
        // Failure is tested along with the terminator, so a string without its zero ends with the
        // data instead of looping on.
        if (in_->failed() || unit == 0) break;
        units.push_back(static_cast<char16_t>(unit));
      }
      for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        // Joins a surrogate pair into one character: D83D DE00 gives 10000 + (3D << 10) + 200 =
        // 1F600, all in hexadecimal. A surrogate without its partner is kept as a single value.
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
          value.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00)));
          ++i;
        } else {
          value.push_back(static_cast<wchar_t>(u));
        }
      }
    } else {
      std::string bytes;
      for (;;) {
        const auto byte = in_->integer<std::uint8_t>();
        if (in_->failed() || byte == 0) break;
        bytes.push_back(static_cast<char>(byte));
      }
      value = cadhost::base::fromUtf8(bytes, cadhost::base::Utf8Form::kKeepSurrogates);
    }
    align();
    return value;
  }

  // The two forms share one layout, except that the Unicode one has four more integers and a
  // typeface string before the font names. These are read and dropped, since the font names after
  // them can be found in no other way.
  void styledText(bool unicode) {
    const AcGePoint3d position = in_->point();
    const AcGeVector3d normal = in_->vector(), direction = in_->vector();
    const std::wstring string = text(unicode);
    auto length = in_->integer<std::int32_t>();
    const bool raw = in_->integer<std::int32_t>() != 0;
    const double size = in_->real(), xScale = in_->real(), oblique = in_->real(), tracking = in_->real();
    bool flags[5] = {};
    for (bool& flag : flags) flag = in_->integer<std::uint32_t>() != 0;
    if (unicode) {
      for (int i = 0; i < 4; ++i) in_->integer<std::uint32_t>();  // bold, italic, character set, pitch
      text(unicode);                                              // typeface
    }
    const std::wstring font = text(unicode), bigFont = text(unicode);
    // -1 makes the draw take the string up to its terminating zero. For "ABC" the lengths 0 to 3
    // are kept, while 4 or -7 becomes -1, so the draw is not told to read past the string.
    if (length < -1 || (length >= 0 && static_cast<std::size_t>(length) > string.size())) length = -1;
    if (!drawing()) return;
    // The fifth flag is passed before the fourth: the constructor takes overlined ahead of
    // underlined, the reverse of their order in the data.
    AcGiTextStyle style(font.c_str(), bigFont.c_str(), size, xScale, oblique, tracking, flags[0], flags[1], flags[2],
                        flags[4], flags[3], L"");
    if (draw_->context() != nullptr) style.setDatabase(draw_->context()->database());
    primitive(geometry().text(position, normal, direction, string.c_str(), length, raw ? Adesk::kTrue : Adesk::kFalse,
                              style));
  }

  void trueColor() {
    const auto raw = in_->integer<std::uint32_t>();
    if (!drawing()) return;
    AcCmEntityColor color;
    // The top byte names the colour method and the lower three hold its value. C2FF8000 is an RGB
    // of 255, 128, 0, and C3000001 is colour index 1.
    switch (raw >> 24) {
      case 0xC0: color.setColorMethod(AcCmEntityColor::kByLayer); break;
      case 0xC1: color.setColorIndex(AcCmEntityColor::kACIbyBlock); break;
      case 0xC2:
        color.setRGB(static_cast<Adesk::UInt8>(raw >> 16), static_cast<Adesk::UInt8>(raw >> 8),
                     static_cast<Adesk::UInt8>(raw));
        break;
      case 0xC3: {
        const auto index = static_cast<Adesk::UInt16>(raw & 0xFF);
        // Index 0 under this method leaves the colour trait as it was; returning skips the
        // setTrueColor at the end.
        if (index == 0) return;
        color.setColorIndex(index);
        break;
      }
      case 0xC5: color.setColorMethod(AcCmEntityColor::kForeground); break;
      case 0xC8: color.setColorMethod(AcCmEntityColor::kNone); break;
      default: return;  // (a method this host has none of: the colour stays)
    }
    traits().setTrueColor(color);
  }

  // A layer or linetype by its index among the drawn database's records; an index beyond
  // them sets nothing.
  void symbol(bool layer) {
    const auto index = in_->integer<std::uint32_t>();
    if (!drawing()) return;
    auto& records = layer ? layers_ : linetypes_;
    // The list is built at the first use in a draw and kept for the rest of the run. The optional
    // tells a list not yet built from an empty one, which is also what a draw without a database
    // gets; every index is then beyond it.
    if (!records) {
      AcDbDatabase* db = draw_->context() != nullptr ? draw_->context()->database() : nullptr;
      records = db == nullptr ? std::vector<AcDbObjectId>()
                              : liveTableRecords(layer ? db->layerTableId() : db->linetypeTableId());
    }
    if (index >= records->size()) return;
    if (layer) {
      traits().setLayer((*records)[index]);
    } else {
      traits().setLineType((*records)[index]);
    }
  }

  // The whole model transform in force after the push: the draw is given what it adds to the
  // one before.
  void pushTransform() {
    AcGeMatrix3d whole = in_->matrix();
    if (in_->failed()) return;
    AcGeMatrix3d undo;
    // The draw combines pushed transforms, while the data gives the combined result, so the part
    // to add is inverse(previous) * whole. After a move by 5 along X, a whole move by 8 pushes a
    // move by 3. A transform without an inverse may itself be pushed; it is refused when another
    // is pushed on top of it.
    if (!transforms_.back().inverse(undo, 1e-12)) {
      refuse(L"a transform pushed on one that cannot be undone");
      return;
    }
    // Holds the transform as the data gives it, not the difference, because the next push is
    // measured against it. The check pass keeps the stack too, so it finds the same faulty pushes
    // and pops.
    transforms_.push_back(whole);
    if (draw_ != nullptr) geometry().pushModelTransform(undo * whole);
  }

  // Per-primitive data: an RL of flags, then per flag set in the given order an array.
  void primitiveData(std::uint64_t count, std::initializer_list<std::uint32_t> order, std::vector<short>* colors,
                     std::vector<AcGeVector3d>* normals, std::vector<Adesk::UInt8>* visibility) {
    const auto flags = in_->integer<std::uint32_t>();
    // The arrays lie in the order the caller lists, which need not be that of the flag values.
    // Flags without a destination still have their arrays read, or the next array would start at
    // the wrong byte; flags outside the list take no bytes.
    for (const std::uint32_t flag : order) {
      if ((flags & flag) == 0) continue;
      // Normals, flag 0x80, take 24 bytes per item and the other arrays 4. With 10 faces, colours
      // and normals together take 40 + 240 bytes.
      const std::size_t itemSize = flag == 0x80 ? kPointSize : 4;
      if (!in_->fits(count, itemSize)) return;
      for (std::uint64_t i = 0; i < count; ++i) {
        if (flag == 0x80) {
          const AcGeVector3d v = in_->vector();
          if (normals != nullptr) normals->push_back(v);
        } else {
          const auto value = in_->integer<std::int32_t>();
          if (flag == 0x1 && colors != nullptr) colors->push_back(static_cast<short>(value));
          if (flag == 0x40 && visibility != nullptr) visibility->push_back(static_cast<Adesk::UInt8>(value));
        }
      }
    }
  }

  void shapeData(ShapeData& data, std::uint64_t edges, std::uint64_t faces, std::uint64_t vertices) {
    primitiveData(edges, {0x1, 0x2, 0x4, 0x20, 0x40}, &data.edgeColors, nullptr, &data.edgeVisibility);
    // For faces the normals come before the visibilities, although 0x80 is the larger flag.
    // Sorting this list would misread both arrays.
    primitiveData(faces, {0x1, 0x2, 0x20, 0x80, 0x40}, &data.faceColors, &data.faceNormals, &data.faceVisibility);
    // Fewer than 4 bytes cannot hold the flags, so the vertex part counts as absent and the shape
    // is still drawn.
    if (in_->failed() || in_->left() < 4) return;  // (vertex data: other programs may leave it out)
    const auto flags = in_->integer<std::uint32_t>();
    if ((flags & 0x80) != 0) {
      if (!in_->fits(vertices, kPointSize)) return;
      for (std::uint64_t i = 0; i < vertices; ++i) data.vertexNormals.push_back(in_->vector());
    }
    if ((flags & 0x400) != 0) {
      // Values other than the two known directions become no orientation, so no unknown number is
      // cast into the enumeration.
      const auto orientation = in_->integer<std::int32_t>();
      data.hasOrientation = true;
      data.orientation = orientation == kAcGiClockwise          ? kAcGiClockwise
                         : orientation == kAcGiCounterClockwise ? kAcGiCounterClockwise
                                                                : kAcGiNoOrientation;
    }
  }

  void mesh() {
    const auto rows = in_->integer<std::uint32_t>(), columns = in_->integer<std::uint32_t>();
    // Widened to 64 bits before multiplying, as the product of two 32-bit counts may not fit in
    // 32.
    const std::uint64_t r = rows, c = columns;
    const std::vector<AcGePoint3d> vertices = points(r * c);
    if (in_->failed()) return;
    ShapeData data;
    // A grid of 3 rows by 4 columns has 3 * 3 + 2 * 4 = 17 edges, 2 * 3 = 6 faces and 12 vertices.
    // Without rows or columns the counts are set to 0, since the unsigned r - 1 or c - 1 would
    // wrap.
    shapeData(data, r == 0 || c == 0 ? 0 : r * (c - 1) + (r - 1) * c, r == 0 || c == 0 ? 0 : (r - 1) * (c - 1), r * c);
    if (drawing()) {
      primitive(geometry().mesh(rows, columns, vertices.data(), data.edgeData(), data.faceData(), data.vertexData(),
                                false));
    }
  }

  void shell() {
    const std::vector<AcGePoint3d> vertices = points(in_->integer<std::uint32_t>());
    const auto listSize = in_->integer<std::uint32_t>();
    if (!in_->fits(listSize, 4)) return;
    std::vector<Adesk::Int32> faceList(listSize);
    for (Adesk::Int32& entry : faceList) entry = in_->integer<std::int32_t>();
    if (in_->failed()) return;
    std::uint64_t edges = 0, faces = 0, loops = 0;
    // Each loop is a count followed by that many vertex indices; a negative count marks a hole in
    // the face before it. The list 4 0 1 2 3 -3 4 5 6 gives 7 edges, 2 loops and 1 face.
    for (std::size_t i = 0; i < faceList.size();) {
      const std::int64_t n = faceList[i];
      // The count was widened to 64 bits first, so negating even the lowest 32-bit value cannot
      // overflow.
      const std::uint64_t loop = static_cast<std::uint64_t>(n < 0 ? -n : n);
      // A zero count is refused too. The subtraction cannot wrap, because i is below the list's
      // size here.
      if (n == 0 || loop > faceList.size() - i - 1) return refuse(L"a face loop beyond the face list");
      for (std::size_t k = i + 1; k <= i + loop; ++k) {
        if (faceList[k] < 0 || static_cast<std::size_t>(faceList[k]) >= vertices.size()) {
          return refuse(L"a face index beyond the vertices");
        }
      }
      edges += loop;
      if (n > 0) ++faces;
      ++loops;
      i += static_cast<std::size_t>(loop) + 1;
    }
    ShapeData data;
    // Passes the loops as the number of faces, since that is how many items the arrays hold.
    // Passing the faces would leave items unread and shift the vertex data that follows.
    shapeData(data, edges, loops, vertices.size());
    // Dropping the arrays keeps the draw from giving a hole's colour or normal to the next face.
    // Edge and vertex data have no such mismatch and stay.
    if (loops != faces) {  // (per loop in the file, per face without its holes in a draw)
      data.faceColors.clear();
      data.faceVisibility.clear();
      data.faceNormals.clear();
    }
    if (drawing()) {
      primitive(geometry().shell(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(), listSize,
                                 faceList.data(), data.edgeData(), data.faceData(), data.vertexData(), nullptr, false));
    }
  }

  // Pops what the block left pushed.
  void unwind() {
    // The identity at the bottom stays, as it was not pushed to the draw.
    for (; transforms_.size() > 1; transforms_.pop_back()) {
      if (draw_ != nullptr) geometry().popModelTransform();
    }
  }

  // Borrowed, and null in the check pass. Code that uses it must ask drawing() or test it for null
  // first.
  AcGiWorldDraw* draw_;
  GraphicsBytesIn* in_ = nullptr;
  std::size_t bodySize_ = 0;
  std::wstring problem_;
  bool aborted_ = false;
  // The whole transforms in force, innermost last. The identity at the start gives the first push
  // something to be measured against, so back() is valid throughout.
  std::vector<AcGeMatrix3d> transforms_{AcGeMatrix3d()};
  std::optional<std::vector<AcDbObjectId>> layers_, linetypes_;
};

}  // namespace

// Without a draw there is no database to look in, so a layer or linetype index beyond the records
// is not reported as a problem.
std::wstring dxfGraphicsProblem(const std::uint8_t* data, std::size_t size) { return Decoder(nullptr).run(data, size); }

// Decodes again from the start and drops the problem text, so a caller that skips the check does
// not learn that the drawing stopped partway.
void playDxfGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw) { Decoder(&draw).run(data, size); }

}  // namespace cadhost::db::file::detail
