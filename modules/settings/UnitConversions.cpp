// The current drawing-units record (GetSettingPtr/SetSettingPtr) and the length and text-size
// conversions of the settings module. Units model: stored lengths are metres, drawing units
// are stored lengths times the unit factor (1000 for millimetres, 1 for metres), text sizes
// are stored as sizes on paper in metres and drawn at unit factor times drawing scale, and
// lengths written as text show stored lengths times the unit scale (1 metres, 1000
// millimetres), the unit the system's rounding tolerance and mask language count decimals in.
#include <cmath>
#include <cwchar>
#include <optional>
#include <string>
#include <type_traits>

#include "StandInState.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"
#include "win/WinHost.h"

namespace {

// The module's own record: a drawing in millimetres whose lengths are written in whole
// millimetres.
constexpr double kOwnUnitScale = 1000.0;
UnitSettings OwnRecord() {
  UnitSettings record;
  record.unitScale = kOwnUnitScale;
  return record;
}

UnitSettings gOwnRecord = OwnRecord();
UnitSettings* gCurrent = &gOwnRecord;

constexpr double kMillimetresPerMetre = 1000.0;

double positiveOrOne(double value) { return value > 0.0 ? value : 1.0; }
double unitFactor() { return positiveOrOne(gCurrent->unitFactor); }
// The drawing's scale is the working drawing's while the module's own record is current.
double textFactor() {
  if (gCurrent == &gOwnRecord) settings_stand_in::followWorkingDrawing(gOwnRecord);
  return unitFactor() * positiveOrOne(gCurrent->drawingScale);
}
double displayScale() { return positiveOrOne(gCurrent->unitScale); }

const wchar_t* bufferName(const wchar_t* text) { return text != nullptr ? L"buffer" : L"null"; }
const wchar_t* quoted(const wchar_t* text) { return text != nullptr ? text : L"null"; }

// Writes `value` with the decimals rule of the module into a buffer of kTextCapacity.
void writeNumber(double value, int decimals, wchar_t* text) {
  if (text == nullptr) return;
  int places = decimals >= 0 ? decimals : gCurrent->decimalPlaces;
  if (places < 0) places = 0;
  if (places > 15) places = 15;
  constexpr int kCapacity = settings_module::kTextCapacity;
  if (!std::isfinite(value) || std::swprintf(text, kCapacity, L"%.*f", places, value) < 0) {
    text[0] = L'\0';
    return;
  }
  if (decimals < -1 && std::wcschr(text, L'.') != nullptr) {
    size_t end = std::wcslen(text);
    while (end > 0 && text[end - 1] == L'0') --end;
    if (end > 0 && text[end - 1] == L'.') --end;
    text[end] = L'\0';
  }
  // A value that rounds to zero is written without a sign.
  if (text[0] == L'-' && std::wcsspn(text + 1, L"0.") == std::wcslen(text + 1)) {
    std::wmemmove(text, text + 1, std::wcslen(text));
  }
}

// The number at the start of `text`; false when there is none.
bool readNumber(const wchar_t* text, double& value) {
  wchar_t* end = nullptr;
  value = std::wcstod(text, &end);
  return end != text;
}

// `text` when given, else *value, as the input of a conversion.
bool takeInput(const wchar_t* text, const double* value, double& input) {
  if (value == nullptr) return false;
  if (text == nullptr) {
    input = *value;
    return true;
  }
  return readNumber(text, input);
}

}  // namespace

namespace settings_stand_in {
double paperFactor() { return textFactor(); }

void resetUnits() {
  gOwnRecord = OwnRecord();
  gCurrent = &gOwnRecord;
  resetFollowedDrawing();
}
}  // namespace settings_stand_in

using settings_stand_in::recordCall;

namespace {

// The drawing scale a scripted answer gives ("drawingScale=20"), as typed; none without one.
std::optional<std::wstring> ScaleOf(const cadhost::win::StandInAnswer& answer) {
  constexpr std::wstring_view kField = L"drawingScale=";
  for (const std::wstring& value : answer.values) {
    if (value.compare(0, kField.size(), kField) == 0) return value.substr(kField.size());
  }
  return std::nullopt;
}

}  // namespace

// The module's own record carries the working drawing's scale. The drawing script gives the
// drawing its scale when the record is next asked for ("::answer GetSettingPtr 1
// drawingScale=20": a drawing at 1:20); the drawing keeps it, so it stays for later calls and
// comes back when the drawing is opened again. A scale that is no finite number above 0, or so
// large that the texts it sizes would not be finite, is refused with a message and the drawing
// keeps its scale.
SETTINGS_EXPORT UnitSettings* GetSettingPtr() {
  recordCall(L"GetSettingPtr()");
  settings_stand_in::followWorkingDrawing(gOwnRecord);
  if (const std::optional<cadhost::win::StandInAnswer> answer = cadhost::win::takeStandInAnswer("GetSettingPtr")) {
    if (const std::optional<std::wstring> scale = ScaleOf(*answer); answer->result != 0 && scale) {
      settings_stand_in::setDrawingScale(gOwnRecord, *scale);
    }
  }
  return gCurrent;
}

SETTINGS_EXPORT void SetSettingPtr(UnitSettings* record) {
  recordCall(L"SetSettingPtr(%ls)", record == nullptr ? L"null" : record == &gOwnRecord ? L"own" : L"record");
  gCurrent = record != nullptr ? record : &gOwnRecord;
}

// Lengths: drawing units <-> stored metres.
SETTINGS_EXPORT int RozmerProUlozeni(const wchar_t* text, double* value) {
  recordCall(L"RozmerProUlozeni(%ls,%g)", quoted(text), value != nullptr ? *value : 0.0);
  double drawing = 0.0;
  if (!takeInput(text, value, drawing)) return 0;
  // A text holds a displayed number: stored length times the unit scale.
  *value = text != nullptr ? drawing / displayScale() : drawing / unitFactor();
  return 1;
}

SETTINGS_EXPORT int RozmerProNacteni(double* value, wchar_t* text, int decimals, int flags) {
  recordCall(L"RozmerProNacteni(%g,%ls,%d,%d)", value != nullptr ? *value : 0.0, bufferName(text), decimals, flags);
  if (value == nullptr) return 0;
  writeNumber(*value * displayScale(), decimals, text);
  *value *= unitFactor();
  return 1;
}

SETTINGS_EXPORT int RozmerProNacteniC(double* value, wchar_t* text, int decimals, int flags) {
  recordCall(L"RozmerProNacteniC(%g,%ls,%d,%d)", value != nullptr ? *value : 0.0, bufferName(text), decimals, flags);
  if (value == nullptr) return 0;
  writeNumber(*value * displayScale(), decimals, text);
  *value *= unitFactor();
  return 1;
}

// Text sizes: paper metres <-> paper millimetres.
SETTINGS_EXPORT int RozmerTextuProUlozeni(const wchar_t* text, double* value) {
  recordCall(L"RozmerTextuProUlozeni(%ls,%g)", quoted(text), value != nullptr ? *value : 0.0);
  double millimetres = 0.0;
  if (!takeInput(text, value, millimetres)) return 0;
  *value = millimetres / kMillimetresPerMetre;
  return 1;
}

SETTINGS_EXPORT int RozmerTextuProNacteni(double* value, wchar_t* text) {
  recordCall(L"RozmerTextuProNacteni(%g,%ls)", value != nullptr ? *value : 0.0, bufferName(text));
  if (value == nullptr) return 0;
  *value *= kMillimetresPerMetre;
  writeNumber(*value, -2, text);
  return 1;
}

// Text sizes: drawing units <-> paper metres.
SETTINGS_EXPORT int RozmerTextuProUlozeniAcad(const wchar_t* text, double* value) {
  recordCall(L"RozmerTextuProUlozeniAcad(%ls,%g)", quoted(text), value != nullptr ? *value : 0.0);
  double drawing = 0.0;
  if (!takeInput(text, value, drawing)) return 0;
  *value = drawing / textFactor();
  return 1;
}

SETTINGS_EXPORT int RozmerTextuProNacteniAcad(double* value, wchar_t* text) {
  recordCall(L"RozmerTextuProNacteniAcad(%g,%ls)", value != nullptr ? *value : 0.0, bufferName(text));
  if (value == nullptr) return 0;
  *value *= textFactor();
  writeNumber(*value, -2, text);
  return 1;
}

SETTINGS_EXPORT int RozmerTextuAcad2XL(double* value) {
  recordCall(L"RozmerTextuAcad2XL(%g)", value != nullptr ? *value : 0.0);
  if (value == nullptr) return 0;
  *value /= textFactor();
  return 1;
}

// Dimension texts: stored lengths <-> displayed numbers (stored length times the unit scale).
SETTINGS_EXPORT int RozmerTextuKotyProUlozeni(const wchar_t* text, double* value) {
  recordCall(L"RozmerTextuKotyProUlozeni(%ls,%g)", quoted(text), value != nullptr ? *value : 0.0);
  double displayed = 0.0;
  if (!takeInput(text, value, displayed)) return 0;
  *value = displayed / displayScale();
  return 1;
}

// The stored length is left as it is; the text shows it displayed with the record's decimal
// places.
SETTINGS_EXPORT int RozmerTextuKotyProNacteni(double* value, wchar_t* text) {
  recordCall(L"RozmerTextuKotyProNacteni(%g,%ls)", value != nullptr ? *value : 0.0, bufferName(text));
  if (value == nullptr) return 0;
  writeNumber(*value * displayScale(), -1, text);
  return 1;
}

SETTINGS_EXPORT int RozmerTextuKotyProAcad(double* value) {
  recordCall(L"RozmerTextuKotyProAcad(%g)", value != nullptr ? *value : 0.0);
  if (value == nullptr) return 0;
  *value /= displayScale();
  return 1;
}

SETTINGS_EXPORT int RozmerTextuKotyZAcadu(double* value) {
  recordCall(L"RozmerTextuKotyZAcadu(%g)", value != nullptr ? *value : 0.0);
  if (value == nullptr) return 0;
  *value *= displayScale();
  return 1;
}

// The exports keep the signatures the system binds them by.
namespace signature_checks {
using namespace settings_module;
static_assert(std::is_same_v<decltype(&GetSettingPtr), GetSettingPtrProc>);
static_assert(std::is_same_v<decltype(&SetSettingPtr), SetSettingPtrProc>);
static_assert(std::is_same_v<decltype(&RozmerProUlozeni), ToStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerProNacteni), FromStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerProNacteniC), FromStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuProUlozeni), ToStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuProNacteni), FromStoredTextProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuProUlozeniAcad), ToStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuProNacteniAcad), FromStoredTextProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuAcad2XL), ConvertProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuKotyProUlozeni), ToStoredProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuKotyProNacteni), FromStoredTextProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuKotyProAcad), ConvertProc>);
static_assert(std::is_same_v<decltype(&RozmerTextuKotyZAcadu), ConvertProc>);
}  // namespace signature_checks
