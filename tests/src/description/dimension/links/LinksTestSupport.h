// What the tests of a bar-row dimension's links share: row cuts whose positions lie along X,
// a dimension over them in the drawing (registered with its cuts) that counts the movements
// it follows and can be told to make no description, plain descriptions linked to its runs,
// bar-summary schemes, and commands typed on the host's command line.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/description/dimension/RowCutTestSupport.h"

namespace dimension_links_test {

using row_cut_testing::Dimension;
using row_cut_testing::Steps;

// A dimension that counts the movements it follows and makes no description when told to.
class LinkedDimension : public Dimension {
 public:
  Acad::ErrorStatus followTransform(const AcGeMatrix3d& transform) override {
    ++followed;
    return MoShBarRowDimension::followTransform(transform);
  }
  Acad::ErrorStatus createDescriptions(Adesk::Int32 start, Adesk::Int32 end, const wchar_t* label1,
                                       const wchar_t* label2, bool isFirstRun, bool isLastRun, AcDbObjectId& objectId,
                                       AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId maskLayer,
                                       AcDbObjectId labelLayer, Adesk::Int32 runNumber, const AcGeVector3d& lineLeader,
                                       double lineLength, const AcGeVector3d& rowOffset1,
                                       const AcGeVector3d& rowOffset2, bool useLimits, const AcGePoint3d& limit1,
                                       const AcGePoint3d& limit2) override {
    ++created;
    if (failCreate) {
      objectId = AcDbObjectId::kNull;
      return Acad::eOk;
    }
    return MoShBarRowDimension::createDescriptions(start, end, label1, label2, isFirstRun, isLastRun, objectId,
                                                   bubbleLayer, leaderLayer, maskLayer, labelLayer, runNumber,
                                                   lineLeader, lineLength, rowOffset1, rowOffset2, useLimits, limit1,
                                                   limit2);
  }
  int followed = 0;
  int created = 0;
  bool failCreate = false;
};

inline std::vector<AcDbObjectId> VectorOf(const AcDbObjectIdArray& ids) { return {ids.begin(), ids.end()}; }

inline AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray list;
  for (const AcDbObjectId& id : ids) list.append(id);
  return list;
}

class LinksTest : public row_cut_testing::RowCutTest {
 protected:
  // The dimension reads its row's points through the current document's transactions.
  void SetUp() override {
    RowCutTest::SetUp();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  void TearDown() override {
    cadhost::ed::setCommandNames(L"");
    document_.reset();
    RowCutTest::TearDown();
  }

  // A new row cut with its positions at the xs along X.
  AcDbObjectId newRowCut(const std::vector<double>& xs) {
    const AcDbObjectId cut = rowCutAlongX(xs);
    made_.push_back(cut);
    return cut;
  }
  // A new row cut of `count` positions 150 apart from x = 0.
  AcDbObjectId newRowCut(int count = 11) { return newRowCut(Steps({0.0}, count - 1, 150.0)); }
  // A row along Y of sub-rows (intervals, spacing), in order, from the origin, and its cut,
  // whose position systems stand at the row's bars.
  AcDbObjectId newRowCutBySubRows(const std::vector<std::pair<int, double>>& subRows) {
    AcGeDoubleArray values;
    std::vector<double> ys{0.0};
    for (const auto& [intervals, spacing] : subRows) {
      values.append(intervals);
      values.append(spacing);
      for (int i = 0; i < intervals; ++i) ys.push_back(ys.back() + spacing);
    }
    const int bars = static_cast<int>(ys.size());
    row_ = addBarRow(definition_, formworkCut_, bars);
    {
      OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForWrite);
      EXPECT_TRUE(row);
      if (row) {
        row->clearSubRows();
        row->appendSubRowValues(values);
        AcGePoint3dArray path;
        path.append(AcGePoint3d::kOrigin);
        path.append(AcGePoint3d(0.0, ys.back() + 100.0, 0.0));
        row->setPathFromPoints(path, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
        row->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
      }
    }
    const AcDbObjectId cut = addRowCut(view_, row_, bars);
    std::vector<AcGeMatrix3d> matrices;
    for (const double y : ys) matrices.push_back(AcGeMatrix3d::translation(AcGeVector3d(0, y, 0)));
    AcArray<AcGeMatrix3d*> systems;
    for (AcGeMatrix3d& matrix : matrices) systems.append(&matrix);
    {
      OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) opened->setPositionSystems(systems);
    }
    made_.push_back(cut);
    return cut;
  }
  // Lists the cut with its row, as the row's cuts are listed.
  static void LinkWithRow(AcDbObjectId row, AcDbObjectId cut) {
    OpenedObject<MoRcBarReference> opened(row, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->linkCut(cut);
  }
  // Erases the cuts made so far: a dimension made later would gather them as cuts lying exactly
  // over its own.
  void startCase() {
    for (const AcDbObjectId& cut : made_) {
      OpenedObject<AcDbEntity> opened(cut, AcDb::kForWrite);
      if (opened) opened->erase();
    }
    made_.clear();
  }

  // A dimension over positions first..last of the cuts (the first cut's positions 150 apart),
  // in the drawing and registered with its cuts.
  AcDbObjectId addDimension(const std::vector<AcDbObjectId>& cuts, Adesk::Int32 first, Adesk::Int32 last,
                            Adesk::Int32 style = 0) {
    std::unique_ptr<Dimension> made = RowDimension(cuts, Steps({0.0}, 10, 150.0), first, last);
    auto* dimension = new LinkedDimension();
    AcDbObjectIdArray ids;
    for (const AcDbObjectId& id : cuts) ids.append(id);
    dimension->setRow(true, true, ids, first, last);
    CachesOf(*dimension).positionPoints = CachesOf(*made).positionPoints;
    LineOf(*dimension).barAxis = LineOf(*made).barAxis;
    LineOf(*dimension).offsetDirection = LineOf(*made).offsetDirection;
    LineOf(*dimension).offsetDistance = LineOf(*made).offsetDistance;
    StyleOf(*dimension).rowOptionA = true;
    StyleOf(*dimension).rowStyle = style;
    StyleOf(*dimension).textMode = 1;
    RunsOf(*dimension).singleRun = false;
    const AcDbObjectId id = appendToModelSpace(dimension);
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->attachToCuts();
    return id;
  }

  // A plain bar description labelling positions from..to of the dimension, linked as run `run`.
  AcDbObjectId addDescription(AcDbObjectId dimension, Adesk::Int32 from, Adesk::Int32 to, const AcGePoint3d& at,
                              Adesk::Int32 run = 0) {
    auto* description = new MoShBarDescription();
    description->setXrecordValues(from, to);
    description->setMainObjectId(dimension);
    description->setPosition(at);
    const AcDbObjectId id = appendToModelSpace(description);
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->addDescription(id, run);
    return id;
  }

  // A bar summary of the cut, kept by the dimension as a folded scheme.
  AcDbObjectId addScheme(AcDbObjectId dimension) {
    const AcDbObjectId scheme = addSummary();
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->addSchemeId(scheme);
    return scheme;
  }

  // Runs `change` on the dimension opened for write (LinkedDimension).
  template <class Change>
  static void WithDimension(AcDbObjectId id, Change change) {
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened);
    auto* dimension = dynamic_cast<LinkedDimension*>(opened.get());
    ASSERT_NE(dimension, nullptr);
    change(*dimension);
  }

  static std::vector<AcDbObjectId> CutsOf(AcDbObjectId dimension) {
    std::vector<AcDbObjectId> cuts;
    WithDimension(dimension, [&](LinkedDimension& d) { cuts = VectorOf(RunsOf(d).cutIds); });
    return cuts;
  }
  static std::vector<AcDbObjectId> DescriptionsOf(AcDbObjectId dimension) {
    std::vector<AcDbObjectId> ids;
    WithDimension(dimension, [&](LinkedDimension& d) { ids = VectorOf(LinksOf(d).descriptionIds); });
    return ids;
  }
  // The dimension ids a cut lists (erased cuts too).
  static std::vector<AcDbObjectId> DimensionsOfCut(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened && opened->dimensionIds() != nullptr ? VectorOf(*opened->dimensionIds())
                                                        : std::vector<AcDbObjectId>{};
  }
  static bool Visible(AcDbObjectId id) {
    OpenedObject<AcDbEntity> opened(id, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened && opened->visibility() == AcDb::kVisible;
  }
  static void SetVisible(AcDbObjectId id, bool visible) {
    OpenedObject<AcDbEntity> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
  }
  static void Erase(AcDbObjectId id) {
    OpenedObject<AcDbEntity> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }

  // The shown flags the row cut keeps (erased too).
  static std::vector<Adesk::Int32> Flags(AcDbObjectId cut) {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(opened);
    return opened ? row_cut_testing::VectorOf(opened->positionFlags()) : std::vector<Adesk::Int32>{};
  }

  static std::wstring Pick(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }
  // Types the lines on the command line; every command runs to its end.
  static void Run(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }

  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
  std::vector<AcDbObjectId> made_;
};

}  // namespace dimension_links_test
