// The DXF body of the proxies.
#include "db/file/detail/ProxyDxf.h"

#include <cwchar>

#include "db/file/detail/DxfTextOut.h"
#include "db/file/detail/ProxyGraphicsInFiles.h"
#include "base/TextCodec.h"

namespace cadhost::db::file::detail {

namespace {
AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }
constexpr std::size_t kChunk = 127;
}  // namespace

std::wstring classNameOfBinaryRecord(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 4) return {};
  const std::uint32_t count = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (std::uint32_t{bytes[3]} << 24);
  if (count > (bytes.size() - 4) / 2) return {};
  return cadhost::base::fromUtf16Le(bytes.data() + 4, count);
}

Acad::ErrorStatus writeProxyDxf(AcDbDxfFiler* filer, const ProxyRecord& record, const ACHAR* marker,
                                Adesk::Int32 proxyId, bool entity) {
  filer->writeSubclassMarker(marker);
  filer->writeInt32(code(90), proxyId);
  Adesk::Int32 classNumber = 0;
  if (const auto* out = dynamic_cast<const DxfTextOut*>(filer)) classNumber = out->classNumber(record.className);
  filer->writeInt32(code(91), classNumber);
  if (entity) writeGraphicsGroups(filer, record.graphics);
  filer->writeInt32(code(95), 0);
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(record.form));
  const std::vector<std::uint8_t> data = record.keptData();
  filer->writeInt32(code(93), static_cast<Adesk::Int32>(data.size() * 8));
  for (std::size_t at = 0; at < data.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, data.size() - at);
    ads_binary chunk{static_cast<short>(n), reinterpret_cast<char*>(const_cast<std::uint8_t*>(data.data() + at))};
    filer->writeBinaryChunk(code(310), chunk);
  }
  filer->writeInt32(code(94), 0);
  return filer->filerStatus();
}

Acad::ErrorStatus readProxyDxf(AcDbDxfFiler* filer, ProxyRecord& record, const ACHAR* marker) {
  if (!filer->atSubclassData(marker)) {
    return filer->setError(Acad::eBadDxfSequence, L"expected group code 100 (%ls)", marker);
  }
  const bool entity = std::wcscmp(marker, L"AcDbProxyEntity") == 0;
  int form = 0;
  std::int64_t statedBits = -1;
  std::int64_t statedGraphics = -1;
  std::vector<std::uint8_t> data;
  std::vector<std::uint8_t> graphics;
  // The 310 groups right after 92 (and its chunks) are the graphics, after 93 the data; at
  // the start, the data.
  std::vector<std::uint8_t>* chunks = &data;
  // The body's groups, each at most once (in the order writeProxyDxf writes them, or as other
  // writers order them: 95 and 70 after 94). The first group that is none of them, comes
  // again, or is a chunk where none belongs ends the body: it is no group of the proxy (one
  // kept beside it, written back after the body, or an embedded object's marker), and the
  // drawing reader keeps it.
  unsigned seen = 0;
  auto once = [&seen](int code) {
    const unsigned bit = code == 70 ? 1u : 1u << (code - 89);
    if ((seen & bit) != 0) return false;
    seen |= bit;
    return true;
  };
  while (filer->filerStatus() == Acad::eOk && !filer->atEndOfObject()) {
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) break;  // (an embedded object's marker, or a damaged value)
    const int code = item.restype;
    const bool body = code == 310 ? chunks != nullptr
                      : code == 70 || (code >= 90 && code <= 95) ? (code != 92 || entity) && once(code)
                                                                 : false;
    if (!body) {
      filer->pushBackItem();
      break;
    }
    switch (code) {
      case 70:
        form = item.resval.rint;
        chunks = nullptr;
        break;
      case 92:
        statedGraphics = item.resval.rlong;
        chunks = &graphics;
        break;
      case 93:
        statedBits = item.resval.rlong;
        chunks = &data;
        break;
      case 310: {
        const auto* first = reinterpret_cast<const std::uint8_t*>(item.resval.rbinary.buf);
        chunks->insert(chunks->end(), first, first + item.resval.rbinary.clen);
        break;
      }
      default: chunks = nullptr; break;  // 90, 91, 94, 95: ids and sizes the data carries itself
    }
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (statedBits >= 0 && statedBits != static_cast<std::int64_t>(data.size()) * 8) {
    return filer->setError(Acad::eInvalidInput, L"proxy data of %lld bits (group 93) in %zu bytes of chunks",
                           static_cast<long long>(statedBits), data.size());
  }
  if (statedGraphics >= 0 && statedGraphics != static_cast<std::int64_t>(graphics.size())) {
    return filer->setError(Acad::eInvalidInput, L"proxy graphics of %lld bytes (group 92) in %zu bytes of chunks",
                           static_cast<long long>(statedGraphics), graphics.size());
  }
  ProxyRecord read = record;
  read.graphics = std::move(graphics);
  if ((form != 0 && form != 1) || !read.setKeptData(static_cast<ProxyRecord::Form>(form), data)) {
    return filer->setError(Acad::eInvalidInput, L"proxy data that does not decode");
  }
  if (read.form == ProxyRecord::Form::kBinary && read.className.empty()) {
    read.className = classNameOfBinaryRecord(read.bytes);
  }
  record = std::move(read);
  return Acad::eOk;
}

}  // namespace cadhost::db::file::detail
