// Copies of a bar-row dimension: selected alone it is not copied; copied with a cut it measures
// (or reached through it, once however many of its cuts are copied) it goes into the same owner
// with its unselected descriptions and, except under MORCCOPYALL, its schemes, its links
// translated to the copies; a primary copy into an owner that is no block is refused before
// anything is made; remapIds follows only what the map reports as cloned. The leaders of a
// copied row description end on the copied cut: moved once under COPY, MIRROR and ARRAY.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "GripsTestSupport.h"
#include "db/clone/AcDbIdMapping.h"
#include "rx/CreateRefusal.h"

namespace row_dimension_clone_test {

using grips_testing::GripDimension;
using grips_testing::GripsTest;
using grips_testing::Ids;
using grips_testing::kClose;

struct Scene {
  AcDbObjectId dimension;
  AcDbObjectId description;
  AcDbObjectId scheme;
};

class RowDimensionClone : public GripsTest {
 protected:
  // A dimension over the cuts (each lists it), a linked row description whose leader ends at
  // `leaderEnd` on the first cut, and a folded scheme.
  Scene makeScene(const AcDbObjectIdArray& cuts, const AcGePoint3d& leaderEnd = AcGePoint3d(0, 0, 0)) {
    Scene scene;
    auto dimension = computedDimension({0, 4, 10});
    dimension->setCutIds(cuts);
    scene.dimension = append(std::move(dimension));
    {
      OpenedObject<MoShBarRowDimension> opened(scene.dimension, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) opened->attachToCuts();
    }
    scene.description = addDescription(cuts.first(), AcGePoint3d(300, 400, 0), leaderEnd);
    link(scene.dimension, scene.description);
    scene.scheme = addSummary();
    OpenedObject<MoShBarRowDimension> opened(scene.dimension, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) opened->addSchemeId(scene.scheme);
    return scene;
  }

  struct Lists {
    AcDbObjectIdArray cuts;
    AcDbObjectIdArray descriptions;
    AcDbObjectIdArray schemes;
  };
  static Lists listsOf(AcDbObjectId dimension) {
    Lists lists;
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    EXPECT_TRUE(opened);
    if (!opened) return lists;
    opened->cutIds(lists.cuts);
    opened->descriptionIds(lists.descriptions);
    opened->schemeIds(lists.schemes);
    return lists;
  }

  // The ids of the class in model space other than the ones given.
  template <class Entity>
  std::vector<AcDbObjectId> othersThan(const std::vector<AcDbObjectId>& known) const {
    std::vector<AcDbObjectId> others;
    for (const AcDbObjectId& id : inModelSpace<Entity>()) {
      if (std::find(known.begin(), known.end(), id) == known.end()) others.push_back(id);
    }
    return others;
  }

  static AcDbObjectId cloneIn(const AcDbIdMapping& map, AcDbObjectId id) {
    AcDbIdPair pair(id, AcDbObjectId(), false);
    return map.compute(pair) && pair.isCloned() ? pair.value() : AcDbObjectId();
  }

  static AcGePoint3d leaderEndOf(AcDbObjectId description) {
    OpenedObject<MoShDescription> opened(description, AcDb::kForRead);
    EXPECT_TRUE(opened);
    const MoShRefLine* leader = opened ? opened->leaderAt(0, 0) : nullptr;
    EXPECT_NE(leader, nullptr);
    return leader != nullptr && leader->pointCount() > 0 ? leader->pointAt(0) : AcGePoint3d(-1e9, -1e9, 0);
  }
};

TEST_F(RowDimensionClone, CopiedWithItsCutsItComesOnceWithItsDescriptionsAndSchemesLinkedToTheCopies) {
  struct Case {
    const char* name;
    bool twoCuts;
    bool pickDimension;
    int cutsPicked;
    bool copied;
  };
  const Case cases[] = {
      {"the dimension alone", false, true, 0, false},
      {"with its cut", false, true, 1, true},
      {"reached through its cut", false, false, 1, true},
      {"reached through two cuts", true, false, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AcDbObjectId> cuts = {addRowCut(view_, row_, kBars)};
    if (c.twoCuts) cuts.push_back(addRowCut(view_, row_, kBars));
    AcDbObjectIdArray cutList;
    for (const AcDbObjectId& id : cuts) cutList.append(id);
    const Scene scene = makeScene(cutList);
    const std::vector<AcDbObjectId> dimensionsBefore = inModelSpace<MoShBarRowDimension>();
    const std::vector<AcDbObjectId> descriptionsBefore = inModelSpace<MoShDescription>();
    const std::vector<AcDbObjectId> cutsBefore = inModelSpace<MoRcBarCut>();

    std::vector<AcDbObjectId> picked(cuts.begin(), cuts.begin() + c.cutsPicked);
    if (c.pickDimension) picked.push_back(scene.dimension);
    // The dimension alone makes no copy: COPY says so and counts as failed.
    runOn(L"COPY", picked, {L"0,0", L"0,500", L""}, /*failed=*/c.copied ? 0 : 1);

    const std::vector<AcDbObjectId> copies = othersThan<MoShBarRowDimension>(dimensionsBefore);
    ASSERT_EQ(copies.size(), c.copied ? 1u : 0u);
    if (!c.copied) continue;
    const Lists lists = listsOf(copies.front());
    const std::vector<AcDbObjectId> copiedCuts = othersThan<MoRcBarCut>(cutsBefore);
    ASSERT_EQ(copiedCuts.size(), cuts.size());
    ASSERT_EQ(lists.cuts.length(), static_cast<int>(cuts.size()));
    for (const AcDbObjectId& id : lists.cuts) {
      EXPECT_NE(std::find(copiedCuts.begin(), copiedCuts.end(), id), copiedCuts.end()) << "measures a copied cut";
    }
    const std::vector<AcDbObjectId> copiedDescriptions = othersThan<MoShDescription>(descriptionsBefore);
    ASSERT_EQ(copiedDescriptions.size(), 1u);
    EXPECT_EQ(lists.descriptions, Ids({copiedDescriptions.front()}));
    ASSERT_EQ(lists.schemes.length(), 1);
    EXPECT_NE(lists.schemes[0], scene.scheme);
    EXPECT_FALSE(lists.schemes[0].isNull());
    // The original keeps its own.
    const Lists original = listsOf(scene.dimension);
    EXPECT_EQ(original.descriptions, Ids({scene.description}));
    EXPECT_EQ(original.schemes, Ids({scene.scheme}));
  }
}

TEST_F(RowDimensionClone, UnderMorcCopyAllTheSchemesStay) {
  struct Case {
    const wchar_t* command;
    bool schemeCopied;
  };
  for (const Case& c : {Case{L"COPY", true}, Case{L"MORCCOPYALL", false}}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.command)));
    const AcDbObjectId cut = addRowCut(view_, row_, kBars);
    const Scene scene = makeScene(Ids({cut}));
    const cadhost::ed::CommandScope command(c.command, Ids({cut}));
    AcDbIdMapping map(AcDb::kDcCopy);
    ASSERT_EQ(db_->deepCloneObjects(Ids({cut}), db_->modelSpaceId(), map), Acad::eOk);
    EXPECT_FALSE(cloneIn(map, scene.dimension).isNull());
    EXPECT_FALSE(cloneIn(map, scene.description).isNull());
    EXPECT_EQ(!cloneIn(map, scene.scheme).isNull(), c.schemeCopied);
  }
}

TEST_F(RowDimensionClone, RemapIdsReplacesOnlyWhatTheMapReportsCloned) {
  const AcDbObjectId cut = addRowCut(view_, row_, kBars);
  const Scene scene = makeScene(Ids({cut}));
  const AcDbObjectId cutCopy = addRowCut(view_, row_, kBars);
  const AcDbObjectId schemeCopy = addSummary();
  struct Case {
    const char* name;
    std::vector<AcDbIdPair> pairs;
    Lists expected;
  };
  const Case cases[] = {
      {"a map of other ids", {AcDbIdPair(rowCut_, cutCopy, true)},
       {Ids({cut}), Ids({scene.description}), Ids({scene.scheme})}},
      {"cloned pairs replace, a pair not cloned stays",
       {AcDbIdPair(cut, cutCopy, true), AcDbIdPair(scene.description, schemeCopy, false),
        AcDbIdPair(scene.scheme, schemeCopy, true)},
       {Ids({cutCopy}), Ids({scene.description}), Ids({schemeCopy})}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbIdMapping map;
    for (const AcDbIdPair& pair : c.pairs) ASSERT_EQ(map.assign(pair), Acad::eOk);
    {
      OpenedObject<MoShBarRowDimension> opened(scene.dimension, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      opened->remapIds(map);
    }
    const Lists lists = listsOf(scene.dimension);
    EXPECT_EQ(lists.cuts, c.expected.cuts);
    EXPECT_EQ(lists.descriptions, c.expected.descriptions);
    EXPECT_EQ(lists.schemes, c.expected.schemes);
    OpenedObject<MoShBarRowDimension> opened(scene.dimension, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setCutIds(Ids({cut}));  // back for the next case
  }
}

// An owner that is no block takes no primary copy: 221, and nothing is made (no copy left
// without an owner). A copy the class cannot make: 6. A secondary copy goes into the owner's
// drawing, owned by it.
TEST_F(RowDimensionClone, ThePrimaryCopyNeedsABlockAndTheClassMustMakeIt) {
  struct Case {
    const char* name;
    bool blockOwner;
    bool primary;
    bool refuseCreate;
    Acad::ErrorStatus status;
    bool made;
  };
  const Case cases[] = {
      {"primary into a cut view", false, true, false, Acad::eInvalidOwnerObject, false},
      {"secondary into a cut view", false, false, false, Acad::eOk, true},
      {"primary into model space, the class makes nothing", true, true, true, Acad::eOutOfMemory, false},
      {"primary into model space", true, true, false, Acad::eOk, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addRowCut(view_, row_, kBars);
    const Scene scene = makeScene(Ids({cut}));
    const std::vector<AcDbObjectId> before = inModelSpace<MoShBarRowDimension>();
    AcDbIdMapping map(AcDb::kDcCopy);
    OpenedObject<AcDbObject> owner(c.blockOwner ? db_->modelSpaceId() : view_, AcDb::kForWrite);
    ASSERT_TRUE(owner);
    OpenedObject<MoShBarRowDimension> dimension(scene.dimension, AcDb::kForRead);
    ASSERT_TRUE(dimension);
    AcDbObject* clone = reinterpret_cast<AcDbObject*>(1);
    Acad::ErrorStatus status = Acad::eOk;
    {
      std::optional<cadhost::rx::ScopedCreateRefusal> refusal;
      if (c.refuseCreate) refusal.emplace(MoShBarRowDimension::desc());
      status = dimension->deepClone(owner.get(), clone, map, c.primary ? Adesk::kTrue : Adesk::kFalse);
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(clone != nullptr, c.made);
    EXPECT_EQ(cloneIn(map, scene.dimension).isNull(), !c.made);
    if (clone == nullptr) continue;
    EXPECT_EQ(clone->ownerId(), owner->objectId());
    if (c.blockOwner) {
      // Into model space the descriptions and schemes come along.
      EXPECT_FALSE(cloneIn(map, scene.description).isNull());
      EXPECT_FALSE(cloneIn(map, scene.scheme).isNull());
    }
    clone->close();
  }
}

// The leaders of a copied row description end on the copied cut: each is transformed once.
TEST_F(RowDimensionClone, ALeaderOfACopiedRowDescriptionIsMovedOnce) {
  struct Case {
    const char* name;
    const wchar_t* command;
    std::vector<std::wstring> lines;
    AcGeMatrix3d transform;
    bool pickAll;
  };
  const AcGeMatrix3d mirror =
      AcGeMatrix3d().setToMirroring(AcGeLine3d(AcGePoint3d(0, 300, 0), AcGeVector3d::kXAxis));
  const AcGeMatrix3d up = AcGeMatrix3d::translation(AcGeVector3d(0, 500, 0));
  const AcGeMatrix3d along = AcGeMatrix3d::translation(AcGeVector3d(500, 0, 0));
  const Case cases[] = {
      {"COPY of the cut", L"COPY", {L"0,0", L"0,500", L""}, up, false},
      {"COPY of the cut, its dimension and description", L"COPY", {L"0,0", L"0,500", L""}, up, true},
      {"MIRROR", L"MIRROR", {L"0,300", L"10,300", L"N"}, mirror, true},
      {"ARRAY", L"ARRAY", {L"R", L"1", L"2", L"500"}, along, true},
  };
  const AcGePoint3d leaderEnd(150, 0, 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addRowCut(view_, row_, kBars);
    const Scene scene = makeScene(Ids({cut}), leaderEnd);
    const std::vector<AcDbObjectId> descriptionsBefore = inModelSpace<MoShDescription>();
    std::vector<AcDbObjectId> picked = {cut};
    if (c.pickAll) {
      picked.push_back(scene.dimension);
      picked.push_back(scene.description);
    }
    runOn(c.command, picked, c.lines);
    const std::vector<AcDbObjectId> copies = othersThan<MoShDescription>(descriptionsBefore);
    ASSERT_EQ(copies.size(), 1u);
    const AcGePoint3d end = leaderEndOf(copies.front());
    const AcGePoint3d expected = AcGePoint3d(leaderEnd).transformBy(c.transform);
    EXPECT_TRUE(end.isEqualTo(expected, kClose)) << end.x << " " << end.y;
    EXPECT_TRUE(leaderEndOf(scene.description).isEqualTo(leaderEnd, kClose));
  }
}

}  // namespace row_dimension_clone_test
