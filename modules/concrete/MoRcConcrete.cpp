// Stand-in of the concrete-standard module MoRcConcrete.dll: ReadMaxLength, the greatest length
// of a bar by its diameter, and a record of every call for tests (StandInCallCount,
// StandInCall, StandInClearCalls; kept while the module stays loaded).
#include <cmath>
#include <string>
#include <type_traits>
#include <vector>

#include "interfaces/ConcreteModule.h"

#define CONCRETE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct MaxLength {
  double diameter;  // millimetres
  double length;    // metres, the stored unit of lengths
};

// Stock lengths of bars by nominal diameter; the same for every concrete standard.
constexpr MaxLength kMaxLengths[] = {
    {6.0, 12.0},  {8.0, 12.0},  {10.0, 12.0}, {12.0, 12.0}, {14.0, 14.0}, {16.0, 14.0},
    {18.0, 15.0}, {20.0, 15.0}, {22.0, 15.0}, {25.0, 15.0}, {28.0, 15.0}, {32.0, 15.0},
};
constexpr double kDiameterTolerance = 1e-6;

std::vector<std::wstring>& calls() {
  static std::vector<std::wstring> instance;
  return instance;
}

}  // namespace

// The greatest length of a bar of that diameter (millimetres) under the concrete standard, in
// metres; 0 (no limit known) for a diameter the table lacks or a negative standard code.
CONCRETE_EXPORT double ReadMaxLength(int standard, double diameter) {
  calls().push_back(L"ReadMaxLength(" + std::to_wstring(standard) + L", " + std::to_wstring(diameter) + L")");
  if (standard < 0) return 0.0;
  for (const MaxLength& entry : kMaxLengths) {
    if (std::fabs(entry.diameter - diameter) <= kDiameterTolerance) return entry.length;
  }
  return 0.0;
}

// The type the system binds it with.
static_assert(std::is_same_v<decltype(&ReadMaxLength), concrete_module::ReadMaxLengthProc>);

CONCRETE_EXPORT int StandInCallCount() { return static_cast<int>(calls().size()); }

// The call at `index` as text ("ReadMaxLength(0, 12.000000)"); null out of range.
CONCRETE_EXPORT const wchar_t* StandInCall(int index) {
  if (index < 0 || index >= StandInCallCount()) return nullptr;
  return calls()[static_cast<std::size_t>(index)].c_str();
}

CONCRETE_EXPORT void StandInClearCalls() { calls().clear(); }
