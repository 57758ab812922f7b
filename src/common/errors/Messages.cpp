// The message functions: the settings module's message box, error texts, numbered messages
// with their fixed last-resort texts, and the diagnostic reports.
#include "common/errors/Messages.h"

#include <cstdlib>
#include <string>

#include "common/errors/ResourceStrings.h"
#include "common/modules/DllArray.h"
#include "db/AcDbObject.h"
#include "rx/AcRxClass.h"

namespace {

// Turns texts and message numbers into message boxes. Each box goes out through ShowMessageEx,
// which looks up the settings module's procedure on each call. A number is first matched against
// the fixed texts; only when none fits is its string loaded, copied to the heap, shown and freed.
// The ReportError overloads follow the same path with their own fixed texts, and add file, line
// and object before showing the result.
constexpr const wchar_t* kSettingsModule = L"MoFqBase18.dbx";
constexpr const char* kMsgBoxProcName = "MsgBox";

// The fixed texts of one copy, for the numbers −3, −2, −1 and 0.
struct FixedTexts {
  const wchar_t* systemFailure;          // −3
  const wchar_t* systemUnstable;         // −2
  const wchar_t* stringLoadingFailure;   // −1
  const wchar_t* controlCodeZero;        // 0
};

// Row order matters: textsOf picks row 0 for the description copy and row 1 for the bar library,
// so both tables must keep it.
constexpr FixedTexts kErrorTexts[] = {
    // MessageCopy::kDescription
    {L"KPVError: System failure", L"KPVError: System unstable", L"KPVError: Error in string loading mechanism",
     L"KPVError: Control code zero"},
    // MessageCopy::kBarLibrary
    {L"KPVError: System failure, here's the time to pray", L"KPVError: System unstable, trying to quit",
     L"KPVError: Error in string loading mechanism", L"KPVError: Control code zero"},
};

constexpr FixedTexts kDebugTexts[] = {
    {L"KPVDebug: System failure", L"KPVDebug: System unstable", L"KPVDebug: Error in string loading mechanism",
     L"KPVDebug: Control code zero"},
    {L"KPVDebug: System failure, here's the time to pray", L"KPVDebug: System unstable, trying to quit",
     L"KPVDebug: Error in string loading mechanism", L"KPVDebug: Control code zero"},
};

const FixedTexts& textsOf(const FixedTexts (&table)[2], MessageCopy copy) {
  return table[copy == MessageCopy::kBarLibrary ? 1 : 0];
}

// The fixed text of −3 to 0, or null for any other number.
const wchar_t* fixedText(const FixedTexts& texts, int messageNumber) {
  switch (messageNumber) {
    case -3: return texts.systemFailure;
    case -2: return texts.systemUnstable;
    // This case also ends a loop: when a string cannot be loaded, LoadResourceString calls
    // ShowBarError(-1). Without a fixed text here, that call would try to load a string again,
    // fail again and recurse.
    case -1: return texts.stringLoadingFailure;
    case 0: return texts.controlCodeZero;
    default: return nullptr;
  }
}

std::wstring stringTableFailureText(int messageNumber) {
  return L"Error " + std::to_wstring(messageNumber) + L". Another error in string table mechanism!";
}

// A numbered string as a malloc'ed copy, or null when it cannot be loaded or copied.
wchar_t* loadNumberedCopy(int messageNumber) {
  // The copy is needed because LoadResourceString answers its process-wide buffer, which the next
  // call overwrites. A null passes through DuplicateString unchanged.
  return DuplicateString(LoadResourceString(messageNumber, kResourceReload));
}

}  // namespace

int ShowMessageEx(HWND owner, const wchar_t* text, unsigned type) {
  HMODULE settings = LoadModuleCached(kSettingsModule);
  if (settings == nullptr) return 0;
  auto msgBox = reinterpret_cast<MsgBoxProc>(GetProcAddress(settings, kMsgBoxProcName));
  if (msgBox == nullptr) return 0;
  // The procedure takes the owner last, whereas ShowMessageEx takes it first.
  return msgBox(text, type, owner);
}

int ShowMessage(const wchar_t* text, unsigned type) { return ShowMessageEx(nullptr, text, type); }

int ShowErrorText(const wchar_t* text, int /*icon*/, const void* /*reserved*/) {
  return ShowMessage(text != nullptr ? text : L"Unknown error", kMessageExclamation);
}

int ShowNumberedError(MessageCopy copy, int messageNumber) {
  if (const wchar_t* fixed = fixedText(textsOf(kErrorTexts, copy), messageNumber)) return ShowErrorText(fixed);
  wchar_t* text = loadNumberedCopy(messageNumber);
  // If the load failed, LoadResourceString has already shown the −1 text, so the user sees this
  // box second. The temporary string lives until the call returns.
  if (text == nullptr) return ShowErrorText(stringTableFailureText(messageNumber).c_str());
  ShowErrorText(text);
  std::free(text);
  return 0;
}

int ShowError(int messageNumber, int, const void*) {
  return ShowNumberedError(MessageCopy::kDescription, messageNumber);
}

int ShowBarError(int messageNumber, int, const void*) {
  return ShowNumberedError(MessageCopy::kBarLibrary, messageNumber);
}

int ReportError(const wchar_t* text, unsigned type, const wchar_t* sourceFile, int line, const AcDbObject* object) {
  const std::wstring file = sourceFile != nullptr ? sourceFile : L"";
  std::wstring composed = text != nullptr ? L"Error: '" + std::wstring(text) + L"', file: '" + file + L"'"
                                          : L"Unknown error in file: '" + file + L"'";
  composed += L", line: " + std::to_wstring(line);
  if (object != nullptr) {
    const AcRxClass* cls = object->isA();
    const wchar_t* className = cls != nullptr ? cls->name() : L"";
    composed += L", object: " + std::wstring(className != nullptr ? className : L"") +
                L", ID = " + std::to_wstring(object->objectId().asOldId());
  }
  return ShowMessage(composed.c_str(), type);
}

int ReportError(int messageNumber, unsigned type, const wchar_t* sourceFile, int line, const AcDbObject* object,
                MessageCopy copy) {
  if (const wchar_t* fixed = fixedText(textsOf(kDebugTexts, copy), messageNumber)) {
    // The fixed text is a wide string pointer, so this picks the text overload and does not
    // recurse.
    return ReportError(fixed, type, sourceFile, line, object);
  }
  wchar_t* text = loadNumberedCopy(messageNumber);
  if (text == nullptr) return ReportError(stringTableFailureText(messageNumber).c_str(), type, sourceFile, line, object);
  // The answer is held so that the copy can be freed first; unlike ShowNumberedError, the box's
  // result is passed on for loaded strings too.
  const int answer = ReportError(text, type, sourceFile, line, object);
  std::free(text);
  return answer;
}
