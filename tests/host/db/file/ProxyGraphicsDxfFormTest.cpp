// Proxy graphics in the DXF form, the format other programs decode: a recorded block translated
// into it draws what the block draws (exactly where the form can say it, alike where it cannot:
// circles and arcs through three points, lightweight polylines, elliptical arcs), with nothing a
// decoder must solve itself; translated again it is the same bytes; another program's block,
// with types this host does not draw and padding, is drawn; a damaged block is refused whole.
#include <bit>
#include <cmath>
#include <functional>

#include "FileTestSupport.h"
#include "ProxyGraphicsSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "display/DisplayList.h"
#include "gi/AcGiDrawable.h"

namespace proxy_graphics_dxf_form_test {
namespace {

using cadhost::db::file::DxfProxyGraphics;
using cadhost::db::file::playProxyGraphics;
using cadhost::db::file::ProxyGraphicsRecorder;
using cadhost::db::file::proxyGraphicsProblem;
using proxy_graphics_test::fullText;
using Block = std::vector<std::uint8_t>;
using Drawing = std::function<void(AcGiWorldDraw&)>;

// Makes a drawable of a callback, so that one lambda can be recorded into a block and also drawn
// directly. What the lambda captures by reference must live until the drawing is done.
class DrawingOf : public AcGiDrawable {
 public:
  explicit DrawingOf(Drawing drawing) : drawing_(std::move(drawing)) {}

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    drawing_(*draw);
    return Adesk::kTrue;
  }

 private:
  Drawing drawing_;
};

// The command types of a DXF-form block, in order.
std::vector<std::uint32_t> typesOf(const Block& block) {
  std::vector<std::uint32_t> types;
  // Puts four bytes together, lowest first, whatever the byte order of the machine. at() throws on
  // an offset beyond the block, so a wrong size cannot make this read foreign memory.
  const auto at = [&](std::size_t i) {
    std::uint32_t v = 0;
    for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(block.at(i + k)) << (8 * k);
    return v;
  };
  // Starts behind the 8-byte head and steps by each command's size, which counts its own size and
  // type fields. A polyline of 2 points has 8 + 4 + 2 * 24 = 60 bytes, so a first one at 8 puts
  // the next command at 68.
  for (std::size_t i = 8; i + 8 <= block.size(); i += at(i)) {
    types.push_back(at(i + 4));
    // A size below 8 cannot hold the command's own head, and a size of 0 would keep the loop on
    // the same command for good.
    if (at(i) < 8) break;
  }
  return types;
}

// The tests compare three ways to the same picture: direct drawing, replay of the host block, and
// replay of its DXF form. All of them start from base_, so the traits at the start are equal.
class ProxyGraphicsDxfFormTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    AcDbLayerTable* layers = nullptr;
    // Stops the setup before a null table is used.
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* walls = new AcDbLayerTableRecord();
    walls->setName(L"Walls");
    // After add() the database owns the record and walls_ holds its id; closing the record and the
    // table releases them for the tests.
    layers->add(walls_, walls);
    walls->close();
    layers->close();
    base_.setColorIndex(3);
  }

  // The first step of the tests that translate: the drawing goes through a recorder, and dxfForm()
  // then works on the recorder's bytes and not on the drawing itself.
  Block hostBlock(const Drawing& drawing) {
    DrawingOf drawable(drawing);
    ProxyGraphicsRecorder recorder(db_.get());
    recorder.begin(base_);
    drawable.worldDraw(&recorder);
    return recorder.block();
  }
  Block dxfForm(const Block& host) {
    DxfProxyGraphics translator(db_.get());
    return translator.dxfForm(host);
  }
  // What the block draws in full; "refused" when the player refuses it.
  std::vector<cadhost::gi::RecordedPrimitive> replay(const Block& block, bool& refused) {
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.beginEntity(&base_);
    // The primitives are returned even after a refusal, so that replayed() can tell a clean
    // refusal from one that came after something was drawn.
    refused = !playProxyGraphics(block, *recording.worldDraw());
    return recording.primitives();
  }
  std::string replayed(const Block& block) {
    bool refused = false;
    const auto primitives = replay(block, refused);
    if (refused) return primitives.empty() ? "refused" : "refused after drawing";
    return fullText(primitives);
  }
  // Neither the recorder nor the translator takes part here, so this text also shows an error that
  // both forms of the block would share.
  std::string drawnDirectly(const Drawing& drawing) {
    DrawingOf drawable(drawing);
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.beginEntity(&base_);
    drawable.worldDraw(recording.worldDraw());
    return fullText(recording.primitives());
  }
  // The world box of what the block draws on the screen.
  bool shownBox(const Block& block, AcGePoint3d& low, AcGePoint3d& high) {
    bool refused = false;
    const auto primitives = replay(block, refused);
    // The box is taken from display items and not from the primitives, because an arc and the
    // polyline that stands for it are different primitives but cover the same area.
    cadhost::gi::DisplayList list;
    cadhost::gi::appendDisplayItems(primitives, db_.get(), list);
    // When the block is refused, extents() is not called and low and high stay as they were, so a
    // caller must look at the result first.
    return !refused && list.extents(low, high);
  }

  AcDbLine base_;
  AcDbObjectId walls_;
};

// Where the DXF form says what the world draw was given, its replay is the host block's.
TEST_F(ProxyGraphicsDxfFormTest, ItDrawsWhatTheHostBlockDraws) {
  const AcGePoint3d a(0, 0, 0), b(4, 0.5, 0), c(3, 3, 1), d(0, 2, 0);
  const AcGePoint3d line[3] = {a, b, c};
  const AcGeVector3d up(0, 0, 1), tilted(0, 1, 1);
  const AcGePoint3d grid[6] = {a, AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), d, AcGePoint3d(1, 2, 0), c};
  struct Case {
    const char* name;
    Drawing drawing;
  };
  const Case cases[] = {
      {"every trait",
       [&](AcGiWorldDraw& draw) {
         AcGiSubEntityTraits& t = draw.subEntityTraits();
         // Traits show only through a shape drawn under them, so a polygon follows each of the two
         // groups of settings.
         t.setColor(1);
         t.setLayer(walls_);
         t.setLineType(db_->continuousLinetype());
         t.setLineWeight(AcDb::kLnWt035);
         t.setLineTypeScale(2.5);
         t.setThickness(0.5);
         t.setFillType(kAcGiFillAlways);
         t.setSelectionMarker(7);
         draw.geometry().polygon(3, line);
         // Replaces the colour index 1 set above, so the second polygon has a true colour and no
         // fill while the other traits stay.
         t.setTrueColor(AcCmEntityColor(10, 20, 30));
         t.setFillType(kAcGiFillNever);
         draw.geometry().polygon(3, line);
       }},
      {"a circle", [&](AcGiWorldDraw& draw) { draw.geometry().circle(AcGePoint3d(1, 2, 3), 4.5, up); }},
      {"an arc by its centre",
       [&](AcGiWorldDraw& draw) {
         draw.geometry().circularArc(AcGePoint3d(1, 1, 0), 2.0, up, AcGeVector3d(1, 0, 0), 1.25, kAcGiArcSector);
       }},
      {"polylines and a polygon",
       [&](AcGiWorldDraw& draw) {
         draw.geometry().polyline(3, line);
         draw.geometry().polyline(3, line, &up);
         draw.geometry().polygon(3, line);
       }},
      {"texts",
       [&](AcGiWorldDraw& draw) {
         // The last character lies beyond 16 bits. Where wchar_t has 16 bits it takes two units,
         // and the translation has to keep the pair together.
         draw.geometry().text(c, up, AcGeVector3d(1, 0, 0), 2.5, 0.8, 0.1, L"Pos. \u00d8 12 \U0001F600");
         const AcGiTextStyle style(L"isocp", L"big", 3.0, 0.9, 0.2, 1.1, Adesk::kFalse, Adesk::kTrue, Adesk::kFalse,
                                   Adesk::kTrue, Adesk::kFalse, L"");
         // Five characters are given to draw, "%%c16", so the rest of the string must not turn up
         // in the replay.
         draw.geometry().text(d, up, AcGeVector3d(0, 1, 0), L"%%c16 long", 5, Adesk::kFalse, style);
       }},
      {"a mesh with its data",
       [&](AcGiWorldDraw& draw) {
         // For 2 rows of 3 points there are 2 * 2 + 3 * 1 = 7 edges, 2 faces and 6 vertices, and
         // each array has to match its count.
         const short edgeColors[7] = {1, 2, 3, 4, 5, 6, 7};
         const Adesk::UInt8 edgeVisibility[7] = {1, 0, 1, 1, 2, 1, 0};
         const short faceColors[2] = {8, 9};
         const AcGeVector3d faceNormals[2] = {up, tilted};
         const AcGeVector3d vertexNormals[6] = {up, up, tilted, up, tilted, up};
         AcGiEdgeData edges;
         edges.setColors(edgeColors);
         edges.setVisibility(edgeVisibility);
         AcGiFaceData faces;
         faces.setColors(faceColors);
         faces.setNormals(faceNormals);
         AcGiVertexData vertices;
         vertices.setNormals(vertexNormals);
         vertices.setOrientationFlag(kAcGiClockwise);
         draw.geometry().mesh(2, 3, grid, &edges, &faces, &vertices, /*autoGenerateNormals=*/false);
       }},
      {"a shell of two faces",
       [&](AcGiWorldDraw& draw) {
         // The 9 entries are 4 and its four indices, then 3 and its three indices. Both counts are
         // positive, so there is no hole and each face takes one of the two colours.
         const Adesk::Int32 faceList[] = {4, 0, 1, 4, 3, 3, 1, 2, 5};
         const short faceColors[2] = {8, 9};
         AcGiFaceData faces;
         faces.setColors(faceColors);
         draw.geometry().shell(6, grid, 9, faceList, nullptr, &faces, nullptr, nullptr, /*autoGenerateNormals=*/false);
       }},
      {"construction lines", [&](AcGiWorldDraw& draw) {
         draw.geometry().xline(a, b);
         draw.geometry().ray(b, c);
       }},
      {"a transform", [&](AcGiWorldDraw& draw) {
         draw.geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)));
         draw.geometry().circle(a, 1.0, up);
         draw.geometry().popModelTransform();
         // Drawn after the pop, so this circle would be shifted by 5 if the transform stayed in
         // force.
         draw.geometry().circle(a, 2.0, up);
       }},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    const Block host = hostBlock(one.drawing);
    const Block dxf = dxfForm(host);
    // A translator that handed the host block back unchanged would pass every comparison below, so
    // that is ruled out first.
    ASSERT_FALSE(cadhost::db::file::isHostGraphicsBlock(dxf));
    EXPECT_EQ(proxyGraphicsProblem(dxf), L"");
    EXPECT_EQ(replayed(dxf), replayed(host));
    // The host replay and the DXF replay could be wrong in the same way; the direct drawing
    // settles it.
    EXPECT_EQ(replayed(dxf), drawnDirectly(one.drawing));
  }
}

// What the DXF form has no command for, or leaves a decoder to solve (and decoders divide by
// zero on points in a line, and misplace a circle outside the XY plane), goes as circles, arcs
// and polylines that draw alike.
TEST_F(ProxyGraphicsDxfFormTest, WhatItCannotSayIsDrawnAlike) {
  const AcGeVector3d up(0, 0, 1);
  AcDbPolyline pline;
  // Bulge 0.5 bends the first side by about 106 degrees counter-clockwise and -0.25 bends the
  // third by about 56 degrees clockwise, so the closed outline mixes arcs of both directions with
  // straight sides.
  pline.addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  pline.addVertexAt(1, AcGePoint2d(10, 0));
  pline.addVertexAt(2, AcGePoint2d(10, 5), -0.25);
  pline.addVertexAt(3, AcGePoint2d(0, 5));
  pline.setClosed(Adesk::kTrue);
  struct Case {
    const char* name;
    Drawing drawing;
    // How far a side of the shown box may lie from the host block's. For the elliptical arc it is
    // the greatest gap between a circle of radius 4 and a chord over 1/64 of a turn: 4 * (1 -
    // cos(pi/64)), about 0.0048. The other cases allow only for rounding.
    double tolerance;
  };
  const Case cases[] = {
      {"a circle through three points",
       [](AcGiWorldDraw& draw) { draw.geometry().circle(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(2, 2, 0)); },
       1e-9},
      {"a circle outside the XY plane",
       [](AcGiWorldDraw& draw) { draw.geometry().circle(AcGePoint3d(400, 140, 0), 5.0, AcGeVector3d(1000, -1.7, 0)); },
       1e-9},
      {"a circle seen from below",
       [](AcGiWorldDraw& draw) { draw.geometry().circle(AcGePoint3d(4, 1, 0), 2.0, AcGeVector3d(0, 0, -1)); }, 1e-9},
      {"an arc through three points",
       [](AcGiWorldDraw& draw) {
         // The circle through these points has its centre at (2, 0) and radius 2. The middle point
         // picks the upper half, so the box must reach from (0, 0) to (4, 2).
         draw.geometry().circularArc(AcGePoint3d(4, 0, 0), AcGePoint3d(2, 2, 0), AcGePoint3d(0, 0, 0), kAcGiArcSimple);
       },
       1e-9},
      {"an arc through three points in a line",
       [](AcGiWorldDraw& draw) {
         // No circle goes through three points in a line, so there is no centre or radius to
         // write.
         draw.geometry().circularArc(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0), AcGePoint3d(3, 3, 0), kAcGiArcSimple);
       },
       1e-9},
      {"an arc turning clockwise",
       [&](AcGiWorldDraw& draw) {
         // The normal points up and the sweep is -2 radians, so the arc runs clockwise from its
         // start direction.
         draw.geometry().circularArc(AcGePoint3d(1, 1, 0), 2.0, up, AcGeVector3d(0, 1, 0), -2.0, kAcGiArcSimple);
       },
       1e-9},
      {"a lightweight polyline", [&](AcGiWorldDraw& draw) { draw.geometry().pline(pline); }, 1e-9},
      {"segments of a lightweight polyline", [&](AcGiWorldDraw& draw) { draw.geometry().pline(pline, 2, 1); }, 1e-9},
      {"an elliptical arc",
       [&](AcGiWorldDraw& draw) { draw.geometry().ellipticalArc(AcGePoint3d(1, 1, 0), up, 4.0, 2.0, 0.1, 3.0, 0.3); },
       4.0 * (1.0 - std::cos(3.14159265358979 / 64))},
  };
  for (const Case& one : cases) {
    SCOPED_TRACE(one.name);
    const Block host = hostBlock(one.drawing);
    const Block dxf = dxfForm(host);
    // Equal boxes alone would not show that the translation avoided the commands a decoder has to
    // solve, so the types are checked as well.
    for (std::uint32_t type : typesOf(dxf)) {
      EXPECT_TRUE(type == 2 || type == 4 || type == 6) << "type " << type << " is not a circle, arc or polyline";
    }
    EXPECT_EQ(replayed(dxfForm(hostBlock([&](AcGiWorldDraw& draw) { playProxyGraphics(dxf, draw); }))), replayed(dxf))
        << "read back and translated again, it draws the same";
    // The shapes may be of other kinds than in the host block, so their texts cannot be compared;
    // the boxes are compared instead, in X and Y only.
    AcGePoint3d low, high, expectedLow, expectedHigh;
    // shownBox() leaves the corners unset on a refusal, so the comparison must not go on without
    // its result.
    ASSERT_TRUE(shownBox(host, expectedLow, expectedHigh));
    ASSERT_TRUE(shownBox(dxf, low, high));
    EXPECT_NEAR(low.x, expectedLow.x, one.tolerance);
    EXPECT_NEAR(low.y, expectedLow.y, one.tolerance);
    EXPECT_NEAR(high.x, expectedHigh.x, one.tolerance);
    EXPECT_NEAR(high.y, expectedHigh.y, one.tolerance);
  }
}

// A block read in the DXF form goes into a save's recorder as what it draws: translated again
// it is the same bytes, so that a drawing opened and saved at once stays the same.
TEST_F(ProxyGraphicsDxfFormTest, ReadBackAndTranslatedAgainItIsTheSameBytes) {
  const Block dxf = dxfForm(hostBlock([&](AcGiWorldDraw& draw) {
    draw.subEntityTraits().setLayer(walls_);
    draw.subEntityTraits().setSelectionMarker(3);
    // The normal has unit length, since 0.36 + 0.64 = 1, and is tilted out of Z. With the negative
    // sweep and the chord type this makes an arc for which orientation, direction and closing must
    // all survive the second translation.
    draw.geometry().circularArc(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d(0, 0.6, 0.8), AcGeVector3d(1, 0, 0), -1.0,
                                kAcGiArcChord);
    // Given by three points, which is centre (2, 0) and radius 2, so the first translation has to
    // solve it and the second starts from the solved circle.
    draw.geometry().circle(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(2, 2, 0));
    const AcGiTextStyle style(L"isocp", L"", 3.0, 0.9, 0.0, 1.0, Adesk::kFalse, Adesk::kFalse, Adesk::kFalse,
                              Adesk::kFalse, Adesk::kFalse, L"Labels");
    draw.geometry().text(AcGePoint3d(1, 2, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"12", -1, Adesk::kFalse,
                         style);
  }));
  ProxyGraphicsRecorder recorder(db_.get());
  recorder.begin(base_);
  // The block goes in after begin(), as it would when a save adds what was read earlier to an
  // entity's recording.
  ASSERT_TRUE(recorder.appendBlock(dxf));
  const Block taken = recorder.block();
  // The recorder keeps its own form even when it was fed the other one, so the comparison below
  // really runs the translator a second time.
  EXPECT_TRUE(cadhost::db::file::isHostGraphicsBlock(taken));
  EXPECT_EQ(dxfForm(taken), dxf);
  // The block sets the layer to walls_, so this fails if its traits stay in force in the recorder
  // after appendBlock().
  EXPECT_EQ(recorder.subEntityTraits().layerId(), base_.layerId()) << "the traits in force before it";
}

// Little-endian values appended to a block.
struct BlockBuilder {
  // Room for the total size and the command count, which finish() fills in. The parentheses
  // matter: Block{8, 0} would be two bytes, 8 and 0.
  Block bytes = Block(8, 0);
  std::uint32_t count = 0;
  // Where the open command starts. There is one such place, so a command has to be ended before
  // the next begin().
  std::size_t commandAt = 0;

  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // The bits of the number are written lowest byte first, as in u32(), so the bytes do not depend
  // on the machine.
  void real(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  void point(double x, double y, double z) {
    real(x);
    real(y);
    real(z);
  }
  // The size is not known yet, so a zero holds its place until end().
  void begin(std::uint32_t type) {
    commandAt = bytes.size();
    u32(0);
    u32(type);
  }
  void end() {
    while (bytes.size() % 4 != 0) bytes.push_back(0);
    // The size counts the command's head and its padding. The text command below has 8 + 96 + 3 =
    // 107 bytes, is padded to 108, and 108 is written here.
    patch(commandAt, static_cast<std::uint32_t>(bytes.size() - commandAt));
    ++count;
  }
  // Overwrites four bytes that are already there; it does not make the block longer.
  void patch(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  Block finish() {
    // The total counts the 8 bytes of the head too, so it has to equal the length of the whole
    // block.
    patch(0, static_cast<std::uint32_t>(bytes.size()));
    patch(4, count);
    return bytes;
  }
};

// Another program writes extents first, plot styles, types of its own, padding after a
// command's data and texts of one byte a character: what this host draws of it is drawn.
TEST_F(ProxyGraphicsDxfFormTest, AnotherProgramsBlockIsDrawn) {
  BlockBuilder b;
  // It comes before anything is drawn and must add no primitive, as the comparison at the end
  // shows.
  b.begin(1);  // extents
  b.point(0, 0, 0);
  b.point(5, 5, 0);
  b.end();
  b.begin(26);  // plot style: type and index
  b.u32(0);
  b.u32(0);
  b.end();
  // Stays in force for the circle, the text and the polyline that follow, across the unknown
  // command between them.
  b.begin(14);  // colour
  b.u32(3);
  b.end();
  // A reader can step over this by its size without knowing the type, so the commands behind it
  // are still reached.
  b.begin(99);  // a type of its own
  b.u32(7);
  b.end();
  // The data takes 56 bytes and the two zeros bring the command to 72 with its head. Bytes left
  // over inside a DXF-form command are accepted, unlike in the host's own form.
  b.begin(2);  // circle, eight bytes of padding after its data
  b.point(1, 2, 0);
  b.real(1.5);
  b.point(0, 0, 1);
  b.u32(0);
  b.u32(0);
  b.end();
  b.begin(10);  // text
  b.point(1, 1, 0);
  b.point(0, 0, 1);
  b.point(1, 0, 0);
  b.real(2.5);
  b.real(1.0);
  b.real(0.0);
  // One byte for each character and a zero at the end, where the expected drawing below is given
  // the wide string L"AB".
  for (char ch : std::string("AB")) b.bytes.push_back(static_cast<std::uint8_t>(ch));
  b.bytes.push_back(0);
  b.end();
  b.begin(6);  // polyline
  b.u32(2);
  b.point(0, 0, 0);
  b.point(3, 4, 0);
  b.end();
  const Block foreign = b.finish();
  EXPECT_EQ(proxyGraphicsProblem(foreign), L"");
  // Only the colour and three shapes are expected. A primitive made from the extents, the plot
  // style or type 99 would make the texts differ.
  EXPECT_EQ(replayed(foreign), drawnDirectly([](AcGiWorldDraw& draw) {
              draw.subEntityTraits().setColor(3);
              draw.geometry().circle(AcGePoint3d(1, 2, 0), 1.5, AcGeVector3d::kZAxis);
              draw.geometry().text(AcGePoint3d(1, 1, 0), AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 2.5, 1.0, 0.0,
                                   L"AB");
              const AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(3, 4, 0)};
              draw.geometry().polyline(2, line);
            }));
}

template <typename T>
void patch(Block& block, std::size_t at, T value) {
  // A floating-point value is taken over bit by bit through a 64-bit integer, so a NaN reaches the
  // block unchanged. It must be 8 bytes wide, because bit_cast does not accept unequal sizes.
  const auto bits = std::bit_cast<std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>, std::int64_t, T>>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) block.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

TEST_F(ProxyGraphicsDxfFormTest, DamagedBlocksAreRefusedWithoutDrawing) {
  // Offsets: the head is 8 bytes (size, count); a command's size and type 8.
  constexpr std::size_t kSize = 0, kCount = 4, kFirstSize = 8, kFirstData = 16;
  const AcGePoint3d spoke[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  // Intact blocks are made by the translator itself, so the offsets above hold only while it
  // writes the shape as the first command.
  const Block polyline = dxfForm(hostBlock([&](AcGiWorldDraw& draw) { draw.geometry().polyline(2, spoke); }));
  const Block circle = dxfForm(hostBlock([](AcGiWorldDraw& draw) {
    draw.geometry().circle(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis);
  }));
  const Adesk::Int32 faceList[] = {3, 0, 1, 2};
  const AcGePoint3d triangle[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)};
  const Block shell = dxfForm(hostBlock([&](AcGiWorldDraw& draw) { draw.geometry().shell(3, triangle, 4, faceList); }));
  const Block pushed = dxfForm(hostBlock([](AcGiWorldDraw& draw) {
    draw.geometry().pushModelTransform(AcGeMatrix3d());
    draw.geometry().popModelTransform();
  }));
  // Each of these has to replay while intact, or the refusals of its damaged copies would prove
  // nothing.
  ASSERT_NE(replayed(polyline), "refused");
  ASSERT_NE(replayed(shell), "refused");
  ASSERT_NE(replayed(pushed), "refused");
  // The shell's data: vertex count, 3 points, face list size, then its first index.
  constexpr std::size_t kLastFaceIndex = kFirstData + 4 + 3 * 24 + 4 + 3 * 4;

  struct Case {
    const char* name;
    const Block& from;
    std::function<void(Block&)> damage;
    const wchar_t* problem;
  };
  // For the shell, the face list of 3, 0, 1, 2 starts at 16 + 4 + 72 + 4 = 96, so its last index
  // is at 108; the value 3 is one beyond the last of the three vertices. A command size of 4 would
  // send a reader back into the command's own head.
  const Case cases[] = {
      {"a block size that is not its bytes", circle, [](Block& b) { patch<std::uint32_t>(b, kSize, 4); },
       L"nor a DXF-form block"},
      {"a huge command count", circle, [](Block& b) { patch<std::uint32_t>(b, kCount, 0xFFFFFFFFu); }, L"command count"},
      {"a command size below its head", circle, [](Block& b) { patch<std::uint32_t>(b, kFirstSize, 4); },
       L"below its head"},
      {"a command longer than the block", circle, [](Block& b) { patch<std::uint32_t>(b, kFirstSize, 0xFFFFFFF0u); },
       L"beyond the block's bytes"},
      {"a huge point count", polyline, [](Block& b) { patch<std::uint32_t>(b, kFirstData, 0x7FFFFFFFu); },
       L"beyond the command's bytes"},
      {"a radius that is no number", circle, [](Block& b) { patch(b, kFirstData + 24, std::nan("")); }, L"not finite"},
      {"a face index beyond the vertices", shell, [](Block& b) { patch<std::int32_t>(b, kLastFaceIndex, 3); },
       L"face index"},
      {"a pop without its push", pushed,
       [](Block& b) {
         // Takes out the push with its 8-byte head and 128 bytes of matrix. The count and the size
         // are both corrected, because either one would otherwise be the reason for the refusal.
         b.erase(b.begin() + kFirstSize, b.begin() + kFirstSize + 8 + 128);  // the push
         patch<std::uint32_t>(b, kCount, 1);
         patch<std::uint32_t>(b, kSize, static_cast<std::uint32_t>(b.size()));
       },
       L"pop without its push"},
      {"bytes after the last command", circle,
       [](Block& b) {
         // The size is raised to cover the four zeros, so the head is right about the bytes, and
         // what is wrong is that the counted commands end before them.
         b.insert(b.end(), 4, 0);
         patch<std::uint32_t>(b, kSize, static_cast<std::uint32_t>(b.size()));
       },
       L"after the last command"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases refer to shared blocks, so each one damages its own copy.
    Block damaged = c.from;
    c.damage(damaged);
    EXPECT_NE(proxyGraphicsProblem(damaged).find(c.problem), std::wstring::npos) << proxyGraphicsProblem(damaged);
    EXPECT_EQ(replayed(damaged), "refused");
  }
  // Every truncation of a block, and the empty block.
  for (const Block* whole : {&polyline, &shell, &pushed}) {
    // Below 8 bytes not even the head is whole; from there on the size in the head is larger than
    // the bytes that are left.
    for (std::size_t size = 0; size < whole->size(); ++size) {
      SCOPED_TRACE(size);
      EXPECT_EQ(replayed(Block(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(size))), "refused");
    }
  }
}

}  // namespace
}  // namespace proxy_graphics_dxf_form_test
