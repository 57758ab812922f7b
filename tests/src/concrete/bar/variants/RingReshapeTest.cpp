// The grip edit of rings and springs: moving the construction points changes the ring
// diameter (a spring's radius and height) in place while at most one owner uses the
// definition, otherwise on a new definition under the highest number + 1; the length
// warnings 20093-20095 are asked through the bar library, and a refusal puts everything back.
#include "common/units/SettingsAccess.h"
#include "concrete/bar/detail/OpenedObject.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "interfaces/settings/FQDataBar.h"
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

using bar_detail::OpenedObject;

// The bar settings' minimal length while it lives.
class MinimalBarLength {
 public:
  // Without current settings the object does nothing, so the destructor tests the pointer again.
  // Restoring there also covers a test that leaves early through a failed ASSERT.
  explicit MinimalBarLength(double length) : settings_(CurrentDataBar()) {
    if (settings_ != nullptr) {
      previous_ = settings_->minSegmentLength;
      settings_->minSegmentLength = length;
    }
  }
  ~MinimalBarLength() {
    if (settings_ != nullptr) settings_->minSegmentLength = previous_;
  }
  // A copy would write the old length back when it is destroyed, while the original is still meant
  // to hold the new one.
  MinimalBarLength(const MinimalBarLength&) = delete;
  MinimalBarLength& operator=(const MinimalBarLength&) = delete;

 private:
  FQDataBar* settings_;
  double previous_ = 0.0;
};

AcGePoint3dArray Points(std::initializer_list<AcGePoint3d> points) {
  AcGePoint3dArray array;
  for (const AcGePoint3d& point : points) array.append(point);
  return array;
}

class RingReshapeTest : public VariantsTest {
 protected:
  // Posts the definition under its key with `owners` formwork cuts in its owner list.
  AcDbObjectId post(std::unique_ptr<MoRcBarDefinition> definition, int owners) {
    // The owners are entered before posting, because their number later decides between a change
    // in place and a new definition.
    for (int i = 0; i < owners; ++i) definition->addOwner(addFormworkCut(addFormwork()));
    EXPECT_EQ(definition->postToDictionary(nullptr, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kTrue),
              Acad::eOk);
    const AcDbObjectId id = definition->objectId();
    // Once posted, the object belongs to the database, so the unique_ptr gives it up and it is
    // only closed. If posting failed the id is null and the unique_ptr still deletes it.
    if (!id.isNull()) definition.release()->close();
    return id;
  }
  static double ringDiameterOf(AcDbObjectId id) {
    OpenedObject<MoRcBarDefinitionRing> ring(id, AcDb::kForRead);
    // -1 stands for a ring that could not be opened; it equals none of the diameters the tests
    // expect.
    return ring ? ring->ringDiameter() : -1.0;
  }
};

struct OwnerCase {
  const char* name;
  int owners;
  int mode;
  Acad::ErrorStatus status;
  bool inPlace;
};

TEST_F(RingReshapeTest, NewDiameterInPlaceOrOnANewRingByOwnerCount) {
  const OwnerCase cases[] = {
      {"one owner: in place", 1, 0, Acad::eOk, true},
      {"two owners: a new ring", 2, 0, status::kNewDefinitionMade, false},
      {"mode 1: always a new ring", 0, 1, status::kNewDefinitionMade, false},
      {"mode -1: in place whatever the owners", 2, -1, Acad::eOk, true},
  };
  int key = 0;
  for (const OwnerCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Rings of their own diameters: an equal filed ring would be found instead of posting.
    RingRecipe recipe;
    // Keys go up in tens because a new ring takes the highest number + 1. After key 20 it becomes
    // 21; with keys 1, 2, 3 it would occupy the next case's key.
    const std::wstring itemKey = std::to_wstring(key += 10);
    recipe.itemKey = itemKey.c_str();
    recipe.ringDiameter = 1000.0 + key;
    const double newDiameter = 400.0 + key;
    const AcDbObjectId id = post(recipe.make(), c.owners);
    Adesk::Int32 highest = 0;
    // Read before the reshape, which itself raises the highest number when it files a new ring.
    ASSERT_EQ(ItemNumberList().lastNumber(highest), 0);
    AcDbObjectId made;
    {
      // The ring is open for writing only inside this block, so that it is closed before its
      // diameter is read again through the id.
      OpenedObject<MoRcBarDefinitionRing> ring(id, AcDb::kForWrite);
      ASSERT_TRUE(ring);
      const AcGePoint3dArray moved = Points({AcGePoint3d(-newDiameter / 2, 0, 0), AcGePoint3d(newDiameter / 2, 0, 0)});
      EXPECT_EQ(ring->reshapeVerticesWorker(moved, AcDbObjectId(), c.mode, &made, nullptr), c.status);
    }
    // When a new ring is made, the original has to keep its old diameter.
    EXPECT_DOUBLE_EQ(ringDiameterOf(id), c.inPlace ? newDiameter : recipe.ringDiameter);
    if (c.status == status::kNewDefinitionMade) {
      ASSERT_FALSE(made.isNull());
      OpenedObject<MoRcBarDefinitionRing> copy(made, AcDb::kForRead);
      ASSERT_TRUE(copy);
      EXPECT_DOUBLE_EQ(copy->ringDiameter(), newDiameter);
      EXPECT_EQ(copy->value5(), 2.0 * kPi);
      int number = 0;
      copy->getItemNumber(number);
      EXPECT_EQ(number, highest + 1);
      // The new ring comes with its vertices already generated: 36 steps and the start for a full
      // turn.
      EXPECT_EQ(copy->vertexCount(), 37);
    }
  }
}

TEST_F(RingReshapeTest, UnmovedPointsChangeNothing) {
  auto ring = RingRecipe().make();
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  // The points lie 1000 apart, the present diameter, and the worker answers 25 for that. An empty
  // array is no unchanged shape but invalid input.
  EXPECT_EQ(ring->reshapeVerticesWorker(Points({AcGePoint3d(-500, 0, 0), AcGePoint3d(500, 0, 0)}), AcDbObjectId(), 0,
                                        nullptr, nullptr),
            static_cast<Acad::ErrorStatus>(25));
  // The same distance elsewhere is no change either.
  MoRcBarVertexArray turned;
  turned.append(new MoRcBarVertex(AcGePoint3d(0, -500, 0), AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0, 0));
  turned.append(new MoRcBarVertex(AcGePoint3d(0, 500, 0), AcGeVector3d(), 0.0, Adesk::kFalse, Adesk::kFalse, 0, 0));
  EXPECT_EQ(ring->reshapeTransformWorker(turned, AcDbObjectId(), 0, nullptr, nullptr),
            static_cast<Acad::ErrorStatus>(25));
  EXPECT_EQ(ring->reshapeVerticesWorker(AcGePoint3dArray(), AcDbObjectId(), 0, nullptr, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(ring->ringDiameter(), 1000.0);
}

struct WarningCase {
  const char* name;
  double barDiameter;
  double newRingDiameter;
  double minimalLength;
  int answer;
  Acad::ErrorStatus status;
};

TEST_F(RingReshapeTest, LengthWarningsAreAskedAndARefusalPutsTheRingBack) {
  // Bar diameter 0.012: 12 mm, whose stock length the concrete module gives as 12.
  const WarningCase cases[] = {
      {"too long, accepted", 0.012, 100.0, 0.0, IDYES, Acad::eOk},
      {"too long, refused", 0.012, 100.0, 0.0, IDNO, status::kRefusedOrUnavailable},
      {"too short, refused", 10.0, 400.0, 1e6, IDNO, status::kRefusedOrUnavailable},
      {"smaller than the bend, accepted", 10.0, 10.0, 0.0, IDYES, Acad::eOk},
      {"smaller than the bend, refused", 10.0, 10.0, 0.0, IDNO, status::kRefusedOrUnavailable},
  };
  int key = 0;
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the answers and message boxes of the case before, since the count at the end expects
    // exactly one question.
    cadhost::win::resetScriptsAndRecords();
    RingRecipe recipe;
    const std::wstring itemKey = std::to_wstring(++key);
    recipe.itemKey = itemKey.c_str();
    recipe.diameter = c.barDiameter;
    // A bar of 0.012 has a stock length of 12, so its rings start at diameters 2 and 3, with
    // lengths of about 6.3 and 9.4. Only the new diameter of 100, about 314 long, exceeds it.
    recipe.ringDiameter = (c.barDiameter < 1.0 ? 1.0 : 1000.0) + key;
    const AcDbObjectId id = post(recipe.make(), 1);
    // Set after posting and undone at the end of each pass, so the limit bears on the diameter
    // change alone.
    const MinimalBarLength minimal(c.minimalLength);
    // The answer has to be waiting before changeDiameter asks for it.
    cadhost::win::queueMessageBoxAnswer(c.answer);
    {
      OpenedObject<MoRcBarDefinitionRing> ring(id, AcDb::kForWrite);
      ASSERT_TRUE(ring);
      EXPECT_EQ(ring->changeDiameter(0, nullptr, c.newRingDiameter, nullptr), c.status);
      EXPECT_DOUBLE_EQ(ring->ringDiameter(), c.answer == IDYES ? c.newRingDiameter : recipe.ringDiameter);
      EXPECT_TRUE(AllFinite(ring->vertices()));
    }
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  }
}

// The three construction points are one on the radius, the centre and one at the height. The parts
// of 25 and 75 make a height of 100; raising it to 200 doubles both to 50 and 150, which keeps
// their proportion.
TEST_F(RingReshapeTest, SpringGripsChangeRadiusAndHeight) {
  auto spring = MakeSpring({{50.0, 25.0}, {100.0, 75.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  // The radius doubles, the height stays.
  EXPECT_EQ(spring->reshapeVerticesWorker(
                Points({AcGePoint3d(200, 0, 0), AcGePoint3d::kOrigin, AcGePoint3d(0, 0, 100)}), AcDbObjectId(), 0,
                nullptr, nullptr),
            Acad::eOk);
  EXPECT_EQ(spring->ringDiameter(), 400.0);
  EXPECT_EQ(spring->partLengths().at(0), 25.0);
  EXPECT_EQ(spring->partLengths().at(1), 75.0);
  // The height doubles: every part length with it.
  EXPECT_EQ(spring->reshapeVerticesWorker(
                Points({AcGePoint3d(200, 0, 0), AcGePoint3d::kOrigin, AcGePoint3d(0, 0, 200)}), AcDbObjectId(), 0,
                nullptr, nullptr),
            Acad::eOk);
  EXPECT_EQ(spring->partLengths().at(0), 50.0);
  EXPECT_EQ(spring->partLengths().at(1), 150.0);
  EXPECT_TRUE(spring->diameterVertices()->at(2)->point.isEqualTo(AcGePoint3d(0, 0, 200)));
  // A spring needs all three points; two, enough for a ring, are refused.
  EXPECT_EQ(spring->reshapeVerticesWorker(Points({AcGePoint3d(300, 0, 0), AcGePoint3d::kOrigin}), AcDbObjectId(), 0,
                                          nullptr, nullptr),
            Acad::eInvalidInput);
}

TEST_F(RingReshapeTest, SpringOnANewDefinitionKeepsItsParts) {
  const AcDbObjectId id = post(MakeSpring({{50.0, 100.0}}, 200.0, L"3"), 2);
  AcDbObjectId made;
  {
    OpenedObject<MoRcBarDefinitionSpring> spring(id, AcDb::kForWrite);
    ASSERT_TRUE(spring);
    // A spring takes its radius here, where a ring takes its diameter: 150 gives the copy a ring
    // diameter of 300. With two owners the original stays at 200.
    EXPECT_EQ(spring->changeDiameter(0, &made, 150.0, 100.0, nullptr), status::kNewDefinitionMade);
    EXPECT_EQ(spring->ringDiameter(), 200.0);
  }
  OpenedObject<MoRcBarDefinitionSpring> copy(made, AcDb::kForRead);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->ringDiameter(), 300.0);
  EXPECT_EQ(copy->pitchCount(), 1);
  // 100 / 50 = 2 turns of 36 steps each, plus the starting vertex, make 73.
  EXPECT_EQ(copy->vertexCount(), 73);
}

}  // namespace
}  // namespace variants_test
