// BarCutTestAccess: the tests' one way into a bar cut's members, so that a test can arrange a
// drawn chain, crossing points or end points directly and read the derived state back.
// Include as "support/BarCutTestAccess.h".
#pragma once
#include "concrete/cuts/MoRcBarCut.h"

// Gives tests direct access to the state and the helper functions of a MoRcBarCut. The accessors
// return references or pointers into the cut itself, so a test can write an input, run a step such
// as clipToPlanes or addEndHooks, and read the result from the same place. Such writes pass no
// setter and call no assertWriteEnabled, so a cut that is in a database has to be open for write
// already. Nothing returned here may be used after the cut is gone. NewVertex makes the vertices
// for chains that a test puts together by hand.
class BarCutTestAccess {
 public:
  // Dereferences the cut's pointer, so the cut must already hold a view chain; the same goes for
  // modelVertices.
  static MoRcBarVertexArray& viewVertices(MoRcBarCut& cut) { return *cut.viewVertices_; }
  static MoRcBarVertexArray& modelVertices(MoRcBarCut& cut) { return *cut.modelVertices_; }
  static AcGePoint3dArray& crossingPoints(MoRcBarCut& cut) { return cut.crossingPoints_; }
  // Gives the address of the first element, so the caller indexes it and has to stay within the
  // cut's own array; endFlags and barEnds work the same way.
  static AcGePoint3d* endPoints(MoRcBarCut& cut) { return cut.endPoints_; }
  static bool& endPointsValid(MoRcBarCut& cut) { return cut.endPointsValid_; }
  static bool* endFlags(MoRcBarCut& cut) { return cut.endFlags_; }
  static BarEnd* barEnds(MoRcBarCut& cut) { return cut.barEnds_; }
  static Adesk::Int32& edgeOn(MoRcBarCut& cut) { return cut.edgeOn_; }
  static Adesk::Int32& lineMode(MoRcBarCut& cut) { return cut.lineMode_; }
  static Adesk::Int32& endMode(MoRcBarCut& cut) { return cut.endMode_; }
  static Adesk::Int32& endOption(MoRcBarCut& cut) { return cut.endOption_; }
  static Adesk::Int32& lineOption(MoRcBarCut& cut) { return cut.lineOption_; }
  static bool& wideLines(MoRcBarCut& cut) { return cut.wideLines_; }
  static double& diameter(MoRcBarCut& cut) { return cut.diameter_; }
  static double& drawnWidth(MoRcBarCut& cut) { return cut.drawnWidth_; }
  static double& unitFactor(MoRcBarCut& cut) { return cut.unitFactor_; }
  static bool& computed(MoRcBarCut& cut) { return cut.computed_; }
  static bool& erasedByView(MoRcBarCut& cut) { return cut.erasedByView_; }
  static Adesk::UInt8& oblique(MoRcBarCut& cut) { return cut.oblique_; }
  static Adesk::UInt8& cloned(MoRcBarCut& cut) { return cut.cloned_; }
  static Adesk::UInt8& rigidClone(MoRcBarCut& cut) { return cut.rigidClone_; }
  static Adesk::Int32& rowWork(MoRcBarCut& cut) { return cut.rowWork_; }
  static Adesk::Int32& editMark(MoRcBarCut& cut) { return cut.editMark_; }
  static AcGeMatrix3d& barMatrix(MoRcBarCut& cut) { return cut.barMatrix_; }
  static AcGeMatrix3d& viewMatrix(MoRcBarCut& cut) { return cut.viewMatrix_; }
  static AcGeMatrix3d& scaleMatrix(MoRcBarCut& cut) { return cut.scaleMatrix_; }
  static AcGeMatrix3d& referenceMatrix(MoRcBarCut& cut) { return cut.referenceMatrix_; }
  static AcGePlane& cutPlane(MoRcBarCut& cut) { return cut.cutPlane_; }
  static AcGePlane& depthPlane(MoRcBarCut& cut) { return cut.depthPlane_; }
  static AcGeVector3d& projectionDirection(MoRcBarCut& cut) { return cut.projectionDirection_; }
  static AcDbSoftPointerId& definitionId(MoRcBarCut& cut) { return cut.definitionId_; }
  static AcDbSoftPointerId& ownerCutId(MoRcBarCut& cut) { return cut.ownerCutId_; }
  static AcDbSoftPointerId& viewId(MoRcBarCut& cut) { return cut.viewId_; }
  static AcGePoint3dArray& drawnPoints(MoRcBarCut& cut) { return cut.drawnPoints_; }
  static AcArray<Adesk::Int32>& drawnPointKinds(MoRcBarCut& cut) { return cut.drawnPointKinds_; }
  static Adesk::UInt8& shown(MoRcBarCut& cut) { return cut.shown_; }
  // Reaches the list through its owning pointer, which must be set. Use dimensionList where the
  // pointer may still be empty.
  static AcDbObjectIdArray& dimensionIds(MoRcBarCut& cut) { return *cut.dimensionIds_; }
  // Hands out the owning pointer itself, so a test can see whether a list exists, put one in or
  // drop it. A reset deletes the old list and ends every reference taken into it.
  static std::unique_ptr<AcDbObjectIdArray>& descriptionList(MoRcBarCut& cut) { return cut.descriptionIds_; }
  static std::unique_ptr<AcDbObjectIdArray>& dimensionList(MoRcBarCut& cut) { return cut.dimensionIds_; }
  static AcDbSoftPointerId& placedBarId(MoRcBarCut& cut) { return cut.placedBarId_; }
  // The chain is passed separately from the cut, so a test can hand in a loose array filled with
  // NewVertex instead of one of the cut's own chains.
  static Acad::ErrorStatus addEndHooks(MoRcBarCut& cut, MoRcBarVertexArray* chain) { return cut.addEndHooks(chain); }
  static void addEndHook(MoRcBarCut& cut, const BarEnd& end, int e, int b, MoRcBarVertexArray* chain) { cut.addEndHook(end, e, b, chain); }
  // Needs no cut, as the function is static. The parameter points[3] is a plain pointer in C++, so
  // the caller must provide room for three points.
  static Acad::ErrorStatus bendPoints(const MoRcBarVertexArray& chain, int corner, AcGePoint3d points[3]) { return MoRcBarCut::bendPoints(chain, corner, points); }
  static void clipToPlanes(MoRcBarCut& cut, MoRcBarVertexArray* chain) { cut.clipToPlanes(chain); }
  static void clipToPlanes3d(MoRcBarCut& cut, MoRcBarVertexArray* chain) { cut.clipToPlanes3d(chain); }
  static void findEdgeOnSegment(MoRcBarCut& cut, MoRcBarVertexArray* chain) { cut.findEdgeOnSegment(chain); }

  // A vertex of a drawn or cut chain: working point `point` (also its design point), the zone
  // flag, the arc-start flag and the bend value.
  static MoRcBarVertex* NewVertex(const AcGePoint3d& point, bool zone = true, bool arcStart = false,
                                  double bend = 0.0) {
    auto* vertex = new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, arcStart ? Adesk::kTrue : Adesk::kFalse,
                                     zone ? Adesk::kTrue : Adesk::kFalse, 0.0, 0.0);
    // Both points of the vertex start out equal, so a later difference between them shows which
    // one a step has moved.
    vertex->secondPoint = point;
    // The bend goes in after construction, because the constructor call above passes fixed zeros
    // for its numbers.
    vertex->halfBend = bend;
    return vertex;
  }
};
