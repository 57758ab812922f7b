// The example's bar description: one bubble labelling, in the cut view, the cut of the row of
// straight bars and the cut of the first straight bar (one bar definition), made after every
// other object of the drawing. The row's cut comes first: the label is expanded for the first
// leader's object, and the row gives the spacing.
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MoShRefLine.h"

namespace example_drawing {

namespace {

// The row's first bar lies at y = 100 in the first cut, the first straight bar at y = 55; the
// view shows them 350 to the right. The leaders start near their right ends and are put onto the
// bars when snapped.
constexpr AcGePoint3d kLeaderEnds[2] = {{800.0, 100.0, 0.0}, {800.0, 55.0, 0.0}};

std::unique_ptr<MoShRefLine> LeaderTo(AcDbObjectId cut, const AcGePoint3d& end) {
  auto leader = std::make_unique<MoShRefLine>();
  if (leader->appendPoint(end) != Acad::eOk) return nullptr;
  leader->setObjectId(cut);
  leader->setIndex(0);
  return leader;
}

}  // namespace

Acad::ErrorStatus AddExampleDescription(AcDbDatabase* database, const ExampleCutView& view,
                                        ExampleDescription& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId first = view.rowCut;
  const AcDbObjectId second = view.barCuts[1];
  auto description = std::make_unique<MoShBarDescription>(
      AcGePoint3d(kDescriptionPosition[0], kDescriptionPosition[1], 0.0), kLeaderEnds[0], 0, first,
      kDescriptionLabel, nullptr, /*circle=*/true);
  if (!description->addLeader(LeaderTo(second, kLeaderEnds[1]))) return Acad::eInvalidInput;
  {
    OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
    if (!space) return space.status();
    if (const Acad::ErrorStatus status = space->appendAcDbEntity(made.description, description.get());
        status != Acad::eOk) {
      return status;
    }
    // The database owns it now; closing it below hands it over.
    if (const Acad::ErrorStatus status = description.release()->close(); status != Acad::eOk) return status;
  }
  OpenedObject<MoShBarDescription> opened(made.description, AcDb::kForWrite);
  if (!opened) return opened.status();
  opened->snapLeadersToBars();
  return opened->registerWithObjects();
}

}  // namespace example_drawing
