// BarCutExtremeCache: the data of the current cut, filled piece by piece (positions, vertices,
// the compared axis, the lowest point) and emptied when another cut is asked for, when a
// dimension closes and by the process-state reset.
//
// A cut without any position system is compared on X, and every cut the cache is filled for starts from the
// origin, so a definition that cannot be opened never gives the point of an earlier cut's bar.
#include "description/dimension/runs/BarCutExtremeCache.h"

#include "common/database/OpenForReadOrNotify.h"
#include "common/geometry/VectorHelpers.h"
#include "common/state/ProcessState.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarRowCut.h"

namespace {

struct CacheState {
  AcDbObjectId cutId;
  AcDbObjectId definitionId;
  MoRcBarVertexArray vertices;
  AcGeMatrix3d viewTransform;
  std::vector<std::optional<AcGeMatrix3d>> positionSystems;
  bool alongY = false;
  bool axisDecided = false;
  AcGePoint3d lowPoint;
  bool extremesValid = false;
};

CacheState& State() {
  static CacheState state;
  return state;
}

void Clear() {
  CacheState& state = State();
  state.cutId = AcDbObjectId::kNull;
  state.definitionId = AcDbObjectId::kNull;
  state.vertices.removeAllVertices();
  if (!state.positionSystems.empty()) {
    state.positionSystems.clear();
    state.viewTransform = AcGeMatrix3d::kIdentity;
  }
  state.axisDecided = false;
  state.extremesValid = false;
  // A cut filled later never reports the point of this one.
  state.lowPoint = AcGePoint3d::kOrigin;
}

const ProcessStateRegistration kRegistration("BarCutExtremeCache", &Clear);

AcGeMatrix3d PositionMatrix(int position) {
  const CacheState& state = State();
  if (position < 0 || position >= static_cast<int>(state.positionSystems.size())) return AcGeMatrix3d::kIdentity;
  const std::optional<AcGeMatrix3d>& system = state.positionSystems[static_cast<std::size_t>(position)];
  return system ? state.viewTransform * *system : AcGeMatrix3d::kIdentity;
}

void FillPositionsFrom(const MoRcBarRowCut& cut) {
  CacheState& state = State();
  state.viewTransform = cut.viewTransform();
  AcArray<AcGeMatrix3d*> systems;
  cut.positionSystems(systems);
  state.positionSystems.clear();
  for (const AcGeMatrix3d* system : systems) {
    state.positionSystems.push_back(system != nullptr ? std::optional<AcGeMatrix3d>(*system) : std::nullopt);
  }
}

// From the given cut, or from the current cut opened here.
void FillPositions(MoRcBarRowCut* given) {
  if (given != nullptr) {
    FillPositionsFrom(*given);
    return;
  }
  ReadOrNotifyOpened<MoRcBarRowCut> cut(State().cutId);
  if (cut) FillPositionsFrom(*cut);
}

void FillVertices(MoRcBarRowCut* given) {
  CacheState& state = State();
  if (given != nullptr) {
    state.definitionId = given->barDefinitionId();
  } else if (state.definitionId.isNull()) {
    ReadOrNotifyOpened<MoRcBarRowCut> cut(state.cutId);
    if (cut) state.definitionId = cut->barDefinitionId();
  }
  if (state.definitionId.isNull()) return;
  ReadOrNotifyOpened<MoRcBarDefinition> definition(state.definitionId);
  if (!definition) return;
  definition->getShapeCopy(state.vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
}

void DecideAxis(MoRcBarRowCut* given) {
  CacheState& state = State();
  if (state.positionSystems.empty()) FillPositions(given);
  for (std::size_t k = 0; k < state.positionSystems.size(); ++k) {
    if (!state.positionSystems[k]) continue;
    const AcGeVector3d axis = PositionMatrix(static_cast<int>(k)) * AcGeVector3d::kXAxis;
    state.alongY = axis.isParallelTo(AcGeVector3d::kXAxis, PointTolerance());
    state.axisDecided = true;
    return;
  }
}

void ComputeExtremes(MoRcBarRowCut* given) {
  CacheState& state = State();
  if (state.vertices.isEmpty()) FillVertices(given);
  if (!state.axisDecided) DecideAxis(given);
  // Without a position system the axis stays open for this cut: the extremes are compared on X.
  const bool alongY = state.axisDecided && state.alongY;
  // The point is this cut's own: a definition that gives no vertex leaves the origin.
  state.lowPoint = AcGePoint3d::kOrigin;
  UnitsAndInputs units;
  bool first = true;
  for (int i = 0; i < state.vertices.length(); ++i) {
    const MoRcBarVertex* vertex = state.vertices.at(i);
    if (vertex == nullptr) continue;
    AcGePoint3d point = vertex->point;
    units.sizeForLoading(&point.x);
    units.sizeForLoading(&point.y);
    units.sizeForLoading(&point.z);
    const double compared = alongY ? point.y : point.x;
    const double lowest = alongY ? state.lowPoint.y : state.lowPoint.x;
    if (first || compared < lowest) state.lowPoint = point;
    first = false;
  }
  state.extremesValid = true;
}

AcGePoint3d LowPoint(MoRcBarRowCut* given, int position) {
  CacheState& state = State();
  if (!state.extremesValid) ComputeExtremes(given);
  if (state.positionSystems.empty()) FillPositions(given);
  return PositionMatrix(position) * state.lowPoint;
}

}  // namespace

bool BarCutExtremeCache::select(AcDbObjectId cutId) {
  if (cutId.isNull()) return false;
  CacheState& state = State();
  if (cutId != state.cutId) {
    if (!state.cutId.isNull() || !state.vertices.isEmpty() || !state.positionSystems.empty()) Clear();
    state.cutId = cutId;
  }
  return true;
}

AcGePoint3d BarCutExtremeCache::lowPointAt(AcDbObjectId cutId, int position) {
  if (!select(cutId)) return AcGePoint3d::kOrigin;
  return LowPoint(nullptr, position);
}

AcGePoint3d BarCutExtremeCache::lowPointAtCut(MoRcBarRowCut& cut, int position) {
  if (!select(cut.objectId())) return AcGePoint3d::kOrigin;
  return LowPoint(&cut, position);
}

void BarCutExtremeCache::reset() { Clear(); }

AcDbObjectId BarCutExtremeCache::currentCut() { return State().cutId; }

bool BarCutExtremeCache::extremesComputed() { return State().extremesValid; }

int BarCutExtremeCache::vertexCount() { return State().vertices.length(); }

int BarCutExtremeCache::positionCount() { return static_cast<int>(State().positionSystems.size()); }
