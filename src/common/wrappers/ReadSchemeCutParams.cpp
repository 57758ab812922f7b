// ReadSchemeCutParams: defaults first, then the values the registry holds, in a fixed order.
#include <cwchar>

#include "common/wrappers/FqRegistry.h"
#include "common/wrappers/SchemeCutParams.h"

namespace {

void setDefaults(SchemeCutParams& params) {
  params.ColACAD = 0;
  params.ColRGB = 0;
  params.DrawDiam = 1;
  params.DescSeg = 1;
  params.GapFactor = 0.4;
  params.Height = 0.002;
  params.WFactor = 1.0;
  std::wmemset(params.SegTStyle, L'\0', SchemeCutParams::kStyleCapacity);
  std::wcsncpy(params.SegTStyle, L"STANDARD", SchemeCutParams::kStyleCapacity - 1);
}

}  // namespace

SchemeCutParams* ReadSchemeCutParams(SchemeCutParams* params) {
  if (params == nullptr) return nullptr;
  setDefaults(*params);

  FqRegistry registry(0, FqRegistry::kModuleFileName);
  // An unbound wrapper has reported what is missing; the defaults stand.
  if (!registry.isBound()) return params;
  if (registry.open(L"MoRcBarSummary", L"SchemeCutParam") <= 0) return params;

  registry.getString(L"SegTStyle", params->SegTStyle, SchemeCutParams::kStyleCapacity);
  // Whatever the module wrote, the style stays a terminated string within its array.
  params->SegTStyle[SchemeCutParams::kStyleCapacity - 1] = L'\0';
  registry.getBinary(L"Height", &params->Height, sizeof(double));
  registry.getBinary(L"WFactor", &params->WFactor, sizeof(double));
  registry.getBinary(L"GapFactor", &params->GapFactor, sizeof(double));
  registry.getBinary(L"ColACAD", &params->ColACAD, sizeof(Adesk::Int32));
  registry.getBinary(L"ColRGB", &params->ColRGB, sizeof(Adesk::Int32));
  registry.getBinary(L"DrawDiam", &params->DrawDiam, sizeof(Adesk::Int32));
  registry.getBinary(L"DescSeg", &params->DescSeg, sizeof(Adesk::Int32));
  registry.close();
  return params;
}
