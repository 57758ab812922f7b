// The row split tests' drawing: straight or bent rows in model space owned by a formwork cut (the
// explode tests' drawing), what a split answered, where every bar stood before and after it, and
// an owner cut that refuses postings.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "src/concrete/bar/row/explode/RowExplodeFixture.h"

namespace row_split_test {

using row_explode_test::RowShape;

// Ten gaps of 100 along X, bars at 25, 125, …, 1025.
inline const RowShape kTenGaps = {{AcGePoint3d(0, 0, 0), AcGePoint3d(1050, 0, 0)}, {10, 100}, 25, 25};
// Two bars, at 25 and 125.
inline const RowShape kOneGap = {{AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0)}, {1, 100}, 25, 25};

// What a split answered.
struct Split {
  bool done = false;
  AcDbObjectId newRow;
  AcDbObjectId firstBar;
  AcDbObjectId secondBar;
};

// Where one bar stands: its placement's origin and X axis.
struct BarPlacement {
  AcGePoint3d origin;
  AcGeVector3d x;
};

// An owner cut that posts the first `accepted` entities and refuses every later one.
class RefusingOwnerCut : public MoRcFormworkCut {
 public:
  explicit RefusingOwnerCut(int accepted = 0) : accepted_(accepted) {}
  Acad::ErrorStatus addNewBarReference(AcDbEntity* entity, AcDbObjectId& id) override {
    if (accepted_ <= 0) return Acad::eOutOfMemory;
    --accepted_;
    return MoRcFormworkCut::addNewBarReference(entity, id);
  }

 private:
  int accepted_;
};

class RowSplitTest : public row_explode_test::RowExplodeTest {
 protected:
  // A formwork cut of a new formwork that posts `accepted` entities, then refuses.
  AcDbObjectId addRefusingOwnerCut(int accepted) {
    auto* refusing = new RefusingOwnerCut(accepted);
    refusing->setFormworkId(addFormwork());
    return appendToModelSpace(refusing);
  }

  // The placements of every bar the entity places: each bar of a row, or a single bar's own.
  static std::vector<BarPlacement> placementsOf(AcDbObjectId id) {
    std::vector<BarPlacement> placements;
    OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
    EXPECT_TRUE(bar);
    if (!bar) return placements;
    if (const auto* row = MoRcBarRowReference::cast(bar.get()); row != nullptr) {
      for (int i = 0; i < row->barCount(1); ++i) {
        BarPlacement placement;
        AcGeMatrix3d matrix;
        AcGeVector3d y, z;
        EXPECT_EQ(row->placementMatrix(i, matrix, &placement.origin, &placement.x, &y, &z), Acad::eOk) << i;
        placements.push_back(placement);
      }
      return placements;
    }
    BarPlacement placement;
    AcGeVector3d y, z;
    bar->position(placement.origin, -1);
    bar->getAxes(placement.x, y, z, -1);
    placements.push_back(placement);
    return placements;
  }

  // Every bar stands where it stood, turned as it was, in bar order.
  static void expectSamePlacements(const std::vector<BarPlacement>& before, const std::vector<BarPlacement>& after) {
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
      EXPECT_LT(after[i].origin.distanceTo(before[i].origin), 1e-6) << "bar " << i;
      EXPECT_TRUE(after[i].x.normal().isEqualTo(before[i].x.normal(), AcGeTol(1e-9, 1e-9))) << "bar " << i;
    }
  }

  // Whether the formwork cut lists the entity.
  static bool lists(AcDbObjectId cut, AcDbObjectId id) {
    const std::vector<AcDbObjectId> listed = listedBy(cut);
    return std::find(listed.begin(), listed.end(), id) != listed.end();
  }
};

}  // namespace row_split_test
