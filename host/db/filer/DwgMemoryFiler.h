// An in-memory DWG filer: a seekable little-endian byte stream that also logs every typed
// write in order, so tests can compare item sequences as well as bytes. Used for object
// copies and as the base of the special in-memory filers.
//
// Byte form of each item (ours; the host's binary drawing stream uses the same):
//   Int8/UInt8 1 byte, Int16/UInt16 2, Int32/UInt32 4, Int64/UInt64 8, little-endian;
//   Bool 1 byte (0 or 1); Boolean 4 bytes (read as true only when the value is 1);
//   Double IEEE-754 8 bytes; Point2d/Vector2d 2 doubles; Point3d/Vector3d/Scale3d 3 doubles
//     (a filer of the file kind refuses to read NaN or infinity: eFilerError, the values 0;
//     the other kinds, undo and clone among them, pass any value through);
//   String: UInt32 count of UTF-16 units, then the units little-endian (characters above
//     0xFFFF as surrogate pairs; null is written as empty; a read gives a new[] copy);
//   Bytes raw, no count; BChunk: UInt32 length, then the bytes (a read gives a new char[]);
//   Handle UInt64; Address 8 bytes;
//   the four id kinds: 8 bytes holding the id's database entry (a memory filer lives in one
//     process, so the entry itself is the id; file filers write handles instead).
#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/AcDbDwgFiler.h"

class AcDbDatabase;

enum class DwgItemKind {
  Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64,
  Bool, Boolean, Double,
  Point2d, Point3d, Vector2d, Vector3d, Scale3d,
  String, Bytes, BChunk, Handle, Address,
  HardOwnershipId, SoftOwnershipId, HardPointerId, SoftPointerId,
};

// The kind's name as written above ("Int8", "HardPointerId", ...).
std::string_view dwgItemKindName(DwgItemKind kind);

// One logged write: what was written, where, and how many bytes it took.
struct DwgItem {
  DwgItemKind kind;
  Adesk::Int64 offset;
  Adesk::Int64 size;
  bool operator==(const DwgItem&) const = default;
};

class DwgMemoryFiler : public AcDbDwgFiler {
 public:
  explicit DwgMemoryFiler(AcDb::FilerType type = AcDb::kCopyFiler, AcDbDatabase* database = nullptr);
  ~DwgMemoryFiler() override;

  // The stream and its log.
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }
  const std::vector<DwgItem>& items() const { return items_; }
  // Back to the start of the stream; the status is kept.
  void rewind() { position_ = 0; }
  // Empties the stream and the log, resets the status, the operation count and any
  // armed failure; the filer type and database stay.
  void clear();
  // Replaces the stream with the given bytes (the log is emptied) and rewinds; for reading
  // streams that were made elsewhere.
  void assignBytes(const void* data, std::size_t length);

  // Whether writes are logged in items() (they are unless turned off): filers that carry a
  // whole drawing or a long id list turn the log off to spare its memory.
  void setKeepsItemLog(bool keep) { keepsItemLog_ = keep; }
  bool keepsItemLog() const { return keepsItemLog_; }

  void setFilerType(AcDb::FilerType type) { type_ = type; }
  AcDbDatabase* database() const { return database_; }
  void setDatabase(AcDbDatabase* database) { database_ = database; }

  // Failure injection: the n-th read or write from now on (0-based, counting every typed
  // operation since construction or clear()) fails with the status, and the status stays.
  void failAtItem(std::size_t n, Acad::ErrorStatus status);
  // Typed reads and writes made so far.
  std::size_t operationCount() const { return operations_; }

  // A filer that writes a drawing file refuses to write NaN or infinity (its readers refuse
  // them): the write fails with eInvalidInput and refusedNotFinite() tells why (cleared by
  // clear()). Off unless set, so that damaged bytes can still be made for the readers. A read
  // refused for such a value (see readsDrawingFile) sets refusedNotFinite() too.
  void setRefusesNotFinite(bool refuses) { refusesNotFinite_ = refuses; }
  bool refusedNotFinite() const { return refusedNotFinite_; }

  // The stream carries objects read from a drawing file (an application files entities of its
  // own inside its record this way), so what they read takes a file's reading rules, as a file
  // filer's reads do: a value a file may not hold (NaN, infinity) is refused.
  void setReadsDrawingFile(bool reads) { readsDrawingFile_ = reads; }
  bool readsDrawingFile() const { return readsDrawingFile_; }

  Acad::ErrorStatus filerStatus() const override { return status_; }
  AcDb::FilerType filerType() const override { return type_; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Acad::eOk; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override;
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;

  Acad::ErrorStatus readInt8(Adesk::Int8* value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
  Acad::ErrorStatus readString(ACHAR** value) override;
  Acad::ErrorStatus writeString(const ACHAR* value) override;
  // A text filed as writeString files it (a 32-bit count of UTF-16 units, then the units), kept
  // whole: a name holding a NUL keeps what follows it, where readString's answer ends at the
  // first for a caller taking it as C text. The drawing files' own names (classes,
  // applications) go through these in every filer, so that a name read, copied or undone is
  // the name written again.
  Acad::ErrorStatus writeWholeText(std::wstring_view text);
  Acad::ErrorStatus readWholeText(std::wstring& text);
  Acad::ErrorStatus readBChunk(ads_binary* value) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;
  Acad::ErrorStatus readInt64(Adesk::Int64* value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus readBool(bool* value) override;
  Acad::ErrorStatus writeBool(bool value) override;
  Acad::ErrorStatus readDouble(double* value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) override;
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) override;
  Acad::ErrorStatus readAddress(void** value) override;
  Acad::ErrorStatus writeAddress(const void* value) override;

  // Outside [0, size] the position stays and eInvalidInput is answered (the status is kept).
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(position_); }

 protected:
  // One typed operation begins: counts it and applies an armed failure. False when the
  // filer already holds a failure (the operation then does nothing).
  bool beginOperation();
  // Stores the bytes at the cursor (overwriting, then extending) and logs one item.
  void putItem(DwgItemKind kind, std::initializer_list<std::pair<const void*, std::size_t>> parts);
  // Copies `length` bytes from the cursor and advances; past the end: eEndOfFile, the
  // buffer zeroed, the cursor unmoved.
  bool take(void* out, std::size_t length);

 private:
  template <typename T>
  Acad::ErrorStatus writeScalar(DwgItemKind kind, T value);
  template <typename T>
  Acad::ErrorStatus readScalar(T* value);
  // (Of the count given, so that the check of each value is a few instructions.)
  template <std::size_t N>
  Acad::ErrorStatus writeDoubles(DwgItemKind kind, const double (&values)[N]);
  Acad::ErrorStatus readDoubles(std::initializer_list<double*> values);
  Acad::ErrorStatus writeId(DwgItemKind kind, const AcDbObjectId& id);
  Acad::ErrorStatus readId(AcDbObjectId* id);

  std::vector<std::uint8_t> bytes_;
  std::vector<DwgItem> items_;
  std::size_t position_ = 0;
  AcDb::FilerType type_;
  AcDbDatabase* database_;
  Acad::ErrorStatus status_ = Acad::eOk;
  std::size_t operations_ = 0;
  std::optional<std::pair<std::size_t, Acad::ErrorStatus>> armedFailure_;
  bool refusesNotFinite_ = false;
  bool refusedNotFinite_ = false;
  bool readsDrawingFile_ = false;
  bool keepsItemLog_ = true;
  std::vector<std::uint16_t> units_;  // a string's UTF-16 units on their way (reused)
};
