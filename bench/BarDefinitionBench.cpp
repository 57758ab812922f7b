// Cost of refreshing a bar definition's geometry (bend rule, end lengths, length check and
// tube rings): a zigzag bar of many vertices, the same bar as a variable definition whose
// every variant is rebuilt as a plain definition, and a bar whose record holds the largest
// 16-bit ISOLINES (its rings stay within MoRcBarDefinition::kMaxRingPoints). Vertices per second;
// the refresh of many vertices prints its growth exponent (support/GrowthExponent.h).
#include <benchmark/benchmark.h>

#include <memory>

#include "concrete/bar/definition/MoRcBarDefinition.h"

namespace {

// Opens the variant list to the set-up.
class VariableBarDefinition : public MoRcBarDefinition {
 public:
  using MoRcBarDefinition::MoRcBarDefinition;
  void setIsolines(Adesk::Int32 isolines) { isolines_ = isolines; }
  void makeVariants(int count) {
    variable_ = 1;
    variants_ = std::make_unique<BarVariantList>();
    for (int i = 0; i < count; ++i) {
      auto variant = std::make_unique<BarVariant>(vertices());
      variant->vectors.at(variant->vectors.length() - 1) = AcGeVector3d(0.01 * i, 0.0, 0.0);
      variants_->push_back(std::move(variant));
    }
  }
};

// A zigzag of `count` vertices: legs of 0.3 m turning by 90 degrees, 12 mm bar, steps of 5 mm.
std::unique_ptr<VariableBarDefinition> Zigzag(int count) {
  MoRcBarVertexArray vertices;
  for (int i = 0; i < count; ++i) {
    const AcGePoint3d point(0.3 * ((i + 1) / 2), 0.3 * (i / 2), 0.0);
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, /*arcStart=*/false,
                                      /*secondFlag=*/false, 0.0, 0.0));
  }
  return std::make_unique<VariableBarDefinition>(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d::kIdentity, AcGeVector3d::kIdentity,
      nullptr, nullptr, 0.0, 0.0, /*diameter=*/0.012, L"B500B", /*totalLengthStep=*/0.005, /*endLengthStep=*/0.005,
      /*segmentLengthStep=*/0.005, L"1", 0, AcDbObjectId(), -1, /*shapeFlag=*/Adesk::kFalse,
      /*segmentRounding=*/-1, /*surplusMode=*/0, L"zigzag", 4.0, 7.0);
}

void RefreshManyVertices(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto definition = Zigzag(count);
  for (auto _ : state) {
    benchmark::DoNotOptimize(definition->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse));
  }
  state.SetComplexityN(count);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RefreshManyVertices)->Arg(16)->Arg(128)->Arg(1024)->Arg(4096);

// As a record read from a file may hold it: ISOLINES 32767 asks for 32768 sides per ring.
void RefreshWithTheLargestIsolines(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const auto definition = Zigzag(count);
  definition->setIsolines(32767);
  for (auto _ : state) {
    benchmark::DoNotOptimize(definition->refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse));
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(RefreshWithTheLargestIsolines)->Arg(16)->Arg(5000)->Unit(benchmark::kMillisecond);

// Every variant of a variable definition becomes a plain definition, which refreshes its
// geometry on construction.
void RefreshEveryVariant(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const int variants = static_cast<int>(state.range(1));
  const auto definition = Zigzag(count);
  definition->makeVariants(variants);
  for (auto _ : state) {
    for (int v = 0; v < variants; ++v) {
      const MoRcBarDefinition variant(*definition, static_cast<Adesk::Int32>(v));
      benchmark::DoNotOptimize(variant.segmentLengths().length());
    }
  }
  state.SetItemsProcessed(state.iterations() * count * variants);
}
BENCHMARK(RefreshEveryVariant)->Args({16, 32})->Args({128, 32});

}  // namespace
