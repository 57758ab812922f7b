// CBarSelectDial: the rows of the bar choice, the click, OK and help.
#include "dialogs/BarSelectDial.h"

#include <algorithm>
#include <cwchar>
#include <vector>

#include "dialogs/DialogModules.h"
#include "dialogs/ResourceScope.h"
#include "ui/DataExchange.h"

namespace {


// The letter of a bar's kind and of its view, as the list shows them (and picks their pictures).
const wchar_t* kindLetter(int kind) { return kind == 0 ? L"B" : kind == 1 ? L"N" : L"P"; }
// A view kind other than 0 and 1 is shown as L.
const wchar_t* viewLetter(int viewKind) { return viewKind == 0 ? L"E" : viewKind == 1 ? L"A" : L"L"; }

}  // namespace

// Keeps the pointer to the rows, so they must outlive the dialog. A null array or a negative count
// becomes an empty list, which lets the fill loop run without further tests.
CBarSelectDial::CBarSelectDial(CWnd* parent, BarListItem** rows, int count)
    : CDialog(kTemplateId, parent),
      rows_(rows),
      count_(rows != nullptr && count > 0 ? count : 0),
      decimals_(DialogUnits().decimalPlaces()) {}

// Trailing zeros go, then a point left bare: with 3 decimals 12.5 turns from "12.500" into "12.5",
// and 200 from "200.000" through "200." into "200".
std::wstring CBarSelectDial::FormatListedNumber(double value, int decimals) {
  // Large enough for any double with the 20 places the format is given at most (a negative
  // count is the format's default of 6).
  std::vector<wchar_t> text(400);
  std::swprintf(text.data(), text.size(), L"%.*f", std::min(decimals, 20), value);
  std::wstring formatted = text.data();
  // Without this test a number printed with no decimals would lose its own zeros, 100 becoming
  // "1".
  if (formatted.find(L'.') != std::wstring::npos) {
    formatted.erase(formatted.find_last_not_of(L'0') + 1);
    if (!formatted.empty() && formatted.back() == L'.') formatted.pop_back();
  }
  return formatted;
}

void CBarSelectDial::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kOkButton, ok_);
  DDX_Control(exchange, kList, list_);
}

BOOL CBarSelectDial::OnInitDialog() {
  CDialog::OnInitDialog();
  list_.setUpColumns();
  for (int i = 0; i < count_; ++i) {
    // Inserted even for a null row, which stays blank, so that list positions keep matching the
    // indexes of rows_.
    list_.InsertItem(i, L"");
    const BarListItem* row = rows_[i];
    if (row == nullptr) continue;
    const std::wstring texts[CListCtrlSelectBar::kColumnCount] = {
        kindLetter(row->kind),
        std::to_wstring(row->itemNumber),
        viewLetter(row->viewKind),
        FormatListedNumber(row->diameter, decimals_),
        FormatListedNumber(row->length, decimals_),
        row->text1 != nullptr ? row->text1 : L"",
        row->text2 != nullptr ? row->text2 : L"",
    };
    // The texts above stand in column order, one for each column.
    for (int column = 0; column < CListCtrlSelectBar::kColumnCount; ++column) {
      list_.SetItemText(i, column, texts[column].c_str());
    }
  }
  // Preselects the first row, so OK has a choice without a click.
  list_.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  SetDialogIcon(*this);
  return TRUE;
}

const cadhost::ui::MessageMap* CBarSelectDial::GetMessageMap() const {
  using cadhost::ui::onCommand;
  using cadhost::ui::onNotify;
  static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
      onNotify(NM_CLICK, kList, &CBarSelectDial::OnListClick),
      onCommand(kHelpButton, &CBarSelectDial::OnHelp),
  });
  return &map;
}

// A click beside the rows can clear the selection, and OK is then disabled until a row is selected
// again.
void CBarSelectDial::OnListClick(NMHDR*, LRESULT* result) {
  ok_.EnableWindow(list_.GetNextItem(-1, LVNI_SELECTED) >= 0 ? TRUE : FALSE);
  *result = 0;
}

void CBarSelectDial::OnHelp() { EndDialog(kHelpButton); }

void CBarSelectDial::OnOK() {
  const int selected = list_.GetNextItem(-1, LVNI_SELECTED);
  // Falls back to the first index when nothing is selected.
  chosen_ = selected >= 0 ? selected : 0;
  EndDialog(IDOK);
}
