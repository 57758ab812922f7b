// The proxy-graphics block: whatever a drawable draws, recorded at save time and replayed into
// a recording context, gives the same primitives with the same traits, transforms and clips
// as the drawable drawn there itself. A damaged block is refused whole: nothing is drawn, and
// nothing is read past its end.
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

#include "FileTestSupport.h"
#include "ProxyGraphicsSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/file/ProxyGraphicsPlayer.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "gi/AcGiDrawable.h"

namespace proxy_graphics_test {
namespace {

using cadhost::db::file::playProxyGraphics;
using cadhost::db::file::ProxyGraphicsRecorder;
using cadhost::db::file::proxyGraphicsProblem;
using Block = std::vector<std::uint8_t>;

// A drawable that draws what it is given.
class DrawingOf : public AcGiDrawable {
 public:
  // The callback lives as long as the drawable, so whatever its lambda captures by reference must
  // outlive the drawable.
  explicit DrawingOf(std::function<void(AcGiWorldDraw&)> drawing) : drawing_(std::move(drawing)) {}

 protected:
  // worldDraw() of the base class leads here, so the recorder and the recording context run the
  // very same callback. kTrue tells the caller that the drawing is complete and needs no pass per
  // viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override {
    drawing_(*draw);
    return Adesk::kTrue;
  }

 private:
  std::function<void(AcGiWorldDraw&)> drawing_;
};

// Recording, direct drawing and replay all start from the same base_, so a difference between two
// texts comes from the block and not from the starting traits.
class ProxyGraphicsBlockTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    AcDbLayerTable* layers = nullptr;
    // The ASSERT leaves SetUp when the table cannot be opened, before the null pointer is used.
    ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* walls = new AcDbLayerTableRecord();
    walls->setName(L"Walls");
    // add() fills walls_ and hands the record over to the database, so the record is closed here
    // and not deleted.
    layers->add(walls_, walls);
    walls->close();
    layers->close();
    // The test of the recorder's context looks for these two values to see that the traits were
    // taken from the entity.
    base_.setColorIndex(3);
    base_.setLineWeight(AcDb::kLnWt025);
  }

  // begin() has to come before the drawing, since it sets the traits the drawing starts from;
  // block() is taken once the drawable has finished.
  Block record(AcGiDrawable& drawable) {
    ProxyGraphicsRecorder recorder(db_.get());
    recorder.begin(base_);
    drawable.worldDraw(&recorder);
    return recorder.block();
  }
  // The reference that a replay is compared with: the drawable draws straight into the recording
  // context, with no block in between.
  std::string drawnDirectly(AcGiDrawable& drawable) {
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.beginEntity(&base_);
    drawable.worldDraw(recording.worldDraw());
    return fullText(recording.primitives());
  }
  // The replay of the block; "refused" when the player refuses it (then nothing may be drawn).
  std::string replayed(const Block& block) {
    cadhost::gi::RecordingDraw recording(db_.get());
    recording.beginEntity(&base_);
    // A player that found the damage midway would give "refused after drawing", so a test that
    // expects "refused" also fails on a partial drawing.
    if (!playProxyGraphics(block, *recording.worldDraw())) {
      return recording.primitives().empty() ? "refused" : "refused after drawing";
    }
    return fullText(recording.primitives());
  }
  // Unlike record(), this gives the recorder no database. The drawings passed to it use only
  // shapes and transforms, with no layer, linetype or nested drawable.
  static Block recordedBy(AcDbLine& base, const std::function<void(AcGiWorldDraw&)>& drawing) {
    DrawingOf drawable(drawing);
    ProxyGraphicsRecorder recorder;
    recorder.begin(base);
    drawable.worldDraw(&recorder);
    return recorder.block();
  }

  AcDbLine base_;  // the entity whose traits a drawing starts from
  AcDbObjectId walls_;
};

// Every primitive and traits setter of a world draw, nested drawables, transforms and clips.
void drawEverything(AcGiWorldDraw& draw, AcDbObjectId layer, AcDbObjectId linetype) {
  AcGiSubEntityTraits& t = draw.subEntityTraits();
  AcGiWorldGeometry& g = draw.geometry();
  const AcGePoint3d a(0, 0, 0), b(4, 0.5, 0), c(3, 3, 1), d(0, 2, 0);
  const AcGeVector3d up(0, 0, 1), tilted(0, 1, 1);
  // Traits stay in force until they are set again, so these show in the shapes that follow and not
  // by themselves.
  t.setColor(1);
  t.setLayer(layer);
  t.setLineType(linetype);
  t.setLineWeight(AcDb::kLnWt035);
  t.setLineTypeScale(2.5);
  t.setThickness(0.5);
  t.setFillType(kAcGiFillAlways);
  t.setSelectionMarker(7);
  g.circle(AcGePoint3d(1, 2, 3), 4.5, up);
  g.circle(a, b, c);
  // This replaces colour index 1 for the shapes below, so the block has to carry both ways of
  // giving a colour.
  t.setTrueColor(AcCmEntityColor(10, 20, 30));
  g.circularArc(AcGePoint3d(1, 1, 0), 2.0, up, AcGeVector3d(1, 0, 0), 1.25, kAcGiArcSector);
  g.circularArc(a, b, c, kAcGiArcChord);
  g.ellipticalArc(a, tilted, 4.0, 2.0, 0.1, 3.0, 0.3, kAcGiArcSimple);
  const AcGePoint3d line[3] = {a, b, c};
  // Once with a normal and a marker, once with the defaults, so that both given and absent
  // optional values pass through the block.
  g.polyline(3, line, &up, 10);
  g.polyline(2, line);
  g.polygon(3, line);
  g.xline(a, b);
  g.ray(b, c);
  t.setFillType(kAcGiFillNever);
  g.pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0)));
  // Two transforms are now stacked. The first text is drawn under both, the pop after it removes
  // this one, and the second text is only moved by 5 along X.
  g.pushModelTransform(tilted);
  g.text(c, up, AcGeVector3d(1, 0, 0), 2.5, 0.8, 0.1, L"Pos. \u00d8 12");
  g.popModelTransform();
  const AcGiTextStyle style(L"isocp", L"big", 3.0, 0.9, 0.2, 1.1, Adesk::kFalse, Adesk::kTrue, Adesk::kFalse,
                            Adesk::kTrue, Adesk::kFalse, L"Labels");
  // The length of 5 ends the text inside the string: only "%%c16" of "%%c16 long" is drawn.
  g.text(d, up, AcGeVector3d(0, 1, 0), L"%%c16 long", 5, Adesk::kFalse, style);
  g.popModelTransform();
  // A 2 x 3 mesh: 7 edges, 2 faces, 6 vertices.
  const AcGePoint3d grid[6] = {a, AcGePoint3d(1, 0, 0), AcGePoint3d(2, 0, 0), d, AcGePoint3d(1, 2, 0), c};
  // Two rows of 2 edges and three columns of 1 edge make the 7. The setters take pointers without
  // a length, so each array must have one entry for every edge, face or vertex of the mesh.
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
  g.mesh(2, 3, grid, &edges, &faces, &vertices, /*autoGenerateNormals=*/false);
  // A shell of a square with a triangular hole and a second face.
  const Adesk::Int32 faceList[] = {4, 0, 1, 4, 3, -3, 1, 2, 5, 3, 2, 5, 4};
  // The 13 entries are 5 for the square, 4 for the hole and 4 for the triangle. A negative count
  // marks a hole in the face before it and is no face of its own, so two entries of face data are
  // enough.
  g.shell(6, grid, 13, faceList, nullptr, &faces, &vertices);
  AcDbPolyline pline;
  // A bulge is the tangent of a quarter of the arc's angle: 0.5 gives about 106 degrees
  // counter-clockwise, and the -0.25 below about 56 degrees clockwise.
  pline.addVertexAt(0, AcGePoint2d(0, 0), 0.5, 0.1, 0.2);
  pline.addVertexAt(1, AcGePoint2d(10, 0));
  pline.addVertexAt(2, AcGePoint2d(10, 5), -0.25);
  pline.setClosed(Adesk::kTrue);
  pline.setElevation(1.5);
  g.pline(pline);
  // One segment from vertex 1 on: the straight side from (10, 0) to (10, 5).
  g.pline(pline, 1, 1);
  AcGiClipBoundary clip;
  clip.m_aptPoints.append(AcGePoint2d(0, 0));
  clip.m_aptPoints.append(AcGePoint2d(9, 0));
  clip.m_aptPoints.append(AcGePoint2d(9, 9));
  clip.m_bClippingFront = Adesk::kTrue;
  clip.m_dFrontClipZ = 2.0;
  // A clip acts on the shapes between its push and its pop, so a circle is drawn there for the
  // boundary to show in the result.
  g.pushClipBoundary(&clip);
  g.circle(b, 1.0, up);
  g.popClipBoundary();
}

TEST_F(ProxyGraphicsBlockTest, AReplayDrawsWhatTheDrawableDrew) {
  AcDbObjectId linetype = db_->continuousLinetype();
  // The nested drawing changes the colour and the marker and does not set them back. The circle
  // that the outer drawing adds after it would show a leak.
  DrawingOf nested([&](AcGiWorldDraw& draw) {
    draw.subEntityTraits().setColor(4);
    draw.subEntityTraits().setSelectionMarker(99);
    draw.geometry().circle(AcGePoint3d(8, 8, 0), 0.5, AcGeVector3d::kZAxis);
  });
  DrawingOf everything([&](AcGiWorldDraw& draw) {
    drawEverything(draw, walls_, linetype);
    draw.geometry().draw(&nested);
    draw.geometry().circle(AcGePoint3d(9, 9, 0), 0.25, AcGeVector3d::kZAxis);  // the traits from before it
  });
  const Block block = record(everything);
  EXPECT_EQ(proxyGraphicsProblem(block), L"");
  const std::string direct = drawnDirectly(everything);
  EXPECT_EQ(replayed(block), direct);
  // Two texts that both left the layer out would still be equal, so its handle is looked for in
  // the direct one.
  EXPECT_NE(direct.find("layer=" + std::to_string(walls_.handle().value())), std::string::npos);
}

TEST_F(ProxyGraphicsBlockTest, TheRecorderIsTheSaveTimeContextStartingFromTheEntity) {
  ProxyGraphicsRecorder recorder(db_.get());
  recorder.begin(base_);
  EXPECT_EQ(recorder.regenType(), kAcGiSaveWorldDrawForProxy);
  EXPECT_EQ(recorder.subEntityTraits().color(), 3);
  EXPECT_EQ(recorder.subEntityTraits().lineWeight(), AcDb::kLnWt025);
  EXPECT_EQ(recorder.context()->database(), db_.get());
  // The recorder keeps a transform stack while it records, so a drawable can ask for its current
  // transform at save time too.
  recorder.geometry().pushModelTransform(AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)));
  AcGeMatrix3d transform;
  recorder.geometry().getModelToWorldTransform(transform);
  EXPECT_EQ(transform.translation(), AcGeVector3d(1, 2, 3));
  EXPECT_EQ(recorder.geometry().popModelTransform(), Adesk::kTrue);
  EXPECT_EQ(recorder.geometry().popModelTransform(), Adesk::kFalse) << "a pop without its push";
  // The failed pop adds no command. If it did, the block would hold a pop without its push, which
  // the player refuses.
  EXPECT_EQ(recorder.commandCount(), 2u) << "the push and its pop";
}

// Little-endian bytes written into a block at an offset.
template <typename T>
void patch(Block& block, std::size_t at, T value) {
  // bit_cast needs equal sizes, so a floating-point T must be 8 bytes wide. For example,
  // patch<std::uint16_t>(block, 4, 2) writes 02 00 at offsets 4 and 5.
  const auto bits = std::bit_cast<std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>, std::int64_t, T>>>(value);
  for (std::size_t i = 0; i < sizeof(T); ++i) block.at(at + i) = static_cast<std::uint8_t>(bits >> (8 * i));
}

TEST_F(ProxyGraphicsBlockTest, DamagedBlocksAreRefusedWithoutDrawing) {
  // Offsets: the head is 10 bytes (mark, version, count); a command's kind and length 6.
  constexpr std::size_t kCount = 6, kFirstKind = 10, kFirstLength = 12, kFirstBody = 16;
  const AcGePoint3d spoke[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  const Block polyline = recordedBy(base_, [&](AcGiWorldDraw& draw) { draw.geometry().polyline(2, spoke); });
  const Block circle = recordedBy(base_, [](AcGiWorldDraw& draw) {
    draw.geometry().circle(AcGePoint3d(1, 1, 0), 2.0, AcGeVector3d::kZAxis);
  });
  const Adesk::Int32 faceList[] = {3, 0, 1, 2};
  const AcGePoint3d triangle[3] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)};
  const Block shell = recordedBy(base_, [&](AcGiWorldDraw& draw) { draw.geometry().shell(3, triangle, 4, faceList); });
  const Block pushed = recordedBy(base_, [](AcGiWorldDraw& draw) {
    draw.geometry().pushModelTransform(AcGeMatrix3d());
    draw.geometry().popModelTransform();
  });
  // An intact block has to replay, otherwise a refusal further down would say nothing about the
  // damage.
  ASSERT_NE(replayed(polyline), "refused");
  ASSERT_NE(replayed(shell), "refused");

  struct Case {
    const char* name;
    const Block& from;
    std::function<void(Block&)> damage;
    const wchar_t* problem;
  };
  // Length 0xFFFFFFF0 added to the body offset 16 is exactly 2^32, which is 0 in 32-bit
  // arithmetic, so a bounds check that adds in 32 bits would miss it. The radius follows a centre
  // of three 8-byte numbers, hence body + 24. One byte follows the shell's last face index, hence
  // size - 5, and index 3 is the first one beyond vertices 0 to 2.
  const Case cases[] = {
      {"another mark", circle, [](Block& b) { b[0] = 'X'; }, L"mark"},
      {"a newer version", circle, [](Block& b) { patch<std::uint16_t>(b, 4, 2); }, L"version 2"},
      {"a huge command count", circle, [](Block& b) { patch<std::uint32_t>(b, kCount, 0xFFFFFFFFu); }, L"command count"},
      {"a command longer than the block", circle, [](Block& b) { patch<std::uint32_t>(b, kFirstLength, 0xFFFFFFF0u); },
       L"beyond the block's bytes"},
      {"an unknown kind", circle, [](Block& b) { patch<std::uint16_t>(b, kFirstKind, 999); }, L"unknown kind"},
      {"a huge point count", polyline, [](Block& b) { patch<std::uint32_t>(b, kFirstBody, 0x7FFFFFFFu); },
       L"beyond the command's bytes"},
      {"a radius that is no number", circle, [](Block& b) { patch(b, kFirstBody + 24, std::nan("")); },
       L"not finite"},
      {"a face index beyond the vertices", shell, [](Block& b) { patch<std::int32_t>(b, b.size() - 5, 3); },
       L"face index"},
      {"a pop without its push", pushed,
       [](Block& b) {
         // The push takes 6 bytes of kind and length and 128 of matrix (16 numbers of 8 bytes).
         // The count is lowered to 1 as well, so that the lone pop is the only thing wrong.
         b.erase(b.begin() + kFirstKind, b.begin() + kFirstBody + 128);  // the push
         patch<std::uint32_t>(b, kCount, 1);
       },
       L"pop without its push"},
      {"bytes after the last command", circle, [](Block& b) { b.push_back(0); }, L"after the last command"},
      {"bytes the kind does not read", circle,
       [](Block& b) {
         // The length is raised to take in the extra byte, so it belongs to the command and not to
         // the space after it. Only a check of what the kind has read can find it.
         b.push_back(0);
         patch<std::uint32_t>(b, kFirstLength, static_cast<std::uint32_t>(b.size() - kFirstBody));
       },
       L"does not read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Several cases share one intact block, so the damage is done to a copy.
    Block damaged = c.from;
    c.damage(damaged);
    EXPECT_NE(proxyGraphicsProblem(damaged).find(c.problem), std::wstring::npos) << proxyGraphicsProblem(damaged);
    EXPECT_EQ(replayed(damaged), "refused");
  }
  // Every truncation of a block, and the empty block.
  for (const Block* whole : {&polyline, &shell, &pushed}) {
    // A cut between two commands leaves whole commands, but fewer than the head counts, so it must
    // be refused as well.
    for (std::size_t size = 0; size < whole->size(); ++size) {
      SCOPED_TRACE(size);
      EXPECT_EQ(replayed(Block(whole->begin(), whole->begin() + static_cast<std::ptrdiff_t>(size))), "refused");
    }
  }
}

}  // namespace
}  // namespace proxy_graphics_test
