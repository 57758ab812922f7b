// The row step of the automatic layout. The quiet row-description creator is not part of the
// system yet: until it is, no row cut is described as a row here, and every row cut goes on to
// the cell descriptions (one description over its bars, or one per bar).
#include "description/commands/automatic/AutoRowDescription.h"

bool CreateAutoRowDescription(AcDbObjectId /*cut*/, AcDbObjectId& /*dimension*/, Adesk::Int32 /*minBars*/,
                              AcDbObjectId /*bubbleLayer*/, AcDbObjectId /*leaderLayer*/,
                              AcDbObjectId /*numberLayer*/, AcDbObjectId /*textLayer*/,
                              AcDbObjectId /*rowDimensionLayer*/, bool /*foldSchemes*/, SchemeCutParams* /*schemes*/) {
  return false;
}

// No dimension is made without the creator, so there is nothing to attach.
void AttachAutoRowDimension(AcDbObjectId /*dimension*/) {}
