// Collecting the placed bars of one definition over formwork cuts: the order of the result
// (each bar at the place of its last report), and the cuts and ids that are passed over.
#include <gtest/gtest.h>

#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/row/BarReferenceCollection.h"
#include "concrete/bar/objects/EraseObjects.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "support/ConcreteDrawing.h"

namespace {

AcDbObjectIdArray IdArray(const std::vector<AcDbObjectId>& ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

std::vector<AcDbObjectId> IdVector(const AcDbObjectIdArray& ids) { return {ids.begin(), ids.end()}; }

// Sets up two live cuts and one erased cut. The first lists five ids: two bars and a row of the
// wanted definition, a bar of another definition and a summary, which is no bar at all.
class BarReferenceCollection : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    // The base class has to set up the drawing first, since the objects below are added to it.
    ConcreteDrawing::SetUp();
    definition_ = addDefinition(1);
    const AcDbObjectId other = addDefinition(2);
    const AcDbObjectId formwork = addFormwork();
    cutA_ = addFormworkCut(formwork);
    cutB_ = addFormworkCut(formwork);
    erasedCut_ = addFormworkCut(formwork);
    a1_ = addPlacedBar(definition_, cutA_);
    a2_ = addPlacedBar(other, cutA_);
    a3_ = addPlacedBar(definition_, cutA_);
    // The row stands for three bars but has one id, so it appears once in the results.
    row_ = addBarRow(definition_, cutA_, 3);
    notABar_ = addSummary();
    {
      // Opened for writing in a block of its own, so the cut is closed again before it is used
      // further.
      OpenedObject<MoRcFormworkCut> cut(cutA_, AcDb::kForWrite);
      ASSERT_EQ(cut->appendBarReference(notABar_), Acad::eOk);
    }
    b1_ = addPlacedBar(definition_, cutB_);
    // This bar does belong to the definition. Its id is not kept, and if it turned up in a result,
    // the erased cut would have been read.
    addPlacedBar(definition_, erasedCut_);
    ASSERT_EQ(EraseObject(erasedCut_, true), Acad::eOk);
  }

  AcDbObjectId definition_, cutA_, cutB_, erasedCut_, a1_, a2_, a3_, row_, notABar_, b1_;
};

// Each report takes out the first matching id and appends the bar at the end. With cut A, B and A
// again, the list is first a1, a3, row, b1; the second pass over A moves its three behind b1.
// Starting from b1, a2, b1, a report of b1 removes just the leading one and appends another, so
// the list still holds it twice.
TEST_F(BarReferenceCollection, EachBarIsHeldOnceAtThePlaceOfItsLastReport) {
  struct Case {
    const char* what;
    std::vector<AcDbObjectId> start;
    std::vector<AcDbObjectId> cuts;
    std::vector<AcDbObjectId> expected;
  };
  const Case cases[] = {
      {"each cut once, in list order", {}, {cutA_, cutB_}, {a1_, a3_, row_, b1_}},
      {"a bar already held moves to the place of its report", {b1_, a2_}, {cutA_, cutB_}, {a2_, a1_, a3_, row_, b1_}},
      {"a cut listed twice reports its bars again", {}, {cutA_, cutB_, cutA_}, {b1_, a1_, a3_, row_}},
      {"an erased cut, another object and a null id are passed over",
       {},
       {erasedCut_, notABar_, AcDbObjectId::kNull, cutB_},
       {b1_}},
      {"only the first of a repeated id is taken out", {b1_, a2_, b1_}, {cutB_}, {a2_, b1_, b1_}},
      {"no cuts leave the list as it was", {a2_, b1_}, {}, {a2_, b1_}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbObjectIdArray placedBars = IdArray(c.start);
    CollectBarReferencesOfDefinition(definition_, IdArray(c.cuts), placedBars);
    EXPECT_EQ(IdVector(placedBars), c.expected);
  }
}

// The cut's own method appends without looking for ids already held; moving a bar to its last
// place is left to the collecting function.
TEST_F(BarReferenceCollection, TheCutAppendsItsBarsOfTheDefinitionAndCountsItsList) {
  const OpenedObject<MoRcFormworkCut> cut(cutA_, AcDb::kForRead);
  ASSERT_TRUE(cut);
  AcDbObjectIdArray found = IdArray({b1_});
  // The result is the length of the cut's list, 5, not the 3 ids that were appended.
  EXPECT_EQ(cut->getBarReferencesOfDefinition(definition_, found), 5) << "every listed id, bars or not";
  EXPECT_EQ(IdVector(found), (std::vector<AcDbObjectId>{b1_, a1_, a3_, row_})) << "appended, not replaced";

  // A cut that was never added to the drawing has an empty list and gives 0.
  MoRcFormworkCut empty;
  AcDbObjectIdArray none;
  EXPECT_EQ(empty.getBarReferencesOfDefinition(definition_, none), 0);
  EXPECT_TRUE(none.isEmpty());
}

}  // namespace
