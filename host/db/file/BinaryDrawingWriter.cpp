// Writes a database in the host's binary drawing form (DrawingFiles.h) straight to the
// stream through a bounded buffer: the header, the class list, then every object in handle
// order, erased ones included (with their flag), each as its class name and dwgOutFields,
// its proxy graphics when it has them (ProxyGraphicsInFiles.h) and what it keeps only for
// DXF (BinaryKeptData.h). A proxy that came from this form writes the bytes it kept. The
// class list and the object count come before the objects, so a plan made first opens each
// object once to learn its class and whether it can be written. Each part is followed by the CRC-32 of its bytes, computed as they go out.
//
// - The binary form keeps erased objects with their flag; the named-object dictionary, the symbol tables and the two
//   spaces the header names must be live records of their classes (one erased, or a proxy of a damaged class name,
//   refuses the file: DXF could not hold it). Its parts carry a CRC-32 each (DrawingFiles.h): the header (from the
//   mark on), the class list with the object count, and every object (handle, flags, length and record). Each is
//   computed as the bytes go by (neither side holds the file) and compared before anything in the part is used; only
//   the lengths that frame a part are used before, checked against the bytes left. A mismatch refuses the file:
//   "<file>, offset 1234: the checksum of the object's record does not match its bytes (the file is damaged)", the
//   offset being where the part begins. So a damaged file never opens as another drawing: every single-bit flip of a
//   saved drawing is refused (tests/host/db/file/BinaryChecksumTest.cpp). The mark CHDRAW02 and form version 2 name
//   this form; binary drawings of the older form 1 (CHDRAW01, without checksums) are not read: they are refused as
//   older ("a binary drawing of the older form 1, which this host no longer reads"). The fuzz target reads through
//   readBinaryDrawingUnverified, which takes the checksums but does not compare them, so that mutated files reach
//   the records' readers.
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "base/detail/AcDbStub.h"
#include "db/AcDbEntity.h"
#include "db/detail/CachedCast.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/BinaryDrawingForm.h"
#include "db/file/detail/BinaryKeptData.h"
#include "db/file/detail/BoundedOutput.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;

struct ClassEntry {
  std::wstring dxfName, appName;
  Adesk::Int32 proxyFlags = 0;
  bool isEntity = false;
};

// Opens for read, erased objects too; an object another opener holds for write is borrowed
// with a notify open (the writer only reads it).
AcDbObject* openToWrite(AcDbObjectId id) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead, /*openErased=*/true) == Acad::eOk) return object;
  if (acdbOpenObject(object, id, AcDb::kForNotify, /*openErased=*/true) == Acad::eOk) return object;
  return nullptr;
}

// The casts the writer asks of every object, each with its own cache.
struct WriterCasts {
  cadhost::db::detail::CastCache<const AcDbEntity> entity;
  cadhost::db::detail::CastCache<const AcDbProxyEntity> proxyEntity;
  cadhost::db::detail::CastCache<const AcDbProxyObject> proxyObject;

  // The bytes a proxy keeps when they are a record of this form, else null.
  const ProxyRecord* keptBinaryRecord(const AcDbObject* object) {
    const ProxyRecord* kept = nullptr;
    if (const auto* p = proxyEntity.cast(object)) kept = &p->record();
    if (const auto* p = proxyObject.cast(object)) kept = &p->record();
    return kept != nullptr && kept->form == ProxyRecord::Form::kBinary ? kept : nullptr;
  }
};

class BinaryDrawingWriter {
 public:
  BinaryDrawingWriter(AcDbDatabase& db, std::ostream& stream) : db_(db), out_(&stream), filer_(&db) {
    filer_.setRefusesNotFinite(true);
  }

  Acad::ErrorStatus write(std::wstring& error) {
    savedGraphics_.drawBeforeWriting();
    plan();
    putBytes(kBinaryMagic, sizeof kBinaryMagic);
    putUInt32(kBinaryFormVersion);
    writeHeader();
    if (filer_.filerStatus() != Acad::eOk) {
      error = std::wstring(L"writing the drawing's header: ") +
              (filer_.refusedNotFinite() ? L"it holds a value that is not finite" : acadErrorStatusText(filer_.filerStatus()));
      return filer_.filerStatus();
    }
    putChecksum();  // of the mark, the version and the header
    writeClasses();
    putUInt64(objects_.size());
    putChecksum();  // of the class list and the count
    for (const AcDbObjectId& id : objects_) {
      if (const Acad::ErrorStatus es = writeObject(id); es != Acad::eOk) {
        error = L"writing the object of handle " + id.handle().text() + L": " +
                (filer_.refusedNotFinite() ? std::wstring(L"it holds a value that is not finite")
                                           : std::wstring(acadErrorStatusText(es)));
        return es;
      }
    }
    putBytes(kBinaryEndMark, sizeof kBinaryEndMark);
    if (!out_.flush()) {
      error = L"the output stream failed";
      return Acad::eFilerError;
    }
    return Acad::eOk;
  }

 private:
  // The objects that open, in handle order, and the classes of their records.
  void plan() {
    const std::vector<AcDbObjectId> ids = AcDbDrawingFileAccess::allIds(db_);
    objects_.reserve(ids.size());
    for (const AcDbObjectId& id : ids) {
      if (id.stub()->object() == nullptr) continue;
      AcDbObject* object = openToWrite(id);
      if (object == nullptr) continue;
      const bool isEntity = casts_.entity.cast(object) != nullptr;
      if (const ProxyRecord* kept = casts_.keptBinaryRecord(object)) {
        classes_[kept->className] = {kept->dxfName, kept->appName, kept->proxyFlags, isEntity};
      } else {
        const AcRxClass* cls = object->isA();
        classes_[cls->name()] = {cls->dxfName(), cls->appName(), cls->proxyFlags(), isEntity};
      }
      object->close();
      objects_.push_back(id);
    }
  }

  void writeHeader() {
    const AcDbDrawingFileAccess::Header h = AcDbDrawingFileAccess::header(db_);
    filer_.clear();
    filer_.writeUInt64(db_.handseed().value());
    for (Root r : {Root::kNamedObjects, Root::kBlockTable, Root::kLayerTable, Root::kTextStyleTable,
                   Root::kLinetypeTable, Root::kViewportTable}) {
      filer_.writeHardOwnershipId(AcDbDrawingFileAccess::root(db_, r));
    }
    filer_.writeHardPointerId(h.clayer);
    filer_.writeHardPointerId(h.celtype);
    filer_.writeHardPointerId(h.textstyle);
    filer_.writeBool(h.tilemode);
    filer_.writeInt16(h.isolines);
    filer_.writePoint3d(h.ucsOrigin);
    filer_.writeVector3d(h.ucsXDir);
    filer_.writeVector3d(h.ucsYDir);
    std::vector<std::uint8_t> tables;
    writeKeptTables(AcDbDrawingFileAccess::keptDxfTables(db_), tables);
    filer_.writeBytes(tables.data(), tables.size());
    putBlock(filer_.bytes());
  }

  void writeClasses() {
    filer_.clear();
    filer_.writeUInt32(static_cast<Adesk::UInt32>(classes_.size()));
    for (const auto& [name, c] : classes_) {
      filer_.writeWholeText(name);
      filer_.writeWholeText(c.dxfName);
      filer_.writeWholeText(c.appName);
      filer_.writeInt32(c.proxyFlags);
      filer_.writeBool(c.isEntity);
    }
    putBlock(filer_.bytes());
  }

  // The object's handle, flags and record. An object the plan opened that does not open
  // now could not be left out any more: the count has gone out.
  Acad::ErrorStatus writeObject(AcDbObjectId id) {
    AcDbObject* object = openToWrite(id);
    if (object == nullptr) return Acad::eWasOpenForWrite;
    // The graphics first, as the DXF writer does: what an entity computes as it draws (a text
    // row's angle, its layout) is in its record whichever form is saved and whether or not it
    // was drawn before the save.
    const std::vector<std::uint8_t>* graphics = savedGraphics_.besideBinaryRecord(object);
    filer_.clear();
    Acad::ErrorStatus es = Acad::eOk;
    if (const ProxyRecord* kept = casts_.keptBinaryRecord(object)) {
      filer_.writeBytes(kept->bytes.data(), kept->bytes.size());
    } else {
      es = object->dwgOut(&filer_);  // an object's writer that fails fails the save
    }
    const std::optional<std::vector<std::uint8_t>> kept = keptObjectBlock(object);
    object->close();
    if (es != Acad::eOk) return es;
    if (filer_.filerStatus() != Acad::eOk) return filer_.filerStatus();
    putUInt64(id.handle().value());
    const char flags = static_cast<char>((id.isErased() ? kErasedFlag : 0) |
                                         (graphics != nullptr ? kProxyGraphicsFlag : 0) |
                                         (kept ? kKeptDataFlag : 0));
    putBytes(&flags, 1);
    putBlock(filer_.bytes());
    putChecksum();  // of the handle, flags, length and record
    if (graphics != nullptr) {
      putBlock(*graphics);
      putChecksum();  // of the graphics' length and bytes
    }
    if (kept) {
      putBlock(*kept);
      putChecksum();  // of the kept block's length and bytes
    }
    return Acad::eOk;
  }

  // Every byte but the checksums' goes through the running checksum.
  void putBytes(const void* bytes, std::size_t size) {
    checksum_.add(bytes, size);
    out_.append(std::string_view(static_cast<const char*>(bytes), size));
  }
  void putLittleEndian(std::uint64_t value, int size, bool checked) {
    char* to = out_.room(static_cast<std::size_t>(size));
    for (int i = 0; i < size; ++i) to[i] = static_cast<char>(value >> (8 * i));
    if (checked) checksum_.add(to, static_cast<std::size_t>(size));
    out_.commit(to + size);
  }
  void putUInt32(std::uint32_t value) { putLittleEndian(value, 4, /*checked=*/true); }
  void putUInt64(std::uint64_t value) { putLittleEndian(value, 8, /*checked=*/true); }
  void putBlock(const std::vector<std::uint8_t>& bytes) {
    putUInt32(static_cast<std::uint32_t>(bytes.size()));
    putBytes(bytes.data(), bytes.size());
  }
  void putChecksum() { putLittleEndian(checksum_.take(), 4, /*checked=*/false); }

  AcDbDatabase& db_;
  BoundedOutput out_;
  DwgFileFiler filer_;
  std::vector<AcDbObjectId> objects_;  // those the plan opened, in handle order
  std::map<std::wstring, ClassEntry> classes_;
  WriterCasts casts_;
  RunningChecksum checksum_;
  SavedGraphics savedGraphics_{db_};  // what goes beside a record as its proxy graphics
};

}  // namespace

Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase& db, std::ostream& stream, std::wstring& error) {
  return BinaryDrawingWriter(db, stream).write(error);
}

}  // namespace cadhost::db::file::detail
