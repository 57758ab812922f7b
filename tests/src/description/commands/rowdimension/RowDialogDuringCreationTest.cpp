// The row dialog while the creator drags: the jigs' prompts with the dialog shown, missing or
// hidden by its own button (the second prompts then), the dialog's first showing without stored
// settings as the new dimension takes it, its bar-drawing settings button typing the keyword into
// the running drag, and a radial segment switching the pictures off and the distances on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/units/SettingsAccess.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "interfaces/BarModuleProcedures.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/SchemeCutParams.h"
#include "support/LoadedModule.h"
#include "ui/UiHost.h"
#include "ui/WinUser.h"
#include "src/description/commands/rowdimension/RowCreationTestSupport.h"

namespace row_dialog_during_creation_test {

namespace dialogs = description_dialogs;

class RowDialogDuringCreation : public row_creation_testing::RowCreationTest {};

TEST_F(RowDialogDuringCreation, TheJigsAskTheirSecondPromptsWithoutTheDialog) {
  const struct {
    const char* name;
    bool fan;
    bool libraryMissing;
    std::vector<std::wstring> script;
    std::vector<int> prompts;
    std::vector<int> boxes;
  } cases[] = {
      {"one segment, dialog shown", false, false, {L"750,-300", L"750,-500"}, {5627, 5629}, {}},
      {"one segment, no dialog", false, true, {L"750,-300", L"750,-500"}, {5583, 5585}, {5068}},
      // The dimension's prompt switches at the drag's next sample.
      {"one segment, hidden by its button",
       false,
       false,
       {L"::click 136 1087", L"~700,-300", L"750,-300", L"750,-500"},
       {5627, 5583, 5585},
       {}},
      {"two segments, dialog shown", true, false, {L"0,-300", L"0,-500", L"^C"}, {5628, 5629, 5628}, {}},
      {"two segments, no dialog", true, true, {L"0,-300", L"0,-500", L"^C"}, {5584, 5585, 5584}, {5068}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    cadhost::win::clearRecordedMessageBoxes();
    if (c.fan) MakeFan();
    if (c.libraryMissing) cadhost::win::hideModule(dialogs::kDialogLibraryFileName);
    for (const std::wstring& line : c.script) cadhost::ed::input::pushScriptLine(line);
    {
      CRowDescCreator creator;
      EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
      EXPECT_EQ(creator.madeDimensions().length(), 1);
      EXPECT_FALSE(creator.isDialogOpen());
      EXPECT_EQ(creator.dialogLibrary(), nullptr);
    }
    if (c.libraryMissing) cadhost::win::unhideModule(dialogs::kDialogLibraryFileName);
    std::vector<std::wstring> expected;
    for (const int number : c.prompts) expected.push_back(Message(number));
    EXPECT_EQ(Prompts(), expected);
    std::vector<std::wstring> boxes;
    for (const int number : c.boxes) boxes.push_back(Message(number));
    EXPECT_EQ(BoxTexts(), boxes);
    EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogLibraryFileName), 0);
  }
}

// The dialog's bar-drawing settings button types the keyword into the running drag, whose
// keyword runs the settings dialog through the dialog library (the settings take the row style
// it was answered with), and the drag goes on.
TEST_F(RowDialogDuringCreation, TheSettingsButtonRunsTheSettingsDialogThroughTheDragsKeyword) {
  const testing_support::LoadedModule concrete(L"MoRcConcrete.dll");
  ASSERT_TRUE(concrete);
  concrete.procedure<void()>("StandInClearCalls")();
  FQDataBarDraw* barDraw = CurrentDataBarDraw();
  ASSERT_NE(barDraw, nullptr);
  barDraw->rowStyle = 0;
  Script({L"::click 136 1055", L"::answer BarDrawDlgEx 1 4", L"750,-300", L"750,-500"});
  CRowDescCreator creator;
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  std::vector<std::wstring> calls;
  for (int i = 0; i < concrete.procedure<int()>("StandInCallCount")(); ++i) {
    calls.emplace_back(concrete.procedure<const wchar_t*(int)>("StandInCall")(i));
  }
  EXPECT_EQ(calls, std::vector<std::wstring>{L"BarDrawDlgEx(1)"});
  EXPECT_EQ(barDraw->rowStyle, 4);
  std::vector<std::wstring> answers;
  for (const auto& entry : cadhost::ed::input::promptLog()) answers.push_back(entry.answer);
  EXPECT_EQ(Prompts(), Messages({5627, 5627, 5629}));
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0], L"MORC");
  EXPECT_EQ(creator.madeDimensions().length(), 1);
  EXPECT_TRUE(BoxTexts().empty());
}

// The layer dialog opened from the row dialog fails (its layer tool fails): two Esc typed into
// the document cancel the running drag, and nothing is made.
TEST_F(RowDialogDuringCreation, AFailedLayerDialogCancelsTheRunningDrag) {
  Script({L"::click 136 1056", L"::click 133 1033", L"::answer LayerButtonUniversal 0", L"750,-300", L"750,-500"});
  CRowDescCreator creator;
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  EXPECT_TRUE(creator.madeDimensions().isEmpty());
  EXPECT_TRUE(InModelSpace<MoShBarRowDimension>().isEmpty());
  EXPECT_EQ(Prompts(), Messages({5627}));
  std::vector<std::wstring> answers;
  for (const auto& entry : cadhost::ed::input::promptLog()) answers.push_back(entry.answer);
  EXPECT_EQ(answers, std::vector<std::wstring>{L"^C"});
  EXPECT_FALSE(creator.isDialogOpen());
  EXPECT_EQ(cadhost::win::moduleRefCount(dialogs::kDialogLibraryFileName), 0);
}

// The dialog as each drag of a fan row finds it: while the radial segment is dragged the
// pictures 1080 and 1081 are off and the distances on, for the straight one the reverse. With
// nothing stored the dialog's first choices (picture 143, the middle distance, nothing
// suppressed) go to the block and to the dimensions, one per segment with its description.
TEST_F(RowDialogDuringCreation, EachSegmentFindsTheDialogSwitchedForItsKind) {
  MakeFan();
  struct Seen {
    bool radial;
    bool pictures;
    bool distances;
  };
  std::vector<Seen> seen;
  CRowDescCreator creator;
  cadhost::ed::input::setWaitHandler([&] {
    const std::vector<HWND> open = cadhost::ui::modelessDialogs();
    if (open.size() != 1u) return;
    const auto enabled = [&](int id) { return IsWindowEnabled(GetDlgItem(open[0], id)) != FALSE; };
    const bool pictures = enabled(1080) && enabled(1081);
    const bool distances = enabled(1059) && enabled(1060) && enabled(1061) && enabled(1082);
    if (seen.empty() || seen.back().radial != creator.params().radialRow) {
      seen.push_back({creator.params().radialRow, pictures, distances});
    }
  });
  Script({L"0,-300", L"0,-500", L"600,-300", L"600,-500"});
  EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
  cadhost::ed::input::setWaitHandler({});
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(seen[0].radial);
  EXPECT_FALSE(seen[0].pictures);
  EXPECT_TRUE(seen[0].distances);
  EXPECT_FALSE(seen[1].radial);
  EXPECT_TRUE(seen[1].pictures);
  EXPECT_FALSE(seen[1].distances);
  EXPECT_EQ(creator.params().bitmapType, 2);
  EXPECT_EQ(creator.params().distType, 1);
  EXPECT_FALSE(creator.params().suppressFirst);
  EXPECT_FALSE(creator.params().suppressLast);
  // One dimension per segment, an arc over the fan, each with its run description.
  ASSERT_EQ(creator.madeDimensions().length(), 2);
  const struct {
    bool arc;
    Adesk::Int32 first;
    Adesk::Int32 last;
  } segments[] = {{true, 0, 4}, {false, 4, 6}};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const AcDbObjectId id = creator.madeDimensions()[k];
    EXPECT_EQ(DescriptionsOf(id).length(), 1);
    OpenedObject<MoShBarRowDimension> dimension(id, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(MoShBarArcDimension::cast(dimension.get()) != nullptr, segments[k].arc);
    EXPECT_EQ(dimension->firstIndex(), segments[k].first);
    EXPECT_EQ(dimension->lastIndex(), segments[k].last);
    EXPECT_FALSE(dimension->suppressFirstExtLine());
    EXPECT_FALSE(dimension->suppressLastExtLine());
    EXPECT_EQ(dimension->distanceChoice(), 1);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

// The dialog's fold check box (offered in row style 8) folds the schemes of the isolated flagged
// positions into the cut once the dimension and its description stand, and the cut is hidden;
// without the folding application nothing is folded (message 5068) and the cut stays shown.
TEST_F(RowDialogDuringCreation, TheFoldCheckBoxFoldsTheSchemesAndHidesTheCut) {
  const struct {
    const char* name;
    bool applicationMissing;
    std::vector<int> folded;
    bool cutShown;
    std::vector<int> boxes;
  } cases[] = {
      {"folded", false, {0, 5}, false, {}},
      {"the folding application missing", true, {}, true, {5068}},
  };
  const testing_support::LoadedModule summary(bar_summary_application::kFileName);
  ASSERT_TRUE(summary);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::resetInput();
    cadhost::win::clearRecordedMessageBoxes();
    summary.procedure<void()>("StandInDroopClearCalls")();
    {
      AcArray<Adesk::Int32> flags;
      for (const int flag : {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0}) flags.append(flag);
      OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      cut->setPositionFlags(&flags);
      static_cast<void>(cut->setVisibility(AcDb::kVisible));
    }
    CurrentDataBarDraw()->rowStyle = 8;
    if (c.applicationMissing) cadhost::win::hideModule(bar_summary_application::kFileName);
    Script({L"::check 136 1091 1", L"750,-300", L"750,-500"});
    CRowDescCreator creator;
    EXPECT_EQ(creator.runFromCut(rowCut_), Acad::eOk);
    if (c.applicationMissing) cadhost::win::unhideModule(bar_summary_application::kFileName);
    ASSERT_EQ(creator.madeDimensions().length(), 1);
    const AcDbObjectId dimensionId = creator.madeDimensions()[0];
    std::vector<int> folded;
    for (int i = 0; i < summary.procedure<int()>("StandInDroopCallCount")(); ++i) {
      int position = -1;
      ASSERT_TRUE((summary.procedure<bool(int, AcDbObjectId*, AcGePoint3d*, AcGePoint3d*, int*, SchemeCutParams*,
                                          bool*, AcDbObjectId*, AcDbObjectId*)>("StandInDroopCallAt")(
          i, nullptr, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr)));
      folded.push_back(position);
    }
    EXPECT_EQ(folded, c.folded);
    AcDbObjectIdArray schemes;
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
      ASSERT_TRUE(dimension);
      dimension->schemeIds(schemes);
    }
    EXPECT_EQ(schemes.length(), static_cast<int>(c.folded.size()));
    {
      OpenedObject<AcDbEntity> cut(rowCut_, AcDb::kForRead);
      ASSERT_TRUE(cut);
      EXPECT_EQ(cut->visibility() == AcDb::kVisible, c.cutShown);
    }
    EXPECT_EQ(BoxTexts(), Messages(c.boxes));
    OpenedObject<AcDbEntity> made(dimensionId, AcDb::kForWrite);
    if (made) made->erase();
  }
}

}  // namespace row_dialog_during_creation_test
