// MoRcBarRowReference: splitting a row where a cutting line crosses its bars. Each given shape
// point runs along a track from bar to bar; the smallest path station at which the cutting line
// crosses a track is where the row is split.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/RetriedOpen.h"
#include "concrete/bar/row/split/RowSplitTracks.h"
#include "db/entities/AcDbPolyline.h"

namespace {

using row_split::kLargestStation;
using row_split::kStationTolerance;

// The tracks of the shape points: for a variable definition the track of each point's index
// over the bars' own shapes, projected on the plane of the cutting line; otherwise the path
// carried through each point. Points without a track are left out.
std::vector<std::unique_ptr<AcDbPolyline>> TracksOf(const MoRcBarRowReference& row, const AcGePoint3dArray& points,
                                                    const AcGePlane& viewPlane, bool variable) {
  std::vector<std::unique_ptr<AcDbPolyline>> tracks;
  OpenedObject<MoRcBarDefinition> definition;
  if (variable && OpenRetried(definition, row.definitionId(), AcDb::kForRead) != Acad::eOk) return tracks;
  for (int i = 0; i < points.length(); ++i) {
    std::unique_ptr<AcDbPolyline> track;
    const Acad::ErrorStatus status = variable ? row_split::VertexTrack(row, *definition, i, viewPlane, track)
                                              : row_split::TrackThroughPoint(row, points[i], /*strict=*/true, track);
    if (status == Acad::eOk && track != nullptr) tracks.push_back(std::move(track));
  }
  return tracks;
}

}  // namespace

bool MoRcBarRowReference::splitByLine(const AcGePoint3d& firstPoint, const AcGePoint3d& secondPoint,
                                      const AcGeVector3d& viewDirection, const AcGePoint3dArray& shapePoints,
                                      AcDbObjectId& newRowId, AcDbObjectId& firstBarId, AcDbObjectId& secondBarId,
                                      bool keepOneBarRows) {
  assertReadEnabled();
  const AcDbPolyline* pathLine = path();
  if (pathLine == nullptr || pathLine->numVerts() < 2 || viewDirection.isZeroLength()) return false;
  AcGePoint3d pathStart;
  pathLine->getPointAt(0, pathStart);
  const AcGeVector3d cutNormal = (firstPoint - secondPoint).crossProduct(viewDirection);
  if (cutNormal.isZeroLength()) return false;
  const AcGePlane cuttingPlane(firstPoint, cutNormal.normal());
  const bool keepsStations = row_split::MovedCopyKeepsStations(*this);
  // A variable definition's tracks run through the bars' own points, not along a moved path.
  const bool variable = classify(kDefinitionKind) >= kVariableDefinition;

  double best = kLargestStation;
  bool crossed = false;
  for (const auto& track : TracksOf(*this, shapePoints, AcGePlane(firstPoint, viewDirection.normal()), variable)) {
    double trackStation = 0.0;
    if (!row_split::CrossTrack(cuttingPlane, *track, firstPoint, trackStation)) continue;
    double candidate = trackStation;
    if ((!keepsStations || variable) &&
        row_split::MapToPath(*this, *track, trackStation, candidate) != Acad::eOk) {
      continue;
    }
    double endParam = 0.0;
    double trackLength = 0.0;
    if (track->getEndParam(endParam) != Acad::eOk || track->getDistAtParam(endParam, trackLength) != Acad::eOk) {
      continue;
    }
    // A crossing at a track's end stands for the bar there, whatever was found before.
    const bool atTrackEnd = trackStation == 0.0 || trackStation == trackLength;
    best = atTrackEnd ? candidate : std::min(best, candidate);
    crossed = true;
  }
  if (!crossed || best == kLargestStation) return false;
  double length = 0.0;
  AcGePoint3d splitPoint;
  if (row_split::PathLengthOf(*this, length) != Acad::eOk ||
      row_split::PathPointAt(*this, best, splitPoint) != Acad::eOk) {
    return false;
  }
  if (std::fabs(best - length) <= kStationTolerance || std::fabs(best) <= kStationTolerance) {
    newRowId = objectId();
    return true;
  }
  return splitAtDistance(viewDirection, pathStart, splitPoint, best, newRowId, firstBarId, secondBarId,
                         keepOneBarRows);
}
