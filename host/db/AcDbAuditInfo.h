// The audit information an audit pass hands to every object it checks: whether errors are to
// be fixed, the counts of errors found and fixed, and the messages printed for the errors
// fixed. The messages are kept in order, so that callers and tests can read them back.
#pragma once
#include <string>
#include <vector>

#include "base/AdeskTypes.h"

class AcDbAuditInfo {
 public:
  // One printed message: what was checked, its value, what the check found, and the value
  // that replaced it.
  struct Message {
    std::wstring name;
    std::wstring value;
    std::wstring validation;
    std::wstring defaultValue;
    bool operator==(const Message&) const = default;
  };

  AcDbAuditInfo() = default;
  explicit AcDbAuditInfo(bool fixErrors) : fixErrors_(fixErrors) {}
  virtual ~AcDbAuditInfo();

  bool fixErrors() const { return fixErrors_; }
  void setFixErrors(bool fix) { fixErrors_ = fix; }

  // Adds to the counts of the pass.
  void errorsFound(int count) { numErrors_ += count; }
  void errorsFixed(int count) { numFixes_ += count; }
  int numErrors() const { return numErrors_; }
  int numFixes() const { return numFixes_; }

  // Records one message; a null text is kept as empty.
  virtual void printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation,
                          const ACHAR* defaultValue);
  const std::vector<Message>& messages() const { return messages_; }

 private:
  bool fixErrors_ = false;
  int numErrors_ = 0;
  int numFixes_ = 0;
  std::vector<Message> messages_;
};
