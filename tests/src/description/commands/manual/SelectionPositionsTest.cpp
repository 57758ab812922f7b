// The positions a selection record gives a bar cut: every position with a system (no method),
// the bar nearest a pick, the bars inside a window or met by a crossing, the bars nearest the
// fence's points; another number, no cut, an unknown method, a malformed record and an open
// for write; a point off the drawing plane moved along its view direction onto z = 0.
#include <gtest/gtest.h>

#include <vector>

#include "concrete/cuts/MoRcBarRowCut.h"
#include "ge/AcGeMatrix3d.h"

#include <vector>

#include "base/AcDbResbuf.h"
#include "common/status/Status.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/manual/SelectionPositions.h"
#include "description/scout/BarCutScout.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace selection_positions_test {
namespace {

// A record in the host's form: RTLB, method, the entity, marker 0, then the method's part.
class Record {
 public:
  explicit Record(int method) { add(RTLB); add(RTSHORT, method); add(RTENAME); add(RTSHORT, 0); }
  ~Record() { acutRelRb(head_); }
  Record(const Record&) = delete;
  Record& operator=(const Record&) = delete;

  Record& add(int type, int value = 0) {
    resbuf* entry = acutNewRb(type);
    if (type == RTSHORT) entry->resval.rint = static_cast<short>(value);
    return append(entry);
  }
  Record& point(const AcGePoint3d& at, const AcGeVector3d* view = nullptr) {
    add(RTLB);
    add(RTSHORT, 0);
    append3d(at.x, at.y, at.z);
    if (view != nullptr) append3d(view->x, view->y, view->z);
    return add(RTLE);
  }
  const resbuf* head() const { return head_; }

 private:
  Record& append3d(double x, double y, double z) {
    resbuf* entry = acutNewRb(RT3DPOINT);
    entry->resval.rpoint[0] = x;
    entry->resval.rpoint[1] = y;
    entry->resval.rpoint[2] = z;
    return append(entry);
  }
  Record& append(resbuf* entry) {
    if (head_ == nullptr) {
      head_ = entry;
    } else {
      tail_->rbnext = entry;
    }
    tail_ = entry;
    return *this;
  }
  resbuf* head_ = nullptr;
  resbuf* tail_ = nullptr;
};

class SelectionPositions : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    row_ = addRowCut(addCutView(formwork), addBarRow(addDefinition(30), formworkCut, 3), 3);
    {
      // The row's bars 100 apart in the view, as its path places them.
      OpenedObject<MoRcBarRowCut> cut(row_, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      std::vector<AcGeMatrix3d> systems;
      for (int i = 0; i < 3; ++i) systems.push_back(AcGeMatrix3d::translation(AcGeVector3d(0, 100.0 * i, 0)));
      AcArray<AcGeMatrix3d*> pointers;
      for (AcGeMatrix3d& system : systems) pointers.append(&system);
      cut->setPositionSystems(pointers);
    }
    const CBarCutScout scout(row_);
    AcArray<Adesk::Int32> indices;
    scout.labelPoints(points_, &indices);
    ASSERT_EQ(points_.length(), 3);
  }
  std::vector<int> positionsOf(const Record& record, AcDbObjectId entity, const int* number,
                               Acad::ErrorStatus expected = Acad::eOk) {
    AcArray<int> positions;
    EXPECT_EQ(GetBarsFromRow(record.head(), entity, &positions, number), expected);
    return std::vector<int>(positions.begin(), positions.end());
  }
  // A square around the point, closed, as the host lists a window's corners.
  static void square(Record& record, const AcGePoint3d& centre, double half) {
    record.add(RTSHORT, -1).add(RTLE).add(RTLB).add(RTSHORT, -1);
    record.point(centre + AcGeVector3d(-half, -half, 0)).point(centre + AcGeVector3d(half, -half, 0));
    record.point(centre + AcGeVector3d(half, half, 0)).point(centre + AcGeVector3d(-half, half, 0));
    record.add(RTLE);
  }

  AcDbObjectId row_;
  AcGePoint3dArray points_;
};

TEST_F(SelectionPositions, EachSelectionMethodGivesTheBarsItMet) {
  const int number = 30;
  Record none(0);
  none.add(RTLE);
  EXPECT_EQ(positionsOf(none, row_, &number), (std::vector<int>{0, 1, 2}));

  Record pick(1);
  pick.point(points_[1]).add(RTLE);
  EXPECT_EQ(positionsOf(pick, row_, &number), (std::vector<int>{1}));

  Record window(2);
  square(window, points_[2], 1.0);
  EXPECT_EQ(positionsOf(window, row_, nullptr).size(), 0u) << "a window smaller than the bar holds none of it";

  Record crossing(3);
  square(crossing, points_[2], 1.0);
  EXPECT_EQ(positionsOf(crossing, row_, nullptr), (std::vector<int>{2}));

  Record fence(4);
  fence.point(points_[0]).point(points_[2]).add(RTLE);
  EXPECT_EQ(positionsOf(fence, row_, nullptr), (std::vector<int>{0, 2}));
}

TEST_F(SelectionPositions, OtherNumbersOtherEntitiesAndBadRecordsGiveNoPositions) {
  const int other = 31;
  Record none(0);
  none.add(RTLE);
  EXPECT_TRUE(positionsOf(none, row_, &other, status::kRefusedOrUnavailable).empty());
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(positionsOf(none, line, nullptr, status::kNothingDone).empty());
  EXPECT_EQ(positionsOf(none, cut_, nullptr), (std::vector<int>{-1})) << "a single cut";

  Record unknown(7);
  unknown.add(RTLE);
  EXPECT_TRUE(positionsOf(unknown, row_, nullptr, status::kRefusedOrUnavailable).empty());
  Record malformed(1);
  malformed.add(RTLE);
  EXPECT_TRUE(positionsOf(malformed, row_, nullptr, status::kRefusedOrUnavailable).empty());
  EXPECT_GE(BoxTexts().size(), 2u) << "the unknown method and the malformed record are named";

  OpenedObject<AcDbObject> held(row_, AcDb::kForWrite);
  EXPECT_EQ(positionsOf(none, row_, nullptr), (std::vector<int>{0, 1, 2})) << "read while held for write";
}

TEST_F(SelectionPositions, APointOffThePlaneMovesAlongItsViewDirection) {
  Record pick(1);
  const AcGeVector3d view(1, 0, 2);
  pick.point(AcGePoint3d(10, 5, 4), &view).add(RTLE);
  AcGePoint3d point;
  ASSERT_EQ(PickPointOf(pick.head(), point), Acad::eOk);
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(8, 5, 0)));
}

}  // namespace
}  // namespace selection_positions_test
