// A proxy's binary image in a DXF record, read back by its class.
#include "db/file/detail/ProxyBinaryImage.h"

#include <charconv>

#include "db/AcDbEntity.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/file/detail/ProxyDxf.h"

namespace cadhost::db::file::detail {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The whole trimmed text has to be one number: "24" passes, while "24x" and an empty text fail,
// the first because the parse stops before the end.
bool parseInteger(std::string_view text, std::int64_t& value) {
  text = trimmed(text);
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool appendHex(std::string_view text, std::vector<std::uint8_t>& out) {
  text = trimmed(text);
  if (text.size() % 2 != 0) return false;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned value = 0;
    // The end check matters as much as the error code: for "4G" the parse succeeds on the 4 alone
    // and stops one character early, which would otherwise pass as the byte 4.
    const auto result = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
    if (result.ec != std::errc() || result.ptr != text.data() + i + 2) return false;
    out.push_back(static_cast<std::uint8_t>(value));
  }
  return true;
}

}  // namespace

std::optional<ProxyBinaryImage> proxyBinaryImage(const std::vector<DxfGroup>& body) {
  ProxyBinaryImage image;
  // Both start at -1 so that a body without a group 70 or 93 fails the final test: -1 is neither
  // form 0 nor a possible bit count.
  std::int64_t form = -1;
  std::int64_t statedBits = -1;
  std::vector<std::uint8_t>* chunks = &image.bytes;  // after 92 the graphics, after 93 the data
  for (const DxfGroup& g : body) {
    switch (g.code) {
      case 70:
        if (!parseInteger(g.value, form)) return std::nullopt;
        break;
      case 92: chunks = &image.graphics; break;
      case 93:
        if (!parseInteger(g.value, statedBits)) return std::nullopt;
        chunks = &image.bytes;
        break;
      case 310:
        if (!appendHex(g.value, *chunks)) return std::nullopt;
        break;
      case 100: break;
      default: chunks = &image.bytes; break;
    }
  }
  // Group 93 counts bits, so an image of 3 bytes passes only when 93 says 24. Only the data bytes
  // are measured here, not the graphics.
  if (form != 0 || statedBits != static_cast<std::int64_t>(image.bytes.size()) * 8) return std::nullopt;
  image.className = classNameOfBinaryRecord(image.bytes);
  if (image.className.empty()) return std::nullopt;
  return image;
}

std::size_t proxyBodyEnd(const std::vector<DxfGroup>& body) {
  std::size_t at = 0;
  while (at < body.size() && !(body[at].code == 100 && (body[at].value == "AcDbProxyEntity" ||
                                                        body[at].value == "AcDbProxyObject"))) {
    ++at;
  }
  // Without a marker there is no body to delimit, and the size returned covers all the groups.
  if (at == body.size()) return at;
  const bool entity = body[at].value == "AcDbProxyEntity";
  bool chunks = true;  // 310 belongs to the body at the start, after 92 and after 93
  unsigned seen = 0;
  for (++at; at < body.size(); ++at) {
    const int code = body[at].code;
    if (code == 310) {
      if (!chunks) break;
      continue;
    }
    if (code != 70 && (code < 90 || code > 95)) break;
    if (code == 92 && !entity) break;
    // One bit for each code that may come once: 70 takes bit 0, and 90 to 95 take bits 1 to 6, so
    // 93 gives 1 << 4. A second 93 finds its bit set and ends the body there.
    const unsigned bit = code == 70 ? 1u : 1u << (code - 89);
    if ((seen & bit) != 0) break;
    seen |= bit;
    chunks = code == 92 || code == 93;
  }
  return at;
}

void ProxyImageSource::startAfterClassName() {
  // The filer is loaded afresh and its status cleared on each pass, so a second read starts at the
  // same place whatever position or error the first one left.
  filer_.assignBytes(image_.bytes.data(), image_.bytes.size());
  filer_.resetFilerStatus();
  // The name is read only to move the filer past it to the fields; the filer allocates the string
  // and it is released here.
  ACHAR* name = nullptr;
  filer_.readString(&name);
  delete[] name;
}

Acad::ErrorStatus ProxyImageSource::readFields(AcDbObject& object) {
  startAfterClassName();
  // Reading the fields overwrites the owner, so it is saved first and put back afterwards, also
  // when the read fails. The image's owner must be taken in between, or it would be lost.
  const AcDbObjectId owner = object.ownerId();
  Acad::ErrorStatus es = object.dwgInFields(&filer_);
  if (es == Acad::eOk) es = AcDbHostAccess::dwgInXData(&object, &filer_);
  imageOwner_ = object.ownerId();
  AcDbHostAccess::setOwner(&object, owner);
  return es;
}

ProxyRecord ProxyImageSource::keptRecord() const {
  ProxyRecord record;
  record.form = ProxyRecord::Form::kBinary;
  record.className = image_.className;
  record.bytes = image_.bytes;
  record.graphics = image_.graphics;
  return record;
}

void ProxyImageSource::readPlatformPart(AcDbObject& proxy, bool entity) {
  startAfterClassName();
  const AcDbObjectId owner = proxy.ownerId();
  if (entity) {
    // The qualified call bypasses virtual dispatch, so just the AcDbEntity level of the fields is
    // read and no override in the proxy's class runs.
    static_cast<AcDbEntity&>(proxy).AcDbEntity::dwgInFields(&filer_);
  } else {
    proxy.AcDbObject::dwgInFields(&filer_);
  }
  imageOwner_ = proxy.ownerId();
  AcDbHostAccess::setOwner(&proxy, owner);
}

}  // namespace cadhost::db::file::detail
