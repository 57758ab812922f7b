// The modeless dialogs of the library: one process-wide pointer per kind (the manual, the
// item-less and the row description), null while no dialog of the kind exists. A modeless
// dialog owns the resource scope its create export made: the resource library stays the
// library's resource module for the dialog's whole life, and deleting the dialog ends the scope.
// A create export deletes a window-less dialog of its kind (closed by Esc) before it makes the
// new one; the End exports delete a dialog once its own handler returned (deleteWindowObject).
#pragma once
#include <functional>
#include <memory>

#include "dialogs/ResourceScope.h"
#include "ui/CDialog.h"

struct DescDialogParams;
class FqRegistry;

enum class ModelessKind { kManualDescription, kItemless, kRowDescription };

// The base of the modeless dialogs: it keeps the scope it was created with and ends it when the
// object is deleted (its window may have gone before, by Esc or the close box).
class ModelessDialog : public CDialog {
 public:
  explicit ModelessDialog(std::unique_ptr<CResourceFqr> scope) : scope_(std::move(scope)) {}
  ~ModelessDialog() override;

  // The manual-description dialog's parameter block, which its shape editor changes
  // (OnModelessMaskButton); null for the other kinds.
  virtual DescDialogParams* maskParams() { return nullptr; }
  // Shows the block's mask again after the shape editor changed it.
  virtual void refreshPreview() {}

 protected:
  // Characters of the kept caption, terminator included.
  static constexpr int kCaptionCapacity = 100;
  // Creates the window from the template, owned by `parent`, and keeps its caption: `caption`
  // when not null, else the template's, each cut to the capacity. False when the template is
  // missing.
  bool createCaptioned(UINT templateId, CWnd* parent, const wchar_t* caption);
  // Shows the kept caption again and invalidates the dialog (nothing without a window).
  void showCaption();
  // The window position a modeless dialog keeps under `name` of the opened key (16 bytes: left,
  // top, right, bottom): moved there without a size or Z-order change when the value is there;
  // the normal-position rectangle written.
  void restoreWindowPosition(const FqRegistry& registry, const wchar_t* name);
  void storeWindowPosition(const FqRegistry& registry, const wchar_t* name);

 private:
  std::unique_ptr<CResourceFqr> scope_;
  wchar_t caption_[kCaptionCapacity] = L"";
};

// The dialog of the kind, null when none exists.
ModelessDialog* CurrentModelessDialog(ModelessKind kind);

// Deletes the dialog of the kind when it was left without its window (closed by Esc or the
// close box), which ends its scope; a dialog with its window, or none, is left as it is.
void DeleteWindowlessModelessDialog(ModelessKind kind);

// A create export that makes nothing (it was given no block): it deletes a window-less dialog
// of the kind as every create does, creates nothing and answers false.
bool CreateNoModelessDialog(ModelessKind kind);

// Makes the dialog of the kind: `make` gets the parent wrapped in the framework's temporary
// window object and the loaded scope, creates the dialog's window and answers the object (null
// when it failed; the scope then ends with it). A dialog of the kind left without its window
// (closed by Esc or the close box) is deleted first, so that neither it nor its scope is lost.
// The resource library not loaded: "Error loading module" without owner, false.
bool CreateModelessDialog(ModelessKind kind, HWND parent,
                          const std::function<ModelessDialog*(CWnd* parent, std::unique_ptr<CResourceFqr> scope)>& make);

// A single-description dialog made on the block (a null block makes none): the object when its
// window was created, else null (the object and its scope deleted).
template <class Dialog>
ModelessDialog* MakeModelessDialog(CWnd* parent, std::unique_ptr<CResourceFqr> scope, DescDialogParams* params,
                                   HWND documentWindow) {
  if (params == nullptr) return nullptr;
  auto* dialog = new Dialog(parent, std::move(scope), params, documentWindow);
  if (dialog->m_hWnd != nullptr) return dialog;
  cadhost::ui::deleteWindowObject(dialog);
  return nullptr;
}

// Ends the dialog of the kind: false when none exists. The row dialog first reads its controls
// into its block. The window is destroyed and the object deleted (after its own handler
// returned, when it ends itself from one), which ends its scope; the pointer is cleared.
bool EndModelessDialog(ModelessKind kind);
