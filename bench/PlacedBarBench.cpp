// Placed bars in a drawing of one formwork with one cut and one cut view, holding N placed bars
// of three definitions in turn (straight, a U with hooks bent inwards, a straight leg ending in
// a half circle), each bar at its own point on a grid:
// - PlacedBarPlacing: the N bars placed one by one in the empty formwork cut: each bar appended
//   to model space, the cut opened for write, the bar listed and the cut closed. Bars per second.
// - PlacedBarRegeneration: every bar opened for read and drawn in the viewport into the host's
//   recording draw (the definition draws itself at the bar's placement). Bars per second.
// - PlacedBarSnaps: the end and the middle snap on the first segment (marker 1) of every bar,
//   each bar opened for read. Snaps per second.
// - PlacedBarMove: a MOVE of all bars by one translation: each bar opened for write, moved by
//   transformBy and closed; the move tells the formwork's cut view and the owner cut (whose
//   close tells the view once more, through the formwork). Bars per second.
// Each runs at N = 250 and N = 1000: a rate that falls with N shows work that grows with the
// drawing rather than with the bar.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/base/MoFqEntity.h"
#include "common/base/MoFqObject.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoRcObject.h"
#include "common/base/MoShEntity.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "display/RecordingDraw.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"
#include "support/KeptUntilExit.h"

namespace {

constexpr int kBarsPerRow = 40;
constexpr double kGridSpacing = 2000.0;

// The classes of the drawing, registered as their companion applications register them.
void registerClasses() {
  static const bool registered = [] {
    MoFqObject::rxInit();
    MoRcObject::rxInit();
    MoFqEntity::rxInit();
    MoShEntity::rxInit();
    MoRcEntity::rxInit();
    MoRcFormwork::rxInit();
    MoRcOwner::rxInit();
    MoRcFormworkCut::rxInit();
    MoRcCutView::rxInit();
    MoRcBarItemsDef::rxInit();
    MoRcBarDefinition::rxInit();
    MoRcBarReference::rxInit();
    acrxBuildClassHierarchy();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
}

using rebar::bench::appendToModelSpace;
using rebar::bench::fileDefinition;
using rebar::bench::kHookedU;
using rebar::bench::kStraight;
using rebar::bench::kStraightThenHalfCircle;

struct BarDrawing {
  std::unique_ptr<AcDbDatabase> db;
  AcDbObjectId definitions[3];
  AcDbObjectId cut;
  AcDbObjectId cutView;
  std::vector<AcDbObjectId> bars;
};

// A formwork with one cut and one cut view, and the three definitions, in a new drawing that
// becomes the working database; no bars yet.
std::unique_ptr<BarDrawing> buildFrame() {
  registerClasses();
  auto made = std::make_unique<BarDrawing>();
  made->db = std::make_unique<AcDbDatabase>();
  AcDbDatabase& db = *made->db;
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  made->definitions[0] = fileDefinition(db, 1, kStraight);
  made->definitions[1] = fileDefinition(db, 2, kHookedU);
  made->definitions[2] = fileDefinition(db, 3, kStraightThenHalfCircle);
  auto* formwork = new MoRcFormwork();
  formwork->setValue41(1.0);
  const AcDbObjectId formworkId = appendToModelSpace(db, formwork);
  auto* cut = new MoRcFormworkCut();
  cut->setFormworkId(formworkId);
  made->cut = appendToModelSpace(db, cut);
  auto* view = new MoRcCutView();
  view->setFormworkId(formworkId);
  made->cutView = appendToModelSpace(db, view);
  {
    OpenedObject<MoRcFormwork> opened(formworkId, AcDb::kForWrite);
    opened->addCutById(made->cut, /*hidden=*/false);
    opened->addCutView(made->cutView);
  }
  return made;
}

// Places `count` bars of the three definitions in turn, as placing a bar does: the bar goes to
// model space owned by the cut, then the cut is opened for write, lists it and is closed.
// Counts the placed bars' notices the cut views hear while it lives.
class PlacedBarNotices : public MoRcCutView::NoticeObserver {
 public:
  PlacedBarNotices() : before_(MoRcCutView::setNoticeObserver(this)) {}
  ~PlacedBarNotices() override { MoRcCutView::setNoticeObserver(before_); }
  PlacedBarNotices(const PlacedBarNotices&) = delete;
  PlacedBarNotices& operator=(const PlacedBarNotices&) = delete;

  void modified(const MoRcCutView&, AcDbObject*, AcDbVoidPtrArray* context) override {
    if (NoticeOf<PlacedBarNotice>(context) != nullptr) ++count;
  }
  void erased(const MoRcCutView&, AcDbObject*, bool) override {}

  std::size_t count = 0;

 private:
  MoRcCutView::NoticeObserver* before_;
};

void placeBars(BarDrawing& drawing, int count) {
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d at(kGridSpacing * (i % kBarsPerRow), kGridSpacing * (i / kBarsPerRow), 0.0);
    const AcDbObjectId bar = appendToModelSpace(
        *drawing.db, new MoRcBarReference(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                          drawing.cut, drawing.definitions[i % 3], nullptr, 1.0));
    OpenedObject<MoRcFormworkCut> opened(drawing.cut, AcDb::kForWrite);
    opened->appendBarReference(bar);
    drawing.bars.push_back(bar);
  }
}

// The drawing of `count` bars, built once per count and kept for the process; the working
// database is set to it.
BarDrawing& barDrawing(int count) {
  static auto& drawings = rebar::bench::keptUntilExit<std::map<int, std::unique_ptr<BarDrawing>>>();
  std::unique_ptr<BarDrawing>& drawing = drawings[count];
  if (!drawing) {
    drawing = buildFrame();
    placeBars(*drawing, count);
  }
  acdbHostApplicationServices()->setWorkingDatabase(drawing->db.get());
  return *drawing;
}

void PlacedBarPlacing(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  std::size_t listed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<BarDrawing> drawing = buildFrame();
    state.ResumeTiming();
    placeBars(*drawing, count);
    state.PauseTiming();
    {
      OpenedObject<MoRcFormworkCut> cut(drawing->cut, AcDb::kForRead);
      listed = static_cast<std::size_t>(cut->barReferenceCount());
    }
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    drawing.reset();
    state.ResumeTiming();
  }
  if (listed != static_cast<std::size_t>(count)) state.SkipWithError("the cut did not list every bar");
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(PlacedBarPlacing)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void PlacedBarRegeneration(benchmark::State& state) {
  BarDrawing& drawing = barDrawing(static_cast<int>(state.range(0)));
  cadhost::gi::RecordingDraw recording(drawing.db.get());
  for (auto _ : state) {
    recording.clear();
    for (const AcDbObjectId& id : drawing.bars) {
      AcDbEntity* bar = nullptr;
      acdbOpenAcDbEntity(bar, id, AcDb::kForRead);
      bar->viewportDraw(recording.viewportDraw());
      bar->close();
    }
    benchmark::DoNotOptimize(recording.primitives().size());
  }
  if (recording.primitives().size() < drawing.bars.size()) state.SkipWithError("the bars drew nothing");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.bars.size()));
}
BENCHMARK(PlacedBarRegeneration)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void PlacedBarSnaps(benchmark::State& state) {
  BarDrawing& drawing = barDrawing(static_cast<int>(state.range(0)));
  const AcGePoint3d none;
  AcGePoint3dArray points;
  AcDbIntArray geomIds;
  for (auto _ : state) {
    points.setLogicalLength(0);
    for (const AcDbObjectId& id : drawing.bars) {
      AcDbEntity* bar = nullptr;
      acdbOpenAcDbEntity(bar, id, AcDb::kForRead);
      for (const AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid}) {
        bar->getOsnapPoints(mode, /*marker=*/1, none, none, AcGeMatrix3d::kIdentity, points, geomIds);
      }
      bar->close();
    }
    benchmark::DoNotOptimize(points.length());
  }
  // Two ends and one middle per bar.
  if (points.length() != 3 * static_cast<int>(drawing.bars.size())) state.SkipWithError("a bar missed a snap");
  state.SetItemsProcessed(state.iterations() * 2 * static_cast<std::int64_t>(drawing.bars.size()));
}
BENCHMARK(PlacedBarSnaps)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

void PlacedBarMove(benchmark::State& state) {
  BarDrawing& drawing = barDrawing(static_cast<int>(state.range(0)));
  // There and back in turn, so the bars stay where they were built.
  const AcGeMatrix3d moves[] = {AcGeMatrix3d::translation(AcGeVector3d(250.0, -100.0, 0.0)),
                                AcGeMatrix3d::translation(AcGeVector3d(-250.0, 100.0, 0.0))};
  int turn = 0;
  Acad::ErrorStatus worst = Acad::eOk;
  std::size_t heard = 0;
  PlacedBarNotices placedBarNotices;
  for (auto _ : state) {
    const AcGeMatrix3d& move = moves[turn];
    turn = 1 - turn;
    for (const AcDbObjectId& id : drawing.bars) {
      AcDbEntity* bar = nullptr;
      acdbOpenAcDbEntity(bar, id, AcDb::kForWrite);
      const Acad::ErrorStatus status = bar->transformBy(move);
      if (status != Acad::eOk) worst = status;
      bar->close();
    }
    heard = placedBarNotices.count;
    placedBarNotices.count = 0;
  }
  if (worst != Acad::eOk) state.SkipWithError("a bar refused the move");
  if (heard != drawing.bars.size()) state.SkipWithError("the cut view did not hear of every bar");
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(drawing.bars.size()));
}
BENCHMARK(PlacedBarMove)->Arg(250)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
