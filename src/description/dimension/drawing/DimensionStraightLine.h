// The straight dimension line of a bar-row dimension: one polyline through its segment ends
// when the texts stand beside it (following the row's own shape when the row is not
// straight), or each segment drawn apart and broken where a text centred on it crosses it.
#pragma once
#include <cstdint>
#include <vector>

#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcGiCommonDraw;

struct DimensionStraightLine {
  AcGePoint3d firstPoint;  // the first dimension point
  std::vector<AcGeVector3d> segments;
  bool uniformBars = false;  // segments taken as they are; else their part along the bar axis
  AcGeVector3d barAxis;
  bool textAbove = false;
  bool rangeBroken = false;  // the row is not straight: the line follows positionPoints
  std::vector<AcGePoint3d> positionPoints;
  std::vector<AcGeVector3d> textVectors;     // from the first dimension point to each text
  std::vector<AcGeVector3d> textDirections;  // each text's extent along the line
  std::int32_t colour = 7;
};

void DrawStraightDimensionLine(AcGiCommonDraw& draw, const DimensionStraightLine& line);
