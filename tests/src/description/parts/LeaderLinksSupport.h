// The leader tests with real bar cuts: the scout tests' drawing (bar cuts and row cuts placed
// where a test wants them in the view), bar descriptions in the drawing whose leaders a test
// works on, a bar-row dimension that answers the ends of a run, and the check that a
// description's leaders and its cuts' description lists agree.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "src/description/scout/ScoutTestSupport.h"

namespace leader_links_test {

// The leader nodes of a description, as the description's own operations reach them.
class LeaderNodesOf : public MoShBarDescription {
 public:
  static MoShRefLineNodeArray& of(MoShDescription& description) {
    return (description.*(&LeaderNodesOf::mutableLeaderNodes))();
  }
};

// A bar-row dimension whose run of positions first..last runs from (first, -10) to (last, -10)
// scaled by 100.
class RunDimension : public MoShBarRowDimension {
 public:
  Acad::ErrorStatus runEndPoints(AcGePoint3d& start, AcGePoint3d& end, int first, int last) const override {
    start.set(100.0 * first, -10.0, 0.0);
    end.set(100.0 * last, -10.0, 0.0);
    return Acad::eOk;
  }
};

// One leader of a description: its object, end and bar index.
struct LeaderSpec {
  AcDbObjectId object;
  AcGePoint3d end;
  Adesk::Int32 index = 0;
};

class LeaderLinksDrawing : public scout_test::ScoutDrawing {
 protected:
  // A bar description in model space, its leaders in node 0 (and node 1 when given).
  AcDbObjectId addDescription(const std::vector<LeaderSpec>& node0, const std::vector<LeaderSpec>& node1 = {}) {
    auto* description = new MoShBarDescription();
    description->setPosition(AcGePoint3d(-500.0, 500.0, 0.0));
    for (const auto* specs : {&node0, &node1}) {
      if (specs->empty()) continue;
      auto node = std::make_unique<MoShRefLineNode>();
      for (const LeaderSpec& spec : *specs) node->appendLeader(LeaderTo(spec));
      description->appendNode(std::move(node));
    }
    return appendToModelSpace(description);
  }

  static std::unique_ptr<MoShRefLine> LeaderTo(const LeaderSpec& spec) {
    auto leader = std::make_unique<MoShRefLine>();
    EXPECT_EQ(leader->appendPoint(spec.end), Acad::eOk);
    leader->setObjectId(spec.object);
    leader->setIndex(spec.index);
    return leader;
  }

  // Runs `work` on the description's leader nodes, the description open for write and its
  // write asserted first, as its own operations do before they change its leaders (so that an
  // undo record holds the leaders as they were).
  template <class Work>
  static void WithNodes(AcDbObjectId id, Work work) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    ASSERT_TRUE(description) << description.status();
    description->assertWriteEnabled();
    work(*description, LeaderNodesOf::of(*description));
  }

  // The objects of the description's leaders; none when it is erased.
  static AcDbObjectIdArray LeaderObjects(AcDbObjectId id) {
    AcDbObjectIdArray objects;
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead, /*openErased=*/true);
    EXPECT_TRUE(description);
    if (description && !description->isErased()) description->leaderNodes().objectIds(objects);
    return objects;
  }

  // How often the cut lists the description (-1 when the cut does not open).
  static int Listed(AcDbObjectId cut, AcDbObjectId description) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead, /*openErased=*/true);
    if (!opened) return -1;
    int count = 0;
    if (const AcDbObjectIdArray* ids = opened->descriptionIds()) {
      for (const AcDbObjectId& id : *ids) count += id == description ? 1 : 0;
    }
    return count;
  }

  // The description's leaders and the cuts' lists agree: each of the cuts lists the
  // description once when a leader of the description ends on it, else not at all.
  static void ExpectLinksAgree(AcDbObjectId description, const std::vector<AcDbObjectId>& cuts) {
    const AcDbObjectIdArray objects = LeaderObjects(description);
    for (const AcDbObjectId& cut : cuts) {
      EXPECT_EQ(Listed(cut, description), objects.contains(cut) ? 1 : 0) << "cut " << cut.handle().value();
    }
  }
};

}  // namespace leader_links_test
