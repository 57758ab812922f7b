// MoShRefLineNode: a node's leaders. Its record is in LeaderFiling.cpp.
#include "description/parts/MoShRefLineNode.h"

// Keeps one node's leaders and runs questions and changes over them in list order. Because
// appendLeader turns null away, the loops use leaderAt without a test. The collectors add to the
// caller's list without clearing it, so several nodes can fill one list.
void MoShRefLineNode::appendLeader(std::unique_ptr<MoShRefLine> leader) {
  if (leader != nullptr) leaders_.append(std::move(leader));
}

bool MoShRefLineNode::removeLeaderAt(int i) {
  if (i < 0 || i >= leaderCount()) return false;
  leaders_.removeAt(i);
  return true;
}

void MoShRefLineNode::endPoints(AcArray<AcGePoint3d>& points) const {
  for (int i = 0; i < leaderCount(); ++i) {
    if (leaderAt(i).pointCount() > 0) points.append(leaderAt(i).pointAt(0));
  }
}

void MoShRefLineNode::collectObjectIds(AcDbObjectIdArray& ids) const {
  for (int i = 0; i < leaderCount(); ++i) {
    // Ids already in the list on entry count as duplicates too.
    if (!ids.contains(leaderAt(i).objectId())) ids.append(leaderAt(i).objectId());
  }
}

void MoShRefLineNode::collectIndices(AcArray<Adesk::Int32>& indices) const {
  for (int i = 0; i < leaderCount(); ++i) indices.append(leaderAt(i).index());
}

Acad::ErrorStatus MoShRefLineNode::transformBy(const AcGeMatrix3d& matrix, bool forced) {
  for (int i = 0; i < leaderCount(); ++i) leaderAt(i).transformBy(matrix, forced);
  return Acad::eOk;
}
