// CMaskListCtrl: the list 1091 of the content dialog: the name of each mask code and the value
// it produces, drawn by the list itself, with an in-place editor (CEditNew) over a clicked value.
// A saved edit goes into the dialog's row; Esc or Tab leave the value as it was.
#pragma once
#include "dialogs/EditNew.h"
#include "ui/CListCtrl.h"
#include "ui/MessageMap.h"

class MaskModifyDial;

class CMaskListCtrl : public CListCtrl {
 public:
  // The control id of the in-place editor.
  static constexpr int kEditorId = 1000;
  // Characters the editor takes: a row's value holds 99 and its end.
  static constexpr int kMostEditedCharacters = 99;
  static constexpr int kLabelColumn = 0;
  static constexpr int kValueColumn = 1;

  CMaskListCtrl() : editor_(0) {}

  // The dialog the saved values are written into.
  void setDialog(MaskModifyDial* dialog) { dialog_ = dialog; }
  // Column 0 titled with message 5575 (180 pixels), column 1 with 5576 (200), both centred.
  void setUpColumns();
  // Opens the editor over the cell (rectangle in the list's pixels) with its text; false, and
  // nothing open afterwards, when an edit was open (it is closed without saving) or the editor
  // cannot be made.
  bool startEdit(int row, int column, const RECT& rectangle);
  // The editor's text, when not empty, becomes the cell's and the row's value (marked as the
  // user's); the editor goes and the list leaves its editing state. Nothing when no edit is open.
  void endEditSaving();

  bool editing() const { return editing_; }
  CEditNew& editor() { return editor_; }

  // The editor's private messages while an edit is open: Enter gives the list the focus (whose
  // loss in the editor saves), Esc and Tab close without saving, the focus loss saves.
  BOOL PreTranslateMessage(MSG* message) override;
  // A row: the selection's or the window's colours, the name left in column 0, the value
  // centred in column 1.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  // A click: an open edit is saved first; a click on the value of the row it selects opens the
  // editor there.
  LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
  // The column under x (bounds included), or -1.
  int columnAt(int x) const;
  int columnLeft(int column) const;
  void closeEditor();

  CEditNew editor_;
  bool editing_ = false;
  int editedRow_ = -1;
  int editedColumn_ = -1;
  MaskModifyDial* dialog_ = nullptr;
};
