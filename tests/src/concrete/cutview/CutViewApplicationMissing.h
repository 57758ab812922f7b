// For its lifetime the companion MoRcCutView.arx cannot be loaded and the classes it registers
// are not: drawings opened meanwhile hold its views, cuts, marks and scale labels as proxies.
#pragma once
#include "support/BarProxyFiles.h"

namespace cut_view_test {

inline constexpr const wchar_t* kCutViewApplicationClasses[] = {
    L"MoRcCutView", L"MoRcBarCut", L"MoRcBarRowCut", L"MoRcBarCutRing", L"MoRcCutViewMark", L"MoRcCutViewScale"};

class CutViewApplicationMissing : public concrete_test::ApplicationMissing {
 public:
  CutViewApplicationMissing() : ApplicationMissing(L"MoRcCutView.arx", kCutViewApplicationClasses) {}
};

}  // namespace cut_view_test
