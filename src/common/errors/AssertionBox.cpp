// The assertion box, composed by concatenation so that no text is read as a format.
#include "common/errors/AssertionBox.h"

#include <string>

#include "common/errors/BarMessages.h"

namespace {
std::wstring orEmpty(const wchar_t* text) { return text != nullptr ? text : L""; }
}  // namespace

int ShowAssertionBox(const wchar_t* message, int line, const wchar_t* sourcePath, const wchar_t* caption,
                     const wchar_t* buildDate, const wchar_t* buildTime) {
  const std::wstring text = L"Error '" + orEmpty(message) + L"' on line " + std::to_wstring(line) + L".\nFile '" +
                            orEmpty(sourcePath) + L"'\nCompilation time " + orEmpty(buildDate) + L" " +
                            orEmpty(buildTime) + L".";
  return MessageBoxW(MessageOwnerWindow(), text.c_str(), caption, MB_ICONWARNING);
}
