// Offsetting a bar path through a picked point: a zigzag polyline of many vertices, straight
// legs and arcs in turn, offset to the side of a point off its first segment (the side search
// on the first segment, the platform's offset and the extension to the end perpendiculars).
// Vertices per second.
#include <benchmark/benchmark.h>

#include <memory>

#include "concrete/bar/polylines/PolylineOffsets.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"

namespace {

// A zigzag of `count` vertices along X: legs of 1 rising and falling by 2, every third one
// bulged outwards.
std::unique_ptr<AcDbPolyline> Zigzag(int count) {
  auto polyline = std::make_unique<AcDbPolyline>(static_cast<unsigned int>(count));
  for (int i = 0; i < count; ++i) {
    const double bulge = i % 3 == 2 ? 0.25 : 0.0;
    polyline->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(i, (i % 2) * 2.0), bulge);
  }
  return polyline;
}

void OffsetThroughPoint(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto source = Zigzag(count);
  // Beside the first leg (0, 0) to (1, 2), a little way to its left.
  const AcGePoint3d reference(0.5, 1.0, 0.0);
  const AcGePoint3d through(0.4, 1.05, 0.0);
  for (auto _ : state) {
    AcDbPolyline* result = nullptr;
    double length = 0.0;
    const Acad::ErrorStatus status =
        OffsetPolylineThroughPoint(source.get(), reference, through, result, &length, /*strict=*/true);
    const std::unique_ptr<AcDbPolyline> offset(result);
    if (status != Acad::eOk) {
      state.SkipWithError("the offset failed");
      break;
    }
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(OffsetThroughPoint)->Arg(16)->Arg(1000);

}  // namespace
