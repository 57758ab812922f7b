// The modeless dialogs of the library.
#include "dialogs/ModelessDialogs.h"

#include <array>
#include <cwchar>

#include "common/wrappers/FqRegistry.h"
#include "dialogs/DialogMessages.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

// Holds one dialog pointer per kind in a process-wide table, through which the create, lookup and
// end functions find it. Creation first removes a leftover without a window, then loads a resource
// scope, hands it to the make callback and records the result only when it is not null. Ending
// clears the entry before deleting the object, and the destructor clears an entry that still
// points at the object being destroyed.
std::array<ModelessDialog*, 3> gModelessDialogs = {};

// The enumerator's value is the index, so a new ModelessKind also needs a larger array.
ModelessDialog*& slot(ModelessKind kind) { return gModelessDialogs[static_cast<std::size_t>(kind)]; }

// The window position as the registry keeps it.
struct WindowPosition {
  Adesk::Int32 left, top, right, bottom;
};
// The struct goes to the registry byte for byte, so its size and field order are the stored
// format.
static_assert(sizeof(WindowPosition) == 16);

}  // namespace

ModelessDialog::~ModelessDialog() {
  // A dialog deleted otherwise than by its End export no longer stands for its kind.
  for (ModelessDialog*& dialog : gModelessDialogs) {
    if (dialog == this) dialog = nullptr;
  }
}

bool ModelessDialog::createCaptioned(UINT templateId, CWnd* parent, const wchar_t* caption) {
  if (!Create(templateId, parent)) return false;
  if (caption != nullptr) {
    // With 99 or more characters wcsncpy writes no terminator; the last element then keeps the
    // zero from the array's initialisation.
    std::wcsncpy(caption_, caption, kCaptionCapacity - 1);
  } else {
    GetWindowText(caption_, kCaptionCapacity);
  }
  return true;
}

void ModelessDialog::showCaption() {
  if (m_hWnd == nullptr) return;
  SetWindowText(caption_);
  Invalidate(TRUE);
}

void ModelessDialog::restoreWindowPosition(const FqRegistry& registry, const wchar_t* name) {
  WindowPosition position{};
  if (registry.getBinary(name, &position, sizeof(position))) {
    SetWindowPos(nullptr, position.left, position.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

void ModelessDialog::storeWindowPosition(const FqRegistry& registry, const wchar_t* name) {
  WINDOWPLACEMENT placement;
  GetWindowPlacement(&placement);
  // The normal rectangle is that of the restored window, so closing while minimised still keeps a
  // usable position.
  const WindowPosition position{placement.rcNormalPosition.left, placement.rcNormalPosition.top,
                                placement.rcNormalPosition.right, placement.rcNormalPosition.bottom};
  registry.setBinary(name, &position, sizeof(position));
}

ModelessDialog* CurrentModelessDialog(ModelessKind kind) { return slot(kind); }

void DeleteWindowlessModelessDialog(ModelessKind kind) {
  if (ModelessDialog* leftover = slot(kind); leftover != nullptr && leftover->m_hWnd == nullptr) {
    slot(kind) = nullptr;
    cadhost::ui::deleteWindowObject(leftover);
  }
}

bool CreateNoModelessDialog(ModelessKind kind) {
  DeleteWindowlessModelessDialog(kind);
  return false;
}

bool CreateModelessDialog(ModelessKind kind, HWND parent,
                          const std::function<ModelessDialog*(CWnd* parent, std::unique_ptr<CResourceFqr> scope)>& make) {
  // Deleted before the new scope begins, so that its scope's end does not undo the new one.
  DeleteWindowlessModelessDialog(kind);
  auto scope = std::make_unique<CResourceFqr>(description_dialogs::kDialogResourcesFileName);
  if (!scope->isLoaded()) {
    ShowDialogText(nullptr, L"Error loading module");
    return false;
  }
  ModelessDialog* made = make(CWnd::FromHandle(parent), std::move(scope));
  if (made == nullptr) return false;
  slot(kind) = made;
  return true;
}

bool EndModelessDialog(ModelessKind kind) {
  ModelessDialog* dialog = slot(kind);
  if (dialog == nullptr) return false;
  // The controls can be read only while the window exists, so this must come before the deletion.
  if (kind == ModelessKind::kRowDescription && dialog->m_hWnd != nullptr) dialog->UpdateData(TRUE);
  // Cleared first, so that a lookup made during the deletion already finds no dialog.
  slot(kind) = nullptr;
  cadhost::ui::deleteWindowObject(dialog);
  return true;
}
