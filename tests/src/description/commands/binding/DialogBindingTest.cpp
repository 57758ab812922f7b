// The application's open and close functions of the modeless single-description dialogs: the
// dialog library bound by name, its references held from open to close, and each failure
// (library missing, export missing) with its message and a consistent block.
#include <gtest/gtest.h>

#include <string>

#include "common/errors/ResourceStrings.h"
#include "description/commands/binding/DialogBinding.h"
#include "description/commands/binding/DialogParams.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace dialog_binding_test {

namespace dialogs = description_dialogs;
using commands_test::CommandsDrawing;

// One dialog's open and close functions with the export name each of them looks up. The tests loop
// over these rows, so both dialogs are held to the same rules.
struct DialogKind {
  const char* name;
  bool (*open)(HMODULE*, DescDialogParams*);
  bool (*close)(HMODULE*);
  const char* openExport;
  const char* endExport;
};

const DialogKind kKinds[] = {
    {"manual", &OpenModMaskDialog, &CloseModMaskDialog, dialogs::kModMaskDialogName, dialogs::kModMaskDialogEndName},
    {"item-less", &OpenItemLessDialog, &CloseItemLessDialog, dialogs::kItemLessDialogName,
     dialogs::kItemLessDialogEndName},
};

class DialogBinding : public CommandsDrawing {
 protected:
  // The parameters are a member and are initialised here once the drawing is up; tests that need a
  // fresh block between two dialogs must initialise it again.
  void SetUp() override {
    CommandsDrawing::SetUp();
    InitDescDialogParams(params_);
  }
  // Counts the references held on the dialog library; 0 means it is not loaded.
  static int References() { return cadhost::win::moduleRefCount(dialogs::kDialogLibraryFileName); }
  // A number without text becomes an empty string, because a std::wstring must not be built from a
  // null pointer.
  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }

  DescDialogParams params_;
};

TEST_F(DialogBinding, OpenHoldsTheLibraryReopenAddsAReferenceAndCloseFreesOne) {
  for (const DialogKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // The counts below are relative to this one. Starting from 0 they run 1 after the first open,
    // 2 after the second, 1 after the close and 0 after the FreeLibrary.
    const int before = References();
    HMODULE slot = nullptr;
    ASSERT_TRUE(kind.open(&slot, &params_));
    EXPECT_NE(slot, nullptr);
    // Open whatever the dialog library answered.
    EXPECT_TRUE(params_.dialogOpen);
    EXPECT_EQ(References(), before + 1);

    // A dialog that hid itself is opened again over the same slot: one more reference, and the
    // close function frees one.
    ASSERT_TRUE(kind.open(&slot, &params_));
    EXPECT_EQ(References(), before + 2);
    EXPECT_TRUE(kind.close(&slot));
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(References(), before + 1);
    // The slot holds a single handle and the close function has already emptied it, so the
    // reference added by the second open has to be released by hand.
    FreeLibrary(GetModuleHandleW(dialogs::kDialogLibraryFileName));
    EXPECT_EQ(References(), before);
    EXPECT_TRUE(BoxTexts().empty());
  }
}

TEST_F(DialogBinding, ClosingAnEmptySlotAnswersTrueAndDoesNothing) {
  for (const DialogKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    HMODULE slot = nullptr;
    EXPECT_TRUE(kind.close(&slot));
    EXPECT_EQ(slot, nullptr);
    // An empty slot must not cause the library to be loaded just to look up its End export.
    EXPECT_EQ(References(), 0);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(DialogBinding, AMissingLibraryShowsMessage5068AndLeavesTheDialogClosed) {
  // Taken before the library is hidden and checked for text, so the comparison below cannot pass
  // on two empty strings.
  const std::wstring message = Message(5068);
  ASSERT_FALSE(message.empty());
  cadhost::win::hideModule(dialogs::kDialogLibraryFileName);
  for (const DialogKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Each dialog must show exactly one box, so those of the previous round are dropped first.
    cadhost::win::clearRecordedMessageBoxes();
    HMODULE slot = nullptr;
    EXPECT_FALSE(kind.open(&slot, &params_));
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(params_.dialogOpen);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{message});
  }
}

TEST_F(DialogBinding, AMissingExportShowsTheAssertionBoxAndFreesTheLibrary) {
  for (const DialogKind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // The close function receives only the slot and cannot reset this block, so the successful
    // open at the end of the previous round could otherwise leave dialogOpen set.
    InitDescDialogParams(params_);
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::hideExport(dialogs::kDialogLibraryFileName, kind.openExport);
    HMODULE slot = nullptr;
    EXPECT_FALSE(kind.open(&slot, &params_));
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(params_.dialogOpen);
    // The library was found and loaded before the lookup failed, so the open function has to give
    // that reference back itself.
    EXPECT_EQ(References(), 0);
    const auto& boxes = cadhost::win::recordedMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // The line number that follows is left out of the comparison, so edits to the source that
    // raises the box do not break the test.
    EXPECT_TRUE(boxes[0].text.starts_with(L"Error 'Cannot get procedure address' on line ")) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(L"File 'DragBubble'"), std::wstring::npos);
    EXPECT_EQ(boxes[0].caption, L"DragBubble");
    cadhost::win::unhideExport(dialogs::kDialogLibraryFileName, kind.openExport);

    // A missing End export keeps the library in the slot.
    ASSERT_TRUE(kind.open(&slot, &params_));
    cadhost::win::hideExport(dialogs::kDialogLibraryFileName, kind.endExport);
    cadhost::win::clearRecordedMessageBoxes();
    // Slot and reference both stay after a failed close, which is what lets the second close below
    // succeed with the same slot once the export is back.
    EXPECT_FALSE(kind.close(&slot));
    EXPECT_NE(slot, nullptr);
    EXPECT_EQ(References(), 1);
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].caption, L"DragBubble");
    cadhost::win::unhideExport(dialogs::kDialogLibraryFileName, kind.endExport);
    EXPECT_TRUE(kind.close(&slot));
    EXPECT_EQ(References(), 0);
  }
}


}  // namespace dialog_binding_test
