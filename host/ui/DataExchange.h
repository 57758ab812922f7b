// Dialog data exchange (DDX): the DoDataExchange of a dialog lists its members and the
// controls they belong to; UpdateData(FALSE) moves the members into the controls and
// UpdateData(TRUE) reads them back.
#pragma once
#include "ui/CString.h"
#include "ui/CWnd.h"

class CDataExchange {
 public:
  CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;  // TRUE: controls into members
  CWnd* m_pDlgWnd;
};

// The control's text.
void DDX_Text(CDataExchange* exchange, int id, CString& value);
// The control's text as a whole number ("%d"); a text that is no number reads as 0.
void DDX_Text(CDataExchange* exchange, int id, int& value);
// A check box's state (BST_*).
void DDX_Check(CDataExchange* exchange, int id, int& value);
// The radio group that starts at `id` (the radio buttons following it in template order up
// to the next control with WS_GROUP or of another kind): the index of the checked one, -1
// for none.
void DDX_Radio(CDataExchange* exchange, int id, int& value);
// A combo box's chosen entry: its index, or its text (writing a text chooses the entry that
// holds it exactly).
void DDX_CBIndex(CDataExchange* exchange, int id, int& value);
void DDX_CBString(CDataExchange* exchange, int id, CString& value);
// Attaches the object to the control when it is not attached yet (both directions).
void DDX_Control(CDataExchange* exchange, int id, CWnd& control);
