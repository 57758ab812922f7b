// FQData: the base of the settings records. A record files itself as a block (Int32 marker
// 1, Int32 class version, its fields) through an FQFiler; CopyData copies one record into
// another of the same class through a memory stream.
#pragma once
#include <cstddef>
#include <cstdint>

class FQFiler;

class FQData {
 public:
  // Every record block opens with this marker; readers ignore its value.
  static constexpr std::int32_t kBlockMarker = 1;

  FQData() = default;
  // Records own their strings: copy them with CopyData, never member by member.
  FQData(const FQData&) = delete;
  FQData& operator=(const FQData&) = delete;

  // The virtual operations in this order are shared with the settings module, which hands
  // out its records by pointer: do not reorder or insert.
  virtual ~FQData() = default;
  // Writes the record block (a derived record writes its base's block first). Answers true.
  virtual bool write(FQFiler& filer) = 0;
  // Releases the string members, then reads a block written by write. Fields added in a later
  // version than the one read keep their value (strings stay null). Answers true.
  virtual bool read(FQFiler& filer) = 0;
  // The class name as a wide literal ("FQDataBar", ...).
  virtual const wchar_t* className() const = 0;
  // A new array of `count` wide characters; release it with freeString. Strings read by
  // FQFiler::readString are made the same way.
  virtual wchar_t* allocString(std::size_t count);
  // Releases a string made by allocString or FQFiler::readString; null is ignored.
  virtual void freeString(wchar_t* text);

 protected:
  // Releases `slot` and sets it to null; a non-null `text` is then copied into a new string of
  // its length plus 1.
  void replaceString(wchar_t*& slot, const wchar_t* text);
  // Releases `slot` and sets it to null.
  void releaseString(wchar_t*& slot);
};

// Copies `source` into `destination` (both of one class): writes the source to a memory
// stream and, when its write answers true, reads the destination from it. Answers
// `destination`, unchanged when the write answered false.
FQData* CopyData(FQData* destination, FQData* source);
