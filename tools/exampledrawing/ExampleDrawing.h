// The bundled example drawing: a formwork named "Wall" with two parallel cuts whose outlines
// are the product line's lines and an arc, and a section across the wall cut from the first
// of them, and bar definitions of four shapes with five bars placed in the first cut, made
// through the system's own classes (there is no formwork or bar command yet) and written as
// DXF. The same steps give the same handles every time, so that drawing scripts can pick the
// formwork, its cuts and the bars by handle. After them come a ring bar and a bar row in the
// first cut and a cut view of the formwork beside the wall with the cuts of every bar it shows,
// then a spring bar in the first cut, two more bar rows in the first cut, one on a path with an
// arc and one turned towards its centre, with their row cuts in the cut view, and last two rows
// seen edge-on with their row cuts and a variable row between two boundary lines. After the
// view's labels and a bar description come three upright bars with their cuts, three bar-row
// dimensions in the view and the description variants, and last three more rows with the
// dimensions of their runs.
#pragma once
#include <string>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;

namespace example_drawing {

// The application and the companion applications whose classes the drawing holds, loaded by
// name.
bool LoadApplications(std::wstring& error);

// What BuildExampleFormwork made.
struct ExampleFormwork {
  AcDbObjectId formwork;
  AcDbObjectId cuts[2];
  AcDbObjectId section;
};

// Adds the formwork and its cuts to model space of the database, which becomes the working
// database meanwhile (the formwork registers its name there). Every object is closed on return.
// The outline of the first cut lies at z = 0: the lines (300,20)-(500,20), (500,20)-(500,70)
// and (300,70)-(300,20) and the half circle about (400,70) of radius 100 above them; the second
// cut is the same 250 units below it. The section, cut at the view of the first cut
// (MoRcFormwork::makeCutAtView, whole section through the box) along y = 45, is the rectangle
// x 300..500, z -250..0 in the plane y = 45, listed as the formwork's third visible cut.
Acad::ErrorStatus BuildExampleFormwork(AcDbDatabase* database, ExampleFormwork& made);

// What PlaceExampleBars made.
struct ExampleBars {
  static constexpr int kDefinitions = 4;
  static constexpr int kBars = 5;
  AcDbObjectId definitions[kDefinitions];
  AcDbObjectId bars[kBars];
};

// Files four bar definitions under the position numbers 1 to 4 (a closed stirrup 180 x 40, a
// straight bar of 160, a half circle of radius 60, an L of 50 and 40, in drawing units; all in
// their XY plane, held in metres as the default unit settings expect, their drawn points
// computed)
// and places five bars of them in the first cut of the formwork, on the world axes with
// scale 1, listed by the cut: the stirrup at (310,25), the straight bar at (320,55) and at
// (320,35), the half circle about (400,80) and the L at (420,90). Every object is closed on
// return.
Acad::ErrorStatus PlaceExampleBars(AcDbDatabase* database, const ExampleFormwork& formwork, ExampleBars& made);

// What AddExampleCutView made.
struct ExampleCutView {
  static constexpr int kBarCuts = ExampleBars::kBars;
  AcDbObjectId ringDefinition;
  AcDbObjectId ringBar;
  AcDbObjectId row;
  AcDbObjectId view;
  AcDbObjectId barCuts[kBarCuts];  // the cuts of the five bars, in their order
  AcDbObjectId ringCut;
  AcDbObjectId rowCut;
};

// The cut view's place and scale: the first cut's reference point (300,20) lies at
// kCutViewOrigin in the view, drawn at full size, so the view shows the first cut's bars
// 350 to the right of the formwork.
inline constexpr double kCutViewOrigin[3] = {650.0, 20.0, 0.0};
inline constexpr double kCutViewScale = 1.0;
// The view's name, which its title and its section mark show.
inline constexpr const wchar_t* kCutViewName = L"A";

// The display options each cut gets (wideLines, lineMode, endMode, endOption, lineOption): the
// view hands them over when it makes the cut. Index 0-4 the bars, 5 the ring bar, 6 the row, 7
// the row on the path with an arc and 8 the radial row (AddExampleRows), 9 and 10 the rows seen
// edge-on (AddExampleEditedRows), 11 to 13 the upright bars (AddExampleUprightBars).
struct CutDisplayOptions {
  bool wideLines;
  int lineMode;
  int endMode;
  int endOption;
  int lineOption;
};
inline constexpr CutDisplayOptions kCutOptions[ExampleCutView::kBarCuts + 9] = {
    {true, 1, 1, 0, 0},   // the stirrup: the view's defaults
    {false, 1, 1, 0, 0},  // the first straight bar: thin lines
    {true, 2, 2, 0, 1},   // the second straight bar
    {false, 2, 3, 0, 0},  // the half circle
    {true, 1, 3, 0, 0},   // the L
    {false, 1, 2, 0, 0},  // the ring
    {true, 2, 1, 0, 0},   // the row
    {false, 2, 1, 0, 0},  // the row on the path with an arc
    {true, 1, 2, 0, 1},   // the radial row
    {false, 1, 1, 0, 0},  // the straight row seen edge-on
    {true, 2, 1, 0, 0},   // the polyline row seen edge-on
    {true, 1, 1, 0, 0},   // the upright bars
    {true, 1, 1, 0, 0},
    {true, 1, 1, 0, 0},
};

// Adds to the first cut a ring bar (definition number 5, a full ring of diameter 24 about
// (390,105)) and a row of three straight bars of definition 2 standing unturned on the path
// from (320,100) upwards, 15 apart; then a cut view of the formwork (listed by it) at
// kCutViewOrigin with the world axes and kCutViewScale, made from the first cut through the
// view's full constructor (named kCutViewName, anchor 0). Setting its cut plane at z = 1 and
// its depth plane at z = -1 looking down (-Z), so that every bar of the first cut lies between
// them, makes the cuts of the five bars, the ring (a MoRcBarCutRing) and the row (a
// MoRcBarRowCut) in the order the first cut lists its bars: each listed by the view and the
// bar, placed in the view from its anchor, then given the display options of kCutOptions.
// Every object is closed on return.
Acad::ErrorStatus AddExampleCutView(AcDbDatabase* database, const ExampleFormwork& formwork, const ExampleBars& bars,
                                    ExampleCutView& made);

// What AddExampleSpring made.
struct ExampleSpring {
  AcDbObjectId definition;
  AcDbObjectId bar;
};

// Adds to the first cut a spring bar (definition number 6: diameter 16, one part of pitch 10
// and height 30) about (440,148) on the world axes, listed by the cut. Every object is closed on
// return.
Acad::ErrorStatus AddExampleSpring(AcDbDatabase* database, const ExampleFormwork& formwork, ExampleSpring& made);

// What AddExampleRows made.
struct ExampleRows {
  AcDbObjectId arcRow;
  AcDbObjectId radialRow;
  AcDbObjectId arcRowCut;
  AcDbObjectId radialRowCut;
};

// The row on a path with an arc: L-shaped bars (definition 4) placed along the path (placement
// kind 0: turned with the path direction from the reference direction, the path's first
// direction, shape centre on the path) at the stations 0, 25, 50, 75 and 100. The path runs
// from kArcRowPath[0] straight up to kArcRowPath[1] and then on a quarter circle about
// kArcRowCentre, turning right, to kArcRowPath[2] (bulge kArcRowBulge at the second vertex).
inline constexpr double kArcRowPath[3][3] = {{345, 85, 0}, {345, 105, 0}, {400, 160, 0}};
inline constexpr double kArcRowCentre[3] = {400, 105, 0};
inline constexpr double kArcRowBulge = -0.41421356237309503;
inline constexpr double kArcRowSubRow[2] = {4, 25};

// The radial row: L-shaped bars (definition 4) with their origins on a quarter circle of
// radius 70 about kRadialRowCentre, counter-clockwise from kRadialRowPath[0] to
// kRadialRowPath[1] (bulge kRadialRowBulge), at the stations 0, 35, 70 and 105; placement kind
// 3, the reference point the centre and the reference direction -Y, so that each bar's first
// leg points from the path towards the centre.
inline constexpr double kRadialRowCentre[3] = {400, 70, 0};
inline constexpr double kRadialRowPath[2][3] = {{470, 70, 0}, {400, 140, 0}};
inline constexpr double kRadialRowBulge = 0.41421356237309503;
inline constexpr double kRadialRowSubRow[2] = {3, 35};

// Adds the row on a path with an arc and the radial row to the first cut (listed by it, after
// the spring), then has the cut view make their row cuts with the options of kCutOptions.
// Every object is closed on return.
Acad::ErrorStatus AddExampleRows(AcDbDatabase* database, const ExampleFormwork& formwork, const ExampleBars& bars,
                                 const ExampleCutView& view, ExampleRows& made);

// What AddExampleEditedRows made.
struct ExampleEditedRows {
  AcDbObjectId straightRow;
  AcDbObjectId polylineRow;
  AcDbObjectId straightRowCut;
  AcDbObjectId polylineRowCut;
  AcDbObjectId variableDefinition;
  AcDbObjectId boundaries[2];
  AcDbObjectId variableRow;
};

// The rows the script edits by their grips, by STRETCH and by MIRROR lie below the formwork and
// are seen edge-on from above: their bars stand upright (X the world X axis, Y the world Z
// axis, so that Z points along -Y), and the top view shows each bar as a line.
// The straight row: straight bars (definition 2) unturned (placement kind 1) at the stations
// 0, 20, 40 and 60 of the path from kEdgeOnRowPath[0] up to kEdgeOnRowPath[1].
inline constexpr double kEdgeOnRowPath[2][3] = {{320, -140, 0}, {320, -80, 0}};
inline constexpr double kEdgeOnRowSubRow[2] = {3, 20};
// The polyline row: L-shaped bars (definition 4, placement kind 0, shape centre on the path) at
// the stations 0, 20, 40, 60 and 80 of a path straight up and then turning right by 45 degrees;
// its fixed angle of a quarter turn keeps every bar facing the path's first direction.
inline constexpr double kPolylineRowPath[3][3] = {{540, -140, 0}, {540, -100, 0}, {580, -60, 0}};
inline constexpr double kPolylineRowSubRow[2] = {4, 20};
inline constexpr double kPolylineRowFixedAngle = 1.5707963267948966;

// The variable row: bars of a straight definition of their own (position number 7, 100 long,
// diameter 10) standing upright across a path from kVariableRowPath[0] up to kVariableRowPath[1]
// at the stations 0, 20, 40, 60 and 80 (placement kind 0, turned with the path, which is their
// reference direction), each bar reaching from the first boundary line to the second: the
// lines are drawn in model space, and the row keeps copies of them as its guide curves, from
// which it makes the variant of every bar.
inline constexpr double kVariableRowPath[2][3] = {{560, 30, 0}, {560, 110, 0}};
inline constexpr double kVariableRowSubRow[2] = {4, 20};
inline constexpr double kBoundaryLines[2][2][3] = {{{520, 20, 0}, {520, 120, 0}}, {{600, 20, 0}, {640, 120, 0}}};
inline constexpr int kVariableNumber = 7;

// Adds the straight and the polyline row seen edge-on to the first cut (listed by it) with their
// row cuts in the cut view, then the variable row between its two boundary lines. Every object
// is closed on return.
Acad::ErrorStatus AddExampleEditedRows(AcDbDatabase* database, const ExampleFormwork& formwork,
                                       const ExampleBars& bars, const ExampleCutView& view, ExampleEditedRows& made);

// Loads the applications, builds the drawing and writes it as DXF to the path. The report
// gives the handles ("formwork H\ncuts H1 H2\nsection H3\ndefinitions D1 D2 D3 D4\nbars B1 B2
// B3 B4 B5\nring definition R1 bar R2\nrow W\ncut view V\nbar cuts C1 C2 C3 C4 C5\nring cut
// C6\nrow cut C7\nspring definition S1 bar S2\narc row W2 cut C8\nradial row W3 cut C9\n"), or
// what failed.
// What FinishExampleCutView made.
struct ExampleCutViewLabels {
  AcDbObjectId layer;
  AcDbObjectId title;
  AcDbObjectId scaleLabel;
  AcDbObjectId elementLabel;
  AcDbObjectId mark;
};

// The view's labels: the title "Section" "A-A", the scale label "Scale 1:1" and the element-name
// label "Wall 1000", all kCutViewTextHeight high; its section mark "A" across the wall.
inline constexpr const wchar_t* kCutViewTitle[2] = {L"Section", L"A-A"};
inline constexpr const wchar_t* kCutViewScaleText = L"Scale";
// The value is the formwork's multiplier (1) as a length, as the view draws its label.
inline constexpr const wchar_t* kCutViewElement[2] = {L"Wall", L"1000"};
inline constexpr double kCutViewTextHeight = 5.0;
inline constexpr double kCutViewMark[2][2] = {{280.0, 60.0}, {520.0, 60.0}};

// The example's cut view made complete, after every other object of the drawing: it goes on the
// layer "CUTVIEWLIMITS" (made here), makes its title, scale label and element-name label at the
// top left of its extents, and its section mark. Every object is closed on return.
Acad::ErrorStatus FinishExampleCutView(AcDbDatabase* database, AcDbObjectId viewId, ExampleCutViewLabels& made);

// What AddExampleDescription made.
struct ExampleDescription {
  AcDbObjectId description;
};

// The bar description of the view's cuts of both straight bars: a circle bubble at
// kDescriptionPosition with the mask row "&I" and the label row kDescriptionLabel, one leader to
// each cut, put onto its bar, and registered with both cuts. It is made after every other object.
inline constexpr double kDescriptionPosition[2] = {870.0, 90.0};
inline constexpr const wchar_t* kDescriptionLabel = L"&N&P&S&D1 \u00e1 &A1 mm";
Acad::ErrorStatus AddExampleDescription(AcDbDatabase* database, const ExampleCutView& view,
                                        ExampleDescription& made);

// What AddExampleUprightBars made.
struct ExampleUprightBars {
  static constexpr int kBars = 3;
  AcDbObjectId bars[kBars];
  AcDbObjectId cuts[kBars];
};

// Three straight bars (definition 2) standing upright below the edge-on rows, each placed on its
// own (X the world X axis, Y the world Z axis) at kUprightBars, seen edge-on from above.
inline constexpr double kUprightBars[ExampleUprightBars::kBars][3] = {
    {320, -200, 0}, {320, -185, 0}, {320, -170, 0}};

// Places the upright bars in the first cut (listed by it) after every older object, then has the
// cut view make their cuts with the options of kCutOptions. Every object is closed on return.
Acad::ErrorStatus AddExampleUprightBars(AcDbDatabase* database, const ExampleFormwork& formwork,
                                        const ExampleBars& bars, const ExampleCutView& view,
                                        ExampleUprightBars& made);

// What AddExampleRowDimensions made.
struct ExampleRowDimensions {
  AcDbObjectId byRuns;
  AcDbObjectId separateCuts;
  AcDbObjectId everyBar;
};

// One of the example's bar-row dimensions: over one row cut or over separate cuts, the
// positions first..last, the text mode and every-bar choice of the settings it is made with, and
// where its line lies: the side (x, y) and the distance from the bars.
struct ExampleRowDimension {
  bool isRow;
  int first;
  int last;
  int textMode;
  bool everyBar;
  double offset[3];
};
// By runs over the row cut of the three straight bars (count, spacing and length); over the
// cuts of the three upright bars (count and spacing); every bar of the straight row seen
// edge-on (one spacing per text).
inline constexpr ExampleRowDimension kRowDimensions[3] = {
    {true, 0, 2, 3, false, {-1.0, 0.0, 20.0}},
    {false, 0, 2, 2, false, {-1.0, 0.0, 20.0}},
    {true, 0, 3, 2, true, {-1.0, 0.0, 20.0}},
};

// The three dimensions in the cut view, made after every other object of the drawing (the
// bar description included), each listed by the cuts it measures. Every object is closed on
// return.
Acad::ErrorStatus AddExampleRowDimensions(AcDbDatabase* database, const ExampleCutView& view,
                                          const ExampleEditedRows& edited, const ExampleUprightBars& upright,
                                          ExampleRowDimensions& made);

// What AddExampleDescriptionVariants made.
struct ExampleDescriptionVariants {
  AcDbObjectId plain;
  AcDbObjectId arc;
};

// The plain description of the upright bars' three cuts: the label row kPlainLabel expanded over
// all three, at kPlainPosition.
inline constexpr double kPlainPosition[2] = {680.0, -225.0};
inline constexpr const wchar_t* kPlainLabel = L"&N&P&S&D1";
// The side description of the first upright bar (its cut 47, from (670,-200) to (830,-200) in
// the view): the bubble below it, the corners kSideLimits from it, each leader kSideLeader up
// to the bar.
inline constexpr double kSidePosition[2] = {750.0, -215.0};
inline constexpr double kSideLimits[2][2] = {{-30.0, 0.0}, {30.0, 0.0}};
inline constexpr double kSideLeader[2] = {0.0, 15.0};
// The arc description of the every-bar dimension's run, left of its line.
inline constexpr double kArcDescriptionPosition[2] = {630.0, -110.0};
// The line description of the separate cuts' dimension's run: from the first upright bar's cut
// along the three cuts, its line kLineDistance to the right of them.
inline constexpr double kLineRunStart[2] = {670.0, -200.0};
inline constexpr double kLineVector[2] = {0.0, 30.0};
inline constexpr double kLineDistance = 180.0;

// The plain and the arc description, made after every other object of the drawing (the
// dimensions included); the arc description is linked with its dimension as the description of
// run 0. Every object is closed on return.
Acad::ErrorStatus AddExampleDescriptionVariants(AcDbDatabase* database, const ExampleUprightBars& upright,
                                                const ExampleRowDimensions& dimensions,
                                                ExampleDescriptionVariants& made);

// What AddExampleSideAndLineDescriptions made.
struct ExampleSideAndLineDescriptions {
  AcDbObjectId side;
  AcDbObjectId line;
};

// The side and the line description, made after every other object of the drawing (the plain
// and the arc description included); the line description is linked with its dimension as the
// description of run 0. Every object is closed on return.
Acad::ErrorStatus AddExampleSideAndLineDescriptions(AcDbDatabase* database, const ExampleUprightBars& upright,
                                                    const ExampleRowDimensions& dimensions,
                                                    ExampleSideAndLineDescriptions& made);

// What AddExampleStyledRows made.
struct ExampleStyledRows {
  AcDbObjectId thinnedRow;
  AcDbObjectId coveredRow;
  AcDbObjectId coveringRow;
  AcDbObjectId thinnedRowCut;
  AcDbObjectId coveredRowCut;
  AcDbObjectId coveringRowCut;
};

// The rows of the last dimensions, below the upright bars and seen edge-on like them (X the world
// X axis, Y the world Z axis): straight bars (definition 2) unturned on straight paths upwards.
// The thinned row has seven bars at the stations 0 to 120 of kThinnedRowPath, 20 apart; the
// covered and the covering row are equal rows of three bars on kCoveredRowPath, the second lying
// exactly on the first, so that their cuts in the view lie on top of each other.
inline constexpr double kThinnedRowPath[2][3] = {{320, -380, 0}, {320, -260, 0}};
inline constexpr double kThinnedRowSubRow[2] = {6, 20};
inline constexpr double kCoveredRowPath[2][3] = {{320, -460, 0}, {320, -420, 0}};
inline constexpr double kCoveredRowSubRow[2] = {2, 20};

// Places the three rows in the first cut (listed by it) after every older object, then has the
// cut view make their row cuts with the upright bars' options. Every object is closed on return.
Acad::ErrorStatus AddExampleStyledRows(AcDbDatabase* database, const ExampleFormwork& formwork,
                                       const ExampleBars& bars, const ExampleCutView& view, ExampleStyledRows& made);

// What AddExampleRunDimensions made.
struct ExampleRunDimensions {
  AcDbObjectId wholeRow;
  AcDbObjectId thinned;
  AcDbObjectId covered;
  // The line descriptions of the thinned row's runs, one per run in run order.
  std::vector<AcDbObjectId> runDescriptions;
};

// A dimension of the runs: over one row cut, the positions first..last, the text mode and the
// row style of the settings it is made with, and the side (x, y) and distance of its line.
struct ExampleRunDimension {
  int first;
  int last;
  int textMode;
  int rowStyle;
  double offset[3];
};
// Count x spacing over the whole straight row (cut 2A), whose line reaches the ends of the row's
// path; the thinned row's cut in row style 7 (each run shows its middle bar and its two
// neighbours); the covered row's cut, which gathers the covering row's cut.
inline constexpr ExampleRunDimension kRunDimensions[3] = {
    {0, 2, 2, 0, {-1.0, 0.0, 40.0}},
    {0, 6, 2, 7, {-1.0, 0.0, 20.0}},
    {0, 2, 2, 0, {-1.0, 0.0, 20.0}},
};

// The three dimensions in the cut view, made after every other object of the drawing, each
// listed by the cuts it measures; the row-style dimension's bars are thinned to the kept ones
// and it gets a line description of each of its runs, as the row-description creator makes
// them without dragging (createDescriptions). Every object is closed on return.
Acad::ErrorStatus AddExampleRunDimensions(AcDbDatabase* database, const ExampleCutView& view,
                                          const ExampleStyledRows& rows, ExampleRunDimensions& made);

// What AddExampleLyingBarDimension made.
struct ExampleLyingBarDimension {
  AcDbObjectId dimension;
};

// The dimension over bars lying in the drawing: the view's cuts of the two straight bars (bar
// cuts 1 and 2, at y 55 and 35 in the view), measured across them by the length between them
// (text mode 1); its line lies kLyingBarDimensionOffset (x, y, distance) from the first bar's
// point and crosses both bars.
inline constexpr int kLyingBarDimensionCuts[2] = {1, 2};
inline constexpr double kLyingBarDimensionOffset[3] = {1.0, 0.0, 80.0};

// Adds that dimension over the cut view's bar cuts, listed by both cuts. Every object is closed
// on return.
Acad::ErrorStatus AddExampleLyingBarDimension(AcDbDatabase* database, const ExampleCutView& view,
                                              ExampleLyingBarDimension& made);

// The arc dimension over the radial row's cut (all four positions), its arc
// kArcDimensionClearance outside the middle of the first bar. It is made after every other
// object of the drawing and listed by the row cut. The object is closed on return.
inline constexpr int kArcDimensionLast = 3;
inline constexpr double kArcDimensionClearance = 25.0;
Acad::ErrorStatus AddExampleArcDimension(AcDbDatabase* database, const ExampleRows& rows, AcDbObjectId& made);

bool WriteExampleDrawing(const std::wstring& path, std::wstring& report);

}  // namespace example_drawing
