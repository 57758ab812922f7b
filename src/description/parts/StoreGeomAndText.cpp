// StoreGeomAndText: the layout's texts, points and base segments.
#include "description/parts/StoreGeomAndText.h"

// The positions go together with the strings, because entry i of one list belongs to entry i of
// the other.
void StoreGeomAndText::clear() {
  geometry_.clear();
  geometry2_.clear();
  strings_.clear();
  positions_.removeAll();
}

void StoreGeomAndText::add(std::unique_ptr<std::wstring> text, const AcGePoint3d& position,
                           std::unique_ptr<AcGeLineSeg3d> geometry, std::unique_ptr<AcGeEntity3d> second) {
  strings_.append(std::move(text));
  positions_.append(position);
  // Segments are counted apart from the rows: after three rows of which one brought a segment,
  // stringCount() is 3 and geometryCount() is 1.
  if (geometry != nullptr) geometry_.append(std::move(geometry));
  if (second != nullptr) geometry2_.append(std::move(second));
}

void StoreGeomAndText::setGeometryAt(int i, std::unique_ptr<AcGeLineSeg3d> geometry) {
  if (geometry == nullptr) return;
  // An appended segment lands at the end, not at i: index 1 on an empty list stores it as entry 0.
  if (i < 0 || i >= geometry_.length()) {
    geometry_.append(std::move(geometry));
    return;
  }
  geometry_.replaceAt(i, std::move(geometry));
}

bool StoreGeomAndText::setSecondGeometryAt(int i, std::unique_ptr<AcGeEntity3d> geometry) {
  if (i < 0 || i >= geometry2_.length()) return false;
  // Unlike setGeometryAt, a null is stored here and leaves an absent entry.
  geometry2_.replaceAt(i, std::move(geometry));
  return true;
}

bool StoreGeomAndText::setPositionAt(int i, const AcGePoint3d& position) {
  if (i < 0 || i >= positions_.length()) return false;
  positions_.setAt(i, position);
  return true;
}
