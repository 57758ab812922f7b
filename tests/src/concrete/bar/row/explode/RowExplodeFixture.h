// The row explode tests' drawing: bar rows of straight 1000 bars along X, in model space, owned
// and listed by a formwork cut, exploded as the EXPLODE command does (the row open for read).
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "concrete/bar/BarVariant.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "src/concrete/bar/row/model/RowModelFixture.h"

namespace row_explode_test {

// The row to build: its path (bulges none), sub-rows given flat as (n, s) pairs and offsets.
struct RowShape {
  std::vector<AcGePoint3d> path;
  std::vector<double> subRows;
  double startOffset = 0.0;
  double endOffset = 0.0;
  std::vector<AcGeVector3d> barVectors = {};  // per bar, in definition units
};

// What one explode answered: its status and the ids of the entities it handed back.
struct Exploded {
  Acad::ErrorStatus status = Acad::eOk;
  std::vector<AcDbObjectId> ids;
};

class RowExplodeTest : public rowmodel_test::RowModel {
 protected:
  // A row of `definition` in model space, owned by `formworkCut` and listed by it. The path is
  // laid once the row is in the drawing, so that it takes the row's layer and linetype.
  AcDbObjectId addRow(AcDbObjectId definition, AcDbObjectId formworkCut, const RowShape& shape) {
    const AcDbObjectId id = appendToModelSpace(new MoRcBarRowReference(definition, formworkCut));
    {
      OpenedObject<MoRcBarRowReference> row(id, AcDb::kForWrite);
      EXPECT_TRUE(row) << "the row does not open";
      if (!row) return id;
      AcGeDoubleArray values;
      for (const double value : shape.subRows) values.append(value);
      if (!values.isEmpty()) row->appendSubRowValues(values);
      AcGePoint3dArray points;
      for (const AcGePoint3d& point : shape.path) points.append(point);
      EXPECT_EQ(row->setPathFromPoints(points, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
      row->setOffsets(shape.startOffset, shape.endOffset);
      // The bars follow the path (a new row has the fixed angle 0).
      row->setFixedAngle(-1.0);
      for (const AcGeVector3d& vector : shape.barVectors) row->appendBarVector(vector);
    }
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForWrite);
    EXPECT_TRUE(cut) << "the formwork cut does not open";
    if (cut) {
      EXPECT_EQ(cut->appendBarReference(id), Acad::eOk);
    }
    return id;
  }

  // Definition `number` made variable with one variant per entry: the offsets of its two
  // vertices.
  AcDbObjectId addVariableDefinition(int number, const std::vector<std::vector<AcGeVector3d>>& variantOffsets) {
    const AcDbObjectId definition = addDefinition(number);
    withDefinition(definition, [&](MoRcBarDefinition& opened) {
      AcDbObjectId copy;
      EXPECT_EQ(opened.makeVariable(static_cast<Adesk::Int32>(variantOffsets.size()), 2, nullptr, &copy,
                                    Adesk::kTrue),
                Acad::eOk);
      BarVariantList variants;
      for (const std::vector<AcGeVector3d>& offsets : variantOffsets) {
        variants.push_back(std::make_unique<BarVariant>());
        for (const AcGeVector3d& offset : offsets) variants.back()->vectors.append(offset);
      }
      opened.setVariants(&variants);
    });
    return definition;
  }

  // A formwork cut of a new formwork.
  AcDbObjectId addOwnerCut() { return addFormworkCut(addFormwork()); }

  // Explodes the row opened for read; the entities are in the drawing and closed.
  static Exploded explode(AcDbObjectId rowId) {
    Exploded result;
    OpenedObject<MoRcBarRowReference> row(rowId, AcDb::kForRead);
    EXPECT_TRUE(row) << "the row does not open";
    if (!row) return result;
    AcDbVoidPtrArray entities;
    result.status = row->explode(entities);
    for (void* entity : entities) {
      const AcDbObjectId id = static_cast<AcDbEntity*>(entity)->objectId();
      EXPECT_FALSE(id.isNull()) << "an exploded entity is not in the drawing";
      result.ids.push_back(id);
    }
    return result;
  }

  // The placed bars the formwork cut lists.
  static std::vector<AcDbObjectId> listedBy(AcDbObjectId formworkCut) {
    OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
    AcDbObjectIdArray ids;
    EXPECT_TRUE(cut);
    if (cut) cut->getBarReferences(ids);
    return std::vector<AcDbObjectId>(ids.begin(), ids.end());
  }

  // The stations of the row's bars.
  static std::vector<AcGePoint3d> stationsOf(const MoRcBarRowReference& row) {
    AcGePoint3dArray points;
    AcGeVector3dArray directions;
    EXPECT_EQ(row.computeBarPositions(points, directions, false), Acad::eOk);
    return std::vector<AcGePoint3d>(points.begin(), points.end());
  }
};

}  // namespace row_explode_test
