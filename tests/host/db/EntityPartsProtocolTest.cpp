// The entity protocol that entities with parts of their own override: the sub-entity path
// entry points and their defaults, setColor with a colour value and setLinetype by name as
// virtual setters, and the class of an id read without opening the object.
#include <memory>
#include <vector>

#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "gi/AcCmEntityColor.h"
#include "rx/AcRxClass.h"

namespace {

// Answers one path per marker, the marker back for a path, and records the trait setters
// that reach it through the virtual slots.
class PartsEntity : public AcDbEntity {
 public:
  // Holds one entry per call that reaches the override, so a test can tell virtual dispatch from a
  // base class that did the work alone.
  std::vector<Adesk::UInt16> colourIndexes;
  std::vector<std::wstring> linetypeNames;
  // The id that a path gets when the caller passes no inserts.
  AcDbObjectId self;

  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, bool doSubents = true) override {
    colourIndexes.push_back(color);
    return AcDbEntity::setColorIndex(color, doSubents);
  }
  using AcDbEntity::setLinetype;
  Acad::ErrorStatus setLinetype(const ACHAR* name, bool doSubents = true) override {
    // The name is recorded before the base class judges it, so refused names show up in the list
    // too.
    linetypeNames.emplace_back(name);
    return AcDbEntity::setLinetype(name, doSubents);
  }

 protected:
  // Builds one path from the insert stack, or from self alone when numInserts is 0, and stores the
  // marker as the sub-entity index. Type vertex with marker 4 and no inserts gives the ids [self]
  // and the sub-entity (vertex, 4). The array comes from new[] and passes to the caller.
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark, const AcGePoint3d&,
                                                const AcGeMatrix3d&, int& numPaths, AcDbFullSubentPath*& paths,
                                                int numInserts, AcDbObjectId* stack) const override {
    AcDbObjectIdArray ids;
    for (int i = 0; i < numInserts; ++i) ids.append(stack[i]);
    if (numInserts == 0) ids.append(self);
    numPaths = 1;
    paths = new AcDbFullSubentPath[1]{AcDbFullSubentPath(ids, AcDbSubentId(type, gsMark))};
    return Acad::eOk;
  }
  // Reverses the method above: the marker was stored as the index, so reading the index gives it
  // back.
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                AcArray<Adesk::GsMarker>& markers) const override {
    markers.append(path.subentId().index());
    return Acad::eOk;
  }
  // Only an edge path yields an entity, which the caller then owns. Other types give null, so both
  // answers can be tested.
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override {
    return path.subentId().type() == AcDb::kEdgeSubentType ? new AcDbEntity() : nullptr;
  }
};

class EntityPartsProtocolTest : public DbTest {};

TEST_F(EntityPartsProtocolTest, PlainEntitiesHaveNoSubentities) {
  AcDbEntity entity;
  // The count and the pointer start out as neither 0 nor null, so the checks below prove that the
  // default clears both outputs even though it reports eNotApplicable.
  int count = 7;
  AcDbFullSubentPath dummy;
  AcDbFullSubentPath* paths = &dummy;  // overwritten
  EXPECT_EQ(entity.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d(), AcGeMatrix3d(), count, paths),
            Acad::eNotApplicable);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(paths, nullptr);
  AcArray<Adesk::GsMarker> markers;
  EXPECT_EQ(entity.getGsMarkersAtSubentPath(AcDbFullSubentPath(AcDbObjectId(), AcDb::kEdgeSubentType, 1), markers),
            Acad::eNotApplicable);
  EXPECT_TRUE(markers.isEmpty());
  EXPECT_EQ(entity.subentPtr(AcDbFullSubentPath(AcDbObjectId(), AcDb::kEdgeSubentType, 1)), nullptr);
}

TEST_F(EntityPartsProtocolTest, EntryPointsReachTheOverrides) {
  PartsEntity entity;
  entity.self = db_->modelSpaceId();  // any id stands for the entity here
  int count = 0;
  AcDbFullSubentPath* rawPaths = nullptr;
  ASSERT_EQ(entity.getSubentPathsAtGsMarker(AcDb::kVertexSubentType, 4, AcGePoint3d(), AcGeMatrix3d(), count,
                                            rawPaths),
            Acad::eOk);
  // The array form of unique_ptr matches the new[] in the override.
  const std::unique_ptr<AcDbFullSubentPath[]> paths(rawPaths);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(paths[0].subentId(), AcDbSubentId(AcDb::kVertexSubentType, 4));
  ASSERT_EQ(paths[0].objectIds().length(), 1);
  EXPECT_EQ(paths[0].objectIds()[0], entity.self);

  AcArray<Adesk::GsMarker> markers;
  EXPECT_EQ(entity.getGsMarkersAtSubentPath(paths[0], markers), Acad::eOk);
  ASSERT_EQ(markers.length(), 1);
  EXPECT_EQ(markers[0], 4);

  const std::unique_ptr<AcDbEntity> edge(entity.subentPtr(AcDbFullSubentPath(entity.self, AcDb::kEdgeSubentType, 1)));
  EXPECT_NE(edge, nullptr);
  // This path has the vertex type, for which the override returns null.
  EXPECT_EQ(entity.subentPtr(paths[0]), nullptr);
}

// Pins the numeric values, so that inserting or reordering an enumerator fails here.
TEST_F(EntityPartsProtocolTest, SubentTypesKeepThePlatformsNumbers) {
  EXPECT_EQ(static_cast<int>(AcDb::kNullSubentType), 0);
  EXPECT_EQ(static_cast<int>(AcDb::kFaceSubentType), 1);
  EXPECT_EQ(static_cast<int>(AcDb::kEdgeSubentType), 2);
  EXPECT_EQ(static_cast<int>(AcDb::kVertexSubentType), 3);
}

TEST_F(EntityPartsProtocolTest, ColourValuesGoThroughTheVirtualIndexSetter) {
  // A fresh entity holds index 256, which is ByLayer. The refused kNone case expects 256 because
  // the entity must stay unchanged, not because kNone maps to it.
  const struct {
    AcCmEntityColor colour;
    Acad::ErrorStatus status;
    Adesk::UInt16 index;  // kept by the entity
  } cases[] = {
      {AcCmEntityColor(AcCmEntityColor::kByLayer), Acad::eOk, 256},
      {AcCmEntityColor(AcCmEntityColor::kByBlock), Acad::eOk, 0},
      {AcCmEntityColor(Adesk::UInt16{5}), Acad::eOk, 5},
      {AcCmEntityColor(255, 0, 0), Acad::eOk, 1},  // pure red is ACI 1
      {AcCmEntityColor(AcCmEntityColor::kNone), Acad::eInvalidInput, 256},
  };
  for (const auto& c : cases) {
    PartsEntity entity;
    AcDbEntity& asPlatform = entity;
    EXPECT_EQ(asPlatform.setColor(c.colour), c.status);
    EXPECT_EQ(entity.colorIndex(), c.index);
    // An accepted colour reaches the index setter exactly once, and a refused one is stopped
    // before it.
    EXPECT_EQ(entity.colourIndexes.size(), c.status == Acad::eOk ? 1u : 0u);
  }
}

TEST_F(EntityPartsProtocolTest, LinetypeByNameIsVirtual) {
  PartsEntity entity;
  // Through a base reference the override can be reached only by virtual dispatch, which is the
  // point of the test.
  AcDbEntity& asPlatform = entity;
  EXPECT_EQ(asPlatform.setLinetype(L"CONTINUOUS"), Acad::eOk);
  EXPECT_EQ(asPlatform.setLinetype(L"NO SUCH LINETYPE"), Acad::eKeyNotFound);
  EXPECT_EQ(entity.linetypeNames, (std::vector<std::wstring>{L"CONTINUOUS", L"NO SUCH LINETYPE"}));
}

TEST_F(EntityPartsProtocolTest, TheClassOfAnIdIsReadWithoutOpeningTheObject) {
  auto* hook = new HookEntity();
  const AcDbObjectId id = addEntity(hook);
  // Drops whatever was recorded while the entity was being added, so that an entry found
  // afterwards can only come from objectClass. The pointer stays usable because the database keeps
  // the object alive.
  hook->opens.clear();
  EXPECT_EQ(id.objectClass(), HookEntity::desc());
  EXPECT_TRUE(hook->opens.empty()) << "the object was opened";

  AcDbEntity* opened = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(opened, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(opened->erase(), Acad::eOk);
  opened->close();
  EXPECT_EQ(id.objectClass(), HookEntity::desc()) << "an erased object still answers";

  EXPECT_EQ(AcDbObjectId().objectClass(), nullptr);
  // Passing true creates an id for a handle that is not in use, which gives a valid id with no
  // object behind it.
  AcDbObjectId reserved;
  ASSERT_EQ(db_->getAcDbObjectId(reserved, true, AcDbHandle(0xFFFF0)), Acad::eOk);
  EXPECT_EQ(reserved.objectClass(), nullptr) << "a reserved handle has no object yet";
  EXPECT_EQ(db_->layerTableId().objectClass(), AcDbLayerTable::desc());
}

TEST_F(EntityPartsProtocolTest, AnIdOfADestroyedDrawingHasNoClass) {
  AcDbObjectId old;
  {
    // The inner scope destroys this database while the id lives on outside it.
    AcDbDatabase other;
    old = other.layerTableId();
    // Shows that the id did answer while its drawing existed, so the null below comes from the
    // destruction alone.
    EXPECT_NE(old.objectClass(), nullptr);
  }
  EXPECT_EQ(old.objectClass(), nullptr);
}

}  // namespace
