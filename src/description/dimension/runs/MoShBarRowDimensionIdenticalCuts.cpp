// MoShBarRowDimension: gathering identical cuts. Row cuts of equal bars cut at the same place
// (two layers of one row seen one behind the other) lie on top of each other in their view; a
// row dimension over one of them dimensions them all.
//
// When the cuts are thinned to one per placed bar, an entry that opens but is no bar cut is
// dropped, and one that cannot be opened for a reason other than its erasure keeps its place.
// The gathering during a draw goes through updateIdenticalCuts, which counts the requests. The
// view's row cuts come from an index read once while the drawing does not change
// (IdenticalCutIndex.h), so that drawing every dimension of a view reads the view once.
#include <optional>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/dimension/runs/IdenticalCutIndex.h"
#include "ge/AcGeLineSeg3d.h"

namespace {

using row_dimension::IndexedRowCut;
using row_dimension::RowPlacement;

constexpr double kNearRealLength = 0.040001;

AcGePoint3d Flat(AcGePoint3d point) {
  point.z = 0.0;
  return point;
}

}  // namespace

void DefinitionExtents2d(MoRcBarDefinition& definition, AcGePoint3d& low, AcGePoint3d& high) {
  MoRcBarVertexArray vertices;
  definition.getShapeCopy(vertices, nullptr, nullptr, nullptr, nullptr, nullptr);
  double lowX = 0.0, lowY = 0.0, highX = 0.0, highY = 0.0;
  UnitsAndInputs units;
  for (int i = 1; i < vertices.length(); ++i) {
    const MoRcBarVertex* vertex = vertices.at(i);
    if (vertex == nullptr) continue;
    AcGePoint3d point = vertex->point;
    units.sizeForLoading(&point.x);
    units.sizeForLoading(&point.y);
    units.sizeForLoading(&point.z);
    if (point.x < lowX) lowX = point.x;
    if (point.y < lowY) lowY = point.y;
    if (point.x > highX) highX = point.x;
    if (point.y > highY) highY = point.y;
  }
  low.set(lowX, lowY, 0.0);
  high.set(highX, highY, 0.0);
}

double MoShBarRowDimension::savedRealLength(double length) const {
  UnitsAndInputs units;
  units.sizeForSaving(nullptr, &length);
  return length * lineGeometry_.lengthScale;
}

bool MoShBarRowDimension::segmentsCoincide(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGePoint3d& b1In,
                                           const AcGePoint3d& b2In) const {
  AcGePoint3d b1 = b1In;
  AcGePoint3d b2 = b2In;
  if (!(a1 - a2).isCodirectionalTo(b1 - b2, AcGeContext::gTol)) std::swap(b1, b2);
  const AcGeLineSeg3d segmentA(a1, a2);
  const AcGeLineSeg3d segmentB(b1, b2);
  const auto near = [this](const AcGePoint3d& p, const AcGePoint3d& q) {
    return savedRealLength(p.distanceTo(q)) < kNearRealLength;
  };
  const bool a1OnB = segmentB.isOn(a1, AcGeContext::gTol);
  const bool a2OnB = segmentB.isOn(a2, AcGeContext::gTol);
  if (a1OnB && a2OnB) return true;
  if (a1OnB) return near(a2, b2);
  if (a2OnB) return near(a1, b1);
  const bool b1OnA = segmentA.isOn(b1, AcGeContext::gTol);
  const bool b2OnA = segmentA.isOn(b2, AcGeContext::gTol);
  if (b1OnA) return b2OnA || near(a2, b2);
  return b2OnA && near(a1, b1);
}

void MoShBarRowDimension::gatherIdenticalCuts(IdenticalCutSource source) {
  static_cast<void>(prepareGeometry());
  if (!runs_.isRow || runs_.cutIds.isEmpty()) return;

  AcDbObjectId definitionId;
  RowPlacement first;
  AcDbObjectIdArray viewIds;
  {
    OpenedObject<MoRcBarRowCut> cut(runs_.cutIds[0], AcDb::kForRead);
    if (!cut) return;
    definitionId = cut->barDefinitionId();
    first = row_dimension::PlacementOf(*cut);
    cut->appendViewIds(viewIds);
  }
  if (viewIds.isEmpty()) return;
  AcGePoint3d low;
  AcGePoint3d high;
  {
    OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
    if (!definition) return;
    DefinitionExtents2d(*definition, low, high);
  }
  // The view's row cuts that may lie on the first, in the view's order: through the index, or
  // every one read anew.
  std::vector<IndexedRowCut> read;
  std::vector<const IndexedRowCut*> candidates;
  if (source == IdenticalCutSource::kIndex) {
    if (!row_dimension::IdenticalCutCandidates(viewIds[0], definitionId, first, low, high, candidates)) return;
  } else {
    if (!row_dimension::IdenticalCutCandidatesDirect(viewIds[0], read)) return;
    for (const IndexedRowCut& cut : read) candidates.push_back(&cut);
  }

  // Whether the bars of a candidate lie on the first cut's bars, position by position.
  const auto identical = [&](const RowPlacement& other) {
    for (std::size_t k = 0; k < first.systems.size(); ++k) {
      const std::optional<AcGeMatrix3d>& s1 = first.systems[k];
      const std::optional<AcGeMatrix3d>& s2 = other.systems[k];
      if (!s1 && !s2) continue;
      if (!s1 || !s2) return false;
      const AcGeMatrix3d m1 = first.view * *s1;
      const AcGeMatrix3d m2 = other.view * *s2;
      if (!(m1 * AcGeVector3d::kZAxis).isParallelTo(m2 * AcGeVector3d::kZAxis, AcGeContext::gTol)) return false;
      const AcGePoint3d p1 = Flat(m1 * low);
      const AcGePoint3d p3 = Flat(m1 * high);
      const AcGePoint3d p2 = Flat(m2 * low);
      const AcGePoint3d p4 = Flat(m2 * high);
      if (!(p1 - p3).isParallelTo(p2 - p4, AcGeContext::gTol)) return false;
      if (!segmentsCoincide(p1, p3, p2, p4)) return false;
    }
    return true;
  };
  for (const IndexedRowCut* candidate : candidates) {
    if (runs_.cutIds.contains(candidate->id)) continue;
    if (candidate->definition != definitionId || candidate->placement.systems.size() != first.systems.size()) continue;
    if (identical(candidate->placement)) runs_.cutIds.append(candidate->id);
  }

  // One cut per placed bar or row, in the old order.
  const AcDbObjectIdArray gathered = runs_.cutIds;
  runs_.cutIds.setLogicalLength(0);
  AcDbObjectIdArray references;
  for (const AcDbObjectId& id : gathered) {
    OpenedObject<AcDbObject> object(id, AcDb::kForRead);
    if (!object) {
      if (object.status() != Acad::eWasErased) runs_.cutIds.append(id);
      continue;
    }
    const MoRcBarCut* cut = MoRcBarCut::cast(object.get());
    if (cut == nullptr) continue;
    // A cut whose placed bar or row is erased (an erase that took a row which did not list the
    // cut) has none, as the drawing saved and opened again has it.
    const AcDbObjectId reference = cut->barReferenceId();
    if (reference.isNull() || reference.isErased() || references.contains(reference)) continue;
    references.append(reference);
    runs_.cutIds.append(id);
  }
}
