// The mapping from a grip to the shape index a grip edit moves: plain bars, and every view of
// the spatial grip table.
#include <vector>

#include "src/concrete/bar/placed/grippoints/GripShapes.h"

namespace map_grip_index_test {
namespace {

// Expected outcomes besides an index.
constexpr int kFalse = -1;
// -7 is also what the tests put in index before each call, so a call that answers true without
// writing an index still holds -7 afterwards and compares equal. It must stay different from
// kFalse and from the real indexes, which start at 0.
constexpr int kTrueWithoutIndex = -7;

// In the tables side is 0 or 1 and picks between the two indexes of one grip: in kEven, grip 2
// gives 1 on side 0 and 3 on side 1.
struct Mapping {
  int grip;
  int side;
  int expected;  // the index, kFalse or kTrueWithoutIndex
};

struct ViewMappings {
  int shapeNumber;
  AcGeVector3d view;
  std::vector<Mapping> mappings;
};

const AcGeVector3d kAlongX = AcGeVector3d::kXAxis;
const AcGeVector3d kAlongY = AcGeVector3d::kYAxis;
const AcGeVector3d kAlongZ = AcGeVector3d::kZAxis;
// Neither along an axis nor square to one, so it matches none of the tabled views.
const AcGeVector3d kOblique(1, 1, 1);

// Grips 0, 2, 4 to 0/2, 1/3, 2/4; grip 1 maps nothing.
const std::vector<Mapping> kEven = {{0, 0, 0}, {0, 1, 2}, {2, 0, 1}, {2, 1, 3}, {4, 0, 2}, {4, 1, 4}, {1, 0, kFalse}};
// Grips 1, 2, 3 to 0/2, 1/3, 2/4; grips 0 and 4 map nothing.
const std::vector<Mapping> kInner = {{1, 0, 0}, {1, 1, 2}, {2, 0, 1}, {2, 1, 3},
                                     {3, 0, 2}, {3, 1, 4}, {0, 0, kFalse}, {4, 1, kFalse}};
// Grips 0 and 4 to 0/2, 1 and 3 to 1/3; grip 2 maps nothing.
const std::vector<Mapping> kPaired = {{0, 0, 0}, {0, 1, 2}, {4, 0, 0}, {4, 1, 2}, {1, 0, 1},
                                      {1, 1, 3}, {3, 0, 1}, {3, 1, 3}, {2, 0, kFalse}};
// The first grip on side 0 only, grip 4 on side 1 only to `last`.
std::vector<Mapping> EndsOnly(int last) {
  // Grip 0 with side 1 and grip 4 with side 0 are listed so that a mapping which ignores the side
  // fails.
  return {{0, 0, 0}, {0, 1, kFalse}, {4, 1, last}, {4, 0, kFalse}, {2, 0, kFalse}};
}

class MapGripIndex : public grip_shapes::GripDrawing {};

TEST_F(MapGripIndex, EveryViewOfTheSpatialTable) {
  const std::vector<ViewMappings> table = {
      {37, kAlongX, kInner},
      {37, kAlongZ, {{0, 0, 0}, {0, 1, 1}, {1, 0, kFalse}, {1, 1, 2}, {3, 0, kFalse}, {3, 1, 2}, {4, 0, 1}, {4, 1, 3},
                     {2, 0, kFalse}}},
      {37, kAlongY, kEven},
      {37, kOblique, {{0, 0, kTrueWithoutIndex}, {3, 1, kTrueWithoutIndex}}},
      {42, kAlongY, kEven},
      {42, kAlongZ, kPaired},
      {42, kAlongX, kInner},
      {45, kAlongX, {{0, 0, kFalse}, {1, 0, kFalse}, {2, 1, kFalse}}},
      {45, kAlongY, {{0, 0, 0}, {0, 1, kFalse}, {2, 1, 1}, {2, 0, kFalse}, {1, 0, kFalse}}},
      {45, kAlongZ, {{0, 0, kTrueWithoutIndex}, {2, 1, kTrueWithoutIndex}}},
      {48, kAlongY, kEven},
      {48, kAlongZ, kPaired},
      {48, kAlongX, kInner},
      {51, kAlongY, kEven},
      {51, kAlongZ, kPaired},
      {51, kAlongX, {{1, 0, 0}, {1, 1, 2}, {2, 0, 1}, {2, 1, 2}, {3, 0, 2}, {3, 1, 3}, {0, 0, kFalse}}},
      {54, kAlongZ, EndsOnly(6)},
      {54, kAlongX, EndsOnly(3)},
      {54, kAlongY, EndsOnly(3)},
      {57, kAlongZ, EndsOnly(6)},
      {57, kAlongX, EndsOnly(3)},
      {57, kAlongY, EndsOnly(3)},
  };
  for (const ViewMappings& row : table) {
    // The mapping depends on the view as well as on the shape, as the three rows of 42 show, so
    // the view has to be set before the bar is asked.
    look(row.view);
    const auto bar = place(spatial(row.shapeNumber, grip_shapes::SpatialShapeFor(row.shapeNumber)));
    for (const Mapping& mapping : row.mappings) {
      SCOPED_TRACE(testing::Message() << "shape " << row.shapeNumber << " view " << row.view.x << ", " << row.view.y
                                      << ", " << row.view.z << " grip " << mapping.grip << " side " << mapping.side);
      // Set afresh for each mapping; otherwise an index left by the one before could hide a call
      // that writes nothing.
      int index = kTrueWithoutIndex;
      const bool mapped = bar->mapGripIndex(mapping.grip, mapping.side, index);
      // A real index and -7 both differ from -1, so both expect true. After a false answer index
      // is not compared.
      EXPECT_EQ(mapped, mapping.expected != kFalse);
      if (mapped) {
        EXPECT_EQ(index, mapping.expected);
      }
    }
  }
}

TEST_F(MapGripIndex, PlainBarsAddTheSideWithinTheVertexCount) {
  const auto bar = place(plain({{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}, {AcGePoint3d(1000, 600, 0)}}));
  // The answer is grip + side while that stays below the three vertices: 1 + 1 gives 2, but 2 + 1
  // gives 3 and is refused. Grip -1 with side 1 would sum to 0 and is refused too, so the sum
  // alone does not decide.
  const std::vector<Mapping> mappings = {{0, 0, 0},      {1, 1, 2},      {2, 0, 2},     {2, 1, kFalse},
                                         {3, 0, kFalse}, {-1, 1, kFalse}, {0, -1, kFalse}};
  for (const Mapping& mapping : mappings) {
    SCOPED_TRACE(testing::Message() << "grip " << mapping.grip << " side " << mapping.side);
    int index = kTrueWithoutIndex;
    const bool mapped = bar->mapGripIndex(mapping.grip, mapping.side, index);
    EXPECT_EQ(mapped, mapping.expected != kFalse);
    if (mapped) {
      EXPECT_EQ(index, mapping.expected);
    }
  }
}

TEST_F(MapGripIndex, AGripBeyondTheVertexCountMapsNothingOnAnyShape) {
  // Both shapes have mappings in this view, so a refusal comes from the grip number and not from
  // the view.
  look(kAlongZ);
  for (const int shapeNumber : {42, 54}) {
    const auto bar = place(spatial(shapeNumber, grip_shapes::SpatialShapeFor(shapeNumber)));
    // As a grip number, count is the first one past the vertices: 6 for shape 42 and 7 for shape
    // 54.
    const int count = static_cast<int>(grip_shapes::SpatialShapeFor(shapeNumber).size());
    int index = kTrueWithoutIndex;
    EXPECT_FALSE(bar->mapGripIndex(count, 0, index)) << shapeNumber;
    EXPECT_FALSE(bar->mapGripIndex(-1, 0, index)) << shapeNumber;
  }
}

}  // namespace
}  // namespace map_grip_index_test
