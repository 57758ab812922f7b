// A line that records, for each protocol call the host makes, the running commands
// (CMDNAMES), the current selection and whether it was resident, so the command tests can
// check that the platform's protocol was called the way the platform calls it.
#pragma once
#include <string>
#include <vector>

#include "db/entities/AcDbLine.h"

struct ProbeCall {
  std::string operation;  // "transform", "erase", "unerase", "deepClone", "grip", "stretch", "explode", "list"
  std::wstring commandNames;
  AcDbObjectIdArray selection;
  bool resident = false;  // has an object id (drag copies have none)
};

class ProbeLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(ProbeLine);
  ProbeLine() = default;
  ProbeLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}

  static std::vector<ProbeCall>& calls();
  // When set, getStretchPoints answers eNotApplicable (the host then uses the grips).
  static bool& stretchThroughGrips();
  // When set, explode answers two lines along the probe: the first half already appended to the
  // probe's owner (resident, closed) and the second half new, without an id. Otherwise explode
  // answers eNotApplicable.
  static bool& explodeIntoHalves();
  // When set, erasing a probe erases this entity too (as a row erases its bars).
  static AcDbObjectId& erasesAlong();
  // When set, deep-cloning a probe also clones this entity into the same owner, primary as the
  // probe is (as a cut view clones its bar cuts).
  static AcDbObjectId& clonesAlong();
  // When set, the extents are answered as an empty box with eOk (as an entity with nothing to
  // measure yet may answer them).
  static bool& emptyExtents();
  static void registerClass();

 protected:
  // Prints "ProbeLine <handle>" on a line of its own.
  void subList() const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;

 private:
  void record(const char* operation) const;
};

// The calls of one operation, in order.
std::vector<ProbeCall> callsOf(const std::string& operation);
