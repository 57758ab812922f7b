// The cut-view application's command MORCMAKECUTVIEW run from the command line with scripted
// input: the view of picked formwork cuts (mode 1) named and titled by the command's defaults,
// with the element-name label only for a current element; the view across a formwork between
// two points (mode 2) with its section mark; a cancelled command leaving no creation state.
#include <gtest/gtest.h>

#include <cwchar>
#include <optional>
#include <string>

#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "src/concrete/cutview/CutViewCreationSupport.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace cut_view_command_test {

class CutViewCommand : public cut_view_creation::CutViewCreation {
 protected:
  void SetUp() override {
    CutViewCreation::SetUp();
    // The command sets the creation state itself.
    CurrentCutViewParams() = nullptr;
    CutViewOptionParams() = nullptr;
    CutViewCreateMode() = 0;
    PickedFormworkCutIds() = AcDbObjectIdArray();
  }
  void TearDown() override {
    setElementName(nullptr);
    CutViewCreation::TearDown();
  }
  static void setElementName(const wchar_t* name) {
    const testing_support::LoadedModule formwork(L"MoRcFormwork.arx");
    ASSERT_TRUE(formwork);
    formwork.procedure<void(const wchar_t*)>("StandInSetActualElementName")(name);
  }
  // The one view of model space (null when there is none or several).
  AcDbObjectId onlyView() {
    AcDbObjectId found;
    int views = 0;
    for (const AcDbObjectId& id : liveEntities()) {
      OpenedObject<MoRcCutView> view(id, AcDb::kForRead);
      if (!view) continue;
      found = id;
      ++views;
    }
    return views == 1 ? found : AcDbObjectId::kNull;
  }
  static std::wstring textOf(AcDbObjectId id) {
    OpenedObject<AcDbText> text(id, AcDb::kForRead);
    return text ? text->textStringConst() : L"";
  }
};

TEST_F(CutViewCommand, PickedFormworkCutsMakeANamedTitledViewWithTheElementLabelOnlyForACurrentElement) {
  for (const wchar_t* element : {static_cast<const wchar_t*>(nullptr), L"Wall"}) {
    SCOPED_TRACE(element != nullptr ? "a current element" : "no current element");
    setElementName(element);
    // Earlier views make the next name; each round starts without one.
    for (const AcDbObjectId& id : liveEntities()) {
      OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
      if (view) view->erase();
    }
    cadhost::ed::input::pushText(L"1");
    cadhost::ed::input::pushPick(section_);
    script({L"", L"600,300", L"0", L"600,250", L"0"});
    ASSERT_EQ(cadhost::ed::commands::runCommand(L"MORCMAKECUTVIEW"), RTNORM);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    const AcDbObjectId made = onlyView();
    ASSERT_FALSE(made.isNull());
    OpenedObject<MoRcCutView> view(made, AcDb::kForRead);
    EXPECT_STREQ(view->name(), L"1");
    EXPECT_EQ(view->formworkCutId(), section_);
    EXPECT_EQ(textOf(view->titleTextId()), L"Section 1-1");
    EXPECT_FALSE(view->scaleTextId().isNull());
    AcDbObjectId label;
    view->readElementXData(nullptr, 0, &label);
    EXPECT_EQ(label.isNull(), element == nullptr);
    if (element != nullptr) {
      EXPECT_TRUE(textOf(label).starts_with(L"Wall"));
    }
    EXPECT_EQ(CurrentCutViewParams(), nullptr) << "the creation state is cleared";
    EXPECT_TRUE(PickedFormworkCutIds().isEmpty());
  }
}

// The view's texts are sizes on paper: 5 mm, drawn 0.005 high in this drawing in metres at 1:1
// and 0.1 high at 1:20, the drawing's scale that the settings module answers when the command
// asks for its units record; the scale label shows the ratio.
TEST_F(CutViewCommand, TheViewsTextsAreFiveMillimetresOnPaperAtTheDrawingsScale) {
  const testing_support::LoadedModule settings(L"MoFqBase18.dbx");
  ASSERT_TRUE(settings);
  // The settings module back at its start however the test ends: the drawing's scale it is given
  // must not reach the tests after it.
  struct ResetAtEnd {
    const testing_support::LoadedModule& module;
    ~ResetAtEnd() { module.procedure<void()>("StandInReset")(); }
  } const reset{settings};
  const struct {
    const wchar_t* scale;
    double height;
    const wchar_t* label;
  } cases[] = {{L"drawingScale=1", 0.005, L"Scale 1:1"}, {L"drawingScale=20", 0.1, L"Scale 1:20"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label, c.label + std::wcslen(c.label)));
    for (const AcDbObjectId& id : liveEntities()) {
      OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
      if (view) view->erase();
    }
    cadhost::win::queueStandInAnswer("GetSettingPtr", {1, {c.scale}});
    cadhost::ed::input::pushText(L"1");
    cadhost::ed::input::pushPick(section_);
    script({L"", L"600,300", L"0", L"600,250", L"0"});
    ASSERT_EQ(cadhost::ed::commands::runCommand(L"MORCMAKECUTVIEW"), RTNORM);
    const AcDbObjectId made = onlyView();
    ASSERT_FALSE(made.isNull());
    OpenedObject<MoRcCutView> view(made, AcDb::kForRead);
    OpenedObject<AcDbText> title(view->titleTextId(), AcDb::kForRead);
    ASSERT_TRUE(title) << title.status();
    EXPECT_DOUBLE_EQ(title->height(), c.height);
    OpenedObject<MoRcCutViewScale> label(view->scaleTextId(), AcDb::kForRead);
    ASSERT_TRUE(label) << label.status();
    EXPECT_DOUBLE_EQ(label->height(), c.height);
    EXPECT_EQ(label->labelText(), c.label);
  }
}

TEST_F(CutViewCommand, TwoPointsAcrossAFormworkCutMakeTheViewWithItsSectionMark) {
  const PlanScene scene = addPlanScene();
  cadhost::win::queueMessageBoxAnswer(IDYES);  // a view without a formwork cut of its own
  cadhost::ed::input::pushText(L"2");
  cadhost::ed::input::pushPick(scene.planCut);
  script({L"50,-10", L"50,60", L"800,0", L"0", L"800,-20", L"0"});
  const int result = cadhost::ed::commands::runCommand(L"MORCMAKECUTVIEW");
  ASSERT_EQ(result, RTNORM);
  const AcDbObjectId made = onlyView();
  ASSERT_FALSE(made.isNull());
  OpenedObject<MoRcCutView> view(made, AcDb::kForRead);
  EXPECT_FALSE(view->sectionCutId().isNull());
  EXPECT_TRUE(view->viewDirection().isCodirectionalTo(-AcGeVector3d::kXAxis))
      << "looking to the left of the line from the first point to the second";
  ASSERT_FALSE(view->markId().isNull());
  OpenedObject<MoRcCutViewMark> mark(view->markId(), AcDb::kForRead);
  ASSERT_TRUE(mark);
  EXPECT_EQ(mark->cutViewId(), made);
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  EXPECT_EQ(cuts, cutsOfBar(scene.bar));
}

TEST_F(CutViewCommand, ACancelledCommandMakesNothingAndLeavesNoCreationState) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring_view> input;
  };
  const Case cases[] = {
      {"Esc at the mode", {L"^C"}},
      {"no formwork cut picked", {L"1", L""}},
      {"Esc at the view's position", {L"1", L"#0", L"", L"^C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectIdArray before = liveEntities();
    for (std::wstring_view line : c.input) {
      if (line == L"#0") {
        cadhost::ed::input::pushPick(section_);
      } else {
        cadhost::ed::input::pushScriptLine(line);
      }
    }
    cadhost::ed::clearPrintedText();
    EXPECT_NE(cadhost::ed::commands::runCommand(L"MORCMAKECUTVIEW"), RTNORM) << "it made nothing: it failed";
    EXPECT_NE(cadhost::ed::printedText().find(L"No cut view was made: "), std::wstring::npos)
        << cadhost::ed::printedText();
    EXPECT_EQ(liveEntities(), before);
    EXPECT_EQ(CurrentCutViewParams(), nullptr);
    EXPECT_EQ(CutViewCreateMode(), 0);
    cadhost::ed::input::clearQueue();
  }
}

// A view that was not made names what was missing before the status: the message box's own
// text and its answer (or that the script gave none), the current formwork of mode 1. The
// command fails, so that a script's summary counts it.
TEST_F(CutViewCommand, AViewNotMadeSaysWhatWasMissingAndFails) {
  const PlanScene scene = addPlanScene();
  struct Case {
    const char* label;
    std::optional<int> boxAnswer;  // queued for the box; none: the default answers
    bool mode2;
    bool formwork;  // a current formwork
    const wchar_t* says;
  };
  const Case cases[] = {
      {"the box declined", IDNO, true, true, L"\": it was answered no: kRefusedOrUnavailable (20092): refused or not available: a bad or missing argument, an object that does not exist or cannot be opened, or a warning the user declined."},
      {"the box not answered", std::nullopt, true, true, L"\": the script did not answer it (::msgbox yes or ::msgbox no after the line that shows it), so it answered ok: kRefusedOrUnavailable (20092)"},
      {"mode 1 without a current formwork", std::nullopt, false, false, L"No cut view was made: no current formwork (modes 1 and 3 make the view in the current formwork, which a script names with ::answer GetActualFormwork 1 ...): "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    settings_.setActualFormwork(c.formwork ? formwork_ : AcDbObjectId::kNull);
    cadhost::win::clearRecordedMessageBoxes();
    if (c.boxAnswer) cadhost::win::queueMessageBoxAnswer(*c.boxAnswer);
    if (c.mode2) {
      cadhost::ed::input::pushText(L"2");
      cadhost::ed::input::pushPick(scene.planCut);
      script({L"50,-10", L"50,60"});
    } else {
      cadhost::ed::input::pushText(L"1");
      cadhost::ed::input::pushPick(section_);
      script({L"", L"600,300", L"0", L"600,250", L"0"});
    }
    const AcDbObjectIdArray before = liveEntities();
    cadhost::ed::clearPrintedText();
    EXPECT_EQ(cadhost::ed::commands::runCommand(L"MORCMAKECUTVIEW"), RTERROR);
    const std::wstring& printed = cadhost::ed::printedText();
    EXPECT_NE(printed.find(c.says), std::wstring::npos) << printed;
    if (c.mode2) {
      ASSERT_FALSE(cadhost::win::recordedMessageBoxes().empty());
      EXPECT_NE(printed.find(L"No cut view was made: the message box \"" +
                             cadhost::win::recordedMessageBoxes().back().text + L"\""),
                std::wstring::npos)
          << printed;
    }
    EXPECT_EQ(liveEntities(), before);
    cadhost::ed::input::clearQueue();
  }
}

}  // namespace cut_view_command_test
