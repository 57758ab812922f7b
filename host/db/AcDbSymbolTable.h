// Symbol tables and their records: named records owned by a table, looked up by name
// without case; erased records are not counted. The base classes here; each table kind
// with its record and iterator has its own header.
#pragma once
#include <string>
#include <vector>

#include "base/AcDbResbuf.h"
#include "db/AcDbObject.h"

class AcDbDxfFiler;
class AcDbSymbolTableRecord;
class AcDbSymbolTableIterator;

namespace cadhost::db::detail {
// Lookups for filing and the open checks: they read the table or record without opening
// it, so they work whoever holds it open. Null id / empty text when not found.
AcDbObjectId findSymbolRecord(AcDbObjectId tableId, const ACHAR* name);
std::wstring symbolRecordName(AcDbObjectId recordId);
// The same without a copy, for writers that take every entity's layer and linetype names:
// the name as the record holds it (valid while the record is not renamed), null when the id
// is no record.
const ACHAR* symbolRecordNameInPlace(AcDbObjectId recordId);
// The same for an id that must name a linetype: null when it names a record of another
// table, whose name DXF would write where a reader looks among the linetypes.
const ACHAR* linetypeNameInPlace(AcDbObjectId recordId);
// The same for an id that must name a layer: null when it names a record of another table.
const ACHAR* layerNameInPlace(AcDbObjectId recordId);

// A filer that reads a whole drawing derives from this as well: it remembers the answers of
// findSymbolRecord by table and exact name while the tables stay as they are (the reader
// forgets them when it fills a table), so the records of a file, which name the same few
// layers and linetypes over and over, are not each looked up afresh.
class SymbolLookupMemo {
 public:
  AcDbObjectId find(AcDbObjectId tableId, const ACHAR* name);
  void forgetLookups() { entries_.clear(); }

 protected:
  ~SymbolLookupMemo() = default;

 private:
  struct Entry {
    AcDbObjectId table;
    std::wstring name;
    AcDbObjectId record;
  };
  std::vector<Entry> entries_;
};
// findSymbolRecord through the filer's memo when it keeps one.
AcDbObjectId findSymbolRecord(AcDbDxfFiler* filer, AcDbObjectId tableId, const ACHAR* name);
}  // namespace cadhost::db::detail

class AcDbSymbolTable : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTable);
  ~AcDbSymbolTable() override;

  // eKeyNotFound when no record has the name (erased records only with the flag).
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbSymbolTableRecord*& record, AcDb::OpenMode mode,
                          bool openErasedRecord = false) const;
  Acad::ErrorStatus getAt(const ACHAR* name, AcDbObjectId& id, bool getErasedRecord = false) const;
  bool has(const ACHAR* name) const;
  bool has(AcDbObjectId id) const;
  // Adds a record that is not resident: it joins the table's database, the table becomes its
  // owner, and it is open for write until closed. eInvalidInput for a record without a name
  // or of another table's kind, eDuplicateRecordName when a live record has the name.
  Acad::ErrorStatus add(AcDbSymbolTableRecord* record);
  Acad::ErrorStatus add(AcDbObjectId& id, AcDbSymbolTableRecord* record);
  // An iterator over the records as they are now; the caller deletes it.
  Acad::ErrorStatus newIterator(AcDbSymbolTableIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSymbolTable();
  // True when the record is of this table's record class.
  virtual bool acceptsRecord(const AcDbSymbolTableRecord* record) const = 0;
  // The record ids in order, for the typed iterators.
  const std::vector<AcDbObjectId>& recordIds() const { return records_; }

 private:
  friend class AcDbSymbolTableRecord;  // name checks of setName
  friend AcDbObjectId cadhost::db::detail::findSymbolRecord(AcDbObjectId, const ACHAR*);
  // The record with the name; null id when none. Erased records only when asked.
  AcDbObjectId findRecord(const ACHAR* name, bool includeErased) const;

  std::vector<AcDbObjectId> records_;
};

class AcDbSymbolTableRecord : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbSymbolTableRecord);
  ~AcDbSymbolTableRecord() override;

  // A new[] copy of the name, the record's own text, or a copy.
  Acad::ErrorStatus getName(ACHAR*& name) const;
  Acad::ErrorStatus getName(const ACHAR*& name) const;
  Acad::ErrorStatus getName(std::wstring& name) const;
  // eInvalidInput for an empty name; eDuplicateRecordName when another live record of the
  // owning table has it (without case).
  Acad::ErrorStatus setName(const ACHAR* name);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 protected:
  AcDbSymbolTableRecord();
  // The DXF part shared by every record after its class marker: 2 name, 70 flags.
  Acad::ErrorStatus dxfOutName(AcDbDxfFiler* filer, Adesk::Int16 flags = 0) const;
  // Takes group 2 (name); false for any other group.
  bool dxfInNameGroup(const resbuf& item);

 private:
  friend class AcDbSymbolTable;
  friend std::wstring cadhost::db::detail::symbolRecordName(AcDbObjectId);
  friend const ACHAR* cadhost::db::detail::symbolRecordNameInPlace(AcDbObjectId);
  std::wstring name_;
};

// Walks a snapshot of the table's record ids taken at creation.
class AcDbSymbolTableIterator {
 public:
  virtual ~AcDbSymbolTableIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getRecordId(AcDbObjectId& id) const;
  Acad::ErrorStatus getRecord(AcDbSymbolTableRecord*& record, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErasedRecord = false) const;
  // Moves to the record; eKeyNotFound when it is not in the snapshot.
  Acad::ErrorStatus seek(AcDbObjectId id);
  Acad::ErrorStatus seek(const AcDbSymbolTableRecord* record);

  // Made by the tables' newIterator.
  AcDbSymbolTableIterator(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted);

 protected:
  AcDbObjectId currentId() const;

 private:
  void skipErased(bool forward);

  std::vector<AcDbObjectId> ids_;
  long position_ = 0;
};

// The typed forms every table kind offers over the base's.
namespace cadhost::db::detail {
template <class Record>
Acad::ErrorStatus openRecord(Record*& record, AcDbObjectId id, AcDb::OpenMode mode, bool openErased,
                             Acad::ErrorStatus lookupStatus) {
  record = nullptr;
  if (lookupStatus != Acad::eOk) return lookupStatus;
  return acdbOpenObject(record, id, mode, openErased);
}
}  // namespace cadhost::db::detail

// Declares a table kind: the table with typed getAt and newIterator, and its iterator with
// a typed getRecord.
#define CADHOST_DECLARE_SYMBOL_TABLE(TABLE, RECORD, ITERATOR)                                         \
  class ITERATOR : public AcDbSymbolTableIterator {                                                   \
   public:                                                                                            \
    using AcDbSymbolTableIterator::AcDbSymbolTableIterator;                                           \
    using AcDbSymbolTableIterator::getRecord;                                                         \
    Acad::ErrorStatus getRecord(RECORD*& record, AcDb::OpenMode mode = AcDb::kForRead,                \
                                bool openErasedRecord = false) const {                                \
      return acdbOpenObject(record, currentId(), mode, openErasedRecord);                             \
    }                                                                                                 \
  };                                                                                                  \
  class TABLE : public AcDbSymbolTable {                                                              \
   public:                                                                                            \
    ACRX_DECLARE_MEMBERS(TABLE);                                                                      \
    TABLE();                                                                                          \
    ~TABLE() override;                                                                                \
    using AcDbSymbolTable::getAt;                                                                     \
    using AcDbSymbolTable::newIterator;                                                               \
    Acad::ErrorStatus getAt(const ACHAR* name, RECORD*& record, AcDb::OpenMode mode,                  \
                            bool openErasedRecord = false) const {                                    \
      AcDbObjectId id;                                                                                \
      const Acad::ErrorStatus es = getAt(name, id, openErasedRecord);                                 \
      return cadhost::db::detail::openRecord(record, id, mode, openErasedRecord, es);                 \
    }                                                                                                 \
    Acad::ErrorStatus newIterator(ITERATOR*& iterator, bool atBeginning = true,                       \
                                  bool skipDeleted = true) const {                                    \
      assertReadEnabled();                                                                            \
      iterator = new ITERATOR(recordIds(), atBeginning, skipDeleted);                                 \
      return Acad::eOk;                                                                               \
    }                                                                                                 \
                                                                                                      \
   protected:                                                                                         \
    bool acceptsRecord(const AcDbSymbolTableRecord* record) const override {                          \
      return dynamic_cast<const RECORD*>(record) != nullptr;                                          \
    }                                                                                                 \
  }

// Defines the table's members in its source file.
#define CADHOST_DEFINE_SYMBOL_TABLE(TABLE) \
  ACRX_DEFINE_MEMBERS(TABLE);              \
  TABLE::TABLE() = default;                \
  TABLE::~TABLE() = default
