// MoShBarRowDimension: registration, construction, the accessors and setters of its
// parameters, the links the bar cuts read, and the text-angle rule.
#include "description/dimension/MoShBarRowDimension.h"

#include <cmath>

#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/registration/DescriptionClassRegistration.h"

// Keeps the state of a bar-row dimension in groups of members: runs_ for the cuts and positions it
// measures, links_ for attached schemes and descriptions, style_ for its appearance and caches_
// for data of the session. Setters check write access first, then change one group; none of them
// calls update, so a caller that changes several values asks for the rebuild once, afterwards.
// Only the constructor that takes creation parameters runs the whole sequence itself: row,
// defaults, update.
ACRX_DEFINE_MEMBERS(MoShBarRowDimension);

void MoShBarRowDimension::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarRowDimension", L"MoShDimension", 12,
                                            &MoShBarRowDimension::pseudoConstructor);
}

MoShBarRowDimension::MoShBarRowDimension() {
  // Without a bar-drawing record loadDefaults returns early, so the members it did not reach keep
  // their initial values.
  MoShBarRowDimension::loadDefaults();
  caches_.undoAtOpenOrClose = false;
  caches_.firstCutViewKind = 0;
}

MoShBarRowDimension::MoShBarRowDimension(const CreationParams& params) {
  // The row and the defaults fill separate members, but both must be in place before update, which
  // therefore comes last.
  MoShBarRowDimension::setRow(params.isRow, params.uniformBars, params.cutIds, params.first, params.last);
  MoShBarRowDimension::loadDefaults();
  // subOpen and subClose change this flag only while a command is running, so it needs a definite
  // starting value.
  caches_.undoAtOpenOrClose = false;
  caches_.firstCutViewKind = 0;
  MoShBarRowDimension::update(true);
}

MoShBarRowDimension::~MoShBarRowDimension() = default;

int MoShBarRowDimension::queryFlag1(int) { return 1; }
int MoShBarRowDimension::queryFlag2(int) { return 1; }

void MoShBarRowDimension::markCountInfo(Adesk::Int32& kind, Adesk::Int32& count) const {
  kind = 3;
  // The count follows the text positions, not the cuts, so it is zero while no text has been laid
  // out.
  count = textLayout_.positions.length();
}

// ---- what the bar cuts read ----

void MoShBarRowDimension::cutIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  // Appends, so entries the caller already holds stay in front; positionFlags replaces its output
  // instead.
  out.append(runs_.cutIds);
}

void MoShBarRowDimension::positionFlags(AcArray<Adesk::Int32>& out) const {
  assertReadEnabled();
  out = runs_.positionFlags;
}

void MoShBarRowDimension::setPositionFlags(const AcArray<Adesk::Int32>& flags) {
  assertWriteEnabled();
  // These flags are not among the items of fileFields, so they are not written with the record.
  runs_.positionFlags = flags;
}

void MoShBarRowDimension::schemeIds(AcDbObjectIdArray& out) const {
  assertReadEnabled();
  out.append(links_.schemeIds);
}

void MoShBarRowDimension::addSchemeId(AcDbObjectId schemeId) {
  assertWriteEnabled();
  links_.schemeIds.append(schemeId);
}

void MoShBarRowDimension::setCutIds(AcDbObjectIdArray cutIds) {
  assertWriteEnabled();
  // Unlike setRow, this does not gather the identical cuts again; updateIdenticalCuts does that.
  runs_.cutIds = std::move(cutIds);
}

void MoShBarRowDimension::descriptionIds(AcDbObjectIdArray& out, AcArray<Adesk::Int32>* runNumbers) const {
  assertReadEnabled();
  out.append(links_.descriptionIds);
  // Callers that need only the ids pass null for the run numbers.
  if (runNumbers != nullptr) runNumbers->append(links_.descriptionRuns);
}

void MoShBarRowDimension::addDescription(AcDbObjectId description, Adesk::Int32 runNumber) {
  assertWriteEnabled();
  // Both lists grow together: entry k of descriptionRuns is the run number of entry k of
  // descriptionIds.
  links_.descriptionIds.append(description);
  links_.descriptionRuns.append(runNumber);
}

void MoShBarRowDimension::setRow(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first,
                                 Adesk::Int32 last) {
  assertWriteEnabled();
  runs_.isRow = isRow;
  runs_.uniformBars = uniformBars;
  runs_.cutIds = cutIds;
  runs_.firstIndex = first;
  runs_.lastIndex = last;
  // Comes last, once the new cuts and index range are stored.
  gatherIdenticalCuts();
}

void MoShBarRowDimension::attachToCuts() {
  for (const AcDbObjectId& id : runs_.cutIds) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    // The dimension must already be in the database, because objectId() is null before that. A cut
    // that does not open for write is skipped and the rest are still linked.
    if (cut) cut->addDimensionId(objectId());
  }
}

void MoShBarRowDimension::updateIdenticalCuts() {
  // Counts only the explicit requests; the gathering done by setRow is not included.
  ++caches_.identicalCutsUpdates;
  gatherIdenticalCuts();
}

// ---- accessors with an access check ----

void MoShBarRowDimension::setSuppressFirstExtLine(bool suppress) {
  assertWriteEnabled();
  style_.suppressFirstExtLine = suppress;
}

void MoShBarRowDimension::setSuppressLastExtLine(bool suppress) {
  assertWriteEnabled();
  style_.suppressLastExtLine = suppress;
}

void MoShBarRowDimension::setDistanceRadius(Adesk::Int32 kind) {
  assertWriteEnabled();
  // A kind code, not a length, so it does not pass through storeLength.
  style_.distanceKind = kind;
}

void MoShBarRowDimension::setAligned(bool aligned) {
  assertWriteEnabled();
  style_.aligned = aligned;
}

void MoShBarRowDimension::setSingleRun(bool singleRun) {
  assertWriteEnabled();
  runs_.singleRun = singleRun;
}

void MoShBarRowDimension::setConcreteOption(bool option) {
  assertWriteEnabled();
  style_.allExtLinesShort = option;
}

bool MoShBarRowDimension::concreteOption() const {
  assertReadEnabled();
  return style_.allExtLinesShort;
}

// ---- the parameter setters ----

Acad::ErrorStatus MoShBarRowDimension::storeLength(double& member, double value) {
  assertWriteEnabled();
  // NaN and infinities are refused and the member keeps its old value; zero and negative numbers
  // are stored.
  if (!std::isfinite(value)) return Acad::eInvalidInput;
  member = value;
  return Acad::eOk;
}

void MoShBarRowDimension::setCurved(bool curved) {
  assertWriteEnabled();
  runs_.curved = curved;
}

Acad::ErrorStatus MoShBarRowDimension::setTextMode(Adesk::Int32 mode) {
  assertWriteEnabled();
  style_.textMode = mode;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setInnerMarkKind(Adesk::Int32 kind) {
  assertWriteEnabled();
  style_.innerMarkKind = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setEndMarkKind(Adesk::Int32 kind) {
  assertWriteEnabled();
  style_.endMarkKind = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam3(Adesk::Int32 value) {
  assertWriteEnabled();
  // The parameter numbers match lineDescriptionValue1 to 4 of the settings: 1 texts, 2 line, 3
  // marks, 4 extension lines.
  style_.colours.marks = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam1(Adesk::Int32 value) {
  assertWriteEnabled();
  style_.colours.texts = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam4(Adesk::Int32 value) {
  assertWriteEnabled();
  style_.colours.extLines = value;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setLineDescParam2(Adesk::Int32 value) {
  assertWriteEnabled();
  style_.colours.line = value;
  return Acad::eOk;
}

// Lengths are taken as drawing sizes; the paper-size conversion happens only in loadDefaults and
// storeAsDefaults.
Acad::ErrorStatus MoShBarRowDimension::setMarkSize(double size) { return storeLength(style_.markSize, size); }
Acad::ErrorStatus MoShBarRowDimension::setExtLineLength(double length) { return storeLength(style_.extLineBelow, length); }
Acad::ErrorStatus MoShBarRowDimension::setExtLineOffset(double gap) { return storeLength(style_.extLineGap, gap); }
Acad::ErrorStatus MoShBarRowDimension::setExtLineExtension(double extension) {
  return storeLength(style_.extLineBeyond, extension);
}
Acad::ErrorStatus MoShBarRowDimension::setTextOffset(double offset) { return storeLength(style_.textOffset, offset); }
Acad::ErrorStatus MoShBarRowDimension::setTextWidthFactor(double factor) { return storeLength(style_.widthFactor, factor); }

Acad::ErrorStatus MoShBarRowDimension::setTextStyleId(AcDbObjectId textStyleId) {
  assertWriteEnabled();
  style_.textStyleId = textStyleId;
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarRowDimension::setTextHeight(double height) { return storeLength(style_.textHeight, height); }

Acad::ErrorStatus MoShBarRowDimension::setTextAbove(bool above) {
  assertWriteEnabled();
  style_.textAbove = above;
  return Acad::eOk;
}

// ---- the text-angle rule ----

void NormalizeTextAngle(double& angle) {
  // Half a turn keeps the text parallel to its line but reverses its reading direction: an angle
  // of pi, if inside the range, becomes 0. Both limits are exclusive, and no full turns are
  // removed, so an angle beyond the range stays unchanged.
  if (angle > rebar::TextFlipAngle && angle < rebar::TextFlipAngleEnd) angle -= rebar::kPi;
}
