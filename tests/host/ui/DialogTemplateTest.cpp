// Dialog templates and pictures as data of the resource library: the format round trip,
// readers that skip section kinds they do not know, damaged bytes, a dialog made from its
// template (kinds, texts, rectangles by the dialog-unit rule, parent and owner) and the
// failure injections (no resource library, a template missing).
#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/CDialog.h"
#include "UiTestSupport.h"

namespace dialog_template_test {

using cadhost::win::encodeResourceLibrary;
using cadhost::win::findDialogTemplate;
using cadhost::win::findResourceImage;
using cadhost::win::findResourceString;
using cadhost::win::ImageKind;
using ui_test::UiTest;

// Every lookup gets the whole encoded library and finds its entry by kind and id, so comparing
// with the structures from testLibrary() checks the writer and the readers together. Id 904 was
// never encoded and must come back as nullopt, not as a neighbouring template.
TEST(DialogTemplateFormat, TemplatesPicturesAndStringsRoundTrip) {
  const std::vector<std::uint8_t> bytes = encodeResourceLibrary(ui_test::testLibrary());
  EXPECT_EQ(findDialogTemplate(bytes, 901), ui_test::formDialog());
  EXPECT_EQ(findDialogTemplate(bytes, 902), ui_test::panelDialog());
  EXPECT_EQ(findDialogTemplate(bytes, 903), ui_test::previewDialog());
  EXPECT_EQ(findDialogTemplate(bytes, 904), std::nullopt);
  EXPECT_EQ(findResourceImage(bytes, ImageKind::kIcon, 130), ui_test::testLibrary().icons[0]);
  EXPECT_EQ(findResourceImage(bytes, ImageKind::kBitmap, 135), ui_test::testLibrary().bitmaps[0]);
  EXPECT_EQ(findResourceImage(bytes, ImageKind::kBitmap, 130), std::nullopt) << "an icon is no bitmap";
  EXPECT_EQ(findResourceString(bytes, 1), L"Text z knihovny");
}

TEST(DialogTemplateFormat, ASectionOfAnUnknownKindIsSkipped) {
  std::vector<std::uint8_t> bytes = encodeResourceLibrary(ui_test::testLibrary());
  // A section of kind 77 with three bytes, put first: every reader steps over it.
  const std::vector<std::uint8_t> unknown = {77, 0, 0, 0, 3, 0, 0, 0, 1, 2, 3};
  // The section goes in at offset 8, behind the eight header bytes and ahead of the first real
  // section. Its own header is two little-endian 32-bit numbers, the kind 77 and the length 3, so
  // a reader must step over 8 + 3 bytes to reach the next section.
  bytes.insert(bytes.begin() + 8, unknown.begin(), unknown.end());
  // Byte 6 is the low byte of the section count. It has to grow with the inserted section, or a
  // reader that trusts the count would stop one section early. Adding to this byte alone works as
  // long as it does not overflow.
  ++bytes[6];
  EXPECT_EQ(findResourceString(bytes, 1), L"Text z knihovny");
  EXPECT_EQ(findDialogTemplate(bytes, 902), ui_test::panelDialog());
  EXPECT_EQ(findResourceImage(bytes, ImageKind::kCursor, 1001), ui_test::testLibrary().cursors[0]);
}

TEST(DialogTemplateFormat, DamagedBytesHoldNoTemplateAndAreNeverOverrun) {
  const std::vector<std::uint8_t> bytes = encodeResourceLibrary(ui_test::testLibrary());
  // Tries every proper prefix, from no bytes at all to one byte short of the whole. Both lookups
  // must fail at each length, so a reader may not hand out an entry from a library whose end is
  // missing.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(findDialogTemplate(cut, 902), std::nullopt) << size;
    EXPECT_EQ(findResourceImage(cut, ImageKind::kCursor, 1001), std::nullopt) << size;
  }
}

// The encoder refuses both inputs with an exception instead of writing them: first the template
// 901 given twice, which would make a lookup by id ambiguous, then a 2 x 2 bitmap that needs four
// pixels and has three.
TEST(DialogTemplateFormat, ARepeatedIdOrPixelsNotMatchingTheSizeAreRefused) {
  cadhost::win::ResourceLibraryContent twice;
  twice.dialogs = {ui_test::formDialog(), ui_test::formDialog()};
  EXPECT_THROW(encodeResourceLibrary(twice), std::invalid_argument);
  cadhost::win::ResourceLibraryContent wrongSize;
  wrongSize.bitmaps = {{135, 2, 2, {1, 2, 3}}};
  EXPECT_THROW(encodeResourceLibrary(wrongSize), std::invalid_argument);
}

// Shows itself and records what its template made, then ends.
class LookingDialog : public CDialog {
 public:
  LookingDialog() : CDialog(901) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The windows are copied by value while the dialog still exists; pointers into the toolkit
    // would be of no use to the test once DoModal has returned.
    for (const cadhost::ui::Window* control : cadhost::ui::controls(m_hWnd)) made.push_back(*control);
    dialog = *cadhost::ui::window(m_hWnd);
    // Ending the dialog during its own initialisation lets DoModal return IDOK without any script
    // lines to answer it.
    EndDialog(IDOK);
    return TRUE;
  }
  std::vector<cadhost::ui::Window> made;
  cadhost::ui::Window dialog;
};

// The expected rectangles come from 1.5 pixels to a horizontal unit and 1.625 to a vertical one,
// fractions dropped. The frame adds 3 on each side and the caption 22, so the dialog measures 306
// x 223 from 100,100. For the edit, 7 units give 10 and 11 pixels, 100 give 150 and 12 give 19.
TEST_F(UiTest, ADialogIsMadeFromItsTemplate) {
  LookingDialog looking;
  ASSERT_EQ(looking.DoModal(), IDOK);
  EXPECT_EQ(looking.dialog.kind, cadhost::ui::WindowKind::kDialog);
  EXPECT_EQ(looking.dialog.text, L"Formulář");
  EXPECT_EQ(looking.dialog.owner, cadhost::ui::mainWindow()) << "no parent given: the host's main window";
  // 200 x 120 dialog units: 300 x 195 pixels inside a frame of 3 and a caption of 22.
  EXPECT_EQ(looking.dialog.rect, (RECT{100, 100, 406, 323}));
  const cadhost::win::DialogTemplate form = ui_test::formDialog();
  // The sizes must agree before the loop, which uses one index for both lists.
  ASSERT_EQ(looking.made.size(), form.controls.size());
  for (size_t i = 0; i < looking.made.size(); ++i) {
    const auto& control = looking.made[i];
    const auto& given = form.controls[i];
    EXPECT_EQ(control.id, given.id);
    EXPECT_EQ(control.text, given.text);
    EXPECT_EQ(control.kind, cadhost::ui::kindOf(given.kind));
    EXPECT_EQ(control.parent, looking.dialog.handle);
    if (i > 0) {
      EXPECT_GT(control.creationOrder, looking.made[i - 1].creationOrder) << "template order";
    }
  }
  // The edit at 7,7 (10, 11 pixels into the client area at 103,125), 100 x 12 units.
  EXPECT_EQ(looking.made[0].rect, (RECT{113, 136, 263, 155}));
  // Positions 6 and 7 count in template order, which the loop has just confirmed. A control
  // inserted before them in formDialog() shifts both, and one put first also moves the edit
  // expected at position 0.
  EXPECT_TRUE(looking.made[6].isDefault);
  EXPECT_FALSE(looking.made[7].isDefault);
  EXPECT_EQ(looking.m_hWnd, nullptr) << "the window is gone after DoModal";
}

// The two cases fail for different reasons: 901 is a good id with no library to look in, while 999
// is missing from a library that is set. The modal call reports this as -1, the modeless one as
// FALSE, and neither may leave a window behind.
TEST_F(UiTest, AMissingLibraryOrTemplateFailsTheDialog) {
  struct Case {
    const char* name;
    bool withLibrary;
    UINT templateId;
  };
  const Case cases[] = {
      {"no resource library", false, 901},
      {"the template missing", true, 999},
  };
  for (const Case& c : cases) {
    AfxSetResourceHandle(c.withLibrary ? library_ : nullptr);
    CDialog modal(c.templateId);
    EXPECT_EQ(modal.DoModal(), -1) << c.name;
    CDialog modeless;
    EXPECT_FALSE(modeless.Create(c.templateId)) << c.name;
    EXPECT_TRUE(cadhost::ui::windows().empty()) << c.name;
  }
}

TEST_F(UiTest, PicturesComeFromTheCurrentResourceLibrary) {
  const HICON icon = LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(130));
  EXPECT_NE(icon, nullptr);
  EXPECT_EQ(LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(131)), nullptr);
  EXPECT_NE(LoadBitmapW(AfxGetResourceHandle(), MAKEINTRESOURCEW(135)), nullptr);
  EXPECT_NE(LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(1001)), nullptr);
  // A null instance does not fall back on the current library, although icon 130 was found there
  // through its handle a few lines above.
  EXPECT_EQ(LoadIconW(nullptr, MAKEINTRESOURCEW(130)), nullptr);
  EXPECT_TRUE(DestroyIcon(icon));
}

}  // namespace dialog_template_test
