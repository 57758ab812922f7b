// The drawing-file code's access to the database's private state (it is a friend of
// AcDbDatabase): root objects, header variables, the handle seed, and the replacement of a
// database's contents by those of the database a file was read into.
#pragma once
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "db/AcDbDatabase.h"

class AcDbBlockTableRecord;

class AcDbDrawingFileAccess {
 public:
  enum class Root {
    kNamedObjects,
    kBlockTable,
    kLayerTable,
    kTextStyleTable,
    kLinetypeTable,
    kViewportTable,
    kRegAppTable
  };
  static AcDbObjectId& root(AcDbDatabase& db, Root which);

  // The symbol tables a DXF reader kept whole (DrawingFileAccess keeps them with the
  // database, replaceContents moves them).
  static std::vector<cadhost::db::detail::KeptDxfTable>& keptDxfTables(AcDbDatabase& db);
  // The pictures the database's saves drew (made the first time).
  static cadhost::db::file::detail::KeptPictures& keptPictures(AcDbDatabase& db);

  struct Header {
    AcDbObjectId clayer, celtype, textstyle;
    bool tilemode = true;
    Adesk::Int16 isolines = 4;
    AcGePoint3d ucsOrigin;
    AcGeVector3d ucsXDir{1.0, 0.0, 0.0};
    AcGeVector3d ucsYDir{0.0, 1.0, 0.0};
  };
  static Header header(const AcDbDatabase& db);
  static void setHeader(AcDbDatabase& db, const Header& header);
  // The handle seed moves up to the value (never down).
  static void raiseHandseed(AcDbDatabase& db, Adesk::UInt64 seed);
  // Room for about `count` objects, given by a reader before it adds them (the table of
  // handles then neither grows nor rehashes on the way).
  static void reserveObjects(AcDbDatabase& db, std::size_t count);

  // Every id of the database in handle order, reserved handles included (a plain vector:
  // faster than objectIds() for whole drawings).
  static std::vector<AcDbObjectId> allIds(const AcDbDatabase& db);

  // Finds the well-known records (the two spaces, layer "0", the three linetypes, STANDARD,
  // *Active) by name in the tables; a missing one stays null.
  static void findWellKnownRecords(AcDbDatabase& db);
  // True when an object of the database is open.
  static bool hasOpenObjects(const AcDbDatabase& db);
  // The target's objects are deleted (its old ids answer as dead), the source's move into
  // it under the target's identity, and the target's undo history is cleared; the source
  // is left empty.
  static void replaceContents(AcDbDatabase& target, AcDbDatabase& source);

  // The record list of a table, set through its own DWG filing (the list layout its filing
  // documents), and the entity list of a block record, by a file reader.
  static Acad::ErrorStatus setTableRecords(AcDbObjectId table, const std::vector<AcDbObjectId>& records);
  // The entity list is moved into the record (the vector is left empty).
  static Acad::ErrorStatus setBlockEntities(AcDbObjectId record, std::vector<AcDbObjectId>&& entities);
  // Appends entities to the end of a block record's entity list (a reader listing an entity
  // that names the record as its owner while no list held it).
  static Acad::ErrorStatus appendBlockEntities(AcDbObjectId record, const std::vector<AcDbObjectId>& entities);
  // Takes the objects that are no entities out of a block record's entity list (erased
  // entries included; an entry whose object never came stays): a damaged binary list may name
  // any object. Answers the ids taken out, in list order.
  static std::vector<AcDbObjectId> takeNonEntitiesOutOfBlock(AcDbObjectId record);
  // Takes out of a block record's entity list the entries naming an entity of `repeated` that
  // an earlier entry names, of this list or of one taken before (`placed` holds those met):
  // a damaged binary list may name an entity twice. Answers the ids taken out, in list order.
  static std::vector<AcDbObjectId> takeRepeatsOutOfBlock(AcDbObjectId record,
                                                         const std::unordered_set<const AcDbStub*>& repeated,
                                                         std::unordered_set<const AcDbStub*>& placed);
  // The base point and flags of a block's begin record (DXF BLOCK), kept on its block record.
  static void setBlockBegin(AcDbObjectId record, const AcGePoint3d& origin, Adesk::Int16 flags);
  static Adesk::Int16 blockFlags(const AcDbBlockTableRecord& record);
  // Adds what of the default drawing a file did not hold: the named-object dictionary, the
  // tables and their well-known records (the two spaces, layer "0", the three linetypes,
  // STANDARD, *Active), as a new drawing has them, under handles from the seed on.
  static void completeDefaultDrawing(AcDbDatabase& db);
  // The entities of an open block record that are not erased, in their order: one copy of
  // the exact size (a list can hold a whole drawing's entities).
  static std::vector<AcDbObjectId> liveBlockEntities(const AcDbBlockTableRecord& record);
  // The entity list of an open block record as it is, erased entities included, without a
  // copy (also what the editor's pick index compares with the list it keeps).
  static const std::vector<AcDbObjectId>& blockEntities(const AcDbBlockTableRecord& record);
  // An object a reader attached and then gave up (eMakeMeProxy) leaves its handle; the
  // object is deleted and the handle is free for the proxy.
  static void discardResident(AcDbObject* object);

 private:
  // Takes the entries `leaves` answers true for out of a block record's entity list, asking
  // once per entry in list order. Answers the ids taken out.
  static std::vector<AcDbObjectId> takeOutOfBlock(AcDbObjectId record,
                                                  const std::function<bool(const AcDbObjectId&)>& leaves);
};
