// MoShBarDescription: how a bar description stays tied to what it describes without reactors.
// Its leaders hold the described bar cuts, bar row cuts or bar-row dimension (without leaders
// it describes its main object); the described cuts list the description; each side tells the
// other of a change or an erase through the link protocol. A changed cut pulls the leaders onto
// its bars, a changed row dimension onto its run; a cut whose bar definition no longer matches
// the other described cuts is let go (unless the product line has suspended that); a
// description whose last leader goes erases itself. MOVE of a description alone slides its
// first leader along its bar.
// A bar summary or a bar-row dimension passes its movement as the typed MovedNotice; a plain
// context list is not read.
// A transform moves the leaders once however many of its rules ask for it: a row description copied
// with its cut (COPY, MIRROR, ARRAY, its cut view opening) is asked twice, and its leaders end on
// the copied cut.
// The reactions take the undo record (write check) where they change the leaders, so UNDO restores
// them; a description without leaders answers a notice without one.
#include <memory>
#include <string_view>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/base/LinkNotices.h"
#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "description/entities/MoShBarDescription.h"
#include "common/database/OpenForReadOrNotify.h"
#include "description/support/DescriptionSupport.h"
#include "rx/AcRxClass.h"

namespace {

// A bar-row dimension (or its arc form) seen through the side interface the descriptions use.
BarRowDimensionLinks* RowDimensionOf(AcDbObject* object) {
  return dynamic_cast<BarRowDimensionLinks*>(MoFqEntity::cast(object));
}

// The product line's scheme entity, known by its class name only.
bool IsBarSummary(const AcDbObject* object) {
  const AcRxClass* summary = acrxFindClass(L"MoRcBarSummary");
  return summary != nullptr && object->isKindOf(summary);
}

// Whether the running command's selection holds the id; false when it cannot be read.
bool IsSelected(AcDbObjectId id) { return !id.isNull() && CurrentCommandSelection()->contains(id); }

}  // namespace

// ---- the link protocol ----

Acad::ErrorStatus MoShBarDescription::modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) {
  if (sender == nullptr) return Acad::eOk;
  // What the masks showed of the sender may have changed.
  dropKeptLayout();
  followLinkedObject(sender, /*fromUpdate=*/false);
  // Selected, it is transformed by the running command itself.
  if (IsSelected(objectId())) return Acad::eOk;
  if (!IsBarSummary(sender) && RowDimensionOf(sender) == nullptr) return Acad::eOk;
  if (const MovedNotice* moved = NoticeOf<MovedNotice>(context)) static_cast<void>(transformBy(moved->movement()));
  return Acad::eOk;
}

void MoShBarDescription::updateFromObject(AcDbObject* sender) {
  if (sender == nullptr) return;
  followLinkedObject(sender, /*fromUpdate=*/true);
}

// The leader work of a change notice: nothing unless both this description and the sender are
// in a drawing and there are leaders.
void MoShBarDescription::followLinkedObject(AcDbObject* sender, bool fromUpdate) {
  if (objectId().isNull() || sender->objectId().isNull() || nodeCount() == 0) return;
  if (MoRcBarCut* cut = MoRcBarCut::cast(sender)) {
    if (fromUpdate) {
      dropMismatchedCut(sender->objectId());
    } else {
      assertWriteEnabled();
      mutableLeaderNodes().resnapToCut(cut);
    }
    if (leaderNodes().isEmpty()) static_cast<void>(erase());
    return;
  }
  if (RowDimensionOf(sender) == nullptr) return;
  dropMismatchedCut(sender->objectId());
  assertWriteEnabled();
  Adesk::Int32 first = 0;
  Adesk::Int32 last = 0;
  static_cast<void>(xrecordValues(first, last));
  mutableLeaderNodes().fitToRowDimension(sender, first, last);
}

Acad::ErrorStatus MoShBarDescription::erasedNotify(AcDbObject* sender, Adesk::Boolean erasing) {
  if (sender == nullptr) return Acad::eOk;
  dropKeptLayout();
  if (nodeCount() > 0) {
    if (erasing) assertWriteEnabled();
    mutableLeaderNodes().removeLeadersTo(sender->objectId(), erasing != 0, this);
    dropMismatchedCut(sender->objectId());
    return Acad::eOk;
  }
  // Without leaders the description goes and comes back with its main object.
  if (!mainObjectId_.isNull() && sender->objectId() == mainObjectId_) static_cast<void>(erase(erasing));
  return Acad::eOk;
}

// Keeps the description from describing bars of different positions: when its cuts no longer
// share one bar definition (a variable-length definition counting as its base), the changed
// cut is let go.
void MoShBarDescription::dropMismatchedCut(AcDbObjectId changed) {
  if (objectId().isNull() || changed.isNull() || rebar::description::IsRemovingSuspended()) return;
  AcDbObjectIdArray cuts;
  AcDbObjectIdArray definitions;
  static_cast<void>(leaderNodes().collectCutsAndDefinitions(cuts, definitions));
  if (definitions.isEmpty()) return;
  for (const AcDbObjectId& definition : definitions) {
    if (definition == definitions.first()) continue;
    AcDbObjectIdArray single;
    single.append(changed);
    assertWriteEnabled();
    detachFromCuts(single);
    return;
  }
}

void MoShBarDescription::detachFromCuts(const AcDbObjectIdArray& ids) {
  static_cast<void>(mutableLeaderNodes().detachFrom(ids, objectId()));
}

// The platform's erase, then the linked objects and the described objects hear of it.
Acad::ErrorStatus MoShBarDescription::subErase(Adesk::Boolean erasing) {
  const Acad::ErrorStatus status = MoShDescription::subErase(erasing);
  if (status != Acad::eOk) return status;
  for (const AcDbObjectId& id : linkedObjectIds_) {
    OpenedObject<MoFqEntity> linked(id, AcDb::kForWrite);
    if (linked) static_cast<void>(linked->erasedNotify(this, erasing));
  }
  if (nodeCount() > 0) {
    static_cast<void>(leaderNodes().notifyErased(this, erasing != 0));
    return Acad::eOk;
  }
  OpenedObject<AcDbObject> main(mainObjectId_, AcDb::kForRead);
  if (!main) return Acad::eOk;
  // Only these three classes exactly: ring cuts and arc dimensions are not told.
  const AcRxClass* type = main->isA();
  if (type != MoRcBarCut::desc() && type != MoRcBarRowCut::desc() &&
      AnnotationKindOf(main.get()) != CutAnnotation::Kind::kBarRowDimension) {
    return Acad::eOk;
  }
  if (main->upgradeOpen() != Acad::eOk) return Acad::eOk;
  if (auto* entity = MoFqEntity::cast(main.get())) static_cast<void>(entity->erasedNotify(this, erasing));
  return Acad::eOk;
}

Acad::ErrorStatus MoShBarDescription::registerWithObjects() {
  if (nodeCount() > 0) return leaderNodes().registerWithCuts(objectId());
  OpenedObject<AcDbObject> main(mainObjectId_, AcDb::kForWrite);
  if (!main) return main.status();
  MoRcBarCut* cut = MoRcBarCut::cast(main.get());
  if (cut == nullptr) return Acad::eNotApplicable;
  static_cast<void>(cut->addDescriptionId(objectId()));
  return Acad::eOk;
}

// ---- MOVE ----

// Moved alone (nothing it describes, and no cut view of a described cut, selected), the
// description slides its first leader along its bar and moves by the slide; moved with its
// bar-row dimension it follows the dimension's offset direction only; otherwise it moves as
// every description does.
Acad::ErrorStatus MoShBarDescription::subTransformBy(const AcGeMatrix3d& transform) {
  if (!CommandContext::Running().is(Command::kMove)) return MoShDescription::subTransformBy(transform);
  AcDbObjectIdArray described;
  describedObjectIds(described, true);
  const std::shared_ptr<const CommandSelection> selection = CurrentCommandSelection();
  bool alone = true;
  bool haveDimensions = false;
  AcDbObjectIdArray dimensions;
  for (const AcDbObjectId& id : described) {
    if (selection->contains(id)) {
      alone = false;
      break;
    }
    ReadOrNotifyOpened<AcDbObject> object(id);
    if (object.get() == nullptr) continue;
    const MoRcBarCut* cut = MoRcBarCut::cast(object.get());
    if (cut == nullptr) {
      // Found open elsewhere, another object is passed over; opened here, it ends the scan.
      if (object.notified()) continue;
      alone = false;
      break;
    }
    const AcDbObjectId view = cut->cutViewId();
    haveDimensions = cut->dimensionIds() != nullptr;
    dimensions = haveDimensions ? *cut->dimensionIds() : AcDbObjectIdArray();
    object.close();
    if (selection->contains(view)) {
      alone = false;
      break;
    }
  }
  AcGeMatrix3d chosen = transform;
  for (int i = 0; alone && haveDimensions && i < dimensions.length(); ++i) {
    ReadOrNotifyOpened<AcDbObject> object(dimensions.at(i));
    BarRowDimensionLinks* dimension = RowDimensionOf(object.get());
    if (dimension == nullptr) continue;
    AcDbObjectIdArray linked;
    dimension->descriptionIds(linked);
    if (selection->contains(dimensions.at(i)) && linked.contains(objectId())) {
      if (!dimension->referencesAnyOf(selection->ids())) {
        const AcGeVector3d move = transform.translation();
        const AcGeVector3d direction = dimension->offsetDirection();
        const AcGeVector3d along =
            direction.isZeroLength() ? move : direction.normal() * move.dotProduct(direction.normal());
        chosen = AcGeMatrix3d::translation(along);
      }
      alone = false;
      break;
    }
    AcDbObjectIdArray schemes;
    dimension->schemeIds(schemes);
    AcDbObjectIdArray cuts;
    dimension->cutIds(cuts);
    if (!schemes.isEmpty() && cuts.length() > 1) alone = false;
  }
  if (alone) {
    static_cast<void>(moveLeaderGrip(0, transform.translation()));
    return Acad::eOk;
  }
  return MoShDescription::subTransformBy(chosen);
}
