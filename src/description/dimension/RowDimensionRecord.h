// The record of a bar-row dimension in named parts: the style the user sets (with its four
// colours), what it dimensions and how it runs, its texts, the objects it links, the geometry of
// its dimension line, what it rebuilds at run time, and the values it only keeps for its file.
// MoShBarRowDimension holds one of each, private; the work records its lists keep come first.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "description/parts/DescStringArray.h"
#include "ge/AcGePoint2d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcGiTextStyle.h"

namespace row_dimension {

// ---- work records ----
// One mark point of the dimension line: the position it sits at or beside (-1 the row's
// start), whether it sits on the bar's own point, and for a mark between two bars whether
// it is in the gap before the bar. Only index and atBar are filed.
struct PositionMark {
  Adesk::Int32 index = 0;
  bool atBar = false;
  bool before = false;
};
// One cut of a dimension of lying bars: where it is cut, where its first segment passes
// the dimension's anchor, that segment and its radius.
struct RowCutInfo {
  bool flags[5] = {false, false, false, false, false};
  Adesk::Int32 index = -1;
  Adesk::Int32 secondIndex = -1;
  AcGePoint3d cutPoint;
  AcGePoint3d barPoint;
  AcGePoint3d segmentStart;
  AcGePoint3d segmentEnd;
  double radius = 0.0;
  AcGeVector3d direction;
};
// The geometry block of the lying-bar path.
struct RowDimGeometry {
  bool lyingBars = false;
  bool secondFlag = false;
  AcGePoint3d firstCutPoint;
  AcGePoint3d firstBarPoint;
  AcGePoint3d lastBarPoint;
  AcGePoint3d fourthPoint;
  AcGeVector3d runDirection;
  AcGeVector3d barAxis;
  std::vector<RowCutInfo> cuts;
};
// One mark of the lying-bar path with its extension line (mark codes: 0 none, 1 inner, 2 end).
struct LineRecord {
  Adesk::Int32 markCodeA = 0;
  Adesk::Int32 markCodeB = 0;
  AcGePoint3d markPoint;
  AcGeVector3d directionA;
  AcGeVector3d directionB;
  bool hasExtLine = false;
  AcGePoint3d extLineStart;
  AcGeVector3d extLineVector;
  AcGePoint3d points[3];
};
// One text of the lying-bar path: its own text (none until set), the positions it spans,
// where it stands and reads, and its extents.
struct TextRecord {
  std::optional<std::wstring> text;
  Adesk::Int32 firstIndex = -1;
  Adesk::Int32 lastIndex = -1;
  AcGePoint3d position;
  AcGeVector3d direction;
  AcGePoint2d extentsMin;
  AcGePoint2d extentsMax;
  // Replaces the text by a copy of `value` (none for null).
  void setText(const wchar_t* value) { text = value != nullptr ? std::optional<std::wstring>(value) : std::nullopt; }
};
// One piece of the lying-bar dimension line: of the three points the first and the third are used.
struct PointTriple {
  bool flag = false;
  AcGePoint3d points[3];
};
// A value with an object id (the descriptions matched again after an edit).
struct IdIndexPair {
  IdIndexPair(Adesk::Int32 value, AcDbObjectId id) : value(value), id(id) {}
  Adesk::Int32 value = 0;
  AcDbObjectId id;
};

// ---- the record in named parts ----
// The colour indices of the dimension's parts; the texts' colour is also handed to each line
// description the dimension makes.
struct Colours {
  Adesk::Int32 texts = 7;
  Adesk::Int32 line = 7;
  Adesk::Int32 marks = 7;
  Adesk::Int32 extLines = 7;
};

// The parameters the user sets, taken from the current settings at construction and stored
// back as defaults (all filed; the row options from version 10, allExtLinesShort from 12).
struct Style {
  Adesk::Int32 endMarkKind = 3;     // mark kind at run ends and marked positions
  Adesk::Int32 innerMarkKind = 4;   // mark kind at inner positions
  double markSize = 0.0;            // in drawing units
  Adesk::Int32 rowStyle = 0;        // 0..11
  Adesk::Int32 textMode = 1;        // 0 none, 1 length, 2 count x spacing, 3 both
  bool textFollowsLine = true;      // the text angle follows the dimension line
  bool aligned = false;             // measured along the bars' own axes
  Adesk::Int32 distanceKind = 0;    // 0 minimal, 1 middle, 2 maximal
  bool everyBar = false;            // a mark and an extension line per position
  AcDbObjectId textStyleId;         // hard pointer
  bool suppressFirstExtLine = false;
  bool suppressLastExtLine = false;
  double textHeight = 0.0;
  double widthFactor = 0.0;
  bool textAbove = true;            // texts beside the line (else centred, the line broken)
  double textOffset = 0.0;          // distance of the texts from the line
  double extLineBelow = 0.0;        // extension line on the bar side of the dimension line
  double extLineBeyond = 0.0;       // beyond the dimension line; least length
  double extLineGap = 0.0;          // least gap between bar and extension line
  Colours colours;
  bool rowOptionA = false;          // the bar-drawing settings' row options A and B
  bool rowOptionB = false;
  bool allExtLinesShort = false;    // every extension line shown and short
};

// What is dimensioned and how its positions run (filed, but for the shown flags).
struct Runs {
  AcDbObjectIdArray cutIds;                // soft pointers: the dimensioned bar cuts
  bool isRow = false;                      // positions of one bar row cut
  bool uniformBars = false;                // the row's bar definition is not a variable one
  Adesk::Int32 firstIndex = 0;
  Adesk::Int32 lastIndex = 0;
  AcArray<Adesk::Int32> markedPositions;   // positions taking the end mark kind
  AcArray<Adesk::Int32> addedPositions;    // positions added to the runs
  bool singleRun = false;                  // first..last as one run
  bool curved = false;                     // the row lies on an arc (read back false)
  AcArray<Adesk::Int32> positionFlags;     // per-position shown flags; not filed
};

// The texts of the dimension line (rows, positions and offsets filed; the rest rebuilt).
struct TextLayout {
  DescStringArray rows;                    // text rows of the dimension line
  AcGeVector3dArray positions;             // text positions from the line's first point
  AcGeVector3dArray extraOffsets;          // extra offset of each text (its grip)
  double angle = 0.0;                      // radians about +Z
  AcGeVector3dArray alongLine;             // extent of each text along the line; not filed
  AcArray<Adesk::Int32> sides;             // side of each text (1 the other side); not filed
  AcGiTextStyle drawingStyle;              // from the style's id, width factor, height; not filed
};

// The objects the dimension links (filed; the scheme list twice).
struct LinkedIds {
  AcDbObjectIdArray descriptionIds;        // hard pointers: the linked line descriptions
  AcArray<Adesk::Int32> descriptionRuns;   // run number of each linked description
  AcDbObjectIdArray schemeIds;             // the folded bar schemes
};

// The geometry of the dimension line as filed.
struct LineGeometry {
  AcGePoint3dArray barPoints;              // per mark, the low corner of the bar's extents
  AcGeVector3dArray segmentVectors;        // pieces of the dimension line
  AcGeVector3d offsetDirection;            // unit offset direction of the dimension line
  double offsetDistance = 0.0;             // offset along it
  AcGeVector3d barAxis;                    // unit direction in which the row advances
  AcGeVector3dArray pointOffsets;          // per mark, the vector across the bar
  AcGeVector3d startShift;                 // first bar to the row's start
  AcGeVector3d endShift;                   // last bar to the row's end
  std::vector<PositionMark> positionMarks;
  double lengthScale = 1.0;                // drawn lengths to real lengths
};

// What the dimension rebuilds at run time; never filed.
struct Caches {
  Adesk::Int32 rangeBroken = 0;            // the range first..last is not straight
  AcGePoint3dArray positionPoints;         // points of the dimensioned positions
  bool openedForWrite = false;             // set when opened for write; nothing reads it
  bool reachesRowEnd = false;              // the range reaches the row's last position
  bool showsBarCount = false;              // a linked description shows "&B"; nothing reads it
  AcGePoint3d arcMiddle;                   // middle of the arc of an arc-laid line
  bool undoAtOpenOrClose = false;          // last opened or closed while UNDO or U ran
  Adesk::Int32 firstCutViewKind = 0;       // of a first separate cut: 1 cut, 2 lying in the plane
  RowDimGeometry lyingPath;                // the lying-bar path
  std::vector<LineRecord> lyingMarks;      // its marks with their extension lines
  std::vector<TextRecord> lyingTexts;      // its texts
  std::vector<PointTriple> lyingLines;     // the pieces of its dimension line
  int identicalCutsUpdates = 0;            // requests to gather the identical cuts
};

// Values the file holds that nothing uses: kept as read and written back.
struct KeptUnused {
  bool flagAfterBarPoints = false;
  bool flagBeforeSegments = false;
  AcGeVector3d vectorAfterPointOffsets;
  AcGeVector3dArray vectorsAfterAddedPositions;  // never filled; filed empty, read and dropped
};

}  // namespace row_dimension
