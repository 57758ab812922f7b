// MoRcBarBaseDefinition records: the plain record (DWG without vertices, DXF with them), then
// the base's own part, listed once (FileBasePart): the number 23, the base's version, the
// factor, the member ids and the members' counts.
#include <memory>

#include "common/filing/FilingLimits.h"
#include "common/filing/RecordFields.h"
#include "concrete/bar/definition/RecordChecks.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/YardRelink.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarBaseDefinition";
constexpr Adesk::Int16 kRecordMark = 23;

// The base's part, over the object's members (writers) or values of the reader's own, taken
// when the whole part reads. A version newer than the base's asks for a proxy (DXF: read and
// not taken). The member ids and the counts are read as none when the record lists none; the
// counts are a UInt32 count bounded in DWG, an Int16 group in DXF, and a count above 0 makes a
// list even when none of its groups has the count's code (they are passed over).
template <class Walk, class Version, class Factor, class Ids, class Counts>
void FileBasePart(Walk& walk, Version& version, Factor& factor, Ids& yardIds, Counts& yardCounts) {
  using namespace rebar::filing;
  walk.constant(kInt16, kRecordMark, AcDb::kDxfInt16);
  walk.version(kInt16, version, AcDb::kDxfInt16, MoRcBarBaseDefinition::kBaseClassVersion);
  walk.field(kDouble, factor, AcDb::kDxfReal);
  walk.idList(yardIds, kIdArraySoftPointer, kAlways, EmptyIds::kNone);
  walk.listsTogether(kCappedUInt32Int16Count<kMaxFiledIds, AcDb::kDxfInt16>,
                     Listed(kUInt32Int16, yardCounts, AcDb::kDxfInt16));
}

// What a reader reads the part into.
struct ReadPart {
  Adesk::Int16 version = MoRcBarBaseDefinition::kBaseClassVersion;
  double factor = 1.0;
  std::unique_ptr<AcDbObjectIdArray> yardIds;
  std::unique_ptr<AcArray<Adesk::Int32>> yardCounts;
};

}  // namespace

Acad::ErrorStatus MoRcBarBaseDefinition::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  rebar::filing::DwgFieldWriter fields(filer);
  FileBasePart(fields, baseClassVersion_, factor_, yardIds_, yardCounts_);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarBaseDefinition::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = readDwgFields(filer, /*withVertices=*/Adesk::kFalse); status != Acad::eOk) {
    return status;
  }
  ReadPart read;
  rebar::filing::DwgFieldReader fields(filer);
  FileBasePart(fields, read.version, read.factor, read.yardIds, read.yardCounts);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  // The plain part read without vertices left this check to the base's own part.
  if (const Acad::ErrorStatus status = bar_filing::RefuseEndLengthsNotFinite(filer, ends_); status != Acad::eOk) {
    return status;
  }
  baseClassVersion_ = read.version;
  factor_ = read.factor;
  yardIds_ = std::move(read.yardIds);
  yardCounts_ = std::move(read.yardCounts);
  // Members read before this base get the link their records may not file.
  if (IsDrawingFileRead(filer->filerType())) LinkListedMembers(*this);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcBarBaseDefinition::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus status = writeDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  filer->writeSubclassMarker(kSubclassName);
  rebar::filing::DxfFieldWriter fields(filer);
  FileBasePart(fields, baseClassVersion_, factor_, yardIds_, yardCounts_);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarBaseDefinition::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus status = readDxfFields(filer, /*withVertices=*/Adesk::kTrue); status != Acad::eOk) {
    return status;
  }
  if (!filer->atSubclassData(kSubclassName)) return filer->filerStatus();
  // Each item reads the next group; a group of another code is consumed and ignored, and the
  // end of the groups reads nothing more. Only a newer version ends the part.
  using rebar::filing::DxfFieldReader;
  ReadPart read;
  read.factor = factor_;
  DxfFieldReader fields(filer, DxfFieldReader::InOrder{DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/false,
                                                       DxfFieldReader::AtEnd::kReadOn});
  FileBasePart(fields, read.version, read.factor, read.yardIds, read.yardCounts);
  if (fields.stopped()) return fields.status();
  factor_ = read.factor;
  yardIds_ = std::move(read.yardIds);
  yardCounts_ = std::move(read.yardCounts);
  if (IsDrawingFileRead(filer->filerType())) LinkListedMembers(*this);
  return Acad::eOk;
}
