// Builds the expected bytes of a settings stream from literal values, and compares streams
// byte by byte with the offset of the first difference in the message.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "common/settings/FQMemFiler.h"
#include "interfaces/settings/FQData.h"

namespace settings_test {

class StreamBytes {
 public:
  StreamBytes& i32(std::int32_t value) { return raw(&value, 4); }
  StreamBytes& u32(std::uint32_t value) { return raw(&value, 4); }
  StreamBytes& f64(double value) { return raw(&value, 8); }
  StreamBytes& flag(bool value) {
    bytes_.push_back(value ? 1 : 0);
    return *this;
  }
  StreamBytes& f64s(std::initializer_list<double> values) {
    for (double value : values) f64(value);
    return *this;
  }
  // A string already in code-page bytes (without its zero byte): count, bytes, zero byte.
  StreamBytes& str(const std::string& bytes) {
    u32(static_cast<std::uint32_t>(bytes.size() + 1));
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    bytes_.push_back(0);
    return *this;
  }
  StreamBytes& nullStr() { return u32(0); }
  // Block header: marker 1 and the version.
  StreamBytes& block(std::int32_t version) { return i32(1).i32(version); }
  StreamBytes& append(const StreamBytes& other) {
    bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
    return *this;
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  StreamBytes& raw(const void* data, size_t count) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.end(), begin, begin + count);
    return *this;
  }
  std::vector<std::uint8_t> bytes_;
};

inline std::vector<std::uint8_t> Contents(const FQMemFiler& stream) {
  if (stream.data() == nullptr) return {};
  return {stream.data(), stream.data() + stream.size()};
}

inline std::vector<std::uint8_t> WrittenBytes(FQData& record) {
  FQMemFiler stream;
  EXPECT_TRUE(record.write(stream));
  return Contents(stream);
}

// A memory stream holding `bytes`, rewound.
inline void Fill(FQMemFiler& stream, const std::vector<std::uint8_t>& bytes) {
  stream.write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  stream.seek(0, 0);
}

inline ::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual,
                                            const std::vector<std::uint8_t>& expected) {
  const size_t common = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < common; ++i) {
    if (actual[i] != expected[i]) {
      return ::testing::AssertionFailure() << "first difference at byte " << i << ": got "
                                           << int{actual[i]} << ", expected " << int{expected[i]};
    }
  }
  if (actual.size() != expected.size()) {
    return ::testing::AssertionFailure() << "got " << actual.size() << " bytes, expected "
                                         << expected.size();
  }
  return ::testing::AssertionSuccess();
}

}  // namespace settings_test
