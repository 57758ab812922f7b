// The row-description creator with the real row dialog of the dialog library: opening twice,
// the dialog hidden from its own side (closeDialog then only frees the library), the leader
// layer kept between openings while the other names are completed anew, the preview texts with
// the segment's bar count, the layers made, and a missing library or export.
#include <gtest/gtest.h>

#include <string>

#include "common/errors/ResourceStrings.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "interfaces/DescriptionDialogs.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinHost.h"

namespace row_desc_dialog_protocol_test {

namespace dialogs = description_dialogs;

class RowDescDialogProtocol : public commands_test::CommandsDrawing {
 protected:
  static int References() { return cadhost::win::moduleRefCount(dialogs::kDialogLibraryFileName); }
  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }
  // The End export of the loaded library, as the dialog's own hide button runs it.
  static void HideFromTheDialogsSide() {
    auto end = reinterpret_cast<dialogs::RowDescDialogEndProc>(
        GetProcAddress(GetModuleHandleW(dialogs::kDialogLibraryFileName), dialogs::kRowDescDialogEndName));
    ASSERT_NE(end, nullptr);
    EXPECT_TRUE(end());
  }
};

TEST_F(RowDescDialogProtocol, OpenTwiceKeepsTheFirstDialogAndCloseEndsIt) {
  CRowDescCreator creator;
  creator.cuts().append(cut_);
  ASSERT_TRUE(creator.openDialog());
  EXPECT_TRUE(creator.isDialogOpen());
  EXPECT_EQ(References(), 1);
  EXPECT_EQ(creator.params().userData, &creator);
  EXPECT_FALSE(creator.openDialog()) << "already open";
  EXPECT_EQ(References(), 1);
  // The dialog completed the layer names; the creator makes the layers from them.
  EXPECT_EQ(std::wstring(creator.params().bubbleLayer), L"RC_ODKAZ");
  EXPECT_TRUE(creator.updateLayers());
  EXPECT_FALSE(creator.bubbleLayerId().isNull());
  EXPECT_FALSE(creator.dimensionLayerId().isNull());
  EXPECT_TRUE(creator.closeDialog());
  EXPECT_FALSE(creator.isDialogOpen());
  EXPECT_EQ(References(), 0);
  EXPECT_FALSE(creator.closeDialog()) << "no library held";
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RowDescDialogProtocol, HiddenByTheUserTheCreatorOnlyFreesTheLibrary) {
  CRowDescCreator creator;
  creator.cuts().append(cut_);
  ASSERT_TRUE(creator.openDialog());
  HideFromTheDialogsSide();
  EXPECT_FALSE(creator.isDialogOpen()) << "cleared from the dialog's side";
  creator.updateDialog();  // nothing without a dialog
  cadhost::win::hideExport(dialogs::kDialogLibraryFileName, dialogs::kRowDescDialogEndName);
  EXPECT_TRUE(creator.closeDialog()) << "the End export is not asked for";
  cadhost::win::unhideExport(dialogs::kDialogLibraryFileName, dialogs::kRowDescDialogEndName);
  EXPECT_EQ(creator.dialogLibrary(), nullptr);
  EXPECT_EQ(References(), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(RowDescDialogProtocol, TheLeaderLayerIsKeptTheOtherNamesAreCompletedAnew) {
  CRowDescCreator creator;
  creator.cuts().append(cut_);
  ASSERT_TRUE(creator.openDialog());
  ASSERT_TRUE(creator.closeDialog());
  std::wcscpy(creator.params().leaderLayer, L"MY_LEADER");
  std::wcscpy(creator.params().bubbleLayer, L"OLD_BUBBLE");
  std::wcscpy(creator.params().dimensionLayer, L"OLD_DIMENSION");
  ASSERT_TRUE(creator.openDialog());
  EXPECT_EQ(std::wstring(creator.params().leaderLayer), L"MY_LEADER");
  EXPECT_EQ(std::wstring(creator.params().bubbleLayer), L"RC_ODKAZ");
  EXPECT_NE(std::wstring(creator.params().dimensionLayer), L"OLD_DIMENSION");
  EXPECT_TRUE(creator.closeDialog());
}

TEST_F(RowDescDialogProtocol, ThePreviewShowsTheSegmentsBarCount) {
  SetMasks({L"&P", L"&P", L"&P", L"&B x &P\\&B", L"&P"});
  CRowDescCreator creator;
  creator.cuts().append(cut_);
  creator.params().barCount = 7;
  wchar_t text1[CRowDescCreator::kPreviewCapacity] = {};
  wchar_t text2[CRowDescCreator::kPreviewCapacity] = {};
  creator.previewTexts(text1, text2);
  const std::wstring first = text1;
  EXPECT_TRUE(first.starts_with(L"7 x ")) << first;
  EXPECT_EQ(std::wstring(text2), L"7");
  // Without a dialog the callback makes no layers.
  EXPECT_FALSE(CRowDescCreator::onDialogChange(text1, text2, &creator, &creator.params()));
}

TEST_F(RowDescDialogProtocol, AMissingLibraryOrExportIsReported) {
  const struct {
    const char* name;
    const char* hiddenExport;  // null: the library is hidden
    int message;
  } cases[] = {
      {"library missing", nullptr, 5068},
      {"RowDescDialog missing", dialogs::kRowDescDialogName, 5024},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    if (c.hiddenExport == nullptr) {
      cadhost::win::hideModule(dialogs::kDialogLibraryFileName);
    } else {
      cadhost::win::hideExport(dialogs::kDialogLibraryFileName, c.hiddenExport);
    }
    CRowDescCreator creator;
    EXPECT_FALSE(creator.openDialog());
    EXPECT_FALSE(creator.isDialogOpen());
    EXPECT_EQ(creator.dialogLibrary(), nullptr);
    EXPECT_EQ(References(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{Message(c.message)});
    if (c.hiddenExport == nullptr) {
      cadhost::win::unhideModule(dialogs::kDialogLibraryFileName);
    } else {
      cadhost::win::unhideExport(dialogs::kDialogLibraryFileName, c.hiddenExport);
    }
  }
}

}  // namespace row_desc_dialog_protocol_test
