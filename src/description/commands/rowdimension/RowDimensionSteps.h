// The plain steps of the row dimension creation that act on a dimension by its id: the bar
// schemes folded into it, its cuts hidden once the row is folded, and the selection filter that
// takes only the creator's own cuts.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

// Links a folded scheme to the dimension (the box "Cannot open a bar dimension" when it does
// not open for write).
void AddSchemeToDimension(AcDbObjectId dimensionId, AcDbObjectId schemeId);
// The two points at which the scheme of bar `position` of an arc dimension is folded: false when
// the dimension is no arc dimension or its arc gives none.
bool ArcPointsOfBar(AcDbObjectId dimensionId, int position, AcGePoint3d& first, AcGePoint3d& second);
// Every cut of the dimension set invisible with its parts.
void HideDimensionCuts(AcDbObjectId dimensionId);
// The selection filter of the run assignment: the entity is one of the cuts (`cuts` an
// AcDbObjectIdArray).
bool IsCreatorCut(AcDbEntity* entity, void* cuts);
// Which flagged positions of first..bound get a folded scheme: each isolated flagged position
// (neither neighbour flagged) when there is one among them, else the first flagged one.
AcArray<int> PositionsToFold(const AcArray<Adesk::Int32>& flags, int first, int bound);
