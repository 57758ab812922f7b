// A DXF filer that reads one record of a DXF file: the groups the drawing reader gathered
// for it, typed by their codes on the way out (db/filer/DxfGroupCodes.h), points joined
// from their x, y and z groups, handles of id groups turned into ids of the database being
// read (unknown handles are reserved, to be filled when their record comes). A value that
// does not parse stops the reading with eFilerError and the line in the message, as does a
// real that is not finite, an integer wider than its group's type or a handle beyond the last
// a drawing's records may hold (HandleRange.h); a group code a result
// buffer cannot carry answers eInvalidDxfCode.
// At an embedded object's start (101 "Embedded Object") a read hands out nothing and answers
// eEndOfFile without keeping it: the embedding object's groups end there, and
// atEmbeddedObjectStart steps over the marker to the embedded object's own groups.
// Text is decoded in the file's code page.
// A group the record's class does not read is found, one at a time: the group under the
// cursor when the class asks for a subclass marker that stands further on, or when the
// extended data is asked for (AcDbObject::dxfIn, after the class's fields) and the class
// left it; the group the class was handed last when it answers a failure that is not a
// refused value (the filer's status is then eOk or eBadDxfSequence). The reader sets it
// aside (keeping it on the object) and reads the record again without it.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTable.h"
#include "db/file/detail/DxfGroupScanner.h"

namespace cadhost::db::file::detail {

// It remembers symbol look-ups by name for the read (cadhost::db::detail::SymbolLookupMemo).
class DxfRecordIn : public AcDbDxfFiler, public cadhost::db::detail::SymbolLookupMemo {
 public:
  explicit DxfRecordIn(AcDbDatabase* database) : database_(database) {}

  // The code page of the file's text (DxfTextEncoding.h), UTF-8 until set.
  void setCodePage(unsigned codePage) { codePage_ = codePage; }
  unsigned codePage() const { return codePage_; }
  // The groups to read (the record's "0" group excluded); the status is reset.
  void reset(const std::vector<DxfGroup>* groups);
  // Index of the next group; groups() at the end when everything was read.
  std::size_t position() const { return cursor_; }
  // The line of the next unread group (or of the last group when all were read).
  std::size_t currentLine() const;
  // In bulk (for a record that refused many groups one at a time), groups are not refused
  // but set aside in runs: those before a marker further on, those the class left before the
  // extended data; setAside() lists them (indexes into the groups), for the read that
  // succeeded. Kept across reset() until switched off.
  void setAsideInBulk(bool bulk) { bulk_ = bulk; }
  const std::vector<std::size_t>& setAside() const { return setAside_; }
  // After a failure: the group the filer refused (see above), else the group last handed to
  // the class (read, or read and pushed back) when neither the filer nor the class refused a
  // value (no failure status but eBadDxfSequence) and it is no extended data: the group the
  // class does not know (a subclass marker with its subclass's groups), which
  // may be set aside and the record read again. Null otherwise.
  const DxfGroup* groupTheClassRefused() const;
  // The subclass marker the class asked for last where the record holds none (neither next
  // nor further on) while a group of neither a marker, an embedded object nor extended data
  // stood under the cursor: the marker's name and that group's index. Reset with reset().
  struct MissingMarker {
    std::size_t at = 0;
    std::wstring name;
  };
  const std::optional<MissingMarker>& missingMarker() const { return missingMarker_; }

  int rewindFiler() override;
  Acad::ErrorStatus filerStatus() const override { return status_; }
  void resetFilerStatus() override {
    status_ = Acad::eOk;
    clearErrorMessage();
  }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  AcDbDatabase* database() const override { return database_; }

  Acad::ErrorStatus readResBuf(resbuf* item) override;
  void pushBackItem() override;
  bool atEOF() override { return exhausted(); }
  bool atSubclassData(const ACHAR* subclassName) override;
  bool atExtendedData() override;
  bool atEndOfObject() override { return atEOF(); }
  bool atEmbeddedObjectStart() override;

  // A reading filer: every write answers eNotApplicable.
  Acad::ErrorStatus writeResBuf(const resbuf&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeObjectId(AcDb::DxfCode, const AcDbObjectId&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeString(AcDb::DxfCode, const ACHAR*) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeInt8(AcDb::DxfCode, Adesk::Int8) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeInt16(AcDb::DxfCode, Adesk::Int16) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeInt32(AcDb::DxfCode, Adesk::Int32) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeInt64(AcDb::DxfCode, Adesk::Int64) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeUInt8(AcDb::DxfCode, Adesk::UInt8) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeUInt16(AcDb::DxfCode, Adesk::UInt16) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeUInt32(AcDb::DxfCode, Adesk::UInt32) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeBool(AcDb::DxfCode, bool) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode, Adesk::Boolean) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode, double, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writePoint2d(AcDb::DxfCode, const AcGePoint2d&, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writePoint3d(AcDb::DxfCode, const AcGePoint3d&, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeVector2d(AcDb::DxfCode, const AcGeVector2d&, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode, const AcGeVector3d&, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeScale3d(AcDb::DxfCode, const AcGeScale3d&, int) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeBinaryChunk(AcDb::DxfCode, const ads_binary&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode, const AcDbHandle&) override { return Acad::eNotApplicable; }
  Acad::ErrorStatus writeAdsName(AcDb::DxfCode, const ads_name) override { return Acad::eNotApplicable; }

 private:
  bool fail(std::size_t line, int code, const char* expected);
  bool readReal(const DxfGroup& group, const char* expected, double& value);
  bool refuse(std::size_t at);
  void setAsideUpTo(std::size_t end);
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  bool exhausted() const { return groups_ == nullptr || cursor_ >= groups_->size(); }
  const DxfGroup* peek() const { return exhausted() ? nullptr : &(*groups_)[cursor_]; }

  AcDbDatabase* database_;
  unsigned codePage_ = 65001;
  const std::vector<DxfGroup>* groups_ = nullptr;
  std::size_t cursor_ = 0;
  std::size_t lastRead_ = 0;
  bool canPushBack_ = false;
  bool lastWasRead_ = false;   // the last thing handed to the class was a group (maybe pushed back)
  std::size_t refused_ = kNone;  // a group the filer found the class does not read
  bool bulk_ = false;
  std::vector<std::size_t> setAside_;
  std::optional<MissingMarker> missingMarker_;
  Acad::ErrorStatus status_ = Acad::eOk;
  std::wstring readText_;
  std::vector<std::uint8_t> readBytes_;
};

// Parsers shared by the drawing reader: the value of a group as a number or a handle.
bool parseDxfInteger(std::string_view text, std::int64_t& value);
bool parseDxfReal(std::string_view text, double& value);
bool parseDxfHandle(std::string_view text, Adesk::UInt64& value);
// The value line as wide text in the file's code page, escapes undone (DxfTextEncoding.h).
std::wstring dxfWideText(std::string_view text, unsigned codePage);

// The one rule for a group a reader keeps for the DXF writer (a group its class did not read,
// written back after the class's own groups): its code is one a record holds before its
// extended data (1 to 998; 999 is a comment, which reading passes over), and its value reads
// as its code's type as the record filer reads it (an integer that fits, a finite real,
// hexadecimal bytes, a handle). What is wrong with it, in the filer's words; none when it
// may be kept. A kept group that breaks it would be written into DXF its reader refuses.
std::optional<std::string> keptDxfGroupFault(int code, std::string_view value);

}  // namespace cadhost::db::file::detail
