// A cut that its view made follows its placed bar end to end: moved alone under MOVE, the
// bar's cut draws at the moved place in the view; erased, the bar takes its cuts along and
// undo brings back what they drew; a bar-row dimension decides whether the cut explodes into
// entities; and a ring bar gets a ring cut that snaps as its circle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "db/entities/AcDbPolyline.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/endtoend/CutEndToEndSupport.h"

namespace cut_follows_its_bar_test {

using cut_end_to_end_test::CutEndToEnd;
using cut_end_to_end_test::Drawing;
using cut_end_to_end_test::LookingDown;
using cutdraw_test::DrawnPoint;

const AcGeTol kClose(1e-7, 1e-7);

// The working points of the cut's drawn chain (in the view).
std::vector<AcGePoint3d> DrawnChain(AcDbObjectId cutId) {
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
  EXPECT_TRUE(cut);
  std::vector<AcGePoint3d> points;
  if (!cut || cut->vertexArray() == nullptr) return points;
  for (int i = 0; i < cut->vertexArray()->length(); ++i) points.push_back(cut->vertexArray()->at(i)->secondPoint);
  return points;
}

void ExpectSamePoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], kClose)) << i << ": " << actual[i].x << "," << actual[i].y;
  }
}

class CutFollowsItsBar : public CutEndToEnd {
 protected:
  // A bar lying at (0, 200, 0) in a view looking down, and the cut the view made for it
  // (drawn from (5000, 2100) to (5500.0005, 2100): the definition's refresh gives the bar a
  // length of 1000.001, printed in the drawn list to six digits).
  AcDbObjectId lyingCut(Drawing& drawing) {
    drawing = makeDrawing(LookingDown());
    placeBar(drawing, newDefinition(), AcGePoint3d(0, 200, 0));
    return cutMadeByView(drawing);
  }

  static void eraseObject(AcDbObjectId id, bool erasing) {
    OpenedObject<AcDbObject> opened(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_EQ(opened->erase(erasing), Acad::eOk);
  }
};

TEST_F(CutFollowsItsBar, ABarMovedAloneMovesItsCutInTheViewByTheScaledOffset) {
  Drawing drawing;
  const AcDbObjectId cut = lyingCut(drawing);
  ASSERT_FALSE(cut.isNull());
  ExpectSamePoints(DrawnChain(cut), {{5000, 2100, 0}, {5500.0005, 2100, 0}});
  {
    AcDbObjectIdArray selection;
    selection.append(drawing.bar);
    const cadhost::ed::CommandScope move(L"MOVE", selection);
    OpenedObject<MoRcBarReference> bar(drawing.bar, AcDb::kForWrite);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->transformBy(AcGeMatrix3d::translation(AcGeVector3d(100, 50, 0))), Acad::eOk);
  }
  // The view halves: the offset (100, 50) becomes (50, 25).
  ExpectSamePoints(DrawnChain(cut), {{5050, 2125, 0}, {5550.0005, 2125, 0}});
  EXPECT_EQ(drawnPointsOf(cut), (std::vector<DrawnPoint>{{"(5050,2125)", 0}, {"(5550,2125)", 1}}));
  EXPECT_EQ(cutsOfView(drawing.view).length(), 1) << "the view followed its cut, made no second one";
}

TEST_F(CutFollowsItsBar, ErasingTheBarErasesItsCutAndUndoBringsBackItsDrawing) {
  Drawing drawing;
  const AcDbObjectId cut = lyingCut(drawing);
  ASSERT_FALSE(cut.isNull());
  const std::vector<DrawnPoint> before = drawnPointsOf(cut);
  ASSERT_EQ(before, (std::vector<DrawnPoint>{{"(5000,2100)", 0}, {"(5500,2100)", 1}}));
  undo().beginGroup();
  eraseObject(drawing.bar, true);
  undo().endGroup();
  EXPECT_TRUE(isErased(cut));
  ASSERT_EQ(undo().undoGroups(1), 1);
  EXPECT_FALSE(isErased(drawing.bar));
  EXPECT_FALSE(isErased(cut));
  ExpectSamePoints(DrawnChain(cut), {{5000, 2100, 0}, {5500.0005, 2100, 0}});
  EXPECT_EQ(drawnPointsOf(cut), before);
}

TEST_F(CutFollowsItsBar, ARowDimensionFlagDecidesWhetherTheCutExplodes) {
  const struct {
    const char* name;
    bool row;
    Adesk::Int32 flag;
    bool entities;
  } cases[] = {
      {"a single-cut dimension with flag 0 for the cut", false, 0, false},
      {"a single-cut dimension with flag 1 for the cut", false, 1, true},
      {"a row dimension with flag 0 for the cut", true, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Drawing drawing;
    const AcDbObjectId cutId = lyingCut(drawing);
    ASSERT_FALSE(cutId.isNull());
    drawnPointsOf(cutId);
    AcDbObjectIdArray listed;
    listed.append(cutId);
    const AcDbObjectId dimensionId = addDimension(listed);
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
      ASSERT_TRUE(dimension);
      dimension->setRow(c.row, /*uniformBars=*/false, listed, 0, 0);
      AcArray<Adesk::Int32> flags;
      flags.append(c.flag);
      dimension->setPositionFlags(flags);
    }
    {
      OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      ASSERT_EQ(cut->setColorIndex(3), Acad::eOk);
      ASSERT_NE(cut->dimensionIds(), nullptr);
      EXPECT_TRUE(cut->dimensionIds()->contains(dimensionId)) << "the dimension registered with the cut";
    }
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    AcDbVoidPtrArray entities;
    EXPECT_EQ(cut->explode(entities), Acad::eOk);
    std::vector<std::unique_ptr<AcDbEntity>> owned;
    for (int i = 0; i < entities.length(); ++i) owned.emplace_back(static_cast<AcDbEntity*>(entities[i]));
    if (!c.entities) {
      EXPECT_TRUE(owned.empty());
      continue;
    }
    // The lying bar: one wide polyline along the drawn chain.
    ASSERT_EQ(owned.size(), 1u);
    const auto* line = AcDbPolyline::cast(owned[0].get());
    ASSERT_NE(line, nullptr);
    AcGePoint3d start, end;
    line->getPointAt(0, start);
    line->getPointAt(1, end);
    EXPECT_TRUE(start.isEqualTo(AcGePoint3d(5000, 2100, 0), kClose));
    EXPECT_TRUE(end.isEqualTo(AcGePoint3d(5500.0005, 2100, 0), kClose));
    EXPECT_EQ(owned[0]->colorIndex(), 3);
    EXPECT_EQ(owned[0]->layerId(), cut->layerId());
  }
}

TEST_F(CutFollowsItsBar, ARingBarGetsARingCutThatSnapsAsItsCircle) {
  Drawing drawing = makeDrawing(LookingDown());
  const BarEnd plainEnd;
  // A ring of diameter 600 that overlaps itself by a quarter turn.
  auto* ring = new MoRcBarDefinitionRing(600.0, AcGeMatrix3d::kIdentity, 0.0, 2.5 * M_PI, 1, 0, &plainEnd, &plainEnd,
                                         2.5, 1.5, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0, L"10 505,S220", 0.0,
                                         0.0, 0.0, L"30", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"R;1", 4.0, 7.0);
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  const AcDbObjectId definition = fileDefinition(ring);
  ASSERT_FALSE(definition.isNull());
  placeBar(drawing, definition, AcGePoint3d(1000, 1000, 0));
  const AcDbObjectId cutId = cutMadeByView(drawing);
  ASSERT_FALSE(cutId.isNull());
  drawnPointsOf(cutId);
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
  ASSERT_TRUE(cut);
  EXPECT_TRUE(cut->isKindOf(MoRcBarCutRing::desc()));
  auto snap = [&cut](AcDb::OsnapMode mode) {
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(cut->getOsnapPoints(mode, 1, AcGePoint3d(5500, 2200, 0), AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                  points, geomIds),
              Acad::eOk);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
  };
  // The ring's centre line (radius 300 about the bar's origin (1000, 1000)) in the view:
  // centre (5500, 2500), radius 150.
  ExpectSamePoints(snap(AcDb::kOsModeCen), {{5500, 2500, 0}});
  ExpectSamePoints(snap(AcDb::kOsModeQuad), {{5650, 2500, 0}, {5350, 2500, 0}, {5500, 2650, 0}, {5500, 2350, 0}});
}

}  // namespace cut_follows_its_bar_test
