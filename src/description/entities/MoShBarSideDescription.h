// MoShBarSideDescription: the description of a bar seen from the side in a cut view. Its bubble
// sits between the bar's two ends and two leaders run from the bubble outline to them, each with
// a corner: a leg from the bubble to the corner K = position + limit, then a leg along the common
// leader direction to the end F = K + direction * length. The bubble slides between the corners
// (setConstrainedPosition) while the leader ends stay on the bar; its label rows are stacked
// under the bubble. Rows, texts, links and settings are the bar description's; its leaders are
// its own drawing and do not use the leader nodes. Its own fields are filed in DWG only.
#pragma once
#include "common/filing/RecordAccess.h"
#include "description/entities/MoShBarDescription.h"

class MoShBarSideDescription : public MoShBarDescription {
 public:
  ACRX_DECLARE_MEMBERS(MoShBarSideDescription);
  // Registers the class (maintenance version 2); called when the application loads.
  static void rxInit();
  static AcRxObject* pseudoConstructor() { return new MoShBarSideDescription(); }

  // The class version of the DWG block; a newer one is kept as a proxy.
  static constexpr Adesk::Int16 kClassVersion = 2;

  // The bar description's default construction and zero vectors (leg lengths 0).
  MoShBarSideDescription();
  // The bubble at `insertion` (z kept); the corners at insertion + each limit; the leader
  // direction is the first leader vector made unit, and each leg length the length of its
  // leader vector (the second vector's direction is not used); then the current settings.
  MoShBarSideDescription(const AcGePoint3d& insertion, const AcGeVector3d& firstLimit,
                         const AcGeVector3d& firstLeader, const AcGeVector3d& secondLimit,
                         const AcGeVector3d& secondLeader);
  ~MoShBarSideDescription() override;

  // Not among the labels a cut lists for its erase notices.
  Kind annotationKind() const override { return Kind::kOther; }
  Kind labelFamily() const override { return Kind::kBarDescription; }

  // ---- the platform's protocol ----
  // The bar description's record, then Int16 23, Int16 2, the two limits, the leader
  // direction and the two leg lengths (a class version above 2 is kept as a proxy). The DXF
  // record holds the same block in the same order under its own subclass marker; a DXF record
  // of the bar description's data alone keeps the block's values.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // ---- the bar description's operations ----
  // The two leaders, each a three-point polyline from the bubble's circle (also for a
  // rectangle) over its corner to its end, on the leader layer when there is one; nothing for
  // a bubble radius of 0.
  void drawLeaders(AcGiWorldDraw* draw, int& marker) override;
  // The label rows stacked under the bubble, each centred on it; the first row's baseline one
  // text height below 1.1 bubble radii under the centre, each further row one of its heights
  // lower.
  int layoutLabelRows(const AcGePoint3d& centre, const AcGiTextStyle& labelStyle, AcDbObjectId object,
                      StoreGeomAndText& store, AcDbExtents& box, double leaderAngle, double textSize, bool final,
                      const wchar_t* secondLabelText) override;
  // 0 to 3 the bubble size grips (world axes), 4 the bubble centre; with label rows their
  // common centre and each row's centre; last the two leader ends.
  void gripPoints(AcGePoint3dArray& points) const override;

  // ---- own operations ----
  // Moves the bubble toward `point`, keeping the leader ends where they are. A move along the
  // limits that would bring the bubble within its radius of a corner, or past it, is stopped
  // there: only the movement along the leader direction remains. Always true.
  bool setConstrainedPosition(const AcGePoint3d& point);

  const AcGeVector3d& firstLimit() const { return firstLimit_; }
  const AcGeVector3d& secondLimit() const { return secondLimit_; }
  const AcGeVector3d& leaderDirection() const { return leaderDirection_; }
  double firstLeaderLength() const { return firstLeaderLength_; }
  double secondLeaderLength() const { return secondLeaderLength_; }
  // The corners and the leader ends.
  AcGePoint3d firstCorner() const { return position() + firstLimit_; }
  AcGePoint3d secondCorner() const { return position() + secondLimit_; }
  AcGePoint3d firstLeaderEnd() const { return firstCorner() + leaderDirection_ * firstLeaderLength_; }
  AcGePoint3d secondLeaderEnd() const { return secondCorner() + leaderDirection_ * secondLeaderLength_; }

 protected:
  // 0 to 3 resize the bubble, 4 slides it (setConstrainedPosition), 5 moves all label rows, 6
  // and on one label row each; the leader-end grips move nothing. The offset's z is dropped.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The bar description's transform; when it succeeds the limits and the leader direction are
  // transformed as vectors (the leg lengths stay).
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  AcGeVector3d firstLimit_;
  AcGeVector3d secondLimit_;
  AcGeVector3d leaderDirection_;
  double firstLeaderLength_ = 0.0;
  double secondLeaderLength_ = 0.0;
};
