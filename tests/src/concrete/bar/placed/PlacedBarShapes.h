// Bar definitions of the placed-bar geometry and snap tests: a plain definition of any shape
// (points with their arc marks), a definition without vertices and a full ring. Sizes are
// given in drawing units and stored divided by the settings' unit factor, so that a placed
// bar shows them as given.
#pragma once
#include <vector>

#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"

namespace concrete_test {

// One vertex of a test shape: its point and whether it starts an arc.
struct ShapePoint {
  AcGePoint3d point;
  bool arcStart = false;
};

// Drawing units per definition unit.
inline double UnitFactor() { return UnitsAndInputs().unitFactor(); }

// A plain definition (diameter 10) of the shape, position number `number`, with its drawn
// points computed; its length steps of 0.001 definition units leave the lengths unrounded.
// Not filed.
inline MoRcBarDefinition* NewShapeDefinition(int number, const std::vector<ShapePoint>& shape) {
  const double factor = UnitFactor();
  MoRcBarVertexArray vertices;
  for (const ShapePoint& vertex : shape) {
    const AcGePoint3d point(vertex.point.x / factor, vertex.point.y / factor, vertex.point.z / factor);
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, vertex.arcStart ? 1 : 0,
                                      /*secondFlag=*/Adesk::kFalse, /*bend=*/0.0, /*angleValue=*/0.0));
  }
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  auto* definition =
      new MoRcBarDefinition(shape.empty() ? nullptr : &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin,
                            AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd, /*firstDirectionValue=*/0.0,
                            /*secondDirectionValue=*/0.0, /*diameter=*/10.0 / factor, L"10 505,S220",
                            /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001, /*segmentLengthStep=*/0.001,
                            key.c_str(), /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1,
                            /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0, L"L;1",
                            /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return definition;
}

// A full ring of the ring diameter about the origin in the XY plane (diameter 10), its
// vertices and construction points generated.
inline MoRcBarDefinitionRing* NewRingDefinition(int number, double ringDiameter) {
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  const double factor = UnitFactor();
  auto* ring = new MoRcBarDefinitionRing(
      ringDiameter / factor, AcGeMatrix3d::kIdentity, /*rotationAngle=*/0.0, /*sweepAngle=*/6.283185307179586,
      /*ringFlag=*/1, /*fitDiameter=*/0, &plainEnd, &plainEnd, /*ringValue2=*/2.5, /*ringValue1=*/1.5, AcGeVector3d(),
      AcGeVector3d(), 0.0, 0.0, /*diameter=*/10.0 / factor, L"10 505,S220", 0.0, 0.0, /*segmentLengthStep=*/0.0,
      key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0,
      L"R;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  ring->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return ring;
}

}  // namespace concrete_test
