// The database's access to an object's private state: residence, open entries and owner.
// Host internal; nothing outside host/db uses it.
#pragma once
#include "base/detail/AcDbStub.h"
#include "db/AcDbObject.h"
#include "db/DbHostChecks.h"
#include "db/detail/ObjectSideData.h"

class AcDbHostAccess {
 public:
  static AcDbStub* stub(const AcDbObject* object) { return object->stub_; }
  // Makes the object resident under the stub; it is then open for write and new, as after
  // addAcDbObject on the platform.
  static void makeResident(AcDbObject* object, AcDbStub* stub);
  // The database is being destroyed: the object forgets its entry before it is deleted.
  static void forgetResidence(AcDbObject* object) { object->stub_ = nullptr; }
  static bool isOpen(const AcDbObject* object) { return !object->opens_.empty(); }
  // Ends the latest open without asking subClose (a close whose hook threw).
  static void endLatestOpenWithoutHooks(AcDbObject* object);
  static bool isNewObject(const AcDbObject* object) { return object->newObject_; }
  static void setOwner(AcDbObject* object, AcDbObjectId owner) { object->owner_ = owner; }
  static void setModifiedGraphics(AcDbObject* object, bool modified) { object->modifiedGraphics_ = modified; }
  // The open-mode matrix, the layer lock, then subOpen; on success one open entry more.
  static Acad::ErrorStatus open(AcDbObject* object, AcDb::OpenMode mode);
  // The undo journal's own open: while it lasts the object is read- and write-enabled and
  // other read or write opens answer eWasOpenForUndo. Begin calls subOpen(kForWrite), end
  // calls subClose.
  static void beginUndoOpen(AcDbObject* object);
  static void endUndoOpen(AcDbObject* object);
  static Acad::ErrorStatus subErase(AcDbObject* object, bool erasing);
  // Deep clone: the copy's ids leave the in-flux state once they are translated.
  static void clearIdsInFlux(AcDbObject* object) { object->idsInFlux_ = false; }
  // Database-wide in-flux state while a deep clone or wblock clone runs (counted).
  static void setDatabaseIdsInFlux(AcDbDatabase* database, bool inFlux);
  // True for an entity whose layer record is locked, unless the layer lock of its database
  // is suspended.
  static bool isOnLockedLayer(const AcDbObject* object);
  // While it lives, a write open of an entity of the database is not refused for a locked
  // layer: a drawing reader completing its read (the read-complete notices) changes what its
  // records left to be done, before the drawing is handed over; the lock guards the user's
  // edits. Suspensions nest; per thread.
  class LayerLockSuspended {
   public:
    explicit LayerLockSuspended(const AcDbDatabase* database);
    ~LayerLockSuspended();
    LayerLockSuspended(const LayerLockSuspended&) = delete;
    LayerLockSuspended& operator=(const LayerLockSuspended&) = delete;

   private:
    const AcDbDatabase* database_;
  };
  // The extended data part that follows an object's fields in a DWG stream (written only
  // when the object has extended data; db/detail/XData.h). dwgOutXData is what dwgOut
  // writes after dwgOutFields; dwgInXData is what dwgIn reads after dwgInFields: the part
  // when one follows at the filer's position, else the object is left without extended data.
  // Through the id-translation filer the applications are registered in the object's drawing
  // when it does not have them (a copy carried into another drawing brings them along).
  static Acad::ErrorStatus dwgOutXData(const AcDbObject* object, AcDbDwgFiler* filer);
  static Acad::ErrorStatus dwgInXData(AcDbObject* object, AcDbDwgFiler* filer);
  // What dxfOut writes after dxfOutFields: the DXF groups a file's reader kept for the
  // object's class (db/detail/ObjectSideData.h), then the extended data groups.
  static Acad::ErrorStatus dxfOutKeptGroupsAndXData(const AcDbObject* object, AcDbDxfFiler* filer);
  // Each half of it: the kept groups (written only through a filer that writes value lines as
  // they stood), and the extended data groups.
  static void dxfOutKeptGroups(const AcDbObject* object, AcDbDxfFiler* filer);
  static Acad::ErrorStatus dxfOutXData(const AcDbObject* object, AcDbDxfFiler* filer);
  // The groups of its DXF record that the object's class did not read (null when none), as
  // a drawing reader sets them.
  static const std::vector<cadhost::db::detail::KeptDxfGroup>* keptDxfGroups(const AcDbObject* object);
  static void setKeptDxfGroups(AcDbObject* object, std::vector<cadhost::db::detail::KeptDxfGroup>&& groups);
  // The link to the object's extension dictionary, as a drawing reader finds it.
  static void setExtensionDictionary(AcDbObject* object, AcDbObjectId dictionary);
  // Records a violation of the kind for the object.
  static void recordViolation(const AcDbObject* object, cadhost::db::Violation::Kind kind);
};
