// The bar cut's walk over its drawn segments and the finish step that brings a computed chain
// into the view: cuts arranged directly, no drawing needed.
#include <gtest/gtest.h>

#include <vector>

#include "common/state/ProcessState.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/RecomputeState.h"
#include "src/common/units/SettingsStandIn.h"
#include "support/BarCutTestAccess.h"

namespace cut_segments_test {

using Access = BarCutTestAccess;

// What one call of segmentAt gave. The index is the value after the call, which is where the next
// call starts.
struct Answer {
  Acad::ErrorStatus status;
  AcGePoint3d first;
  AcGePoint3d second;
  int index;
};

// Walks from index 0 until 20092 (at most ten steps) and collects every answer but the last.
std::vector<Answer> Walk(const MoRcBarCut& cut, AcGeVector3d* lastDirection = nullptr) {
  std::vector<Answer> answers;
  int index = 0;
  // A value no segment here produces, so a walk that leaves the direction unwritten can be
  // recognised by it.
  AcGeVector3d direction(7.0, 7.0, 7.0);
  // The limit stops a walk whose index does not advance, so such a failure shows as a wrong count
  // and not as a hang.
  for (int step = 0; step < 10; ++step) {
    // New points in every step, so an answer cannot pass with coordinates left over from the step
    // before.
    AcGePoint3d points[2];
    const Acad::ErrorStatus status = cut.segmentAt(points, direction, index, false);
    if (status == status::kRefusedOrUnavailable) break;
    answers.push_back({status, points[0], points[1], index});
  }
  if (lastDirection != nullptr) *lastDirection = direction;
  return answers;
}

void AddChain(MoRcBarCut& cut, const std::vector<std::pair<AcGePoint3d, bool>>& vertices) {
  for (const auto& [point, zone] : vertices) Access::viewVertices(cut).append(Access::NewVertex(point, zone));
}

class SegmentWalkTest : public ::testing::Test {
 protected:
  // The finish step reads whether the last recompute was spatial from state shared by the process,
  // so each test starts from a reset one.
  void SetUp() override { ResetProcessState(); }
  MoRcBarCut cut_;
};

TEST_F(SegmentWalkTest, LineModeZeroAnswersEachCrossingPointAsASinglePoint) {
  Access::lineMode(cut_) = 0;
  for (double x : {1.0, 2.0, 3.0}) Access::crossingPoints(cut_).append(AcGePoint3d(x, 5.0, 9.0));
  AcGeVector3d direction;
  const auto answers = Walk(cut_, &direction);
  ASSERT_EQ(answers.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(answers[i].status, status::kSinglePoint);
    // The points went in with z = 9 and come out with z = 0: the walk answers in the plane of the
    // view.
    EXPECT_EQ(answers[i].first, AcGePoint3d(i + 1.0, 5.0, 0.0));
    EXPECT_EQ(answers[i].second, answers[i].first);
  }
  EXPECT_EQ(direction, AcGeVector3d(7.0, 7.0, 7.0));  // a single point leaves the direction
}

// The same stored segment comes back for index 0, 1 and 2. Two crossing points therefore give
// three answers, and the fourth call refuses. The stored z of 4 is dropped to 0.
TEST_F(SegmentWalkTest, StoredEdgeOnSegmentIsAnsweredOncePerCrossingPointAndOnceMore) {
  Access::lineMode(cut_) = 2;
  Access::endPointsValid(cut_) = true;
  Access::endPoints(cut_)[0] = AcGePoint3d(0.0, 0.0, 4.0);
  Access::endPoints(cut_)[1] = AcGePoint3d(10.0, 0.0, 4.0);
  Access::drawnWidth(cut_) = 4.0;
  Access::crossingPoints(cut_).append(AcGePoint3d(1.0, 0.0, 0.0));
  Access::crossingPoints(cut_).append(AcGePoint3d(2.0, 0.0, 0.0));
  AcGeVector3d direction;
  const auto answers = Walk(cut_, &direction);
  ASSERT_EQ(answers.size(), 3u);
  for (const Answer& answer : answers) {
    EXPECT_EQ(answer.status, Acad::eOk);
    EXPECT_EQ(answer.first, AcGePoint3d(0.0, 0.0, 0.0));
    EXPECT_EQ(answer.second, AcGePoint3d(10.0, 0.0, 0.0));
  }
  EXPECT_EQ(direction, AcGeVector3d(2.0, 0.0, 0.0));  // unit vector x drawnWidth / 2
}

TEST_F(SegmentWalkTest, ZoneRunsOfTheDrawnChain) {
  struct Case {
    const char* name;
    std::vector<std::pair<AcGePoint3d, bool>> chain;
    std::vector<Answer> expected;
  };
  // In the run of four, the diagonals (0,0)-(3,3) and (3,0)-(0,3) are equally long, about 4.24,
  // and the one met first is answered. The index becomes 4, just past vertices 0 to 3. The next
  // call skips vertex 4, which is outside the zone, takes vertices 5 and 6, and ends at 7.
  const std::vector<Case> cases = {
      {"zone flags all 0", {{{0, 0, 0}, false}, {{5, 0, 0}, false}, {{9, 0, 0}, false}}, {}},
      // A run of four vertices: the pair farthest apart is (0,0)-(3,0) and (0,0)-(0,3)... the
      // first of the equal pairs wins; the next call starts after the run.
      {"run of four with ties",
       {{{0, 0, 0}, true}, {{3, 0, 0}, true}, {{0, 3, 0}, true}, {{3, 3, 0}, true},
        {{50, 0, 0}, false}, {{60, 0, 0}, true}, {{70, 0, 0}, true}},
       {{Acad::eOk, {0, 0, 0}, {3, 3, 0}, 4}, {Acad::eOk, {60, 0, 0}, {70, 0, 0}, 7}}},
      {"ties keep the first pair",
       {{{0, 0, 0}, true}, {{4, 0, 0}, true}, {{4, 4, 0}, true}, {{0, 4, 0}, false}},
       {{Acad::eOk, {0, 0, 0}, {4, 4, 0}, 3}}},
      {"coincident ends are a single point",
       {{{2, 2, 1}, true}, {{2, 2, 1.000001}, true}, {{2, 2, 5}, false}},
       {{status::kSinglePoint, {2, 2, 0}, {2, 2, 0}, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcBarCut cut;
    Access::lineMode(cut) = 1;
    AddChain(cut, c.chain);
    const auto answers = Walk(cut);
    // Checked before the loop, which indexes both lists by the same position.
    ASSERT_EQ(answers.size(), c.expected.size());
    for (size_t i = 0; i < answers.size(); ++i) {
      EXPECT_EQ(answers[i].status, c.expected[i].status);
      EXPECT_EQ(answers[i].first, c.expected[i].first);
      EXPECT_EQ(answers[i].second, c.expected[i].second);
      EXPECT_EQ(answers[i].index, c.expected[i].index);
    }
  }
}

// The last argument asks for the whole chain, so zone flags that are all off do not matter here.
// The same flags give no segment in the walk by zone runs. The index ends at 3, the number of
// vertices, and the next call refuses.
TEST_F(SegmentWalkTest, WholeChainTakesEveryVertexFromTheIndex) {
  Access::lineMode(cut_) = 1;
  AddChain(cut_, {{{0, 0, 0}, false}, {{1, 0, 0}, false}, {{9, 0, 0}, false}});
  AcGePoint3d points[2];
  AcGeVector3d direction;
  int index = 0;
  EXPECT_EQ(cut_.segmentAt(points, direction, index, true), Acad::eOk);
  EXPECT_EQ(points[0], AcGePoint3d(0, 0, 0));
  EXPECT_EQ(points[1], AcGePoint3d(9, 0, 0));
  EXPECT_EQ(index, 3);
  EXPECT_EQ(cut_.segmentAt(points, direction, index, true), status::kRefusedOrUnavailable);
}

TEST_F(SegmentWalkTest, FinishStepScalesTheWidthAndMovesTheChainIntoTheView) {
  units_testing::SettingsStandIn settings;
  ASSERT_TRUE(settings.loaded());
  settings.reset();
  // Unit factors of 1 leave the scale matrix as the only thing that changes the width.
  settings.setUnits(1.0, 1.0, 1.0, 0);
  Access::diameter(cut_) = 12.0;
  Access::scaleMatrix(cut_) = AcGeMatrix3d::scaling(0.5);
  Access::viewMatrix(cut_) = AcGeMatrix3d::translation(AcGeVector3d(100.0, 0.0, 0.0));
  Access::lineMode(cut_) = 1;
  AddChain(cut_, {{{0, 0, 0}, true}, {{10, 0, 0}, true}});
  Access::crossingPoints(cut_).append(AcGePoint3d(5.0, 0.0, 0.0));
  // Set beforehand so that the check below shows the finish step clearing it.
  Access::erasedByView(cut_) = true;
  cut_.finishRecompute();
  EXPECT_DOUBLE_EQ(Access::drawnWidth(cut_), 6.0);  // 12 x 0.5 x unit factor 1
  EXPECT_TRUE(Access::computed(cut_));
  EXPECT_FALSE(Access::erasedByView(cut_));
  // Only the view matrix moves the points: 10 becomes 110 and the crossing point 5 becomes 105.
  // The scale of 0.5 acts on the width and does not shrink the chain again.
  EXPECT_EQ(Access::viewVertices(cut_).at(1)->secondPoint, AcGePoint3d(110.0, 0.0, 0.0));
  EXPECT_EQ(Access::crossingPoints(cut_)[0], AcGePoint3d(105.0, 0.0, 0.0));
  settings.reset();
}

// An arc arrives as start, middle and end vertex and leaves as start and end with a bulge, the
// tangent of a quarter of its angle. For the half circle that is tan(45 degrees) = 1, positive as
// it runs counter-clockwise.
TEST_F(SegmentWalkTest, FinishStepTurnsArcsIntoBulges) {
  struct Case {
    const char* name;
    bool spatial;
    bool middleInZone;
    int length;
    bool arcStart;
    double bulge;
  };
  // Dropping the middle vertex takes the chain from 4 to 3. A plane bar converts even with its
  // middle outside the zone. A spatial bar does not: it keeps all 4 vertices and loses its arc
  // mark.
  const Case cases[] = {
      {"plane bar", false, false, 3, true, 1.0},
      {"spatial bar, middle in the zone", true, true, 3, true, 1.0},
      {"spatial bar, middle outside: left straight", true, false, 4, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoRcBarCut cut;
    // A half circle from (-1,0) through (0,-1) to (1,0), counter-clockwise, then a straight piece.
    Access::viewVertices(cut).append(Access::NewVertex({-1, 0, 0}, true, true, 2.5));
    Access::viewVertices(cut).append(Access::NewVertex({0, -1, 0}, c.middleInZone));
    Access::viewVertices(cut).append(Access::NewVertex({1, 0, 0}, true, false, 2.5));
    Access::viewVertices(cut).append(Access::NewVertex({1, 5, 0}, true));
    // This is process state and not a member of the cut, so it has to be set for each case before
    // the finish step runs.
    SetLastRecomputeSpatial(c.spatial);
    cut.finishRecompute();
    const MoRcBarVertexArray& chain = Access::viewVertices(cut);
    ASSERT_EQ(chain.length(), c.length);
    EXPECT_EQ(chain.at(0)->arcStart != 0, c.arcStart);
    EXPECT_NEAR(chain.at(0)->halfBend, c.bulge, 1e-12);
    EXPECT_EQ(chain.at(1)->halfBend, 0.0);  // a straight segment carries no bulge
  }
}

TEST_F(SegmentWalkTest, TransformDrawnGeometryMovesStoredEndsOnlyWhenLineModeTwoHasThem) {
  Access::endPoints(cut_)[0] = AcGePoint3d(1.0, 0.0, 0.0);
  Access::lineMode(cut_) = 1;
  Access::endPointsValid(cut_) = true;
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(0.0, 3.0, 0.0));
  // The call succeeds but leaves the stored ends alone: in line mode 1 they are not used, even
  // when marked valid.
  EXPECT_EQ(cut_.transformDrawnGeometry(shift), Acad::eOk);
  EXPECT_EQ(Access::endPoints(cut_)[0], AcGePoint3d(1.0, 0.0, 0.0));
  Access::lineMode(cut_) = 2;
  cut_.transformDrawnGeometry(shift);
  EXPECT_EQ(Access::endPoints(cut_)[0], AcGePoint3d(1.0, 3.0, 0.0));
  // The last end was never set and starts at the origin, so reaching (0,3,0) shows that the shift
  // covers it as well. A y of 3 and not 6 also confirms that the first call moved nothing.
  EXPECT_EQ(Access::endPoints(cut_)[3], AcGePoint3d(0.0, 3.0, 0.0));
}

}  // namespace cut_segments_test
