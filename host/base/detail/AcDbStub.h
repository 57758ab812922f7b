// The database's entry of one object: its handle, its database, the object in memory, the
// erased flag. An object id is a pointer to its stub, and answers its questions through it,
// so the stub lives beside the id; the database and the object are only pointed to, and db
// makes, fills and kills the entries. Stubs are never freed while the process runs: when a
// database is destroyed its stubs are marked dead, so an old id stays safe to ask (isValid
// false) and never aliases an entry of a later database.
#pragma once
#include <cstdint>

#include "base/AcDbObjectId.h"

class AcDbObject;

class AcDbStub {
 public:
  // A new entry in the process-wide stub arena.
  static AcDbStub* create(AcDbDatabase* database, Adesk::UInt64 databaseSerial, AcDbHandle handle);
  // True when the pointer is an entry of the arena (dead or alive).
  static bool isKnown(const void* pointer);

  // Null once the database is destroyed.
  AcDbDatabase* database() const { return database_; }
  bool isAlive() const { return database_ != nullptr; }
  // The number of the database in creation order; kept after death for ordering.
  Adesk::UInt64 databaseSerial() const { return databaseSerial_; }
  AcDbHandle handle() const { return handle_; }
  // Null while the handle is reserved without an object, and after the object is deleted.
  AcDbObject* object() const { return object_; }
  bool isErased() const { return erased_ != 0; }
  // Grows whenever any entry is erased or unerased, dies or moves to another database: while
  // it stays, an id found valid and not erased still is (a list of ids checked once need not
  // be checked again).
  static std::uint64_t lifeChangeSerial() { return lifeChanges; }

  void attach(AcDbObject* object);
  void detach() { object_ = nullptr; }
  void setErased(bool erased) {
    if (erased != isErased()) ++lifeChanges;
    erased_ = erased ? 1 : 0;
  }
  // The opens of the object the host has answered (the host checks read it; kept in the
  // entry, so that counting costs an open nothing beside it).
  Adesk::UInt32 opensAnswered() const { return opensAnswered_; }
  void countOpenAnswered() { ++opensAnswered_; }
  // The entry moves to another database (a drawing read into a new database replaces the
  // contents of the open one).
  void moveTo(AcDbDatabase* database, Adesk::UInt64 databaseSerial) {
    ++lifeChanges;
    database_ = database;
    databaseSerial_ = static_cast<std::uint32_t>(databaseSerial);
  }
  // The database is gone: the entry answers as dead from now on.
  void markDead() {
    ++lifeChanges;
    database_ = nullptr;
    object_ = nullptr;
  }

 private:
  AcDbStub(AcDbDatabase* database, Adesk::UInt64 databaseSerial, AcDbHandle handle)
      : database_(database), handle_(handle), databaseSerial_(static_cast<std::uint32_t>(databaseSerial)) {}
  friend struct StubArenaAccess;

  // 32 bytes: every object of every drawing has an entry. A process makes far fewer than
  // 2^32 databases, and the opens of one object are counted in 31 bits.
  AcDbDatabase* database_;
  AcDbHandle handle_;
  AcDbObject* object_ = nullptr;
  std::uint32_t databaseSerial_;
  std::uint32_t opensAnswered_ : 31 = 0;
  std::uint32_t erased_ : 1 = 0;
  static std::uint64_t lifeChanges;
};
