// MoRcBarRowVarReference: cutting the guide curves where the row is split, rebuilding the bars'
// variants from them, and recomputing them as the tracks of the bars' vertices.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/row/RetriedOpen.h"
#include "concrete/bar/row/BarReferenceCollection.h"
#include "concrete/bar/polylines/CurvePlaneIntersection.h"
#include "concrete/bar/polylines/PolylineSplitting.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/entities/AcDb3dPolyline.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGeCircArc3d.h"

namespace {

using OwnedCurves = std::vector<std::unique_ptr<AcDbCurve>>;

// The parts of a 2-D polyline (split in its own plane) or a 3-D polyline before and after the
// point; false, and no parts, when it cannot be split there.
bool SplitGuideCurveAt(const AcDbCurve& curve, const AcGePoint3d& point, AcDbCurve*& before, AcDbCurve*& after) {
  if (const AcDbPolyline* polyline = AcDbPolyline::cast(&curve); polyline != nullptr) {
    AcDbPolyline* first = nullptr;
    AcDbPolyline* second = nullptr;
    if (SplitPolylineAtPoint(point, *polyline, first, second, polyline->normal(), false) != Acad::eOk) {
      delete first;
      delete second;
      return false;
    }
    before = first;
    after = second;
    return true;
  }
  if (const AcDb3dPolyline* polyline3d = AcDb3dPolyline::cast(&curve); polyline3d != nullptr) {
    AcDb3dPolyline* first = nullptr;
    AcDb3dPolyline* second = nullptr;
    if (Split3dPolylineAtPoint(point, *polyline3d, first, second, false) != Acad::eOk) {
      delete first;
      delete second;
      return false;
    }
    before = first;
    after = second;
    return true;
  }
  return false;
}

// Cuts every curve of the list at its first crossing with the plane: the part before takes the
// curve's place in the list (kept alive in `parts`), the part after is appended to `rests`; a
// curve the plane does not cut stays whole, with a null rest.
void CutAtPlane(AcDbVoidPtrArray& list, const AcGePlane& plane, AcDbVoidPtrArray& rests, OwnedCurves& parts) {
  for (int i = 0; i < list.length(); ++i) {
    const AcDbCurve* curve = static_cast<const AcDbCurve*>(list.at(i));
    AcGePoint3d crossing;
    AcGePoint3d secondCrossing;
    Adesk::Int32 count = 0;
    AcDbCurve* before = nullptr;
    AcDbCurve* after = nullptr;
    if (curve == nullptr || IntersectCurveWithPlane(curve, plane, crossing, secondCrossing, count, false) != 1 ||
        !SplitGuideCurveAt(*curve, crossing, before, after)) {
      rests.append(nullptr);
      continue;
    }
    parts.emplace_back(before);
    list[i] = before;
    rests.append(after);
  }
}

// The first entry of the list that holds a curve; null for none.
const AcDbCurve* FirstCurveOf(const AcDbVoidPtrArray& list) {
  for (void* entry : list) {
    if (entry != nullptr) return static_cast<const AcDbCurve*>(entry);
  }
  return nullptr;
}

// The bar's plane: through the point, normal to the Z axis of the placement.
AcGePlane BarPlaneOf(const AcGePoint3d& point, const AcGeMatrix3d& placement) {
  AcGePoint3d origin;
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  placement.getCoordSystem(origin, x, y, z);
  return AcGePlane(point, z);
}

// A simple open 3-D polyline through the points, the crossings of its first and last segment
// (taken as infinite lines) with the planes at the path's start and end added in front and
// behind; a plane that could not be had (null) adds nothing.
std::unique_ptr<AcDb3dPolyline> ExtendedTrack(const AcGePoint3dArray& points, const AcGePlane* startPlane,
                                              const AcGePlane* endPlane) {
  std::unique_ptr<AcDb3dPolyline> track(NewOpen3dPolyline(points));
  AcGePoint3dArray extended = points;
  AcGePoint3d crossing;
  if (startPlane != nullptr && Intersect3dPolylineWithPlane(track.get(), *startPlane, crossing, true, true) == 1) {
    extended.insertAt(0, crossing);
  }
  if (endPlane != nullptr && Intersect3dPolylineWithPlane(track.get(), *endPlane, crossing, false, true) == 1) {
    extended.append(crossing);
  }
  return std::unique_ptr<AcDb3dPolyline>(NewOpen3dPolyline(extended));
}

// The turn angle of each bar of a definition of one arc (three vertices, the first starting the
// arc); none for another shape. The bar's plane cuts the first curve of the first list (the
// arc's start), the point chain (its middle) and the first curve of the second list (its end);
// the arc through them, reversed at its start, is measured from the definition's start
// direction as bar 0 is placed, about the row's Z axis. A bar whose arc cannot be had keeps 0.
std::vector<double> ArcTurnAngles(const MoRcBarRowVarReference& row, const MoRcBarDefinition& definition,
                                  const AcGePoint3dArray& stations, const AcGePoint3dArray& arcPoints,
                                  const AcDbVoidPtrArray& first, const AcDbVoidPtrArray& second) {
  std::vector<double> angles;
  const MoRcBarVertexArray* vertices = definition.vertices();
  if (vertices == nullptr || vertices->length() != 3 || !vertices->at(0)->arcStart) return angles;
  angles.assign(static_cast<std::size_t>(stations.length()), 0.0);
  AcGeMatrix3d firstPlacement;
  row.getPlacementMatrix(firstPlacement, &definition, 0);
  AcGeVector3d startDirection;
  definition.startDirection(startDirection, -1);
  startDirection.transformBy(firstPlacement);
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeVector3d z;
  row.getAxes(x, y, z, -1);
  const AcDbCurve* startCurve = FirstCurveOf(first);
  const AcDbCurve* endCurve = FirstCurveOf(second);

  for (int j = 0; j < stations.length(); ++j) {
    AcGeMatrix3d placement;
    if (row.getPlacementMatrix(placement, &definition, j) != Acad::eOk) continue;
    const AcGePlane plane = BarPlaneOf(stations.at(j), placement);
    AcGePoint3d arcStart;
    AcGePoint3d arcEnd;
    AcGePoint3d unused;
    Adesk::Int32 count = 0;
    AcGePoint3dArray middles;
    if (startCurve == nullptr || endCurve == nullptr ||
        IntersectCurveWithPlane(startCurve, plane, arcStart, unused, count, false) != 1 ||
        IntersectCurveWithPlane(endCurve, plane, arcEnd, unused, count, false) != 1 ||
        IntersectPointChainWithPlane(arcPoints, plane, middles) != 1 || middles.isEmpty()) {
      continue;
    }
    AcGe::ErrorCondition condition = AcGe::kOk;
    AcGeCircArc3d arc;
    arc.set(arcStart, middles.first(), arcEnd, condition);
    if (condition != AcGe::kOk) continue;
    AcGeVector3dArray derivatives;
    arc.evalPoint(arc.startAng(), 1, derivatives);
    angles[static_cast<std::size_t>(j)] = startDirection.angleTo(-derivatives.first(), z);
  }
  return angles;
}

// Makes the definition (open for write) the row's own: with no other placed bar of it its
// variants are dropped; otherwise the row is linked to a variable copy under the next free
// position number, which `definition` then holds open for write. False when the copy cannot
// be made or opened.
bool UseOwnVariableDefinition(MoRcBarRowVarReference& row, OpenedObject<MoRcBarDefinition>& definition) {
  AcDbObjectIdArray placedBars;
  if (const AcDbObjectIdArray* owners = definition->ownerIds(); owners != nullptr) {
    CollectBarReferencesOfDefinition(definition->objectId(), *owners, placedBars);
  }
  placedBars.remove(row.objectId());
  if (placedBars.isEmpty()) {
    definition->clearVariants();
    return true;
  }
  // Other bars keep the definition; this row goes on with a variable copy of it.
  Adesk::Int32 last = 0;
  const int listed = ItemNumberList().lastNumber(last);
  const Adesk::Int32 number = listed == status::kOutOfRange || listed == Acad::eNullObjectId ? 1 : last + 1;
  Adesk::Int32 variantCount = 0;
  Adesk::Int32 labelStyle = 0;
  definition->getVariableParams(&variantCount, &labelStyle);
  AcDbObjectId copy;
  if (definition->makeVariable(variantCount, labelStyle, std::to_wstring(number).c_str(), &copy, Adesk::kTrue) !=
      status::kNewDefinitionMade) {
    return false;
  }
  definition.close();
  row.setDefinitionId(copy, 0);
  return definition.open(copy, AcDb::kForWrite) == Acad::eOk;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowVarReference::splitShapesAt(const AcGePoint3d& pathPoint, AcDbPolyline*& /*path*/,
                                                        AcDbVoidPtrArray& firstRest, AcDbVoidPtrArray& secondRest,
                                                        AcArray<Adesk::Int32>& firstCodes,
                                                        AcArray<Adesk::Int32>& secondCodes) {
  assertWriteEnabled();
  AcDbVoidPtrArray firstList;
  AcDbVoidPtrArray secondList;
  barShapes(firstList, firstCodes, true);
  barShapes(secondList, secondCodes, false);

  // The bar plane at the point's station on the path.
  const AcDbPolyline* rowPath = path();
  if (rowPath == nullptr) return Acad::eNullObjectPointer;
  double parameter = 0.0;
  double station = 0.0;
  if (const Acad::ErrorStatus status = rowPath->getParamAtPoint(pathPoint, parameter); status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = rowPath->getDistAtParam(parameter, station); status != Acad::eOk) return status;
  AcGeMatrix3d placement;
  AcGeVector3d zAxis;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    const Acad::ErrorStatus status = placementAt(*definition, &station, placement, nullptr, nullptr, nullptr, &zAxis);
    if (status != Acad::eOk) return status;
  }
  const AcGePlane plane(pathPoint, zAxis);

  OwnedCurves parts;
  CutAtPlane(firstList, plane, firstRest, parts);
  CutAtPlane(secondList, plane, secondRest, parts);
  // The row keeps copies of the parts before the plane; 3-D curves switch the mode themselves.
  Acad::ErrorStatus status = setBarShapes(firstList, firstCodes, false);
  if (status == Acad::eOk) status = setBarShapes(secondList, secondCodes, false);
  return status;
}

void MoRcBarRowVarReference::rebuildBarShapes(const AcGePoint3dArray& arcPoints) {
  assertWriteEnabled();
  AcDbVoidPtrArray first;
  AcDbVoidPtrArray second;
  AcArray<Adesk::Int32> firstCodes;
  AcArray<Adesk::Int32> secondCodes;
  barShapes(first, firstCodes, true);
  barShapes(second, secondCodes, false);
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (computeBarPositions(stations, directions, false) != Acad::eOk) return;
  OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForWrite);
  if (!definition) return;

  // A straight bar between two boundaries given in the first list: the bar starts meet the
  // first, the bar ends the second.
  if (shapeVersion_ == 0 && definition->vertexCount() == 2 && first.length() == 2) {
    second.setLogicalLength(0);
    secondCodes.setLogicalLength(0);
    second.append(first.at(1));
    secondCodes.append(kSecondCode);
    first.setLogicalLength(1);
    firstCodes.setLogicalLength(1);
  }

  const std::vector<double> turnAngles = ArcTurnAngles(*this, *definition, stations, arcPoints, first, second);
  if (!UseOwnVariableDefinition(*this, definition)) return;

  clearPositions();
  clearBarVectors();
  for (int j = 0; j < stations.length(); ++j) appendPosition(-1);
  definition->setVariable();

  if (shapeVersion_ == 0) {
    AcArray<Adesk::Int32> variants;
    for (int j = 0; j < stations.length(); ++j) {
      AcGeMatrix3d placement;
      getPlacementMatrix(placement, definition.get(), j);
      AcGeMatrix3d rotation;
      const AcGeMatrix3d* turn = nullptr;
      if (!turnAngles.empty()) {
        rotation = AcGeMatrix3d::rotation(turnAngles[static_cast<std::size_t>(j)], AcGeVector3d::kZAxis,
                                          AcGePoint3d::kOrigin);
        turn = &rotation;
      }
      // Each curve of the first list alone, from the last to the first, then the second list.
      Adesk::Int32 variant = -1;
      for (int k = first.length() - 1; k >= 0; --k) {
        if (first.at(k) == nullptr) continue;
        AcDbVoidPtrArray alone;
        AcArray<Adesk::Int32> codes;
        for (int i = 0; i < first.length(); ++i) {
          alone.append(i == k ? first.at(k) : nullptr);
          codes.append(i == k ? firstCodes.at(k) : -1);
        }
        definition->makeVariantsFromEntities(alone, codes, placement, variant, turn);
      }
      definition->makeVariantsFromEntities(second, secondCodes, placement, variant, turn);
      variants.append(variant);
    }
    definition.close();
    setPositionList(variants);
  } else {
    definition.close();
    // The tracks of the later vertices stand in the first list for the variant builder.
    for (int k = 1; k < first.length() && k < second.length(); ++k) {
      if (second.at(k) == nullptr) continue;
      first[k] = second.at(k);
      firstCodes[k] = kSecondCode;
    }
    insertPositions(first, firstCodes, nullptr, 0, 0);
  }
  rebuildPositions();
  fixSingleVariant(AcDbObjectId());
}

Acad::ErrorStatus MoRcBarRowVarReference::recomputeBarShapes() {
  assertWriteEnabled();
  AcGePoint3dArray stations;
  AcGeVector3dArray directions;
  if (const Acad::ErrorStatus status = computeBarPositions(stations, directions, false); status != Acad::eOk) {
    return status;
  }
  const AcDbPolyline* rowPath = path();
  if (rowPath == nullptr || rowPath->numVerts() < 2) return Acad::eNullObjectPointer;
  const int wanted = firstCurves_.length() + 1;
  clearBarShapes();

  // The bars' vertices in the drawing, bar by bar.
  std::vector<AcGePoint3dArray> bars;
  {
    OpenedObject<MoRcBarDefinition> definition;
    if (const Acad::ErrorStatus status = OpenRetried(definition, definitionId(), AcDb::kForRead); status != Acad::eOk) {
      return status;
    }
    for (int j = 0; j < stations.length(); ++j) {
      AcGePoint3dArray points;
      if (const Acad::ErrorStatus status = barShapeAt(j, points, definition.get()); status != Acad::eOk) return status;
      ScalePointsByUnits(points, true);
      AcGeMatrix3d placement;
      getPlacementMatrix(placement, definition.get(), j);
      for (AcGePoint3d& point : points) point.transformBy(placement);
      bars.push_back(points);
    }
  }

  // The planes of the bars at the path's ends.
  AcGePoint3d start;
  AcGePoint3d end;
  rowPath->getPointAt(0, start);
  rowPath->getPointAt(rowPath->numVerts() - 1, end);
  AcGeMatrix3d transform;
  AcGeVector3d startNormal;
  AcGeVector3d endNormal;
  std::optional<AcGePlane> startPlane;
  std::optional<AcGePlane> endPlane;
  if (barTransformAt(start, transform, &startNormal) == Acad::eOk) startPlane.emplace(start, startNormal);
  if (barTransformAt(end, transform, &endNormal) == Acad::eOk) endPlane.emplace(end, endNormal);

  int count = wanted;
  for (const AcGePoint3dArray& points : bars) count = std::min(count, points.length());
  if (bars.empty()) count = 0;
  std::vector<std::unique_ptr<AcDb3dPolyline>> tracks;
  AcDbVoidPtrArray curves;
  AcArray<Adesk::Int32> codes;
  for (int i = 0; i < count; ++i) {
    AcGePoint3dArray points;
    for (const AcGePoint3dArray& bar : bars) points.append(bar.at(i));
    tracks.push_back(ExtendedTrack(points, startPlane ? &*startPlane : nullptr, endPlane ? &*endPlane : nullptr));
    curves.append(tracks.back().get());
    codes.append(i == 0 ? kFirstCode : kSecondCode);
  }
  return setBarShapes(curves, codes, true);
}
