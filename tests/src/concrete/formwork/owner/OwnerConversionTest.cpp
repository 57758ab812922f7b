// Picked platform entities becoming private entities: which classes convert, what happens to
// the sources' and the new entities' extended data, erasing the sources, and the layer locks
// that live with the owner.
#include <functional>

#include "OwnerTestSupport.h"
#include "base/AcDbResbuf.h"
#include "common/geometry/LayerLocks.h"
#include "concrete/formwork/RemoveAllXData.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "concrete/formwork/RecordedSelection.h"
#include "db/AcDbRegAppTable.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"

namespace {

using owner_test::OwnerTest;

// Hands drawing entities to a MoRcOwner by id and checks both sides afterwards: the private
// entities the owner then holds, and the source, reopened through its id. SetUp registers the
// application name under which addXData builds its chains, and hasXData shows whether such data is
// still there. Other tests cover copying private entities out, stripping extended data, the layer
// lock functions and reading the selection of a running command.
class OwnerConversion : public OwnerTest {
 protected:
  // The base class has to set up the drawing before the name is registered, and setXData refuses a
  // chain whose application is not registered.
  void SetUp() override {
    OwnerTest::SetUp();
    acdbRegApp(kApplication);
  }
  // Gives the entity some extended data.
  static void addXData(AcDbEntity* entity) {
    // Pairs of group code and value, ended by 0; the application name (1001) has to lead. The
    // entity keeps its own copy, so the chain is released here.
    resbuf* chain = acutBuildList(1001, kApplication, 1000, L"kept by the source", 0);
    EXPECT_EQ(entity->setXData(chain), Acad::eOk);
    acutRelRb(chain);
  }
  // Without an application name, xData() returns the data of every application, in a chain the
  // caller has to release.
  static bool hasXData(const AcDbEntity* entity) {
    resbuf* chain = entity->xData();
    acutRelRb(chain);
    return chain != nullptr;
  }
  static constexpr const ACHAR* kApplication = L"OWNERTEST";
};

TEST_F(OwnerConversion, PickedEntitiesBecomePrivateEntitiesByClass) {
  using Maker = std::function<AcDbEntity*()>;
  const struct {
    const char* name;
    Maker make;
    bool erase;
    const ACHAR* convertedClass;  // null: nothing appended
    // False for classes converted into a MoSh entity, even when the source stays in the drawing:
    // the first case has erase false and still expects the line to lose its data. The copied
    // spline and the unconverted classes keep theirs.
    bool sourceKeepsXData;
  } cases[] = {
      {"a line with extended data, kept", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)); },
       false, L"MoShLine", false},
      {"an arc", [] { return new AcDbArc(AcGePoint3d(0, 0, 0), 2.0, 0.0, 1.0); }, false, L"MoShArc", false},
      {"a polyline",
       [] {
         auto* polyline = new AcDbPolyline();
         polyline->addVertexAt(0, AcGePoint2d(0, 0));
         polyline->addVertexAt(1, AcGePoint2d(3, 4));
         return polyline;
       },
       false, L"MoShPolyline", false},
      {"a spline is copied and left as it is",
       [] {
         AcGePoint3dArray fit;
         fit.append(AcGePoint3d(0, 0, 0));
         fit.append(AcGePoint3d(1, 2, 0));
         fit.append(AcGePoint3d(3, 1, 0));
         return new AcDbSpline(fit);
       },
       false, L"AcDbSpline", true},
      {"a text is not converted", [] { return new AcDbText(); }, false, nullptr, true},
      {"a text is not converted but still erased", [] { return new AcDbText(); }, true, nullptr, true},
      {"a point is not converted", [] { return new AcDbPoint(); }, true, nullptr, true},
      {"a line converted and erased", [] { return new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0)); }, true,
       L"MoShLine", false},
  };
  for (const auto& c : cases) {
    AcDbEntity* source = c.make();
    addXData(source);
    const AcDbObjectId sourceId = appendToModelSpace(source);
    // The owner has to be in the drawing as well, since one outside it answers eNotApplicable.
    const AcDbObjectId ownerId = appendToModelSpace(new MoRcOwner());
    {
      MoRcOwner* owner = nullptr;
      ASSERT_EQ(acdbOpenObject(owner, ownerId, AcDb::kForWrite), Acad::eOk) << c.name;
      AcDbObjectIdArray ids;
      ids.append(sourceId);
      ids.append(AcDbObjectId());  // cannot be opened: skipped
      EXPECT_EQ(owner->appendEntities(ids, c.erase), Acad::eOk) << c.name;
      if (c.convertedClass == nullptr) {
        EXPECT_EQ(owner->entityCount(), 0) << c.name;
      } else {
        ASSERT_EQ(owner->entityCount(), 1) << c.name;
        EXPECT_STREQ(owner->entityAt(0)->isA()->name(), c.convertedClass) << c.name;
        EXPECT_FALSE(hasXData(owner->entityAt(0))) << c.name << ": the private entity keeps no extended data";
      }
      owner->close();
    }
    AcDbEntity* after = nullptr;
    // An erased source opens only with openErased set; its erased flag and extended data are
    // checked after erasing too.
    ASSERT_EQ(acdbOpenAcDbEntity(after, sourceId, AcDb::kForRead, /*openErased=*/true), Acad::eOk) << c.name;
    EXPECT_EQ(after->isErased(), c.erase) << c.name;
    EXPECT_EQ(hasXData(after), c.sourceKeepsXData) << c.name;
    after->close();
  }
}

TEST_F(OwnerConversion, AnOwnerOutsideTheDrawingConvertsNothing) {
  const AcDbObjectId lineId = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  MoRcOwner owner;
  AcDbObjectIdArray ids;
  ids.append(lineId);
  // The refusal has to come before any erasing: erase is true here, yet the line must survive.
  EXPECT_EQ(owner.appendEntities(ids, true), Acad::eNotApplicable);
  EXPECT_EQ(owner.entityCount(), 0);
  AcDbEntity* line = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(line, lineId, AcDb::kForRead), Acad::eOk) << "not erased";
  if (line != nullptr) line->close();
}

TEST_F(OwnerConversion, CopiesOfThePrivateEntitiesBelongToTheCaller) {
  MoRcOwner owner;
  owner.appendPrivateEntity(std::make_unique<MoShLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0)));
  AcDbVoidPtrArray copies;
  owner.copyEntities(copies);
  ASSERT_EQ(copies.length(), 1);
  // The array holds bare pointers and frees nothing, so the unique_ptr takes over the copy. Were
  // it the owner's own entity, it would be deleted twice, which is why the pointers are compared
  // next.
  const std::unique_ptr<AcDbEntity> copy(static_cast<AcDbEntity*>(copies[0]));
  EXPECT_NE(copy.get(), owner.entityAt(0));
  EXPECT_EQ(static_cast<MoShLine*>(copy.get())->endPoint(), AcGePoint3d(2, 0, 0));
}

TEST_F(OwnerConversion, RemovingAllExtendedDataLeavesAnEntityWithoutAnyAsItIs) {
  AcDbLine withData(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  addXData(&withData);
  RemoveAllXData(&withData);
  EXPECT_FALSE(hasXData(&withData));
  AcDbLine without(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  RemoveAllXData(&without);
  EXPECT_FALSE(hasXData(&without));
}

TEST_F(OwnerConversion, UnlockingAndLockingOneLayer) {
  const AcDbObjectId unlocked = addLayer(L"Open");
  const AcDbObjectId locked = addLayer(L"Closed", /*locked=*/true);
  const auto isLocked = [](AcDbObjectId id) {
    AcDbLayerTableRecord* layer = nullptr;
    EXPECT_EQ(acdbOpenObject(layer, id, AcDb::kForRead), Acad::eOk);
    const bool answer = layer->isLocked();
    layer->close();
    return answer;
  };
  // The result tells whether the call changed anything: false for a layer that was open already,
  // true for one that was locked.
  EXPECT_FALSE(UnlockLayer(unlocked));
  EXPECT_FALSE(isLocked(unlocked));
  EXPECT_TRUE(UnlockLayer(locked));
  EXPECT_FALSE(isLocked(locked));
  EXPECT_EQ(LockLayer(locked), Acad::eOk);
  EXPECT_TRUE(isLocked(locked));
  EXPECT_FALSE(UnlockLayer(AcDbObjectId())) << "a null id unlocks nothing";
  EXPECT_TRUE(isLocked(locked));
  EXPECT_EQ(LockLayer(AcDbObjectId()), Acad::eNullObjectId);

  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  line->setLayer(locked);
  const AcDbObjectId lineId = appendToModelSpace(line);
  AcDbObjectId layerUnlocked;
  // The layer is locked at this point, so the first call reports its id, which a caller can hand
  // to LockLayer afterwards. The second call reuses the variable still holding that id, so a null
  // result shows that it is overwritten.
  EXPECT_EQ(UnlockEntityLayer(lineId, layerUnlocked), Acad::eOk);
  EXPECT_EQ(layerUnlocked, locked);
  EXPECT_EQ(UnlockEntityLayer(lineId, layerUnlocked), Acad::eOk);
  EXPECT_TRUE(layerUnlocked.isNull()) << "the layer was unlocked already";
  EXPECT_EQ(UnlockEntityLayer(AcDbObjectId(), layerUnlocked), Acad::eNullObjectId);
}

TEST_F(OwnerConversion, TheRecordedSelectionIsTheRunningCommandsInOrder) {
  const AcDbObjectId first = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId second = appendToModelSpace(new AcDbPoint());
  AcDbObjectIdArray selected;
  // Picked in the opposite order to their creation, so the checks fail if the ids come back in
  // drawing order.
  selected.append(second);
  selected.append(first);
  AcDbObjectIdArray ids;
  ids.append(db_->modelSpaceId());  // emptied first
  {
    const cadhost::ed::CommandScope command(L"MOVE", selected);
    // Has to be read while the scope object lives, for it stands for the running command; the ids
    // stay in the array after it ends.
    EXPECT_EQ(GetRecordedSelection(ids, db_.get()), Acad::eOk);
  }
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], second);
  EXPECT_EQ(ids[1], first);
}

}  // namespace
