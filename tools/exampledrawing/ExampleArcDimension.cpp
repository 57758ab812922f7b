// The example's arc dimension: over the cut of the radial row (its bars turned towards the row's
// centre), made after every other object of the drawing. Its arc is fitted through the middle of
// the first bar and then moved kArcDimensionClearance outwards, clear of the bars, and it is
// listed by the row cut. Its style follows the current settings at every drawing.
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarArcDimension.h"

namespace example_drawing {

Acad::ErrorStatus AddExampleArcDimension(AcDbDatabase* database, const ExampleRows& rows, AcDbObjectId& made) {
  const WorkingDatabaseScope working(database);
  const cadhost::ap::ScopedDocument document(database);
  AcDbObjectIdArray cut;
  cut.append(rows.radialRowCut);
  auto dimension = std::make_unique<MoShBarArcDimension>(
      MoShBarArcDimension::CreationParams{
          .isRow = true, .uniformBars = true, .cutIds = cut, .first = 0, .last = kArcDimensionLast});
  if (const Acad::ErrorStatus status = dimension->fitRadiusToBars(); status != Acad::eOk) return status;
  if (const Acad::ErrorStatus status = dimension->setRadius(dimension->drawingRadius() + kArcDimensionClearance);
      status != Acad::eOk) {
    return status;
  }
  {
    OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
    if (!space) return space.status();
    if (const Acad::ErrorStatus status = space->appendAcDbEntity(made, dimension.get()); status != Acad::eOk) {
      return status;
    }
    // The database owns it now; closing it below hands it over.
    if (const Acad::ErrorStatus status = dimension.release()->close(); status != Acad::eOk) return status;
  }
  OpenedObject<MoShBarArcDimension> opened(made, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->attachToCuts();
  return opened->update(false) ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace example_drawing
