// MoShBarDescription: registration, construction, the fields and the links to the attached
// cuts.
#include "description/entities/MoShBarDescription.h"

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/AcDbExtents.h"
#include "db/AcDbXrecord.h"
#include "db/entities/AcDbText.h"
#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarDescription);

void MoShBarDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescription", L"MoShDescription", 7, &MoShBarDescription::pseudoConstructor);
}

MoShBarDescription::MoShBarDescription() { MoShBarDescription::setDefaults(); }

MoShBarDescription::MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3d& leaderEnd, Adesk::Int32 barIndex,
                                       AcDbObjectId object, const wchar_t* label1, const wchar_t* label2, bool circle) {
  static_cast<void>(insertion);
  static_cast<void>(leaderEnd);
  static_cast<void>(barIndex);
  static_cast<void>(object);
  static_cast<void>(label1);
  static_cast<void>(label2);
  circleBubble_ = circle;
  MoShBarDescription::setDefaults();
}

MoShBarDescription::MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3dArray& leaderEnds,
                                       const AcArray<Adesk::Int32>& barIndices, AcDbObjectId object,
                                       const wchar_t* label1, const wchar_t* label2, bool circle) {
  static_cast<void>(insertion);
  static_cast<void>(leaderEnds);
  static_cast<void>(barIndices);
  static_cast<void>(object);
  static_cast<void>(label1);
  static_cast<void>(label2);
  circleBubble_ = circle;
  MoShBarDescription::setDefaults();
}

MoShBarDescription::MoShBarDescription(const MoShBarDescription& source, int leader) {
  static_cast<void>(source);
  static_cast<void>(leader);
  MoShBarDescription::setDefaults();
}

MoShBarDescription::~MoShBarDescription() = default;

// ---- the platform's protocol ----

Acad::ErrorStatus MoShBarDescription::dwgInFields(AcDbDwgFiler* filer) { return MoShDescription::dwgInFields(filer); }
Acad::ErrorStatus MoShBarDescription::dwgOutFields(AcDbDwgFiler* filer) const {
  return MoShDescription::dwgOutFields(filer);
}
Acad::ErrorStatus MoShBarDescription::dxfInFields(AcDbDxfFiler* filer) { return MoShDescription::dxfInFields(filer); }
Acad::ErrorStatus MoShBarDescription::dxfOutFields(AcDbDxfFiler* filer) const {
  return MoShDescription::dxfOutFields(filer);
}

void MoShBarDescription::saveAs(AcGiWorldDraw*, AcDb::SaveType) {}

Adesk::Boolean MoShBarDescription::subWorldDraw(AcGiWorldDraw*) { return Adesk::kTrue; }
void MoShBarDescription::subViewportDraw(AcGiViewportDraw*) {}

Acad::ErrorStatus MoShBarDescription::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDescription::subErase(erasing);
  if (status != Acad::eOk) return status;
  TellPartnersOfErase(cutIds_, this, erasing != 0);
  return Acad::eOk;
}

void MoShBarDescription::subList() const { MoShDescription::subList(); }

Acad::ErrorStatus MoShBarDescription::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                        const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                        const AcGeMatrix3d& viewTransform,
                                                        AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds) const {
  return MoShDescription::subGetOsnapPoints(mode, marker, pickPoint, lastPoint, viewTransform, snapPoints, geomIds);
}

Acad::ErrorStatus MoShBarDescription::subTransformBy(const AcGeMatrix3d& transform) {
  return MoShDescription::subTransformBy(transform);
}

Acad::ErrorStatus MoShBarDescription::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus MoShBarDescription::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus MoShBarDescription::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus MoShBarDescription::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eOk; }
Acad::ErrorStatus MoShBarDescription::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}
Acad::ErrorStatus MoShBarDescription::subGetGeomExtents(AcDbExtents&) const { return Acad::eInvalidExtents; }

// ---- the link protocol ----

int MoShBarDescription::queryFlag1(int) { return 1; }
int MoShBarDescription::queryFlag2(int) { return 1; }

Acad::ErrorStatus MoShBarDescription::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  LinkNotice notice = ModifiedNotice(sender, context);
  // A cut shown or hidden: the value it was given.
  if (const CutShownNotice* shown = NoticeOf<CutShownNotice>(context)) {
    notice.hasShownValue = true;
    notice.shownValue = shown->shown();
  }
  notices_.push_back(notice);
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  notices_.push_back(ErasedNotice(sender, erasing != 0));
  return Acad::eOk;
}

int MoShBarDescription::getPropertyText(int, wchar_t**) { return 1; }

// ---- the description base's operations ----

AcGePoint3d MoShBarDescription::textRowPosition(int) const { return AcGePoint3d(); }
void MoShBarDescription::bubbleIntersection(const AcGePoint3d& point, AcGePoint3d& out) const { out = point; }
void MoShBarDescription::leaderStartPoint(const AcGePoint3d& point, AcGePoint3d& out, Adesk::Int32) const {
  out = point;
}
Acad::ErrorStatus MoShBarDescription::labelMask(wchar_t*, Adesk::Int32) const { return Acad::eNotApplicable; }
void MoShBarDescription::describedObjectIds(AcDbObjectIdArray&, bool) {}
AcArray<Adesk::Int32>& MoShBarDescription::leaderBarIndices(AcArray<Adesk::Int32>& indices) const { return indices; }
void MoShBarDescription::remapIds(AcDbIdMapping& idMap) { MoShDescription::remapIds(idMap); }
void MoShBarDescription::updateTextStyle() { MoShDescription::updateTextStyle(); }
void MoShBarDescription::setDefaults() { MoShDescription::setDefaults(); }
AcDbObjectId MoShBarDescription::firstDescribedObjectId() const { return MoShDescription::firstDescribedObjectId(); }

// ---- own operations ----

void MoShBarDescription::formworkId(AcDbObjectId& out) const { out = AcDbObjectId(); }
AcGePoint3dArray& MoShBarDescription::leaderEndPoints(AcGePoint3dArray& points) const { return points; }
bool MoShBarDescription::hasBarCountCode() const { return false; }
bool MoShBarDescription::setLastLeaderEnd(const AcGePoint3d&) { return false; }
Adesk::Int32 MoShBarDescription::runtimeValue() const { return runtimeValue_; }
void MoShBarDescription::setRuntimeValue(Adesk::Int32 value) { runtimeValue_ = value; }
bool MoShBarDescription::relayout() { return labelsOnLeft_; }
void MoShBarDescription::layoutSize(double& width, double& height) {
  width = 0.0;
  height = 0.0;
}
void MoShBarDescription::setLayers(const AcDbObjectId*, const AcDbObjectId*, const AcDbObjectId*,
                                   const AcDbObjectId*) {}
void MoShBarDescription::snapLeadersToBars() {}
void MoShBarDescription::setLabelRows(const wchar_t*, const wchar_t*) {}
bool MoShBarDescription::addMaskRow(const wchar_t*) { return false; }
bool MoShBarDescription::addLabelRow(const wchar_t*) { return false; }
void MoShBarDescription::clearRows() {}
Acad::ErrorStatus MoShBarDescription::registerWithObjects() { return Acad::eOk; }
void MoShBarDescription::setXrecordValues(Adesk::Int32, Adesk::Int32) {}
bool MoShBarDescription::xrecordValues(Adesk::Int32&, Adesk::Int32&) const { return false; }
void MoShBarDescription::initFromSettings(const FQDataItemingBar&, const wchar_t*, AcDbObjectId) {}
Acad::ErrorStatus MoShBarDescription::positionNumber(Adesk::Int32&) { return Acad::eNotApplicable; }
double MoShBarDescription::bubbleRadius() const { return bubbleRadius_; }
AcDbObjectId MoShBarDescription::mainObjectId() const { return mainObjectId_; }
void MoShBarDescription::setMainObjectId(AcDbObjectId id) { mainObjectId_ = id; }
bool MoShBarDescription::stateFlag() const { return stateFlag_; }
void MoShBarDescription::setStateFlag(bool on) { stateFlag_ = on; }
void MoShBarDescription::writeSettings(FQDataItemingBar&, int) const {}
void MoShBarDescription::writeSettingsTo(FQDataItemingBar&) const {}
void MoShBarDescription::readSettingsFrom(const FQDataItemingBar&) {}
void MoShBarDescription::layers(AcDbObjectId& bubble, AcDbObjectId& leader, AcDbObjectId& maskText,
                                AcDbObjectId& labelText) const {
  bubble = bubbleLayerId_;
  leader = leaderLayerId_;
  maskText = maskTextLayerId_;
  labelText = labelTextLayerId_;
}
void MoShBarDescription::resetToDefaults(bool) {}
void MoShBarDescription::placeAt(const AcGePoint3d&) {}
void MoShBarDescription::setBubbleOnly(bool on) { bubbleOnly_ = on; }
void MoShBarDescription::setCircleBubble(bool on) { circleBubble_ = on; }
Adesk::Int32 MoShBarDescription::rowKind(Adesk::Int32) const { return 0; }
Adesk::Int32 MoShBarDescription::leaderTotal() const { return leaderCount(); }
void MoShBarDescription::applyCurrentSettings() {}
void MoShBarDescription::readTextSettingsFrom(const FQDataItemingBar&) {}
void MoShBarDescription::applyItemingSettings(const FQDataItemingBar*, const FQDataItemingNet*) {}
void MoShBarDescription::updateFromObject(AcDbObject*) {}
void MoShBarDescription::detachFromCuts(const AcDbObjectIdArray&) {}
void MoShBarDescription::worldDraw(AcGiWorldDraw*, bool) {}
Acad::ErrorStatus MoShBarDescription::moveBubbleGrip(Adesk::Int32, const AcGeVector3d&) { return Acad::eOk; }
void MoShBarDescription::drawStrings(AcGiWorldDraw*, int&) {}
void MoShBarDescription::drawLeaders(AcGiWorldDraw*, int&) {}
void MoShBarDescription::drawBubble(AcGiWorldDraw*, int&) {}
void MoShBarDescription::gripPoints(AcGePoint3dArray&) const {}
double MoShBarDescription::bubbleHalfWidth() const { return bubbleRadius_; }
double MoShBarDescription::bubbleHalfHeight() const { return bubbleRadius_; }
void MoShBarDescription::bubbleExtents(AcDbExtents&) const {}
void MoShBarDescription::fitBubble(const AcDbExtents&, double) {}
void MoShBarDescription::leaderOrigin(LeaderOrigin&) const {}
void MoShBarDescription::layoutMaskRows(const AcGePoint3d&, const AcGiTextStyle&, AcDbObjectId, StoreGeomAndText&,
                                        AcDbExtents&, double, bool) {}
void MoShBarDescription::layoutBaseSegments(const AcGePoint3d&, StoreGeomAndText&, double& leaderAngle, bool) {
  leaderAngle = 0.0;
}
int MoShBarDescription::layoutLabelRows(const AcGePoint3d&, const AcGiTextStyle&, AcDbObjectId, StoreGeomAndText&,
                                        AcDbExtents&, double, double, bool, const wchar_t*) {
  return 0;
}
void MoShBarDescription::expandLabel(const wchar_t*, wchar_t*& text, AcDbObjectId, bool) { text = nullptr; }
void MoShBarDescription::layout(StoreGeomAndText&, bool) {}

// ---- not virtual ----

void MoShBarDescription::addLinkedObject(AcDbObjectId id) { linkedObjectIds_.append(id); }
void MoShBarDescription::setCountsAsRuns(bool on) {
  assertWriteEnabled();
  countsAsRuns_ = on;
}
void MoShBarDescription::setRowOffset(int, const AcGeVector3d&) {}
void MoShBarDescription::collectMaskItems(bool, const wchar_t*, AcArray<MaskItem>&) {}
void MoShBarDescription::applyMaskItems(const AcArray<MaskItem>&) {}

// ---- links to the cuts ----

Acad::ErrorStatus MoShBarDescription::attachToCut(AcDbObjectId cut) {
  assertWriteEnabled();
  if (!cutIds_.contains(cut)) cutIds_.append(cut);
  OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
  if (!opened) return opened.status();
  return opened->addDescriptionId(objectId());
}
