// MoRcBarRowReference: telling the annotations of the row's cuts (descriptions and bar-row
// dimensions) that the row moved, each in the coordinates of the view its cut lies in.
#include "common/base/MoFqEntity.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"

namespace {

// Each listed annotation that opens for write hears of the movement from the row.
void TellAnnotations(const AcDbObjectIdArray* annotations, AcDbObject* row, AcDbVoidPtrArray& context) {
  if (annotations == nullptr) return;
  const AcDbObjectIdArray ids = *annotations;
  for (const AcDbObjectId& id : ids) {
    OpenedObject<MoFqEntity> annotation(id, AcDb::kForWrite);
    if (annotation) annotation->modifiedNotify(row, &context);
  }
}

}  // namespace

void MoRcBarRowReference::notifyCutAnnotations(const AcGeMatrix3d& movement) const {
  assertReadEnabled();
  const AcDbObjectIdArray* cuts = cutIds();
  if (cuts == nullptr) return;
  const AcDbObjectIdArray cutList = *cuts;
  // The annotations are told by the row as it is; telling them changes nothing of it.
  auto* sender = const_cast<MoRcBarRowReference*>(this);
  for (const AcDbObjectId& cutId : cutList) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForRead);
    if (!cut) continue;
    // The movement seen in the cut's view: the view placement carries model movements into it.
    const AcGeMatrix3d view = cut->viewTransform();
    AcGeMatrix3d inView = view * movement * view.inverse();
    AcDbVoidPtrArray context;
    context.append(&inView);
    TellAnnotations(cut->descriptionIds(), sender, context);
    TellAnnotations(cut->dimensionIds(), sender, context);
  }
}

void MoRcBarRowReference::notifyCutAnnotationsOfMove(const AcGeVector3d& offset) const {
  notifyCutAnnotations(AcGeMatrix3d::translation(offset));
}
