// Reads DXF text into a fresh database: the sections of DrawingFiles.h, each record through
// the record pipeline (RecordPipeline.h) with its class found by its DXF name, the record
// filer over its groups as its filer and those groups as what a proxy keeps. The head of a
// record (handle, owner, reactors) is the reader's; handles named before their record comes
// are reserved. Entities join their block record in file order; a POLYLINE takes the VERTEX
// records after it back into its own record. The text comes from a stream in chunks: before
// each record of a section, the chunks of the records already read are given up.
#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "base/TextCodec.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/ClassNames.h"
#include "db/file/detail/ByteWindow.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DxfGroupScanner.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "db/file/detail/RecordPipeline.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;

// A failure: the status and the message, already with its line.
struct ReadFailure {
  Acad::ErrorStatus status;
  std::string message;
};

// Messages are built as UTF-8 and the file's names are UTF-8, in the filers' form.
std::string narrow(const std::wstring& text) {
  return cadhost::base::toUtf8(text, cadhost::base::Utf8Form::kKeepSurrogates);
}
std::wstring widen(std::string_view text) {
  return cadhost::base::fromUtf8(text, cadhost::base::Utf8Form::kKeepSurrogates);
}

class DxfDrawingReader {
 public:
  DxfDrawingReader(std::istream& text, AcDbDatabase& db)
      : scanner_(text), db_(db), in_(&db), textSize_(bytesLeftIn(text).value_or(0)) {}

  Acad::ErrorStatus read(std::wstring& error) {
    std::optional<ReadFailure> failure = readSections();
    if (!failure) failure = finish();
    if (!failure) return Acad::eOk;
    error = widen(failure->message);
    return failure->status;
  }

 private:
  // ---- groups and records ----

  ReadFailure failAt(Acad::ErrorStatus status, std::size_t line, const std::string& message) {
    return {status, "line " + std::to_string(line) + ": " + message};
  }

  // The next group; a damaged or ended file is a failure.
  std::optional<ReadFailure> next(DxfGroup& group, const char* expected) {
    if (scanner_.next(group)) return std::nullopt;
    if (scanner_.failed()) {
      const bool truncated = scanner_.error().find("ends") != std::string::npos;
      return ReadFailure{truncated ? Acad::eEndOfFile : Acad::eInvalidDxfCode, scanner_.error()};
    }
    return ReadFailure{Acad::eEndOfFile, "line " + std::to_string(scanner_.line()) +
                                             ": the file ends where " + expected + " was expected"};
  }

  // Gathers the groups after a record's "0" group up to the next "0" (left unread).
  std::optional<ReadFailure> gatherRecord() {
    record_.clear();
    while (true) {
      // Read in place: no copy of each group.
      DxfGroup& group = record_.emplace_back();
      if (auto f = next(group, "group 0")) {
        record_.pop_back();
        return f;
      }
      if (group.code == 0) {
        record_.pop_back();
        scanner_.pushBack();
        return std::nullopt;
      }
    }
  }

  // The head of a record (before its first subclass marker): 5 or 105 handle, the first
  // 330 owner, 102 groups with what they enclose, 360; the rest goes to body_, except
  // group 67 of the AcDbEntity part (paper space, known from the owner).
  struct Head {
    Adesk::UInt64 handle = 0;
    std::optional<Adesk::UInt64> owner;
    bool paperSpace = false;
  };
  std::optional<ReadFailure> splitRecord(Head& head, std::size_t recordLine) {
    body_.clear();
    graphicsGroups_.clear();
    bool inHead = true;
    bool inEntityPart = false;
    for (std::size_t i = 0; i < record_.size(); ++i) {
      const DxfGroup& g = record_[i];
      if (g.code == 100) {
        inHead = false;
        inEntityPart = g.value == "AcDbEntity";
      }
      if (inHead) {
        if (g.code == 5 || g.code == 105) {
          if (!parseDxfHandle(g.value, head.handle)) return failAt(Acad::eFilerError, g.line, "expected a handle");
          continue;
        }
        if (g.code == 330 && !head.owner) {
          Adesk::UInt64 owner = 0;
          if (!parseDxfHandle(g.value, owner)) return failAt(Acad::eFilerError, g.line, "expected an owner handle");
          head.owner = owner;
          continue;
        }
        if (g.code == 102) {
          while (i + 1 < record_.size() && !(record_[i + 1].code == 102)) ++i;
          if (i + 1 < record_.size()) ++i;
          continue;
        }
        if (g.code == 360) continue;
      }
      if (inEntityPart && graphicsGroups_.take(g)) continue;  // proxy graphics: a proxy's, not a class's
      if (inEntityPart && g.code == 67) {
        std::int64_t value = 0;
        head.paperSpace = parseDxfInteger(g.value, value) && value == 1;
        continue;
      }
      body_.push_back(g);
    }
    if (head.handle == 0) return failAt(Acad::eBadDxfSequence, recordLine, "expected group 5 (the record's handle)");
    return std::nullopt;
  }

  // ---- objects ----

  // The record's side of the pipeline: the record filer over the record's body (its groups
  // after the head), and the record's groups as they stood for a proxy.
  class Source : public RecordSource {
   public:
    Source(DxfDrawingReader& reader, const std::string& dxfName) : reader_(reader), dxfName_(dxfName) {}
    Acad::ErrorStatus readFields(AcDbObject& object) override {
      reader_.in_.reset(&reader_.body_);
      return object.dxfInFields(&reader_.in_);
    }
    bool readToEnd() const override { return reader_.in_.position() >= reader_.body_.size(); }
    ProxyRecord keptRecord() const override {
      ProxyRecord record;
      record.form = ProxyRecord::Form::kDxf;
      record.dxfName = widen(dxfName_);
      record.groups.reserve(reader_.record_.size() + 1);
      record.groups.push_back({0, dxfName_});
      for (const DxfGroup& g : reader_.record_) record.groups.push_back({g.code, std::string(g.value)});
      return record;
    }
    // The common entity properties, when the record has them in the usual place; an object's
    // owner came with the head.
    void readPlatformPart(AcDbObject& proxy, bool entity) override {
      if (!entity) return;
      reader_.in_.reset(&reader_.body_);
      static_cast<AcDbEntity&>(proxy).AcDbEntity::dxfInFields(&reader_.in_);
    }

   private:
    DxfDrawingReader& reader_;
    const std::string& dxfName_;
  };

  static RecordPlace placeOf(const Head& head, AcDbObjectId defaultOwner) {
    return {head.handle, head.owner, defaultOwner};
  }

  // What went wrong with a record the pipeline took (its "0" group was `dxfName` on `line`),
  // in the DXF form's words; nothing when it was read or kept as a proxy.
  std::optional<ReadFailure> failureOf(const RecordOutcome& outcome, const Head& head, const std::string& dxfName,
                                       std::size_t line) {
    using Result = RecordOutcome::Result;
    auto record = [&] { return dxfName + " record (handle " + handleText(head.handle) + "): "; };
    switch (outcome.result) {
      case Result::kHandleTaken:
        return failAt(Acad::eDuplicateKey, line, "handle " + handleText(head.handle) + " is used twice");
      case Result::kReadFailed: {
        const std::wstring message = in_.errorMessage();
        const std::string said = message.empty() ? narrow(acadErrorStatusText(outcome.status)) : trimmedMessage(message);
        return failAt(outcome.status, in_.currentLine() != 0 ? in_.currentLine() : line, record() + said);
      }
      case Result::kNotReadToEnd: {
        const DxfGroup& left = body_[in_.position()];
        return failAt(Acad::eBadDxfSequence, left.line,
                      record() + "group " + std::to_string(left.code) + " is not one its class reads");
      }
      case Result::kRead:
      case Result::kProxy:
      case Result::kMakeMeProxy: break;
    }
    return std::nullopt;
  }

  // A table or a table record: read by its class, never kept as a proxy (null when its reader
  // asks for one).
  std::optional<ReadFailure> readTableObject(const AcRxClass& cls, const Head& head, AcDbObjectId owner,
                                             const std::string& dxfName, std::size_t line, AcDbObject*& result) {
    Source source(*this, dxfName);
    const RecordOutcome outcome = pipeline_.readObject(RecordPipeline::create(cls), placeOf(head, owner), source);
    if (auto f = failureOf(outcome, head, dxfName, line)) return f;
    result = outcome.object;
    return std::nullopt;
  }

  static std::string trimmedMessage(const std::wstring& message) {
    std::string text = narrow(message);
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(text.begin());
    return text;
  }

  static std::string handleText(Adesk::UInt64 handle) { return narrow(AcDbHandle(handle).text()); }

  const AcRxClass* classFor(const std::string& dxfName) {
    if (dxfName == "POLYLINE") {
      for (const DxfGroup& g : body_) {
        if (g.code == 100 && g.value == "AcDb3dPolyline") return ClassNames::byClassName(L"AcDb3dPolyline");
      }
      return ClassNames::byClassName(L"AcDb2dPolyline");
    }
    if (auto cached = classCache_.find(dxfName); cached != classCache_.end()) return cached->second;
    const AcRxClass* cls = lookUpClass(dxfName);
    classCache_.emplace(dxfName, cls);
    return cls;
  }

  // The host's own class of the name first (a file's CLASSES cannot redirect LINE), then the
  // class CLASSES names for it, then an application's class registered with the name.
  const AcRxClass* lookUpClass(const std::string& dxfName) {
    const std::wstring wide = widen(dxfName);
    if (const AcRxClass* cls = names_.builtInClass(wide)) return cls;
    if (auto it = fileClasses_.find(dxfName); it != fileClasses_.end()) {
      if (const AcRxClass* cls = ClassNames::byClassName(it->second.className.c_str())) return cls;
    }
    return names_.customClass(wide);
  }

  // Reads the record just gathered (its "0" group was `dxfName` on `line`).
  std::optional<ReadFailure> readRecord(const std::string& dxfName, std::size_t line, AcDbObjectId defaultOwner,
                                        bool entitySection, AcDbObjectId* readId = nullptr) {
    Head head;
    if (auto f = splitRecord(head, line)) return f;
    if (dxfName == "POLYLINE") {
      if (auto f = gatherVertexes()) return f;
    }
    if (auto f = checkCounts(dxfName)) return f;
    std::vector<std::uint8_t> graphics;
    if (auto damage = graphicsGroups_.decode(graphics)) {
      return failAt(Acad::eBadDxfNumberList, damage->line,
                    dxfName + " record (handle " + handleText(head.handle) + "): " + damage->message);
    }
    AcDbObject* made = nullptr;
    if (const AcRxClass* cls = classFor(dxfName)) {
      made = RecordPipeline::create(*cls);
      if (entitySection && !made->isKindOf(AcDbEntity::desc())) {
        delete made;
        return failAt(Acad::eBadDxfSequence, line, dxfName + " is not an entity");
      }
    }
    const auto fileClass = fileClasses_.find(dxfName);
    Source source(*this, dxfName);
    const RecordOutcome outcome = pipeline_.run(made, placeOf(head, defaultOwner), source,
                                                fileClass != fileClasses_.end() ? &fileClass->second : nullptr,
                                                entitySection);
    if (auto f = failureOf(outcome, head, dxfName, line)) return f;
    AcDbObject* object = outcome.object;
    keepProxyGraphics(object, graphics);
    fillProxyClass(object);
    const AcDbObjectId id = object->objectId();
    // The runtime class answers like a dynamic_cast, without comparing type names.
    if (object->isKindOf(AcDbEntity::desc())) {
      auto* entity = static_cast<AcDbEntity*>(object);
      AcDbObjectId owner = object->ownerId();
      if (owner.isNull() || (head.paperSpace && owner == modelSpace_)) owner = head.paperSpace ? paperSpace_ : defaultOwner;
      AcDbHostAccess::setOwner(entity, owner);
      entityListOf(owner).push_back(id);
    }
    object->close();
    if (readId != nullptr) *readId = id;
    return std::nullopt;
  }

  // The list of a block's entities read so far (records mostly follow each other in one block).
  std::vector<AcDbObjectId>& entityListOf(AcDbObjectId owner) {
    if (lastEntityList_ == nullptr || lastEntityOwner_ != owner) {
      lastEntityList_ = &blockEntities_[owner];
      if (owner == modelSpace_ && lastEntityList_->capacity() == 0) lastEntityList_->reserve(expectedObjects_);
      lastEntityOwner_ = owner;
    }
    return *lastEntityList_;
  }

  // The counts a record states must match what it holds: a damaged count is refused
  // before any reader can size memory by it.
  std::optional<ReadFailure> checkCounts(const std::string& dxfName) {
    if (dxfName != "LWPOLYLINE") return std::nullopt;
    const DxfGroup* countGroup = nullptr;
    std::int64_t vertices = 0;
    for (const DxfGroup& g : body_) {
      if (g.code == 90 && countGroup == nullptr) countGroup = &g;
      if (g.code == 10) ++vertices;
    }
    std::int64_t stated = 0;
    if (countGroup != nullptr && (!parseDxfInteger(countGroup->value, stated) || stated != vertices)) {
      return failAt(Acad::eBadDxfNumberList, countGroup->line,
                    "LWPOLYLINE states " + std::string(countGroup->value) + " vertices (group 90) and holds " +
                        std::to_string(vertices));
    }
    return std::nullopt;
  }

  // A proxy read from an ACAD_PROXY record takes its class data from CLASSES.
  void fillProxyClass(AcDbObject* object) {
    auto fill = [this](auto* proxy) {
      if (proxy == nullptr || !proxy->record().dxfName.empty()) return;
      for (const auto& [dxfName, cls] : fileClasses_) {
        if (cls.className != proxy->record().className) continue;
        ProxyRecord record = proxy->record();
        record.dxfName = cls.dxfName;
        record.appName = cls.appName;
        record.proxyFlags = cls.proxyFlags;
        proxy->setRecord(std::move(record));
        return;
      }
    };
    if (object->isKindOf(AcDbProxyObject::desc())) fill(static_cast<AcDbProxyObject*>(object));
    if (object->isKindOf(AcDbProxyEntity::desc())) fill(static_cast<AcDbProxyEntity*>(object));
  }

  // The VERTEX records after a POLYLINE join its body, each after its vertex subclass
  // marker; SEQEND ends them.
  std::optional<ReadFailure> gatherVertexes() {
    bool threeD = false;
    for (const DxfGroup& g : body_) threeD = threeD || (g.code == 100 && g.value == "AcDb3dPolyline");
    const std::string_view marker = threeD ? "AcDb3dPolylineVertex" : "AcDb2dVertex";
    const std::vector<DxfGroup> polylineRecord = record_;
    DxfGroup group;
    while (true) {
      if (auto f = next(group, "VERTEX or SEQEND")) return f;
      if (group.code != 0 || (group.value != "VERTEX" && group.value != "SEQEND")) {
        return failAt(Acad::eBadDxfSequence, group.line, "expected 0 VERTEX or 0 SEQEND after a POLYLINE");
      }
      const bool end = group.value == "SEQEND";
      if (auto f = gatherRecord()) return f;
      if (end) break;
      body_.push_back({100, marker, group.line});
      bool inVertex = false;
      for (const DxfGroup& g : record_) {
        if (g.code == 100) {
          inVertex = g.value == marker || g.value == "AcDb2dVertex" || g.value == "AcDb3dPolylineVertex";
          continue;
        }
        if (!inVertex) continue;
        if (g.code == 70) continue;  // vertex flags: the polyline's kind says them
        if (threeD && g.code != 10 && g.code != 20 && g.code != 30) continue;
        body_.push_back(g);
      }
    }
    record_ = polylineRecord;
    return std::nullopt;
  }

  // ---- sections ----

  std::optional<ReadFailure> readSections() {
    DxfGroup group;
    while (true) {
      if (auto f = next(group, "0 SECTION or 0 EOF")) return f;
      if (group.code == 0 && group.value == "EOF") return std::nullopt;
      if (group.code != 0 || group.value != "SECTION") {
        return failAt(Acad::eBadDxfSequence, group.line, "expected 0 SECTION or 0 EOF, found group " +
                                                             std::to_string(group.code) + " \"" +
                                                             std::string(group.value.substr(0, 40)) + "\"");
      }
      if (auto f = next(group, "the section name (group 2)")) return f;
      if (group.code != 2) return failAt(Acad::eBadDxfSequence, group.line, "expected group 2 (the section name)");
      const std::string name(group.value);
      std::optional<ReadFailure> f;
      if (name == "HEADER") {
        f = readHeader();
      } else if (name == "CLASSES") {
        f = readClasses();
      } else if (name == "TABLES") {
        f = readTables();
      } else if (name == "BLOCKS") {
        f = readBlocks();
      } else if (name == "ENTITIES") {
        f = readEntities();
      } else if (name == "OBJECTS") {
        f = readObjects();
      } else if (name == "THUMBNAILIMAGE" || name == "ACDSDATA") {
        f = skipSection();
      } else {
        return failAt(Acad::eBadDxfSequence, group.line, "unknown section \"" + name + "\"");
      }
      if (f) return f;
    }
  }

  // The next "0" group of a section: false at ENDSEC.
  // The groups of the records before are no longer used: their text is given up.
  std::optional<ReadFailure> nextRecordName(DxfGroup& group, bool& endOfSection) {
    scanner_.releaseConsumed();
    if (auto f = next(group, "0 ENDSEC")) return f;
    if (group.code != 0) {
      return failAt(Acad::eBadDxfSequence, group.line, "expected group 0, found group " + std::to_string(group.code));
    }
    endOfSection = group.value == "ENDSEC";
    return std::nullopt;
  }

  std::optional<ReadFailure> skipSection() {
    DxfGroup group;
    while (true) {
      scanner_.releaseConsumed();
      if (auto f = next(group, "0 ENDSEC")) return f;
      if (group.code == 0 && group.value == "ENDSEC") return std::nullopt;
    }
  }

  std::optional<ReadFailure> readHeader() {
    DxfGroup group;
    std::string variable;
    while (true) {
      scanner_.releaseConsumed();  // the header's values are kept as copies
      if (auto f = next(group, "0 ENDSEC")) return f;
      if (group.code == 0) {
        if (group.value != "ENDSEC") {
          return failAt(Acad::eBadDxfSequence, group.line, "expected 0 ENDSEC to end the HEADER");
        }
        makeRoomForObjects();
        return std::nullopt;
      }
      if (group.code == 9) {
        variable = std::string(group.value);
        continue;
      }
      if (variable.empty()) return failAt(Acad::eBadDxfSequence, group.line, "expected group 9 (a header variable)");
      header_[variable].push_back({group.code, std::string(group.value), group.line});
    }
  }

  // $HANDSEED bounds the number of the file's objects: room for them is made up front (the
  // handle table and the model space's entity list then do not grow on the way). A seed
  // larger than the text could hold (a record takes more than 16 bytes) is bounded by it; a
  // text of unknown size makes no room.
  void makeRoomForObjects() {
    const auto it = header_.find("$HANDSEED");
    Adesk::UInt64 seed = 0;
    if (it == header_.end() || it->second.empty() || !parseDxfHandle(it->second.front().value, seed)) return;
    expectedObjects_ = static_cast<std::size_t>(std::min<Adesk::UInt64>(seed, textSize_ / 16));
    AcDbDrawingFileAccess::reserveObjects(db_, expectedObjects_);
  }

  std::optional<ReadFailure> readClasses() {
    DxfGroup group;
    bool end = false;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return std::nullopt;
      if (group.value != "CLASS") return failAt(Acad::eBadDxfSequence, group.line, "expected 0 CLASS");
      if (auto f = gatherRecord()) return f;
      std::string dxfName;
      FileClass cls;
      for (const DxfGroup& g : record_) {
        std::int64_t value = 0;
        switch (g.code) {
          case 1: dxfName = std::string(g.value); break;
          case 2: cls.className = dxfWideText(g.value); break;
          case 3: cls.appName = dxfWideText(g.value); break;
          case 90:
            if (!parseDxfInteger(g.value, value)) return failAt(Acad::eFilerError, g.line, "expected an integer");
            cls.proxyFlags = static_cast<Adesk::Int32>(value);
            break;
          case 281:
            if (!parseDxfInteger(g.value, value)) return failAt(Acad::eFilerError, g.line, "expected an integer");
            cls.isEntity = value != 0;
            break;
          default: break;
        }
      }
      if (dxfName.empty()) return failAt(Acad::eBadDxfSequence, group.line, "CLASS without its DXF name (group 1)");
      cls.dxfName = widen(dxfName);
      fileClasses_[dxfName] = cls;
    }
  }

  std::optional<ReadFailure> readTables() {
    DxfGroup group;
    bool end = false;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return std::nullopt;
      if (group.value != "TABLE") return failAt(Acad::eBadDxfSequence, group.line, "expected 0 TABLE");
      if (auto f = readTable(group.line)) return f;
    }
  }

  std::optional<ReadFailure> readTable(std::size_t line) {
    if (auto f = gatherRecord()) return f;
    if (record_.empty() || record_.front().code != 2) {
      return failAt(Acad::eBadDxfSequence, line, "expected group 2 (the table's name) after 0 TABLE");
    }
    const std::string tableName(record_.front().value);
    record_.erase(record_.begin());
    const std::wstring wideName = widen(tableName);
    const DxfTable* kind = nullptr;
    for (const DxfTable& table : kDxfTables) {
      if (wideName == table.recordClass()->dxfName()) kind = &table;
    }
    DxfGroup group;
    if (kind == nullptr) {  // a table the host does not keep (VIEW, UCS, APPID, DIMSTYLE)
      while (true) {
        scanner_.releaseConsumed();
        if (auto f = next(group, "0 ENDTAB")) return f;
        if (group.code == 0 && group.value == "ENDTAB") return std::nullopt;
        if (group.code == 0 && group.value == "ENDSEC") {
          return failAt(Acad::eBadDxfSequence, group.line, "expected 0 ENDTAB before 0 ENDSEC");
        }
      }
    }
    if (!AcDbDrawingFileAccess::root(db_, kind->root).isNull()) {
      return failAt(Acad::eBadDxfSequence, line, "a second " + tableName + " table");
    }
    Head tableHead;
    if (auto f = splitRecord(tableHead, line)) return f;
    AcDbObject* table = nullptr;
    if (auto f = readTableObject(*kind->tableClass(), tableHead, AcDbObjectId(), "TABLE", line, table)) return f;
    if (table == nullptr) return failAt(Acad::eBadDxfSequence, line, "the " + tableName + " table could not be read");
    const AcDbObjectId tableId = table->objectId();
    table->close();
    AcDbDrawingFileAccess::root(db_, kind->root) = tableId;
    std::vector<AcDbObjectId> records;
    bool end = false;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return failAt(Acad::eBadDxfSequence, group.line, "expected 0 ENDTAB before 0 ENDSEC");
      if (group.value == "ENDTAB") break;
      if (group.value != tableName) {
        return failAt(Acad::eBadDxfSequence, group.line,
                      "expected a " + tableName + " record, found " + std::string(group.value));
      }
      const std::size_t recordLine = group.line;
      if (auto f = gatherRecord()) return f;
      Head head;
      if (auto f = splitRecord(head, recordLine)) return f;
      AcDbObject* object = nullptr;
      if (auto f = readTableObject(*kind->recordClass(), head, tableId, tableName, recordLine, object)) return f;
      if (object == nullptr) return failAt(Acad::eBadDxfSequence, recordLine, "a table record cannot be a proxy");
      AcDbHostAccess::setOwner(object, tableId);
      records.push_back(object->objectId());
      if (kind->root == Root::kBlockTable) {
        const std::wstring name = cadhost::db::detail::symbolRecordName(object->objectId());
        if (name == L"*Model_Space") modelSpace_ = object->objectId();
        if (name == L"*Paper_Space") paperSpace_ = object->objectId();
      }
      object->close();
    }
    AcDbDrawingFileAccess::setTableRecords(tableId, records);
    in_.forgetLookups();  // the table's names answer differently now
    return std::nullopt;
  }

  std::optional<ReadFailure> readBlocks() {
    DxfGroup group;
    bool end = false;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return std::nullopt;
      if (group.value != "BLOCK") return failAt(Acad::eBadDxfSequence, group.line, "expected 0 BLOCK");
      const std::size_t line = group.line;
      if (auto f = gatherRecord()) return f;
      Head head;
      if (auto f = splitRecord(head, line)) return f;
      AcDbObjectId block;
      if (head.owner && *head.owner != 0) db_.getAcDbObjectId(block, /*createIfNotFound=*/false, AcDbHandle(*head.owner));
      if (block.isNull() || dynamic_cast<AcDbBlockTableRecord*>(block.stub()->object()) == nullptr) {
        return failAt(Acad::eBadDxfSequence, line, "BLOCK whose owner (group 330) is no block record");
      }
      while (true) {
        if (auto f = nextRecordName(group, end)) return f;
        if (end) return failAt(Acad::eBadDxfSequence, group.line, "expected 0 ENDBLK before 0 ENDSEC");
        const std::string name(group.value);
        const std::size_t entityLine = group.line;
        if (auto f = gatherRecord()) return f;
        if (name == "ENDBLK") break;
        if (auto f = readRecord(name, entityLine, block, /*entitySection=*/true)) return f;
      }
    }
  }

  std::optional<ReadFailure> readEntities() {
    DxfGroup group;
    bool end = false;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return std::nullopt;
      const std::string name(group.value);
      const std::size_t line = group.line;
      if (auto f = gatherRecord()) return f;
      if (auto f = readRecord(name, line, modelSpace_, /*entitySection=*/true)) return f;
    }
  }

  std::optional<ReadFailure> readObjects() {
    DxfGroup group;
    bool end = false;
    bool first = true;
    while (true) {
      if (auto f = nextRecordName(group, end)) return f;
      if (end) return std::nullopt;
      const std::string name(group.value);
      const std::size_t line = group.line;
      if (auto f = gatherRecord()) return f;
      AcDbObjectId id;
      if (auto f = readRecord(name, line, AcDbObjectId(), /*entitySection=*/false, &id)) return f;
      if (first) {
        if (dynamic_cast<AcDbDictionary*>(id.stub()->object()) == nullptr) {
          return failAt(Acad::eBadDxfSequence, line, "expected the named-object DICTIONARY first in OBJECTS");
        }
        AcDbDrawingFileAccess::root(db_, Root::kNamedObjects) = id;
        first = false;
      }
    }
  }

  // ---- the end ----

  std::optional<ReadFailure> finish() {
    for (auto& [record, entities] : blockEntities_) {
      if (dynamic_cast<AcDbBlockTableRecord*>(record.stub()->object()) == nullptr) {
        return ReadFailure{Acad::eBadDxfSequence,
                           "an entity's owner (handle " + narrow(record.handle().text()) + ") is no block record"};
      }
      AcDbDrawingFileAccess::setBlockEntities(record, std::move(entities));  // the record holds them now
    }
    AcDbDrawingFileAccess::findWellKnownRecords(db_);
    struct Required {
      bool present;
      const char* what;
    };
    const Required required[] = {
        {!AcDbDrawingFileAccess::root(db_, Root::kNamedObjects).isNull(), "the named-object dictionary (OBJECTS)"},
        {!db_.modelSpaceId().isNull(), "the *Model_Space block record"},
        {!db_.paperSpaceId().isNull(), "the *Paper_Space block record"},
        {!db_.layerZero().isNull(), "layer \"0\""},
        {!AcDbDrawingFileAccess::root(db_, Root::kLinetypeTable).isNull(), "the LTYPE table"},
        {!AcDbDrawingFileAccess::root(db_, Root::kTextStyleTable).isNull(), "the STYLE table"},
        {!AcDbDrawingFileAccess::root(db_, Root::kViewportTable).isNull(), "the VPORT table"},
    };
    for (const Required& r : required) {
      if (!r.present) return ReadFailure{Acad::eBadDxfSequence, std::string("the drawing has no ") + r.what};
    }
    return applyHeader();
  }

  std::optional<ReadFailure> applyHeader() {
    using cadhost::db::detail::findSymbolRecord;
    AcDbDrawingFileAccess::Header h;
    h.clayer = db_.layerZero();
    h.celtype = db_.byLayerLinetype();
    h.textstyle = findSymbolRecord(AcDbDrawingFileAccess::root(db_, Root::kTextStyleTable), L"STANDARD");
    auto value = [this](const char* name) -> const HeaderGroup* {
      auto it = header_.find(name);
      return it == header_.end() || it->second.empty() ? nullptr : &it->second.front();
    };
    auto record = [&](const char* name, Root table, AcDbObjectId& id) {
      if (const HeaderGroup* g = value(name)) {
        const AcDbObjectId found = findSymbolRecord(AcDbDrawingFileAccess::root(db_, table), dxfWideText(g->value).c_str());
        if (!found.isNull()) id = found;
      }
    };
    record("$CLAYER", Root::kLayerTable, h.clayer);
    record("$CELTYPE", Root::kLinetypeTable, h.celtype);
    record("$TEXTSTYLE", Root::kTextStyleTable, h.textstyle);
    std::int64_t number = 0;
    if (const HeaderGroup* g = value("$TILEMODE"); g != nullptr && parseDxfInteger(g->value, number)) h.tilemode = number != 0;
    if (const HeaderGroup* g = value("$ISOLINES"); g != nullptr && parseDxfInteger(g->value, number)) {
      h.isolines = static_cast<Adesk::Int16>(number);
    }
    auto triple = [this](const char* name, double xyz[3]) {
      auto it = header_.find(name);
      if (it == header_.end()) return;
      for (const HeaderGroup& g : it->second) {
        if (g.code == 10 || g.code == 20 || g.code == 30) parseDxfReal(g.value, xyz[g.code / 10 - 1]);
      }
    };
    double origin[3] = {0, 0, 0}, xDir[3] = {1, 0, 0}, yDir[3] = {0, 1, 0};
    triple("$UCSORG", origin);
    triple("$UCSXDIR", xDir);
    triple("$UCSYDIR", yDir);
    h.ucsOrigin = AcGePoint3d(origin[0], origin[1], origin[2]);
    h.ucsXDir = AcGeVector3d(xDir[0], xDir[1], xDir[2]);
    h.ucsYDir = AcGeVector3d(yDir[0], yDir[1], yDir[2]);
    AcDbDrawingFileAccess::setHeader(db_, h);
    // $HANDSEED also counts the file's own BLOCK, ENDBLK, VERTEX and SEQEND records, which
    // are not kept: the seed follows the handles of the objects read, so that saving the
    // drawing again numbers those records as before.
    if (const HeaderGroup* g = value("$HANDSEED")) {
      Adesk::UInt64 seed = 0;
      if (!parseDxfHandle(g->value, seed)) return failAt(Acad::eFilerError, g->line, "expected a handle for $HANDSEED");
    }
    return std::nullopt;
  }

  DxfGroupScanner scanner_;
  AcDbDatabase& db_;
  const ClassNames names_;
  DxfRecordIn in_;
  RecordPipeline pipeline_{db_};
  std::vector<DxfGroup> record_;
  std::vector<DxfGroup> body_;
  DxfGraphicsGroups graphicsGroups_;  // of the record's AcDbEntity part
  std::map<std::string, FileClass> fileClasses_;
  std::unordered_map<std::string, const AcRxClass*> classCache_;  // by DXF name (not POLYLINE)
  // The HEADER's groups, kept past their text (the header is applied at the end).
  struct HeaderGroup {
    int code;
    std::string value;
    std::size_t line;
  };
  std::map<std::string, std::vector<HeaderGroup>> header_;
  std::map<AcDbObjectId, std::vector<AcDbObjectId>> blockEntities_;
  AcDbObjectId lastEntityOwner_;
  std::vector<AcDbObjectId>* lastEntityList_ = nullptr;
  std::size_t textSize_;             // of the whole text, 0 when the stream cannot tell
  std::size_t expectedObjects_ = 0;  // as the header's $HANDSEED says
  AcDbObjectId modelSpace_, paperSpace_;
};

}  // namespace

Acad::ErrorStatus readDxfDrawing(std::istream& text, AcDbDatabase& fresh, std::wstring& error) {
  return DxfDrawingReader(text, fresh).read(error);
}

}  // namespace cadhost::db::file::detail
