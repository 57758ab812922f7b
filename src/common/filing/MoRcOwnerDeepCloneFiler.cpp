// MoRcOwnerDeepCloneFiler: version, id, spline and controller rules over the platform's
// deep-clone stream.
#include "common/filing/MoRcOwnerDeepCloneFiler.h"

#include "db/AcDbDxfFiler.h"
#include "db/entities/AcDbSpline.h"

namespace {
// The whole filed form of an id in this stream, whatever its kind or value.
constexpr Adesk::UInt8 kNullIdByte = 0;
// An id byte of this value is followed by four bytes that the stream skips.
constexpr Adesk::UInt8 kLongIdByte = 0xFF;
// Together with the marker byte, a long id takes five bytes.
constexpr Adesk::Int64 kLongIdSkip = 4;
}  // namespace

MoRcOwnerDeepCloneFiler::MoRcOwnerDeepCloneFiler() = default;

// The outer filer is kept as a pointer and used later by controller(), so it must outlive this
// filer.
MoRcOwnerDeepCloneFiler::MoRcOwnerDeepCloneFiler(AcDbDwgFiler* outer) : outer_(outer) {
  // Entities filed inside a record read from a drawing file take the file's reading rules.
  setReadsDrawingFile(cadhost::db::readsDrawingFile(outer));
  // Locals receive the answer, and the members are set only when the call succeeds; with a null or
  // failing outer filer they keep their initial values.
  AcDb::DwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  if (outer != nullptr && outer->dwgVersion(version, maintenance) == Acad::eOk) {
    dwgVersion_ = version;
    maintenanceVersion_ = maintenance;
  }
}

// Takes the reading rules and version from a DXF filer, but unlike the DWG constructor does not
// store the filer itself.
MoRcOwnerDeepCloneFiler::MoRcOwnerDeepCloneFiler(AcDbDxfFiler* outer) {
  setReadsDrawingFile(outer != nullptr && outer->filerType() == AcDb::kFileFiler);
  AcDb::DwgVersion version = AcDb::kDHL_CURRENT;
  AcDb::MaintenanceReleaseVersion maintenance = AcDb::kMReleaseCurrent;
  if (outer != nullptr && outer->dwgVersion(version, maintenance) == Acad::eOk) {
    dwgVersion_ = version;
    maintenanceVersion_ = maintenance;
  }
}

MoRcOwnerDeepCloneFiler::~MoRcOwnerDeepCloneFiler() = default;

// Answers from the stored members without asking the outer filer again.
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::dwgVersion(AcDb::DwgVersion& version,
                                                      AcDb::MaintenanceReleaseVersion& maintenance) const {
  version = static_cast<AcDb::DwgVersion>(dwgVersion_);
  maintenance = static_cast<AcDb::MaintenanceReleaseVersion>(maintenanceVersion_);
  return Acad::eOk;
}

Acad::ErrorStatus MoRcOwnerDeepCloneFiler::writeNullId() { return writeUInt8(kNullIdByte); }

// The id is set to null before anything is read, so it is null even when the read fails. Marker
// values 0 to 254 consume one byte; 255 consumes that byte and four more.
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readNullId(AcDbObjectId* id) {
  if (id != nullptr) *id = AcDbObjectId();
  Adesk::UInt8 marker = kNullIdByte;
  const Acad::ErrorStatus status = readUInt8(&marker);
  if (status != Acad::eOk || marker != kLongIdByte) return status;
  // Origin 1 seeks from the current position, just past the marker, leaving the stream at the next
  // field.
  return seek(kLongIdSkip, 1);
}

// All four reference kinds share one form: writers drop the id they are given and file a single
// zero byte, readers answer null. Each write must stay matched by one read, or the fields that
// follow shift.
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readHardOwnershipId(AcDbHardOwnershipId* id) { return readNullId(id); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::writeHardOwnershipId(const AcDbHardOwnershipId&) { return writeNullId(); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readSoftOwnershipId(AcDbSoftOwnershipId* id) { return readNullId(id); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::writeSoftOwnershipId(const AcDbSoftOwnershipId&) { return writeNullId(); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readHardPointerId(AcDbHardPointerId* id) { return readNullId(id); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::writeHardPointerId(const AcDbHardPointerId&) { return writeNullId(); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readSoftPointerId(AcDbSoftPointerId* id) { return readNullId(id); }
Acad::ErrorStatus MoRcOwnerDeepCloneFiler::writeSoftPointerId(const AcDbSoftPointerId&) { return writeNullId(); }

Acad::ErrorStatus MoRcOwnerDeepCloneFiler::readUInt16(Adesk::UInt16* value) {
  // Taken before the read, because the test below concerns where the value starts, not where it
  // ends.
  const Adesk::Int64 position = tell();
  const Acad::ErrorStatus status = AcDbDeepCloneFiler::readUInt16(value);
  // While a spline is the current class, a value starting beyond endMark_ is replaced by 0, though
  // its bytes are still consumed and the status is unchanged. With endMark_ at 100, a read
  // starting at 100 keeps its value and one starting at 101 gives 0.
  if (currentClass_ != nullptr && currentClass_ == AcDbSpline::desc() && endMark_ < position && value != nullptr) {
    *value = 0;
  }
  return status;
}

// With an outer filer set, nested filing shares that filer's controller instead of using this
// stream's own.
AcDbFilerController& MoRcOwnerDeepCloneFiler::controller() const {
  return outer_ != nullptr ? outer_->controller() : AcDbDeepCloneFiler::controller();
}
