// The process-wide stub arena. A deque keeps every entry at a fixed address; the set
// answers whether an entity name read back from an ads_name really is an entry.
#include "db/detail/AcDbStub.h"

#include <deque>
#include <unordered_set>

#include "db/AcDbObject.h"

struct StubArenaAccess {
  static AcDbStub make(AcDbDatabase* database, Adesk::UInt64 serial, AcDbHandle handle) {
    return AcDbStub(database, serial, handle);
  }
};

namespace {

struct StubArena {
  std::deque<AcDbStub> stubs;
  std::unordered_set<const void*> known;
};

StubArena& arena() {
  // Never destroyed: ids held by static objects stay answerable at process exit.
  static StubArena* instance = new StubArena();
  return *instance;
}

}  // namespace

AcDbStub* AcDbStub::create(AcDbDatabase* database, Adesk::UInt64 databaseSerial, AcDbHandle handle) {
  StubArena& a = arena();
  a.stubs.push_back(StubArenaAccess::make(database, databaseSerial, handle));
  AcDbStub* stub = &a.stubs.back();
  a.known.insert(stub);
  return stub;
}

bool AcDbStub::isKnown(const void* pointer) { return pointer != nullptr && arena().known.count(pointer) != 0; }

void AcDbStub::attach(AcDbObject* object) { object_ = object; }
