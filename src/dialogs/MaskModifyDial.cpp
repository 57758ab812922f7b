// MaskModifyDial: the content dialog's rows, Cancel and help.
#include "dialogs/MaskModifyDial.h"

#include <cwchar>

#include "dialogs/HelpTopics.h"
#include "ui/DataExchange.h"

// Unusable arguments are stored as zero rows, so the filling loop and the range check in writeRow
// need no null test of their own. The array stays the caller's and must outlive the dialog, since
// saved edits are written straight into it.
MaskModifyDial::MaskModifyDial(bool allowCancel, MaskItem* rows, int count, CWnd* parent)
    : CDialog(kTemplateId, parent),
      allowCancel_(allowCancel),
      rows_(rows),
      count_(rows != nullptr && count > 0 ? count : 0) {}

void MaskModifyDial::DoDataExchange(CDataExchange* exchange) {
  CDialog::DoDataExchange(exchange);
  DDX_Control(exchange, kCancelButton, cancel_);
  DDX_Control(exchange, kList, list_);
}

BOOL MaskModifyDial::OnInitDialog() {
  // Comes first because the base class runs the data exchange that binds cancel_ and list_ to
  // their windows; the lines below use both.
  CDialog::OnInitDialog();
  list_.setDialog(this);
  list_.setUpColumns();
  if (!allowCancel_) cancel_.EnableWindow(FALSE);
  for (int i = 0; i < count_; ++i) {
    // The caller's texts are read within their fields whatever they hold.
    const std::wstring label(rows_[i].label, wcsnlen(rows_[i].label, MaskItem::kTextCapacity));
    const std::wstring value(rows_[i].value, wcsnlen(rows_[i].value, MaskItem::kTextCapacity));
    list_.InsertItem(i, label.c_str());
    // endEditSaving hands this index back to writeRow to find the item that belongs to the row.
    list_.SetItemData(i, static_cast<std::uintptr_t>(i));
    list_.SetItemText(i, CMaskListCtrl::kValueColumn, value.c_str());
  }
  return TRUE;
}

void MaskModifyDial::writeRow(int row, const wchar_t* value) {
  // With no rows count_ is 0, so every index is refused and rows_ is not touched.
  if (row < 0 || row >= count_ || value == nullptr) return;
  rows_[row].setValue(value);
  rows_[row].overridden = true;
}

const cadhost::ui::MessageMap* MaskModifyDial::GetMessageMap() const {
  using cadhost::ui::onCommand;
  static const cadhost::ui::MessageMap map(CDialog::GetMessageMap(), {
      onCommand(kHelpButton, &MaskModifyDial::OnHelp),
  });
  return &map;
}

void MaskModifyDial::OnHelp() { static_cast<void>(ShowHelpTopic(m_hWnd, kHelpDescriptionContent)); }
