// LoadStringW over the string tables of resource libraries opened as data.
#include <algorithm>
#include <optional>
#include <string>

#include "win/ResourceLibraryFormat.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int bufferMax) {
  if (buffer == nullptr || bufferMax <= 0) return 0;
  const std::vector<std::uint8_t>* bytes = cadhost::win::resourceBytes(instance);
  const std::optional<std::wstring> text =
      bytes != nullptr ? cadhost::win::findResourceString(*bytes, id) : std::nullopt;
  if (!text) {
    buffer[0] = L'\0';
    return 0;
  }
  // As on the platform: at most bufferMax − 1 characters, always terminated.
  const std::size_t count = std::min<std::size_t>(text->size(), static_cast<std::size_t>(bufferMax - 1));
  text->copy(buffer, count);
  buffer[count] = L'\0';
  return static_cast<int>(count);
}
