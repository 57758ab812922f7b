// MoShBarRowDimension: the offsets of the texts from the dimension line. Until they are
// built every offset is the zero vector.
#include "description/dimension/MoShBarRowDimension.h"

void MoShBarRowDimension::textOffsetVectors(AcGeVector3d& offset, AcGeVector3d* beyond, AcGeVector3d* half) const {
  offset = AcGeVector3d();
  if (beyond != nullptr) *beyond = AcGeVector3d();
  if (half != nullptr) *half = AcGeVector3d();
}
