// "Unable to find : %s" for the wrappers and accessors of the product line's libraries.
#include "common/wrappers/UnableToFind.h"

#include <string>

#include "common/errors/Messages.h"

namespace {
// A file or procedure name longer than this is cut; the message stays readable.
constexpr std::size_t kMessageCapacity = 300;
}  // namespace

int ReportUnableToFind(const wchar_t* name) {
  // The name is inserted as it is, never read as a format.
  std::wstring text = L"Unable to find : ";
  text += name != nullptr ? name : L"";
  if (text.size() >= kMessageCapacity) text.resize(kMessageCapacity - 1);
  return ShowMessage(text.c_str(), kMessageStop);
}

int ReportUnableToFind(const char* procedureName) {
  std::wstring wide;
  for (const char* c = procedureName; c != nullptr && *c != '\0'; ++c) {
    wide.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
  }
  return ReportUnableToFind(wide.c_str());
}
