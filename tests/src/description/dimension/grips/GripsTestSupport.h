// What the tests of a bar-row dimension's grips, transforms and copies share: the row of 11
// bars 150 apart along X and its row cut (RowDimensionTest), a dimension over it computed from
// the cut with its line 100 above the bars, its lying-bar records open to the test, linked
// descriptions, and the host's commands run from scripted input.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/description/dimension/RowDimensionTestSupport.h"
#include "support/RecordingDescription.h"

namespace grips_testing {

// The dimension with its lying-bar records and arc middle open to the test.
class GripDimension : public row_dimension_testing::TestRowDimension {
 public:
};

inline std::vector<AcGePoint3d> PointsOf(const AcGePoint3dArray& points) { return {points.begin(), points.end()}; }

inline AcDbIntArray Indices(std::initializer_list<int> values) {
  AcDbIntArray list;
  for (int value : values) list.append(value);
  return list;
}

inline AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray list;
  for (const AcDbObjectId& id : ids) list.append(id);
  return list;
}

const AcGeTol kClose(1e-6, 1e-6);

class GripsTest : public row_dimension_testing::RowDimensionTest {
 protected:
  void SetUp() override {
    RowDimensionTest::SetUp();
    // The row's points are read through the current document's transactions.
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    document_.reset();
    RowDimensionTest::TearDown();
  }

  // A straight dimension over positions first..last measured by the runs, computed from the
  // row cut (its bars on y = 0), its line `offset` above them along +Y.
  std::unique_ptr<GripDimension> computedDimension(const std::vector<int>& runs, double offset = 100.0) {
    auto dimension = std::make_unique<GripDimension>();
    AcDbObjectIdArray cuts;
    cuts.append(rowCut_);
    dimension->setRow(/*isRow=*/true, /*uniformBars=*/true, cuts, runs.front(), runs.back());
    StyleOf(*dimension).textMode = 1;
    StyleOf(*dimension).everyBar = false;
    StyleOf(*dimension).rowStyle = 0;
    StyleOf(*dimension).rowOptionA = true;  // the row-end shifts are not shown
    StyleOf(*dimension).rowOptionB = false;
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    for (int run : runs) RunsOf(*dimension).markedPositions.append(run);
    EXPECT_TRUE(dimension->update(false));
    // The row advances along X in the view (the update takes its axis from the bars' own).
    LineOf(*dimension).barAxis = AcGeVector3d::kXAxis;
    LineOf(*dimension).offsetDirection = AcGeVector3d::kYAxis;
    LineOf(*dimension).offsetDistance = offset;
    return dimension;
  }

  AcDbObjectId append(std::unique_ptr<GripDimension> dimension) { return appendToModelSpace(dimension.release()); }

  // A bar description at `position` in model space whose leader ends at `leaderEnd` on the cut.
  AcDbObjectId addDescription(AcDbObjectId cut, const AcGePoint3d& position,
                              const AcGePoint3d& leaderEnd = AcGePoint3d::kOrigin) {
    return appendToModelSpace(rebar_test::NewLeaderDescription<MoShBarDescription>(cut, leaderEnd, position));
  }

  // Links the description to the dimension under run 0.
  static void link(AcDbObjectId dimension, AcDbObjectId description) {
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->addDescription(description, 0);
  }

  static AcGePoint3d positionOf(AcDbObjectId description) {
    OpenedObject<MoShDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->position() : AcGePoint3d();
  }

  // The grips the host asks for.
  static std::vector<AcGePoint3d> gripsOf(const MoShBarRowDimension& dimension) {
    AcGePoint3dArray points;
    AcDbIntArray modes;
    AcDbIntArray ids;
    EXPECT_EQ(dimension.getGripPoints(points, modes, ids), Acad::eOk);
    return PointsOf(points);
  }
  static std::vector<AcGePoint3d> snapsOf(const MoShBarRowDimension& dimension, AcDb::OsnapMode mode) {
    AcGePoint3dArray points;
    AcDbIntArray ids;
    EXPECT_EQ(dimension.getOsnapPoints(mode, 0, AcGePoint3d(), AcGePoint3d(), AcGeMatrix3d(), points, ids), Acad::eOk);
    return PointsOf(points);
  }

  // The entities of the class in model space (erased ones left out), in drawing order.
  template <class Entity>
  std::vector<AcDbObjectId> inModelSpace() const {
    std::vector<AcDbObjectId> found;
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    EXPECT_TRUE(space);
    if (!space) return found;
    AcDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; iterator != nullptr && !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      OpenedObject<Entity> entity(id, AcDb::kForRead);
      if (entity) found.push_back(id);
    }
    delete iterator;
    return found;
  }

  // Runs the command from the command line on the entities picked in order, then the further
  // script lines; every item must be used. `failed`: 1 for a command that is to do nothing
  // (it then says so and counts as failed).
  static void runOn(const wchar_t* command, const std::vector<AcDbObjectId>& picked,
                    const std::vector<std::wstring>& lines, int failed = 0) {
    cadhost::ed::input::pushText(command);
    for (const AcDbObjectId& id : picked) cadhost::ed::input::pushPick(id);
    cadhost::ed::input::pushEnter();
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(summary.failed, failed);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }

  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

}  // namespace grips_testing
