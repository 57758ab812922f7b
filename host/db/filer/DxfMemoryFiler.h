// An in-memory DXF filer: an ordered list of group-code/value pairs with a read cursor.
// Values are typed by the group code's range (DxfGroupCodes.h); integers of any width are
// kept whole and narrowed by the code's type when read, so a group is readable at any width.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "db/AcDbDxfFiler.h"
#include "db/filer/DxfGroupCodes.h"

// One group. The value's alternative follows the code's type: integers (all widths and
// bools), reals, points (x, y, z), text (strings, handles, unknown codes), bytes, ids.
struct DxfPair {
  using Value = std::variant<std::int64_t, double, AcGePoint3d, std::wstring, std::vector<std::uint8_t>, AcDbObjectId>;
  int code = 0;
  Value value;

  // Identical: reals compared bit for bit, so -0.0 differs from 0.0.
  bool operator==(const DxfPair& other) const;
};

class DxfMemoryFiler : public AcDbDxfFiler {
 public:
  explicit DxfMemoryFiler(AcDb::FilerType type = AcDb::kFileFiler, AcDbDatabase* database = nullptr);
  ~DxfMemoryFiler() override;

  const std::vector<DxfPair>& pairs() const { return pairs_; }
  // Appends a group as it is; a value of the wrong alternative for the code answers
  // eInvalidDxfCode and is not stored. For filling the filer from stored groups.
  Acad::ErrorStatus appendPair(DxfPair pair);
  // Empties the list and resets the cursor and the status.
  void clear();
  // Index of the next group to read.
  std::size_t position() const { return cursor_; }

  void setFilerType(AcDb::FilerType type) { type_ = type; }
  void setDatabase(AcDbDatabase* database) { database_ = database; }

  // Back to the first group; answers 0.
  int rewindFiler() override;
  Acad::ErrorStatus filerStatus() const override { return status_; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  // Also forgets the message kept by setError.
  void resetFilerStatus() override;
  AcDb::FilerType filerType() const override { return type_; }
  AcDbDatabase* database() const override { return database_; }

  // restype = the group code; the value in the member the code's type selects: rint (Int8,
  // Int16, Bool), rlong (Int32), mnInt64, rreal, rpoint, rstring, rbinary, rlname (the id's
  // entity name). Text and bytes belong to the filer until the next read. At the end, or
  // while the filer holds a failure, restype is kDxfInvalid and the status is answered.
  // A group code that a result buffer cannot carry (outside -32768..32767) answers
  // eInvalidDxfCode; under the file kind a real or point that is NaN or infinite answers
  // eFilerError; both with a message naming the group, and the group is not handed out.
  // At an embedded object's start (101 "Embedded Object") the groups of the object that
  // embeds it end: the read hands out nothing (kDxfInvalid), answers eEndOfFile without
  // keeping it as the filer's status and leaves nothing to push back; atEmbeddedObjectStart
  // then steps over the marker and the embedded object's own groups follow.
  Acad::ErrorStatus readResBuf(resbuf* item) override;
  void pushBackItem() override;
  bool atEOF() override { return cursor_ >= pairs_.size(); }
  // The next group is 0, or there is none.
  bool atEndOfObject() override;
  // The next group is 100 with that name: consumed, true. Otherwise nothing is consumed.
  bool atSubclassData(const ACHAR* subclassName) override;
  // The next group is extended data (1000 or above).
  bool atExtendedData() override;
  // The next group is 101 "Embedded Object": consumed, true.
  bool atEmbeddedObjectStart() override;

  // Writers: a value that the code cannot carry answers eInvalidDxfCode and stores nothing.
  // Integers may be written to integer and real codes; precision is accepted and not
  // applied, so reals survive exactly.
  Acad::ErrorStatus writeResBuf(const resbuf& item) override;
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) override;
  Acad::ErrorStatus writeString(AcDb::DxfCode code, const ACHAR* value) override;
  Acad::ErrorStatus writeInt8(AcDb::DxfCode code, Adesk::Int8 value) override;
  Acad::ErrorStatus writeInt16(AcDb::DxfCode code, Adesk::Int16 value) override;
  Acad::ErrorStatus writeInt32(AcDb::DxfCode code, Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt64(AcDb::DxfCode code, Adesk::Int64 value) override;
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) override;
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) override;
  Acad::ErrorStatus writeBool(AcDb::DxfCode code, bool value) override;
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode code, Adesk::Boolean value) override;
  Acad::ErrorStatus writeDouble(AcDb::DxfCode code, double value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode code, const AcGeScale3d& value, int precision = kDfltPrec) override;
  Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode code, const ads_binary& value) override;
  // As upper-case hexadecimal text, to a string or handle code.
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) override;
  Acad::ErrorStatus writeAdsName(AcDb::DxfCode code, const ads_name value) override;

 private:
  Acad::ErrorStatus store(int code, DxfPair::Value value);
  Acad::ErrorStatus storeInteger(int code, std::int64_t value);
  const DxfPair* peek() const { return cursor_ < pairs_.size() ? &pairs_[cursor_] : nullptr; }

  std::vector<DxfPair> pairs_;
  std::size_t cursor_ = 0;
  std::optional<std::size_t> lastRead_;
  AcDb::FilerType type_;
  AcDbDatabase* database_;
  Acad::ErrorStatus status_ = Acad::eOk;
  // The text or bytes handed out by the last read.
  std::wstring readText_;
  std::vector<std::uint8_t> readBytes_;
};

// The id an entity name stands for, and back: the name holds the id's database entry in
// its first member and 0 in the second.
AcDbObjectId dxfIdFromAdsName(const ads_name name);
void dxfAdsNameFromId(ads_name name, const AcDbObjectId& id);
