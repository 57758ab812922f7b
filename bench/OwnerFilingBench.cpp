// Filing an owner with many private entities: its DWG and DXF records written and read back
// (the geometry block built through the owner's filer, the class names found by the scan,
// each entity made by name and read), and the scan for class names alone. Entities per
// second.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "common/base/MoFqEntity.h"
#include "common/base/MoRcEntity.h"
#include "common/base/MoShEntity.h"
#include "concrete/formwork/owner/MoRcOwner.h"
#include "common/filing/MoRcOwnerDeepCloneFiler.h"
#include "concrete/formwork/owner/OwnerGeometryBlock.h"
#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShLine.h"
#include "db/entities/AcDbEntities.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"

namespace {

constexpr int kPrivateEntities = 10000;

// The classes the owner files, registered as their companion applications register them.
void registerClasses() {
  static const bool registered = [] {
    MoFqEntity::rxInit();
    MoShEntity::rxInit();
    MoRcEntity::rxInit();
    MoRcOwner::rxInit();
    MoShLine::rxInit();
    MoShArc::rxInit();
    return true;
  }();
  benchmark::DoNotOptimize(registered);
}

// An outline of `count` entities: the family's lines and arcs and the platform's, in turn.
std::unique_ptr<MoRcOwner> Outline(int count) {
  registerClasses();
  auto owner = std::make_unique<MoRcOwner>();
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d at(i, 0.5 * i, 0.0);
    std::unique_ptr<AcDbEntity> entity;
    switch (i % 4) {
      case 0: entity = std::make_unique<MoShLine>(at, at + AcGeVector3d(1, 0, 0)); break;
      case 1: entity = std::make_unique<MoShArc>(AcDbArc(at, 1.0, 0.0, 1.5)); break;
      case 2: entity = std::make_unique<AcDbLine>(at, at + AcGeVector3d(0, 1, 0)); break;
      default: entity = std::make_unique<AcDbArc>(at, 2.0, 0.5, 2.0); break;
    }
    owner->appendPrivateEntity(std::move(entity));
  }
  return owner;
}

void OwnerDwgWriteRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto owner = Outline(count);
  DwgMemoryFiler filer(AcDb::kFileFiler);
  filer.setKeepsItemLog(false);
  for (auto _ : state) {
    filer.clear();
    owner->dwgOutFields(&filer);
    filer.rewind();
    MoRcOwner back;
    benchmark::DoNotOptimize(back.dwgInFields(&filer));
    if (back.entityCount() != count) state.SkipWithError("entities lost");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(OwnerDwgWriteRead)->Arg(kPrivateEntities)->Unit(benchmark::kMillisecond);

void OwnerDxfWriteRead(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto owner = Outline(count);
  for (auto _ : state) {
    DxfMemoryFiler filer;
    owner->dxfOutFields(&filer);
    filer.rewindFiler();
    MoRcOwner back;
    benchmark::DoNotOptimize(back.dxfInFields(&filer));
    if (back.entityCount() != count) state.SkipWithError("entities lost");
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(OwnerDxfWriteRead)->Arg(kPrivateEntities)->Unit(benchmark::kMillisecond);

void FindEntityClassNamesInABlock(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto owner = Outline(count);
  MoRcOwnerDeepCloneFiler filer;
  const std::vector<std::uint8_t> block = WriteGeometryBlock(owner->entitiesForFiling(), filer);
  for (auto _ : state) {
    const std::vector<std::size_t> offsets = FindEntityClassNames(block.data(), block.size());
    if (offsets.size() != static_cast<std::size_t>(count)) state.SkipWithError("names missed");
    benchmark::DoNotOptimize(offsets.data());
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(FindEntityClassNamesInABlock)->Arg(kPrivateEntities)->Unit(benchmark::kMillisecond);

}  // namespace
