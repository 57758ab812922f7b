// The bundled example drawing: a formwork named "Wall" with two parallel cuts whose outlines
// are the product line's lines and an arc, and a section across the wall cut from the first
// of them, and bar definitions of four shapes with five bars placed in the first cut, made
// through the system's own classes (there is no formwork or bar command yet) and written as
// DXF. The same steps give the same handles every time, so that drawing scripts can pick the
// formwork, its cuts and the bars by handle.
#pragma once
#include <string>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"

class AcDbDatabase;

namespace example_drawing {

// The companion applications whose classes the drawing holds, loaded by name.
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
// their XY plane, held in metres as the default unit settings expect)
// and places five bars of them in the first cut of the formwork, on the world axes with
// scale 1, listed by the cut: the stirrup at (310,25), the straight bar at (320,55) and at
// (320,35), the half circle about (400,80) and the L at (420,90). Every object is closed on
// return.
Acad::ErrorStatus PlaceExampleBars(AcDbDatabase* database, const ExampleFormwork& formwork, ExampleBars& made);

// Loads the applications, builds the drawing and writes it as DXF to the path. The report
// gives the handles ("formwork H\ncuts H1 H2\nsection H3\ndefinitions D1 D2 D3 D4\nbars B1 B2
// B3 B4 B5\n"), or what failed.
bool WriteExampleDrawing(const std::wstring& path, std::wstring& report);

}  // namespace example_drawing
