// The audit information: counts and the messages of an audit pass.
#include "db/AcDbAuditInfo.h"

AcDbAuditInfo::~AcDbAuditInfo() = default;

void AcDbAuditInfo::printError(const ACHAR* name, const ACHAR* value, const ACHAR* validation,
                               const ACHAR* defaultValue) {
  const auto text = [](const ACHAR* s) { return s != nullptr ? std::wstring(s) : std::wstring(); };
  messages_.push_back({text(name), text(value), text(validation), text(defaultValue)});
}
