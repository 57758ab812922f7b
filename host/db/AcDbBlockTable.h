// The block table and its records. A block record owns its entities in the order they were
// appended; "*Model_Space" and "*Paper_Space" are the two spaces of every drawing.
#pragma once
#include "db/AcDbSymbolTable.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;
class AcDbBlockTableRecordIterator;

class AcDbBlockTableRecord : public AcDbSymbolTableRecord {
 public:
  ACRX_DECLARE_MEMBERS(AcDbBlockTableRecord);
  AcDbBlockTableRecord();
  ~AcDbBlockTableRecord() override;

  // Adds an entity that is not resident: it joins the record's database with the record as
  // owner, and stays open for write until closed. eNullObjectPointer, eAlreadyInDb,
  // eNotInDatabase (the record is not resident), eNotOpenForWrite (the record is not).
  Acad::ErrorStatus appendAcDbEntity(AcDbObjectId& id, AcDbEntity* entity);
  Acad::ErrorStatus appendAcDbEntity(AcDbEntity* entity);
  // An iterator over the entities as they are now; the caller deletes it.
  Acad::ErrorStatus newIterator(AcDbBlockTableRecordIterator*& iterator, bool atBeginning = true,
                                bool skipDeleted = true) const;
  // The base point: the point of the block's own coordinates that an insertion places.
  AcGePoint3d origin() const;
  Acad::ErrorStatus setOrigin(const AcGePoint3d& origin);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  friend class AcDbDrawingFileAccess;  // a file reader hands over the whole entity list
  std::vector<AcDbObjectId> entities_;
  AcGePoint3d origin_;
  // The flags of the block's begin record in DXF (group 70 of BLOCK: anonymous, with
  // attributes, external reference, ...), kept for the files.
  Adesk::Int16 blockFlags_ = 0;
};

// Walks a snapshot of a block record's entity ids; erased entities are skipped at each
// step when asked.
class AcDbBlockTableRecordIterator {
 public:
  AcDbBlockTableRecordIterator(std::vector<AcDbObjectId> ids, bool atBeginning, bool skipDeleted);
  virtual ~AcDbBlockTableRecordIterator();

  void start(bool atBeginning = true, bool skipDeleted = true);
  bool done() const;
  void step(bool forward = true, bool skipDeleted = true);
  Acad::ErrorStatus getEntityId(AcDbObjectId& id) const;
  Acad::ErrorStatus getEntity(AcDbEntity*& entity, AcDb::OpenMode mode = AcDb::kForRead,
                              bool openErasedEntity = false) const;
  // Moves to the entity; eKeyNotFound when it is not in the snapshot.
  Acad::ErrorStatus seek(AcDbObjectId id);

 private:
  AcDbSymbolTableIterator positions_;  // the same walk, over entity ids
};

CADHOST_DECLARE_SYMBOL_TABLE(AcDbBlockTable, AcDbBlockTableRecord, AcDbBlockTableIterator);
