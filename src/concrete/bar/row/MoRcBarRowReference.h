// MoRcBarRowReference: a placed bar row, many bars of one definition laid out at the interval
// points of its sub-rows along its path. It keeps the sub-rows, the variant list (one variant
// index per bar), the path with its start offset, the row normal and reference direction the
// bars are turned with, and how they are placed. Registered by the companion
// MoRcBarDefinition.arx.
#pragma once
#include <memory>

#include "base/AcArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"

class AcDbPolyline;

class MoRcBarRowReference : public MoRcBarReference {
 public:
  ACRX_DECLARE_MEMBERS(MoRcBarRowReference);

  static constexpr int kMaintenanceVersion = 2;

  // Registers the class (parent "MoRcBarReference", DWG version 23, maintenance version 2,
  // proxy flags 125, DXF name "MORCBARROWREFERENCE", application name "MoRcBarRowReference").
  static void rxInit();
  static void rxUninit();
  static AcRxObject* createObject();

  MoRcBarRowReference();
  // A row of `definitionId` owned by `ownerCutId`, registered as the placed bar's constructor
  // does; no sub-rows and an empty variant list.
  MoRcBarRowReference(AcDbObjectId definitionId, AcDbObjectId ownerCutId);
  ~MoRcBarRowReference() override;

  // The number of bars the row places: one bar at every interval point of its sub-rows, the
  // sum of the interval counts (each rounded up to a whole number) plus one; 0 without
  // sub-rows. The row keeps no path here, so no point falls beyond one, and no bar is hidden
  // (the argument, "count hidden", changes nothing).
  Adesk::Int32 barCount(int countHidden) const override;

  // ---- own virtual operations, in slot order ----
  // Appends (n, s) pairs to the sub-row list as they are (n intervals of length s at even
  // and odd positions); asserts write.
  virtual void appendSubRowValues(const AcGeDoubleArray& values);
  // Copies the variant list: entry i is the variant index of bar i, negative for none.
  virtual void positionList(AcArray<Adesk::Int32>& out) const;
  // Replaces the variant list; asserts write.
  virtual void setPositionList(const AcArray<Adesk::Int32>& positions);

  // ---- placement of the bars ----
  // How the bars stand on the path: turned with the path direction, shape centre on the path
  // (0; 2 and 4 place alike); not turned, bar origin on the path (1); turned towards the
  // reference point, bar origin on the path (3).
  enum PlacementKind : Adesk::UInt8 { kAlongPath = 0, kUnturned = 1, kRadial = 3 };

  // The placement of bar `barIndex` (-1: the row as a whole, at the path start): the matrix from
  // definition space (drawing units) into the world, and optionally its origin and axes. The
  // row's axes (turned by the stored rotation) are turned about the row normal by the bar's
  // turn angle, unless the kind is kUnturned; the origin is the station, less the shape centre
  // (turned and times the draw scale) for the kinds that centre the shape on the path; a draw
  // scale other than 1 scales about the origin. 3 without a path of two vertices, 5 for a
  // station that is not a finite point, the path's status when the station lies beyond it.
  Acad::ErrorStatus getBarPlacement(const MoRcBarDefinition* definition, int barIndex, AcGeMatrix3d& matrix,
                                    AcGePoint3d* origin, AcGeVector3d* x, AcGeVector3d* y, AcGeVector3d* z) const;
  // getBarPlacement with the row's definition opened for read; the open status on failure.
  Acad::ErrorStatus placementMatrix(int barIndex, AcGeMatrix3d& matrix, AcGePoint3d* origin, AcGeVector3d* x,
                                    AcGeVector3d* y, AcGeVector3d* z) const;
  // The matrix of the bar at the index; the row's own placement when the bar's cannot be had.
  AcGeMatrix3d placementMatrix(int barIndex) const override;

  // The station of bar `barIndex` on the path (start offset plus its first intervals) and the
  // unit path direction there; the statuses as getBarPlacement.
  Acad::ErrorStatus barStation(int barIndex, AcGePoint3d& point, AcGeVector3d& direction) const;
  // The angle from the reference direction to `direction` about the row normal, in [0, 2π);
  // π for a zero reference direction.
  double barTurnAngle(const AcGeVector3d& direction) const;

  // The path: a polyline through the points (straight segments) in the plane of `normal` at the
  // first point's elevation, never in a database; `referenceDirection` and `normal` become the
  // row's. Replaces the path the row had. Asserts write.
  Acad::ErrorStatus setPathFromPoints(const AcGePoint3dArray& points, const AcGeVector3d& referenceDirection,
                                      const AcGeVector3d& normal);
  // The shape of bar `barIndex` in definition space: `points` (sized by the caller) becomes the
  // definition's vertex points, or those of the bar's variant when the definition is of
  // variable length and the variant list gives the bar one (none when that variant cannot be
  // had). The bars stand on a straight path unturned, so no bar's shape differs otherwise.
  // Without a definition the row's own is opened for read; its open status on failure, else 0.
  Acad::ErrorStatus barShapeAt(int barIndex, AcGePoint3dArray& points, const MoRcBarDefinition* definition) const;
  // The owned path; null when the row has none.
  const AcDbPolyline* path() const;
  // The distance along the path to the first bar and from the last bar to the path end; negative
  // values become 0. Asserts write.
  void setOffsets(double start, double end);
  double startOffset() const { return startOffset_; }
  double endOffset() const { return endOffset_; }
  // How the bars are placed, and the centre of a radial row. Asserts write.
  void setPlacement(Adesk::UInt8 kind, const AcGePoint3d& referencePoint);
  Adesk::UInt8 placementKind() const { return placementKind_; }
  AcGeVector3d rowNormal() const { return rowNormal_; }
  AcGeVector3d referenceDirection() const { return referenceDirection_; }

 protected:
  // ---- explode and stretch ----
  // One single placed bar per bar of the row (the placed bar's "a row's bar at a point"
  // constructor with that bar's placement), each posted to "*Model_Space" and listed by the
  // row's owner formwork cut, then telling the cut views of its formwork (notifyCutViews with
  // the null id) so that the views make its cuts; each is listed in `entities`, closed and
  // already in the drawing. A bar that cannot be placed or posted ends the explode with its
  // status, printed with the source file.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;

 private:
  // The path point and unit direction at a distance along the path.
  Acad::ErrorStatus stationAt(double distance, AcGePoint3d& point, AcGeVector3d& direction) const;

  AcGeDoubleArray subRows_;
  double startOffset_ = 0.0;
  double endOffset_ = 0.0;
  std::unique_ptr<AcDbPolyline> path_;
  AcGeVector3d rowNormal_ = AcGeVector3d::kZAxis;
  AcGeVector3d referenceDirection_ = AcGeVector3d::kXAxis;
  Adesk::UInt8 placementKind_ = kAlongPath;
  AcGePoint3d referencePoint_;
  AcArray<Adesk::Int32> positions_;
};
