// MoShRefLineNodeArray: the leader nodes of one description with the style of their end marks.
// Node 0 holds the leaders made with the description, node 1 those merged from another; an
// entry may be absent, and every operation over the nodes passes over absent entries. The
// array owns its nodes. Its style starts at 0 (no mark, size 0): the owning description sets
// it from the itemising settings.
#pragma once
#include <cstdint>
#include <memory>

#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/filing/RecordAccess.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "description/parts/LeaderOrigin.h"
#include "description/parts/LeaderOwner.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/OwnedList.h"
#include "ge/AcGeMatrix3d.h"

class AcDbObject;
class AcGiWorldDraw;
class MoRcBarCut;
class StoreGeomAndText;

class MoShRefLineNodeArray {
 public:
  static constexpr const wchar_t* kDxfSubclass = L"MoShRefLineNodeArray";
  // The end marks (0 none, 1 tick, 2 open arrow, 3 filled arrow, 4 circle, 5 dot).
  static constexpr Adesk::Int32 kLastMarkKind = 5;

  MoShRefLineNodeArray() = default;
  MoShRefLineNodeArray(const MoShRefLineNodeArray&) = delete;
  MoShRefLineNodeArray& operator=(const MoShRefLineNodeArray&) = delete;
  virtual ~MoShRefLineNodeArray() = default;

  // Entries, absent ones included.
  int nodeCount() const { return nodes_.length(); }
  // Entry i, null when absent; i must be below nodeCount().
  MoShRefLineNode* nodeAt(int i) const { return nodes_.at(i); }
  // Appends an entry (null: an absent one).
  void appendNode(std::unique_ptr<MoShRefLineNode> node);
  // Puts `node` (null: none) into entry i; the node there goes to `old` when given, else it is
  // deleted. False, nothing changed, when i is not below nodeCount().
  bool setNodeAt(int i, std::unique_ptr<MoShRefLineNode> node, std::unique_ptr<MoShRefLineNode>* old = nullptr);
  // Inserts an entry before entry i (i equal to nodeCount() appends); false above it.
  bool insertNodeAt(int i, std::unique_ptr<MoShRefLineNode> node);
  // Deletes node i and removes its entry; false when i is not below nodeCount().
  bool removeNodeAt(int i);
  // Deletes every node and empties the list.
  void clear() { nodes_.clear(); }

  // Appends `leader` to node i, making that node when the entry is absent; the leader is taken
  // only then. False, the leader left with the caller, when i is not below nodeCount().
  bool addLeaderToNode(int i, std::unique_ptr<MoShRefLine>& leader);
  // Leader j of node i; null when either index is out of range or the entry is absent.
  MoShRefLine* leaderAt(int i, int j) const;
  // Leaders over all nodes.
  int leaderCount() const;
  // The first leader of the first node that has one; null without leaders.
  MoShRefLine* firstLeader() const;
  // Its object; the null id without leaders.
  AcDbObjectId firstObjectId() const;
  // The first point of every leader that has points, node by node.
  void endPoints(AcArray<AcGePoint3d>& points) const;
  // Node by node, each node's distinct objects in the order of their first leader (an object
  // of leaders in both nodes comes twice).
  void objectIds(AcDbObjectIdArray& ids) const;
  // The bar index of every leader, node by node.
  void indices(AcArray<Adesk::Int32>& indices) const;

  // The end-mark style. The setters refuse a kind outside 0 to 5 and a size that is not finite
  // with eInvalidInput, nothing stored.
  bool separateMarks() const { return separateMarks_; }
  void setSeparateMarks(bool separate) { separateMarks_ = separate; }
  Adesk::Int32 markKind() const { return markKind_; }
  Acad::ErrorStatus setMarkKind(Adesk::Int32 kind);
  // The same for a description with end marks of its own (0 to lastKind).
  Acad::ErrorStatus setMarkKind(Adesk::Int32 kind, Adesk::Int32 lastKind);
  Adesk::Int32 freeMark() const { return freeMark_; }
  Acad::ErrorStatus setFreeMark(Adesk::Int32 kind);
  Adesk::Int32 attachedMark() const { return attachedMark_; }
  Acad::ErrorStatus setAttachedMark(Adesk::Int32 kind);
  double markSize() const { return markSize_; }
  Acad::ErrorStatus setMarkSize(double size);

  // The leaders do not widen a description's extents: adds nothing and answers eOk.
  Acad::ErrorStatus extents(AcDbExtents& extents) const;
  // Each node's transformBy; answers eOk.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& matrix, bool forced);

  // ---- drawing and snapping (LeaderDrawing.cpp, LeaderSnapping.cpp) ----
  // The end marks the nodes draw with: attachedMark and freeMark when the marks are separate,
  // else markKind for both.
  void nodeMarks(Adesk::Int32& attachedKind, Adesk::Int32& freeKind) const;
  // Where the leaders of node i start: the end of base segment i of the layout when the owner's
  // leaders start at base segments and the layout has that segment, else `bubble`.
  LeaderOrigin nodeOrigin(int i, const StoreGeomAndText& layout, bool baseLines, const LeaderOrigin& bubble) const;
  // Draws every present node: its base segment (when the layout has it) under the current
  // marker, then its leaders from nodeOrigin with nodeMarks and markSize. What a node throws is
  // shown in an alert box ("Node: %d\n") and drawing goes on with the next node.
  virtual void draw(AcGiWorldDraw* draw, const StoreGeomAndText& layout, bool baseLines, const AcGePoint3d& centre,
                    double radius, int& marker);
  // Each present node's leaderSegments from the end of its base segment (the origin when the
  // layout has none).
  void leaderSegments(AcGePoint3dArray& list, const StoreGeomAndText& layout, const LeaderOwner& description) const;
  // Leader i counted over the present nodes (node 0's first) gets `point` as its first point
  // and snaps its offset; false when there are not more than i leaders.
  bool setLeaderEnd(int i, const AcGePoint3d& point);
  // The last point of the last leader of the last present node becomes `point`; false when that
  // node has no leader or that leader no point.
  bool setLastLeaderEnd(const AcGePoint3d& point);

  // ---- links (LeaderLinks.cpp) ----
  // The leaders on the changed bar cut (open) follow it: each end moves to the point of its bar
  // nearest to where it was tied (relative) or stood; a leader whose bar is gone is deleted.
  void resnapToCut(MoRcBarCut* cut);
  // The ends of the leaders on the changed bar-row dimension (open) move onto the segment of
  // the run of positions first..last (BarRowDimensionLinks::runEndPoints).
  void fitToRowDimension(AcDbObject* dimension, Adesk::Int32 first, Adesk::Int32 last);
  // Erasing only: deletes the leaders to the object and erases `description` (the owning
  // description, open for write) when no leader is left.
  void removeLeadersTo(AcDbObjectId objectId, bool erasing, AcDbObject* description);
  // Tells the leaders' objects that `description` was erased or unerased, leader by leader:
  // only objects whose class is exactly the bar cut's, the bar row cut's or the bar-row
  // dimension's; a leader whose object does not open (a null id apart) ends the telling.
  // Answers eOk.
  Acad::ErrorStatus notifyErased(AcDbObject* description, bool erasing) const;
  // Lists the description with every distinct bar cut of the leaders (MoRcBarCut::
  // addDescriptionId); an object that does not open is tried again at its next leader.
  // Answers eOk.
  Acad::ErrorStatus registerWithCuts(AcDbObjectId descriptionId) const;
  // For every leader whose object is in `ids`: the bar cut forgets the description
  // (MoRcBarCut::removeDescriptionId) and the leader is deleted; a cut held open by a caller
  // is reached through a notify open and left as it was found. A leader whose object cannot be
  // reached stays. Answers the node count.
  int detachFrom(const AcDbObjectIdArray& ids, AcDbObjectId descriptionId);
  // Deletes the leaders whose object is null or erased; answers the node count.
  int dropErasedLeaders();
  // No present node holds a leader (true also without nodes).
  bool isEmpty() const;
  // Appends each leader's bar cut and its bar definition (a variable-length definition's base
  // definition); stops with false at a leader whose object is no bar cut. True when a
  // definition was appended.
  bool collectCutsAndDefinitions(AcDbObjectIdArray& cutIds, AcDbObjectIdArray& definitionIds) const;
  // The nodes' distinct leader counts added up (the value of "&B").
  Adesk::Int32 distinctLeaderCount() const;

  // The node-array record: the style, the number of entries, then per entry whether a node is
  // present and the present node's record. After the count the readers delete the nodes held
  // and read each present entry into a new node; a node whose read fails is not added and ends
  // the record with its answer, the entries before it kept. DXF: marker
  // "MoShRefLineNodeArray" (else eBadDxfSequence, nothing read), the groups in order, a group
  // of another code refused with the expected code printed (eBadDxfSequence), eOk when the
  // filer has failed.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

 private:
  template <class Walk, class Self>
  static void fileFields(Walk& walk, Self& self);
  friend struct rebar::filing::RecordAccess;

  OwnedList<MoShRefLineNode> nodes_;
  bool separateMarks_ = false;
  Adesk::Int32 markKind_ = 0;
  Adesk::Int32 freeMark_ = 0;
  Adesk::Int32 attachedMark_ = 0;
  double markSize_ = 0.0;
};
