// CEditNew: the in-place editor of the content dialog's list. It filters typed characters by
// its input mode and turns Enter, Esc, Tab and its focus loss into the list's private messages,
// which travel the pre-translation chain to the list before anything is dispatched.
#pragma once
#include "ui/Controls.h"
#include "ui/MessageMap.h"

class CEditNew : public CEdit {
 public:
  // The private messages between the editor and its list.
  static constexpr UINT kEndWithSaving = 0x8032;     // Enter
  static constexpr UINT kEndWithoutSaving = 0x8033;  // Esc, or Tab
  static constexpr UINT kFocusLost = 0x8034;         // the editor lost the focus: save
  static constexpr UINT kTabToNext = 0x8035;         // Tab with the Tab-to-next flag

  // Input modes: 0 all characters; 1 digits; 2 a decimal number ("," typed as "."); 3 digits
  // and "-"; 4 as 2 with "-"; 5 hexadecimal digits; 6 digits with "U"/"u"; backspace always;
  // any other mode all characters.
  explicit CEditNew(int inputMode = 0) : inputMode_(inputMode) {}

  void setInputMode(int mode) { inputMode_ = mode; }
  // The editor belongs to an open in-place edit.
  void setActive(bool active) { active_ = active; }
  bool active() const { return active_; }
  void setTabToNext(bool tabToNext) { tabToNext_ = tabToNext; }

  // Tab (active): rewritten to kTabToNext or kEndWithoutSaving; Enter to the editor:
  // kEndWithSaving; Esc (active): kEndWithoutSaving; each travels on. Ctrl down and up are
  // followed; characters to the editor other than Ctrl+C/V/X are filtered by the mode (a refused
  // one beeps and is consumed).
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // After the default handling, while active: kFocusLost from the editor to its parent's
  // pre-translation.
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
  // Whether the mode takes the character (the text and selection matter for the point).
  bool accepts(wchar_t& character) const;

  bool active_ = false;
  bool ctrlHeld_ = false;
  bool tabToNext_ = false;
  int inputMode_;
};
