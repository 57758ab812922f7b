// The exception objects of the product line and their report box.
#include "common/errors/MoFqException.h"

#include <cwchar>
#include <string>

#include "common/errors/ResourceStrings.h"
#include "common/modules/DllArray.h"
#include "common/status/MessageNumbers.h"

namespace {

// Characters of the report's text and caption buffers, with their NUL.
constexpr int kReportTextCapacity = 100;

// Copies at most capacity − 1 characters and terminates.
void copyBounded(wchar_t* target, int capacity, const wchar_t* source) {
  const std::size_t length = std::wcslen(source);
  const std::size_t count = length < static_cast<std::size_t>(capacity - 1) ? length : capacity - 1;
  std::wmemcpy(target, source, count);
  target[count] = L'\0';
}

// String `id` of the library into `buffer`, else the fallback.
void loadStringOr(HMODULE library, int id, wchar_t* buffer, int capacity, const wchar_t* fallback) {
  if (library == nullptr || LoadStringW(library, static_cast<UINT>(id), buffer, capacity) <= 0) {
    copyBounded(buffer, capacity, fallback);
  }
}

}  // namespace

MoFqException::MoFqException(const wchar_t* sourceFile, int line, const wchar_t* buildDate,
                             const wchar_t* buildTime, int messageNumber)
    : messageNumber_(messageNumber != 0 ? messageNumber : kZeroMessageNumber),
      sourceFile_(sourceFile),
      buildDate_(buildDate),
      buildTime_(buildTime) {
  // The longest int ("-2147483648") does not fit into the field: it is cut, never overrun.
  copyBounded(line_, kLineCapacity, std::to_wstring(line).c_str());
  setResourceLibrary(kBaseResourceLibrary);
}

MoFqException::MoFqException(const MoFqException& other) = default;
MoFqException& MoFqException::operator=(const MoFqException& other) = default;
MoFqException::~MoFqException() = default;

void MoFqException::setResourceLibrary(const wchar_t* fileName) {
  copyBounded(resourceLibrary_, kLibraryCapacity, fileName);
}

int MoFqException::report() noexcept {
  resourceModule_ = LoadModuleCached(resourceLibrary_);
  wchar_t text[kReportTextCapacity];
  loadStringOr(resourceModule_, messageNumber_, text, kReportTextCapacity, L"Unknown exception");
  wchar_t caption[kReportTextCapacity];
  loadStringOr(LoadModuleCached(kBaseResourceLibrary), message::kExceptionCaption, caption, kReportTextCapacity,
               L"VELKOR Exception");
  if (sourceFile_ == nullptr || buildDate_ == nullptr || buildTime_ == nullptr) {
    return MessageBoxW(nullptr, text, caption, MB_ICONERROR);
  }
  try {
    const std::wstring composed = std::wstring(text) + L"\n\n" + sourceFile_ + L"\nLine: " + line_ + L"\n" +
                                  buildDate_ + L"\n" + buildTime_;
    return MessageBoxW(nullptr, composed.c_str(), caption, MB_ICONERROR);
  } catch (...) {
    // Memory short: the message without its source data rather than no report.
    return MessageBoxW(nullptr, text, caption, MB_ICONERROR);
  }
}

MoRcException::MoRcException(int messageNumber) : MoRcException(nullptr, 0, nullptr, nullptr, messageNumber) {}

MoRcException::MoRcException(const wchar_t* sourceFile, int line, const wchar_t* buildDate,
                             const wchar_t* buildTime, int messageNumber)
    : MoFqException(sourceFile, line, buildDate, buildTime, messageNumber) {
  setResourceLibrary(kConcreteResourceLibrary);
}
