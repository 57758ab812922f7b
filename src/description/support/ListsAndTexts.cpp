// The small list and text utilities of the description module: sorted insertion, the plan
// extents of a bar shape, and trailing zeros of a number written as text.
#include <algorithm>
#include <cwchar>

#include "description/support/DescriptionSupport.h"

AcArray<int>& InsertSorted(AcArray<int>& list, int value) {
  int index = 0;
  while (index < list.length() && list[index] <= value) ++index;
  list.insertAt(index, value);
  return list;
}

void VertexExtents2d(const MoRcBarVertexArray& vertices, AcGePoint3d& lowerLeft, AcGePoint3d& upperRight) {
  lowerLeft = AcGePoint3d::kOrigin;
  upperRight = AcGePoint3d::kOrigin;
  bool any = false;
  for (int i = 0; i < vertices.length(); ++i) {
    const MoRcBarVertex* vertex = vertices.at(i);
    if (vertex == nullptr) continue;
    const AcGePoint3d& point = vertex->secondPoint;
    if (!any) {
      lowerLeft.set(point.x, point.y, 0.0);
      upperRight.set(point.x, point.y, 0.0);
      any = true;
      continue;
    }
    lowerLeft.x = std::min(lowerLeft.x, point.x);
    lowerLeft.y = std::min(lowerLeft.y, point.y);
    upperRight.x = std::max(upperRight.x, point.x);
    upperRight.y = std::max(upperRight.y, point.y);
  }
}

wchar_t* TrimTrailingZeros(wchar_t* text) {
  if (text == nullptr || std::wcschr(text, L'.') == nullptr) return nullptr;
  wchar_t* end = text + std::wcslen(text);
  while (end > text && end[-1] == L'0') --end;
  if (end > text && end[-1] == L'.') --end;
  *end = L'\0';
  return end;
}
