// UnitsAndInputs: a facade that one routine builds on its stack to convert lengths and text
// sizes between their stored form and drawing units, and to write them as text, through the
// settings module MoFqBase18.dbx. It binds the module's procedures by name, one group at a
// time, and keeps them for its own lifetime.
#pragma once
#include <cstddef>
#include <cstdint>

#include "ge/AcGePoint3d.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"

// A member whose module or procedure is missing answers as a missing module answers, and
// shows nothing: a conversion leaves the value as it was and answers false, a text comes back
// empty, the current record is null and the values read from it are the neutral ones
// (unit factor, unit scale and drawing scale 1, decimal places 0).
class UnitsAndInputs {
 public:
  // With a record: the current record is saved and `record` made current until the facade is
  // destroyed. Null (what every routine of the system passes) changes nothing.
  explicit UnitsAndInputs(UnitSettings* record = nullptr);
  // With a saved record, that record is current again.
  virtual ~UnitsAndInputs();
  UnitsAndInputs(const UnitsAndInputs&) = delete;
  UnitsAndInputs& operator=(const UnitsAndInputs&) = delete;

  // A drawing length becomes its stored form (RozmerProUlozeni). The system passes a null
  // text, so the value is converted.
  bool sizeForSaving(const wchar_t* text, double* value);
  // A stored length becomes a drawing length (RozmerProNacteni). The module's text slot is
  // never used here; callers pass 0, -1, 0.
  bool sizeForLoading(double* value, std::nullptr_t text = nullptr, int decimals = -1, int flags = 0);
  // x, y and z each converted like a length, one call each.
  bool pointForLoading(AcGePoint3d* point);
  // A stored length becomes a drawing length and is written as text into the caller's buffer
  // of `textCapacity` characters, cut short to fit (RozmerProNacteniC).
  bool lengthText(double* value, wchar_t* text, int decimals, int flags, std::size_t textCapacity);
  template <std::size_t N>
  bool lengthText(double* value, wchar_t (&text)[N], int decimals = -4, int flags = -1) {
    return lengthText(value, text, decimals, flags, N);
  }
  // A drawing text height becomes its stored form (RozmerTextuProUlozeniAcad).
  bool textSizeForSavingAcad(const wchar_t* text, double* value);
  // A stored text height (or a size converted like one) becomes a drawing size
  // (RozmerTextuProNacteniAcad); the module's text slot is never used here.
  bool textSizeForLoadingAcad(double* value, std::nullptr_t text = nullptr);
  // The length written as dimension text into the caller's buffer of `textCapacity`
  // characters, cut short to fit (RozmerTextuKotyProNacteni).
  bool dimensionText(double* value, wchar_t* text, std::size_t textCapacity);
  template <std::size_t N>
  bool dimensionText(double* value, wchar_t (&text)[N]) {
    return dimensionText(value, text, N);
  }

  // The current drawing-units record (GetSettingPtr), owned by the settings module.
  UnitSettings* getSettingPtr();
  UnitSettings* settings() { return getSettingPtr(); }
  // Makes `record` current (SetSettingPtr); false when the procedure is missing.
  bool setSettingPtr(UnitSettings* record);

  // Read from the current record.
  double unitFactor();
  double drawingScale();
  // 1 when the record holds a value not above 0.
  double unitScale();
  std::int32_t decimalPlaces();

  // An angle from the editor through the settings module (FQgetAngle, input group): the
  // editor's result code, the angle in radians written only on RTNORM; RTERROR without the
  // procedure.
  int getAngle(double* angle, const wchar_t* prompt, const double* basePoint, double current);
  // The value with `decimals` places and '.' as the decimal point (FormatujDouble, format
  // group) into the caller's buffer of `textCapacity` characters, cut short to fit; false and
  // an empty text without the procedure or for a value that is no finite number.
  bool formatDouble(wchar_t* text, double value, int decimals, std::size_t textCapacity);
  template <std::size_t N>
  bool formatDouble(wchar_t (&text)[N], double value, int decimals) {
    return formatDouble(text, value, decimals, N);
  }

  // The colour wrappers of the previews; each takes its module from the module cache at every
  // call. The RGB value of a colour index (GetRGBColor of the settings module, `second` the
  // index it falls back to); 0 without the module or procedure.
  int rgbColor(unsigned colour, unsigned second);
  // The host's background colours (GetAcadBackColorsRGB_Arx of MoRcFormwork.arx): both outputs,
  // when given, are set to 0 first; the procedure's answer, 0 without the module or procedure.
  int acadBackColors(int* first, int* second);

  // Binders: the module handle is taken once (through the module cache), then every
  // procedure of the group still unbound is looked up by name; one found is kept. Each
  // answers whether its whole group is bound.
  bool bindSizeProcs();
  bool bindTextSizeProcs();
  bool bindDimTextProcs();
  // FQinitGet, FQgetAngle, FQgetDist, FQgetDistScale, FQgetPoint.
  bool bindInputProcs();
  // FormatujString, FormatujDouble.
  bool bindFormatProcs();

 private:
  HMODULE module();
  template <class Proc>
  void bindOnce(Proc& slot, const char* name);
  // Runs `convert` through the module into a buffer of the module's text size and hands the
  // text back bounded by the caller's capacity (empty when nothing was converted).
  template <class Convert>
  bool withTextBuffer(wchar_t* text, std::size_t textCapacity, Convert convert);

  HMODULE module_ = nullptr;

  settings_module::ToStoredProc sizeToStored_ = nullptr;            // RozmerProUlozeni
  settings_module::FromStoredProc sizeFromStored_ = nullptr;        // RozmerProNacteni
  settings_module::FromStoredProc sizeFromStoredText_ = nullptr;    // RozmerProNacteniC

  settings_module::ToStoredProc textToStored_ = nullptr;            // RozmerTextuProUlozeni
  settings_module::FromStoredTextProc textFromStored_ = nullptr;    // RozmerTextuProNacteni
  settings_module::ToStoredProc textToStoredAcad_ = nullptr;        // RozmerTextuProUlozeniAcad
  settings_module::FromStoredTextProc textFromStoredAcad_ = nullptr;  // RozmerTextuProNacteniAcad
  settings_module::ConvertProc textAcadToStored_ = nullptr;         // RozmerTextuAcad2XL

  settings_module::ToStoredProc dimTextToStored_ = nullptr;         // RozmerTextuKotyProUlozeni
  settings_module::FromStoredTextProc dimTextFromStored_ = nullptr;  // RozmerTextuKotyProNacteni
  settings_module::ConvertProc dimTextToAcad_ = nullptr;            // RozmerTextuKotyProAcad
  settings_module::ConvertProc dimTextFromAcad_ = nullptr;          // RozmerTextuKotyZAcadu

  settings_module::InitGetProc initGet_ = nullptr;                  // FQinitGet
  settings_module::GetAngleProc getAngle_ = nullptr;                // FQgetAngle
  settings_module::GetDistProc getDist_ = nullptr;                  // FQgetDist
  settings_module::GetDistProc getDistScale_ = nullptr;             // FQgetDistScale
  settings_module::GetPointProc getPoint_ = nullptr;                // FQgetPoint

  settings_module::FormatStringProc formatString_ = nullptr;        // FormatujString
  settings_module::FormatDoubleProc formatDouble_ = nullptr;        // FormatujDouble

  settings_module::GetSettingPtrProc getSettingPtr_ = nullptr;
  settings_module::SetSettingPtrProc setSettingPtr_ = nullptr;

  // The record that was current when this facade made its own record current; null else.
  UnitSettings* savedRecord_ = nullptr;
};
