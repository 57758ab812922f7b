// Messages and strings of the dialog library.
#include "dialogs/DialogMessages.h"

#include "dialogs/DialogModules.h"
#include "common/errors/Messages.h"
#include "common/errors/ResourceStrings.h"

namespace {

// Strings come from the kConcreteResourceLibrary module and reach the user through a procedure
// looked up by name at run time. ShowDialogMessage chains the two halves: LoadDialogString fills
// the message buffer and ShowDialogText displays it. gStringLibrary carries a held library from
// one LoadDialogString call to the next, so a call without flag 1 depends on an earlier one that
// loaded and kept it. LoadPromptString works with its own handle and buffer and leaves that state
// alone.
constexpr const wchar_t* kSettingsModule = L"MoFqBase18.dbx";
constexpr const char* kMsgBoxProcName = "MsgBox";

wchar_t gMessageBuffer[kDialogMessageCapacity];
wchar_t gPromptBuffer[kDialogPromptCapacity];
// "MoRcConcrete.fqr" between a LoadDialogString with flag 1 and one with flag 2.
HMODULE gStringLibrary = nullptr;

}  // namespace

int ShowDialogText(HWND owner, const wchar_t* text) {
  if (text == nullptr) return 0;
  HMODULE settings = DialogModuleCache().get(kSettingsModule);
  if (settings == nullptr) return 0;
  auto msgBox = reinterpret_cast<MsgBoxProc>(GetProcAddress(settings, kMsgBoxProcName));
  if (msgBox == nullptr) return 0;
  return msgBox(text, kMessageExclamation, owner);
}

void ShowDialogMessage(HWND owner, int id) {
  // If loading fails, LoadDialogString has already shown its own error and answers null here, so
  // no second box follows.
  ShowDialogText(owner, LoadDialogString(id, /*nullWhenEmpty=*/true, kDialogStringLoad | kDialogStringFree));
}

wchar_t* LoadDialogString(int id, bool nullWhenEmpty, int flags) {
  if ((flags & kDialogStringLoad) != 0) {
    // A library still held from an earlier load-and-keep is released first, so that repeated
    // loads do not pile up references.
    if (gStringLibrary != nullptr) FreeLibrary(gStringLibrary);
    gStringLibrary = LoadLibraryW(kConcreteResourceLibrary);
  }
  // Cleared before the library check, so a failed load cannot hand back the previous call's text.
  gMessageBuffer[0] = L'\0';
  if (gStringLibrary == nullptr) {
    ShowDialogText(nullptr, L"Unable to load the string dictionary");
  } else {
    if (LoadStringW(gStringLibrary, static_cast<UINT>(id), gMessageBuffer, kDialogMessageCapacity) == 0) {
      ShowDialogText(nullptr, L"Unable to load a string");
      gMessageBuffer[0] = L'\0';
    }
    if ((flags & kDialogStringFree) != 0) {
      FreeLibrary(gStringLibrary);
      // Emptying the slot keeps a later flag 1 call from releasing the same reference twice.
      gStringLibrary = nullptr;
    }
  }
  if (nullWhenEmpty && gMessageBuffer[0] == L'\0') return nullptr;
  return gMessageBuffer;
}

wchar_t* LoadPromptString(int id) {
  gPromptBuffer[0] = L'\0';
  HMODULE library = LoadLibraryW(kConcreteResourceLibrary);
  const int length =
      library != nullptr ? LoadStringW(library, static_cast<UINT>(id), gPromptBuffer, kDialogPromptCapacity) : 0;
  if (library != nullptr) FreeLibrary(library);
  if (length == 0) {
    ShowDialogText(nullptr, L"Unable to load module");
    return nullptr;
  }
  return gPromptBuffer;
}
