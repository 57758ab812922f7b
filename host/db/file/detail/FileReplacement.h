// Saving over a file safely: the new bytes go to a temporary file beside the target (same
// folder, a name no other file has), which replaces the target in one rename only once all
// of it was written, flushed to the disk and closed. A save that fails on the way removes
// the temporary, and the target stays as it was.
#pragma once
#include <ostream>
#include <streambuf>
#include <string>

namespace cadhost::db::file::detail {

// An unbuffered stream buffer writing to an open file descriptor (the writers buffer their
// output themselves); it fails on the first write the system refuses.
class DescriptorOutput : public std::streambuf {
 public:
  void attach(int descriptor) { descriptor_ = descriptor; }
  // The reason of the first refused write; empty while none was.
  const std::string& failure() const { return failure_; }

 protected:
  std::streamsize xsputn(const char* bytes, std::streamsize count) override;
  int_type overflow(int_type c) override;

 private:
  int descriptor_ = -1;
  std::string failure_;
};

// Whether `target` is an existing file this process must not replace: one without write
// permission for anyone, or for this process (a save refuses it as an editor does, although
// the rename beside it would succeed).
bool isReadOnlyFile(const std::string& target);

class FileReplacement {
 public:
  // Creates the temporary beside `target` (a path in the system's encoding); `opened()`
  // tells whether that worked and `error()` why not.
  explicit FileReplacement(std::string target);
  // A replacement not committed removes its temporary.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool opened() const { return descriptor_ >= 0; }
  // Where the new bytes go.
  std::ostream& stream() { return stream_; }
  // Flushes, syncs and closes the temporary, gives it the target's permissions (when the
  // target exists) and renames it over the target. False, with error() saying why, when any
  // of it fails; the target then stays as it was.
  bool commit();
  const std::string& error() const { return error_; }

 private:
  bool fail(const std::string& what, int number);

  std::string target_, temporary_;
  int descriptor_ = -1;
  DescriptorOutput buffer_;
  std::ostream stream_{nullptr};
  std::string error_;
};

}  // namespace cadhost::db::file::detail
