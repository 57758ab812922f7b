// The example's description variants: a plain description of the upright bars' three cuts and an
// arc description of the every-bar dimension's run, made after every other object of the drawing;
// and a side description of the first upright bar seen from the side and a line description of
// the separate cuts' dimension's run. The arc and the line description are linked with their
// dimensions as the descriptions of their runs.
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"

namespace example_drawing {

namespace {

AcGePoint3d PointAt(const double (&coordinates)[2]) { return AcGePoint3d(coordinates[0], coordinates[1], 0.0); }
AcGeVector3d VectorOf(const double (&coordinates)[2]) { return AcGeVector3d(coordinates[0], coordinates[1], 0.0); }

// Appends the description to model space and hands it over to the database.
Acad::ErrorStatus Append(AcDbDatabase* database, std::unique_ptr<MoShBarDescription> description, AcDbObjectId& id) {
  OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
  if (!space) return space.status();
  if (const Acad::ErrorStatus status = space->appendAcDbEntity(id, description.get()); status != Acad::eOk) {
    return status;
  }
  return description.release()->close();
}

// The described cuts (or the main object) list the description.
Acad::ErrorStatus Register(AcDbObjectId id) {
  OpenedObject<MoShBarDescription> opened(id, AcDb::kForWrite);
  if (!opened) return opened.status();
  return opened->registerWithObjects();
}

// The dimension links the description as the one of run `run`.
Acad::ErrorStatus LinkWithDimension(AcDbObjectId dimensionId, AcDbObjectId description, Adesk::Int32 run) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
  if (!dimension) return dimension.status();
  dimension->addDescription(description, run);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AddExampleDescriptionVariants(AcDbDatabase* database, const ExampleUprightBars& upright,
                                                const ExampleRowDimensions& dimensions,
                                                ExampleDescriptionVariants& made) {
  const WorkingDatabaseScope working(database);

  auto plain = std::make_unique<MoShBarDescriptionPlain>();
  if (!plain->addLabelRow(kPlainLabel)) return Acad::eInvalidInput;
  AcDbObjectIdArray cuts;
  for (const AcDbObjectId& cut : upright.cuts) cuts.append(cut);
  plain->setDescribedIds(cuts);
  plain->setPosition(PointAt(kPlainPosition));
  if (const Acad::ErrorStatus status = Append(database, std::move(plain), made.plain); status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = Register(made.plain); status != Acad::eOk) return status;

  auto arc = std::make_unique<MoShBarArcDescription>();
  if (!arc->addMaskRow(L"&I")) return Acad::eInvalidInput;
  arc->setMainObjectId(dimensions.everyBar);
  arc->setXrecordValues(kRowDimensions[2].first, kRowDimensions[2].last);
  arc->setPosition(PointAt(kArcDescriptionPosition));
  if (const Acad::ErrorStatus status = Append(database, std::move(arc), made.arc); status != Acad::eOk) {
    return status;
  }
  return LinkWithDimension(dimensions.everyBar, made.arc, 0);
}

Acad::ErrorStatus AddExampleSideAndLineDescriptions(AcDbDatabase* database, const ExampleUprightBars& upright,
                                                    const ExampleRowDimensions& dimensions,
                                                    ExampleSideAndLineDescriptions& made) {
  const WorkingDatabaseScope working(database);
  const AcGeVector3d leader = VectorOf(kSideLeader);
  auto side = std::make_unique<MoShBarSideDescription>(PointAt(kSidePosition), VectorOf(kSideLimits[0]), leader,
                                                       VectorOf(kSideLimits[1]), leader);
  if (!side->addMaskRow(L"&I")) return Acad::eInvalidInput;
  side->setMainObjectId(upright.cuts[0]);
  if (const Acad::ErrorStatus status = Append(database, std::move(side), made.side); status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = Register(made.side); status != Acad::eOk) return status;

  auto line = std::make_unique<MoShBarLineDescription>(PointAt(kLineRunStart), VectorOf(kLineVector),
                                                       AcGeVector3d::kXAxis, kLineDistance, AcGeVector3d(),
                                                       /*showDistance=*/true);
  if (!line->addMaskRow(L"&I")) return Acad::eInvalidInput;
  line->setMainObjectId(dimensions.separateCuts);
  line->setXrecordValues(kRowDimensions[1].first, kRowDimensions[1].last);
  if (const Acad::ErrorStatus status = Append(database, std::move(line), made.line); status != Acad::eOk) {
    return status;
  }
  return LinkWithDimension(dimensions.separateCuts, made.line, 0);
}

}  // namespace example_drawing
