// Questions through the bar module's "ErrBar" and the shape-warning confirmation.
#include "common/errors/BarMessages.h"

#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "ed/AcEdOutput.h"

namespace {

constexpr const wchar_t* kBarModule = L"MoRcBar.dll";
constexpr const char* kErrBarProcName = "ErrBar";
constexpr int kQuestionFlag = 1;  // the flag the system always passes to ErrBar

// The question that asks about a shape warning, or 0 when the status is no such warning.
int questionOf(int status) {
  switch (status) {
    case kWarningTooLong: return message::kTooLongQuestion;
    case kWarningSegmentShort: return message::kSegmentShortQuestion;
    case kWarningRing: return message::kRingWarningQuestion;
    default: return 0;
  }
}

}  // namespace

int ErrBar(HWND owner, int messageNumber, int flag) {
  HMODULE bar = LoadLibraryW(kBarModule);
  if (bar == nullptr) {
    ShowBarError(message::kBarModuleMissing);
    return -1;
  }
  auto errBar = reinterpret_cast<ErrBarProc>(GetProcAddress(bar, kErrBarProcName));
  const int answer = errBar != nullptr ? errBar(owner, messageNumber, flag) : -1;
  FreeLibrary(bar);
  return answer;
}

HWND MessageOwnerWindow() { return adsw_acadMainWnd(); }

int AskShapeWarning(int status) {
  if (status == 0) return 1;
  const int question = questionOf(status);
  if (question == 0) {
    ShowBarError(message::kUnknownShapeWarning);
    return -1;
  }
  return ErrBar(MessageOwnerWindow(), question, kQuestionFlag) == IDYES ? 1 : 0;
}
