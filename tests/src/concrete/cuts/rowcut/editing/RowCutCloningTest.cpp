// Copying a row cut: the copy is a fresh clone (rigid for an explode or an insert), its
// dimensions and descriptions are copied with it whether or not they are selected, and a
// copied dimension measures the copied row cut instead of the original.
#include <gtest/gtest.h>

#include "db/AcDbBlockTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "src/concrete/cuts/rowcut/editing/RowCutEditSupport.h"

namespace row_cut_cloning_test {

using Access = BarCutTestAccess;
using row_cut_edit_test::RowCutEditTest;
using row_cut_edit_test::RowScene;

class RowCutCloning : public RowCutEditTest {
 protected:
  static AcDbObjectId copyOf(const AcDbIdMapping& map, AcDbObjectId id) {
    // The pair goes in with the original's id as its key, and compute fills in the copy's id. An
    // object that was not cloned has no entry and gives the null id.
    AcDbIdPair pair(id, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId::kNull;
  }
};

TEST_F(RowCutCloning, ACopiedRowCutTakesItsDimensionAndDescriptionAlongAndTheDimensionMeasuresTheCopy) {
  struct Case {
    const char* label;
    AcDb::DeepCloneType context;
    bool dimensionSelected;
    Adesk::UInt8 rigid;
  };
  const Case cases[] = {
      {"COPY of the cut alone", AcDb::kDcCopy, false, 0},
      {"COPY with its dimension selected", AcDb::kDcCopy, true, 0},
      {"explode", AcDb::kDcExplode, false, 1},
      {"insert", AcDb::kDcInsert, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const RowScene scene = makeRowScene();
    // Another cut of the same row in the same view. It stays out of the selection, so its id must
    // come through the cloning unchanged.
    const AcDbObjectId other = addBarCut(scene.view, scene.row);
    {
      // The dimension measures another cut too, which is not copied.
      OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForWrite);
      AcDbObjectIdArray cuts;
      // The uncopied cut goes first, so the test also sees that the order is kept: entry 0 stays
      // and entry 1 is replaced by the copy. The enclosing block closes the dimension before the
      // cloning reads it.
      cuts.append(other);
      cuts.append(scene.rowCut);
      dimension->setRow(true, /*uniformBars=*/false, cuts, 0, 0);
    }
    AcDbObjectIdArray ids;
    ids.append(scene.rowCut);
    // In this case the dimension is reached twice, through the selection and through its cut, and
    // the same results are expected.
    if (c.dimensionSelected) ids.append(scene.dimension);
    AcDbIdMapping map(c.context);
    ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);

    const AcDbObjectId cutCopy = copyOf(map, scene.rowCut);
    const AcDbObjectId dimensionCopy = copyOf(map, scene.dimension);
    const AcDbObjectId descriptionCopy = copyOf(map, scene.description);
    // These two are fatal because both copies are opened below; the description's copy is not used
    // further.
    ASSERT_FALSE(cutCopy.isNull());
    ASSERT_FALSE(dimensionCopy.isNull());
    EXPECT_FALSE(descriptionCopy.isNull());
    {
      OpenedObject<MoRcBarRowCut> cut(cutCopy, AcDb::kForRead);
      ASSERT_TRUE(cut);
      EXPECT_EQ(Access::cloned(*cut), 1);
      EXPECT_EQ(Access::rigidClone(*cut), c.rigid);
      EXPECT_EQ(positionsPresent(*cut), (std::vector<bool>{true, true, true}));
      ASSERT_NE(cut->dimensionIds(), nullptr);
      // The link has to hold in both directions: the copied cut lists the copied dimension here,
      // and the copied dimension names the copied cut further down.
      EXPECT_TRUE(cut->dimensionIds()->contains(dimensionCopy));
    }
    OpenedObject<MoShBarRowDimension> copied(dimensionCopy, AcDb::kForRead);
    ASSERT_TRUE(copied);
    AcDbObjectIdArray measured;
    copied->cutIds(measured);
    ASSERT_EQ(measured.length(), 2);
    EXPECT_EQ(measured[0], other);
    EXPECT_EQ(measured[1], cutCopy) << "the copy measures the copied row cut";
    EXPECT_TRUE(copied->isRow());
  }
}

TEST_F(RowCutCloning, ARowCutAlreadyInTheMapIsNotClonedTwiceAndItsLinkedObjectsAnswerZero) {
  const RowScene scene = makeRowScene();
  AcDbIdMapping map;
  AcDbObjectIdArray ids;
  ids.append(scene.rowCut);
  ASSERT_EQ(db_->deepCloneObjects(ids, db_->modelSpaceId(), map), Acad::eOk);
  // The first cloning has entered the cut and its linked objects, so a second attempt must leave
  // this count as it is.
  const int pairs = map.size();
  OpenedObject<MoRcBarRowCut> cut(scene.rowCut, AcDb::kForRead);
  ASSERT_TRUE(cut);
  AcDbObject* clone = nullptr;
  OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForWrite);
  ASSERT_TRUE(space);
  EXPECT_EQ(cut->deepClone(space.get(), clone, map, Adesk::kTrue), Acad::eOk);
  // A cut already in the map answers eOk without handing out a clone, so a caller has to check the
  // pointer and not just the status.
  EXPECT_EQ(clone, nullptr);
  EXPECT_EQ(map.size(), pairs);
  // The linked objects were cloned in the first run too, so asking for them again is no error.
  EXPECT_EQ(cut->cloneLinkedObjects(space.get(), map, true), Acad::eOk);
}

}  // namespace row_cut_cloning_test
