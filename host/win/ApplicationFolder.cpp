// The application folder: where modules are looked up by bare file name. By default the
// folder of the host library, found through the address of one of its own functions.
#include <dlfcn.h>

#include <optional>

#include "win/WinHost.h"

namespace cadhost::win {
namespace {

// Never destroyed: modules may still be loaded by static objects while the process ends.
std::optional<std::filesystem::path>& chosenFolder() {
  static auto* folder = new std::optional<std::filesystem::path>();
  return *folder;
}

std::filesystem::path hostLibraryFolder() {
  Dl_info info{};
  if (dladdr(reinterpret_cast<const void*>(&hostLibraryFolder), &info) == 0 ||
      info.dli_fname == nullptr) {
    return {};
  }
  std::error_code error;
  std::filesystem::path library = std::filesystem::canonical(info.dli_fname, error);
  if (error) library = std::filesystem::absolute(info.dli_fname, error);
  return library.parent_path();
}

}  // namespace

void setApplicationFolder(std::filesystem::path folder) {
  if (folder.empty()) {
    chosenFolder().reset();
  } else {
    chosenFolder() = std::move(folder);
  }
}

std::filesystem::path applicationFolder() {
  if (!chosenFolder()) chosenFolder() = hostLibraryFolder();
  return *chosenFolder();
}

}  // namespace cadhost::win
