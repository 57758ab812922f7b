// Free accessors of the current settings over the settings module and the concrete-standard
// module, bound by name at every call.
#include "common/units/SettingsAccess.h"

#include <algorithm>
#include <cwchar>
#include <string>

#include "common/errors/Messages.h"
#include "common/modules/DllArray.h"
#include "common/units/UnitsAndInputs.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/settings/FQDataConcrete.h"

namespace {

// The procedure `name` of the module `fileName` from the module cache; null when either is
// missing. `missing` names what was missing (the module's file name or the procedure's name).
template <class Proc>
Proc findProc(const wchar_t* fileName, const char* name, std::wstring* missing = nullptr) {
  HMODULE module = LoadModuleCached(fileName);
  if (module == nullptr) {
    if (missing != nullptr) *missing = fileName;
    return nullptr;
  }
  // Nothing checks that Proc fits the exported procedure; the type and the name given by the
  // caller must belong together.
  auto proc = reinterpret_cast<Proc>(GetProcAddress(module, name));
  // Widens the name character by character, which is enough for the plain ASCII names used here.
  if (proc == nullptr && missing != nullptr) *missing = std::wstring(name, name + std::char_traits<char>::length(name));
  return proc;
}

// "Unable to find : %s" with the stop icon; answers the box's answer.
int reportMissing(const std::wstring& missing) {
  wchar_t text[300];
  // %ls asks for a wide string explicitly, whereas the meaning of %s in wide formats differs
  // between runtimes.
  std::swprintf(text, sizeof text / sizeof text[0], L"Unable to find : %ls", missing.c_str());
  return ShowMessage(text, kMessageStop);
}

int callConcreteSettings(const char* name, FQDataConcrete* record) {
  std::wstring missing;
  auto proc = findProc<settings_module::ConcreteSettingsProc>(settings_module::kFileName, name, &missing);
  if (proc == nullptr) return reportMissing(missing);
  return proc(record);
}

// Shared by the six current-record accessors below. Record only sets the type of the returned
// pointer, so each accessor must pair it with the procedure that answers that very record. No
// `missing` is passed, which is why these lookups fail without a message.
template <class Record>
Record* currentRecord(const char* name) {
  using Proc = Record* (*)();
  Proc proc = findProc<Proc>(settings_module::kFileName, name);
  return proc != nullptr ? proc() : nullptr;
}

}  // namespace

int LoadConcreteSettings(FQDataConcrete* record) { return callConcreteSettings("getConcreteSettings", record); }

int StoreConcreteSettings(FQDataConcrete* record) { return callConcreteSettings("setConcreteSettings", record); }

std::int32_t ConcreteStandard() {
  auto proc = findProc<settings_module::ConcreteStandardProc>(settings_module::kFileName, "getConcreteStandard");
  return proc != nullptr ? proc() : 0;
}

FQDataBar* CurrentDataBar() { return currentRecord<FQDataBar>("getDataBar"); }
FQDataConcrete* CurrentDataConcrete() { return currentRecord<FQDataConcrete>("getDataConcrete"); }
FQDataBarDraw* CurrentDataBarDraw() { return currentRecord<FQDataBarDraw>("getDataBarDraw"); }
FQDataNetDraw* CurrentDataNetDraw() { return currentRecord<FQDataNetDraw>("getDataNetDraw"); }
FQDataItemingBar* CurrentDataItemingBar() { return currentRecord<FQDataItemingBar>("getDataItemingBar"); }
FQDataItemingNet* CurrentDataItemingNet() { return currentRecord<FQDataItemingNet>("getDataItemingNet"); }

double MaxBarLength(double diameterMillimetres) {
  auto proc = findProc<concrete_module::ReadMaxLengthProc>(concrete_module::kFileName, "ReadMaxLength");
  // The standard is asked for anew on each call, so a changed standard counts at once. If it
  // cannot be read, 0 is passed as the standard and the limit is still requested.
  return proc != nullptr ? proc(ConcreteStandard(), diameterMillimetres) : 0.0;
}

int CheckBarLength(double length, double diameter) {
  FQDataConcrete settings;
  // When the lookup fails, the user sees the message box and the comparison goes on with the
  // values the record was constructed with.
  LoadConcreteSettings(&settings);
  UnitsAndInputs units;
  // Both values are converted in place, in the local copies of the arguments, so that they are in
  // the same units as the limits below.
  units.sizeForSaving(nullptr, &diameter);
  units.sizeForSaving(nullptr, &length);
  const FQDataBar& bar = settings.bar;
  int verdict = 0;
  // With a minimal length of 0.5, a factor of 40 and a diameter of 0.016, the multiple is 0.64 and
  // becomes the limit: 0.6 gives 1, while 0.64 itself passes.
  if (length < std::max(bar.minBarLength, bar.minLengthFactor * diameter)) verdict = 1;
  // Tested last without an else, so 2 replaces a 1 when the settings make both conditions true.
  if (length > bar.maxBarLength) verdict = 2;
  return verdict;
}
