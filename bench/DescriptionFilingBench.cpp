// Filing bar descriptions: the DWG records of 10 000 descriptions (a mask row with its text
// entity, two label rows, a node of two leaders, a run) written one after the other and read
// back into new descriptions. Descriptions per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/base/MoFqEntity.h"
#include "common/base/MoShEntity.h"
#include "db/filer/DwgMemoryFiler.h"
#include "description/entities/MoShBarDescription.h"

namespace {

constexpr int kDescriptions = 10000;

// The classes the records name, registered as the application registers them.
void registerClasses() {
  static const bool registered = [] {
    MoFqEntity::rxInit();
    MoShEntity::rxInit();
    MoShDescription::rxInit();
    MoShBarDescription::rxInit();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
}

std::vector<std::unique_ptr<MoShBarDescription>> makeDescriptions(int count) {
  std::vector<std::unique_ptr<MoShBarDescription>> descriptions;
  descriptions.reserve(count);
  for (int i = 0; i < count; ++i) {
    AcGePoint3dArray ends;
    ends.append(AcGePoint3d(i, 0.0, 0.0));
    ends.append(AcGePoint3d(i, 10.0, 0.0));
    AcArray<Adesk::Int32> indices;
    indices.append(0);
    indices.append(1);
    auto description = std::make_unique<MoShBarDescription>(AcGePoint3d(i, 20.0, 0.0), ends, indices, AcDbObjectId(),
                                                            L"&N&P&S&D1 \u00e1 &A1 mm", L"&L1", true);
    description->setXrecordValues(0, i % 100);
    descriptions.push_back(std::move(description));
  }
  return descriptions;
}

void DescriptionDwgRoundTrip(benchmark::State& state) {
  registerClasses();
  const int count = static_cast<int>(state.range(0));
  const std::vector<std::unique_ptr<MoShBarDescription>> descriptions = makeDescriptions(count);
  for (auto _ : state) {
    DwgMemoryFiler filer;
    for (const auto& description : descriptions) {
      if (description->dwgOutFields(&filer) != Acad::eOk) state.SkipWithError("a record was not written");
    }
    filer.rewind();
    for (int i = 0; i < count; ++i) {
      MoShBarDescription read;
      if (read.dwgInFields(&filer) != Acad::eOk) state.SkipWithError("a record was not read");
      benchmark::DoNotOptimize(read.rowCount());
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(DescriptionDwgRoundTrip)->Arg(kDescriptions)->Unit(benchmark::kMillisecond);

}  // namespace
