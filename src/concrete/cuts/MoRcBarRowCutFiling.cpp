// MoRcBarRowCut records: the row's own part after the bar-cut part, listed once (FilePositions)
// over values of its own: the writers walk values made from the cut, the readers walk values of
// their own that the cut takes after the walk. Counts read from a record never size an
// allocation: positions and flags are appended as they are read.
#include "common/base/ClassHeaderFields.h"
#include "common/filing/RecordFields.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"

namespace {

constexpr const wchar_t* kSubclassName = L"MoRcBarRowCut";

// One position's coordinate system, none when `present` is 0.
struct PositionSystemValues {
  Adesk::Int32 present = 0;
  AcGePoint3d origin;
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
};

struct PositionValues {
  // A version no record holds until the class header is read.
  Adesk::UInt32 version = MoRcBarRowCut::kOwnVersion + 1;
  AcArray<PositionSystemValues> systems;
  AcArray<Adesk::Int32> flags;
};

// The part in record order. Any version but the cut's own asks for a proxy. In DXF a group
// missing from an entry keeps the previous entry's value (0 before the first), and a count group
// missing keeps the count read before it.
template <class Walk, class Values>
void FilePositions(Walk& walk, Values& values) {
  using namespace rebar::filing;
  FileClassHeader(walk, values.version, MoRcBarRowCut::kOwnVersion);
  walk.entries(kSmallOrLargeCount, values.systems, [&walk](auto& system) {
    walk.field(kInt8Flag, system.present, 280);
    walk.when(system.present != 0, [&] {
      walk.field(kPoint, system.origin, 10);
      walk.field(kVector, system.x, 11);
      walk.field(kVector, system.y, 12);
      walk.field(kVector, system.z, 13);
    });
  });
  walk.entries(kSmallOrLargeCount, values.flags, [&walk](auto& flag) { walk.field(kFlagZeroOne, flag, 280); });
}

PositionValues ValuesOf(Adesk::UInt32 version, const AcArray<AcGeMatrix3d*>& systems,
                        const AcArray<Adesk::Int32>& flags) {
  PositionValues values;
  values.version = version;
  for (int i = 0; i < systems.length(); ++i) {
    PositionSystemValues system;
    if (const AcGeMatrix3d* matrix = systems.at(i); matrix != nullptr) {
      system.present = 1;
      matrix->getCoordSystem(system.origin, system.x, system.y, system.z);
    }
    values.systems.append(system);
  }
  values.flags = flags;
  return values;
}

// New matrices (the caller's), a null for each position without one.
AcArray<AcGeMatrix3d*> SystemsOf(const AcArray<PositionSystemValues>& values) {
  AcArray<AcGeMatrix3d*> systems;
  for (int i = 0; i < values.length(); ++i) {
    const PositionSystemValues& system = values.at(i);
    systems.append(system.present == 0
                       ? nullptr
                       : new AcGeMatrix3d(AcGeMatrix3d().setCoordSystem(system.origin, system.x, system.y, system.z)));
  }
  return systems;
}

}  // namespace

// ---- DWG ----

Acad::ErrorStatus MoRcBarRowCut::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dwgOutFields(filer); status != Acad::eOk) return status;
  const PositionValues values = ValuesOf(ownVersion_, positionSystems_, positionFlags_);
  rebar::filing::DwgFieldWriter fields(filer);
  FilePositions(fields, values);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarRowCut::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dwgInFields(filer); status != Acad::eOk) return status;
  // Once the header reads, the positions are replaced by those read, and the flags when the
  // walk reaches them, even when a later read fails.
  PositionValues values;
  values.flags = positionFlags_;
  rebar::filing::DwgFieldReader fields(filer, rebar::filing::DwgFieldReader::OnFailure::kStop);
  FilePositions(fields, values);
  if (values.version == kOwnVersion) {
    ownVersion_ = values.version;
    deletePositionSystems();
    positionSystems_ = SystemsOf(values.systems);
    positionFlags_ = values.flags;
  }
  return fields.finish();
}

// ---- DXF ----

Acad::ErrorStatus MoRcBarRowCut::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoRcBarCut::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kSubclassName);
  const PositionValues values = ValuesOf(ownVersion_, positionSystems_, positionFlags_);
  rebar::filing::DxfFieldWriter fields(filer);
  FilePositions(fields, values);
  return fields.finish();
}

Acad::ErrorStatus MoRcBarRowCut::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (MoRcBarCut::dxfInFields(filer) != Acad::eOk || !filer->atSubclassData(kSubclassName)) {
    return filer->filerStatus();
  }
  // Taken only when the whole part reads; the end of the groups ends the lists.
  using rebar::filing::DxfFieldReader;
  PositionValues values;
  DxfFieldReader fields(filer, {DxfFieldReader::OnOtherGroup::kDrop, /*ownGroupsOnly=*/true,
                                DxfFieldReader::AtEnd::kReadOn});
  FilePositions(fields, values);
  if (const Acad::ErrorStatus status = fields.finish(); status != Acad::eOk) return status;
  deletePositionSystems();
  positionSystems_ = SystemsOf(values.systems);
  positionFlags_ = values.flags;
  return Acad::eOk;
}
