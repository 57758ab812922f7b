/*
 * Builds the refusal texts for handles and seeds out of range; the range check itself is left to
 * the callers.
 */
#include "db/file/detail/HandleRange.h"

#include <cstdio>

namespace cadhost::db::file::detail {

namespace {
std::string hex(Adesk::UInt64 value) {
  // A 64-bit value needs at most 16 digits and the terminator; 255 gives FF, without prefix or
  // padding.
  char text[24];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}
}  // namespace

std::string handleBeyondRange(Adesk::UInt64 handle) {
  return "handle " + hex(handle) + " lies beyond the last handle a drawing's records may hold (" +
         hex(AcDbDatabase::kLastObjectHandle) + ")";
}

// The name must not be null, as a std::string is built from it.
std::string seedBeyondRange(const char* name, Adesk::UInt64 shown, Adesk::UInt64 most) {
  return std::string(name) + " " + hex(shown) + " leaves no room above the drawing's handles (it may be " + hex(most) +
         " at most)";
}

}  // namespace cadhost::db::file::detail
