// The grip edits of variable-length rings and springs: moving the construction points changes
// the ring diameter (a spring's radius and height) in place while at most one owner uses the
// member, otherwise on a new member under the highest member number + 1 that has no base
// link (every edit its own number, none taking a member's key); the base's set stays as it
// was either way. Damaged values are refused at once and nothing that is not finite reaches
// the record.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "db/AcDbDictionary.h"
#include "src/concrete/bar/variants/YardRingFixture.h"

namespace variants_test {
// Its own namespace: the variant tests are compiled together, and their helpers share names.
namespace yard_ring_grips {
namespace {

using bar_detail::OpenedObject;

// The answer to a grip edit that leaves the measures as they are. It differs from eInvalidInput,
// so the tests can tell an edit with nothing to do from a refused one.
constexpr Acad::ErrorStatus kNothingToChange = static_cast<Acad::ErrorStatus>(25);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The count listed with each member in the base's set; expectSetUnchanged looks for the same
// number after an edit.
constexpr Adesk::Int32 kMemberCount = 2;

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& point : points) array.append(point);
  return array;
}

// The vertex form of the same points. Only the position carries a value and the rest is zero or
// false, so an edit by vertices can be held against the edit by points.
MoRcBarVertexArray VerticesAt(const AcGePoint3dArray& points) {
  MoRcBarVertexArray vertices;
  for (int i = 0; i < points.length(); ++i) {
    vertices.append(new MoRcBarVertex(points[i], AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0, 0));
  }
  return vertices;
}

// The two ends of a diameter through the origin, whose distance is the ring diameter: 1000 gives
// (-500, 0, 0) and (500, 0, 0).
AcGePoint3dArray RingPoints(double ringDiameter) {
  return Points({AcGePoint3d(-ringDiameter / 2, 0, 0), AcGePoint3d(ringDiameter / 2, 0, 0)});
}

// A point on the circle, the centre and the top of the axis. The first two are a radius apart and
// the last two the height, so (200, 100) asks for a diameter of 400 and a height of 100.
AcGePoint3dArray SpringPoints(double radius, double height) {
  return Points({AcGePoint3d(radius, 0, 0), AcGePoint3d::kOrigin, AcGePoint3d(0, 0, height)});
}

class YardRingGripsTest : public VariantsTest {
 protected:
  // The base starts with an empty list, so its set holds just what postMember adds and can be
  // compared entry by entry.
  void SetUp() override {
    VariantsTest::SetUp();
    AcDbObjectIdArray none;
    base_ = addBaseDefinition(8, {}, none);
  }

  // Posts the member with `owners` formwork cuts in its owner list and lists it in the set.
  AcDbObjectId postMember(std::unique_ptr<MoRcBarYardDefinition> member, int owners) {
    // Each owner is a cut of its own new formwork, so the owner list has `owners` separate
    // entries. That number decides in mode 0 whether an edit stays in place.
    for (int i = 0; i < owners; ++i) member->addOwner(addFormworkCut(addFormwork()));
    EXPECT_EQ(member->postToDictionary(nullptr, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue), Acad::eOk);
    const AcDbObjectId id = member->objectId();
    // Once posted, the database owns the member, so the unique_ptr has to let go before the close.
    // If posting failed, the id is null and the unique_ptr still deletes the member.
    if (!id.isNull()) member.release()->close();
    // The member was built without a base id; listing it here is what gives it the link to base_
    // that the ring test reads back.
    OpenedObject<MoRcBarBaseDefinition> base(base_, AcDb::kForWrite);
    EXPECT_TRUE(base);
    if (base) {
      EXPECT_EQ(base->addYardId(id, kMemberCount), Acad::eOk);
    }
    return id;
  }

  // A base that cannot be opened gives an empty list, which the size check in expectSetUnchanged
  // then reports.
  std::vector<YardEntry> setOfBase() const {
    OpenedObject<MoRcBarBaseDefinition> base(base_, AcDb::kForRead);
    return base ? base->getYards() : std::vector<YardEntry>();
  }

  // The set holds exactly the members given, each with its count as listed.
  void expectSetUnchanged(const std::vector<AcDbObjectId>& members) const {
    const std::vector<YardEntry> yards = setOfBase();
    // The sizes must agree before the loop indexes `yards`. A failed ASSERT leaves this helper
    // only, and the calling test goes on. Members are compared in the order they were listed.
    ASSERT_EQ(yards.size(), members.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
      EXPECT_EQ(yards[i].id, members[i]);
      EXPECT_EQ(yards[i].count, kMemberCount);
    }
  }

  // Gives a null id when the named objects dictionary cannot be opened. An opened dictionary has
  // to be closed again here, since it comes back as a raw pointer.
  AcDbObjectId yardDictionary() const {
    AcDbDictionary* named = nullptr;
    AcDbObjectId id;
    if (db_->getNamedObjectsDictionary(named, AcDb::kForRead) == Acad::eOk) {
      named->getAt(L"MORC_YARD_DICT", id);
      named->close();
    }
    return id;
  }

  // The new member: a copy filed in "MORC_YARD_DICT" under `number`, without a base link.
  void expectNewMember(AcDbObjectId made, const AcRxClass* kind, Adesk::Int32 number) const {
    ASSERT_FALSE(made.isNull());
    OpenedObject<MoRcBarYardDefinition> copy(made, AcDb::kForRead);
    ASSERT_TRUE(copy);
    // isA compares the exact class, so a spring's copy that came out as a variable ring would fail
    // here.
    EXPECT_EQ(copy->isA(), kind);
    EXPECT_TRUE(copy->baseDefinitionId().isNull());
    EXPECT_EQ(copy->ownerId(), yardDictionary());
    int key = 0;
    copy->getItemNumber(key);
    EXPECT_EQ(key, number);
  }

  // To be read before the edit: a new member raises the highest number itself, and the tests
  // expect it under the earlier value + 1. lastNumber reports success with 0 and hands the number
  // back through its argument.
  Adesk::Int32 highestMemberNumber() const {
    Adesk::Int32 highest = 0;
    EXPECT_EQ(YardItemNumberList(db_.get()).lastNumber(highest), 0);
    return highest;
  }

  AcDbObjectId base_;
};

// `mode` chooses how the edit treats a shared member: 0 goes by the number of owners, 1 makes a
// new member even without owners, and -1 changes it in place even with two. `inPlace` tells which
// of the two results to expect.
struct GripCase {
  const char* name;
  int owners;
  int mode;
  bool byVertices;
  Acad::ErrorStatus status;
  bool inPlace;
};

TEST_F(YardRingGripsTest, RingDiameterInPlaceOrOnANewMemberByOwnerCount) {
  const GripCase cases[] = {
      {"one owner, points: in place", 1, 0, false, Acad::eOk, true},
      {"one owner, vertices: in place", 1, 0, true, Acad::eOk, true},
      {"two owners: a new member", 2, 0, false, status::kNewDefinitionMade, false},
      {"two owners, vertices: a new member", 2, 0, true, status::kNewDefinitionMade, false},
      {"mode 1: always a new member", 0, 1, false, status::kNewDefinitionMade, false},
      {"mode -1: in place whatever the owners", 2, -1, true, Acad::eOk, true},
  };
  // All cases run in one database and list their members in the same base, so this list grows by
  // one each time and the check also covers the members of earlier cases.
  std::vector<AcDbObjectId> members;
  int key = 0;
  for (const GripCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Keys far apart: each new member takes the highest member number + 1.
    YardRingRecipe recipe;
    // The recipe keeps only the pointer to the key, so this string has to live until make() has
    // run.
    const std::wstring itemKey = std::to_wstring(key += 10);
    recipe.itemKey = itemKey.c_str();
    // Sizes follow the key, so no two cases share one: the first goes from 1010 to 410. In the
    // third, key 30 is the highest number and the new member is expected under 31.
    recipe.ringDiameter = 1000.0 + key;
    const double newDiameter = 400.0 + key;
    const AcDbObjectId id = postMember(recipe.make(), c.owners);
    members.push_back(id);
    const Adesk::Int32 highest = highestMemberNumber();
    AcDbObjectId made;
    {
      // The block closes the ring before the new member and the base are opened and checked.
      OpenedObject<MoRcBarYardDefinitionRing> ring(id, AcDb::kForWrite);
      ASSERT_TRUE(ring);
      const Acad::ErrorStatus status =
          c.byVertices ? ring->changeDiameterByVertices(VerticesAt(RingPoints(newDiameter)), c.mode, &made, nullptr)
                       : ring->changeDiameterByPoints(RingPoints(newDiameter), c.mode, &made, nullptr);
      EXPECT_EQ(status, c.status);
      // When a new member is made, the edited ring itself must keep its old diameter; the new one
      // is looked for on the copy further down.
      EXPECT_DOUBLE_EQ(ring->ringDiameter(), c.inPlace ? newDiameter : recipe.ringDiameter);
      EXPECT_EQ(ring->baseDefinitionId(), base_);
      // The second construction point lies at plus the radius, so it has to follow the diameter in
      // place and stay put when the change went to a copy.
      EXPECT_TRUE(ring->diameterVertices()->at(1)->point.isEqualTo(
          AcGePoint3d(ring->ringDiameter() / 2, 0, 0)));
    }
    if (c.inPlace) {
      EXPECT_TRUE(made.isNull());
    } else {
      expectNewMember(made, MoRcBarYardDefinitionRing::desc(), highest + 1);
      OpenedObject<MoRcBarYardDefinitionRing> copy(made, AcDb::kForRead);
      ASSERT_TRUE(copy);
      EXPECT_DOUBLE_EQ(copy->ringDiameter(), newDiameter);
      // A full turn in steps of 10 degrees has 36 pieces, and the end vertex is counted as well as
      // the start.
      EXPECT_EQ(copy->vertexCount(), 37);
      // The starting values differ from the recipe's, so a getter that wrote nothing could not
      // pass for a copy that kept its values.
      Adesk::Int32 fit = -5, flag = -5;
      double value1 = 0.0, value2 = 0.0;
      copy->getRingParams(&fit, &flag, &value1, &value2);
      EXPECT_EQ(flag, 1);
      EXPECT_EQ(value1, 1.5);
      EXPECT_EQ(value2, 2.5);
    }
    // Neither change tells the base: its set and counts are as they were.
    expectSetUnchanged(members);
  }
}

struct UnmovedCase {
  const char* name;
  AcGePoint3dArray points;
  bool byVertices;
  Acad::ErrorStatus status;
};

// These rings are not in a database and have no owners, so mode 0 would change them in place. The
// null arguments show that an edit can be called without asking for the id of a new member.
TEST_F(YardRingGripsTest, RingGripsThatMoveNothingOrTooLittleChangeNothing) {
  // Only the distance between the points counts, so a diameter turned onto the y axis is no
  // change. With a single point the form by points goes by its position: at -500, where it already
  // was, there is nothing to change, but at -700 a second point is needed and the input is
  // invalid.
  const UnmovedCase cases[] = {
      {"the construction points themselves", RingPoints(1000.0), false, kNothingToChange},
      {"the same vertices", RingPoints(1000.0), true, kNothingToChange},
      {"the same distance turned", Points({AcGePoint3d(0, -500, 0), AcGePoint3d(0, 500, 0)}), true, kNothingToChange},
      {"no point", AcGePoint3dArray(), false, Acad::eInvalidInput},
      {"one moved point", Points({AcGePoint3d(-700, 0, 0)}), false, Acad::eInvalidInput},
      {"one moved vertex", Points({AcGePoint3d(-700, 0, 0)}), true, Acad::eInvalidInput},
      {"the first point unmoved, no second", Points({AcGePoint3d(-500, 0, 0)}), false, kNothingToChange},
  };
  for (const UnmovedCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto ring = YardRingRecipe().make();
    // The geometry is generated first, so that the edit has the present construction points to
    // compare the given ones with.
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    const Acad::ErrorStatus status = c.byVertices
                                         ? ring->changeDiameterByVertices(VerticesAt(c.points), 0, nullptr, nullptr)
                                         : ring->changeDiameterByPoints(c.points, 0, nullptr, nullptr);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(ring->ringDiameter(), 1000.0);
  }
}

// `ringDiameter` and the two lengths are what the spring must have after the edit. For a refused
// or idle edit they are the starting values 200, 25 and 75.
struct SpringCase {
  const char* name;
  AcGePoint3dArray points;
  bool byVertices;
  Acad::ErrorStatus status;
  double ringDiameter;
  double firstLength;
  double secondLength;
};

TEST_F(YardRingGripsTest, SpringGripsChangeRadiusAndHeight) {
  // The spring of diameter 200 has parts of heights 25 and 75: its points are (100, 0, 0),
  // the origin and (0, 0, 100).
  const SpringCase cases[] = {
      {"the radius doubles, the height stays", SpringPoints(200, 100), false, Acad::eOk, 400.0, 25.0, 75.0},
      {"the height doubles, every part with it", SpringPoints(100, 200), false, Acad::eOk, 200.0, 50.0, 150.0},
      {"both by vertices", SpringPoints(50, 50), true, Acad::eOk, 100.0, 12.5, 37.5},
      {"nothing moved", SpringPoints(100, 100), false, kNothingToChange, 200.0, 25.0, 75.0},
      {"the same distances turned", Points({AcGePoint3d(0, 100, 0), AcGePoint3d::kOrigin, AcGePoint3d(100, 0, 0)}),
       true, kNothingToChange, 200.0, 25.0, 75.0},
      {"two points only", Points({AcGePoint3d(300, 0, 0), AcGePoint3d::kOrigin}), false, Acad::eInvalidInput, 200.0,
       25.0, 75.0},
      {"two vertices only", Points({AcGePoint3d(300, 0, 0), AcGePoint3d::kOrigin}), true, Acad::eInvalidInput, 200.0,
       25.0, 75.0},
  };
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto spring = MakeYardSpring({{50.0, 25.0}, {100.0, 75.0}});
    spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    // Called as a variable ring: the spring's own grip edits answer.
    MoRcBarYardDefinitionRing& asRing = *spring;
    const Acad::ErrorStatus status = c.byVertices
                                         ? asRing.changeDiameterByVertices(VerticesAt(c.points), 0, nullptr, nullptr)
                                         : asRing.changeDiameterByPoints(c.points, 0, nullptr, nullptr);
    EXPECT_EQ(status, c.status);
    EXPECT_DOUBLE_EQ(spring->ringDiameter(), c.ringDiameter);
    EXPECT_DOUBLE_EQ(spring->partLengths().at(0), c.firstLength);
    EXPECT_DOUBLE_EQ(spring->partLengths().at(1), c.secondLength);
    // The third construction point stands on the axis at the sum of the part heights, so it shows
    // whether the points were brought into line with the parts.
    EXPECT_TRUE(spring->diameterVertices()->at(2)->point.isEqualTo(
        AcGePoint3d(0, 0, c.firstLength + c.secondLength)));
  }
}

// Two owners in mode 0 send the edit to a new member. The radius of 150 makes its diameter 300,
// while the height of 100 equals the old one and leaves the part as it is.
TEST_F(YardRingGripsTest, SpringOnANewMemberKeepsItsPartsAndLeavesTheSet) {
  const AcDbObjectId id = postMember(MakeYardSpring({{50.0, 100.0}}, 200.0, L"3"), 2);
  const Adesk::Int32 highest = highestMemberNumber();
  AcDbObjectId made;
  {
    OpenedObject<MoRcBarYardDefinitionSpring> spring(id, AcDb::kForWrite);
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->changeDiameterByPoints(SpringPoints(150, 100), 0, &made, nullptr),
              status::kNewDefinitionMade);
    EXPECT_EQ(spring->ringDiameter(), 200.0);
    EXPECT_EQ(spring->partLengths().at(0), 100.0);
  }
  expectNewMember(made, MoRcBarYardDefinitionSpring::desc(), highest + 1);
  OpenedObject<MoRcBarYardDefinitionSpring> copy(made, AcDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->ringDiameter(), 300.0);
  EXPECT_EQ(copy->pitchCount(), 1);
  EXPECT_EQ(copy->partLengths().at(0), 100.0);
  // The part of height 100 and pitch 50 makes 2 turns, 720 degrees, which is 72 pieces of 10
  // degrees and 73 vertices. The wider radius does not change that.
  EXPECT_EQ(copy->vertexCount(), 73);
  copy.close();
  expectSetUnchanged({id});
}

// `answer` is the button the scripted message box returns, and `kept` tells whether the new size
// stays on the member.
struct WarningCase {
  const char* name;
  int answer;
  Acad::ErrorStatus status;
  bool kept;
};

TEST_F(YardRingGripsTest, ALengthWarningIsAskedAndARefusalPutsTheMemberBack) {
  // Bar diameter 0.012: 12 mm, whose stock length the concrete module gives as 12; a ring of
  // diameter 100 is too long.
  const WarningCase cases[] = {
      {"accepted", IDYES, Acad::eOk, true},
      {"refused", IDNO, status::kRefusedOrUnavailable, false},
  };
  int key = 0;
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops answers and recorded boxes left by the case before, so that the count of 2 at the end
    // belongs to this case alone.
    cadhost::win::resetScriptsAndRecords();
    YardRingRecipe recipe;
    const std::wstring itemKey = std::to_wstring(++key);
    recipe.itemKey = itemKey.c_str();
    recipe.diameter = 0.012;
    // The ring starts at about 3.14 long, within the stock length of 12, and is edited to about
    // 314. The spring starts with 2 turns of about the same 3.14.
    recipe.ringDiameter = 1.0;
    const AcDbObjectId ringId = postMember(recipe.make(), 1);
    // Rings take the keys 1 and 2 and springs 11 and 12, so no key is posted twice over the two
    // cases.
    const std::wstring springKey = std::to_wstring(10 + key);
    const AcDbObjectId springId = postMember(MakeYardSpring({{0.5, 1.0}}, 1.0, springKey.c_str(), 0.012), 1);
    {
      // The answer has to be waiting before the edit starts, because the box is asked for while
      // the edit runs.
      cadhost::win::queueMessageBoxAnswer(c.answer);
      OpenedObject<MoRcBarYardDefinitionRing> ring(ringId, AcDb::kForWrite);
      ASSERT_TRUE(ring);
      EXPECT_EQ(ring->changeDiameterByPoints(RingPoints(100.0), 0, nullptr, nullptr), c.status);
      // With one owner the edit works on the member itself, so a refusal has to restore the old
      // diameter. The vertex count is 37 in both cases, since the sweep does not change.
      EXPECT_DOUBLE_EQ(ring->ringDiameter(), c.kept ? 100.0 : 1.0);
      EXPECT_EQ(ring->vertexCount(), 37);
    }
    {
      cadhost::win::queueMessageBoxAnswer(c.answer);
      OpenedObject<MoRcBarYardDefinitionSpring> spring(springId, AcDb::kForWrite);
      ASSERT_TRUE(spring);
      EXPECT_EQ(spring->changeDiameterByPoints(SpringPoints(50.0, 20.0), 0, nullptr, nullptr), c.status);
      EXPECT_DOUBLE_EQ(spring->ringDiameter(), c.kept ? 100.0 : 1.0);
      EXPECT_DOUBLE_EQ(spring->totalHeight(), c.kept ? 20.0 : 1.0);
    }
    // One box for the ring and one for the spring: putting a refused member back must not ask a
    // second time.
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 2u);
  }
}

struct DamagedCase {
  const char* name;
  AcGePoint3dArray points;
  Acad::ErrorStatus status;
};

TEST_F(YardRingGripsTest, DamagedValuesAreRefusedAtOnceAndNothingNonFiniteIsFiled) {
  // The last case is not an error: two points at one place are 0 apart, which gives no diameter to
  // set, so the edit answers eOk and the ring keeps its 1000.
  const DamagedCase ringCases[] = {
      {"a NaN coordinate", Points({AcGePoint3d(kNaN, 0, 0), AcGePoint3d(500, 0, 0)}), Acad::eInvalidInput},
      {"an infinite coordinate", Points({AcGePoint3d(-kInfinity, 0, 0), AcGePoint3d(500, 0, 0)}),
       Acad::eInvalidInput},
      {"both points at one place: no diameter", Points({AcGePoint3d(7, 0, 0), AcGePoint3d(7, 0, 0)}), Acad::eOk},
  };
  for (const DamagedCase& c : ringCases) {
    SCOPED_TRACE(std::string("ring: ") + c.name);
    auto ring = YardRingRecipe().make();
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    EXPECT_EQ(ring->changeDiameterByPoints(c.points, 0, nullptr, nullptr), c.status);
    EXPECT_EQ(ring->ringDiameter(), 1000.0);
    EXPECT_TRUE(AllFinite(ring->vertices()));
    MoRcBarYardDefinitionRing read;
    // Reading refuses a record whose sweep is not finite, so a round trip that succeeds after the
    // edit is a further sign that no such value reached the ring.
    EXPECT_EQ(DwgRoundTrip(*ring, read), Acad::eOk);
  }
  // Here the new diameter is passed directly instead of being measured from points, so the check
  // inside changeDiameter has to catch it alone.
  for (const double value : {kNaN, kInfinity}) {
    SCOPED_TRACE(value);
    auto ring = YardRingRecipe().make();
    EXPECT_EQ(ring->changeDiameter(0, nullptr, value, nullptr), Acad::eInvalidInput);
    EXPECT_EQ(ring->ringDiameter(), 1000.0);
  }

  struct SpringDamage {
    const char* name;
    double radius;
    double height;
    std::vector<std::pair<double, double>> parts;
    Acad::ErrorStatus status;
  };
  // Part lengths that add up to 0 have no factor that could stretch them to 300, so the edit is
  // refused. In the last case 1e9 / 50 is 20 million turns, at 36 vertices a turn some 720
  // million.
  const SpringDamage springCases[] = {
      {"a NaN radius", kNaN, 100.0, {{50.0, 100.0}}, Acad::eInvalidInput},
      {"a NaN height", 100.0, kNaN, {{50.0, 100.0}}, Acad::eInvalidInput},
      {"an infinite height", 100.0, kInfinity, {{50.0, 100.0}}, Acad::eInvalidInput},
      {"part lengths adding up to 0", 100.0, 300.0, {{50.0, 0.0}}, Acad::eInvalidInput},
      // 1e9 / 50 turns would pass the vertex limit: the change is undone.
      {"a height past the vertex limit", 100.0, 1e9, {{50.0, 100.0}}, status::kTooFewVertices},
  };
  for (const SpringDamage& c : springCases) {
    SCOPED_TRACE(std::string("spring: ") + c.name);
    auto spring = MakeYardSpring(c.parts);
    spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    // Taken before the edit, so that a refused or undone change can be shown to leave as many
    // vertices as there were.
    const int vertices = spring->vertexCount();
    EXPECT_EQ(spring->changeDiameter(0, nullptr, c.radius, c.height, nullptr), c.status);
    EXPECT_EQ(spring->ringDiameter(), 200.0);
    // Compared exactly: after an undone change the stored height itself must be back, not a value
    // scaled up and down again with a rounding error.
    EXPECT_EQ(spring->partLengths().at(0), c.parts[0].second);
    EXPECT_EQ(spring->vertexCount(), vertices);
    EXPECT_TRUE(AllFinite(spring->vertices()));
    MoRcBarYardDefinitionSpring read;
    EXPECT_EQ(DwgRoundTrip(*spring, read), Acad::eOk);
    EXPECT_EQ(read.partLengths().at(0), c.parts[0].second);
  }
}

}  // namespace
}  // namespace yard_ring_grips
}  // namespace variants_test
