// The per-user store file: location, reading, and the write-then-rename replacement.
#include "StoreFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fqreg {
namespace {

namespace fs = std::filesystem;

// Treats a variable that is set but empty like one that is not set, so the search moves on to the
// next candidate.
const char* variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? value : nullptr;
}

std::optional<fs::path> configurationFolder() {
  if (const char* folder = variable(kConfigFolderVariable)) return fs::path(folder);
  // Must stay between the override and the user's own folders: earlier it would disable the
  // override, later a test run would reach the real store.
  if (variable("REBAR_TEST") != nullptr) return std::nullopt;
  if (const char* folder = variable("XDG_CONFIG_HOME")) return fs::path(folder);
  if (const char* home = variable("HOME")) return fs::path(home) / ".config";
  return std::nullopt;
}

// Writes every byte and forces it to the disk before the rename makes it the store. A file
// that cannot be created is left alone; one written only in part is removed.
bool writeFileDurably(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  // O_TRUNC discards what an interrupted earlier save may have left, and mode 0600 keeps a newly
  // created file readable by its owner alone.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  std::size_t written = 0;
  bool ok = true;
  while (ok && written < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop resumes at the first one not yet
    // written.
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      // An interrupted call wrote nothing: ok stays true and the same range is tried again. Other
      // errors end the loop.
      ok = errno == EINTR;
    } else {
      written += static_cast<std::size_t>(n);
    }
  }
  ok = ok && ::fsync(fd) == 0;
  // close stands on the left so that the descriptor is released even after a failed write or sync.
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    std::error_code error;
    fs::remove(path, error);
  }
  return ok;
}

}  // namespace

fs::path storeFilePath() {
  const std::optional<fs::path> folder = configurationFolder();
  if (!folder) return {};
  return *folder / "MoFqReg18" / "registry.fqreg";
}

fs::path pendingFilePath(const fs::path& store) {
  fs::path pending = store;
  // Appends to the file name and adds no folder level, so both files share a directory and the
  // rename stays within one file system.
  pending += ".new";
  return pending;
}

RegistryStore loadStore() {
  const fs::path path = storeFilePath();
  if (path.empty()) return {};
  std::ifstream file(path, std::ios::binary);
  if (!file) return {};
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::optional<RegistryStore> store = RegistryStore::decode(bytes);
  // Bytes that decode refuses give the same empty store as a missing file; callers cannot tell the
  // two apart.
  return store ? std::move(*store) : RegistryStore{};
}

bool saveStore(const RegistryStore& store) {
  const fs::path path = storeFilePath();
  if (path.empty()) return false;
  std::error_code error;
  // Folders that already exist are no error here.
  fs::create_directories(path.parent_path(), error);
  if (error) return false;
  const fs::path pending = pendingFilePath(path);
  if (!writeFileDurably(pending, store.encode())) return false;
  fs::rename(pending, path, error);
  if (error) {
    // Reuses error, whose earlier value has served its purpose; the result is false whether or not
    // the removal works.
    fs::remove(pending, error);
    return false;
  }
  return true;
}

}  // namespace fqreg
