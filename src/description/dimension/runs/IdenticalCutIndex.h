// The row cuts of a cut view as the gathering of identical cuts compares them: read once per
// view and then brought up to date with the changes the drawings tell of, each cut read again
// when it or what its read opened changed (concrete/cutview/FollowedCutList.h), so that the
// dimensions of a view drawn one after another (a save, a regeneration) or made one after
// another read the view's cuts once instead of once each. Of those
// cuts a gathering compares only the ones that can lie on its first cut: of its definition,
// with as many positions, the same first position with a system, and that position's bar on
// the same line in the view.
#pragma once
#include <optional>
#include <vector>

#include "base/AcDbObjectId.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"

class MoRcBarRowCut;

namespace row_dimension {

// A row cut's view transform and copies of its position systems (null: a position without one).
struct RowPlacement {
  AcGeMatrix3d view;
  std::vector<std::optional<AcGeMatrix3d>> systems;
};
RowPlacement PlacementOf(const MoRcBarRowCut& cut);

struct IndexedRowCut {
  AcDbObjectId id;
  AcDbObjectId definition;
  RowPlacement placement;
  int order = 0;  // its place in the view's list
};

// The row cuts of the view that may lie on a first cut of `definition` placed as `first`, whose
// definition's bars reach from `low` to `high` in their own system, in the view's order: every
// row cut of the view that opens now, is of that definition, has as many positions and its first
// position with a system at the same place, and whose bar there lies on the line of the first
// cut's bar there (or whose bar there has no direction). False when the view does not open.
bool IdenticalCutCandidates(AcDbObjectId viewId, AcDbObjectId definition, const RowPlacement& first,
                            const AcGePoint3d& low, const AcGePoint3d& high, std::vector<const IndexedRowCut*>& out);

// Without the index: every row cut of the view that opens now, in the view's order, read anew
// (what the gathering compared before the index; the tests compare the two answers).
bool IdenticalCutCandidatesDirect(AcDbObjectId viewId, std::vector<IndexedRowCut>& out);

}  // namespace row_dimension
