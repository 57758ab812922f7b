// MoRcCutViewJig: places a new cut view interactively. The user drags the view to its
// insertion point and turns it to its angle; when a title is wanted, the title is dragged to
// its position and turned as well, and the scale label and the element-name label are hung
// below it. At the end the view, its formwork-cut images and its labels are in model space.
// Run by MakeCutView (CutViewCreation.h) with the view built and its bar cuts made.
#pragma once
#include <memory>

#include "base/AcDbObjectId.h"
#include "base/AcadErrorStatus.h"
#include "ed/jig/AcEdJig.h"
#include "ge/AcGePoint3d.h"
#include "ge/AcGeVector3d.h"

class AcDbText;
class MoRcCutView;

class MoRcCutViewJig : public AcEdJig {
 public:
  // What is being dragged: the view's position and angle, then the title's.
  enum Stage { kViewPosition = 0, kViewAngle = 1, kTitlePosition = 2, kTitleAngle = 3 };

  // The view (not in a database, the caller's until it is appended): takes the scale of
  // CurrentCutViewParams, is placed at the origin turned by `baseAngle` without mirror, and the
  // jig takes the system of its reference formwork cut (the first listed, else its own); the
  // view is mirrored when that cut's Z axis points along the view direction.
  MoRcCutViewJig(MoRcCutView* view, double baseAngle);
  // Deletes a title still held (never appended) and clears CutViewJigTitle.
  ~MoRcCutViewJig() override;

  // Stage 0 a point, stage 1 an angle from the dragged point (Enter: LastCutViewAngle),
  // stage 2 the title's point, stage 3 its angle (Enter: LastCutViewTitleAngle); kNoChange when
  // the value did not change.
  DragStatus sampler() override;
  // Stages 0 and 1 place the view (and its pending images) at the point and angle; stage 2
  // moves the title, stage 3 turns it. Always true.
  Adesk::Boolean update() override;
  // The title from stage 2 on, the view before.
  AcDbEntity* entity() const override;

  // The whole placement (prompts 5471 to 5474; with `givenPoint` the view is not dragged). 0
  // when the view was appended (`outStatus` then 20092 when a title drag was cancelled and
  // the view stands without labels); 20092 when a view drag was cancelled or the view could
  // not be appended: nothing of the view is in the drawing then, and the caller disposes of it.
  Acad::ErrorStatus run(Acad::ErrorStatus& outStatus, const AcGePoint3d* givenPoint);
  // Makes the title to drag from CurrentCutViewParams: none without makeTitle or a title
  // prefix, none (message 5475) when the text style is missing; the view takes the title parts.
  bool makeTitle();
  // Applies CurrentCutViewParams again to the title being dragged (layer, width factor,
  // height, text, style); true without a title, false (message 5475) for a missing style.
  bool refreshTitle();

  Stage stage() const { return stage_; }
  bool mirrored() const { return mirrored_; }
  AcGeVector3d anchorOffset() const { return anchorOffset_; }
  double baseAngle() const { return baseAngle_; }
  // The view's id once it is appended (null before).
  AcDbObjectId viewId() const { return viewId_; }

 private:
  // Places the view at insertionPoint_ with angle_ + baseAngle_ and its pending images with it.
  void placeView();
  // Appends the scale label and the element-name label below the appended title.
  void hangLabelsBelow(const AcDbText& title);
  // Drags with the numbered prompt (formatted with an angle in degrees when given).
  DragStatus dragWithPrompt(int prompt, const double* angleDegrees);

  MoRcCutView* view_;
  AcDbObjectId viewId_;
  AcGePoint3d dragPoint_;
  AcGePoint3d insertionPoint_;
  double angle_ = 0.0;
  double baseAngle_;
  Stage stage_ = kViewPosition;
  bool mirrored_ = false;
  AcGePoint3d cutOrigin_;
  AcGeVector3d cutXAxis_, cutYAxis_, cutZAxis_;
  std::unique_ptr<AcDbText> title_;  // the jig's until it is appended
  AcGeVector3d anchorOffset_;
};

// The view angle of the last placement (radians); 0 at load.
double& LastCutViewAngle();
// The title angle of the last placement (radians); 0 at load.
double& LastCutViewTitleAngle();
// The title being dragged by the running jig, null when none (the jig owns it).
AcDbText*& CutViewJigTitle();
