// Copies of the description commands' numbered strings.
#include "description/commands/utilities/CommandStrings.h"

#include "common/errors/ResourceStrings.h"

std::optional<std::wstring> LoadCommandString(int id, int flags) {
  const wchar_t* text = LoadResourceString(id, flags);
  if (text == nullptr) return std::nullopt;
  return std::wstring(text);
}
