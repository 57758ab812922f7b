// The example's dimension over bars seen lying in the cut view: the cuts of the two straight
// bars of the first cut, which lie in the drawing plane 20 apart, measured across them by the
// length between them. It takes the current settings as a new dimension does; its line then
// crosses both bars.
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarRowDimension.h"

namespace example_drawing {

Acad::ErrorStatus AddExampleLyingBarDimension(AcDbDatabase* database, const ExampleCutView& view,
                                              ExampleLyingBarDimension& made) {
  const WorkingDatabaseScope working(database);
  const cadhost::ap::ScopedDocument document(database);
  AcDbObjectIdArray cuts;
  for (const int bar : kLyingBarDimensionCuts) cuts.append(view.barCuts[bar]);
  auto dimension = std::make_unique<MoShBarRowDimension>(
      MoShBarRowDimension::CreationParams{.isRow = false, .uniformBars = false, .cutIds = cuts, .first = 0,
                                          .last = cuts.length() - 1});
  {
    OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
    if (!space) return space.status();
    if (const Acad::ErrorStatus status = space->appendAcDbEntity(made.dimension, dimension.get());
        status != Acad::eOk) {
      return status;
    }
    // The database owns it now; closing it below hands it over.
    if (const Acad::ErrorStatus status = dimension.release()->close(); status != Acad::eOk) return status;
  }
  OpenedObject<MoShBarRowDimension> opened(made.dimension, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->setTextMode(1);
  opened->repairOffset();
  opened->setOffset(AcGeVector3d(kLyingBarDimensionOffset[0], kLyingBarDimensionOffset[1], 0.0),
                    kLyingBarDimensionOffset[2]);
  opened->attachToCuts();
  return opened->update(false) ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace example_drawing
