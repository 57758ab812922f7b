// MoRcCutViewMark: the grip and stretch points and what moving them does. The full list has ten
// items (texts, line ends, the end pieces, the middle and the depth); a mark shows those its
// display settings give, and the host's indices count only those.
#include <algorithm>
#include <array>

#include "concrete/cutview/MoRcCutViewMark.h"

namespace {

using ItemSet = std::array<bool, MoRcCutViewMark::kGripItemCount>;

}  // namespace

// Decides which items of the fixed list the mark offers now, and so how the host's indices are
// read. Drawing points and moving them both go through this test, which keeps the two numberings
// equal as long as showTexts_ and wholeLine_ do not change in between. The line ends, the middle
// and the depth are always present; an item outside the list is not.
bool MoRcCutViewMark::gripItemPresent(int item) const {
  switch (item) {
    case kStartTextGrip:
    case kEndTextGrip: return showTexts_ != 0;
    case kStartPieceMiddle:
    case kStartPieceEnd:
    case kEndPieceStart:
    case kEndPieceMiddle: return wholeLine_ == 0;
    default: return item >= 0 && item < kGripItemCount;
  }
}

AcGePoint3d MoRcCutViewMark::gripItemPoint(int item) const {
  const AcGeVector3d piece = endPieceVector();
  switch (item) {
    case kStartTextGrip: return startTextPosition_;
    case kStartGrip: return startPoint_;
    case kStartPieceMiddle: return startPoint_ + piece / 2.0;
    case kStartPieceEnd: return startPoint_ + piece;
    case kMiddleGrip: return startPoint_ + (endPoint_ - startPoint_) / 2.0;
    case kEndPieceStart: return endPoint_ - piece;
    case kEndPieceMiddle: return endPoint_ - piece / 2.0;
    case kEndGrip: return endPoint_;
    case kEndTextGrip: return endTextPosition_;
    // The depth grip: the middle of the cut line shifted by the view direction. A line from (0, 0)
    // to (100, 0) with view direction (0, 20) puts it at (50, 20).
    default: {
      const AcGePoint3d depthStart = startPoint_ + viewDirection_;
      return depthStart + ((endPoint_ + viewDirection_) - depthStart) / 2.0;
    }
  }
}

// Counts through the present items in list order, the order in which subGetStretchPoints adds
// them. With texts hidden and a whole line four items remain, so indices 0 to 3 name an item and 4
// gives -1.
int MoRcCutViewMark::gripItemOfIndex(int index) const {
  if (index < 0) return -1;
  int present = 0;
  for (int item = 0; item < kGripItemCount; ++item) {
    if (!gripItemPresent(item)) continue;
    if (present == index) return item;
    ++present;
  }
  return -1;
}

// Grips and stretch points are the same list, so one index mapping serves both move methods.
Acad::ErrorStatus MoRcCutViewMark::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
  return subGetStretchPoints(points);
}

Acad::ErrorStatus MoRcCutViewMark::subGetStretchPoints(AcGePoint3dArray& points) const {
  for (int item = 0; item < kGripItemCount; ++item) {
    if (gripItemPresent(item)) points.append(gripItemPoint(item));
  }
  return Acad::eOk;
}

void MoRcCutViewMark::moveGripItem(int item, const AcGeVector3d& offset) {
  // Along: the offset within the plane normal to the view direction; across: within the plane
  // normal to the cut line.
  const AcGeVector3d along = offset.orthoProject(viewDirection_);
  const AcGeVector3d across = offset.orthoProject(lineDirection_);
  const double length = along.length();
  // Signed by the line direction: positive when the drag goes from start towards end, at whichever
  // end the grip is.
  const double inward = along.isCodirectionalTo(lineDirection_) ? length : -length;
  switch (item) {
    case kStartTextGrip: startTextPosition_ += offset; break;
    // Both ends move symmetrically and the piece length takes up the change, so the inner ends
    // stay put. On a line from 0 to 100 with pieces of 10, a drag of +5 gives 5 to 95 with pieces
    // of 5; the inner ends remain at 10 and 90.
    case kStartGrip:
      startPoint_ += along;
      endPoint_ -= along;
      startTextPosition_ += along;
      endTextPosition_ -= along;
      endPieceLength_ -= inward;
      break;
    case kStartPieceMiddle:
      startPoint_ += along;
      startTextPosition_ += along;
      break;
    // One length serves both pieces, so dragging either inner end resizes both.
    case kStartPieceEnd: endPieceLength_ += inward; break;
    case kMiddleGrip: {
      AcGeMatrix3d move;
      move.setToTranslation(offset);
      // Kept for subClose, which carries the move over to the plane of the view; subTransformBy
      // records it by itself only under MOVE.
      pendingTransform_ = move;
      transformBy(move);
      break;
    }
    case kEndPieceStart: endPieceLength_ -= inward; break;
    case kEndPieceMiddle:
      endPoint_ += along;
      endTextPosition_ += along;
      break;
    case kEndGrip:
      startPoint_ -= along;
      endPoint_ += along;
      startTextPosition_ -= along;
      endTextPosition_ += along;
      endPieceLength_ += inward;
      break;
    case kEndTextGrip: endTextPosition_ += offset; break;
    case kDepthGrip:
      // Kept apart from viewDirection_ because subClose adds just this change to the view's own
      // direction.
      pendingDirectionChange_ = across;
      viewDirection_ += across;
      break;
    default: break;
  }
}

namespace {

// The items the host's indices name (indices beyond the list left out).
template <class Mark>
ItemSet ItemsOf(const Mark& mark, const AcDbIntArray& indices) {
  // A set of items, so an index given twice counts once.
  ItemSet items{};
  for (const int index : indices) {
    const int item = mark.gripItemOfIndex(index);
    if (item >= 0) items[static_cast<std::size_t>(item)] = true;
  }
  return items;
}

}  // namespace

Acad::ErrorStatus MoRcCutViewMark::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  const ItemSet items = ItemsOf(*this, indices);
  const auto first = std::find(items.begin(), items.end(), true);
  // Only the first named item in list order moves: several items shift the same points, and
  // applying each would add the offset repeatedly.
  if (first != items.end()) moveGripItem(static_cast<int>(first - items.begin()), offset);
  // The depth grip does not pass through transformMark, so the re-cut has to be requested here. A
  // mark without an object id is left out.
  if (!objectId().isNull() && (items[kMiddleGrip] || items[kDepthGrip])) recutPending_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutViewMark::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  assertWriteEnabled();
  const ItemSet items = ItemsOf(*this, indices);
  // All four piece ends caught means the whole mark is moved, texts and directions included.
  if (items[kStartGrip] && items[kStartPieceEnd] && items[kEndPieceStart] && items[kEndGrip]) {
    AcGeMatrix3d move;
    move.setToTranslation(offset);
    transformBy(move);
    return Acad::eOk;
  }
  const AcGeVector3d along = offset.orthoProject(viewDirection_);
  // Both ends of one piece caught: the piece slides along the line with its text and keeps its
  // length.
  if (items[kStartGrip] && items[kStartPieceEnd]) {
    startPoint_ += along;
    startTextPosition_ += along;
  } else if (items[kEndPieceStart] && items[kEndGrip]) {
    endPoint_ += along;
    endTextPosition_ += along;
  } else {
    // Otherwise the first caught end acts as its grip would. Text, middle and depth points caught
    // alone move nothing.
    for (const int item : {kStartGrip, kStartPieceEnd, kEndPieceStart, kEndGrip}) {
      if (!items[static_cast<std::size_t>(item)]) continue;
      moveGripItem(item, offset);
      break;
    }
  }
  return Acad::eOk;
}
