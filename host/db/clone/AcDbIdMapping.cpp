// The id map and its iterator.
#include "db/clone/AcDbIdMapping.h"

#include "db/AcDbCore.h"
#include "rx/detail/PlatformClasses.h"

// Stores clone pairs in an ordered map indexed by source id, with an iterator that keeps a pointer
// to the map and a position in it. Cloning enters a pair once the copy has an id, and later
// lookups with compute lead further references to the same source to that copy.
ACRX_DEFINE_MEMBERS(AcDbIdMapping);

namespace {
const cadhost::rx::PlatformClassRegistrar kIdMappingClass({L"AcDbIdMapping", L"AcRxObject", nullptr, nullptr});
}  // namespace

AcDbIdMapping::AcDbIdMapping(AcDb::DeepCloneType context) : context_(context) {}
AcDbIdMapping::~AcDbIdMapping() = default;

Acad::ErrorStatus AcDbIdMapping::assign(const AcDbIdPair& pair) {
  if (pair.key().isNull()) return Acad::eNullObjectId;
  pairs_[pair.key()] = pair;
  return Acad::eOk;
}

bool AcDbIdMapping::compute(AcDbIdPair& pair) const {
  const auto it = pairs_.find(pair.key());
  if (it == pairs_.end()) return false;
  // A hit overwrites the whole pair, flags included; after a miss the caller's preset flags still
  // stand, which cloneThroughFiler relies on.
  pair = it->second;
  return true;
}

bool AcDbIdMapping::change(const AcDbIdPair& pair) {
  const auto it = pairs_.find(pair.key());
  if (it == pairs_.end()) return false;
  it->second = pair;
  return true;
}

bool AcDbIdMapping::del(AcDbObjectId key) { return pairs_.erase(key) != 0; }

Acad::ErrorStatus AcDbIdMapping::destDb(AcDbDatabase*& db) const {
  db = destDb_;
  return db != nullptr ? Acad::eOk : Acad::eNoDatabase;
}

Acad::ErrorStatus AcDbIdMapping::setDestDb(AcDbDatabase* db) {
  destDb_ = db;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbIdMapping::origDb(AcDbDatabase*& db) const {
  db = origDb_;
  return db != nullptr ? Acad::eOk : Acad::eNoDatabase;
}

// Only the map's address is kept, so the map must outlive the iterator.
AcDbIdMappingIter::AcDbIdMappingIter(const AcDbIdMapping& map) : map_(&map), position_(map.pairs().begin()) {}
AcDbIdMappingIter::~AcDbIdMappingIter() = default;

Acad::ErrorStatus AcDbIdMappingIter::iterateOn(const AcDbIdMapping& map) {
  map_ = &map;
  start();
  return Acad::eOk;
}

void AcDbIdMappingIter::start() { position_ = map_->pairs().begin(); }

bool AcDbIdMappingIter::getMap(AcDbIdPair& pair) {
  if (done()) return false;
  pair = position_->second;
  return true;
}

bool AcDbIdMappingIter::next() {
  if (done()) return false;
  ++position_;
  // The result tells whether the new position holds a pair: with a single pair the first call
  // already returns false, so getMap must come before next.
  return !done();
}

bool AcDbIdMappingIter::done() { return position_ == map_->pairs().end(); }
