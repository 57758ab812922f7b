// MoRcBarRowCut records: the row's own part after the bar-cut part. Counts read from a record
// never size an allocation: positions and flags are appended as they are read.
#include "common/base/ClassHeader.h"
#include "common/filing/DxfItems.h"
#include "common/filing/DxfOwnGroups.h"
#include "common/filing/FilingLimits.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarRowCut";
// The largest count a DXF record holds as an 8-bit value under group 280; larger counts go
// under group 90.
constexpr int kLargestSmallCount = 127;
constexpr int kSmallCountCode = 280;
constexpr int kLargeCountCode = 90;

using rebar::filing::Code;

void WriteDxfCount(AcDbDxfFiler* filer, int count) {
  if (count <= kLargestSmallCount) {
    filer->writeInt8(Code(kSmallCountCode), static_cast<Adesk::Int8>(count));
  } else {
    filer->writeInt32(Code(kLargeCountCode), count);
  }
}

// Reads the next group; a group of another code than `code` is consumed and leaves `value`.
// False at the end of the object, where a count that promised more stops.
bool TakeInt8(AcDbDxfFiler* filer, int code, int& value) {
  resbuf item{};
  if (!NextOwnDxfGroup(filer, item)) return false;
  if (item.restype == code) value = item.resval.rint;
  return true;
}

void TakeCount(AcDbDxfFiler* filer, int& count) {
  resbuf item{};
  if (!NextOwnDxfGroup(filer, item)) return;
  if (item.restype == kSmallCountCode) count = item.resval.rint;
  if (item.restype == kLargeCountCode) count = item.resval.rlong;
}

void TakeVector(AcDbDxfFiler* filer, int code, double (&value)[3]) {
  resbuf item{};
  if (NextOwnDxfGroup(filer, item) && item.restype == code) {
    for (int i = 0; i < 3; ++i) value[i] = item.resval.rpoint[i];
  }
}

}  // namespace

// ---- DWG ----

Acad::ErrorStatus MoRcBarRowCut::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dwgOutFields(filer); status != Acad::eOk) return status;
  WriteClassHeader(filer, kOwnVersion);
  filer->writeUInt32(static_cast<Adesk::UInt32>(positionSystems_.length()));
  for (int i = 0; i < positionSystems_.length(); ++i) {
    const AcGeMatrix3d* matrix = positionSystems_.at(i);
    filer->writeInt8(matrix != nullptr ? 1 : 0);
    if (matrix == nullptr) continue;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    matrix->getCoordSystem(origin, x, y, z);
    filer->writePoint3d(origin);
    filer->writeVector3d(x);
    filer->writeVector3d(y);
    filer->writeVector3d(z);
  }
  filer->writeUInt32(static_cast<Adesk::UInt32>(positionFlags_.length()));
  for (int i = 0; i < positionFlags_.length(); ++i) filer->writeBoolean(positionFlags_.at(i) != 0);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarRowCut::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dwgInFields(filer); status != Acad::eOk) return status;
  const Adesk::UInt32 version = ReadClassHeader(filer).version;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (version != kOwnVersion) return Acad::eMakeMeProxy;
  ownVersion_ = version;
  deletePositionSystems();
  Adesk::UInt32 count = 0;
  if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::Int8 hasMatrix = 0;
    if (filer->readInt8(&hasMatrix) != Acad::eOk) return filer->filerStatus();
    if (hasMatrix == 0) {
      positionSystems_.append(nullptr);
      continue;
    }
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    filer->readPoint3d(&origin);
    filer->readVector3d(&x);
    filer->readVector3d(&y);
    if (filer->readVector3d(&z) != Acad::eOk) return filer->filerStatus();
    positionSystems_.append(new AcGeMatrix3d(AcGeMatrix3d().setCoordSystem(origin, x, y, z)));
  }
  positionFlags_.removeAll();
  if (filer->readUInt32(&count) != Acad::eOk) return filer->filerStatus();
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::Boolean flag = Adesk::kFalse;
    if (filer->readBoolean(&flag) != Acad::eOk) return filer->filerStatus();
    positionFlags_.append(flag != Adesk::kFalse ? 1 : 0);
  }
  return filer->filerStatus();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarRowCut::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  WriteDxfCount(filer, positionSystems_.length());
  for (int i = 0; i < positionSystems_.length(); ++i) {
    const AcGeMatrix3d* matrix = positionSystems_.at(i);
    filer->writeBool(Code(kSmallCountCode), matrix != nullptr);
    if (matrix == nullptr) continue;
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    matrix->getCoordSystem(origin, x, y, z);
    filer->writePoint3d(Code(10), origin);
    filer->writeVector3d(Code(11), x);
    filer->writeVector3d(Code(12), y);
    filer->writeVector3d(Code(13), z);
  }
  WriteDxfCount(filer, positionFlags_.length());
  for (int i = 0; i < positionFlags_.length(); ++i) filer->writeBool(Code(kSmallCountCode), positionFlags_.at(i) != 0);
  return filer->filerStatus();
}

Acad::ErrorStatus MoRcBarRowCut::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (MoRcBarCut::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclassName)) {
    return filer->filerStatus();
  }
  // Read into lists of their own, taken only when the whole part is read.
  AcArray<AcGeMatrix3d*> systems;
  AcArray<Adesk::Int32> flags;
  const auto discard = [&systems] {
    for (int i = 0; i < systems.length(); ++i) delete systems.at(i);
  };
  const auto damaged = [&] {
    discard();
    filer->setFilerStatus(rebar::filing::kDamagedCount);
    return rebar::filing::kDamagedCount;
  };
  // Values not taken keep the previous one (0 before the first).
  int count = 0;
  TakeCount(filer, count);
  if (count < 0) return damaged();
  int hasMatrix = 0;
  double origin[3] = {0, 0, 0}, x[3] = {0, 0, 0}, y[3] = {0, 0, 0}, z[3] = {0, 0, 0};
  for (int i = 0; i < count; ++i) {
    if (!TakeInt8(filer, kSmallCountCode, hasMatrix)) break;
    if (hasMatrix == 0) {
      systems.append(nullptr);
      continue;
    }
    TakeVector(filer, 10, origin);
    TakeVector(filer, 11, x);
    TakeVector(filer, 12, y);
    TakeVector(filer, 13, z);
    auto* matrix = new AcGeMatrix3d();
    matrix->setCoordSystem(AcGePoint3d(origin[0], origin[1], origin[2]), AcGeVector3d(x[0], x[1], x[2]),
                           AcGeVector3d(y[0], y[1], y[2]), AcGeVector3d(z[0], z[1], z[2]));
    systems.append(matrix);
  }
  TakeCount(filer, count);
  if (count < 0) return damaged();
  int flag = 0;
  for (int i = 0; i < count; ++i) {
    if (!TakeInt8(filer, kSmallCountCode, flag)) break;
    flags.append(flag != 0 ? 1 : 0);
  }
  if (filer->filerStatus() != Acad::eOk) {
    discard();
    return filer->filerStatus();
  }
  deletePositionSystems();
  positionSystems_ = systems;
  positionFlags_ = flags;
  return Acad::eOk;
}
