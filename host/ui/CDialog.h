// CDialog: a dialog made from a template of the current resource library. DoModal shows it
// and runs a nested loop over the drawing script's UI items until EndDialog; it may be run
// again on the same object, which keeps its members and initialises the dialog anew at each
// showing. Create makes a modeless dialog that lives until its window is destroyed.
#pragma once
#include "ui/CWnd.h"

class CDialog : public CWnd {
 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr);
  ~CDialog() override;

  // The dialog's result (EndDialog's), or -1 when its window could not be made (the template
  // is missing from the current resource library).
  virtual INT_PTR DoModal();
  // A modeless dialog owned by the parent; false when the template is missing.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  // Ends the modal loop with the result and hides the dialog; a modeless dialog's window is
  // hidden only (DestroyWindow ends it).
  void EndDialog(int result);

  // Runs at each showing, after the controls exist: the base moves the members into the
  // controls (UpdateData(FALSE)) and answers TRUE (the focus goes to the first control).
  virtual BOOL OnInitDialog();
  // The defaults of IDOK and IDCANCEL: OK reads the controls (UpdateData(TRUE)) and ends with
  // IDOK; Cancel ends with IDCANCEL. A modeless dialog's Cancel destroys its window only.
  virtual void OnOK();
  virtual void OnCancel();

  // The id of the default push button (IDOK when the template names none).
  int GetDefID() const;
  UINT templateId() const { return templateId_; }
  CWnd* parentWindow() const { return parent_; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 protected:
  UINT templateId_ = 0;
  CWnd* parent_ = nullptr;

 private:
  bool modalRunning_ = false;
  bool ended_ = false;
  int result_ = 0;
};
