// What a new row dimension asks after its descriptions, by the row style it was made in: the
// marked positions picked (styles 1, 7, 10 in place of the range's flags, 6 and 11 added to
// them), the dimension's flags written into the cut (5), or one cut picked per run (8; 9 keeping
// the shown bars) until every run is assigned, a run picked again refused with message 5598. The
// row: 11 bars across the view, 150 apart up to bar 5 and 300 apart after it (two runs), its cut
// drawn in its view so that picks meet it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "ed/EdHost.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"

namespace row_style_steps_test {

class RowStyleSteps : public row_creation_testing::RowCreationTest {
 protected:
  static double BarX(int i) { return i <= 5 ? 150.0 * i : 750.0 + 300.0 * (i - 5); }

  void SetUp() override {
    RowCreationTest::SetUp();
    std::vector<AcGeMatrix3d> systems(kBars);
    for (int i = 0; i < kBars; ++i) {
      systems[i].setCoordSystem(AcGePoint3d(BarX(i), 0.0, 0.0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                AcGeVector3d::kXAxis);
    }
    SetPositionSystems(systems);
    {
      OpenedObject<MoRcBarRowReference> row(row_, AcDb::kForWrite);
      ASSERT_TRUE(row);
      row->clearSubRows();
      AcGeDoubleArray subRows;
      for (const double value : {5.0, 150.0, 5.0, 300.0}) subRows.append(value);
      row->appendSubRowValues(subRows);
      AcGePoint3dArray path;
      path.append(AcGePoint3d::kOrigin);
      path.append(AcGePoint3d(BarX(kBars - 1) + 300.0, 0.0, 0.0));
      ASSERT_EQ(row->setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    }
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    ASSERT_EQ(cut->placeInView(1.0, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                               AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                               AcGeVector3d::kZAxis),
              Acad::eOk);
  }
  std::vector<int> CutFlags() const {
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForRead);
    std::vector<int> flags;
    if (cut) {
      for (const Adesk::Int32 flag : cut->positionFlags()) flags.push_back(flag);
    }
    return flags;
  }
  void SetCutFlags(const std::vector<int>& values) {
    AcArray<Adesk::Int32> flags;
    for (const int value : values) flags.append(value);
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    cut->setPositionFlags(&flags);
  }
  std::wstring AtBar(int i) const { return std::to_wstring(BarX(i)) + L",500"; }
  std::wstring PickBar(int i) const { return L"#" + rowCut_.handle().text() + L"@" + AtBar(i); }
};

TEST_F(RowStyleSteps, EachRowStyleFinishesTheDimensionItsWay) {
  const std::vector<int> before = {1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 1};
  const std::vector<std::wstring> twoRuns = {L"750,-300", L"300,-500", L"1500,-500"};
  const std::vector<std::wstring> oneRun = {L"750,-300", L"300,-500"};
  const std::vector<int> marked = {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  // The dimension's own flags: its two runs' end bars (the second run starts after bar 5).
  const std::vector<int> dimensions = {1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  const std::vector<int> added = {1, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1};
  const std::vector<int> assigned = {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  const std::vector<int> assignedKept = {1, 0, 0, 1, 0, 1, 1, 0, 0, 1, 1};
  // Bar 2 is hidden: the marked positions are picked by the cut's handle at its place. Bars 3
  // and 9, shown inside the two runs, are picked where they are drawn.
  const std::vector<std::wstring> markBar2 = {PickBar(2), L""};
  const std::vector<std::wstring> perRun = {AtBar(3), AtBar(3), AtBar(9)};
  const struct {
    const char* name;
    int style;
    bool single;  // one description for the whole row
    std::vector<std::wstring> then;
    bool marksAsked;
    int runPicks;
    std::vector<int> flags;
    std::vector<int> boxes;
  } cases[] = {
      {"0: nothing more", 0, false, {}, false, 0, before, {}},
      {"1: marked positions in place of the range's", 1, false, markBar2, true, 0, marked, {}},
      {"7: the same", 7, true, markBar2, true, 0, marked, {}},
      {"10: the same", 10, false, markBar2, true, 0, marked, {}},
      {"6: marked positions added to the dimension's", 6, true, markBar2, true, 0, added, {}},
      {"11: the same", 11, false, markBar2, true, 0, added, {}},
      {"5: the dimension's flags into the cut", 5, true, {}, false, 0, dimensions, {}},
      {"8: a cut per run, a taken run refused", 8, false, perRun, false, 3, assigned, {5598}},
      {"9: the same, the shown bars kept", 9, false, perRun, false, 3, assignedKept, {5598}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    cadhost::ed::clearPrintedText();
    cadhost::win::clearRecordedMessageBoxes();
    SetCutFlags(before);
    CurrentDataBarDraw()->rowStyle = c.style;
    for (const std::wstring& line : c.single ? oneRun : twoRuns) cadhost::ed::input::pushScriptLine(line);
    for (const std::wstring& line : c.then) cadhost::ed::input::pushScriptLine(line);
    CRowDescCreator creator;
    EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
    ASSERT_EQ(creator.madeDimensions().length(), 1);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(cadhost::ed::input::exhaustedPrompts(), 0) << "nothing more was asked";
    EXPECT_EQ(cadhost::ed::printedText().find(Message(5590)) != std::wstring::npos, c.marksAsked);
    const std::vector<std::wstring> prompts = Prompts();
    EXPECT_EQ(std::count(prompts.begin(), prompts.end(), Message(5589)), c.runPicks);
    EXPECT_EQ(CutFlags(), c.flags);
    std::vector<std::wstring> boxes;
    for (const int number : c.boxes) boxes.push_back(Message(number));
    EXPECT_EQ(BoxTexts(), boxes);
    OpenedObject<AcDbEntity> made(creator.madeDimensions()[0], AcDb::kForWrite);
    if (made) made->erase();
  }
}

}  // namespace row_style_steps_test
