// The drawing-file code's access to the database.
#include "db/file/detail/DrawingFileAccess.h"

#include <algorithm>
#include <cstdint>

#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/ObjectSideData.h"
#include "db/file/detail/KindOfMemo.h"
#include "db/file/detail/ProxyGraphicsKept.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/undo/UndoController.h"

// Gives the drawing readers and writers direct reach into the database's private members: root
// ids, header values, the handle table and the entity lists of block records. A reader fills a
// fresh database through the list setters, completeDefaultDrawing adds what the file lacked, and
// replaceContents then moves the result into the user's database. The cached ids of the well-known
// records are looked up from the root tables, so findWellKnownRecords has to run after the roots
// are in place; both completeDefaultDrawing and replaceContents end their changes to the tables
// with it.
AcDbObjectId& AcDbDrawingFileAccess::root(AcDbDatabase& db, Root which) {
  switch (which) {
    case Root::kNamedObjects: return db.namedObjectsDictionary_;
    case Root::kBlockTable: return db.blockTable_;
    case Root::kLayerTable: return db.layerTable_;
    case Root::kTextStyleTable: return db.textStyleTable_;
    case Root::kLinetypeTable: return db.linetypeTable_;
    case Root::kRegAppTable: return db.regAppTable_;
    case Root::kViewportTable: break;
  }
  return db.viewportTable_;
}

cadhost::db::file::detail::KeptPictures& AcDbDrawingFileAccess::keptPictures(AcDbDatabase& db) {
  if (db.keptPictures_ == nullptr) db.keptPictures_ = std::make_unique<cadhost::db::file::detail::KeptPictures>();
  return *db.keptPictures_;
}

std::vector<cadhost::db::detail::KeptDxfTable>& AcDbDrawingFileAccess::keptDxfTables(AcDbDatabase& db) {
  return db.keptDxfTables_;
}

AcDbDrawingFileAccess::Header AcDbDrawingFileAccess::header(const AcDbDatabase& db) {
  Header h;
  h.clayer = db.clayer_;
  h.celtype = db.celtype_;
  h.textstyle = db.textstyle_;
  h.tilemode = db.tilemode_;
  h.isolines = db.isolines_;
  h.ucsOrigin = db.ucsOrigin_;
  h.ucsXDir = db.ucsXDir_;
  h.ucsYDir = db.ucsYDir_;
  return h;
}

void AcDbDrawingFileAccess::setHeader(AcDbDatabase& db, const Header& h) {
  // Assigned to the members directly, so nothing here checks that the ids belong to this database.
  // In replaceContents they do, because the entries they point to have moved across by then.
  db.clayer_ = h.clayer;
  db.celtype_ = h.celtype;
  db.textstyle_ = h.textstyle;
  db.tilemode_ = h.tilemode;
  db.isolines_ = h.isolines;
  db.ucsOrigin_ = h.ucsOrigin;
  db.ucsXDir_ = h.ucsXDir;
  db.ucsYDir_ = h.ucsYDir;
}

void AcDbDrawingFileAccess::raiseHandseed(AcDbDatabase& db, Adesk::UInt64 seed) {
  // (never beyond kLastSeed: the readers refuse a file whose seed lies there)
  if (seed > db.nextHandle_) db.nextHandle_ = std::min(seed, AcDbDatabase::kLastSeed);
}

void AcDbDrawingFileAccess::reserveObjects(AcDbDatabase& db, std::size_t count) { db.stubs_.reserve(count); }

std::vector<AcDbObjectId> AcDbDrawingFileAccess::allIds(const AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  ids.reserve(db.stubs_.size());
  for (AcDbStub* stub : db.stubs_.inHandleOrder()) ids.emplace_back(stub);
  return ids;
}

void AcDbDrawingFileAccess::findWellKnownRecords(AcDbDatabase& db) {
  using cadhost::db::detail::findSymbolRecord;
  // Each cached id is overwritten, so none from earlier contents outlives a change of the tables.
  // The searches start at the root ids, which must already be set.
  db.modelSpace_ = findSymbolRecord(db.blockTable_, L"*Model_Space");
  db.paperSpace_ = findSymbolRecord(db.blockTable_, L"*Paper_Space");
  db.layerZero_ = findSymbolRecord(db.layerTable_, L"0");
  db.byLayerLinetype_ = findSymbolRecord(db.linetypeTable_, L"BYLAYER");
  db.byBlockLinetype_ = findSymbolRecord(db.linetypeTable_, L"BYBLOCK");
  db.continuousLinetype_ = findSymbolRecord(db.linetypeTable_, L"CONTINUOUS");
  db.standardStyle_ = findSymbolRecord(db.textStyleTable_, L"STANDARD");
  db.activeViewport_ = findSymbolRecord(db.viewportTable_, L"*Active");
}

bool AcDbDrawingFileAccess::hasOpenObjects(const AcDbDatabase& db) {
  for (const AcDbStub* stub : db.stubs_.entries()) {
    // An entry without an object, such as a reserved handle, cannot be open and is passed over.
    if (const AcDbObject* object = stub->object(); object != nullptr && AcDbHostAccess::isOpen(object)) return true;
  }
  return false;
}

void AcDbDrawingFileAccess::replaceContents(AcDbDatabase& target, AcDbDatabase& source) {
  const std::vector<AcDbStub*>& old = target.stubs_.inHandleOrder();
  // Index and size are read afresh on each pass, so no iterator into the list is held while
  // destructors run.
  for (std::size_t i = 0; i < old.size(); ++i) {
    AcDbObject* object = old[i]->object();
    if (object == nullptr) continue;
    // Detached before the delete, so that the entry is no longer tied to an object being
    // destroyed.
    old[i]->detach();
    delete object;
  }
  // This has to come before the table is replaced below, while the old entries can still be
  // reached through it.
  for (AcDbStub* stub : old) stub->markDead();
  target.stubs_ = std::move(source.stubs_);
  source.stubs_.clear();
  // Ids point to these entries, so the ids the moved objects hold among themselves stay good; only
  // the entries' database and serial need changing.
  for (AcDbStub* stub : target.stubs_.entries()) stub->moveTo(&target, target.serial_);
  target.nextHandle_ = source.nextHandle_;
  source.nextHandle_ = 1;
  for (Root r : {Root::kNamedObjects, Root::kBlockTable, Root::kLayerTable, Root::kTextStyleTable,
                 Root::kLinetypeTable, Root::kViewportTable, Root::kRegAppTable}) {
    // All seven roots are carried over, then nulled in the source, which would otherwise still
    // name objects that now belong to the target.
    root(target, r) = root(source, r);
    root(source, r).setNull();
  }
  target.regAppSearchedAt_ = {0, 0};
  target.keptDxfTables_ = std::move(source.keptDxfTables_);
  source.keptDxfTables_.clear();
  setHeader(target, header(source));
  // Searches the target's root tables, so it must follow the loop that copies the roots.
  findWellKnownRecords(target);
  // The history spoke of the objects that are gone.
  target.undoController().clear();
}

namespace {

// Opens the object for write, hands it a memory stream made by `fill`, reads it back.
template <typename Fill>
Acad::ErrorStatus refile(AcDbObjectId id, Fill fill) {
  AcDbObject* object = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(object, id, AcDb::kForWrite); es != Acad::eOk) return es;
  DwgMemoryFiler filer(AcDb::kFileFiler, id.database());
  filer.setKeepsItemLog(false);  // a block's entity list can be long
  // The owner comes first in the stream, ahead of what `fill` writes. Writing the present owner
  // means that reading the stream back leaves it unchanged.
  filer.writeSoftPointerId(object->ownerId());
  fill(object, filer);
  filer.rewind();
  // The status is held until the object is closed, so a failed read does not leave it open.
  const Acad::ErrorStatus es = object->dwgInFields(&filer);
  object->close();
  return es;
}

// The count, then the ids in the memory filer's byte form of an id (8 bytes, the entry's
// address), written in runs of bytes: a list can hold a whole drawing's entities.
void writeIds(DwgMemoryFiler& filer, const std::vector<AcDbObjectId>& ids) {
  // The count is filed in 32 bits, so the list's length must fit an Int32.
  filer.writeInt32(static_cast<Adesk::Int32>(ids.size()));
  constexpr std::size_t kRun = 1024;
  Adesk::UInt64 run[kRun];
  for (std::size_t start = 0; start < ids.size(); start += kRun) {
    // The last run may be short: 2500 ids go out as runs of 1024, 1024 and 452.
    const std::size_t count = std::min(kRun, ids.size() - start);
    for (std::size_t i = 0; i < count; ++i) {
      // An address means something only within this process, which is enough here: refile reads
      // the stream back at once.
      run[i] = static_cast<Adesk::UInt64>(reinterpret_cast<std::uintptr_t>(ids[start + i].stub()));
    }
    filer.writeBytes(run, count * sizeof(Adesk::UInt64));
  }
}

}  // namespace

Acad::ErrorStatus AcDbDrawingFileAccess::setTableRecords(AcDbObjectId table, const std::vector<AcDbObjectId>& records) {
  return refile(table, [&](AcDbObject*, DwgMemoryFiler& filer) { writeIds(filer, records); });
}

Acad::ErrorStatus AcDbDrawingFileAccess::setBlockEntities(AcDbObjectId record, std::vector<AcDbObjectId>&& entities) {
  // Handed over whole, as the record's DWG filing would read it: a list can hold a whole
  // drawing's entities, too many to pass through a memory stream one by one.
  AcDbBlockTableRecord* block = nullptr;
  // When the record cannot be opened, the caller's vector has not been touched yet.
  if (const Acad::ErrorStatus es = acdbOpenObject(block, record, AcDb::kForWrite); es != Acad::eOk) return es;
  // The list is changed without going through the record's own methods, so the write has to be
  // announced here, before the old state is gone.
  block->assertWriteEnabled();
  block->entities_ = std::move(entities);
  // A moved-from vector is only promised to be valid, not empty; assigning a new one makes it
  // empty for certain.
  entities = std::vector<AcDbObjectId>();
  block->close();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDrawingFileAccess::appendBlockEntities(AcDbObjectId record,
                                                             const std::vector<AcDbObjectId>& entities) {
  AcDbBlockTableRecord* block = nullptr;
  if (const Acad::ErrorStatus es = acdbOpenObject(block, record, AcDb::kForWrite); es != Acad::eOk) return es;
  block->assertWriteEnabled();
  // `entities` must not be this record's own list, as blockEntities hands it out: a vector cannot
  // insert a range of itself. Repeats are not looked for.
  block->entities_.insert(block->entities_.end(), entities.begin(), entities.end());
  block->close();
  return Acad::eOk;
}

std::vector<AcDbObjectId> AcDbDrawingFileAccess::takeOutOfBlock(AcDbObjectId record,
                                                                const std::function<bool(const AcDbObjectId&)>& leaves) {
  std::vector<AcDbObjectId> taken;
  AcDbBlockTableRecord* block = nullptr;
  // An unopenable record gives the same answer as one with nothing to take: an empty list.
  if (acdbOpenObject(block, record, AcDb::kForWrite) != Acad::eOk) return taken;
  const std::vector<AcDbObjectId>& entities = block->entities_;
  std::vector<bool> out;  // sized once an entry leaves
  // The answers are marked first and the list is rebuilt afterwards, because `leaves` may keep
  // state (takeRepeatsOutOfBlock's does) and must not be asked twice. With A B C B and the second
  // B leaving, `out` marks index 3, `taken` is B and `left` is A B C.
  for (std::size_t i = 0; i < entities.size(); ++i) {
    if (!leaves(entities[i])) continue;
    taken.push_back(entities[i]);
    if (out.empty()) out.resize(entities.size());
    out[i] = true;
  }
  // When nothing leaves, the record is not marked as written and its list stays as it is. When
  // something does, `out` has its full size, so indexing it below is in range.
  if (!taken.empty()) {
    std::vector<AcDbObjectId> left;
    left.reserve(entities.size() - taken.size());
    for (std::size_t i = 0; i < entities.size(); ++i) {
      if (!out[i]) left.push_back(entities[i]);
    }
    block->assertWriteEnabled();
    // `entities` refers to this same member, so from here on it shows the shortened list.
    block->entities_ = std::move(left);
  }
  block->close();
  return taken;
}

std::vector<AcDbObjectId> AcDbDrawingFileAccess::takeNonEntitiesOutOfBlock(AcDbObjectId record) {
  cadhost::db::file::detail::KindOfMemo isEntity(AcDbEntity::desc());
  return takeOutOfBlock(record, [&isEntity](const AcDbObjectId& id) {
    // Looks at the object through its entry without opening it, so erased objects are judged as
    // well.
    const AcDbObject* object = id.isNull() ? nullptr : id.stub()->object();
    return object != nullptr && !isEntity(*object);
  });
}

std::vector<AcDbObjectId> AcDbDrawingFileAccess::takeRepeatsOutOfBlock(
    AcDbObjectId record, const std::unordered_set<const AcDbStub*>& repeated, std::unordered_set<const AcDbStub*>& placed) {
  return takeOutOfBlock(record, [&](const AcDbObjectId& id) {
    // The order of the tests matters: only ids in `repeated` reach the insert, which fails for one
    // already met. With B repeated, a list A B B keeps the first B and loses the second; a later
    // block given the same `placed` loses its B too.
    return !id.isNull() && repeated.contains(id.stub()) && !placed.insert(id.stub()).second;
  });
}

void AcDbDrawingFileAccess::setBlockBegin(AcDbObjectId record, const AcGePoint3d& origin, Adesk::Int16 flags) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, record, AcDb::kForWrite) != Acad::eOk) return;
  block->setOrigin(origin);
  block->blockFlags_ = flags;
  block->close();
}

Adesk::Int16 AcDbDrawingFileAccess::blockFlags(const AcDbBlockTableRecord& record) { return record.blockFlags_; }

namespace {

// The table of the root, made when there is none.
template <typename Table>
Table* openOrMakeTable(AcDbDatabase& db, AcDbObjectId& root) {
  Table* table = nullptr;
  // The table is returned open for write and the caller closes it. A null root, or one that does
  // not open as this kind of table, leads to a new table whose id is put in `root`.
  if (!root.isNull() && acdbOpenObject(table, root, AcDb::kForWrite) == Acad::eOk) return table;
  table = new Table();
  if (db.addAcDbObject(root, table) != Acad::eOk) {
    // The database did not take the table, so it is still owned here.
    delete table;
    return nullptr;
  }
  return table;
}

// The record of the name, added when the table has none; `fill` sets up a new one.
template <typename Record, typename Table, typename Fill>
AcDbObjectId recordOrAdd(Table* table, const ACHAR* name, Fill fill) {
  AcDbObjectId id;
  // A record the file brought is left as it is and `fill` does not run: a layer "0" read with
  // another colour keeps it.
  if (table->getAt(name, id) == Acad::eOk) return id;
  auto* record = new Record();
  // The name is set before the add, since the table enters the record under it.
  record->setName(name);
  fill(*record);
  if (table->add(id, record) != Acad::eOk) {
    delete record;
    return {};
  }
  record->close();
  return id;
}

constexpr auto kAsItIs = [](auto&) {};

}  // namespace

void AcDbDrawingFileAccess::completeDefaultDrawing(AcDbDatabase& db) {
  if (db.namedObjectsDictionary_.isNull()) {
    auto* named = new AcDbDictionary();
    if (db.addAcDbObject(db.namedObjectsDictionary_, named) == Acad::eOk) {
      named->close();
    } else {
      delete named;
    }
  }
  AcDbObjectId continuous;
  // Linetypes come before layers because a new layer "0" needs the id of CONTINUOUS. If this table
  // cannot be had, `continuous` stays null.
  if (auto* linetypes = openOrMakeTable<AcDbLinetypeTable>(db, db.linetypeTable_)) {
    recordOrAdd<AcDbLinetypeTableRecord>(linetypes, L"BYBLOCK", kAsItIs);
    recordOrAdd<AcDbLinetypeTableRecord>(linetypes, L"BYLAYER", kAsItIs);
    continuous = recordOrAdd<AcDbLinetypeTableRecord>(
        linetypes, L"CONTINUOUS", [](AcDbLinetypeTableRecord& r) { r.setAsciiDescription(L"Solid line"); });
    linetypes->close();
  }
  if (auto* layers = openOrMakeTable<AcDbLayerTable>(db, db.layerTable_)) {
    recordOrAdd<AcDbLayerTableRecord>(layers, L"0", [&](AcDbLayerTableRecord& r) {
      r.setColorIndex(7);
      r.setLinetypeObjectId(continuous);
    });
    layers->close();
  }
  if (auto* styles = openOrMakeTable<AcDbTextStyleTable>(db, db.textStyleTable_)) {
    recordOrAdd<AcDbTextStyleTableRecord>(styles, L"STANDARD", [](AcDbTextStyleTableRecord& r) { r.setFileName(L"txt"); });
    styles->close();
  }
  if (auto* viewports = openOrMakeTable<AcDbViewportTable>(db, db.viewportTable_)) {
    recordOrAdd<AcDbViewportTableRecord>(viewports, L"*Active", kAsItIs);
    viewports->close();
  }
  if (auto* blocks = openOrMakeTable<AcDbBlockTable>(db, db.blockTable_)) {
    recordOrAdd<AcDbBlockTableRecord>(blocks, L"*Model_Space", kAsItIs);
    recordOrAdd<AcDbBlockTableRecord>(blocks, L"*Paper_Space", kAsItIs);
    blocks->close();
  }
  findWellKnownRecords(db);
}

const std::vector<AcDbObjectId>& AcDbDrawingFileAccess::blockEntities(const AcDbBlockTableRecord& record) {
  return record.entities_;
}

std::vector<AcDbObjectId> AcDbDrawingFileAccess::liveBlockEntities(const AcDbBlockTableRecord& record) {
  const std::vector<AcDbObjectId>& all = record.entities_;
  // Counted first so that the copy is allocated once: five entries with two erased reserve room
  // for three.
  const auto live = static_cast<std::size_t>(
      std::count_if(all.begin(), all.end(), [](const AcDbObjectId& id) { return !id.isErased(); }));
  std::vector<AcDbObjectId> ids;
  ids.reserve(live);
  for (const AcDbObjectId& id : all) {
    if (!id.isErased()) ids.push_back(id);
  }
  return ids;
}

void AcDbDrawingFileAccess::discardResident(AcDbObject* object) {
  // Fetched before the object's residence is forgotten, as it is needed afterwards to free the
  // handle.
  AcDbStub* stub = AcDbHostAccess::stub(object);
  AcDbHostAccess::forgetResidence(object);
  if (stub != nullptr) stub->detach();
  delete object;
}
