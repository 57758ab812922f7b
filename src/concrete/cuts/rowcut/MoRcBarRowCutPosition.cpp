// MoRcBarRowCut: the cut of one row position, a single cut that never enters the database,
// and the queries that answer from one position's cut: its segments and its drawn chain.
//
// The cut of one row position: a single cut (a ring cut for a ring definition) of the row's ids, that position's
// matrix, the planes, view and display options, recomputed for the position and finished in the view (whatever the
// recompute answered); it never enters the database. positionSegment, positionVertexArray and getPositionVertexArray
// answer from it (20092 / null for a missing position or matrix or a definition that does not open).
#include <new>

#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "concrete/cuts/MoRcBarRowCut.h"

Acad::ErrorStatus MoRcBarRowCut::definitionIsRing(bool& ring) const {
  OpenedObject<MoRcBarDefinition> definition(definitionId_, AcDb::kForRead);
  if (!definition) return definition.status();
  ring = MoRcBarDefinitionRing::cast(definition.get()) != nullptr;
  return Acad::eOk;
}

std::unique_ptr<MoRcBarCut> MoRcBarRowCut::makePositionCut(int position, bool ring) const {
  if (!hasMatrix(position)) return nullptr;
  const AcGeMatrix3d* system = positionSystems_.at(position);
  std::unique_ptr<MoRcBarCut> cut;
  if (ring) {
    cut.reset(new (std::nothrow) MoRcBarCutRing(definitionId_, placedBarId_, ownerCutId_, system, cutPlane_,
                                                depthPlane_, projectionDirection_, layerId()));
  } else {
    cut.reset(new (std::nothrow) MoRcBarCut(definitionId_, placedBarId_, ownerCutId_, system, cutPlane_, depthPlane_,
                                            projectionDirection_, layerId()));
  }
  if (cut == nullptr) return nullptr;
  cut->setCutViewId(viewId_);
  cut->setDisplayOptions(wideLines_, lineMode_, endMode_, endOption_, lineOption_);
  // The finish step runs whatever the recompute answered: a position the recompute cannot
  // place keeps the empty chain it was made with.
  cut->recompute(position, nullptr);
  cut->setViewTransform(AcGeMatrix3d(viewMatrix_));
  cut->finishRecompute();
  return cut;
}

std::unique_ptr<MoRcBarCut> MoRcBarRowCut::positionCut(int position) const {
  if (!hasMatrix(position)) return nullptr;
  bool ring = false;
  if (definitionIsRing(ring) != Acad::eOk) return nullptr;
  return makePositionCut(position, ring);
}

Acad::ErrorStatus MoRcBarRowCut::positionSegment(AcGePoint3d points[2], AcGeVector3d& direction, int& index,
                                                 int position) const {
  const std::unique_ptr<MoRcBarCut> cut = positionCut(position);
  if (cut == nullptr) return status::kRefusedOrUnavailable;
  return cut->segmentAt(points, direction, index, /*wholeChain=*/false);
}

MoRcBarVertexArray* MoRcBarRowCut::positionVertexArray(int position) const {
  const std::unique_ptr<MoRcBarCut> cut = positionCut(position);
  if (cut == nullptr) return nullptr;
  return new (std::nothrow) MoRcBarVertexArray(*cut->viewVertices_);
}

Acad::ErrorStatus MoRcBarRowCut::getPositionVertexArray(int position, MoRcBarVertexArray& out) const {
  const std::unique_ptr<MoRcBarCut> cut = positionCut(position);
  if (cut == nullptr) return status::kRefusedOrUnavailable;
  out.copyFrom(*cut->viewVertices_);
  return Acad::eOk;
}
