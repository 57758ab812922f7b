// A DXF filer that writes DXF text into a bounded output buffer: each group as a right-aligned
// code line ("%3d") and a value line, in the forms of db/filer/DxfText.h (reals shortest
// round trip, text UTF-8 with "^" escapes, ids as handles). Used by the drawing writer; it
// also turns an old-style polyline's inline vertices into VERTEX records and a SEQEND, and
// marks paper-space entities (67 1), as other DXF readers expect.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "db/AcDbDxfFiler.h"
#include "db/detail/ObjectSideData.h"
#include "db/file/detail/BoundedOutput.h"

namespace cadhost::db::file::detail {

// Appends a text value as its DXF value line (UTF-8, "^" escapes), without the line end.
void appendDxfText(std::string& line, const ACHAR* value);

class DxfTextOut : public AcDbDxfFiler, public cadhost::db::detail::RawDxfGroupWriter {
 public:
  DxfTextOut(BoundedOutput& out, AcDbDatabase* database) : out_(out), database_(database) {}

  // A record starts: "0 <name>", "5 <handle>", the link to the object's extension
  // dictionary when it has one ("102 {ACAD_XDICTIONARY", "360 <handle>", "102 }"), "330
  // <owner>" (skipped when asked).
  void beginRecord(const ACHAR* dxfName, AcDbHandle handle, AcDbObjectId owner, bool writeOwner = true,
                   AcDbObjectId extensionDictionary = AcDbObjectId());
  // A record of an entity; an old-style polyline's vertices become VERTEX records whose
  // handles come from the file's own handle counter, and a SEQEND follows at endRecord.
  void beginEntity(const ACHAR* dxfName, AcDbHandle handle, AcDbObjectId owner, bool paperSpace,
                   AcDbObjectId extensionDictionary = AcDbObjectId());
  // What an old-style polyline's own record ends with (its kept groups and extended data):
  // written where its first VERTEX record begins (or at endRecord without vertices).
  void setPolylineTail(std::function<void()> writeTail) { polylineTail_ = std::move(writeTail); }
  // What goes before the record's embedded object (its kept groups, which read after it would
  // be taken by the embedded object): written with 101 "Embedded Object" or with an xrecord's
  // marker (whose part takes every group after it), or by
  // writeEmbeddedObjectHead when the record has no embedded object.
  void setEmbeddedObjectHead(std::function<void()> writeHead) { embeddedObjectHead_ = std::move(writeHead); }
  void writeEmbeddedObjectHead();
  Acad::ErrorStatus writeEmbeddedObjectStart() override;
  void endRecord();
  // Proxy graphics for the entity record begun last (null: none), written as 92/310 groups at
  // the end of its AcDbEntity part: before its next subclass marker, its extended data or its
  // end, whichever comes first. The bytes must stay until then.
  void setEntityGraphics(const std::vector<std::uint8_t>* graphics) { pendingGraphics_ = graphics; }
  // A group written as it stood in a file (value line unchanged, unless it holds a line end
  // or is no valid UTF-8: then line ends become "^J"/"^M" and invalid bytes U+FFFD).
  void writeRawGroup(int code, std::string_view value) override;
  // A text value whole, NUL characters and all ("^@"), escaped as writeString escapes it.
  void writeWholeText(int code, std::wstring_view value);
  // Plain groups for the section structure.
  void group(int code, std::string_view value);

  // Handles for file-only records (BLOCK, ENDBLK, VERTEX, SEQEND), counted up from here.
  void setFileHandleSeed(Adesk::UInt64 seed) { nextFileHandle_ = seed; }
  Adesk::UInt64 takeFileHandle() { return nextFileHandle_++; }
  Adesk::UInt64 fileHandleSeed() const { return nextFileHandle_; }
  // The number that CLASSES gives a class (500 and up), 0 when not listed.
  void setClassNumbers(std::map<std::wstring, Adesk::Int32> numbers) { classNumbers_ = std::move(numbers); }
  Adesk::Int32 classNumber(const std::wstring& className) const;

  int rewindFiler() override { return 0; }
  Acad::ErrorStatus filerStatus() const override { return status_; }
  void resetFilerStatus() override {
    status_ = Acad::eOk;
    clearErrorMessage();
  }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  AcDbDatabase* database() const override { return database_; }

  // A writing filer: every read answers eNotApplicable.
  Acad::ErrorStatus readResBuf(resbuf* item) override;
  void pushBackItem() override {}
  bool atEOF() override { return true; }
  bool atSubclassData(const ACHAR*) override { return false; }
  bool atExtendedData() override { return false; }
  bool atEndOfObject() override { return true; }
  bool atEmbeddedObjectStart() override { return false; }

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
  Acad::ErrorStatus writeAcDbHandle(AcDb::DxfCode code, const AcDbHandle& value) override;
  Acad::ErrorStatus writeAdsName(AcDb::DxfCode code, const ads_name value) override;
  Acad::ErrorStatus writeSubclassMarker(const ACHAR* className) override;

 private:
  void codeLine(int code);
  void integer(int code, std::int64_t value);
  void real(int code, double value);
  void text(int code, const ACHAR* value);
  void handle(int code, Adesk::UInt64 value);
  void point(int code, double x, double y, double z);
  void endVertexes();
  void writePolylineTail();
  void writePendingGraphics();

  BoundedOutput& out_;
  AcDbDatabase* database_;
  Acad::ErrorStatus status_ = Acad::eOk;
  Adesk::UInt64 nextFileHandle_ = 0;
  std::map<std::wstring, Adesk::Int32> classNumbers_;

  // The record being written, for a message that names it.
  std::wstring recordName_ = L"HEADER";
  Adesk::UInt64 recordStart_ = 0;
  // The entity record being written.
  bool inEntity_ = false;
  bool paperSpace_ = false;
  bool polyline_ = false;  // an old-style polyline: its vertices become VERTEX records
  Adesk::UInt64 recordHandle_ = 0;
  std::string layerLine_;  // the entity's group 8 value line
  int subclassDepth_ = 0;         // subclass markers written in the record so far
  std::function<void()> polylineTail_;
  std::function<void()> embeddedObjectHead_;
  const std::vector<std::uint8_t>* pendingGraphics_ = nullptr;
};

}  // namespace cadhost::db::file::detail
