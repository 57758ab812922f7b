// Writing and reading the resource-library bytes: header, sections, string tables with
// UTF-16LE text. Every read is checked against the bytes that are there.
#include "win/ResourceLibraryFormat.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/TextCodec.h"

namespace cadhost::win {
namespace {

void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// A cursor over bytes that answers nothing once a read would pass the end.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<std::uint32_t> u32() {
    if (size_ - pos_ < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | data_[pos_ + i];
    pos_ += 4;
    return value;
  }
  std::optional<std::uint16_t> u16() {
    if (size_ - pos_ < 2) return std::nullopt;
    const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
  }
  bool skip(std::size_t count) {
    if (size_ - pos_ < count) return false;
    pos_ += count;
    return true;
  }
  const std::uint8_t* here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

std::optional<std::wstring> findInStringTable(Reader table, std::uint32_t id) {
  const std::optional<std::uint32_t> count = table.u32();
  if (!count) return std::nullopt;
  for (std::uint32_t entry = 0; entry < *count; ++entry) {
    const std::optional<std::uint32_t> entryId = table.u32();
    const std::optional<std::uint32_t> units = table.u32();
    if (!entryId || !units || *units > 0x7FFFFFFF) return std::nullopt;
    const std::uint8_t* text = table.here();
    if (!table.skip(std::size_t{*units} * 2)) return std::nullopt;
    if (*entryId == id) return base::fromUtf16Le(text, *units);
  }
  return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> encodeResourceLibrary(std::vector<ResourceString> strings) {
  std::stable_sort(strings.begin(), strings.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < strings.size(); ++i) {
    if (strings[i].id == strings[i - 1].id) {
      throw std::invalid_argument("string " + std::to_string(strings[i].id) + " is given twice");
    }
  }
  std::vector<std::uint8_t> table;
  putU32(table, static_cast<std::uint32_t>(strings.size()));
  for (const ResourceString& entry : strings) {
    std::vector<std::uint16_t> units;
    base::appendUtf16(entry.text, units);
    putU32(table, entry.id);
    putU32(table, static_cast<std::uint32_t>(units.size()));
    for (std::uint16_t unit : units) putU16(table, unit);
  }
  std::vector<std::uint8_t> bytes(std::begin(kResourceMagic), std::end(kResourceMagic));
  putU16(bytes, kResourceFormatVersion);
  putU16(bytes, 1);
  putU32(bytes, kStringTableSection);
  putU32(bytes, static_cast<std::uint32_t>(table.size()));
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

std::optional<std::wstring> findResourceString(const std::vector<std::uint8_t>& bytes, std::uint32_t id) {
  Reader reader(bytes.data(), bytes.size());
  if (bytes.size() < sizeof kResourceMagic || std::memcmp(bytes.data(), kResourceMagic, sizeof kResourceMagic) != 0) {
    return std::nullopt;
  }
  reader.skip(sizeof kResourceMagic);
  const std::optional<std::uint16_t> version = reader.u16();
  const std::optional<std::uint16_t> sections = reader.u16();
  if (!version || *version != kResourceFormatVersion || !sections) return std::nullopt;
  for (std::uint16_t s = 0; s < *sections; ++s) {
    const std::optional<std::uint32_t> kind = reader.u32();
    const std::optional<std::uint32_t> size = reader.u32();
    if (!kind || !size) return std::nullopt;
    const std::uint8_t* payload = reader.here();
    if (!reader.skip(*size)) return std::nullopt;
    if (*kind != kStringTableSection) continue;
    if (std::optional<std::wstring> text = findInStringTable(Reader(payload, *size), id)) return text;
  }
  return std::nullopt;
}

}  // namespace cadhost::win
