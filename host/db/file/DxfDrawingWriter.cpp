// Writes a database as DXF text: the sections in the order of DrawingFiles.h, straight to the
// stream through a bounded buffer. The HEADER's $HANDSEED counts the handles the file's own
// records (BLOCK, ENDBLK, VERTEX, SEQEND) take and CLASSES counts each listed class's
// records (by class: several classes may share a DXF name, each listed), so a plan made
// first walks what will be written and counts both: only the objects of listed classes are
// opened for it, and old-style polylines, whose vertex records are counted by writing them
// once to nowhere.
//
// - DXF leaves erased objects out and writes links to them as handle 0. An entity's owner (330) is the block record
//   whose entity list holds it. Group 67 and the head groups (5, 330, 102 groups, 360) are the reader's; each object
//   reads the rest through dxfIn (its class's fields, then the extended data, 1000-1071) and is written through
//   dxfOut. The APPID table is read and written (between STYLE and BLOCK_RECORD).
#include <algorithm>
#include <cwchar>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <ostream>
#include <utility>
#include <vector>

#include "base/TextCodec.h"
#include "base/detail/AcDbStub.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/ObjectSideData.h"
#include "db/detail/CachedCast.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/ClassNames.h"
#include "db/file/detail/DxfClassChoice.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/DxfTextOut.h"
#include "db/file/detail/ProxyDxfHead.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

// One CLASSES entry.
struct ClassEntry {
  std::wstring dxfName, className, appName;
  Adesk::Int32 proxyFlags = 0;
  bool wasProxy = false;
  bool isEntity = false;
  Adesk::Int32 instances = 0;
};

// The casts the writer asks of every object, each with its own cache.
struct WriterCasts {
  cadhost::db::detail::CastCache<const AcDbEntity> entity;
  cadhost::db::detail::CastCache<const AcDbSymbolTable> table;
  cadhost::db::detail::CastCache<const AcDbSymbolTableRecord> record;
  cadhost::db::detail::CastCache<const AcDbProxyEntity> proxyEntity;
  cadhost::db::detail::CastCache<const AcDbProxyObject> proxyObject;
};

const ProxyRecord* proxyRecordOf(const AcDbObject* object, bool& isEntity, WriterCasts& casts) {
  if (const auto* p = casts.proxyEntity.cast(object)) {
    isEntity = true;
    return &p->record();
  }
  if (const auto* p = casts.proxyObject.cast(object)) {
    isEntity = false;
    return &p->record();
  }
  return nullptr;
}

// Opens for read; an object another opener holds for write is borrowed with a notify open
// (the writer only reads it).
AcDbObject* openToWrite(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) == Acad::eOk) return object;
  if (acdbOpenObject(object, id, AcDb::kForNotify) == Acad::eOk) return object;
  return nullptr;
}

// Asks for the object of ids[at] ahead of its turn (objects lie all over the heap); nothing
// past the end or for a null id.
void prefetchObject(const std::vector<AcDbObjectId>& ids, std::size_t at) {
  if (at >= ids.size()) return;
  if (const AcDbStub* stub = ids[at].stub()) __builtin_prefetch(stub->object());
}

class DxfDrawingWriter {
 public:
  DxfDrawingWriter(AcDbDatabase& db, std::ostream& stream) : db_(db), output_(&stream), out_(output_, &db) {}

  Acad::ErrorStatus write(std::wstring& error) {
    savedGraphics_.drawBeforeWriting();
    listEntities();
    collectClasses();
    plan();
    // The file's own records are numbered from the seed on, in the room the database keeps
    // above it (AcDbDatabase::kHandleRoom); a drawing that left too little is not written.
    if (fileHandles_ > ~Adesk::UInt64{0} - db_.handseed().value()) {
      error = L"writing the drawing: no handles are left above the seed for the file's own records";
      return Acad::eOutOfMemory;
    }
    writeHeader(out_);
    writeClasses(out_);
    out_.setFileHandleSeed(db_.handseed().value());
    writeTables();
    writeBlocks();
    writeEntities();
    writeObjects();
    if (out_.filerStatus() != Acad::eOk) {
      error = std::wstring(L"writing the drawing: ") + out_.errorMessage();
      return out_.filerStatus();
    }
    out_.group(0, "EOF");
    if (!output_.flush()) {
      error = L"the output stream failed";
      return Acad::eFilerError;
    }
    return Acad::eOk;
  }

 private:
  // ---- CLASSES ----

  void collectClasses() {
    for (const AcRxClass* cls : names_.customClasses()) {
      addClass({cls->dxfName(), cls->name(), cls->appName(), cls->proxyFlags(), false,
                cls->isDerivedFrom(AcDbEntity::desc()), 0});
    }
    // The classes of proxies, as their files named them: of those whose records are written
    // (an erased proxy, or a proxy entity in no entity list written, is not), so that each
    // entry names the class of a record the file holds and reads back.
    std::vector<ProxyClass> proxies;
    bool proxyEntities = false;
    const std::vector<AcDbObjectId> ids = AcDbDrawingFileAccess::allIds(db_);
    constexpr std::size_t kAhead = 16;  // objects lie all over the heap: ask for them early
    for (std::size_t i = 0; i < ids.size(); ++i) {
      prefetchObject(ids, i + kAhead);
      const AcDbObjectId& id = ids[i];
      const AcDbObject* object = id.stub()->object();
      if (object == nullptr) continue;
      // The same pass picks the records of OBJECTS: whatever is no entity, table or table record.
      if (casts_.entity.cast(object) == nullptr && casts_.table.cast(object) == nullptr &&
          casts_.record.cast(object) == nullptr) {
        plainObjects_.push_back(id);
      }
      bool isEntity = false;
      const ProxyRecord* record = proxyRecordOf(object, isEntity, casts_);
      if (mayCount(object, record)) mayCount_.insert(id.stub());
      if (record == nullptr || record->dxfName.empty() || names_.isBuiltIn(record->dxfName) || object->isErased()) {
        continue;
      }
      proxies.push_back({id.stub(), record, isEntity, record->className, record->appName, record->proxyFlags});
      proxyEntities = proxyEntities || isEntity;
    }
    if (proxyEntities) {
      for (const auto& [recordId, entities] : entityLists_) {
        for (const AcDbObjectId& id : entities) listedEntities_.insert(id.stub());
      }
    }
    // A proxy kept from DXF reads back as the class its name and markers pick among the
    // entries written (readBackEntry), which may be another than the one it was read as (its
    // file's entry of a damaged class name, a LAYOUT CLASSES did not list): the entries are
    // listed again as the records will read back, until they read back as listed, so that the
    // file read again lists them in the same order. (A drawing this program wrote reads back
    // as listed at once.)
    const std::size_t customEntries = classes_.size();
    listProxyClasses(proxies);
    for (int round = 0; round < kListingRounds && seeAsReadBack(proxies); ++round) {
      keepFirstEntries(customEntries);
      listProxyClasses(proxies);
    }
    std::map<std::wstring, Adesk::Int32> numbers;
    for (std::size_t i = 0; i < classes_.size(); ++i) numbers[classes_[i].className] = static_cast<Adesk::Int32>(500 + i);
    out_.setClassNumbers(std::move(numbers));
  }

  // A proxy whose class CLASSES may list, with the class it is listed as: its own, or the
  // one its record reads back as from the file being written.
  struct ProxyClass {
    const AcDbStub* stub;
    const ProxyRecord* record;
    bool isEntity;
    std::wstring className, appName;
    Adesk::Int32 proxyFlags = 0;
  };

  // How often the entries are listed again as the records read back; each round can only
  // move records to entries that stand, so the first round or two settle them.
  static constexpr int kListingRounds = 4;

  // A DXF name is listed once per class its records carry, in the order the records come
  // (by handle): those that carry their class's subclass marker first, then the others,
  // each of which gets an entry only when no other class of its name has one (it reads back
  // as that class, whatever the order of the records).
  void listProxyClasses(const std::vector<ProxyClass>& proxies) {
    for (const bool markerless : {false, true}) {
      for (const ProxyClass& proxy : proxies) {
        if (proxy.isEntity && listedEntities_.count(proxy.stub) == 0) continue;
        const ProxyRecord& record = *proxy.record;
        const bool readBackByName = record.form == ProxyRecord::Form::kDxf && !carriesClassMarker(record, proxy.className);
        if (readBackByName != markerless) continue;
        if (readBackByName && dxfNameIndex_.count(record.dxfName) != 0) continue;
        // A class is listed once per DXF name its records carry; proxies of no class name (their
        // file listed none) share one entry, under the first name met.
        const bool listedAlready = proxy.className.empty() ? classIndex_.count(proxy.className) != 0
                                                           : entryOf(proxy.className, record.dxfName) != nullptr;
        if (!listedAlready) {
          addClass({record.dxfName, proxy.className, proxy.appName, proxy.proxyFlags, true, proxy.isEntity, 0});
        }
      }
    }
  }

  // Each proxy kept from DXF takes the class of the entry its record reads back as; false
  // when every one already had it.
  bool seeAsReadBack(std::vector<ProxyClass>& proxies) {
    bool changed = false;
    for (ProxyClass& proxy : proxies) {
      if (proxy.record->form != ProxyRecord::Form::kDxf) continue;
      const ClassEntry* entry = readBackEntry(*proxy.record);
      if (entry == nullptr || (entry->className == proxy.className && entry->appName == proxy.appName &&
                               entry->proxyFlags == proxy.proxyFlags)) {
        continue;
      }
      proxy.className = entry->className;
      proxy.appName = entry->appName;
      proxy.proxyFlags = entry->proxyFlags;
      changed = true;
    }
    return changed;
  }

  // Only the first entries stay (the registered classes), to list the proxies' anew.
  void keepFirstEntries(std::size_t count) {
    std::vector<ClassEntry> kept(classes_.begin(), classes_.begin() + static_cast<std::ptrdiff_t>(count));
    classes_.clear();
    candidates_.clear();
    classIndex_.clear();
    dxfNameIndex_.clear();
    for (ClassEntry& entry : kept) addClass(std::move(entry));
  }

  // Whether a proxy's DXF groups hold a subclass marker of the class name.
  static bool carriesClassMarker(const ProxyRecord& record, const std::wstring& className) {
    const std::string marker = cadhost::base::toUtf8(className, cadhost::base::Utf8Form::kKeepSurrogates);
    return std::any_of(record.groups.begin(), record.groups.end(),
                       [&](const DxfRawGroup& g) { return g.code == 100 && g.value == marker; });
  }

  // The entry a proxy's DXF record reads back as, as the reader finds it: the one entry of
  // its DXF name, or among several the one its subclass markers pick (chooseClassCandidate:
  // a registered class by the markers its objects write, another by its class name); null
  // when none lists the name.
  const ClassEntry* readBackEntry(const ProxyRecord& record) {
    const auto named = dxfNameIndex_.find(record.dxfName);
    if (named == dxfNameIndex_.end()) return nullptr;
    const std::vector<std::size_t>& entries = named->second;
    if (entries.size() == 1) return &classes_[entries.front()];
    const auto [candidates, fresh] = candidates_.try_emplace(record.dxfName);
    if (fresh) {
      for (const std::size_t i : entries) candidates->second.push_back({nullptr, nullptr, markersOf(classes_[i])});
    }
    recordMarkers_.clear();
    for (const DxfRawGroup& g : record.groups) {
      if (g.code == 100) recordMarkers_.emplace_back(g.value);
    }
    return &classes_[entries[chooseClassCandidate(candidates->second, recordMarkers_)]];
  }

  // The subclass markers the records of an entry's class carry: those a registered class's
  // objects write, else its class name.
  std::vector<std::string> markersOf(const ClassEntry& entry) {
    if (const AcRxClass* cls = ClassNames::byClassName(entry.className)) return subclassMarkersOf(*cls, &db_);
    return {cadhost::base::toUtf8(entry.className, cadhost::base::Utf8Form::kKeepSurrogates)};
  }

  // The entry listing the class under the name. A class has one entry per DXF name its
  // records carry: a reader finds a record's class by the record's name, so proxies of one
  // class under two names (a damaged file) are each listed under their own.
  const ClassEntry* entryOf(std::wstring_view className, std::wstring_view dxfName) const {
    const auto it = classIndex_.find(className);
    if (it == classIndex_.end()) return nullptr;
    for (const std::size_t i : it->second) {
      if (classes_[i].dxfName == dxfName) return &classes_[i];
    }
    return nullptr;
  }

  void addClass(ClassEntry entry) {
    candidates_.clear();  // (they follow the entries)
    classIndex_[entry.className].push_back(classes_.size());
    dxfNameIndex_[entry.dxfName].push_back(classes_.size());
    classes_.push_back(std::move(entry));
  }

  // ---- the plan ----

  // Whether the object's record may count in the plan: it carries a name that is not built
  // in (CLASSES may list it) or it is an old-style polyline. Decided by class, the proxies
  // of DXF records by the name they keep.
  bool mayCount(const AcDbObject* object, const ProxyRecord* record) {
    if (record != nullptr && record->form == ProxyRecord::Form::kDxf) return !names_.isBuiltIn(record->dxfName);
    const auto [verdict, fresh] = classMayCount_.try_emplace(object->isA(), false);
    if (fresh) {
      const std::wstring_view name = dxfNameOf(object);
      verdict->second = !names_.isBuiltIn(name) || name == L"POLYLINE";
    }
    return verdict->second;
  }

  // The entities of each block record written, in file order (before CLASSES is collected:
  // a proxy entity's class is listed only when its record is written).
  void listEntities() {
    using Root = AcDbDrawingFileAccess::Root;
    const std::vector<AcDbObjectId> blocks = liveTableRecords(AcDbDrawingFileAccess::root(db_, Root::kBlockTable));
    fileHandles_ = 2 * blocks.size();  // BLOCK and ENDBLK
    for (const AcDbObjectId& id : blocks) {
      if (id != db_.modelSpaceId() && id != db_.paperSpaceId()) listEntities(id, /*paperSpace=*/false);
    }
    if (!db_.modelSpaceId().isNull()) listEntities(db_.modelSpaceId(), /*paperSpace=*/false);
    if (!db_.paperSpaceId().isNull()) listEntities(db_.paperSpaceId(), /*paperSpace=*/true);
  }

  void listEntities(AcDbObjectId recordId, bool paperSpace) {
    entityLists_[recordId] = blockEntities(recordId);
    plannedLists_.push_back({recordId, paperSpace});
  }

  void plan() {
    using Root = AcDbDrawingFileAccess::Root;
    for (const auto& [recordId, paperSpace] : plannedLists_) {
      for (const AcDbObjectId& id : entityLists_[recordId]) planRecord(id, /*entity=*/true, paperSpace);
    }
    const AcDbObjectId rootDictionary = AcDbDrawingFileAccess::root(db_, Root::kNamedObjects);
    if (!rootDictionary.isNull()) planRecord(rootDictionary, /*entity=*/false, /*paperSpace=*/false);
    for (const AcDbObjectId& id : plainObjects_) {
      if (id != rootDictionary && !id.isErased()) planRecord(id, /*entity=*/false, /*paperSpace=*/false);
    }
  }

  // The name the object's record will carry, known without opening it; whether it is a
  // proxy's groups written as they stood.
  std::wstring_view recordName(const AcDbObject* object, bool& verbatim) {
    bool isEntity = false;
    const ProxyRecord* record = proxyRecordOf(object, isEntity, casts_);
    verbatim = record != nullptr && record->form == ProxyRecord::Form::kDxf;
    return verbatim ? std::wstring_view(record->dxfName) : std::wstring_view(dxfNameOf(object));
  }

  // The CLASSES entry the object's record counts in, by its class (several classes may
  // share a DXF name): a proxy's groups by the entry they read back as.
  const ClassEntry* listedClassOf(const AcDbObject* object, std::wstring_view name, bool verbatim) {
    if (verbatim) {
      bool isEntity = false;
      return readBackEntry(*proxyRecordOf(object, isEntity, casts_));
    }
    return entryOf(object->isA()->name(), name);
  }

  // Counts what the record of the object will add to CLASSES and to the file's handles, the
  // object opened as the writing will open it, and only when it adds anything.
  void planRecord(AcDbObjectId id, bool entity, bool paperSpace) {
    if (mayCount_.count(id.stub()) == 0) return;  // (decided without touching the object again)
    const AcDbObject* resident = id.stub()->object();
    if (resident == nullptr) return;
    bool verbatim = false;
    const std::wstring_view name = recordName(resident, verbatim);
    const ClassEntry* listed = listedClassOf(resident, name, verbatim);
    const bool polyline = entity && !verbatim && name == L"POLYLINE";
    if (listed == nullptr && !polyline) return;
    AcDbObject* object = openToWrite(id);
    if (object == nullptr) return;
    if (listed != nullptr) ++classes_[static_cast<std::size_t>(listed - classes_.data())].instances;
    if (polyline) fileHandles_ += vertexRecords(object, paperSpace);
    object->close();
  }

  // The VERTEX and SEQEND records of an old-style polyline: its record written to nowhere.
  Adesk::UInt64 vertexRecords(const AcDbObject* polyline, bool paperSpace) {
    if (dryRun_ == nullptr) {
      dryOutput_ = std::make_unique<BoundedOutput>(nullptr);
      dryRun_ = std::make_unique<DxfTextOut>(*dryOutput_, &db_);
    }
    dryRun_->setFileHandleSeed(0);
    dryRun_->beginEntity(L"POLYLINE", polyline->objectId().handle(), polyline->ownerId(), paperSpace);
    polyline->dxfOutFields(dryRun_.get());
    dryRun_->endRecord();
    return dryRun_->fileHandleSeed();
  }

  void writeClasses(DxfTextOut& out) {
    out.group(0, "SECTION");
    out.group(2, "CLASSES");
    for (const ClassEntry& c : classes_) {
      out.group(0, "CLASS");
      // The name whole, as the records of the class carry it in their group 0 (a proxy's as
      // it stood in its file, control characters and all): so the entry reads back with it;
      // the class and application names whole too (a NUL as "^@").
      out.writeRawGroup(1, cadhost::base::toUtf8(c.dxfName, cadhost::base::Utf8Form::kKeepSurrogates));
      out.writeWholeText(2, c.className);
      out.writeWholeText(3, c.appName);
      out.writeInt32(static_cast<AcDb::DxfCode>(90), c.proxyFlags);
      out.writeInt32(static_cast<AcDb::DxfCode>(91), c.instances);
      out.writeInt8(static_cast<AcDb::DxfCode>(280), c.wasProxy ? 1 : 0);
      out.writeInt8(static_cast<AcDb::DxfCode>(281), c.isEntity ? 1 : 0);
    }
    out.group(0, "ENDSEC");
  }

  // ---- HEADER ----

  void writeHeader(DxfTextOut& out) {
    using cadhost::db::detail::symbolRecordName;
    const AcDbDrawingFileAccess::Header h = AcDbDrawingFileAccess::header(db_);
    auto var = [&out](const char* name) { out.group(9, name); };
    // A header variable names a live record of its table; one that names none (a damaged
    // file's: no record, an erased one, or a record of another table) names the record the
    // DXF reader takes in its place, as the drawing spells it, so that the name reads back as
    // the record it names.
    auto nameOr = [](AcDbObjectId id, AcDbObjectId table, AcDbObjectId fallback, const wchar_t* lastResort) {
      const AcDbObject* record = id.isNull() ? nullptr : id.stub()->object();
      std::wstring name = record != nullptr && !record->isErased() && record->ownerId() == table ? symbolRecordName(id)
                                                                                                 : std::wstring();
      if (name.empty()) name = symbolRecordName(fallback);
      return name.empty() ? std::wstring(lastResort) : name;
    };
    using cadhost::db::detail::findSymbolRecord;
    const AcDbObjectId styles = db_.textStyleTableId();
    out.group(0, "SECTION");
    out.group(2, "HEADER");
    var("$ACADVER");
    out.group(1, "AC1021");
    var("$DWGCODEPAGE");
    out.group(3, "ANSI_1252");
    var("$HANDSEED");  // the seed after the file's own records took their handles
    out.writeAcDbHandle(static_cast<AcDb::DxfCode>(5), AcDbHandle(db_.handseed().value() + fileHandles_));
    var("$CLAYER");
    out.writeString(static_cast<AcDb::DxfCode>(8), nameOr(h.clayer, db_.layerTableId(), db_.layerZero(), L"0").c_str());
    var("$CELTYPE");
    out.writeString(static_cast<AcDb::DxfCode>(6), nameOr(h.celtype, db_.linetypeTableId(), db_.byLayerLinetype(), L"BYLAYER").c_str());
    var("$TEXTSTYLE");
    out.writeString(static_cast<AcDb::DxfCode>(7), nameOr(h.textstyle, styles, findSymbolRecord(styles, L"STANDARD"), L"STANDARD").c_str());
    var("$TILEMODE");
    out.writeInt16(static_cast<AcDb::DxfCode>(70), h.tilemode ? 1 : 0);
    var("$ISOLINES");
    out.writeInt16(static_cast<AcDb::DxfCode>(70), h.isolines);
    var("$UCSORG");
    out.writePoint3d(static_cast<AcDb::DxfCode>(10), h.ucsOrigin);
    var("$UCSXDIR");
    out.writeVector3d(static_cast<AcDb::DxfCode>(10), h.ucsXDir);
    var("$UCSYDIR");
    out.writeVector3d(static_cast<AcDb::DxfCode>(10), h.ucsYDir);
    out.group(0, "ENDSEC");
  }

  // ---- TABLES ----

  void writeTables() {
    out_.group(0, "SECTION");
    out_.group(2, "TABLES");
    using Root = AcDbDrawingFileAccess::Root;
    for (const DxfTable& table : kDxfTables) {
      const bool appids = table.root == Root::kRegAppTable;
      const bool blocks = table.root == Root::kBlockTable;
      // The tables kept whole go where other software puts them: VIEW and UCS before APPID,
      // DIMSTYLE (and any other) after it.
      if (appids) writeKeptTables(/*beforeAppIds=*/true);
      if (blocks) writeKeptTables(/*beforeAppIds=*/false);
      writeTable(appids ? db_.regAppTableId() : AcDbDrawingFileAccess::root(db_, table.root),
                 table.recordClass()->dxfName());
    }
    out_.group(0, "ENDSEC");
  }

  void writeKeptTables(bool beforeAppIds) {
    for (const cadhost::db::detail::KeptDxfTable& table : AcDbDrawingFileAccess::keptDxfTables(db_)) {
      const bool early = table.name == "VIEW" || table.name == "UCS";
      if (early != beforeAppIds) continue;
      for (const cadhost::db::detail::KeptDxfGroup& g : table.groups) out_.writeRawGroup(g.code, g.value);
      out_.group(0, "ENDTAB");
    }
  }

  void writeTable(AcDbObjectId tableId, const wchar_t* recordName) {
    if (tableId.isNull()) return;
    AcDbObject* table = openToWrite(tableId);
    if (table == nullptr) return;
    out_.group(0, "TABLE");
    out_.writeString(static_cast<AcDb::DxfCode>(2), recordName);
    out_.writeAcDbHandle(static_cast<AcDb::DxfCode>(5), tableId.handle());
    out_.writeObjectId(AcDb::kDxfSoftPointerId, table->ownerId());
    table->dxfOut(&out_);
    table->close();
    // A record's owner (330) is the table whose list holds it, whatever the record names (a
    // damaged binary record may name another object; the reader takes the table).
    for (const AcDbObjectId& id : liveTableRecords(tableId)) {
      AcDbObject* record = openToWrite(id);
      if (record == nullptr) continue;
      out_.beginRecord(recordName, id.handle(), tableId, /*writeOwner=*/true, record->extensionDictionary());
      record->dxfOut(&out_);
      out_.endRecord();
      record->close();
    }
    out_.group(0, "ENDTAB");
  }

  // ---- BLOCKS and ENTITIES ----

  std::vector<AcDbObjectId> blockEntities(AcDbObjectId recordId) {
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, recordId, AcDb::kForRead) != Acad::eOk &&
        acdbOpenObject(record, recordId, AcDb::kForNotify) != Acad::eOk) {
      return {};
    }
    std::vector<AcDbObjectId> ids = AcDbDrawingFileAccess::liveBlockEntities(*record);
    record->close();
    return ids;
  }

  void writeBlocks() {
    using Root = AcDbDrawingFileAccess::Root;
    out_.group(0, "SECTION");
    out_.group(2, "BLOCKS");
    for (const AcDbObjectId& id : liveTableRecords(AcDbDrawingFileAccess::root(db_, Root::kBlockTable))) {
      const std::wstring name = cadhost::db::detail::symbolRecordName(id);
      const bool layout = id == db_.modelSpaceId() || id == db_.paperSpaceId();
      const std::string nameLine = escapedName(name);
      out_.group(0, "BLOCK");
      out_.writeAcDbHandle(static_cast<AcDb::DxfCode>(5), AcDbHandle(out_.takeFileHandle()));
      out_.writeObjectId(AcDb::kDxfSoftPointerId, id);
      out_.group(100, "AcDbEntity");
      if (id == db_.paperSpaceId()) out_.group(67, "1");
      out_.group(8, "0");
      out_.group(100, "AcDbBlockBegin");
      out_.group(2, nameLine);
      writeBlockBase(id);
      out_.group(3, nameLine);
      out_.group(1, "");
      if (!layout) writeEntityList(id, /*paperSpace=*/false);
      out_.group(0, "ENDBLK");
      out_.writeAcDbHandle(static_cast<AcDb::DxfCode>(5), AcDbHandle(out_.takeFileHandle()));
      out_.writeObjectId(AcDb::kDxfSoftPointerId, id);
      out_.group(100, "AcDbEntity");
      if (id == db_.paperSpaceId()) out_.group(67, "1");
      out_.group(8, "0");
      out_.group(100, "AcDbBlockEnd");
    }
    out_.group(0, "ENDSEC");
  }

  // The BLOCK record's flags (70) and base point (10), as its block record keeps them.
  void writeBlockBase(AcDbObjectId recordId) {
    Adesk::Int16 flags = 0;
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, recordId, AcDb::kForRead) == Acad::eOk ||
        acdbOpenObject(record, recordId, AcDb::kForNotify) == Acad::eOk) {
      flags = AcDbDrawingFileAccess::blockFlags(*record);
      origin = record->origin();
      record->close();
    }
    out_.writeInt16(static_cast<AcDb::DxfCode>(70), flags);
    out_.writePoint3d(AcDb::kDxfXCoord, origin);
  }

  static std::string escapedName(const std::wstring& name) {
    std::string line;
    appendDxfText(line, name.c_str());
    return line;
  }

  void writeEntities() {
    out_.group(0, "SECTION");
    out_.group(2, "ENTITIES");
    if (!db_.modelSpaceId().isNull()) writeEntityList(db_.modelSpaceId(), /*paperSpace=*/false);
    if (!db_.paperSpaceId().isNull()) writeEntityList(db_.paperSpaceId(), /*paperSpace=*/true);
    out_.group(0, "ENDSEC");
  }

  void writeEntityList(AcDbObjectId recordId, bool paperSpace) {
    const std::vector<AcDbObjectId>& ids = entityLists_[recordId];
    constexpr std::size_t kAhead = 8;  // the next entities are asked for while this one is written
    for (std::size_t i = 0; i < ids.size(); ++i) {
      prefetchObject(ids, i + kAhead);
      const AcDbObjectId& id = ids[i];
      AcDbObject* object = openToWrite(id);
      if (object == nullptr) continue;
      if (!writeProxyVerbatim(object, recordId)) writeEntity(object, recordId, paperSpace);
      object->close();
    }
  }

  // An entity's record: its fields (with its proxy graphics in its AcDbEntity part when its
  // class is not the host's own), the groups kept for its class and its extended data
  // (dxfOut); an old-style polyline's kept groups and extended data go before its first
  // VERTEX record, where other software has them.
  // Its owner (330) is the block record whose list holds it, whatever the entity names (a
  // damaged binary record may name another object, which no reader takes as an owner).
  void writeEntity(AcDbObject* object, AcDbObjectId recordId, bool paperSpace) {
    const wchar_t* name = dxfNameOf(object);
    const std::vector<std::uint8_t>* graphics = savedGraphics_.recorded(object);
    out_.beginEntity(name, object->objectId().handle(), recordId, paperSpace, object->extensionDictionary());
    out_.setEntityGraphics(graphics);
    if (std::wcscmp(name, L"POLYLINE") == 0) {
      out_.setPolylineTail([this, object] { AcDbHostAccess::dxfOutKeptGroupsAndXData(object, &out_); });
      object->dxfOutFields(&out_);
    } else {
      writeFieldsKeptGroupsAndXData(object);
    }
    out_.endRecord();
  }

  // What dxfOut writes, with the kept groups before an embedded object when the record has
  // one: after it, the embedded object's reader would take them as its own.
  void writeFieldsKeptGroupsAndXData(const AcDbObject* object) {
    out_.setEmbeddedObjectHead([this, object] { AcDbHostAccess::dxfOutKeptGroups(object, &out_); });
    object->dxfOutFields(&out_);
    out_.writeEmbeddedObjectHead();
    AcDbHostAccess::dxfOutXData(object, &out_);
  }

  // A proxy that came from DXF writes its groups as they stood, its head naming its handle and
  // its owner (`owner`; a copy keeps its source's head); graphics an earlier build wrote in the
  // host's own block go in the DXF form instead, where they stood in its AcDbEntity part.
  bool writeProxyVerbatim(const AcDbObject* object, AcDbObjectId owner) {
    bool isEntity = false;
    const ProxyRecord* record = proxyRecordOf(object, isEntity, casts_);
    if (record == nullptr || record->form != ProxyRecord::Form::kDxf) return false;
    const std::optional<std::vector<DxfRawGroup>> named =
        dxfGroupsNaming(record->groups, object->objectId().handle().value(), owner.handle().value());
    const bool translated = isEntity && isHostGraphicsBlock(record->graphics);
    bool inEntityPart = false, graphicsWritten = false;
    for (const DxfRawGroup& g : named ? *named : record->groups) {
      if (g.code == 100 || g.code == AcDb::kDxfEmbeddedObjectStart) {
        inEntityPart = g.code == 100 && g.value == "AcDbEntity";
      }
      if (translated && inEntityPart && (g.code == 92 || g.code == 160 || g.code == 310)) {
        if (!graphicsWritten) writeGraphicsGroups(&out_, record->graphics);
        graphicsWritten = true;
        continue;
      }
      out_.writeRawGroup(g.code, g.value);
    }
    return true;
  }

  static const wchar_t* dxfNameOf(const AcDbObject* object) {
    const AcRxClass* cls = object->isA();
    if (cls == nullptr) return L"UNKNOWN";
    if (cls->dxfName()[0] != 0) return cls->dxfName();
    return cls->name();
  }

  // ---- OBJECTS ----

  void writeObjects() {
    using Root = AcDbDrawingFileAccess::Root;
    out_.group(0, "SECTION");
    out_.group(2, "OBJECTS");
    const AcDbObjectId rootDictionary = AcDbDrawingFileAccess::root(db_, Root::kNamedObjects);
    if (!rootDictionary.isNull()) writeObject(rootDictionary);
    for (const AcDbObjectId& id : plainObjects_) {
      if (id == rootDictionary || id.isErased()) continue;
      writeObject(id);
    }
    out_.group(0, "ENDSEC");
  }

  void writeObject(AcDbObjectId id) {
    AcDbObject* object = openToWrite(id);
    if (object == nullptr) return;
    if (!writeProxyVerbatim(object, object->ownerId())) {
      out_.beginRecord(dxfNameOf(object), id.handle(), object->ownerId(), /*writeOwner=*/true,
                       object->extensionDictionary());
      writeFieldsKeptGroupsAndXData(object);
      out_.endRecord();
    }
    object->close();
  }

  AcDbDatabase& db_;
  BoundedOutput output_;
  DxfTextOut out_;
  const ClassNames names_;
  // The plan: the entities of each block record in file order, the handles the file's own
  // records take, and a filer that writes to nowhere.
  std::map<AcDbObjectId, std::vector<AcDbObjectId>> entityLists_;
  std::vector<std::pair<AcDbObjectId, bool>> plannedLists_;  // the block records listed, with paper space
  std::unordered_set<const AcDbStub*> mayCount_;
  std::unordered_map<const AcRxClass*, bool> classMayCount_;
  Adesk::UInt64 fileHandles_ = 0;
  std::unique_ptr<BoundedOutput> dryOutput_;
  std::unique_ptr<DxfTextOut> dryRun_;
  std::vector<ClassEntry> classes_;
  std::vector<AcDbObjectId> plainObjects_;  // the records of OBJECTS, in handle order
  WriterCasts casts_;
  SavedGraphics savedGraphics_{db_};  // what entities of classes not the host's own draw for their proxies
  std::map<std::wstring, std::vector<std::size_t>, std::less<>> classIndex_;  // by class name, one per DXF name
  std::map<std::wstring, std::vector<std::size_t>, std::less<>> dxfNameIndex_;  // the classes listed under each name
  std::unordered_set<const AcDbStub*> listedEntities_;  // the entities written, when proxies are among them
  // The classes a record may read back as, by a DXF name several entries list, and the markers
  // of the record asked about.
  std::map<std::wstring, std::vector<ClassCandidate>, std::less<>> candidates_;
  std::vector<std::string_view> recordMarkers_;
};

}  // namespace

Acad::ErrorStatus writeDxfDrawing(AcDbDatabase& db, std::ostream& out, std::wstring& error) {
  return DxfDrawingWriter(db, out).write(error);
}

}  // namespace cadhost::db::file::detail
