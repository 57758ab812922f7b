// MoShBarDescription: registration, construction, defaults and settings, the rows, the run
// values, the queries on leaders and described objects, and the mask items. The record is
// MoShBarDescriptionFiling.cpp; the layout, drawing, mask codes and grips have files of their
// own (BarDescription*.cpp).
// Setters refuse values that are not finite (eInvalidInput or nothing stored); an angle that is not
// finite leaves the text direction as it was.
// Without a drawing, the number text style is not looked up (there is no table to look in).
// setCountsAsRuns checks write access; isBubbleOnly answers the bubble-only flag.
#include "description/entities/MoShBarDescription.h"

#include <cmath>
#include <cwchar>

#include "common/base/BarRowDimensionLinks.h"
#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbXrecord.h"
#include "db/TextStyleRecords.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MaskLanguage.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/parts/MaskItem.h"
#include "description/registration/DescriptionClassRegistration.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "interfaces/settings/FQDataItemingNet.h"

// Builds and maintains a description made of mask rows, label rows and leaders to the bars it
// describes. The rows share one list: the first maskRowCount_ entries are masks and the rest are
// labels, so the row operations work relative to that count. Constructors take defaults and
// current settings first, then add rows, the position and a node of leaders. Queries for described
// objects go to the leaders and use mainObjectId_ when there are none. Settings flow from the bar
// and net records into size, height and style fields, from which updateTextStyle builds the
// drawing style.
ACRX_DEFINE_MEMBERS(MoShBarDescription);

namespace {

// The group of the two run values in the xrecord.
constexpr short kRunValueGroup = 60;

// The units facade converts through the pointer, so the by-value parameter is changed and
// returned, leaving the caller's settings record untouched.
double ConvertedSize(UnitsAndInputs& units, double value) {
  units.textSizeForLoadingAcad(&value);
  return value;
}

// The cuts of a bar-row dimension; false for another object.
bool AppendDimensionCuts(AcDbObject* object, AcDbObjectIdArray& ids) {
  // The links are an interface beside the entity classes, hence the dynamic_cast after the entity
  // cast; a null result from either one gives false. True means the object is such a dimension,
  // even if it added no cuts.
  const auto* links = dynamic_cast<const BarRowDimensionLinks*>(MoFqEntity::cast(object));
  if (links == nullptr) return false;
  links->cutIds(ids);
  return true;
}

}  // namespace

void MoShBarDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarDescription", L"MoShDescription", 7, &MoShBarDescription::pseudoConstructor);
}

// ---- construction ----

MoShBarDescription::MoShBarDescription() : runXrecord_(std::make_unique<AcDbXrecord>()) {
  // The qualified call makes plain that this class's defaults run here: while the constructor
  // runs, an override in a derived class is not reached.
  MoShBarDescription::setDefaults();
}

MoShBarDescription::MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3d& leaderEnd, Adesk::Int32 barIndex,
                                       AcDbObjectId object, const wchar_t* label1, const wchar_t* label2, bool circle)
    : runXrecord_(std::make_unique<AcDbXrecord>()) {
  // Must be set before the defaults: applyItemingSettings picks circle or box sizes by this flag,
  // and setDefaults itself does not reset it.
  circleBubble_ = circle;
  MoShBarDescription::setDefaults();
  stateFlag_ = true;
  // The first row is the mask row "&I"; the optional labels follow it and are not counted in
  // maskRowCount_.
  addMaskRow(L"&I");
  if (label1 != nullptr) addLabelRow(label1);
  if (label2 != nullptr) addLabelRow(label2);
  setPosition(insertion);
  AcGePoint3dArray ends;
  ends.append(leaderEnd);
  AcArray<Adesk::Int32> indices;
  indices.append(barIndex);
  addLeaderNode(ends, indices, object);
}

MoShBarDescription::MoShBarDescription(const AcGePoint3d& insertion, const AcGePoint3dArray& leaderEnds,
                                       const AcArray<Adesk::Int32>& barIndices, AcDbObjectId object,
                                       const wchar_t* label1, const wchar_t* label2, bool circle)
    : runXrecord_(std::make_unique<AcDbXrecord>()) {
  circleBubble_ = circle;
  MoShBarDescription::setDefaults();
  stateFlag_ = true;
  addMaskRow(L"&I");
  if (label1 != nullptr) addLabelRow(label1);
  if (label2 != nullptr) addLabelRow(label2);
  setPosition(insertion);
  // Has to come after setDefaults, which clears the main object id.
  mainObjectId_ = object;
  addLeaderNode(leaderEnds, barIndices, object);
}

// Makes a description like the source but with at most one of its leaders. `leader` counts through
// the first node and then on into the second: with 2 leaders in the first node, index 3 is the
// second node's leader 1. A negative index or one past both nodes gives a copy without a leader
// node.
MoShBarDescription::MoShBarDescription(const MoShBarDescription& source, int leader)
    : runXrecord_(std::make_unique<AcDbXrecord>()) {
  // Gives every setting a value first; the copies below then overwrite what the current settings
  // chose, so the source's own sizes, layers and styles win.
  MoShBarDescription::setDefaults();
  static_cast<void>(setPropertiesFrom(&source));
  copyBaseFieldsFrom(source);
  runtimeValue_ = source.runtimeValue_;
  fixedBubbleSize_ = source.fixedBubbleSize_;
  mainObjectId_ = source.mainObjectId_;
  stateFlag_ = source.stateFlag_;
  baseSide_ = source.baseSide_;
  labelsOnLeft_ = source.labelsOnLeft_;
  bubbleFactor_ = source.bubbleFactor_;
  maskTextStyleId_ = source.maskTextStyleId_;
  maskHeight_ = source.maskHeight_;
  maskWidthFactor_ = source.maskWidthFactor_;
  bubbleLayerId_ = source.bubbleLayerId_;
  leaderLayerId_ = source.leaderLayerId_;
  maskTextLayerId_ = source.maskTextLayerId_;
  labelTextLayerId_ = source.labelTextLayerId_;
  bubbleRadius_ = source.bubbleRadius_;
  circleBubble_ = source.circleBubble_;
  linkedObjectIds_ = source.linkedObjectIds_;
  bubbleOnly_ = source.bubbleOnly_;
  autoWidth_ = source.autoWidth_;
  rectHalfWidth_ = source.rectHalfWidth_;
  // Rows are added again through the row operations instead of being copied as a list, so
  // maskRowCount_, which the defaults set to 0, and the mask text entities grow along with them.
  for (int i = 0; i < source.maskRowCount_ && i < source.rowCount(); ++i) addMaskRow(source.rowAt(i).text());
  for (int i = source.maskRowCount_; i < source.rowCount(); ++i) addLabelRow(source.rowAt(i).text());

  const MoShRefLine* kept = nullptr;
  const MoShRefLineNode* first = source.nodeCount() > 0 ? source.nodeAt(0) : nullptr;
  const int firstCount = first != nullptr ? first->leaderCount() : 0;
  const MoShRefLineNode* second = source.nodeCount() > 1 ? source.nodeAt(1) : nullptr;
  if (leader >= 0 && leader < firstCount) {
    kept = &first->leaderAt(leader);
  } else if (second != nullptr && leader >= firstCount && leader - firstCount < second->leaderCount()) {
    kept = &second->leaderAt(leader - firstCount);
  }
  if (kept != nullptr) {
    auto node = std::make_unique<MoShRefLineNode>();
    // The leader is cloned, so the new node owns its own copy and the source keeps its leader.
    node->appendLeader(std::make_unique<MoShRefLine>(*kept));
    appendNode(std::move(node));
  }
}

MoShBarDescription::~MoShBarDescription() = default;

// Makes one leader per end point, all in a single new node and all tied to the same object.
void MoShBarDescription::addLeaderNode(const AcGePoint3dArray& ends, const AcArray<Adesk::Int32>& barIndices,
                                       AcDbObjectId object) {
  auto node = std::make_unique<MoShRefLineNode>();
  for (int i = 0; i < ends.length(); ++i) {
    auto leader = std::make_unique<MoShRefLine>();
    static_cast<void>(leader->appendPoint(ends.at(i)));
    leader->setObjectId(object);
    // The index list may be shorter than the list of ends: with 3 ends and 2 indices the third
    // leader gets 0. Surplus indices are ignored.
    leader->setIndex(i < barIndices.length() ? barIndices.at(i) : 0);
    node->appendLeader(std::move(leader));
  }
  appendNode(std::move(node));
}

// ---- the link protocol ----

int MoShBarDescription::queryFlag1(int) { return 1; }
int MoShBarDescription::queryFlag2(int) { return 1; }

// ---- the description base's operations ----

Acad::ErrorStatus MoShBarDescription::labelMask(wchar_t* buffer, Adesk::Int32 size) const {
  // The size counts characters, the closing NUL included, so nothing can be written for a size of
  // 0 or less.
  if (buffer == nullptr || size <= 0) return Acad::eInvalidInput;
  std::wstring joined;
  for (int i = maskRowCount_; i < rowCount(); ++i) {
    // The separator depends on the row's place, not on its text, so a row without text still keeps
    // its position between backslashes.
    if (i > maskRowCount_) joined += L'\\';
    if (const wchar_t* text = rowAt(i).text()) joined += text;
  }
  // Refuses a text that does not fit instead of cutting it, leaving the buffer untouched. Rows
  // "&N" and "&L" join to 5 characters and need a size of at least 6.
  if (joined.size() >= static_cast<std::size_t>(size)) return Acad::eInvalidInput;
  std::wmemcpy(buffer, joined.c_str(), joined.size() + 1);
  return Acad::eOk;
}

// Without resolve it gives the stored ids as they are, even a null main id. With resolve a bar-row
// dimension is replaced by its cuts. Resolving can also erase this description when its only
// described object is gone, so callers must be ready for that.
void MoShBarDescription::describedObjectIds(AcDbObjectIdArray& ids, bool resolve) {
  if (nodeCount() == 0) {
    if (!resolve) {
      ids.append(mainObjectId_);
      return;
    }
    ReadOrNotifyOpened<AcDbObject> main(mainObjectId_);
    // A main object that cannot be opened adds nothing, and in this branch the description is not
    // erased.
    if (main.get() == nullptr) return;
    if (!AppendDimensionCuts(main.get(), ids)) ids.append(mainObjectId_);
    return;
  }
  const int before = ids.length();
  leaderNodes().objectIds(ids);
  // Only a single id is resolved: a description whose leaders give several ids reports them
  // unchanged.
  if (!resolve || ids.length() - before != 1 || ids.last().isNull()) return;
  const AcDbObjectId single = ids.last();
  ReadOrNotifyOpened<AcDbObject> opened(single);
  if (opened.get() != nullptr) {
    AcDbObjectIdArray cuts;
    if (AppendDimensionCuts(opened.get(), cuts)) {
      ids.removeAll();
      ids.append(cuts);
    }
    return;
  }
  // Any other failure to open, such as the object being in use elsewhere, says nothing about its
  // existence, so the description stays.
  if (opened.status() != Acad::eWasErased && opened.status() != Acad::ePermanentlyErased) return;
  // What it described is gone: so is the description.
  const bool readOnly = !isWriteEnabled();
  // Erasing needs write access. If the upgrade is refused the description is left in place, and
  // the downgrade after the erase gives the caller back the read access it came with.
  if (readOnly && upgradeOpen() != Acad::eOk) return;
  static_cast<void>(erase());
  if (readOnly) static_cast<void>(downgradeOpen());
}

AcArray<Adesk::Int32>& MoShBarDescription::leaderBarIndices(AcArray<Adesk::Int32>& indices) const {
  leaderNodes().indices(indices);
  return indices;
}

void MoShBarDescription::remapIds(AcDbIdMapping& idMap) {
  MoShDescription::remapIds(idMap);
  // An id that the mapping does not list, or lists without a clone, stays as it is, so a copy made
  // without its bars goes on pointing at the original ones.
  auto remapped = [&idMap](AcDbObjectId id) {
    AcDbIdPair pair(id, AcDbObjectId(), false);
    return idMap.compute(pair) && pair.isCloned() ? pair.value() : id;
  };
  mainObjectId_ = remapped(mainObjectId_);
  for (int i = 0; i < linkedObjectIds_.length(); ++i) linkedObjectIds_.setAt(i, remapped(linkedObjectIds_.at(i)));
}

void MoShBarDescription::updateTextStyle() {
  // Built from what holds now, which the drawing may not have compared (another working drawing).
  textStylesKept_ = false;
  ++textStyleBuilds_;
  MoShDescription::updateTextStyle();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id = maskTextStyleId_;
  // The fallback to the drawing's current text style is local to this build; maskTextStyleId_
  // stays null, so a later build picks up whatever style is current then.
  if (id.isNull() && database != nullptr) id = database->textstyle();
  AcGiTextStyle style(database);
  if (!id.isNull()) static_cast<void>(fromAcDbTextStyle(style, id));
  // Width factor and size are set after the style record has been read, because that would
  // overwrite them, and before the style is loaded. maskHeight_ is a vector, and its length is the
  // text height.
  style.setXScale(maskWidthFactor_);
  style.setTextSize(maskHeight_.length());
  style.loadStyleRec(database);
  maskTextStyle_ = style;
  sizeMaskTexts();
}

void MoShBarDescription::sizeMaskTexts() {
  for (int i = 0; i < maskTexts_.length(); ++i) {
    static_cast<void>(maskTexts_.at(i)->setHeight(maskHeight_.length()));
    static_cast<void>(maskTexts_.at(i)->setWidthFactor(maskWidthFactor_));
  }
}

void MoShBarDescription::setDefaults() {
  MoShDescription::setDefaults();
  baseSide_ = false;
  fixedBubbleSize_ = false;
  bubbleOnly_ = false;
  maskRowCount_ = 0;
  mainObjectId_ = AcDbObjectId();
  // Settings come before the style build below, which uses the height, width factor and style id
  // they set.
  applyCurrentSettings();
  updateTextStyle();
  reservedFlag_ = false;
}

// Once there is a node the leaders' answer stands, even if it is null; mainObjectId_ is used only
// without nodes.
AcDbObjectId MoShBarDescription::firstDescribedObjectId() const {
  return nodeCount() > 0 ? leaderNodes().firstObjectId() : mainObjectId_;
}

// ---- own operations ----

AcGePoint3dArray& MoShBarDescription::leaderEndPoints(AcGePoint3dArray& points) const {
  leaderNodes().endPoints(points);
  return points;
}

// Looks through mask rows and label rows alike; the code is matched with a capital B.
bool MoShBarDescription::hasBarCountCode() const {
  for (int i = 0; i < rowCount(); ++i) {
    const wchar_t* text = rowAt(i).text();
    if (text != nullptr && std::wcsstr(text, L"&B") != nullptr) return true;
  }
  return false;
}

Adesk::Int32 MoShBarDescription::runtimeValue() const {
  assertReadEnabled();
  return runtimeValue_;
}

void MoShBarDescription::setRuntimeValue(Adesk::Int32 value) {
  assertWriteEnabled();
  runtimeValue_ = value;
}

void MoShBarDescription::setLabelRows(const wchar_t* first, const wchar_t* second) {
  assertWriteEnabled();
  // A null first label means no change at all, so it cannot be used to clear the labels.
  if (first == nullptr) return;
  while (rowCount() > maskRowCount_) removeRowAt(rowCount() - 1);
  addLabelRow(first);
  if (second != nullptr) addLabelRow(second);
}

bool MoShBarDescription::addMaskRow(const wchar_t* mask) {
  // The limit applies to mask rows alone; past it nothing is created and the caller gets false.
  if (maskRowCount_ >= kMaxMaskRows) return false;
  std::unique_ptr<AcDbText> text = newMaskText();
  static_cast<void>(text->setHorizontalMode(AcDb::kTextCenter));
  static_cast<void>(text->setVerticalMode(AcDb::kTextVertMid));
  static_cast<void>(text->setAlignmentPoint(AcGePoint3d(1.0, 1.0, 0.0)));
  static_cast<void>(text->setTextStyle(maskTextStyleId_));
  maskTexts_.append(std::move(text));
  // Inserted after the last mask row and before the first label: with 1 mask and 2 labels the new
  // row takes index 1 and the labels move to 2 and 3. The count goes up only afterwards, since it
  // is the insertion index.
  insertRowAt(maskRowCount_, DescString(mask, 0));
  ++maskRowCount_;
  return true;
}

bool MoShBarDescription::addLabelRow(const wchar_t* text) {
  if (rowCount() - maskRowCount_ >= kMaxLabelRows) return false;
  appendRow(DescString(text, 0));
  return true;
}

void MoShBarDescription::clearRows() {
  maskRowCount_ = 0;
  mutableRows().clear();
}

// Stores the two values as a chain of two group 60 entries, first then last. The entries hold
// 16-bit integers, so each value must lie between -32768 and 32767 to be read back unchanged.
void MoShBarDescription::setXrecordValues(Adesk::Int32 first, Adesk::Int32 last) {
  resbuf* chain = acutNewRb(kRunValueGroup);
  chain->resval.rint = static_cast<short>(first);
  chain->rbnext = acutNewRb(kRunValueGroup);
  chain->rbnext->resval.rint = static_cast<short>(last);
  static_cast<void>(runXrecord_->setFromRbChain(*chain));
  acutRelRb(chain);
}

// True only when both entries are there. If the second is missing, `first` has already been
// written while `last` keeps the caller's value, so use neither after a false answer.
bool MoShBarDescription::xrecordValues(Adesk::Int32& first, Adesk::Int32& last) const {
  resbuf* chain = nullptr;
  if (runXrecord_->rbChain(&chain) != Acad::eOk || chain == nullptr) return false;
  bool both = false;
  if (chain->restype == kRunValueGroup) {
    first = chain->resval.rint;
    if (chain->rbnext != nullptr && chain->rbnext->restype == kRunValueGroup) {
      last = chain->rbnext->resval.rint;
      both = true;
    }
  }
  // rbChain hands over a chain that the caller must release, whether or not both values were
  // found.
  acutRelRb(chain);
  return both;
}

double MoShBarDescription::bubbleRadius() const { return bubbleRadius_; }

AcDbObjectId MoShBarDescription::mainObjectId() const {
  assertReadEnabled();
  return mainObjectId_;
}

void MoShBarDescription::setMainObjectId(AcDbObjectId id) { mainObjectId_ = id; }
bool MoShBarDescription::stateFlag() const { return stateFlag_; }
void MoShBarDescription::setStateFlag(bool on) { stateFlag_ = on; }

void MoShBarDescription::layers(AcDbObjectId& bubble, AcDbObjectId& leader, AcDbObjectId& maskText,
                                AcDbObjectId& labelText) const {
  bubble = bubbleLayerId_;
  leader = leaderLayerId_;
  maskText = maskTextLayerId_;
  labelText = labelTextLayerId_;
}

void MoShBarDescription::resetToDefaults(bool keepDirection) {
  assertWriteEnabled();
  // Taken before the settings are applied, because they may lay the number height vector back
  // along the x axis.
  const AcGeVector3d direction = textDirection();
  applyCurrentSettings();
  updateTextStyle();
  if (keepDirection) static_cast<void>(setTextDirection(direction));
}

void MoShBarDescription::setBubbleOnly(bool on) { bubbleOnly_ = on; }
// Changes the shape flag only; sizes meant for the new shape are fetched when the settings are
// next applied.
void MoShBarDescription::setCircleBubble(bool on) { circleBubble_ = on; }

Adesk::Int32 MoShBarDescription::leaderTotal() const { return leaderCount(); }

void MoShBarDescription::applyCurrentSettings() { applyItemingSettings(CurrentDataItemingBar(), CurrentDataItemingNet()); }

void MoShBarDescription::readTextSettingsFrom(const FQDataItemingBar& record) {
  assertWriteEnabled();
  UnitsAndInputs units;
  const double height = ConvertedSize(units, record.numberTextHeight);
  // A forced label height takes precedence over the record's. Only the length changes: a height
  // vector of (0, 3.5, 0) with a forced 5 becomes (0, 5, 0).
  if (const std::optional<LabelHeightOverride> forced = ActiveLabelHeightOverride()) {
    // A zero vector has no direction to keep, so the x axis stands in.
    const AcGeVector3d direction = maskHeight_.isZeroLength() ? AcGeVector3d::kXAxis : maskHeight_.normal();
    if (std::isfinite(forced->numberHeight)) maskHeight_ = direction * forced->numberHeight;
  } else if (std::isfinite(height)) {
    maskHeight_.set(height, 0.0, 0.0);
  }
  if (std::isfinite(record.numberWidthFactor)) maskWidthFactor_ = record.numberWidthFactor;
  // Without a drawing there is no style to look the name up in.
  AcDbObjectId style;
  // The database test must come first, as it guards the lookup. A name that is not found keeps the
  // style id held so far.
  if (acdbHostApplicationServices()->workingDatabase() != nullptr && FindTextStyle(record.numberTextStyle(), style)) {
    maskTextStyleId_ = style;
  }
  applyLabelSettings(record);
}

// Circles take their size from the bar record, boxes from the net record. Without a bar record
// nothing is applied, not even the net's values; without a net record a box keeps its sizes but
// still gets the text settings.
void MoShBarDescription::applyItemingSettings(const FQDataItemingBar* bar, const FQDataItemingNet* net) {
  if (bar == nullptr) return;
  UnitsAndInputs units;
  if (circleBubble_) {
    if (bar->bubbleSizeMode == FQDataItemingBar::kFixedBubbleDiameter) {
      // Settings give full sizes and the fields hold halves: a diameter of 10 is converted as a
      // radius of 5. The box width and height below are halved the same way.
      bubbleRadius_ = ConvertedSize(units, bar->bubbleDiameter / 2.0);
      fixedBubbleSize_ = true;
    } else {
      bubbleFactor_ = bar->bubbleFactor;
      fixedBubbleSize_ = false;
    }
  } else if (net != nullptr) {
    autoWidth_ = net->autoBoxWidth;
    // With automatic width the stored half width is left alone, so the last fixed value survives.
    if (!net->autoBoxWidth) rectHalfWidth_ = ConvertedSize(units, net->boxWidth / 2.0);
    if (net->sizeByFactor) {
      bubbleFactor_ = net->bubbleFactor;
    } else {
      bubbleRadius_ = ConvertedSize(units, net->boxHeight / 2.0);
      fixedBubbleSize_ = true;
    }
  }
  readTextSettingsFrom(*bar);
}

// ---- not virtual ----

void MoShBarDescription::addLinkedObject(AcDbObjectId id) { linkedObjectIds_.append(id); }

void MoShBarDescription::setCountsAsRuns(bool on) {
  assertWriteEnabled();
  countsAsRuns_ = on;
}

void MoShBarDescription::setRowOffset(int i, const AcGeVector3d& offset) {
  // The index counts all rows, masks first; one out of range is ignored.
  if (i < 0 || i >= rowCount()) return;
  static_cast<void>(mutableRows().at(i).setOffset(offset));
}

// ---- mask items ----

// The label rows joined without a separator, cut to the buffer of 300 characters the items are
// listed from.
void MoShBarDescription::collectMaskItems(bool onlyMissing, const wchar_t* mask, AcArray<MaskItem>& items) {
  // Without label rows there are no items, even when the caller passes a mask of its own.
  if (rowCount() <= maskRowCount_) return;
  AcDbObjectId object = leaderNodes().firstObjectId();
  // Falls back to the main object also when there are leaders but they give a null id, unlike
  // firstDescribedObjectId.
  if (object.isNull()) object = mainObjectId_;
  std::wstring joined;
  if (mask == nullptr) {
    for (int i = maskRowCount_; i < rowCount() && i < maskRowCount_ + kMaxLabelRows; ++i) {
      if (const wchar_t* text = rowAt(i).text()) joined += text;
    }
    // Leaves one character for the closing NUL; a code standing across the cut loses its tail.
    if (joined.size() > kJoinedMaskCapacity - 1) joined.resize(kJoinedMaskCapacity - 1);
    // `mask` now points into `joined`, which must stay alive and unchanged until the listing call
    // returns.
    mask = joined.c_str();
  }
  ListMaskItemsForObject(onlyMissing, mask, items, object, this);
}

void MoShBarDescription::applyMaskItems(const AcArray<MaskItem>& items) {
  assertWriteEnabled();
  // Starts behind the mask rows, so edited values reach the labels only.
  for (int i = maskRowCount_; i < rowCount(); ++i) mutableRows().at(i).applyMaskItems(items);
}

// ---- links to the cuts ----

