// Drawing the image of a formwork cut with many outline curves: every draw opens the cut and
// copies each outline curve again through a filer into the image's system, then draws the
// copies with their markers numbered. Curves per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "common/base/MoFqEntity.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoShEntity.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"
#include "display/RecordingDraw.h"
#include "support/ConcreteDrawing.h"

namespace {

constexpr int kOutlineCurves = 1000;

// The classes of the cut, its image and its outline, registered as their companion
// applications register them.
void registerClasses() {
  static const bool registered = [] {
    MoFqEntity::rxInit();
    MoShEntity::rxInit();
    MoRcEntity::rxInit();
    MoRcOwner::rxInit();
    MoRcFormworkCut::rxInit();
    MoRcFormworkCut2d::rxInit();
    MoShLine::rxInit();
    MoShArc::rxInit();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
}

using rebar::bench::appendToModelSpace;

// A cut whose outline is `count` curves (the family's lines and arcs in turn) in a section
// turned against the world, and an image of it placed in a view at scale 0.02; the image's id.
AcDbObjectId buildImage(AcDbDatabase& db, int count) {
  registerClasses();
  auto* cut = new MoRcFormworkCut(L"Wall1", 3);
  cut->setCoordinateSystem(AcGePoint3d(100, 200, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, 1),
                           AcGeVector3d(1, 0, 0));
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d at(100.0, 200.0 + i, 0.5 * i);
    if (i % 2 == 0) {
      cut->appendPrivateEntity(std::make_unique<MoShLine>(at, at + AcGeVector3d(0, 1, 0)));
    } else {
      cut->appendPrivateEntity(std::make_unique<MoShArc>(AcDbArc(at, AcGeVector3d::kXAxis, 1.0, 0.0, 1.5)));
    }
  }
  const AcDbObjectId cutId = appendToModelSpace(db, cut);
  auto* image = new MoRcFormworkCut2d(cutId, 1.0);
  image->setScale(0.02);
  image->setPlacement(AcGePoint3d(5000, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  return appendToModelSpace(db, image);
}

void FormworkCut2dDraw(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AcDbDatabase db;
  const AcDbObjectId imageId = buildImage(db, count);
  cadhost::gi::RecordingDraw recording(&db);
  for (auto _ : state) {
    AcDbEntity* image = nullptr;
    acdbOpenAcDbEntity(image, imageId, AcDb::kForRead);
    recording.clear();
    image->viewportDraw(recording.viewportDraw());
    benchmark::DoNotOptimize(recording.primitives().size());
    image->close();
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(FormworkCut2dDraw)->Arg(kOutlineCurves)->Unit(benchmark::kMillisecond);

}  // namespace
