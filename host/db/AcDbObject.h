// Database objects: identity inside a database, open modes, erase protocol with its hooks,
// filing of the platform's part, and the assertions that record undo and modification.
#pragma once
#include <cstdint>
#include <memory>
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
struct resbuf;
namespace cadhost::db::detail {
struct ObjectSideData;
struct XDataApplication;
}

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
  // Whether the entity's graphics were marked modified (AcDbEntity::recordGraphicsModified)
  // in the write session that is open now; false once the last write open has ended.
  bool isModifiedGraphics() const;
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

  // Extended data, kept per registered application (groups 1000 string, 1002 "{" and "}",
  // 1003 layer name, 1004 binary chunk, 1005 handle, 1010-1013 points, 1040-1042 reals,
  // 1070 16-bit and 1071 32-bit integers).
  // xData: a new chain the caller frees with acutRelRb: the application's 1001 group and its
  // groups (name compared without case), or every application's in order for a null name;
  // null when there is none. 1005 groups hold the handle as text ("0" for none).
  resbuf* xData(const ACHAR* regappName = nullptr) const;
  // One or more applications, each a 1001 group naming an application registered in the
  // object's drawing (the working drawing for an object outside one) followed by its groups,
  // which replace that application's data; a 1001 group followed directly by another or by
  // the end removes the application's data. Other applications' data is kept. The chain is
  // checked whole first: eRegappIdNotFound for an application not registered; eInvalidInput
  // for a null chain or one not starting with 1001, another group code, a 1002 other than
  // "{" or "}" or braces that do not pair up within an application, a real or point that is
  // not finite, or a 1005 that is no handle of the drawing's objects ("0" gives none).
  Acad::ErrorStatus setXData(const resbuf* xdata);

  // The extension dictionary: a dictionary the object owns, where applications keep their
  // data about it (null id without one). createExtensionDictionary makes it when there is
  // none (the object open for write and in a database: eNotOpenForWrite, eNoDatabase); eOk
  // also when there was one already.
  AcDbObjectId extensionDictionary() const;
  Acad::ErrorStatus createExtensionDictionary();

  // Persistent reactors: objects the object names as its reactors (kept in memory; not filed,
  // not copied by clones, not restored by undo). addPersistentReactor lists an id once
  // (eNullObjectId for the null id); removePersistentReactor answers eInvalidInput for an id
  // that is not listed. Both need the object open for write.
  Acad::ErrorStatus addPersistentReactor(AcDbObjectId reactor);
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId reactor);
  bool hasPersistentReactor(AcDbObjectId reactor) const;
  // The reactor list, in the order the reactors were added; null when there is none. Every
  // entry is a persistent reactor (acdbIsPersistentReactor, acdbPersistentReactorObjectId);
  // the list is valid until it changes.
  const AcDbVoidPtrArray* reactors() const;

  // Whole-object filing. DWG: the class name (String), the fields, then the extended data
  // part when there is extended data (db/detail/XData.h); dwgIn answers eNotThatKindOfClass
  // for a stream of another class. DXF: the fields, then the extended data groups (1001 and
  // the rest), which dxfIn reads after the fields while they come.
  Acad::ErrorStatus dwgIn(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOut(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfIn(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOut(AcDbDxfFiler* filer) const;
  // The chainable field parts.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  virtual Acad::ErrorStatus audit(AcDbAuditInfo* info);
  // Copies every filed field of another object of the same class through the copy filer.
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;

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
    std::uint8_t modeValue;   // an AcDb::OpenMode, kept in one byte
    bool upgradedFromNotify;  // a write entry made by upgradeFromNotify
    static OpenEntry of(AcDb::OpenMode mode) { return {static_cast<std::uint8_t>(mode), false}; }
    AcDb::OpenMode mode() const { return static_cast<AcDb::OpenMode>(modeValue); }
    void setMode(AcDb::OpenMode mode) { modeValue = static_cast<std::uint8_t>(mode); }
  };
  int countOpens(AcDb::OpenMode mode) const;
  // Ends the latest open entry, and the write session when no write entry is left.
  void endLatestOpen();
  // Ends the write session, whose last write open is a read open now: the reactors hear of
  // the change and the modified marks are cleared.
  void endWriteSession();
  // Hands the object to its database's undo journal (db/undo/), which snapshots it the
  // first time in the open group or transaction.
  void recordUndoSnapshot();

  // Every object of a drawing carries these fields, so they are laid out tightly: the
  // flags and the undo count fill the bytes after the open entries' count.
  AcDbStub* stub_ = nullptr;
  AcDbObjectId owner_;
  // The extended data, the extension dictionary and the DXF groups kept for other software;
  // null while the object has none of them.
  std::unique_ptr<cadhost::db::detail::ObjectSideData> side_;
  [[no_unique_address]] cadhost::db::detail::OpenEntries<OpenEntry> opens_;
  bool modified_ : 1 = false;
  bool modifiedGraphics_ : 1 = false;  // set through AcDbEntity::recordGraphicsModified
  bool newObject_ : 1 = false;
  bool idsInFlux_ : 1 = false;
  int undoOpens_ = 0;  // the undo journal replays the object (other opens then answer 84)
  cadhost::db::detail::ObjectSideData& sideData();
  void dropSideDataIfEmpty();
  void setXDataApplications(std::vector<cadhost::db::detail::XDataApplication>&& applications);
};

// An entry of AcDbObject::reactors(): whether it is a persistent reactor (every entry of a
// non-null list is), and the reactor's id (null for a null entry).
bool acdbIsPersistentReactor(void* entry);
AcDbObjectId acdbPersistentReactorObjectId(void* entry);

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
