// The thrown error objects of the product line: a message number of a resource library with
// optional source data, and the report box that shows it.
#pragma once
#include "common/status/MessageNumbers.h"
#include "win/WinApi.h"

class MoFqException {
 public:
  static constexpr int kLineCapacity = 10;     // characters of the line text, with its NUL
  static constexpr int kLibraryCapacity = 50;  // characters of the library name, with its NUL
  static constexpr int kZeroMessageNumber = message::kUnknownError;  // what a message number of 0 is stored as

  // Source file, build date and time are kept as pointers (usually literals) and may be
  // null. The line is kept as decimal text.
  MoFqException(const wchar_t* sourceFile, int line, const wchar_t* buildDate, const wchar_t* buildTime,
                int messageNumber);
  MoFqException(const MoFqException& other);
  MoFqException& operator=(const MoFqException& other);
  virtual ~MoFqException();

  // Shows the message's text ("Unknown exception" when it cannot be loaded), captioned by
  // string 1000 of "MoFqBase18.fqr" ("VELKOR Exception" without it), with the source data
  // when file, date and time are all set; MessageBoxW without owner, error icon. Answers the
  // box's result. Never throws.
  int report() noexcept;

  int messageNumber() const { return messageNumber_; }
  HMODULE resourceModule() const { return resourceModule_; }
  const wchar_t* sourceFile() const { return sourceFile_; }
  const wchar_t* lineText() const { return line_; }
  const wchar_t* buildDate() const { return buildDate_; }
  const wchar_t* buildTime() const { return buildTime_; }
  const wchar_t* resourceLibrary() const { return resourceLibrary_; }

 protected:
  void setResourceLibrary(const wchar_t* fileName);

 private:
  int messageNumber_;
  HMODULE resourceModule_ = nullptr;  // filled by report()
  const wchar_t* sourceFile_;
  wchar_t line_[kLineCapacity] = {};
  const wchar_t* buildDate_;
  const wchar_t* buildTime_;
  wchar_t resourceLibrary_[kLibraryCapacity] = {};
};

// The exception of the concrete classes: its messages live in "MoRcConcrete.fqr". The
// system throws it with a number alone (15000-15003, 15005-15007).
class MoRcException : public MoFqException {
 public:
  explicit MoRcException(int messageNumber);
  MoRcException(const wchar_t* sourceFile, int line, const wchar_t* buildDate, const wchar_t* buildTime,
                int messageNumber);
};
