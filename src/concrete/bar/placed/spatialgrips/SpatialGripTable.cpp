// The grip table of the spatial catalogue shapes 37, 42, 45, 48, 51, 54 and 57.
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"

namespace spatial_grips {
namespace {

using Kind = GripPoint::Kind;

// A vertex grip is described by `first` alone; `second` repeats the index only to fill the field.
constexpr GripPoint V(int i) { return {Kind::Vertex, i, i}; }
constexpr GripPoint M(int i, int j) { return {Kind::Midpoint, i, j}; }
// `start` is the vertex where the arc begins, not its middle: Arc(1) in shape 45 stands for the
// arc that starts at vertex 1.
constexpr GripPoint Arc(int start) { return {Kind::ArcMiddle, start, start}; }

// The segment fills both fields because SameView in the grip editor compares `second` too, even
// for a test that reads only `first`.
constexpr ViewCheck Along(int segment) { return {ViewTest::AlongSegment, segment, segment}; }
constexpr ViewCheck Normal(int first, int second) { return {ViewTest::AlongPlaneNormal, first, second}; }
// The bar's Z axis comes from its own axes, so the zeros name no segment.
constexpr ViewCheck AcrossZ() { return {ViewTest::AcrossZAxis, 0, 0}; }

// Grips 0, 2 and 4 (the ends and the middle) moving the shape indices 0/2, 1/3 and 2/4.
const std::vector<GripIndexMapping> kEvenGrips = {{0, 0, 2}, {2, 1, 3}, {4, 2, 4}};
// Grips 1, 2 and 3 moving 0/2, 1/3 and 2/4.
const std::vector<GripIndexMapping> kInnerGrips = {{1, 0, 2}, {2, 1, 3}, {3, 2, 4}};
// Grips 0 and 4 moving 0/2, grips 1 and 3 moving 1/3.
const std::vector<GripIndexMapping> kPairedGrips = {{0, 0, 2}, {4, 0, 2}, {1, 1, 3}, {3, 1, 3}};

// Built on the first call and kept until the program ends, so pointers into it stay valid. The
// shared mapping lists are copied in at that moment and must already be initialised.
const std::vector<SpatialShape>& Table() {
  // A grip's number is its position in the view's point list, so reordering points changes what
  // the mappings and the editors' rules refer to. In shapes 54 and 57 the editor's whole-move
  // index equals the list's length (7, 4 and 4), so adding a point there means changing that
  // editor as well.
  static const std::vector<SpatialShape> table = {
      {37,
       6,
       {{Along(0), {V(1), M(1, 2), M(2, 3), M(3, 4), V(4)}, kInnerGrips},
        {Along(2), {V(0), M(1, 2), M(2, 3), M(3, 4), V(5)}, {{0, 0, 1}, {1, -1, 2}, {3, -1, 2}, {4, 1, 3}}},
        {Along(1), {V(0), M(0, 1), M(2, 3), M(4, 5), V(5)}, kEvenGrips}}},
      {42,
       6,
       {{Along(1), {V(0), M(0, 1), M(2, 3), M(4, 5), V(5)}, kEvenGrips},
        {Along(2), {V(0), M(0, 1), M(1, 2), M(2, 3), M(3, 4), M(4, 5), V(5)}, kPairedGrips},
        {Along(0), {V(1), M(1, 2), M(2, 3), M(3, 4), V(4)}, kInnerGrips}}},
      {45,
       5,
       {{Along(0), {M(0, 1), Arc(1), M(3, 4)}, {}},
        {AcrossZ(), {V(0), V(4)}, {{0, 0, -1}, {2, -1, 1}}}}},
      {48,
       6,
       {{Along(1), {V(0), M(0, 1), M(2, 3), M(4, 5), V(5)}, kEvenGrips},
        {Normal(0, 1), {V(0), M(0, 1), M(1, 2), M(2, 3), M(3, 4), M(4, 5), V(5)}, kPairedGrips},
        {Along(0), {M(0, 1), M(1, 2), M(2, 3), M(3, 4), M(4, 5)}, kInnerGrips}}},
      {51,
       7,
       {{Along(1), {V(0), M(0, 1), V(3), M(5, 6), V(6)}, kEvenGrips},
        {Normal(0, 1), {V(0), M(0, 1), M(1, 2), V(3), M(4, 5), M(5, 6), V(6)}, kPairedGrips},
        {Along(0), {M(0, 1), M(1, 2), M(4, 5), M(5, 6)}, {{1, 0, 2}, {2, 1, 2}, {3, 2, 3}}}}},
      {54,
       7,
       {{Normal(0, 1), {V(0), M(0, 1), M(1, 2), V(3), M(4, 5), M(5, 6), V(6)}, {{0, 0, -1}, {4, -1, 6}}},
        {Along(0), {V(0), M(1, 2), M(4, 5), V(6)}, {{0, 0, -1}, {4, -1, 3}}},
        {Normal(0, 2), {V(0), M(0, 1), M(5, 6), V(6)}, {{0, 0, -1}, {4, -1, 3}}}}},
      {57,
       6,
       {{Normal(0, 1), {V(0), M(0, 1), M(1, 2), V(3), M(3, 4), M(4, 5), V(5)}, {{0, 0, -1}, {4, -1, 6}}},
        {Along(0), {V(0), M(1, 2), M(3, 4), V(5)}, {{0, 0, -1}, {4, -1, 3}}},
        {Normal(0, 2), {V(0), M(0, 1), M(4, 5), V(5)}, {{0, 0, -1}, {4, -1, 3}}}}},
  };
  return table;
}

}  // namespace

// The answer points into the shared table, so the caller must not delete it.
const SpatialShape* FindSpatialShape(int shapeNumber) {
  for (const SpatialShape& shape : Table()) {
    // Shape numbers are unique in the table, so the first match is the only one.
    if (shape.shapeNumber == shapeNumber) return &shape;
  }
  return nullptr;
}

}  // namespace spatial_grips
