// FQFiler: seeking and the code-page strings of the settings stream.
#include "common/settings/FQFiler.h"

#include <cstdlib>
#include <vector>

#include "common/filing/AnsiStringFiling.h"
#include "common/filing/FilingLimits.h"

bool FQFiler::seek(std::int32_t whence, std::int32_t n) {
  switch (whence) {
    case 0:
      if (n < 0) return false;
      position_ = static_cast<std::uint32_t>(n);
      return true;
    case 1:
      position_ += static_cast<std::uint32_t>(n);
      return true;
    case 2:
      position_ -= static_cast<std::uint32_t>(n);
      return true;
    default:
      return false;
  }
}

void FQFiler::writeString(const wchar_t* text) {
  if (text == nullptr) {
    writeValue(std::uint32_t{0});
    return;
  }
  const std::vector<char> bytes = rebar::filing::AnsiBytes(text);  // zero byte included
  const auto count = static_cast<std::uint32_t>(bytes.size());
  writeValue(count);
  write(bytes.data(), count);
}

void FQFiler::readString(wchar_t** target) {
  std::uint32_t count = 0;
  if (!read(&count, sizeof count) || count == 0) return;
  // A damaged count must not make the reader allocate without bound.
  if (count > rebar::filing::kMaxFiledBytes) return;
  std::vector<char> bytes(count, '\0');
  if (!read(bytes.data(), count)) return;
  // The copy is malloc'ed, as FQData::allocString makes strings, so freeString releases it.
  if (wchar_t* text = rebar::filing::HeapWideFromAnsi(bytes.data(), bytes.size())) *target = text;
}
