// The values of a proxy-graphics block (ProxyGraphicsFormat.h), and of the binary form's
// other small blocks (BinaryKeptData.h), written to and read from bytes, little-endian. The
// reader never reads past its end: a value that does not fit, or a real that is not finite,
// marks it failed, and every later read answers zeros.
#pragma once
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/TextCodec.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace cadhost::db::file::detail {

class GraphicsBytesOut {
 public:
  explicit GraphicsBytesOut(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

  template <typename T>
  void integer(T value) {
    auto v = static_cast<std::make_unsigned_t<T>>(value);
    if constexpr (std::endian::native == std::endian::little) {
      append(&v, sizeof v);
    } else {
      for (std::size_t i = 0; i < sizeof(T); ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
  }
  void real(double value) { integer(std::bit_cast<std::uint64_t>(value)); }
  void point(const AcGePoint3d& p) { reals({p.x, p.y, p.z}); }
  void vector(const AcGeVector3d& v) { reals({v.x, v.y, v.z}); }
  void point2(const AcGePoint2d& p) { reals({p.x, p.y}); }
  // Points in a row, each as point() writes it.
  void points(const AcGePoint3d* first, std::size_t count) {
    if constexpr (std::endian::native == std::endian::little && sizeof(AcGePoint3d) == 3 * sizeof(double) &&
                  std::is_trivially_copyable_v<AcGePoint3d>) {
      if (count != 0) append(first, count * sizeof(AcGePoint3d));
    } else {
      for (std::size_t i = 0; i < count; ++i) point(first[i]);
    }
  }
  void matrix(const AcGeMatrix3d& m) {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) real(m(row, column));
    }
  }
  void text(const wchar_t* value) {
    const std::wstring_view wide(value != nullptr ? value : L"");
    // Plain ASCII (most texts, style and layer names) is its own UTF-8.
    if (std::all_of(wide.begin(), wide.end(), [](wchar_t c) { return static_cast<std::uint32_t>(c) < 0x80; })) {
      integer(static_cast<std::uint32_t>(wide.size()));
      const std::size_t at = bytes_.size();
      bytes_.resize(at + wide.size());
      for (std::size_t i = 0; i < wide.size(); ++i) bytes_[at + i] = static_cast<std::uint8_t>(wide[i]);
      return;
    }
    const std::string utf8 = cadhost::base::toUtf8(wide, cadhost::base::Utf8Form::kKeepSurrogates);
    integer(static_cast<std::uint32_t>(utf8.size()));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
  }
  // Bytes as they are (a DXF value line), after their length.
  void raw(std::string_view value) {
    integer(static_cast<std::uint32_t>(value.size()));
    bytes_.insert(bytes_.end(), value.begin(), value.end());
  }

 private:
  // Bytes in the host's order, which is the block's (little-endian).
  void append(const void* data, std::size_t size) {
    const std::size_t at = bytes_.size();
    bytes_.resize(at + size);
    std::memcpy(bytes_.data() + at, data, size);
  }
  // Reals in a row, grown once.
  template <std::size_t N>
  void reals(const double (&values)[N]) {
    if constexpr (std::endian::native == std::endian::little) {
      append(values, sizeof values);
    } else {
      for (const double value : values) real(value);
    }
  }
  std::vector<std::uint8_t>& bytes_;
};

class GraphicsBytesIn {
 public:
  GraphicsBytesIn(const std::uint8_t* data, std::size_t size) : at_(data), end_(data + size) {}

  bool failed() const { return failed_; }
  std::size_t left() const { return static_cast<std::size_t>(end_ - at_); }
  bool atEnd() const { return at_ == end_; }
  void fail() {
    failed_ = true;
    at_ = end_;
  }
  // True when count items of itemSize bytes each can still be read (no overflow).
  bool fits(std::uint64_t count, std::size_t itemSize) {
    if (itemSize != 0 && count > left() / itemSize) fail();
    return !failed_;
  }

  template <typename T>
  T integer() {
    if (!fits(1, sizeof(T))) return T{};
    std::make_unsigned_t<T> v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) v |= static_cast<std::make_unsigned_t<T>>(at_[i]) << (8 * i);
    at_ += sizeof(T);
    return static_cast<T>(v);
  }
  double real() {
    const double value = std::bit_cast<double>(integer<std::uint64_t>());
    if (!std::isfinite(value)) fail();
    return failed_ ? 0.0 : value;
  }
  AcGePoint3d point() {
    const double x = real(), y = real(), z = real();
    return {x, y, z};
  }
  AcGeVector3d vector() {
    const double x = real(), y = real(), z = real();
    return {x, y, z};
  }
  AcGePoint2d point2() {
    const double x = real(), y = real();
    return {x, y};
  }
  AcGeMatrix3d matrix() {
    AcGeMatrix3d m;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 4; ++column) m(row, column) = real();
    }
    return m;
  }
  std::wstring text() {
    const auto size = integer<std::uint32_t>();
    if (!fits(size, 1)) return {};
    const std::string_view utf8(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return cadhost::base::fromUtf8(utf8, cadhost::base::Utf8Form::kKeepSurrogates);
  }
  std::string raw() {
    const auto size = integer<std::uint32_t>();
    if (!fits(size, 1)) return {};
    std::string value(reinterpret_cast<const char*>(at_), size);
    at_ += size;
    return value;
  }
  // A sub-range of the next size bytes, read apart; this reader moves past it.
  GraphicsBytesIn take(std::size_t size) {
    if (!fits(size, 1)) {
      GraphicsBytesIn none(nullptr, 0);
      none.fail();
      return none;
    }
    GraphicsBytesIn part(at_, size);
    at_ += size;
    return part;
  }

 private:
  const std::uint8_t* at_;
  const std::uint8_t* end_;
  bool failed_ = false;
};

}  // namespace cadhost::db::file::detail
