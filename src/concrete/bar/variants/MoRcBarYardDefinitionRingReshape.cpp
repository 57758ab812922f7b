// MoRcBarYardDefinitionRing: the grip edit of a variable-length ring, the plain ring's
// (ring_grips) with a member copy for a new definition. The copy has no base link; the base
// definition is not told of either change.
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/RingDiameterChange.h"

Acad::ErrorStatus MoRcBarYardDefinitionRing::changeDiameterByPoints(const AcGePoint3dArray& points, int mode,
                                                                    AcDbObjectId* idOut,
                                                                    AcGeMatrix3d* transformOut) {
  return ring_grips::RingByPoints(points, *diameterVertices_, [&](double diameter) {
    return changeDiameter(mode, idOut, diameter, transformOut);
  });
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::changeDiameterByVertices(const MoRcBarVertexArray& newVertices, int mode,
                                                                      AcDbObjectId* idOut,
                                                                      AcGeMatrix3d* transformOut) {
  return ring_grips::RingByVertices(newVertices, *diameterVertices_, ring_.ringDiameter, [&](double diameter) {
    return changeDiameter(mode, idOut, diameter, transformOut);
  });
}

Acad::ErrorStatus MoRcBarYardDefinitionRing::changeDiameter(int mode, AcDbObjectId* idOut, double newDiameter,
                                                            AcGeMatrix3d* transformOut) {
  return ring_grips::ChangeRingDiameter<MoRcBarYardDefinitionRing>(
      *this, mode, idOut, transformOut, newDiameter,
      [](MoRcBarYardDefinitionRing& ring, double diameter) { ring.ring_.ringDiameter = diameter; });
}
