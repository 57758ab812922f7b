// What already stands in the views of the described cuts: labels and bars.
#include "description/commands/automatic/LabelsInTheView.h"

#include <set>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSolid.h"
#include "db/entities/AcDbText.h"

namespace {

AcGePoint2d Flat(const AcGePoint3d& point) { return AcGePoint2d(point.x, point.y); }

bool HasArcs(const AcDbPolyline& polyline) {
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    double bulge = 0.0;
    if (polyline.getBulgeAt(i, bulge) == Acad::eOk && bulge != 0.0) return true;
  }
  return false;
}

// The four edges of the box, as lines of the object.
void AppendEdges(const AcDbExtents& box, AcDbObjectId id, bool bar, ViewSurroundings& found) {
  const AcGePoint2d low(box.minPoint().x, box.minPoint().y);
  const AcGePoint2d high(box.maxPoint().x, box.maxPoint().y);
  const AcGePoint2d corners[4] = {low, AcGePoint2d(high.x, low.y), high, AcGePoint2d(low.x, high.y)};
  for (int k = 0; k < 4; ++k) found.lines.push_back({corners[k], corners[(k + 1) % 4], id, bar});
}

// The pieces the object's explode gives: texts, circles and solids as boxes, lines and polylines
// as segments. A bar's dot (a filled disc, a closed polyline of arcs) or a circle that a bar
// draws counts by the edges of its box, so that a leader through it crosses it. The exploded
// pieces are deleted.
void AppendPieces(AcDbObjectId id, bool bar, ViewSurroundings& found) {
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return;
  AcDbVoidPtrArray pieces;
  static_cast<void>(entity->explode(pieces));
  for (void* piece : pieces) {
    auto* exploded = static_cast<AcDbEntity*>(piece);
    const AcDbPolyline* polyline = AcDbPolyline::cast(exploded);
    const bool round = AcDbCircle::cast(exploded) != nullptr || (polyline != nullptr && HasArcs(*polyline));
    AcDbExtents box;
    if (const AcDbLine* line = AcDbLine::cast(exploded)) {
      found.lines.push_back({Flat(line->startPoint()), Flat(line->endPoint()), id, bar});
    } else if (bar && round) {
      if (exploded->getGeomExtents(box) == Acad::eOk) AppendEdges(box, id, bar, found);
    } else if (polyline != nullptr) {
      const unsigned int count = polyline->numVerts();
      const unsigned int segments = polyline->isClosed() && count > 2 ? count : count - 1;
      for (unsigned int i = 0; count > 1 && i < segments; ++i) {
        AcGePoint3d from;
        AcGePoint3d to;
        if (polyline->getPointAt(i, from) != Acad::eOk || polyline->getPointAt((i + 1) % count, to) != Acad::eOk) {
          continue;
        }
        found.lines.push_back({Flat(from), Flat(to), id, bar});
      }
    } else if (!bar && (round || AcDbText::cast(exploded) != nullptr || AcDbSolid::cast(exploded) != nullptr)) {
      if (exploded->getGeomExtents(box) == Acad::eOk) found.boxes.push_back(box);
    }
    delete exploded;
  }
}

}  // namespace

ViewSurroundings SurroundingsInViewsOf(const AcDbObjectIdArray& cutIds) {
  std::set<AcDbObjectId> views;
  for (const AcDbObjectId& id : cutIds) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    AcDbObjectIdArray ofCut;
    cut->appendViewIds(ofCut);
    for (const AcDbObjectId& view : ofCut) views.insert(view);
  }
  std::set<AcDbObjectId> labels;
  ViewSurroundings found;
  for (const AcDbObjectId& viewId : views) {
    AcDbObjectIdArray cuts;
    {
      OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
      if (!view) continue;
      view->barCutIds(cuts);
    }
    for (const AcDbObjectId& id : cuts) {
      {
        OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
        if (!cut) continue;
        for (const AcDbObjectIdArray* listed : {cut->descriptionIds(), cut->dimensionIds()}) {
          if (listed == nullptr) continue;
          for (const AcDbObjectId& label : *listed) labels.insert(label);
        }
      }
      AppendPieces(id, /*bar=*/true, found);
    }
  }
  for (const AcDbObjectId& label : labels) AppendPieces(label, /*bar=*/false, found);
  return found;
}
