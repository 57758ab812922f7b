// MoShBarRowDimension: the offsets of its texts from the dimension line: beside it, on its
// other side for a staggered text, and half a text height for a text centred on it.
#include "description/dimension/texts/DimensionLineTexts.h"
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::textOffsetVectors(AcGeVector3d& offset, AcGeVector3d* beyond, AcGeVector3d* half) const {
  TextOffsetVectorsOf(lineGeometry_.offsetDirection, lineGeometry_.barAxis, runs_.uniformBars, style_.textOffset, style_.textHeight, offset, beyond, half);
}
