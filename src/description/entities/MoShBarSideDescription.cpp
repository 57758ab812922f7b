// MoShBarSideDescription: registration, construction, the bubble sliding between its corners and
// the transform. The record is MoShBarSideDescriptionFiling.cpp; the leaders, the label rows
// and the grips are SideDescriptionDrawing.cpp.
#include "description/entities/MoShBarSideDescription.h"

#include "common/geometry/Finite.h"
#include "description/entities/DescriptionVectors.h"
#include "description/registration/DescriptionClassRegistration.h"

ACRX_DEFINE_MEMBERS(MoShBarSideDescription);

using rebar::description::Along;
using rebar::description::Projected;
using rebar::description::SignedLength;

void MoShBarSideDescription::rxInit() {
  rebar::description::RegisterConcreteClass(gpDesc, L"MoShBarSideDescription", L"MoShBarDescription", 2,
                                            &MoShBarSideDescription::pseudoConstructor);
}

MoShBarSideDescription::MoShBarSideDescription() = default;

// A vector or a length that is not finite is not taken (it stays zero).
MoShBarSideDescription::MoShBarSideDescription(const AcGePoint3d& insertion, const AcGeVector3d& firstLimit,
                                               const AcGeVector3d& firstLeader, const AcGeVector3d& secondLimit,
                                               const AcGeVector3d& secondLeader) {
  setInsertionPoint(insertion);
  if (IsFinite(firstLimit)) firstLimit_ = firstLimit;
  if (IsFinite(secondLimit)) secondLimit_ = secondLimit;
  if (IsFinite(firstLeader)) {
    leaderDirection_ = firstLeader.isZeroLength() ? AcGeVector3d() : firstLeader.normal();
    firstLeaderLength_ = firstLeader.length();
  }
  if (IsFinite(secondLeader)) secondLeaderLength_ = secondLeader.length();
  applyCurrentSettings();
}

MoShBarSideDescription::~MoShBarSideDescription() = default;

// With A and B the limits, V the leader direction and h the bubble's half width: the move's part
// along A (v) may not bring the bubble within h of the corner it heads for, nor past it; then
// only the movement along V remains. The corners and the leader ends (through their distances
// along V from the bubble) are then taken again from the new place.
bool MoShBarSideDescription::setConstrainedPosition(const AcGePoint3d& point) {
  if (!IsFinite(point)) return true;
  assertWriteEnabled();
  const AcGePoint3d old = position();
  const AcGeVector3d move = point - old;
  const AcGeVector3d v = Projected(move, firstLimit_);
  const AcGeVector3d towardFirst = firstLimit_ - v;
  const AcGeVector3d towardSecond = secondLimit_ - v;
  const double h = bubbleHalfWidth();
  bool stopped = false;
  if (Along(v, firstLimit_)) {
    stopped = !Along(towardFirst, firstLimit_) || towardFirst.length() <= h;
  } else if (Along(v, secondLimit_)) {
    stopped = !Along(towardSecond, secondLimit_) || towardSecond.length() <= h;
  }
  const AcGePoint3d target = stopped ? old + Projected(move, leaderDirection_) : point;

  const AcGePoint3d firstCornerBefore = old + firstLimit_;
  const AcGePoint3d secondCornerBefore = old + secondLimit_;
  const AcGePoint3d firstFoot = old + leaderDirection_ * firstLeaderLength_;
  const AcGePoint3d secondFoot = old + leaderDirection_ * secondLeaderLength_;
  setInsertionPoint(target);
  firstLimit_ = Projected(firstCornerBefore - target, firstLimit_);
  secondLimit_ = Projected(secondCornerBefore - target, secondLimit_);
  firstLeaderLength_ = SignedLength(Projected(firstFoot - target, leaderDirection_), leaderDirection_);
  secondLeaderLength_ = SignedLength(Projected(secondFoot - target, leaderDirection_), leaderDirection_);
  return true;
}

Acad::ErrorStatus MoShBarSideDescription::subTransformBy(const AcGeMatrix3d& transform) {
  const Acad::ErrorStatus status = MoShBarDescription::subTransformBy(transform);
  if (status != Acad::eOk) return status;
  firstLimit_.transformBy(transform);
  secondLimit_.transformBy(transform);
  leaderDirection_.transformBy(transform);
  return Acad::eOk;
}
