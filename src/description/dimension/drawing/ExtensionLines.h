// Where the extension lines of a bar-row dimension lie: for every measured bar whether its
// extension line is drawn, where it starts on the bar side, where it ends beyond the dimension
// line and where it meets that line; for a dimension laid out as an arc, the same carried onto
// the dimension arc. The dimension fills ExtLineInputs from its record; these functions read
// nothing else.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

// Per extension-line position (in position order) and the dimension arc; the drawing, the
// grips, the run geometry, the layout and the run curves read it.
struct ExtLineGeometry {
  AcArray<Adesk::Boolean> shown;  // the extension line is drawn
  AcGePoint3dArray starts;        // its start on the bar side
  AcGeVector3dArray toEnds;       // from the start to its far end, beyond the dimension line
  AcGeVector3dArray toLines;      // from the start to the dimension line (the position's dimension point)
  AcGeCircArc3d arc;              // the dimension arc (arc layout only)
};

struct ExtLineInputs {
  const AcGePoint3dArray* barPoints = nullptr;     // P: the measured bars' points
  const AcGeVector3dArray* pointOffsets = nullptr;  // E: the vector across each measured bar
  AcGeVector3d offsetDirection;                     // D
  double offsetDistance = 0.0;                      // h
  AcGeVector3d barAxis;                             // X: along the dimension line
  double below = 0.0;                               // b: extension-line length on the bar side
  double beyond = 0.0;                              // e: beyond the dimension line, the least length
  double gap = 0.0;                                 // g: least gap between a bar and its line
  Adesk::Int32 rowStyle = 0;
  bool everyBar = false;
  bool concreteOption = false;  // every line shown, short and pointing as the first one
  bool uniformBars = false;
  bool bothRowDrawFlags = false;
  bool showsStartShift = false;
  bool showsEndShift = false;
  bool hasSegments = false;
  AcGeVector3d startShift;
  AcGeVector3d endShift;
  double roundingTolerance = 0.0;
  // Per-position shown flags (entry p for position p) and the first measured position; read
  // by the arc layout for styles 1 and 5 with every bar.
  const AcArray<Adesk::Int32>* positionFlags = nullptr;
  Adesk::Int32 firstIndex = 0;
};

// The straight layout: one entry per measured bar (bar points and offsets read together, up
// to the shorter list), then, when both row-drawing flags are set and neither uniform bars nor
// every bar, an entry at each shown row-end shift longer than the rounding tolerance.
void StraightExtensionLines(const ExtLineInputs& in, ExtLineGeometry& out);

// The arc layout before its positions are carried onto the arc: one entry per measured bar.
void ArcExtensionLines(const ExtLineInputs& in, ExtLineGeometry& out);

// Carries the arc layout's positions onto out.arc (the dimension arc, set by the caller):
// first and last are the outer bar points on barsArc, the arc through the bars. Each start
// moves so that its dimension point lies on the arc where its extension direction meets it
// (within the span of the bars, else the meeting nearer to the span; on a tie the second); a
// direction that misses the arc leaves its start. With fullCircle both arcs become whole
// circles first (keeping their reference directions). Answers the arc's point halfway between
// the first and last bar.
AcGePoint3d CarryOntoArc(AcGeCircArc3d barsArc, const AcGePoint3d& first, const AcGePoint3d& last, bool fullCircle,
                         const AcGeVector3d& offsetDirection, ExtLineGeometry& out);
