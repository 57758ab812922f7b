// The wall drawing's reinforcement, placed in the front face's cut as a detailer places it:
// vertical bars 12 every 200 and horizontal bars 10 every 250 on both faces as bar rows, U-bars
// closing the wall's ends, trimmer bars beside and above the door with diagonals at its top
// corners, and links round a pair of vertical bars. Cover 30 everywhere; the vertical bars
// stand on the faces' outside, the horizontal bars inside them.
#include <cmath>
#include <iterator>
#include <string>

#include "ExampleParts.h"
#include "ExampleWall.h"
#include "WorkingDatabaseScope.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "db/AcDbDatabase.h"

namespace example_drawing {

using namespace parts;

namespace {

// The definitions in the order of their position numbers (the drawing's list gives 1, 2, ...):
// each shape in its own XY plane, in millimetres.
enum Shape { kVertical, kVerticalAboveDoor, kHorizontalLeft, kHorizontalRight, kHorizontalTop, kUBar, kTrimmer,
             kLintel, kDiagonal, kLink, kShapeCount };
struct ShapeOf {
  double diameter;
  std::vector<AcGePoint3d> points;
};
const ShapeOf kShapes[kShapeCount] = {
    {12.0, {{0, 0, 0}, {3320, 0, 0}}},                                     // vertical: 350 into the footing
    {12.0, {{0, 0, 0}, {840, 0, 0}}},                                      // vertical above the door
    {10.0, {{0, 0, 0}, {2340, 0, 0}}},                                     // horizontal left of the door
    {10.0, {{0, 0, 0}, {2640, 0, 0}}},                                     // horizontal right of the door
    {10.0, {{0, 0, 0}, {5940, 0, 0}}},                                     // horizontal above the door
    {10.0, {{500, 0, 0}, {0, 0, 0}, {0, 156, 0}, {500, 156, 0}}},          // U-bar round a wall end
    {16.0, {{0, 0, 0}, {3320, 0, 0}}},                                     // trimmer beside the door
    {16.0, {{0, 0, 0}, {2100, 0, 0}}},                                     // trimmer above the door
    {12.0, {{0, 0, 0}, {1000, 0, 0}}},                                     // diagonal at a top corner
    {8.0, {{0, 0, 0}, {60, 0, 0}, {60, 182, 0}, {0, 182, 0}, {0, 0, 0}}},  // link: a closed loop
};

// The faces' depths (z) of each layer: the vertical bars outside, the horizontal bars inside them,
// the trimmers beside the door, the lintel trimmers and the diagonals further in.
constexpr double kVerticalZ[2] = {-36.0, -214.0};
constexpr double kHorizontalZ[2] = {-47.0, -203.0};
constexpr double kTrimmerZ[2] = {-38.0, -212.0};
constexpr double kLintelZ[2] = {-50.0, -200.0};
constexpr double kDiagonalZ[2] = {-60.0, -190.0};

// Upright bars: their X axis up the wall, Y towards the wall's left end (Z out of the front face).
const AcGeVector3d kUp = AcGeVector3d::kYAxis;
const AcGeVector3d kLeft = -AcGeVector3d::kXAxis;

// A row of the wall: its shape, its first bar's origin (x, y) and its path's other end, the bars'
// X and Y axes, the number of intervals and the spacing, one row on each face (z of the layer)
// or one only.
struct WallRow {
  Shape shape;
  double from[2];
  double to[2];
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  double intervals;
  double spacing;
  const double* z;  // two depths, one per face
  bool bothFaces;
};

const AcGeVector3d kAcross = -AcGeVector3d::kZAxis;
const WallRow kRows[] = {
    {kVertical, {100, -350}, {2300, -350}, kUp, kLeft, 11, 200, kVerticalZ, true},
    {kVertical, {3500, -350}, {5900, -350}, kUp, kLeft, 12, 200, kVerticalZ, true},
    {kVerticalAboveDoor, {2500, 2130}, {3100, 2130}, kUp, kLeft, 3, 200, kVerticalZ, true},
    {kHorizontalLeft, {30, 150}, {30, 1900}, AcGeVector3d::kXAxis, kUp, 7, 250, kHorizontalZ, true},
    {kHorizontalRight, {3330, 150}, {3330, 1900}, AcGeVector3d::kXAxis, kUp, 7, 250, kHorizontalZ, true},
    {kHorizontalTop, {30, 2300}, {30, 2800}, AcGeVector3d::kXAxis, kUp, 2, 250, kHorizontalZ, true},
    // The U-bars lie flat, their legs along the faces at the horizontal bars' depth.
    {kUBar, {35, 275}, {35, 2775}, AcGeVector3d::kXAxis, kAcross, 10, 250, kHorizontalZ, false},
    {kUBar, {5965, 275}, {5965, 2775}, -AcGeVector3d::kXAxis, kAcross, 10, 250, kHorizontalZ, false},
    // The links lie flat round the vertical bars at 1300 and at 4700, every 500.
    {kLink, {1270, 650}, {1270, 2650}, AcGeVector3d::kXAxis, kAcross, 4, 500, nullptr, false},
    {kLink, {4670, 650}, {4670, 2650}, AcGeVector3d::kXAxis, kAcross, 4, 500, nullptr, false},
};
constexpr double kLinkZ = -34.0;

// A bar placed on its own: its shape, its origin (x, y), its X and Y axes and its depth on each
// face.
struct WallBar {
  Shape shape;
  double at[2];
  AcGeVector3d xAxis;
  AcGeVector3d yAxis;
  const double* z;
};
// The diagonals cross the door's top corners at 45 degrees, their middles 70 outside the corner
// on both axes: 353.55 is half their length along each axis.
constexpr double kHalfDiagonal = 353.5533905932738;
const AcGeVector3d kUpRight = AcGeVector3d(1, 1, 0).normal();
const AcGeVector3d kUpLeft = AcGeVector3d(-1, 1, 0).normal();
const WallBar kBars[] = {
    {kTrimmer, {kDoorLeft - kCover - 8.0, -350}, kUp, kLeft, kTrimmerZ},
    {kTrimmer, {kDoorLeft + kDoorWidth + kCover + 8.0, -350}, kUp, kLeft, kTrimmerZ},
    {kLintel, {1800, kDoorHeight + kCover + 8.0}, AcGeVector3d::kXAxis, kUp, kLintelZ},
    {kDiagonal, {kDoorLeft - 70.0 - kHalfDiagonal, kDoorHeight + 70.0 - kHalfDiagonal}, kUpRight, kUpLeft,
     kDiagonalZ},
    {kDiagonal, {kDoorLeft + kDoorWidth + 70.0 + kHalfDiagonal, kDoorHeight + 70.0 - kHalfDiagonal}, kUpLeft,
     -kUpRight, kDiagonalZ},
};

// Files the definitions under the next free position numbers of the drawing's list.
Acad::ErrorStatus AddWallDefinitions(AcDbDatabase* database, WallDrawing& made) {
  for (int i = 0; i < kShapeCount; ++i) {
    // The list answers -1 and a status while it is empty.
    Adesk::Int32 last = 0;
    if (ItemNumberList(database).lastNumber(last) != 0) last = 0;
    BarShape shape{last + 1, kShapes[i].diameter, kShapes[i].points};
    AcDbObjectId id;
    if (const Acad::ErrorStatus status = AddDefinition(database, shape, id); status != Acad::eOk) return status;
    made.definitions.push_back(id);
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus PlaceWallBars(AcDbDatabase* database, WallDrawing& made) {
  const WorkingDatabaseScope working(database);
  if (const Acad::ErrorStatus status = AddWallDefinitions(database, made); status != Acad::eOk) return status;
  const AcDbObjectId cut = made.cuts[0];
  for (const WallRow& row : kRows) {
    for (int face = 0; face < (row.bothFaces ? 2 : 1); ++face) {
      const double z = row.z != nullptr ? row.z[face] : kLinkZ;
      const AcGePoint3d from(row.from[0], row.from[1], z);
      const AcGePoint3d to(row.to[0], row.to[1], z);
      RowLayout layout{{from, to}, {}, AcGeVector3d::kXAxis, MoRcBarRowReference::kUnturned, from,
                       row.intervals, row.spacing};
      layout.xAxis = row.xAxis;
      layout.yAxis = row.yAxis;
      AcDbObjectId id;
      if (const Acad::ErrorStatus status = AddRow(database, made.definitions[row.shape], cut, layout, id);
          status != Acad::eOk) {
        return status;
      }
      if (const Acad::ErrorStatus status = ListWithCut(cut, id); status != Acad::eOk) return status;
      made.rows.push_back(id);
    }
  }
  for (const WallBar& placed : kBars) {
    for (int face = 0; face < 2; ++face) {
      auto* bar = new MoRcBarReference(AcGePoint3d(placed.at[0], placed.at[1], placed.z[face]), placed.xAxis,
                                       placed.yAxis, placed.xAxis.crossProduct(placed.yAxis), cut,
                                       made.definitions[placed.shape], /*segmentValues=*/nullptr, /*scale=*/1.0);
      AcDbObjectId id;
      if (const Acad::ErrorStatus status = AppendToModelSpace(database, bar, id); status != Acad::eOk) return status;
      if (const Acad::ErrorStatus status = ListWithCut(cut, id); status != Acad::eOk) return status;
      made.bars.push_back(id);
    }
  }
  return Acad::eOk;
}

}  // namespace example_drawing
