// MoShRefLineNodeArray: editing the nodes, the questions over all leaders and the style. Its
// record is in LeaderFiling.cpp.
#include "description/parts/MoShRefLineNodeArray.h"

#include <cmath>

namespace {

// Edits an ordered list of nodes and answers questions over all their leaders. An entry may be
// null, so the walks test each node before passing the call down, and results come in node order.
// The style setters check a value before storing it, so a refused one leaves the former value in
// place.
bool IsMarkKind(Adesk::Int32 kind) { return kind >= 0 && kind <= MoShRefLineNodeArray::kLastMarkKind; }

}  // namespace

void MoShRefLineNodeArray::appendNode(std::unique_ptr<MoShRefLineNode> node) { nodes_.append(std::move(node)); }

bool MoShRefLineNodeArray::setNodeAt(int i, std::unique_ptr<MoShRefLineNode> node,
                                     std::unique_ptr<MoShRefLineNode>* old) {
  if (i < 0 || i >= nodeCount()) return false;
  std::unique_ptr<MoShRefLineNode> replaced = nodes_.replaceAt(i, std::move(node));
  // Without `old` the replaced node is deleted when this method returns.
  if (old != nullptr) *old = std::move(replaced);
  return true;
}

bool MoShRefLineNodeArray::insertNodeAt(int i, std::unique_ptr<MoShRefLineNode> node) {
  // i equal to nodeCount() is allowed and inserts at the end: with 3 nodes, 3 is valid here but
  // not in removeNodeAt.
  if (i < 0 || i > nodeCount()) return false;
  nodes_.insertAt(i, std::move(node));
  return true;
}

bool MoShRefLineNodeArray::removeNodeAt(int i) {
  if (i < 0 || i >= nodeCount()) return false;
  nodes_.removeAt(i);
  return true;
}

bool MoShRefLineNodeArray::addLeaderToNode(int i, std::unique_ptr<MoShRefLine>& leader) {
  // The leader comes by reference so that a refusal leaves it with the caller; on success the
  // caller's pointer is null.
  if (i < 0 || i >= nodeCount() || leader == nullptr) return false;
  // A null entry gets its node only when a first leader arrives.
  if (nodes_.at(i) == nullptr) nodes_.replaceAt(i, std::make_unique<MoShRefLineNode>());
  nodes_.at(i)->appendLeader(std::move(leader));
  return true;
}

MoShRefLine* MoShRefLineNodeArray::leaderAt(int i, int j) const {
  if (i < 0 || i >= nodeCount() || nodes_.at(i) == nullptr) return nullptr;
  const MoShRefLineNode& node = *nodes_.at(i);
  if (j < 0 || j >= node.leaderCount()) return nullptr;
  return &node.leaderAt(j);
}

int MoShRefLineNodeArray::leaderCount() const {
  int count = 0;
  for (int i = 0; i < nodeCount(); ++i) {
    if (nodes_.at(i) != nullptr) count += nodes_.at(i)->leaderCount();
  }
  return count;
}

MoShRefLine* MoShRefLineNodeArray::firstLeader() const {
  for (int i = 0; i < nodeCount(); ++i) {
    // Empty nodes are passed over as well, so the answer may come from a later node than the
    // first.
    if (nodes_.at(i) != nullptr && !nodes_.at(i)->isEmpty()) return nodes_.at(i)->firstLeader();
  }
  return nullptr;
}

AcDbObjectId MoShRefLineNodeArray::firstObjectId() const {
  const MoShRefLine* leader = firstLeader();
  return leader != nullptr ? leader->objectId() : AcDbObjectId::kNull;
}

void MoShRefLineNodeArray::endPoints(AcArray<AcGePoint3d>& points) const {
  for (int i = 0; i < nodeCount(); ++i) {
    if (nodes_.at(i) != nullptr) nodes_.at(i)->endPoints(points);
  }
}

void MoShRefLineNodeArray::objectIds(AcDbObjectIdArray& ids) const {
  for (int i = 0; i < nodeCount(); ++i) {
    if (nodes_.at(i) == nullptr) continue;
    // A list per node limits the duplicate test to that node: nodes with objects A, A, B and B, C
    // give A, B, B, C. Collecting straight into `ids` would drop the second B.
    AcDbObjectIdArray ofNode;
    nodes_.at(i)->collectObjectIds(ofNode);
    ids.append(ofNode);
  }
}

void MoShRefLineNodeArray::indices(AcArray<Adesk::Int32>& indices) const {
  for (int i = 0; i < nodeCount(); ++i) {
    // One index per leader, repeats kept, so entry k belongs to the k-th leader counted over all
    // nodes.
    if (nodes_.at(i) != nullptr) nodes_.at(i)->collectIndices(indices);
  }
}

Acad::ErrorStatus MoShRefLineNodeArray::setMarkKind(Adesk::Int32 kind) {
  if (!IsMarkKind(kind)) return Acad::eInvalidInput;
  markKind_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::setMarkKind(Adesk::Int32 kind, Adesk::Int32 lastKind) {
  // The caller sets the upper limit here in place of kLastMarkKind; a negative lastKind refuses
  // every kind.
  if (kind < 0 || kind > lastKind) return Acad::eInvalidInput;
  markKind_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::setFreeMark(Adesk::Int32 kind) {
  if (!IsMarkKind(kind)) return Acad::eInvalidInput;
  freeMark_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::setAttachedMark(Adesk::Int32 kind) {
  if (!IsMarkKind(kind)) return Acad::eInvalidInput;
  attachedMark_ = kind;
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::setMarkSize(double size) {
  // Only NaN and the infinities are refused; zero and negative sizes are stored as given.
  if (!std::isfinite(size)) return Acad::eInvalidInput;
  markSize_ = size;
  return Acad::eOk;
}

Acad::ErrorStatus MoShRefLineNodeArray::extents(AcDbExtents&) const { return Acad::eOk; }

Acad::ErrorStatus MoShRefLineNodeArray::transformBy(const AcGeMatrix3d& matrix, bool forced) {
  for (int i = 0; i < nodeCount(); ++i) {
    // Unforced, each leader decides for itself by the command's selection, so one node may move
    // only some of its leaders.
    if (nodes_.at(i) != nullptr) nodes_.at(i)->transformBy(matrix, forced);
  }
  return Acad::eOk;
}
