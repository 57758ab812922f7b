// The persistent-reactor list of an object: ids added once and in order, enumerated through
// the reactor entries, removed one by one, and changed only through a write open.
#include <algorithm>
#include <vector>

#include "DbTestSupport.h"
#include "db/DbHostChecks.h"

namespace {

using PersistentReactors = DbTest;

// The reactor ids of the object, through its reactor entries.
AcDbObjectIdArray reactorIds(AcDbObjectId id) {
  // An empty result means either that the open failed or that the object has no list; the caller
  // cannot tell the two apart.
  AcDbObjectIdArray ids;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return ids;
  if (const AcDbVoidPtrArray* entries = object->reactors()) {
    for (void* entry : *entries) {
      // An entry is an untyped pointer that can stand for a transient reactor or for a persistent
      // one's id, so its kind is checked before the id is taken from it.
      EXPECT_TRUE(acdbIsPersistentReactor(entry));
      ids.append(acdbPersistentReactorObjectId(entry));
    }
  }
  // The ids are copied out before this, since the entries belong to the object and are read only
  // while it is open.
  object->close();
  return ids;
}

TEST_F(PersistentReactors, IdsAreListedOnceInOrderAndRemovedOneByOne) {
  const AcDbObjectId entity = addEntity();
  const AcDbObjectId first = addEntity();
  const AcDbObjectId second = addEntity();
  EXPECT_TRUE(reactorIds(entity).isEmpty()) << "no list until a reactor is added";
  struct Step {
    const char* label;
    bool add;
    AcDbObjectId id;
    Acad::ErrorStatus status;
    std::vector<AcDbObjectId> after;
  };
  // The steps build on each other, so their order matters: each "after" is the list left by all
  // steps so far. Adding an id twice answers eOk without a second entry, while removing an absent
  // one answers eInvalidInput.
  const Step steps[] = {
      {"add the first", true, first, Acad::eOk, {first}},
      {"add the second", true, second, Acad::eOk, {first, second}},
      {"add the first again", true, first, Acad::eOk, {first, second}},
      {"add the null id", true, AcDbObjectId::kNull, Acad::eNullObjectId, {first, second}},
      {"remove the first", false, first, Acad::eOk, {second}},
      {"remove it again", false, first, Acad::eInvalidInput, {second}},
      {"remove the second", false, second, Acad::eOk, {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    AcDbObject* object = nullptr;
    // The object is opened anew for each step and closed before reactorIds runs, because a read
    // open is refused while a write open lasts.
    ASSERT_EQ(acdbOpenObject(object, entity, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(step.add ? object->addPersistentReactor(step.id) : object->removePersistentReactor(step.id), step.status);
    // Only the first id is asked for: after "remove the first" the list is {second}, so false is
    // expected.
    EXPECT_EQ(object->hasPersistentReactor(first), std::find(step.after.begin(), step.after.end(), first) != step.after.end());
    object->close();
    AcDbObjectIdArray expected;
    for (const AcDbObjectId& id : step.after) expected.append(id);
    // The arrays are compared element by element, so the order is checked as well as the
    // membership.
    EXPECT_EQ(reactorIds(entity), expected);
  }
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, entity, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->reactors(), nullptr) << "an emptied list is no list";
  object->close();
}

TEST_F(PersistentReactors, ChangingTheListNeedsAWriteOpen) {
  const AcDbObjectId entity = addEntity();
  const AcDbObjectId reactor = addEntity();
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, entity, AcDb::kForRead), Acad::eOk);
  // Cleared just before the call, so the single violation counted below is the one it causes.
  cadhost::db::clearViolations();
  object->addPersistentReactor(reactor);
  object->close();
  ASSERT_EQ(cadhost::db::violations().size(), 1u);
  EXPECT_EQ(cadhost::db::violations()[0].kind, cadhost::db::Violation::Kind::kWriteNotEnabled);
  // The violation was provoked on purpose, so it is taken off the record again.
  cadhost::db::clearViolations();
}

}  // namespace
