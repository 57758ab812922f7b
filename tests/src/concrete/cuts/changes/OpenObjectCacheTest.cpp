// The open-object cache: sequences of opens and closes with how each reached its object, the mode
// the cache holds it in and the object's own state after every step; locked layers unlocked only
// while their entity is held; closeAll; the typed opens. After every sequence nothing is left open
// and every layer is locked as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "concrete/cuts/changes/OpenObjectCache.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/DbHostChecks.h"
#include "rx/AcRxClass.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"

namespace open_object_cache_test {

// An entity that records its closes (for the order of closeAll) and can refuse to become
// writable, as a class whose subOpen refuses writes does.
class ClosingEntity : public AcDbEntity {
 public:
  // Gives the class its own runtime descriptor, which desc() returns and which the opens below
  // pass to ask for this class.
  ACRX_DECLARE_MEMBERS(ClosingEntity);

  // The log is shared by all instances and outlives a test, so whoever checks it must clear it
  // first.
  static std::vector<AcDbObjectId>& closes() {
    static std::vector<AcDbObjectId> log;
    return log;
  }
  bool refuseWrite = false;

 protected:
  // Refuses the write mode alone. Read and notify opens go to the base class, so a refusing entity
  // can still be looked at.
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override {
    return refuseWrite && mode == AcDb::kForWrite ? Acad::eNotOpenForWrite : AcDbEntity::subOpen(mode);
  }
  // The id is noted before the base class handles the close, so the log holds closes in the order
  // in which the host asked for them.
  Acad::ErrorStatus subClose() override {
    closes().push_back(objectId());
    return AcDbEntity::subClose();
  }
};

ACRX_DEFINE_MEMBERS(ClosingEntity);

using cut_links_test::CutLinksTest;
using cut_links_test::Scene;

// Which object a step works on.
enum class Target { kBar, kLockedBar, kRefusingOnLockedLayer, kCut, kNullId };

// Adds to the scene a locked layer with two entities on it: an ordinary bar, which can be written
// once the layer is unlocked, and a closing entity, which refuses writing even then. The helpers
// ask the host and not the cache about open objects and locks, so the cache's own account is
// checked against an independent one.
class OpenObjectCacheTest : public CutLinksTest {
 protected:
  void SetUp() override {
    CutLinksTest::SetUp();
    // The class registry belongs to the process while SetUp runs before each test, so the class is
    // registered by the first test that gets here and found by the later ones.
    if (acrxFindClass(L"ClosingEntity") == nullptr) {
      newAcRxClass(L"ClosingEntity", L"AcDbEntity", 23, 0, 0, [] { return static_cast<AcRxObject*>(new ClosingEntity); },
                   L"CLOSINGENTITY", L"CacheTests");
    }
    // Drops what an earlier test in the same process logged.
    ClosingEntity::closes().clear();
    scene_ = makeScene();
    lockedLayer_ = addLayer(L"Locked");
    lockedBar_ = addPlacedBar(scene_.definition, scene_.formworkCut);
    putOnLayer(lockedBar_, lockedLayer_);
    refusing_ = addClosing(/*refuseWrite=*/true, lockedLayer_);
    // The layer is locked last, after the entities were put on it, so that setting them up does
    // not run into the lock.
    setLocked(lockedLayer_, true);
  }

  AcDbObjectId idOf(Target target) const {
    switch (target) {
      case Target::kBar: return scene_.bar;
      case Target::kLockedBar: return lockedBar_;
      case Target::kRefusingOnLockedLayer: return refusing_;
      case Target::kCut: return scene_.cut;
      case Target::kNullId: return AcDbObjectId::kNull;
    }
    return AcDbObjectId::kNull;
  }

  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbObjectId layer;
    OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForWrite);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    EXPECT_EQ(table->add(layer, record), Acad::eOk);
    // The table took the new record over but left it open, so it still has to be closed here.
    // Otherwise it would count among the open objects that the tests expect to be none.
    record->close();
    return layer;
  }
  static void putOnLayer(AcDbObjectId entity, AcDbObjectId layer) {
    OpenedObject<AcDbEntity> opened(entity, AcDb::kForWrite);
    // A failed assertion ends this helper and not the calling test, which goes on with the entity
    // on its old layer.
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->setLayer(layer), Acad::eOk);
  }
  static void setLocked(AcDbObjectId layer, bool locked) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    ASSERT_TRUE(record);
    record->setIsLocked(locked);
  }
  static bool isLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    // A record that cannot be opened is reported as not locked, so a check that expects the lock
    // fails instead of passing unnoticed.
    return record && record->isLocked();
  }
  // A closing entity on the layer (the database's current one for a null id).
  static AcDbObjectId addClosing(bool refuseWrite, AcDbObjectId layer = AcDbObjectId::kNull) {
    auto* entity = new ClosingEntity();
    // Layer and flag are set while the entity is still outside the database, so neither needs an
    // open that the flag or a lock could refuse.
    if (!layer.isNull()) entity->setLayer(layer);
    entity->refuseWrite = refuseWrite;
    return appendToModelSpace(entity);
  }
  // Whether some open of the object lets it be written, asked through a notify open (always
  // allowed; its close ends only that open).
  static bool writableAtHost(AcDbObjectId id) {
    AcDbObject* object = nullptr;
    // An object that does not open even for notify is reported as not writable.
    if (acdbOpenObject(object, id, AcDb::kForNotify) != Acad::eOk) return false;
    const bool writable = object->isWriteEnabled();
    object->close();
    return writable;
  }
  static bool isOpen(AcDbObjectId id) {
    // Asks the database of the id, so the id must not be null. The sequence test skips this check
    // for its null target.
    const AcDbObjectIdArray open = cadhost::db::openObjects(id.database());
    return open.contains(id);
  }

  Scene scene_;
  AcDbObjectId lockedLayer_;
  // Used to show that a write open gets through by unlocking the layer for as long as the bar is
  // held.
  AcDbObjectId lockedBar_;
  AcDbObjectId refusing_;
};

// One step of a sequence. An open passes the target in the mode and expects the status and the
// answer; a close passes the answer of the open step given (or `how` itself when that is -1). After
// the step: the mode the cache holds the target in (-1: not held), whether the object is open and
// writable at the host, whether the locked layer is locked.
struct Step {
  // A kClose pairs with one earlier open through its answer, while a kCloseAndForget takes no
  // answer and drops the cache's whole hold of the target.
  enum Kind { kOpen, kClose, kCloseAndForget, kElsewhere } kind;
  Target target = Target::kBar;
  AcDb::OpenMode mode = AcDb::kForRead;
  int how = -1;  // kOpen: the answer expected; kClose: the step whose answer is passed, or -1
  Acad::ErrorStatus status = Acad::eOk;
  // Besides a mode or -1, the value -2 skips the check, as for steps in which the cache takes no
  // part.
  int heldMode = -1;
  // Both this and writable describe the object at the host, whoever opened it, and so can differ
  // from what the cache holds.
  bool open = false;
  bool writable = false;
  bool layerLocked = true;
  std::function<void(AcDbObjectId)> elsewhere = nullptr;  // kElsewhere: what another opener does
};

Step Open(Target target, AcDb::OpenMode mode, Acad::ErrorStatus status, int how, int heldMode, bool writable,
          bool layerLocked = true) {
  // The object is expected open exactly when the cache is expected to hold it, read mode being 0
  // and so counted as held. A refused open passes -1 and thereby expects a closed object.
  Step step{Step::kOpen, target, mode, how, status, heldMode, heldMode >= 0, writable, layerLocked};
  return step;
}
Step Close(Target target, int ofStep, int heldMode, bool open, bool writable, bool layerLocked = true,
           Acad::ErrorStatus status = Acad::eOk) {
  // The step number goes into the field that holds the expected answer in an open step, and the
  // mode is not used. Open is given apart from the held mode, because another opener can keep the
  // object open after the cache has let it go.
  return Step{Step::kClose, target, AcDb::kForRead, ofStep, status, heldMode, open, writable, layerLocked};
}
Step Elsewhere(Target target, std::function<void(AcDbObjectId)> action, bool open, bool writable) {
  Step step{Step::kElsewhere, target};
  step.elsewhere = std::move(action);
  step.heldMode = -2;  // not checked
  step.open = open;
  step.writable = writable;
  return step;
}

// What another opener does: holds the object for write (through a notify open, so that the
// cache's read open stays), lets it go again.
AcDbObject*& HeldElsewhere() {
  // Carries the object from the step that takes hold of it to the later step that lets it go.
  // There is room for one, so a sequence must release it before it takes another.
  static AcDbObject* object = nullptr;
  return object;
}
void WriteElsewhereThroughNotify(AcDbObjectId id) {
  ASSERT_EQ(acdbOpenObject(HeldElsewhere(), id, AcDb::kForNotify), Acad::eOk);
  // Starts true so that the false expected below must have come from the upgrade, telling that
  // nobody was writing the object before.
  Adesk::Boolean was = Adesk::kTrue;
  ASSERT_EQ(HeldElsewhere()->upgradeFromNotify(was), Acad::eOk);
  EXPECT_FALSE(was);
}
void ReleaseNotifyWrite(AcDbObjectId) {
  // Passes back the false that the upgrade answered, which ends the write access. The close after
  // it then ends the notify open itself.
  EXPECT_EQ(HeldElsewhere()->downgradeToNotify(Adesk::kFalse), Acad::eOk);
  EXPECT_EQ(HeldElsewhere()->close(), Acad::eOk);
  HeldElsewhere() = nullptr;
}
// A plain write open needs the object free of other readers and writers, so the sequence that uses
// it does so as its first step.
void WriteElsewhere(AcDbObjectId id) { ASSERT_EQ(acdbOpenObject(HeldElsewhere(), id, AcDb::kForWrite), Acad::eOk); }
void CloseElsewhere(AcDbObjectId) {
  EXPECT_EQ(HeldElsewhere()->close(), Acad::eOk);
  HeldElsewhere() = nullptr;
}

TEST_F(OpenObjectCacheTest, SequencesOfOpensAndClosesPairUpAndLeaveEveryObjectAndLockAsBefore) {
  using T = Target;
  constexpr int kRead = AcDb::kForRead, kWrite = AcDb::kForWrite, kNotify = AcDb::kForNotify;
  constexpr int kFirst = OpenObjectCache::kFirstOpen, kReused = OpenObjectCache::kReused;
  struct Case {
    const char* label;
    std::vector<Step> steps;
  };
  // Each close names the step whose answer it gives back. In the read, write, close sequence,
  // steps 0 to 2 answer first open, upgraded and reused. Closing with the answer of step 2 changes
  // nothing, that of step 1 takes the object from write back to read, and that of step 0 closes
  // it. Steps by another opener count in the numbering too.
  const Case cases[] = {
      {"read twice: one object, closed once at the outer close",
       {Open(T::kBar, AcDb::kForRead, Acad::eOk, kFirst, kRead, false),
        Open(T::kBar, AcDb::kForRead, Acad::eOk, kReused, kRead, false),
        Close(T::kBar, 1, kRead, /*open=*/true, false), Close(T::kBar, 0, -1, /*open=*/false, false)}},
      {"read, write, close: the inner write downgraded, the outer read closes",
       {Open(T::kBar, AcDb::kForRead, Acad::eOk, kFirst, kRead, false),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, OpenObjectCache::kUpgraded, kWrite, true),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, kReused, kWrite, true),
        Close(T::kBar, 2, kWrite, true, true), Close(T::kBar, 1, kRead, true, false),
        Close(T::kBar, 0, -1, false, false)}},
      {"an upgrade answering that the object is written elsewhere counts as one (4)",
       {Open(T::kBar, AcDb::kForRead, Acad::eOk, kFirst, kRead, false),
        Elsewhere(T::kBar, WriteElsewhereThroughNotify, true, true),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, OpenObjectCache::kUpgradedWhileWritten, kWrite, true),
        Close(T::kBar, 2, kRead, true, /*writable=*/true), Elsewhere(T::kBar, ReleaseNotifyWrite, true, false),
        Close(T::kBar, 0, -1, false, false)}},
      {"a notify hold upgraded (5) and downgraded to notify again",
       {Open(T::kBar, AcDb::kForNotify, Acad::eOk, kFirst, kNotify, false),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, OpenObjectCache::kUpgradedFromNotify, kWrite, true),
        Close(T::kBar, 1, kNotify, true, false), Close(T::kBar, 0, -1, false, false)}},
      {"a notify hold of an object written elsewhere: its was-writable word given back",
       {Elsewhere(T::kBar, WriteElsewhere, true, true),
        Open(T::kBar, AcDb::kForNotify, Acad::eOk, kFirst, kNotify, true),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, OpenObjectCache::kUpgradedFromNotify, kWrite, true),
        Close(T::kBar, 2, kNotify, true, /*writable=*/true), Close(T::kBar, 1, -1, true, true),
        Elsewhere(T::kBar, CloseElsewhere, false, false)}},
      {"a locked layer unlocked until the outermost close",
       {Open(T::kLockedBar, AcDb::kForWrite, Acad::eOk, kFirst, kWrite, true, /*layerLocked=*/false),
        Open(T::kLockedBar, AcDb::kForRead, Acad::eOk, kReused, kWrite, true, false),
        Open(T::kLockedBar, AcDb::kForWrite, Acad::eOk, kReused, kWrite, true, false),
        Close(T::kLockedBar, 2, kWrite, true, true, false), Close(T::kLockedBar, 1, kWrite, true, true, false),
        Close(T::kLockedBar, 0, -1, false, false, /*layerLocked=*/true)}},
      {"an entity on a locked layer that stays unwritable: 87, its layer locked again",
       {Open(T::kRefusingOnLockedLayer, AcDb::kForWrite, Acad::eOnLockedLayer, 0, -1, false)}},
      {"a read of an entity on a locked layer leaves the layer alone",
       {Open(T::kLockedBar, AcDb::kForRead, Acad::eOk, kFirst, kRead, false),
        Close(T::kLockedBar, 0, -1, false, false)}},
      {"an id that is not valid: 3", {Open(T::kNullId, AcDb::kForRead, Acad::eInvalidInput, 0, -1, false)}},
      {"a close of an id never opened: 22",
       {Close(T::kCut, -1, -1, false, false, true, Acad::eKeyNotFound),
        Step{Step::kCloseAndForget, T::kCut, AcDb::kForRead, -1, Acad::eKeyNotFound, -1, false, false, true}}},
      {"closeAndForget gives a notify upgrade back before it closes",
       {Open(T::kBar, AcDb::kForNotify, Acad::eOk, kFirst, kNotify, false),
        Open(T::kBar, AcDb::kForWrite, Acad::eOk, OpenObjectCache::kUpgradedFromNotify, kWrite, true),
        Step{Step::kCloseAndForget, T::kBar, AcDb::kForRead, -1, Acad::eOk, -1, false, false, true}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenObjectCache cache;
    // Gets one entry per step, -1 for those that are not opens, so that a step's number is also
    // its index here.
    std::vector<int> answers;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      SCOPED_TRACE("step " + std::to_string(i));
      const AcDbObjectId id = idOf(step.target);
      int how = -1;
      switch (step.kind) {
        case Step::kOpen: {
          // Starts null for each open, so a refused open that leaves it alone passes the check
          // that no object was handed out.
          AcDbObject* object = nullptr;
          EXPECT_EQ(cache.open(object, nullptr, id, step.mode, how, /*openErased=*/false), step.status);
          EXPECT_EQ(how, step.how);
          EXPECT_EQ(object != nullptr, step.status == Acad::eOk);
          if (object != nullptr && cache.entry(id) != nullptr) {
            // An inner open must hand out the very object that the cache already holds, not
            // another one.
            EXPECT_EQ(object, cache.entry(id)->object);
          }
          break;
        }
        case Step::kClose:
          // A number from 0 up is looked up among the answers of earlier steps, so it must be
          // smaller than the current step's own number. The -1 is passed on as it is, for closes
          // of an id that was never opened.
          EXPECT_EQ(cache.close(id, step.how >= 0 ? answers[static_cast<std::size_t>(step.how)] : step.how),
                    step.status);
          break;
        case Step::kCloseAndForget:
          EXPECT_EQ(cache.closeAndForget(id), step.status);
          break;
        case Step::kElsewhere:
          step.elsewhere(id);
          break;
      }
      answers.push_back(how);
      if (step.heldMode != -2) {
        // Null stands for not held and is turned into -1, so one comparison covers both the mode
        // and the absence of an entry.
        const OpenObjectEntry* entry = id.isNull() ? nullptr : cache.entry(id);
        EXPECT_EQ(entry != nullptr ? entry->mode : -1, step.heldMode) << "the mode the cache holds";
      }
      // A null id has no database to ask about open objects.
      if (!id.isNull()) {
        EXPECT_EQ(isOpen(id), step.open) << "open at the host";
        EXPECT_EQ(writableAtHost(id), step.writable) << "writable at the host";
      }
      // Asked after each step, also those on objects of other layers, so a layer unlocked without
      // need or locked again too early shows at the step that did it.
      EXPECT_EQ(isLocked(lockedLayer_), step.layerLocked) << "the layer's lock";
    }
    // Checked while the cache still exists, so the closes of the sequence must have done the work
    // and not the cache's destructor.
    EXPECT_EQ(cache.openCount(), 0);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "nothing left open";
    EXPECT_TRUE(isLocked(lockedLayer_)) << "the layer locked as before";
  }
}

TEST_F(OpenObjectCacheTest, AnotherClassIsRefusedWhetherTheObjectIsHeldOrNot) {
  OpenObjectCache cache;
  MoRcBarCut* cut = nullptr;
  int how = -1;
  // The bar is not held yet, so the refusal has to undo whatever open was needed to find out its
  // class: nothing may stay held or open.
  EXPECT_EQ(cache.openBarCut(cut, scene_.bar, AcDb::kForRead, how), Acad::eNotThatKindOfClass);
  EXPECT_EQ(cut, nullptr);
  EXPECT_EQ(cache.openCount(), 0);
  EXPECT_FALSE(isOpen(scene_.bar));

  MoRcBarReference* bar = nullptr;
  int first = -1;
  ASSERT_EQ(cache.openBarReference(bar, scene_.bar, AcDb::kForRead, first), Acad::eOk);
  // The bar is now held for read and asked for write as a cut. The refusal must leave that hold as
  // it was, still in read mode.
  EXPECT_EQ(cache.openBarCut(cut, scene_.bar, AcDb::kForWrite, how), Acad::eNotThatKindOfClass);
  EXPECT_EQ(cut, nullptr);
  EXPECT_EQ(how, OpenObjectCache::kReused) << "nothing to undo";
  EXPECT_EQ(cache.entry(scene_.bar)->mode, AcDb::kForRead) << "not upgraded for another class";
  // One close is enough, since the refused open added nothing that needs its own.
  EXPECT_EQ(cache.close(scene_.bar, first), Acad::eOk);
  EXPECT_FALSE(isOpen(scene_.bar));
}

TEST_F(OpenObjectCacheTest, CloseAllClosesInFirstOpenOrderGivingBackUpgradesAndLocks) {
  // Made in the order first, second, third but opened as third, first, second, so that the close
  // order shows which of the two closeAll follows.
  const AcDbObjectId first = addClosing(false);
  const AcDbObjectId second = addClosing(false, lockedLayer_);
  const AcDbObjectId third = addClosing(false);
  // Drops the closes that making the entities may have logged.
  ClosingEntity::closes().clear();
  {
    OpenObjectCache cache;
    cache.closeAll();  // an empty cache: nothing
    AcDbObject* object = nullptr;
    int how = -1;
    ASSERT_EQ(cache.open(object, ClosingEntity::desc(), third, AcDb::kForNotify, how), Acad::eOk);
    ASSERT_EQ(cache.open(object, ClosingEntity::desc(), first, AcDb::kForRead, how), Acad::eOk);
    ASSERT_EQ(cache.open(object, ClosingEntity::desc(), second, AcDb::kForWrite, how), Acad::eOk);
    // The write open of second, which lies on the locked layer, has unlocked it, so closeAll has a
    // lock to give back.
    EXPECT_FALSE(isLocked(lockedLayer_));
    // Inner opens left unpaired: an upgrade of the read and one of the notify hold.
    ASSERT_EQ(cache.open(object, nullptr, first, AcDb::kForWrite, how), Acad::eOk);
    EXPECT_EQ(how, OpenObjectCache::kUpgraded);
    ASSERT_EQ(cache.open(object, nullptr, third, AcDb::kForWrite, how), Acad::eOk);
    EXPECT_EQ(how, OpenObjectCache::kUpgradedFromNotify);

    cache.closeAll();
    // Each entity is logged once although first and third were opened twice: the inner opens were
    // upgrades of a hold already there, and are given back without a close. Those upgrades do not
    // change the places that the first opens gave.
    EXPECT_EQ(ClosingEntity::closes(), (std::vector<AcDbObjectId>{third, first, second}));
    EXPECT_EQ(cache.openCount(), 0);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
    EXPECT_TRUE(isLocked(lockedLayer_));
    EXPECT_TRUE(cadhost::db::violations().empty()) << "every close and downgrade as the host allows";

    // The cache going closes what is still held, as closeAll does.
    ASSERT_EQ(cache.open(object, nullptr, second, AcDb::kForWrite, how), Acad::eOk);
    // Opened in the reverse of the order before, second now ahead of first, so the expected log
    // differs from the last one.
    ASSERT_EQ(cache.open(object, nullptr, first, AcDb::kForRead, how), Acad::eOk);
    // From here to the check after the block nothing runs but the cache's destructor, so the
    // logged closes are its own.
    ClosingEntity::closes().clear();
  }
  // The destructor follows the order of the first opens too and locks the layer of second again.
  EXPECT_EQ(ClosingEntity::closes(), (std::vector<AcDbObjectId>{second, first}));
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  EXPECT_TRUE(isLocked(lockedLayer_));
}

// A typed open of the cache, answering whether it handed an object out.
using Opener = std::function<Acad::ErrorStatus(OpenObjectCache&, AcDbObjectId, AcDb::OpenMode, int&, bool&)>;
// Wraps one typed open in a common signature. T is deduced from the pointer parameter of the
// member function, and the typed pointer stays inside the wrapper, which passes on just whether it
// was set. This lets opens of different classes stand in one table.
template <class T>
Opener Typed(Acad::ErrorStatus (OpenObjectCache::*open)(T*&, AcDbObjectId, AcDb::OpenMode, int&, bool)) {
  return [open](OpenObjectCache& cache, AcDbObjectId id, AcDb::OpenMode mode, int& how, bool& handedOut) {
    T* object = nullptr;
    const Acad::ErrorStatus es = (cache.*open)(object, id, mode, how, /*openErased=*/false);
    handedOut = object != nullptr;
    return es;
  };
}

TEST_F(OpenObjectCacheTest, TypedOpensTakeTheirClassAndLabelsTheirAnnotationKind) {
  // Labels of derived classes: a typed open takes them as an open that tests the class would.
  const AcDbObjectId arcDescription = appendToModelSpace(new MoShBarArcDescription());
  // The arc classes are there to show that a typed open accepts a derived class, while a dimension
  // is still refused as a description.
  const AcDbObjectId arcDimension = appendToModelSpace(new MoShBarArcDimension());
  struct Case {
    const char* label;
    Opener opener;
    AcDbObjectId id;
    Acad::ErrorStatus status;
  };
  const Case cases[] = {
      {"bar reference", Typed(&OpenObjectCache::openBarReference), scene_.bar, Acad::eOk},
      {"bar cut", Typed(&OpenObjectCache::openBarCut), scene_.cut, Acad::eOk},
      {"formwork cut", Typed(&OpenObjectCache::openFormworkCut), scene_.formworkCut, Acad::eOk},
      {"bar definition", Typed(&OpenObjectCache::openBarDefinition), scene_.definition, Acad::eOk},
      {"any object", Typed(&OpenObjectCache::openObject), scene_.definition, Acad::eOk},
      {"entity of the product line", Typed(&OpenObjectCache::openEntity), scene_.description, Acad::eOk},
      {"a definition taken for an entity", Typed(&OpenObjectCache::openEntity), scene_.definition,
       Acad::eNotThatKindOfClass},
      {"cut view", Typed(&OpenObjectCache::openCutView), scene_.view, Acad::eOk},
      {"a bar taken for a cut view", Typed(&OpenObjectCache::openCutView), scene_.bar, Acad::eNotThatKindOfClass},
      {"bar description", Typed(&OpenObjectCache::openBarDescription), scene_.description, Acad::eOk},
      {"a dimension taken for a description", Typed(&OpenObjectCache::openBarDescription), scene_.dimension,
       Acad::eNotThatKindOfClass},
      {"a bar taken for a description", Typed(&OpenObjectCache::openBarDescription), scene_.bar,
       Acad::eNotThatKindOfClass},
      {"bar-row dimension", Typed(&OpenObjectCache::openBarRowDimension), scene_.dimension, Acad::eOk},
      {"an arc description", Typed(&OpenObjectCache::openBarDescription), arcDescription, Acad::eOk},
      {"an arc dimension", Typed(&OpenObjectCache::openBarRowDimension), arcDimension, Acad::eOk},
      {"an arc dimension taken for a description", Typed(&OpenObjectCache::openBarDescription), arcDimension,
       Acad::eNotThatKindOfClass},
      {"a description taken for a dimension", Typed(&OpenObjectCache::openBarRowDimension), scene_.description,
       Acad::eNotThatKindOfClass},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Opened first by the typed open, then inside a read hold of the cache (a write asked).
    {
      OpenObjectCache cache;
      int how = -1;
      bool handedOut = true;
      // A fresh cache, so a matching class must come back as a first open and a wrong one must
      // leave no trace.
      EXPECT_EQ(c.opener(cache, c.id, AcDb::kForRead, how, handedOut), c.status);
      EXPECT_EQ(handedOut, c.status == Acad::eOk);
      if (c.status == Acad::eOk) {
        EXPECT_EQ(how, OpenObjectCache::kFirstOpen);
        // Closed here for an accepted open alone. After a refusal the count below must already be
        // 0 without a close.
        EXPECT_EQ(cache.close(c.id, how), Acad::eOk);
      }
      EXPECT_EQ(cache.openCount(), 0) << "a refused open undone";
      EXPECT_FALSE(isOpen(c.id));
    }
    {
      OpenObjectCache cache;
      AcDbObject* object = nullptr;
      int outer = -1;
      // An untyped read hold that accepts each of the classes in the table, so the typed open that
      // follows always meets an object already held.
      ASSERT_EQ(cache.openObject(object, c.id, AcDb::kForRead, outer), Acad::eOk);
      int how = -1;
      bool handedOut = true;
      // Asks for write on top of the read hold: a matching class upgrades it, a wrong one must end
      // with the hold back in read mode.
      EXPECT_EQ(c.opener(cache, c.id, AcDb::kForWrite, how, handedOut), c.status);
      EXPECT_EQ(handedOut, c.status == Acad::eOk);
      EXPECT_EQ(cache.entry(c.id)->mode, c.status == Acad::eOk ? AcDb::kForWrite : AcDb::kForRead)
          << "a refused open's upgrade undone";
      // Asked of the object from the outer open, because the upgrade acts on that same object.
      EXPECT_EQ(object->isWriteEnabled(), c.status == Acad::eOk);
      // The same call fits both outcomes: after an accepted open the answer stands for an upgrade
      // and the close returns the object to read, after a refused one there is nothing to undo and
      // the read hold stays.
      EXPECT_EQ(cache.close(c.id, how), Acad::eOk);
      EXPECT_FALSE(object->isWriteEnabled());
      // The outer answer ends the hold, after which the host must no longer list the object as
      // open.
      EXPECT_EQ(cache.close(c.id, outer), Acad::eOk);
      EXPECT_FALSE(isOpen(c.id));
    }
  }
}

}  // namespace open_object_cache_test
