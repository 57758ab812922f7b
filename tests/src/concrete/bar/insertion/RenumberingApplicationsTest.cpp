// The renumbering applications as the insertion calls them: the first free number of the
// drawing, moving a position to another number (and the refusals that leave the drawing as it
// was), the bar summaries following a definition, and each application missing.
#include "InsertFixture.h"

#include "concrete/bar/insertion/RenumberingApplications.h"

namespace insert_test {
namespace {

using RenumberingApplicationsTest = InsertTest;

TEST_F(RenumberingApplicationsTest, FirstFreeNumber) {
  struct Case {
    std::vector<Adesk::Int32> filed;
    Adesk::Int32 expected;
  };
  const Case cases[] = {{{}, 1}, {{1, 2, 3}, 4}, {{2, 3}, 1}, {{1, 3, 4}, 2}, {{1, 2, 7}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.filed));
    ItemNumberList numbers;
    numbers.clear(numbers.listId());
    for (Adesk::Int32 number : c.filed) numbers.insert(number);
    Adesk::Int32 found = 0;
    ASSERT_TRUE(FirstFreeItem(found));
    EXPECT_EQ(found, c.expected);
  }
}

TEST_F(RenumberingApplicationsTest, RenameMovesThePosition) {
  const AcDbObjectId definition = addDefinition(5);
  addDefinition(6);
  struct Refused {
    Adesk::Int32 oldNumber;
    Adesk::Int32 newNumber;
  };
  // Not filed, taken, below 1, the same number.
  for (const Refused& r : {Refused{4, 9}, Refused{5, 6}, Refused{5, 0}, Refused{0, 9}, Refused{5, 5}}) {
    SCOPED_TRACE(testing::Message() << r.oldNumber << " -> " << r.newNumber);
    EXPECT_FALSE(RenameItem(r.oldNumber, r.newNumber));
    EXPECT_EQ(filedUnder(5), definition);
    EXPECT_EQ(keyOf(definition), L"5");
  }
  EXPECT_TRUE(RenameItem(5, 9));
  EXPECT_EQ(filedUnder(9), definition);
  EXPECT_TRUE(filedUnder(5).isNull());
  EXPECT_EQ(keyOf(definition), L"9");
  EXPECT_TRUE(ItemNumberList().contains(9));
  EXPECT_FALSE(ItemNumberList().contains(5));
}

TEST_F(RenumberingApplicationsTest, SummariesFollowTheNewDefinition) {
  const AcDbObjectId oldDefinition = addDefinition(1);
  const AcDbObjectId newDefinition = addDefinition(2);
  EXPECT_TRUE(ReplaceAllItems(newDefinition, oldDefinition));
  EXPECT_EQ(replacements(), (std::vector<std::pair<AcDbObjectId, AcDbObjectId>>{{newDefinition, oldDefinition}}));
}

// A module that does not load shows message 5068; a missing procedure answers false silently.
TEST_F(RenumberingApplicationsTest, MissingApplications) {
  struct Case {
    const wchar_t* module;
    const char* procedure;
  };
  const Case cases[] = {{L"MoRcItemManager.arx", "RenameItem"},
                        {L"MoRcBar.arx", "FirstFreeItem"},
                        {L"MoRcBarSummary.arx", "replaceAllItems"}};
  addDefinition(1);
  const auto callEach = [] {
    Adesk::Int32 number = 0;
    return std::vector<bool>{RenameItem(1, 2), FirstFreeItem(number), ReplaceAllItems(AcDbObjectId(), AcDbObjectId())};
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    for (const bool wholeModule : {true, false}) {
      SCOPED_TRACE(testing::Message() << cases[i].procedure << (wholeModule ? " module" : " export"));
      cadhost::win::resetScriptsAndRecords();
      cadhost::win::resetInjections();
      if (wholeModule) {
        cadhost::win::hideModule(cases[i].module);
      } else {
        cadhost::win::hideExport(cases[i].module, cases[i].procedure);
      }
      const std::vector<bool> answers = callEach();
      EXPECT_FALSE(answers[i]);
      const std::vector<std::wstring> expected =
          wholeModule ? std::vector<std::wstring>{ConcreteString(5068)} : std::vector<std::wstring>{};
      EXPECT_EQ(BoxTexts(), expected);
      // Put the position back for the next case.
      cadhost::win::resetInjections();
      if (filedUnder(1).isNull()) RenameItem(2, 1);
    }
  }
}

}  // namespace
}  // namespace insert_test
