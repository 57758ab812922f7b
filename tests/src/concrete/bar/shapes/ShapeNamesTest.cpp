// The class of two-part bar shape names, as text and through a bar definition's name, and the
// parts of such a name: first and second part, the sizes, the named shape number and the size
// text.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/shapes/ShapeNames.h"

namespace {

TEST(ShapeNames, ClassOfTheNameText) {
  struct Case {
    const wchar_t* name;
    int expected;
  };
  // Class 3 needs the first part TT2, in either case, and two sizes above zero that fit an int;
  // blanks before a size and text after the second are accepted, a blank before the comma is not.
  // TT2 with bad or absent sizes falls to 0, not to 1. The other TT names here are class 2
  // whatever follows the semicolon. The first part must match as a whole from its first character,
  // so TT22 and a TT2 after a blank are class 1.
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

// A definition outside any drawing with the name, item key and shape number.
std::unique_ptr<MoRcBarDefinition> Named(const wchar_t* name, const wchar_t* key = L"12", Adesk::Int32 shape = 0) {
  auto definition = std::make_unique<MoRcBarDefinition>();
  // A null name leaves the definition as constructed, which the tables keep apart from a name set
  // to the empty text.
  if (name != nullptr) definition->setName(name);
  definition->setItemKeyDirect(key);
  definition->setShapeNumber(shape);
  return definition;
}

TEST(ShapeNames, PartsOfTheName) {
  struct Case {
    const wchar_t* name;  // null: none set
    const wchar_t* first;   // null: none
    const wchar_t* second;  // null: false
    bool sizes;
    int a;
    int b;
  };
  // The name splits at its first semicolon, so A;B;C gives A and B;C. A leading semicolon yields a
  // first part that is present but empty, while an empty name yields none. Nothing after the
  // semicolon counts as no second part.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, false, 0, 0},   {L"", nullptr, nullptr, false, 0, 0},
      {L"U", L"U", nullptr, false, 0, 0},         {L"U;", L"U", nullptr, false, 0, 0},
      {L";10,20", L"", L"10,20", true, 10, 20},   {L"TT2;10,20", L"TT2", L"10,20", true, 10, 20},
      {L"TT2;0,20", L"TT2", L"0,20", false, 0, 0}, {L"A;B;C", L"A", L"B;C", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : L"(no name)");
    const auto definition = Named(c.name);
    const std::optional<std::wstring> first = NameFirstPartCopy(definition.get());
    if (c.first == nullptr) {
      EXPECT_FALSE(first.has_value());
    } else {
      EXPECT_EQ(first.value_or(L"(none)"), c.first);
    }
    // The starting text shows that a false answer leaves the output argument as it was.
    std::wstring second = L"unchanged";
    EXPECT_EQ(NameSecondPartCopy(definition.get(), second), c.second != nullptr);
    EXPECT_EQ(second, c.second != nullptr ? c.second : L"unchanged");
    int a = 0;
    int b = 0;
    // Sizes are handed over as a pair or not at all: for 0,20 the valid 20 must not reach b.
    EXPECT_EQ(ParseNameSizes(definition.get(), a, b), c.sizes);
    EXPECT_EQ(a, c.a);
    EXPECT_EQ(b, c.b);
  }
}

TEST(ShapeNames, NamedShapeNumber) {
  // The number comes from the definition's shape field, not from the name, but a name with a
  // non-empty first part is required. Without one the status is 16 and the output keeps its -1. A
  // null output pointer is accepted.
  Adesk::Int32 shape = -1;
  EXPECT_EQ(GetNamedShapeNumber(Named(nullptr, L"1", 26).get(), &shape), 16);
  EXPECT_EQ(GetNamedShapeNumber(Named(L";5,5", L"1", 26).get(), &shape), 16) << "an empty first part";
  EXPECT_EQ(shape, -1);
  EXPECT_EQ(GetNamedShapeNumber(Named(L"U;5,5", L"1", 26).get(), &shape), 0);
  EXPECT_EQ(shape, 26);
  EXPECT_EQ(GetNamedShapeNumber(Named(L"U", L"1", 3).get(), nullptr), 0);
}

// The size text never formats a missing value: the second value of shapes 26 and 27 is empty.
TEST(ShapeNames, SizeText) {
  struct Case {
    const wchar_t* name;
    Adesk::Int32 shape;
    bool answer;
    const wchar_t* text;
  };
  // Valid sizes in the name win over the item key, even for shape 26. A TT2 name with a bad size
  // fails and keeps the old text instead of falling back to the key. The remaining rows give the
  // key 12, with a trailing comma for shapes 26 and 27 but not for 25.
  const Case cases[] = {
      {L"TT2;10,20", 0, true, L"10,20"},  {L"TT2;10,20", 26, true, L"10,20"}, {L"TT2;10,0", 0, false, L"old"},
      {L"U", 0, true, L"12"},             {L"U", 26, true, L"12,"},           {L"U", 27, true, L"12,"},
      {nullptr, 27, true, L"12,"},        {L"U;", 25, true, L"12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.name != nullptr ? c.name : L"(no name)") << " shape " << c.shape);
    std::wstring text = L"old";
    EXPECT_EQ(ShapeSizeText(Named(c.name, L"12", c.shape).get(), text), c.answer);
    EXPECT_EQ(text, c.text);
  }
  std::wstring text = L"old";
  EXPECT_FALSE(ShapeSizeText(nullptr, text));
}

}  // namespace
