// Throughput of the in-memory filers: a large mixed stream of typed items written and read
// back through the DWG filer, and group pairs through the DXF filer. Items per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>

#include "db/filer/DwgMemoryFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"

namespace {

// The number of write calls in writeRecord and also in writePairs. The item rates multiply by it,
// so it must change with them.
constexpr int kItemsPerRecord = 8;
const char kBlock[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Made-up ids: distinct, non-null stub addresses 16 apart, 0x1010 for 1 and 0x1020 for 2. No
// object lies behind them, so they may be filed but not opened.
AcDbObjectId idFor(int i) { return AcDbObjectId(reinterpret_cast<AcDbStub*>(static_cast<std::uintptr_t>(0x1000 + 16 * i))); }

// One record of the mix: ints, a double, a point, a string, ids, bytes.
void writeRecord(AcDbDwgFiler& filer, int i) {
  filer.writeUInt32(23);
  filer.writeInt16(static_cast<Adesk::Int16>(i));
  filer.writeDouble(i * 0.5);
  filer.writePoint3d(AcGePoint3d(i, -i, 0.25));
  filer.writeString(L"\u00d8 12 / 150 \u03b1");
  filer.writeHardPointerId(idFor(i));
  filer.writeSoftOwnershipId(idFor(i + 1));
  filer.writeBytes(kBlock, sizeof kBlock);
}

// The reads must follow writeRecord call for call, in the same order and types.
void readRecord(AcDbDwgFiler& filer) {
  Adesk::UInt32 version = 0;
  Adesk::Int16 number = 0;
  double real = 0.0;
  AcGePoint3d point;
  ACHAR* text = nullptr;
  AcDbHardPointerId hard;
  AcDbSoftOwnershipId soft;
  char block[sizeof kBlock];
  filer.readUInt32(&version);
  filer.readInt16(&number);
  filer.readDouble(&real);
  filer.readPoint3d(&point);
  filer.readString(&text);
  filer.readHardPointerId(&hard);
  filer.readSoftOwnershipId(&soft);
  filer.readBytes(block, sizeof block);
  benchmark::DoNotOptimize(text);
  // The string read back is an array this function has to release; without this each record would
  // leak one.
  delete[] text;
  benchmark::DoNotOptimize(block);
}

void BM_DwgMemoryFilerWriteRead(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  DwgMemoryFiler filer;
  for (auto _ : state) {
    // One filer serves all passes. Emptying it keeps the stream at one pass's length, which the
    // byte count after the loop relies on; rewinding then takes reading back to the first record.
    filer.clear();
    for (int i = 0; i < records; ++i) writeRecord(filer, i);
    filer.rewind();
    for (int i = 0; i < records; ++i) readRecord(filer);
    if (filer.filerStatus() != Acad::eOk) state.SkipWithError("filer failed");
  }
  // The factor 2 counts each item once written and once read: 10 000 records give 160 000 items
  // per pass.
  state.SetItemsProcessed(state.iterations() * records * kItemsPerRecord * 2);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(filer.bytes().size()) * 2);
}
BENCHMARK(BM_DwgMemoryFilerWriteRead)->Arg(10000);

void writePairs(DxfMemoryFiler& filer, int records) {
  for (int i = 0; i < records; ++i) {
    filer.writeSubclassMarker(L"MoRcBarCut");
    filer.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(i));
    filer.writeInt32(AcDb::kDxfInt32, i);
    filer.writeDouble(AcDb::kDxfReal, i * 0.5);
    filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(i, -i, 0.25));
    filer.writeString(AcDb::kDxfXTextString, L"\u00d8 12 / 150");
    filer.writeObjectId(AcDb::kDxfSoftPointerId, idFor(i));
    // ads_binary holds a non-const pointer, hence the cast. The block itself is const, so it must
    // only be read through it.
    filer.writeBinaryChunk(AcDb::kDxfBinaryChunk, ads_binary{sizeof kBlock, const_cast<char*>(kBlock)});
  }
}

void BM_DxfMemoryFilerWriteRead(benchmark::State& state) {
  const int records = static_cast<int>(state.range(0));
  DxfMemoryFiler filer;
  for (auto _ : state) {
    filer.clear();
    writePairs(filer, records);
    // The pairs are read one at a time into the same buffer until the filer returns something
    // other than eOk, so no count is needed.
    resbuf rb{};
    while (filer.readResBuf(&rb) == Acad::eOk) benchmark::DoNotOptimize(rb);
  }
  state.SetItemsProcessed(state.iterations() * records * kItemsPerRecord * 2);
}
BENCHMARK(BM_DxfMemoryFilerWriteRead)->Arg(10000);

// The pairs as DXF text and back (without ids, which need a database to resolve).
void BM_DxfTextRoundTrip(benchmark::State& state) {
  // The pairs are filed once, before the timing. Each pass then uses a new stream and a new target
  // filer, so only the conversion to text and back is measured and nothing piles up between
  // passes.
  const int records = static_cast<int>(state.range(0));
  DxfMemoryFiler filer;
  for (int i = 0; i < records; ++i) {
    filer.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(i));
    filer.writeDouble(AcDb::kDxfReal, i * 0.1);
    filer.writePoint3d(AcDb::kDxfXCoord, AcGePoint3d(i, -i, 0.25));
    filer.writeString(AcDb::kDxfXTextString, L"\u00d8 12 / 150");
  }
  for (auto _ : state) {
    std::stringstream text;
    writeDxfText(filer, text);
    DxfMemoryFiler back;
    // The null argument stands for the database, which is not needed because no ids were written.
    readDxfText(text, back, nullptr);
    benchmark::DoNotOptimize(back.pairs().size());
  }
  // Four pairs per record, written and read: 2000 records give 16 000 items per pass.
  // kItemsPerRecord does not apply to this shorter record.
  state.SetItemsProcessed(state.iterations() * records * 4 * 2);
}
BENCHMARK(BM_DxfTextRoundTrip)->Arg(2000);

}  // namespace
