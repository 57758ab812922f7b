// MoShBarDescriptionJig: the descriptions it makes, the position and angle drags, and the
// append.
// The jig answers false (the null id, the description the caller's) when the append gives no id,
// and when a constructor's lists do not fit (no cuts for a plain description; points, ids and bar
// indices of different lengths or none) no description is made. Its prompts are shown as they are
// written. The row-description keyword without a current creator leaves the label rows as they are.
// A plain description's label row is added empty when the jig is given no first label.
#include "description/entities/MoShBarDescriptionJig.h"

#include <memory>

#include "common/errors/ResourceStrings.h"
#include "common/units/SettingsAccess.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/support/DescriptionSupport.h"
#include "description/support/RowDescJigLink.h"
#include "ed/AcEdOutput.h"
#include "interfaces/settings/FQDataBarDraw.h"

namespace {

// A leader from `point` to bar `barIndex` of `object`.
std::unique_ptr<MoShRefLine> NewLeader(const AcGePoint3d& point, AcDbObjectId object, Adesk::Int32 barIndex) {
  // The caller owns the leader until it moves it into a node. It starts with a single point, and
  // the bar is recorded as an object id plus an index within that object.
  auto leader = std::make_unique<MoShRefLine>();
  static_cast<void>(leader->appendPoint(point));
  leader->setObjectId(object);
  leader->setIndex(barIndex);
  return leader;
}

}  // namespace

// ---- construction ----

MoShBarDescriptionJig::MoShBarDescriptionJig(const AcDbObjectIdArray& described, MoShBarDescription*& description,
                                             const wchar_t* label1, const wchar_t* label2, bool* dialogOpen)
    : dialogOpen_(dialogOpen), keywordCallback_(&CallOnModelessMaskButton) {
  // Cleared before the list is tested, so an empty list hands the caller null and not whatever the
  // pointer held.
  description = nullptr;
  if (described.isEmpty()) return;
  auto* plain = new MoShBarDescriptionPlain();
  plain->addLabelRow(label1 != nullptr ? label1 : L"");
  // Unlike the first label, the second makes a row only when it has text: a null first label with
  // an empty second gives one empty row, "A" with "B" gives two rows.
  if (label2 != nullptr && *label2 != L'\0') plain->addLabelRow(label2);
  // The first described object doubles as the main object, which is why the list must not be empty
  // here.
  plain->setMainObjectId(described.first());
  plain->setDescribedIds(described);
  description_ = plain;
  // The caller and the jig now hold the same object. Nothing is copied, so what the drag does to
  // it shows through the caller's pointer too.
  description = plain;
}

// Both points start at the insertion, so a first sample that has not left it counts as no change
// in sampler.
MoShBarDescriptionJig::MoShBarDescriptionJig(const AcGePoint3d& insertion, const AcGeVector3d& firstLimit,
                                             const AcGeVector3d& firstLeader, const AcGeVector3d& secondLimit,
                                             const AcGeVector3d& secondLeader, const wchar_t* mask1,
                                             const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2,
                                             AcDbObjectId object, bool* dialogOpen)
    : currentPoint_(insertion),
      startPoint_(insertion),
      dialogOpen_(dialogOpen),
      keywordCallback_(&CallOnModelessMaskButton) {
  description_ = new MoShBarSideDescription(insertion, firstLimit, firstLeader, secondLimit, secondLeader);
  addRows(mask1, mask2, label1, label2);
  description_->setMainObjectId(object);
}

// Takes a description the caller has already filled: no rows, main object or leaders are added
// here. A null one is accepted, and runDrag then returns false at once.
MoShBarDescriptionJig::MoShBarDescriptionJig(MoShBarDescription* description, const AcGePoint3d& point)
    : description_(description),
      currentPoint_(point),
      startPoint_(point),
      keywordCallback_(&CallOnModelessMaskButton) {}

// The description has no insertion point of its own yet; the drag supplies it. The text angle
// given here holds only until the first position update, which sets one of runDrag's two angles.
MoShBarDescriptionJig::MoShBarDescriptionJig(double textAngle, const wchar_t* mask1, const wchar_t* mask2,
                                             const wchar_t* label1, const wchar_t* label2, AcDbObjectId object,
                                             bool* dialogOpen, bool arc)
    : dialogOpen_(dialogOpen), keywordCallback_(&CallOnModelessMaskButton) {
  if (arc) {
    auto* arcDescription = new MoShBarArcDescription();
    arcDescription->arcSideFromSettings();
    description_ = arcDescription;
  } else {
    description_ = new MoShBarDescription();
  }
  description_->setMainObjectId(object);
  description_->setTextAngle(textAngle);
  addRows(mask1, mask2, label1, label2);
  // A provisional place: update moves the description to the current point.
  description_->setPosition(AcGePoint3d::kOrigin);
}

// The constraint direction, the second leader end and the dialog flag are kept as pointers and
// read again during the drag, so the caller's variables must outlive it. The description gets one
// node with one leader, from the point to bar 0 of the object.
MoShBarDescriptionJig::MoShBarDescriptionJig(const AcGePoint3d& point, const wchar_t* mask1, const wchar_t* mask2,
                                             const wchar_t* label1, const wchar_t* label2, AcDbObjectId object,
                                             bool* dialogOpen, const AcGeVector3d* constraintDirection,
                                             const AcGePoint3d* secondLeaderEnd)
    : currentPoint_(point),
      startPoint_(point),
      dialogOpen_(dialogOpen),
      constraintDirection_(constraintDirection),
      secondLeaderEnd_(secondLeaderEnd),
      keywordCallback_(&CallOnModelessMaskButton) {
  description_ = new MoShBarDescription();
  description_->setMainObjectId(object);
  description_->setStateFlag(true);
  addRows(mask1, mask2, label1, label2);
  auto node = std::make_unique<MoShRefLineNode>();
  node->appendLeader(NewLeader(point, object, 0));
  description_->appendNode(std::move(node));
  description_->setPosition(point);
}

MoShBarDescriptionJig::MoShBarDescriptionJig(const AcGePoint3dArray& points, const wchar_t* mask1,
                                             const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2,
                                             const AcDbObjectIdArray& ids, const AcArray<Adesk::Int32>& barIndices,
                                             bool* dialogOpen)
    : dialogOpen_(dialogOpen), keywordCallback_(&CallOnModelessMaskButton) {
  // The three lists are read in parallel, entry i of each describing one leader, so the lengths
  // must match before anything is indexed: 3 points with 3 ids and 2 bar indices make nothing.
  if (points.isEmpty() || ids.length() != points.length() || barIndices.length() != points.length()) return;
  currentPoint_ = points.first();
  startPoint_ = points.first();
  description_ = new MoShBarDescription();
  description_->setMainObjectId(ids.first());
  description_->setStateFlag(true);
  addRows(mask1, mask2, label1, label2);
  auto node = std::make_unique<MoShRefLineNode>();
  // All leaders go into one node. Each keeps its own object and bar index, although the
  // description's main object is the first id alone.
  for (int i = 0; i < points.length(); ++i) node->appendLeader(NewLeader(points[i], ids[i], barIndices[i]));
  description_->appendNode(std::move(node));
  description_->setPosition(points.first());
}

// The start point is initialised from currentPoint_, and members are initialised in the order the
// class declares them, so currentPoint_ has to stay declared before startPoint_. A given start
// point replaces the line's own point for the drag only; the line is still built at the latter.
MoShBarDescriptionJig::MoShBarDescriptionJig(const AcGePoint3d& point, const AcGeVector3d& distanceVector,
                                             const AcGeVector3d& lineVector, const wchar_t* mask1,
                                             const wchar_t* mask2, const wchar_t* label1, const wchar_t* label2,
                                             AcDbObjectId object, bool* dialogOpen, bool showDistance,
                                             const AcGePoint3d* startPoint, const AcGeVector3d* constraintDirection)
    : currentPoint_(startPoint != nullptr ? *startPoint : point),
      startPoint_(currentPoint_),
      dialogOpen_(dialogOpen),
      constraintDirection_(constraintDirection),
      keywordCallback_(&CallOnModelessMaskButton) {
  // The line stands off the run by the distance vector's length, in its direction.
  const AcGeVector3d offsetDirection = distanceVector.isZeroLength() ? AcGeVector3d() : distanceVector.normal();
  // Direction and distance are passed apart: a distance vector of (0, 300, 0) becomes direction
  // (0, 1, 0) and distance 300. A zero vector has no direction to normalise and goes in as a zero
  // direction with distance 0.
  description_ = new MoShBarLineDescription(point, lineVector, offsetDirection, distanceVector.length(),
                                            AcGeVector3d(), showDistance);
  addRows(mask1, mask2, label1, label2);
  description_->setMainObjectId(object);
}

// The description is not deleted here. After a successful append it belongs to the drawing;
// otherwise whoever took it through entity() or the constructor's reference still has to dispose
// of it.
MoShBarDescriptionJig::~MoShBarDescriptionJig() = default;

// Null means no row, while an empty string is still passed on as a row. With masks "3" and null
// and labels "" and null, one mask row and one empty label row are asked for. The description must
// exist before this is called.
void MoShBarDescriptionJig::addRows(const wchar_t* mask1, const wchar_t* mask2, const wchar_t* label1,
                                    const wchar_t* label2) {
  for (const wchar_t* mask : {mask1, mask2}) {
    if (mask != nullptr) description_->addMaskRow(mask);
  }
  for (const wchar_t* label : {label1, label2}) {
    if (label != nullptr) description_->addLabelRow(label);
  }
}

// ---- setters ----

void MoShBarDescriptionJig::setPrompts(const wchar_t* prompt, const wchar_t*) { prompt_ = prompt; }

void MoShBarDescriptionJig::setClosedDialogPrompt(const wchar_t* prompt) { closedDialogPrompt_ = prompt; }

void MoShBarDescriptionJig::setKeywordList(const wchar_t* keywords) { keywordList_ = keywords; }

// The constructors install CallOnModelessMaskButton. Null switches the keyword's action off, since
// onDialogKeyword then returns without doing anything.
void MoShBarDescriptionJig::setKeywordCallback(KeywordCallback callback) { keywordCallback_ = callback; }

// The test for null is needed because a constructor whose lists do not fit leaves no description.
// While an ordinary description is being placed, update calls this at each move and replaces an
// angle set earlier.
void MoShBarDescriptionJig::setTextAngle(double angle) {
  if (description_ != nullptr) description_->setTextAngle(angle);
}

void MoShBarDescriptionJig::setXrecordValues(Adesk::Int32 first, Adesk::Int32 last) {
  if (description_ != nullptr) description_->setXrecordValues(first, last);
}

// Null when the constructor made no description.
AcDbEntity* MoShBarDescriptionJig::entity() const { return description_; }

// ---- the platform's operations ----

AcEdJig::DragStatus MoShBarDescriptionJig::sampler() {
  // One sampler serves both drags, and anglePhase_ chooses between them. The angle is measured
  // from currentPoint_, which the position drag left at the picked place and which this branch
  // does not move.
  if (anglePhase_) {
    setSpecialCursorType(kInvisible);
    setUserInputControls(kPointInputControls);
    double angle = 0.0;
    const DragStatus status = acquireAngle(angle, currentPoint_);
    if (status == kNormal && angle == acquiredAngle_) return kNoChange;
    if (status == kNormal) acquiredAngle_ = angle;
    return status;
  }
  // The prompts are shown as the caller wrote them.
  const bool dialogShown = dialogOpen_ == nullptr || *dialogOpen_;
  setSpecialCursorType(kCrosshair);
  AcGePoint3d point;
  const DragStatus status = acquireDialogPoint(dialogShown, prompt_, closedDialogPrompt_, keywordList_, point);
  if (constraintDirection_ != nullptr && !constraintDirection_->isZeroLength()) {
    const AcGeVector3d& direction = *constraintDirection_;
    const AcGeVector3d moved = point - currentPoint_;
    // Projects the cursor onto the line through the current point. From (0, 0, 0) with direction
    // (2, 0, 0), a cursor at (3, 4, 0) gives 6 / 4 = 1.5 and so (3, 0, 0). Dividing by the squared
    // length lets the direction have any length but zero, which the test above keeps out.
    point = currentPoint_ + direction * (moved.dotProduct(direction) / direction.lengthSqrd());
  }
  // Compared after the projection, so a cursor moving square to the constraint causes no redraw.
  // The point is stored only on a normal status, so a cancelled or keyword sample leaves the last
  // good place.
  if (status == kNormal && point == currentPoint_) return kNoChange;
  if (status == kNormal) currentPoint_ = point;
  return status;
}

Adesk::Boolean MoShBarDescriptionJig::update() {
  // A jig without a description has nothing to move, and this keeps the casts below from being
  // reached with null.
  if (description_ == nullptr) return Adesk::kTrue;
  if (anglePhase_) {
    description_->setTextAngle(acquiredAngle_);
    return Adesk::kTrue;
  }
  // A side or a line description follows the cursor its own way and keeps its text angle.
  if (auto* side = MoShBarSideDescription::cast(description_)) {
    static_cast<void>(side->setConstrainedPosition(currentPoint_));
    return Adesk::kTrue;
  }
  if (auto* line = MoShBarLineDescription::cast(description_)) {
    static_cast<void>(line->placeLine(currentPoint_));
    return Adesk::kTrue;
  }
  // The setting is read at each update, so a change made during the drag shows at the next move.
  // Choice 0, or no settings record, takes the first angle; any other choice takes the second.
  const FQDataBarDraw* barDraw = CurrentDataBarDraw();
  const bool firstAngle = barDraw == nullptr || barDraw->textDirectionChoice == 0;
  setTextAngle(firstAngle ? textAngle0_ : textAngle1_);
  description_->setPosition(currentPoint_);
  if (secondLeaderEnd_ != nullptr) {
    // The leader ends at whichever candidate is nearer the cursor. With the start at (0, 0, 0) and
    // the second end at (10, 0, 0), a cursor at (8, 0, 0) is 2 from the second and 8 from the
    // start, so the second is used; a tie stays with the start.
    const bool second = secondLeaderEnd_->distanceTo(currentPoint_) < startPoint_.distanceTo(currentPoint_);
    description_->setLastLeaderEnd(second ? *secondLeaderEnd_ : startPoint_);
  }
  return Adesk::kTrue;
}

// ---- the drag ----

void MoShBarDescriptionJig::reloadRowMasks() {
  RowDescJigLink* creator = CurrentRowDescJigLink();
  if (creator == nullptr) return;
  // The defaults are loaded first because the buffers fetched next are the creator's own.
  creator->loadDefaultMasks();
  wchar_t* first = nullptr;
  wchar_t* second = nullptr;
  creator->maskBuffers(first, second);
  // An empty second buffer is passed as null, so that it counts as no second row.
  description_->setLabelRows(first, second != nullptr && *second != L'\0' ? second : nullptr);
}

void MoShBarDescriptionJig::beforeDrag() {
  setSpecialCursorType(kCrosshair);
  setUserInputControls(kPointInputControls);
}

void MoShBarDescriptionJig::onDialogKeyword() {
  if (keywordCallback_ == nullptr) return;
  keywordCallback_();
  // The callback is recognised by its address. Only the row-description one changes the label
  // rows, and they are reloaded after it has returned.
  if (keywordCallback_ == &CallOnRowDescParams) reloadRowMasks();
}

bool MoShBarDescriptionJig::dragPosition() {
  // Reset because an earlier run may have ended in the angle phase, and sampler would then ask for
  // an angle instead of a point.
  anglePhase_ = false;
  // Enter and the other keywords drag again; anything else but a pick ends the placement.
  return dragThroughKeyword(OtherInput::kDragsOn) == kNormal;
}

// Places the description, optionally turns it, then appends it. Layers and both text angles are
// set before the first drag because update and the drawing of each sample depend on them. Any end
// before the append returns false with a null id.
bool MoShBarDescriptionJig::runDrag(AcDbObjectId& id, const AcDbObjectId* bubbleLayer,
                                    const AcDbObjectId* leaderLayer, const AcDbObjectId* maskTextLayer,
                                    const AcDbObjectId* labelTextLayer, const AcDbObjectId* lineLayer,
                                    bool snapLeaders, bool dragAngle, Adesk::Int32 color1, Adesk::Int32 color2,
                                    Adesk::Int32 color3, Adesk::Int32 color4, double textAngle0, double textAngle1) {
  id = AcDbObjectId::kNull;
  if (description_ == nullptr) return false;
  textAngle0_ = textAngle0;
  textAngle1_ = textAngle1;
  // Set on every run, in place of a list given earlier through setKeywordList.
  keywordList_ = kDialogKeyword;
  if (auto* line = MoShBarLineDescription::cast(description_)) {
    // Only a line description takes the line layer and the four colours; for the others these
    // arguments go unused.
    line->setLayersWithLineLayer(bubbleLayer, leaderLayer, maskTextLayer, labelTextLayer, lineLayer);
    line->setLineStyle(color1, color2, color3, color4);
  } else {
    description_->setLayers(bubbleLayer, leaderLayer, maskTextLayer, labelTextLayer);
  }
  if (!dragPosition()) return false;
  if (dragAngle) {
    anglePhase_ = true;
    // Sampler compares each new angle with this one, so a value left from an earlier run must not
    // remain.
    acquiredAngle_ = 0.0;
    acutPrintf(L"\n");
    const wchar_t* prompt = LoadResourceString(kAnglePromptString, kResourceReload);
    setDispPrompt(prompt != nullptr ? prompt : L"");
    setSpecialCursorType(kInvisible);
    setUserInputControls(kPointInputControls);
    const DragStatus status = drag();
    // Enter accepts angle 0 and the run goes on to the append. Any other end but a pick gives up
    // the whole run, even though the position was already picked.
    if (status == kNull) {
      description_->setTextAngle(0.0);
      acquiredAngle_ = 0.0;
    } else if (status != kNormal) {
      return false;
    }
  }
  // Left until both drags are over, because each position update may still move the description
  // and its last leader end.
  if (snapLeaders) description_->snapLeadersToBars();
  // The drawing owns the description from a successful append on; without one it stays the
  // caller's.
  id = append();
  return !id.isNull();
}
