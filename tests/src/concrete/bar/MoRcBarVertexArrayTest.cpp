// MoRcBarVertexArray: who owns which vertex (destroying, handing over, moving a list onto
// another), copies against assignment, the trims of the first and last segment, the reversal
// and the shape comparison.
#include <gtest/gtest.h>

#include <vector>

#include "concrete/bar/MoRcBarVertexArray.h"

namespace {

// A vertex that counts the living instances of its own kind, so that a test sees exactly
// which operations destroy vertices. Copies made by a list are plain vertices.
class CountedVertex : public MoRcBarVertex {
 public:
  explicit CountedVertex(double x, Adesk::Boolean arcStart = Adesk::kFalse)
      : MoRcBarVertex(AcGePoint3d(x, 0, 0), AcGeVector3d(), 0.0, arcStart, Adesk::kFalse, 0.0, 0.0) {
    ++alive;
  }
  ~CountedVertex() override { --alive; }
  static inline int alive = 0;
};

class MoRcBarVertexArrayTest : public ::testing::Test {
 protected:
  void SetUp() override { CountedVertex::alive = 0; }
  void TearDown() override { EXPECT_EQ(CountedVertex::alive, 0) << "a counted vertex outlived the test"; }

  // Vertices at x = 0, 1, 2, ... with an arc mark at the given indices.
  static void fill(MoRcBarVertexArray& list, int count, std::vector<int> arcStarts = {}) {
    for (int i = 0; i < count; ++i) {
      bool arc = false;
      for (int a : arcStarts) arc = arc || a == i;
      list.append(new CountedVertex(i, arc ? Adesk::kTrue : Adesk::kFalse));
    }
  }
  static std::vector<double> xs(const MoRcBarVertexArray& list) {
    std::vector<double> result;
    for (int i = 0; i < list.length(); ++i) result.push_back(list.at(i)->point.x);
    return result;
  }
};

TEST_F(MoRcBarVertexArrayTest, DestroyingTheListDestroysItsVertices) {
  {
    MoRcBarVertexArray list;
    fill(list, 3);
    EXPECT_EQ(CountedVertex::alive, 3);
    EXPECT_EQ(list.growLength(), 8);
  }
  EXPECT_EQ(CountedVertex::alive, 0);
}

TEST_F(MoRcBarVertexArrayTest, PointerOperationsHandVerticesOverWithoutDestroying) {
  MoRcBarVertexArray list;
  fill(list, 3);

  // removeLast drops the pointer only.
  MoRcBarVertex* last = list.at(2);
  list.removeLast();
  EXPECT_EQ(list.length(), 2);
  EXPECT_EQ(CountedVertex::alive, 3);
  delete last;

  // setAt replaces the pointer; the old vertex stays the caller's.
  MoRcBarVertex* replaced = list.at(0);
  EXPECT_TRUE(list.setAt(0, new CountedVertex(7)));
  EXPECT_EQ(list.at(0)->point.x, 7.0);
  EXPECT_EQ(CountedVertex::alive, 3);
  delete replaced;

  // Out of range: no vertex, setAt refuses (the vertex stays the caller's).
  EXPECT_EQ(list.at(-1), nullptr);
  EXPECT_EQ(list.at(2), nullptr);
  CountedVertex refused(9);
  EXPECT_FALSE(list.setAt(2, &refused));

  // insertAtIndex keeps every vertex it is given: inside, at the length, and beyond both ends.
  list.insertAtIndex(1, new CountedVertex(4));
  list.insertAtIndex(list.length(), new CountedVertex(5));
  list.insertAtIndex(-3, new CountedVertex(3));
  list.insertAtIndex(99, new CountedVertex(6));
  EXPECT_EQ(xs(list), (std::vector<double>{3, 7, 4, 1, 5, 6}));

  EXPECT_EQ(*list.firstElement(), list.at(0));
  EXPECT_EQ(*list.lastElement(), list.at(5));
  MoRcBarVertexArray empty;
  EXPECT_EQ(empty.firstElement(), nullptr);
  EXPECT_EQ(empty.lastElement(), nullptr);
}

TEST_F(MoRcBarVertexArrayTest, DestroyingRemovalsAndOutOfRangeIndices) {
  MoRcBarVertexArray list;
  fill(list, 5);
  list.removeAt(2);
  list.removeAt(7);  // ignored
  list.removeFirstVertex();
  list.removeLastVertex();
  EXPECT_EQ(xs(list), (std::vector<double>{1, 3}));
  EXPECT_EQ(CountedVertex::alive, 2);
  list.removeAllVertices();
  EXPECT_TRUE(list.isEmpty());
  list.removeFirstVertex();  // nothing to remove
  list.removeLastVertex();
  list.removeLast();
  EXPECT_EQ(CountedVertex::alive, 0);
}

TEST_F(MoRcBarVertexArrayTest, AppendArrayMovesTheVerticesSoEachIsFreedOnce) {
  {
    MoRcBarVertexArray target;
    MoRcBarVertexArray source;
    fill(target, 2);
    source.append(new CountedVertex(10));
    source.append(new CountedVertex(11));
    const MoRcBarVertex* moved = source.at(0);

    target.appendArray(source);
    EXPECT_EQ(xs(target), (std::vector<double>{0, 1, 10, 11}));
    EXPECT_EQ(target.at(2), moved);  // the same object, not a copy
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(CountedVertex::alive, 4);

    target.appendArray(target);  // a list onto itself: unchanged
    EXPECT_EQ(target.length(), 4);
  }
  // Both lists destroyed: every vertex freed exactly once (a double free fails under ASan).
  EXPECT_EQ(CountedVertex::alive, 0);
}

TEST_F(MoRcBarVertexArrayTest, CopiesAreDeepAndAssignReleasesTheSourceRingPoints) {
  MoRcBarVertexArray source;
  fill(source, 2);
  source.at(1)->points = std::make_unique<AcGePoint3dArray>();
  source.at(1)->points->append(AcGePoint3d(1, 1, 0));

  MoRcBarVertexArray copied(source);
  MoRcBarVertexArray appended;
  fill(appended, 1);
  appended.copyFrom(source);
  ASSERT_EQ(copied.length(), 2);
  ASSERT_EQ(appended.length(), 3);
  EXPECT_NE(copied.at(1), source.at(1));
  ASSERT_NE(copied.at(1)->points, nullptr);
  EXPECT_NE(copied.at(1)->points.get(), source.at(1)->points.get());
  EXPECT_EQ(copied.isSameShape(source), Adesk::kTrue);
  EXPECT_NE(source.at(1)->points, nullptr);  // copyFrom leaves the source as it was

  MoRcBarVertexArray assigned;
  fill(assigned, 3);
  assigned.assign(source);
  EXPECT_EQ(assigned.length(), 2);
  EXPECT_EQ(source.at(1)->points, nullptr);  // assign took the source's ring points away
  EXPECT_EQ(assigned.at(1)->points, nullptr);
  EXPECT_EQ(assigned.isSameShape(source), Adesk::kTrue);

  // operator= copies like copyFrom and leaves the source alone.
  source.at(0)->points = std::make_unique<AcGePoint3dArray>();
  assigned = source;
  EXPECT_NE(source.at(0)->points, nullptr);
  EXPECT_NE(assigned.at(0)->points, nullptr);

  // Self-assignment keeps the vertices and only releases their ring points.
  source.assign(source);
  EXPECT_EQ(source.length(), 2);
  EXPECT_EQ(source.at(0)->points, nullptr);
}

struct TrimCase {
  const char* name;
  int count;
  std::vector<int> arcStarts;
  int expectedRemoved;
  std::vector<double> expectedXs;
};

TEST_F(MoRcBarVertexArrayTest, TrimEndRemovesTheLastSegment) {
  const TrimCase cases[] = {
      {"empty", 0, {}, 0, {}},
      {"five without arcs", 5, {}, 1, {0, 1, 2, 3}},
      {"five, arc at the third", 5, {2}, 2, {0, 1, 2}},
      {"five, arc at the fourth only", 5, {3}, 1, {0, 1, 2, 3}},
      {"three, arc at the first", 3, {0}, 2, {0}},
      {"two, arc at the first", 2, {0}, 1, {0}},
  };
  for (const TrimCase& c : cases) {
    MoRcBarVertexArray list;
    fill(list, c.count, c.arcStarts);
    EXPECT_EQ(list.trimEnd(), c.expectedRemoved) << c.name;
    EXPECT_EQ(xs(list), c.expectedXs) << c.name;
    if (c.expectedRemoved == 2) {
      EXPECT_EQ(list.at(list.length() - 1)->arcStart, Adesk::kFalse) << c.name;
    }
  }
}

TEST_F(MoRcBarVertexArrayTest, TrimStartRemovesTheFirstSegment) {
  const TrimCase cases[] = {
      {"empty", 0, {}, 0, {}},
      {"five without arcs", 5, {}, 1, {1, 2, 3, 4}},
      {"five, arc at the first", 5, {0}, 2, {2, 3, 4}},
      {"five, arc at the second", 5, {1}, 1, {1, 2, 3, 4}},
      {"one, arc at the first", 1, {0}, 1, {}},
  };
  for (const TrimCase& c : cases) {
    MoRcBarVertexArray list;
    fill(list, c.count, c.arcStarts);
    EXPECT_EQ(list.trimStart(), c.expectedRemoved) << c.name;
    EXPECT_EQ(xs(list), c.expectedXs) << c.name;
  }
}

TEST_F(MoRcBarVertexArrayTest, ReverseTurnsTheOrderAndKeepsTheVertices) {
  MoRcBarVertexArray list;
  fill(list, 4, {1});
  const MoRcBarVertex* first = list.at(0);
  list.reverse();
  EXPECT_EQ(xs(list), (std::vector<double>{3, 2, 1, 0}));
  EXPECT_EQ(list.at(3), first);
  EXPECT_EQ(list.at(2)->arcStart, Adesk::kTrue);  // the marks travel with their vertices
  EXPECT_EQ(CountedVertex::alive, 4);
}

struct ShapeCase {
  const char* name;
  void (*change)(MoRcBarVertexArray&);
  Adesk::Boolean expected;
};

TEST_F(MoRcBarVertexArrayTest, SameShapeComparesEveryVertexInOrder) {
  const ShapeCase cases[] = {
      {"copy", [](MoRcBarVertexArray&) {}, Adesk::kTrue},
      {"point within the global tolerance", [](MoRcBarVertexArray& l) { l.at(1)->point.x += 1e-11; }, Adesk::kTrue},
      {"one vertex fewer", [](MoRcBarVertexArray& l) { l.removeLastVertex(); }, Adesk::kFalse},
      {"other point", [](MoRcBarVertexArray& l) { l.at(1)->point.y = 1e-6; }, Adesk::kFalse},
      {"other second point", [](MoRcBarVertexArray& l) { l.at(2)->secondPoint.z = 1.0; }, Adesk::kFalse},
      {"other arc mark", [](MoRcBarVertexArray& l) { l.at(0)->arcStart = Adesk::kTrue; }, Adesk::kFalse},
      {"other bend", [](MoRcBarVertexArray& l) { l.at(2)->halfBend = 1e-300; }, Adesk::kFalse},
      {"other offset and flag only",
       [](MoRcBarVertexArray& l) {
         l.at(0)->lengthValue = 3.0;
         l.at(0)->secondFlag = Adesk::kTrue;
         l.at(0)->direction.set(0, 0, 1);
       },
       Adesk::kTrue},
      {"reversed", [](MoRcBarVertexArray& l) { l.reverse(); }, Adesk::kFalse},
  };
  MoRcBarVertexArray base;
  fill(base, 3);
  for (const ShapeCase& c : cases) {
    MoRcBarVertexArray other(base);
    c.change(other);
    EXPECT_EQ(base.isSameShape(other), c.expected) << c.name;
    EXPECT_EQ(other.isSameShape(base), c.expected) << c.name;
  }
  MoRcBarVertexArray empty;
  EXPECT_EQ(empty.isSameShape(MoRcBarVertexArray()), Adesk::kTrue);
}

}  // namespace
