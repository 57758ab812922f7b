// RegistryStore: lookup without case and the store file's byte layout:
//   "MOFQREG1", UInt32 key count, then per key: text path, UInt32 value count, per value:
//   text name, UInt32 kind, UInt32 byte count, bytes (strings as UTF-16LE code units).
//   A text is UInt32 code-unit count + UTF-16LE units. All numbers little endian.
#include "RegistryStore.h"

#include <cstring>

#include "rx/TextNoCase.h"

namespace fqreg {
namespace {

// The array has no closing zero, so sizeof(kMagic) is exactly the eight bytes that encode writes
// and decode compares and skips.
constexpr char kMagic[8] = {'M', 'O', 'F', 'Q', 'R', 'E', 'G', '1'};
// Bounds against a damaged file: no count is believed beyond these.
constexpr std::uint32_t kMaxCount = 1u << 20;
constexpr std::uint32_t kMaxBytes = 1u << 26;

// Every path and name passes through here before it serves as a map key; a lookup with an unfolded
// key would miss entries.
std::wstring fold(const std::wstring& text) { return cadhost::rx::upperNoLocale(text); }

void putUInt32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Works the same whether wchar_t holds whole code points or UTF-16 units: values up to 0xFFFF,
// surrogates included, pass through as one unit.
std::vector<std::uint8_t> utf16le(const std::wstring& text) {
  std::vector<std::uint8_t> out;
  auto unit = [&](std::uint32_t u) {
    out.push_back(static_cast<std::uint8_t>(u));
    out.push_back(static_cast<std::uint8_t>(u >> 8));
  };
  for (wchar_t c : text) {
    const auto code = static_cast<std::uint32_t>(c);
    if (code > 0xFFFF && code <= 0x10FFFF) {
      // Splits a code point into a surrogate pair. For 0x1F600 the offset is 0xF600, its upper
      // bits give 0xD83D and its lower ten bits 0xDE00.
      unit(0xD800 + ((code - 0x10000) >> 10));
      unit(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      // A value beyond 0x10FFFF has no UTF-16 form, so the replacement character takes its place.
      unit(code > 0xFFFF ? 0xFFFD : code);
    }
  }
  return out;
}

// Count is in bytes; an odd last byte is ignored. A surrogate without its partner is kept as it
// stands rather than refused, which mirrors utf16le.
std::wstring fromUtf16le(const std::uint8_t* bytes, std::size_t count) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    const std::uint32_t u = bytes[i] | (bytes[i + 1] << 8);
    if (u >= 0xD800 && u < 0xDC00 && i + 3 < count) {
      const std::uint32_t low = bytes[i + 2] | (bytes[i + 3] << 8);
      if (low >= 0xDC00 && low < 0xE000) {
        text.push_back(static_cast<wchar_t>(0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00)));
        i += 2;
        continue;
      }
    }
    text.push_back(static_cast<wchar_t>(u));
  }
  return text;
}

void putText(std::vector<std::uint8_t>& out, const std::wstring& text) {
  const std::vector<std::uint8_t> units = utf16le(text);
  // The prefix counts code units, not bytes or characters, so a surrogate pair counts as two.
  putUInt32(out, static_cast<std::uint32_t>(units.size() / 2));
  out.insert(out.end(), units.begin(), units.end());
}

// Walks the bytes front to back, and each read checks what is left before it moves on. It holds a
// reference, so the vector must outlive the reader.
class Reader {
 public:
  explicit Reader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  bool uint32(std::uint32_t& value) {
    // Subtracting the position, rather than adding to it, cannot wrap, because position_ stays
    // within the size.
    if (bytes_.size() - position_ < 4) return false;
    value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(bytes_[position_ + i]) << (8 * i);
    position_ += 4;
    return true;
  }
  // Hands out a pointer into the reader's bytes without copying; it is valid as long as that
  // vector is unchanged.
  bool block(std::uint32_t count, const std::uint8_t*& start) {
    if (count > kMaxBytes || bytes_.size() - position_ < count) return false;
    start = bytes_.data() + position_;
    position_ += count;
    return true;
  }
  bool text(std::wstring& value) {
    std::uint32_t units = 0;
    const std::uint8_t* start = nullptr;
    // The unit count is bounded before it is doubled, so units * 2 cannot overflow 32 bits.
    if (!uint32(units) || units > kMaxBytes / 2 || !block(units * 2, start)) return false;
    value = fromUtf16le(start, units * 2);
    return true;
  }
  bool atEnd() const { return position_ == bytes_.size(); }
  // Unchecked: the caller must know that count bytes are there, as decode does after comparing the
  // magic.
  void skip(std::size_t count) { position_ += count; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t position_ = 0;
};

}  // namespace

bool RegistryStore::hasKey(const std::wstring& path) const {
  const std::wstring folded = fold(path);
  // The trailing backslash limits the prefix match to real sub-keys: "A\B" matches "A\B\C" but not
  // "A\BC".
  const std::wstring below = folded + L"\\";
  for (const auto& [keyPath, key] : keys_) {
    if (keyPath == folded || keyPath.compare(0, below.size(), below) == 0) return true;
  }
  return false;
}

// The pointer refers into the store: a later set on the same value changes what it shows, and
// removeKey on its key leaves it dangling.
const Value* RegistryStore::find(const std::wstring& path, const std::wstring& name) const {
  const auto key = keys_.find(fold(path));
  if (key == keys_.end()) return nullptr;
  const auto value = key->second.values.find(fold(name));
  return value != key->second.values.end() ? &value->second.value : nullptr;
}

void RegistryStore::set(const std::wstring& path, const std::wstring& name, Value value) {
  Key& key = keys_[fold(path)];
  // Only a new key takes the caller's spelling; a later write in other case changes the value but
  // keeps the first spelling. The name below is treated likewise.
  if (key.path.empty()) key.path = path;
  NamedValue& named = key.values[fold(name)];
  if (named.name.empty()) named.name = name;
  named.value = std::move(value);
}

bool RegistryStore::removeKey(const std::wstring& path) {
  const std::wstring folded = fold(path);
  const std::wstring below = folded + L"\\";
  bool removed = false;
  for (auto it = keys_.begin(); it != keys_.end();) {
    if (it->first == folded || it->first.compare(0, below.size(), below) == 0) {
      // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
      it = keys_.erase(it);
      removed = true;
    } else {
      ++it;
    }
  }
  return removed;
}

// Writes the first-written spellings, not the folded ones, in the order of the folded keys, so the
// bytes do not depend on the order in which keys were added.
std::vector<std::uint8_t> RegistryStore::encode() const {
  std::vector<std::uint8_t> out(std::begin(kMagic), std::end(kMagic));
  putUInt32(out, static_cast<std::uint32_t>(keys_.size()));
  for (const auto& [folded, key] : keys_) {
    putText(out, key.path);
    putUInt32(out, static_cast<std::uint32_t>(key.values.size()));
    for (const auto& [foldedName, named] : key.values) {
      putText(out, named.name);
      putUInt32(out, static_cast<std::uint32_t>(named.value.kind));
      // A string is converted first because its size goes out in bytes, unlike the unit count that
      // putText writes.
      const std::vector<std::uint8_t> data =
          named.value.kind == ValueKind::kString ? utf16le(named.value.text) : named.value.bytes;
      putUInt32(out, static_cast<std::uint32_t>(data.size()));
      out.insert(out.end(), data.begin(), data.end());
    }
  }
  return out;
}

std::optional<RegistryStore> RegistryStore::decode(const std::vector<std::uint8_t>& bytes) {
  // The size is tested first so that memcmp cannot read past a short input.
  if (bytes.size() < sizeof(kMagic) || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
  Reader reader(bytes);
  reader.skip(sizeof(kMagic));
  RegistryStore store;
  std::uint32_t keyCount = 0;
  if (!reader.uint32(keyCount) || keyCount > kMaxCount) return std::nullopt;
  for (std::uint32_t k = 0; k < keyCount; ++k) {
    std::wstring path;
    std::uint32_t valueCount = 0;
    if (!reader.text(path) || !reader.uint32(valueCount) || valueCount > kMaxCount) return std::nullopt;
    for (std::uint32_t v = 0; v < valueCount; ++v) {
      std::wstring name;
      std::uint32_t kind = 0;
      std::uint32_t size = 0;
      const std::uint8_t* data = nullptr;
      if (!reader.text(name) || !reader.uint32(kind) || !reader.uint32(size) || !reader.block(size, data)) {
        return std::nullopt;
      }
      Value value;
      value.kind = static_cast<ValueKind>(kind);
      // The kind comes straight from the file, so a number outside the three known kinds ends in
      // the refusal below.
      if (value.kind == ValueKind::kString) {
        value.text = fromUtf16le(data, size);
      } else if (value.kind == ValueKind::kBinary || value.kind == ValueKind::kDword) {
        value.bytes.assign(data, data + size);
      } else {
        return std::nullopt;
      }
      // Going through set folds the keys again; if a file repeats a name in other case, the last
      // value wins.
      store.set(path, name, std::move(value));
    }
  }
  // Bytes left over after the last key mean the counts and the content disagree, so the whole
  // input is refused.
  if (!reader.atEnd()) return std::nullopt;
  return store;
}

}  // namespace fqreg
