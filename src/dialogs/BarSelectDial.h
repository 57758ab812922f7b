// CBarSelectDial: the modal bar choice dialog 134 "Výběr položky", shown when several bars lie
// under the pick box and one is wanted: a row per bar (kind and view pictures, position number,
// diameter, length, the two texts); OK answers the chosen row. Run by the BarSelectDialog export.
#pragma once
#include <string>

#include "dialogs/ListCtrlSelectBar.h"
#include "interfaces/BarListItem.h"
#include "ui/CDialog.h"
#include "ui/Controls.h"
#include "ui/MessageMap.h"

class CBarSelectDial : public CDialog {
 public:
  static constexpr UINT kTemplateId = 134;
  // The controls of template 134.
  enum Control : int {
    kList = 1052,        // the bars
    kOkButton = IDOK,    // "&OK"
    kHelpButton = 1053,  // "&Nápověda": closes with its id, the runner shows the dialog again
  };

  // The caller's rows (a null row lists empty cells); the decimal places of lengths from the
  // current drawing units.
  CBarSelectDial(CWnd* parent, BarListItem** rows, int count);

  // The row OK chose (-1 before).
  int chosen() const { return chosen_; }

  // A number with `decimals` places ("%.*f"), then, only when the text holds a point, its
  // trailing zeros and a trailing point removed.
  static std::wstring FormatListedNumber(double value, int decimals);

 protected:
  // The columns, a list row per bar, row 0 selected, icon 130.
  BOOL OnInitDialog() override;
  // The index of the first selected row (0 when none is selected), closing with 1.
  void OnOK() override;
  void DoDataExchange(CDataExchange* exchange) override;
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // A click in the list: OK is enabled exactly when a row is selected.
  void OnListClick(NMHDR* header, LRESULT* result);
  void OnHelp();

  CButton ok_;
  CListCtrlSelectBar list_;
  BarListItem** rows_;
  int count_;
  int decimals_;
  int chosen_ = -1;
};
