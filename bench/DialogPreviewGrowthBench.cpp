// How the preview of the single-description dialogs grows with the drawing: the rows of a
// description of one cut ("ModelessParams" of MoShDescription.arx, bound by name as the dialog
// library binds it), which the manual and the edit dialog ask for at every change of the mask.
// The drawing is that of support/ConcreteDrawing.h with N bars, so that the view lists N cuts;
// the preview is asked for its first cut. It runs at N = 1 000 .. 30 000 after one call made
// before the timing (the first call loads and binds what the preview needs); its growth
// exponent, printed after the table (support/GrowthExponent.h), is to stay at most 0.2.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "interfaces/DescriptionDialogs.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"
#include "win/WinApi.h"

namespace {

using rebar::bench::ConcreteDrawing;

// The drawing of `count` bars, built once per count and kept for the process; the working
// database is set to it.
ConcreteDrawing& previewDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<ConcreteDrawing>>>();
  std::unique_ptr<ConcreteDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = rebar::bench::newConcreteDrawing();
    rebar::bench::placeBars(*drawing, count);
  }
  rebar::bench::makeWorking(drawing.get());
  return *drawing;
}

AcDbObjectId firstCutOf(const ConcreteDrawing& drawing) {
  OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForRead);
  if (!view) return AcDbObjectId::kNull;
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  return cuts.isEmpty() ? AcDbObjectId::kNull : cuts.first();
}

void PreviewRowsOfOneCut(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  acrxDynamicLinker->loadApp(L"MoShDescription.arx", AcadApp::kOnLoadRequest, /*printit=*/false);
  const ConcreteDrawing& drawing = previewDrawing(count);
  const AcDbObjectId cut = firstCutOf(drawing);
  if (cut.isNull()) return state.SkipWithError("the view lists no cut");
  const HMODULE application = LoadLibraryW(description_dialogs::kApplicationFileName);
  auto modelessParams = application != nullptr ? reinterpret_cast<description_dialogs::ModelessParamsProc>(
                                                     GetProcAddress(application, description_dialogs::kModelessParamsName))
                                               : nullptr;
  if (modelessParams == nullptr) {
    if (application != nullptr) FreeLibrary(application);
    return state.SkipWithError("MoShDescription.arx or its ModelessParams is missing");
  }
  wchar_t text1[description_dialogs::kPreviewTextCapacity] = {};
  wchar_t text2[description_dialogs::kPreviewTextCapacity] = {};
  constexpr const wchar_t* kMask = L"&N&P\\&L";
  constexpr int kViewClass = 1;
  // The first call, before the timing; it must give the rows.
  modelessParams(kMask, text1, text2, kViewClass, cut);
  if (text1[0] == L'\0' || text2[0] == L'\0') {
    FreeLibrary(application);
    return state.SkipWithError("the preview rows are empty");
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(modelessParams(kMask, text1, text2, kViewClass, cut));
    benchmark::DoNotOptimize(text1);
  }
  FreeLibrary(application);
  rebar::bench::makeWorking(nullptr);
  state.SetComplexityN(count);
}
BENCHMARK(PreviewRowsOfOneCut)->Arg(1000)->Arg(3000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMicrosecond);

}  // namespace
