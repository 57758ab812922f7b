// SpatialGripEdit: what the grip editors of the spatial catalogue shapes share. A spatial bar
// shows its grips only in the views it is recognised in (SpatialGripTable); a drag moves points
// of its shape by the drag offset reduced to the directions that view allows:
// - oL, the offset without its component along the view, in definition space;
// - a rule moves listed points by oL⊥m (oL without its component along the rule's direction m)
//   and may let the insertion point follow by e⊥m, e starting as oL in the drawing;
// - a whole-move grip (the centre of a view) moves the bar by e, except during a stretch.
// Shapes with an arc (51, 54) keep the arc a half circle over its new chord (the arc fit).
#pragma once
#include <functional>
#include <vector>

#include "base/AcArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/placed/spatialgrips/SpatialGripTable.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

namespace spatial_grip_edit {

using spatial_grips::ViewCheck;

// A rule's direction m: point a - point b, or with c and d given (point a - point b) ×
// (point c - point d); taken from the points as they are when the rule is applied.
struct Direction {
  int a = 0;
  int b = 0;
  int c = -1;
  int d = -1;
};

// How the insertion point follows a rule: not at all; by e⊥m (e is replaced by it); by e as
// it stands.
enum class Follow { None, Across, ByOffset };

// One row of an editor's table: in `view`, a hot index among `indices` moves the points
// `moved` by oL⊥m. `arcFit` first puts the arc's middle (point 3) back over its new chord;
// `after` then corrects points with the list as it was before the move. `directionOf`, when
// given, makes m from the points instead of `m`.
struct Rule {
  ViewCheck view{};
  std::vector<int> indices{};
  Direction m{};
  std::vector<int> moved{};
  Follow follow = Follow::None;
  bool arcFit = false;
  std::function<void(AcGePoint3dArray& points, const AcGePoint3dArray& before)> after{};
  std::function<AcGeVector3d(const AcGePoint3dArray& points)> directionOf{};
};

// The grip of a view that moves the bar as a whole.
struct WholeMove {
  ViewCheck view{};
  int index = 0;
};

// x without its component along m (x itself for a zero m).
AcGeVector3d Across(const AcGeVector3d& x, const AcGeVector3d& m);

// `target` becomes the point where the line through `through` along `direction` meets the line
// through a and b; it stays where it is when the lines do not meet.
void MeetLines(AcGePoint3d& target, const AcGePoint3d& through, const AcGeVector3d& direction, const AcGePoint3d& a,
               const AcGePoint3d& b);

// The moves of shape 45's arc middle dragged to a new radius about the same centre: the arc's
// three samples (start, middle, end) before and after. `legsAtStart` is the move of the leg
// that holds `firstJoint` (points 0 and 1), `legsAtEnd` that of the other leg (points 3, 4).
// With the arc the other way round (`firstJoint` on its end sample) the two are swapped.
struct ArcMiddleMoves {
  AcGeVector3d legsAtStart;
  AcGeVector3d middle;
  AcGeVector3d legsAtEnd;
};
ArcMiddleMoves MoveArcMiddle(const AcGeCircArc3d& arc, const AcGePoint3d& firstJoint, double newRadius);

class SpatialGripEdit {
 public:
  // `points`: the shape's points in definition space and drawing units, edited in place.
  SpatialGripEdit(MoRcBarReference& bar, MoRcBarDefinition& definition, const AcGeVector3d& offset,
                  const AcGeVector3d& view, const AcGeMatrix3d& inverse, const AcGeMatrix3d& placement,
                  AcGePoint3dArray& points);

  // Every grip of the present view hot: the bar moves by the whole offset (its component along
  // the view too) and true is answered.
  bool movedAsAWhole(const AcDbIntArray& indices);
  // Whether the bar is seen in that view; the first of `order` it is seen in, or null.
  bool sees(const ViewCheck& check) const;
  const ViewCheck* firstSeen(const std::vector<ViewCheck>& order) const;

  // The offset across the view in definition space (oL), and the insertion-point offset e.
  const AcGeVector3d& localOffset() const { return localOffset_; }
  void setLocalOffset(const AcGeVector3d& offset) { localOffset_ = offset; }
  // The view taken into definition space.
  AcGeVector3d localView() const;
  AcGePoint3dArray& points() { return points_; }
  AcGeVector3d direction(const Direction& m) const;

  // e becomes e⊥m (m in definition space) and the new insertion point moves by it.
  void followAcross(const AcGeVector3d& m);
  // The new insertion point moves by e as it stands, or by a definition-space move.
  void followByOffset();
  void followBy(const AcGeVector3d& localMove);
  // A whole move: unless the bar is being stretched, the new insertion point moves by e and
  // is set (true: the editor answers 0 at once).
  bool moveWhole();

  // Points 2, 3, 4 carry a half circle: with point 2 (hot index 1) or point 4 (any other)
  // about to move by `move`, point 3 goes to the middle of the half circle over the new chord.
  void fitArc(int hotIndex, const AcGeVector3d& move);

  // Applies one row of a table.
  void apply(const Rule& rule, int hotIndex);
  // A table editor: the start views, the views in the order indices are tested, the rows and
  // the whole-move grips; then finish.
  Acad::ErrorStatus run(const std::vector<ViewCheck>& startOrder, const std::vector<ViewCheck>& indexOrder,
                        const std::vector<Rule>& rules, const std::vector<WholeMove>& wholeMoves,
                        const AcDbIntArray& indices, bool shared);

  // Rebases the points onto point 0, scales them back to definition units and runs the reshape
  // step; its status.
  Acad::ErrorStatus finish(bool shared);

 private:
  MoRcBarReference& bar_;
  MoRcBarDefinition& definition_;
  AcGeVector3d offset_;
  AcGeVector3d view_;
  AcGeMatrix3d inverse_;
  AcGeMatrix3d placement_;
  AcGePoint3dArray& points_;
  AcGeVector3d localOffset_;
  AcGeVector3d insertionOffset_;
  AcGePoint3d newInsertion_;
};

}  // namespace spatial_grip_edit
