// Placing a new cut view with scripted input: the angle prompt's Enter and its remembered
// angle, a given point without view prompts, a mirrored reference cut, the labels hung below
// the dragged title, a cancelled title drag and a missing text style.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/concrete/cutview/CutViewCreationSupport.h"
#include "win/WinHost.h"

namespace cut_view_jig_test {

using cut_view_creation::Radians;

class CutViewJig : public cut_view_creation::CutViewCreation {
 protected:
  // The numbered text with its placeholder written as the jig fills it.
  static std::wstring filled(int number, const std::wstring& value) {
    // Replaces everything from the percent sign to the first s or f after it: for a placeholder
    // like %.2f that is 4 characters, for %ls it is 3. The text must hold such a placeholder,
    // since replace throws when `at` is npos.
    std::wstring text = concreteString(number);
    const std::size_t at = text.find(L'%');
    const std::size_t end = text.find_first_of(L"sf", at);
    return text.replace(at, end + 1 - at, value);
  }
  static AcGePoint3d textPosition(AcDbObjectId id) {
    OpenedObject<AcDbText> text(id, AcDb::kForRead);
    // ASSERT_TRUE cannot be used in a function that returns a value, so a text that does not open
    // is reported here and the origin is returned.
    EXPECT_TRUE(text);
    return text ? text->position() : AcGePoint3d();
  }
  // The element-name label the view's xdata names.
  static AcDbObjectId elementLabelOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcDbObjectId label;
    if (opened) opened->readElementXData(nullptr, 0, &label);
    return label;
  }
};

// The rounds depend on their order, because the angle of one placement is what the next prompt
// offers. The first needs a remembered angle of 0 at the start.
TEST_F(CutViewJig, EnterAtTheAngleTakesTheAngleOfTheLastPlacementZeroAfterLoading) {
  params_.makeTitle = 0;
  struct Round {
    const char* label;
    std::initializer_list<std::wstring_view> input;
    double degrees;             // the view's angle
    const wchar_t* shownAngle;  // the angle the prompt offers
  };
  // In the first round the drag sample 650,320 lies about 21.8 degrees up from 600,300, so Enter
  // would give that angle if it took the cursor's and not the remembered one.
  const Round rounds[] = {
      {"the first placement: Enter takes 0", {L"~610,310", L"600,300", L"~650,320", L""}, 0.0, L"0.00"},
      {"an angle typed", {L"700,300", L"30"}, 30.0, L"0.00"},
      {"Enter takes the 30 of the last placement", {L"800,300", L""}, 30.0, L"30.00"},
  };
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.label);
    // The prompt log runs on across creations, and the comparison below expects exactly this
    // round's two prompts.
    cadhost::ed::input::clearPromptLog();
    PickedFormworkCutIds() = cut_view_planes::Ids({section_});
    script(round.input);
    ASSERT_EQ(make(), Acad::eOk);
    EXPECT_TRUE(viewXAxis(made_).isEqualTo(expectedXAxis(Radians(round.degrees))));
    EXPECT_NEAR(LastCutViewAngle(), Radians(round.degrees), 1e-12);
    EXPECT_EQ(prompts(), (std::vector<std::wstring>{concreteString(5471), filled(5472, round.shownAngle)}));
    // An item left in the queue would answer the first prompt of the next round.
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }
}

TEST_F(CutViewJig, AGivenPointPlacesTheViewWithoutItsPromptsAndTheTitleIsStillDragged) {
  // All three items belong to the title: a drag sample, its position and its angle. If the view
  // still asked for a position, it would use them up and the title would end elsewhere.
  script({L"~600,280", L"620,260", L"0"});
  const AcGePoint3d given(600, 300, 0);
  ASSERT_EQ(make(&given), Acad::eOk);
  EXPECT_FALSE(prompted(5471));
  EXPECT_FALSE(prompted(5472));
  EXPECT_TRUE(prompted(5473));
  EXPECT_TRUE(prompted(5474));
  OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
  ASSERT_TRUE(view);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  view->getViewSystem(origin, x, y, z);
  EXPECT_TRUE(origin.isEqualTo(given));
  EXPECT_TRUE(textPosition(view->titleTextId()).isEqualTo(AcGePoint3d(620, 260, 0)));
}

TEST_F(CutViewJig, AReferenceCutLookingAlongTheViewDirectionPlacesTheViewMirrored) {
  // The section's Z runs along +X. With depth 20 it looks along -X, against its Z, and the view is
  // not mirrored; with -20 it looks along +X and the expected X axis starts from -X.
  for (const double depth : {20.0, -20.0}) {
    const bool mirrored = depth < 0.0;
    SCOPED_TRACE(mirrored ? "the section's Z along the direction" : "the section's Z against the direction");
    setDepth(section_, depth);
    PickedFormworkCutIds() = cut_view_planes::Ids({section_});
    params_.makeTitle = 0;
    script({L"600,300", L"0"});
    ASSERT_EQ(make(), Acad::eOk);
    EXPECT_TRUE(viewXAxis(made_).isEqualTo(expectedXAxis(0.0, mirrored)));
  }
}

TEST_F(CutViewJig, TheScaleAndElementLabelsHangOneAndAHalfTitleHeightsApartTurnedWithTheTitle) {
  struct Case {
    const char* label;
    const wchar_t* titleAngle;
    AcGeVector3d step;  // from one label to the next
  };
  // The step is 1.5 times the text height of 5, so 7.5 straight down from a level title. Turned by
  // 90 degrees with the title, (0, -7.5) becomes (7.5, 0), and the labels line up to its right.
  const Case cases[] = {
      {"title level", L"0", AcGeVector3d(0, -7.5, 0)},
      {"title turned by 90 degrees", L"90", AcGeVector3d(7.5, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    PickedFormworkCutIds() = cut_view_planes::Ids({section_});
    // The first two items place the view; the other three drag, place and turn the title.
    script({L"600,300", L"0", L"~590,240", L"600,250", c.titleAngle});
    ASSERT_EQ(make(), Acad::eOk);
    AcDbObjectId title, scale;
    {
      OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
      ASSERT_TRUE(view);
      title = view->titleTextId();
      scale = view->scaleTextId();
      EXPECT_STREQ(view->titlePrefix(), L"Section");
      EXPECT_STREQ(view->titleText(), L"A-A");
    }
    const AcDbObjectId element = elementLabelOf(made_);
    ASSERT_FALSE(title.isNull());
    ASSERT_FALSE(scale.isNull());
    ASSERT_FALSE(element.isNull());
    const AcGePoint3d top(600, 250, 0);
    EXPECT_TRUE(textPosition(title).isEqualTo(top));
    EXPECT_TRUE(textPosition(scale).isEqualTo(top + c.step));
    // The second label hangs two steps from the title: at (600, 235) when level, at (615, 250)
    // when turned.
    EXPECT_TRUE(textPosition(element).isEqualTo(top + c.step * 2.0));
    OpenedObject<AcDbText> titleText(title, AcDb::kForRead);
    OpenedObject<MoRcCutViewScale> scaleText(scale, AcDb::kForRead);
    OpenedObject<AcDbText> elementText(element, AcDb::kForRead);
    ASSERT_TRUE(titleText && scaleText && elementText);
    // The view keeps prefix and text apart, as checked above; the drawn title joins them with a
    // space.
    EXPECT_STREQ(titleText->textStringConst(), L"Section A-A");
    EXPECT_STREQ(scaleText->textStringConst(), L"Scale");
    EXPECT_TRUE(std::wstring(elementText->textStringConst()).starts_with(L"Wall"));
    const AcDbText* below[] = {scaleText.get(), elementText.get()};
    for (const AcDbText* label : below) {
      EXPECT_DOUBLE_EQ(label->rotation(), titleText->rotation());
      EXPECT_DOUBLE_EQ(label->height(), 5.0);
      EXPECT_EQ(label->layerId(), titleText->layerId());
      EXPECT_EQ(label->textStyle(), titleText->textStyle());
    }
    EXPECT_DOUBLE_EQ(titleText->rotation(), LastCutViewTitleAngle());
  }
}

// The jig is run directly here, not through MakeCutView, so that its two results can be told
// apart: run returns eOk because the view is placed, while outStatus reports the abandoned title.
TEST_F(CutViewJig, ACancelledTitleDragLeavesTheViewPlacedWithoutLabels) {
  struct Case {
    const char* label;
    std::initializer_list<std::wstring_view> input;
  };
  const Case cases[] = {
      {"Esc at the title's position", {L"600,300", L"0", L"~590,240", L"^C"}},
      {"Esc at the title's angle", {L"600,300", L"0", L"600,250", L"~700,250", L"^C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectIdArray before = liveTexts();
    auto view = std::make_unique<MoRcCutView>(formwork_, section_, AcDbObjectId::kNull, L"A", 0, 1.0);
    // The plane has to be set by hand, since the creation step that would do it is bypassed.
    ASSERT_EQ(view->setCutPlane(planeAcrossX(500.0), alongX(-20.0), /*keepOrder=*/false), Acad::eOk);
    script(c.input);
    Acad::ErrorStatus outStatus = Acad::eOk;
    {
      MoRcCutViewJig jig(view.get(), 0.0);
      ASSERT_EQ(jig.run(outStatus, nullptr), Acad::eOk);
      // Once appended, the view belongs to the database, and the unique_ptr must not delete it. If
      // run fails, the ASSERT above leaves first and the pointer still frees the view.
      view.release();  // the drawing's from the append on
      made_ = jig.viewId();
    }
    EXPECT_EQ(outStatus, status::kRefusedOrUnavailable);
    EXPECT_EQ(CutViewJigTitle(), nullptr);
    EXPECT_EQ(liveTexts(), before) << "no title or label left";
    OpenedObject<MoRcCutView> placed(made_, AcDb::kForRead);
    ASSERT_TRUE(placed);
    EXPECT_TRUE(placed->titleTextId().isNull());
    EXPECT_TRUE(placed->scaleTextId().isNull());
    AcDbObjectIdArray cuts;
    placed->barCutIds(cuts);
    ASSERT_EQ(cuts.length(), 1);
    OpenedObject<MoRcBarCut> cut(cuts[0], AcDb::kForRead);
    EXPECT_EQ(cut->cutViewId(), made_) << "the cuts know their placed view";
  }
}

TEST_F(CutViewJig, AMissingTextStyleIsNamedInMessage5475AndTheViewIsPlacedWithoutATitle) {
  SetParamsText(params_.textStyleName, L"NoSuchStyle");
  // Only the view's two items are scripted, because the title drag never begins without its style.
  script({L"600,300", L"0"});
  ASSERT_EQ(make(), Acad::eOk);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes().front().text, filled(5475, L"NoSuchStyle"));
  EXPECT_FALSE(prompted(5473));
  // The scale and element-name labels are switched on too, yet they take their place from the
  // title and so are not made either.
  EXPECT_TRUE(liveTexts().isEmpty());
  OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
  ASSERT_TRUE(view);
  EXPECT_TRUE(view->titleTextId().isNull());
}

TEST_F(CutViewJig, ATitleRefreshedWhileDraggedTakesTheChangedParametersUnlessItsStyleIsMissing) {
  struct Case {
    const char* label;
    const wchar_t* style;
    bool refreshed;
    const wchar_t* text;  // of the appended title
    double height;
  };
  const Case cases[] = {
      {"parameters changed", L"Standard", true, L"Cut B-B", 8.0},
      {"a style the drawing lacks", L"NoSuchStyle", false, L"Section A-A", 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Clears the recorded message boxes, so that the count below is this case's own. The
    // parameters are put back as well, since the handler of the case before has changed them.
    cadhost::win::resetScriptsAndRecords();
    SetParamsText(params_.titlePrefix, L"Section");
    SetParamsText(params_.titleText, L"A-A");
    SetParamsText(params_.textStyleName, L"Standard");
    params_.textHeight = 5.0;
    auto view = std::make_unique<MoRcCutView>(formwork_, section_, AcDbObjectId::kNull, L"A", 0, 1.0);
    ASSERT_EQ(view->setCutPlane(planeAcrossX(500.0), alongX(-20.0), /*keepOrder=*/false), Acad::eOk);
    MoRcCutViewJig jig(view.get(), 0.0);
    EXPECT_TRUE(jig.refreshTitle()) << "nothing to refresh before a title is dragged";
    std::optional<bool> answer;
    // A dialog beside the running jig changes the parameters while the title is dragged.
    cadhost::ed::input::setWaitHandler([&] {
      // The handler can also be called during the view's own prompts, when there is no title yet.
      // It waits for one, and the stored answer keeps it from refreshing a second time.
      if (answer || CutViewJigTitle() == nullptr) return;
      SetParamsText(params_.titlePrefix, L"Cut");
      SetParamsText(params_.titleText, L"B-B");
      SetParamsText(params_.textStyleName, c.style);
      params_.textHeight = 8.0;
      // In the second case the block already holds the new text and the height 8 when the style is
      // found missing, so the title must keep its old text and height together, with nothing taken
      // over in part.
      answer = jig.refreshTitle();
    });
    script({L"600,300", L"0", L"600,250", L"0"});
    Acad::ErrorStatus outStatus = Acad::eOk;
    ASSERT_EQ(jig.run(outStatus, nullptr), Acad::eOk);
    // The handler refers to `answer` and `jig`, which end with this iteration.
    cadhost::ed::input::setWaitHandler({});
    view.release();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.refreshed);
    EXPECT_EQ(boxes().size(), c.refreshed ? 0u : 1u);
    OpenedObject<MoRcCutView> placed(jig.viewId(), AcDb::kForRead);
    ASSERT_TRUE(placed);
    OpenedObject<AcDbText> title(placed->titleTextId(), AcDb::kForRead);
    ASSERT_TRUE(title);
    EXPECT_STREQ(title->textStringConst(), c.text);
    EXPECT_DOUBLE_EQ(title->height(), c.height);
  }
}

// The jig is never run, so the view stays outside the drawing and the unique_ptr deletes it, after
// the jig that points to it.
TEST_F(CutViewJig, ThePlacementStartsFromTheBaseAngleItIsGivenThenFromTheParameters) {
  params_.baseAngle = Radians(90.0);
  for (const bool keepAngle : {false, true}) {
    SCOPED_TRACE(keepAngle ? "keeping the angle: base 0" : "the parameters' base angle");
    auto view = std::make_unique<MoRcCutView>(formwork_, section_, AcDbObjectId::kNull, L"A", 0, 1.0);
    view->setFormworkCutIds(cut_view_planes::Ids({section_}));
    MoRcCutViewJig jig(view.get(), keepAngle ? 0.0 : params_.baseAngle);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    // Read before any update: the constructor alone must have turned the view to the base angle it
    // was given.
    view->getViewSystem(origin, x, y, z);
    EXPECT_TRUE(x.isEqualTo(expectedXAxis(keepAngle ? 0.0 : Radians(90.0))));
    // When the angle is kept, the base goes from 0 to the parameters' 90 degrees here; in the
    // other round it is 90 degrees before and after.
    jig.update();
    EXPECT_DOUBLE_EQ(jig.baseAngle(), params_.baseAngle) << "every update takes the parameters' base angle";
  }
}

}  // namespace cut_view_jig_test
