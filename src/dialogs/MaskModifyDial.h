// MaskModifyDial: the modal content dialog 173 "Změna obsahu popisu": the codes of a
// description's mask as a two-column list (the code's name and the value it produces) whose
// values the user overwrites in place. It works on the caller's MaskItem rows: a saved value goes
// into its row, marked as the user's. Run by the DescContModDial export. The editor takes 99
// characters, and a saved edit leaves the list's editing state (the next click on a value edits
// at once).
#pragma once
#include "dialogs/MaskListCtrl.h"
#include "interfaces/MaskItem.h"
#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "ui/MessageMap.h"

class MaskModifyDial : public CDialog {
 public:
  static constexpr UINT kTemplateId = 173;
  // The controls of template 173.
  enum Control : int {
    kList = 1091,       // the codes and their values
    kCancelButton = 2,  // "Storno": disabled when cancelling is not allowed
    kHelpButton = 9,    // "Nápověda"
  };

  // The caller's rows (none for a null pointer or a count below 1).
  MaskModifyDial(bool allowCancel, MaskItem* rows, int count, CWnd* parent);

  // The value saved in the list's row `row` (its item data): at most 99 characters into the
  // row's value, and the row marked overridden, also when the text did not change.
  void writeRow(int row, const wchar_t* value);

 protected:
  // The list's columns and a row per item (its item data the row's index); Cancel disabled
  // when cancelling is not allowed.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* exchange) override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // 9: help topic 81.
  void OnHelp();

  CButton cancel_;
  CMaskListCtrl list_;
  bool allowCancel_;
  MaskItem* rows_;
  int count_;
};
