// Small functions over the host's drawing database and document manager that entities and
// description functions share: the current document's database and transaction manager, the
// space new entities go to, appending to a block record, recognising the undo commands, copying the active
// viewport, and opening an entity that another routine holds open for write. They answer the
// platform's statuses (0 = success) and never show a message.
#pragma once
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;
class AcDbEntity;
class AcDbObject;
class AcTransactionManager;

// The database of the document manager's current document; null without one.
AcDbDatabase* GetCurDocDatabase();

// The transaction manager of the document manager's current document; null without one.
AcTransactionManager* CurrentTransactionManager();

// The block record new entities go to: "*Model_Space" while the working database's TILEMODE
// is on; otherwise "*Paper_Space" when CVPORT is 1 (the paper-space viewport is current) and
// "*Model_Space" for any other viewport.
const wchar_t* CurrentSpaceName();

// Appends the entity to the record named blockName of the database (newId receives its id).
// Answers the status of the step that failed (block table, record, append). With ownEntity
// the function disposes of the entity: closed on success, deleted on any failure; without
// it the caller keeps the entity in every case.
Acad::ErrorStatus AppendToBlock(AcDbDatabase* database, const wchar_t* blockName, AcDbEntity* entity,
                                AcDbObjectId& newId, bool ownEntity);

// Appends the entity to the named record (null: CurrentSpaceName()) of the working database;
// newId, when given, receives the id. closeEntity closes the entity after a successful
// append. With useOpenRecord, a record that is already open for write elsewhere is used as
// it is: the entity is appended to it and it is left open for its opener. Answers the status
// of the block table, of the record's open, or of the append.
Acad::ErrorStatus AppendToCurrentSpace(AcDbEntity* entity, AcDbObjectId* newId, const wchar_t* blockName,
                                       bool closeEntity, bool useOpenRecord);

// True when the command (a global or local name of the command stack, else the name as
// given) is "U", "UNDO", "REDO" or "MREDO", without regard to case; false for null.
bool IsUndoCommand(const wchar_t* commandName);

// Writes the current view into the viewport table (under a write lock of the working
// database's document) and copies the "*Active" record into the target through a deep-clone
// filer. The target, a viewport table record the caller made, stays as it was when there is
// no "*Active" record. Answers the viewport table's open or close status.
Acad::ErrorStatus CopyActiveViewport(AcDbObject* target);

// Opens the entity in the mode asked for. When it is open for write elsewhere, it is opened
// for notify instead and that status answered. mustClose is set true in every case; on any
// other failure the pointer is null.
Acad::ErrorStatus OpenEntityOrNotify(AcDbEntity*& entity, bool& mustClose, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased);

// An entity opened for read, or for notify when someone holds it for write (OpenEntityOrNotify),
// closed with the guard. Null when neither open succeeds.
class ReadOrNotifyOpen {
 public:
  explicit ReadOrNotifyOpen(AcDbObjectId id);
  ~ReadOrNotifyOpen();
  ReadOrNotifyOpen(const ReadOrNotifyOpen&) = delete;
  ReadOrNotifyOpen& operator=(const ReadOrNotifyOpen&) = delete;

  AcDbEntity* get() const { return entity_; }

 private:
  AcDbEntity* entity_ = nullptr;
  bool mustClose_ = false;
};

// Places a deep clone by the object it is cloned into: a block table record appends it to its
// entities (a non-primary clone under a record that is itself a clone in flux is only added to
// the drawing: the record's copied entity list names it already), a block table adds it to its
// drawing; a primary clone into any other owner is refused (eInvalidOwnerObject); otherwise
// the owner's drawing adds it with that owner. `blockAppendFailed`, when given, tells whether
// the status is a failed append to a block table record.
Acad::ErrorStatus PlaceDeepClone(AcDbObject* owner, AcDbObject* clone, bool isPrimary,
                                 bool* blockAppendFailed = nullptr);
