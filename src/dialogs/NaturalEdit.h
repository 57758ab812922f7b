// CNaturalEdit: the edit control of a whole number not below 0 (the minimum number of bars of
// the automatic-description dialog). Only digits and backspace can be typed; Enter selects the
// text and does not close the dialog.
#pragma once
#include "ui/Controls.h"

class CNaturalEdit : public CEdit {
 public:
  CNaturalEdit() = default;

  // Enter: the whole text selected; consumed. Any character other than a digit or backspace:
  // a beep; consumed.
  BOOL PreTranslateMessage(MSG* message) override;
};
