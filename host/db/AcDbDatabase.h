// The drawing database: hands out handles and ids, owns every object added to it until it
// is destroyed, and holds the named-object dictionary, the symbol tables and the header
// variables the system reads. More than one database can exist at a time.
#pragma once
#include <iosfwd>
#include <map>
#include <memory>
#include <vector>

#include "db/AcDbObject.h"
#include "db/detail/StubTable.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDictionary;
class AcDbBlockTable;
class AcDbLayerTable;
class AcDbTextStyleTable;
class AcDbLinetypeTable;
class AcDbViewportTable;
class AcDbRegAppTable;
class AcDbIdMapping;
namespace cadhost::db::detail {
struct KeptDxfTable;
}
namespace cadhost::db {
class UndoController;
}
namespace cadhost::db::file::detail {
class KeptPictures;
}
namespace AcDb {
enum DuplicateRecordCloning : int;  // db/clone/AcDbIdMapping.h
}

class AcDbDatabase : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDatabase);
  // With buildDefaultDrawing the database holds the named-object dictionary, the block
  // table with "*Model_Space" and "*Paper_Space", the layer table with "0", the linetype
  // table with "BYBLOCK", "BYLAYER" and "CONTINUOUS", the text-style table with
  // "STANDARD" and the viewport table with "*Active". Without it, it holds nothing.
  explicit AcDbDatabase(bool buildDefaultDrawing = true);
  // Deletes every object. Objects still open are recorded as host violations first.
  ~AcDbDatabase() override;
  AcDbDatabase(const AcDbDatabase&) = delete;
  AcDbDatabase& operator=(const AcDbDatabase&) = delete;

  // The top of the handle range is kept, so that no handle and no seed ever passes the last
  // handle and wraps to 0: the seed stays at or below kLastSeed, and the kHandleRoom handles
  // above it are for the records a save numbers from the seed (a DXF file's BLOCK, ENDBLK,
  // VERTEX and SEQEND). An object, read from a file (its record, or one a reader adds: a new
  // drawing's records, records a file gives no handle) or added in a session, holds a handle
  // up to kLastObjectHandle, the one below the seed's limit; so does every handle a record
  // names. The readers refuse a file beyond these, the database a handle or an object.
  static constexpr Adesk::UInt64 kHandleRoom = Adesk::UInt64{1} << 32;
  static constexpr Adesk::UInt64 kLastSeed = ~Adesk::UInt64{0} - kHandleRoom;
  static constexpr Adesk::UInt64 kLastObjectHandle = kLastSeed - 1;

  // Makes the object resident under the next handle. It is then open for write, as after
  // an open, and must be closed. eNullObjectPointer, or eAlreadyInDb for a resident object;
  // eOutOfMemory when the seed has no room left (it is kLastSeed); the id is set only on success.
  Acad::ErrorStatus addAcDbObject(AcDbObjectId& id, AcDbObject* object);
  Acad::ErrorStatus addAcDbObject(AcDbObject* object);
  // The id of a handle. With createIfNotFound an unknown handle is reserved (an id with no
  // object behind it yet), eInvalidInput when it lies at or beyond kLastSeed; without it
  // eKeyNotFound.
  Acad::ErrorStatus getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound, const AcDbHandle& handle,
                                    Adesk::UInt32 reserved = 0);
  // Makes the object resident under the given handle, as addAcDbObject does under the next
  // one: a handle reserved by getAcDbObjectId (no object yet) or never used gets the object,
  // and the handle seed moves past it. eDuplicateKey when another object holds the handle,
  // eInvalidInput for the null handle and one at or beyond kLastSeed. File readers use it to
  // keep every object's handle.
  Acad::ErrorStatus addAcDbObjectAt(AcDbObjectId& id, AcDbObject* object, const AcDbHandle& handle);
  // The next handle to be given out.
  AcDbHandle handseed() const { return AcDbHandle(nextHandle_); }
  // Every id of the database in handle order (erased ones included).
  AcDbObjectIdArray objectIds() const;

  // The root objects.
  Acad::ErrorStatus getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  Acad::ErrorStatus getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  // The registered-application (APPID) table. A drawing gets it, with the record "ACAD", the
  // first time it is asked for (a drawing that never registers an application has none, so
  // its files stay as they were).
  Acad::ErrorStatus getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode = AcDb::kForRead);
  AcDbObjectId namedObjectsDictionaryId() const { return namedObjectsDictionary_; }
  AcDbObjectId blockTableId() const { return blockTable_; }
  AcDbObjectId layerTableId() const { return layerTable_; }
  AcDbObjectId textStyleTableId() const { return textStyleTable_; }
  AcDbObjectId linetypeTableId() const { return linetypeTable_; }
  AcDbObjectId viewportTableId() const { return viewportTable_; }
  // The APPID table: the one the database names, else the first live one among its objects
  // (a drawing read from a file that does not name it among its roots); null while there is
  // none. Never makes one.
  AcDbObjectId regAppTableId() const;

  // Well-known records (null ids in a database built without the default drawing).
  AcDbObjectId modelSpaceId() const { return modelSpace_; }
  AcDbObjectId paperSpaceId() const { return paperSpace_; }
  // Model space while TILEMODE is 1, else paper space.
  AcDbObjectId currentSpaceId() const { return tilemode_ ? modelSpace_ : paperSpace_; }
  AcDbObjectId layerZero() const { return layerZero_; }
  AcDbObjectId byLayerLinetype() const { return byLayerLinetype_; }
  AcDbObjectId byBlockLinetype() const { return byBlockLinetype_; }
  AcDbObjectId continuousLinetype() const { return continuousLinetype_; }

  // Header variables.
  AcDbObjectId textstyle() const { return textstyle_; }  // TEXTSTYLE, the current style
  Acad::ErrorStatus setTextstyle(AcDbObjectId style);
  AcDbObjectId clayer() const { return clayer_; }  // CLAYER, the current layer
  Acad::ErrorStatus setClayer(AcDbObjectId layer);
  AcDbObjectId celtype() const { return celtype_; }  // CELTYPE, the current linetype
  Acad::ErrorStatus setCeltype(AcDbObjectId linetype);
  bool tilemode() const { return tilemode_; }  // TILEMODE: model space is current
  Acad::ErrorStatus setTilemode(bool tilemode);
  Adesk::Int16 isolines() const { return isolines_; }  // ISOLINES, 0..2047
  Acad::ErrorStatus setIsolines(Adesk::Int16 isolines);
  // The current UCS of the database.
  AcGePoint3d ucsorg() const { return ucsOrigin_; }
  AcGeVector3d ucsxdir() const { return ucsXDir_; }
  AcGeVector3d ucsydir() const { return ucsYDir_; }
  Acad::ErrorStatus setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis, const AcGeVector3d& yAxis);

  // Undo (db/undo/): the database's journal with its groups, replay and transaction records.
  cadhost::db::UndoController& undoController();
  const cadhost::db::UndoController& undoController() const;

  // Deep clone (db/clone/). deepCloneObjects copies the objects of this database into the
  // owner (same database) in the map's context (copy unless set); wblockCloneObjects copies
  // them into the owner's database (context wblock unless set). Each id is cloned as a
  // primary object, then the ids of every copy are translated through the map. True while
  // either runs with this database as source or destination.
  Acad::ErrorStatus deepCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                     bool deferXlation = false);
  Acad::ErrorStatus wblockCloneObjects(const AcDbObjectIdArray& ids, const AcDbObjectId& owner, AcDbIdMapping& idMap,
                                       AcDb::DuplicateRecordCloning duplicateRecordCloning,
                                       bool deferXlation = false);
  bool isObjectIdsInFlux() const { return idsInFluxDepth_ > 0; }

  // Drawing files (defined in db/file/, which documents the forms): DXF text (AC1021, UTF-8)
  // and the host's binary drawing form (the DWG filer's stream). A read fills a new database
  // and replaces this one's contents only on success; a failure leaves this database as it
  // was and acdbLastDrawingFileError() (db/file/DrawingFiles.h) says where and why.
  Acad::ErrorStatus dxfOut(const ACHAR* path);
  Acad::ErrorStatus dxfOut(std::ostream& out);
  Acad::ErrorStatus dxfIn(const ACHAR* path);
  Acad::ErrorStatus dxfIn(std::istream& in, const ACHAR* sourceName);
  Acad::ErrorStatus saveAs(const ACHAR* path);
  Acad::ErrorStatus saveAs(std::ostream& out);
  Acad::ErrorStatus readDwgFile(const ACHAR* path);
  Acad::ErrorStatus readDwgFile(std::istream& in, const ACHAR* sourceName);

 private:
  friend class AcDbHostAccess;
  friend class AcDbDrawingFileAccess;  // the drawing-file readers and writers (db/file/)
  void buildDefaultDrawing();
  // Adds the APPID table with "ACAD" and names it.
  Acad::ErrorStatus makeRegAppTable();
  AcDbStub* newStub(AcDbHandle handle);

  std::unique_ptr<cadhost::db::UndoController> undo_;
  int idsInFluxDepth_ = 0;
  Adesk::UInt64 serial_;
  Adesk::UInt64 nextHandle_ = 1;
  cadhost::db::detail::StubTable stubs_;  // by handle value

  AcDbObjectId namedObjectsDictionary_, blockTable_, layerTable_, textStyleTable_, linetypeTable_,
      viewportTable_;
  AcDbObjectId modelSpace_, paperSpace_, layerZero_, byLayerLinetype_, byBlockLinetype_,
      continuousLinetype_, standardStyle_, activeViewport_;

  // Looked up again when it is null or no longer a live table; a look-up that found none is
  // not repeated until objects are added (the count and the handle seed tell).
  mutable AcDbObjectId regAppTable_;
  mutable std::pair<std::size_t, Adesk::UInt64> regAppSearchedAt_{0, 0};

  AcDbObjectId textstyle_, clayer_, celtype_;
  bool tilemode_ = true;
  Adesk::Int16 isolines_ = 4;
  AcGePoint3d ucsOrigin_;
  AcGeVector3d ucsXDir_{1.0, 0.0, 0.0};
  AcGeVector3d ucsYDir_{0.0, 1.0, 0.0};
  // The symbol tables of a DXF file the host has no classes for (VIEW, UCS, DIMSTYLE), kept
  // as they stood to be written back.
  std::vector<cadhost::db::detail::KeptDxfTable> keptDxfTables_;
  // The pictures its saves drew, kept for the next save (db/file/ProxyGraphicsKept.h).
  std::unique_ptr<cadhost::db::file::detail::KeptPictures> keptPictures_;
};

// The host's services; only the working database for now.
class AcDbHostApplicationServices {
 public:
  // The database commands work on; null while none is set. Destroying it clears this.
  AcDbDatabase* workingDatabase() const { return workingDatabase_; }
  void setWorkingDatabase(AcDbDatabase* database) { workingDatabase_ = database; }

 private:
  AcDbDatabase* workingDatabase_ = nullptr;
};

AcDbHostApplicationServices* acdbHostApplicationServices();
