// Jigs: an entity dragged by the user. drag() takes samples from the input queue ("~x,y"
// cursor positions, then a clicked point), asks the jig's sampler, updates and draws the
// entity with isDragging() true after each new sample, and ends on the click, a keyword,
// Enter or Esc. The entity stays non-resident until append().
#pragma once
#include <string>

#include "base/AcDbObjectId.h"
#include "ge/AcGePoint3d.h"

class AcDbEntity;

class AcEdJig {
 public:
  // What drag() and the acquire functions answer. Keyword k of the list answers k (1..30);
  // kNoChange comes from a sampler whose value did not change.
  enum DragStatus {
    kNormal = 0,
    kKW1 = 1,
    kKW2 = 2,
    kKW3 = 3,
    kKW4 = 4,
    kKW5 = 5,
    kKW30 = 30,
    kCancel = -1,  // Esc, or no input left
    kNull = -2,    // Enter, when null input is accepted
    kOther = -3,   // other text, when kAcceptOtherInputString is set (acedGetInput reads it)
    kNoChange = -6,
  };
  // setUserInputControls bits.
  enum UserInputControls {
    kGovernedByOrthoMode = 1,
    kNullResponseAccepted = 2,
    kDontEchoCancelForCtrlC = 4,
    kDontUpdateLastPoint = 8,
    kNoDwgLimitsChecking = 16,
    kNoZeroResponseAccepted = 32,
    kNoNegativeResponseAccepted = 64,
    kAccept3dCoordinates = 128,
    kAcceptMouseUpAsPoint = 256,
    kAnyBlankTerminatesInput = 512,
    kInitialBlankTerminatesInput = 1024,
    kAcceptOtherInputString = 2048,
  };
  enum CursorType {
    kCrosshair = 0,
    kRectCursor = 1,
    kRubberBand = 2,
    kNotRotated = 3,
    kTargetBox = 4,
    kRotatedCrosshair = 5,
    kCrosshairNoRotate = 6,
    kInvisible = 7,
    kEntitySelect = 8,
  };

  AcEdJig();
  virtual ~AcEdJig();
  AcEdJig(const AcEdJig&) = delete;
  AcEdJig& operator=(const AcEdJig&) = delete;

  DragStatus drag();
  virtual DragStatus sampler();
  virtual Adesk::Boolean update();
  virtual AcDbEntity* entity() const;

  // Appends entity() to the current space of the working database: the database owns it
  // from then on. The null id when there is no entity or no working database.
  AcDbObjectId append();

  void setDispPrompt(const ACHAR* prompt);
  const ACHAR* dispPrompt() const { return prompt_.c_str(); }
  void setKeywordList(const ACHAR* keywords);
  const ACHAR* keywordList() const { return keywords_.c_str(); }
  void setSpecialCursorType(CursorType type) { cursor_ = type; }
  CursorType specialCursorType() const { return cursor_; }
  void setUserInputControls(UserInputControls controls) { controls_ = controls; }
  UserInputControls userInputControls() const { return controls_; }

  // Called from sampler(): the next sample.
  DragStatus acquirePoint(AcGePoint3d& point);
  DragStatus acquirePoint(AcGePoint3d& point, const AcGePoint3d& basePoint);
  DragStatus acquireAngle(double& angle);
  DragStatus acquireAngle(double& angle, const AcGePoint3d& basePoint);
  DragStatus acquireDist(double& distance);
  DragStatus acquireDist(double& distance, const AcGePoint3d& basePoint);
  DragStatus acquireString(ACHAR (&text)[2049]);

 private:
  DragStatus acquire(const AcGePoint3d* basePoint, int kind, AcGePoint3d& point, double& value, std::wstring& text);

  std::wstring prompt_;
  std::wstring keywords_;
  CursorType cursor_ = kCrosshair;
  UserInputControls controls_ = UserInputControls(0);
  bool clicked_ = false;  // the last sample was a click (or typed), which ends the drag
};
