// Inserting a bar definition under a number, scenario by scenario against the stand-ins: a free
// number, a taken number that no placed bar uses (erase the old definition, with a base
// definition's yard definitions, or drop the new one), a taken number that placed bars use
// (old position to n + 1, drop, or old position to the first free number with the summaries
// following), a taken number accepted, and the companions missing as modules or as exports.
#include "InsertFixture.h"

#include "ed/AcEdOutput.h"

namespace insert_test {
namespace {

constexpr Adesk::Int32 kNumber = 5;
constexpr const wchar_t* kCutName = L"Řez A";

enum class Old { kNone, kUnused, kUsed, kUnusedBase };

struct Scenario {
  const char* name;
  Old old;
  std::vector<std::pair<const char*, int>> answers;  // queued dialog answers
  bool quiet = false;
  bool acceptTaken = false;
  std::function<void(InsertTest&)> arrange = nullptr;  // hides modules, queues failures
  // Expected:
  int outcome;
  std::vector<std::wstring> dialogs;
  std::vector<std::pair<int, int>> renames;
  Adesk::Int32 oldNumber;  // where the old definition is filed; 0 when erased (or none)
  bool newFiled;           // the new definition is filed under kNumber
  std::vector<int> messages;  // message boxes, by string number
  bool printed = false;       // message 5324 on the command line
  bool summariesFollow = false;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

void HideBarModule(InsertTest&) { cadhost::win::hideModule(L"MoRcBar.dll"); }
void HideWarningDialog(InsertTest&) { cadhost::win::hideExport(L"MoRcBar.dll", "WarningDlg"); }
void HideItemManager(InsertTest&) { cadhost::win::hideModule(L"MoRcItemManager.arx"); }
void HideFirstFreeItem(InsertTest&) { cadhost::win::hideExport(L"MoRcBar.arx", "FirstFreeItem"); }

const Scenario kScenarios[] = {
    {.name = "FreeNumber", .old = Old::kNone, .answers = {}, .outcome = 1, .dialogs = {}, .renames = {},
     .oldNumber = 0, .newFiled = true, .messages = {}, .printed = true},
    {.name = "FreeNumberQuiet", .old = Old::kNone, .answers = {}, .quiet = true, .outcome = 1, .dialogs = {},
     .renames = {}, .oldNumber = 0, .newFiled = true, .messages = {}},
    {.name = "TakenUnusedErased6", .old = Old::kUnused, .answers = {{"WarningDlg", 6}}, .outcome = 1,
     .dialogs = {L"WarningDlg(5)"}, .renames = {}, .oldNumber = 0, .newFiled = true, .messages = {},
     .printed = true},
    {.name = "TakenUnusedErased1", .old = Old::kUnused, .answers = {{"WarningDlg", 1}}, .outcome = 1,
     .dialogs = {L"WarningDlg(5)"}, .renames = {}, .oldNumber = 0, .newFiled = true, .messages = {},
     .printed = true},
    {.name = "TakenUnusedBaseErasedWithYards", .old = Old::kUnusedBase, .answers = {{"WarningDlg", 6}},
     .outcome = 1, .dialogs = {L"WarningDlg(5)"}, .renames = {}, .oldNumber = 0, .newFiled = true,
     .messages = {}, .printed = true},
    {.name = "TakenUnusedNewDropped", .old = Old::kUnused, .answers = {{"WarningDlg", 7}}, .outcome = 0,
     .dialogs = {L"WarningDlg(5)"}, .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "TakenUsedOldToNext", .old = Old::kUsed, .answers = {{"BarWarningDlg", 1}}, .outcome = 1,
     .dialogs = {L"BarWarningDlg(5)"}, .renames = {{5, 6}}, .oldNumber = 6, .newFiled = true, .messages = {},
     .printed = true},
    {.name = "TakenUsedNewDropped", .old = Old::kUsed, .answers = {{"BarWarningDlg", 17}}, .outcome = 0,
     .dialogs = {L"BarWarningDlg(5)"}, .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "TakenUsedOldToFirstFree", .old = Old::kUsed, .answers = {{"BarWarningDlg", 3}}, .outcome = 1,
     .dialogs = {L"BarWarningDlg(5)"}, .renames = {{5, 2}}, .oldNumber = 2, .newFiled = true, .messages = {},
     .printed = true, .summariesFollow = true},
    {.name = "TakenAccepted", .old = Old::kUsed, .answers = {}, .acceptTaken = true, .outcome = 2, .dialogs = {},
     .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "BarModuleMissingNewDropped", .old = Old::kUnused, .answers = {}, .arrange = HideBarModule,
     .outcome = 0, .dialogs = {}, .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {5316}},
    {.name = "BarModuleMissingOldToFirstFree", .old = Old::kUsed, .answers = {}, .arrange = HideBarModule,
     .outcome = 1, .dialogs = {}, .renames = {{5, 2}}, .oldNumber = 2, .newFiled = true, .messages = {5316},
     .printed = true, .summariesFollow = true},
    {.name = "WarningDialogMissing", .old = Old::kUnused, .answers = {}, .arrange = HideWarningDialog,
     .outcome = 0, .dialogs = {}, .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "ItemManagerMissing", .old = Old::kUsed, .answers = {{"BarWarningDlg", 1}},
     .arrange = HideItemManager, .outcome = -1, .dialogs = {L"BarWarningDlg(5)"}, .renames = {}, .oldNumber = 5,
     .newFiled = false, .messages = {5068}},
    {.name = "RenameRefused", .old = Old::kUsed, .answers = {{"BarWarningDlg", 1}},
     .arrange = [](InsertTest& test) { test.queueRenameFailure(); }, .outcome = -1,
     .dialogs = {L"BarWarningDlg(5)"}, .renames = {{5, 6}}, .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "FirstFreeItemMissing", .old = Old::kUsed, .answers = {{"BarWarningDlg", 0}},
     .arrange = HideFirstFreeItem, .outcome = -1, .dialogs = {L"BarWarningDlg(5)"}, .renames = {},
     .oldNumber = 5, .newFiled = false, .messages = {}},
    {.name = "FirstFreeItemFails", .old = Old::kUsed, .answers = {{"BarWarningDlg", 0}},
     .arrange = [](InsertTest& test) { test.queueFirstFreeFailure(); }, .outcome = -1,
     .dialogs = {L"BarWarningDlg(5)"}, .renames = {}, .oldNumber = 5, .newFiled = false, .messages = {}},
};

class InsertionScenarioTest : public InsertTest, public testing::WithParamInterface<Scenario> {};

TEST_P(InsertionScenarioTest, SettlesTheNumber) {
  const Scenario& scenario = GetParam();
  // Number 1 is filed in every drawing, so the first free number is 2.
  addDefinition(1, 12.0);
  AcDbObjectId old;
  AcDbObjectIdArray oldYards;
  if (scenario.old == Old::kUnusedBase) {
    old = addBaseDefinition(kNumber, {8, 9}, oldYards);
  } else if (scenario.old != Old::kNone) {
    old = addDefinition(kNumber);
  }
  if (scenario.old == Old::kUsed) placeBarOf(old);
  addCurrentFormworkWithActiveCut(kCutName);
  for (const auto& [procedure, answer] : scenario.answers) queueDialogAnswer(procedure, answer);
  if (scenario.arrange) scenario.arrange(*this);

  Options options;
  options.quiet = scenario.quiet;
  options.acceptTaken = scenario.acceptTaken;
  const Insertion result = insert(MakeDefinition(L"5", 2000.0), kNumber, options);

  EXPECT_EQ(result.outcome, scenario.outcome);
  EXPECT_EQ(result.number, kNumber);
  EXPECT_EQ(dialogCalls(), scenario.dialogs);
  for (int i = 0; i < static_cast<int>(scenario.dialogs.size()); ++i) {
    EXPECT_EQ(dialogOwner(i), adsw_acadMainWnd());
  }
  EXPECT_EQ(renameCalls(), scenario.renames);
  std::vector<std::wstring> messages;
  for (int number : scenario.messages) messages.push_back(ConcreteString(number));
  EXPECT_EQ(BoxTexts(), messages);
  const bool printed = cadhost::ed::printedText().find(L"Prut byl zařazen pod pozici 5.") != std::wstring::npos;
  EXPECT_EQ(printed, scenario.printed);

  // The new definition: filed under the number with the active cut's name, or not in the
  // drawing at all (deleted by the insertion when it failed).
  if (scenario.newFiled) {
    ASSERT_FALSE(result.id.isNull());
    EXPECT_EQ(filedUnder(kNumber), result.id);
    OpenedObject<MoRcBarDefinition> filed(result.id, AcDb::kForRead);
    ASSERT_TRUE(filed);
    EXPECT_STREQ(filed->itemKey(), L"5");
    ASSERT_NE(filed->thirdText(), nullptr);
    EXPECT_STREQ(filed->thirdText(), kCutName);
  } else {
    EXPECT_TRUE(result.id.isNull());
    EXPECT_EQ(result.log.destroyed, scenario.outcome == kInsertionFailed);
  }

  // The old definition: moved to its new number, kept, or erased.
  if (!old.isNull()) {
    if (scenario.oldNumber == 0) {
      EXPECT_TRUE(isErased(old));
    } else {
      EXPECT_FALSE(isErased(old));
      EXPECT_EQ(filedUnder(scenario.oldNumber), old);
      EXPECT_EQ(keyOf(old), std::to_wstring(scenario.oldNumber));
      EXPECT_TRUE(ItemNumberList().contains(scenario.oldNumber));
    }
  }
  if (scenario.old == Old::kUnusedBase) {
    EXPECT_EQ(oldYards.length(), 2);
  }
  for (int i = 0; i < oldYards.length(); ++i) {
    EXPECT_TRUE(isErased(oldYards[i])) << "yard definition " << i;
  }
  if (scenario.summariesFollow) {
    EXPECT_EQ(replacements(), (std::vector<std::pair<AcDbObjectId, AcDbObjectId>>{{result.id, old}}));
  } else {
    EXPECT_TRUE(replacements().empty());
  }

  // Every insertion leaves its record, whatever the outcome.
  const InsertionRecordList& records = TheGlobalStruct().insertions;
  ASSERT_EQ(records.count(), 1);
  EXPECT_EQ(records.at(0)->number, kNumber);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, InsertionScenarioTest, testing::ValuesIn(kScenarios),
                         [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace insert_test
