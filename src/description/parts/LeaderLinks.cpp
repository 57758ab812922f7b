// The leaders among the objects they describe: following a changed bar cut or bar-row
// dimension, dropping leaders of erased objects, telling the objects of the description's erase,
// registering with and withdrawing from the cuts, the described cuts with their definitions and
// the distinct leaders.
#include <cwchar>
#include <vector>

#include "common/base/BarRowDimensionLinks.h"
#include "common/base/CutAnnotation.h"
#include "common/base/MoFqEntity.h"
#include "common/database/BorrowedForWrite.h"
#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "description/parts/IdAndPoint.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/MoShRefLineNodeArray.h"
#include "description/scout/BarCutScout.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcRxClass.h"

namespace {

// The classes told of a description's erase, exactly: a bar cut, a row cut and a bar-row
// dimension; the kinds derived from them (a ring cut, an arc dimension) are not told.
bool IsToldOfErase(const AcDbObject& object) {
  // isA() answers the object's own class, so comparing descriptors leaves out the derived classes
  // that a cast would let through.
  const AcRxClass* type = object.isA();
  return type == MoRcBarCut::desc() || type == MoRcBarRowCut::desc() ||
         AnnotationKindOf(&object) == CutAnnotation::Kind::kBarRowDimension;
}

// An object read for one question: opened for read here, or, when a caller holds it open for
// write, taken through an open for notify that is closed again at once (and not closed later).
class ObjectForReading {
 public:
  explicit ObjectForReading(AcDbObjectId id) {
    const Acad::ErrorStatus status = acdbOpenObject(object_, id, AcDb::kForRead);
    if (status == Acad::eOk) {
      own_ = true;
      return;
    }
    object_ = nullptr;
    // Only an object held open for write gets the second try; after another failure get() answers
    // null.
    if (status != Acad::eWasOpenForWrite) return;
    if (acdbOpenObject(object_, id, AcDb::kForNotify) != Acad::eOk) {
      object_ = nullptr;
      return;
    }
    // Ends the open for notify at once. The pointer stays usable only as long as the caller's own
    // open for write lasts, and own_ stays false so that the destructor does not close the object
    // a second time.
    object_->close();
  }
  ~ObjectForReading() {
    if (own_) object_->close();
  }
  ObjectForReading(const ObjectForReading&) = delete;
  ObjectForReading& operator=(const ObjectForReading&) = delete;

  AcDbObject* get() const { return object_; }

 private:
  AcDbObject* object_ = nullptr;
  bool own_ = false;
};

}  // namespace

Adesk::Int32 MoShRefLineNode::distinctLeaderCount() const {
  // Starts from all leaders and takes off the repeats, so a leader without points, or one whose
  // cut does not open, still counts as one. Of 5 leaders, one without points and two sharing a
  // key, the answer is 4.
  Adesk::Int32 count = leaderCount();
  std::vector<IdAndPoint> keys;
  for (int i = 0; i < leaderCount(); ++i) {
    const MoShRefLine& leader = leaderAt(i);
    if (leader.pointCount() == 0) continue;
    OpenedObject<MoRcBarCut> cut(leader.objectId(), AcDb::kForRead);
    if (!cut) continue;
    // The key takes the cut's bar reference, not the cut's own id: leaders on two cuts with the
    // same reference that end at the same point count once.
    const IdAndPoint key{cut->barReferenceId(), leader.pointAt(0)};
    bool seen = false;
    for (const IdAndPoint& other : keys) seen = seen || other == key;
    if (seen) {
      --count;
    } else {
      keys.push_back(key);
    }
  }
  return count;
}

// The cut is loaded once; every leader on it moves to the point of its bar nearest to where its
// offset ties it (or where it stood), so that it keeps its place along a moved bar.
void MoShRefLineNodeArray::resnapToCut(MoRcBarCut* cut) {
  // A null id must not pass, since it would match leaders that hold no object.
  if (cut == nullptr || cut->objectId().isNull()) return;
  const AcDbObjectId id = cut->objectId();
  CBarCutScout scout;
  bool loaded = false;
  bool loadFailed = false;
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    // The step is taken in the body: after a removal the next leader has moved into place i and
    // must be looked at without advancing.
    for (int i = 0; i < node->leaderCount();) {
      MoShRefLine& leader = node->leaderAt(i);
      if (leader.objectId() != id) {
        ++i;
        continue;
      }
      // The scout is loaded at the first leader found on this cut, so a cut without leaders here
      // costs nothing. A failed load is remembered and not tried again; the leaders then stay as
      // they are.
      if (!loaded && !loadFailed) {
        loaded = scout.loadFromCut(cut) == Acad::eOk;
        loadFailed = !loaded;
      }
      if (!loaded) {
        ++i;
        continue;
      }
      const Adesk::Int32 bar = leader.index();
      AcGePoint3d barPoint;
      // A leader whose bar index the scout answers with this status is removed.
      if (scout.barPoint(barPoint, &bar) == status::kRefusedOrUnavailable) {
        node->removeLeaderAt(i);
        continue;
      }
      AcGePoint3d nearest;
      // When no nearest point is found the leader keeps its points.
      if (scout.nearestPoint(leader.endPoint(barPoint), nearest, nullptr, nullptr, &bar, AcDbObjectId()) ==
          Acad::eOk) {
        // Point 0 is the end on the bar; the leader's other points are not moved. A leader without
        // points gets its first one here.
        if (leader.pointCount() > 0) {
          static_cast<void>(leader.setPointAt(0, nearest));
        } else {
          static_cast<void>(leader.appendPoint(nearest));
        }
      }
      ++i;
    }
  }
}

void MoShRefLineNodeArray::fitToRowDimension(AcDbObject* dimension, Adesk::Int32 first, Adesk::Int32 last) {
  if (dimension == nullptr || dimension->objectId().isNull()) return;
  const BarRowDimensionLinks* links = dynamic_cast<const BarRowDimensionLinks*>(dimension);
  if (links == nullptr) return;
  AcGePoint3d start;
  AcGePoint3d end;
  // The run is asked for before the loop, so a failure leaves every leader untouched.
  if (links->runEndPoints(start, end, first, last) != Acad::eOk) return;
  const AcGeLineSeg3d run(start, end);
  const AcDbObjectId id = dimension->objectId();
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = 0; i < node->leaderCount(); ++i) {
      MoShRefLine& leader = node->leaderAt(i);
      if (leader.objectId() != id || leader.pointCount() == 0) continue;
      // The run is a bounded segment: from (0,0,0) to (100,0,0), a point at (120,30,0) goes to
      // (100,0,0). A run without length has no direction to project on, so its start is taken.
      const AcGePoint3d onRun = start.isEqualTo(end) ? start : run.closestPointTo(leader.pointAt(0));
      static_cast<void>(leader.setPointAt(0, onRun));
    }
  }
}

void MoShRefLineNodeArray::removeLeadersTo(AcDbObjectId objectId, bool erasing, AcDbObject* description) {
  // Undoing an erase changes nothing here: leaders already removed are not brought back.
  if (!erasing) return;
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    // Going backwards, a removal shifts only leaders already looked at.
    for (int i = node->leaderCount() - 1; i >= 0; --i) {
      if (node->leaderAt(i).objectId() == objectId) node->removeLeaderAt(i);
    }
  }
  // The test is on the whole array, so a description that had no leaders before the call is erased
  // too. It must be open for write.
  if (isEmpty() && description != nullptr) static_cast<void>(description->erase());
}

// Stops at the first leader whose object does not open: the leaders after it are not told.
Acad::ErrorStatus MoShRefLineNodeArray::notifyErased(AcDbObject* description, bool erasing) const {
  for (int n = 0; n < nodeCount(); ++n) {
    const MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = 0; i < node->leaderCount(); ++i) {
      const AcDbObjectId id = node->leaderAt(i).objectId();
      if (id.isNull()) continue;
      OpenedObject<AcDbObject> object(id, AcDb::kForRead);
      if (!object) return Acad::eOk;
      // The class is tested on the open for read, so that only objects to be told are raised to
      // write. One that cannot be raised is skipped and the walk goes on. An object with two
      // leaders is told twice.
      if (!IsToldOfErase(*object) || object->upgradeOpen() != Acad::eOk) continue;
      if (MoFqEntity* told = MoFqEntity::cast(object.get())) {
        static_cast<void>(told->erasedNotify(description, erasing ? Adesk::kTrue : Adesk::kFalse));
      }
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::registerWithCuts(AcDbObjectId descriptionId) const {
  AcDbObjectIdArray done;
  for (int n = 0; n < nodeCount(); ++n) {
    const MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = 0; i < node->leaderCount(); ++i) {
      const AcDbObjectId id = node->leaderAt(i).objectId();
      // An object shared by several leaders is opened for write once. One that failed to open is
      // not listed, so its next leader tries again.
      if (done.contains(id)) continue;
      OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
      if (!object) continue;
      if (MoRcBarCut* cut = MoRcBarCut::cast(object.get())) {
        static_cast<void>(cut->addDescriptionId(descriptionId));
      }
      done.append(id);
    }
  }
  return Acad::eOk;
}

int MoShRefLineNodeArray::detachFrom(const AcDbObjectIdArray& ids, AcDbObjectId descriptionId) {
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = 0; i < node->leaderCount();) {
      const AcDbObjectId id = node->leaderAt(i).objectId();
      if (!ids.contains(id)) {
        ++i;
        continue;
      }
      bool reached = false;
      {
        // The inner scope ends the borrow before the leader is removed.
        const BorrowedForWrite<MoRcBarCut> cut(id);
        if (cut.get() != nullptr) {
          static_cast<void>(cut.get()->removeDescriptionId(descriptionId));
          reached = true;
        }
      }
      // A leader goes only when its cut was reached for the withdrawal; otherwise it stays, and
      // the link with it.
      if (reached) {
        node->removeLeaderAt(i);
      } else {
        ++i;
      }
    }
  }
  // Counts node entries, not leaders: a node that lost its last leader is still counted.
  return nodeCount();
}

int MoShRefLineNodeArray::dropErasedLeaders() {
  for (int n = 0; n < nodeCount(); ++n) {
    MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = node->leaderCount() - 1; i >= 0; --i) {
      const AcDbObjectId id = node->leaderAt(i).objectId();
      if (id.isNull()) {
        node->removeLeaderAt(i);
        continue;
      }
      OpenedObject<AcDbObject> object(id, AcDb::kForRead);
      // Only an erased object costs its leader; one that fails to open for another reason, such as
      // being open for write, keeps it.
      if (object.status() == Acad::eWasErased || object.status() == Acad::ePermanentlyErased) node->removeLeaderAt(i);
    }
  }
  return nodeCount();
}

// Nodes may remain: an array whose nodes hold no leaders is empty.
bool MoShRefLineNodeArray::isEmpty() const { return leaderCount() == 0; }

bool MoShRefLineNodeArray::collectCutsAndDefinitions(AcDbObjectIdArray& cutIds,
                                                     AcDbObjectIdArray& definitionIds) const {
  bool collected = false;
  for (int n = 0; n < nodeCount(); ++n) {
    const MoShRefLineNode* node = nodeAt(n);
    if (node == nullptr) continue;
    for (int i = 0; i < node->leaderCount(); ++i) {
      const AcDbObjectId id = node->leaderAt(i).objectId();
      const ObjectForReading object(id);
      if (object.get() == nullptr) continue;
      MoRcBarCut* cut = MoRcBarCut::cast(object.get());
      // One object that is not a bar cut ends the collecting with false; ids appended before it
      // stay in both lists.
      if (cut == nullptr) return false;
      cutIds.append(id);
      AcDbObjectId definitionId = cut->barDefinitionId();
      {
        OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
        // A yard definition is replaced by its base definition. If the definition does not open,
        // the id the cut gave is kept.
        if (const MoRcBarYardDefinition* yard = definition ? MoRcBarYardDefinition::cast(definition.get()) : nullptr) {
          definitionId = yard->baseDefinitionId();
        }
      }
      // Appended in step with cutIds, so equal positions belong together. Repeats are kept: two
      // leaders on one cut give two pairs.
      definitionIds.append(definitionId);
      collected = true;
    }
  }
  return collected;
}

Adesk::Int32 MoShRefLineNodeArray::distinctLeaderCount() const {
  Adesk::Int32 count = 0;
  for (int i = 0; i < nodeCount(); ++i) {
    // Repeats are found only within a node: the same bar and point under two nodes count twice.
    if (nodeAt(i) != nullptr) count += nodeAt(i)->distinctLeaderCount();
  }
  return count;
}
