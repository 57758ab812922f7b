// MoShBarRowDimension: registration, construction, the accessors and setters of its
// parameters, the links the bar cuts read, and the text-angle rule.
#include "description/dimension/MoShBarRowDimension.h"

#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/registration/DescriptionClassRegistration.h"

// Holds the dimension's parameters and its links to cuts, schemes and descriptions. The setters
// assert write access and mostly just store, so a caller changes what it needs and then calls
// update once to recompute. setRow goes further and gathers the identical cuts, which can change
// the list it was given. Links to the cuts run both ways: cutIds_ is this side, and attachToCuts
// records the dimension in each cut it can open.
ACRX_DEFINE_MEMBERS(MoShBarRowDimension);

void MoShBarRowDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarRowDimension", L"MoShDimension", 12,
                                            &MoShBarRowDimension::pseudoConstructor);
}

MoShBarRowDimension::MoShBarRowDimension() {
  // The qualified name fixes the call to this class's version, since the part of a derived class
  // does not exist yet during construction.
  MoShBarRowDimension::loadDefaults();
  runtimeFlag_ = false;
  axisSource_ = 0;
}

MoShBarRowDimension::MoShBarRowDimension(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds,
                                         Adesk::Int32 first, Adesk::Int32 last) {
  // The order matters: the row is stored first, the settings are loaded next, and update comes
  // last because it computes from both.
  MoShBarRowDimension::setRow(isRow, uniformBars, cutIds, first, last);
  MoShBarRowDimension::loadDefaults();
  runtimeFlag_ = false;
  axisSource_ = 0;
  MoShBarRowDimension::update(true);
}

MoShBarRowDimension::~MoShBarRowDimension() = default;

int MoShBarRowDimension::queryFlag1(int) { return 1; }
int MoShBarRowDimension::queryFlag2(int) { return 1; }

void MoShBarRowDimension::markCountInfo(Adesk::Int32& kind, Adesk::Int32& count) const {
  kind = 3;
  count = textVectors_.length();
}

// ---- what the bar cuts read ----

void MoShBarRowDimension::cutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  // Appended, not assigned: a list already holding two ids receives three cuts as entries 2 to 4.
  // Pass an empty list to get the cuts alone.
  out.append(cutIds_);
}

void MoShBarRowDimension::positionFlags(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  // Unlike the id lists, the flags replace whatever the caller's array held.
  out = positionFlags_;
}

void MoShBarRowDimension::setPositionFlags(const AcArray<Adesk::Int32>& flags) {
  assertWriteEnabled();
  positionFlags_ = flags;
}

void MoShBarRowDimension::schemeIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out.append(schemeIds_);
}

void MoShBarRowDimension::addSchemeId(AcDbObjectId schemeId) {
  assertWriteEnabled();
  schemeIds_.append(schemeId);
}

void MoShBarRowDimension::setCutIds(AcDbObjectIdArray cutIds) {
  assertWriteEnabled();
  // Only the list is replaced: identical cuts are not gathered as in setRow, and the cuts
  // themselves are not told.
  cutIds_ = std::move(cutIds);
}

void MoShBarRowDimension::descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* runNumbers) const {
  assertReadEnabled();
  out.append(descriptionIds_);
  // Ids and run numbers pair up by index, so the caller's two lists must have equal lengths on
  // entry.
  if (runNumbers != nullptr) runNumbers->append(descriptionIndices_);
}

void MoShBarRowDimension::addDescription(AcDbObjectId description, Adesk::Int32 runNumber) {
  assertWriteEnabled();
  // The two arrays are parallel and have to grow together; entry i of one belongs to entry i of
  // the other. A description added twice is stored twice.
  descriptionIds_.append(description);
  descriptionIndices_.append(runNumber);
}

void MoShBarRowDimension::setRow(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first,
                                 Adesk::Int32 last) {
  assertWriteEnabled();
  isRow_ = isRow;
  uniformBars_ = uniformBars;
  cutIds_ = cutIds;
  firstIndex_ = first;
  lastIndex_ = last;
  // Runs last because it works on the row just stored. Afterwards cutIds_ may hold other cuts than
  // the caller passed.
  gatherIdenticalCuts();
}

void MoShBarRowDimension::attachToCuts() {
  for (const AcDbObjectId& id : cutIds_) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    // The dimension has a null id until it is in a database, so append it before calling this.
    if (cut) cut->addDimensionId(objectId());
  }
}

void MoShBarRowDimension::updateIdenticalCuts() {
  // Counts requests, whether or not the gathering changes the list.
  ++identicalCutsUpdates_;
  gatherIdenticalCuts();
}

// ---- accessors with an access check ----

void MoShBarRowDimension::setSuppressFirstExtLine(bool suppress) {
  assertWriteEnabled();
  suppressFirstExtLine_ = suppress;
}

void MoShBarRowDimension::setSuppressLastExtLine(bool suppress) {
  assertWriteEnabled();
  suppressLastExtLine_ = suppress;
}

void MoShBarRowDimension::setDistanceRadius(Adesk::Int32 kind) {
  assertWriteEnabled();
  // Takes a kind, not a length, so it does not go through storeLength.
  distanceKind_ = kind;
}

void MoShBarRowDimension::setAligned(bool aligned) {
  assertWriteEnabled();
  aligned_ = aligned;
}

void MoShBarRowDimension::setSingleRun(bool singleRun) {
  assertWriteEnabled();
  singleRun_ = singleRun;
}

void MoShBarRowDimension::setConcreteOption(bool option) {
  assertWriteEnabled();
  concreteOption_ = option;
}

bool MoShBarRowDimension::concreteOption() const {
  assertReadEnabled();
  return concreteOption_;
}

// ---- the parameter setters ----

Acad::ErrorStatus MoShBarRowDimension::storeLength(double& member, double value) {
  assertWriteEnabled();
  // Refuses NaN and both infinities and keeps the old value; zero and negative lengths are stored.
  // Write access is asserted first, so even a refused value needs the dimension open for write.
  if (!std::isfinite(value)) return Acad::eInvalidInput;
  member = value;
  return Acad::eOk;
}

void MoShBarRowDimension::setCurved(bool curved) {
  assertWriteEnabled();
  curved_ = curved;
}

Acad::ErrorStatus MoShBarRowDimension::setTextMode(Adesk::Int32 mode) {
  assertWriteEnabled();
  // Modes below 2 give texts without the bar count: mode 1 omits it, mode 2 shows it.
  textMode_ = mode;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setInnerMarkKind(Adesk::Int32 kind) {
  assertWriteEnabled();
  innerMarkKind_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setEndMarkKind(Adesk::Int32 kind) {
  assertWriteEnabled();
  endMarkKind_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam3(Adesk::Int32 value) {
  assertWriteEnabled();
  // The four numbered values are colours: 1 for the texts, 2 for the line, 3 for the marks and 4
  // for the extension lines.
  lineDescValue3_ = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam1(Adesk::Int32 value) {
  assertWriteEnabled();
  lineDescValue1_ = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam4(Adesk::Int32 value) {
  assertWriteEnabled();
  lineDescValue4_ = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam2(Adesk::Int32 value) {
  assertWriteEnabled();
  lineDescValue2_ = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setMarkSize(double size) { return storeLength(markSize_, size); }
// The three extension line lengths are read back under other numbers: dimensionDistance1 is this
// one, dimensionDistance2 the extension beyond and dimensionDistance3 the gap.
Acad::ErrorStatus MoShBarRowDimension::setExtLineLength(double length) { return storeLength(extLineBelow_, length); }
Acad::ErrorStatus MoShBarRowDimension::setExtLineOffset(double gap) { return storeLength(extLineGap_, gap); }
Acad::ErrorStatus MoShBarRowDimension::setExtLineExtension(double extension) {
  return storeLength(extLineBeyond_, extension);
}
Acad::ErrorStatus MoShBarRowDimension::setTextOffset(double offset) { return storeLength(textOffset_, offset); }
// A ratio rather than a length; it shares storeLength for the finite check.
Acad::ErrorStatus MoShBarRowDimension::setTextWidthFactor(double factor) { return storeLength(widthFactor_, factor); }

Acad::ErrorStatus MoShBarRowDimension::setTextStyleId(AcDbObjectId textStyleId) {
  assertWriteEnabled();
  textStyleId_ = textStyleId;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setTextHeight(double height) { return storeLength(textHeight_, height); }

Acad::ErrorStatus MoShBarRowDimension::setTextAbove(bool above) {
  assertWriteEnabled();
  textAbove_ = above;
  return Acad::eOk;
}

// ---- the text-angle rule ----

void NormalizeTextAngle(double& angle) {
  // An angle of 180 degrees becomes 0 and 121 becomes -59, while 90 and the limits themselves
  // stay. The angle is in radians and is not reduced to one turn first, so -180 degrees is left
  // alone; pass angles from 0 to a full turn.
  if (angle > rebar::TextFlipAngle && angle < rebar::TextFlipAngleEnd) angle -= rebar::kPi;
}
