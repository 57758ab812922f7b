// MoShBarArcDescription: registration, its DWG block, and the text turned by the arc of its
// bar-row dimension.
#include "description/entities/MoShBarArcDescription.h"

#include <cwchar>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/ClassRegistration.h"
#include "common/base/MoFqEntity.h"
#include "common/database/OpenForReadOrNotify.h"
#include "common/filing/RecordBase.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbExtents.h"
#include "description/registration/DescriptionClassRegistration.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "rx/AcRxClass.h"

ACRX_DEFINE_MEMBERS(MoShBarArcDescription);

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

// The arc block follows the bar description's DWG record; the DXF record is the bar
// description's.
constexpr rebar::filing::Record<MoShBarDescription> kArcRecord{{}};

// Whether the object is of the arc bar-row dimension's class or derived from it: its class is
// found in the class dictionary (the dimensions live beside the descriptions, not below them).
bool IsArcDimension(const AcDbObject& object) { return IsKindOfNamed(object, L"MoShBarArcDimension"); }

}  // namespace

void MoShBarArcDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarArcDescription", L"MoShBarDescription", 7, &MoShBarArcDescription::pseudoConstructor);
}

MoShBarArcDescription::MoShBarArcDescription() = default;

MoShBarArcDescription::~MoShBarArcDescription() = default;

// ---- the record ----

template <class Walk, class Self>
void MoShBarArcDescription::fileFields(Walk& walk, Self& self) {
  using namespace rebar::filing;
  Adesk::Int32 classNumber = kArcClassNumber;  // read and not compared
  Adesk::Int32 version = kArcClassVersion;
  walk.field(kInt32, classNumber, 0);
  walk.version(kInt32, version, 0, kArcClassVersion);
  walk.field(kFlag, self.arcSide_, 0);
}

Acad::ErrorStatus MoShBarArcDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  return kArcRecord.dwgOut(*this, filer);
}

// A record older than the arc block ends with the bar description's.
Acad::ErrorStatus MoShBarArcDescription::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus status = kArcRecord.readBase(*this, filer); status != Acad::eOk) return status;
  arcSide_ = false;
  if (filedVersion() < kFirstVersionWithArcBlock) return Acad::eOk;
  return kArcRecord.readFields(*this, filer);
}

// ---- placing the bubble ----

void MoShBarArcDescription::turnTextFrom(const AcGePoint3d& centre, const AcGePoint3d& point) {
  AcGeVector3d v = point - centre;
  v.z = 0.0;
  if (!arcSide_) v.rotateBy(kQuarterTurn, AcGeVector3d::kZAxis);
  setTextAngle(v.isZeroLength() ? 0.0 : AcGeVector3d::kXAxis.angleTo(v, AcGeVector3d::kZAxis));
}

void MoShBarArcDescription::setPosition(const AcGePoint3d& point) {
  MoShBarDescription::setPosition(point);
  ReadOrNotifyOpened<AcDbObject> main(mainObjectId());
  if (!main) return;
  auto* dimension = dynamic_cast<BarRowDimensionLinks*>(MoFqEntity::cast(main.get()));
  if (dimension == nullptr) return;
  AcGePoint3d centre;
  AcGePoint3d start;
  AcGePoint3d middle;
  AcGePoint3d end;
  bool counterClockwise = false;
  if (!dimension->arcRunGeometry(point, centre, start, middle, end, counterClockwise)) return;
  if (!IsArcDimension(*main) && arcSide_) return;
  turnTextFrom(centre, point);
  layout(layout(), true);
  AcDbExtents extents;
  extentsWithRows(extents, false);
  const AcGePoint3d low = extents.minPoint();
  const AcGePoint3d high = extents.maxPoint();
  turnTextFrom(centre, AcGePoint3d((low.x + high.x) / 2.0, (low.y + high.y) / 2.0, (low.z + high.z) / 2.0));
}

// ---- own operations ----

bool MoShBarArcDescription::arcSide() const {
  assertReadEnabled();
  return arcSide_;
}

void MoShBarArcDescription::setArcSide(bool radial) {
  assertWriteEnabled();
  arcSide_ = radial;
}

void MoShBarArcDescription::arcSideFromSettings() {
  assertWriteEnabled();
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  arcSide_ = barDraw != nullptr && barDraw->textDirectionChoice == 1;
}
