// The shape editor of the manual-description dialog.
#include "dialogs/MaskShapeEditor.h"

#include <cwchar>

#include "common/status/MessageNumbers.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/ModelessDialogs.h"
#include "interfaces/ConcreteModule.h"
#include "interfaces/DescriptionDialogs.h"

namespace {

// The mode of a description with a position number.
constexpr int kModeWithPositionNumber = 0;

}  // namespace

void RunMaskShapeEditor() {
  ModelessDialog* dialog = CurrentModelessDialog(ModelessKind::kManualDescription);
  if (dialog == nullptr || dialog->m_hWnd == nullptr) return;
  DescDialogParams* params = dialog->maskParams();
  if (params == nullptr) return;
  const HWND owner = dialog->m_hWnd;
  HMODULE concrete = LoadLibraryW(concrete_module::kFileName);
  if (concrete == nullptr) {
    ShowDialogMessage(owner, message::kModuleMissing);
    return;
  }
  auto editor = reinterpret_cast<concrete_module::SelDescriptionMaskProc>(
      GetProcAddress(concrete, concrete_module::kSelDescriptionMaskName));
  if (editor == nullptr) {
    ShowDialogMessage(owner, message::kExportMissing);
  } else {
    int withoutRefLine = params->withoutRefLine ? 1 : 0;
    int inCircleOrBox = withoutRefLine != 0 && params->inCircleOrBoxSetting ? 1 : 0;
    wchar_t edited[DescDialogParams::kMaskCapacity] = {};
    if (editor(params->mask, L"", 1, &inCircleOrBox, &withoutRefLine, edited, DescDialogParams::kMaskCapacity,
               dialog, kModeWithPositionNumber) == 1) {
      // The editor's text is kept within the block's mask whatever it wrote.
      const std::size_t length = wcsnlen(edited, DescDialogParams::kMaskCapacity - 1);
      std::wmemcpy(params->mask, edited, length);
      params->mask[length] = L'\0';
      params->withoutRefLine = withoutRefLine == 1;
      params->inCircleOrBoxSetting = inCircleOrBox == 1;
      params->inCircleOrBox = inCircleOrBox == 1;
      dialog->refreshPreview();
    }
  }
  ::SetFocus(::GetParent(owner));
  FreeLibrary(concrete);
}
