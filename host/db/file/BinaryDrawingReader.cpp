// Reads the host's binary drawing form into a fresh database: each record goes through the
// record pipeline (RecordPipeline.h) with its class found by its class name, the DWG filer
// as its filer and its bytes as what a proxy keeps. Every count and length is checked
// against the bytes left before it is used; a failure names the offset and what was
// expected there. The bytes come from the stream through a window of bounded size. The
// checksum of each part (the header, the class list with the object count, each object) is
// computed as its bytes are taken and compared before anything in the part is used; only
// the lengths that frame a part are used before, checked against the bytes left. The top of
// the handle range is kept (AcDbDatabase::kHandleRoom), as the DXF reader keeps it: a record's
// handle and every handle the file names lie at or below kLastObjectHandle, the seed at or below
// kLastSeed; a file beyond either is refused, naming the handle and its offset.
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "base/TextCodec.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/BinaryDrawingForm.h"
#include "db/file/detail/BinaryKeptData.h"
#include "db/file/detail/ByteWindow.h"
#include "db/file/detail/ClassNames.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DrawingLayouts.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/DxfTables.h"
#include "db/file/detail/HandleRange.h"
#include "db/file/detail/KeptTableHeads.h"
#include "db/file/detail/KeptPlatformPart.h"
#include "db/file/detail/KindOfMemo.h"
#include "db/file/detail/ProxyDxfHead.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "db/file/detail/DxfClassChoice.h"
#include "db/file/detail/ReadCompleteNotices.h"
#include "db/file/detail/RecordPipeline.h"
#include "db/file/detail/RequiredRecords.h"
#include "rx/AcRxClass.h"
#include "rx/TextNoCase.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;

struct ReadFailure {
  Acad::ErrorStatus status;
  std::wstring message;
};

class BinaryDrawingReader {
 public:
  BinaryDrawingReader(std::istream& in, AcDbDatabase& db, bool verify)
      : bytes_(in), db_(db), filer_(&db), verify_(verify) {}

  Acad::ErrorStatus read(std::wstring& error) {
    std::optional<ReadFailure> failure = readAll();
    if (!failure) {
      notices_.announce();
      return Acad::eOk;
    }
    error = failure->message;
    return failure->status;
  }

 private:
  ReadFailure failAt(Acad::ErrorStatus status, std::size_t offset, const std::wstring& message) const {
    return {status, L"offset " + std::to_wstring(offset) + L": " + message};
  }
  // A handle beyond the last a drawing's records may hold (HandleRange.h), as the DXF reader words it.
  static std::wstring beyondRange(Adesk::UInt64 handle) {
    return cadhost::base::fromUtf8(handleBeyondRange(handle), cadhost::base::Utf8Form::kKeepSurrogates);
  }

  std::size_t left() const { return bytes_.left(); }

  // The next bytes, contiguous until the next take; all but the checksums go into the
  // running checksum.
  std::optional<ReadFailure> take(const unsigned char*& bytes, std::size_t length, const wchar_t* what,
                                  bool checked = true) {
    const std::size_t at = bytes_.offset();
    if (length > left() || (bytes = bytes_.take(length)) == nullptr) {
      return failAt(Acad::eEndOfFile, at, std::wstring(L"the file ends inside ") + what + L" (" +
                                              std::to_wstring(length) + L" bytes expected, " +
                                              std::to_wstring(left()) + L" left)");
    }
    if (checked) checksum_.add(bytes, length);
    return std::nullopt;
  }

  // The checksum that closes the part begun at `partAt`, against the one of its bytes.
  std::optional<ReadFailure> takeChecksum(std::size_t partAt, const wchar_t* part) {
    const unsigned char* raw = nullptr;
    if (auto f = take(raw, 4, L"a checksum", /*checked=*/false)) return f;
    std::uint32_t stored = 0;
    for (std::size_t i = 0; i < 4; ++i) stored |= std::uint32_t{raw[i]} << (8 * i);
    const std::uint32_t computed = checksum_.take();
    if (verify_ && stored != computed) {
      return failAt(Acad::eFilerError, partAt, std::wstring(L"the checksum of ") + part +
                                                   L" does not match its bytes (the file is damaged)");
    }
    return std::nullopt;
  }

  template <typename T>
  std::optional<ReadFailure> takeScalar(T& value, const wchar_t* what) {
    const unsigned char* raw = nullptr;
    if (auto f = take(raw, sizeof(T), what)) return f;
    std::uint64_t v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= std::uint64_t{raw[i]} << (8 * i);
    value = static_cast<T>(v);
    return std::nullopt;
  }

  // A length-prefixed block into the filer.
  std::optional<ReadFailure> takeBlock(const wchar_t* what) {
    const std::size_t start = bytes_.offset();
    std::uint32_t length = 0;
    if (auto f = takeScalar(length, what)) return f;
    if (length > left()) {
      return failAt(Acad::eFilerError, start, std::wstring(L"the length of ") + what + L" (" + std::to_wstring(length) +
                                                   L") exceeds the " + std::to_wstring(left()) + L" bytes left");
    }
    const unsigned char* block = nullptr;
    if (auto f = take(block, length, what)) return f;
    filer_.clear();
    filer_.assignBytes(block, length);
    return std::nullopt;
  }

  // The mark of this form; a mark of another form of the host's is named as such.
  std::optional<ReadFailure> readMark() {
    const unsigned char* mark = nullptr;
    if (bytes_.size() >= sizeof kBinaryMagic) take(mark, sizeof kBinaryMagic, L"the mark");
    if (mark != nullptr && std::memcmp(mark, kBinaryMagic, sizeof kBinaryMagic) == 0) return std::nullopt;
    const std::wstring expected = L"expected the binary drawing mark \"" +
                                  std::wstring(kBinaryMagic, kBinaryMagic + sizeof kBinaryMagic) + L"\"";
    if (mark == nullptr || std::memcmp(mark, kBinaryMagic, kBinaryMarkStemSize) != 0) {
      return failAt(Acad::eFilerError, 0, expected);
    }
    const unsigned char tens = mark[kBinaryMarkStemSize], units = mark[kBinaryMarkStemSize + 1];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return failAt(Acad::eFilerError, 0, expected);
    const unsigned form = static_cast<unsigned>(tens - '0') * 10u + static_cast<unsigned>(units - '0');
    const std::wstring mine = std::to_wstring(kBinaryFormVersion);
    if (form < kBinaryFormVersion) {
      return failAt(Acad::eFilerError, 0, L"a binary drawing of the older form " + std::to_wstring(form) +
                                              L", which this host no longer reads (it reads form " + mine +
                                              L", whose parts carry checksums)");
    }
    return failAt(Acad::eFilerError, 0, L"a binary drawing of the newer form " + std::to_wstring(form) +
                                            L" (this host reads form " + mine + L")");
  }

  std::optional<ReadFailure> readAll() {
    if (auto f = readMark()) return f;
    std::uint32_t version = 0;
    if (auto f = takeScalar(version, L"the form version")) return f;
    if (version != kBinaryFormVersion) {
      return failAt(Acad::eFilerError, bytes_.offset() - 4,
                    L"form version " + std::to_wstring(version) + L" (expected " +
                        std::to_wstring(kBinaryFormVersion) + L")");
    }
    if (auto f = readHeader()) return f;
    if (auto f = readClasses()) return f;
    for (std::uint64_t i = 0; i < count_; ++i) {
      if (auto f = readObject()) return f;
    }
    const unsigned char* end = nullptr;
    const std::size_t endAt = bytes_.offset();
    if (auto f = take(end, sizeof kBinaryEndMark, L"the end mark")) return f;
    if (std::memcmp(end, kBinaryEndMark, sizeof kBinaryEndMark) != 0 || left() != 0) {
      return failAt(Acad::eFilerError, endAt, L"expected the end mark \"CHDRAWEN\" and the end of the file");
    }
    return finish();
  }

  // The header block, its checksum covering the mark and the version too.
  std::optional<ReadFailure> readHeader() {
    const std::size_t start = bytes_.offset();
    if (auto f = takeBlock(L"the header")) return f;
    if (auto f = takeChecksum(0, L"the header")) return f;
    Adesk::UInt64 seed = 0;
    filer_.readUInt64(&seed);
    for (Root r : {Root::kNamedObjects, Root::kBlockTable, Root::kLayerTable, Root::kTextStyleTable,
                   Root::kLinetypeTable, Root::kViewportTable}) {
      AcDbHardOwnershipId id;
      filer_.readHardOwnershipId(&id);
      AcDbDrawingFileAccess::root(db_, r) = id;
    }
    AcDbHardPointerId clayer, celtype, textstyle;
    filer_.readHardPointerId(&clayer);
    filer_.readHardPointerId(&celtype);
    filer_.readHardPointerId(&textstyle);
    header_.clayer = clayer;
    header_.celtype = celtype;
    header_.textstyle = textstyle;
    filer_.readBool(&header_.tilemode);
    filer_.readInt16(&header_.isolines);
    filer_.readPoint3d(&header_.ucsOrigin);
    filer_.readVector3d(&header_.ucsXDir);
    filer_.readVector3d(&header_.ucsYDir);
    if (filer_.handleBeyondRange() != 0) {
      return failAt(Acad::eFilerError, start, L"the header: " + beyondRange(filer_.handleBeyondRange()));
    }
    if (filer_.filerStatus() != Acad::eOk) {
      return failAt(Acad::eFilerError, start, L"a header of another size than the form's");
    }
    if (seed > AcDbDatabase::kLastSeed) {
      return failAt(Acad::eFilerError, start,
                    cadhost::base::fromUtf8(seedBeyondRange("the handle seed", seed, AcDbDatabase::kLastSeed),
                                            cadhost::base::Utf8Form::kKeepSurrogates));
    }
    // The tables kept whole follow (a header written before they were carried ends here).
    const std::size_t tablesAt = static_cast<std::size_t>(filer_.tell());
    if (tablesAt != filer_.bytes().size()) {
      auto tables = readKeptTables(filer_.bytes().data() + tablesAt, filer_.bytes().size() - tablesAt);
      if (!tables) return failAt(Acad::eFilerError, start + 4 + tablesAt, L"damaged kept DXF tables in the header");
      AcDbDrawingFileAccess::keptDxfTables(db_) = std::move(*tables);
    }
    seed_ = seed;
    // Room for the objects up front, as many as the seed counts and the bytes left can hold.
    AcDbDrawingFileAccess::reserveObjects(
        db_, static_cast<std::size_t>(std::min<Adesk::UInt64>(seed, left() / kSmallestObject)));
    return std::nullopt;
  }

  // The class list and the object count after it, under one checksum.
  std::optional<ReadFailure> readClasses() {
    const std::size_t start = bytes_.offset();
    if (auto f = takeBlock(L"the class list")) return f;
    const std::size_t countAt = bytes_.offset();
    if (auto f = takeScalar(count_, L"the object count")) return f;
    if (auto f = takeChecksum(start, L"the class list")) return f;
    Adesk::UInt32 count = 0;
    filer_.readUInt32(&count);
    for (Adesk::UInt32 i = 0; i < count && filer_.filerStatus() == Acad::eOk; ++i) {
      FileClass cls;
      cls.className = readText();
      cls.dxfName = readText();
      cls.appName = readText();
      filer_.readInt32(&cls.proxyFlags);
      filer_.readBool(&cls.isEntity);
      std::wstring name = cls.className;
      classes_.insert_or_assign(std::move(name), std::move(cls));
    }
    if (filer_.filerStatus() != Acad::eOk || filer_.tell() != static_cast<Adesk::Int64>(filer_.bytes().size())) {
      return failAt(Acad::eFilerError, start, L"a class list that does not hold the " + std::to_wstring(count) +
                                                  L" classes it counts");
    }
    if (count_ > left() / kSmallestObject) {
      return failAt(Acad::eFilerError, countAt, L"an object count of " + std::to_wstring(count_) +
                                                    L" cannot fit in the " + std::to_wstring(left()) + L" bytes left");
    }
    return std::nullopt;
  }

  // A name of the file whole, a NUL in it and what follows kept (as the writer files it).
  std::wstring readText() {
    std::wstring value;
    filer_.readWholeText(value);
    return value;
  }

  // The record's side of the pipeline: the DWG filer over its bytes, after the class name.
  class Source : public RecordSource {
   public:
    Source(BinaryDrawingReader& reader, const std::wstring& className) : reader_(reader), className_(className) {}
    // The object's fields, then the extended data the writer files after them.
    Acad::ErrorStatus readFields(AcDbObject& object) override {
      const Acad::ErrorStatus es = object.dwgInFields(&reader_.filer_);
      return es == Acad::eOk ? AcDbHostAccess::dwgInXData(&object, &reader_.filer_) : es;
    }
    bool readToEnd() const override { return reader_.unread() == 0; }
    ProxyRecord keptRecord() const override {
      ProxyRecord record;
      record.form = ProxyRecord::Form::kBinary;
      record.className = className_;
      record.bytes = reader_.filer_.bytes();
      return record;
    }
    // The platform's part is at the start of the record, after the class name.
    void readPlatformPart(AcDbObject& proxy, bool entity) override {
      readKeptPlatformPart(reader_.filer_, proxy, entity);
    }

   private:
    BinaryDrawingReader& reader_;
    const std::wstring& className_;
  };

  // The bytes of the record in the filer that its reader left.
  std::size_t unread() const { return filer_.bytes().size() - static_cast<std::size_t>(filer_.tell()); }

  std::optional<ReadFailure> readObject() {
    using Result = RecordOutcome::Result;
    const std::size_t start = bytes_.offset();
    std::uint64_t handle = 0;
    std::uint8_t flags = 0;
    if (auto f = takeScalar(handle, L"an object's handle")) return f;
    if (auto f = takeScalar(flags, L"an object's flags")) return f;
    const std::size_t recordAt = bytes_.offset() + 4;
    if (auto f = takeBlock(L"an object's record")) return f;
    if (auto f = takeChecksum(start, L"the object's record")) return f;
    if (handle == 0) return failAt(Acad::eFilerError, start, L"an object with the null handle");
    if (!isFileHandle(handle)) return failAt(Acad::eFilerError, start, L"an object's " + beyondRange(handle));
    const std::wstring className = readText();
    if (filer_.filerStatus() != Acad::eOk) {
      return failAt(Acad::eFilerError, recordAt, L"expected the record's class name");
    }
    const AcRxClass* cls = ClassNames::byClassName(className);
    const auto fileClass = classes_.find(className);
    Source source(*this, className);
    notices_.startRecord();
    const RecordOutcome outcome =
        pipeline_.run(cls != nullptr ? RecordPipeline::create(*cls) : nullptr, RecordPlace{handle, std::nullopt, {}},
                      source, fileClass != classes_.end() ? &fileClass->second : nullptr, ProxyKind::kByClassList);
    auto where = [&] { return L"record of class " + className + L" (handle " + AcDbHandle(handle).text() + L"): "; };
    Adesk::UInt64 beyond = filer_.handleBeyondRange();
    if (beyond == 0 && outcome.result == Result::kRead) beyond = reserveHandlesOfKeptBinaryRecord(*outcome.object);
    if (beyond != 0) {
      if (outcome.object != nullptr) outcome.object->close();
      return failAt(Acad::eFilerError, recordAt, where() + beyondRange(beyond));
    }
    switch (outcome.result) {
      case Result::kHandleTaken:
        return failAt(Acad::eDuplicateKey, start, L"handle " + AcDbHandle(handle).text() + L" is used twice");
      case Result::kReadFailed: return failAt(outcome.status, recordAt, where() + acadErrorStatusText(outcome.status));
      case Result::kNotReadToEnd:
        return failAt(Acad::eFilerError, recordAt + static_cast<std::size_t>(filer_.tell()),
                      where() + std::to_wstring(unread()) + L" bytes its class does not read");
      case Result::kRead:
      case Result::kProxy:
      case Result::kMakeMeProxy: break;  // (run makes the proxy)
    }
    if (outcome.result == Result::kRead) {
      giveDxfProxyItsHandle(*outcome.object, handle, start);
      describeLayoutProxy(*outcome.object);
      if (keepsDxfRecordOfLoadedClass(*outcome.object)) keptDxfOfLoadedClasses_.push_back(outcome.object->objectId());
    }
    if ((flags & kProxyGraphicsFlag) != 0) {  // kept by a proxy, ignored by a class
      const std::size_t graphicsAt = bytes_.offset();
      auto failure = takeBlock(L"an object's proxy graphics");
      if (!failure) failure = takeChecksum(graphicsAt, L"the object's proxy graphics");
      if (failure) {
        outcome.object->close();
        return failure;
      }
      keepProxyGraphics(outcome.object, filer_.bytes());
      notices_.recordPictures(filer_.bytes());
    }
    if ((flags & kKeptDataFlag) != 0) {
      if (auto failure = readKeptData(*outcome.object)) {
        outcome.object->close();
        return failure;
      }
    }
    if ((flags & kErasedFlag) != 0) AcDbHostAccess::stub(outcome.object)->setErased(true);
    outcome.object->close();
    return std::nullopt;
  }

  // A LAYOUT kept from DXF without its class description takes it, as the DXF reader gives it.
  void describeLayoutProxy(AcDbObject& object) {
    if (!isProxyObject_(object)) return;
    auto& proxy = static_cast<AcDbProxyObject&>(object);
    if (proxy.record().form != ProxyRecord::Form::kDxf || !lacksLayoutClass(proxy.record())) return;
    ProxyRecord record = proxy.record();
    describeLayoutClass(record);
    proxy.setRecord(std::move(record));
  }

  // The record a proxy kept from DXF holds; null for any other object. Asked of every object
  // read: whether a class is a proxy's is asked once.
  const ProxyRecord* dxfProxyRecord(const AcDbObject& object) {
    const ProxyRecord* kept = nullptr;
    if (isProxyEntity_(object)) kept = &static_cast<const AcDbProxyEntity&>(object).record();
    if (isProxyObject_(object)) kept = &static_cast<const AcDbProxyObject&>(object).record();
    return kept != nullptr && kept->form == ProxyRecord::Form::kDxf && !kept->groups.empty() ? kept : nullptr;
  }

  // A proxy that came from DXF is written as DXF as its groups stood, the handle in their head
  // (5 or 105) too, which the DXF reader takes as the record's (the last one). A head that
  // names another handle than the binary record's, or none (a damaged file), would put the
  // proxy under another handle there, and what links to it would name no record: the head
  // takes the record's handle, with a warning.
  void giveDxfProxyItsHandle(AcDbObject& object, Adesk::UInt64 handle, std::size_t offset) {
    const ProxyRecord* kept = dxfProxyRecord(object);
    if (kept == nullptr) return;
    const std::vector<std::size_t> found = dxfHeadGroups(kept->groups, 5, 105);
    Adesk::UInt64 named = 0;
    if (!found.empty() && !parseDxfHandle(kept->groups[found.back()].value, named)) named = 0;
    if (named == handle) return;
    putHandleInDxfHead(object, found, 5, handle);
    drawingReadWarnings().push_back(
        L"offset " + std::to_wstring(offset) + L": record of class " + object.isA()->name() + L" (handle " +
        AcDbHandle(handle).text() + L"): the DXF record it keeps names " +
        (named == 0 ? std::wstring(L"no handle") : L"handle " + AcDbHandle(named).text()) + L"; it takes the record's handle");
  }

  // A proxy kept from DXF (its record read where its class was not loaded) whose class is
  // loaded now: the DXF reader would give the object back from that record, and so does this
  // one, once every record is read (readKeptDxfRecords).
  bool keepsDxfRecordOfLoadedClass(const AcDbObject& object) {
    const ProxyRecord* kept = dxfProxyRecord(object);
    return kept != nullptr && !names_.customClassesNamed(kept->dxfName).empty();
  }

  // The proxies kept from DXF whose class is loaded give way to their objects, read from the
  // DXF records they keep as the DXF reader reads them, under their handles and with their
  // erased flags: opened with the application, the drawing holds the objects whichever form
  // it went through without it. Done once the tables are read, which the records name by
  // name. A record its class does not read refuses the file, as in DXF.
  std::optional<ReadFailure> readKeptDxfRecords() {
    for (const AcDbObjectId& id : keptDxfOfLoadedClasses_) {
      AcDbObject* proxy = nullptr;
      if (acdbOpenObject(proxy, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) continue;
      const ProxyRecord kept = *dxfProxyRecord(*proxy);
      const bool entity = isEntity_(*proxy);
      const AcDbObjectId owner = proxy->ownerId();
      const std::wstring className = proxy->isA()->name();
      const bool erased = id.isErased();
      AcDbDrawingFileAccess::discardResident(proxy);
      id.stub()->setErased(false);
      AcDbObjectId read;
      std::wstring error;
      if (const Acad::ErrorStatus es = readKeptDxfRecord(db_, kept, entity, owner, read, error); es != Acad::eOk) {
        return ReadFailure{es, L"record of class " + className + L" (handle " + id.handle().text() + L"): the " +
                                   kept.dxfName + L" record it keeps does not read: " + error};
      }
      id.stub()->setErased(erased);
    }
    keptDxfOfLoadedClasses_.clear();
    return std::nullopt;
  }

  // A proxy's own record that keeps a binary record is saved as that record, whose platform
  // part is read when it is read back: the handles it names are reserved now, as then.
  Adesk::UInt64 reserveHandlesOfKeptBinaryRecord(const AcDbObject& object) {
    return isProxyEntity_(object) || isProxyObject_(object) ? reserveKeptRecordHandles(db_, object) : 0;
  }

  // What the object keeps for DXF: the groups its class did not read and its extension
  // dictionary's link.
  std::optional<ReadFailure> readKeptData(AcDbObject& object) {
    const std::size_t keptAt = bytes_.offset();
    if (auto f = takeBlock(L"what an object keeps for DXF")) return f;
    if (auto f = takeChecksum(keptAt, L"what the object keeps for DXF")) return f;
    std::optional<KeptObjectData> kept = readKeptObjectBlock(filer_.bytes().data(), filer_.bytes().size());
    if (!kept) return failAt(Acad::eFilerError, keptAt + 4, L"damaged groups kept for DXF");
    // As the DXF reader keeps them: a group before any kept marker, of a code the class's last
    // subclass reads, would be written back where that reader takes it as its own; dropped.
    std::vector<cadhost::db::detail::KeptDxfGroup> groups;
    bool withinTheLastSubclass = true;
    for (cadhost::db::detail::KeptDxfGroup& g : kept->groups) {
      if (g.code == AcDb::kDxfSubclass || g.code == AcDb::kDxfEmbeddedObjectStart) withinTheLastSubclass = false;
      if (withinTheLastSubclass && readByTheLastSubclass_(object, g.code)) {
        drawingReadWarnings().push_back(L"offset " + std::to_wstring(keptAt) + L": record of class " +
                                        object.isA()->name() + L": kept group " + std::to_wstring(g.code) +
                                        L" would be read back as the class's own; it was dropped");
        continue;
      }
      groups.push_back(std::move(g));
    }
    AcDbHostAccess::setKeptDxfGroups(&object, std::move(groups));
    if (kept->extensionDictionary != 0) {
      AcDbObjectId dictionary;
      db_.getAcDbObjectId(dictionary, /*createIfNotFound=*/true, AcDbHandle(kept->extensionDictionary));
      AcDbHostAccess::setExtensionDictionary(&object, dictionary);
    }
    return std::nullopt;
  }

  std::optional<ReadFailure> finish() {
    AcDbDrawingFileAccess::findWellKnownRecords(db_);
    if (std::optional<std::wstring> reason = unreadableBecause(db_, /*nullIsMissing=*/true)) {
      return ReadFailure{Acad::eFilerError, std::move(*reason)};
    }
    if (auto f = readKeptDxfRecords()) return f;
    const std::vector<ListedRecords> listed = takeStrangersOutOfTables();
    walkRecordsAndDictionaries(listed);
    takeStrangersOutOfBlocks();
    dropEntriesNamingUnlistedEntities();
    listedEntities_ = std::vector<const AcDbStub*>();  // its memory given back
    AcDbDrawingFileAccess::setHeader(db_, header_);
    AcDbDrawingFileAccess::raiseHandseed(db_, seed_);
    completeDrawing();
    giveRecordsTheirTables();
    // A kept table without the handles and owners of its heads (an earlier build's) gets them
    // above the seed, as the DXF reader gives them.
    auto newHandle = [this] {
      const Adesk::UInt64 handle = db_.handseed().value();
      AcDbDrawingFileAccess::raiseHandseed(db_, handle + 1);
      return handle;
    };
    for (cadhost::db::detail::KeptDxfTable& table : AcDbDrawingFileAccess::keptDxfTables(db_)) {
      if (!giveKeptTableHandles(table, newHandle)) {
        return failAt(Acad::eOutOfMemory, 0, L"no handle is left below the seed's limit for the kept " +
                                                 cadhost::base::fromUtf8(table.name, cadhost::base::Utf8Form::kKeepSurrogates) + L" table");
      }
    }
    for (const std::wstring& repair : setRightLayoutsAstray(db_)) drawingReadWarnings().push_back(repair);
    putOnLayerZero();
    return std::nullopt;
  }

  // Records of a table's kind whose table the drawing does not hold (its record damaged, read
  // as a proxy: the APPID table, which the header does not name) get a new table, made once
  // the file is read whole, under a handle above the file's seed, with a warning; they are put
  // into it as a damaged list's records are put back. Without it they would stay out of every
  // list, and out of the DXF, until an edit made a table for the applications it needs, and
  // a file saved then would read back with them in that table.
  void giveRecordsTheirTables() {
    bool made = false;
    for (const auto& [kind, records] : withoutTable_) {
      const bool live = std::any_of(records.begin(), records.end(), [](const AcDbObjectId& id) { return !id.isErased(); });
      if (!live) continue;
      auto* table = static_cast<AcDbSymbolTable*>(kind->tableClass()->create());
      AcDbObjectId& root = AcDbDrawingFileAccess::root(db_, kind->root);
      if (db_.addAcDbObject(root, table) != Acad::eOk) {
        delete table;
        continue;
      }
      table->close();
      drawingReadWarnings().push_back(std::wstring(kind->recordClass()->dxfName()) + L" table: the file holds " +
                                      std::to_wstring(records.size()) + L" of its records but no table for them (handle " +
                                      root.handle().text() + L" was made for them)");
      putBackIntoTable({kind, root, {}}, records);
      made = true;
    }
    withoutTable_.clear();
    if (made) AcDbDrawingFileAccess::findWellKnownRecords(db_);
  }

  // A drawing without layer "0" or the BYLAYER linetype (damaged records) gets what a new
  // drawing has, under handles above the file's seed, with a warning, as the DXF reader
  // completes a drawing the file does not hold whole: so the DXF saved from it holds them.
  void completeDrawing() {
    if (!db_.layerZero().isNull() && !db_.byLayerLinetype().isNull()) return;
    const std::wstring missing = db_.layerZero().isNull() ? L"layer \"0\"" : L"BYLAYER linetype";
    AcDbDrawingFileAccess::completeDefaultDrawing(db_);
    AcDbDrawingFileAccess::findWellKnownRecords(db_);
    drawingReadWarnings().push_back(L"the drawing has no " + missing + L": what a new drawing holds was added");
  }

  static std::wstring strangerKind(AcDbObjectId id) {
    const AcDbObject* object = id.isNull() ? nullptr : id.stub()->object();
    if (object == nullptr) return L"which no record of the file holds";
    return L"a record of class " + std::wstring(object->isA()->name()) + L", which is none of its records";
  }

  // A table of the file with the records its list holds.
  struct ListedRecords {
    const DxfTable* kind;
    AcDbObjectId table;
    std::vector<AcDbObjectId> records;
  };

  // A table's record list that names an object that is no record of the table, or a handle
  // no record of the file holds (a damaged list), loses that entry, with a warning: an object
  // stays, and no writer puts it among the table's records (nor counts it there). A record the
  // list names again keeps its first entry only. Answers the
  // tables with the records their lists hold then, and each kind of table the drawing holds
  // none of (a null table, no records).
  std::vector<ListedRecords> takeStrangersOutOfTables() {
    std::vector<ListedRecords> listed;
    for (const DxfTable& kind : kDxfTables) {
      // The header names no APPID table: it is found as the writers find it.
      const AcDbObjectId tableId =
          kind.root == Root::kRegAppTable ? db_.regAppTableId() : AcDbDrawingFileAccess::root(db_, kind.root);
      if (tableId.isNull()) {
        listed.push_back({&kind, tableId, {}});  // its records get a table once the file is read
        continue;
      }
      AcDbSymbolTable* table = nullptr;
      if (acdbOpenObject(table, tableId, AcDb::kForRead) != Acad::eOk) continue;
      std::vector<AcDbObjectId> records, taken, again;
      std::unordered_set<const AcDbStub*> seen;
      AcDbSymbolTableIterator* it = nullptr;
      if (table->newIterator(it, /*atBeginning=*/true, /*skipDeleted=*/false) == Acad::eOk) {
        for (it->start(true, false); !it->done(); it->step(true, false)) {
          AcDbObjectId id;
          it->getRecordId(id);
          const AcDbObject* object = id.isNull() ? nullptr : id.stub()->object();
          if (object == nullptr || !object->isKindOf(kind.recordClass())) {
            taken.push_back(id);
          } else if (!seen.insert(id.stub()).second) {
            again.push_back(id);  // a DXF save would write the record twice, under one handle
          } else {
            records.push_back(id);
          }
        }
        delete it;
      }
      table->close();
      if (!taken.empty() || !again.empty()) AcDbDrawingFileAccess::setTableRecords(tableId, records);
      for (const AcDbObjectId& id : taken) {
        drawingReadWarnings().push_back(std::wstring(kind.recordClass()->dxfName()) + L" table (handle " +
                                        tableId.handle().text() + L"): its record list names handle " +
                                        id.handle().text() + L", " + strangerKind(id) + L"; it was taken out of the list");
      }
      for (const AcDbObjectId& id : again) {
        drawingReadWarnings().push_back(std::wstring(kind.recordClass()->dxfName()) + L" table (handle " +
                                        tableId.handle().text() + L"): its record list names record " +
                                        id.handle().text() + L" again; the second entry was taken out of the list");
      }
      listed.push_back({&kind, tableId, std::move(records)});
    }
    return listed;
  }

  // One walk over the objects for what a damaged file leaves out of the lists that DXF
  // follows: records of a table's kind that its list does not hold, and dictionary entries
  // that name no object.
  void walkRecordsAndDictionaries(const std::vector<ListedRecords>& listed) {
    std::unordered_set<const AcDbStub*> inLists;
    for (const ListedRecords& table : listed) {
      for (const AcDbObjectId& id : table.records) inLists.insert(id.stub());
    }
    std::vector<std::vector<AcDbObjectId>> leftOut(listed.size());
    KindOfMemo isDictionary(AcDbDictionary::desc());
    KindOfMemo isTableRecord(AcDbSymbolTableRecord::desc());
    for (const AcDbObjectId& id : AcDbDrawingFileAccess::allIds(db_)) {
      const AcDbObject* resident = id.stub()->object();
      if (resident == nullptr) continue;
      if (isDictionary(*resident)) {
        dropEntriesWithoutObject(id);
      } else if (isTableRecord(*resident) && !inLists.contains(id.stub())) {
        for (std::size_t i = 0; i < listed.size(); ++i) {
          if (resident->isKindOf(listed[i].kind->recordClass())) leftOut[i].push_back(id);
        }
      }
    }
    bool putBack = false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (leftOut[i].empty()) continue;
      if (listed[i].table.isNull()) {
        withoutTable_.emplace_back(listed[i].kind, std::move(leftOut[i]));
      } else {
        putBack |= putBackIntoTable(listed[i], leftOut[i]);
      }
    }
    if (putBack) AcDbDrawingFileAccess::findWellKnownRecords(db_);
  }

  // A record of a table's kind that the table's list does not hold (its entry damaged) is
  // left out of the DXF, which names records by name: what names it (an entity's layer, the
  // header's text style) would read back naming another record or none. It is put back at the
  // end of the list, owned by the table, with a warning; unless a live record of the list has
  // its name (the DXF names that one, as the file would read back): it then stays out, as it
  // stays out of the DXF. Answers whether any was put back.
  bool putBackIntoTable(const ListedRecords& table, const std::vector<AcDbObjectId>& leftOut) {
    std::vector<AcDbObjectId> records = table.records;
    auto nameTaken = [&records](const AcDbObjectId& record) {
      const ACHAR* name = cadhost::db::detail::symbolRecordNameInPlace(record);
      return std::any_of(records.begin(), records.end(), [&](const AcDbObjectId& other) {
        const ACHAR* otherName = cadhost::db::detail::symbolRecordNameInPlace(other);
        return !other.isErased() && name != nullptr && otherName != nullptr && cadhost::rx::equalsNoCase(name, otherName);
      });
    };
    const std::size_t before = records.size();
    for (const AcDbObjectId& id : leftOut) {
      if (!id.isErased() && nameTaken(id)) continue;
      AcDbObject* record = nullptr;
      if (acdbOpenObject(record, id, AcDb::kForWrite, /*openErased=*/true) != Acad::eOk) continue;
      const AcDbObjectId owner = record->ownerId();
      AcDbHostAccess::setOwner(record, table.table);
      record->close();
      records.push_back(id);
      drawingReadWarnings().push_back(std::wstring(table.kind->recordClass()->dxfName()) + L" table (handle " +
                                      table.table.handle().text() + L"): its record list does not hold record " +
                                      id.handle().text() + L" \"" + cadhost::db::detail::symbolRecordName(id) +
                                      L"\" (owner " + owner.handle().text() + L"); it was put back at the list's end");
    }
    if (records.size() == before) return false;
    AcDbDrawingFileAccess::setTableRecords(table.table, records);
    return true;
  }

  // A dictionary entry that names a handle no record of the file holds is dropped, with a
  // warning, as the DXF reader drops it: a DXF save would write a handle of no record.
  void dropEntriesWithoutObject(AcDbObjectId id) {
    AcDbDictionary* dictionary = nullptr;
    if (acdbOpenObject(dictionary, id, AcDb::kForRead) != Acad::eOk) return;
    std::vector<std::pair<std::wstring, AcDbObjectId>> dropped;
    {
      const std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
      for (; !it->done(); it->next()) {
        const AcDbObjectId entry = it->objectId();
        const AcDbObject* object = entry.isNull() ? nullptr : entry.stub()->object();
        if (object == nullptr) {
          dropped.emplace_back(it->name(), entry);
        } else if (isEntity_(*object) && (dictionariesNamingEntities_.empty() || dictionariesNamingEntities_.back() != id)) {
          dictionariesNamingEntities_.push_back(id);
        }
      }
    }
    if (!dropped.empty()) dictionary->upgradeOpen();
    for (const auto& [key, entry] : dropped) {
      dictionary->remove(key.c_str());
      drawingReadWarnings().push_back(L"DICTIONARY record (handle " + id.handle().text() + L"): the entry \"" + key +
                                      L"\" names no object (handle " + entry.handle().text() + L"); it was dropped");
    }
    dictionary->close();
  }

  // A dictionary entry that names a live entity no block record's list holds (a damaged
  // file) is dropped, with a warning: DXF writes entities only where a block lists them, so a
  // DXF save would write a handle of no record. The entity stays, as it stays out of the DXF.
  void dropEntriesNamingUnlistedEntities() {
    for (const AcDbObjectId& id : dictionariesNamingEntities_) {
      AcDbDictionary* dictionary = nullptr;
      if (acdbOpenObject(dictionary, id, AcDb::kForRead) != Acad::eOk) continue;
      std::vector<std::pair<std::wstring, AcDbObjectId>> dropped;
      {
        const std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
        for (; !it->done(); it->next()) {
          const AcDbObjectId entry = it->objectId();
          const AcDbObject* object = entry.isNull() ? nullptr : entry.stub()->object();
          if (object != nullptr && !entry.isErased() && isEntity_(*object) &&
              !std::binary_search(listedEntities_.begin(), listedEntities_.end(), entry.stub())) {
            dropped.emplace_back(it->name(), entry);
          }
        }
      }
      if (!dropped.empty()) dictionary->upgradeOpen();
      for (const auto& [key, entry] : dropped) {
        dictionary->remove(key.c_str());
        drawingReadWarnings().push_back(L"DICTIONARY record (handle " + id.handle().text() + L"): the entry \"" + key +
                                        L"\" names an entity (handle " + entry.handle().text() +
                                        L") that no block record's list holds; it was dropped");
      }
      dictionary->close();
    }
  }

  // A block record's entity list that names an object that is no entity (a damaged list)
  // loses that entry, with a warning: the object stays, owned as it was, and no writer puts
  // it among the entities. So does an entry naming a live entity that an earlier entry names
  // (of this list or of another block's, in the table's order): DXF would write the entity at
  // each place, and read back, the later records would be other entities under new handles.
  void takeStrangersOutOfBlocks() {
    AcDbBlockTable* table = nullptr;
    if (acdbOpenObject(table, AcDbDrawingFileAccess::root(db_, Root::kBlockTable), AcDb::kForRead) != Acad::eOk) return;
    std::vector<AcDbObjectId> records;
    AcDbSymbolTableIterator* it = nullptr;
    if (table->newIterator(it) == Acad::eOk) {
      for (it->start(); !it->done(); it->step()) {
        AcDbObjectId id;
        it->getRecordId(id);
        records.push_back(id);
      }
      delete it;
    }
    table->close();
    listedEntities_.reserve(static_cast<std::size_t>(count_));
    for (const AcDbObjectId& record : records) {
      for (const AcDbObjectId& taken : AcDbDrawingFileAccess::takeNonEntitiesOutOfBlock(record)) {
        drawingReadWarnings().push_back(L"block record (handle " + record.handle().text() + L"): its entity list names handle " +
                                        taken.handle().text() + L", a record of class " +
                                        taken.stub()->object()->isA()->name() + L", which is no entity; it was taken out of the list");
      }
      AcDbBlockTableRecord* block = nullptr;
      if (acdbOpenObject(block, record, AcDb::kForRead) != Acad::eOk) continue;
      for (const AcDbObjectId& id : AcDbDrawingFileAccess::liveBlockEntities(*block)) listedEntities_.push_back(id.stub());
      block->close();
    }
    // The entities listed twice, found by sorting (a set of every entity would cost more).
    std::sort(listedEntities_.begin(), listedEntities_.end());
    listUnlistedEntities(records);
    std::unordered_set<const AcDbStub*> repeated;
    for (auto it = std::adjacent_find(listedEntities_.begin(), listedEntities_.end()); it != listedEntities_.end();
         it = std::adjacent_find(it + 1, listedEntities_.end())) {
      repeated.insert(*it);
    }
    std::unordered_set<const AcDbStub*> placed;
    for (const AcDbObjectId& record : records) {
      if (!repeated.empty()) {
        for (const AcDbObjectId& taken : AcDbDrawingFileAccess::takeRepeatsOutOfBlock(record, repeated, placed)) {
          drawingReadWarnings().push_back(L"block record (handle " + record.handle().text() +
                                          L"): its entity list names handle " + taken.handle().text() +
                                          L", an entity an earlier entry of a block's list names; it was taken out of the list");
        }
      }
      giveEntitiesTheirBlock(record);
    }
  }

  // A live entity whose record names a block record of the table as its owner while no block
  // record's list holds it (a damaged list) joins the end of its owner's list, with a warning:
  // DXF writes the entities the lists hold, so it would be left out there while other objects
  // (a description's leader) still name it, and the drawing would change through DXF.
  void listUnlistedEntities(const std::vector<AcDbObjectId>& records) {
    std::map<AcDbObjectId, std::vector<AcDbObjectId>> joining;
    for (const AcDbObjectId& id : AcDbDrawingFileAccess::allIds(db_)) {
      const AcDbObject* object = id.isNull() ? nullptr : id.stub()->object();
      if (object == nullptr || id.isErased() || !isEntity_(*object) ||
          std::binary_search(listedEntities_.begin(), listedEntities_.end(), id.stub())) {
        continue;
      }
      const AcDbObjectId owner = object->ownerId();
      if (owner.isNull() || owner.isErased() || std::find(records.begin(), records.end(), owner) == records.end()) {
        continue;
      }
      joining[owner].push_back(id);
    }
    for (const auto& [owner, entities] : joining) {
      if (AcDbDrawingFileAccess::appendBlockEntities(owner, entities) != Acad::eOk) continue;
      for (const AcDbObjectId& id : entities) {
        listedEntities_.push_back(id.stub());
        drawingReadWarnings().push_back(L"record of class " + std::wstring(id.stub()->object()->isA()->name()) +
                                        L" (handle " + id.handle().text() + L"): it names owner " +
                                        owner.handle().text() +
                                        L", whose entity list does not hold it; it was added to that list");
      }
    }
    if (!joining.empty()) std::sort(listedEntities_.begin(), listedEntities_.end());
  }

  // An entity of a block record's list whose record names another owner (a damaged file) is
  // given the block record, with a warning: DXF names an entity's owner by the list that
  // holds it, and its reader takes no other (an owner that is no block record refuses the
  // file). A proxy's binary record stays as it came (the DXF reader takes the owner of the
  // DXF record around it); a proxy's DXF record gets the block record in its head.
  void giveEntitiesTheirBlock(AcDbObjectId record) {
    std::vector<AcDbObjectId> entities;
    AcDbBlockTableRecord* block = nullptr;
    if (acdbOpenObject(block, record, AcDb::kForRead) != Acad::eOk) return;
    entities = AcDbDrawingFileAccess::liveBlockEntities(*block);
    block->close();
    for (const AcDbObjectId& id : entities) {
      const AcDbObject* resident = id.stub()->object();
      if (resident == nullptr) continue;
      if (namesNoLayer(*resident)) layerless_.push_back(id);
      const AcDbObjectId named = resident->ownerId();
      // A proxy kept from DXF writes the owner its head names (the first 330; none or 0: where
      // the record stands).
      std::vector<std::size_t> keptOwners;
      Adesk::UInt64 keptOwner = 0;
      bool keptRight = true;
      if (const ProxyRecord* kept = dxfProxyRecord(*resident)) {
        keptOwners = dxfHeadGroups(kept->groups, 330, 330);
        keptRight = keptOwners.empty() || (parseDxfHandle(kept->groups[keptOwners.front()].value, keptOwner) &&
                                           (keptOwner == 0 || keptOwner == record.handle().value()));
      }
      if (named == record && keptRight) continue;
      AcDbObject* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
      AcDbHostAccess::setOwner(entity, record);
      if (!keptRight) putHandleInDxfHead(*entity, keptOwners, 330, record.handle().value());
      const std::wstring className = entity->isA()->name();
      entity->close();
      const std::wstring what = named != record ? L"it names owner " + named.handle().text()
                                                : L"the DXF record it keeps names owner " + AcDbHandle(keptOwner).text();
      drawingReadWarnings().push_back(L"record of class " + className + L" (handle " + id.handle().text() + L"): " +
                                      what + L", but the entity list of block record " + record.handle().text() +
                                      L" holds it; it was given that block record");
    }
  }

  // Whether an entity's layer id is null, names a record that is no layer, or a handle no
  // record holds (a damaged file): DXF names the layer by the record's name ("0" for none),
  // which the DXF reader finds among no layers or as layer "0", so the drawing saved as DXF
  // would open on another layer.
  bool namesNoLayer(const AcDbObject& entity) {
    const AcDbObjectId layer = static_cast<const AcDbEntity&>(entity).layerId();
    if (layer.isNull()) return true;
    const AcDbObject* record = layer.stub()->object();
    return record == nullptr || !isLayer_(*record);
  }

  // The entities whose layer is no layer go on layer "0", with a warning, once the drawing
  // is complete (its layer "0" may be one added for a damaged one).
  void putOnLayerZero() {
    for (const AcDbObjectId& id : layerless_) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) continue;
      const AcDbObjectId named = entity->layerId();
      entity->setLayer(db_.layerZero());
      const std::wstring className = entity->isA()->name();
      entity->close();
      const std::wstring which = L"record of class " + className + L" (handle " + id.handle().text() + L")";
      if (named.isNull()) {
        drawingReadWarnings().push_back(which + L": it names no layer; it was put on layer \"0\"");
        continue;
      }
      const AcDbObject* record = named.stub()->object();
      const std::wstring what = record != nullptr ? L"a record of class " + std::wstring(record->isA()->name())
                                                  : std::wstring(L"no record of the file");
      drawingReadWarnings().push_back(which + L": its layer (handle " + named.handle().text() + L") is " + what +
                                      L", which is no layer; it was put on layer \"0\"");
    }
  }

  ByteWindow bytes_;
  AcDbDatabase& db_;
  DwgFileFiler filer_;
  const bool verify_;  // the checksums are compared (all but the fuzz target's reads)
  RunningChecksum checksum_;
  std::uint64_t count_ = 0;  // of the objects
  RecordPipeline pipeline_{db_};
  ReadCompleteNotices notices_{db_};
  KindOfMemo isProxyEntity_{AcDbProxyEntity::desc()};
  KindOfMemo isProxyObject_{AcDbProxyObject::desc()};
  KindOfMemo isLayer_{AcDbLayerTableRecord::desc()};
  LastSubclassReads readByTheLastSubclass_{db_};  // the codes of each class's last subclass
  KindOfMemo isEntity_{AcDbEntity::desc()};
  std::vector<const AcDbStub*> listedEntities_;           // the live entities the block records' lists hold, sorted
  std::vector<AcDbObjectId> dictionariesNamingEntities_;  // the dictionaries with an entry naming an entity
  std::vector<AcDbObjectId> layerless_;  // entities whose layer is no layer
  // The records of each kind of table the drawing holds none of (giveRecordsTheirTables).
  std::vector<std::pair<const DxfTable*, std::vector<AcDbObjectId>>> withoutTable_;
  AcDbDrawingFileAccess::Header header_;
  Adesk::UInt64 seed_ = 0;
  std::unordered_map<std::wstring, FileClass> classes_;  // by class name, asked for each object
  const ClassNames names_;                                 // the classes loaded, by DXF name
  std::vector<AcDbObjectId> keptDxfOfLoadedClasses_;     // proxies whose class is loaded (readKeptDxfRecords)
};

}  // namespace

Acad::ErrorStatus readBinaryDrawing(std::istream& in, AcDbDatabase& fresh, std::wstring& error) {
  return BinaryDrawingReader(in, fresh, /*verify=*/true).read(error);
}

Acad::ErrorStatus readBinaryDrawingUnverified(std::string_view bytes, AcDbDatabase& fresh, std::wstring& error) {
  std::istringstream in{std::string(bytes)};
  return BinaryDrawingReader(in, fresh, /*verify=*/false).read(error);
}

}  // namespace cadhost::db::file::detail
