// Object ids (an 8-byte reference to the database's entry of an object), handles, and the
// typed reference kinds that filers keep apart.
#pragma once
#include <compare>
#include <string>

#include "base/AdeskTypes.h"

class AcDbDatabase;
class AcRxClass;
class AcDbStub;  // the database's entry of one object; host internal

class AcDbHandle {
 public:
  AcDbHandle() = default;
  explicit AcDbHandle(Adesk::UInt64 value) : value_(value) {}
  // From hexadecimal text; invalid text gives the null handle.
  explicit AcDbHandle(const ACHAR* hexText);
  bool isNull() const { return value_ == 0; }
  Adesk::UInt64 value() const { return value_; }
  // Upper-case hexadecimal without leading zeros ("0" for null).
  std::wstring text() const;
  auto operator<=>(const AcDbHandle&) const = default;

 private:
  Adesk::UInt64 value_ = 0;
};

class AcDbObjectId {
 public:
  AcDbObjectId() = default;
  explicit AcDbObjectId(AcDbStub* stub) : stub_(stub) {}

  static const AcDbObjectId kNull;

  bool isNull() const { return stub_ == nullptr; }
  void setNull() { stub_ = nullptr; }
  // Not null and its database still lives.
  bool isValid() const;
  bool isErased() const;
  // Null for the null id.
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  // A stable number per object, as printed in listings.
  Adesk::IntDbId asOldId() const;
  // The class of the object behind the id, without opening it (erased objects answer too);
  // null for the null id, a dead database or a handle reserved without an object. Answered
  // by the database area (db/AcDbObjectIdClass.cpp), which knows objects and their classes.
  AcRxClass* objectClass() const;
  AcDbStub* stub() const { return stub_; }

  bool operator==(const AcDbObjectId& other) const { return stub_ == other.stub_; }
  bool operator<(const AcDbObjectId& other) const;
  bool operator>(const AcDbObjectId& other) const { return other < *this; }

 private:
  AcDbStub* stub_ = nullptr;
};

class AcDbHardOwnershipId : public AcDbObjectId {
 public:
  AcDbHardOwnershipId() = default;
  AcDbHardOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftOwnershipId : public AcDbObjectId {
 public:
  AcDbSoftOwnershipId() = default;
  AcDbSoftOwnershipId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbHardPointerId : public AcDbObjectId {
 public:
  AcDbHardPointerId() = default;
  AcDbHardPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
class AcDbSoftPointerId : public AcDbObjectId {
 public:
  AcDbSoftPointerId() = default;
  AcDbSoftPointerId(const AcDbObjectId& id) : AcDbObjectId(id) {}
};
