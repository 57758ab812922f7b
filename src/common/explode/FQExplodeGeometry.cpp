// Explode capture's primitives: each one builds the entity that shows what it would draw.
#include "common/explode/FQExplodeGeometry.h"

#include "common/explode/ExplodeEntities.h"
#include "common/explode/FQExplodeSubEntityTraits.h"
#include "db/TextStyleRecords.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "db/entities/AcDbSolid.h"
#include "db/entities/AcDbText.h"
#include "db/filer/DwgMemoryFiler.h"
#include "ge/AcGe.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "gi/AcGiTextStyle.h"

namespace {

// Turns draw calls into new entities instead of showing them. A primitive that is captured picks
// an entity type from its arguments, and for circles and polygons from the current fill type, then
// passes it to stampAndAppend. That step gives it the colour, layer and linetype the traits hold
// at that moment, so traits must be set before the primitive is drawn. The output list receives
// plain pointers, and its owner takes over the entities. Some primitives build nothing and only
// answer a fixed value.
constexpr int kSeekFromStart = 0;

// The normal of a polygon's plane (Newell's sum over its edges); +Z for points on a line.
AcGeVector3d polygonNormal(Adesk::UInt32 count, const AcGePoint3d* points) {
  AcGeVector3d sum;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    const AcGePoint3d& a = points[i];
    // The modulo joins the last point to the first, so the closing edge counts as well.
    const AcGePoint3d& b = points[(i + 1) % count];
    sum.x += (a.y - b.y) * (a.z + b.z);
    sum.y += (a.z - b.z) * (a.x + b.x);
    // For the square (0,0), (1,0), (1,1), (0,1) only the edge from (1,1) to (0,1) adds here, 1 * 2
    // = 2, so the normal is +Z. The same points in reverse order give -Z.
    sum.z += (a.x - b.x) * (a.y + b.y);
  }
  return sum.isZeroLength() ? AcGeVector3d::kZAxis : sum.normal();
}

// A closed polyline through the points, in the plane of their polygon.
AcDbPolyline* newClosedBoundary(Adesk::UInt32 count, const AcGePoint3d* points) {
  const AcGeVector3d normal = polygonNormal(count, points);
  const AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(normal);
  auto* boundary = new AcDbPolyline(count);
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    // Only x and y go into the vertex; the distance from the plane is dropped, so points that are
    // not quite coplanar are flattened.
    const AcGePoint3d inPlane = toPlane * points[i];
    boundary->addVertexAt(i, AcGePoint2d(inPlane.x, inPlane.y));
  }
  boundary->setNormal(normal);
  // The first point sets the height for the whole boundary: a horizontal polygon at z = 5 with
  // normal +Z gets elevation 5. This needs at least one point, which polygon() ensures by coming
  // here with three or more.
  boundary->setElevation((toPlane * points[0]).z);
  boundary->setClosed(Adesk::kTrue);
  return boundary;
}

}  // namespace

void FQExplodeGeometry::stampAndAppend(AcDbEntity* entity) const {
  entity->setColorIndex(traits_->color(), /*doSubents=*/true);
  // A null layer or linetype id is refused by the entity, which keeps its default.
  entity->setLayer(traits_->layerId(), /*doSubents=*/true, /*allowHidden=*/false);
  entity->setLinetype(traits_->lineTypeId(), /*doSubents=*/true);
  entity->setLinetypeScale(traits_->lineTypeScale(), /*doSubents=*/true);
  // From here on the entity belongs to the list's owner, so callers must not delete it. They may
  // still change its geometry, as polyline() does.
  output_->append(entity);
}

Adesk::Boolean FQExplodeGeometry::pushModelTransform(const AcGeVector3d&) { return Adesk::kTrue; }
Adesk::Boolean FQExplodeGeometry::pushModelTransform(const AcGeMatrix3d&) { return Adesk::kTrue; }

Adesk::Boolean FQExplodeGeometry::circle(const AcGePoint3d& center, const double radius,
                                         const AcGeVector3d& normal) const {
  // The fill type decides between a disc, which is a wide polyline, and a plain circle outline.
  if (traits_->fillType() == kAcGiFillAlways) {
    stampAndAppend(NewFilledDisc(center, radius, normal));
  } else {
    stampAndAppend(new AcDbCircle(center, normal, radius));
  }
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::circle(const AcGePoint3d&, const AcGePoint3d&, const AcGePoint3d&) const {
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::circularArc(const AcGePoint3d& center, const double radius,
                                              const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                              const double sweepAngle, const AcGiArcType) const {
  const double startAngle = AngleInObjectPlane(startVector, normal);
  // The arc stores angles from its object plane's X axis, so the sweep is added to the converted
  // start. With normal +Z, a start along world X and a sweep of pi/2 give 0 to pi/2. The sum is
  // not wrapped here: 3pi/2 plus pi is passed as 5pi/2.
  stampAndAppend(new AcDbArc(center, normal, radius, startAngle, startAngle + sweepAngle));
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                              const AcGePoint3d& end, const AcGiArcType) const {
  AcGeCircArc3d arc;
  AcGe::ErrorCondition error = AcGe::kOk;
  arc.set(start, point, end, error);
  if (error != AcGe::kOk) return Adesk::kTrue;  // collinear or coincident points: no arc
  // Both angles are measured about the arc's own normal, so that the run from start to end passes
  // through the middle point. (1,0), (0,1), (-1,0) give normal +Z and angles 0 and pi; the reverse
  // order gives -Z and again 0 and pi, because the plane's X axis then points along world -X.
  const AcGeVector3d normal = arc.normal();
  const double startAngle = AngleInObjectPlane(arc.startPoint() - arc.center(), normal);
  const double endAngle = AngleInObjectPlane(arc.endPoint() - arc.center(), normal);
  stampAndAppend(new AcDbArc(arc.center(), normal, arc.radius(), startAngle, endAngle));
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double,
                                                double, double, const AcGiArcType) const {
  return Adesk::kFalse;
}

Adesk::Boolean FQExplodeGeometry::polyline(const Adesk::UInt32 numPoints, const AcGePoint3d* points,
                                           const AcGeVector3d*, Adesk::GsMarker) const {
  if (points == nullptr) return Adesk::kTrue;
  AcDbLine* previous = nullptr;
  // Starting at 1 means that zero points or a single point build nothing.
  for (Adesk::UInt32 i = 1; i < numPoints; ++i) {
    const AcGeVector3d segment = points[i] - points[i - 1];
    // Segments that continue in the same direction are merged into one line: (0,0), (1,0), (3,0),
    // (3,2) give two lines, (0,0)-(3,0) and (3,0)-(3,2). A segment that doubles back points the
    // other way and starts a new line.
    if (previous != nullptr && segment.isCodirectionalTo(previous->endPoint() - previous->startPoint())) {
      // The line is already in the output list; changing it through the pointer is enough, and
      // appending it again would list it twice.
      previous->setEndPoint(points[i]);
      continue;
    }
    previous = new AcDbLine(points[i - 1], points[i]);
    stampAndAppend(previous);
  }
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::polyline(const AcGiPolyline&) const { return Adesk::kFalse; }
Adesk::Boolean FQExplodeGeometry::polyPolyline(Adesk::UInt32, const AcGiPolyline*) const { return Adesk::kFalse; }
Adesk::Boolean FQExplodeGeometry::polyPolygon(const Adesk::UInt32, const Adesk::UInt32*, const AcGePoint3d*,
                                              const Adesk::UInt32*, const AcGePoint3d*) const {
  return Adesk::kFalse;
}
Adesk::Boolean FQExplodeGeometry::rowOfDots(int, const AcGePoint3d&, const AcGeVector3d&) const {
  return Adesk::kFalse;
}

Adesk::Boolean FQExplodeGeometry::polygon(const Adesk::UInt32 numPoints, const AcGePoint3d* points) const {
  if (points == nullptr || numPoints < 2) return Adesk::kTrue;
  const bool filled = traits_->fillType() == kAcGiFillAlways;
  if (numPoints == 2) {
    // Two points enclose no area, so they become a line whatever the fill type is.
    stampAndAppend(new AcDbLine(points[0], points[1]));
  } else if (filled && numPoints == 3) {
    stampAndAppend(new AcDbSolid(points[0], points[1], points[2]));
  } else if (filled && numPoints == 4) {
    // A solid's corners run zig-zag: the boundary's third and fourth points swap places.
    stampAndAppend(new AcDbSolid(points[0], points[1], points[3], points[2]));
  } else {
    // Reached by unfilled polygons of three or more points and by filled ones of five or more,
    // since a solid takes at most four corners.
    stampAndAppend(newClosedBoundary(numPoints, points));
  }
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::mesh(const Adesk::UInt32, const Adesk::UInt32, const AcGePoint3d*,
                                       const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                       const bool) const {
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::shell(const Adesk::UInt32, const AcGePoint3d*, const Adesk::UInt32,
                                        const Adesk::Int32*, const AcGiEdgeData*, const AcGiFaceData*,
                                        const AcGiVertexData*, const resbuf*, const bool) const {
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::xline(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kTrue; }
Adesk::Boolean FQExplodeGeometry::ray(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kTrue; }

Adesk::Boolean FQExplodeGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const double height, const double width,
                                       const double oblique, const ACHAR* string) const {
  auto* text = new AcDbText();
  text->setPosition(position);
  text->setHeight(height);
  text->setWidthFactor(width);
  text->setOblique(oblique);
  text->setTextString(string);
  text->setNormal(normal);
  // The text stores its rotation relative to the object plane's X axis, so the world direction
  // must be converted with the same normal that the text was given.
  text->setRotation(AngleInObjectPlane(direction, normal));
  stampAndAppend(text);
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const ACHAR* string, const Adesk::Int32,
                                       const Adesk::Boolean, const AcGiTextStyle& textStyle) const {
  auto* text = new AcDbText();
  text->setPosition(position);
  text->setNormal(normal);
  text->setRotation(AngleInObjectPlane(direction, normal));
  text->setTextString(string);
  // The conversion takes a style it may change, while the caller's is const, so it works on a
  // copy.
  AcGiTextStyle style(textStyle);
  AcDbObjectId styleId;
  // If no style record can be obtained, the text keeps its default style and is still appended.
  if (toAcDbTextStyle(style, styleId) == Acad::eOk) text->setTextStyle(styleId);
  // This overload has no height or width arguments, so both come from the style.
  text->setHeight(style.textSize());
  text->setWidthFactor(style.xScale());
  stampAndAppend(text);
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::pline(const AcDbPolyline& polyline, Adesk::UInt32, Adesk::UInt32) const {
  // The polyline is cloned by writing it to memory and reading it into a new object, which keeps
  // bulges and widths that separate lines would lose.
  DwgMemoryFiler filer(AcDb::kDeepCloneFiler, polyline.database());
  if (polyline.dwgOut(&filer) != Acad::eOk) return Adesk::kTrue;
  // Writing leaves the position at the end of the data; without the rewind the copy would not read
  // from the start.
  filer.seek(0, kSeekFromStart);
  auto* copy = new AcDbPolyline();
  if (copy->dwgIn(&filer) != Acad::eOk) {
    // The copy has not reached the output list yet, so nobody else would free it.
    delete copy;
    return Adesk::kTrue;
  }
  stampAndAppend(copy);  // overrides the copied colour, layer, linetype and linetype scale
  return Adesk::kTrue;
}

Adesk::Boolean FQExplodeGeometry::draw(AcGiDrawable*) const { return Adesk::kFalse; }

Adesk::Boolean FQExplodeGeometry::pushClipBoundary(AcGiClipBoundary*) { return Adesk::kTrue; }
