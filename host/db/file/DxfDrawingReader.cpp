// Reads DXF text into a fresh database: the sections of DrawingFiles.h, each record through
// the record pipeline (RecordPipeline.h) with its class found by its DXF name, the record
// filer over its groups as its filer and those groups as what a proxy keeps. The head of a
// record (handle, owner, reactors) is the reader's; handles named before their record comes
// are reserved. Entities join their block record in file order; a POLYLINE takes the VERTEX
// records after it back into its own record. The text comes from a stream in chunks: before
// each record of a section, the chunks of the records already read are given up.
//
// - Handles are kept: a reader attaches every object under its own handle (AcDbDatabase::addAcDbObjectAt); a handle
//   named before its record comes is reserved and filled when it does. The file's own records (BLOCK, ENDBLK,
//   VERTEX, SEQEND) take no object: the DXF writer numbers them from the seed on, in file order, and writes
//   $HANDSEED after them. After a DXF read the seed is the file's $HANDSEED less the number of those records (and
//   above every object read), so a drawing this host wrote, opened and saved again, gives them the handles they had
//   and the same $HANDSEED (which never goes down, also for other software's files).
// - The top of the handle range is kept (AcDbDatabase::kHandleRoom): a record's handle (5, 105), its owner (330),
//   extension dictionary (360), a handle its class reads or it keeps, and a kept table's record handle lie at or below
//   kLastObjectHandle, and the seed the $HANDSEED gives (less the file's own records) at or below kLastSeed; a file
//   beyond either is refused, naming the handle and its line, and so is a record the reader would give a handle
//   when none is left below the seed's limit. The file's own records hold handles above the seed, in the room: theirs
//   are not checked.
//
// - Other software's DXF (R12 / AC1009 to R2018 / AC1032, as ezdxf and dxflib write it) opens:
// - *Groups a class does not read* are kept on the object (db/detail/ObjectSideData.h, the object's side data beside
//   its extended data, allocated only when there is any), in file order as code and value line, and written back
//   after the class's own groups (before the extended data; a POLYLINE's before its first VERTEX; before an embedded
//   object's 101 "Embedded Object", whose reader would take them as its own). The record filer finds them one at a
//   time: the group under its cursor when the class asks for a subclass marker that stands further on or when the
//   extended data is asked for and the class left groups before it, or the group last handed to the class when the
//   class answers a failure (a value that does not parse stays a damaged file). The pipeline
//   (RecordSource::setAsideRefusedGroup) then sets the group aside (a point with its y and z groups; a subclass
//   marker with the groups of its subclass, so that, written back after the class's own, they are not read into the
//   subclass before them) and reads the record again with a new object, so a class's reader only ever sees its own
//   record's groups. A record that lacks one of its class's own markers (one a new object of the class writes: a
//   marker left out, or under another code), asked for before a group of neither a marker, an embedded object nor
//   extended data which the class then refuses, gets the marker put in before that group, with a warning ("line 387:
//   STYLE record (handle 3): the subclass marker AcDbTextStyleTableRecord is missing; ..."), and is read again: its
//   class reads its groups (set aside, they would be written back after the class's own and read into it next time).
//   A record without such groups is read once. After 64 reads of one record the filer sets the rest aside in runs
//   (the groups before a marker further on, those left before the extended data), so a record of many unknown groups
//   costs no more; a class that refuses more than 1024 groups one by one makes the record a damaged file. Extended
//   data (1000 on) is never set aside. One rule decides what may be kept (keptDxfGroupFault, detail/DxfRecordIn.h),
//   since a kept group is written back within the class's reach: a code from 1 to 998 (no comment, no extended data)
//   and a value that reads as its code's type as the record filer reads it (a set-aside group was not always handed
//   to the class). A group that breaks it refuses the record ("line 325: LAYER record (handle F): expected a real as
//   the value of group 50"), as the class would had it read the group. Kept values are UTF-8, as a proxy's. A kept
//   group before any kept marker, of a code the class's last subclass reads (what a new object of the class writes
//   after its last marker: lastSubclassCodesOf, detail/DxfClassChoice.h), would be read back as the class's own (a
//   layer's second linetype group): it is dropped with a warning naming the record's handle and the group's line.
// - *Tables without classes* (VIEW, UCS, DIMSTYLE) are kept whole as they stood
//   (AcDbDrawingFileAccess::keptDxfTables, values as UTF-8) and written back in their place; the handles of their
//   records stay taken. A table head or record without a handle or owner (R12) gets them: a new handle above the
//   file's, the table's owner 0 and its AcDbSymbolTable marker, a record's owner its table (giveKeptTableHandles;
//   with no handle left below the seed's limit the file is refused). A group code no DXF file holds (below 0, beyond
//   1071), or a table, section or file that begins or ends inside the table (its ENDTAB damaged: isDxfTableBoundary,
//   detail/DxfTables.h), refuses the file.
// - *Extension dictionaries* (102 {ACAD_XDICTIONARY … 360 … 102 } in a record's head) are linked to their object
//   (AcDbObject::extensionDictionary) and written back in the head.
// - The binary form carries all of these (detail/BinaryKeptData): an object's kept groups and dictionary link in a
//   block after its record (flag 4), the tables kept whole at the end of the header; a kept block that could break
//   the DXF written from it (an object's group the rule above refuses, a table's group of a code below 0 or beyond
//   1071, a table boundary inside a kept table) refuses the file.
// - *Blocks*: the BLOCK record's base point (10) and flags (70) are kept on the block record
//   (AcDbBlockTableRecord::origin; the flags for the files only); both forms file them. A block ends at its ENDBLK:
//   a BLOCK or a SECTION before it (the ENDBLK damaged) refuses the file, as the section's end does.
// - *R12*: records without subclass markers get them before their class reads (detail/DxfMarkerlessRecords), a
//   POLYLINE's kind from its flags; records without a handle get one above the file's $HANDSEED and every handle
//   taken; BLOCKs without block records (R12 has no BLOCK_RECORD table) make theirs, $MODEL_SPACE and $PAPER_SPACE
//   being the two spaces. Layout block records without their LAYOUT (R12 has none) get one when the drawing is saved
//   (detail/DrawingLayouts).
// - *Records without an owner* (330) belong where they stand: table records to their table, entities to their block
//   or space, objects to the named-object dictionary.
// - *A drawing the file does not hold whole* (a file of only ENTITIES) gets what a new drawing has (the named-object
//   dictionary, the tables, the two spaces, layer "0", the three linetypes, STANDARD, *Active) at the end of the
//   read, under new handles; entities that named no space go to theirs. An entity whose layer the file does not hold
//   (named before the table, or by a name no layer record has) is on layer "0", the name a save writes for it; so is
//   one read from a proxy's binary image whose layer id names a record that is no layer.
// - 999 comments anywhere, CRLF line ends, a UTF-8 byte-order mark, codes unpadded or padded with spaces.
// - Entities the host has no class for (INSERT, MTEXT, DIMENSION, HATCH, …) stay proxies.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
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
#include "db/file/detail/DxfClassChoice.h"
#include "db/file/detail/ByteWindow.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DrawingLayouts.h"
#include "db/file/detail/DxfGroupScanner.h"
#include "db/file/detail/DxfMarkerlessRecords.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/DxfTextEncoding.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/HandleRange.h"
#include "db/file/detail/KeptTableHeads.h"
#include "db/file/detail/KeptPlatformPart.h"
#include "db/file/detail/ProxyBinaryImage.h"
#include "db/file/detail/ProxyDxfHead.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "db/file/detail/ReadCompleteNotices.h"
#include "db/file/detail/RecordPipeline.h"
#include "db/filer/DxfGroupCodes.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;

constexpr int kDxfComment = 999;  // a comment line, anywhere in the text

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

// A section's or table's name as other writers pad it ("ENTITIES "): compared without its
// trailing spaces.
std::string_view withoutTrailingSpaces(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name;
}

bool equalsIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
  auto lower = [](wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](wchar_t x, wchar_t y) { return lower(x) == lower(y); });
}

class DxfDrawingReader {
 public:
  DxfDrawingReader(std::istream& text, AcDbDatabase& db)
      : scanner_(text), db_(db), in_(&db), textSize_(bytesLeftIn(text).value_or(0)) {
    useCodePage(encoding_.codePage());
  }

  Acad::ErrorStatus read(std::wstring& error) {
    std::optional<ReadFailure> failure = readSections();
    if (!failure) failure = finish();
    if (!failure) dropDictionaryEntriesWithoutObject();
    if (!failure) {
      notices_.announce();
      return Acad::eOk;
    }
    error = widen(failure->message);
    return failure->status;
  }

  // A record a proxy kept as DXF groups ("0 <name>" first, values UTF-8), met by the reader
  // of the other form once its drawing is read: read as a record of ENTITIES or OBJECTS is
  // read, its lines those of the record standing as a text of its own. Its handle must be
  // free. The read-complete notices its object asks for go to `outer`, the read that runs.
  Acad::ErrorStatus readKeptRecord(const ProxyRecord& kept, bool entity, AcDbObjectId defaultOwner,
                                   ReadCompleteNotices* outer, AcDbObjectId& id, std::wstring& error) {
    encoding_.noteHeaderVariable("$ACADVER", "AC1021");  // kept values are UTF-8, as an R2007 file's
    useCodePage(encoding_.codePage());
    record_.clear();
    for (std::size_t i = 1; i < kept.groups.size(); ++i) {
      record_.push_back(DxfGroup{kept.groups[i].code, kept.groups[i].value, 2 * i + 1});
    }
    std::optional<ReadFailure> failure = readRecord(kept.groups.front().value, 1, defaultOwner, entity, &id);
    if (!failure && entity && !id.isNull()) putOnLayerZeroWhenLayerless(id);
    if (failure) {
      error = widen(failure->message);
      return failure->status;
    }
    if (outer != nullptr) notices_.handTo(*outer);
    return Acad::eOk;
  }

 private:
  // An entity of a kept record read without a layer the drawing holds is on layer "0", as
  // one of the file is once the file is read.
  void putOnLayerZeroWhenLayerless(AcDbObjectId id) {
    if (db_.layerZero().isNull() || std::find(layerless_.begin(), layerless_.end(), id) == layerless_.end()) return;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) return;
    if (entity->layerId().isNull()) entity->setLayer(db_.layerZero());
    entity->close();
  }

  // ---- groups and records ----

  ReadFailure failAt(Acad::ErrorStatus status, std::size_t line, const std::string& message) {
    return {status, "line " + std::to_string(line) + ": " + message};
  }

  // The next group, comments (999) passed over; a damaged or ended file is a failure.
  std::optional<ReadFailure> next(DxfGroup& group, const char* expected) {
    if (nextNoComment(group)) return std::nullopt;
    if (scanner_.failed()) {
      const bool truncated = scanner_.error().find("ends") != std::string::npos;
      return ReadFailure{truncated ? Acad::eEndOfFile : Acad::eInvalidDxfCode, scanner_.error()};
    }
    return ReadFailure{Acad::eEndOfFile, "line " + std::to_string(scanner_.line()) +
                                             ": the file ends where " + expected + " was expected"};
  }

  bool nextNoComment(DxfGroup& group) {
    while (scanner_.next(group)) {
      if (group.code != kDxfComment) return true;
    }
    return false;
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
  // 330 owner, 102 groups with what they enclose (the extension dictionary's 360 of
  // {ACAD_XDICTIONARY), 360; the rest goes to body_, except group 67 of the AcDbEntity part
  // (paper space, known from the owner). A record without a handle (R12 may have none) gets
  // a new one.
  struct Head {
    Adesk::UInt64 handle = 0;
    std::optional<Adesk::UInt64> owner;
    Adesk::UInt64 extensionDictionary = 0;
    bool paperSpace = false;
    bool freshHandle = false;  // the record had none, or one an earlier record took
    bool reassigned = false;   // its handle (its first 5 or 105 group) was taken: it got a new one
  };
  // `ownRecord`: a BLOCK, whose handle is numbered from the seed and taken by no object.
  std::optional<ReadFailure> splitRecord(Head& head, bool ownRecord = false) {
    body_.clear();
    graphicsGroups_.clear();
    bool inHead = true;
    bool inEntityPart = false;
    bool inEmbeddedObject = false;  // an embedded object's AcDbEntity part is its class's to read
    std::size_t handleLine = 0;
    for (std::size_t i = 0; i < record_.size(); ++i) {
      const DxfGroup& g = record_[i];
      if (g.code == AcDb::kDxfEmbeddedObjectStart) inEmbeddedObject = true;
      if (g.code == 100 || inEmbeddedObject) {
        inHead = false;
        inEntityPart = !inEmbeddedObject && g.value == "AcDbEntity";
      }
      if (inHead) {
        if (g.code == 5 || g.code == 105) {
          if (!parseDxfHandle(g.value, head.handle)) return failAt(Acad::eFilerError, g.line, "expected a handle");
          if (!ownRecord && !isFileHandle(head.handle)) return failAt(Acad::eFilerError, g.line, handleBeyondRange(head.handle));
          handleLine = g.line;
          continue;
        }
        if (g.code == 330 && !head.owner) {
          Adesk::UInt64 owner = 0;
          if (!parseDxfHandle(g.value, owner)) return failAt(Acad::eFilerError, g.line, "expected an owner handle");
          if (!isFileHandle(owner)) return failAt(Acad::eFilerError, g.line, "owner " + handleBeyondRange(owner));
          head.owner = owner;
          continue;
        }
        if (g.code == 102) {
          const bool dictionary = g.value == "{ACAD_XDICTIONARY";
          while (i + 1 < record_.size() && !(record_[i + 1].code == 102)) {
            ++i;
            if (dictionary && record_[i].code == 360) {
              parseDxfHandle(record_[i].value, head.extensionDictionary);
              if (!isFileHandle(head.extensionDictionary)) {
                return failAt(Acad::eFilerError, record_[i].line,
                              "extension dictionary " + handleBeyondRange(head.extensionDictionary));
              }
            }
          }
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
    if (head.handle == 0) {
      head.handle = freshHandle();
      head.freshHandle = true;
    } else if (handleTaken(head.handle)) {
      // Some writers give two records one handle. The later record takes a new handle above
      // the file's seed; a reference to the handle keeps naming the first record.
      const Adesk::UInt64 given = freshHandle();
      warnAt(handleLine, "handle " + handleText(head.handle) + " is used twice: the later record takes handle " +
                             handleText(given));
      head.handle = given;
      head.freshHandle = true;
      head.reassigned = true;
    }
    return std::nullopt;
  }

  // Whether a record read before holds the handle (one only named so far is not taken).
  bool handleTaken(Adesk::UInt64 handle) {
    AcDbObjectId id;
    return db_.getAcDbObjectId(id, /*createIfNotFound=*/false, AcDbHandle(handle)) == Acad::eOk &&
           id.stub() != nullptr && id.stub()->object() != nullptr;
  }

  // A record without subclass markers (R12) gets them, where its class expects them; an
  // entity's paper-space flag (67) goes to the head, as it does from the AcDbEntity part.
  void addMissingMarkers(const std::string& dxfName, bool entity, Head& head) {
    if (!isMarkerless(body_)) return;
    if (entity) {
      for (auto it = body_.begin(); it != body_.end(); ++it) {
        if (it->code != 67) continue;
        std::int64_t value = 0;
        head.paperSpace = parseDxfInteger(it->value, value) && value == 1;
        body_.erase(it);
        break;
      }
    }
    addSubclassMarkers(dxfName, entity, body_);
  }

  // ---- objects ----

  // The record's side of the pipeline: the record filer over the record's body (its groups
  // after the head), and the record's groups as they stood for a proxy.
  class Source : public RecordSource {
   public:
    Source(DxfDrawingReader& reader, const std::string& dxfName, const Head& head)
        : reader_(reader), dxfName_(dxfName), head_(head) {}
    Acad::ErrorStatus readFields(AcDbObject& object) override {
      reader_.in_.reset(&reader_.body_);
      readingClass_ = object.isA();
      return object.dxfIn(&reader_.in_);
    }
    bool setAsideRefusedGroup() override {
      return reader_.putInMissingMarker(readingClass_, dxfName_, head_) || reader_.setAsideRefusedGroup();
    }
    bool readToEnd() const override { return reader_.in_.position() >= reader_.body_.size(); }
    ProxyRecord keptRecord() const override {
      ProxyRecord record;
      record.form = ProxyRecord::Form::kDxf;
      record.dxfName = widen(reader_.keptValue(dxfName_));  // in the file's code page, as its group 0
      record.groups.reserve(reader_.record_.size() + 1);
      record.groups.push_back({0, reader_.keptValue(dxfName_)});
      // A record that had no handle keeps the one it was given (written back with it).
      if (head_.freshHandle) record.groups.push_back({5, handleText(head_.handle)});
      bool skipHandle = head_.reassigned;  // the handle it had is the first record's
      for (const DxfGroup& g : reader_.record_) {
        if (skipHandle && (g.code == 5 || g.code == 105)) {
          skipHandle = false;
          continue;
        }
        record.groups.push_back({g.code, reader_.keptValue(g.value)});
      }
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
    const Head& head_;
    const AcRxClass* readingClass_ = nullptr;
  };

  static RecordPlace placeOf(const Head& head, AcDbObjectId defaultOwner) {
    return {head.handle, head.owner, defaultOwner};
  }

  // What went wrong with a record the pipeline took (its "0" group was `dxfName` on `line`),
  // in the DXF form's words; nothing when it was read or kept as a proxy.
  std::optional<ReadFailure> failureOf(const RecordOutcome& outcome, const Head& head, const std::string& dxfName,
                                       std::size_t line) {
    using Result = RecordOutcome::Result;
    auto record = [&] { return shown(dxfName) + " record (handle " + handleText(head.handle) + "): "; };
    switch (outcome.result) {
      case Result::kHandleTaken:
        if (head.freshHandle && head.handle >= AcDbDatabase::kLastSeed) {
          return failAt(Acad::eOutOfMemory, line, "no handle is left below the seed's limit for the record");
        }
        return failAt(Acad::eDuplicateKey, line, "handle " + handleText(head.handle) + " is used twice");
      case Result::kReadFailed: {
        const std::wstring message = in_.errorMessage();
        std::string said = message.empty() ? narrow(acadErrorStatusText(outcome.status)) : trimmedMessage(message);
        std::size_t at = in_.currentLine() != 0 ? in_.currentLine() : line;
        takeLineOf(said, at);
        return failAt(outcome.status, at, record() + said);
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

  // ---- what the class did not read ----

  // The group the class's reader refused leaves the body; the record is read again without
  // it. Reading a record again costs its length: after some groups the filer sets the rest
  // aside in runs (its class may then miss a group of its own after an unknown one), and a
  // record whose class refuses ever more groups one by one is damaged.
  // A point's y and z groups (code + 10, + 20, following it) go with it, as the filer reads them.
  // A subclass marker takes the groups of its subclass with it (up to the next marker, an
  // embedded object or the extended data): kept, they are written after the class's own
  // groups, and read again they must not join the subclass written before them.
  static constexpr std::size_t kReadsBeforeBulk = 64;
  static constexpr std::size_t kMostRefusedGroups = 1024;
  bool setAsideRefusedGroup() {
    const DxfGroup* refused = in_.groupTheClassRefused();
    if (refused == nullptr || refusedGroups_.size() >= kMostRefusedGroups) return false;
    const auto first = static_cast<std::size_t>(refused - body_.data());
    std::size_t end = first + 1;
    if (dxfValueType(refused->code) == DxfValueType::Point) {
      while (end < body_.size() && end - first < 3 && body_[end].code == refused->code + 10 * static_cast<int>(end - first)) ++end;
    }
    if (refused->code == AcDb::kDxfSubclass) {
      while (end < body_.size() && body_[end].code != AcDb::kDxfSubclass &&
             body_[end].code != AcDb::kDxfEmbeddedObjectStart && body_[end].code < AcDb::kDxfXdAsciiString) {
        ++end;
      }
    }
    refusedGroups_.insert(refusedGroups_.end(), body_.begin() + static_cast<std::ptrdiff_t>(first),
                          body_.begin() + static_cast<std::ptrdiff_t>(end));
    body_.erase(body_.begin() + static_cast<std::ptrdiff_t>(first), body_.begin() + static_cast<std::ptrdiff_t>(end));
    if (++refusedReads_ >= kReadsBeforeBulk) in_.setAsideInBulk(true);
    return true;
  }

  // A record that lacks one of its class's own subclass markers (one a new object of the
  // class writes), where the class asked for it before another group (neither a marker, an
  // embedded object nor extended data) and then refused that group: the groups from there on
  // are its subclass's, whose marker is missing or damaged under another code. The marker is
  // put in before them (with a warning) and the record read again, so the class reads them
  // as its own. Set aside instead, they would be written back after the class's own groups,
  // where the class, reading the file again, would take them.
  bool putInMissingMarker(const AcRxClass* cls, const std::string& dxfName, const Head& head) {
    const auto& missing = in_.missingMarker();
    const DxfGroup* refused = in_.groupTheClassRefused();
    if (cls == nullptr || !missing || refused == nullptr || refused != body_.data() + missing->at) return false;
    if (std::any_of(missing->name.begin(), missing->name.end(), [](wchar_t c) { return c <= L' ' || c > L'~'; })) {
      return false;
    }
    auto known = ownMarkers_.find(cls);
    if (known == ownMarkers_.end()) known = ownMarkers_.emplace(cls, subclassMarkersOf(*cls, &db_)).first;
    const std::string name = narrow(missing->name);
    const auto own = std::find(known->second.begin(), known->second.end(), name);
    if (own == known->second.end()) return false;
    const std::size_t line = refused->line;
    warnAt(line, shown(dxfName) + " record (handle " + handleText(head.handle) + "): the subclass marker " + name +
                     " is missing; the groups from here on are read as its subclass's");
    body_.insert(body_.begin() + static_cast<std::ptrdiff_t>(missing->at), DxfGroup{AcDb::kDxfSubclass, *own, line});
    ++refusedReads_;
    return true;
  }

  // Before a record: nothing set aside.
  void startRecord() {
    refusedGroups_.clear();
    refusedReads_ = 0;
    in_.setAsideInBulk(false);
  }

  // The groups set aside while the object was read go onto it in their order in the file (as
  // UTF-8, like a proxy's record), and the extension dictionary the head named is linked; for
  // the next record, nothing is aside. A group the writer could not write back into what
  // reads (keptDxfGroupFault: a value that does not read as its code's type, which the class
  // would refuse had it been handed the group) refuses the record, wherever it stood.
  std::optional<ReadFailure> keepWhatTheClassDidNotRead(AcDbObject* object, const Head& head, const std::string& dxfName) {
    for (std::size_t at : in_.setAside()) refusedGroups_.push_back(body_[at]);
    if (!refusedGroups_.empty()) {
      std::stable_sort(refusedGroups_.begin(), refusedGroups_.end(),
                       [](const DxfGroup& a, const DxfGroup& b) { return a.line < b.line; });
      std::vector<cadhost::db::detail::KeptDxfGroup> kept;
      kept.reserve(refusedGroups_.size());
      // The kept groups before a kept marker are written back within the class's last
      // subclass, whose reader would take a group of its own code there as its own (a layer's
      // second linetype group): such a group is dropped with a warning.
      bool withinTheLastSubclass = true;
      for (const DxfGroup& g : refusedGroups_) {
        if (std::optional<std::string> fault = keptDxfGroupFault(g.code, g.value)) {
          refusedGroups_.clear();
          return failAt(Acad::eFilerError, g.line,
                        shown(dxfName) + " record (handle " + handleText(head.handle) + "): " + *fault);
        }
        if (g.code == AcDb::kDxfSubclass || g.code == AcDb::kDxfEmbeddedObjectStart) withinTheLastSubclass = false;
        if (withinTheLastSubclass && readByTheLastSubclass_(*object, g.code)) {
          warnAt(g.line, shown(dxfName) + " record (handle " + handleText(head.handle) + "): group " +
                             std::to_string(g.code) + " stands where its class does not read it, and written back " +
                             "it would be read as the class's own; it was dropped");
          continue;
        }
        kept.push_back({g.code, keptValue(g.value)});
      }
      AcDbHostAccess::setKeptDxfGroups(object, std::move(kept));
    }
    refusedGroups_.clear();
    if (head.extensionDictionary != 0) {
      AcDbObjectId dictionary;
      db_.getAcDbObjectId(dictionary, /*createIfNotFound=*/true, AcDbHandle(head.extensionDictionary));
      AcDbHostAccess::setExtensionDictionary(object, dictionary);
    }
    return std::nullopt;
  }

  // A handle for a record the file gives none (R12 files may have none): above the file's
  // seed and every handle taken so far. Never past kLastSeed, which no object may take (the
  // record is then refused).
  Adesk::UInt64 freshHandle() {
    nextFreshHandle_ = std::max({nextFreshHandle_, fileHandseed_, db_.handseed().value()});
    if (nextFreshHandle_ >= AcDbDatabase::kLastSeed) return AcDbDatabase::kLastSeed;
    return nextFreshHandle_++;
  }

  // A table or a table record: read by its class, never kept as a proxy (null when its reader
  // asks for one).
  std::optional<ReadFailure> readTableObject(const AcRxClass& cls, const Head& head, AcDbObjectId owner,
                                             const std::string& dxfName, std::size_t line, AcDbObject*& result) {
    Source source(*this, dxfName, head);
    startRecord();
    const RecordOutcome outcome = pipeline_.readObject(RecordPipeline::create(cls), placeOf(head, owner), source);
    if (auto f = failureOf(outcome, head, dxfName, line)) return f;
    result = outcome.object;
    if (result == nullptr) return std::nullopt;
    if (auto f = keepWhatTheClassDidNotRead(result, head, dxfName)) {
      result->close();
      result = nullptr;
      return f;
    }
    return std::nullopt;
  }

  // A filer's message that names its line ("line 12: ...") gives the report that line, once.
  static void takeLineOf(std::string& message, std::size_t& line) {
    if (!message.starts_with("line ")) return;
    std::size_t number = 0;
    const char* const begin = message.data() + 5;
    const auto result = std::from_chars(begin, message.data() + message.size(), number);
    if (result.ec != std::errc() || !std::string_view(result.ptr).starts_with(": ")) return;
    line = number;
    message.erase(0, static_cast<std::size_t>(result.ptr - message.data()) + 2);
  }

  static std::string trimmedMessage(const std::wstring& message) {
    std::string text = narrow(message);
    while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(text.begin());
    return text;
  }

  static std::string handleText(Adesk::UInt64 handle) { return narrow(AcDbHandle(handle).text()); }

  // The class a record is read by, and the CLASSES entry a proxy of it takes.
  struct ClassChoice {
    const AcRxClass* cls = nullptr;
    const FileClass* listed = nullptr;
  };

  ClassChoice classFor(const std::string& dxfName) {
    if (dxfName == "POLYLINE") {
      for (const DxfGroup& g : body_) {
        if (g.code == 100 && g.value == "AcDb3dPolyline") return {ClassNames::byClassName(L"AcDb3dPolyline")};
      }
      return {ClassNames::byClassName(L"AcDb2dPolyline")};
    }
    const std::vector<ClassCandidate>& candidates = candidatesFor(dxfName);
    if (candidates.size() > 1) {
      recordMarkers_.clear();
      for (const DxfGroup& g : body_) {
        if (g.code == 100) recordMarkers_.push_back(g.value);
      }
      const ClassCandidate& chosen = candidates[chooseClassCandidate(candidates, recordMarkers_)];
      return {chosen.cls, chosen.listed};
    }
    const FileClass* listed = firstListed(dxfName);
    if (auto cached = classCache_.find(dxfName); cached != classCache_.end()) return {cached->second, listed};
    const AcRxClass* cls = lookUpClass(dxfName);
    classCache_.emplace(dxfName, cls);
    return {cls, listed};
  }

  const FileClass* firstListed(const std::string& dxfName) const {
    const auto it = fileClasses_.find(dxfName);
    return it != fileClasses_.end() && !it->second.empty() ? &it->second.front() : nullptr;
  }

  // The host's own class of the name first (a file's CLASSES cannot redirect LINE), then the
  // class CLASSES names for it, then an application's class registered with the name.
  const AcRxClass* lookUpClass(const std::string& dxfName) {
    const std::wstring wide = widen(dxfName);
    if (const AcRxClass* cls = names_.builtInClass(wide)) return cls;
    if (const FileClass* listed = firstListed(dxfName)) {
      if (const AcRxClass* cls = ClassNames::byClassName(listed->className)) return cls;
    }
    return names_.customClass(wide);
  }

  // The classes a record of the name may be when there is a choice (none otherwise), the
  // name not being the host's own: those CLASSES lists under it, then those registered with
  // it that CLASSES does not list (a writer that keyed its classes by DXF name lists only one
  // of them), each with its subclass markers (an unregistered class's records carry its
  // class name).
  const std::vector<ClassCandidate>& candidatesFor(const std::string& dxfName) {
    if (auto cached = candidateCache_.find(dxfName); cached != candidateCache_.end()) return cached->second;
    std::vector<ClassCandidate>& candidates = candidateCache_[dxfName];
    const std::wstring wide = widen(dxfName);
    if (names_.isBuiltIn(wide)) return candidates;
    const auto listed = fileClasses_.find(dxfName);
    const std::size_t listedCount = listed != fileClasses_.end() ? listed->second.size() : 0;
    const std::vector<const AcRxClass*>& registered = names_.customClassesNamed(wide);
    auto isListed = [&](const AcRxClass* cls) {
      return listedCount > 0 && std::any_of(listed->second.begin(), listed->second.end(),
                                            [&](const FileClass& c) { return c.className == cls->name(); });
    };
    const auto unlisted = static_cast<std::size_t>(std::count_if(registered.begin(), registered.end(),
                                                                 [&](const AcRxClass* cls) { return !isListed(cls); }));
    if (listedCount + unlisted < 2) return candidates;  // one class: no choice to make
    for (std::size_t i = 0; i < listedCount; ++i) {
      const FileClass& entry = listed->second[i];
      const AcRxClass* cls = ClassNames::byClassName(entry.className);
      candidates.push_back({&entry, cls, cls != nullptr ? subclassMarkersOf(*cls, &db_)
                                                        : std::vector<std::string>{narrow(entry.className)}});
    }
    for (const AcRxClass* cls : registered) {
      if (!isListed(cls)) candidates.push_back({nullptr, cls, subclassMarkersOf(*cls, &db_)});
    }
    return candidates;
  }

  // A proxy record (ACAD_PROXY_ENTITY, ACAD_PROXY_OBJECT) that keeps the binary image of an
  // object whose class is present (not a proxy's own): the object comes back from it.
  std::optional<ProxyBinaryImage> restorableImage(const std::string& dxfName) const {
    // (Compared as views: the length first, so that other names cost next to nothing.)
    const std::string_view name = dxfName;
    if (name != std::string_view("ACAD_PROXY_ENTITY") && name != std::string_view("ACAD_PROXY_OBJECT")) return std::nullopt;
    std::optional<ProxyBinaryImage> image = proxyBinaryImage(body_);
    if (!image) return std::nullopt;
    const AcRxClass* cls = ClassNames::byClassName(image->className);
    if (cls == nullptr || cls->isDerivedFrom(AcDbProxyEntity::desc()) || cls->isDerivedFrom(AcDbProxyObject::desc())) {
      return std::nullopt;
    }
    return image;
  }

  // Reads the record just gathered (its "0" group was `dxfName` on `line`).
  std::optional<ReadFailure> readRecord(const std::string& dxfName, std::size_t line, AcDbObjectId defaultOwner,
                                        bool entitySection, AcDbObjectId* readId = nullptr) {
    Head head;
    if (auto f = splitRecord(head)) return f;
    // An object of OBJECTS whose owner is 0 has none (as the writers write an object without
    // owner); only one that names no owner at all gets the default.
    if (!entitySection && head.owner == Adesk::UInt64{0}) defaultOwner = AcDbObjectId();
    addMissingMarkers(dxfName, entitySection, head);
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
    const ClassChoice choice = classFor(dxfName);
    const std::optional<ProxyBinaryImage> image = restorableImage(dxfName);
    const AcRxClass* imageClass = image ? ClassNames::byClassName(image->className) : nullptr;
    if (const AcRxClass* cls = imageClass != nullptr ? imageClass : choice.cls) {
      made = RecordPipeline::create(*cls);
      if (made != nullptr && entitySection && !made->isKindOf(AcDbEntity::desc())) {
        delete made;
        return failAt(Acad::eBadDxfSequence, line, shown(dxfName) + " is not an entity");
      }
    }
    Source dxfSource(*this, dxfName, head);
    std::optional<ProxyImageSource> imageSource;
    if (imageClass != nullptr) imageSource.emplace(db_, *image);
    RecordSource& source = imageSource ? static_cast<RecordSource&>(*imageSource) : dxfSource;
    startRecord();
    notices_.startRecord();
    in_.reset(&body_);
    const FileClass* fileClass = imageSource ? nullptr : choice.listed;
    if (fileClass == nullptr && !imageSource) fileClass = unlistedClassOf(choice.cls);
    const RecordOutcome outcome = pipeline_.run(made, placeOf(head, defaultOwner), source, fileClass,
                                                entitySection ? ProxyKind::kEntity : ProxyKind::kObject);
    if (imageSource && (outcome.result == RecordOutcome::Result::kReadFailed ||
                        outcome.result == RecordOutcome::Result::kNotReadToEnd)) {
      const bool failed = outcome.result == RecordOutcome::Result::kReadFailed;
      return failAt(failed ? outcome.status : Acad::eFilerError, line,
                    shown(dxfName) + " record (handle " + handleText(head.handle) + "): the " + narrow(image->className) +
                        " record it keeps does not read: " +
                        (failed ? narrow(acadErrorStatusText(outcome.status)) : "bytes its class does not read"));
    }
    if (auto f = failureOf(outcome, head, dxfName, line)) return f;
    AcDbObject* object = outcome.object;
    if (imageSource && !imageSource->imageOwner().isNull() && imageSource->imageOwner() != object->ownerId()) {
      warnAt(line, shown(dxfName) + " record (handle " + handleText(head.handle) + "): the " + narrow(image->className) +
                       " record it keeps names owner " + narrow(imageSource->imageOwner().handle().text()) +
                       "; it has the owner its DXF record gives");
    }
    if (imageSource && outcome.result == RecordOutcome::Result::kRead) {
      // The groups kept beside the proxy's body (written after it, before the extended data)
      // stay with the object, as they stay with a proxy read from the record.
      for (std::size_t i = proxyBodyEnd(body_); i < body_.size() && body_[i].code < AcDb::kDxfXdAsciiString; ++i) {
        refusedGroups_.push_back(body_[i]);
      }
    }
    if (outcome.result == RecordOutcome::Result::kRead) {
      if (auto f = keepWhatTheClassDidNotRead(object, head, dxfName)) {
        object->close();
        return f;
      }
    }
    keepProxyGraphics(object, graphics);
    notices_.recordPictures(graphics);
    fillProxyClass(object);
    // A proxy keeping a binary record is saved in the binary form as that record: the handles
    // its platform part names are reserved, as the binary reader reserves them.
    if (outcome.result == RecordOutcome::Result::kRead) {
      if (const Adesk::UInt64 beyond = reserveKeptRecordHandles(db_, *object); beyond != 0) {
        object->close();
        return failAt(Acad::eFilerError, line, shown(dxfName) + " record (handle " + handleText(head.handle) +
                                                   "): the record it keeps: " + handleBeyondRange(beyond));
      }
    }
    const AcDbObjectId id = object->objectId();
    // The runtime class answers like a dynamic_cast, without comparing type names.
    if (object->isKindOf(AcDbEntity::desc())) {
      auto* entity = static_cast<AcDbEntity*>(object);
      // (An entity read from a proxy's binary image has the layer id the image names, which
      // may be no layer: known once the whole file is read.)
      if (entity->layerId().isNull() || imageSource) layerless_.push_back(id);
      AcDbObjectId owner = object->ownerId();
      if (owner.isNull() || (head.paperSpace && owner == modelSpace_)) owner = head.paperSpace ? paperSpace_ : defaultOwner;
      AcDbHostAccess::setOwner(entity, owner);
      const bool keptHeadNamesOwner = outcome.result == RecordOutcome::Result::kProxy && head.owner && *head.owner != 0;
      if (owner.isNull()) {
        // A space the file has not named yet (a file of only ENTITIES): known at the end.
        (head.paperSpace ? ownerlessPaperEntities_ : ownerlessModelEntities_).push_back(id);
        if (keptHeadNamesOwner) ownerlessKeptHeads_.try_emplace(id, line, shown(dxfName));
      } else {
        entityListOf(owner).push_back(id);
        if (keptHeadNamesOwner) nameBlockInKeptHead(*entity, owner, line, shown(dxfName));
      }
    }
    object->close();
    if (readId != nullptr) *readId = id;
    return std::nullopt;
  }

  // A proxy kept from DXF is written as its groups stood, the owner in its head too, which
  // the binary form's reader gives the block whose list holds the entity. A head that names
  // another owner than the block the entity joined (its paper-space flag, 67, took it from the
  // model space its 330 names into paper space) names that block, with a warning: saved in the
  // binary form, the drawing reads back as it stands.
  void nameBlockInKeptHead(AcDbObject& proxy, AcDbObjectId block, std::size_t line, const std::string& shownName) {
    const ProxyRecord* kept = keptDxfRecordOf(proxy);
    if (kept == nullptr) return;
    const std::vector<std::size_t> owners = dxfHeadGroups(kept->groups, 330, 330);
    Adesk::UInt64 named = 0;
    if (owners.empty() || !parseDxfHandle(kept->groups[owners.front()].value, named) || named == 0 ||
        named == block.handle().value()) {
      return;
    }
    putHandleInDxfHead(proxy, owners, 330, block.handle().value());
    warnAt(line, shownName + " record (handle " + narrow(proxy.objectId().handle().text()) +
                     "): it names owner " + handleText(named) + ", but it stands in block record " +
                     narrow(block.handle().text()) + "; its kept record names that block record");
  }

  // A registered class the file's CLASSES does not list, described as the writer lists it, for
  // a proxy of its record (its reader may ask for one): the proxy keeps the class's names, so
  // that written back, the record counts in the class's entry and reads back the same. Null
  // for no class and for the host's own (the record's name is the class's: it was found by
  // it). Made once per class.
  const FileClass* unlistedClassOf(const AcRxClass* cls) {
    if (cls == nullptr) return nullptr;
    const auto [entry, fresh] = unlistedClasses_.try_emplace(cls);
    if (fresh && cls->dxfName()[0] != 0 && !names_.isBuiltIn(cls->dxfName())) {
      entry->second = FileClass{cls->name(), cls->dxfName(), cls->appName(), cls->proxyFlags(),
                                /*isEntity=*/cls->isDerivedFrom(AcDbEntity::desc())};
    }
    return entry->second ? &*entry->second : nullptr;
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
                    "LWPOLYLINE states " + shown(countGroup->value) + " vertices (group 90) and holds " +
                        std::to_string(vertices));
    }
    return std::nullopt;
  }

  // A proxy read from an ACAD_PROXY record takes its class data from CLASSES, or from its
  // class when it is loaded (describeByLoadedClass). A record kept as DXF groups is named by
  // its group 0, even an empty one. A record of no class name names no class: no entry of
  // CLASSES describes it, not even one of no class name (which lists the records kept as DXF
  // groups under its DXF name), as the binary reader's class list, which holds the names
  // such records were saved with, describes it.
  void fillProxyClass(AcDbObject* object) {
    auto fill = [this](auto* proxy) {
      if (proxy != nullptr && proxy->record().form == ProxyRecord::Form::kDxf && lacksLayoutClass(proxy->record())) {
        ProxyRecord record = proxy->record();  // (a LAYOUT CLASSES did not list)
        describeLayoutClass(record);
        proxy->setRecord(std::move(record));
      }
      if (proxy == nullptr || !proxy->record().dxfName.empty() || proxy->record().form == ProxyRecord::Form::kDxf) return;
      if (proxy->record().className.empty()) return;
      if (ClassNames::byClassName(proxy->record().className) != nullptr) {
        ProxyRecord record = proxy->record();
        describeByLoadedClass(record);
        proxy->setRecord(std::move(record));
        return;
      }
      for (const auto& [dxfName, listed] : fileClasses_) {
        for (const FileClass& cls : listed) {
          if (cls.className != proxy->record().className) continue;
          ProxyRecord record = proxy->record();
          record.dxfName = cls.dxfName;
          record.appName = cls.appName;
          record.proxyFlags = cls.proxyFlags;
          proxy->setRecord(std::move(record));
          return;
        }
      }
    };
    if (object->isKindOf(AcDbProxyObject::desc())) fill(static_cast<AcDbProxyObject*>(object));
    if (object->isKindOf(AcDbProxyEntity::desc())) fill(static_cast<AcDbProxyEntity*>(object));
  }

  // The VERTEX records after a POLYLINE join its body, each after its vertex subclass
  // marker; SEQEND ends them. The polyline's own extended data (its groups from 1000 on,
  // before the first VERTEX) moves to the end, where the object's reader takes it; a group of
  // a lower code among or after it (a damaged record's) stays before the vertices, where a save
  // writes such a group back (before the extended data), so that it reads the same again. A
  // vertex without subclass markers (R12) gives all its groups but the entity's common ones.
  std::optional<ReadFailure> gatherVertexes() {
    bool threeD = false;
    for (const DxfGroup& g : body_) threeD = threeD || (g.code == 100 && g.value == "AcDb3dPolyline");
    const std::string_view marker = threeD ? "AcDb3dPolylineVertex" : "AcDb2dVertex";
    const std::vector<DxfGroup> polylineRecord = record_;
    std::vector<DxfGroup> polylineXData;
    const auto xdataStart = std::find_if(body_.begin(), body_.end(), [](const DxfGroup& g) { return g.code >= 1000; });
    std::vector<DxfGroup> afterXData;
    for (auto g = xdataStart; g != body_.end(); ++g) (g->code >= 1000 ? polylineXData : afterXData).push_back(*g);
    body_.erase(xdataStart, body_.end());
    body_.insert(body_.end(), afterXData.begin(), afterXData.end());
    DxfGroup group;
    while (true) {
      if (auto f = next(group, "VERTEX or SEQEND")) return f;
      if (group.code != 0 || (group.value != "VERTEX" && group.value != "SEQEND")) {
        return failAt(Acad::eBadDxfSequence, group.line, "expected 0 VERTEX or 0 SEQEND after a POLYLINE");
      }
      const bool end = group.value == "SEQEND";
      if (auto f = gatherRecord()) return f;
      ++ownRecords_;  // VERTEX, SEQEND
      if (end) break;
      body_.push_back({100, marker, group.line});
      const bool markerless = std::none_of(record_.begin(), record_.end(), [](const DxfGroup& g) { return g.code == 100; });
      bool inVertex = markerless;
      for (const DxfGroup& g : record_) {
        if (g.code == 100) {
          inVertex = g.value == marker || g.value == "AcDb2dVertex" || g.value == "AcDb3dPolylineVertex";
          continue;
        }
        if (!inVertex || g.code >= 1000) continue;
        if (markerless && (g.code == 5 || g.code == 330 || isEntityCommonGroup(g.code))) continue;
        if (g.code == 70) continue;  // vertex flags: the polyline's kind says them
        if (threeD && g.code != 10 && g.code != 20 && g.code != 30) continue;
        body_.push_back(g);
      }
    }
    body_.insert(body_.end(), polylineXData.begin(), polylineXData.end());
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
                                                             shown(group.value) + "\"");
      }
      if (auto f = next(group, "the section name (group 2)")) return f;
      if (group.code != 2) return failAt(Acad::eBadDxfSequence, group.line, "expected group 2 (the section name)");
      const std::string name(withoutTrailingSpaces(group.value));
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
        return failAt(Acad::eBadDxfSequence, group.line, "unknown section \"" + shown(name) + "\"");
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
      if (auto f = noteHeaderGroup(variable, group)) return f;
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
    fileHandseed_ = seed;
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
          case 2: cls.className = dxfWideText(g.value, in_.codePage()); break;
          case 3: cls.appName = dxfWideText(g.value, in_.codePage()); break;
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
      cls.dxfName = widen(keptValue(dxfName));  // in the file's code page, as its records' group 0
      // Several classes may share a DXF name: each is listed (a class listed again replaces
      // its entry).
      candidateCache_.clear();  // (it points into the entries)
      std::vector<FileClass>& listed = fileClasses_[dxfName];
      const auto same = std::find_if(listed.begin(), listed.end(),
                                     [&](const FileClass& c) { return c.className == cls.className; });
      if (same != listed.end()) {
        *same = cls;
      } else {
        listed.push_back(cls);
      }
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
    const std::string tableName(withoutTrailingSpaces(record_.front().value));
    record_.erase(record_.begin());
    const std::wstring wideName = widen(tableName);
    const DxfTable* kind = nullptr;
    for (const DxfTable& table : kDxfTables) {
      if (wideName == table.recordClass()->dxfName()) kind = &table;
    }
    DxfGroup group;
    if (kind == nullptr) return keepTable(tableName, line);
    if (!AcDbDrawingFileAccess::root(db_, kind->root).isNull()) {
      return failAt(Acad::eBadDxfSequence, line, "a second " + tableName + " table");
    }
    Head tableHead;
    if (auto f = splitRecord(tableHead)) return f;
    addMissingMarkers("TABLE", /*entity=*/false, tableHead);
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
                      "expected a " + shown(tableName) + " record, found " + shown(group.value));
      }
      const std::size_t recordLine = group.line;
      if (auto f = gatherRecord()) return f;
      Head head;
      if (auto f = splitRecord(head)) return f;
      addMissingMarkers(tableName, /*entity=*/false, head);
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

  // A table the host has no classes for (VIEW, UCS, DIMSTYLE) is kept as it stands, up to
  // its ENDTAB, and written back; the handles of its records stay taken.
  std::optional<ReadFailure> keepTable(const std::string& tableName, std::size_t line) {
    cadhost::db::detail::KeptDxfTable table;
    table.name = tableName;
    table.groups.push_back({0, "TABLE"});
    table.groups.push_back({2, tableName});
    // Its values as UTF-8 (as a kept record's); a code no DXF file holds (below 0 or beyond
    // the extended data's) refuses the file, as the binary form would refuse the table.
    auto keep = [&](const DxfGroup& g) -> std::optional<ReadFailure> {
      Adesk::UInt64 handle = 0;
      if ((g.code == 5 || g.code == 105) && parseDxfHandle(g.value, handle)) {
        if (!isFileHandle(handle)) return failAt(Acad::eFilerError, g.line, shown(tableName) + " table: " + handleBeyondRange(handle));
        keptHandleCeiling_ = std::max(keptHandleCeiling_, handle + 1);
      }
      if (g.code < 0 || g.code > AcDb::kDxfXdInteger32) {
        return failAt(Acad::eInvalidDxfCode, g.line,
                      shown(tableName) + " table: group " + std::to_string(g.code) + " is not one a DXF file holds");
      }
      table.groups.push_back({g.code, keptValue(g.value)});
      return std::nullopt;
    };
    for (const DxfGroup& g : record_) {
      if (auto f = keep(g)) return f;
    }
    DxfGroup group;
    while (true) {
      scanner_.releaseConsumed();
      if (auto f = next(group, "0 ENDTAB")) return f;
      if (group.code == 0 && group.value == "ENDTAB") break;
      // A table, a section or the file beginning or ending inside it (its ENDTAB damaged):
      // kept whole, it would hold what follows, which no form could carry as a table.
      if (isDxfTableBoundary(group.code, group.value)) {
        return failAt(Acad::eBadDxfSequence, group.line,
                      shown(tableName) + " table: expected 0 ENDTAB before 0 " + std::string(group.value));
      }
      if (auto f = keep(group)) return f;
    }
    auto newHandle = [this] {
      const Adesk::UInt64 handle = freshHandle();
      keptHandleCeiling_ = std::max(keptHandleCeiling_, handle + 1);
      return handle;
    };
    if (!giveKeptTableHandles(table, newHandle)) {
      return failAt(Acad::eOutOfMemory, line, shown(tableName) + " table: no handle is left below the seed's limit for it");
    }
    AcDbDrawingFileAccess::keptDxfTables(db_).push_back(std::move(table));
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
      if (auto f = splitRecord(head, /*ownRecord=*/true)) return f;
      AcDbObjectId block;
      if (head.owner && *head.owner != 0) {
        db_.getAcDbObjectId(block, /*createIfNotFound=*/false, AcDbHandle(*head.owner));
      } else {
        block = blockRecordNamed(blockName());
      }
      if (block.isNull() || dynamic_cast<AcDbBlockTableRecord*>(block.stub()->object()) == nullptr) {
        return failAt(Acad::eBadDxfSequence, line, "BLOCK whose owner (group 330) is no block record");
      }
      nameUnnamedBlockRecord(block, line);
      keepBlockBegin(block);
      ++ownRecords_;  // BLOCK
      while (true) {
        if (auto f = nextRecordName(group, end)) return f;
        if (end) return failAt(Acad::eBadDxfSequence, group.line, "expected 0 ENDBLK before 0 ENDSEC");
        const std::string name(group.value);
        const std::size_t entityLine = group.line;
        // A block or a section beginning inside the block (its ENDBLK damaged): read as one of
        // its records, it would take the next block's entities into this one.
        if (name == "BLOCK" || name == "SECTION") {
          return failAt(Acad::eBadDxfSequence, entityLine, "expected 0 ENDBLK before 0 " + name);
        }
        if (auto f = gatherRecord()) return f;
        if (name == "ENDBLK") {
          ++ownRecords_;
          break;
        }
        if (auto f = readRecord(name, entityLine, block, /*entitySection=*/true)) return f;
      }
    }
  }

  // ---- blocks without block records (R12) ----

  // The name of the BLOCK record just gathered (group 2), R12's names of the two spaces as
  // the block records spell them.
  std::wstring blockName() const {
    for (const DxfGroup& g : record_) {
      if (g.code != 2) continue;
      std::wstring name = dxfWideText(g.value, in_.codePage());
      if (equalsIgnoringAsciiCase(name, L"$MODEL_SPACE")) return L"*Model_Space";
      if (equalsIgnoringAsciiCase(name, L"$PAPER_SPACE")) return L"*Paper_Space";
      return name;
    }
    return {};
  }

  // The block record of the name, made (with the block table, when the file has none) when
  // the file holds none: new objects take handles above the file's seed.
  AcDbObjectId blockRecordNamed(const std::wstring& name) {
    if (name.empty()) return {};
    AcDbObjectId& tableId = AcDbDrawingFileAccess::root(db_, Root::kBlockTable);
    const AcDbObjectId found = cadhost::db::detail::findSymbolRecord(tableId, name.c_str());
    if (!found.isNull()) return found;
    AcDbDrawingFileAccess::raiseHandseed(db_, freshHandle());
    if (tableId.isNull()) {
      auto* table = new AcDbBlockTable();
      if (db_.addAcDbObject(tableId, table) != Acad::eOk) {
        delete table;
        return {};
      }
      table->close();
    }
    AcDbBlockTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return {};
    AcDbObjectId id;
    if (table->getAt(name.c_str(), id) != Acad::eOk) {
      auto* record = new AcDbBlockTableRecord();
      record->setName(name.c_str());
      if (table->add(id, record) == Acad::eOk) {
        record->close();
      } else {
        delete record;
      }
    }
    table->close();
    if (name == L"*Model_Space") modelSpace_ = id;
    if (name == L"*Paper_Space") paperSpace_ = id;
    in_.forgetLookups();
    return id;
  }

  // A block record read without a name (its name group was damaged) takes the name of its
  // BLOCK record (just gathered), unless another block record holds it: the spaces are known
  // by their names, and a record without one would be written as it was read.
  void nameUnnamedBlockRecord(AcDbObjectId block, std::size_t line) {
    if (!cadhost::db::detail::symbolRecordName(block).empty()) return;
    const std::wstring name = blockName();
    if (name.empty()) return;
    if (!cadhost::db::detail::findSymbolRecord(AcDbDrawingFileAccess::root(db_, Root::kBlockTable), name.c_str()).isNull()) {
      return;
    }
    AcDbBlockTableRecord* record = nullptr;
    if (acdbOpenObject(record, block, AcDb::kForWrite) != Acad::eOk) return;
    const Acad::ErrorStatus named = record->setName(name.c_str());
    record->close();
    if (named != Acad::eOk) return;
    if (name == L"*Model_Space") modelSpace_ = block;
    if (name == L"*Paper_Space") paperSpace_ = block;
    in_.forgetLookups();
    warnAt(line, "BLOCK_RECORD record (handle " + handleText(block.handle().value()) +
                     ") has no name: it takes the name of its BLOCK, \"" + narrow(name) + "\"");
  }

  // The BLOCK record's base point (10) and flags (70) go to its block record.
  void keepBlockBegin(AcDbObjectId block) {
    double origin[3] = {0, 0, 0};
    std::int64_t flags = 0;
    for (const DxfGroup& g : record_) {
      if (g.code == 10 || g.code == 20 || g.code == 30) parseDxfReal(g.value, origin[g.code / 10 - 1]);
      if (g.code == 70) parseDxfInteger(g.value, flags);
    }
    AcDbDrawingFileAccess::setBlockBegin(block, AcGePoint3d(origin[0], origin[1], origin[2]),
                                         static_cast<Adesk::Int16>(flags));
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
      // An object that names no owner (no group 330) belongs to the named-object dictionary.
      const AcDbObjectId owner = first ? AcDbObjectId() : AcDbDrawingFileAccess::root(db_, Root::kNamedObjects);
      if (auto f = readRecord(name, line, owner, /*entitySection=*/false, &id)) return f;
      noteDictionaryEntries(id);
      if (first) {
        if (dynamic_cast<AcDbDictionary*>(id.stub()->object()) == nullptr) {
          return failAt(Acad::eBadDxfSequence, line, "expected the named-object DICTIONARY first in OBJECTS");
        }
        AcDbDrawingFileAccess::root(db_, Root::kNamedObjects) = id;
        first = false;
      }
    }
  }

  // ---- text encoding, header values, warnings ----

  void useCodePage(unsigned codePage) {
    scanner_.setCodePage(codePage);
    in_.setCodePage(codePage);
  }

  // File bytes as a message shows them.
  std::string shown(std::string_view bytes) const { return dxfMessageText(bytes, scanner_.codePage()); }

  // A value of a kept record, as valid UTF-8 (it is written back in a UTF-8 file).
  std::string keptValue(std::string_view value) const {
    std::string utf8;
    transcodeDxfLine(value, scanner_.codePage(), utf8);
    return utf8;
  }

  void warnAt(std::size_t line, const std::string& message) {
    drawingReadWarnings().push_back(widen("line " + std::to_string(line) + ": " + message));
  }

  // A header group as it is read: $ACADVER and $DWGCODEPAGE set the code page of the text
  // after them; the reals and points of the header must be finite.
  std::optional<ReadFailure> noteHeaderGroup(const std::string& variable, const DxfGroup& group) {
    if (variable == "$ACADVER" || variable == "$DWGCODEPAGE") {
      const std::string warning = encoding_.noteHeaderVariable(variable, group.value);
      if (!warning.empty()) warnAt(group.line, warning);
      useCodePage(encoding_.codePage());
    }
    const DxfValueType type = dxfValueType(group.code);
    double real = 0.0;
    if ((type == DxfValueType::Double || type == DxfValueType::Point) && parseDxfReal(group.value, real) &&
        !std::isfinite(real)) {
      return failAt(Acad::eFilerError, group.line,
                    "group " + std::to_string(group.code) + " of " + shown(variable) + " holds a number that is not finite");
    }
    return std::nullopt;
  }

  // The entries of a dictionary just read (its groups still in record_), with their lines:
  // an entry whose object never comes is dropped when the file has been read.
  void noteDictionaryEntries(AcDbObjectId id) {
    if (id.isNull() || dynamic_cast<AcDbDictionary*>(id.stub()->object()) == nullptr) return;
    Adesk::UInt64 handle = 0;
    std::wstring key;
    for (const DxfGroup& g : record_) {
      if (g.code == 5 && handle == 0) parseDxfHandle(g.value, handle);
      if (g.code == 3) key = dxfWideText(g.value, in_.codePage());
      if (g.code == 350 || g.code == 360) {
        Adesk::UInt64 entry = 0;
        parseDxfHandle(g.value, entry);
        dictionaryEntries_.push_back({id, handle, key, entry, g.line});
      }
    }
  }

  // (The dictionary's reader leaves out an entry of handle 0 itself.)
  void dropDictionaryEntriesWithoutObject() {
    for (const DictionaryEntry& e : dictionaryEntries_) {
      AcDbObjectId target;
      if (e.entry != 0) db_.getAcDbObjectId(target, /*createIfNotFound=*/false, AcDbHandle(e.entry));
      if (!target.isNull() && target.stub()->object() != nullptr) continue;
      if (!target.isNull()) {
        AcDbDictionary* dictionary = nullptr;
        if (acdbOpenObject(dictionary, e.dictionary, AcDb::kForWrite) != Acad::eOk) continue;
        // (An entry the read's end took out already, a dropped LAYOUT's, was warned of then.)
        const bool held = dictionary->has(e.key.c_str());
        if (held) dictionary->remove(e.key.c_str());
        dictionary->close();
        if (!held) continue;
      }
      warnAt(e.line, "DICTIONARY record (handle " + handleText(e.handle) + "): the entry \"" + narrow(e.key) +
                         "\" names no object (handle " + handleText(e.entry) + "); it was dropped");
    }
  }

  // ---- the end ----

  // What the file did not hold of the default drawing is added (new handles above the
  // file's), and the entities that named no space join theirs.
  void completeDrawing() {
    AcDbDrawingFileAccess::raiseHandseed(db_, keptHandleCeiling_);
    AcDbDrawingFileAccess::findWellKnownRecords(db_);
    const bool complete = !AcDbDrawingFileAccess::root(db_, Root::kNamedObjects).isNull() &&
                          !db_.modelSpaceId().isNull() && !db_.paperSpaceId().isNull() && !db_.layerZero().isNull() &&
                          !db_.byLayerLinetype().isNull() && !db_.textStyleTableId().isNull() &&
                          !AcDbDrawingFileAccess::root(db_, Root::kViewportTable).isNull();
    if (!complete) {
      AcDbDrawingFileAccess::raiseHandseed(db_, freshHandle());
      AcDbDrawingFileAccess::completeDefaultDrawing(db_);
      in_.forgetLookups();
    }
    for (auto [pending, space] : {std::pair{&ownerlessModelEntities_, db_.modelSpaceId()},
                                  std::pair{&ownerlessPaperEntities_, db_.paperSpaceId()}}) {
      if (pending->empty()) continue;
      for (const AcDbObjectId& id : *pending) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
        AcDbHostAccess::setOwner(entity, space);
        if (const auto kept = ownerlessKeptHeads_.find(id); kept != ownerlessKeptHeads_.end()) {
          nameBlockInKeptHead(*entity, space, kept->second.first, kept->second.second);
        }
        entity->close();
      }
      std::vector<AcDbObjectId>& list = blockEntities_[space];
      list.insert(list.end(), pending->begin(), pending->end());
      pending->clear();
    }
    // An entity whose layer the file does not hold (named before any table held it, as in a
    // file of only ENTITIES, or a name no layer record has) is on layer "0": a save writes
    // that name for it, and the drawing opened again must be the one saved. So is one read
    // from a proxy's binary image whose layer id names a record that is no layer, or no
    // record, as the binary reader puts it.
    for (const AcDbObjectId& id : layerless_) {
      const AcDbObject* resident = id.stub()->object();
      if (resident == nullptr) continue;
      const AcDbObjectId layer = static_cast<const AcDbEntity*>(resident)->layerId();
      if (!layer.isNull() && cadhost::db::detail::layerNameInPlace(layer) != nullptr) continue;
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
      entity->setLayer(db_.layerZero());
      entity->close();
    }
    layerless_.clear();
    // A LAYOUT naming no block record (other programs refuse the drawing) is set right, with a
    // warning; the layouts the drawing lacks (an R12 file has none) are a save's to make.
    for (const std::wstring& repair : setRightLayoutsAstray(db_)) drawingReadWarnings().push_back(repair);
  }

  std::optional<ReadFailure> finish() {
    completeDrawing();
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
        const AcDbObjectId found = findSymbolRecord(AcDbDrawingFileAccess::root(db_, table), dxfWideText(g->value, in_.codePage()).c_str());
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
    // $HANDSEED also counts the file's own records (BLOCK, ENDBLK, VERTEX, SEQEND), which
    // take no object: a writer numbers them from the seed on, in file order, as this host's
    // writer did. So the seed is the file's less those records (and above every object
    // read): saving the drawing again gives them the handles they had, and the seed the
    // file had, never less.
    if (const HeaderGroup* g = value("$HANDSEED")) {
      Adesk::UInt64 seed = 0;
      if (!parseDxfHandle(g->value, seed)) return failAt(Acad::eFilerError, g->line, "expected a handle for $HANDSEED");
      if (seed > ownRecords_ && seed - ownRecords_ > AcDbDatabase::kLastSeed) {
        const Adesk::UInt64 own = std::min<Adesk::UInt64>(ownRecords_, ~Adesk::UInt64{0} - AcDbDatabase::kLastSeed);
        return failAt(Acad::eFilerError, g->line, seedBeyondRange("$HANDSEED", seed, AcDbDatabase::kLastSeed + own));
      }
      if (seed > ownRecords_) AcDbDrawingFileAccess::raiseHandseed(db_, seed - ownRecords_);
    }
    return std::nullopt;
  }

  DxfGroupScanner scanner_;
  DxfTextEncoding encoding_;
  AcDbDatabase& db_;
  const ClassNames names_;
  DxfRecordIn in_;
  RecordPipeline pipeline_{db_};
  ReadCompleteNotices notices_{db_};
  std::vector<DxfGroup> record_;
  std::vector<DxfGroup> body_;
  std::vector<DxfGroup> refusedGroups_;  // of the record being read, left out of body_
  std::size_t refusedReads_ = 0;         // the record's reads that ended on a refused group
  Adesk::UInt64 fileHandseed_ = 0;       // the header's $HANDSEED
  Adesk::UInt64 nextFreshHandle_ = 1;
  Adesk::UInt64 keptHandleCeiling_ = 0;  // above the handles of the tables kept whole
  DxfGraphicsGroups graphicsGroups_;  // of the record's AcDbEntity part
  // The CLASSES entries by DXF name, in file order.
  std::map<std::string, std::vector<FileClass>> fileClasses_;
  std::unordered_map<const AcRxClass*, std::optional<FileClass>> unlistedClasses_;
  std::unordered_map<std::string, const AcRxClass*> classCache_;  // by DXF name, of one class (not POLYLINE)
  std::unordered_map<std::string, std::vector<ClassCandidate>> candidateCache_;  // by DXF name
  std::vector<std::string_view> recordMarkers_;  // of the record being read, reused
  // The subclass markers of each class whose record lacked one (putInMissingMarker).
  std::unordered_map<const AcRxClass*, std::vector<std::string>> ownMarkers_;
  // The codes of each class's last subclass whose record kept groups (readByTheLastSubclass).
  LastSubclassReads readByTheLastSubclass_{db_};
  // The HEADER's groups, kept past their text (the header is applied at the end).
  struct HeaderGroup {
    int code;
    std::string value;
    std::size_t line;
  };
  std::map<std::string, std::vector<HeaderGroup>> header_;
  std::map<AcDbObjectId, std::vector<AcDbObjectId>> blockEntities_;
  // The file's own records (BLOCK, ENDBLK, VERTEX, SEQEND), which take no object.
  std::size_t ownRecords_ = 0;
  AcDbObjectId lastEntityOwner_;
  std::vector<AcDbObjectId>* lastEntityList_ = nullptr;
  std::size_t textSize_;             // of the whole text, 0 when the stream cannot tell
  std::size_t expectedObjects_ = 0;  // as the header's $HANDSEED says
  AcDbObjectId modelSpace_, paperSpace_;
  struct DictionaryEntry {
    AcDbObjectId dictionary;
    Adesk::UInt64 handle;  // the dictionary's
    std::wstring key;
    Adesk::UInt64 entry;   // the handle the entry names
    std::size_t line;
  };
  std::vector<DictionaryEntry> dictionaryEntries_;
  std::vector<AcDbObjectId> ownerlessModelEntities_, ownerlessPaperEntities_;
  std::vector<AcDbObjectId> layerless_;  // entities read without a layer the file holds
  // Of those, the proxies whose kept head names an owner, with their line and their name as messages show it.
  std::map<AcDbObjectId, std::pair<std::size_t, std::string>> ownerlessKeptHeads_;
};

}  // namespace

Acad::ErrorStatus readDxfDrawing(std::istream& text, AcDbDatabase& fresh, std::wstring& error) {
  return DxfDrawingReader(text, fresh).read(error);
}

Acad::ErrorStatus readKeptDxfRecord(AcDbDatabase& db, const ProxyRecord& kept, bool entity, AcDbObjectId defaultOwner,
                                    AcDbObjectId& id, std::wstring& error) {
  if (kept.form != ProxyRecord::Form::kDxf || kept.groups.empty() || kept.groups.front().code != 0) {
    error = L"the record it keeps is no DXF record";
    return Acad::eInvalidInput;
  }
  ReadCompleteNotices* outer = ReadCompleteNotices::of(&db);  // (the reader below registers its own)
  std::istringstream none;
  return DxfDrawingReader(none, db).readKeptRecord(kept, entity, defaultOwner, outer, id, error);
}

}  // namespace cadhost::db::file::detail
