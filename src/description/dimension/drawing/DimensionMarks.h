// The marks of a bar-row dimension line: the shape of each mark kind as points, and one mark
// drawn through a drawing context (colour first, filled shapes with the fill type restored).
#pragma once
#include <cstdint>

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiCommonDraw;

// The codes of the mark kinds a dimension keeps for its end and inner marks.
enum DimensionMarkKind : std::int32_t {
  kHalfArrowMark = 1,
  kOpenArrowMark = 2,
  kFilledArrowMark = 3,
  kOpenDotMark = 4,
  kFilledDotMark = 5,
  kTickMark = 6,
};

// The two back corners of an arrow head whose tip is `tip` and which points along
// `direction` (any length): the strokes leave the tip turned by +165 and -165 degrees from
// the direction and end on the line across the direction `size` behind the tip. False, with
// the corners untouched, for a zero direction.
bool ArrowCorners(const AcGePoint3d& tip, const AcGeVector3d& direction, double size, AcGePoint3d& counterClockwise,
                  AcGePoint3d& clockwise);

// The two ends of the oblique tick through `point`: point -/+ the direction scaled to
// size * sqrt(2) / 2 and turned by 45 degrees. False for a zero direction.
bool TickEnds(const AcGePoint3d& point, const AcGeVector3d& direction, double size, AcGePoint3d& first,
              AcGePoint3d& second);

// The threshold below which a segment next to a mark of `kind` counts as short: twice the
// mark size for a stroke or an arrow (kinds 1 to 3), one and a half times it for any other.
double MarkThreshold(std::int32_t kind, double size);

// True for the arrow heads that can be turned out of a short interval (kinds 2 and 3).
inline bool IsArrowMark(std::int32_t kind) { return kind == kOpenArrowMark || kind == kFilledArrowMark; }

// Draws one mark of `kind` at `point` pointing along `direction` (need not be of unit length),
// `size` long, in the colour index `colour` (its low 16 bits, set before anything is drawn).
// A mark drawn as the second of a pair draws no dot (kinds 4 and 5), so that one point never
// carries two dots. A kind outside 1..6 draws nothing.
void DrawDimensionMark(AcGiCommonDraw& draw, const AcGePoint3d& point, const AcGeVector3d& direction,
                       std::int32_t kind, double size, std::int32_t colour, bool secondOfPair);
