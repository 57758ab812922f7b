// Database objects: identity inside a database, open modes, erase protocol with its hooks,
// filing of the platform's part, and the assertions that record undo and modification.
#pragma once
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "db/detail/OpenEntries.h"
#include "rx/AcRxObject.h"

class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbAuditInfo;
class AcDbIdMapping;

class AcDbObject : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbObject);
  AcDbObject();
  ~AcDbObject() override;
  AcDbObject(const AcDbObject&) = delete;
  AcDbObject& operator=(const AcDbObject&) = delete;

  // Identity. All null for an object that is not in a database.
  AcDbObjectId objectId() const;
  AcDbObjectId ownerId() const;
  virtual Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId);
  AcDbDatabase* database() const;
  AcDbHandle handle() const;
  bool isNewObject() const;  // added to a database and not closed since

  // Open state.
  Acad::ErrorStatus close();
  Acad::ErrorStatus cancel();
  Acad::ErrorStatus upgradeOpen();
  Acad::ErrorStatus downgradeOpen();
  Acad::ErrorStatus upgradeFromNotify(Adesk::Boolean& wasWritable);
  Acad::ErrorStatus downgradeToNotify(Adesk::Boolean wasWritable);
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isModified() const;
  bool isErased() const;
  bool isObjectIdsInFlux() const;
  void setAcDbObjectIdsInFlux();

  // Assertions. An object outside a database is always enabled. An assertion the open
  // state does not allow is recorded as a host violation; it does not stop the caller.
  // assertWriteEnabled takes the undo snapshot and marks the object modified.
  void assertReadEnabled() const;
  void assertWriteEnabled(bool autoUndo = true, bool recordModified = true);
  void assertNotifyEnabled() const;

  // Erase and unerase: subErase is asked first and a non-zero answer refuses the change.
  Acad::ErrorStatus erase(bool erasing = true);

  // Whole-object filing (host header and fields) and the chainable field parts.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  virtual Acad::ErrorStatus audit(AcDbAuditInfo* info);
  // Copies every filed field of another object of the same class through the copy filer.
  virtual Acad::ErrorStatus copyFrom(const AcRxObject* other);

  // Deep clone and wblock clone (db/clone/): the entry points call subDeepClone and
  // subWblockClone. The clone comes back open for write (the caller closes it); null when
  // nothing was cloned (already in the map).
  Acad::ErrorStatus deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                              Adesk::Boolean isPrimary = Adesk::kTrue) const;
  Acad::ErrorStatus wblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                Adesk::Boolean isPrimary = Adesk::kTrue) const;

 protected:
  // Hooks the host calls.
  virtual Acad::ErrorStatus subOpen(AcDb::OpenMode mode);
  virtual Acad::ErrorStatus subClose();
  virtual Acad::ErrorStatus subCancel();
  virtual Acad::ErrorStatus subErase(Adesk::Boolean erasing);
  // The platform's default clones: a new object of the class (isA()->create(); none gives
  // eOutOfMemory), placed by its owner, filled through a deep-clone (wblock-clone) filer,
  // marked in flux and entered in the map; the owned objects the filer reports follow.
  virtual Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                         Adesk::Boolean isPrimary = Adesk::kTrue) const;
  virtual Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary = Adesk::kTrue) const;

 private:
  friend class AcDbStub;
  friend class AcDbHostAccess;  // the database's access to the hooks and the open state

  // One entry per open not yet closed, latest last. Every open hands out the same object,
  // so a close ends the latest entry: a notify open that borrows a write-open object and
  // is closed at once leaves the writer's open as it was.
  struct OpenEntry {
    AcDb::OpenMode mode;
    bool upgradedFromNotify;  // a write entry made by upgradeFromNotify
  };
  int countOpens(AcDb::OpenMode mode) const;
  // Hands the object to its database's undo journal (db/undo/), which snapshots it the
  // first time in the open group or transaction.
  void recordUndoSnapshot();

  AcDbStub* stub_ = nullptr;
  AcDbObjectId owner_;
  cadhost::db::detail::OpenEntries<OpenEntry> opens_;
  bool modified_ = false;
  bool newObject_ = false;
  bool idsInFlux_ = false;
  int undoOpens_ = 0;  // the undo journal replays the object (other opens then answer 84)
};

// Opens the object of the id. Statuses: eNullObjectId (null id), ePermanentlyErased (no
// object behind the id, or its database is gone), eWasErased (erased, unless openErased),
// eWasOpenForWrite / eWasOpenForRead (the open-mode matrix), eOnLockedLayer (write open of
// an entity on a locked layer), or what the object's subOpen answers. A notify open always
// succeeds and hands out the same object other openers hold. On failure obj is null.
Acad::ErrorStatus acdbOpenObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                 bool openErased = false);
Acad::ErrorStatus acdbOpenAcDbObject(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                     bool openErased = false);

namespace cadhost::db {
// The open behind every acdbOpen* form: an object that is not of the class (kind-of along
// the registered parents) answers eNotThatKindOfClass, and so does a null class.
Acad::ErrorStatus openObjectOfClass(AcDbObject*& obj, AcDbObjectId id, AcDb::OpenMode mode,
                                    bool openErased, const AcRxClass* requiredClass);
}  // namespace cadhost::db

// Typed open: filters by T::desc().
template <class T>
Acad::ErrorStatus acdbOpenObject(T*& obj, AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = cadhost::db::openObjectOfClass(object, id, mode, openErased, T::desc());
  obj = es == Acad::eOk ? static_cast<T*>(object) : nullptr;
  return es;
}
