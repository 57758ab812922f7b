// Copies of a bar cut: COPY clones the cut with its descriptions and dimensions that are not
// selected and leaves the placed bar where it was; a cut already in the id map is not cloned
// twice; a block write carries no cut; cloneLinkedObjects completes the links of a cut copied
// without its bar. Also the shape comparison of two cuts and the matrix setters.
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbBlockTable.h"
#include "db/clone/AcDbIdMapping.h"
#include "ed/input/detail/Selecting.h"
#include "rx/AcRxClass.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"

namespace cut_clone_test {

using cut_edit_test::CutEditTest;
using cut_links_test::Scene;

// The live entities of model space of the exact class.
int CountOfClass(const wchar_t* className) {
  // The class is compared by its runtime name, so an object of a derived class is not counted. An
  // entity that cannot be opened is skipped, not reported.
  int count = 0;
  for (const AcDbObjectId& id : cadhost::ed::input::detail::currentSpaceEntities()) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (object && std::wstring(object->isA()->name()) == className) ++count;
  }
  return count;
}

class CutClone : public CutEditTest {
 protected:
  // A cut of the scene's bar in its view that neither the bar nor the view lists yet.
  AcDbObjectId addUnlinkedCut(const Scene& scene) {
    // The planes and the direction keep their default values, since the tests using this cut look
    // at its links and not at its geometry. The view id is set before the cut enters model space.
    auto* cut = new MoRcBarCut(scene.definition, scene.bar, scene.formworkCut, nullptr, AcGePlane(), AcGePlane(),
                               AcGeVector3d(), AcDbObjectId::kNull);
    cut->setCutViewId(scene.view);
    return appendToModelSpace(cut);
  }
};

TEST_F(CutClone, CopyTakesAlongTheDescriptionsAndDimensionsThatAreNotSelected) {
  struct Case {
    const char* name;
    bool descriptionSelected;
    int newDescriptions;
    int newDimensions;
  };
  // Both rows expect one new description, for different reasons: in the first the cut brings it
  // along, in the second it is selected itself and the cut must not clone it again, which would
  // give +2.
  const Case cases[] = {{"cut alone", false, 1, 1}, {"cut with its description", true, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    // Counted after makeScene, so whatever earlier cases left in model space drops out of the
    // differences below.
    const int descriptions = CountOfClass(L"MoShBarDescription");
    const int dimensions = CountOfClass(L"MoShBarRowDimension");
    const int cuts = CountOfClass(L"MoRcBarCut");
    const AcGePoint3d insertionBefore = insertionOf(scene.bar);
    std::vector<AcDbObjectId> picked{scene.cut};
    if (c.descriptionSelected) picked.push_back(scene.description);
    // Base point, second point, then an empty line that ends COPY's request for further copies.
    // runOn fails the test if any of this input is left over.
    runOn(L"COPY", picked, {L"0,0", L"10,4", L""});
    EXPECT_EQ(CountOfClass(L"MoRcBarCut"), cuts + 1);
    EXPECT_EQ(CountOfClass(L"MoShBarDescription"), descriptions + c.newDescriptions) << "cloned once";
    EXPECT_EQ(CountOfClass(L"MoShBarRowDimension"), dimensions + c.newDimensions);
    EXPECT_TRUE(insertionOf(scene.bar).isEqualTo(insertionBefore)) << "the copy leaves the bar where it was";
  }
}

TEST_F(CutClone, ACutAlreadyInTheMapOrWrittenToABlockMakesNoClone) {
  const Scene scene = makeScene();
  const int cuts = CountOfClass(L"MoRcBarCut");
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
  ASSERT_TRUE(cut);
  OpenedObject<AcDbBlockTableRecord> modelSpace(db_->modelSpaceId(), AcDb::kForWrite);
  ASSERT_TRUE(modelSpace);

  AcDbIdMapping map;
  // The cut is the key of the pair. The description merely supplies an existing id as the value;
  // it is no clone of the cut.
  ASSERT_EQ(map.assign(AcDbIdPair(scene.cut, scene.description, true)), Acad::eOk);
  // Starts as a non-null pointer, so the null check below proves that the call cleared it.
  AcDbObject* clone = modelSpace.get();
  EXPECT_EQ(cut->deepClone(modelSpace.get(), clone, map), Acad::eOk);
  EXPECT_EQ(clone, nullptr);

  // A fresh map without the cut, so a missing clone here comes from the block write and not from
  // an entry found in the map.
  AcDbIdMapping blockMap(AcDb::kDcWblock);
  clone = modelSpace.get();
  EXPECT_EQ(cut->wblockClone(modelSpace.get(), clone, blockMap), Acad::eOk);
  EXPECT_EQ(clone, nullptr);
  // Both objects are closed before counting, because an object still open for write cannot be
  // opened again for read.
  modelSpace.close();
  cut.close();
  EXPECT_EQ(CountOfClass(L"MoRcBarCut"), cuts);
}

TEST_F(CutClone, CloneLinkedObjectsCompletesTheLinksOfACutCopiedAlone) {
  enum class InMap { kNothing, kViewOnly, kViewAndFormworkCut, kBar };
  struct Case {
    const char* name;
    InMap inMap;
    bool barCloned;      // a new placed bar lists the cut
    bool barListsCut;    // the scene's bar lists the cut
    bool viewListsCut;
  };
  const Case cases[] = {
      {"none of bar, view, formwork cut", InMap::kNothing, true, false, true},
      {"only the view", InMap::kViewOnly, false, true, false},
      {"the view and the formwork cut", InMap::kViewAndFormworkCut, false, false, false},
      {"the bar", InMap::kBar, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Scene scene = makeScene();
    // Neither list holds the cut at this point, so a listing found after the call was made by
    // cloneLinkedObjects.
    const AcDbObjectId cut = addUnlinkedCut(scene);
    const int bars = CountOfClass(L"MoRcBarReference");
    AcDbIdMapping map;
    // The pairs carry a null id as value and are marked as not cloned: the presence of the key is
    // what tells the cases apart. The case with view and formwork cut passes through this branch
    // and the next one.
    if (c.inMap == InMap::kViewOnly || c.inMap == InMap::kViewAndFormworkCut) {
      map.assign(AcDbIdPair(scene.view, AcDbObjectId(), false));
    }
    if (c.inMap == InMap::kViewAndFormworkCut) map.assign(AcDbIdPair(scene.formworkCut, AcDbObjectId(), false));
    if (c.inMap == InMap::kBar) map.assign(AcDbIdPair(scene.bar, AcDbObjectId(), false));
    // Kept outside the block because the cut is closed again when withCut returns, while the
    // matrix is compared further down.
    AcGeMatrix3d reference;
    {
      OpenedObject<AcDbBlockTableRecord> modelSpace(db_->modelSpaceId(), AcDb::kForWrite);
      ASSERT_TRUE(modelSpace);
      withCut(cut, [&](MoRcBarCut& opened) {
        EXPECT_EQ(opened.cloneLinkedObjects(modelSpace.get(), map, /*primary=*/true), Acad::eOk);
        reference = BarCutTestAccess::referenceMatrix(opened);
      });
    }
    EXPECT_EQ(CountOfClass(L"MoRcBarReference"), bars + (c.barCloned ? 1 : 0));
    if (c.barCloned) {
      AcDbObjectId clonedBar;
      for (const AcDbObjectId& id : cadhost::ed::input::detail::currentSpaceEntities()) {
        OpenedObject<MoRcBarReference> bar(id, AcDb::kForRead);
        // The new bar is recognised by its link: it is not the scene's bar, it has a cut list (the
        // pointer may be null) and that list contains the cut.
        if (id != scene.bar && bar && bar->cutIds() != nullptr && bar->cutIds()->contains(cut)) clonedBar = id;
      }
      ASSERT_FALSE(clonedBar.isNull()) << "the cloned bar lists the cut";
      EXPECT_TRUE(reference.isEqualTo(placementOf(clonedBar)));
    }
    EXPECT_EQ(cutsOfBar(scene.bar).contains(cut), c.barListsCut);
    EXPECT_EQ(cutsOfView(scene.view).contains(cut), c.viewListsCut);
  }
}

TEST_F(CutClone, TwoCutsHaveTheSameShapeWithDiametersWithinTheSmallestNormalDouble) {
  const Scene scene = makeScene();
  // A copy outside the drawing, so the vertices added below do not touch the scene's cut.
  std::unique_ptr<MoRcBarCut> first;
  {
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    ASSERT_TRUE(cut);
    first = std::make_unique<MoRcBarCut>(*cut);
  }
  BarCutTestAccess::viewVertices(*first).append(BarCutTestAccess::NewVertex(AcGePoint3d(0, 0, 0)));
  BarCutTestAccess::viewVertices(*first).append(BarCutTestAccess::NewVertex(AcGePoint3d(100, 0, 0)));
  struct Case {
    const char* name;
    double diameterChange;
    bool shiftChain;
    bool same;
  };
  // The changes are tiny: added to a diameter of 10, even 1e-300 would be rounded away and the
  // third row would compare equal. The rows therefore rely on the scene's cut having a diameter of
  // zero or extremely close to it.
  const Case cases[] = {
      {"a copy", 0.0, false, true},
      {"a diameter below the smallest normal double away", DBL_MIN / 4, false, true},
      {"a diameter farther away", 1e-300, false, false},
      {"a moved chain", 0.0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Copied afresh for each case, so changes do not add up. The moved chain also needs the copy
    // to have vertices of its own: with shared ones the shift would reach both cuts and they would
    // still compare equal.
    MoRcBarCut second(*first);
    BarCutTestAccess::diameter(second) += c.diameterChange;
    if (c.shiftChain) BarCutTestAccess::viewVertices(second).at(0)->secondPoint += AcGeVector3d(1, 0, 0);
    EXPECT_EQ(first->isSameShape(second), c.same);
  }
}

TEST_F(CutClone, TheMatrixSettersStoreWithoutWriteCheckOrRecompute) {
  const Scene scene = makeScene();
  const AcGeMatrix3d view = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3));
  // Opened for read on purpose: a setter that checked for write access would fail here.
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
  ASSERT_TRUE(cut);
  const int runs = cut->recomputeRuns();
  cut->setScale(2.0);
  EXPECT_TRUE(cut->scaleTransform().isEqualTo(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin)));
  cut->setViewTransform(view);
  // The getter returns the scale times the stored view matrix, so the translation is applied first
  // and then scaled: the origin goes to (1,2,3) and on to (2,4,6).
  EXPECT_TRUE(cut->viewTransform().isEqualTo(AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin) * view));
  // Back to identity, so that the scale no longer enters the view transform compared at the end.
  cut->setScaleMatrix(AcGeMatrix3d::kIdentity);
  EXPECT_TRUE(cut->scaleTransform().isIdentity());
  cut->setBarTransform(view);
  EXPECT_TRUE(cut->barTransform().isEqualTo(view));
  // The first frame is the target and the second the source: with equal axes the result carries
  // the origin to (5,0,0). It also replaces the view matrix stored above.
  const AcGeMatrix3d aligned = cut->alignToView(AcGePoint3d(5, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  EXPECT_TRUE(aligned.isEqualTo(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))));
  EXPECT_TRUE(cut->viewTransform().isEqualTo(aligned));
  EXPECT_EQ(cut->recomputeRuns(), runs);
}

}  // namespace cut_clone_test
