// The row style preview over the button 1078 of the row dialog's template (136): the twelve row
// styles and one beyond them as golden display lists, what some styles must show whatever the
// golden file holds, the click and double click posted to the dialog, and the background
// without the formwork module's procedure.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogs/ResourceScope.h"
#include "dialogs/RowStyleSlide.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogHomeTestSupport.h"

namespace row_style_slide_test {

constexpr UINT kRowDialogTemplate = 136;

// A modeless dialog of template 136 whose button 1078 is the preview; it counts the preview's
// command and keeps what its double click posted.
class SlideHost : public CDialog {
 public:
  BOOL OnInitDialog() override {
    slide.SubclassDlgItem(RowStyleSlide::kControlId, this);
    return CDialog::OnInitDialog();
  }
  const cadhost::ui::MessageMap* GetMessageMap() const override {
    using cadhost::ui::onCommand;
    using cadhost::ui::onMessage;
    static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
        onCommand(RowStyleSlide::kControlId, &SlideHost::OnSlide),
        onMessage(WM_USER, &SlideHost::OnUser),
    });
    return &map;
  }
  void OnSlide() { ++commands; }
  LRESULT OnUser(WPARAM, LPARAM lParam) {
    doubleClicked = lParam;
    return 0;
  }
  RowStyleSlide slide;
  int commands = 0;
  LPARAM doubleClicked = 0;
};

class RowStyleSlideTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    // After the base's reset, which leaves no resource library current.
    scope_.emplace(description_dialogs::kDialogResourcesFileName);
    ASSERT_TRUE(scope_->isLoaded());
    ASSERT_TRUE(formwork_);
    SetBackColours(0x000000);
  }
  void TearDown() override {
    SetBackColours(0x000000);
    scope_.reset();
    DialogHomeTest::TearDown();
  }
  void SetBackColours(int drawing) const {
    formwork_.procedure<void(int, int)>("StandInSetAcadBackColors")(drawing, 0xFFFFFF);
  }
  static std::wstring Painted(SlideHost& host, int style) {
    host.slide.setStyle(style);
    return PaintedControl(host.m_hWnd, RowStyleSlide::kControlId);
  }
  static int Count(const std::wstring& lines, const std::wstring& start) {
    int count = 0;
    for (std::size_t at = 0; (at = lines.find(L"\n" + start, at)) != std::wstring::npos; ++at) ++count;
    return count + (lines.rfind(start, 0) == 0 ? 1 : 0);
  }

  std::optional<CResourceFqr> scope_;
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
};

TEST_F(RowStyleSlideTest, TheTwelveStylesDrawAsTheGoldenDisplayListsShow) {
  SlideHost host;
  ASSERT_TRUE(host.Create(kRowDialogTemplate, CWnd::FromHandle(cadhost::ui::mainWindow())));
  std::wstring all;
  for (int style = 0; style <= 12; ++style) all += L"style " + std::to_wstring(style) + L"\n" + Painted(host, style);
  ExpectGoldenText(all, "RowStyleSlide");

  // Whatever the golden file holds: a style beyond 11 draws the background and the frame only.
  const std::wstring beyond = Painted(host, 12);
  EXPECT_EQ(Count(beyond, L"FillSolidRect"), 1);
  EXPECT_EQ(Count(beyond, L"Polyline"), 1);
  EXPECT_EQ(Count(beyond, L"LineTo") + Count(beyond, L"TextOut") + Count(beyond, L"Ellipse"), 0);
  // Style 1: the text in each of the six gaps (with "1" and the label of the bubble), the bars
  // 3 and 7, seven ticks and five slashes (the line itself, 7 + 5 + 2 bars + 1 = 15 lines).
  const std::wstring one = Painted(host, 1);
  EXPECT_EQ(Count(one, L"TextOut"), 6 + 2);
  EXPECT_EQ(Count(one, L"LineTo"), 15);
  EXPECT_EQ(Count(one, L"Polygon"), 2) << "arrows at both ends";
  // Style 9: the text right-aligned (TA_BOTTOM | TA_RIGHT) left of the middle, one slash (bar 4)
  // and the bars 1, 4 and 7.
  const std::wstring nine = Painted(host, 9);
  EXPECT_EQ(Count(nine, L"TextOut"), 1 + 2);
  EXPECT_NE(nine.find(L"align=10"), std::wstring::npos);
  EXPECT_EQ(Count(nine, L"LineTo"), 3 + 1 + 1);
  host.DestroyWindow();
}

TEST_F(RowStyleSlideTest, AClickPostsItsCommandAndADoubleClickItsNotice) {
  SlideHost host;
  ASSERT_TRUE(host.Create(kRowDialogTemplate, CWnd::FromHandle(cadhost::ui::mainWindow())));
  RunScript({L"::click 136 1078", L"1,1"});
  EXPECT_EQ(host.commands, 1);
  EXPECT_EQ(cadhost::ui::focusWindow() == host.slide.m_hWnd, false) << "the button never takes the press";
  host.slide.SendMessage(WM_LBUTTONDBLCLK, 0, 0);
  RunScript({L"1,1"});
  EXPECT_EQ(host.doubleClicked, reinterpret_cast<LPARAM>(&host.slide));
  EXPECT_EQ(host.commands, 1);
  EXPECT_EQ(host.slide.SendMessage(WM_SETCURSOR, 0, 0), TRUE);
  host.DestroyWindow();
}

TEST_F(RowStyleSlideTest, TheBackgroundIsTheHostsAndBlackWithoutTheFormworkProcedure) {
  SetBackColours(0x102030);
  EXPECT_EQ(RowStyleSlide().background(), 0x102030u);
  cadhost::win::hideExport(formwork_procedures::kFormworkFileName, formwork_procedures::kGetAcadBackColorsName);
  EXPECT_EQ(RowStyleSlide().background(), 0u);
}

}  // namespace row_style_slide_test
