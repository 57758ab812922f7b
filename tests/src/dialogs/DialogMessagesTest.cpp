// The dialog library's message and string helpers: numbered messages through the settings
// module's box, the fixed texts when the string library or a string is missing, the prompts.
#include <gtest/gtest.h>

#include "dialogs/DialogMessages.h"
#include "src/dialogs/DialogsTestSupport.h"

namespace dialog_messages_test {

using dialogs_test::DialogsTest;

// The owner handle is a made-up number: the test only compares it with the recorded one. Type 48
// is MB_ICONEXCLAMATION (0x30) with MB_OK, which adds 0.
TEST_F(DialogsTest, AMessageIsShownWithTheExclamationIconAndItsOwner) {
  const HWND owner = reinterpret_cast<HWND>(0x1234);
  ShowDialogMessage(owner, 5068);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, Message(5068));
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].type, 48u);
  // The library is freed after the message.
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 0);
}

// Number 4999 stands for a string the library does not hold. The box then shows the fixed text
// alone, and with nullWhenEmpty false the caller gets an empty string to read instead of null.
TEST_F(DialogsTest, AMissingStringShowsOnlyThatItCouldNotBeLoaded) {
  ShowDialogMessage(nullptr, 4999);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Unable to load a string"});
  cadhost::win::clearRecordedMessageBoxes();
  EXPECT_EQ(LoadDialogString(4999, /*nullWhenEmpty=*/false, kDialogStringLoad | kDialogStringFree),
            std::wstring(L""));
}

// With the library hidden there must be exactly one box: the failure to load it is not followed by
// a second message about the string.
TEST_F(DialogsTest, AMissingStringLibraryIsNamedAsTheDictionary) {
  cadhost::win::hideModule(kConcreteResourceLibrary);
  EXPECT_EQ(LoadDialogString(5068, /*nullWhenEmpty=*/true, kDialogStringLoad | kDialogStringFree), nullptr);
  EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Unable to load the string dictionary"});
}

// kDialogStringLoad without kDialogStringFree leaves the library held, so the count stays at 1
// after the first and the second call alike, and a single free brings it to 0.
TEST_F(DialogsTest, AStringLibraryKeptBetweenCallsIsFreedByTheLast) {
  ASSERT_NE(LoadDialogString(5068, true, kDialogStringLoad), nullptr);
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 1);
  // Loading again while it is held does not pile up references.
  ASSERT_NE(LoadDialogString(5024, true, kDialogStringLoad), nullptr);
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 1);
  // Only the free flag is given, so the string comes from the library already held. The text is
  // compared after this call and must still be readable then.
  const wchar_t* text = LoadDialogString(5024, true, kDialogStringFree);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), Message(5024));
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DialogsTest, PromptsAreReadFromTheStringLibraryOrReportTheModule) {
  const wchar_t* prompt = LoadPromptString(5606);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(std::wstring(prompt), Message(5606));
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 0);

  // A missing string and a missing library both give null and the same text, hence the two equal
  // boxes below.
  EXPECT_EQ(LoadPromptString(4999), nullptr);
  cadhost::win::hideModule(kConcreteResourceLibrary);
  EXPECT_EQ(LoadPromptString(5606), nullptr);
  EXPECT_EQ(BoxTexts(), (std::vector<std::wstring>{L"Unable to load module", L"Unable to load module"}));
}

TEST_F(DialogsTest, ANullTextShowsNothingAndAMissingMessageBoxAnswersZero) {
  EXPECT_EQ(ShowDialogText(nullptr, nullptr), 0);
  EXPECT_TRUE(BoxTexts().empty());
  // Hiding only the export leaves the module itself in place, so this covers the lookup of the
  // function by name.
  cadhost::win::hideExport(L"MoFqBase18.dbx", "MsgBox");
  EXPECT_EQ(ShowDialogText(nullptr, L"text"), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace dialog_messages_test
