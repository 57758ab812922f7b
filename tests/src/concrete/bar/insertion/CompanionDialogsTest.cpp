// The questions through the bar module's dialogs that other parts of the bar library ask: the
// candidate sets of a variable-length bar (the rows handed over, the number chosen) and the
// equal-set question (diameter times 1000, grade, number), each with the module or its
// procedure missing; and the number texts of the two taken-number questions.
#include "InsertFixture.h"

#include "concrete/bar/insertion/CompanionBarLibrary.h"
#include "ed/AcEdOutput.h"
#include "interfaces/QDItemsList.h"

namespace insert_test {
namespace {

using CompanionDialogsTest = InsertTest;

TEST_F(CompanionDialogsTest, CandidateRowsAreHandedOver) {
  QDItemsList head;
  head.setValues(4, 12.0, 1000.0, L"B500B", L"Wall");
  head.append()->setValues(12, 12.0, 0.0, L"B500B", L"Wall, ...");
  queueDialogAnswer("SelectQDPosNum", 12);
  EXPECT_EQ(SelectCandidateNumber(&head), 12);
  EXPECT_EQ(SelectCandidateNumber(nullptr), 0) << "nothing queued";
  EXPECT_EQ(dialogCalls(),
            (std::vector<std::wstring>{
                L"SelectQDPosNum([4, 12.000000, 1000.000000, B500B, Wall][12, 12.000000, 0.000000, B500B, Wall, ...])",
                L"SelectQDPosNum()"}));
  EXPECT_EQ(dialogOwner(0), adsw_acadMainWnd());

  // Missing module or procedure: none chosen, without a message.
  for (const bool wholeModule : {true, false}) {
    cadhost::win::resetInjections();
    if (wholeModule) {
      cadhost::win::hideModule(L"MoRcBar.dll");
    } else {
      cadhost::win::hideExport(L"MoRcBar.dll", "SelectQDPosNum");
    }
    queueDialogAnswer("SelectQDPosNum", 4);
    EXPECT_EQ(SelectCandidateNumber(&head), 0);
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(CompanionDialogsTest, EqualSetQuestion) {
  queueDialogAnswer("BmWarningDlg", 1);
  EXPECT_EQ(AskEqualSetReuse(12.0, L"B500B", 7), 1);
  EXPECT_EQ(AskEqualSetReuse(8.0, nullptr, 3), 0) << "nothing queued: cancel";
  EXPECT_EQ(dialogCalls(),
            (std::vector<std::wstring>{L"BmWarningDlg(12000.000000, B500B, 7)", L"BmWarningDlg(8000.000000, , 3)"}));

  struct Case {
    bool wholeModule;
    const wchar_t* printed;
  };
  const Case cases[] = {{true, L"\nLibrary 'MoRcBar.dll' not found!"},
                        {false, L"\nFunction 'BmWarningDlg' not found!"}};
  for (const Case& c : cases) {
    cadhost::win::resetInjections();
    cadhost::ed::clearPrintedText();
    if (c.wholeModule) {
      cadhost::win::hideModule(L"MoRcBar.dll");
    } else {
      cadhost::win::hideExport(L"MoRcBar.dll", "BmWarningDlg");
    }
    EXPECT_EQ(AskEqualSetReuse(12.0, L"B500B", 7), 2) << "a new set is registered";
    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(CompanionDialogsTest, TakenNumberQuestionsGetTheNumberText) {
  queueDialogAnswer("BarWarningDlg", 17);
  queueDialogAnswer("WarningDlg", 6);
  EXPECT_EQ(AskTakenNumberInUse(12), 17);
  EXPECT_EQ(AskTakenNumberUnused(-3), 6);
  EXPECT_EQ(AskTakenNumberUnused(0), 0);
  EXPECT_EQ(dialogCalls(), (std::vector<std::wstring>{L"BarWarningDlg(12)", L"WarningDlg(0)", L"WarningDlg(0)"}));
}

}  // namespace
}  // namespace insert_test
