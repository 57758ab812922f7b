// The drawing database: handles, the object table, the default drawing's tables and
// records, header variables, and the working-database service.
//
// - Lifetime. The database owns every object added to it until it is destroyed; closing and reopening an id gives
//   the same object, erased objects stay for unerase and open-erased. The destructor records every object still open
//   (Violation::Kind::kOpenAtDestroy), then deletes the objects. Stubs are never freed while the process runs: a
//   destroyed database's stubs are marked dead, so an old id answers isValid() == false and opens with
//   ePermanentlyErased (81) without touching freed memory, and never aliases a later object. Ids order by database
//   (creation order) then handle: deterministic, not by address. asOldId() is the handle's value.
//
// - Adding. addAcDbObject, appendAcDbEntity, AcDbSymbolTable::add and AcDbDictionary::setAt leave a new object open
//   for write (it must be closed) and isNewObject() true until that close. An entity without a layer gets the
//   database defaults (CLAYER, CELTYPE, colour by layer).
//
// - Saving. While a drawing-file writer writes the database (detail/DatabasesBeingSaved.h) it takes no new object:
//   addAcDbObject and addAcDbObjectAt answer eWasOpenForRead. A writer has given out the handle seed and the handles
//   of the file's own records, and listed the objects it writes, before the records' writers and the save-time draws
//   run; an object one of them added would take a handle the file gives another record, and a link to it would name
//   a record the file does not hold.
//
// - The top of the handle range (kHandleRoom, AcDbDatabase.h). A stub's handle lies below kLastSeed, so the seed
//   (one past the highest handle) never passes it: a new object when the seed is there is refused (eOutOfMemory), and
//   so is a handle given at or beyond it (eInvalidInput); nothing wraps to 0.
//
// - Reserved handles. getAcDbObjectId(id, true, h) reserves an unknown handle; opening it answers 81 until a reader
//   attaches an object (file reading, later work).
#include "db/AcDbDatabase.h"

#include "db/AcDbDatabaseReactor.h"

#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/DbChangeListener.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/DatabasesBeingSaved.h"
#include "db/detail/HostCheckLog.h"
#include "db/detail/ObjectSideData.h"
#include "db/file/detail/ProxyGraphicsKept.h"
#include "db/undo/UndoController.h"

ACRX_DEFINE_MEMBERS(AcDbDatabase);

namespace {
Adesk::UInt64 nextDatabaseSerial() {
  static Adesk::UInt64 serial = 0;
  return ++serial;
}
}  // namespace

AcDbHostApplicationServices* acdbHostApplicationServices() {
  static AcDbHostApplicationServices services;
  return &services;
}

AcDbDatabase::AcDbDatabase(bool buildDefault)
    : undo_(std::make_unique<cadhost::db::UndoController>(this)), serial_(nextDatabaseSerial()) {
  if (buildDefault) buildDefaultDrawing();
}

// Objects left open are recorded first. Each entry loses its object before the object is
// deleted, so an object's destructor that opens another object gets ePermanentlyErased
// instead of a deleted object; the entries are marked dead last.
AcDbDatabase::~AcDbDatabase() {
  if (acdbHostApplicationServices()->workingDatabase() == this) {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }
  cadhost::db::setChangeListener(*this, nullptr);  // what it followed goes away now
  cadhost::db::detail::notifyDatabaseEnds();        // and nothing read from it stays good
  cadhost::db::detail::reportDatabaseDestroyed(this);
  // By index: the list stays the same vector even if a destructor reserves a handle.
  const std::vector<AcDbStub*>& stubs = stubs_.inHandleOrder();
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    if (AcDbObject* object = stubs[i]->object(); object != nullptr && AcDbHostAccess::isOpen(object)) {
      AcDbHostAccess::recordViolation(object, cadhost::db::Violation::Kind::kOpenAtDestroy);
    }
  }
  for (std::size_t i = 0; i < stubs.size(); ++i) {
    AcDbObject* object = stubs[i]->object();
    if (object == nullptr) continue;
    stubs[i]->detach();
    delete object;
  }
  for (std::size_t i = 0; i < stubs.size(); ++i) stubs[i]->markDead();
}

AcDbStub* AcDbDatabase::newStub(AcDbHandle handle) {
  AcDbStub* stub = AcDbStub::create(this, serial_, handle);
  stubs_.insert(stub);
  if (handle.value() >= nextHandle_) nextHandle_ = handle.value() + 1;
  return stub;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& id, AcDbObject* object) {
  if (object == nullptr) return Acad::eNullObjectPointer;
  if (!object->objectId().isNull()) return Acad::eAlreadyInDb;
  if (cadhost::db::detail::isBeingSaved(this)) return Acad::eWasOpenForRead;
  if (nextHandle_ >= kLastSeed) return Acad::eOutOfMemory;  // no handle left below the seed's limit
  AcDbStub* stub = newStub(AcDbHandle(nextHandle_));
  AcDbHostAccess::makeResident(object, stub);
  if (auto* entity = dynamic_cast<AcDbEntity*>(object); entity != nullptr && entity->layerId().isNull()) {
    entity->setDatabaseDefaults(this);
  }
  id = AcDbObjectId(stub);
  undo_->recordAppended(id);
  cadhost::db::detail::reportAppended(object);
  return Acad::eOk;
}

cadhost::db::UndoController& AcDbDatabase::undoController() { return *undo_; }
const cadhost::db::UndoController& AcDbDatabase::undoController() const { return *undo_; }

void AcDbHostAccess::setDatabaseIdsInFlux(AcDbDatabase* database, bool inFlux) {
  if (database != nullptr) database->idsInFluxDepth_ += inFlux ? 1 : -1;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* object) {
  AcDbObjectId id;
  return addAcDbObject(id, object);
}

Acad::ErrorStatus AcDbDatabase::addAcDbObjectAt(AcDbObjectId& id, AcDbObject* object, const AcDbHandle& handle) {
  if (object == nullptr) return Acad::eNullObjectPointer;
  if (!object->objectId().isNull()) return Acad::eAlreadyInDb;
  if (handle.isNull() || handle.value() >= kLastSeed) return Acad::eInvalidInput;
  if (cadhost::db::detail::isBeingSaved(this)) return Acad::eWasOpenForRead;
  AcDbStub* stub = nullptr;
  if (AcDbStub* known = stubs_.find(handle.value()); known != nullptr) {
    if (known->object() != nullptr) return Acad::eDuplicateKey;
    stub = known;
  } else {
    stub = newStub(handle);
  }
  AcDbHostAccess::makeResident(object, stub);
  // The runtime class answers like a dynamic_cast here, without comparing type names.
  if (object->isKindOf(AcDbEntity::desc())) {
    if (auto* entity = static_cast<AcDbEntity*>(object); entity->layerId().isNull()) entity->setDatabaseDefaults(this);
  }
  id = AcDbObjectId(stub);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& id, bool createIfNotFound,
                                                const AcDbHandle& handle, Adesk::UInt32) {
  id.setNull();
  if (handle.isNull()) return Acad::eInvalidInput;
  if (AcDbStub* known = stubs_.find(handle.value()); known != nullptr) {
    id = AcDbObjectId(known);
    return Acad::eOk;
  }
  if (!createIfNotFound) return Acad::eKeyNotFound;
  if (handle.value() >= kLastSeed) return Acad::eInvalidInput;
  id = AcDbObjectId(newStub(handle));
  return Acad::eOk;
}

AcDbObjectIdArray AcDbDatabase::objectIds() const {
  const std::vector<AcDbStub*>& stubs = stubs_.inHandleOrder();
  AcDbObjectIdArray ids(static_cast<int>(stubs.size()));
  for (AcDbStub* stub : stubs) ids.append(AcDbObjectId(stub));
  return ids;
}

Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& dictionary, AcDb::OpenMode mode) {
  return acdbOpenObject(dictionary, namedObjectsDictionary_, mode);
}
Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, blockTable_, mode);
}
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, layerTable_, mode);
}
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, textStyleTable_, mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, linetypeTable_, mode);
}
Acad::ErrorStatus AcDbDatabase::getViewportTable(AcDbViewportTable*& table, AcDb::OpenMode mode) {
  return acdbOpenObject(table, viewportTable_, mode);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& table, AcDb::OpenMode mode) {
  table = nullptr;
  if (regAppTableId().isNull()) {
    if (const Acad::ErrorStatus es = makeRegAppTable(); es != Acad::eOk) return es;
  }
  return acdbOpenObject(table, regAppTable_, mode);
}

namespace {
// (The class is compared, not cast to: the search below asks it of every object of a
// drawing that has no such table, and a cast across the libraries costs a name compare.)
bool isLiveRegAppTable(AcDbObjectId id, const AcDbDatabase* database) {
  if (id.isNull() || !id.isValid() || id.database() != database || id.isErased()) return false;
  const AcDbObject* object = id.stub()->object();
  return object != nullptr && object->isA() == AcDbRegAppTable::desc();
}
}  // namespace

AcDbObjectId AcDbDatabase::regAppTableId() const {
  if (isLiveRegAppTable(regAppTable_, this)) return regAppTable_;
  regAppTable_.setNull();
  const std::pair<std::size_t, Adesk::UInt64> now{stubs_.size(), nextHandle_};
  if (regAppSearchedAt_ == now) return AcDbObjectId();
  regAppSearchedAt_ = now;
  const AcRxClass* const tableClass = AcDbRegAppTable::desc();
  for (AcDbStub* stub : stubs_.inHandleOrder()) {
    // Most objects are none: their class answers at once.
    const AcDbObject* object = stub->object();
    if (object == nullptr || object->isA() != tableClass) continue;
    if (const AcDbObjectId id(stub); isLiveRegAppTable(id, this)) {
      regAppTable_ = id;
      break;
    }
  }
  return regAppTable_;
}

// ---- header variables -------------------------------------------------------------------

namespace {
// A record id is accepted when it is an object of this database of the class.
template <typename Record>
Acad::ErrorStatus checkRecord(const AcDbDatabase* database, AcDbObjectId id) {
  if (id.isNull()) return Acad::eNullObjectId;
  if (id.database() != database) return Acad::eInvalidInput;
  if (dynamic_cast<const Record*>(id.stub()->object()) == nullptr) return Acad::eNotThatKindOfClass;
  return Acad::eOk;
}
}  // namespace

Acad::ErrorStatus AcDbDatabase::setTextstyle(AcDbObjectId style) {
  const Acad::ErrorStatus es = checkRecord<AcDbTextStyleTableRecord>(this, style);
  if (es == Acad::eOk) textstyle_ = style;
  return es;
}

Acad::ErrorStatus AcDbDatabase::setClayer(AcDbObjectId layer) {
  const Acad::ErrorStatus es = checkRecord<AcDbLayerTableRecord>(this, layer);
  if (es == Acad::eOk) clayer_ = layer;
  return es;
}

Acad::ErrorStatus AcDbDatabase::setCeltype(AcDbObjectId linetype) {
  const Acad::ErrorStatus es = checkRecord<AcDbLinetypeTableRecord>(this, linetype);
  if (es == Acad::eOk) celtype_ = linetype;
  return es;
}

Acad::ErrorStatus AcDbDatabase::setTilemode(bool tilemode) {
  tilemode_ = tilemode;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setIsolines(Adesk::Int16 isolines) {
  if (isolines < 0 || isolines > 2047) return Acad::eInvalidInput;
  isolines_ = isolines;
  cadhost::db::detail::notifyEverythingChanged(this);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setUcs(const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                       const AcGeVector3d& yAxis) {
  ucsOrigin_ = origin;
  ucsXDir_ = xAxis;
  ucsYDir_ = yAxis;
  cadhost::db::detail::notifyEverythingChanged(this);
  return Acad::eOk;
}

// ---- the default drawing ----------------------------------------------------------------

namespace {

template <typename Table, typename Record>
AcDbObjectId addRecord(Table* table, const ACHAR* name, Record* record) {
  record->setName(name);
  AcDbObjectId id;
  table->add(id, record);
  record->close();
  return id;
}

}  // namespace

Acad::ErrorStatus AcDbDatabase::makeRegAppTable() {
  auto* table = new AcDbRegAppTable();
  AcDbObjectId id;
  if (const Acad::ErrorStatus es = addAcDbObject(id, table); es != Acad::eOk) {
    delete table;
    return es;
  }
  addRecord(table, L"ACAD", new AcDbRegAppTableRecord());
  table->close();
  regAppTable_ = id;
  return Acad::eOk;
}

void AcDbDatabase::buildDefaultDrawing() {
  auto* blocks = new AcDbBlockTable();
  auto* layers = new AcDbLayerTable();
  auto* styles = new AcDbTextStyleTable();
  auto* linetypes = new AcDbLinetypeTable();
  auto* viewports = new AcDbViewportTable();
  auto* named = new AcDbDictionary();
  addAcDbObject(blockTable_, blocks);
  addAcDbObject(layerTable_, layers);
  addAcDbObject(textStyleTable_, styles);
  addAcDbObject(linetypeTable_, linetypes);
  addAcDbObject(viewportTable_, viewports);
  addAcDbObject(namedObjectsDictionary_, named);

  byBlockLinetype_ = addRecord(linetypes, L"BYBLOCK", new AcDbLinetypeTableRecord());
  byLayerLinetype_ = addRecord(linetypes, L"BYLAYER", new AcDbLinetypeTableRecord());
  auto* continuous = new AcDbLinetypeTableRecord();
  continuous->setAsciiDescription(L"Solid line");
  continuousLinetype_ = addRecord(linetypes, L"CONTINUOUS", continuous);

  auto* zero = new AcDbLayerTableRecord();
  zero->setColorIndex(7);
  zero->setLinetypeObjectId(continuousLinetype_);
  layerZero_ = addRecord(layers, L"0", zero);

  auto* standard = new AcDbTextStyleTableRecord();
  standard->setFileName(L"txt");
  standardStyle_ = addRecord(styles, L"STANDARD", standard);

  activeViewport_ = addRecord(viewports, L"*Active", new AcDbViewportTableRecord());
  modelSpace_ = addRecord(blocks, L"*Model_Space", new AcDbBlockTableRecord());
  paperSpace_ = addRecord(blocks, L"*Paper_Space", new AcDbBlockTableRecord());

  for (AcDbObject* object : {static_cast<AcDbObject*>(blocks), static_cast<AcDbObject*>(layers),
                             static_cast<AcDbObject*>(styles), static_cast<AcDbObject*>(linetypes),
                             static_cast<AcDbObject*>(viewports), static_cast<AcDbObject*>(named)}) {
    object->close();
  }
  textstyle_ = standardStyle_;
  clayer_ = layerZero_;
  celtype_ = byLayerLinetype_;
}
