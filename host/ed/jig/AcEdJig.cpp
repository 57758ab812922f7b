// The jig's drag loop and its acquire functions over the input queue. A cursor sample
// ("~x,y") lets the sampler update the entity, which is then drawn as a drag frame; a click
// or typed value is the last sample; a keyword, Enter (when accepted) or Esc end the drag.
#include "ed/jig/AcEdJig.h"

#include <cmath>
#include <cwchar>
#include <numbers>

#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "ed/AcEdOutput.h"
#include "ed/input/AcEdInput.h"
#include "ed/input/detail/InputState.h"
#include "ed/input/detail/Keywords.h"
#include "ed/jig/detail/DragFrames.h"

namespace input = cadhost::ed::input;
namespace inputDetail = cadhost::ed::input::detail;

namespace {
// What acquire is asked for. It decides whether typed text may be a number or a string, and
// whether a point also gives an angle or a distance.
enum AcquireKind { kPointSample, kAngleSample, kDistanceSample, kStringSample };

// How many items the sampler took during the current drag; -1 outside a drag.
int gSamplesTaken = -1;
}  // namespace

AcEdJig::AcEdJig() = default;
AcEdJig::~AcEdJig() = default;

// A jig that does not override this ends its drag in the first round, with no frame drawn.
AcEdJig::DragStatus AcEdJig::sampler() { return kCancel; }
Adesk::Boolean AcEdJig::update() { return Adesk::kTrue; }
AcDbEntity* AcEdJig::entity() const { return nullptr; }

void AcEdJig::setDispPrompt(const ACHAR* prompt) { prompt_ = prompt != nullptr ? prompt : L""; }
void AcEdJig::setKeywordList(const ACHAR* keywords) { keywords_ = keywords != nullptr ? keywords : L""; }

// Each round calls the sampler, which is expected to call one of the acquire functions; these
// report back through clicked_ and gSamplesTaken. Only kNormal updates the entity and draws a
// frame, kNoChange skips the drawing, and any other status ends the drag and is returned as it is.
AcEdJig::DragStatus AcEdJig::drag() {
  cadhost::ed::jig::DragRecord record;
  record.cursorType = cursor_;
  record.userInputControls = controls_;
  // Kept and put back at the end, so that a drag started inside another one, or after none (-1),
  // leaves the outer count as it was.
  const int outerSamples = gSamplesTaken;
  gSamplesTaken = 0;
  DragStatus result = kCancel;
  for (;;) {
    // Cleared every round, since a click left over from the round before would end the drag too
    // early.
    clicked_ = false;
    const int before = gSamplesTaken;
    const DragStatus status = sampler();
    const bool tookInput = gSamplesTaken != before;
    if (status == kNormal) {
      update();
      record.lastFrame = cadhost::ed::jig::detail::drawFrame(std::vector<const AcDbEntity*>{entity()});
      ++record.frames;
    } else if (status != kNoChange) {
      result = status;
      break;
    }
    // A click ends the drag; so does a sampler that took nothing (it would never end).
    if (clicked_ || !tookInput) {
      result = kNormal;
      break;
    }
  }
  record.samples = gSamplesTaken;
  record.status = result;
  gSamplesTaken = outerSamples;
  cadhost::ed::jig::detail::addDragRecord(std::move(record));
  return result;
}

// Takes items until one answers the request, is refused for good or cancels. point, value and text
// are written only when kNormal is returned, and which of them depends on kind; clicked_ tells
// drag whether the answer was the last sample.
AcEdJig::DragStatus AcEdJig::acquire(const AcGePoint3d* basePoint, int kind, AcGePoint3d& point, double& value,
                                     std::wstring& text) {
  using Kind = input::InputItem::Kind;
  const inputDetail::KeywordList keywords = inputDetail::parseKeywords(keywords_);
  for (;;) {
    const inputDetail::Taken taken = inputDetail::takeItem(prompt_);
    // Counts every take, including one that brought no item and items refused later. Outside a
    // drag the count stays at -1.
    if (gSamplesTaken >= 0) ++gSamplesTaken;
    if (taken.status != inputDetail::TakeStatus::kItem) return kCancel;
    const input::InputItem& item = taken.item;
    switch (item.kind) {
      case Kind::kUi:  // taken by the toolkit before a sample; never handed out
        continue;
      case Kind::kEscape:
        if ((controls_ & kDontEchoCancelForCtrlC) == 0) acutPrintf(L"*Cancel*\n");
        return kCancel;
      case Kind::kEnter:
        if ((controls_ & kNullResponseAccepted) != 0) {
          // Enter answers the prompt: a sampler that takes it for a value ends the drag with it.
          clicked_ = true;
          return kNull;
        }
        // Enter is ignored when the jig does not accept it, and the next item is taken.
        continue;
      case Kind::kText: {
        // Keywords come before strings and numbers, so a text that matches a keyword is never
        // returned as a value.
        const int index = inputDetail::matchKeyword(keywords, item.text);
        // The first keyword gives status 1 and the thirtieth 30; a match past that is treated as
        // ordinary text.
        if (index >= 0 && index < 30) {
          // The keyword's global form is stored, not the text as typed.
          inputDetail::inputState().lastInput = keywords.global[static_cast<size_t>(index)];
          return static_cast<DragStatus>(index + 1);
        }
        if (kind == kStringSample) {
          text = item.text;
          // "TWO WORDS" becomes "TWO"; without a blank, find gives npos and substr keeps the whole
          // text.
          if ((controls_ & kAnyBlankTerminatesInput) != 0) text = text.substr(0, text.find(L' '));
          clicked_ = true;
          return kNormal;
        }
        if (kind != kPointSample) {
          if (const std::optional<double> number = inputDetail::parseNumber(item.text)) {
            // Only angles go through typedAngle, which may reject the number; a distance is taken
            // as typed.
            const std::optional<double> typed = kind == kAngleSample ? inputDetail::typedAngle(*number) : number;
            if (!typed) {
              // refuse decides what follows: true gives up with kCancel, false lets the loop take
              // another item.
              if (inputDetail::refuse(item, L"Invalid angle.")) return kCancel;
              continue;
            }
            value = *typed;
            clicked_ = true;
            return kNormal;
          }
        }
        // Comes after keywords and numbers, so only text that is neither is handed back as kOther,
        // to be read from lastInput.
        if ((controls_ & kAcceptOtherInputString) != 0) {
          inputDetail::inputState().lastInput = item.text;
          return kOther;
        }
        if (inputDetail::refuse(item, L"Invalid input.")) return kCancel;
        continue;
      }
      case Kind::kPoint:
      case Kind::kPick: {
        if (kind == kStringSample) {
          text = inputDetail::describeItem(item);
          clicked_ = true;
          return kNormal;
        }
        AcGePoint3d sampled = item.kind == Kind::kPoint ? inputDetail::absolutePoint(item, basePoint) : item.point;
        // Unless 3D input is allowed, a point given without Z takes the base point's height, or 0
        // when there is no base. A Z that was given is kept.
        if ((controls_ & kAccept3dCoordinates) == 0 && !item.hasZ) sampled.z = basePoint != nullptr ? basePoint->z : 0.0;
        // Everything but a cursor motion counts as a click: a typed point and an entity pick both
        // end the drag.
        const bool click = !(item.kind == Kind::kPoint && item.motion);
        const bool updatesLastPoint = click && (controls_ & kDontUpdateLastPoint) == 0;
        const AcGePoint3d from =
            basePoint != nullptr ? *basePoint : updatesLastPoint ? sampled : inputDetail::inputState().lastPoint;
        double measured = 0.0;
        if (kind == kAngleSample) {
          measured = std::atan2(sampled.y - from.y, sampled.x - from.x);
          // atan2 answers from -pi to pi, and negative angles are moved up a full turn: straight
          // down is -pi/2 and becomes 3pi/2. Z plays no part, while the distance below includes
          // it.
          if (measured < 0.0) measured += 2.0 * std::numbers::pi;
        } else if (kind == kDistanceSample) {
          measured = sampled.distanceTo(from);
        }
        // A sample that is no finite number is refused as a typed one is, before the sampler
        // hands it to the dragged entity.
        if (!inputDetail::isFinitePoint(sampled) || !std::isfinite(measured)) {
          if (inputDetail::refuse(item, kind == kAngleSample      ? L"Invalid angle."
                                        : kind == kDistanceSample ? L"Invalid distance."
                                                                  : L"Invalid point.")) {
            return kCancel;
          }
          continue;
        }
        point = sampled;
        if (kind != kPointSample) value = measured;
        // A cursor motion leaves this false, so drag draws the frame and asks for another sample.
        clicked_ = click;
        // Done only after the sample was accepted, so a refused point never becomes the last
        // point.
        if (updatesLastPoint) inputDetail::inputState().lastPoint = point;
        return kNormal;
      }
    }
  }
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
  double unusedValue = 0.0;
  std::wstring unusedText;
  return acquire(nullptr, kPointSample, point, unusedValue, unusedText);
}

// The base point serves to resolve the item's coordinates and supplies the height of a point
// without Z.
AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint) {
  double unusedValue = 0.0;
  std::wstring unusedText;
  return acquire(&basePoint, kPointSample, point, unusedValue, unusedText);
}

// The angle is in radians. While the cursor moves it is measured from the stored last point, as
// there is no base.
AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle) {
  AcGePoint3d unusedPoint;
  std::wstring unusedText;
  return acquire(nullptr, kAngleSample, unusedPoint, angle, unusedText);
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& basePoint) {
  AcGePoint3d unusedPoint;
  std::wstring unusedText;
  return acquire(&basePoint, kAngleSample, unusedPoint, angle, unusedText);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance) {
  AcGePoint3d unusedPoint;
  std::wstring unusedText;
  return acquire(nullptr, kDistanceSample, unusedPoint, distance, unusedText);
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& basePoint) {
  AcGePoint3d unusedPoint;
  std::wstring unusedText;
  return acquire(&basePoint, kDistanceSample, unusedPoint, distance, unusedText);
}

// The buffer holds 2048 characters and the terminator; longer text is cut. It is left untouched
// unless the status is kNormal, so callers must check that before reading it.
AcEdJig::DragStatus AcEdJig::acquireString(ACHAR (&text)[2049]) {
  AcGePoint3d unusedPoint;
  double unusedValue = 0.0;
  std::wstring value;
  const DragStatus status = acquire(nullptr, kStringSample, unusedPoint, unusedValue, value);
  if (status == kNormal) {
    const size_t n = std::min<size_t>(value.size(), 2048);
    std::wmemcpy(text, value.c_str(), n);
    text[n] = L'\0';
  }
  return status;
}

// Adds the dragged entity to the working database's current space. A null id means nothing was
// added and the entity still belongs to the jig.
AcDbObjectId AcEdJig::append() {
  AcDbEntity* dragged = entity();
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (dragged == nullptr || database == nullptr) return AcDbObjectId();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbObjectId id;
  const Acad::ErrorStatus es = space->appendAcDbEntity(id, dragged);
  // Closed before the result is looked at, so the space is released on failure too.
  space->close();
  if (es != Acad::eOk) return AcDbObjectId();
  // After the append the entity belongs to the database and is still open; closing it lets others
  // open it by its id. The jig must not delete it from here on.
  dragged->close();
  return id;
}
