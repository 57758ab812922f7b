// FQEdit: the edit control of a real number shown with a fixed number of decimals (the
// description angle of the automatic-description dialog). Only digits, '.' and backspace can
// be typed; Enter and leaving the control rewrite the text with the decimals.
#pragma once
#include "ui/Controls.h"
#include "ui/MessageMap.h"

class FQEdit : public CEdit {
 public:
  explicit FQEdit(int decimals = 1);

  // The number of decimals; the format becomes "%.<n>f".
  void setDecimals(int decimals);
  int decimals() const { return decimals_; }
  // Reads the text as a real number (0 when it is no number) and writes it with the format.
  void reformat();

  // Enter: reformat, the whole text selected; consumed. Any character other than a digit, '.'
  // or backspace: a beep; consumed.
  BOOL PreTranslateMessage(MSG* message) override;

 protected:
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // Its own focus loss, reflected to it (the dialog does not see it): reformat.
  void OnKillFocus();

  static constexpr int kFormatCapacity = 16;
  wchar_t format_[kFormatCapacity] = L"";
  int decimals_ = 1;
};
