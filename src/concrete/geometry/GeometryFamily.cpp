// What the line, arc, circle and ellipse have in common: DXF group reading, operands of the
// intersection core, the projected intersection and the point class lookup.
//
// What the line, arc, circle and ellipse share. The whole turn kFullTurn (6.28318530717958), the DXF reading rule of
// the arc, circle and ellipse (at most n groups of their own codes, the first foreign group pushed back), the
// operands of the intersection core (rows: MoShLine, AcDbLine, MoShCircle, AcDbCircle, MoShArc, AcDbArc through
// three points, MoShEllipse, AcDbEllipse; at 1e-6), the intersection in a projection plane through the first entity
// of each explosion (status 1 when one is empty).
#include "concrete/geometry/GeometryFamily.h"

#include "concrete/geometry/MoShArc.h"
#include "concrete/geometry/MoShCircle.h"
#include "concrete/geometry/MoShEllipse.h"
#include "concrete/geometry/MoShLine.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbCircle.h"
#include "db/entities/AcDbEllipse.h"
#include "db/entities/AcDbLine.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeEllipArc3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "rx/AcRxClass.h"

namespace formwork_geometry {

// Supplies the steps that the line, arc, circle and ellipse classes would otherwise each repeat. A
// DXF reader hands groups to a callback until a foreign one turns up. For intersections, an entity
// is first classed by row number, and the row decides which exact curve is built from it. The
// projected variant works on exploded entities instead and owns them until it has deleted them. No
// state is kept between calls.
Acad::ErrorStatus ReadOwnGroups(AcDbDxfFiler* filer, int limit, const std::function<bool(const resbuf&)>& apply,
                                int& ownReads) {
  ownReads = 0;
  // The limit counts groups, not codes, so a repeated code uses up a place. With limit 6 and eight
  // own groups, six are taken and the other two stay unread in the filer.
  for (int read = 0; read < limit; ++read) {
    if (filer->atEndOfObject()) break;
    resbuf item{};
    if (filer->readItem(&item) != Acad::eOk) return filer->filerStatus();
    if (!apply(item)) {
      // The group has already been consumed by readItem, so it must go back or the next reader of
      // this object would miss it.
      filer->pushBackItem();
      break;
    }
    ++ownReads;
  }
  return Acad::eOk;
}

int OperandRow(const AcDbEntity* argument) {
  if (argument == nullptr) return 0;
  // The first match wins, and isKindOf also accepts derived classes, so an entity derived from a
  // listed class takes that class's row. The casts in OperandOf rely on this numbering.
  if (argument->isKindOf(MoShLine::desc())) return 1;
  if (argument->isKindOf(AcDbLine::desc())) return 2;
  if (argument->isKindOf(MoShCircle::desc())) return 3;
  if (argument->isKindOf(AcDbCircle::desc())) return 4;
  if (argument->isKindOf(MoShArc::desc())) return 5;
  if (argument->isKindOf(AcDbArc::desc())) return 6;
  if (argument->isKindOf(MoShEllipse::desc())) return 7;
  if (argument->isKindOf(AcDbEllipse::desc())) return 8;
  return 0;
}

std::unique_ptr<AcGeCurve3d> OperandOf(const AcDbEntity* argument, int lastRow) {
  const int row = OperandRow(argument);
  // With lastRow 6, as the arc passes it, an ellipse of row 7 or 8 gives null and the caller has
  // to take another way.
  if (row == 0 || row > lastRow) return nullptr;
  switch (row) {
    case 1: {
      const auto* line = static_cast<const MoShLine*>(argument);
      return std::make_unique<AcGeLineSeg3d>(line->startPoint(), line->endPoint());
    }
    case 2: {
      const auto* line = static_cast<const AcDbLine*>(argument);
      return std::make_unique<AcGeLineSeg3d>(line->startPoint(), line->endPoint());
    }
    case 3: {
      const auto* circle = static_cast<const MoShCircle*>(argument);
      return std::make_unique<AcGeCircArc3d>(circle->center(), circle->normal(), circle->radius());
    }
    case 4: {
      const auto* circle = static_cast<const AcDbCircle*>(argument);
      return std::make_unique<AcGeCircArc3d>(circle->center(), circle->normal(), circle->radius());
    }
    case 5: {
      const auto* arc = static_cast<const MoShArc*>(argument);
      return std::make_unique<AcGeCircArc3d>(arc->center(), arc->normal(), arc->referenceVector(), arc->radius(),
                                             arc->startAngle(), arc->endAngle());
    }
    case 6: {
      const auto* arc = static_cast<const AcDbArc*>(argument);
      double startParam = 0.0, endParam = 0.0;
      arc->getStartParam(startParam);
      arc->getEndParam(endParam);
      AcGePoint3d start, middle, end;
      arc->getPointAtParam(startParam, start);
      // The mean parameter, 2.0 for ends at 1.0 and 3.0, gives a point inside the arc. Start and
      // end alone would not tell which of the two arcs between them is meant.
      arc->getPointAtParam((startParam + endParam) / 2.0, middle);
      arc->getPointAtParam(endParam, end);
      return std::make_unique<AcGeCircArc3d>(start, middle, end);
    }
    case 7: {
      const auto* ellipse = static_cast<const MoShEllipse*>(argument);
      const AcGeVector3d& major = ellipse->longerAxis();
      const AcGeVector3d& minor = ellipse->shorterAxis();
      // The axis vectors give the directions and their lengths the two radii, so an axis (3, 0, 0)
      // means a radius of 3 along X.
      return std::make_unique<AcGeEllipArc3d>(ellipse->center(), major, minor, major.length(), minor.length());
    }
    default: {
      const auto* ellipse = static_cast<const AcDbEllipse*>(argument);
      const AcGeVector3d major = ellipse->majorAxis();
      const AcGeVector3d minor = ellipse->minorAxis();
      return std::make_unique<AcGeEllipArc3d>(ellipse->center(), major, minor, major.length(), minor.length());
    }
  }
}

void DeleteEntities(AcDbVoidPtrArray& entities) {
  // The array holds untyped pointers; the cast back to AcDbEntity is what lets delete run the
  // entity's destructor.
  for (void* entity : entities) delete static_cast<AcDbEntity*>(entity);
  entities.removeAll();
}

Acad::ErrorStatus IntersectProjected(const AcDbEntity* self, const AcDbEntity* argument, AcDb::Intersect type,
                                     const AcGePlane& plane, AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) {
  AcDbVoidPtrArray own;
  // The exploded entities belong to this function from here on, so each return after this point
  // has to delete them first.
  self->explode(own);
  if (own.isEmpty()) return Acad::eNotImplementedYet;
  AcDbVoidPtrArray replacement;
  const AcDbEntity* operand = argument;
  const bool ofTheFamily = argument != nullptr &&
                           (argument->isKindOf(MoShArc::desc()) || argument->isKindOf(MoShCircle::desc()) ||
                            argument->isKindOf(MoShEllipse::desc()) || argument->isKindOf(MoShLine::desc()));
  if (ofTheFamily) {
    argument->explode(replacement);
    if (replacement.isEmpty()) {
      DeleteEntities(own);
      return Acad::eNotImplementedYet;
    }
    // The operand now points into the replacement array, which therefore must live until
    // intersectWith has returned. An argument outside the family, null included, is passed on as
    // it came.
    operand = static_cast<const AcDbEntity*>(replacement[0]);
  }
  const auto* first = static_cast<const AcDbEntity*>(own[0]);
  const Acad::ErrorStatus status = first->intersectWith(operand, type, plane, points, thisMarker, otherMarker);
  DeleteEntities(own);
  DeleteEntities(replacement);
  return status;
}

}  // namespace formwork_geometry

AcRxClass* MoShPoint::desc() { return acrxFindClass(L"MoShPoint"); }
