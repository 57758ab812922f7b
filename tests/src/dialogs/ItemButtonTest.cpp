// The description preview over the button 1019 of the item-less dialog's template (1095): its
// display list for a table of bubbles and rows (one golden file), the bubble square and the
// centred number from the height, the characters of the Symbol and Arial fonts, and the colours
// of named layers (0 without the application's GetLayerColor) and of the layer groups.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "dialogs/ItemButton.h"
#include "dialogs/ResourceScope.h"
#include "interfaces/DescriptionDialogs.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogHomeTestSupport.h"

namespace item_button_test {

namespace dialogs = description_dialogs;
constexpr UINT kItemlessTemplate = 1095;

// A modeless dialog of template 1095 whose button 1019 is the preview.
class PreviewHost : public CDialog {
 public:
  BOOL OnInitDialog() override {
    preview.SubclassDlgItem(CItemButton::kControlId, this);
    return CDialog::OnInitDialog();
  }
  CItemButton preview;
};

class ItemButtonTest : public dialogs_test::DialogHomeTest {
 protected:
  void SetUp() override {
    DialogHomeTest::SetUp();
    // After the base's reset, which leaves no resource library current.
    scope_.emplace(description_dialogs::kDialogResourcesFileName);
    ASSERT_TRUE(scope_->isLoaded());
    ASSERT_TRUE(application_);
    ASSERT_TRUE(host_.Create(kItemlessTemplate, CWnd::FromHandle(cadhost::ui::mainWindow())));
  }
  void TearDown() override {
    host_.DestroyWindow();
    scope_.reset();
    DialogHomeTest::TearDown();
  }
  std::wstring Painted() { return PaintedControl(host_.m_hWnd, CItemButton::kControlId); }
  static std::vector<std::wstring> Lines(const std::wstring& text, const std::wstring& start) {
    std::vector<std::wstring> found;
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t end = text.find(L'\n', at);
      const std::wstring line = text.substr(at, end - at);
      if (line.rfind(start, 0) == 0) found.push_back(line);
      if (end == std::wstring::npos) break;
      at = end + 1;
    }
    return found;
  }

  std::optional<CResourceFqr> scope_;
  testing_support::LoadedModule application_{dialogs::kApplicationFileName};
  PreviewHost host_;
};

TEST_F(ItemButtonTest, ThePreviewDrawsAsTheGoldenDisplayListsShow) {
  const struct {
    const char* name;
    bool bubble;
    int number;
    const wchar_t* text1;
    const wchar_t* text2;
  } cases[] = {
      {"one row", true, 12, L"3 |\xC6" L"12 á 200", nullptr},
      {"two rows", true, 7, L"3 |\xC6" L"12", L"L=2500"},
      {"no bubble", false, 7, L"Text", L"druhý"},
      {"empty first row", true, 3, L"", L"druhý"},
      {"dots and bars", true, 1, L"1..5||x|", nullptr},
  };
  std::wstring all;
  for (const auto& c : cases) {
    host_.preview.setShowBubble(c.bubble);
    host_.preview.setItemNumber(c.number);
    host_.preview.setTexts(c.text1, c.text2);
    all += L"case " + std::wstring(c.name, c.name + std::strlen(c.name)) + L"\n" + Painted();
  }
  ExpectGoldenText(all, "CItemButton");
}

TEST_F(ItemButtonTest, BubbleSquareNumberAndCharactersFollowTheRules) {
  // The control is 36 pixels high: d = 27, m = 4, the square (0, 4) to (27, 31).
  host_.preview.setItemNumber(12);
  host_.preview.setTexts(L"a|\xC6..||x|", nullptr);
  const std::wstring painted = Painted();
  const auto arcs = Lines(painted, L"Arc ");
  ASSERT_EQ(arcs.size(), 1u);
  EXPECT_EQ(arcs[0].substr(0, arcs[0].find(L" pen")), L"Arc 0 4 27 31 0 17 0 17");
  const auto texts = Lines(painted, L"TextOut ");
  // "12" in the context's font (13 high, 6 wide a character) centred in the square; then a, the
  // Symbol character, one '.', '|' in Arial, x in Symbol, '|' last in Arial.
  ASSERT_EQ(texts.size(), 7u);
  EXPECT_EQ(texts[0].substr(0, texts[0].find(L" font")), L"TextOut 7 11 \"12\"");
  const struct {
    const wchar_t* text;
    const wchar_t* face;
  } characters[] = {{L"\"a\"", L"Arial"}, {L"\"\xC6\"", L"Symbol"}, {L"\".\"", L"Arial"},
                    {L"\"|\"", L"Arial"}, {L"\"x\"", L"Symbol"}, {L"\"|\"", L"Arial"}};
  int previousX = 27;
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const std::wstring& line = texts[i + 1];
    EXPECT_NE(line.find(characters[i].text), std::wstring::npos) << line;
    EXPECT_NE(line.find(L"font=" + std::wstring(characters[i].face)), std::wstring::npos) << line;
    const int x = std::stoi(line.substr(8));
    EXPECT_GT(x, previousX);
    previousX = x;
  }
}

TEST_F(ItemButtonTest, NamedLayersTakeTheApplicationsColourAndUnnamedOnesTheGroups) {
  // The layer groups of the standard: bubble 8 colour 1, number 7 colour 2, text 11 colour 3.
  CItemButton button;
  EXPECT_EQ(button.bubbleColour(), 1);
  EXPECT_EQ(button.numberColour(), 2);
  EXPECT_EQ(button.textColour(), 3);
  cadhost::win::hideExport(dialogs::kApplicationFileName, "GetLayerColor");
  button.setLayers(L"RC_ODKAZ", nullptr, L"RC_TEXT");
  EXPECT_EQ(button.bubbleColour(), 0);
  EXPECT_EQ(button.numberColour(), 2);
  EXPECT_EQ(button.textColour(), 0);
  EXPECT_TRUE(BoxTexts().empty()) << "a missing GetLayerColor says nothing";
  // Without the layer standard a group colour stays as it was.
  cadhost::win::hideExport(L"MoRcLayerManager.arx", "GetParamsGroup");
  button.setLayers(nullptr, nullptr, nullptr);
  EXPECT_EQ(button.bubbleColour(), 0);
  EXPECT_EQ(button.numberColour(), 2);
}

}  // namespace item_button_test
