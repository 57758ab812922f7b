// A row saved in a format that cannot hold it leaves its bars as plain geometry: each bar drawn
// by the definition at its place at scale 1, with the overlap check; nothing without an owner;
// a row whose bars cannot be placed erases itself.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "db/entities/AcDbCircle.h"
#include "display/RecordingDraw.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowxform_test {
namespace saved_graphics_test {

using Row = MoRcBarRowReference;

// What the definition was asked to draw for the world, one entry per bar.
struct WorldDrawCall {
  AcGePoint3d origin;
  double scale;
};

class WorldDrawRecordingDefinition : public MoRcBarDefinition {
 public:
  WorldDrawRecordingDefinition(const MoRcBarDefinition& source, const wchar_t* itemKey,
                               std::vector<WorldDrawCall>* calls)
      : MoRcBarDefinition(source, itemKey), calls_(calls) {}

  Acad::ErrorStatus worldDrawAt(AcGiWorldDraw* draw, const AcGePoint3d& origin, const AcGeVector3d& xAxis,
                                const AcGeVector3d& yAxis, const AcGeVector3d& zAxis, int* markerCounter,
                                int variant, double scale) override {
    calls_->push_back({origin, scale});
    return MoRcBarDefinition::worldDrawAt(draw, origin, xAxis, yAxis, zAxis, markerCounter, variant, scale);
  }

 private:
  std::vector<WorldDrawCall>* calls_;
};

class RowSavedGraphics : public rowmodel_test::RowModel {
 protected:
  // A straight definition of length 1000 along X that notes its world drawings in `calls`.
  AcDbObjectId addRecordingDefinition(std::vector<WorldDrawCall>& calls) {
    const std::unique_ptr<MoRcBarDefinition> shape =
        concrete_test::NewBarDefinition({AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)});
    return fileDefinition(new WorldDrawRecordingDefinition(*shape, L"1", &calls));
  }
  // Something in the drawing for a row to name as its owner.
  static AcDbObjectId anOwner() {
    return appendToModelSpace(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 1.0));
  }
  static void save(Row& row) {
    cadhost::gi::RecordingDraw recording;
    row.saveAs(recording.worldDraw(), AcDb::kR12Save);
  }
};

// Bars 1000 long turned at a slant across a straight path, 100 apart, each outline (120 wide)
// crossing its neighbour's only.
TEST_F(RowSavedGraphics, EveryPlacedBarIsDrawnAtScaleOneUnlessItCrossesTheLastDrawnBar) {
  std::vector<WorldDrawCall> calls;
  const AcDbObjectId definition = addRecordingDefinition(calls);
  const AcDbObjectId owner = anOwner();
  struct Case {
    const char* name;
    AcDbObjectId owner;
    Adesk::Int32 hiding;
    std::vector<int> drawnBars;
  };
  const Case cases[] = {
      {"hiding", owner, 1, {0, 2, 4}},
      {"not hiding", owner, 0, {0, 1, 2, 3, 4}},
      {"no owner", AcDbObjectId::kNull, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto row = newRow(definition, {AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)}, {4.0, 100.0});
    row->setAxes(AcGeVector3d(-0.6, 0.8, 0.0), AcGeVector3d::kZAxis, AcGeVector3d(0.8, 0.6, 0.0), 1);
    row->setOverlapCheck(c.hiding, 120.0);
    row->setOwnerCutId(c.owner);
    calls.clear();
    save(*row);
    ASSERT_EQ(calls.size(), c.drawnBars.size());
    for (size_t k = 0; k < calls.size(); ++k) {
      AcGePoint3d origin;
      row->position(origin, c.drawnBars[k]);
      EXPECT_TRUE(calls[k].origin.isEqualTo(origin)) << "drawn bar " << k << " is bar " << c.drawnBars[k];
      EXPECT_EQ(calls[k].scale, 1.0);
    }
  }
}

TEST_F(RowSavedGraphics, ARowWhoseBarsCannotBePlacedErasesItself) {
  std::vector<WorldDrawCall> calls;
  const double huge = std::numeric_limits<double>::max();
  auto made = newRow(addRecordingDefinition(calls), {AcGePoint3d(-huge, 0, 0), AcGePoint3d(huge, 0, 0)}, {2.0, 400.0});
  made->setOwnerCutId(anOwner());
  const AcDbObjectId id = appendToModelSpace(made.release());
  {
    OpenedObject<Row> row(id, AcDb::kForRead);
    ASSERT_TRUE(row);
    save(*row);
  }
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(id.isErased());
}

}  // namespace saved_graphics_test
}  // namespace rowxform_test
