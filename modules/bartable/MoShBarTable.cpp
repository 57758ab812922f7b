// Stand-in of the product line's bar-table application "MoShBarTable.arx". The system never
// loads it: it calls "changeIdFreeLenTbl" only while the application is already loaded, so a
// test loads it (as an application or a library) to make it present. It records the ids it
// is given for as long as it stays loaded.
#include <type_traits>
#include <vector>

#include "base/AcDbObjectId.h"
#include "interfaces/BarTableProcedures.h"
#include "rx/AcRx.h"

#define MOSHBARTABLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct ChangeCall {
  AcDbObjectId oldDefinition;
  AcDbObjectId newDefinition;
};

struct Record {
  std::vector<ChangeCall> calls;
  int answer = 1;
};

Record& record() {
  static Record state;
  return state;
}

}  // namespace

// Nothing to register: the application only answers the call below.
MOSHBARTABLE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode, void*) { return AcRx::kRetOK; }

// Records both ids (a null address as the null id) and answers the answer set for tests (1
// unless set).
MOSHBARTABLE_EXPORT int changeIdFreeLenTbl(const AcDbObjectId* oldDefinition, const AcDbObjectId* newDefinition) {
  record().calls.push_back({oldDefinition != nullptr ? *oldDefinition : AcDbObjectId::kNull,
                            newDefinition != nullptr ? *newDefinition : AcDbObjectId::kNull});
  return record().answer;
}
static_assert(std::is_same_v<decltype(&changeIdFreeLenTbl), bar_table_module::ChangeIdFreeLenTblProc>);

// Test-side record: the calls since the module was loaded or the record cleared.
MOSHBARTABLE_EXPORT int StandInBarTableCallCount() { return static_cast<int>(record().calls.size()); }

// The ids of the call at `index`: true, or false when there is no such call.
MOSHBARTABLE_EXPORT bool StandInBarTableCallAt(int index, AcDbObjectId* oldDefinition, AcDbObjectId* newDefinition) {
  if (index < 0 || index >= StandInBarTableCallCount()) return false;
  const ChangeCall& call = record().calls[static_cast<std::size_t>(index)];
  if (oldDefinition != nullptr) *oldDefinition = call.oldDefinition;
  if (newDefinition != nullptr) *newDefinition = call.newDefinition;
  return true;
}

MOSHBARTABLE_EXPORT void StandInBarTableClearCalls() { record().calls.clear(); }

// What changeIdFreeLenTbl answers from now on.
MOSHBARTABLE_EXPORT void StandInBarTableSetAnswer(int answer) { record().answer = answer; }
