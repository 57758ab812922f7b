// The number lists together with the bar definitions filed under their numbers: filing a
// definition under a free number, bringing list and dictionary in step, and the used numbers.
#include <gtest/gtest.h>

#include <vector>

#include "NumberingFixture.h"
#include "concrete/bar/numbering/ItemNumberList.h"

namespace {

using numbering_test::NumberingTest;
using Numbers = std::vector<Adesk::Int32>;

class ItemNumberDefinitionsTest : public NumberingTest {
 protected:
  // Files a new definition with the key through the list; answers the status and the key
  // it ended up with, and closes it.
  std::pair<int, std::wstring> addThrough(ItemNumberList& list, const wchar_t* key, AcDbObjectId& entryId) {
    auto* definition = new MoRcBarDefinition();
    definition->setItemKeyDirect(key);
    const int status = list.addDefinition(definition, entryId);
    std::wstring finalKey = definition->itemKey();
    if (definition->objectId().isNull()) {
      delete definition;
    } else {
      definition->close();
    }
    return {status, finalKey};
  }
};

TEST_F(ItemNumberDefinitionsTest, AddDefinitionTakesAFreeNumber) {
  ItemNumberList list;
  AcDbObjectId entryId;
  EXPECT_EQ(list.addDefinition(nullptr, entryId), 15);

  auto [status, key] = addThrough(list, L"7", entryId);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(key, L"7");
  EXPECT_EQ(entryObject(kBarDictionaryName, L"7"), entryId);

  // A number already listed is replaced by the last number + 1.
  setNumbers(list.listId(), {3, 7});
  std::tie(status, key) = addThrough(list, L"3", entryId);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(key, L"8");
  EXPECT_EQ(entryObject(kBarDictionaryName, L"8"), entryId);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{3, 7, 8}));
}

TEST_F(ItemNumberDefinitionsTest, AddDefinitionStartsAtOneWhenTheListHasNoLastNumber) {
  ItemNumberList list;
  setNumbers(list.listId(), {0});
  AcDbObjectId entryId;
  const auto [status, key] = addThrough(list, L"0", entryId);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(key, L"1");
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{0, 1}));
}

TEST_F(ItemNumberDefinitionsTest, RebuildDropsUnfiledNumbersAndResetsKeys) {
  ItemNumberList list;
  fileDefinition(L"2", L"2");
  const AcDbObjectId underFive = fileDefinition(L"5", L"6");
  setNumbers(list.listId(), {2, 3, 5});
  list.rebuild();
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{2, 5}));
  EXPECT_EQ(itemKeyOf(underFive), L"5");
}

TEST_F(ItemNumberDefinitionsTest, UsedItemNumbersAppendsTheFiledNumbers) {
  AcArray<Adesk::Int32> numbers;
  numbers.append(4);
  numbers.append(100);
  ASSERT_TRUE(UsedItemNumbers(numbers)) << "an empty list";
  EXPECT_EQ(numbers.length(), 2);

  ItemNumberList list;
  for (const wchar_t* key : {L"3", L"4", L"7"}) fileDefinition(key, key);
  setNumbers(list.listId(), {3, 4, 6, 7});  // 6 is filed nowhere
  ASSERT_TRUE(UsedItemNumbers(numbers));
  const Numbers expected{4, 100, 3, 7};
  EXPECT_EQ(Numbers(numbers.begin(), numbers.end()), expected);
  EXPECT_EQ(numbersOf(list.listId()), (Numbers{3, 4, 7})) << "rebuilt first";
}

}  // namespace
