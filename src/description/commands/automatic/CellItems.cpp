// The cell items and the descriptions they own.
#include "description/commands/automatic/CellItems.h"

#include "description/entities/MoShBarDescription.h"

CellItem::~CellItem() {
  // A null object id means the description never entered a drawing, so the item still owns it;
  // once added, it belongs to the database and deleting it here would leave the drawing with a
  // dangling object.
  if (description_ != nullptr && description_->objectId().isNull()) delete description_;
  description_ = nullptr;
}

// Needs a non-null description and runs once per item, from the constructors: a description held
// before would not be deleted.
void CellItem::own(MoShBarDescription* description, bool bubbleOnly) {
  description_ = description;
  description_->setBubbleOnly(bubbleOnly);
}

CellItemSingle::CellItemSingle(const AcGePoint3d& point, Adesk::Int32 barIndex, AcDbObjectId cut, bool bubbleOnly,
                               bool boxBubble, const wchar_t* mask1, const wchar_t* mask2)
    : target_(point.x, point.y, 0.0) {
  // Insertion and leader end both start at the target, so the label stands on its bar until
  // CellArray places it in a cell.
  own(new MoShBarDescription(target_, target_, barIndex, cut, mask1, mask2, CircleBubble(bubbleOnly, boxBubble)),
      bubbleOnly);
}

Acad::ErrorStatus CellItemSingle::point(AcGePoint3d& out) const {
  out = target_;
  return Acad::eOk;
}

CellItemMulti::CellItemMulti(const AcGePoint3dArray& points, const AcArray<Adesk::Int32>& barIndices,
                             AcDbObjectId cut, bool bubbleOnly, bool boxBubble, const wchar_t* mask1,
                             const wchar_t* mask2)
    : targets_(points) {
  AcGePoint3d insertion;
  if (!points.isEmpty()) insertion.set(points[0].x, points[0].y, 0.0);
  own(new MoShBarDescription(insertion, points, barIndices, cut, mask1, mask2, CircleBubble(bubbleOnly, boxBubble)),
      bubbleOnly);
}

Acad::ErrorStatus CellItemMulti::point(AcGePoint3d& out) const {
  // Guards the division by the count below; CellArray::assign passes this status on before it
  // moves any description.
  if (targets_.isEmpty()) return Acad::eNotApplicable;
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  for (int i = 0; i < targets_.length(); ++i) {
    x += targets_[i].x;
    y += targets_[i].y;
    z += targets_[i].z;
  }
  // The mean of the targets: (0, 0, 0) and (10, 4, 2) give (5, 2, 1).
  const double n = targets_.length();
  out.set(x / n, y / n, z / n);
  return Acad::eOk;
}
