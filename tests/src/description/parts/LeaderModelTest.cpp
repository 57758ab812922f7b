// The leader model: ownership of leaders and nodes, and the questions over all leaders.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "db/AcDbDatabase.h"
#include "description/parts/MoShRefLineNodeArray.h"

namespace leader_model_test {

// Exercises an ownership chain: a node array owns its nodes, and each node owns its leaders. The
// helpers build leaders and nodes as unique_ptr values that are moved up the chain, after which
// the tests read them back through plain pointers. The array may also hold absent (null) nodes and
// empty ones, so positions count nodes whether or not they carry a leader. The last test turns to
// single leaders and the mark settings, where a refused value must leave the earlier state in
// place.
class LeaderModel : public ::testing::Test {
 protected:
  AcDbDatabase database_;
  // The tests only compare a() and b(), so what matters is that the two ids differ and are not
  // null.
  AcDbObjectId a() const { return database_.modelSpaceId(); }
  AcDbObjectId b() const { return database_.layerZero(); }

  static std::unique_ptr<MoShRefLine> Leader(AcDbObjectId object, Adesk::Int32 index, double x) {
    auto leader = std::make_unique<MoShRefLine>();
    leader->setObjectId(object);
    leader->setIndex(index);
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
    // returning void.
    EXPECT_EQ(leader->appendPoint(AcGePoint3d(x, 0.0, 0.0)), Acad::eOk);
    return leader;
  }
  static std::unique_ptr<MoShRefLineNode> Node(std::vector<std::unique_ptr<MoShRefLine>> leaders) {
    auto node = std::make_unique<MoShRefLineNode>();
    for (auto& leader : leaders) node->appendLeader(std::move(leader));
    return node;
  }
  template <class... Leaders>
  static std::unique_ptr<MoShRefLineNode> NodeOf(Leaders... leaders) {
    // unique_ptr cannot be copied out of a braced list, so the fold moves the leaders in one by
    // one, in argument order.
    std::vector<std::unique_ptr<MoShRefLine>> list;
    (list.push_back(std::move(leaders)), ...);
    return Node(std::move(list));
  }
};

TEST_F(LeaderModel, AddLeaderToNodeTakesTheLeaderOnlyWhenItSucceeds) {
  MoShRefLineNodeArray nodes;
  nodes.appendNode(NodeOf(Leader(a(), 0, 1.0)));
  nodes.appendNode(nullptr);
  std::unique_ptr<MoShRefLine> leader = Leader(b(), 2, 5.0);
  // Kept to recognise the same leader later, once the unique_ptr has been emptied.
  const MoShRefLine* given = leader.get();
  // Two nodes exist, so index 2 is out of range and the leader passed by reference must not be
  // moved from.
  EXPECT_FALSE(nodes.addLeaderToNode(2, leader));
  EXPECT_EQ(leader.get(), given);  // still the caller's
  EXPECT_TRUE(nodes.addLeaderToNode(1, leader));
  EXPECT_EQ(leader, nullptr);
  ASSERT_NE(nodes.nodeAt(1), nullptr);  // made for the leader
  EXPECT_EQ(nodes.leaderAt(1, 0), given);
  EXPECT_EQ(nodes.leaderCount(), 2);
}

TEST_F(LeaderModel, ObjectIdsAreDistinctPerNodeAndRepeatedAcrossNodes) {
  MoShRefLineNodeArray nodes;
  // Object a() occurs twice within this node but is listed once, in order of first appearance: a,
  // b.
  nodes.appendNode(NodeOf(Leader(a(), 0, 1.0), Leader(b(), 0, 2.0), Leader(a(), 1, 3.0)));
  AcDbObjectIdArray ids;
  nodes.objectIds(ids);
  ASSERT_EQ(ids.length(), 2);
  EXPECT_EQ(ids[0], a());
  EXPECT_EQ(ids[1], b());
  nodes.appendNode(nullptr);
  // A repeat in another node is listed again, giving a, b, a.
  nodes.appendNode(NodeOf(Leader(a(), 4, 4.0)));
  AcDbObjectIdArray twice;
  nodes.objectIds(twice);
  ASSERT_EQ(twice.length(), 3);
  EXPECT_EQ(twice[2], a());
  // Indices are not reduced like the ids: one per leader, 0, 0, 1 from node 0 and 4 from node 2.
  AcArray<Adesk::Int32> indices;
  nodes.indices(indices);
  EXPECT_EQ(std::vector<Adesk::Int32>(indices.begin(), indices.end()), (std::vector<Adesk::Int32>{0, 0, 1, 4}));
}

TEST_F(LeaderModel, QuestionsPassOverAbsentAndEmptyNodes) {
  MoShRefLineNodeArray nodes;
  EXPECT_EQ(nodes.firstLeader(), nullptr);
  EXPECT_EQ(nodes.firstObjectId(), AcDbObjectId::kNull);
  nodes.appendNode(nullptr);
  nodes.appendNode(std::make_unique<MoShRefLineNode>());
  // A leader without points still counts for firstObjectId, but gives no end point, so only x = 7
  // comes back below.
  auto withoutPoints = std::make_unique<MoShRefLine>();
  withoutPoints->setObjectId(b());
  std::vector<std::unique_ptr<MoShRefLine>> leaders;
  leaders.push_back(std::move(withoutPoints));
  leaders.push_back(Leader(a(), 0, 7.0));
  nodes.appendNode(Node(std::move(leaders)));
  EXPECT_EQ(nodes.firstObjectId(), b());
  AcArray<AcGePoint3d> ends;
  nodes.endPoints(ends);
  ASSERT_EQ(ends.length(), 1);
  EXPECT_EQ(ends[0], AcGePoint3d(7.0, 0.0, 0.0));

  struct Case {
    int node;
    int leader;
    bool found;
  };
  // Node 0 is absent, node 1 is empty and node 2 holds two leaders; 3 and -1 lie outside the
  // array.
  for (const Case& c : {Case{0, 0, false}, Case{1, 0, false}, Case{2, 1, true}, Case{2, 2, false},
                        Case{3, 0, false}, Case{-1, 0, false}, Case{2, -1, false}}) {
    SCOPED_TRACE(testing::Message() << c.node << ", " << c.leader);
    EXPECT_EQ(nodes.leaderAt(c.node, c.leader) != nullptr, c.found);
  }
}

TEST_F(LeaderModel, EditingTheNodesOwnsWhatItTakes) {
  MoShRefLineNodeArray nodes;
  nodes.appendNode(NodeOf(Leader(a(), 0, 1.0)));
  // The replaced node handed back, or deleted (the sanitizers see a leak or a double delete).
  std::unique_ptr<MoShRefLineNode> old;
  EXPECT_TRUE(nodes.setNodeAt(0, NodeOf(Leader(b(), 0, 2.0)), &old));
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->firstLeader()->objectId(), a());
  // Moving the old node back in without a third argument leaves nobody to receive the node for
  // b(), so the array must delete it.
  EXPECT_TRUE(nodes.setNodeAt(0, std::move(old)));
  EXPECT_FALSE(nodes.setNodeAt(1, std::make_unique<MoShRefLineNode>()));
  // With one node, position 2 would leave a gap and is refused. Inserting at 0 gives null, a;
  // position 2 then equals the count and appends, giving null, a, b.
  EXPECT_FALSE(nodes.insertNodeAt(2, nullptr));
  EXPECT_TRUE(nodes.insertNodeAt(0, nullptr));
  EXPECT_TRUE(nodes.insertNodeAt(2, NodeOf(Leader(b(), 0, 3.0))));
  EXPECT_EQ(nodes.nodeCount(), 3);
  EXPECT_EQ(nodes.firstObjectId(), a());
  EXPECT_FALSE(nodes.removeNodeAt(3));
  // Taking out the node for a() leaves null, b, so the first id found changes to b().
  EXPECT_TRUE(nodes.removeNodeAt(1));
  EXPECT_EQ(nodes.firstObjectId(), b());

  // The reference is good only while the array keeps this node; nothing below removes or replaces
  // it.
  MoShRefLineNode& node = *nodes.nodeAt(1);
  EXPECT_FALSE(node.removeLeaderAt(1));
  EXPECT_TRUE(node.removeLeaderAt(0));
  EXPECT_TRUE(node.isEmpty());
  EXPECT_EQ(node.firstLeader(), nullptr);
  EXPECT_EQ(nodes.nodeCount(), 2);  // an empty node stays
}

TEST_F(LeaderModel, LeaderCopiesAndRefusedValues) {
  MoShRefLine leader;
  EXPECT_FALSE(leader.isAttached());
  leader.setObjectId(a());
  EXPECT_TRUE(leader.isAttached());
  ASSERT_EQ(leader.setRelativeOffset(AcGeVector3d(0.0, 0.01, 0.0)), Acad::eOk);
  ASSERT_EQ(leader.appendPoint(AcGePoint3d(1.0, 2.0, 0.0)), Acad::eOk);
  // The copy must carry the attachment, the relative flag and the offset along.
  const MoShRefLine copy(leader);
  EXPECT_TRUE(copy.isAttached());
  EXPECT_TRUE(copy.isRelative());
  EXPECT_EQ(copy.offset(), AcGeVector3d(0.0, 0.01, 0.0));

  // Coordinates that are not finite are refused, and so is index 1 when only point 0 exists. The
  // count and point 0 checked afterwards show that no refused call left a trace.
  EXPECT_EQ(leader.appendPoint(AcGePoint3d(std::nan(""), 0.0, 0.0)), Acad::eInvalidInput);
  EXPECT_FALSE(leader.setPointAt(0, AcGePoint3d(INFINITY, 0.0, 0.0)));
  EXPECT_FALSE(leader.setPointAt(1, AcGePoint3d()));
  EXPECT_EQ(leader.setRelativeOffset(AcGeVector3d(std::nan(""), 0.0, 0.0)), Acad::eInvalidInput);
  EXPECT_EQ(leader.pointCount(), 1);
  EXPECT_EQ(leader.pointAt(0), AcGePoint3d(1.0, 2.0, 0.0));

  MoShRefLineNodeArray nodes;
  EXPECT_EQ(nodes.setMarkKind(6), Acad::eInvalidInput);
  EXPECT_EQ(nodes.setFreeMark(-1), Acad::eInvalidInput);
  EXPECT_EQ(nodes.setAttachedMark(5), Acad::eOk);
  EXPECT_EQ(nodes.setMarkSize(INFINITY), Acad::eInvalidInput);
  // Refused settings keep their initial 0, while the accepted 5 is stored.
  EXPECT_EQ(nodes.markKind(), 0);
  EXPECT_EQ(nodes.freeMark(), 0);
  EXPECT_EQ(nodes.attachedMark(), 5);
  EXPECT_EQ(nodes.markSize(), 0.0);
}

}  // namespace leader_model_test
