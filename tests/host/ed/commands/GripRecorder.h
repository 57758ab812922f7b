// A line that records what the host does to it while grip editing and stretching: which
// object each call reached (a resident entity or a drag copy without an id, database or
// owner), how it was open, the indices and offset handed over, whether a draw was a drag
// frame, and the running command and selection. It can refuse the resident move and can close
// and reopen itself by id inside it, as entities that open other objects do.
#pragma once
#include <string>
#include <vector>

#include "db/entities/AcDbLine.h"

namespace grip_recording {

struct GripCall {
  std::string operation;  // "grips", "stretchPoints", "grip", "stretch", "draw", "deleted" (a copy)
  const void* object = nullptr;
  AcDbObjectId id;  // null on a drag copy
  bool inDatabase = false;
  bool owned = false;
  bool writeEnabled = false;
  AcDbIntArray indices;
  AcGeVector3d offset;
  AcGePoint3d endBefore;  // the end point when the call came
  bool dragging = false;  // draws only
  bool sameAfterReopen = true;
  std::wstring commandNames;
  int commandActive = 0;
  AcDbObjectIdArray selection;
};

class GripRecorder : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(GripRecorder);
  GripRecorder() = default;
  GripRecorder(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
  GripRecorder(const GripRecorder&) = delete;
  GripRecorder& operator=(const GripRecorder&) = delete;
  // Records "deleted" for an object without an id (a drag copy).
  ~GripRecorder() override;

  static std::vector<GripCall>& calls();
  // Resident entities whose move answers refusal().
  static AcDbObjectIdArray& refusing();
  static Acad::ErrorStatus& refusal();
  // When set, getStretchPoints answers eNotApplicable (the host then uses the grips).
  static bool& stretchThroughGrips();
  // When set, a resident entity closes itself and opens itself again by id for write before
  // it moves its points.
  static bool& reopensInMove();
  // Back to recording only.
  static void reset();
  static void registerClass();

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

 private:
  GripCall& record(const char* operation) const;
  // The resident move's own part: reopening and refusing; eOk to go on.
  Acad::ErrorStatus beforeMove(GripCall& call);
};

// The calls of one operation, on residents (resident true) or on drag copies, in order.
std::vector<GripCall> gripCallsOf(const std::string& operation, bool resident);

}  // namespace grip_recording
