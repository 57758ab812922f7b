// The units facade: binding groups over the settings module and the conversions, which call
// a procedure only once it is bound.
#include "common/units/UnitsAndInputs.h"

#include <algorithm>
#include <atomic>
#include <cwchar>

#include "base/AcDbResbuf.h"
#include "common/modules/DllArray.h"
#include "interfaces/FormworkProcedures.h"

namespace {

// Converts sizes, texts and angles by calling procedures of the settings module that are found by
// name at run time. Each public call first runs the binding group it belongs to, then tests its
// own slot and answers a failure value if that slot is still null. A facade built with a record
// makes it the module's current one and puts the previous one back when destroyed. The scale and
// factor readers take their values from whichever record is current at the call. This constant is
// their answer when no usable value exists, so that multiplying or dividing by it changes nothing.
constexpr double kNeutralFactor = 1.0;

// Copies `source` into the caller's buffer, cut short to `capacity` characters, NUL included.
void copyBounded(const wchar_t* source, wchar_t* text, std::size_t capacity) {
  if (text == nullptr || capacity == 0) return;
  // One place is kept for the NUL: "12.50" into a buffer of 4 becomes "12.", and a buffer of 1
  // receives only the NUL. The test above keeps capacity - 1 from wrapping round at 0.
  const std::size_t length = std::min(std::wcslen(source), capacity - 1);
  std::wmemcpy(text, source, length);
  text[length] = L'\0';
}

// The settings module, looked up by name until it is found and then kept for the process: the
// module cache never frees a module it found while the process runs, and a facade is built for
// nearly every conversion. A module not found is looked up again at the next request.
HMODULE SettingsModule() {
  // Atomic because several threads may get here at once. Two of them may both do the first lookup,
  // and each then stores what it found.
  static std::atomic<HMODULE> found{nullptr};
  HMODULE module = found.load(std::memory_order_acquire);
  if (module == nullptr) {
    module = LoadModuleCached(settings_module::kFileName);
    if (module != nullptr) found.store(module, std::memory_order_release);
  }
  return module;
}

}  // namespace

UnitsAndInputs::UnitsAndInputs(UnitSettings* record) {
  if (record == nullptr) return;
  // Must come before setSettingPtr, which replaces the current record. The call also binds
  // getSettingPtr_, which the next test depends on.
  savedRecord_ = getSettingPtr();
  // Without GetSettingPtr the previous record could not be made current again, so the given
  // one is not made current either.
  if (getSettingPtr_ == nullptr) return;
  setSettingPtr(record);
}

UnitsAndInputs::~UnitsAndInputs() {
  // Relies on savedRecord_ starting as null, since a facade built without a record never sets it.
  // Nested facades have to end in the reverse order of their construction, as local variables do;
  // otherwise an older record would become current over a newer one.
  if (savedRecord_ != nullptr) setSettingPtr(savedRecord_);
}

HMODULE UnitsAndInputs::module() {
  // Remembered per facade once found; while it is null, each request tries again.
  if (module_ == nullptr) module_ = SettingsModule();
  return module_;
}

// Fills a slot at most once. It reads module_ directly, so module() must have run before it, as
// every binding group ensures. A procedure that is not found leaves the slot null, and the next
// call looks for it again.
template <class Proc>
void UnitsAndInputs::bindOnce(Proc& slot, const char* name) {
  if (slot == nullptr && module_ != nullptr) slot = reinterpret_cast<Proc>(GetProcAddress(module_, name));
}

// True only when the whole group is bound. The conversions ignore this answer and test just the
// slot they need, so a module that lacks one procedure still serves the others. The other binding
// groups follow the same pattern.
bool UnitsAndInputs::bindSizeProcs() {
  if (module() == nullptr) return false;
  // The names must match the module's exports letter for letter. A misspelt one is not noticed
  // when compiling; the slot stays null and the conversion that uses it answers false.
  bindOnce(sizeToStored_, "RozmerProUlozeni");
  bindOnce(sizeFromStored_, "RozmerProNacteni");
  bindOnce(sizeFromStoredText_, "RozmerProNacteniC");
  return sizeToStored_ != nullptr && sizeFromStored_ != nullptr && sizeFromStoredText_ != nullptr;
}

bool UnitsAndInputs::bindTextSizeProcs() {
  if (module() == nullptr) return false;
  bindOnce(textToStored_, "RozmerTextuProUlozeni");
  bindOnce(textFromStored_, "RozmerTextuProNacteni");
  bindOnce(textToStoredAcad_, "RozmerTextuProUlozeniAcad");
  bindOnce(textFromStoredAcad_, "RozmerTextuProNacteniAcad");
  bindOnce(textAcadToStored_, "RozmerTextuAcad2XL");
  return textToStored_ != nullptr && textFromStored_ != nullptr && textToStoredAcad_ != nullptr &&
         textFromStoredAcad_ != nullptr && textAcadToStored_ != nullptr;
}

bool UnitsAndInputs::bindDimTextProcs() {
  if (module() == nullptr) return false;
  bindOnce(dimTextToStored_, "RozmerTextuKotyProUlozeni");
  bindOnce(dimTextFromStored_, "RozmerTextuKotyProNacteni");
  bindOnce(dimTextToAcad_, "RozmerTextuKotyProAcad");
  bindOnce(dimTextFromAcad_, "RozmerTextuKotyZAcadu");
  return dimTextToStored_ != nullptr && dimTextFromStored_ != nullptr && dimTextToAcad_ != nullptr &&
         dimTextFromAcad_ != nullptr;
}

bool UnitsAndInputs::bindInputProcs() {
  if (module() == nullptr) return false;
  bindOnce(initGet_, settings_module::kInitGetName);
  bindOnce(getAngle_, settings_module::kGetAngleName);
  bindOnce(getDist_, settings_module::kGetDistName);
  bindOnce(getDistScale_, settings_module::kGetDistScaleName);
  bindOnce(getPoint_, settings_module::kGetPointName);
  return initGet_ != nullptr && getAngle_ != nullptr && getDist_ != nullptr && getDistScale_ != nullptr &&
         getPoint_ != nullptr;
}

bool UnitsAndInputs::bindFormatProcs() {
  if (module() == nullptr) return false;
  bindOnce(formatString_, settings_module::kFormatStringName);
  bindOnce(formatDouble_, settings_module::kFormatDoubleName);
  return formatString_ != nullptr && formatDouble_ != nullptr;
}

// Lets the module write into a local buffer of the size it expects, then passes the result on, cut
// to the caller's capacity. `convert` receives that buffer and answers non-zero on success.
template <class Convert>
bool UnitsAndInputs::withTextBuffer(wchar_t* text, std::size_t textCapacity, Convert convert) {
  // The module writes at most its own text size; the caller's buffer may be smaller.
  wchar_t moduleText[settings_module::kTextCapacity] = {};
  const bool converted = convert(moduleText) != 0;
  // Ends the text even if the module filled the buffer to its last character, because copyBounded
  // measures it with wcslen.
  moduleText[settings_module::kTextCapacity - 1] = L'\0';
  // A failed conversion gives an empty text, so the caller sees neither a half-written result nor
  // what the buffer held before.
  copyBounded(converted ? moduleText : L"", text, textCapacity);
  return converted;
}

// The value is converted in place: the caller's variable holds the stored size afterwards. False
// without a call to the module means that the procedure or the pointer is missing, and the value
// is then unchanged.
bool UnitsAndInputs::sizeForSaving(const wchar_t* text, double* value) {
  bindSizeProcs();
  if (sizeToStored_ == nullptr || value == nullptr) return false;
  return sizeToStored_(text, value) != 0;
}

// The second parameter accepts only a literal nullptr, so a caller who wants text cannot pass a
// buffer here and has to use lengthText.
bool UnitsAndInputs::sizeForLoading(double* value, std::nullptr_t, int decimals, int flags) {
  bindSizeProcs();
  if (sizeFromStored_ == nullptr || value == nullptr) return false;
  return sizeFromStored_(value, nullptr, decimals, flags) != 0;
}

bool UnitsAndInputs::pointForLoading(AcGePoint3d* point) {
  if (point == nullptr) return false;
  bool converted = true;
  for (double* coordinate : {&point->x, &point->y, &point->z}) {
    // The conversion stands before `&& converted` on purpose. The other way round, a failure in x
    // would skip y and z and leave the point in mixed units. False therefore means that at least
    // one coordinate failed, while the others may have been converted.
    converted = sizeForLoading(coordinate, nullptr, -1, 0) && converted;
  }
  return converted;
}

bool UnitsAndInputs::lengthText(double* value, wchar_t* text, int decimals, int flags, std::size_t textCapacity) {
  bindSizeProcs();
  if (sizeFromStoredText_ == nullptr || value == nullptr) {
    // The text is emptied on this path too, so a caller that prints it without checking the answer
    // shows nothing instead of old characters.
    copyBounded(L"", text, textCapacity);
    return false;
  }
  return withTextBuffer(text, textCapacity,
                        [&](wchar_t* buffer) { return sizeFromStoredText_(value, buffer, decimals, flags); });
}

bool UnitsAndInputs::textSizeForSavingAcad(const wchar_t* text, double* value) {
  bindTextSizeProcs();
  if (textToStoredAcad_ == nullptr || value == nullptr) return false;
  return textToStoredAcad_(text, value) != 0;
}

bool UnitsAndInputs::textSizeForLoadingAcad(double* value, std::nullptr_t) {
  bindTextSizeProcs();
  if (textFromStoredAcad_ == nullptr || value == nullptr) return false;
  return textFromStoredAcad_(value, nullptr) != 0;
}

bool UnitsAndInputs::dimensionText(double* value, wchar_t* text, std::size_t textCapacity) {
  bindDimTextProcs();
  if (dimTextFromStored_ == nullptr || value == nullptr) {
    copyBounded(L"", text, textCapacity);
    return false;
  }
  return withTextBuffer(text, textCapacity, [&](wchar_t* buffer) { return dimTextFromStored_(value, buffer); });
}

int UnitsAndInputs::getAngle(double* angle, const wchar_t* prompt, const double* basePoint, double current) {
  bindInputProcs();
  // Answers the host's error code without calling the module, so no prompt appears and `angle`
  // keeps its value.
  if (getAngle_ == nullptr) return RTERROR;
  return getAngle_(angle, prompt, basePoint, current);
}

bool UnitsAndInputs::formatDouble(wchar_t* text, double value, int decimals, std::size_t textCapacity) {
  bindFormatProcs();
  if (formatDouble_ == nullptr) {
    copyBounded(L"", text, textCapacity);
    return false;
  }
  // The buffer comes first in this procedure's arguments, unlike in the two text conversions
  // above, where the value does.
  return withTextBuffer(text, textCapacity, [&](wchar_t* buffer) { return formatDouble_(buffer, value, decimals); });
}

int UnitsAndInputs::rgbColor(unsigned colour, unsigned second) {
  // Uses neither module_ nor a slot; the module and the procedure are looked up on every call.
  HMODULE settings = LoadModuleCached(settings_module::kFileName);
  if (settings == nullptr) return 0;
  auto proc = reinterpret_cast<settings_module::GetRGBColorProc>(
      GetProcAddress(settings, settings_module::kGetRGBColorName));
  if (proc == nullptr) return 0;
  return proc(static_cast<int>(colour), static_cast<int>(second));
}

int UnitsAndInputs::acadBackColors(int* first, int* second) {
  // Cleared before the lookups so that both outputs are 0 on each early return. The procedure
  // comes from the formwork module, not the settings module.
  if (first != nullptr) *first = 0;
  if (second != nullptr) *second = 0;
  HMODULE formwork = LoadModuleCached(formwork_procedures::kFormworkFileName);
  if (formwork == nullptr) return 0;
  auto proc = reinterpret_cast<formwork_procedures::GetAcadBackColorsProc>(
      GetProcAddress(formwork, formwork_procedures::kGetAcadBackColorsName));
  if (proc == nullptr) return 0;
  return proc(first, second);
}

// Null has two meanings: the procedure is missing, or it answered null. The constructor tells them
// apart by testing the slot; the readers below treat both as having no record.
UnitSettings* UnitsAndInputs::getSettingPtr() {
  if (module() != nullptr) bindOnce(getSettingPtr_, "GetSettingPtr");
  return getSettingPtr_ != nullptr ? getSettingPtr_() : nullptr;
}

// The answer says only whether the procedure was there and was called.
bool UnitsAndInputs::setSettingPtr(UnitSettings* record) {
  if (module() != nullptr) bindOnce(setSettingPtr_, "SetSettingPtr");
  if (setSettingPtr_ == nullptr) return false;
  setSettingPtr_(record);
  return true;
}

// The record is fetched again at each call, so a change of the current record takes effect at
// once, also when another facade made it.
double UnitsAndInputs::unitFactor() {
  const UnitSettings* record = getSettingPtr();
  return record != nullptr ? record->unitFactor : kNeutralFactor;
}

double UnitsAndInputs::drawingScale() {
  const UnitSettings* record = getSettingPtr();
  return record != nullptr ? record->drawingScale : kNeutralFactor;
}

double UnitsAndInputs::unitScale() {
  const UnitSettings* record = getSettingPtr();
  // Zero, negative and NaN scales fail the > 0.0 test and give 1.0. The two readers above pass
  // their record's value on unchecked.
  return record != nullptr && record->unitScale > 0.0 ? record->unitScale : kNeutralFactor;
}

std::int32_t UnitsAndInputs::decimalPlaces() {
  const UnitSettings* record = getSettingPtr();
  return record != nullptr ? record->decimalPlaces : 0;
}
