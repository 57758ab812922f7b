// MoRcOwner: drawing through the private entities, each drawn per viewport.
#include "concrete/formwork/MoRcOwner.h"
#include "db/AcDbEntity.h"
#include "gi/AcGiCommonDraw.h"

Adesk::Boolean MoRcOwner::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void MoRcOwner::subViewportDraw(AcGiViewportDraw* draw) {
  if (draw == nullptr) return;
  for (AcDbEntity* entity : entities_) entity->viewportDraw(draw);
}
