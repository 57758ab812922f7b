// A row hears from its owner formwork cut (moved: it follows the cut's movement; outline grip
// moved or stretched: it fits itself to the changed lines and polylines) and from a bar cut (it
// takes the cut's entity properties), only through notices that carry a context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RowGeomDrawing.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/notices/ConcreteNotices.h"

namespace rowgeom_test {
namespace {

using RowOwnerNotices = RowGeomDrawing;
using fitting_test::ExpectPoints;

// The indices of the listed points among `points`, in the order listed.
AcDbIntArray IndicesOf(const AcGePoint3dArray& points, const std::vector<AcGePoint3d>& wanted) {
  AcDbIntArray indices;
  for (const AcGePoint3d& point : wanted) {
    for (int i = 0; i < points.length(); ++i) {
      if (points[i].isEqualTo(point)) {
        indices.append(i);
        break;
      }
    }
  }
  return indices;
}

// The outline points (0,0) and (1000,0) of either cut moved by `offset`, by their grips or by
// their stretch points.
void MoveBottomByGrips(MoRcFormworkCut& cut, const AcGeVector3d& offset) {
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  ASSERT_EQ(cut.getGripPoints(grips, modes, ids), Acad::eOk);
  const AcDbIntArray bottom = IndicesOf(grips, {{0, 0, 0}, {1000, 0, 0}});
  ASSERT_EQ(bottom.length(), 2);
  ASSERT_EQ(cut.moveGripPointsAt(bottom, offset), Acad::eOk);
}

void StretchBottom(MoRcFormworkCut& cut, const AcGeVector3d& offset) {
  AcGePoint3dArray points;
  ASSERT_EQ(cut.getStretchPoints(points), Acad::eOk);
  const AcDbIntArray bottom = IndicesOf(points, {{0, 0, 0}, {1000, 0, 0}});
  ASSERT_EQ(bottom.length(), 2);
  ASSERT_EQ(cut.moveStretchPointsAt(bottom, offset), Acad::eOk);
}

// The cut, opened for write, is changed by `change`; the row (opened for write) is told as the
// cut's close tells its listed bars: with the outline as it was before the change as context
// (or with none).
void TellRow(AcDbObjectId cut, AcDbObjectId row, const std::function<void(MoRcFormworkCut&)>& change,
             bool withContext = true) {
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  AcDbVoidPtrArray before;
  opened->copyEntities(before);
  change(*opened);
  {
    OpenedObject<MoRcBarRowReference> told(row, AcDb::kForWrite);
    ASSERT_TRUE(told);
    OwnerCutChangeNotice notice(before);
    EXPECT_EQ(told->modifiedNotify(opened.get(), withContext ? &notice : nullptr), Acad::eOk);
  }
  for (void* entity : before) delete static_cast<AcDbEntity*>(entity);
}

// The U after the fit to the bottom line moved down by 20 (its legs 20 longer), carried by the
// path by the move of its box centre (10 down).
const std::vector<AcGePoint3d> kUFitted = {{100, 290, 100}, {100, 0, 100}, {900, 0, 100}, {900, 290, 100}};

// The U of the fitting drawing as bar 0 of a row at (100, 300): its bottom 30 above the cut's
// bottom line (0,0)-(1000,0); bar 1 stands 100 behind it.
const AcGePoint3d kInsertion(100, 300, 0);
const std::vector<double> kUCovers = {0, 0, 30, 0, 0};
std::vector<AcGePoint3d> Bar1(const std::vector<AcGePoint3d>& bar0) {
  std::vector<AcGePoint3d> points;
  for (const AcGePoint3d& point : bar0) points.push_back(point + AcGeVector3d(0, 0, 100));
  return points;
}
const std::vector<AcGePoint3d> kUAsPlaced = {{100, 300, 0}, {100, 30, 0}, {900, 30, 0}, {900, 300, 0}};

TEST_F(RowOwnerNotices, TheRowFollowsItsOwnerCutAsTheCutsChangeFlagsSay) {
  const AcGeVector3d down(0, -20, 0);
  struct Case {
    const char* name;
    bool polyline;  // the cut's outline: the bottom line, or the polyline starting with it
    std::function<void(MoRcFormworkCut&)> change;
    bool withContext;
    std::vector<AcGePoint3d> bar1;  // bar 1's vertices afterwards
  };
  const Case cases[] = {
      {"moved (flag 1): the row follows the cut's movement", false,
       [](MoRcFormworkCut& cut) { cut.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0))); }, true,
       {{110, 320, 100}, {110, 50, 100}, {910, 50, 100}, {910, 320, 100}}},
      {"moved by the identity: nothing to follow", false,
       [](MoRcFormworkCut& cut) { cut.transformBy(AcGeMatrix3d::kIdentity); }, true, Bar1(kUAsPlaced)},
      {"turned (flag 8): not followed", false,
       [](MoRcFormworkCut& cut) { cut.transformBy(AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis)); }, true,
       Bar1(kUAsPlaced)},
      {"a move without the outline as context: nothing", false,
       [](MoRcFormworkCut& cut) { cut.transformBy(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 0))); }, false,
       Bar1(kUAsPlaced)},
      {"line grip-moved (flag 2): the row fits to it", false, [&](MoRcFormworkCut& cut) { MoveBottomByGrips(cut, down); },
       true, kUFitted},
      {"line stretched (flag 4): the row fits to it", false, [&](MoRcFormworkCut& cut) { StretchBottom(cut, down); },
       true, kUFitted},
      {"polyline grip-moved (flag 2): the row fits to its straight segment", true,
       [&](MoRcFormworkCut& cut) { MoveBottomByGrips(cut, down); }, true, kUFitted},
      {"polyline stretched (flag 4): the row fits to its straight segment", true,
       [&](MoRcFormworkCut& cut) { StretchBottom(cut, down); }, true, kUFitted},
      {"an outline change without context: nothing", false, [&](MoRcFormworkCut& cut) { StretchBottom(cut, down); },
       false, Bar1(kUAsPlaced)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId cut = c.polyline ? addPolylineCut() : addLineCut();
    const AcDbObjectId row = addRow(addShape(1, fitting_test::UShape()), cut, kInsertion, kUCovers, /*listed=*/false);
    ExpectPoints(barPoints(row, 1), Bar1(kUAsPlaced));
    TellRow(cut, row, c.change, c.withContext);
    ExpectPoints(barPoints(row, 1), c.bar1);
  }
}

TEST_F(RowOwnerNotices, ABarCutHandsTheRowItsPropertiesOnlyWithAContext) {
  const AcDbObjectId cut = addLineCut();
  const AcDbObjectId row = addRow(addShape(1, fitting_test::UShape()), cut, kInsertion, kUCovers);
  AcDbObjectId formwork;
  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    formwork = opened->getFormworkId();
  }
  const AcDbObjectId view = addCutView(formwork);
  // A bar cut of the row whose colour the row takes.
  const AcDbObjectId sender = addBarCut(view, row);
  {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForWrite);
    opened->setColorIndex(1, false);
  }
  {
    OpenedObject<AcDbEntity> opened(sender, AcDb::kForWrite);
    opened->setColorIndex(3);
  }
  for (const bool withContext : {false, true}) {
    SCOPED_TRACE(withContext);
    OpenedObject<AcDbEntity> from(sender, AcDb::kForRead);
    OpenedObject<MoRcBarRowReference> told(row, AcDb::kForRead);
    ASSERT_TRUE(from && told);
    AcDbVoidPtrArray context;
    context.append(from.get());
    EXPECT_EQ(told->modifiedNotify(from.get(), withContext ? &context : nullptr), Acad::eOk);
    EXPECT_EQ(told->colorIndex(), withContext ? 3 : 1);
    EXPECT_FALSE(told->isWriteEnabled()) << "the open is left in its mode";
  }
}

// The commands of the host, run from the script on the cut: the cut's close tells the row.
TEST_F(RowOwnerNotices, ARowListedByItsCutFollowsTheCutsMoveAndGripMove) {
  struct Case {
    const char* name;
    bool move;  // MOVE by (10, 20, 0), else the bottom line's middle grip dragged down by 20
    AcGePoint3d insertion;
    std::vector<AcGePoint3d> bar1;
  };
  const Case cases[] = {
      {"MOVE", true, {110, 320, 0}, {{110, 320, 100}, {110, 50, 100}, {910, 50, 100}, {910, 320, 100}}},
      {"GRIP_STRETCH", false, {100, 300, 0}, kUFitted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    const AcDbObjectId cut = addLineCut();
    const AcDbObjectId row = addRow(addShape(1, fitting_test::UShape()), cut, kInsertion, kUCovers);
    if (c.move) {
      for (const std::wstring& line :
           {std::wstring(L"MOVE"), L"#" + std::wstring(cut.handle().text()), std::wstring(), std::wstring(L"0,0,0"),
            std::wstring(L"10,20,0")}) {
        cadhost::ed::input::pushScriptLine(line);
      }
      cadhost::ed::commands::runCommandLine();
      EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    } else {
      gripMove(cut, {500, 0, 0}, {500, -20, 0});
    }
    EXPECT_TRUE(insertionOf(row).isEqualTo(c.insertion, AcGeTol(1e-6, 1e-6)));
    ExpectPoints(barPoints(row, 1), c.bar1);
  }
}

}  // namespace
}  // namespace rowgeom_test
