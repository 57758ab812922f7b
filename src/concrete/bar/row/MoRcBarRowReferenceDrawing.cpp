// MoRcBarRowReference: drawing, listing and extents. The row draws, lists and measures itself
// as the placed bar does (the definition at the row's own placement).
#include "concrete/bar/row/MoRcBarRowReference.h"

Adesk::Boolean MoRcBarRowReference::subWorldDraw(AcGiWorldDraw* draw) { return MoRcBarReference::subWorldDraw(draw); }

void MoRcBarRowReference::subViewportDraw(AcGiViewportDraw* draw) { MoRcBarReference::subViewportDraw(draw); }

void MoRcBarRowReference::subList() const { MoRcBarReference::subList(); }

Acad::ErrorStatus MoRcBarRowReference::subGetGeomExtents(AcDbExtents& extents) const {
  return MoRcBarReference::subGetGeomExtents(extents);
}

Acad::ErrorStatus MoRcBarRowReference::extentsCenter(AcGePoint3d& center, int barIndex) const {
  return MoRcBarReference::extentsCenter(center, barIndex);
}

Acad::ErrorStatus MoRcBarRowReference::vertexBoxCenterWcs(MoRcBarDefinition* definition, AcGePoint3d& center,
                                                          int barIndex) const {
  return MoRcBarReference::vertexBoxCenterWcs(definition, center, barIndex);
}
