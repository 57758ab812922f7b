// The grip edit that rings and springs of either family share: the moved construction points
// give a new ring diameter (a spring's also a new height), taken in place while at most one
// owner uses the definition, otherwise by a copy under the highest number of its family's
// list + 1 ("ITEMS" for a plain ring, "ITEMSYARD" for a member of a variable-length set); the
// length warnings 20093-20095 are asked on the way and a refusal puts everything back.
#pragma once
#include <cmath>
#include <functional>
#include <type_traits>

#include "base/AcadErrorStatus.h"
#include "common/status/Status.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertexArray.h"

namespace ring_grips {

// What the grip edits hand on: a ring's new diameter, a spring's new radius and total height.
using DiameterTaker = std::function<Acad::ErrorStatus(double diameter)>;
using SizeTaker = std::function<Acad::ErrorStatus(double radius, double height)>;

// A ring's grip edit by points: 3 for an empty list, 25 when every given point is the
// construction point of the same index (as far as both lists go), 3 for a single point;
// otherwise the distance of the first two goes to `take`.
Acad::ErrorStatus RingByPoints(const AcGePoint3dArray& points, const MoRcBarVertexArray& constructionPoints,
                               const DiameterTaker& take);
// A ring's grip edit by vertices: 3 for fewer than two; 25 when they have the construction
// points' shape or their diameter (the distance of the first two) is within 1e-10 of the
// construction points' or of `ringDiameter`; otherwise that diameter goes to `take`.
Acad::ErrorStatus RingByVertices(const MoRcBarVertexArray& newVertices, const MoRcBarVertexArray& constructionPoints,
                                 double ringDiameter, const DiameterTaker& take);
// A spring's grip edits: the radius is the distance of the first two points (vertices), the
// height that of the second and third; at least three are needed (3 otherwise). By points:
// 3 for none, 25 when none moved. By vertices: 25 for the construction points' shape or when
// both the radius and the height are within 1e-10 of theirs.
Acad::ErrorStatus SpringByPoints(const AcGePoint3dArray& points, const MoRcBarVertexArray& constructionPoints,
                                 const SizeTaker& take);
Acad::ErrorStatus SpringByVertices(const MoRcBarVertexArray& newVertices, const MoRcBarVertexArray& constructionPoints,
                                   const SizeTaker& take);

// What a change does to a ring of either family: `apply` sets the new values on the ring given
// (this one or its copy), `undo` puts this one's old values back, `makeCopy` makes the copy of
// this ring under a new item key (a member copy has no base link).
struct DiameterChange {
  std::function<void(MoRcBarDefinition&)> apply;
  std::function<void(MoRcBarDefinition&)> undo;
  std::function<MoRcBarDefinition*(const wchar_t*)> makeCopy;
};

// Mode -1: in place without the length check; 1: always a new definition; otherwise in place
// while at most one owner uses the ring. Answers 0, 110 with the new definition's id, 20092
// when a warning was refused, 30 when the change would generate too many vertices (undone),
// or the posting's or the number list's failure.
Acad::ErrorStatus RunDiameterChange(MoRcBarDefinition& ring, int mode, AcDbObjectId* idOut,
                                    AcGeMatrix3d* transformOut, const DiameterChange& change);

// The change of a ring's diameter (`Ring`: setRingDiameter, ringDiameter and the copy form
// under a new key); `restoreDiameter` puts the old diameter back as it was, whatever it is.
// 3 for a diameter that is not finite.
template <class Ring>
Acad::ErrorStatus ChangeRingDiameter(Ring& ring, int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
                                     double newDiameter,
                                     std::type_identity_t<void (*)(Ring&, double)> restoreDiameter) {
  if (!std::isfinite(newDiameter)) return Acad::eInvalidInput;
  const double oldDiameter = ring.ringDiameter();
  return RunDiameterChange(
      ring, mode, idOut, transformOut,
      {[newDiameter](MoRcBarDefinition& changed) { static_cast<Ring&>(changed).setRingDiameter(newDiameter); },
       [oldDiameter, restoreDiameter](MoRcBarDefinition& changed) {
         restoreDiameter(static_cast<Ring&>(changed), oldDiameter);
       },
       [&ring](const wchar_t* key) { return new Ring(ring, key); }});
}

// The change of a spring's size (`Spring` also has totalHeight, scalePartLengths, partLengths
// and setPartLength): the ring diameter 2 * radius (taken only when positive) and the part
// lengths scaled to the total height. 3 for a value that is not finite or when the part
// lengths add up to 0 (the scaling divides by their sum).
template <class Spring>
Acad::ErrorStatus ChangeSpringSize(Spring& spring, int mode, AcDbObjectId* idOut, AcGeMatrix3d* transformOut,
                                   double radius, double totalHeight,
                                   std::type_identity_t<void (*)(Spring&, double)> restoreDiameter) {
  if (!std::isfinite(radius) || !std::isfinite(totalHeight)) return Acad::eInvalidInput;
  if (spring.totalHeight() == 0.0) return Acad::eInvalidInput;
  const double oldDiameter = spring.ringDiameter();
  const AcGeDoubleArray oldLengths = spring.partLengths();
  return RunDiameterChange(
      spring, mode, idOut, transformOut,
      {[radius, totalHeight](MoRcBarDefinition& changed) {
         auto& resized = static_cast<Spring&>(changed);
         resized.setRingDiameter(2.0 * radius);
         resized.scalePartLengths(totalHeight);
       },
       [oldDiameter, oldLengths, restoreDiameter](MoRcBarDefinition& changed) {
         auto& restored = static_cast<Spring&>(changed);
         restoreDiameter(restored, oldDiameter);
         for (int i = 0; i < oldLengths.length(); ++i) restored.setPartLength(i, oldLengths[i]);
       },
       [&spring](const wchar_t* key) { return new Spring(spring, key); }});
}

}  // namespace ring_grips
