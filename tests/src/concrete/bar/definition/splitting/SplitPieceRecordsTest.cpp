// The pieces of a split carry plain ends at the cut, whose lengths are not given: each piece
// read back from its record writes the same record again, in both forms, whichever split made
// it (at one point, at two points into open pieces, at a cutting line).
#include <functional>
#include <memory>

#include "BarShapeFixture.h"
#include "support/RecordReadAgain.h"

namespace barshape_test {
namespace {

// The piece's record, read into a new definition and written again: the same record.
void ExpectTheSameRecordAgain(AcDbObjectId piece) {
  OpenedObject<MoRcBarDefinition> written(piece, AcDb::kForRead);
  ASSERT_TRUE(written);
  testing_support::ExpectTheSameRecordAgain(*written);
}

// The bars are plain definitions: the split at a cutting line fills its pieces by the object
// copy, which takes only an object of the same class.
class SplitPieceRecordsTest : public BarShapeTest {
 protected:
  AcDbObjectId postPlain(const std::vector<Corner>& corners) {
    const MoRcBarVertexArray vertices = VerticesThrough(corners);
    const BarEnd plain;
    auto bar = std::make_unique<MoRcBarDefinition>(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d(0.0, 1.0, 0.0), AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis,
        &plain, &plain, 0.0, 0.0, kDiameter, L"B500,S220", 0.001, 0.001, 0.001, L"5", /*shapeNumber=*/0,
        AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0,
        L"L;1", 4.0, 7.0);
    EXPECT_EQ(bar->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kFalse), Acad::eOk);
    const AcDbObjectId id = bar->objectId();
    if (!id.isNull()) bar.release()->close();
    return id;
  }
};

const std::vector<Corner> kOpenRectangle = {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {0, 0}};

TEST_F(SplitPieceRecordsTest, EveryPieceOfASplitReadBackWritesTheSameRecordAgain) {
  struct Split {
    const char* what;
    std::vector<Corner> shape;
    std::function<void(MoRcBarDefinition&, AcDbObjectId (&)[2])> run;
  };
  const Split splits[] = {
      {"at one point", {{0, 0}, {1, 0}, {1, 1}},
       [](MoRcBarDefinition& d, AcDbObjectId (&pieces)[2]) {
         EXPECT_EQ(d.splitAtPoint(AcGePoint3d(0.5, 0.2, 0), 7, 8, nullptr, nullptr, &pieces[0], &pieces[1],
                                  Adesk::kFalse, -1),
                   0);
       }},
      {"at two points into open pieces", kOpenRectangle,
       [](MoRcBarDefinition& d, AcDbObjectId (&pieces)[2]) {
         EXPECT_EQ(d.splitAtTwoPoints(AcGePoint3d(0.6, -0.2, 0), AcGePoint3d(1, 1.3, 0), 7, 8, nullptr, nullptr,
                                      &pieces[0], &pieces[1], Adesk::kFalse, Adesk::kFalse, -1, -1, nullptr,
                                      nullptr),
                   0);
       }},
      {"at a cutting line", {{0, 0}, {2, 0}},
       [](MoRcBarDefinition& d, AcDbObjectId (&pieces)[2]) {
         Adesk::Int32 statuses[2] = {0, 0};
         Adesk::UInt8 reversed[2] = {0, 0};
         EXPECT_EQ(d.splitAtLine(AcGePoint3d(0.8, -1.0, 0.0), AcGeVector3d::kYAxis, pieces[0], statuses[0],
                                 reversed[0], pieces[1], statuses[1], reversed[1]),
                   Acad::eOk);
       }},
  };
  for (const Split& split : splits) {
    SCOPED_TRACE(split.what);
    const AcDbObjectId source = postPlain(split.shape);
    AcDbObjectId pieces[2];
    withDefinition(source, [&](MoRcBarDefinition& d) { split.run(d, pieces); });
    for (const AcDbObjectId piece : pieces) {
      ASSERT_FALSE(piece.isNull());
      {
        OpenedObject<MoRcBarDefinition> opened(piece, AcDb::kForRead);
        ASSERT_TRUE(opened);
        EXPECT_DOUBLE_EQ(opened->diameter(), kDiameter);
      }
      ExpectTheSameRecordAgain(piece);
    }
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace barshape_test
