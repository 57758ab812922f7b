// Regenerating bar descriptions against drawing their primitives directly: 10 000 descriptions
// (the position number in a circle, two label rows, one leader to one of 1 000 bar cuts) drawn
// one entity at a time into the display list as regeneration draws them, and the same
// primitives, recorded once, drawn straight into the recording context and turned into
// display items. The difference is the descriptions' own work at each regeneration: a
// description draws its kept layout again while nothing it was made from has changed, so what
// remains is its drawing (styles, layer colours, the mask texts, the leaders). Goal: at most
// three times the direct drawing. The same regeneration after a command, when every
// description is laid out again (the masks expanded against the cuts), shows what a layout
// costs, and how that grows with the drawing. Descriptions per second.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "description/entities/MoShBarDescription.h"
#include "display/DisplayList.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

using rebar::bench::ConcreteDrawing;

constexpr int kCuts = 1000;

struct DescribedDrawing {
  std::unique_ptr<ConcreteDrawing> drawing;
  std::vector<AcDbObjectId> descriptions;
};

// The drawing with `count` descriptions over `cuts` bar cuts (`count` / `cuts` to each), built
// once per size.
DescribedDrawing& describedDrawing(int count, int cutCount = kCuts) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<std::pair<int, int>, DescribedDrawing>>();
  DescribedDrawing& described = drawings[{count, cutCount}];
  if (!described.drawing) {
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoShDescription")) {
      acrxDynamicLinker->loadApp(L"MoShDescription", AcadApp::kOnLoadRequest, /*printit=*/false);
    }
    described.drawing = rebar::bench::newConcreteDrawing();
    rebar::bench::placeBars(*described.drawing, cutCount);
    AcDbObjectIdArray cuts;
    if (OpenedObject<MoRcCutView> view(described.drawing->cutView, AcDb::kForRead); view) view->barCutIds(cuts);
    for (int i = 0; i < count && !cuts.isEmpty(); ++i) {
      const AcGePoint3d end(500.0, 100.0 * (i % cuts.length()), 0.0);
      auto* description = new MoShBarDescription(end + AcGeVector3d(300.0, 150.0, 0.0), end, 0,
                                                 cuts[i % cuts.length()], L"&N&P&S&D1", L"&L1", true);
      described.descriptions.push_back(rebar::bench::appendToModelSpace(*described.drawing->db, description));
    }
  }
  rebar::bench::makeWorking(described.drawing.get());
  return described;
}

// Regenerates every description once into the emptied display list; the number of items.
// Both sides of the comparison keep the list's storage from one round to the next: a list
// grown anew each round costs its first touch of memory (tens of thousands of page faults),
// which would swamp what is compared and depends on what ran before in the process.
[[gnu::noinline]] std::size_t Regenerate(DescribedDrawing& described, cadhost::gi::DisplayList& list) {
  list.items.clear();
  cadhost::gi::EntityRegeneration regeneration(described.drawing->db.get(), list);
  for (const AcDbObjectId& id : described.descriptions) regeneration.draw(id);
  return list.items.size();
}

// The drawing drawn twice before: a description's layout is kept once a second one gives the
// same.
[[gnu::noinline]] std::size_t DrawnBefore(DescribedDrawing& described, cadhost::gi::DisplayList& list) {
  static_cast<void>(Regenerate(described, list));
  return Regenerate(described, list);
}

// The drawing regenerated again, as after a zoom or a REGEN of a drawing drawn before.
void DescriptionsRegenerate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribedDrawing& described = describedDrawing(count);
  if (static_cast<int>(described.descriptions.size()) != count) state.SkipWithError("the view did not cut the bars");
  cadhost::gi::DisplayList list;
  std::size_t items = DrawnBefore(described, list);
  for (auto _ : state) items = Regenerate(described, list);
  state.counters["display_items"] = static_cast<double>(items);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DescriptionsRegenerate)->Arg(10000)->Unit(benchmark::kMillisecond);

// Each regeneration after a command has ended: every description is laid out anew.
void DescriptionsRegenerateAfterCommand(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribedDrawing& described = describedDrawing(count);
  if (static_cast<int>(described.descriptions.size()) != count) state.SkipWithError("the view did not cut the bars");
  cadhost::gi::DisplayList list;
  for (auto _ : state) {
    { cadhost::ed::CommandScope command(L"REGEN"); }
    benchmark::DoNotOptimize(Regenerate(described, list));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DescriptionsRegenerateAfterCommand)->Arg(10000)->Unit(benchmark::kMillisecond);

// The same as the drawing grows: N descriptions, 10 to each of N / 10 bar cuts of one view.
// Each description counts the bars on top of its cut among the view's cuts; laying every
// description out must not cost the number of descriptions times the number of cuts.
void DescriptionsGrowRegenerateAfterCommand(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribedDrawing& described = describedDrawing(count, count / 10);
  if (static_cast<int>(described.descriptions.size()) != count) state.SkipWithError("the view did not cut the bars");
  cadhost::gi::DisplayList list;
  for (auto _ : state) {
    { cadhost::ed::CommandScope command(L"REGEN"); }
    benchmark::DoNotOptimize(Regenerate(described, list));
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DescriptionsGrowRegenerateAfterCommand)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Draws a recorded primitive again through the context, with the traits it was drawn with.
void Redraw(const cadhost::gi::RecordedPrimitive& p, AcGiWorldDraw* draw) {
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  traits.setColor(p.traits.color);
  traits.setLayer(p.traits.layer);
  traits.setFillType(p.traits.fillType);
  traits.setSelectionMarker(p.traits.selectionMarker);
  AcGiWorldGeometry& geometry = draw->geometry();
  switch (p.kind) {
    case cadhost::gi::PrimitiveKind::kCircle:
      geometry.circle(p.center, p.radius, p.normal);
      break;
    case cadhost::gi::PrimitiveKind::kPolyline:
      geometry.polyline(static_cast<Adesk::UInt32>(p.points.size()), p.points.data());
      break;
    case cadhost::gi::PrimitiveKind::kPolygon:
      geometry.polygon(static_cast<Adesk::UInt32>(p.points.size()), p.points.data());
      break;
    case cadhost::gi::PrimitiveKind::kStyledText:
      geometry.text(p.center, p.normal, p.direction, p.text.c_str(), p.length, p.raw ? Adesk::kTrue : Adesk::kFalse,
                    *p.textStyle);
      break;
    default:
      break;
  }
}

// Draws every description's recorded primitives once into the emptied display list; the
// number of items. A function of its own, as Regenerate is, so that a profile of the bench can
// take the two sides apart.
[[gnu::noinline]] std::size_t DrawDirectly(const std::vector<std::vector<cadhost::gi::RecordedPrimitive>>& drawn,
                                           AcDbDatabase* database, cadhost::gi::DisplayList& list) {
  list.items.clear();
  cadhost::gi::RecordingDraw recording(database);
  for (const std::vector<cadhost::gi::RecordedPrimitive>& primitives : drawn) {
    recording.clear();
    for (const cadhost::gi::RecordedPrimitive& primitive : primitives) Redraw(primitive, recording.worldDraw());
    cadhost::gi::appendDisplayItems(recording.primitives(), database, list);
  }
  return list.items.size();
}

void DescriptionPrimitivesDirect(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  DescribedDrawing& described = describedDrawing(count);
  AcDbDatabase* database = described.drawing->db.get();
  // What each description draws, recorded once.
  std::vector<std::vector<cadhost::gi::RecordedPrimitive>> drawn;
  for (const AcDbObjectId& id : described.descriptions) {
    cadhost::gi::RecordingDraw recording(database);
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    if (!description) continue;
    recording.beginEntity(description.get());
    description->worldDraw(recording.worldDraw());
    drawn.push_back(recording.primitives());
  }
  if (static_cast<int>(drawn.size()) != count) state.SkipWithError("a description was not drawn");
  cadhost::gi::DisplayList list;
  for (auto _ : state) {
    const std::size_t items = DrawDirectly(drawn, database, list);
    benchmark::DoNotOptimize(items);
    state.counters["display_items"] = static_cast<double>(items);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DescriptionPrimitivesDirect)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
