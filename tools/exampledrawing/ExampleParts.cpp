// The steps the example drawings share (ExampleParts.h).
#include "ExampleParts.h"

#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"

namespace example_drawing::parts {

// Takes over the entity on each path, so a caller must not use or delete the pointer afterwards.
// Before a successful append nothing else owns it, which is why both early returns delete it.
Acad::ErrorStatus AppendToModelSpace(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id) {
  OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
  if (!space) {
    delete entity;
    return space.status();
  }
  const Acad::ErrorStatus status = space->appendAcDbEntity(id, entity);
  if (status != Acad::eOk) {
    delete entity;
    return status;
  }
  // The database owns the entity from here on, so a failing close is only reported and the entity
  // is not deleted; the id is already set by then.
  return entity->close();
}

Acad::ErrorStatus FileDefinition(AcDbDatabase* database, MoRcBarDefinition* definition, AcDbObjectId& id) {
  ItemNumberList numbers(database);
  AcDbObjectId entryId;
  // Either a nonzero result or a definition still without an object id counts as not filed. The id
  // handed back is the definition's own; the list's entry id is not passed on.
  if (numbers.addDefinition(definition, entryId) != 0 || definition->objectId().isNull()) {
    delete definition;
    return Acad::eInvalidInput;
  }
  id = definition->objectId();
  return definition->close();
}

Acad::ErrorStatus AddDefinition(AcDbDatabase* database, const BarShape& shape, AcDbObjectId& id) {
  MoRcBarVertexArray vertices;
  for (std::size_t i = 0; i < shape.points.size(); ++i) {
    // Scales the drawing's millimetres to metres, so a point at x = 250 is stored as 0.25.
    const AcGePoint3d point(shape.points[i].x * kMetresPerDrawingUnit, shape.points[i].y * kMetresPerDrawingUnit,
                            shape.points[i].z * kMetresPerDrawingUnit);
    // The index is made signed for the comparison, so the default arcStart of -1 matches no
    // vertex; with arcStart = 1 just the second vertex gets the flag.
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0,
                                      /*arcStart=*/static_cast<int>(i) == shape.arcStart, /*secondFlag=*/false, 0.0,
                                      0.0));
  }
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(shape.number);
  // Lengths are rounded to 5 mm.
  constexpr double kLengthStep = 0.005;
  auto* definition = new MoRcBarDefinition(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, shape.diameter * kMetresPerDrawingUnit, L"B500B",
      /*totalLengthStep=*/kLengthStep, /*endLengthStep=*/kLengthStep, /*segmentLengthStep=*/kLengthStep, key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  // The drawn points, which a cut view's plane test reads.
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  // FileDefinition takes the definition over whether or not it succeeds, so nothing is deleted
  // here.
  return FileDefinition(database, definition, id);
}

AcGePoint3d PointOf(const double (&coordinates)[3]) {
  return AcGePoint3d(coordinates[0], coordinates[1], coordinates[2]);
}

// The path needs at least one point, because its front is read for the row's position. The row is
// consumed even on failure.
Acad::ErrorStatus AddLaidOutRow(AcDbDatabase* database, MoRcBarRowReference* row, const RowLayout& layout,
                                AcDbObjectId& id) {
  AcGeDoubleArray subRow;
  // The order matters: the interval count goes first, then the spacing, so 10 and 150 give ten
  // intervals of 150.
  subRow.append(layout.intervals);
  subRow.append(layout.spacing);
  row->appendSubRowValues(subRow);
  AcGePoint3dArray points;
  for (const AcGePoint3d& point : layout.path) points.append(point);
  AcGeDoubleArray bulges;
  for (const double bulge : layout.bulges) bulges.append(bulge);
  if (const Acad::ErrorStatus status =
          row->setPathFromPoints(points, bulges, layout.referenceDirection, AcGeVector3d::kZAxis);
      status != Acad::eOk) {
    // The row is not in the database yet, so it is freed here; later failures are left to
    // AppendToModelSpace.
    delete row;
    return status;
  }
  row->setPlacement(layout.placementKind, layout.referencePoint);
  // Z is the cross product of X and Y, which keeps the axes right-handed: the default world axes
  // give (0, 0, 1).
  row->setAxes(layout.xAxis, layout.yAxis, layout.xAxis.crossProduct(layout.yAxis), 1);
  row->setFixedAngle(layout.fixedAngle);
  if (layout.endOffset != 0.0) row->setOffset(layout.endOffset, /*atStart=*/false);
  // The row as a whole stands at its path's start (its own drawing shows the row there).
  row->setPosition(layout.path.front());
  return AppendToModelSpace(database, row, id);
}

Acad::ErrorStatus AddRow(AcDbDatabase* database, AcDbObjectId definition, AcDbObjectId cut, const RowLayout& layout,
                         AcDbObjectId& id) {
  return AddLaidOutRow(database, new MoRcBarRowReference(definition, cut), layout, id);
}

// AddRow gives the row its cut but does not tell the cut about the row. This records the other
// direction and needs the bar's id, so it comes after the append.
Acad::ErrorStatus ListWithCut(AcDbObjectId cut, AcDbObjectId bar) {
  OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForWrite);
  if (!owner) return owner.status();
  return owner->appendBarReference(bar);
}

}  // namespace example_drawing::parts
