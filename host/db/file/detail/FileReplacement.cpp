// Saving over a file through a temporary beside it.
//
// - Saving to a file (dxfOut(path), saveAs(path), detail/FileReplacement): the drawing goes to a temporary file
//   beside the target (same folder, .<name>.<process>-<n>.tmp, created only if no such file exists), which is
//   flushed, synced to the disk, closed, given the target's permissions (and owner, where the process may) and
//   renamed over the target only when the whole drawing was written; the folder is synced after the rename. A save
//   that fails at any point (an object's writer, a full disk, the sync, the rename) removes the temporary and leaves
//   the target as it was. A target that is a link has the file it links to replaced. A save to a stream leaves what
//   was written before a failure in the stream.
#include "db/file/detail/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace cadhost::db::file::detail {

std::streamsize DescriptorOutput::xsputn(const char* bytes, std::streamsize count) {
  std::streamsize written = 0;
  while (written < count && failure_.empty()) {
    const ssize_t n = ::write(descriptor_, bytes + written, static_cast<std::size_t>(count - written));
    if (n > 0) {
      written += n;
    } else if (n == 0) {
      failure_ = "nothing was written";  // (not seen from a regular file: no endless loop)
    } else if (errno != EINTR) {
      failure_ = std::strerror(errno);
    }
  }
  return written;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
}

namespace {

// A link is followed: its target is what gets replaced, and the link stays.
std::string resolvedTarget(const std::string& target) {
  std::error_code error;
  if (!std::filesystem::is_symlink(target, error)) return target;
  const std::filesystem::path resolved = std::filesystem::weakly_canonical(target, error);
  return error ? target : resolved.string();
}

}  // namespace

bool isReadOnlyFile(const std::string& target) {
  const std::string file = resolvedTarget(target);
  struct stat existing {};
  if (::stat(file.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return false;
  if ((existing.st_mode & 0222) == 0) return true;  // also for a process that may write anything
  return ::access(file.c_str(), W_OK) != 0 && errno == EACCES;
}

FileReplacement::FileReplacement(std::string target) : target_(resolvedTarget(target)) {
  const std::filesystem::path path(target_);
  const std::string folder = path.has_parent_path() ? path.parent_path().string() + "/" : std::string();
  const std::string stem = "." + path.filename().string() + ".";
  // A name of this process no other file has: created only if it does not exist yet. The
  // mode is that of a new file (the process's umask applies); the target's is given on commit.
  for (unsigned attempt = 0; attempt < 1000 && descriptor_ < 0; ++attempt) {
    temporary_ = folder + stem + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".tmp";
    descriptor_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor_ < 0 && errno != EEXIST) break;
  }
  if (descriptor_ < 0) {
    error_ = std::strerror(errno);
    temporary_.clear();
    return;
  }
  buffer_.attach(descriptor_);
  stream_.rdbuf(&buffer_);
}

FileReplacement::~FileReplacement() {
  if (descriptor_ >= 0) ::close(descriptor_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool FileReplacement::fail(const std::string& what, int number) {
  error_ = what + " (" + std::strerror(number) + ")";
  return false;
}

bool FileReplacement::commit() {
  if (!opened()) return false;
  stream_.flush();
  if (!buffer_.failure().empty()) {
    error_ = "writing the file failed (" + buffer_.failure() + ")";
    return false;
  }
  if (!stream_) return fail("writing the file failed", EIO);
  // The target's permissions and, where the process may give them, its owner.
  struct stat existing {};
  if (::stat(target_.c_str(), &existing) == 0) {
    if (::fchmod(descriptor_, existing.st_mode & 07777) != 0) return fail("keeping the file's permissions failed", errno);
    if (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()) {
      [[maybe_unused]] const int ignored = ::fchown(descriptor_, existing.st_uid, existing.st_gid);
    }
  }
  if (::fsync(descriptor_) != 0) return fail("writing the file to the disk failed", errno);
  const int descriptor = descriptor_;
  descriptor_ = -1;
  if (::close(descriptor) != 0) return fail("closing the file failed", errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return fail("replacing the file failed", errno);
  temporary_.clear();
  // The rename itself reaches the disk with its folder.
  const std::filesystem::path folder = std::filesystem::path(target_).parent_path();
  const int directory = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
  return true;
}

}  // namespace cadhost::db::file::detail
