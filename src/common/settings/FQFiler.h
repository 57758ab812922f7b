// FQFiler: the byte stream through which a settings record writes and reads itself. Values
// go raw in the machine's byte order; strings as a UInt32 byte count and the bytes of the
// system code page (CP_ACP), the terminating zero byte included; count 0 is a null string.
#pragma once
#include <bit>
#include <cstdint>
#include <type_traits>

// The stream form is little-endian; raw copies of values give it only on such a machine.
static_assert(std::endian::native == std::endian::little, "settings records are filed little-endian");

class FQFiler {
 public:
  FQFiler() = default;
  FQFiler(const FQFiler&) = delete;
  FQFiler& operator=(const FQFiler&) = delete;
  virtual ~FQFiler() = default;

  // Writes `count` bytes at the position and moves past them. Answers whether all were written.
  virtual bool write(const void* data, std::uint32_t count) = 0;
  // Reads `count` bytes at the position and moves past them. Answers whether all were read;
  // when not, `data` and the position are left as they were.
  virtual bool read(void* data, std::uint32_t count) = 0;

  // whence 0: to offset n (a negative n answers false and leaves the position); 1: forward by
  // n; 2: back by n; any other whence: false, nothing changes.
  bool seek(std::int32_t whence, std::int32_t n);
  std::uint32_t position() const { return position_; }

  // Null: UInt32 0 alone. Otherwise the text in CP_ACP (characters the code page lacks become
  // its default character) with the count of bytes including the zero byte.
  void writeString(const wchar_t* text);
  // Reads a string written by writeString. Count 0, a count above the filing limit or bytes
  // missing from the stream: `*target` is left untouched. Otherwise `*target` receives a new
  // string (release it with FQData::freeString); its previous value is not released here.
  void readString(wchar_t** target);

  // A value written raw: Int32, UInt32, double (8 bytes) or Boolean (one byte, 0 or 1).
  template <class T>
  void writeValue(const T& value) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
      const std::uint8_t byte = value ? 1 : 0;
      write(&byte, 1);
    } else {
      write(&value, sizeof value);
    }
  }
  // Reads a value written by writeValue; a Boolean byte other than 0 reads as true. A value
  // missing from the stream leaves `value` as it was.
  template <class T>
  void readValue(T& value) {
    static_assert(std::is_arithmetic_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
      std::uint8_t byte = 0;
      if (read(&byte, 1)) value = byte != 0;
    } else {
      read(&value, sizeof value);
    }
  }

 protected:
  // The byte offset of the next write or read; 0 after construction.
  std::uint32_t position_ = 0;
};
