// A bar-row dimension transformed: moved, rotated or scaled alone by the host's commands it
// turns its offset direction and scales its offset, and carries its unselected descriptions
// about its first bar (a translation leaves them); a copied description loses its clone mark
// instead of moving, a folded scheme is flagged instead of moved. Its bars transformed under it
// (followTransform), it measures the offset again, keeps it under ROTATE, and stops at the first
// linked object that does not open.
#include <gtest/gtest.h>

#include <cmath>

#include "GripsTestSupport.h"
#include "support/LoadedModule.h"

namespace row_dimension_transform_test {

using grips_testing::GripDimension;
using grips_testing::GripsTest;
using grips_testing::Ids;
using grips_testing::kClose;

using FlagsProcedure = Adesk::Int32(const AcDbObject*);
using EditCountProcedure = int();
using EditAtProcedure = bool(int, int*, bool*, AcGeMatrix3d*, AcDbObjectId*);
using ClearEditsProcedure = void();

constexpr Adesk::Int32 kSchemeMovedFlag = 2;
constexpr int kTransformEdit = 4;

class RowDimensionTransform : public GripsTest {
 protected:
  // A dimension over positions 0..10 in model space, its line 100 above the bars, with a
  // linked description at (300, 400) whose leader ends on the row cut.
  struct Scene {
    AcDbObjectId dimension;
    AcDbObjectId description;
    AcGePoint3d firstBar;
  };
  Scene makeScene() {
    Scene scene;
    auto dimension = computedDimension({0, 4, 10});
    EXPECT_FALSE(LineOf(*dimension).barPoints.isEmpty());
    scene.firstBar = LineOf(*dimension).barPoints.isEmpty() ? AcGePoint3d() : LineOf(*dimension).barPoints[0];
    scene.dimension = append(std::move(dimension));
    scene.description = addDescription(rowCut_, AcGePoint3d(300, 400, 0));
    link(scene.dimension, scene.description);
    return scene;
  }

  static void setCloneMark(AcDbObjectId description, bool mark) {
    OpenedObject<MoShDescription> opened(description, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setIsClone(mark);
  }
  static bool cloneMark(AcDbObjectId description) {
    OpenedObject<MoShDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened && opened->isClone();
  }
  static std::pair<AcGeVector3d, double> offsetOf(AcDbObjectId dimension) {
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    EXPECT_TRUE(opened);
    if (!opened) return {};
    return {opened->offsetDirection(), LineOf(*opened).offsetDistance};
  }

  testing_support::LoadedModule summaryModule_{L"MoRcBarSummary.arx"};
  Adesk::Int32 summaryFlags(AcDbObjectId summary) const {
    auto* flags = summaryModule_.procedure<FlagsProcedure>("StandInSummaryFlags");
    EXPECT_NE(flags, nullptr);
    OpenedObject<AcDbObject> opened(summary, AcDb::kForRead);
    return flags != nullptr && opened ? flags(opened.get()) : -1;
  }
  // How many transforms the summaries received since the last clear.
  int summaryTransforms() const {
    auto* count = summaryModule_.procedure<EditCountProcedure>("StandInSummaryEditCount");
    auto* at = summaryModule_.procedure<EditAtProcedure>("StandInSummaryEditAt");
    EXPECT_TRUE(count != nullptr && at != nullptr);
    if (count == nullptr || at == nullptr) return -1;
    int transforms = 0;
    for (int i = 0; i < count(); ++i) {
      int kind = 0;
      if (at(i, &kind, nullptr, nullptr, nullptr) && kind == kTransformEdit) ++transforms;
    }
    return transforms;
  }
  void clearSummaryEdits() const {
    auto* clear = summaryModule_.procedure<ClearEditsProcedure>("StandInSummaryClearEdits");
    ASSERT_NE(clear, nullptr);
    clear();
  }
};

TEST_F(RowDimensionTransform, TransformedAloneItTurnsAndScalesItsOffsetAndCarriesItsDescriptionsAboutItsFirstBar) {
  struct Case {
    const char* name;
    const wchar_t* command;
    std::vector<std::wstring> lines;
    AcGeVector3d direction;
    double distance;
    AcGeMatrix3d aboutOrigin;  // what the description undergoes about the first bar
  };
  const Case cases[] = {
      {"MOVE keeps both; a translation leaves the descriptions", L"MOVE", {L"0,0", L"10,4"},
       AcGeVector3d::kYAxis, 100.0, AcGeMatrix3d()},
      {"SCALE 2 doubles the offset; the descriptions are carried rigidly", L"SCALE", {L"0,0", L"2"},
       AcGeVector3d::kYAxis, 200.0, AcGeMatrix3d()},
      {"ROTATE turns the direction, keeps the offset", L"ROTATE", {L"0,0", L"90"}, -AcGeVector3d::kXAxis, 100.0,
       AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    runOn(c.command, {scene.dimension}, c.lines);
    const auto [direction, distance] = offsetOf(scene.dimension);
    EXPECT_TRUE(direction.isEqualTo(c.direction, kClose)) << direction.x << " " << direction.y;
    EXPECT_NEAR(distance, c.distance, 1e-9);
    const AcGeMatrix3d about = AcGeMatrix3d::translation(scene.firstBar.asVector()) * c.aboutOrigin *
                               AcGeMatrix3d::translation(-scene.firstBar.asVector());
    const AcGePoint3d expected = AcGePoint3d(300, 400, 0).transformBy(about);
    EXPECT_TRUE(positionOf(scene.description).isEqualTo(expected, kClose))
        << positionOf(scene.description).x << " " << positionOf(scene.description).y;
  }
}

// The copies of a clone carry the mark: the first transform through the dimension clears it
// and leaves the copy where it is; the next one moves it.
TEST_F(RowDimensionTransform, ADescriptionWithTheCloneMarkLosesItInsteadOfMoving) {
  const Scene scene = makeScene();
  setCloneMark(scene.description, true);
  runOn(L"ROTATE", {scene.dimension}, {L"0,0", L"90"});
  EXPECT_FALSE(cloneMark(scene.description));
  EXPECT_TRUE(positionOf(scene.description).isEqualTo(AcGePoint3d(300, 400, 0), kClose));
  runOn(L"ROTATE", {scene.dimension}, {L"0,0", L"90"});
  EXPECT_FALSE(positionOf(scene.description).isEqualTo(AcGePoint3d(300, 400, 0), kClose));
}

// A folded scheme is the bar-summary module's: the dimension flags it (flag 2) and never
// transforms it; a selected scheme is the command's.
TEST_F(RowDimensionTransform, AFoldedSchemeIsFlaggedInsteadOfTransformed) {
  struct Case {
    const char* name;
    bool schemeSelected;
    bool flagged;
    int transforms;
  };
  const Case cases[] = {{"the dimension alone", false, true, 0}, {"with its scheme", true, false, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    const AcDbObjectId scheme = addSummary();
    {
      OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForWrite);
      ASSERT_TRUE(dimension);
      dimension->addSchemeId(scheme);
    }
    clearSummaryEdits();
    std::vector<AcDbObjectId> picked = {scene.dimension};
    if (c.schemeSelected) picked.push_back(scheme);
    runOn(L"ROTATE", picked, {L"0,0", L"90"});
    EXPECT_EQ((summaryFlags(scheme) & kSchemeMovedFlag) != 0, c.flagged);
    EXPECT_EQ(summaryTransforms(), c.transforms);
  }
}

// followTransform: the offset measured again from the transformed first bar to the transformed
// line start along the unchanged direction; under ROTATE it stays. The unselected descriptions
// follow the first bar rigidly.
TEST_F(RowDimensionTransform, FollowingItsBarsItMeasuresTheOffsetAgainExceptUnderRotate) {
  const AcGeMatrix3d mirror = AcGeMatrix3d().setToMirroring(AcGeLine3d(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  struct Case {
    const char* name;
    const wchar_t* command;
    AcGeMatrix3d transform;
    double distance;
  };
  const Case cases[] = {
      {"a translation keeps it", L"MOVE", AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0)), 100.0},
      {"a scaling scales it", L"SCALE", AcGeMatrix3d::scaling(2.0), 200.0},
      {"a mirror turns its sign", L"MIRROR", mirror, -100.0},
      {"under ROTATE it stays", L"ROTATE", AcGeMatrix3d::rotation(M_PI / 2, AcGeVector3d::kZAxis), 100.0},
      {"a rotation under another command measures it along the old direction", L"MOVE",
       AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kZAxis), -100.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    const cadhost::ed::CommandScope command(c.command, Ids({rowCut_}));
    {
      OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForWrite);
      ASSERT_TRUE(dimension);
      EXPECT_EQ(dimension->followTransform(c.transform), Acad::eOk);
      EXPECT_NEAR(LineOf(*dimension).offsetDistance, c.distance, 1e-9);
      EXPECT_TRUE(dimension->offsetDirection().isEqualTo(AcGeVector3d::kYAxis));
    }
    // The description is carried rigidly with the first bar: it keeps its distance to it.
    const AcGePoint3d movedBar = AcGePoint3d(scene.firstBar).transformBy(c.transform);
    const AcGeVector3d before = AcGePoint3d(300, 400, 0) - scene.firstBar;
    const AcGeVector3d after = positionOf(scene.description) - movedBar;
    EXPECT_NEAR(after.length(), before.length(), 1e-6);
  }
}

// The descriptions and schemes are carried in order; the first that does not open ends the
// walk with its status, the ones after it stay.
TEST_F(RowDimensionTransform, FollowTransformStopsAtTheFirstLinkedObjectThatDoesNotOpen) {
  const Scene scene = makeScene();
  const AcDbObjectId erased = addDescription(rowCut_, AcGePoint3d(600, 400, 0));
  const AcDbObjectId last = addDescription(rowCut_, AcGePoint3d(900, 400, 0));
  link(scene.dimension, erased);
  link(scene.dimension, last);
  {
    OpenedObject<AcDbEntity> opened(erased, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  const cadhost::ed::CommandScope command(L"MOVE", Ids({rowCut_}));
  {
    OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForWrite);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->followTransform(AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0))), Acad::eWasErased);
  }
  EXPECT_TRUE(positionOf(scene.description).isEqualTo(AcGePoint3d(310, 404, 0), kClose));
  EXPECT_TRUE(positionOf(last).isEqualTo(AcGePoint3d(900, 400, 0), kClose));
}

}  // namespace row_dimension_transform_test
