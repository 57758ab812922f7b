// Extended data: the groups by application, their checks, result-buffer chains and filing.
#include "db/detail/XData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <cwchar>
#include <optional>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "rx/TextNoCase.h"

namespace cadhost::db::detail {

namespace {

// "XDAT" as the stream's bytes.
constexpr Adesk::UInt32 kDwgMark = 0x54414458u;
// The fewest bytes a filed application (empty name, no groups) and a filed group take.
constexpr Adesk::Int64 kLeastApplicationBytes = 8;
// An Int16 code with an Int16 value takes 2 + 2 bytes, and no kind of group is filed in less.
// dwgInXData divides the bytes left by this to refuse a group count before it reserves memory for
// it.
constexpr Adesk::Int64 kLeastGroupBytes = 4;

bool isFinite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// Braces of 1002 groups pair up within the application.
bool bracesPairUp(const std::vector<XDataGroup>& groups) {
  // Counts the braces still open. "{", "{", "}" ends at 1 and is refused; a "}" that comes first
  // is refused at once, as depth may not go below zero. No groups at all pass.
  int depth = 0;
  for (const XDataGroup& g : groups) {
    if (g.code != AcDb::kDxfXdControlString) continue;
    // The get throws when the value is not text. It holds because the functions that fill a group
    // choose the value's type from xdataKindOf, which makes this code kText.
    const std::wstring& text = std::get<std::wstring>(g.value);
    if (text == L"{") {
      ++depth;
    } else if (text == L"}" && depth > 0) {
      --depth;
    } else {
      return false;
    }
  }
  return depth == 0;
}

// Takes the whole text as bare hexadecimal digits: "1F" gives 31, while "1G" is refused because
// the parse stops before the end. Empty text, a sign, a blank or an "0x" prefix is refused as
// well. At most 16 digits are taken, as many as fill 64 bits.
std::optional<Adesk::UInt64> parseHandle(const ACHAR* text) {
  if (text == nullptr) return std::nullopt;
  std::string narrow;
  for (const ACHAR* c = text; *c != 0; ++c) {
    // This must come before the cast to char, which would cut a wide character down to its low
    // byte: U+0131 would turn into 0x31, the digit 1.
    if (*c > 0x7F) return std::nullopt;
    narrow += static_cast<char>(*c);
  }
  Adesk::UInt64 value = 0;
  const auto result = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value, 16);
  if (narrow.empty() || narrow.size() > 16 || result.ec != std::errc() || result.ptr != narrow.data() + narrow.size()) {
    return std::nullopt;
  }
  return value;
}

// The copy, with its terminating null, is made by new[] and passes to the caller; here it ends up
// as the rstring of a result buffer.
ACHAR* copyText(const std::wstring& text) {
  auto* copy = new ACHAR[text.size() + 1];
  std::wmemcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// The bytes between the filer's position and the end of its stream; empty when the filer
// cannot tell. The position is kept.
std::optional<Adesk::Int64> bytesLeft(AcDbDwgFiler* filer) {
  // Measured by going to the end (origin 2) and back to the saved position (origin 0), so a caller
  // can ask between two reads and go on where it was.
  const Adesk::Int64 at = filer->tell();
  if (filer->seek(0, 2) != Acad::eOk) return std::nullopt;
  const Adesk::Int64 end = filer->tell();
  filer->seek(at, 0);
  return end - at;
}

// A group from a result buffer of setXData; the status when it cannot be one.
Acad::ErrorStatus groupFromResbuf(const resbuf& rb, AcDbDatabase* database, XDataGroup& out) {
  out.code = rb.restype;
  const ads_u_val& v = rb.resval;
  // Each case must store the type that the writers below fetch with std::get for the same kind;
  // another type would make them throw std::bad_variant_access.
  switch (xdataKindOf(rb.restype)) {
    case XDataKind::kNone: return Acad::eInvalidInput;
    case XDataKind::kText: out.value = std::wstring(v.rstring != nullptr ? v.rstring : L""); return Acad::eOk;
    case XDataKind::kBytes: {
      // A negative length would put the end of the range before its start. A null buffer passes
      // only with length 0 and gives an empty chunk.
      if (v.rbinary.clen < 0 || (v.rbinary.clen > 0 && v.rbinary.buf == nullptr)) return Acad::eInvalidInput;
      const auto* first = reinterpret_cast<const std::uint8_t*>(v.rbinary.buf);
      out.value = std::vector<std::uint8_t>(first, first + v.rbinary.clen);
      return Acad::eOk;
    }
    case XDataKind::kHandle: {
      const std::optional<Adesk::UInt64> handle = parseHandle(v.rstring);
      if (!handle) return Acad::eInvalidInput;
      AcDbObjectId id;
      // Handle 0 skips the look-up and leaves the null id. Any other must name an object that the
      // database has: "2A" is looked up as 42, and the look-up may not create an entry for it.
      // Without a database only 0 is accepted.
      if (*handle != 0 &&
          (database == nullptr || database->getAcDbObjectId(id, /*createIfNotFound=*/false, AcDbHandle(*handle)) !=
                                      Acad::eOk)) {
        return Acad::eInvalidInput;
      }
      out.value = id;
      return Acad::eOk;
    }
    case XDataKind::kPoint: {
      const AcGePoint3d p(v.rpoint[0], v.rpoint[1], v.rpoint[2]);
      if (!isFinite(p)) return Acad::eInvalidInput;
      out.value = p;
      return Acad::eOk;
    }
    case XDataKind::kReal:
      if (!std::isfinite(v.rreal)) return Acad::eInvalidInput;
      out.value = v.rreal;
      return Acad::eOk;
    // Widened because the value type has a single integer alternative, Int32, for both integer
    // kinds. The group's code tells them apart again, and the writers narrow this kind back to 16
    // bits.
    case XDataKind::kInt16: out.value = Adesk::Int32{v.rint}; return Acad::eOk;
    case XDataKind::kInt32: out.value = v.rlong; return Acad::eOk;
  }
  return Acad::eInvalidInput;
}

// The reverse of groupFromResbuf. Text and bytes are copied into new[] storage that goes with the
// buffer, so the chain does not depend on the group afterwards.
resbuf* resbufOfGroup(const XDataGroup& g) {
  resbuf* rb = acutNewRb(g.code);
  ads_u_val& v = rb->resval;
  switch (xdataKindOf(g.code)) {
    case XDataKind::kNone: break;
    case XDataKind::kText: v.rstring = copyText(std::get<std::wstring>(g.value)); break;
    case XDataKind::kBytes: {
      const auto& bytes = std::get<std::vector<std::uint8_t>>(g.value);
      v.rbinary.clen = static_cast<short>(bytes.size());
      // An empty chunk still gets a buffer of one byte, with clen 0. The copy below is skipped for
      // it because an empty vector's data() may be null, which memcpy does not allow even for no
      // bytes.
      v.rbinary.buf = new char[std::max<std::size_t>(bytes.size(), 1)];
      if (!bytes.empty()) std::memcpy(v.rbinary.buf, bytes.data(), bytes.size());
      break;
    }
    case XDataKind::kHandle: {
      const AcDbObjectId id = std::get<AcDbObjectId>(g.value);
      // The null id is spelled "0", which groupFromResbuf turns back into the null id, so such a
      // group survives being read and set again.
      v.rstring = copyText(id.isNull() ? std::wstring(L"0") : id.handle().text());
      break;
    }
    case XDataKind::kPoint: {
      const AcGePoint3d& p = std::get<AcGePoint3d>(g.value);
      v.rpoint[0] = p.x;
      v.rpoint[1] = p.y;
      v.rpoint[2] = p.z;
      break;
    }
    case XDataKind::kReal: v.rreal = std::get<double>(g.value); break;
    case XDataKind::kInt16: v.rint = static_cast<short>(std::get<Adesk::Int32>(g.value)); break;
    case XDataKind::kInt32: v.rlong = std::get<Adesk::Int32>(g.value); break;
  }
  return rb;
}

// ---- DWG part ---------------------------------------------------------------------------

void writeDwgGroup(AcDbDwgFiler* filer, const XDataGroup& g) {
  // The code goes first, since readDwgGroup needs it to know which type of value follows. The
  // cases here and there must stay in step, or the reader loses its place in the stream.
  filer->writeInt16(g.code);
  switch (xdataKindOf(g.code)) {
    case XDataKind::kNone: break;
    case XDataKind::kText: filer->writeString(std::get<std::wstring>(g.value).c_str()); break;
    case XDataKind::kBytes: {
      const auto& bytes = std::get<std::vector<std::uint8_t>>(g.value);
      // The chunk borrows the vector's bytes for the call; the const_cast is needed because
      // ads_binary holds a pointer to non-const char.
      ads_binary chunk{static_cast<short>(bytes.size()),
                       const_cast<char*>(reinterpret_cast<const char*>(bytes.data()))};
      filer->writeBChunk(chunk);
      break;
    }
    case XDataKind::kHandle: filer->writeSoftPointerId(std::get<AcDbObjectId>(g.value)); break;
    case XDataKind::kPoint: filer->writePoint3d(std::get<AcGePoint3d>(g.value)); break;
    case XDataKind::kReal: filer->writeDouble(std::get<double>(g.value)); break;
    case XDataKind::kInt16: filer->writeInt16(static_cast<Adesk::Int16>(std::get<Adesk::Int32>(g.value))); break;
    case XDataKind::kInt32: filer->writeInt32(std::get<Adesk::Int32>(g.value)); break;
  }
}

std::wstring readDwgText(AcDbDwgFiler* filer) {
  // The filer hands over the string in storage that this function has to release, so it is copied
  // and deleted here. A pointer still null after the read gives empty text.
  ACHAR* text = nullptr;
  filer->readString(&text);
  std::wstring value = text != nullptr ? text : L"";
  delete[] text;
  return value;
}

// False for a code extended data does not have (nothing more is read).
bool readDwgGroup(AcDbDwgFiler* filer, XDataGroup& g) {
  filer->readInt16(&g.code);
  // A failed read still returns true, as false stands for an unknown code alone. The caller sees
  // the failure in the filer's status, which ends its loops.
  if (filer->filerStatus() != Acad::eOk) return true;
  switch (xdataKindOf(g.code)) {
    case XDataKind::kNone: return false;
    case XDataKind::kText: g.value = readDwgText(filer); break;
    case XDataKind::kBytes: {
      ads_binary chunk{0, nullptr};
      filer->readBChunk(&chunk);
      const auto* first = reinterpret_cast<const std::uint8_t*>(chunk.buf);
      // A null buffer or a length of zero or less gives an empty chunk, so the range is built only
      // from a real buffer.
      g.value = chunk.buf != nullptr && chunk.clen > 0 ? std::vector<std::uint8_t>(first, first + chunk.clen)
                                                       : std::vector<std::uint8_t>();
      delete[] chunk.buf;
      break;
    }
    case XDataKind::kHandle: {
      AcDbSoftPointerId id;
      filer->readSoftPointerId(&id);
      g.value = AcDbObjectId(id);
      break;
    }
    case XDataKind::kPoint: {
      AcGePoint3d p;
      filer->readPoint3d(&p);
      g.value = p;
      break;
    }
    case XDataKind::kReal: {
      double value = 0.0;
      filer->readDouble(&value);
      g.value = value;
      break;
    }
    case XDataKind::kInt16: {
      Adesk::Int16 value = 0;
      filer->readInt16(&value);
      g.value = Adesk::Int32{value};
      break;
    }
    case XDataKind::kInt32: {
      Adesk::Int32 value = 0;
      filer->readInt32(&value);
      g.value = value;
      break;
    }
  }
  return true;
}

Acad::ErrorStatus damaged(AcDbDwgFiler* filer) {
  // An error the filer already has is kept, so the caller learns the first cause; eFilerError is
  // set only on a filer that had none.
  if (filer->filerStatus() == Acad::eOk) filer->setFilerStatus(Acad::eFilerError);
  return filer->filerStatus();
}

// ---- DXF groups -------------------------------------------------------------------------

void writeDxfGroup(AcDbDxfFiler* filer, const XDataGroup& g) {
  const auto code = static_cast<AcDb::DxfCode>(g.code);
  switch (xdataKindOf(g.code)) {
    case XDataKind::kNone: break;
    case XDataKind::kText: filer->writeString(code, std::get<std::wstring>(g.value).c_str()); break;
    case XDataKind::kBytes: {
      const auto& bytes = std::get<std::vector<std::uint8_t>>(g.value);
      ads_binary chunk{static_cast<short>(bytes.size()),
                       const_cast<char*>(reinterpret_cast<const char*>(bytes.data()))};
      filer->writeBinaryChunk(code, chunk);
      break;
    }
    case XDataKind::kHandle: {
      const AcDbObjectId id = std::get<AcDbObjectId>(g.value);
      // A null id is written as a default handle instead of being asked for one. Reading handle 0
      // gives the null id back.
      filer->writeAcDbHandle(code, id.isNull() ? AcDbHandle() : id.handle());
      break;
    }
    case XDataKind::kPoint: filer->writePoint3d(code, std::get<AcGePoint3d>(g.value)); break;
    case XDataKind::kReal: filer->writeDouble(code, std::get<double>(g.value)); break;
    case XDataKind::kInt16: filer->writeInt16(code, static_cast<Adesk::Int16>(std::get<Adesk::Int32>(g.value))); break;
    case XDataKind::kInt32: filer->writeInt32(code, std::get<Adesk::Int32>(g.value)); break;
  }
}

// A group read from a DXF filer; false (with the filer's error set) when it cannot be one.
bool groupFromDxf(AcDbDxfFiler* filer, const resbuf& item, AcDbDatabase* database, XDataGroup& g) {
  g.code = item.restype;
  const ads_u_val& v = item.resval;
  switch (xdataKindOf(item.restype)) {
    case XDataKind::kNone:
      filer->setError(Acad::eBadDxfSequence, L"\nError: group %d is not an extended data group", int{item.restype});
      return false;
    case XDataKind::kText: g.value = std::wstring(v.rstring != nullptr ? v.rstring : L""); return true;
    case XDataKind::kBytes: {
      const auto* first = reinterpret_cast<const std::uint8_t*>(v.rbinary.buf);
      g.value = v.rbinary.buf != nullptr && v.rbinary.clen > 0
                    ? std::vector<std::uint8_t>(first, first + v.rbinary.clen)
                    : std::vector<std::uint8_t>();
      return true;
    }
    case XDataKind::kHandle: {
      const std::optional<Adesk::UInt64> handle = parseHandle(v.rstring);
      if (!handle) {
        filer->setError(Acad::eFilerError, L"\nError: expected a handle as the value of group %d", int{item.restype});
        return false;
      }
      AcDbObjectId id;
      // Unlike in setXData's chain, a handle that is not found is no error here, and the look-up's
      // status is not used. A file may refer to an object whose record comes later, so under a
      // file filer the look-up reserves the id. Handle 0, or no database, gives the null id.
      if (*handle != 0 && database != nullptr) {
        database->getAcDbObjectId(id, /*createIfNotFound=*/filer->filerType() == AcDb::kFileFiler, AcDbHandle(*handle));
      }
      g.value = id;
      return true;
    }
    case XDataKind::kPoint: g.value = AcGePoint3d(v.rpoint[0], v.rpoint[1], v.rpoint[2]); return true;
    case XDataKind::kReal: g.value = v.rreal; return true;
    case XDataKind::kInt16: g.value = Adesk::Int32{v.rint}; return true;
    case XDataKind::kInt32: g.value = v.rlong; return true;
  }
  return false;
}

}  // namespace

// The one place that ties codes to value types; the conversions for result buffers, DWG and DXF
// all switch on its answer. A point has only its X code here because its three coordinates travel
// as one value. Code 1001 gives kNone, as it starts an application and is no group within one.
XDataKind xdataKindOf(int code) {
  switch (code) {
    case AcDb::kDxfXdAsciiString:
    case AcDb::kDxfXdControlString:
    case AcDb::kDxfXdLayerName: return XDataKind::kText;
    case AcDb::kDxfXdBinaryChunk: return XDataKind::kBytes;
    case AcDb::kDxfXdHandle: return XDataKind::kHandle;
    case AcDb::kDxfXdXCoord:
    case AcDb::kDxfXdWorldXCoord:
    case AcDb::kDxfXdWorldXDisp:
    case AcDb::kDxfXdWorldXDir: return XDataKind::kPoint;
    case AcDb::kDxfXdReal:
    case AcDb::kDxfXdDist:
    case AcDb::kDxfXdScale: return XDataKind::kReal;
    case AcDb::kDxfXdInteger16: return XDataKind::kInt16;
    case AcDb::kDxfXdInteger32: return XDataKind::kInt32;
    default: return XDataKind::kNone;
  }
}

// The pointer leads into the list itself, so it must not be kept across a call of apply, which can
// move or erase entries.
const XDataApplication* XData::find(const ACHAR* name) const {
  if (name == nullptr) return nullptr;
  for (const XDataApplication& app : applications_) {
    if (cadhost::rx::equalsNoCase(app.name, name)) return &app;
  }
  return nullptr;
}

// The changes are made in order, each on the list as the one before left it. When two name the
// same application, the later one decides: data followed by a removal leaves nothing.
void XData::apply(std::vector<XDataChange>&& changes) {
  for (XDataChange& change : changes) {
    auto it = std::find_if(applications_.begin(), applications_.end(), [&](const XDataApplication& app) {
      return cadhost::rx::equalsNoCase(app.name, change.application.name);
    });
    if (change.remove) {
      // Removing an application that has no data here does nothing.
      if (it != applications_.end()) applications_.erase(it);
    } else if (it != applications_.end()) {
      *it = std::move(change.application);
    } else {
      applications_.push_back(std::move(change.application));
    }
  }
}

// Cuts the chain at its 1001 groups, one change for each. The chain 1001 A, 1070 5, 1001 B gives A
// with one group and B marked for removal.
Acad::ErrorStatus xdataChangesFromChain(const resbuf* chain, AcDbDatabase* database, std::vector<XDataChange>& out) {
  out.clear();
  // Starting with 1001 guarantees that `out` has an entry before the first group is added to
  // out.back() below.
  if (chain == nullptr || chain->restype != AcDb::kDxfRegAppName) return Acad::eInvalidInput;
  const AcDbObjectId table = database != nullptr ? database->regAppTableId() : AcDbObjectId();
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb->restype == AcDb::kDxfRegAppName) {
      const AcDbObjectId record = findSymbolRecord(table, rb->resval.rstring);
      if (record.isNull()) return Acad::eRegappIdNotFound;
      out.push_back({{symbolRecordName(record), {}}, false});
      // A 1001 group with no groups after it removes the application's data.
      out.back().remove = rb->rbnext == nullptr || rb->rbnext->restype == AcDb::kDxfRegAppName;
      continue;
    }
    XDataGroup group;
    // On an error `out` keeps the changes gathered so far, so a caller may apply them only after
    // eOk.
    if (const Acad::ErrorStatus es = groupFromResbuf(*rb, database, group); es != Acad::eOk) return es;
    out.back().application.groups.push_back(std::move(group));
  }
  // Checked after the loop, since an application's groups are complete only at the next 1001 or
  // the end of the chain. A removal has no groups and passes.
  for (const XDataChange& change : out) {
    if (!bracesPairUp(change.application.groups)) return Acad::eInvalidInput;
  }
  return Acad::eOk;
}

resbuf* xdataChain(const std::vector<const XDataApplication*>& applications) {
  resbuf* head = nullptr;
  // Points at the link to fill next: `head` at first, then the rbnext of the buffer added last.
  // The first buffer therefore needs no case of its own.
  resbuf** tail = &head;
  auto append = [&tail](resbuf* rb) {
    *tail = rb;
    tail = &rb->rbnext;
  };
  for (const XDataApplication* app : applications) {
    resbuf* name = acutNewRb(AcDb::kDxfRegAppName);
    name->resval.rstring = copyText(app->name);
    append(name);
    // An application without groups comes out as a lone 1001, which xdataChangesFromChain would
    // take as a removal if the chain were set again.
    for (const XDataGroup& g : app->groups) append(resbufOfGroup(g));
  }
  return head;
}

Acad::ErrorStatus dwgOutXData(const XData* xdata, AcDbDwgFiler* filer) {
  if (xdata == nullptr || xdata->empty()) return filer->filerStatus();
  filer->writeUInt32(kDwgMark);
  filer->writeUInt32(static_cast<Adesk::UInt32>(xdata->applications().size()));
  for (const XDataApplication& app : xdata->applications()) {
    filer->writeString(app.name.c_str());
    filer->writeUInt32(static_cast<Adesk::UInt32>(app.groups.size()));
    for (const XDataGroup& g : app.groups) writeDwgGroup(filer, g);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus dwgInXData(AcDbDwgFiler* filer, std::vector<XDataApplication>& out) {
  out.clear();
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  const std::optional<Adesk::Int64> left = bytesLeft(filer);
  // Fewer than the mark's 4 bytes cannot hold the part, so this counts as no extended data and not
  // as damage. A filer that cannot tell its end is treated the same way.
  if (!left || *left < static_cast<Adesk::Int64>(sizeof kDwgMark)) return filer->filerStatus();
  const Adesk::Int64 at = filer->tell();
  Adesk::UInt32 mark = 0;
  if (filer->readUInt32(&mark) != Acad::eOk) return filer->filerStatus();
  if (mark != kDwgMark) {
    filer->seek(at, 0);  // not ours: whatever follows belongs to the caller
    return filer->filerStatus();
  }
  Adesk::UInt32 count = 0;
  filer->readUInt32(&count);
  // Gathered apart from `out`, which is filled only once the whole part has been read and checked;
  // on any failure it stays empty.
  std::vector<XDataApplication> applications;
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    // The count of applications comes from the stream and is not used to reserve memory. A count
    // that is too large ends here, when the bytes run out.
    if (bytesLeft(filer).value_or(0) < kLeastApplicationBytes) return damaged(filer);
    XDataApplication app;
    app.name = readDwgText(filer);
    Adesk::UInt32 groups = 0;
    filer->readUInt32(&groups);
    if (filer->filerStatus() != Acad::eOk) break;
    // Tested before the reserve, so that a damaged count cannot ask for a huge block: with 40
    // bytes left, 10 groups may follow and 11 are refused.
    if (static_cast<Adesk::Int64>(groups) > bytesLeft(filer).value_or(0) / kLeastGroupBytes) return damaged(filer);
    app.groups.reserve(groups);
    for (Adesk::UInt32 k = 0; k < groups && filer->filerStatus() == Acad::eOk; ++k) {
      XDataGroup g;
      if (!readDwgGroup(filer, g)) return damaged(filer);
      app.groups.push_back(std::move(g));
    }
    // Braces are judged only after a complete read; groups cut short by a failure would look
    // unpaired. The partial application added below is dropped with the local list.
    if (filer->filerStatus() == Acad::eOk && !bracesPairUp(app.groups)) return damaged(filer);
    applications.push_back(std::move(app));
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (applications.empty()) return damaged(filer);  // the part is written only with data
  out = std::move(applications);
  return Acad::eOk;
}

Acad::ErrorStatus dxfOutXData(const XData* xdata, AcDbDxfFiler* filer) {
  if (xdata == nullptr) return filer->filerStatus();
  for (const XDataApplication& app : xdata->applications()) {
    filer->writeString(AcDb::kDxfRegAppName, app.name.c_str());
    for (const XDataGroup& g : app.groups) writeDxfGroup(filer, g);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus dxfInXData(AcDbDxfFiler* filer, AcDbDatabase* database, std::vector<XDataApplication>& out) {
  out.clear();
  std::vector<XDataApplication> applications;
  // The tests come before readItem, so the group that ends the extended data is not taken and
  // stays for the caller.
  while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject() && filer->atExtendedData()) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;
    if (item.restype == AcDb::kDxfRegAppName) {
      // The name is kept as the file spells it, without a look-up among the registered
      // applications. A 1001 with no groups after it stays as an application with empty data, not
      // as a removal.
      applications.push_back({item.resval.rstring != nullptr ? item.resval.rstring : L"", {}});
      continue;
    }
    // Without this test the back() below would be called on an empty list.
    if (applications.empty()) {
      filer->setError(Acad::eBadDxfSequence, L"\nError: extended data group %d before its application (group 1001)",
                      int{item.restype});
      break;
    }
    XDataGroup group;
    // groupFromDxf has set the filer's error by now; the status test after the loop returns it.
    if (!groupFromDxf(filer, item, database, group)) break;
    applications.back().groups.push_back(std::move(group));
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  for (const XDataApplication& app : applications) {
    if (!bracesPairUp(app.groups)) {
      return filer->setError(Acad::eBadDxfSequence, L"\nError: the braces (group 1002) of application %s do not pair up",
                             app.name.c_str());
    }
  }
  // Reached also when no extended data came: `out` is then empty and the result eOk, whereas in
  // the DWG part a mark with no applications counts as damage.
  out = std::move(applications);
  return Acad::eOk;
}

}  // namespace cadhost::db::detail
