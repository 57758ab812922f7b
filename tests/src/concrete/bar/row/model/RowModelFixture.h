// RowModelFixture: a concrete drawing with helpers that build bar rows outside the drawing
// (straight or bent paths through given points, sub-rows, variant lists) and the row-settings
// block that the companion bar module hands to a new row.
#pragma once
#include <memory>
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarVariant.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/MoRcBarRowSettings.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePoint3d.h"
#include "interfaces/UnitSettings.h"
#include "support/ConcreteDrawing.h"

namespace rowmodel_test {

// The block with the fields a row reads set; every other byte 0.
inline MoRcBarRowSettings RowSettings(Adesk::Int32 flags, double startOffset, double endOffset, double rowLength,
                                      double fixedAngle, Adesk::Int32 overlapFlag, double thickness) {
  MoRcBarRowSettings settings;
  settings.flags = flags;
  settings.startOffset = startOffset;
  settings.endOffset = endOffset;
  settings.rowLength = rowLength;
  settings.fixedAngle = fixedAngle;
  settings.overlapFlag = overlapFlag;
  settings.thickness = thickness;
  return settings;
}

// A row of `definition` (no owner) through the points with the bulges (none: straight), with
// the sub-rows given flat as (n, s) pairs, its bars following the path (no fixed angle); not in
// the drawing.
inline std::unique_ptr<MoRcBarRowReference> NewRow(AcDbObjectId definition, const std::vector<AcGePoint3d>& path,
                                                   const std::vector<double>& subRows,
                                                   const std::vector<double>& bulges = {}) {
  auto row = std::make_unique<MoRcBarRowReference>(definition, AcDbObjectId::kNull);
  row->setFixedAngle(-1.0);
  AcGeDoubleArray values;
  for (const double value : subRows) values.append(value);
  if (!values.isEmpty()) row->appendSubRowValues(values);
  if (!path.empty()) {
    AcGePoint3dArray points;
    for (const AcGePoint3d& point : path) points.append(point);
    AcGeDoubleArray bulgeValues;
    for (const double bulge : bulges) bulgeValues.append(bulge);
    EXPECT_EQ(row->setPathFromPoints(points, bulgeValues, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
  }
  return row;
}

// The sub-row list as a vector (empty without one).
inline std::vector<double> SubRowsOf(const MoRcBarRowReference& row) {
  std::vector<double> values;
  for (int i = 0; row.subRows() != nullptr && i < row.subRows()->length(); ++i) values.push_back(row.subRows()->at(i));
  return values;
}

// The path's world vertices (empty without a path).
inline std::vector<AcGePoint3d> PathOf(const MoRcBarRowReference& row) {
  std::vector<AcGePoint3d> points;
  for (unsigned int i = 0; row.path() != nullptr && i < row.path()->numVerts(); ++i) {
    AcGePoint3d point;
    row.path()->getPointAt(i, point);
    points.push_back(point);
  }
  return points;
}

class RowModel : public concrete_test::ConcreteDrawing {
 protected:
  void TearDown() override {
    units_.reset();
    ConcreteDrawing::TearDown();
  }
  // The drawing-unit factor the row's operations read from now until the test ends.
  void useUnitFactor(double factor) {
    units_.reset();
    record_.unitFactor = factor;
    units_ = std::make_unique<UnitsAndInputs>(&record_);
    ASSERT_DOUBLE_EQ(units_->unitFactor(), factor) << "the settings module did not take the record";
  }

  // A row of `definition` (no owner) through the points with the bulges (none: straight), with
  // the sub-rows given flat as (n, s) pairs (NewRow).
  static std::unique_ptr<MoRcBarRowReference> newRow(AcDbObjectId definition, const std::vector<AcGePoint3d>& path,
                                                     const std::vector<double>& subRows,
                                                     const std::vector<double>& bulges = {}) {
    return NewRow(definition, path, subRows, bulges);
  }

  static std::vector<double> subRowsOf(const MoRcBarRowReference& row) { return SubRowsOf(row); }
  static std::vector<AcGePoint3d> pathOf(const MoRcBarRowReference& row) { return PathOf(row); }

  static std::vector<Adesk::Int32> positionsOf(const MoRcBarRowReference& row) {
    AcArray<Adesk::Int32> list;
    row.positionList(list);
    return std::vector<Adesk::Int32>(list.begin(), list.end());
  }

  static void setPositions(MoRcBarRowReference& row, const std::vector<Adesk::Int32>& positions) {
    AcArray<Adesk::Int32> list;
    for (const Adesk::Int32 position : positions) list.append(position);
    row.setPositionList(list);
  }

  // Makes the definition variable with one variant per entry of `ends`; variant v moves the
  // end vertex (vertex 1) by ends[v] along X.
  static void giveVariants(AcDbObjectId definition, const std::vector<double>& ends) {
    withDefinition(definition, [&](MoRcBarDefinition& opened) {
      BarVariantList variants;
      for (const double end : ends) {
        auto variant = std::make_unique<BarVariant>(opened.vertices());
        variant->vectors[1] = AcGeVector3d(end, 0, 0);
        variants.push_back(std::move(variant));
      }
      opened.setVariable();
      opened.setVariants(&variants);
    });
  }
 private:
  UnitSettings record_;
  std::unique_ptr<UnitsAndInputs> units_;
};

}  // namespace rowmodel_test
