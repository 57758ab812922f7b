// Deep clone within a drawing: owned objects follow their owner, links between copied
// objects are translated while links to objects left behind stay, the map's pairs and
// flags, the in-flux state, where a clone goes by its owner (221), a failed create (6), the
// context and the running selection seen inside the clone, and undo of a copy.
#include "CloneTestSupport.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/clone/AcDbDeepCloneFiler.h"
#include "db/clone/DeepCloneEndHandlers.h"
#include "db/undo/UndoController.h"
#include "ed/EdHost.h"

namespace {

// Tests deep cloning inside one drawing. Most tests build nodes with parts, pass the node ids to
// deepCloneObjects with a map, and then look up each copy in that map to check its fields. The
// owner and failure tests call deepClone on a single object instead, which skips the translation
// step and hands back the result directly. Copies are reached by id and opened only for the check,
// because the fixture fails a test that leaves an object open.
class DeepCloneTest : public CloneTest {
 protected:
  // Two nodes with parts, each linking to the other.
  void addLinkedPair() {
    // Both nodes must exist before either can link to the other, so the links are set in a second
    // step.
    a_ = addNodeWithPart(1, &partA_);
    b_ = addNodeWithPart(2, &partB_);
    with<CloneNode>(a_, AcDb::kForWrite, [&](CloneNode* n) { n->link = b_; });
    with<CloneNode>(b_, AcDb::kForWrite, [&](CloneNode* n) { n->link = a_; });
  }
  // Looks the key up in the map and gives a null id when it has no pair, so callers can test for a
  // missing copy.
  AcDbObjectId cloneOf(const AcDbIdMapping& map, AcDbObjectId key) {
    AcDbIdPair pair(key, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId();
  }

  AcDbObjectId a_, b_, partA_, partB_;
};

TEST_F(DeepCloneTest, OwnedObjectsAndCrossLinksAreTranslated) {
  addLinkedPair();
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(a_);
  ids.append(b_);
  // Only the two nodes are listed; their parts have to come along through ownership. Cloning both
  // in one call is what lets each link be turned to the other copy.
  ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);

  const AcDbObjectId a2 = cloneOf(map, a_), b2 = cloneOf(map, b_);
  const AcDbObjectId partA2 = cloneOf(map, partA_), partB2 = cloneOf(map, partB_);
  for (AcDbObjectId copy : {a2, b2, partA2, partB2}) ASSERT_FALSE(copy.isNull());
  // Two sources and two copies make four.
  EXPECT_EQ(modelSpaceIds().length(), 4) << "the parts are not model space entities";

  with<CloneNode>(a2, AcDb::kForRead, [&](CloneNode* n) {
    EXPECT_EQ(n->value, 1);
    EXPECT_EQ(n->part, partA2);
    EXPECT_EQ(n->link, b2);
    EXPECT_EQ(n->ownerId(), db_->modelSpaceId());
    // The counter is not among the filed fields, so it starts at 0 in the copy and shows exactly
    // one translation pass.
    EXPECT_EQ(n->translations, 1);
    EXPECT_TRUE(n->inFluxAtTranslation);
    EXPECT_TRUE(n->databaseInFluxAtTranslation);
    EXPECT_FALSE(n->isObjectIdsInFlux()) << "translated copies leave the in-flux state";
  });
  with<ClonePart>(partA2, AcDb::kForRead, [&](ClonePart* p) {
    // The part of node 1 was given 1 * 10.
    EXPECT_EQ(p->value, 10);
    EXPECT_EQ(p->back, a2);
    EXPECT_EQ(p->ownerId(), a2);
  });
  with<CloneNode>(a_, AcDb::kForRead, [&](CloneNode* n) {
    EXPECT_EQ(n->part, partA_) << "the source is untouched";
    EXPECT_EQ(n->link, b_);
  });
  // The database was in flux while the copy was translated, as the flag above shows, and must be
  // out of it when the call returns.
  EXPECT_FALSE(db_->isObjectIdsInFlux());
}

TEST_F(DeepCloneTest, MapPairsCarryTheFlags) {
  addLinkedPair();
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(a_);
  // Only a_ is cloned, so the map should hold two pairs: a_ as primary and its part as owned. b_
  // is merely linked to and gets none.
  ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
  AcDbIdPair primary(a_, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(primary));
  EXPECT_TRUE(primary.isCloned());
  EXPECT_TRUE(primary.isPrimary());
  AcDbIdPair owned(partA_, AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(owned));
  EXPECT_TRUE(owned.isCloned());
  EXPECT_FALSE(owned.isPrimary());
  AcDbIdPair missing(b_, AcDbObjectId(), false);
  EXPECT_FALSE(map.compute(missing));
  EXPECT_EQ(map.size(), 2);
  AcDbDatabase* orig = nullptr;
  AcDbDatabase* dest = nullptr;
  EXPECT_EQ(map.origDb(orig), Acad::eOk);
  EXPECT_EQ(map.destDb(dest), Acad::eOk);
  EXPECT_EQ(orig, db_.get());
  EXPECT_EQ(dest, db_.get());

  // A link to an object left behind stays as it was within one drawing.
  with<CloneNode>(map.pairs().at(a_).value(), AcDb::kForRead, [&](CloneNode* n) { EXPECT_EQ(n->link, b_); });

  int walked = 0;
  // A new iterator already stands on the first pair, so start() is not needed here.
  for (AcDbIdMappingIter it(map); !it.done(); it.next()) {
    AcDbIdPair pair;
    EXPECT_TRUE(it.getMap(pair));
    ++walked;
  }
  EXPECT_EQ(walked, 2);
}

// A copy an application holds open for read (opened by its deep-clone end handler, not yet
// closed) is still read into open for write while its ids are translated: the translation
// borrows it and writes it, and nothing is recorded against the host's checks (TearDown).
AcDbObject* gHeldCopy = nullptr;
// Opens the first primary copy it finds and leaves it open on purpose. The handler is passed as a
// plain function, so the object it holds has to go into a global for the test to reach and close.
void holdFirstCopyForRead(AcDbIdMapping& map) {
  AcDbIdMappingIter it(map);
  for (it.start(); !it.done() && gHeldCopy == nullptr; it.next()) {
    AcDbIdPair pair;
    if (it.getMap(pair) && pair.isCloned() && pair.isPrimary()) acdbOpenObject(gHeldCopy, pair.value(), AcDb::kForRead);
  }
}

TEST_F(DeepCloneTest, ACopyHeldOpenForReadIsWrittenByTheTranslation) {
  addLinkedPair();
  cadhost::db::addDeepCloneEndHandler(&holdFirstCopyForRead);
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(a_);
  ids.append(b_);
  // The handler does nothing once this is set, so it has to be null before the clone runs.
  gHeldCopy = nullptr;
  const Acad::ErrorStatus es = db_->deepCloneObjects(ids, db_->modelSpaceId(), map);
  // The handler is removed before any assertion can leave the test; otherwise it would still run
  // in later clones and leave their copies open.
  cadhost::db::removeDeepCloneEndHandler(&holdFirstCopyForRead);
  ASSERT_EQ(es, Acad::eOk);
  ASSERT_NE(gHeldCopy, nullptr);
  EXPECT_TRUE(gHeldCopy->isReadEnabled() && !gHeldCopy->isWriteEnabled()) << "the holder's read open stays as it was";
  // The test has to end the open made by the handler, or the count of open objects in TearDown
  // would fail.
  gHeldCopy->close();
  gHeldCopy = nullptr;

  const AcDbObjectId a2 = cloneOf(map, a_), b2 = cloneOf(map, b_);
  with<CloneNode>(a2, AcDb::kForRead, [&](CloneNode* n) {
    // These ids show that the translation reached the held copy, though its holder had it open
    // only for read.
    EXPECT_EQ(n->link, b2);
    EXPECT_EQ(n->part, cloneOf(map, partA_));
    EXPECT_EQ(n->translations, 1);
  });
  with<CloneNode>(b2, AcDb::kForRead, [&](CloneNode* n) { EXPECT_EQ(n->link, a2); });
}

TEST_F(DeepCloneTest, CloningTwiceIntoOneMapCopiesOnce) {
  const AcDbObjectId a = addNodeWithPart(1);
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(a);
  // The second entry finds its copy already in the map, so model space ends up with one source and
  // one copy.
  ids.append(a);
  ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
  EXPECT_EQ(modelSpaceIds().length(), 2);
}

// One case for the owner test. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct OwnerCase {
  const char* name;
  bool isPrimary;
  Acad::ErrorStatus expected;
};

class CloneOwnerTest : public DeepCloneTest, public ::testing::WithParamInterface<OwnerCase> {};

// A dictionary is neither a block table nor a record: a primary clone is refused with 221;
// otherwise the dictionary's database adds the clone, owned by the dictionary.
TEST_P(CloneOwnerTest, AnyOtherOwnerTakesOnlyNonPrimaryClones) {
  const OwnerCase c = GetParam();
  AcDbObjectId partId;
  const AcDbObjectId node = addNodeWithPart(1, &partId);
  (void)node;
  AcDbDictionary* dictionary = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(dictionary, AcDb::kForWrite), Acad::eOk);
  ClonePart* part = nullptr;
  ASSERT_EQ(acdbOpenObject(part, partId, AcDb::kForRead), Acad::eOk);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  // The part is cloned directly into the dictionary, so the primary flag is the only difference
  // between the two cases.
  EXPECT_EQ(part->deepClone(dictionary, clone, map, c.isPrimary), c.expected);
  if (c.expected == Acad::eOk) {
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->ownerId(), dictionary->objectId());
    EXPECT_EQ(clone->database(), db_.get());
    // No translation follows a direct deepClone, so the copy is still in flux. It also comes back
    // open, and the test has to close it.
    EXPECT_TRUE(clone->isObjectIdsInFlux());
    clone->close();
  } else {
    EXPECT_EQ(clone, nullptr);
    // A refused clone must not leave a pair in the map, or a later lookup would take it for a
    // copy.
    EXPECT_EQ(map.size(), 0);
  }
  part->close();
  dictionary->close();
}

INSTANTIATE_TEST_SUITE_P(Owners, CloneOwnerTest,
                         ::testing::Values(OwnerCase{"Primary", true, Acad::eInvalidOwnerObject},
                                           OwnerCase{"NotPrimary", false, Acad::eOk}),
                         [](const ::testing::TestParamInfo<OwnerCase>& info) { return info.param.name; });

TEST_F(DeepCloneTest, AClassThatCannotBeMadeAnswersOutOfMemory) {
  // Built with new, because creating it through its class gives null. It is still open after being
  // added, so it is used through this pointer and closed at the end.
  auto* never = new NeverMade();
  AcDbObjectId id;
  ASSERT_EQ(db_->addAcDbObject(id, never), Acad::eOk);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbIdMapping map;
  AcDbObject* clone = nullptr;
  EXPECT_EQ(never->deepClone(space, clone, map), Acad::eOutOfMemory);
  EXPECT_EQ(clone, nullptr);
  space->close();
  never->close();
}

TEST_F(DeepCloneTest, TheFilerReportsOwnedObjectsInOrder) {
  const AcDbObjectId a = addNodeWithPart(1);
  const AcDbObjectId b = addNodeWithPart(2);
  AcDbDeepCloneFiler filer;
  EXPECT_EQ(filer.filerType(), AcDb::kDeepCloneFiler);
  filer.writeHardPointerId(a);  // a pointer is not ownership
  // Both kinds of ownership are reported, in the order they were first written: b and then a. The
  // null id is skipped, and the second write of b adds nothing.
  filer.writeSoftOwnershipId(b);
  filer.writeHardOwnershipId(AcDbObjectId());
  filer.writeHardOwnershipId(a);
  filer.writeHardOwnershipId(b);  // reported once
  AcDbObjectId id;
  ASSERT_TRUE(filer.getNextOwnedObject(id));
  EXPECT_EQ(id, b);
  ASSERT_TRUE(filer.getNextOwnedObject(id));
  EXPECT_EQ(id, a);
  EXPECT_FALSE(filer.moreOwnedObjects());
  EXPECT_FALSE(filer.getNextOwnedObject(id));
  EXPECT_EQ(AcDbWblockCloneFiler().filerType(), AcDb::kWblockCloneFiler);
}

TEST_F(DeepCloneTest, TheContextAndTheRunningSelectionAreReadableInsideTheClone) {
  auto* spy = new SelectionSpy();
  const AcDbObjectId id = append(spy);
  const AcDbObjectId other = addNodeWithPart(1);
  AcDbObjectIdArray selection;
  selection.append(id);
  // Two objects are selected but only one is cloned below, so a length of 2 shows that the spy saw
  // the command's selection and not the list of ids.
  selection.append(other);
  for (AcDb::DeepCloneType context : {AcDb::kDcCopy, AcDb::kDcExplode, AcDb::kDcInsert}) {
    // The command scope and the map are new in each round, so every context is tested with a
    // selection of its own.
    cadhost::ed::CommandScope command(L"COPY", selection);
    AcDbIdMapping map(context);
    AcDbObjectIdArray ids;
    ids.append(id);
    ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
    // The source is opened here, not the copy, because the spy records on the object being cloned.
    with<SelectionSpy>(id, AcDb::kForRead, [&](SelectionSpy* s) {
      EXPECT_EQ(s->seenContext, static_cast<int>(context));
      ASSERT_EQ(s->seenSelection.length(), 2);
      EXPECT_EQ(s->seenSelection[1], other);
    });
  }
}

TEST_F(DeepCloneTest, ACopyInAnUndoGroupIsUndone) {
  const AcDbObjectId a = addNodeWithPart(1);
  // The group begins after the node was added, so undoing it takes back the copy and leaves the
  // source.
  db_->undoController().beginGroup();
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(a);
  ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
  db_->undoController().endGroup();
  ASSERT_EQ(modelSpaceIds().length(), 2);
  EXPECT_EQ(db_->undoController().undoGroups(1), 1);
  EXPECT_EQ(modelSpaceIds().length(), 1);
  // Undo erases the copy but its id stays usable, so the map can still be asked about it.
  EXPECT_TRUE(map.pairs().at(a).value().isErased());
}

TEST_F(DeepCloneTest, ObjectsOfAnotherDatabaseAreRefused) {
  AcDbDatabase other;
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(addNodeWithPart(1));
  // The ids come from one database and the owner from another, which deep clone does not accept; a
  // null owner below gets a status of its own.
  EXPECT_EQ(db_->deepCloneObjects(ids, other.modelSpaceId(), map), Acad::eInvalidInput);
  EXPECT_EQ(db_->deepCloneObjects(ids, AcDbObjectId(), map), Acad::eNullObjectId);
}

}  // namespace
