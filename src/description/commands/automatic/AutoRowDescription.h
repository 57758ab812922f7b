// The row step of the automatic layout: a row cut described as a row (a bar-row dimension with
// its line descriptions) without asking the user, and the new dimension attached to its cuts.
#pragma once
#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"

struct SchemeCutParams;

// Describes the row cut as a row when its straight runs have at least `minBars` bars, on the
// given layers (the leader layer is not used), folding bar schemes when asked. True when a
// bar-row dimension was made; `dimension` then holds the last one made.
bool CreateAutoRowDescription(AcDbObjectId cut, AcDbObjectId& dimension, Adesk::Int32 minBars,
                              AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId numberLayer,
                              AcDbObjectId textLayer, AcDbObjectId rowDimensionLayer, bool foldSchemes,
                              SchemeCutParams* schemes);

// Attaches a dimension the row step made to the cuts it dimensions (AttachRowDimension).
void AttachAutoRowDimension(AcDbObjectId dimension);
