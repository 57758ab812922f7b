// The class of two-part bar shape names, as text and through a bar definition's name.
#include <gtest/gtest.h>

#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/shapes/ShapeNames.h"

namespace {

// Checks the class number taken from the part of a name before the semicolon and, for TT2, from
// the two numbers after it, first on plain text and then through a bar definition.
TEST(ShapeNames, ClassOfTheNameText) {
  struct Case {
    const wchar_t* name;
    int expected;
  };
  // TT2 in either case needs two positive numbers: "tt2;10,20" gives 3, "TT2;0,20" gives 0. Text
  // after the second number is accepted, a space before the comma is not.
  const Case cases[] = {
      {nullptr, 0},        {L"", 0},           {L";10,20", 0},       {L"tt2;10,20", 3},    {L"TT2;10,20", 3},
      {L"Tt2; 7,8mm", 3},  {L"TT2;0,20", 0},   {L"TT2;10,-1", 0},    {L"TT2;10", 0},       {L"TT2;", 0},
      {L"TT2", 0},         {L"TT2;10 ,20", 0}, {L"TT2;x,20", 0},     {L"TT2;99999999999,1", 0},
      {L"TT4;0,0", 2},     {L"tt3", 2},        {L"TT4;anything", 2}, {L"TT22;10,20", 1},   {L"BUEGEL", 1},
      {L"U;10,20", 1},     {L" TT2;10,20", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyShapeNameText(c.name), c.expected) << (c.name != nullptr ? c.name : L"(null)");
  }
}

TEST(ShapeNames, ClassOfADefinitionsName) {
  EXPECT_EQ(ClassifyBarShapeName(nullptr), 0);
  MoRcBarDefinition definition;
  EXPECT_EQ(ClassifyBarShapeName(&definition), 0) << "an empty name";
  definition.setName(L"tt2;10,20");
  EXPECT_EQ(ClassifyBarShapeName(&definition), 3);
  definition.setName(L"TT4");
  EXPECT_EQ(ClassifyBarShapeName(&definition), 2);
}

}  // namespace
