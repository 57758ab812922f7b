// A description among the objects it describes: the ids it describes (resolved through a
// bar-row dimension, an erased object erasing it), the cut views of its first object, the
// transform rules of the running command by selection, the deep clone of a row description
// and the ids mapped after a clone.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/DbHostChecks.h"
#include "db/clone/AcDbIdMapping.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace description_links_test {

using description_test::DescriptionTest;
using description_test::Leader;

class DescriptionLinks : public DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    drawing_ = buildSmallDrawing();
  }

  // A bar description in model space whose leaders end on the objects given, bar index i for
  // the i-th; a leader's relative offset is (1, 0, 0).
  AcDbObjectId addDescription(const std::vector<AcDbObjectId>& objects, AcDbObjectId main = {}) {
    auto* description = new MoShBarDescription();
    for (std::size_t i = 0; i < objects.size(); ++i) {
      std::unique_ptr<MoShRefLine> leader = Leader(objects[i], AcGePoint3d(100.0 * i, 0.0, 0.0),
                                                   static_cast<Adesk::Int32>(i));
      EXPECT_EQ(leader->setRelativeOffset(AcGeVector3d(1.0, 0.0, 0.0)), Acad::eOk);
      description->addLeader(std::move(leader));
    }
    description->setMainObjectId(main);
    description->setPosition(AcGePoint3d(50.0, 50.0, 0.0));
    return appendToModelSpace(description);
  }

  // A bar-row dimension measuring the cuts, with the description linked under position 0 and
  // the scheme ids; each cut lists the dimension.
  AcDbObjectId addDimension(const AcDbObjectIdArray& cuts, AcDbObjectId linkedDescription,
                            const AcDbObjectIdArray& schemes = AcDbObjectIdArray()) {
    auto* dimension = new MoShBarRowDimension();
    dimension->setCutIds(cuts);
    for (const AcDbObjectId& scheme : schemes) dimension->addSchemeId(scheme);
    if (!linkedDescription.isNull()) dimension->addDescription(linkedDescription, 0);
    const AcDbObjectId id = appendToModelSpace(dimension);
    for (const AcDbObjectId& cut : cuts) {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) {
        EXPECT_EQ(opened->addDimensionId(id), Acad::eOk);
      }
    }
    return id;
  }

  static AcDbObjectIdArray Ids(std::initializer_list<AcDbObjectId> ids) {
    AcDbObjectIdArray array;
    for (const AcDbObjectId& id : ids) array.append(id);
    return array;
  }

  concrete_test::SmallDrawing drawing_;
};

TEST_F(DescriptionLinks, DescribedObjectsNodeByNode) {
  const AcDbObjectId cutA = drawing_.barCuts[0];
  const AcDbObjectId cutB = drawing_.barCuts[1];
  const AcDbObjectId id = addDescription({cutA, cutB, cutA});
  {
    OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
    ASSERT_TRUE(d);
    d->appendNode(std::make_unique<MoShRefLineNode>());
    d->nodeAt(1)->appendLeader(Leader(cutA, AcGePoint3d()));
    for (const bool resolve : {false, true}) {
      AcDbObjectIdArray ids;
      d->describedObjectIds(ids, resolve);
      EXPECT_EQ(ids, Ids({cutA, cutB, cutA})) << resolve;
    }
  }
}

// One described object: a bar-row dimension stands for its cuts when resolved; a description
// without leaders describes its main object.
TEST_F(DescriptionLinks, DescribedObjectsResolvedThroughADimension) {
  const AcDbObjectIdArray cuts = Ids({drawing_.barCuts[0], drawing_.barCuts[1]});
  const AcDbObjectId dimension = addDimension(cuts, {});
  struct Case {
    const char* name;
    std::vector<AcDbObjectId> leaders;
    AcDbObjectId main;
    bool resolve;
    AcDbObjectIdArray expected;
  };
  const Case cases[] = {
      {"leader to the dimension", {dimension}, {}, false, Ids({dimension})},
      {"leader to the dimension, resolved", {dimension}, {}, true, cuts},
      {"leader to a cut, resolved", {drawing_.rowCut}, {}, true, Ids({drawing_.rowCut})},
      {"main object", {}, dimension, false, Ids({dimension})},
      {"main dimension, resolved", {}, dimension, true, cuts},
      {"main cut, resolved", {}, drawing_.rowCut, true, Ids({drawing_.rowCut})},
      {"no main object, resolved", {}, {}, true, AcDbObjectIdArray()},
      {"no main object", {}, {}, false, Ids({AcDbObjectId()})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = addDescription(c.leaders, c.main);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    AcDbObjectIdArray ids;
    d->describedObjectIds(ids, c.resolve);
    EXPECT_EQ(ids, c.expected);
  }
}

// Resolving a single described object that was erased erases the description, open for read
// or for write.
TEST_F(DescriptionLinks, DescriptionOfAnErasedObjectErasesItself) {
  for (const AcDb::OpenMode mode : {AcDb::kForRead, AcDb::kForWrite}) {
    SCOPED_TRACE(mode);
    const AcDbObjectId cut = addBarCut(drawing_.cutView, drawing_.bars[0]);
    const AcDbObjectId id = addDescription({cut});
    {
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      ASSERT_EQ(opened->erase(), Acad::eOk);
    }
    OpenedObject<MoShBarDescription> d(id, mode);
    ASSERT_TRUE(d);
    AcDbObjectIdArray ids;
    d->describedObjectIds(ids, false);
    EXPECT_FALSE(d->isErased()) << "only a resolving call looks";
    d->describedObjectIds(ids, true);
    EXPECT_TRUE(d->isErased());
    EXPECT_EQ(d->isWriteEnabled(), mode == AcDb::kForWrite);
  }
}

// The cut views of the first described object: a bar cut's view, also while the cut is open
// for write elsewhere; one null id for an object that is no concrete entity or no object.
TEST_F(DescriptionLinks, ViewIdsOfTheFirstObject) {
  const AcDbObjectId dimension = addDimension(Ids({drawing_.barCuts[0]}), {});
  struct Case {
    const char* name;
    std::vector<AcDbObjectId> leaders;
    bool cutOpenForWrite;
    AcDbObjectIdArray expected;
  };
  const Case cases[] = {
      {"bar cut", {drawing_.barCuts[0]}, false, Ids({drawing_.cutView})},
      {"bar cut open for write", {drawing_.barCuts[0]}, true, Ids({drawing_.cutView})},
      {"dimension", {dimension}, false, Ids({AcDbObjectId()})},
      {"no leader", {}, false, Ids({AcDbObjectId()})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = addDescription(c.leaders);
    OpenedObject<MoRcBarCut> writer;
    if (c.cutOpenForWrite) {
      ASSERT_EQ(writer.open(drawing_.barCuts[0], AcDb::kForWrite), Acad::eOk);
    }
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    AcDbObjectIdArray ids;
    ids.append(id);  // emptied first
    d->viewIdsOfFirstObject(ids);
    EXPECT_EQ(ids, c.expected);
  }
}

// The rules by which a description moves its leaders with itself, as a table of running
// commands and selections. The description's one leader ends on a bar cut of the view; a row
// description is one that a bar-row dimension of that cut lists. The text position always
// moves; the leaders move once however many rules apply (a copied row description in its view).
TEST_F(DescriptionLinks, TransformRulesByCommandAndSelection) {
  enum Selected { kNothing, kDescription, kDescriptionAndView, kDescriptionAndCut };
  struct Case {
    const char* name;
    const wchar_t* command;
    Selected selected;
    bool row;            // a row description
    bool inDrawing;      // false: not in a database
    bool leaderOnCut;    // false: the leader ends on the dimension (no concrete entity)
    int leaderMoves;     // how often the leader's end moved by the matrix
    bool bubbleMoves = true;
  };
  const Case cases[] = {
      {"COPY, the view opens", L"COPY", kDescription, false, true, true, 1},
      {"COPY of a row description", L"COPY", kDescription, true, true, true, 1},
      {"ARRAY, the view opens", L"ARRAY", kDescription, false, true, true, 1},
      {"COPY, no view", L"COPY", kDescription, false, true, false, 0},
      {"no object id", L"ROTATE", kNothing, false, false, true, 1},
      // A bar description moved alone slides its first leader along its bar (the shift lies
      // along it) and moves by the slide.
      {"MOVE alone", L"MOVE", kDescription, false, true, true, 1},
      {"MOVE with the view", L"MOVE", kDescriptionAndView, false, true, true, 0},
      {"MOVE with the view, row description", L"MOVE", kDescriptionAndView, true, true, true, 1},
      {"MOVE with the cut", L"MOVE", kDescriptionAndCut, false, true, true, 1},
      {"GRIP_STRETCH", L"GRIP_STRETCH", kDescription, false, true, true, 0},
      {"GRIP_STRETCH, row description", L"GRIP_STRETCH", kDescription, true, true, true, 1},
      {"ROTATE", L"ROTATE", kDescription, true, true, true, 0},
  };
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(10.0, 0.0, 0.0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addBarCut(drawing_.cutView, drawing_.bars[0]);
    const AcDbObjectId id = addDescription({cut});
    const AcDbObjectId dimension = addDimension(Ids({cut}), c.row ? id : AcDbObjectId());
    std::unique_ptr<MoShBarDescription> loose;
    if (!c.leaderOnCut) {
      OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
      ASSERT_TRUE(d);
      d->leaderAt(0, 0)->setObjectId(dimension);
    }
    AcDbObjectIdArray selection;
    if (c.selected != kNothing) selection.append(id);
    if (c.selected == kDescriptionAndView) selection.append(drawing_.cutView);
    if (c.selected == kDescriptionAndCut) selection.append(cut);
    const cadhost::ed::CommandScope command(c.command, selection);
    AcGePoint3d end;
    AcGePoint3d position;
    if (c.inDrawing) {
      OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
      ASSERT_TRUE(d);
      ASSERT_EQ(d->transformBy(shift), Acad::eOk);
      end = d->leaderAt(0, 0)->pointAt(0);
      position = d->position();
    } else {
      MoShBarDescription d;
      ASSERT_TRUE(d.addLeader(Leader(cut, AcGePoint3d())));
      d.setPosition(AcGePoint3d(50.0, 50.0, 0.0));
      ASSERT_EQ(d.transformBy(shift), Acad::eOk);
      end = d.leaderAt(0, 0)->pointAt(0);
      position = d.position();
    }
    EXPECT_EQ(position, c.bubbleMoves ? AcGePoint3d(60.0, 50.0, 0.0) : AcGePoint3d(50.0, 50.0, 0.0));
    EXPECT_EQ(end, AcGePoint3d(10.0 * c.leaderMoves, 0.0, 0.0));
  }
}

// A mirror turns each leader's offset with the leader; other commands leave it.
TEST_F(DescriptionLinks, MirrorTurnsTheLeaderOffsets) {
  const AcGeMatrix3d mirror = AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d(), AcGeVector3d::kXAxis));
  for (const wchar_t* name : {L"MIRROR", L"COPY"}) {
    SCOPED_TRACE(std::string(name, name + std::wcslen(name)));
    const AcDbObjectId id = addDescription({drawing_.barCuts[0]});
    const cadhost::ed::CommandScope command(name, Ids({id}));
    OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
    ASSERT_TRUE(d);
    ASSERT_EQ(d->transformBy(mirror), Acad::eOk);
    const bool mirrored = std::wstring(name) == L"MIRROR";
    EXPECT_EQ(d->leaderAt(0, 0)->offset(), AcGeVector3d(mirrored ? -1.0 : 1.0, 0.0, 0.0));
    EXPECT_EQ(d->position(), AcGePoint3d(-50.0, 50.0, 0.0));
    EXPECT_TRUE(d->textDirection().isEqualTo(AcGeVector3d::kXAxis)) << "a mirrored text stays readable";
  }
}

// What is copied: a row description only with its bars (its cuts or its dimension's schemes);
// any other description always; a copy made is marked a clone.
TEST_F(DescriptionLinks, DeepCloneOfRowDescriptions) {
  struct Case {
    const char* name;
    bool row;
    bool cutSelected;
    bool schemeSelected;
    bool copied;
  };
  const Case cases[] = {
      {"row description alone", true, false, false, false},
      {"row description with its cut", true, true, false, true},
      {"row description with its dimension's scheme", true, false, true, true},
      {"description alone", false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addBarCut(drawing_.cutView, drawing_.bars[1]);
    const AcDbObjectId scheme = addSummary();
    const AcDbObjectId id = addDescription({});
    const AcDbObjectId dimension = addDimension(Ids({cut}), c.row ? id : AcDbObjectId(), Ids({scheme}));
    {
      OpenedObject<MoShBarDescription> d(id, AcDb::kForWrite);
      ASSERT_TRUE(d);
      // A row description's leader ends on its dimension; the cut is found through it.
      ASSERT_TRUE(d->addLeader(Leader(dimension, AcGePoint3d())));
    }
    AcDbObjectIdArray selection = Ids({id});
    if (c.cutSelected) selection.append(cut);
    if (c.schemeSelected) selection.append(scheme);
    const cadhost::ed::CommandScope command(L"COPY", selection);
    AcDbIdMapping map;
    ASSERT_EQ(db_->deepCloneObjects(Ids({id}), db_->modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(id, AcDbObjectId(), false);
    const bool inMap = map.compute(pair) && pair.isCloned() && !pair.value().isNull();
    EXPECT_EQ(inMap, c.copied);
    if (inMap) {
      OpenedObject<MoShBarDescription> copy(pair.value(), AcDb::kForRead);
      ASSERT_TRUE(copy);
      EXPECT_TRUE(copy->isClone());
      OpenedObject<MoShBarDescription> original(id, AcDb::kForRead);
      EXPECT_FALSE(original->isClone());
    }
  }
}

// After a clone the leaders, the main object and the linked objects of a cloned object point
// at the clone; ids of objects not cloned stay.
TEST_F(DescriptionLinks, RemapIdsFollowsTheClones) {
  const AcDbObjectId a = drawing_.barCuts[0];
  const AcDbObjectId b = drawing_.barCuts[1];
  const AcDbObjectId aClone = drawing_.rowCut;
  const AcDbObjectId bMapped = drawing_.cutView;
  AcDbIdMapping map;
  ASSERT_EQ(map.assign(AcDbIdPair(a, aClone, true)), Acad::eOk);
  ASSERT_EQ(map.assign(AcDbIdPair(b, bMapped, false)), Acad::eOk);
  MoShBarDescription d;
  ASSERT_TRUE(d.addLeader(Leader(a, AcGePoint3d())));
  ASSERT_TRUE(d.addLeader(Leader(b, AcGePoint3d())));
  d.setMainObjectId(a);
  d.addLinkedObject(b);
  d.addLinkedObject(a);
  d.remapIds(map);
  EXPECT_EQ(d.leaderAt(0, 0)->objectId(), aClone);
  EXPECT_TRUE(d.leaderAt(0, 0)->isAttached());
  EXPECT_EQ(d.leaderAt(0, 1)->objectId(), b);
  EXPECT_EQ(d.mainObjectId(), aClone);
  EXPECT_EQ(d.linkedObjectIds(), Ids({b, aClone}));
}

}  // namespace description_links_test
