// MoRcBarRowReference: the grips of one bar's shape, laid out as the placed bar lays out its own
// (vertex points, segment points, box centre) so that the placed bar's grip move reads the
// indices; a bar of a variable definition shows its own shape.
#include <memory>

#include "base/AcDbResbuf.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/grippoints/BoundingBoxCentre.h"
#include "concrete/bar/placed/PlacedShape.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "ed/AcEdSystemVariables.h"

namespace {

// Whether the AutoLISP symbol "POINTSONCUT" is bound to T.
bool PointsOnCut() {
  resbuf* value = nullptr;
  const int result = acedGetSym(L"POINTSONCUT", &value);
  const std::unique_ptr<resbuf, void (*)(resbuf*)> owned(value, [](resbuf* chain) {
    if (chain != nullptr) acutRelRb(chain);
  });
  return result == RTNORM && value != nullptr && value->restype == RTT;
}

}  // namespace

Acad::ErrorStatus MoRcBarRowReference::shapeGripPoints(AcGePoint3dArray& points, int barIndex,
                                                       bool segmentPoints) const {
  MoRcBarVertexArray vertices;
  if (const Acad::ErrorStatus status = getDefinitionGeometry(vertices); status != Acad::eOk) {
    placed_shape::ShowErrorBox(status, __LINE__);
    return status;
  }
  AcGeVector3d view;
  viewDirection(view);
  const AcGeMatrix3d placement = placementMatrix(barIndex);
  bool variable = false;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId(), AcDb::kForRead);
    if (!definition) return definition.status();
    if (definition->isKindOf(MoRcBarDefinitionRing::desc())) {
      return ringGripPoints(*definition, placement, vertices, view, points, /*secondPoint=*/true);
    }
    variable = definition->isVariable();
  }
  if (variable) {
    // The bar's own shape in place of the definition's.
    AcGePoint3dArray shape;
    if (const Acad::ErrorStatus status = barShapeAt(barIndex, shape, nullptr); status != Acad::eOk) return status;
    ScalePointsByUnits(shape, /*toDrawingUnits=*/true);
    for (int j = 0; j < vertices.length() && j < shape.length(); ++j) {
      vertices.at(j)->point = shape[j];
      vertices.at(j)->secondPoint = shape[j];
    }
  }
  // With "POINTSONCUT" on, the placed bar's segment values move the segment grips towards the
  // outline.
  const int valueCount = PointsOnCut() ? MoRcBarReference::segmentValueCount() : 0;
  AcGePoint3dArray grips;
  AcGePoint3dArray middles;
  placed_shape::SegmentGripPoints(
      vertices, placement, valueCount,
      [this](int i) { return MoRcBarReference::segmentValueAt(static_cast<Adesk::UInt16>(i)); }, grips, middles);
  if (segmentPoints) {
    grips.append(middles);
    AppendBoundingBoxCentre(grips);
  }
  points.append(grips);
  return Acad::eOk;
}
