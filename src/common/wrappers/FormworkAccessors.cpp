// ActualFormwork and ActualElementName: a procedure looked up through the module cache on every
// call, a report of what is missing.
#include "common/wrappers/FormworkAccessors.h"

#include "common/modules/DllArray.h"
#include "common/wrappers/UnableToFind.h"

namespace {

// The procedure of a cached module, or null after the report of what is missing.
template <class Procedure>
Procedure* findCached(const wchar_t* moduleFileName, const char* procedureName) {
  const HMODULE module = LoadModuleCached(moduleFileName);
  if (module == nullptr) {
    ReportUnableToFind(moduleFileName);
    return nullptr;
  }
  const FARPROC procedure = GetProcAddress(module, procedureName);
  if (procedure == nullptr) {
    ReportUnableToFind(procedureName);
    return nullptr;
  }
  return reinterpret_cast<Procedure*>(procedure);
}

}  // namespace

AcDbObjectId ActualFormwork() {
  auto* procedure = findCached<formwork_procedures::GetActualFormwork>(L"MoFqBase18.dbx", "GetActualFormwork");
  return procedure != nullptr ? procedure() : AcDbObjectId::kNull;
}

const wchar_t* ActualElementName() {
  auto* procedure =
      findCached<formwork_procedures::GetActualElementName>(L"MoRcFormwork.arx", "GetActualElementName");
  return procedure != nullptr ? procedure() : nullptr;
}
