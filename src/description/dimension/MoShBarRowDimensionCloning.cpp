// MoShBarRowDimension: the deep clone carries what the bar cuts read of the dimension.
#include "description/dimension/MoShBarRowDimension.h"

Acad::ErrorStatus MoShBarRowDimension::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                                    Adesk::Boolean isPrimary) const {
  const Acad::ErrorStatus status = MoShDimension::subDeepClone(owner, clone, idMap, isPrimary);
  if (auto* copy = MoShBarRowDimension::cast(clone); status == Acad::eOk && copy != nullptr && copy != this) {
    copy->isRow_ = isRow_;
    copy->cutIds_ = cutIds_;
    copy->schemeIds_ = schemeIds_;
    copy->positionFlags_ = positionFlags_;
  }
  return status;
}
