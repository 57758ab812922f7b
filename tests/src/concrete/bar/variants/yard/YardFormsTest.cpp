// The spatial and binder members: their list entries (a binder member lists its own data, a
// plain member its base's), the spatial member's recompute (one length per segment, no plain
// bend recompute) and its 3-D drawing, which is the fixed spatial bar's.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "YardFixture.h"
#include "support/BarListEntry.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "display/RecordingDraw.h"

namespace yard_test {
namespace {

// The two test classes only open up auxShapeCode_ and inherit their base's constructors, so that
// one template, SpatialThrough, can build either from the same arguments and write the end state
// directly. The drawing test then runs such a pair through DrawSkeleton and compares the records,
// while the length and list tests use the yard class alone.
class OpenYardSpatial : public MoRcBarYardDefinitionSpatial {
 public:
  using MoRcBarYardDefinitionSpatial::MoRcBarYardDefinitionSpatial;
  using MoRcBarDefinition::auxShapeCode_;
};

class OpenFixedSpatial : public MoRcBarDefinitionSpatial {
 public:
  using MoRcBarDefinitionSpatial::MoRcBarDefinitionSpatial;
  using MoRcBarDefinition::auxShapeCode_;
};

// A shape through the points (the first vertex starting an arc when asked), as a definition
// of the class with the end state, its geometry refreshed.
template <class Spatial>
std::unique_ptr<Spatial> SpatialThrough(std::initializer_list<AcGePoint3d> points, bool firstStartsArc,
                                        Adesk::Int32 endState) {
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) {
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
  }
  // Marked before the constructor call below, which is where the definition receives the vertex
  // list.
  if (firstStartsArc) vertices.at(0)->arcStart = Adesk::kTrue;
  const BarEnd plainEnd;
  // The item key "4" and the name "S;1" given here come back in the spatial entry that the list
  // test expects.
  auto spatial = std::make_unique<Spatial>(&vertices, AcGeMatrix3d::kIdentity, AcGeVector3d(), AcGeVector3d(),
                                           &plainEnd, &plainEnd, 0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0,
                                           L"4", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
  spatial->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  // Written after the refresh, so the state a case asks for is in place when the test draws,
  // whatever the refresh leaves in the field.
  spatial->auxShapeCode_ = endState;
  return spatial;
}

// What a draw recorded, in order: kind, marker, points, centre and radius.
struct Drawn {
  cadhost::gi::PrimitiveKind kind;
  Adesk::GsMarker marker;
  std::vector<AcGePoint3d> points;
  AcGePoint3d center;
  double radius;
  // Kind, marker and radius must match exactly, points and centre within isEqualTo's tolerance.
  // The sizes are compared first, which keeps the index loop inside both lists.
  bool operator==(const Drawn& other) const {
    if (kind != other.kind || marker != other.marker || points.size() != other.points.size() ||
        !center.isEqualTo(other.center) || radius != other.radius) {
      return false;
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (!points[i].isEqualTo(other.points[i])) return false;
    }
    return true;
  }
};

// The counter is passed by reference and its address handed on to the draw, so the caller sees how
// far the markers advanced. A failed draw is reported without stopping, and whatever was recorded
// is still returned.
template <class Spatial>
std::vector<Drawn> DrawSkeleton(Spatial& spatial, const AcGeMatrix3d& placement, int& counter) {
  cadhost::gi::RecordingDraw recording;
  EXPECT_TRUE(spatial.draw3d(recording.worldDraw(), placement, 0, 0, &counter));
  std::vector<Drawn> drawn;
  for (const cadhost::gi::RecordedPrimitive& primitive : recording.primitives()) {
    drawn.push_back({primitive.kind, primitive.traits.selectionMarker, primitive.points, primitive.center,
                     primitive.radius});
  }
  return drawn;
}

TEST_F(YardTest, TheSpatialMemberDrawsTheSkeletonOfTheFixedSpatialBar) {
  ASSERT_EQ(db_->setIsolines(4), Acad::eOk);
  const struct {
    const char* name;
    // An initializer_list only refers to its points; they live as long as the array initialised
    // below, so a case copied out of it must not outlive it.
    std::initializer_list<AcGePoint3d> points;
    bool arc;
    Adesk::Int32 endState;
    // How far the draw moves the counter: one more than the segments. Three points forming an arc
    // are one segment and give 2, the joint's two segments give 3, and the end state makes no
    // difference.
    int markers;
  } cases[] = {
      {"two vertices with free ends", {{0, 0, 0}, {100, 0, 0}}, false, -2, 2},
      {"two vertices with a closing end", {{0, 0, 0}, {100, 0, 0}}, false, 0, 2},
      {"two vertices with plain ends", {{0, 0, 0}, {100, 0, 0}}, false, -1, 2},
      {"an arc", {{0, 0, 0}, {50, 50, 0}, {100, 0, 0}}, true, -1, 2},
      {"a joint in space", {{0, 0, 0}, {100, 0, 0}, {100, 0, 80}}, false, -1, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto member = SpatialThrough<OpenYardSpatial>(c.points, c.arc, c.endState);
    auto fixed = SpatialThrough<OpenFixedSpatial>(c.points, c.arc, c.endState);
    const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(0, 0, 10));
    // Both counters start at the same value because the markers are part of the comparison.
    // Starting at 5 rather than 0 shows that the draw adds to the counter: the joint case ends at
    // 8.
    int memberCounter = 5;
    int fixedCounter = 5;
    const std::vector<Drawn> drawn = DrawSkeleton(*member, placement, memberCounter);
    // Without this check, two empty drawings would compare equal and the case would pass.
    EXPECT_FALSE(drawn.empty());
    EXPECT_TRUE(drawn == DrawSkeleton(*fixed, placement, fixedCounter));
    EXPECT_EQ(memberCounter, 5 + c.markers);
  }
}

TEST_F(YardTest, TheSpatialMemberMeasuresOneLengthPerSegmentOnItsVertices) {
  auto member = SpatialThrough<OpenYardSpatial>({{0, 0, 0}, {100, 0, 0}, {100, 0, 80}, {100, 60, 80}}, false, -1);
  ASSERT_EQ(member->segmentLengths().length(), 3);
  EXPECT_DOUBLE_EQ(member->segmentLengths().at(0), 100.0);
  EXPECT_DOUBLE_EQ(member->segmentLengths().at(1), 80.0);
  EXPECT_DOUBLE_EQ(member->segmentLengths().at(2), 60.0);
  // Both points of every vertex coincide, inner corners included, which fits the full
  // corner-to-corner lengths above: 100 along x, 80 along z, 60 along y.
  for (int i = 0; i < member->vertexCount(); ++i) {
    EXPECT_TRUE(member->vertices()->at(i)->secondPoint.isEqualTo(member->vertices()->at(i)->point));
  }
  // A default-constructed member has no vertices, and the recompute answers with a status.
  MoRcBarYardDefinitionSpatial empty;
  EXPECT_EQ(empty.recalcBends(Adesk::kFalse), status::kTooFewVertices);
}

TEST_F(YardTest, EachMemberFormListsItsOwnEntry) {
  const AcDbObjectId base = addBase(7);
  const std::wstring indent(14, L' ');
  auto line = [&](const wchar_t* item, const wchar_t* type, const wchar_t* name, const wchar_t* length) {
    return L"\n" + indent + L" Item : " + item + L"     Type : " + type + L"     Name : " + name + L"\n" + indent +
           L" Diameter : 10.0000     Length : " + length + L"\n";
  };
  const struct {
    const char* name;
    // Default arguments do not apply through a member pointer, so the call below passes all four.
    AcDbObjectId (YardTest::*add)(AcDbObjectId, int, double, Adesk::Int32);
    bool variable;
    std::wstring expected;
  } cases[] = {
      {"a plain member lists its base", &YardTest::addYard<MoRcBarYardDefinition>, false,
       line(L"7", L"Slant Bar", L"B;1", L"0.0000")},
      {"a binder member lists its own data", &YardTest::addYard<MoRcBarYardDefinitionBinder>, false,
       line(L"2", L"Binder Bar", L"Y;1", L"1500.0000")},
      // A variable definition lists the mean length of its bar rows: none here.
      {"a variable binder member", &YardTest::addYard<MoRcBarYardDefinitionBinder>, true,
       line(L"2.X", L"Binder Bar - Variable Length", L"Y;1", L"-1.0000")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Number 2 and length 1500 show whose data is listed: the binder prints both, while the plain
    // member prints its base's 7 and 0.0000.
    const AcDbObjectId member = (this->*c.add)(base, 2, 1500.0, 1);
    cadhost::ed::clearPrintedText();
    {
      OpenedObject<MoRcBarDefinition> opened(member, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      // Must precede the listing: it turns the item into "2.X" and the length into -1.0000.
      if (c.variable) opened->setVariable();
      opened->list();
      // Erased so that the next case, which adds number 2 to the same base again, does not find
      // this member still in place.
      opened->erase(true);
    }
    EXPECT_TRUE(ListsEntryThenMillimetres(cadhost::ed::printedText(), c.expected)) << cadhost::ed::printedText();
  }
  // The spatial member's entry, from its own data.
  auto spatial = SpatialThrough<OpenYardSpatial>({{0, 0, 0}, {100, 0, 0}}, false, -1);
  cadhost::ed::clearPrintedText();
  spatial->list();
  EXPECT_TRUE(ListsEntryThenMillimetres(cadhost::ed::printedText(), line(L"4", L"Spatial Bar", L"S;1", L"100.0000")))
      << cadhost::ed::printedText();
}

}  // namespace
}  // namespace yard_test
