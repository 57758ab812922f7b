// MoRcBarYardDefinitionSpring: the grip edit of a variable-length spring (radius and total
// height), the plain spring's (ring_grips) with a member copy for a new definition. The copy
// has no base link; the base definition is not told of either change.
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"
#include "concrete/bar/variants/RingDiameterChange.h"

Acad::ErrorStatus MoRcBarYardDefinitionSpring::changeDiameterByPoints(const AcGePoint3dArray& points, int mode,
                                                                      AcDbObjectId* idOut,
                                                                      AcGeMatrix3d* transformOut) {
  return ring_grips::SpringByPoints(points, *diameterVertices_, [&](double radius, double height) {
    return changeDiameter(mode, idOut, radius, height, transformOut);
  });
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::changeDiameterByVertices(const MoRcBarVertexArray& newVertices,
                                                                        int mode, AcDbObjectId* idOut,
                                                                        AcGeMatrix3d* transformOut) {
  return ring_grips::SpringByVertices(newVertices, *diameterVertices_, [&](double radius, double height) {
    return changeDiameter(mode, idOut, radius, height, transformOut);
  });
}

Acad::ErrorStatus MoRcBarYardDefinitionSpring::changeDiameter(int mode, AcDbObjectId* idOut, double radius,
                                                              double totalHeight, AcGeMatrix3d* transformOut) {
  return ring_grips::ChangeSpringSize<MoRcBarYardDefinitionSpring>(
      *this, mode, idOut, transformOut, radius, totalHeight,
      [](MoRcBarYardDefinitionSpring& spring, double diameter) { spring.ring_.ringDiameter = diameter; });
}
