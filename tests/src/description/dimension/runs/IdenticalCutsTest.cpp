// Gathering identical cuts: the row cuts of one cut view lying exactly over the first cut of a
// row dimension join it, one cut per placed bar stays; the index of the view's row cuts gathers
// what reading the view gathers; and the coincidence of two segments over its truth table.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/DbHostChecks.h"
#include "src/description/dimension/DimensionTestSupport.h"

namespace identical_cuts_test {

using dimension_test::DimensionRecord;
using dimension_test::DimensionTest;

using Systems = std::vector<std::optional<AcGeMatrix3d>>;

AcGeMatrix3d At(double x, double y) { return AcGeMatrix3d::translation(AcGeVector3d(x, y, 0.0)); }

// Three bars 100 apart along Y, each along X; one of them moved by `shift`.
Systems ThreeBars(int moved = -1, AcGeVector3d shift = AcGeVector3d()) {
  Systems systems;
  for (int i = 0; i < 3; ++i) systems.emplace_back(At(0.0, 100.0 * i) * AcGeMatrix3d::translation(i == moved ? shift : AcGeVector3d()));
  return systems;
}

class IdenticalCutsTest : public DimensionTest {
 protected:
  void SetUp() override {
    DimensionTest::SetUp();
    settings_.setUnits(1.0, 1.0, 1.0, 3);
    const AcDbObjectId formwork = addFormwork();
    formworkCut_ = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    definition_ = addDefinition(21);
    otherDefinition_ = addDefinition(22);
  }
  // A row cut in the view with the systems; a new row of `definition` unless `row` is given.
  AcDbObjectId rowCut(AcDbObjectId definition, const Systems& systems, AcDbObjectId row = AcDbObjectId::kNull) {
    if (row.isNull()) row = addBarRow(definition, formworkCut_, static_cast<int>(systems.size()));
    lastRow_ = row;
    const AcDbObjectId cut = addRowCut(view_, row, static_cast<int>(systems.size()));
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    std::vector<AcGeMatrix3d> copies;
    copies.reserve(systems.size());
    AcArray<AcGeMatrix3d*> pointers;
    for (const auto& system : systems) {
      copies.push_back(system.value_or(AcGeMatrix3d::kIdentity));
      pointers.append(system ? &copies.back() : nullptr);
    }
    opened->setPositionSystems(pointers);
    return cut;
  }
  static std::unique_ptr<DimensionRecord> rowDimension(const AcDbObjectIdArray& cuts, bool isRow = true) {
    auto dimension = std::make_unique<DimensionRecord>();
    RunsOf(*dimension).cutIds = cuts;
    RunsOf(*dimension).isRow = isRow;
    RunsOf(*dimension).uniformBars = true;
    RunsOf(*dimension).firstIndex = 0;
    RunsOf(*dimension).lastIndex = 2;
    return dimension;
  }
  static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids) array.append(id);
    return array;
  }

  AcDbObjectId formworkCut_;
  AcDbObjectId view_;
  AcDbObjectId definition_;
  AcDbObjectId otherDefinition_;
  AcDbObjectId lastRow_;
};

TEST_F(IdenticalCutsTest, CutsLyingOnTheFirstJoinIt) {
  enum class Candidate { kOwnRow, kOtherDefinition, kSameRow };
  const struct {
    const char* name;
    Systems first;
    Systems candidate;
    Candidate kind;
    bool isRow;
    bool joins;
  } cases[] = {
      {"the same bars on top", ThreeBars(), ThreeBars(), Candidate::kOwnRow, true, true},
      {"one bar along its axis by 0.03", ThreeBars(), ThreeBars(1, AcGeVector3d(0.03, 0, 0)), Candidate::kOwnRow, true,
       true},
      {"one bar along its axis by 0.05", ThreeBars(), ThreeBars(1, AcGeVector3d(0.05, 0, 0)), Candidate::kOwnRow, true,
       false},
      {"one bar across its axis", ThreeBars(), ThreeBars(2, AcGeVector3d(0, 0.01, 0)), Candidate::kOwnRow, true,
       false},
      {"another definition", ThreeBars(), ThreeBars(), Candidate::kOtherDefinition, true, false},
      {"fewer positions", ThreeBars(), Systems{At(0, 0), At(0, 100)}, Candidate::kOwnRow, true, false},
      {"a system missing in one of them", ThreeBars(), Systems{At(0, 0), std::nullopt, At(0, 200)},
       Candidate::kOwnRow, true, false},
      {"no systems in either", Systems(3), Systems(3), Candidate::kOwnRow, true, true},
      {"a second cut of the same row", ThreeBars(), ThreeBars(), Candidate::kSameRow, true, false},
      {"separate cuts", ThreeBars(), ThreeBars(), Candidate::kOwnRow, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId first = rowCut(definition_, c.first);
    const AcDbObjectId firstRow = lastRow_;
    const AcDbObjectId candidate =
        c.kind == Candidate::kOtherDefinition ? rowCut(otherDefinition_, c.candidate)
                                              : rowCut(definition_, c.candidate,
                                                       c.kind == Candidate::kSameRow ? firstRow : AcDbObjectId::kNull);
    auto dimension = rowDimension(Ids({first}), c.isRow);
    dimension->gatherIdenticalCuts();
    const AcDbObjectIdArray expected = c.joins ? Ids({first, candidate}) : Ids({first});
    EXPECT_EQ(RunsOf(*dimension).cutIds, expected);
    // Once more: the list stays as it is.
    dimension->gatherIdenticalCuts();
    EXPECT_EQ(RunsOf(*dimension).cutIds, expected);
    // Each case's cuts leave the view for the next case.
    for (const AcDbObjectId& id : {first, candidate}) {
      OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
      ASSERT_TRUE(entity);
      ASSERT_EQ(entity->erase(), Acad::eOk);
    }
  }
}

TEST_F(IdenticalCutsTest, OneCutPerPlacedBarKeepsTheOrder) {
  const AcDbObjectId first = rowCut(definition_, ThreeBars());
  const AcDbObjectId firstRow = lastRow_;
  const AcDbObjectId sameRow = rowCut(definition_, ThreeBars(2, AcGeVector3d(0, 500, 0)), firstRow);
  const AcDbObjectId heldElsewhere = rowCut(otherDefinition_, ThreeBars());
  const AcDbObjectId erased = rowCut(otherDefinition_, ThreeBars());
  {
    OpenedObject<AcDbEntity> entity(erased, AcDb::kForWrite);
    ASSERT_TRUE(entity);
    ASSERT_EQ(entity->erase(), Acad::eOk);
  }
  const AcDbObjectId later = rowCut(otherDefinition_, ThreeBars());
  cadhost::db::injectOpenStatus(heldElsewhere, Acad::eWasOpenForWrite);
  // The view is no bar cut: dropped; a cut held elsewhere keeps its place; an erased cut and a
  // second cut of the first row go.
  auto dimension = rowDimension(Ids({first, view_, heldElsewhere, sameRow, erased, later}));
  dimension->gatherIdenticalCuts();
  cadhost::db::clearInjectedOpenStatuses();
  EXPECT_EQ(RunsOf(*dimension).cutIds, Ids({first, heldElsewhere, later}));
}

TEST_F(IdenticalCutsTest, ARowDimensionGathersWhenItIsSetUp) {
  const AcDbObjectId first = rowCut(definition_, ThreeBars());
  const AcDbObjectId onTop = rowCut(definition_, ThreeBars());
  MoShBarRowDimension dimension({.isRow = true, .uniformBars = true, .cutIds = Ids({first}), .first = 0, .last = 2});
  AcDbObjectIdArray cuts;
  dimension.cutIds(cuts);
  EXPECT_EQ(cuts, Ids({first, onTop}));
}

// Random views of row cuts of two definitions, two or three positions each, on a few lines,
// shifted along them by nothing, by less and by more than the real-length tolerance or far,
// some turned end for end, some positions without a system: for every cut as the first, the
// index gathers the cuts that reading every cut of the view gathers, in the same order.
TEST_F(IdenticalCutsTest, TheIndexGathersWhatReadingTheViewGathers) {
  using Source = MoShBarRowDimension::IdenticalCutSource;
  std::mt19937 random(65);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const double shifts[] = {0.0, 0.0, 0.03, 0.05, 400.0};
  for (int drawing = 0; drawing < 3; ++drawing) {
    SCOPED_TRACE(drawing);
    std::vector<AcDbObjectId> cuts;
    for (int i = 0; i < 40; ++i) {
      Systems systems;
      const int positions = 2 + pick(2);
      for (int k = 0; k < positions; ++k) {
        if (pick(8) == 0) {
          systems.emplace_back(std::nullopt);
          continue;
        }
        AcGeMatrix3d system = At(shifts[pick(5)], 100.0 * (k + pick(2)));
        if (pick(4) == 0) system = system * AcGeMatrix3d::rotation(M_PI, AcGeVector3d::kZAxis);
        systems.emplace_back(system);
      }
      cuts.push_back(rowCut(pick(3) == 0 ? otherDefinition_ : definition_, systems));
    }
    int joined = 0;
    for (const AcDbObjectId& first : cuts) {
      auto indexed = rowDimension(Ids({first}));
      auto direct = rowDimension(Ids({first}));
      indexed->gatherIdenticalCuts(Source::kIndex);
      direct->gatherIdenticalCuts(Source::kDirect);
      EXPECT_EQ(RunsOf(*indexed).cutIds, RunsOf(*direct).cutIds);
      joined += RunsOf(*direct).cutIds.length() - 1;
    }
    EXPECT_GT(joined, 0) << "the drawing has cuts on top of each other";
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
      ASSERT_TRUE(entity);
      ASSERT_EQ(entity->erase(), Acad::eOk);
    }
  }
}

// The index of a view is read once and then follows the edits: random views as above, edited
// one step at a time (a cut's positions placed anew, a cut erased or brought back, a new cut
// listed of either definition): after each step the index gathers what
// reading every cut of the view gathers, for a few cuts as the first.
TEST_F(IdenticalCutsTest, TheIndexFollowsEditsOfTheView) {
  using Source = MoShBarRowDimension::IdenticalCutSource;
  std::mt19937 random(6502);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const double shifts[] = {0.0, 0.0, 0.03, 0.05, 400.0};
  const auto randomSystems = [&](int positions) {
    Systems systems;
    for (int k = 0; k < positions; ++k) {
      if (pick(8) == 0) {
        systems.emplace_back(std::nullopt);
        continue;
      }
      systems.emplace_back(At(shifts[pick(5)], 100.0 * (k + pick(2))));
    }
    return systems;
  };
  std::vector<AcDbObjectId> cuts;
  std::vector<int> positions;
  for (int i = 0; i < 30; ++i) {
    positions.push_back(2 + pick(2));
    cuts.push_back(rowCut(pick(3) == 0 ? otherDefinition_ : definition_, randomSystems(positions.back())));
  }
  const auto compare = [&]() {
    for (int n = 0; n < 6; ++n) {
      const AcDbObjectId first = cuts[static_cast<std::size_t>(pick(static_cast<int>(cuts.size())))];
      if (first.isErased()) continue;
      auto indexed = rowDimension(Ids({first}));
      auto direct = rowDimension(Ids({first}));
      indexed->gatherIdenticalCuts(Source::kIndex);
      direct->gatherIdenticalCuts(Source::kDirect);
      EXPECT_EQ(RunsOf(*indexed).cutIds, RunsOf(*direct).cutIds);
    }
  };
  compare();
  int joined = 0;
  for (int step = 0; step < 80; ++step) {
    SCOPED_TRACE(step);
    const std::size_t at = static_cast<std::size_t>(pick(static_cast<int>(cuts.size())));
    switch (pick(3)) {
      case 0: {  // placed anew
        OpenedObject<MoRcBarRowCut> cut(cuts[at], AcDb::kForWrite);
        if (!cut) break;
        const Systems systems = randomSystems(positions[at]);
        std::vector<AcGeMatrix3d> copies;
        copies.reserve(systems.size());
        AcArray<AcGeMatrix3d*> pointers;
        for (const auto& system : systems) {
          copies.push_back(system.value_or(AcGeMatrix3d::kIdentity));
          pointers.append(system ? &copies.back() : nullptr);
        }
        cut->setPositionSystems(pointers);
        break;
      }
      case 1: {  // erased, or brought back
        OpenedObject<AcDbEntity> cut(cuts[at], AcDb::kForWrite, /*openErased=*/true);
        if (cut) {
          EXPECT_EQ(cut->erase(!cut->isErased()), Acad::eOk);
        }
        break;
      }
      default:  // a new cut listed
        positions.push_back(2 + pick(2));
        cuts.push_back(rowCut(pick(2) == 0 ? otherDefinition_ : definition_, randomSystems(positions.back())));
        break;
    }
    compare();
    for (const AcDbObjectId& first : {cuts.front(), cuts.back()}) {
      if (first.isErased()) continue;
      auto direct = rowDimension(Ids({first}));
      direct->gatherIdenticalCuts(Source::kDirect);
      joined += RunsOf(*direct).cutIds.length() - 1;
    }
  }
  EXPECT_GT(joined, 0) << "the edits put cuts on top of each other";
}

TEST_F(IdenticalCutsTest, SegmentsCoincideOverTheTruthTable) {
  // Segment A from (0, 0) to (10, 0); "near" is below 0.040001 in real length.
  const AcGePoint3d a1(0, 0, 0);
  const AcGePoint3d a2(10, 0, 0);
  const struct {
    const char* name;
    AcGePoint3d b1;
    AcGePoint3d b2;
    bool coincide;
  } cases[] = {
      {"equal", a1, a2, true},
      {"equal, reversed", a2, a1, true},
      {"A inside B", AcGePoint3d(-1, 0, 0), AcGePoint3d(11, 0, 0), true},
      {"a1 on B, a2 near b2", AcGePoint3d(-1, 0, 0), AcGePoint3d(9.97, 0, 0), true},
      {"a1 on B, a2 far from b2", AcGePoint3d(-1, 0, 0), AcGePoint3d(9.9, 0, 0), false},
      {"a2 on B, a1 near b1", AcGePoint3d(0.03, 0, 0), AcGePoint3d(11, 0, 0), true},
      {"a2 on B, a1 far from b1", AcGePoint3d(0.1, 0, 0), AcGePoint3d(11, 0, 0), false},
      {"B inside A", AcGePoint3d(1, 0, 0), AcGePoint3d(9, 0, 0), true},
      // A B that leaves A's line is not codirectional with A, so its ends are exchanged first.
      {"from inside A off its line", AcGePoint3d(1, 0, 0), AcGePoint3d(10.02, 0.02, 0), false},
      {"from off A's line into it", AcGePoint3d(-0.02, 0.02, 0), AcGePoint3d(9, 0, 0), false},
      {"from off A's line into it, reversed: a1 near b1", AcGePoint3d(9, 0, 0), AcGePoint3d(-0.02, 0.02, 0), true},
      {"apart", AcGePoint3d(20, 0, 0), AcGePoint3d(30, 0, 0), false},
      {"across", AcGePoint3d(5, -5, 0), AcGePoint3d(5, 5, 0), false},
  };
  DimensionRecord dimension;
  LineOf(dimension).lengthScale = 1.0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dimension.segmentsCoincide(a1, a2, c.b1, c.b2), c.coincide);
  }
  // Near is measured in real lengths: a length scale of 2 doubles the gap.
  LineOf(dimension).lengthScale = 2.0;
  EXPECT_FALSE(dimension.segmentsCoincide(a1, a2, AcGePoint3d(-1, 0, 0), AcGePoint3d(9.97, 0, 0)));
}

}  // namespace identical_cuts_test
