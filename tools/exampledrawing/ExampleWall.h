// The wall drawing: a reinforced-concrete wall in millimetres, 6000 long, 3000 high and 250
// thick, with a door opening 900 x 2100, standing on a footing, reinforced as a detailer places
// it, with the formwork's two section cuts where the wall job's cut views go. Made through the
// system's own classes (there is no formwork or bar command yet) and written as DXF; the same
// steps give the same handles every time.
//
// The wall is drawn in elevation in the world XY plane: x along the wall from its left end, y up
// from the top of the footing, its front face at z = 0 and its back face at z = -250 (the
// formwork's two cuts). Seen from above the drawing shows the elevation with every bar.
#pragma once
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;

namespace example_drawing {

// The wall's concrete: its length, height and thickness, the door opening (left edge, width and
// height) and the footing under it (how far it reaches past the wall's ends and faces, its
// height).
inline constexpr double kWallLength = 6000.0;
inline constexpr double kWallHeight = 3000.0;
inline constexpr double kWallThickness = 250.0;
inline constexpr double kDoorLeft = 2400.0;
inline constexpr double kDoorWidth = 900.0;
inline constexpr double kDoorHeight = 2100.0;
inline constexpr double kFootingOverhang = 275.0;
inline constexpr double kFootingHeight = 400.0;
inline constexpr double kCover = 30.0;

// The section cuts of the wall's formwork where the views go: the horizontal one at the height
// kHorizontalSectionAt, looking down kHorizontalSectionDepth deep (the horizontal bars, the
// U-bars and the links of one level lie within it); the vertical one across the wall at
// kVerticalSectionAt, looking towards the wall's left end kVerticalSectionDepth deep (a pair of
// vertical bars and the links round them lie within it).
inline constexpr double kHorizontalSectionAt = 1300.0;
inline constexpr double kHorizontalSectionDepth = 160.0;
inline constexpr double kVerticalSectionAt = 1340.0;
inline constexpr double kVerticalSectionDepth = 80.0;

// What BuildWall made.
struct WallDrawing {
  AcDbObjectId formwork;
  AcDbObjectId cuts[2];  // the front and the back face
  AcDbObjectId footing;
  AcDbObjectId footingCuts[2];
  AcDbObjectId horizontalSection;
  AcDbObjectId verticalSection;
  std::vector<AcDbObjectId> definitions;  // in the order of their position numbers 1, 2, ...
  std::vector<AcDbObjectId> rows;
  std::vector<AcDbObjectId> bars;  // the bars placed one by one
};

// Builds the wall in the database: its formwork with the two faces as cuts, the footing's
// formwork, the bar definitions (numbered by the drawing's position-number list), the bars and
// rows in the front face's cut, and last the two section cuts. Every object is closed on return.
Acad::ErrorStatus BuildWall(AcDbDatabase* database, WallDrawing& made);

// Loads the applications, builds the wall and writes it as DXF to the path. The report gives the
// handles a script picks ("formwork H\nsections H1 H2\n..."), or what failed.
bool WriteWallDrawing(const std::wstring& path, std::wstring& report);

}  // namespace example_drawing
