// The row-cut editing tests' drawing: a row of three straight bars (1000 along X) standing
// unturned at y = 0, 100 and 200 along a path up the Y axis, in a formwork cut, and a cut view
// whose planes cross every bar at x = 500 (depth to x = 520). The view makes the row's cut
// itself when the row tells it; a description and a bar-row dimension are attached to the cut.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace row_cut_edit_test {

struct RowScene {
  AcDbObjectId definition;
  AcDbObjectId formwork;
  AcDbObjectId formworkCut;
  AcDbObjectId view;
  AcDbObjectId row;
  AcDbObjectId rowCut;
  AcDbObjectId description;
  AcDbObjectId dimension;
};

class RowCutEditTest : public cut_links_test::CutLinksTest {
 protected:
  // Lays the row's path up the Y axis from (x, 0, 0); the bars stand unturned on it.
  static void setRowPath(AcDbObjectId row, double x) {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    AcGePoint3dArray path;
    path.append(AcGePoint3d(x, 0, 0));
    path.append(AcGePoint3d(x, 1000, 0));
    ASSERT_EQ(opened->setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    opened->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
  }

  // The row tells the views of its formwork about itself (they make or update its cuts).
  static void notifyViews(AcDbObjectId row) {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->notifyCutViews(AcDbObjectId::kNull);
  }

  // The row's cut in the view, made by the view.
  static AcDbObjectId rowCutIn(AcDbObjectId row, AcDbObjectId view) {
    for (const AcDbObjectId& id : cutsOfBar(row)) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (cut && cut->cutViewId() == view) return id;
    }
    return AcDbObjectId::kNull;
  }

  // A cut view of the formwork with its planes at x = `at`.
  AcDbObjectId addViewAt(AcDbObjectId formwork, double at) {
    const AcDbObjectId view = addCutView(formwork);
    setViewPlanes(view, at);
    return view;
  }

  RowScene makeRowScene(int bars = 3) {
    RowScene scene;
    scene.definition = newDefinition();
    scene.formwork = addFormwork();
    scene.formworkCut = addFormworkCut(scene.formwork);
    scene.view = addViewAt(scene.formwork, 500.0);
    scene.row = addBarRow(scene.definition, scene.formworkCut, bars);
    setRowPath(scene.row, 0.0);
    notifyViews(scene.row);
    scene.rowCut = rowCutIn(scene.row, scene.view);
    EXPECT_FALSE(scene.rowCut.isNull()) << "the view made no cut of the row";
    scene.description = addDescription(scene.rowCut);
    AcDbObjectIdArray cuts;
    cuts.append(scene.rowCut);
    scene.dimension = addDimension(cuts);
    return scene;
  }

  // The row's placement of each bar.
  static std::vector<AcGeMatrix3d> rowPlacements(AcDbObjectId row) {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
    std::vector<AcGeMatrix3d> placements;
    EXPECT_TRUE(opened);
    for (int i = 0; opened && i < opened->barCount(0); ++i) placements.push_back(opened->placementMatrix(i));
    return placements;
  }

  // The cut's positions: whether each has a matrix, and the matrices (identity for none).
  static std::vector<bool> positionsPresent(const MoRcBarRowCut& cut) {
    AcArray<AcGeMatrix3d*> systems;
    cut.positionSystems(systems);
    std::vector<bool> present;
    for (int i = 0; i < systems.length(); ++i) present.push_back(systems.at(i) != nullptr);
    return present;
  }
  static AcGeMatrix3d positionAt(const MoRcBarRowCut& cut, int position) {
    AcArray<AcGeMatrix3d*> systems;
    cut.positionSystems(systems);
    return position < systems.length() && systems.at(position) != nullptr ? *systems.at(position) : AcGeMatrix3d();
  }

  // Runs the lines on the command line; "{0}", "{1}" … stand for the handles of the ids.
  static cadhost::ed::commands::CommandLineSummary runScript(std::initializer_list<std::wstring> lines,
                                                             const std::vector<AcDbObjectId>& ids = {}) {
    for (std::wstring line : lines) {
      for (size_t i = 0; i < ids.size(); ++i) {
        const std::wstring key = L"{" + std::to_wstring(i) + L"}";
        for (size_t at = line.find(key); at != std::wstring::npos; at = line.find(key)) {
          line.replace(at, key.size(), ids[i].handle().text());
        }
      }
      cadhost::ed::input::pushScriptLine(line);
    }
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    return summary;
  }
};

}  // namespace row_cut_edit_test
