// Erasing and unerasing by id: the statuses of a null id, a failing open and the erase itself,
// with nothing left open.
#include <gtest/gtest.h>

#include "src/concrete/bar/shapes/ShapesDrawing.h"
#include "concrete/bar/objects/EraseObjects.h"

namespace {

using shapes_test::ShapesDrawing;

class ErasingObjects : public ShapesDrawing {};

TEST_F(ErasingObjects, EraseObjectAnswersTheStepThatDecided) {
  const AcDbObjectId locked = addLayer(L"Locked", /*locked=*/true);
  const AcDbObjectId live = addLine();
  const AcDbObjectId erased = addLine();
  const AcDbObjectId heldElsewhere = addLine();
  const AcDbObjectId onLocked = addLine(locked);
  // Erased up front because the table needs an object that starts out erased.
  ASSERT_EQ(EraseObject(erased, true), Acad::eOk);
  cadhost::db::injectOpenStatus(heldElsewhere, Acad::eWasOpenForWrite);
  struct Case {
    const char* what;
    AcDbObjectId id;
    bool erasing;
    Acad::ErrorStatus expected;
    bool erasedAfter;
  };
  // The order of the rows matters: three of them share one object, which is unerased, erased again
  // and then refused with eWasErased because it is already erased.
  const Case cases[] = {
      {"null id", AcDbObjectId::kNull, true, Acad::eNullObjectId, false},
      {"live object erased", live, true, Acad::eOk, true},
      {"erased object unerased", erased, false, Acad::eOk, false},
      {"live object erased again after its unerase", erased, true, Acad::eOk, true},
      {"erased object erased once more", erased, true, Acad::eWasErased, true},
      {"open for write elsewhere", heldElsewhere, true, Acad::eWasOpenForWrite, false},
      {"on a locked layer", onLocked, true, Acad::eOnLockedLayer, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EraseObject(c.id, c.erasing), c.expected);
    // A null id has no object behind it whose erased state could be checked.
    if (!c.id.isNull()) {
      EXPECT_EQ(c.id.isErased(), c.erasedAfter);
    }
    // Checked after each row, so that a failing path which leaves its object open is reported
    // under that row's name.
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

TEST_F(ErasingObjects, EraseObjectsGoesOnPastFailures) {
  const AcDbObjectId first = addLine();
  const AcDbObjectId refused = addLine();
  const AcDbObjectId last = addLine();
  cadhost::db::injectOpenStatus(refused, Acad::eWasOpenForRead);
  AcDbObjectIdArray ids;
  // The null id and the refused object stand between two good ones, so stopping at the first
  // failure would leave the last line unerased.
  for (const AcDbObjectId& id : {first, AcDbObjectId::kNull, refused, last}) ids.append(id);
  // The answer is eOk although two of the four ids failed. A caller that needs to know which
  // objects were erased has to look at the ids themselves.
  EXPECT_EQ(EraseObjects(ids, true), Acad::eOk);
  EXPECT_TRUE(first.isErased());
  EXPECT_FALSE(refused.isErased());
  EXPECT_TRUE(last.isErased());
  cadhost::db::clearInjectedOpenStatuses();
  // With the injected status gone, the same array is run in the other direction. It still holds
  // the null id and the line that was never erased, and the answer is again eOk.
  EXPECT_EQ(EraseObjects(ids, false), Acad::eOk);
  EXPECT_FALSE(first.isErased());
  EXPECT_FALSE(last.isErased());
}

}  // namespace
