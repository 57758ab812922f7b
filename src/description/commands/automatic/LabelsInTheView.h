// What already stands in the views of the cuts the automatic description describes: the texts,
// bubbles and lines of every description and bar-row dimension that labels a cut of those views,
// and the bars the views' cuts draw. A new label keeps off them as it keeps off the labels it
// places (CellArray); its leader crosses no bar but its own.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbExtents.h"
#include "ge/AcGePoint2d.h"

// A drawn segment in the view's plane (z dropped). `bar`: a bar of the cut `owner` draws it,
// else a description or dimension (a dimension line, an extension line, a leader).
struct LineInTheWay {
  AcGePoint2d from;
  AcGePoint2d to;
  AcDbObjectId owner;
  bool bar = false;
};

struct ViewSurroundings {
  // Texts, bubbles and arrowheads of the labels already there.
  std::vector<AcDbExtents> boxes;
  std::vector<LineInTheWay> lines;
};

// What the explode of the descriptions and dimensions listed by the cuts of the views that the
// given cuts lie in gives, each labelling object once, and the segments of every cut of those
// views.
ViewSurroundings SurroundingsInViewsOf(const AcDbObjectIdArray& cutIds);
