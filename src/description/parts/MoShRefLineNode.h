// MoShRefLineNode: the leaders that start from one point of a description, in drawing order.
// The node owns its leaders and never holds an empty entry.
#pragma once
#include <cstdint>
#include <memory>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/filing/RecordAccess.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "description/parts/LeaderOrigin.h"
#include "description/parts/LeaderOwner.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/OwnedList.h"
#include "ge/AcGeMatrix3d.h"

class AcGiWorldDraw;

class MoShRefLineNode {
 public:
  static constexpr const wchar_t* kDxfSubclass = L"MoShRefLineNode";

  MoShRefLineNode() = default;
  MoShRefLineNode(const MoShRefLineNode&) = delete;
  MoShRefLineNode& operator=(const MoShRefLineNode&) = delete;
  virtual ~MoShRefLineNode() = default;

  // Appends and takes the leader; a null leader is not appended.
  void appendLeader(std::unique_ptr<MoShRefLine> leader);
  int leaderCount() const { return leaders_.length(); }
  // Leader i; i must be below leaderCount().
  MoShRefLine& leaderAt(int i) const { return *leaders_.at(i); }
  // Leader 0, null when the node has none.
  MoShRefLine* firstLeader() const { return leaders_.isEmpty() ? nullptr : leaders_.at(0); }
  bool isEmpty() const { return leaders_.isEmpty(); }
  // Deletes leader i and closes the gap; false when i is not below leaderCount().
  bool removeLeaderAt(int i);
  // Deletes every leader.
  void clear() { leaders_.clear(); }

  // Appends the first point of every leader that has points, in order.
  void endPoints(AcArray<AcGePoint3d>& points) const;
  // Appends the object of every leader that `ids` does not hold yet.
  void collectObjectIds(AcDbObjectIdArray& ids) const;
  // Appends the bar index of every leader.
  void collectIndices(AcArray<Adesk::Int32>& indices) const;

  // Each leader's transformBy; answers eOk.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix, bool forced);

  // ---- drawing and snapping (LeaderDrawing.cpp, LeaderSnapping.cpp) ----
  // Draws each leader from where `origin` starts it, with the shared marker counter. What a
  // leader throws is reported with its number ("\nLine: %d") and thrown on.
  virtual void draw(AcGiWorldDraw* draw, Adesk::Int32 attachedKind, Adesk::Int32 freeKind, double markSize,
                    const LeaderOrigin& origin, int& marker);
  // Two points per leader that has points, for its grip: the first point, then its second point,
  // or for a one-point leader `start` when the owner's leaders start at base segments, else
  // where the line from the first point to the bubble centre meets the bubble.
  void leaderSegments(AcGePoint3dArray& list, const AcGePoint3d& start, const LeaderOwner& description) const;

  // ---- links (LeaderLinks.cpp) ----
  // The leaders less those whose bar cut's placed bar and end equal an earlier leader's of
  // this node; leaders without points or to other objects count as distinct.
  Adesk::Int32 distinctLeaderCount() const;

  // The node record: the number of leaders, then each leader's record, each read into a new
  // leader; one whose read fails is not added and ends the node with its answer. The readers
  // empty the node first. DXF: marker "MoShRefLineNode" (else eBadDxfSequence), the groups in
  // order as the leader's reader reads them.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  OwnedList<MoShRefLine> leaders_;
};
