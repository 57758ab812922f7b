// The registry module's values in memory: keys by path (compared without case, as the
// platform's registry compares them), each with named values of three kinds. Encoded to and
// decoded from the bytes of the per-user store file (UTF-16LE text, little-endian numbers).
#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fqreg {

// Numbers as the platform's registry names the kinds; they are filed.
enum class ValueKind : std::uint32_t { kString = 1, kBinary = 3, kDword = 4 };

struct Value {
  ValueKind kind = ValueKind::kBinary;
  std::wstring text;                // kString
  std::vector<std::uint8_t> bytes;  // kBinary, kDword (4 bytes, little endian)
};

class RegistryStore {
 public:
  // A key exists when it holds values or has a sub-key that does.
  bool hasKey(const std::wstring& path) const;
  const Value* find(const std::wstring& path, const std::wstring& name) const;
  void set(const std::wstring& path, const std::wstring& name, Value value);
  // Removes the key and every key below it; false when there was none.
  bool removeKey(const std::wstring& path);

  std::vector<std::uint8_t> encode() const;
  // Null for bytes that are not a whole store.
  static std::optional<RegistryStore> decode(const std::vector<std::uint8_t>& bytes);

 private:
  struct NamedValue {
    std::wstring name;  // as first written
    Value value;
  };
  struct Key {
    std::wstring path;  // as first written
    std::map<std::wstring, NamedValue> values;  // by folded name, so the order is fixed
  };
  std::map<std::wstring, Key> keys_;  // by folded path
};

}  // namespace fqreg
