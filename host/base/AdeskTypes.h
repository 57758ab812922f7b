// Fixed-size integer types and the text type used throughout the platform interface.
#pragma once
#include <cstddef>
#include <cstdint>

namespace Adesk {
using Int8 = std::int8_t;
using Int16 = std::int16_t;
using Int32 = std::int32_t;
using Int64 = std::int64_t;
using UInt8 = std::uint8_t;
using UInt16 = std::uint16_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using IntPtr = std::intptr_t;
using UIntPtr = std::uintptr_t;
using IntDbId = std::int64_t;
using GsMarker = std::int64_t;
// Int-sized truth value of the platform; filers read it as true only for 1.
using Boolean = int;
constexpr Boolean kFalse = 0;
constexpr Boolean kTrue = 1;
}  // namespace Adesk

// wchar_t is the one text type (4 bytes on this platform).
using ACHAR = wchar_t;
