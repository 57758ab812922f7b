// MoShDescription: registration, construction, the fields, the rows and leaders, the settings
// of the label, the transform rules and the deep clone. The record is MoShDescriptionFiling.cpp.
#include "description/entities/MoShDescription.h"

#include <cmath>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/MoRcEntity.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenForReadOrNotify.h"
#include "common/database/OpenedObject.h"
#include "common/geometry/Angles.h"
#include "common/geometry/Finite.h"
#include "common/geometry/VectorHelpers.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbDatabase.h"
#include "db/TextStyleRecords.h"
#include "db/clone/AcDbIdMapping.h"
#include "description/registration/DescriptionClassRegistration.h"
#include "description/support/DescriptionSupport.h"
#include "interfaces/settings/FQDataItemingBar.h"

// Holds what a label with leaders needs: a position, a text direction and size, and leader nodes
// whose leaders carry object ids. Settings and setters fill the fields; updateTextStyle builds the
// text style from the style id, the size and the width factor, so it has to run again after they
// change. subTransformBy moves the label itself, then decides from the running command and its
// selection whether the leaders move too. subDeepClone uses the same selection to decide whether a
// label is copied, and remapIds points leaders at cloned objects. Both treat a row description,
// which isRowDescription recognises, differently from other labels.
ACRX_DEFINE_MEMBERS(MoShDescription);

namespace {

// A length of the itemising settings as a drawing text size; the value as it stands when the
// settings module cannot convert it.
double ConvertedSize(UnitsAndInputs& units, double value) {
  units.textSizeForLoadingAcad(&value);
  return value;
}

}  // namespace

// MoShDescription::cast, which subDeepClone uses, works through gpDesc, so the class has to be
// registered before that.
void MoShDescription::rxInit() {
  rebar::description::RegisterAbstractClass(gpDesc, L"MoShDescription", L"MoShEntity");
}

MoShDescription::MoShDescription() { MoShDescription::setDefaults(); }
MoShDescription::~MoShDescription() = default;

// Goes straight to AcDbEntity, past the MoShEntity level.
Acad::ErrorStatus MoShDescription::audit(AcDbAuditInfo* info) { return AcDbEntity::audit(info); }

// Leaves the caller's text pointer untouched.
int MoShDescription::getPropertyText(int, wchar_t**) { return 1; }

// ---- own operations ----

void MoShDescription::viewIdsOfFirstObject(AcDbObjectIdArray& ids) const {
  ids.removeAll();
  ReadOrNotifyOpened<AcDbObject> opened(firstDescribedObjectId());
  MoRcEntity* entity = MoRcEntity::cast(opened.get());
  // An object that cannot be opened or is no MoRcEntity gives one null id, not an empty list.
  // Callers must therefore still expect the first id to open nothing, as subTransformBy does.
  if (entity == nullptr) {
    ids.append(AcDbObjectId());
    return;
  }
  entity->appendViewIds(ids);
}

// Drops z, so the label lands in the plane z = 0: (5, 7, 3) is stored as (5, 7, 0).
// setInsertionPoint is the one that keeps z. A point whose x or y is not finite changes nothing.
void MoShDescription::setPosition(const AcGePoint3d& point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y)) return;
  assertWriteEnabled();
  position_.set(point.x, point.y, 0.0);
}

void MoShDescription::setInsertionPoint(const AcGePoint3d& point) {
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return;
  assertWriteEnabled();
  position_ = point;
}

void MoShDescription::setTextAngle(double angle) {
  if (!std::isfinite(angle)) return;
  assertWriteEnabled();
  // Rounding noise from a transform would otherwise leave a horizontal text very slightly tilted:
  // 0.000004 becomes 0.
  if (std::fabs(angle) < 1e-5) angle = 0.0;
  angle = rebar::FoldedAngle(angle);
  // Adding half a turn keeps the text on the same line but makes it read from the other end.
  // textAngle applies the same rule on reading, so the two have to change together.
  if (angle > rebar::TextFlipAngle) angle += rebar::kPi;
  textDirection_ = AcGeVector3d::kXAxis;
  textDirection_.rotateBy(angle, AcGeVector3d::kZAxis);
}

Acad::ErrorStatus MoShDescription::labelMask(wchar_t*, Adesk::Int32) const { return Acad::eNotApplicable; }

// Leaders whose object was not cloned along keep their present id, so they go on pointing at the
// source object. Empty node slots are passed over.
void MoShDescription::remapIds(AcDbIdMapping& idMap) {
  for (int i = 0; i < leaderNodes_.nodeCount(); ++i) {
    MoShRefLineNode* node = leaderNodes_.nodeAt(i);
    if (node == nullptr) continue;
    for (int j = 0; j < node->leaderCount(); ++j) {
      MoShRefLine& leader = node->leaderAt(j);
      AcDbIdPair pair(leader.objectId(), AcDbObjectId(), false);
      if (idMap.compute(pair) && pair.isCloned()) leader.setObjectId(pair.value());
    }
  }
}

void MoShDescription::updateTextStyle() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  AcDbObjectId id = textStyleId_;
  // A label without a style of its own takes the current text style of the working database.
  if (id.isNull() && database != nullptr) id = database->textstyle();
  AcGiTextStyle style(database);
  if (!id.isNull()) static_cast<void>(fromAcDbTextStyle(style, id));
  // Width and size come after the style record is read, so that the label's own values win over
  // the record's; the style is loaded only once they are in. The size is the length of the vector,
  // whatever its direction.
  style.setXScale(widthFactor_);
  style.setTextSize(textSizeVector_.length());
  style.loadStyleRec(database);
  textStyle_ = style;
}

void MoShDescription::setDefaults() {
  isClone_ = false;
  textDirection_.set(1.0, 0.0, 0.0);
  textSizeVector_.x = 1.0;
  AcGeVector3d axis = AcGeVector3d::kXAxis;
  static_cast<void>(UcsToWcsVector(AcGeVector3d::kXAxis, axis));
  // The axis is flattened into the XY plane. A user coordinate system whose X axis points along
  // world Z leaves nothing after that, and world X stands in.
  axis.z = 0.0;
  if (axis.isZeroLength() || !IsFinite(axis)) axis = AcGeVector3d::kXAxis;
  ucsXAxis_ = axis;
}

AcDbObjectId MoShDescription::firstDescribedObjectId() const { return leaderNodes_.firstObjectId(); }

// ---- fields ----

double MoShDescription::textAngle() const {
  double angle = rebar::FoldedAngle(AcGeVector3d::kXAxis.angleTo(textDirection_, AcGeVector3d::kZAxis));
  if (angle > rebar::TextFlipAngle) angle += rebar::kPi;
  return angle;
}

// A row index out of range gives the zero vector, which a caller cannot tell from a row that has
// not been shifted.
AcGeVector3d MoShDescription::rowOffset(int i) const {
  if (i < 0 || i >= rows_.count()) return AcGeVector3d();
  return rows_.at(i).offset();
}

// Stored as given, neither made unit nor folded; textAngle folds it when it is read.
Acad::ErrorStatus MoShDescription::setTextDirection(const AcGeVector3d& direction) {
  if (!IsFinite(direction)) return Acad::eInvalidInput;
  textDirection_ = direction;
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::setTextSizeVector(const AcGeVector3d& size) {
  if (!IsFinite(size)) return Acad::eInvalidInput;
  textSizeVector_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::setWidthFactor(double factor) {
  if (!std::isfinite(factor)) return Acad::eInvalidInput;
  widthFactor_ = factor;
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::setLabelGap(double gap) {
  if (!std::isfinite(gap)) return Acad::eInvalidInput;
  labelGap_ = gap;
  return Acad::eOk;
}

Acad::ErrorStatus MoShDescription::setBaseSegmentLength(double length) {
  if (!std::isfinite(length)) return Acad::eInvalidInput;
  baseSegmentLength_ = length;
  return Acad::eOk;
}

// Leaders, rows, the layout, the clone mark and the built text style are not taken over. The built
// style matches the copied fields only after updateTextStyle has run.
void MoShDescription::copyBaseFieldsFrom(const MoShDescription& source) {
  textStyleId_ = source.textStyleId_;
  secondId_ = source.secondId_;
  position_ = source.position_;
  ucsXAxis_ = source.ucsXAxis_;
  textDirection_ = source.textDirection_;
  textSizeVector_ = source.textSizeVector_;
  widthFactor_ = source.widthFactor_;
  labelGap_ = source.labelGap_;
  baseLines_ = source.baseLines_;
  baseSegmentLength_ = source.baseSegmentLength_;
  verticalBaseLines_ = source.verticalBaseLines_;
}

// ---- leaders ----

bool MoShDescription::addLeader(std::unique_ptr<MoShRefLine> leader) {
  if (leader == nullptr) return false;
  if (leaderNodes_.nodeCount() == 0) leaderNodes_.appendNode(std::make_unique<MoShRefLineNode>());
  // The leader goes to node 0 if there is one, else to node 1, and only when both are missing is a
  // new node put into slot 0. Ownership passes to the node.
  if (MoShRefLineNode* first = leaderNodes_.nodeAt(0)) {
    first->appendLeader(std::move(leader));
  } else if (leaderNodes_.nodeCount() > 1 && leaderNodes_.nodeAt(1) != nullptr) {
    leaderNodes_.nodeAt(1)->appendLeader(std::move(leader));
  } else {
    auto node = std::make_unique<MoShRefLineNode>();
    node->appendLeader(std::move(leader));
    leaderNodes_.setNodeAt(0, std::move(node));
  }
  return true;
}

// The index runs on through the first two nodes. With 2 leaders in node 0 and 3 in node 1, index 3
// becomes 3 - 2 = 1 and removes the second leader of node 1; index 5 finds none and gives false.
// An empty slot counts as 0 leaders.
bool MoShDescription::removeLeaderAt(int i) {
  if (i < 0) return false;
  for (int n = 0; n < 2 && n < leaderNodes_.nodeCount(); ++n) {
    MoShRefLineNode* node = leaderNodes_.nodeAt(n);
    const int count = node != nullptr ? node->leaderCount() : 0;
    if (i < count) return node->removeLeaderAt(i);
    i -= count;
  }
  return false;
}

// ---- settings and queries ----

void MoShDescription::applyLabelSettings(const FQDataItemingBar& record) {
  UnitsAndInputs units;
  baseLines_ = record.baseLines;
  if (const double length = ConvertedSize(units, record.baseLineLength); std::isfinite(length)) {
    baseSegmentLength_ = length;
  }
  verticalBaseLines_ = record.verticalBaseLines;
  if (std::isfinite(record.textAngle)) {
    textDirection_ = AcGeVector3d::kXAxis;
    textDirection_.rotateBy(record.textAngle, AcGeVector3d::kZAxis);
  }
  if (std::isfinite(record.widthFactor)) widthFactor_ = record.widthFactor;
  const double height = ConvertedSize(units, record.textHeight);
  // A forced height replaces the one from the settings and is used without unit conversion. It
  // keeps the direction of the size vector: (0, 2, 0) with a forced height of 5 becomes (0, 5, 0).
  // The settings' own height lays the vector along X.
  if (const std::optional<LabelHeightOverride> forced = ActiveLabelHeightOverride()) {
    AcGeVector3d direction = textSizeVector_;
    if (direction.isZeroLength()) direction = AcGeVector3d::kXAxis;
    if (std::isfinite(forced->labelHeight)) textSizeVector_ = direction.normal() * forced->labelHeight;
  } else if (std::isfinite(height)) {
    textSizeVector_.set(height, 0.0, 0.0);
  }
  static_cast<void>(leaderNodes_.setMarkKind(record.endMarkKind));
  static_cast<void>(leaderNodes_.setAttachedMark(record.attachedEndMark));
  static_cast<void>(leaderNodes_.setFreeMark(record.freeEndMark));
  static_cast<void>(leaderNodes_.setMarkSize(ConvertedSize(units, record.endMarkSize)));
  leaderNodes_.setSeparateMarks(record.separateEndMarks);
  if (const double gap = ConvertedSize(units, record.labelGap); std::isfinite(gap)) labelGap_ = gap;
  AcDbObjectId style;
  if (FindTextStyle(record.textStyle(), style)) textStyleId_ = style;
}

// Follows the links from the described bar cuts to their dimensions and looks for this label among
// the descriptions those dimensions list. One hit is enough; objects that do not open or are of
// another kind are skipped.
bool MoShDescription::isRowDescription() {
  AcDbObjectIdArray described;
  describedObjectIds(described, true);
  const AcDbObjectId self = objectId();
  for (const AcDbObjectId& id : described) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut || cut->dimensionIds() == nullptr) continue;
    for (const AcDbObjectId& dimensionId : *cut->dimensionIds()) {
      OpenedObject<MoFqEntity> dimension(dimensionId, AcDb::kForRead);
      // The links are a separate interface beside the entity class, so they are reached by
      // dynamic_cast, which also gives null for an entity that did not open.
      const auto* links = dynamic_cast<const BarRowDimensionLinks*>(dimension.get());
      if (links == nullptr) continue;
      AcDbObjectIdArray descriptions;
      links->descriptionIds(descriptions);
      if (descriptions.contains(self)) return true;
    }
  }
  return false;
}

// ---- the platform's protocol ----

Acad::ErrorStatus MoShDescription::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker, const AcGePoint3d&,
                                                     const AcGePoint3d&, const AcGeMatrix3d&,
                                                     AcGePoint3dArray& snapPoints, AcDbIntArray&) const {
  if (mode != AcDb::kOsModeEnd) return Acad::eOk;
  // The count comes from the laid-out strings, not from the stored rows.
  for (int i = 0; i < layout_.stringCount(); ++i) snapPoints.append(textRowPosition(i));
  return Acad::eOk;
}

void MoShDescription::transformLeaders(const AcGeMatrix3d& transform) { leaderNodes_.transformBy(transform, true); }

// The leaders follow the description only where the running command says so; otherwise the
// described objects move them.
Acad::ErrorStatus MoShDescription::subTransformBy(const AcGeMatrix3d& transform) {
  assertWriteEnabled();
  AcGeVector3d direction = textDirection_;
  direction.transformBy(transform);
  // A direction that vanishes or stands along Z has no angle in the XY plane, so the text keeps
  // its old one.
  if (!direction.isZeroLength() && !direction.isParallelTo(AcGeVector3d::kZAxis)) {
    setTextAngle(AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis));
  }
  position_.transformBy(transform);

  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  AcDbObjectIdArray viewIds;
  viewIdsOfFirstObject(viewIds);
  const CommandContext command = CommandContext::Running();
  const bool copies = command.is(Command::kCopy) || command.is(Command::kMirror) || command.is(Command::kArray);

  // Each rule below may ask for the leaders to follow; they follow once, however many ask (a
  // copied row description of a cut in its view is asked twice).
  bool leadersFollow = false;
  // The list may hold just a null id, so the view is opened to learn whether it exists. It is
  // closed again before any leader moves.
  if (copies && !viewIds.isEmpty()) {
    OpenedObject<AcDbObject> view(viewIds.first(), AcDb::kForRead);
    if (view) {
      view.close();
      leadersFollow = true;
    }
  }
  // Without an object id the label is not in a database, so the leaders go with it under any
  // command.
  if (objectId().isNull()) {
    leadersFollow = true;
  } else if (command.is(Command::kMove)) {
    bool withItsView = false;
    AcDbObjectIdArray described;
    describedObjectIds(described, true);
    if (selection->contains(objectId())) {
      for (const AcDbObjectId& id : described) {
        OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
        if (cut && selection->contains(cut->cutViewId())) {
          withItsView = true;
          break;
        }
      }
    }
    // Moved together with the view of one of its cuts, the label leaves its leaders alone.
    // Selected without that view, it takes them along, as a row description does in either case.
    if (!withItsView || isRowDescription()) leadersFollow = true;
  } else if (copies || command.is(Command::kGripStretch)) {
    if (!leadersFollow && isRowDescription()) leadersFollow = true;
  }
  // Transforming once per rule would add up: a shift of 10 asked for twice would carry the leaders
  // 20.
  if (leadersFollow) transformLeaders(transform);
  // Mirroring also transforms each leader's offset, whether or not the leaders followed above.
  if (command.is(Command::kMirror)) {
    for (int i = 0; i < leaderNodes_.nodeCount(); ++i) {
      MoShRefLineNode* node = leaderNodes_.nodeAt(i);
      if (node == nullptr) continue;
      for (int j = 0; j < node->leaderCount(); ++j) node->leaderAt(j).transformOffset(transform);
    }
  }
  return Acad::eOk;
}

// A row description belongs to its bar-row dimension: copied alone it would describe nothing.
Acad::ErrorStatus MoShDescription::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                Adesk::Boolean isPrimary) const {
  clone = nullptr;
  // The queries used below are not const, though the clone only reads this label.
  auto* self = const_cast<MoShDescription*>(this);
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  AcDbObjectIdArray described;
  self->describedObjectIds(described, true);
  bool withItsBars = false;
  for (const AcDbObjectId& id : described) withItsBars = withItsBars || selection->contains(id);
  // If no described object is selected, selecting a scheme of the row dimension also counts as
  // taking the bars along. Null scheme ids are ignored.
  if (!withItsBars) {
    AcDbObjectIdArray unresolved;
    self->describedObjectIds(unresolved, false);
    AcDbObjectIdArray schemes;
    for (const AcDbObjectId& id : unresolved) {
      OpenedObject<MoFqEntity> opened(id, AcDb::kForNotify);
      if (const auto* links = dynamic_cast<const BarRowDimensionLinks*>(opened.get())) links->schemeIds(schemes);
    }
    for (const AcDbObjectId& id : schemes) withItsBars = withItsBars || (!id.isNull() && selection->contains(id));
  }
  // The result is eOk with a null clone, so callers must not take success to mean that a copy
  // exists. The row test stands last because it opens the most objects.
  if (!objectId().isNull() && selection->contains(objectId()) && !withItsBars && self->isRowDescription()) {
    return Acad::eOk;
  }
  const Acad::ErrorStatus status = MoShEntity::subDeepClone(owner, clone, idMap, isPrimary);
  if (status != Acad::eOk) return status;
  // The cast gives null when the base call succeeded without making a clone.
  if (auto* copy = MoShDescription::cast(clone)) copy->isClone_ = true;
  return Acad::eOk;
}

void MoShDescription::subList() const { AcDbEntity::subList(); }
