// The straight dimension line of a bar-row dimension, whole or broken around its texts.
#include "description/dimension/drawing/DimensionStraightLine.h"

#include "common/geometry/VectorHelpers.h"
#include "description/dimension/texts/DimensionLineTexts.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiSubEntityTraits.h"

void DrawStraightDimensionLine(AcGiCommonDraw& draw, const DimensionStraightLine& line) {
  draw.subEntityTraits().setColor(static_cast<Adesk::UInt16>(line.colour & 0xFFFF));
  AcGiGeometry& geometry = *draw.rawGeometry();
  const AcGePoint3d& a = line.firstPoint;
  std::vector<AcGePoint3d> points{a};
  std::vector<AcGePoint3d> runPoints{a};
  AcGePoint3d current = a;
  for (const AcGeVector3d& segment : line.segments) {
    const AcGePoint3d previous = current;
    if (line.uniformBars) {
      current += segment;
      runPoints.push_back(current);
    } else {
      current += ProjectVector(segment, line.barAxis);
    }
    if (line.textAbove) {
      if (!current.isEqualTo(previous)) points.push_back(current);
    } else {
      for (const LinePiece& piece : LinePiecesAroundTexts(previous, current, a, line.textVectors, line.textDirections)) {
        const AcGePoint3d ends[2] = {piece.from, piece.to};
        geometry.polyline(2, ends);
      }
    }
  }
  if (points.size() < 2) return;
  const std::vector<AcGePoint3d>& m = line.positionPoints;
  if (line.rangeBroken && line.uniformBars && m.size() >= 2) {
    // Along the row's own shape: its positions carried to the first dimension point, one more
    // step as long as the last, then the end of the run.
    std::vector<AcGePoint3d> shaped{runPoints.front()};
    for (std::size_t j = 1; j < m.size(); ++j) shaped.push_back(runPoints.front() + (m[j] - m[0]));
    shaped.push_back(shaped.back() + (m[m.size() - 1] - m[m.size() - 2]));
    shaped.push_back(runPoints.back());
    geometry.polyline(static_cast<Adesk::UInt32>(shaped.size()), shaped.data());
    return;
  }
  geometry.polyline(static_cast<Adesk::UInt32>(points.size()), points.data());
}
