// MoRcBarVertexArray::sameSecondFlags: the zone flags of two chains compared vertex by vertex,
// what a row cut uses to tell two position images apart beside their shapes.
#include <gtest/gtest.h>

#include <vector>

#include "concrete/bar/MoRcBarVertexArray.h"

namespace vertex_array_second_flags_test {

// Vertex i lies at x = i and everything but the second flag is the same, so two chains of equal
// length can differ in that flag alone.
MoRcBarVertexArray Chain(const std::vector<bool>& flags) {
  MoRcBarVertexArray chain;
  for (std::size_t i = 0; i < flags.size(); ++i) {
    chain.append(new MoRcBarVertex(AcGePoint3d(static_cast<double>(i), 0, 0), AcGeVector3d(), 0.0, Adesk::kFalse,
                                   flags[i] ? Adesk::kTrue : Adesk::kFalse, 0.0, 0.0));
  }
  return chain;
}

TEST(VertexArraySecondFlagsTest, SameSecondFlagsComparesTheFlagsVertexByVertex) {
  struct Case {
    const char* name;
    std::vector<bool> first;
    std::vector<bool> second;
    Adesk::Boolean same;
  };
  // The case with the last flag differing catches a comparison that stops one vertex early. In the
  // last case the shared vertices agree, so the length alone decides.
  const Case cases[] = {
      {"both empty", {}, {}, Adesk::kTrue},
      {"equal flags", {true, false, true}, {true, false, true}, Adesk::kTrue},
      {"one flag differs", {true, false, true}, {true, true, true}, Adesk::kFalse},
      {"the last flag differs", {true, true}, {true, false}, Adesk::kFalse},
      {"lengths differ", {true, true}, {true, true, true}, Adesk::kFalse},
  };
  for (const Case& c : cases) {
    const MoRcBarVertexArray first = Chain(c.first);
    const MoRcBarVertexArray second = Chain(c.second);
    EXPECT_EQ(first.sameSecondFlags(second), c.same) << c.name;
    // Asked from both sides, since the answer must not depend on which chain is the shorter one.
    EXPECT_EQ(second.sameSecondFlags(first), c.same) << c.name;
  }
}

TEST(VertexArraySecondFlagsTest, OnlyTheSecondFlagCounts) {
  MoRcBarVertexArray first = Chain({true, false});
  MoRcBarVertexArray second = Chain({true, false});
  // Changes a point, the other flag and a bend value but no second flag. The shape comparison at
  // the end confirms that these changes are real differences.
  second.at(0)->secondPoint.set(5, 5, 5);
  second.at(1)->arcStart = Adesk::kTrue;
  second.at(1)->halfBend = 2.0;
  EXPECT_EQ(first.sameSecondFlags(second), Adesk::kTrue);
  EXPECT_EQ(first.isSameShape(second), Adesk::kFalse);
}

}  // namespace vertex_array_second_flags_test
