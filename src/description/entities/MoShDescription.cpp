// MoShDescription: registration, construction, the fields and the leader and row operations
// that every description shares.
#include "description/entities/MoShDescription.h"

#include <cmath>

#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShDescription);

void MoShDescription::rxInit() {
  rebar::description::RegisterAbstractClass(gpDesc, L"MoShDescription", L"MoShEntity");
}

MoShDescription::MoShDescription() { MoShDescription::setDefaults(); }
MoShDescription::~MoShDescription() = default;

Acad::ErrorStatus MoShDescription::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }

Acad::ErrorStatus MoShDescription::dwgInFields(AcDbDwgFiler* filer) { return MoShEntity::dwgInFields(filer); }
Acad::ErrorStatus MoShDescription::dwgOutFields(AcDbDwgFiler* filer) const { return MoShEntity::dwgOutFields(filer); }
Acad::ErrorStatus MoShDescription::dxfInFields(AcDbDxfFiler* filer) { return MoShEntity::dxfInFields(filer); }
Acad::ErrorStatus MoShDescription::dxfOutFields(AcDbDxfFiler* filer) const { return MoShEntity::dxfOutFields(filer); }

int MoShDescription::getPropertyText(int, wchar_t**) { return 1; }

void MoShDescription::viewIdsOfFirstObject(AcDbObjectIdArray& ids) const { ids.removeAll(); }

void MoShDescription::setPosition(const AcGePoint3d& point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  position_.set(point.x, point.y, 0.0);
}

void MoShDescription::setTextAngle(double) {}

Acad::ErrorStatus MoShDescription::labelMask(wchar_t*, Adesk::Int32) const { return Acad::eNotApplicable; }

void MoShDescription::remapIds(AcDbIdMapping&) {}

void MoShDescription::updateTextStyle() {}

void MoShDescription::setDefaults() {
  isClone_ = false;
  textDirection_.set(1.0, 0.0, 0.0);
  textSizeVector_.x = 1.0;
  ucsXAxis_.set(1.0, 0.0, 0.0);
}

AcDbObjectId MoShDescription::firstDescribedObjectId() const { return leaderNodes_.firstObjectId(); }

double MoShDescription::textAngle() const { return 0.0; }

AcGeVector3d MoShDescription::rowOffset(int i) const {
  if (i < 0 || i >= rows_.count()) return AcGeVector3d();
  return rows_.at(i).offset();
}

bool MoShDescription::addLeader(std::unique_ptr<MoShRefLine> leader) { return leader != nullptr && false; }

bool MoShDescription::removeLeaderAt(int) { return false; }

void MoShDescription::applyLabelSettings(const FQDataItemingBar&) {}

bool MoShDescription::isRowDescription() { return false; }

Acad::ErrorStatus MoShDescription::setTextDirection(const AcGeVector3d& direction) {
  textDirection_ = direction;
  return Acad::eOk;
}
Acad::ErrorStatus MoShDescription::setTextSizeVector(const AcGeVector3d& size) {
  textSizeVector_ = size;
  return Acad::eOk;
}
Acad::ErrorStatus MoShDescription::setWidthFactor(double factor) {
  widthFactor_ = factor;
  return Acad::eOk;
}
Acad::ErrorStatus MoShDescription::setLabelGap(double gap) {
  labelGap_ = gap;
  return Acad::eOk;
}
Acad::ErrorStatus MoShDescription::setBaseSegmentLength(double length) {
  baseSegmentLength_ = length;
  return Acad::eOk;
}

void MoShDescription::copyBaseFieldsFrom(const MoShDescription&) {}

Acad::ErrorStatus MoShDescription::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                     const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                     AcDbIntArray&) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus MoShDescription::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShDescription::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const {
  return MoShEntity::subDeepClone(owner, clone, idMap, isPrimary);
}

void MoShDescription::subList() const { AcDbEntity::subList(); }

Acad::ErrorStatus MoShDescription::dwgOutBaseSegments(AcDbDwgFiler*) const { return Acad::eOk; }
Acad::ErrorStatus MoShDescription::dwgInBaseSegments(AcDbDwgFiler*, std::int64_t) { return Acad::eOk; }
Acad::ErrorStatus MoShDescription::dxfOutBaseSegments(AcDbDxfFiler*) const { return Acad::eOk; }
Acad::ErrorStatus MoShDescription::dxfInBaseSegments(AcDbDxfFiler*, std::int64_t) { return Acad::eOk; }

void MoShDescription::transformLeaders(const AcGeMatrix3d& transform) { leaderNodes_.transformBy(transform, true); }
