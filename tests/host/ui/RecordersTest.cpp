// What the toolkit records (beeps, help requests, text typed into the document window and its
// invalidations, windows made and destroyed, focus changes) and the reset that clears it all.
#include <gtest/gtest.h>

#include "ui/CDialog.h"
#include "UiTestSupport.h"

namespace recorders_test {

using ui_test::UiTest;

// A fixed handle value, not a window the toolkit made, which is why its invalidation is recorded
// among the foreign ones.
const HWND kDocumentWindow = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0x10100));

TEST_F(UiTest, RecordsUntilTheReset) {
  CDialog panel;
  ASSERT_TRUE(panel.Create(902));
  // Kept in a local because the checks need the handle after DestroyWindow, when the panel no
  // longer has a window.
  const HWND dialog = panel.m_hWnd;
  MessageBeep(0x40);
  HtmlHelpW(dialog, L"C:\\help\\VELKOR-TNP.chm::/popis.htm", HH_DISPLAY_TOPIC, 0);
  ::SendMessageW(kDocumentWindow, WM_CHAR, L'M', 0);
  ::PostMessageW(kDocumentWindow, WM_CHAR, L'\n', 0);
  ::InvalidateRect(kDocumentWindow, nullptr, TRUE);
  // Destroying the panel before the checks puts both halves of each window's life into the record:
  // five windows made and five destroyed give the ten events expected below.
  panel.DestroyWindow();

  EXPECT_EQ(cadhost::ui::beeps(), (std::vector<UINT>{0x40}));
  ASSERT_EQ(cadhost::ui::helpRequests().size(), 1u);
  EXPECT_EQ(cadhost::ui::helpRequests()[0].owner, dialog);
  EXPECT_EQ(cadhost::ui::helpRequests()[0].path, L"C:\\help\\VELKOR-TNP.chm::/popis.htm");
  // The character M was sent and is handled within the call, so it is recorded already; the
  // newline was only posted and still sits in the queue.
  ASSERT_EQ(cadhost::ui::typedText().size(), 1u);
  EXPECT_EQ(cadhost::ui::typedText()[0].text, L"M") << "a posted character waits for the posted messages to run";
  EXPECT_EQ(cadhost::ui::foreignInvalidations(), (std::vector<HWND>{kDocumentWindow}));
  const auto& events = cadhost::ui::windowEvents();
  ASSERT_EQ(events.size(), 10u) << "the dialog and its four controls, made and destroyed";
  EXPECT_TRUE(events.front().made);
  EXPECT_EQ(events.front().kind, L"dialog");
  EXPECT_FALSE(events.back().made);
  EXPECT_EQ(events.back().window, dialog) << "the dialog goes after its controls";
  EXPECT_FALSE(cadhost::ui::focusChanges().empty());

  // The posted newline has not run yet, so the reset has to empty the pending input as well as the
  // records; otherwise the character would reach whatever reads input next.
  cadhost::ui::resetScriptsAndRecords();
  EXPECT_TRUE(cadhost::ui::beeps().empty());
  EXPECT_TRUE(cadhost::ui::helpRequests().empty());
  EXPECT_TRUE(cadhost::ui::typedText().empty());
  EXPECT_TRUE(cadhost::ui::foreignInvalidations().empty());
  EXPECT_TRUE(cadhost::ui::windowEvents().empty());
  EXPECT_TRUE(cadhost::ui::focusChanges().empty());
  EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u) << "the posted character was dropped with the rest";
}

}  // namespace recorders_test
