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
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbExtents.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "description/parts/OwnedList.h"
#include "ge/AcGeMatrix3d.h"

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
  Acad::ErrorStatus dwgOutNodes(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInNodes(AcDbDwgFiler* filer, std::int64_t count);
  Acad::ErrorStatus dxfOutNodes(AcDbDxfFiler* filer) const;
  Acad::ErrorStatus dxfInNodes(AcDbDxfFiler* filer, std::int64_t count);

  OwnedList<MoShRefLineNode> nodes_;
  bool separateMarks_ = false;
  Adesk::Int32 markKind_ = 0;
  Adesk::Int32 freeMark_ = 0;
  Adesk::Int32 attachedMark_ = 0;
  double markSize_ = 0.0;
};
