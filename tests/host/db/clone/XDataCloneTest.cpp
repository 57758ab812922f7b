// Extended data travels with deep clones and wblock clones: its handles (1005) are
// translated like the copy's other ids (to the copy of a cloned object; kept within the
// drawing, dropped across drawings, for one left behind), and a wblock clone registers the
// copy's applications in the destination drawing.
#include "CloneTestSupport.h"
#include "db/AcDbRegAppTable.h"
#include "support/XDataChains.h"

namespace {

class XDataCloneTest : public CloneTest {
 protected:
  void SetUp() override {
    CloneTest::SetUp();
    ASSERT_EQ(acdbRegApp(L"MOSH"), Acad::eOk);
    cloned_ = append(new CloneNode());
    other_ = append(new CloneNode());
    leftBehind_ = append(new CloneNode());
    // The first node names the second (cloned with it) and the third (left behind).
    const std::wstring otherHandle = other_.handle().text(), leftHandle = leftBehind_.handle().text();
    const Chain chain(acutBuildList(1001, L"MOSH", 1000, L"links", 1005, otherHandle.c_str(), 1005, leftHandle.c_str(),
                                    1005, L"0", 0));
    with<CloneNode>(cloned_, AcDb::kForWrite, [&](CloneNode* n) { ASSERT_EQ(n->setXData(chain.get()), Acad::eOk); });
    ids_.append(cloned_);
    ids_.append(other_);
  }
  AcDbObjectId cloneOf(const AcDbIdMapping& map, AcDbObjectId key) {
    AcDbIdPair pair(key, AcDbObjectId(), false);
    return map.compute(pair) ? pair.value() : AcDbObjectId();
  }

  AcDbObjectId cloned_, other_, leftBehind_;
  AcDbObjectIdArray ids_;
};

TEST_F(XDataCloneTest, ADeepCloneNamesTheCopiesOfClonedObjects) {
  AcDbIdMapping map;
  ASSERT_EQ(db_->deepCloneObjects(ids_, db_->modelSpaceId(), map), Acad::eOk);
  const AcDbObjectId copy = cloneOf(map, cloned_), otherCopy = cloneOf(map, other_);
  ASSERT_FALSE(copy.isNull());
  ASSERT_FALSE(otherCopy.isNull());
  EXPECT_EQ(describeXData(copy), L"1001 MOSH | 1000 links | 1005 " + otherCopy.handle().text() + L" | 1005 " +
                                     leftBehind_.handle().text() + L" | 1005 0")
      << "the cloned object's copy; the one left behind stays within the drawing";
  EXPECT_EQ(describeXData(cloned_), L"1001 MOSH | 1000 links | 1005 " + other_.handle().text() + L" | 1005 " +
                                        leftBehind_.handle().text() + L" | 1005 0")
      << "the source keeps its own";
}

TEST_F(XDataCloneTest, AWblockCloneBringsTheApplicationAndDropsHandlesLeftBehind) {
  AcDbDatabase target;
  EXPECT_TRUE(cadhost::db::detail::findSymbolRecord(target.regAppTableId(), L"MOSH").isNull());
  AcDbIdMapping map;
  ASSERT_EQ(db_->wblockCloneObjects(ids_, target.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  const AcDbObjectId copy = cloneOf(map, cloned_), otherCopy = cloneOf(map, other_);
  ASSERT_EQ(copy.database(), &target);
  EXPECT_EQ(describeXData(copy), L"1001 MOSH | 1000 links | 1005 " + otherCopy.handle().text() + L" | 1005 0 | 1005 0");
  EXPECT_FALSE(cadhost::db::detail::findSymbolRecord(target.regAppTableId(), L"MOSH").isNull())
      << "registered in the destination";
  EXPECT_EQ(cadhost::db::openObjectCount(&target), 0);
}

}  // namespace
