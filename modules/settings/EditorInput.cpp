// Editor input through the settings module: FQinitGet, FQgetAngle, FQgetDist, FQgetDistScale
// and FQgetPoint ask the host's editor (its input queue: typed numbers, points, Enter, Esc)
// and hand its result code back; the caller's output changes only on a normal answer.
#include <type_traits>

#include "StandInState.h"
#include "ed/input/AcEdInput.h"
#include "interfaces/SettingsModule.h"

namespace {

const wchar_t* quoted(const wchar_t* text) { return text != nullptr ? text : L"null"; }
const wchar_t* pointName(const double* point) { return point != nullptr ? L"point" : L"null"; }

// The base point as the editor takes it (null: none, the editor asks for a first point).
const double* editorBase(const double* basePoint, ads_point& copy) {
  if (basePoint == nullptr) return nullptr;
  for (int i = 0; i < 3; ++i) copy[i] = basePoint[i];
  return copy;
}

// A distance from the editor, written through `scale` into the output on a normal answer.
int distance(double* out, const wchar_t* prompt, const double* basePoint, double scale) {
  ads_point base{};
  double value = 0.0;
  const int status = acedGetDist(editorBase(basePoint, base), prompt, &value);
  if (status == RTNORM && out != nullptr) *out = value / scale;
  return status;
}

}  // namespace

using settings_stand_in::recordCall;

SETTINGS_EXPORT int FQinitGet(int controlBits, const wchar_t* keywords) {
  recordCall(L"FQinitGet(%d,%ls)", controlBits, quoted(keywords));
  return acedInitGet(controlBits, keywords);
}

SETTINGS_EXPORT int FQgetAngle(double* angle, const wchar_t* prompt, const double* basePoint, double current) {
  recordCall(L"FQgetAngle(%ls,%ls,%g)", quoted(prompt), pointName(basePoint), current);
  ads_point base{};
  double value = 0.0;
  const int status = acedGetAngle(editorBase(basePoint, base), prompt, &value);
  if (status == RTNORM && angle != nullptr) *angle = value;
  return status;
}

SETTINGS_EXPORT int FQgetDist(double* out, const wchar_t* prompt, const double* basePoint, double current) {
  recordCall(L"FQgetDist(%ls,%ls,%g)", quoted(prompt), pointName(basePoint), current);
  return distance(out, prompt, basePoint, 1.0);
}

SETTINGS_EXPORT int FQgetDistScale(double* out, const wchar_t* prompt, const double* basePoint, double current) {
  recordCall(L"FQgetDistScale(%ls,%ls,%g)", quoted(prompt), pointName(basePoint), current);
  return distance(out, prompt, basePoint, settings_stand_in::paperFactor());
}

SETTINGS_EXPORT int FQgetPoint(double* point, const wchar_t* prompt, const double* basePoint) {
  recordCall(L"FQgetPoint(%ls,%ls)", quoted(prompt), pointName(basePoint));
  ads_point base{};
  ads_point value{};
  const int status = acedGetPoint(editorBase(basePoint, base), prompt, value);
  if (status == RTNORM && point != nullptr) {
    for (int i = 0; i < 3; ++i) point[i] = value[i];
  }
  return status;
}

static_assert(std::is_same_v<decltype(&FQinitGet), settings_module::InitGetProc>);
static_assert(std::is_same_v<decltype(&FQgetAngle), settings_module::GetAngleProc>);
static_assert(std::is_same_v<decltype(&FQgetDist), settings_module::GetDistProc>);
static_assert(std::is_same_v<decltype(&FQgetDistScale), settings_module::GetDistProc>);
static_assert(std::is_same_v<decltype(&FQgetPoint), settings_module::GetPointProc>);
