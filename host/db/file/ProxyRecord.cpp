// The kept record of a proxy: its byte block and its filing.
//
// - Proxies. Unknown class or eMakeMeProxy → AcDbProxyEntity (entity records, or a class the file marks as an
//   entity) or AcDbProxyObject, holding the whole record in the form it came from; the same form writes it back
//   unchanged. The other form carries it inside an ACAD_PROXY_OBJECT / ACAD_PROXY_ENTITY record (DXF) or as the
//   proxy class's own record (binary), and it comes back whole. A proxy record in DXF that keeps an object's binary
//   image (70 0) whose class is loaded where the DXF is opened gives the object back, read by its class from the
//   image as the binary reader reads it (detail/ProxyBinaryImage): a binary drawing opened without its application
//   and saved as DXF loses nothing; the groups kept beside the proxy, written after its body (detail/ProxyBinaryImage:
//   proxyBodyEnd), stay with the object as they stay with a proxy. The other way likewise: a proxy kept from DXF in the binary form whose class is
//   loaded where the binary drawing is opened gives the object back once every record is read, read by its class
//   from the groups as the DXF reader reads a record (readKeptDxfRecord, detail/DrawingFileFormats.h). A proxy kept
//   from DXF is written (both forms) with its head naming its own handle and owner (detail/ProxyDxfHead): a copy
//   (COPY, a wblock) keeps its source's groups. CLASSES lists a proxy's class with was-a-proxy 1 when the proxy's record is
//   written (not for an erased proxy, nor for a proxy entity no entity list written holds), under the DXF name whole
//   as its records carry it (control characters, NUL, and all; a class whose records carry two names, as a damaged
//   file may give them, once under each; proxies of no class name share one entry), with its class and application
//   names whole (a NUL as "^@"); a DXF proxy's name is its group 0 decoded in the file's code page, as the group is
//   kept. A proxy made for a registered class whose reader asked for one, in a file whose CLASSES does not list the
//   class, keeps the class's names and counts in its entry. A proxy kept from DXF whose DXF name an entry lists
//   already, its groups holding no subclass marker of its class's name (by which a reader tells the classes of one
//   name apart), counts in that entry: DXF could not give it its own class back. In the binary form, a proxy's kept
//   DXF groups that are not one record (no group 0 first, or a second group 0, which would begin another record when
//   written back) are a damaged record, and the proxy's DXF name is its group 0 (the name filed beside the groups
//   may be damaged). A proxy's own names are filed whole in every DWG filer (a NUL kept), as the class list files them. An ACAD_PROXY record's body (detail/ProxyDxf) reads only its own groups,
//   each once (92 only for an entity, 310 only after 92, 93 or a chunk): the first other group ends it and, with the
//   rest, is kept beside the proxy like any group its class does not read. Erase needs the erase-allowed flag (1);
//   transforms of proxy entities answer eNotApplicable. A proxy entity draws the proxy graphics kept with its record
//   (below). A proxy that keeps a binary record inside its own (an ACAD_PROXY record of binary data, a proxy's own
//   record in the binary form) is saved in the binary form as that record: both readers reserve the handles the
//   record's platform part names (detail/KeptPlatformPart), as the binary reader does reading it as itself. A binary
//   record of a loaded class whose reader asked for a proxy takes the class's own names, not a class list's
//   (describeByLoadedClass, detail/RecordPipeline.h).
#include "db/file/ProxyRecord.h"

#include <algorithm>
#include <cstring>

#include "base/TextCodec.h"
#include "db/AcDbDwgFiler.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/file/detail/DxfRecordIn.h"
#include "db/file/detail/ProxyDxf.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"

namespace cadhost::db::file {

namespace {

void putUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

bool getUInt32(const std::vector<std::uint8_t>& in, std::size_t& at, std::uint32_t& value) {
  if (at > in.size() || in.size() - at < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{in[at + i]} << (8 * i);
  at += 4;
  return true;
}

// The record's names are filed whole (a NUL and what follows it kept), as the binary form's
// class list files them: a proxy copied, undone or saved keeps the names it was read with, and
// one class is not listed under two names. A filer of another kind files them as C text.
std::wstring readName(AcDbDwgFiler* filer) {
  std::wstring value;
  if (auto* memory = dynamic_cast<DwgMemoryFiler*>(filer)) {
    memory->readWholeText(value);
    return value;
  }
  ACHAR* text = nullptr;
  filer->readString(&text);
  value = text != nullptr ? text : L"";
  delete[] text;
  return value;
}

void writeName(AcDbDwgFiler* filer, const std::wstring& name) {
  if (auto* memory = dynamic_cast<DwgMemoryFiler*>(filer)) {
    memory->writeWholeText(name);
  } else {
    filer->writeString(name.c_str());
  }
}

// Whether DXF groups kept for a proxy are written back as one record: a group 0 (its name)
// first and no other (which would begin another record).
bool isOneDxfRecord(const std::vector<DxfRawGroup>& groups) {
  if (groups.empty() || groups.front().code != 0) return false;
  return std::none_of(groups.begin() + 1, groups.end(), [](const DxfRawGroup& g) { return g.code == 0; });
}

// Whether the DXF reader takes the kept groups back as they stand. It reads a record's head
// (its handle, its first owner, the groups between two 102s) and the proxy graphics of its
// AcDbEntity part itself, the way `DxfDrawingReader::splitRecord` walks them, and refuses a
// head handle or owner that is no handle and graphics that do not decode; a binary record
// holding such groups would be written into a DXF file that does not open.
bool dxfReadsBack(const std::vector<DxfRawGroup>& groups) {
  detail::DxfGraphicsGroups graphics;
  bool inHead = true;
  bool inEntityPart = false;
  bool inEmbeddedObject = false;
  bool ownerRead = false;
  // Values the DXF reader keeps are UTF-8 (surrogates kept); bytes it would have decoded
  // otherwise would be written as something else, and read back as that.
  for (const DxfRawGroup& g : groups) {
    using cadhost::base::Utf8Form;
    if (cadhost::base::toUtf8(cadhost::base::fromUtf8(g.value, Utf8Form::kKeepSurrogates), Utf8Form::kKeepSurrogates) !=
        g.value) {
      return false;
    }
  }
  for (std::size_t i = 1; i < groups.size(); ++i) {
    const DxfRawGroup& g = groups[i];
    if (g.code == AcDb::kDxfEmbeddedObjectStart) inEmbeddedObject = true;
    if (g.code == 100 || inEmbeddedObject) {
      inHead = false;
      inEntityPart = !inEmbeddedObject && g.value == "AcDbEntity";
    }
    if (inHead) {
      Adesk::UInt64 handle = 0;
      if (g.code == 5 || g.code == 105 || (g.code == 330 && !ownerRead)) {
        if (!detail::parseDxfHandle(g.value, handle)) return false;
        ownerRead = ownerRead || g.code == 330;
        continue;
      }
      if (g.code == 102) {
        while (i + 1 < groups.size() && groups[i + 1].code != 102) ++i;
        if (i + 1 < groups.size()) ++i;
        continue;
      }
    }
    if (inEntityPart) static_cast<void>(graphics.take(detail::DxfGroup{g.code, g.value, i}));
  }
  std::vector<std::uint8_t> bytes;
  return !graphics.decode(bytes).has_value();
}

}  // namespace

std::vector<std::uint8_t> ProxyRecord::keptData() const {
  if (form == Form::kBinary) return bytes;
  std::vector<std::uint8_t> data;
  putUInt32(data, static_cast<std::uint32_t>(groups.size()));
  for (const DxfRawGroup& g : groups) {
    const auto code = static_cast<std::uint16_t>(static_cast<std::int16_t>(g.code));
    data.push_back(static_cast<std::uint8_t>(code & 0xFF));
    data.push_back(static_cast<std::uint8_t>(code >> 8));
    putUInt32(data, static_cast<std::uint32_t>(g.value.size()));
    data.insert(data.end(), g.value.begin(), g.value.end());
  }
  return data;
}

bool ProxyRecord::setKeptData(Form keptForm, const std::vector<std::uint8_t>& data) {
  if (keptForm == Form::kBinary) {
    form = keptForm;
    bytes = data;
    groups.clear();
    return true;
  }
  std::size_t at = 0;
  std::uint32_t count = 0;
  if (!getUInt32(data, at, count) || count > data.size()) return false;
  std::vector<DxfRawGroup> read;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (data.size() - at < 2) return false;
    const auto code = static_cast<std::int16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    std::uint32_t length = 0;
    if (!getUInt32(data, at, length) || data.size() - at < length) return false;
    read.push_back({code, std::string(reinterpret_cast<const char*>(data.data() + at), length)});
    at += length;
  }
  if (at != data.size()) return false;
  form = keptForm;
  groups = std::move(read);
  bytes.clear();
  return true;
}

void ProxyRecord::dwgOut(AcDbDwgFiler* filer) const {
  filer->writeUInt8(static_cast<Adesk::UInt8>(form));
  writeName(filer, className);
  writeName(filer, dxfName);
  writeName(filer, appName);
  filer->writeInt32(proxyFlags);
  const std::vector<std::uint8_t> data = keptData();
  filer->writeUInt32(static_cast<Adesk::UInt32>(data.size()));
  filer->writeBytes(data.data(), data.size());
}

void ProxyRecord::dwgIn(AcDbDwgFiler* filer) {
  Adesk::UInt8 keptForm = 0;
  filer->readUInt8(&keptForm);
  std::wstring cls = readName(filer);
  std::wstring dxf = readName(filer);
  std::wstring app = readName(filer);
  Adesk::Int32 flags = 0;
  filer->readInt32(&flags);
  Adesk::UInt32 length = 0;
  filer->readUInt32(&length);
  if (filer->filerStatus() != Acad::eOk) return;
  // The length is checked against what is left before any memory is sized by it.
  const Adesk::Int64 here = filer->tell();
  if (filer->seek(0, 2) != Acad::eOk) return;
  const Adesk::Int64 left = filer->tell() - here;
  filer->seek(here, 0);
  if (keptForm > 1 || static_cast<Adesk::Int64>(length) > left) {
    filer->setFilerStatus(Acad::eFilerError);
    return;
  }
  std::vector<std::uint8_t> data(length);
  if (filer->readBytes(data.data(), length) != Acad::eOk) return;
  ProxyRecord next;
  next.className = std::move(cls);
  next.dxfName = std::move(dxf);
  next.appName = std::move(app);
  next.proxyFlags = flags;
  // The groups of a DXF record are written back as they stand: groups that are not one
  // record, or that the DXF reader would refuse, are a damaged record.
  if (!next.setKeptData(static_cast<Form>(keptForm), data) ||
      (next.form == Form::kDxf && (!isOneDxfRecord(next.groups) || !dxfReadsBack(next.groups)))) {
    filer->setFilerStatus(Acad::eFilerError);
    return;
  }
  // A DXF record's name is its group 0, as the DXF reader gave it: CLASSES lists the class
  // under it, and a reader finds the class by the record's group 0. The name filed beside it
  // may be damaged, and would list the class under a name no record carries.
  if (next.form == Form::kDxf) {
    next.dxfName = cadhost::base::fromUtf8(next.groups.front().value, cadhost::base::Utf8Form::kKeepSurrogates);
  }
  // A binary record's class is the one its bytes open with, as the DXF reader and the class
  // that reads the record back take it; the name filed beside them may be damaged, and
  // CLASSES would list the class under a name the proxy read back from DXF does not carry.
  if (next.form == Form::kBinary) next.className = detail::classNameOfBinaryRecord(next.bytes);
  *this = std::move(next);
}

}  // namespace cadhost::db::file
