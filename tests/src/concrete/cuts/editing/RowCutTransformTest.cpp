// The transform of a bar row cut moves the bar row, not the mark: moved alone the row and its
// positions follow the change seen back through the view, and the placed bars that a bar-row
// dimension folds into one scheme with it move along except under COPY and MIRROR; moved with
// its view it keeps its positions; the image the host drags (no id) keeps the drag transform
// and moves no row and tells no dimension.
#include <gtest/gtest.h>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"

namespace row_cut_transform_test {

using cut_edit_test::CutEditTest;

const AcGeTol kClose(1e-9, 1e-9);

struct RowScene {
  AcDbObjectId definition;
  AcDbObjectId formworkCut;
  AcDbObjectId view;
  AcDbObjectId row;
  AcDbObjectId rowCut;
  AcDbObjectId schemeBar;  // a placed bar whose cut the dimension measures with the row cut
  AcDbObjectId schemeCut;
  AcDbObjectId description;
  AcDbObjectId dimension;
};

class RowCutTransform : public CutEditTest {
 protected:
  // A row of three bars with its row cut (one identity system per position), a description of
  // the row cut and a dimension measuring the row cut and the cut of another placed bar,
  // folded into a scheme when `folded`.
  RowScene makeRowScene(bool folded) {
    RowScene scene;
    scene.definition = newDefinition();
    const AcDbObjectId formwork = addFormwork();
    scene.formworkCut = addFormworkCut(formwork);
    scene.view = addCutView(formwork);
    setViewPlanes(scene.view);
    scene.row = addBarRow(scene.definition, scene.formworkCut, 3);
    scene.rowCut = addRowCut(scene.view, scene.row, 3);
    linkWithBar(scene.row, scene.rowCut);
    scene.schemeBar = addPlacedBar(scene.definition, scene.formworkCut);
    scene.schemeCut = addBarCut(scene.view, scene.schemeBar);
    linkWithBar(scene.schemeBar, scene.schemeCut);
    scene.description = addDescription(scene.rowCut);
    AcDbObjectIdArray cuts;
    cuts.append(scene.rowCut);
    cuts.append(scene.schemeCut);
    scene.dimension = addDimension(cuts);
    if (folded) {
      OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForWrite);
      EXPECT_TRUE(dimension);
      if (dimension) dimension->addSchemeId(formwork);
    }
    return scene;
  }

  static std::vector<AcGeMatrix3d> positionsOf(AcDbObjectId rowCut) {
    OpenedObject<MoRcBarRowCut> cut(rowCut, AcDb::kForRead);
    EXPECT_TRUE(cut);
    std::vector<AcGeMatrix3d> positions;
    if (!cut) return positions;
    AcArray<AcGeMatrix3d*> systems;
    cut->positionSystems(systems);
    for (AcGeMatrix3d* system : systems) positions.push_back(system != nullptr ? *system : AcGeMatrix3d());
    return positions;
  }
};

TEST_F(RowCutTransform, MovedAloneTheRowCutMovesItsRowAndItsPositions) {
  const RowScene scene = makeRowScene(/*folded=*/false);
  const AcGePoint3d rowBefore = insertionOf(scene.row);
  runOn(L"MOVE", {scene.rowCut}, {L"0,0", L"10,4"});
  EXPECT_TRUE(insertionOf(scene.row).isEqualTo(rowBefore + AcGeVector3d(10, 4, 0), kClose));
  // At the command's end the view cuts the moved row again: the positions are the moved row's
  // bars, the first on its insertion point.
  const std::vector<AcGeMatrix3d> positions = positionsOf(scene.rowCut);
  ASSERT_EQ(positions.size(), 3u);
  EXPECT_TRUE((AcGePoint3d::kOrigin + positions[0].translation()).isEqualTo(insertionOf(scene.row), kClose));
}

// A whole formwork moved with MOVE: the cut view is selected with the row cut, which leaves its
// positions and its view placement to the view and its row to the command.
TEST_F(RowCutTransform, MovedWithItsViewTheRowCutKeepsItsMark) {
  const RowScene scene = makeRowScene(/*folded=*/false);
  const AcGePoint3d rowBefore = insertionOf(scene.row);
  const AcGeMatrix3d viewBefore = viewMatrixOf(scene.rowCut);
  const std::vector<AcGeMatrix3d> positionsBefore = positionsOf(scene.rowCut);
  runOn(L"MOVE", {scene.view, scene.rowCut}, {L"0,0", L"10,4"});
  EXPECT_TRUE(insertionOf(scene.row).isEqualTo(rowBefore));
  // The view carries the cut along once.
  EXPECT_TRUE(viewMatrixOf(scene.rowCut).isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0)) * viewBefore,
                                                   AcGeTol(1e-9, 1e-9)));
  const std::vector<AcGeMatrix3d> positions = positionsOf(scene.rowCut);
  ASSERT_EQ(positions.size(), positionsBefore.size());
  for (size_t i = 0; i < positions.size(); ++i) EXPECT_TRUE(positions[i].isEqualTo(positionsBefore[i]));
  withCut(scene.rowCut, [](MoRcBarCut& cut) { EXPECT_EQ(BarCutTestAccess::rowWork(cut), 0); });
}

TEST_F(RowCutTransform, SchemeBarsMoveWithTheRowCutExceptUnderCopyAndMirror) {
  struct Case {
    const char* name;
    const wchar_t* command;
    std::vector<std::wstring> lines;
    bool folded;
    bool schemeBarMoves;
  };
  const Case cases[] = {
      {"MOVE, folded scheme", L"MOVE", {L"0,0", L"10,4"}, true, true},
      {"MOVE, no scheme", L"MOVE", {L"0,0", L"10,4"}, false, false},
      {"COPY, folded scheme", L"COPY", {L"0,0", L"10,4", L""}, true, false},
      {"MIRROR, folded scheme", L"MIRROR", {L"0,1", L"10,1", L"N"}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowScene scene = makeRowScene(c.folded);
    const AcGePoint3d before = insertionOf(scene.schemeBar);
    runOn(c.command, {scene.rowCut}, c.lines);
    const AcGePoint3d expected = c.schemeBarMoves ? before + AcGeVector3d(10, 4, 0) : before;
    EXPECT_TRUE(insertionOf(scene.schemeBar).isEqualTo(expected, kClose));
  }
}

// The image the host drags is a row cut without an id: transforming it keeps the transform to
// draw with and moves no row, no scheme bar, and tells no description or dimension.
TEST_F(RowCutTransform, TheDraggedImageKeepsTheDragTransformAndMovesNothingReal) {
  struct Case {
    const char* name;
    std::vector<Adesk::Int32> flags;
    bool keepsTransform;
  };
  const Case cases[] = {{"every position shown", {}, true},
                        {"one position shown", {0, 1, 0}, true},
                        {"no position shown", {0, 0, 0}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowScene scene = makeRowScene(/*folded=*/true);
    const AcGePoint3d rowBefore = insertionOf(scene.row);
    const AcGePoint3d schemeBarBefore = insertionOf(scene.schemeBar);
    const size_t descriptionFrom = noticeCount<MoShBarDescription>(scene.description);
    const size_t dimensionFrom = noticeCount<MoShBarRowDimension>(scene.dimension);
    const AcGeMatrix3d identity;
    AcArray<AcGeMatrix3d*> systems;
    for (int i = 0; i < 3; ++i) systems.append(const_cast<AcGeMatrix3d*>(&identity));
    MoRcBarRowCut image(scene.definition, scene.row, scene.formworkCut, systems, AcGePlane(), AcGePlane(),
                        AcGeVector3d(), AcDbObjectId::kNull);
    image.setCutViewId(scene.view);
    AcArray<Adesk::Int32> flags;
    for (Adesk::Int32 flag : c.flags) flags.append(flag);
    image.setPositionFlags(&flags);
    ASSERT_EQ(image.addDescriptionId(scene.description), Acad::eOk);
    ASSERT_EQ(image.addDimensionId(scene.dimension), Acad::eOk);

    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(10, 4, 0));
    {
      AcDbObjectIdArray selection;
      selection.append(scene.rowCut);
      const cadhost::ed::CommandScope command(L"MOVE", selection);
      EXPECT_EQ(image.transformBy(move), Acad::eOk);
    }
    EXPECT_TRUE(insertionOf(scene.row).isEqualTo(rowBefore));
    EXPECT_TRUE(insertionOf(scene.schemeBar).isEqualTo(schemeBarBefore));
    EXPECT_TRUE(contextLengths<MoShBarDescription>(scene.description, descriptionFrom).empty());
    EXPECT_TRUE(contextLengths<MoShBarRowDimension>(scene.dimension, dimensionFrom).empty());
    EXPECT_EQ(image.dragTransform() != nullptr, c.keepsTransform);
    if (c.keepsTransform && image.dragTransform() != nullptr) {
      EXPECT_TRUE(image.dragTransform()->isEqualTo(move));
    }
  }
}

}  // namespace row_cut_transform_test
