// The resource libraries hold a text for every number the system loads or shows.
#include "ErrorsTestSupport.h"

namespace {

using errors_test::libraryString;

// Messages, prompts, keywords, titles, mask-code names and exception numbers of
// "MoRcConcrete.fqr" that the system uses.
constexpr int kConcreteNumbers[] = {
    54,   60,   61,   1001, 5020, 5024, 5068, 5115, 5174, 5175, 5311, 5316, 5324, 5336, 5337, 5339, 5340,
    5341, 5400, 5401, 5471, 5472, 5473, 5474, 5475, 5558, 5572, 5573, 5575, 5576, 5577, 5578, 5579, 5580,
    5582, 5583, 5584, 5585, 5587, 5588, 5589, 5590, 5593, 5594, 5597, 5598, 5599, 5603, 5604, 5606, 5607,
    5609, 5610, 5611, 5612, 5613, 5614, 5615, 5616, 5617, 5618, 5619, 5620, 5621, 5622, 5625, 5627, 5628,
    5629, 6052, 6300, 6301, 6302, 6303, 6304, 6305, 6306, 6307, 6308, 6309, 6310, 6350, 6351, 6353, 6354,
    6355, 6401, 6402, 15000, 15001, 15002, 15003, 15005, 15006, 15007};

TEST(LibraryTexts, EveryNumberUsedHasAText) {
  for (int number : kConcreteNumbers) EXPECT_FALSE(libraryString(kConcreteResourceLibrary, number).empty()) << number;
  for (int number : {1000, 1001}) EXPECT_FALSE(libraryString(kBaseResourceLibrary, number).empty()) << number;
}

TEST(LibraryTexts, TextsFitTheFieldsTheyAreReadInto) {
  EXPECT_LT(libraryString(kConcreteResourceLibrary, 5020).size(), 50u);  // a formwork cut's name
  EXPECT_LT(libraryString(kConcreteResourceLibrary, 60).size(), 60u);    // typed ahead with "\n"
  EXPECT_EQ(libraryString(kConcreteResourceLibrary, 60), L"MORC");       // the dialog keyword
}

}  // namespace
