// Questions asked through the bar module "MoRcBar.dll" (its "ErrBar"), and the confirmation
// of a bar definition's shape warning.
#pragma once
#include <cstddef>

#include "common/status/Status.h"
#include "win/WinApi.h"

// The bar module's procedure: ErrBar(owner, message number, flag) answers the button.
using ErrBarProc = int (*)(HWND owner, int messageNumber, int flag);

// Statuses of the shape warnings and the questions that ask about them.
constexpr int kWarningTooLong = status::kTooLong;            // question 5339
constexpr int kWarningSegmentShort = status::kSegmentShort;  // question 5340
constexpr int kWarningRing = status::kRingWarning;           // question 5341

// Loads "MoRcBar.dll", calls its "ErrBar", frees it and answers the result. Library missing:
// message 5316 and −1; procedure missing: −1 without a message.
int ErrBar(HWND owner, int messageNumber, int flag);

// The window that owns the product line's questions and the assertion box: the host's
// main window (adsw_acadMainWnd).
HWND MessageOwnerWindow();

// The question of a shape warning: 1 for status 0; for 20093-20095 the question 5339-5341
// through ErrBar, 1 on Yes (6), else 0 and the definition (when given) is asked to
// eraseIfUnused(false); any other status shows message 5311 and answers −1.
int AskShapeWarning(int status);

template <class Definition>
int ConfirmShapeWarning(Definition* definition, int status) {
  const int answer = AskShapeWarning(status);
  if (answer == 0 && definition != nullptr) definition->eraseIfUnused(false);
  return answer;
}
inline int ConfirmShapeWarning(std::nullptr_t, int status) { return AskShapeWarning(status); }
