// MoRcBarDefinitionRing: the grip edit of a ring. The moved construction points give a new
// ring diameter, taken in place while at most one owner uses the ring, otherwise by a copy
// under the highest position number + 1 (ring_grips, shared with the variable-length ring).
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/RingDiameterChange.h"

Acad::ErrorStatus MoRcBarDefinitionRing::reshapeVerticesWorker(const AcGePoint3dArray& points, AcDbObjectId, int mode,
                                                               AcDbObjectId* idOut, AcGeMatrix3d* transformOut) {
  return ring_grips::RingByPoints(points, *diameterVertices_, [&](double diameter) {
    return changeDiameter(mode, idOut, diameter, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinitionRing::reshapeTransformWorker(const MoRcBarVertexArray& newVertices, AcDbObjectId,
                                                                int mode, AcDbObjectId* idOut,
                                                                AcGeMatrix3d* transformOut) {
  return ring_grips::RingByVertices(newVertices, *diameterVertices_, ring_.ringDiameter, [&](double diameter) {
    return changeDiameter(mode, idOut, diameter, transformOut);
  });
}

Acad::ErrorStatus MoRcBarDefinitionRing::changeDiameter(int mode, AcDbObjectId* idOut, double newDiameter,
                                                        AcGeMatrix3d* transformOut) {
  return ring_grips::ChangeRingDiameter<MoRcBarDefinitionRing>(
      *this, mode, idOut, transformOut, newDiameter,
      [](MoRcBarDefinitionRing& ring, double diameter) { ring.ring_.ringDiameter = diameter; });
}
