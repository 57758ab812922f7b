// The row step of the automatic layout: the row-description creator run without interaction over
// one row cut, and the dimension it made attached to its cuts.
#include "description/commands/automatic/AutoRowDescription.h"

#include "description/commands/rowdescription/RowDescCreator.h"
#include "description/commands/rowdimension/AttachRowDimension.h"

bool CreateAutoRowDescription(AcDbObjectId cut, AcDbObjectId& dimension, Adesk::Int32 minBars,
                              AcDbObjectId bubbleLayer, AcDbObjectId /*leaderLayer*/, AcDbObjectId numberLayer,
                              AcDbObjectId textLayer, AcDbObjectId rowDimensionLayer, bool foldSchemes,
                              SchemeCutParams* schemes) {
  CRowDescCreator creator;
  creator.setLayerIds(bubbleLayer, numberLayer, textLayer, rowDimensionLayer);
  return creator.createQuietly(cut, dimension, minBars, foldSchemes, schemes) == Acad::eOk;
}

// The callers ignore the status: a dimension that cannot be opened has shown its box.
void AttachAutoRowDimension(AcDbObjectId dimension) { static_cast<void>(AttachRowDimension(dimension)); }
