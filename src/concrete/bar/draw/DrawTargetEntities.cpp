// The draw target's entity mode (entities built for explode) and its pline requests: the
// copy of the requested part, the segment-by-segment world drawing, and the forwarded call
// with the marker override.
#include <cmath>
#include <cstdint>

#include "common/explode/ExplodeEntities.h"
#include "common/geometry/ArcHelpers.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSolid.h"
#include "db/entities/AcDbText.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"

namespace {
// Below this a segment's bulge is drawn as a straight line.
constexpr double kStraightBulge = 1e-8;
}  // namespace

void DrawTarget::stampAndAppend(AcDbEntity* entity) {
  entity->setColorIndex(traits_.color(), /*doSubents=*/true);
  // A null layer or linetype id is refused by the entity, which keeps its default.
  entity->setLayer(traits_.layerId(), /*doSubents=*/true);
  entity->setLinetype(traits_.lineTypeId(), /*doSubents=*/true);
  entity->setLinetypeScale(traits_.lineTypeScale(), /*doSubents=*/true);
  entity->setLineWeight(traits_.lineWeight(), /*doSubents=*/true);
  output_->append(entity);
}

Adesk::Boolean DrawTarget::buildCircle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) {
  if (entityOutput() == nullptr) return Adesk::kTrue;
  if (traits_.fillType() == kAcGiFillNever) {
    stampAndAppend(new AcDbCircle(center, normal, radius));
  } else {
    stampAndAppend(NewFilledDisc(center, radius, normal));
  }
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::buildThroughPoints(const AcGePoint3d& first, const AcGePoint3d& second,
                                              const AcGePoint3d& third, bool fullCircle) {
  if (entityOutput() == nullptr) return Adesk::kTrue;
  AcGeCircArc3d arc;
  AcGe::ErrorCondition error = AcGe::kOk;
  arc.set(first, second, third, error);
  if (error != AcGe::kOk || arc.isDegenerate()) return Adesk::kTrue;
  if (fullCircle) {
    stampAndAppend(new AcDbCircle(arc.center(), arc.normal(), arc.radius()));
  } else {
    // The arc entity measures its angles from its object X axis, so the ends are given as
    // angles in that system (the geometry's own angles are measured from its start).
    const double startAngle = AngleInObjectPlane(arc.startPoint() - arc.center(), arc.normal());
    const double endAngle = AngleInObjectPlane(arc.endPoint() - arc.center(), arc.normal());
    stampAndAppend(new AcDbArc(arc.center(), arc.normal(), arc.radius(), startAngle, endAngle));
  }
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::buildPolyline(Adesk::UInt32 numPoints, const AcGePoint3d* points,
                                         const AcGeVector3d* normal) {
  if (entityOutput() == nullptr || points == nullptr || numPoints < 2) return Adesk::kTrue;
  const AcGeVector3d planeNormal =
      normal != nullptr && !normal->isZeroLength() ? *normal : AcGeVector3d::kZAxis;
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(planeNormal);
  auto* polyline = new AcDbPolyline(numPoints);
  AcGePoint3d inPlane;
  for (Adesk::UInt32 i = 0; i < numPoints; ++i) {
    inPlane = toPlane * points[i];
    polyline->addVertexAt(i, AcGePoint2d(inPlane.x, inPlane.y), 0.0, -1.0, -1.0);
  }
  polyline->setNormal(planeNormal);
  polyline->setElevation(inPlane.z);  // the last point's
  stampAndAppend(polyline);
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::buildPolygon(Adesk::UInt32 numPoints, const AcGePoint3d* points) {
  if (entityOutput() == nullptr || points == nullptr || numPoints < 2) return Adesk::kTrue;
  if (numPoints == 2) {
    stampAndAppend(new AcDbLine(points[0], points[1]));
  } else if (traits_.fillType() == kAcGiFillAlways) {
    if (numPoints == 3) {
      stampAndAppend(new AcDbSolid(points[0], points[1], points[2]));
    } else if (numPoints == 4) {
      // A solid's corners run zig-zag: the boundary's third and fourth points swap places.
      stampAndAppend(new AcDbSolid(points[0], points[1], points[3], points[2]));
    }  // more corners: nothing
  } else {
    auto* boundary = new AcDbPolyline(numPoints);
    for (Adesk::UInt32 i = 0; i < numPoints; ++i) {
      boundary->addVertexAt(i, AcGePoint2d(points[i].x, points[i].y), 0.0, -1.0, -1.0);
    }
    boundary->setElevation(points[0].z);
    boundary->setClosed(Adesk::kTrue);
    stampAndAppend(boundary);
  }
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::buildText(const AcGePoint3d& position, const AcGeVector3d& normal,
                                     const AcGeVector3d& direction, const ACHAR* string, Adesk::Int32 length,
                                     const AcGiTextStyle& textStyle, AcDbObjectId textStyleId) {
  if (entityOutput() == nullptr || string == nullptr || length >= 0) return Adesk::kTrue;
  const double rotation = AngleInObjectPlane(direction, normal);
  auto* text = new AcDbText(position, string, textStyleId, textStyle.textSize(), rotation);
  text->setWidthFactor(textStyle.xScale());
  text->setNormal(normal);
  stampAndAppend(text);
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::plineRequest(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                        Adesk::UInt32 numSegs, bool withMarkers) {
  const std::uint64_t vertexCount = polyline.numVerts();
  const bool whole = fromIndex == 0 && numSegs == 0;
  // Copies and segment drawing need the request to end before the last vertex.
  const bool requestFits = std::uint64_t{fromIndex} + numSegs < vertexCount;

  if (mode_ == kEntity) {
    if (entityOutput() == nullptr || !requestFits) return Adesk::kTrue;
    const Adesk::UInt32 last = whole ? static_cast<Adesk::UInt32>(vertexCount - 1) : fromIndex + numSegs;
    return buildPlineCopy(polyline, fromIndex, last);
  }
  if (mode_ == kWorld && noVertexDots_) {
    if (worldDraw_ == nullptr || !requestFits) return Adesk::kTrue;
    const Adesk::UInt32 count = whole ? static_cast<Adesk::UInt32>(vertexCount - 1) : numSegs;
    return drawPlineSegments(polyline, fromIndex, count);
  }
  const AcGiGeometry* geometry = wrappedGeometry();
  if (geometry == nullptr) return Adesk::kTrue;
  if (withMarkers && mode_ == kWorld) {
    // The host records the bar's last selection marker for every segment of this one call;
    // the guard puts back what was there before on every path, exceptions included.
    const cadhost::gi::MarkerOverrideGuard markerOverride(worldDraw_, lastSelectionMarker_);
    return geometry->pline(polyline, fromIndex, numSegs);
  }
  return geometry->pline(polyline, fromIndex, numSegs);
}

Adesk::Boolean DrawTarget::buildPlineCopy(const AcDbPolyline& polyline, Adesk::UInt32 first, Adesk::UInt32 last) {
  auto* copy = new AcDbPolyline(last - first + 1);
  for (Adesk::UInt32 i = first; i <= last; ++i) {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    polyline.getWidthsAt(i, startWidth, endWidth);
    copy->addVertexAt(i - first, point, bulge, startWidth, endWidth);
  }
  copy->setNormal(polyline.normal());
  copy->setElevation(polyline.elevation());
  if (copy->numVerts() == 0) {
    delete copy;
    return Adesk::kTrue;
  }
  stampAndAppend(copy);
  return Adesk::kTrue;
}

Adesk::Boolean DrawTarget::drawPlineSegments(const AcDbPolyline& polyline, Adesk::UInt32 first,
                                             Adesk::UInt32 count) {
  const AcGiWorldGeometry& geometry = worldDraw_->geometry();
  Adesk::Boolean result = Adesk::kTrue;
  for (Adesk::UInt32 k = first; k < first + count; ++k) {
    AcGePoint3d points[2];
    double bulge = 0.0;
    polyline.getPointAt(k, points[0]);
    polyline.getPointAt(k + 1, points[1]);
    polyline.getBulgeAt(k, bulge);
    AcGeCircArc3d arc;
    if (std::fabs(bulge) < kStraightBulge || ArcFromBulge(points[0], points[1], bulge, arc) != Acad::eOk) {
      result = geometry.polyline(2, points, nullptr, -1);
    } else {
      AcGePoint3d middle = arc.center();
      ArcMidPoint(arc, middle);
      result = geometry.circularArc(points[0], middle, points[1], kAcGiArcSimple);
    }
  }
  return result;
}
