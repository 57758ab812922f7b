// The current concrete settings of the settings module: one FQDataConcrete with the records'
// defaults, filled into and taken from callers' records by copy, its parts handed out by
// pointer; and the code of the current concrete standard.
#include <cstdint>
#include <type_traits>

#include "StandInState.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

// The code of the concrete standard a new process starts with.
constexpr std::int32_t kDefaultConcreteStandard = 1;

FQDataConcrete gCurrent;
std::int32_t gConcreteStandard = kDefaultConcreteStandard;

}  // namespace

namespace settings_stand_in {
void resetConcrete() {
  // Copied in place, so that pointers handed out stay pointers to the current records.
  FQDataConcrete defaults;
  CopyData(&gCurrent, &defaults);
  gConcreteStandard = kDefaultConcreteStandard;
}
}  // namespace settings_stand_in

using settings_stand_in::recordCall;

SETTINGS_EXPORT int getConcreteSettings(FQDataConcrete* record) {
  recordCall(L"getConcreteSettings(%ls)", record != nullptr ? L"record" : L"null");
  if (record == nullptr) return 0;
  CopyData(record, &gCurrent);
  return 1;
}

SETTINGS_EXPORT int setConcreteSettings(FQDataConcrete* record) {
  recordCall(L"setConcreteSettings(%ls)", record != nullptr ? L"record" : L"null");
  if (record == nullptr || record == &gCurrent) return 0;
  CopyData(&gCurrent, record);
  return 1;
}

SETTINGS_EXPORT std::int32_t getConcreteStandard() {
  recordCall(L"getConcreteStandard()");
  return gConcreteStandard;
}

SETTINGS_EXPORT FQDataBar* getDataBar() {
  recordCall(L"getDataBar()");
  return &gCurrent.bar;
}

SETTINGS_EXPORT FQDataConcrete* getDataConcrete() {
  recordCall(L"getDataConcrete()");
  return &gCurrent;
}

SETTINGS_EXPORT FQDataBarDraw* getDataBarDraw() {
  recordCall(L"getDataBarDraw()");
  return &gCurrent.barDraw;
}

SETTINGS_EXPORT FQDataNetDraw* getDataNetDraw() {
  recordCall(L"getDataNetDraw()");
  return &gCurrent.netDraw;
}

SETTINGS_EXPORT FQDataItemingBar* getDataItemingBar() {
  recordCall(L"getDataItemingBar()");
  return &gCurrent.itemingBar;
}

SETTINGS_EXPORT FQDataItemingNet* getDataItemingNet() {
  recordCall(L"getDataItemingNet()");
  return &gCurrent.itemingNet;
}

// Test-only: makes `code` the current concrete standard.
SETTINGS_EXPORT void StandInSetConcreteStandard(std::int32_t code) { gConcreteStandard = code; }

namespace signature_checks {
using namespace settings_module;
static_assert(std::is_same_v<decltype(&getConcreteSettings), ConcreteSettingsProc>);
static_assert(std::is_same_v<decltype(&setConcreteSettings), ConcreteSettingsProc>);
static_assert(std::is_same_v<decltype(&getConcreteStandard), ConcreteStandardProc>);
static_assert(std::is_same_v<decltype(&getDataBar), DataBarProc>);
static_assert(std::is_same_v<decltype(&getDataConcrete), DataConcreteProc>);
static_assert(std::is_same_v<decltype(&getDataBarDraw), DataBarDrawProc>);
static_assert(std::is_same_v<decltype(&getDataNetDraw), DataNetDrawProc>);
static_assert(std::is_same_v<decltype(&getDataItemingBar), DataItemingBarProc>);
static_assert(std::is_same_v<decltype(&getDataItemingNet), DataItemingNetProc>);
}  // namespace signature_checks
