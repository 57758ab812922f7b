// MoShBarRowDimension: the drawing. Until it is built the dimension draws and explodes into
// nothing and lists what the platform lists.
#include "description/dimension/MoShBarRowDimension.h"

Adesk::Boolean MoShBarRowDimension::subWorldDraw(AcGiWorldDraw*) {
  assertReadEnabled();
  return Adesk::kTrue;
}

void MoShBarRowDimension::subViewportDraw(AcGiViewportDraw*) {}

void MoShBarRowDimension::commonDraw(AcGiCommonDraw*, bool) {}

Acad::ErrorStatus MoShBarRowDimension::subExplode(AcDbVoidPtrArray&) const { return Acad::eOk; }

void MoShBarRowDimension::subList() const { AcDbEntity::subList(); }
