// The assertion box: its composed text, the warning icon and the caller's caption; texts
// are inserted as they are.
#include "common/errors/AssertionBox.h"

#include "ErrorsTestSupport.h"
#include "ed/AcEdOutput.h"

namespace {

using errors_test::ErrorsTest;

// Raises one box through the function, with each part given so that the whole text can be
// compared, and one through the macro, which supplies line and build time itself.
TEST_F(ErrorsTest, AssertionBoxComposesMessageLineFileAndBuildTime) {
  ShowAssertionBox(L"Too few vertices %s", 87, L"..\\Description_ARX\\BubbleCreator", L"BubbleCreator",
                   L"May 23 2014", L"13:04:58");
  FQ_ASSERTION_BOX(L"Cannot open object", L"DragBubble", L"DragBubble");
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text,
            L"Error 'Too few vertices %s' on line 87.\nFile '..\\Description_ARX\\BubbleCreator'\n"
            L"Compilation time May 23 2014 13:04:58.");
  EXPECT_EQ(boxes[0].caption, L"BubbleCreator");
  EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
  EXPECT_EQ(boxes[0].owner, adsw_acadMainWnd());
  // The macro's line number moves with edits above it, so the text is checked only up to the
  // number and again from the build time on, which is this compilation's own.
  EXPECT_TRUE(boxes[1].text.starts_with(L"Error 'Cannot open object' on line "));
  EXPECT_TRUE(boxes[1].text.ends_with(L"Compilation time " L"" __DATE__ L" " L"" __TIME__ L"."));
}

}  // namespace
