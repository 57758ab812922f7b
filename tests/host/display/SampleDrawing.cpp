// The sample drawing of the picture tests.
#include "SampleDrawing.h"

#include <gtest/gtest.h>

#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "db/entities/AcDbEntities.h"

namespace sample_drawing {

namespace {

// Fills a caller's database with a fixed drawing. Layers come first because each entity is given
// its layer's id before it is appended. Model space stays open for write through all the appends,
// while append closes each entity at once. Problems are reported through gtest checks, so build
// belongs inside a running test.
AcDbObjectId addLayer(AcDbDatabase& database, const wchar_t* name, Adesk::Int16 colorIndex) {
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(database.getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(name);
  layer->setColorIndex(colorIndex);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, layer), Acad::eOk);
  layer->close();
  table->close();
  return id;
}

void append(AcDbBlockTableRecord* modelSpace, AcDbEntity* entity, AcDbObjectId layer) {
  entity->setLayer(layer);
  EXPECT_EQ(modelSpace->appendAcDbEntity(entity), Acad::eOk);
  entity->close();
}

// Vertices get indices 0, 1, 2 in list order, and the polyline stays open unless the caller closes
// it.
AcDbPolyline* polyline(std::initializer_list<AcGePoint2d> points) {
  auto* result = new AcDbPolyline();
  unsigned int index = 0;
  for (const AcGePoint2d& point : points) result->addVertexAt(index++, point);
  return result;
}

}  // namespace

void build(AcDbDatabase& database) {
  const AcDbObjectId outline = addLayer(database, L"Outline", 7);
  const AcDbObjectId bars = addLayer(database, L"Bars", 1);
  const AcDbObjectId labels = addLayer(database, L"Labels", 3);

  AcDbBlockTableRecord* modelSpace = nullptr;
  ASSERT_EQ(acdbOpenObject(modelSpace, database.modelSpaceId(), AcDb::kForWrite), Acad::eOk);

  const AcGePoint3d corners[] = {AcGePoint3d(0, 0, 0), AcGePoint3d(40, 0, 0), AcGePoint3d(40, 30, 0),
                                 AcGePoint3d(0, 30, 0)};
  // The modulo closes the outline: for i = 3 the line runs from (0,30) back to corner 0.
  for (int i = 0; i < 4; ++i) append(modelSpace, new AcDbLine(corners[i], corners[(i + 1) % 4]), outline);
  // The half circle runs from (25,30) over (20,35) to (15,30), so the drawing's top is y = 35.
  append(modelSpace, new AcDbArc(AcGePoint3d(20, 30, 0), 5.0, 0.0, 3.141592653589793), outline);

  AcDbPolyline* stirrup = polyline({AcGePoint2d(4, 4), AcGePoint2d(36, 4), AcGePoint2d(36, 26), AcGePoint2d(4, 26)});
  stirrup->setClosed(Adesk::kTrue);
  stirrup->setConstantWidth(0.5);
  append(modelSpace, stirrup, bars);
  AcDbPolyline* bent = polyline({AcGePoint2d(8, 12), AcGePoint2d(20, 12), AcGePoint2d(20, 18)});
  // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. From (20,12)
  // to (20,18) it has radius 3 and swings out to x = 23.
  bent->setBulgeAt(1, 1.0);
  append(modelSpace, bent, bars);

  for (const AcGePoint3d center : {AcGePoint3d(6, 6, 0), AcGePoint3d(34, 6, 0), AcGePoint3d(34, 24, 0),
                                   AcGePoint3d(6, 24, 0)}) {
    append(modelSpace, new AcDbCircle(center, AcGeVector3d::kZAxis, 1.0), bars);
  }
  append(modelSpace, new AcDbText(AcGePoint3d(2, 32, 0), L"P1", AcDbObjectId(), 2.5), labels);
  append(modelSpace, new AcDbText(AcGePoint3d(10, -5, 0), L"SECTION A-A", AcDbObjectId(), 3.0), labels);
  // Four lines, an arc, two polylines, four circles and two texts make 13, which kEntityCount has
  // to match.
  modelSpace->close();
}

}  // namespace sample_drawing
