// Drawing: a control painting itself and an owner-drawn button are recorded call by call
// with the state in force (pen, brush, font, colours, alignment) and fixed font metrics; a
// bitmap loaded through a colour map; the dialog's snapshot as SVG shows its frame, caption,
// controls and the recorded paint, and a script item writes it with its PNG.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "ui/Gdi.h"
#include "ui/Snapshot.h"
#include "UiTestSupport.h"

namespace paint_and_snapshot_test {

using cadhost::ui::MessageMap;
using cadhost::ui::onMessage;
using ui_test::UiTest;

// Paints a bubble with a number and a label beside it, as a description preview does.
class PreviewButton : public CButton {
 public:
  const MessageMap* GetMessageMap() const override {
    static const MessageMap map(CButton::GetMessageMap(), {onMessage(WM_PAINT, &PreviewButton::OnPaint)});
    return &map;
  }
  LRESULT OnPaint(WPARAM, LPARAM) {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 0, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&pen);
    const int d = client.Height() * 3 / 4;
    const int m = (client.Height() - d) / 2;
    dc.Arc(0, m, d, m + d, 0, m + d / 2, 0, m + d / 2);
    LOGFONTW base;
    GetFont()->GetLogFont(&base);
    CFont arial;
    arial.CreateFont(base.lfHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY, 0x31, L"Arial");
    CFont* oldFont = dc.SelectObject(&arial);
    dc.SetTextColor(RGB(255, 255, 0));
    const CSize size = dc.GetTextExtent(L"12", 2);
    dc.TextOut((d - size.cx) / 2, m + (d - size.cy) / 2, L"12", 2);
    dc.TextOut(d + 1, m, CString(L"5 ø12"));
    dc.SelectObject(oldFont);
    dc.SelectObject(oldPen);
    return 0;
  }
};

class PreviewDialog : public CDialog {
 public:
  PreviewDialog() : CDialog(903) {}
  BOOL OnInitDialog() override {
    preview.SubclassDlgItem(1019, this);
    static COLORMAP map[] = {{RGB(255, 0, 0), RGB(0, 0, 255)}};
    picture.LoadMappedBitmap(141, 0, map, 1);
    static_cast<CButton*>(GetDlgItem(1081))->SetBitmap(picture);
    CheckDlgButton(1081, BST_CHECKED);
    return CDialog::OnInitDialog();
  }
  void DrawItem(LPDRAWITEMSTRUCT) override {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DRAWITEM) {
      auto* item = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      CDC* dc = CDC::FromHandle(item->hDC);
      CBrush brush(RGB(0, 128, 0));
      CBrush* old = dc->SelectObject(&brush);
      dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
      dc->Ellipse(2, 2, 12, 12);
      dc->MoveTo(0, 10);
      dc->LineTo(40, 10);
      dc->TextOut(20, 30, L"1:50", 4);
      dc->SelectObject(old);
      return TRUE;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }
  PreviewButton preview;
  CBitmap picture;
  std::wstring painted;
  std::string svg;
};

TEST_F(UiTest, PaintsAreRecordedWithTheStateInForceAndDrawnInTheSnapshot) {
  class Snapping : public PreviewDialog {
   public:
    BOOL OnInitDialog() override {
      PreviewDialog::OnInitDialog();
      svg = cadhost::ui::dialogSvg(m_hWnd);
      painted = cadhost::ui::paintedContent(m_hWnd);
      EndDialog(IDOK);
      return TRUE;
    }
  };
  Snapping dialog;
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The preview is 90 x 32 pixels: d = 24, m = 4; the dialog font of 8 points is 13 pixels
  // high and its characters 6 wide.
  EXPECT_EQ(dialog.painted,
            L"[1019]\n"
            L"FillSolidRect 0 0 90 32 0\n"
            L"Arc 0 4 24 28 0 16 0 16 pen=#FF0000/1\n"
            L"TextOut 6 9 \"12\" font=Arial/13/400/0 text=#FFFF00 bk=transparent align=0\n"
            L"TextOut 25 4 \"5 ø12\" font=Arial/13/400/0 text=#FFFF00 bk=transparent align=0\n"
            L"[1078]\n"
            L"Ellipse 2 2 12 12 pen=#000000/1 brush=#008000\n"
            L"LineTo 0 10 40 10 pen=#000000/1\n"
            L"TextOut 20 30 \"1:50\" font=MS Shell Dlg/13/400/1 text=#000000 bk=#FFFFFF align=14\n");
  const std::string& svg = dialog.svg;
  for (const char* expected :
       {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"216\" height=\"125\"", ">Náhled</text>", ">ANO</text>",
        "<ellipse cx=\"12\" cy=\"16\" rx=\"12\" ry=\"12\" fill=\"none\" stroke=\"#FF0000\"",
        "font-family=\"Arial\" font-size=\"13\" font-weight=\"400\" text-anchor=\"start\" fill=\"#FFFF00\" "
        "xml:space=\"preserve\">5 ø12</text>",
        // The picture through its colour map: red became blue.
        "fill=\"#0000FF\"/>", "fill=\"#00FF00\"/>"}) {
    EXPECT_NE(svg.find(expected), std::string::npos) << expected << "\n" << svg;
  }
}

TEST_F(UiTest, ASnapshotItemWritesTheSvgAndThePng) {
  cadhost::ui::setSnapshotFolder(folder_);
  script({L"::snapshot 903 otazka", L"::click 903 1"});
  PreviewDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  std::ifstream svg(folder_ / "otazka.svg", std::ios::binary);
  std::stringstream text;
  text << svg.rdbuf();
  EXPECT_NE(text.str().find(">ANO</text>"), std::string::npos);
  std::ifstream png(folder_ / "otazka.png", std::ios::binary);
  char signature[4] = {};
  png.read(signature, 4);
  EXPECT_EQ(std::string(signature + 1, 3), "PNG") << "the converter made a PNG";
}

}  // namespace paint_and_snapshot_test
