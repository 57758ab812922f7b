// The list and text utilities of the description module: sorted insertion after equal
// values, trailing zeros of numbers written as text, and the plan extents of a bar shape.
#include <gtest/gtest.h>

#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

#include "description/support/DescriptionSupport.h"

namespace {

// Exercises three helpers through literal cases, comparing whole results rather than single
// elements. Lists are copied into a standard vector so that one comparison covers order and length
// together. The text and extents helpers write into objects the test owns, so those are inspected
// after the call.
std::vector<int> Values(const AcArray<int>& list) { return std::vector<int>(list.begin(), list.end()); }

TEST(InsertSorted, KeepsAnAscendingListAscending) {
  const struct {
    std::vector<int> list;
    int value;
    std::vector<int> expected;
  } cases[] = {
      {{}, 5, {5}},
      {{1, 5, 9}, 5, {1, 5, 5, 9}},
      {{1, 5, 9}, 0, {0, 1, 5, 9}},
      {{1, 5, 9}, 10, {1, 5, 9, 10}},
      {{1, 5, 5, 9}, 6, {1, 5, 5, 6, 9}},
  };
  for (const auto& c : cases) {
    AcArray<int> list;
    for (const int value : c.list) list.append(value);
    // Compares addresses: the answer must be the very list passed in, not a copy.
    EXPECT_EQ(&InsertSorted(list, c.value), &list);
    EXPECT_EQ(Values(list), c.expected);
  }
}

TEST(TrimTrailingZeros, DropsZerosAndALonePointOnlyAfterAPoint) {
  const struct {
    const wchar_t* text;
    const wchar_t* expected;
    bool answered;  // a new end is answered
  } cases[] = {
      {L"2.500", L"2.5", true}, {L"3.000", L"3", true},   {L"0.000", L"0", true}, {L"100", L"100", false},
      {L"100.", L"100", true},  {L"1.05", L"1.05", true}, {L"", L"", false},      {L"50.0 m", L"50.0 m", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
    std::wstring buffer(c.text);
    // Makes the terminator an element of the string, so trimming works in place on a writable copy
    // and never on the literal.
    buffer.push_back(L'\0');
    wchar_t* end = TrimTrailingZeros(buffer.data());
    EXPECT_STREQ(buffer.c_str(), c.expected);
    if (c.answered) {
      ASSERT_NE(end, nullptr);
      EXPECT_EQ(*end, L'\0');
      // For "2.500" the end lies at offset 3. "1.05" loses nothing but has a point, so it still
      // answers its end, offset 4; "100" has none and answers null.
      EXPECT_EQ(end - buffer.data(), static_cast<std::ptrdiff_t>(std::wcslen(c.expected)));
    } else {
      EXPECT_EQ(end, nullptr);
    }
  }
  EXPECT_EQ(TrimTrailingZeros(nullptr), nullptr);
}

TEST(VertexExtents2d, SpansTheSecondPointsInPlan) {
  // Starting at 9 shows that an empty array overwrites both corners with the origin.
  AcGePoint3d lowerLeft(9, 9, 9), upperRight(9, 9, 9);
  VertexExtents2d(MoRcBarVertexArray(), lowerLeft, upperRight);
  EXPECT_EQ(lowerLeft, AcGePoint3d::kOrigin);
  EXPECT_EQ(upperRight, AcGePoint3d::kOrigin);

  MoRcBarVertexArray vertices;
  const AcGePoint3d seconds[] = {{5, -2, 7}, {-3, 4, 1}, {8, 1, -6}};
  for (const AcGePoint3d& second : seconds) {
    auto* vertex = new MoRcBarVertex(AcGePoint3d(100, 100, 100), AcGeVector3d::kIdentity, 0.0, Adesk::kFalse,
                                     Adesk::kFalse, 0.0, 0.0);
    vertex->secondPoint = second;  // the points themselves do not count
    vertices.append(vertex);
  }
  VertexExtents2d(vertices, lowerLeft, upperRight);
  // A corner may mix vertices: the upper 8 comes from the third, the 4 from the second. The
  // heights 7, 1 and -6 are dropped to 0.
  EXPECT_EQ(lowerLeft, AcGePoint3d(-3, -2, 0));
  EXPECT_EQ(upperRight, AcGePoint3d(8, 4, 0));
}

}  // namespace
