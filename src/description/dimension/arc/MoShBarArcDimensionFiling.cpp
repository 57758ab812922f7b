// The arc dimension's own block after the row dimension's record, listed once (fileArcFields).
//
// DWG: Int16 23 (read and not looked at), Int16 version 3 (any other answers eMakeMeProxy, so
// the host keeps a proxy), Point3d centre, Double radius (stored form), Boolean sense (true only
// when read as 1).
//
// DXF: the same block under the marker "MoShBarArcDimension" after the row dimension's groups,
// so that an arc dimension exchanged as DXF keeps its radius: 70 version, 10 centre, 40 radius,
// 280 sense. A record without the marker (only the row dimension's part) reads, the radius
// staying as constructed (0) and the centre and sense coming back at the next update.
//
// A centre or a radius read that is not finite is taken as zero.
#include <cmath>

#include "common/filing/DxfItems.h"
#include "common/filing/ExpectedGroup.h"
#include "common/filing/RecordFields.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "common/geometry/Finite.h"

namespace {

using rebar::filing::DxfFieldReader;

constexpr DxfFieldReader::InOrder kFixedOrder{.onOtherGroup = DxfFieldReader::OnOtherGroup::kStopExpecting};

// A centre or a radius read that is not finite becomes zero.
constexpr auto kCentreOrOrigin = [](AcGePoint3d& point) {
  if (!IsFinite(point)) point = AcGePoint3d::kOrigin;
};
constexpr auto kRadiusOrZero = [](double& radius) {
  if (!std::isfinite(radius)) radius = 0.0;
};

}  // namespace

template <class Walk, class Self>
void MoShBarArcDimension::fileArcFields(Walk& walk, Self& self, Adesk::Int32& sense) {
  using namespace rebar::filing;
  walk.field(kPoint, self.arcCenter_, 10, kAlways, kCentreOrOrigin);
  walk.field(kDouble, self.arcRadius_, 40, kAlways, kRadiusOrZero);
  walk.field(kBoolean, sense, 280);
}

Acad::ErrorStatus MoShBarArcDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (MoShBarRowDimension::dwgOutFields(filer) != Acad::eOk) return filer->filerStatus();
  filer->writeInt16(kArcClassTag);
  filer->writeInt16(kArcClassVersion);
  Adesk::Int32 sense = counterClockwise_ ? 1 : 0;
  rebar::filing::DwgFieldWriter fields(filer);
  fileArcFields(fields, *this, sense);
  return fields.finish();
}

Acad::ErrorStatus MoShBarArcDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoShBarRowDimension::dwgInFields(filer); status != Acad::eOk) return status;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  Adesk::Int16 tag = 0;
  Adesk::Int16 version = 0;
  filer->readInt16(&tag);
  if (const Acad::ErrorStatus status = filer->readInt16(&version); status != Acad::eOk) return status;
  if (version != kArcClassVersion) return Acad::eMakeMeProxy;
  Adesk::Int32 sense = 0;
  rebar::filing::DwgFieldReader fields(filer, rebar::filing::DwgFieldReader::OnFailure::kStop);
  fileArcFields(fields, *this, sense);
  const Acad::ErrorStatus status = fields.finish();
  if (status == Acad::eOk) counterClockwise_ = sense == 1;
  return status;
}

Acad::ErrorStatus MoShBarArcDimension::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus status = MoShBarRowDimension::dxfOutFields(filer); status != Acad::eOk) return status;
  filer->writeSubclassMarker(kArcDxfSubclass);
  filer->writeInt16(rebar::filing::Code(70), kArcClassVersion);
  Adesk::Int32 sense = counterClockwise_ ? 1 : 0;
  rebar::filing::DxfFieldWriter fields(filer);
  fileArcFields(fields, *this, sense);
  return fields.finish();
}

Acad::ErrorStatus MoShBarArcDimension::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus status = MoShBarRowDimension::dxfInFields(filer); status != Acad::eOk) return status;
  if (!filer->atSubclassData(kArcDxfSubclass)) return filer->filerStatus();
  resbuf item{};
  if (const Acad::ErrorStatus status = rebar::filing::ReadExpectedGroup(filer, 70, item); status != Acad::eOk) {
    return status;
  }
  if (item.resval.rint != kArcClassVersion) return Acad::eMakeMeProxy;
  Adesk::Int32 sense = counterClockwise_ ? 1 : 0;
  DxfFieldReader fields(filer, kFixedOrder);
  fileArcFields(fields, *this, sense);
  const Acad::ErrorStatus status = fields.finish();
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  counterClockwise_ = sense == 1;
  return status;
}
