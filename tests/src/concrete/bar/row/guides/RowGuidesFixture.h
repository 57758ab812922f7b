// RowGuidesFixture: variable bar rows with guide curves, outside the drawing or in it, and
// the 2-D and 3-D polylines the guide-curve tests hand them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace rowguides_test {

using Points = std::vector<AcGePoint3d>;

// A 2-D polyline through the points (in the XY plane at the first point's elevation).
inline std::unique_ptr<AcDbPolyline> NewPolyline(const Points& points, const std::vector<double>& bulges = {}) {
  AcGePoint3dArray vertices;
  for (const AcGePoint3d& point : points) vertices.append(point);
  AcGeDoubleArray values;
  for (const double bulge : bulges) values.append(bulge);
  AcDbPolyline* polyline = nullptr;
  EXPECT_EQ(BuildPolyline(vertices, bulges.empty() ? nullptr : &values, AcGeVector3d::kZAxis, polyline), Acad::eOk);
  return std::unique_ptr<AcDbPolyline>(polyline);
}

inline std::unique_ptr<AcDb3dPolyline> New3dPolyline(const Points& points) {
  AcGePoint3dArray vertices;
  for (const AcGePoint3d& point : points) vertices.append(point);
  return std::unique_ptr<AcDb3dPolyline>(NewOpen3dPolyline(vertices));
}

// The world vertices of a 2-D or 3-D polyline; empty for none or another kind.
inline Points VerticesOf(const void* entry) {
  Points points;
  const AcDbCurve* curve = static_cast<const AcDbCurve*>(entry);
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(curve); polyline != nullptr) {
    for (unsigned int i = 0; i < polyline->numVerts(); ++i) {
      AcGePoint3d point;
      polyline->getPointAt(i, point);
      points.push_back(point);
    }
  } else if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(curve); polyline3d != nullptr) {
    AcGePoint3dArray vertices;
    Get3dPolylineVertices(polyline3d, vertices);
    points.assign(vertices.begin(), vertices.end());
  }
  return points;
}

inline std::vector<Adesk::Int32> CodesOf(const AcArray<Adesk::Int32>& codes) {
  return std::vector<Adesk::Int32>(codes.begin(), codes.end());
}

// Points compared within 1e-9 in each coordinate.
inline void ExpectPointsNear(const Points& actual, const Points& expected, double tolerance = 1e-9) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "point " << i;
    EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << "point " << i;
  }
}

class RowGuides : public rowmodel_test::RowModel {
 protected:
  using Row = MoRcBarRowVarReference;

  // A variable row of `definition` (may be null) owned by `ownerCut` (may be null) through the
  // points, with the sub-rows given flat as (n, s) pairs, its bars following the path; not in
  // the drawing.
  static std::unique_ptr<Row> newVarRow(AcDbObjectId definition, const Points& path, const std::vector<double>& subRows,
                                        AcDbObjectId ownerCut = AcDbObjectId::kNull,
                                        const std::vector<double>& bulges = {}) {
    auto row = std::make_unique<Row>();
    if (!ownerCut.isNull()) row->setOwnerCutId(ownerCut);
    if (!definition.isNull()) row->setDefinitionId(definition, 0);
    row->setFixedAngle(-1.0);
    AcGeDoubleArray values;
    for (const double value : subRows) values.append(value);
    if (!values.isEmpty()) row->appendSubRowValues(values);
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : path) points.append(point);
    AcGeDoubleArray bulgeValues;
    for (const double bulge : bulges) bulgeValues.append(bulge);
    EXPECT_EQ(row->setPathFromPoints(points, bulgeValues, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
    return row;
  }

  // A row standing across its path: the bars' X along world Y, their Y up, their Z (the normal
  // of the bar planes) along the path's X.
  static void standAcrossPath(Row& row) { row.setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0); }

  // The vertices of bar `barIndex` in the drawing (drawing-unit factor 1): its shape placed with
  // its placement.
  static Points worldShapeOf(const Row& row, int barIndex) {
    OpenedObject<MoRcBarDefinition> definition(row.definitionId(), AcDb::kForRead);
    EXPECT_TRUE(definition) << "the row's definition does not open";
    if (!definition) return {};
    AcGePoint3dArray points;
    EXPECT_EQ(row.barShapeAt(barIndex, points, definition.get()), Acad::eOk);
    AcGeMatrix3d placement;
    EXPECT_EQ(row.getPlacementMatrix(placement, definition.get(), barIndex), Acad::eOk);
    Points world;
    for (AcGePoint3d point : points) world.push_back(point.transformBy(placement));
    return world;
  }

  // Hands the curves to the row with the codes; the row keeps copies, the test its own.
  static Acad::ErrorStatus setShapes(Row& row, const std::vector<const AcDbCurve*>& curves,
                                     const std::vector<Adesk::Int32>& codes, bool threeD) {
    AcDbVoidPtrArray entries;
    for (const AcDbCurve* curve : curves) entries.append(const_cast<AcDbCurve*>(curve));
    AcArray<Adesk::Int32> codeList;
    for (const Adesk::Int32 code : codes) codeList.append(code);
    return row.setBarShapes(entries, codeList, threeD);
  }
};

}  // namespace rowguides_test
