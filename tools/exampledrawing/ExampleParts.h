// The steps the example drawings share: appending to model space, filing bar definitions through
// the position-number list, laying out bar rows and listing bars with the formwork cut that owns
// them.
#pragma once
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/AcDbCore.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbDatabase;
class AcDbEntity;
class MoRcBarDefinition;
class MoRcBarRowReference;

namespace example_drawing::parts {

// Definitions hold metres: the default unit settings draw them 1000 times larger, in the
// drawing's millimetres.
constexpr double kMetresPerDrawingUnit = 0.001;

// A bar shape in its definition's plane, in drawing units (millimetres): the points in order;
// `arcStart` (when not -1) is the vertex that begins an arc through the next vertex to the one
// after.
struct BarShape {
  int number;
  double diameter;
  std::vector<AcGePoint3d> points;
  int arcStart = -1;
};

// How a row lies: its path (points and one bulge per point), the direction its bars are turned
// from and how they are placed, the reference point and its one sub-row (n intervals of s).
struct RowLayout {
  std::vector<AcGePoint3d> path;
  std::vector<double> bulges;
  AcGeVector3d referenceDirection;
  Adesk::UInt8 placementKind;
  AcGePoint3d referencePoint;
  double intervals;
  double spacing;
  // The bars' X and Y axes (Z follows): the world axes unless given.
  AcGeVector3d xAxis = AcGeVector3d::kXAxis;
  AcGeVector3d yAxis = AcGeVector3d::kYAxis;
  // -1: the bars follow the path's direction.
  double fixedAngle = -1.0;
  // The row's end offset, where its path runs on past its last bar; none when 0.
  double endOffset = 0.0;
};

// Appends the entity to model space and closes it; the entity is deleted when it cannot be
// appended.
Acad::ErrorStatus AppendToModelSpace(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id);
// Files the definition through the position-number list and closes it; its id. The definition
// is deleted when it was not filed.
Acad::ErrorStatus FileDefinition(AcDbDatabase* database, MoRcBarDefinition* definition, AcDbObjectId& id);
// Files a definition of the shape (grade B500B, lengths rounded to 5 mm) through the
// position-number list; its id.
Acad::ErrorStatus AddDefinition(AcDbDatabase* database, const BarShape& shape, AcDbObjectId& id);
AcGePoint3d PointOf(const double (&coordinates)[3]);
// The row, laid out as given, in model space; deleted when it cannot be laid out.
Acad::ErrorStatus AddLaidOutRow(AcDbDatabase* database, MoRcBarRowReference* row, const RowLayout& layout,
                                AcDbObjectId& id);
// A row of the definition owned by the cut, laid out as given, in model space.
Acad::ErrorStatus AddRow(AcDbDatabase* database, AcDbObjectId definition, AcDbObjectId cut, const RowLayout& layout,
                         AcDbObjectId& id);
// Lists the placed bar (or row) with the formwork cut that owns it.
Acad::ErrorStatus ListWithCut(AcDbObjectId cut, AcDbObjectId bar);

}  // namespace example_drawing::parts
