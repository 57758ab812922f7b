// The benchmarks' drawing.
#include "BenchDrawing.h"

#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"

// Place and kind follow from the index alone, so equal counts give equal drawings: i = 2503 lands
// in column 503, row 2, at (5030, 20), as a polyline.
std::unique_ptr<AcDbDatabase> buildBenchDrawing(int entities) {
  auto db = std::make_unique<AcDbDatabase>();
  AcDbBlockTableRecord* space = nullptr;
  acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite);
  for (int i = 0; i < entities; ++i) {
    const double x = (i % 1000) * 10.0;
    const double y = (i / 1000) * 10.0;
    AcDbEntity* entity = nullptr;
    switch (i % 4) {
      case 0: entity = new AcDbLine(AcGePoint3d(x, y, 0), AcGePoint3d(x + 7.25, y + 3.5, 0)); break;
      // Since 4 and 7 share no factor, the circles run through all seven radii, 2.5 to 8.5.
      case 1: entity = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, 2.5 + (i % 7)); break;
      case 2: entity = new AcDbText(AcGePoint3d(x, y, 0), L"Pos. 12 \u00d8 16", AcDbObjectId(), 2.5, 0.0); break;
      default: {
        auto* pline = new AcDbPolyline();
        pline->addVertexAt(0, AcGePoint2d(x, y));
        pline->addVertexAt(1, AcGePoint2d(x + 5, y));
        pline->addVertexAt(2, AcGePoint2d(x + 5, y + 4));
        pline->addVertexAt(3, AcGePoint2d(x, y + 4));
        pline->setClosed(true);
        entity = pline;
      }
    }
    // The database owns the entity from here, so it is closed, not deleted.
    space->appendAcDbEntity(entity);
    entity->close();
  }
  // Left open for write, the record would refuse later opens.
  space->close();
  return db;
}
