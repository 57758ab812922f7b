// Setting the guide curves of a variable row: which list each given curve goes to and with
// which code, the fillers at the other indices, the shape version the curves' kinds give, and
// how the lists are handed out and shown.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "RowGuidesFixture.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"

namespace rowguides_test {
namespace guide_setting_test {

// The path runs at y = 50 and crosses kA, kB and kC at their midpoints. Its vertices match none of
// theirs, so a filler copied from the path can't be mistaken for one copied from a given curve.
const Points kPath = {AcGePoint3d(0, 50, 0), AcGePoint3d(1000, 50, 0)};
const Points kA = {AcGePoint3d(0, 0, 0), AcGePoint3d(0, 100, 0)};
const Points kB = {AcGePoint3d(500, 0, 0), AcGePoint3d(500, 100, 0)};
const Points kC = {AcGePoint3d(1000, 0, 0), AcGePoint3d(1000, 100, 0)};
// Same plan position as kB, but rising from z = 0 to z = 50, so it has to be made as a 3-D
// polyline.
const Points kTrack = {AcGePoint3d(500, 0, 0), AcGePoint3d(500, 100, 50)};

class GuideSetting : public RowGuides {
 protected:
  // The entries as their vertices and whether each is a 3-D polyline.
  static std::vector<Points> verticesOf(const AcDbVoidPtrArray& list) {
    std::vector<Points> result;
    for (const void* entry : list) result.push_back(VerticesOf(entry));
    return result;
  }
  // The lists hold untyped pointers, so each entry is first taken back to AcDbCurve and its
  // run-time class is tested after that. Vertices alone would not do: a 3-D filler through the
  // path has the same points as a 2-D copy of it.
  static std::vector<bool> threeDOf(const AcDbVoidPtrArray& list) {
    std::vector<bool> result;
    for (const void* entry : list) result.push_back(AcDb3dPolyline::cast(static_cast<const AcDbCurve*>(entry)) != nullptr);
    return result;
  }
};

// Each case sets the curves on a fresh row and compares both lists entry by entry. The lists
// always come out equally long, one entry per given index, and an index has a given curve in at
// most one of them.
TEST_F(GuideSetting, GivenCurvesGoToTheirListsAndEveryOtherIndexGetsAFiller) {
  const auto a = NewPolyline(kA);
  const auto b = NewPolyline(kB);
  const auto c = NewPolyline(kC);
  const auto track = New3dPolyline(kTrack);
  struct Case {
    const char* name;
    std::vector<const AcDbCurve*> curves;
    std::vector<Adesk::Int32> codes;
    // The mode asked for by the caller; the version below is what results, and a 3-D polyline
    // among the curves makes it 1 even when this is false.
    bool threeD;
    Adesk::Int16 version;
    // In the first list 0 marks a given curve and 2 a filler; in the second list 1 marks a given
    // curve and 2 a filler.
    std::vector<Adesk::Int32> firstCodes;
    std::vector<Adesk::Int32> secondCodes;
    std::vector<Points> firstVertices;
    std::vector<Points> secondVertices;
    std::vector<bool> firstThreeD;
    std::vector<bool> secondThreeD;
  };
  // In the second case the call is 2-D with the codes 0, 1, 0. Index 0 goes to the first list by
  // its code; the track at index 1 turns the row to 3-D, so kC at index 2 lands in the second list
  // with code 1 although its own code was 0. In the third case the codes 1, 0, 0 are overruled
  // altogether. The 2-D curves given there stay 2-D polylines; the mode changes their list, not
  // their kind.
  const Case cases[] = {
      {"2-D curves with the codes 0, 2, 1: the list by the code, each filler the curve at its index",
       {a.get(), b.get(), c.get()}, {0, 2, 1}, false, 0, {0, 2, 2}, {2, 2, 1}, {kA, kB, kC}, {kA, kB, kC},
       {false, false, false}, {false, false, false}},
      {"a 3-D polyline among 2-D curves switches the row to 3-D from its index on", {a.get(), track.get(), c.get()},
       {0, 1, 0}, false, 1, {0, 2, 2}, {2, 1, 1}, {kA, kTrack, kC}, {kA, kTrack, kC}, {false, true, false},
       {false, true, false}},
      {"3-D mode: index 0 to the first list, every other index to the second", {a.get(), b.get(), c.get()},
       {1, 0, 0}, true, 1, {0, 2, 2}, {2, 1, 1}, {kA, kB, kC}, {kA, kB, kC}, {false, false, false},
       {false, false, false}},
      {"no curve at an index: 2-D fillers are copies of the path", {a.get(), nullptr, c.get()}, {0, 0, 1}, false, 0,
       {0, 2, 2}, {2, 2, 1}, {kA, kPath, kC}, {kA, kPath, kC}, {false, false, false}, {false, false, false}},
      {"no curve at an index: 3-D fillers are tracks through the path's vertices", {a.get(), nullptr, c.get()},
       {0, 2, 1}, true, 1, {0, 2, 2}, {2, 2, 1}, {kA, kPath, kC}, {kA, kPath, kC}, {false, true, false},
       {false, true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Setting the curves needs only the path, so the row gets by without a definition.
    auto row = newVarRow(AcDbObjectId::kNull, kPath, {1, 1000});
    ASSERT_EQ(setShapes(*row, c.curves, c.codes, c.threeD), Acad::eOk);
    EXPECT_EQ(row->shapeVersion(), c.version);
    EXPECT_EQ(CodesOf(row->firstCodes()), c.firstCodes);
    EXPECT_EQ(CodesOf(row->secondCodes()), c.secondCodes);
    EXPECT_EQ(verticesOf(row->firstCurves()), c.firstVertices);
    EXPECT_EQ(verticesOf(row->secondCurves()), c.secondVertices);
    EXPECT_EQ(threeDOf(row->firstCurves()), c.firstThreeD);
    EXPECT_EQ(threeDOf(row->secondCurves()), c.secondThreeD);
    // The row holds copies of its own, never the caller's curves, and no entry twice.
    std::vector<const void*> held(row->firstCurves().begin(), row->firstCurves().end());
    held.insert(held.end(), row->secondCurves().begin(), row->secondCurves().end());
    for (std::size_t i = 0; i < held.size(); ++i) {
      // Where a case gives a null curve, this also checks that no held entry is null, since each
      // such index must have been filled.
      for (const AcDbCurve* given : c.curves) EXPECT_NE(held[i], given) << "entry " << i;
      for (std::size_t j = i + 1; j < held.size(); ++j) EXPECT_NE(held[i], held[j]) << i << " and " << j;
    }
  }
}

// The first call fixes the lists at three entries. The second passes four curves: index 0 is
// replaced, indices 1 and 2 carry code 2 and change nothing, and index 3 lies past the end and is
// dropped.
TEST_F(GuideSetting, LaterCallsKeepTheListLengthsAndReplaceOnlyTheGivenEntries) {
  const auto a = NewPolyline(kA);
  const auto b = NewPolyline(kB);
  const auto c = NewPolyline(kC);
  auto row = newVarRow(AcDbObjectId::kNull, kPath, {1, 1000});
  ASSERT_EQ(setShapes(*row, {a.get(), b.get(), c.get()}, {0, 2, 1}, false), Acad::eOk);
  // Kept as addresses, because equal vertices would not tell an untouched curve from a fresh copy
  // of it.
  const void* firstFiller = row->firstCurves().at(1);
  const void* secondGiven = row->secondCurves().at(2);

  const Points moved = {AcGePoint3d(10, 0, 0), AcGePoint3d(10, 100, 0)};
  const auto replacement = NewPolyline(moved);
  ASSERT_EQ(setShapes(*row, {replacement.get(), static_cast<const AcDbCurve*>(row->firstCurves().at(1)), nullptr, c.get()},
                      {0, 2, 2, 1}, false),
            Acad::eOk);
  EXPECT_EQ(row->firstCurves().length(), 3);
  EXPECT_EQ(row->secondCurves().length(), 3);
  EXPECT_EQ(CodesOf(row->firstCodes()), (std::vector<Adesk::Int32>{0, 2, 2}));
  EXPECT_EQ(CodesOf(row->secondCodes()), (std::vector<Adesk::Int32>{2, 2, 1}));
  EXPECT_EQ(VerticesOf(row->firstCurves().at(0)), moved);
  EXPECT_EQ(row->firstCurves().at(1), firstFiller) << "a filler that is there stays";
  EXPECT_EQ(row->secondCurves().at(2), secondGiven) << "a code 2 does not touch a given curve";
  // Replacing the given curve at index 0 of the first list does not renew the filler that was
  // copied from the old one, so the two lists now differ there.
  EXPECT_EQ(VerticesOf(row->secondCurves().at(0)), kA) << "the second list's filler stays";

  // The row's own curve handed back as a given one is copied before the entry's curve goes.
  ASSERT_EQ(setShapes(*row, {static_cast<const AcDbCurve*>(row->firstCurves().at(0))}, {0}, false), Acad::eOk);
  EXPECT_EQ(VerticesOf(row->firstCurves().at(0)), moved);
}

// A handed-out 0 is ambiguous in the first list, where it stands for a given curve as well as a
// filler; only the null pointer tells them apart.
TEST_F(GuideSetting, HandedOutListsShowFillersAsNullWithCodeZero) {
  const auto a = NewPolyline(kA);
  const auto b = NewPolyline(kB);
  const auto c = NewPolyline(kC);
  auto row = newVarRow(AcDbObjectId::kNull, kPath, {1, 1000});
  ASSERT_EQ(setShapes(*row, {a.get(), b.get(), c.get()}, {0, 2, 1}, false), Acad::eOk);
  struct Case {
    bool first;
    std::vector<bool> delivered;
    std::vector<Adesk::Int32> codes;
  };
  for (const Case& c : {Case{true, {true, false, false}, {0, 0, 0}}, Case{false, {false, false, true}, {0, 0, 1}}}) {
    SCOPED_TRACE(c.first ? "first list" : "second list");
    AcDbVoidPtrArray curves;
    curves.append(nullptr);  // whatever the caller's arrays held goes
    AcArray<Adesk::Int32> codes;
    codes.append(7);
    row->barShapes(curves, codes, c.first);
    EXPECT_EQ(CodesOf(codes), c.codes);
    const AcDbVoidPtrArray& own = c.first ? row->firstCurves() : row->secondCurves();
    ASSERT_EQ(curves.length(), 3);
    for (int i = 0; i < 3; ++i) {
      // The pointers are the row's own entries and not copies, so the caller must not delete them.
      EXPECT_EQ(curves.at(i), c.delivered[i] ? own.at(i) : nullptr) << "entry " << i << ": the row's own curve or null";
    }
  }
}

TEST_F(GuideSetting, ShownCurvesAreTheGivenOnesInTheirListsColours) {
  const auto a = NewPolyline(kA);
  const auto b = NewPolyline(kB);
  const auto c = NewPolyline(kC);
  auto row = newVarRow(AcDbObjectId::kNull, kPath, {1, 1000});
  ASSERT_EQ(setShapes(*row, {a.get(), b.get(), c.get()}, {0, 2, 1}, false), Acad::eOk);
  row->showBarShapes();

  struct Shown {
    Adesk::UInt16 colour;
    Points vertices;
    bool operator==(const Shown&) const = default;
  };
  std::vector<Shown> shown;
  OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
  ASSERT_TRUE(space);
  AcDbBlockTableRecordIterator* iterator = nullptr;
  ASSERT_EQ(space->newIterator(iterator), Acad::eOk);
  // The caller owns the iterator from newIterator. Declared after the opened block table record,
  // it is destroyed before the record is closed.
  const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
  for (; !iterator->done(); iterator->step()) {
    AcDbObjectId id;
    iterator->getEntityId(id);
    OpenedObject<AcDbCurve> curve(id, AcDb::kForRead);
    // Entities of another class do not open as a curve and are passed over.
    if (curve) shown.push_back({curve->colorIndex(), VerticesOf(curve.get())});
  }
  // kB was given with code 2 and so is only a filler in both lists, which keeps it out of the
  // drawing. The first list's curve comes first with colour index 2, then the second list's with
  // 3.
  EXPECT_EQ(shown, (std::vector<Shown>{{2, kA}, {3, kC}}));
}

}  // namespace guide_setting_test
}  // namespace rowguides_test
