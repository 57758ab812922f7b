// The process-wide stub arena: entries are made in blocks that are never moved or freed, so
// every entry keeps its address; the blocks' address ranges answer whether an entity name
// read back from an ads_name really is an entry (no per-entry bookkeeping).
#include "base/detail/AcDbStub.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <vector>

struct StubArenaAccess {
  static AcDbStub* make(void* place, AcDbDatabase* database, Adesk::UInt64 serial, AcDbHandle handle) {
    return new (place) AcDbStub(database, serial, handle);
  }
};

namespace {

constexpr std::size_t kStubsPerBlock = 4096;

struct StubBlock {
  std::uintptr_t begin;  // the first entry's address
  std::size_t used;      // entries made in the block so far
};

struct StubArena {
  std::vector<StubBlock> blocks;  // ordered by address
  std::size_t current = 0;        // index in `blocks` of the block being filled
  bool hasCurrent = false;
};

StubArena& arena() {
  // Never destroyed: ids held by static objects stay answerable at process exit.
  static StubArena* instance = new StubArena();
  return *instance;
}

}  // namespace

std::uint64_t AcDbStub::lifeChanges = 0;

AcDbStub* AcDbStub::create(AcDbDatabase* database, Adesk::UInt64 databaseSerial, AcDbHandle handle) {
  StubArena& a = arena();
  if (!a.hasCurrent || a.blocks[a.current].used == kStubsPerBlock) {
    void* storage = ::operator new(sizeof(AcDbStub) * kStubsPerBlock);
    const StubBlock block{reinterpret_cast<std::uintptr_t>(storage), 0};
    const auto at = std::lower_bound(a.blocks.begin(), a.blocks.end(), block.begin,
                                     [](const StubBlock& b, std::uintptr_t begin) { return b.begin < begin; });
    const auto inserted = a.blocks.insert(at, block);
    a.current = static_cast<std::size_t>(inserted - a.blocks.begin());
    a.hasCurrent = true;
  }
  StubBlock& block = a.blocks[a.current];
  void* place = reinterpret_cast<void*>(block.begin + sizeof(AcDbStub) * block.used);
  ++block.used;
  return StubArenaAccess::make(place, database, databaseSerial, handle);
}

bool AcDbStub::isKnown(const void* pointer) {
  if (pointer == nullptr) return false;
  const StubArena& a = arena();
  const auto address = reinterpret_cast<std::uintptr_t>(pointer);
  // The last block starting at or before the address.
  const auto after = std::upper_bound(a.blocks.begin(), a.blocks.end(), address,
                                      [](std::uintptr_t value, const StubBlock& b) { return value < b.begin; });
  if (after == a.blocks.begin()) return false;
  const StubBlock& block = *(after - 1);
  const std::uintptr_t offset = address - block.begin;
  return offset % sizeof(AcDbStub) == 0 && offset / sizeof(AcDbStub) < block.used;
}

void AcDbStub::attach(AcDbObject* object) { object_ = object; }

static_assert(sizeof(void*) != 8 || sizeof(AcDbStub) == 32, "an entry of every object: keep it at 32 bytes");
