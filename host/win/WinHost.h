// Host-side controls of the Windows subset, for tests and the host executable: the
// application folder, failure injection, what was loaded and shown, scripted message-box
// answers and the system code page.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "win/WinApi.h"

namespace cadhost::win {

// Modules are found by bare file name in this folder only. By default it is the folder
// that holds the host library itself; an empty path goes back to that default.
void setApplicationFolder(std::filesystem::path folder);
std::filesystem::path applicationFolder();

// Failure injection. A hidden module fails to load as if its file were missing (names
// compare without case); a hidden export is not found by GetProcAddress.
void hideModule(const std::wstring& fileName);
void unhideModule(const std::wstring& fileName);
void hideExport(const std::wstring& moduleFileName, const std::string& exportName);
void unhideExport(const std::wstring& moduleFileName, const std::string& exportName);
void resetInjections();

// Observability of modules loaded through LoadLibraryW.
struct LoadAttempt {
  std::wstring name;  // as the caller gave it
  bool succeeded;
  std::string failure;  // why it failed, for diagnostics; empty on success
};
// Reference count of the loaded module of that file name (case ignored); 0 when not loaded.
int moduleRefCount(const std::wstring& fileName);
// File names (as found on disk) of the loaded modules, in load order.
std::vector<std::wstring> loadedModuleNames();
const std::vector<LoadAttempt>& loadAttempts();
void clearLoadAttempts();
// The bytes of a resource library opened as data; null for other handles.
const std::vector<std::uint8_t>* resourceBytes(HMODULE module);
// The handle of the loaded module that contains the address (a module's own handle), or
// null when the address lies in no module loaded through LoadLibraryW.
HMODULE moduleHandleContaining(const void* address);

// Message boxes.
struct MessageBoxRecord {
  HWND owner;
  std::wstring text;
  std::wstring caption;
  UINT type;
  int answer;  // what the box answered
  bool defaulted = false;  // neither the script nor a queued answer answered it: the default did
};
// Answers are taken from the queue first, then the default (IDOK unless set).
void queueMessageBoxAnswer(int answer);
void setDefaultMessageBoxAnswer(int answer);
const std::vector<MessageBoxRecord>& recordedMessageBoxes();
void clearRecordedMessageBoxes();

// Where a message box looks first for its answer: the toolkit installs a source that takes a
// message-box item from the front of the drawing script (nothing when the next item is none).
// The answers queued above are the fallback, then the default. An empty function removes it.
void setScriptedMessageBoxAnswers(std::function<std::optional<int>()> source);
// Called with each box once it has its answer (cadhost prints the box into a script's
// transcript); an empty function removes it.
void setMessageBoxListener(std::function<void(const MessageBoxRecord&)> listener);
// "yes", "no", "ok", "cancel" … for an answer (IDYES …), else its number.
std::wstring messageBoxAnswerName(int answer);

// Answers of the product line's stand-in procedures ("SelDescriptionMask", "showDlgCut",
// "LayerButtonUniversal" …), by procedure name: a result and the values the procedure hands
// back (a mask, flags …), read by the stand-in as it needs them.
struct StandInAnswer {
  int result = 0;
  std::vector<std::wstring> values;
  bool operator==(const StandInAnswer&) const = default;
};
// Queued by a test, per procedure, in order.
void queueStandInAnswer(std::string_view procedure, StandInAnswer answer);
// What a stand-in calls: the scripted source first (an answer item for this procedure at the
// front of the drawing script), then the procedure's queue; nothing when both are empty (the
// stand-in then gives its default).
std::optional<StandInAnswer> takeStandInAnswer(std::string_view procedure);
// The scripted source of stand-in answers, installed by the toolkit; empty removes it.
void setScriptedStandInAnswers(std::function<std::optional<StandInAnswer>(std::string_view procedure)> source);

// The system code page that CP_ACP and GetACP() stand for (1250 by default). Supported:
// 1250, 1252, 65001. The setting is the codec's (base::setSystemCodePage), which the DXF
// reader also takes for a file before R2007 that names no code page.
void setSystemCodePage(UINT codePage);

// Back to the start state: no injections, empty logs and records, no queued answers (message
// boxes and stand-ins; the scripted sources stay installed), default answer IDOK, code page 1250, the default application folder. Loaded modules
// stay loaded.
void resetScriptsAndRecords();

}  // namespace cadhost::win
