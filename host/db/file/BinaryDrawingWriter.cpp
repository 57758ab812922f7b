// Writes a database in the host's binary drawing form (DrawingFiles.h): the header, the
// class list, then every object in handle order, erased ones included (with their flag),
// each as its class name and dwgOutFields. A proxy that came from this form writes the
// bytes it kept.
#include <cstring>
#include <map>
#include <ostream>
#include <vector>

#include "base/detail/AcDbStub.h"
#include "db/AcDbEntity.h"
#include "db/detail/CachedCast.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/BinaryDrawingForm.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DwgFileFiler.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

using Root = AcDbDrawingFileAccess::Root;

void putUInt32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(value >> (8 * i));
}
void putUInt64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>(value >> (8 * i));
}
void putBlock(std::string& out, const std::vector<std::uint8_t>& bytes) {
  putUInt32(out, static_cast<std::uint32_t>(bytes.size()));
  out.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

struct ClassEntry {
  std::wstring dxfName, appName;
  Adesk::Int32 proxyFlags = 0;
  bool isEntity = false;
};

}  // namespace

Acad::ErrorStatus writeBinaryDrawing(AcDbDatabase& db, std::ostream& stream, std::wstring& error) {
  DwgFileFiler filer(&db);
  std::string out;
  out.append(kBinaryMagic, sizeof kBinaryMagic);
  putUInt32(out, kBinaryFormVersion);

  // Header.
  const AcDbDrawingFileAccess::Header h = AcDbDrawingFileAccess::header(db);
  filer.writeUInt64(db.handseed().value());
  for (Root r : {Root::kNamedObjects, Root::kBlockTable, Root::kLayerTable, Root::kTextStyleTable,
                 Root::kLinetypeTable, Root::kViewportTable}) {
    filer.writeHardOwnershipId(AcDbDrawingFileAccess::root(db, r));
  }
  filer.writeHardPointerId(h.clayer);
  filer.writeHardPointerId(h.celtype);
  filer.writeHardPointerId(h.textstyle);
  filer.writeBool(h.tilemode);
  filer.writeInt16(h.isolines);
  filer.writePoint3d(h.ucsOrigin);
  filer.writeVector3d(h.ucsXDir);
  filer.writeVector3d(h.ucsYDir);
  putBlock(out, filer.bytes());

  // Objects, each record made first so that the class list can follow what is used.
  std::map<std::wstring, ClassEntry> classes;
  std::string objects;
  std::uint64_t count = 0;
  for (const AcDbObjectId& id : AcDbDrawingFileAccess::allIds(db)) {
    const AcDbObject* resident = id.stub()->object();
    if (resident == nullptr) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, /*openErased=*/true) != Acad::eOk &&
        acdbOpenObject(object, id, AcDb::kForNotify, /*openErased=*/true) != Acad::eOk) {
      continue;
    }
    const ProxyRecord* kept = nullptr;
    bool isEntity = cadhost::db::detail::cachedCast<const AcDbEntity>(object) != nullptr;
    if (const auto* p = cadhost::db::detail::cachedCast<const AcDbProxyEntity>(object)) kept = &p->record();
    if (const auto* p = cadhost::db::detail::cachedCast<const AcDbProxyObject>(object)) kept = &p->record();
    filer.clear();
    if (kept != nullptr && kept->form == ProxyRecord::Form::kBinary) {
      filer.writeBytes(kept->bytes.data(), kept->bytes.size());
      classes[kept->className] = {kept->dxfName, kept->appName, kept->proxyFlags, isEntity};
    } else {
      const AcRxClass* cls = object->isA();
      object->dwgOut(&filer);
      classes[cls->name()] = {cls->dxfName(), cls->appName(), cls->proxyFlags(), isEntity};
    }
    object->close();
    if (filer.filerStatus() != Acad::eOk) {
      error = L"writing the object of handle " + id.handle().text() + L": " + acadErrorStatusText(filer.filerStatus());
      return filer.filerStatus();
    }
    putUInt64(objects, id.handle().value());
    objects += static_cast<char>(id.isErased() ? kErasedFlag : 0);
    putBlock(objects, filer.bytes());
    ++count;
  }

  filer.clear();
  filer.writeUInt32(static_cast<Adesk::UInt32>(classes.size()));
  for (const auto& [name, c] : classes) {
    filer.writeString(name.c_str());
    filer.writeString(c.dxfName.c_str());
    filer.writeString(c.appName.c_str());
    filer.writeInt32(c.proxyFlags);
    filer.writeBool(c.isEntity);
  }
  putBlock(out, filer.bytes());
  putUInt64(out, count);
  stream.write(out.data(), static_cast<std::streamsize>(out.size()));
  stream.write(objects.data(), static_cast<std::streamsize>(objects.size()));
  stream.write(kBinaryEndMark, sizeof kBinaryEndMark);
  stream.flush();
  if (!stream) {
    error = L"the output stream failed";
    return Acad::eFilerError;
  }
  return Acad::eOk;
}

}  // namespace cadhost::db::file::detail
