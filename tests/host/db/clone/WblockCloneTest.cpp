// Wblock clone into a second drawing: the entities and what they own arrive translated,
// hard references to objects left behind are carried along (records by name, the
// destination's own "0" reused; other objects cloned into their carried owner), soft ones
// become null; the context is wblock.
#include "CloneTestSupport.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"

namespace {

// Tests cloning into a second drawing. The main test builds a source with one reference of each
// kind, clones two nodes into the target's model space, and then follows the map to check where
// every reference now points. What the source leaves out of the id list matters as much as what is
// in it, because hard and soft references to such objects are treated differently. The last test
// checks that an unsuitable owner is refused.
class WblockCloneTest : public CloneTest {
 protected:
  AcDbObjectId cloneOf(const AcDbIdMapping& map, AcDbObjectId key) {
    AcDbIdPair pair(key, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId();
  }
  // Closes the table before returning, so a lookup leaves no object open in either drawing.
  AcDbObjectId layerNamed(AcDbDatabase* database, const ACHAR* name) {
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(database->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    layers->getAt(name, id);
    layers->close();
    return id;
  }
};

TEST_F(WblockCloneTest, EntitiesArriveWithTheirRecordsAndReferences) {
  // Source: a layer "Walls", a settings object under the named-object dictionary, a node on
  // "Walls" owning a part, referring to the settings (hard) and linking to a line left behind.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* walls = new AcDbLayerTableRecord();
  walls->setName(L"Walls");
  // The colour marks this record, so that finding it again in the target proves its fields came
  // along and not just its name.
  walls->setColorIndex(3);
  AcDbObjectId wallsId;
  ASSERT_EQ(layers->add(wallsId, walls), Acad::eOk);
  walls->close();
  layers->close();

  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  // Its owner is the dictionary, not an entity, so the clone has to place the copy under the
  // target's dictionary with the same key.
  auto* settings = new ClonePart();
  settings->value = 77;
  AcDbObjectId settingsId;
  ASSERT_EQ(named->setAt(L"SETTINGS", settings, settingsId), Acad::eOk);
  settings->close();
  named->close();

  // This node is in model space but is not put into the list of ids, so nothing but the soft link
  // leads to it.
  const AcDbObjectId leftBehind = append(new CloneNode());
  AcDbObjectId partId;
  const AcDbObjectId node = addNodeWithPart(5, &partId);
  with<CloneNode>(node, AcDb::kForWrite, [&](CloneNode* n) {
    n->setLayer(wallsId);
    n->hardRef = settingsId;
    n->link = leftBehind;
  });
  // No layer is set on this node; the checks at the end expect its copy on the target's layer "0".
  auto* onZero = new CloneNode();
  const AcDbObjectId zeroNode = append(onZero);

  AcDbDatabase target;
  // Taken before the clone, so that the comparison later shows the target's own layer is still the
  // one in use.
  const AcDbObjectId targetZero = layerNamed(&target, L"0");
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(node);
  ids.append(zeroNode);
  // Called on the source drawing, while the owner id names the target. With kDrcIgnore a record
  // whose name already exists in the target is kept as it is.
  ASSERT_EQ(db_->wblockCloneObjects(ids, target.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  EXPECT_EQ(map.deepCloneContext(), AcDb::kDcWblock);

  const AcDbObjectId node2 = cloneOf(map, node);
  const AcDbObjectId part2 = cloneOf(map, partId);
  ASSERT_FALSE(node2.isNull());
  ASSERT_FALSE(part2.isNull());
  EXPECT_EQ(node2.database(), &target);
  // Only the two listed nodes arrive as entities; the part belongs to its node, and the linked
  // node stays behind.
  EXPECT_EQ(modelSpaceIds(&target).length(), 2);

  const AcDbObjectId walls2 = layerNamed(&target, L"Walls");
  ASSERT_FALSE(walls2.isNull()) << "the record is carried along by name";
  AcDbLayerTableRecord* carried = nullptr;
  ASSERT_EQ(acdbOpenObject(carried, walls2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(carried->colorIndex(), 3);
  carried->close();

  AcDbDictionary* targetNamed = nullptr;
  ASSERT_EQ(target.getNamedObjectsDictionary(targetNamed, AcDb::kForRead), Acad::eOk);
  AcDbObjectId settings2;
  EXPECT_EQ(targetNamed->getAt(L"SETTINGS", settings2), Acad::eOk);
  targetNamed->close();
  // The entry found by its key and the copy found through the map must be the same object.
  EXPECT_EQ(settings2, cloneOf(map, settingsId));

  CloneNode* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, node2, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->layerId(), walls2);
  EXPECT_EQ(copy->hardRef, settings2);
  EXPECT_TRUE(copy->link.isNull()) << "a soft pointer to an object left behind is dropped";
  EXPECT_EQ(copy->part, part2);
  EXPECT_EQ(copy->value, 5);
  copy->close();
  with<ClonePart>(part2, AcDb::kForRead, [&](ClonePart* p) {
    EXPECT_EQ(p->back, node2);
    EXPECT_EQ(p->ownerId(), node2);
  });

  CloneNode* zeroCopy = nullptr;
  ASSERT_EQ(acdbOpenObject(zeroCopy, cloneOf(map, zeroNode), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(zeroCopy->layerId(), targetZero) << "the destination's own layer of the same name";
  zeroCopy->close();
  // The source's layer "0" has a pair that leads to the target's layer, so references to it can be
  // translated, but the pair is not marked as cloned because no copy was made.
  AcDbIdPair zeroPair(layerNamed(db_.get(), L"0"), AcDbObjectId(), false);
  ASSERT_TRUE(map.compute(zeroPair));
  EXPECT_FALSE(zeroPair.isCloned());

  // TearDown counts open objects only in the fixture's own drawing, so the target has to be
  // checked here.
  EXPECT_EQ(cadhost::db::openObjectCount(&target), 0);
  EXPECT_FALSE(target.isObjectIdsInFlux());
}

TEST_F(WblockCloneTest, AnOwnerThatIsNoBlockRecordRefusesPrimaryClones) {
  const AcDbObjectId node = addNodeWithPart(1);
  AcDbDatabase target;
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(node);
  // The listed node is a primary clone, and a dictionary does not take those. The target's model
  // space must stay empty after the refusal.
  EXPECT_EQ(db_->wblockCloneObjects(ids, target.namedObjectsDictionaryId(), map, AcDb::kDrcIgnore),
            Acad::eInvalidOwnerObject);
  EXPECT_EQ(modelSpaceIds(&target).length(), 0);
}

}  // namespace
