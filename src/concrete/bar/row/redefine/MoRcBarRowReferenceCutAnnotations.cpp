// MoRcBarRowReference: telling the annotations of the row's cuts (descriptions and bar-row
// dimensions) that the row moved, each in the coordinates of the view its cut lies in.
#include "common/base/CutAnnotation.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/placed/PlacedBarCuts.h"
#include "concrete/notices/ConcreteNotices.h"

void MoRcBarRowReference::notifyCutAnnotations(const AcGeMatrix3d& movement) const {
  assertReadEnabled();
  const AcDbObjectIdArray* cuts = cutIds();
  if (cuts == nullptr) return;
  const AcDbObjectIdArray cutList = *cuts;
  // The annotations are told by the row as it is; telling them changes nothing of it.
  auto* sender = const_cast<MoRcBarRowReference*>(this);
  for (const AcDbObjectId& cutId : cutList) {
    PlacedBarCutsOf().readLabelsOfBarCut(
        cutId, [&](const AcGeMatrix3d& view, const AcDbObjectIdArray* descriptions,
                   const AcDbObjectIdArray* dimensions) {
          // The movement seen in the cut's view: the view placement carries model movements
          // into it.
          MovedNotice notice(view * movement * view.inverse());
          TellAnnotations(descriptions, sender, &notice);
          TellAnnotations(dimensions, sender, &notice);
        });
  }
}

void MoRcBarRowReference::notifyCutAnnotationsOfMove(const AcGeVector3d& offset) const {
  notifyCutAnnotations(AcGeMatrix3d::translation(offset));
}
