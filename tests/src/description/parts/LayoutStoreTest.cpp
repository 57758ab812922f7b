// The layout store: its edge cases, run under the sanitizers (an entry deleted twice, or one
// left behind, fails the run).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "description/parts/StoreGeomAndText.h"

namespace layout_store_test {

// Runs a table of small scenarios against the store: a case fills it, performs one action, and
// then the counts and the contents are compared. Entries are handed over as unique pointers, so
// the store owns them from then on. The cases also pin down how the lists differ at an index
// outside their range: the first geometry list appends, while points and the second geometry list
// refuse and report false.
std::unique_ptr<std::wstring> Text(const wchar_t* text) { return std::make_unique<std::wstring>(text); }
// The x tells segments apart: Segment(5.0) starts at (5, 0, 0), which is how a check sees that the
// one made with 1.0 was replaced.
std::unique_ptr<AcGeLineSeg3d> Segment(double x) {
  return std::make_unique<AcGeLineSeg3d>(AcGePoint3d(x, 0.0, 0.0), AcGePoint3d(x, 1.0, 0.0));
}

// Given in this order in the table, so {1, 1, 0} is one text, one point and no geometry. The
// second geometry list is not counted here; the cases that concern it ask for its count
// themselves.
struct Counts {
  int strings;
  int positions;
  int geometry;
};

TEST(LayoutStore, EdgeCases) {
  struct Case {
    const char* name;
    std::function<void(StoreGeomAndText&)> fill;
    std::function<void(StoreGeomAndText&)> act;
    Counts after;
    std::function<void(const StoreGeomAndText&)> check;
  };
  // In the second case index 1 on an empty store ends up at index 0 with a count of 1: the gap is
  // not padded.
  const std::vector<Case> cases = {
      {"a null text on an empty store keeps texts and points parallel", [](StoreGeomAndText&) {},
       [](StoreGeomAndText& s) { s.add(nullptr, AcGePoint3d(1.0, 2.0, 0.0)); }, {1, 1, 0},
       [](const StoreGeomAndText& s) {
         // The null text still takes a place, so index 0 names the same entry among the texts and
         // the points.
         EXPECT_EQ(s.stringAt(0), nullptr);
         EXPECT_EQ(s.positionAt(0), AcGePoint3d(1.0, 2.0, 0.0));
       }},
      {"a geometry entry past the end is appended", [](StoreGeomAndText&) {},
       [](StoreGeomAndText& s) { s.setGeometryAt(1, Segment(4.0)); }, {0, 0, 1},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.geometryAt(0)->startPoint(), AcGePoint3d(4.0, 0.0, 0.0)); }},
      {"a geometry entry in range replaces the old one",
       [](StoreGeomAndText& s) { s.add(Text(L"&I"), AcGePoint3d(), Segment(1.0)); },
       [](StoreGeomAndText& s) { s.setGeometryAt(0, Segment(5.0)); }, {1, 1, 1},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.geometryAt(0)->startPoint(), AcGePoint3d(5.0, 0.0, 0.0)); }},
      {"a point at the count is refused",
       [](StoreGeomAndText& s) { s.add(Text(L"&I"), AcGePoint3d(1.0, 1.0, 0.0)); },
       [](StoreGeomAndText& s) { EXPECT_FALSE(s.setPositionAt(1, AcGePoint3d(9.0, 9.0, 0.0))); }, {1, 1, 0},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.positionAt(0), AcGePoint3d(1.0, 1.0, 0.0)); }},
      {"a point in range is replaced",
       [](StoreGeomAndText& s) { s.add(Text(L"&I"), AcGePoint3d(1.0, 1.0, 0.0)); },
       [](StoreGeomAndText& s) { EXPECT_TRUE(s.setPositionAt(0, AcGePoint3d(9.0, 9.0, 0.0))); }, {1, 1, 0},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.positionRefAt(0), AcGePoint3d(9.0, 9.0, 0.0)); }},
      {"clearing deletes the texts there are and passes over the null ones",
       [](StoreGeomAndText& s) {
         // The three entries mix null and real texts with geometry in the first list, in the
         // second, and in neither, so one clear has to empty all the lists.
         s.add(nullptr, AcGePoint3d(), Segment(1.0));
         s.add(Text(L"&N"), AcGePoint3d(), nullptr, Segment(2.0));
         s.add(nullptr, AcGePoint3d());
       },
       [](StoreGeomAndText& s) { s.clear(); }, {0, 0, 0},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.secondGeometryCount(), 0); }},
      {"a second-list entry is only replaced, never appended", [](StoreGeomAndText&) {},
       [](StoreGeomAndText& s) { EXPECT_FALSE(s.setSecondGeometryAt(0, Segment(1.0))); }, {0, 0, 0},
       [](const StoreGeomAndText& s) { EXPECT_EQ(s.secondGeometryCount(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new store for each case; its destructor runs at the end of the pass, so entries a case
    // leaves in it are released under the sanitizers too.
    StoreGeomAndText store;
    c.fill(store);
    c.act(store);
    EXPECT_EQ(store.stringCount(), c.after.strings);
    EXPECT_EQ(store.positionCount(), c.after.positions);
    EXPECT_EQ(store.geometryCount(), c.after.geometry);
    c.check(store);
  }
}

}  // namespace layout_store_test
