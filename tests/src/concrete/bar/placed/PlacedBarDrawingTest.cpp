// The placed bar draws through its definition: in the viewport at its placement, the working
// copy instead while one is held, a pending rotation once, nothing for a broken placement or a
// proxy definition, and it erases itself when it has no definition. LIST prints the
// definition's lines; the selection markers map to sub-entity paths and back.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/file/AcDbProxyObject.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
namespace placed_drawing_test {

using PlacedBarDrawing = ConcreteDrawing;

const AcGePoint3d kInsertion(100.0, 200.0, 0.0);
// Half of pi, in radians. Turning by it about Z takes X onto Y and Y onto -X, which is how the
// expected axes below are written.
constexpr double kQuarterTurn = 1.5707963267948966;

// A bar whose working copy a test may set, as grip and stretch editing do.
class EditedBar : public MoRcBarReference {
 public:
  using MoRcBarReference::holdWorkingDefinition;
  using MoRcBarReference::MoRcBarReference;
};

// The record of one drawing, one line per primitive.
std::vector<std::string> Lines(const cadhost::gi::RecordingDraw& recording) {
  // Comparing these lines compares two drawings primitive by primitive, in order, as far as their
  // descriptions go.
  std::vector<std::string> lines;
  for (const auto& primitive : recording.primitives()) lines.push_back(cadhost::gi::describe(primitive));
  return lines;
}

// What a definition draws by itself in a viewport at a placement.
std::vector<std::string> DrawnBy(MoRcBarDefinition& definition, const AcGePoint3d& origin, const AcGeVector3d& x,
                                 const AcGeVector3d& y, const AcGeVector3d& z, double scale) {
  cadhost::gi::RecordingDraw recording;
  int marker = 1;
  definition.viewportDrawAt(recording.viewportDraw(), origin, x, y, z, &marker, -1, scale);
  return Lines(recording);
}
std::vector<std::string> DrawnBy(AcDbObjectId definition, const AcGePoint3d& origin, const AcGeVector3d& x,
                                 const AcGeVector3d& y, const AcGeVector3d& z, double scale) {
  // Closes the definition again on return. A failed open is reported and gives an empty record, so
  // callers check that what they expect is not empty before they compare with it.
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  EXPECT_TRUE(opened);
  return opened ? DrawnBy(*opened, origin, x, y, z, scale) : std::vector<std::string>();
}

// What the bar draws in a viewport, opened for read as the host opens it to draw; whether the
// world draw asked for the viewports.
std::vector<std::string> DrawnBy(AcDbObjectId bar, bool* worldDrawDone = nullptr) {
  // World draw and viewport draw write into the same recording. If the world draw added anything
  // of its own, the comparison with the definition's viewport drawing would fail.
  cadhost::gi::RecordingDraw recording;
  AcDbEntity* entity = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(entity, bar, AcDb::kForRead), Acad::eOk);
  if (entity == nullptr) return {};
  const bool done = entity->worldDraw(recording.worldDraw());
  if (worldDrawDone != nullptr) *worldDrawDone = done;
  // Called whatever the world draw answered. A host asks for the viewports only after a false, so
  // the tests check that answer separately through worldDrawDone.
  entity->viewportDraw(recording.viewportDraw());
  entity->close();
  return Lines(recording);
}

// The bar stands away from the origin and turned a quarter about Z, its X axis along the drawing's
// Y. A draw that ignored either would not match the definition drawn at this placement.
AcDbObjectId AddBar(AcDbObjectId definition, double scale = 1.0) {
  return ConcreteDrawing::appendToModelSpace(new MoRcBarReference(kInsertion, AcGeVector3d::kYAxis,
                                                                  -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis,
                                                                  AcDbObjectId::kNull, definition, nullptr, scale));
}

TEST_F(PlacedBarDrawing, DrawsThroughItsDefinitionAtItsPlacementInTheViewportOnly) {
  const AcDbObjectId definition = addDefinition(1);
  for (const double scale : {1.0, 2.5}) {
    SCOPED_TRACE(scale);
    const AcDbObjectId bar = AddBar(definition, scale);
    // Starts as true, so that the false expected below can only come from the draw.
    bool worldDrawDone = true;
    const std::vector<std::string> drawn = DrawnBy(bar, &worldDrawDone);
    EXPECT_FALSE(worldDrawDone) << "the world draw leaves the bar to the viewports";
    const std::vector<std::string> expected =
        DrawnBy(definition, kInsertion, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, scale);
    // Two empty records would be equal too, so the comparison counts only when the definition
    // draws something.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(drawn, expected);
    EXPECT_NE(drawn, DrawnBy(definition, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                             AcGeVector3d::kZAxis, scale))
        << "the placement matters";
  }
}

TEST_F(PlacedBarDrawing, HeldWorkingCopyIsDrawnInsteadAtScaleOne) {
  const AcDbObjectId definition = addDefinition(1);
  // The scale of 3 must have no effect here: it belongs to the filed definition, while the working
  // copy is drawn at scale 1.
  auto* bar = new EditedBar(kInsertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                            AcDbObjectId::kNull, definition, nullptr, 3.0);
  // The copy runs 400 along Y and the filed definition lies along X, so drawing the wrong one of
  // the two would show in the record.
  std::unique_ptr<MoRcBarDefinition> copy = NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(0, 400, 0)});
  // Recorded now because the copy is moved into the bar below and this pointer is null afterwards.
  const std::vector<std::string> expected =
      DrawnBy(*copy, kInsertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, 1.0);
  ASSERT_FALSE(expected.empty());
  // Ownership of the copy passes to the bar, which is done while the bar is still outside the
  // drawing and needs no open.
  bar->holdWorkingDefinition(std::move(copy));
  const AcDbObjectId id = appendToModelSpace(bar);
  EXPECT_EQ(DrawnBy(id), expected);
}

TEST_F(PlacedBarDrawing, PendingRotationIsShownOnceInTheDrawingAndAlwaysInAPreview) {
  const AcDbObjectId definition = addDefinition(1);
  const AcGeVector3d x = AcGeVector3d::kXAxis;
  const AcGeVector3d y = AcGeVector3d::kYAxis;
  const AcGeVector3d z = AcGeVector3d::kZAxis;
  const std::vector<std::string> unrotated = DrawnBy(definition, kInsertion, x, y, z, 1.0);
  // The axes are turned by hand, X to Y and Y to -X. This is the picture the stored angle has to
  // give without the bar's own axes changing.
  const std::vector<std::string> rotated = DrawnBy(definition, kInsertion, y, -x, z, 1.0);
  // If the shape looked the same after a quarter turn, the checks below could not tell the two
  // states apart.
  ASSERT_NE(unrotated, rotated);

  // In the drawing: the first draw after the angle was stored shows it, the next does not.
  const AcDbObjectId bar = appendToModelSpace(
      new MoRcBarReference(kInsertion, x, y, z, AcDbObjectId::kNull, definition, nullptr, 1.0));
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // With apply false the angle is only stored and marked as pending; the axes stay as they are
    // until a draw shows the turn.
    opened->setRotation(kQuarterTurn, /*apply=*/false);
  }
  // The order of these two draws is the point: the first shows the pending turn and uses it up,
  // although the bar is open only for read, and the second falls back to the stored axes.
  EXPECT_EQ(DrawnBy(bar), rotated);
  EXPECT_EQ(DrawnBy(bar), unrotated);
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->rotationPending());
    AcGeVector3d axisX, axisY, axisZ;
    opened->getAxes(axisX, axisY, axisZ, 0);
    EXPECT_EQ(axisX, x) << "the draw does not turn the bar itself";
  }

  // A preview outside the drawing shows its stored angle every time.
  MoRcBarReference preview(kInsertion, x, y, z, AcDbObjectId::kNull, definition, nullptr, 1.0);
  // The preview is never added to the database, and its draws do not use up the pending angle.
  // Both rounds below must therefore give the turned picture.
  preview.setRotation(kQuarterTurn, /*apply=*/false);
  for (int draw = 0; draw < 2; ++draw) {
    // A new recording for each round, since primitives of the first draw would otherwise be
    // counted in the second.
    cadhost::gi::RecordingDraw recording;
    preview.viewportDraw(recording.viewportDraw());
    EXPECT_EQ(Lines(recording), rotated) << "draw " << draw;
  }
}

TEST_F(PlacedBarDrawing, BrokenPlacementOrProxyDefinitionDrawsNothing) {
  const AcDbObjectId definition = addDefinition(1);
  AcDbObjectId proxy;
  {
    auto* object = new AcDbProxyObject();
    // The proxy gets a valid id that can be opened, but the object behind it is not a bar
    // definition. It has to be closed before the bar can reach it.
    ASSERT_EQ(db_->addAcDbObject(proxy, object), Acad::eOk);
    object->close();
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    AcDbObjectId definition;
    std::function<void(MoRcBarReference&)> change;
  };
  // Each row breaks one thing only: the first two keep a good definition and spoil an axis or the
  // insertion point, the third keeps a good placement and points to the proxy.
  const Case cases[] = {
      {"a NaN in the X axis", definition,
       [nan](MoRcBarReference& bar) {
         bar.setAxes(AcGeVector3d(nan, 0, 0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, 0);
       }},
      {"an infinite insertion point", definition,
       [](MoRcBarReference& bar) { bar.setPosition(AcGePoint3d(std::numeric_limits<double>::infinity(), 0, 0)); }},
      {"a proxy definition", proxy, [](MoRcBarReference&) {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new bar for each row, so that one row's broken placement does not carry over into the
    // next.
    const AcDbObjectId bar = AddBar(c.definition);
    {
      // The write open ends with this block. DrawnBy opens the bar for read, which would be
      // refused while it is still open for write.
      OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      c.change(*opened);
    }
    EXPECT_TRUE(DrawnBy(bar).empty());
    // Opened without asking for erased objects, so success shows that the bar is still live. Only
    // a bar without any definition erases itself, as the next test shows.
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    EXPECT_TRUE(opened) << "the bar stays in the drawing";
  }
}

TEST_F(PlacedBarDrawing, BarWithoutDefinitionErasesItselfWhenDrawn) {
  const AcDbObjectId bar = AddBar(AcDbObjectId::kNull);
  // The erase happens inside the draw, although DrawnBy opened the bar only for read.
  EXPECT_TRUE(DrawnBy(bar).empty());
  // An erased object is refused by an ordinary open, so openErased is needed to look at it.
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead, /*openErased=*/true);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isErased());
}

TEST_F(PlacedBarDrawing, ListPrintsTheDefinitionsLinesAndExplodeIsRefused) {
  const AcDbObjectId definition = addDefinition(7);
  const AcDbObjectId bar = AddBar(definition);
  // Shares the definition with the first bar and has a valid id for it. It only becomes unable to
  // read it further down, when the definition is held for write.
  const AcDbObjectId orphan = AddBar(definition);
  cadhost::ed::clearPrintedText();
  // Three answers for one command: its name, the bar picked by handle, and an empty line that ends
  // the selection.
  for (const std::wstring& line : {std::wstring(L"LIST"), L"#" + std::wstring(bar.handle().text()), std::wstring()}) {
    cadhost::ed::input::pushScriptLine(line);
  }
  ASSERT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
  // Kept before the printed text is cleared, because the definition's own listing is captured
  // through the same buffer next.
  const std::wstring listed = cadhost::ed::printedText();

  cadhost::ed::clearPrintedText();
  {
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
    ASSERT_TRUE(opened);
    // Prints the definition's lines directly, which gives the text that LIST must contain without
    // spelling it out here.
    opened->list();
  }
  const std::wstring definitionLines = cadhost::ed::printedText();
  // Makes sure the captured text is a real listing; an empty string would be found in any text and
  // the next check would pass for nothing.
  ASSERT_NE(definitionLines.find(L"Item : 7"), std::wstring::npos);
  // Searches for the lines instead of comparing the whole text, since the command may print lines
  // of its own around them.
  EXPECT_NE(listed.find(definitionLines), std::wstring::npos)
      << "LIST reaches the bar: " << testing::PrintToString(listed);

  // Without its definition only the platform's part is listed, which prints nothing here.
  {
    // While the definition is open for write, the bar's attempt to open it for read is refused,
    // and list() has to manage without it.
    OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    cadhost::ed::clearPrintedText();
    OpenedObject<MoRcBarReference> other(orphan, AcDb::kForRead);
    ASSERT_TRUE(other);
    other->list();
    EXPECT_EQ(cadhost::ed::printedText(), L"") << "the definition is open for write elsewhere";
  }

  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
  ASSERT_TRUE(opened);
  AcDbVoidPtrArray parts;
  // Explode answers that it does not apply and leaves the output array empty, so there are no
  // parts for the caller to free.
  EXPECT_EQ(opened->explode(parts), Acad::eNotApplicable);
  EXPECT_EQ(parts.length(), 0);
}

TEST_F(PlacedBarDrawing, SelectionMarkersBecomePathsAndBack) {
  const AcDbObjectId bar = AddBar(addDefinition(1));
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
  ASSERT_TRUE(opened);
  struct PathsCase {
    AcDb::SubentType type;
    Adesk::GsMarker marker;
    Acad::ErrorStatus status;
    std::vector<Adesk::GsMarker> indices;  // of the paths made, all of that type and this bar
  };
  // For edges and faces the path index is the marker itself. A vertex marker stands for a segment
  // and gives both its ends: marker 2 gives 2 and 3, marker 0 gives 0 and 1. The negative markers
  // differ: -1 is refused as invalid input, while -5 answers eOk with no paths. An unsupported
  // type is refused even with a good marker.
  const PathsCase pathCases[] = {
      {AcDb::kEdgeSubentType, 3, Acad::eOk, {3}},
      {AcDb::kFaceSubentType, 1, Acad::eOk, {1}},
      {AcDb::kVertexSubentType, 2, Acad::eOk, {2, 3}},
      {AcDb::kVertexSubentType, 0, Acad::eOk, {0, 1}},
      {AcDb::kEdgeSubentType, -1, Acad::eInvalidInput, {}},
      {AcDb::kVertexSubentType, -1, Acad::eInvalidInput, {}},
      {AcDb::kEdgeSubentType, -5, Acad::eOk, {}},
      {AcDb::kVertexSubentType, -5, Acad::eOk, {}},
      {AcDb::kNullSubentType, 1, Acad::eWrongSubentityType, {}},
  };
  for (const PathsCase& c : pathCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", marker " << c.marker);
    // Starts at -1 so that the check below shows the count is set on the failing paths too.
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(opened->getSubentPathsAtGsMarker(c.type, c.marker, AcGePoint3d(), AcGeMatrix3d(), count, paths), c.status);
    // Ends the test on a mismatch, because the loop below indexes the returned array by this
    // count.
    ASSERT_EQ(count, static_cast<int>(c.indices.size()));
    // With no paths to return the pointer stays null, so callers must go by the count before they
    // read from it.
    EXPECT_EQ(paths == nullptr, c.indices.empty());
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(paths[i], AcDbFullSubentPath(bar, c.type, c.indices[static_cast<size_t>(i)]));
    }
    // The array belongs to the caller and is freed with delete[], which does nothing for the null
    // pointer of the empty rows.
    delete[] paths;
  }

  struct MarkersCase {
    AcDb::SubentType type;
    Adesk::GsMarker index;
    Acad::ErrorStatus status;
    std::vector<Adesk::GsMarker> markers;
  };
  // The way back is not a full inverse. Vertex 0 maps to marker 1 and vertex 5 to marker 5, so
  // vertices 0 and 1 share a marker. Faces, which can be made from a marker, are refused here.
  const MarkersCase markerCases[] = {
      {AcDb::kVertexSubentType, 0, Acad::eOk, {1}},   {AcDb::kVertexSubentType, 5, Acad::eOk, {5}},
      {AcDb::kEdgeSubentType, 3, Acad::eOk, {3}},     {AcDb::kFaceSubentType, 3, Acad::eWrongSubentityType, {}},
      {AcDb::kNullSubentType, 3, Acad::eWrongSubentityType, {}},
  };
  for (const MarkersCase& c : markerCases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", index " << c.index);
    AcArray<Adesk::GsMarker> markers;
    EXPECT_EQ(opened->getGsMarkersAtSubentPath(AcDbFullSubentPath(bar, c.type, c.index), markers), c.status);
    std::vector<Adesk::GsMarker> found;
    for (int i = 0; i < markers.length(); ++i) found.push_back(markers[i]);
    EXPECT_EQ(found, c.markers);
  }

  // An edge path made from a marker maps back to that marker.
  int count = 0;
  AcDbFullSubentPath* paths = nullptr;
  // Edges are used for the round trip because marker and index are equal in both directions, which
  // does not hold for vertices or faces.
  ASSERT_EQ(opened->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 4, AcGePoint3d(), AcGeMatrix3d(), count, paths),
            Acad::eOk);
  ASSERT_EQ(count, 1);
  AcArray<Adesk::GsMarker> markers;
  EXPECT_EQ(opened->getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
  delete[] paths;
  ASSERT_EQ(markers.length(), 1);
  EXPECT_EQ(markers[0], 4);
}

// The readers that hand the definition's shape to the geometry code. The shape centre is
// whatever MoRcBarReference::shapeCenter gives; the vectors are checked against it.
TEST_F(PlacedBarDrawing, ShapeReadersOpenTheDefinitionAndPlaceOnlyWhereAsked) {
  const AcDbObjectId definition = addDefinition(1);
  // This bar stays outside the drawing and reads the definition through its id alone. The turn and
  // the scale of 2 make it visible which readers apply the placement.
  MoRcBarReference bar(kInsertion, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis,
                       AcDbObjectId::kNull, definition, nullptr, 2.0);
  AcGePoint3d end(1000, 0, 0);
  // The same end point in drawing units, the form in which getDefinitionGeometry gives it;
  // getShapeVertices leaves it as stored.
  ScalePointByUnits(end, /*toDrawingUnits=*/true);

  MoRcBarVertexArray stored;
  int segments = 0;
  // A null definition makes the bar open its own through the stored id; the end of the test hands
  // one in instead.
  ASSERT_EQ(bar.getShapeVertices(nullptr, stored, &segments), Acad::eOk);
  ASSERT_EQ(stored.length(), 2);
  EXPECT_EQ(stored.at(1)->point, AcGePoint3d(1000, 0, 0)) << "as stored, not scaled";
  EXPECT_EQ(segments, 1);

  MoRcBarVertexArray geometry;
  ASSERT_EQ(bar.getDefinitionGeometry(geometry), Acad::eOk);
  ASSERT_EQ(geometry.length(), 2);
  EXPECT_TRUE(geometry.at(1)->point.isEqualTo(end)) << "in drawing units";

  AcGePoint3d center;
  ASSERT_EQ(bar.definitionShapeCenter(center), Acad::eOk);
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  ASSERT_TRUE(opened);
  // Starts away from the origin, the value of a default point, so that an output left unset does
  // not pass for a centre.
  AcGePoint3d expectedCenter(-1, -1, -1);
  bar.shapeCenter(expectedCenter, *opened);
  EXPECT_EQ(center, expectedCenter);

  // Placed by the bar's rotation (X onto Y) and scale, without its insertion point.
  const auto placed = [](const AcGeVector3d& v) { return AcGeVector3d(-2.0 * v.y, 2.0 * v.x, 2.0 * v.z); };
  AcGeVector3d vector;
  ASSERT_EQ(bar.shapeCenterVector(*opened, vector, /*asVector=*/true), Acad::eOk);
  // The turn and the scale of 2 take (x, y, z) to (-2y, 2x, 2z), so a centre at (3, 4, 0) would
  // give (-8, 6, 0). The insertion point is not added, because the result is a direction.
  EXPECT_TRUE(vector.isEqualTo(placed(center.asVector())));
  ASSERT_EQ(bar.shapeCenterVector(*opened, vector, /*asVector=*/false), Acad::eOk);
  // With asVector false the vector runs from the bar's last vertex to the centre. The difference
  // is taken in drawing units first and then turned and scaled.
  EXPECT_TRUE(vector.isEqualTo(placed(center - end))) << "from the last vertex";
  // From here the bar has to open the definition itself, since shapeCenterAt is not handed one.
  opened.close();
  ASSERT_EQ(bar.shapeCenterAt(vector, 0), Acad::eOk);
  // Passing 0 gives the same vector as asVector true above, measured from the shape's origin.
  EXPECT_TRUE(vector.isEqualTo(placed(center.asVector())));

  // Without a definition every reader answers the open's status and gives nothing.
  MoRcBarReference orphan(kInsertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                          AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, 1.0);
  MoRcBarVertexArray none;
  // The status is that of opening a null id, passed on unchanged. The array is shared by both
  // calls and must still be empty after them.
  EXPECT_EQ(orphan.getShapeVertices(nullptr, none), Acad::eNullObjectId);
  EXPECT_EQ(orphan.getDefinitionGeometry(none), Acad::eNullObjectId);
  EXPECT_EQ(none.length(), 0);
  EXPECT_EQ(orphan.definitionShapeCenter(center), Acad::eNullObjectId);
  EXPECT_EQ(orphan.shapeCenterAt(vector, 0), Acad::eNullObjectId);

  // A definition handed in is read as it is, even one without vertices.
  std::unique_ptr<MoRcBarDefinition> empty = NewBarDefinition({});
  // The definition handed in is used although the bar has none of its own. Without vertices the
  // answer is status 3, and the segment count, still 1 from the first read, must be set to 0.
  EXPECT_EQ(orphan.getShapeVertices(empty.get(), none, &segments), static_cast<Acad::ErrorStatus>(3));
  EXPECT_EQ(segments, 0);
}

}  // namespace placed_drawing_test
}  // namespace concrete_test
