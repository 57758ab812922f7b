// The DXF text writer filer.
#include "db/file/detail/DxfTextOut.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/TextCodec.h"

#include "db/AcDbObject.h"
#include "db/filer/DxfGroupCodes.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/ShortestReal.h"

namespace cadhost::db::file::detail {

namespace {

// Where a text ends: at a given end, or at its terminating NUL (most texts come as a pointer,
// and measuring each first would cost a second pass over it).
struct AtNul {};
bool reached(const ACHAR* p, const ACHAR* end) { return p == end; }
bool reached(const ACHAR* p, AtNul) { return *p == 0; }

// Writes the UTF-8 form of the text from p to end into the sink (room/commit, as
// BoundedOutput), control characters as "^" + (c + 64), "^" as "^ ". Runs of plain ASCII go
// in pieces of a bounded size, each with one request for room. What UTF-8 cannot hold, a
// surrogate in a wchar_t, goes as the format's "\U+XXXX" escape, so the text is valid UTF-8
// and reads back the same; so does the backslash of a "\U+" the text holds ("\U+005C"),
// which would otherwise read back as an escape.
template <typename Sink, typename End>
void putEscapedUtf8(Sink& sink, const ACHAR* p, End end) {
  constexpr std::size_t kPiece = 256;
  auto plain = [](ACHAR c) {
    const auto u = static_cast<std::uint32_t>(c);
    return u >= 0x20 && u < 0x80 && u != '^' && u != '\\';
  };
  auto putUnicodeEscape = [](std::uint32_t unit, char* to) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    *to++ = '\\';
    *to++ = 'U';
    *to++ = '+';
    for (int shift = 12; shift >= 0; shift -= 4) *to++ = kDigits[(unit >> shift) & 0xF];
    return to;
  };
  while (!reached(p, end)) {
    char* to = sink.room(kPiece);
    char* const limit = to + kPiece - 8;  // room for one escaped or multi-byte character
    while (to < limit && !reached(p, end)) {
      const ACHAR c = *p++;
      const auto u = static_cast<std::uint32_t>(c);
      if (plain(c)) {
        *to++ = static_cast<char>(c);
      } else if (c == '\\' && !reached(p, end) && p[0] == 'U' && !reached(p + 1, end) && p[1] == '+') {
        to = putUnicodeEscape(u, to);
      } else if (c == '\\') {
        *to++ = '\\';
      } else if (u < 0x80) {
        *to++ = '^';
        *to++ = c == '^' ? ' ' : static_cast<char>(c + 64);
      } else if (u >= 0xD800 && u <= 0xDFFF) {
        to = putUnicodeEscape(u, to);
      } else {
        to = cadhost::base::putUtf8(c, to);
      }
    }
    sink.commit(to);
  }
}

// A std::string as a sink, for the few texts kept apart from the output.
struct StringSink {
  std::string& text;
  std::size_t before = 0;
  char* room(std::size_t size) {
    before = text.size();
    text.resize(before + size);
    return text.data() + before;
  }
  void commit(char* end) { text.resize(static_cast<std::size_t>(end - text.data())); }
};

// The code line of a group: right-aligned in three columns ("%3d") for 0 to 99, as it is
// otherwise; with its line end. Answers the end of what was written (at most 13 chars).
char* putCodeLine(char* to, int code) {
  if (code >= 0 && code < 10) {
    *to++ = ' ';
    *to++ = ' ';
    *to++ = static_cast<char>('0' + code);
  } else if (code >= 10 && code < 100) {
    *to++ = ' ';
    *to++ = static_cast<char>('0' + code / 10);
    *to++ = static_cast<char>('0' + code % 10);
  } else {
    to = std::to_chars(to, to + 12, code).ptr;
  }
  *to++ = '\n';
  return to;
}

}  // namespace

Adesk::Int32 DxfTextOut::classNumber(const std::wstring& className) const {
  const auto it = classNumbers_.find(className);
  return it != classNumbers_.end() ? it->second : 0;
}

void appendDxfText(std::string& line, const ACHAR* value) {
  StringSink sink{line};
  if (value != nullptr) putEscapedUtf8(sink, value, AtNul{});
}

void DxfTextOut::codeLine(int code) { out_.commit(putCodeLine(out_.room(16), code)); }

void DxfTextOut::group(int code, std::string_view value) {
  codeLine(code);
  out_.append(value);
  out_.put('\n');
}

void DxfTextOut::writeRawGroup(int code, std::string_view value) {
  // A kept value came from a line of a file, but it may have been carried through the
  // binary form: one that would break the line or is no UTF-8 is made safe to write.
  bool plain = true;
  for (const char c : value) plain = plain && c != '\n' && c != '\r' && static_cast<unsigned char>(c) < 0x80;
  if (plain) {
    group(code, value);
    return;
  }
  std::wstring text;
  cadhost::base::decode(value, cadhost::base::kCodePageUtf8, text);  // what is no UTF-8 becomes U+FFFD
  std::string line;
  for (const wchar_t c : text) {
    if (c == L'\n' || c == L'\r') {
      line += '^';
      line += static_cast<char>(c + 64);
    } else {
      cadhost::base::appendUtf8(std::wstring_view(&c, 1), line, cadhost::base::Utf8Form::kStandard);
    }
  }
  group(code, line);
}

void DxfTextOut::integer(int code, std::int64_t value) {
  switch (dxfValueType(code)) {
    case DxfValueType::Int8: value = static_cast<Adesk::Int8>(value); break;
    case DxfValueType::Int16: value = static_cast<Adesk::Int16>(value); break;
    case DxfValueType::Int32: value = static_cast<Adesk::Int32>(value); break;
    case DxfValueType::Bool: value = value != 0 ? 1 : 0; break;
    case DxfValueType::Double: real(code, static_cast<double>(value)); return;
    default: break;
  }
  char* const start = out_.room(48);
  char* to = putCodeLine(start, code);
  to = std::to_chars(to, start + 47, value).ptr;
  *to++ = '\n';
  out_.commit(to);
}

// The shortest text that reads back to the same double, always with a "." (other readers
// take "1" for an integer): ".0" goes after the digits, before an exponent.
void DxfTextOut::real(int code, double value) {
  if (!std::isfinite(value) && status_ == Acad::eOk) {
    // A file never holds NaN or infinity (the reader refuses them): the save fails here,
    // naming the record, and the file it would have replaced stays.
    setError(Acad::eInvalidInput, L"the %s record (handle %llX) holds a value that is not finite in group %d",
             recordName_.c_str(), static_cast<unsigned long long>(recordStart_), code);
  }
  char* to = cadhost::db::filer::putRealWithPoint(putCodeLine(out_.room(80), code), value);
  *to++ = '\n';
  out_.commit(to);
}

void DxfTextOut::text(int code, const ACHAR* value) {
  // Most texts are short and plain ASCII (record and class names, layers, linetypes): they go
  // with their code line and line end into the room of one request. From the first character
  // that is not plain on (or past the short length), the rest goes through the general form.
  constexpr std::size_t kShortText = 64;
  char* const start = out_.room(16 + kShortText + 1);
  char* to = putCodeLine(start, code);
  if (value != nullptr) {
    char* const limit = to + kShortText;
    const ACHAR* p = value;
    for (; to != limit; ++p, ++to) {
      const auto u = static_cast<std::uint32_t>(*p);
      if (u < 0x20 || u >= 0x80 || u == '^' || u == '\\') break;
      *to = static_cast<char>(u);
    }
    if (*p != 0) {
      out_.commit(to);
      putEscapedUtf8(out_, p, AtNul{});
      out_.put('\n');
      return;
    }
  }
  *to++ = '\n';
  out_.commit(to);
}

void DxfTextOut::writeWholeText(int code, std::wstring_view value) {
  codeLine(code);
  putEscapedUtf8(out_, value.data(), value.data() + value.size());
  out_.put('\n');
}

void DxfTextOut::handle(int code, Adesk::UInt64 value) {
  char* const start = out_.room(48);
  char* to = putCodeLine(start, code);
  char* digits = to;
  to = std::to_chars(digits, start + 47, value, 16).ptr;
  for (char* p = digits; p != to; ++p) {
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  *to++ = '\n';
  out_.commit(to);
}

void DxfTextOut::point(int code, double x, double y, double z) {
  real(code, x);
  real(code + 10, y);
  real(code + 20, z);
}

// ---- records ----------------------------------------------------------------------------

void DxfTextOut::beginRecord(const ACHAR* dxfName, AcDbHandle h, AcDbObjectId owner, bool writeOwner,
                             AcDbObjectId extensionDictionary) {
  pendingGraphics_ = nullptr;
  inEntity_ = false;
  polyline_ = false;
  polylineTail_ = nullptr;
  embeddedObjectHead_ = nullptr;
  subclassDepth_ = 0;
  recordName_ = dxfName;
  recordStart_ = h.value();
  text(0, dxfName);
  handle(5, h.value());
  if (!extensionDictionary.isNull() && extensionDictionary.isValid() && !extensionDictionary.isErased()) {
    group(102, "{ACAD_XDICTIONARY");
    writeObjectId(AcDb::kDxfHardOwnershipId, extensionDictionary);
    group(102, "}");
  }
  if (writeOwner) writeObjectId(AcDb::kDxfSoftPointerId, owner);
}

void DxfTextOut::beginEntity(const ACHAR* dxfName, AcDbHandle h, AcDbObjectId owner, bool paperSpace,
                             AcDbObjectId extensionDictionary) {
  beginRecord(dxfName, h, owner, /*writeOwner=*/true, extensionDictionary);
  inEntity_ = true;
  paperSpace_ = paperSpace;
  recordHandle_ = h.value();
  layerLine_.assign(1, '0');  // (assign: GCC 12 warns falsely about a literal here at -O3)
  polyline_ = std::wcscmp(dxfName, L"POLYLINE") == 0;
}

void DxfTextOut::endVertexes() {
  group(0, "SEQEND");
  handle(5, takeFileHandle());
  handle(330, recordHandle_);
  group(100, "AcDbEntity");
  if (paperSpace_) integer(67, 1);
  group(8, layerLine_);
}

void DxfTextOut::writePolylineTail() {
  if (!polylineTail_) return;
  const std::function<void()> tail = std::move(polylineTail_);
  polylineTail_ = nullptr;
  tail();
}

void DxfTextOut::writeEmbeddedObjectHead() {
  if (!embeddedObjectHead_) return;
  const std::function<void()> head = std::move(embeddedObjectHead_);
  embeddedObjectHead_ = nullptr;
  head();
}

Acad::ErrorStatus DxfTextOut::writeEmbeddedObjectStart() {
  writeEmbeddedObjectHead();
  return AcDbDxfFiler::writeEmbeddedObjectStart();
}

void DxfTextOut::writePendingGraphics() {
  if (pendingGraphics_ == nullptr) return;
  const std::vector<std::uint8_t>& graphics = *pendingGraphics_;
  pendingGraphics_ = nullptr;
  writeGraphicsGroups(this, graphics);
}

void DxfTextOut::endRecord() {
  writePendingGraphics();
  writePolylineTail();
  if (inEntity_ && polyline_) endVertexes();
  inEntity_ = false;
  polyline_ = false;
}

Acad::ErrorStatus DxfTextOut::writeSubclassMarker(const ACHAR* className) {
  if (status_ != Acad::eOk) return status_;
  // An xrecord's part takes every group after its marker as its own: the record's kept groups
  // go before the marker, as before an embedded object, so that they read back as kept again.
  if (std::wcscmp(className, L"AcDbXrecord") == 0) writeEmbeddedObjectHead();
  const bool vertex2d = polyline_ && std::wcscmp(className, L"AcDb2dVertex") == 0;
  const bool vertex3d = polyline_ && std::wcscmp(className, L"AcDb3dPolylineVertex") == 0;
  if (inEntity_ && polyline_ && (vertex2d || vertex3d)) {
    // The polyline's next vertex: a VERTEX record of its own, owned by the polyline.
    writePolylineTail();
    group(0, "VERTEX");
    handle(5, takeFileHandle());
    handle(330, recordHandle_);
    group(100, "AcDbEntity");
    if (paperSpace_) integer(67, 1);
    group(8, layerLine_);
    group(100, "AcDbVertex");
    text(100, className);
    if (vertex3d) integer(70, 32);  // a 3D polyline vertex
    return status_;
  }
  if (subclassDepth_ >= 1) writePendingGraphics();  // (the AcDbEntity part ends here)
  text(100, className);
  if (inEntity_ && subclassDepth_ == 0 && paperSpace_ && std::wcscmp(className, L"AcDbEntity") == 0) integer(67, 1);
  ++subclassDepth_;
  return status_;
}

// ---- typed writers ----------------------------------------------------------------------

Acad::ErrorStatus DxfTextOut::readResBuf(resbuf* item) {
  item->restype = static_cast<short>(AcDb::kDxfInvalid);
  return Acad::eNotApplicable;
}

Acad::ErrorStatus DxfTextOut::writeResBuf(const resbuf& item) {
  const int c = item.restype;
  const ads_u_val& in = item.resval;
  switch (dxfValueType(c)) {
    case DxfValueType::Int8:
    case DxfValueType::Int16:
    case DxfValueType::Bool: integer(c, in.rint); break;
    case DxfValueType::Int32: integer(c, in.rlong); break;
    case DxfValueType::Int64: integer(c, in.mnInt64); break;
    case DxfValueType::Double: real(c, in.rreal); break;
    case DxfValueType::Point: point(c, in.rpoint[0], in.rpoint[1], in.rpoint[2]); break;
    case DxfValueType::BinaryChunk: return writeBinaryChunk(static_cast<AcDb::DxfCode>(c), in.rbinary);
    case DxfValueType::ObjectId: return writeAdsName(static_cast<AcDb::DxfCode>(c), in.rlname);
    default: return writeString(static_cast<AcDb::DxfCode>(c), in.rstring);
  }
  return status_;
}

// Ids as the handles of their objects; the null id, and an id whose object is erased or
// gone (it is not in the file), as "0".
Acad::ErrorStatus DxfTextOut::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
  const bool live = !id.isNull() && id.isValid() && !id.isErased();
  handle(code, live ? id.handle().value() : 0);
  return status_;
}

Acad::ErrorStatus DxfTextOut::writeString(AcDb::DxfCode code, const ACHAR* value) {
  if (code == AcDb::kDxfRegAppName) writePendingGraphics();
  if (inEntity_ && polyline_ && code == 8) {  // the layer of the polyline's own records
    layerLine_.clear();
    appendDxfText(layerLine_, value);
  }
  text(code, value);
  return status_;
}

Acad::ErrorStatus DxfTextOut::writeInt8(AcDb::DxfCode code, Adesk::Int8 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeInt16(AcDb::DxfCode code, Adesk::Int16 value) {
  integer(code, value);
  return status_;
}
Acad::ErrorStatus DxfTextOut::writeInt32(AcDb::DxfCode code, Adesk::Int32 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeInt64(AcDb::DxfCode code, Adesk::Int64 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeBool(AcDb::DxfCode code, bool value) { integer(code, value ? 1 : 0); return status_; }
Acad::ErrorStatus DxfTextOut::writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) { integer(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writeDouble(AcDb::DxfCode code, double value, int) { real(code, value); return status_; }
Acad::ErrorStatus DxfTextOut::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& v, int) {
  point(code, v.x, v.y, 0.0);
  return status_;
}
Acad::ErrorStatus DxfTextOut::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& v, int) {
  point(code, v.x, v.y, v.z);
  return status_;
}
Acad::ErrorStatus DxfTextOut::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& v, int) {
  point(code, v.x, v.y, 0.0);
  return status_;
}
Acad::ErrorStatus DxfTextOut::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& v, int) {
  point(code, v.x, v.y, v.z);
  return status_;
}
Acad::ErrorStatus DxfTextOut::writeScale3d(AcDb::DxfCode code, const AcGeScale3d& v, int) {
  point(code, v.sx, v.sy, v.sz);
  return status_;
}

Acad::ErrorStatus DxfTextOut::writeBinaryChunk(AcDb::DxfCode code, const ads_binary& value) {
  if (value.clen < 0 || (value.buf == nullptr && value.clen != 0)) {
    return setError(Acad::eInvalidInput, L"bad binary chunk for group code %d", int{code});
  }
  // Each byte's two hexadecimal digits, looked up at once.
  static constexpr auto kPairs = [] {
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<char, 512> pairs{};
    for (std::size_t b = 0; b < 256; ++b) {
      pairs[2 * b] = kDigits[b >> 4];
      pairs[2 * b + 1] = kDigits[b & 0xF];
    }
    return pairs;
  }();
  codeLine(code);
  const auto length = static_cast<std::size_t>(value.clen);
  const auto* from = reinterpret_cast<const std::uint8_t*>(value.buf);
  char* to = out_.room(2 * length + 1);  // at most 64 KB
  for (std::size_t i = 0; i < length; ++i, to += 2) std::memcpy(to, &kPairs[2 * std::size_t{from[i]}], 2);
  *to++ = '\n';
  out_.commit(to);
  return status_;
}

Acad::ErrorStatus DxfTextOut::writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) {
  handle(code, value.value());
  return status_;
}

Acad::ErrorStatus DxfTextOut::writeAdsName(AcDb::DxfCode code, const ads_name value) {
  return writeObjectId(code, dxfIdFromAdsName(value));
}

}  // namespace cadhost::db::file::detail
