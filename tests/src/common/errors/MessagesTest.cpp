// Messages through the settings module's "MsgBox": the fixed texts of both copies, numbered
// messages, the two boxes of a number without text, the exclamation icon whatever the
// caller names, silence without the message box, and texts never read as formats.
#include "common/errors/Messages.h"

#include "ErrorsTestSupport.h"

namespace {

using errors_test::boxTexts;
using errors_test::ErrorsTest;
using errors_test::libraryString;

using errors_test::boxes;

// Drives the message functions and reads back what the host recorded in place of real boxes. A
// test queues the button the next box is to answer, calls the function, then compares the recorded
// text, type and owner, and the returned value. Queue and records outlive a single call, so the
// fixture's reset separates the tests and the loops clear the records between rounds. A returned 0
// has two sources: a numbered message whose text was found, and a box that could not be shown.
struct FixedTextCase {
  MessageCopy copy;
  int number;
  const wchar_t* text;
};

TEST_F(ErrorsTest, FixedNumbersShowTheirCopysTextAndAnswerTheBox) {
  const FixedTextCase cases[] = {
      {MessageCopy::kDescription, 0, L"KPVError: Control code zero"},
      {MessageCopy::kDescription, -1, L"KPVError: Error in string loading mechanism"},
      {MessageCopy::kDescription, -2, L"KPVError: System unstable"},
      {MessageCopy::kDescription, -3, L"KPVError: System failure"},
      {MessageCopy::kBarLibrary, 0, L"KPVError: Control code zero"},
      {MessageCopy::kBarLibrary, -1, L"KPVError: Error in string loading mechanism"},
      {MessageCopy::kBarLibrary, -2, L"KPVError: System unstable, trying to quit"},
      {MessageCopy::kBarLibrary, -3, L"KPVError: System failure, here's the time to pray"},
  };
  for (const FixedTextCase& c : cases) {
    SCOPED_TRACE(c.number);
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::queueMessageBoxAnswer(IDCANCEL);
    // The caller asks for type 16, yet the box must come up with kMessageExclamation: the argument
    // does not reach it.
    const int answer = c.copy == MessageCopy::kDescription ? ShowError(c.number, 16) : ShowBarError(c.number, 16);
    EXPECT_EQ(answer, IDCANCEL);
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.text);
    EXPECT_EQ(boxes()[0].type, kMessageExclamation);
  }
}

TEST_F(ErrorsTest, NumberedMessageShowsItsTextAndAnswersZero) {
  const std::wstring expected = libraryString(kConcreteResourceLibrary, 5068);
  ASSERT_FALSE(expected.empty());
  // Cancel is queued to show that it is dropped: a numbered message with a text answers 0, unlike
  // the fixed texts above, which pass the button on.
  cadhost::win::queueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(ShowError(5068, 16), 0);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, expected);
  EXPECT_EQ(boxes()[0].type, kMessageExclamation);
  // The library was loaded for this message only.
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteResourceLibrary), 0);
}

TEST_F(ErrorsTest, NumberWithoutTextShowsBothBoxesInOrder) {
  for (bool libraryMissing : {false, true}) {
    SCOPED_TRACE(libraryMissing ? "library missing" : "string missing");
    // The reset must come before the hiding, since it also undoes injections. It empties the
    // records too, so each round compares just its own two boxes.
    cadhost::win::resetScriptsAndRecords();
    if (libraryMissing) cadhost::win::hideModule(kConcreteResourceLibrary);
    // 4242 has no string in a library that loads; 5068 has one, so its failure can come only from
    // the hidden library.
    const int number = libraryMissing ? 5068 : 4242;
    // Two different answers tell the boxes apart: OK goes to the first, Cancel to the second, and
    // Cancel is what must come back.
    cadhost::win::queueMessageBoxAnswer(IDOK);
    cadhost::win::queueMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(ShowError(number), IDCANCEL);  // the answer of the last box
    EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{
                              L"KPVError: Error in string loading mechanism",
                              L"Error " + std::to_wstring(number) + L". Another error in string table mechanism!"}));
  }
}

TEST_F(ErrorsTest, ErrorTextAlwaysCarriesTheExclamationIcon) {
  ShowErrorText(nullptr, 16);
  ShowErrorText(L"Exception in jigIt", 0);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, L"Unknown error");
  EXPECT_EQ(boxes()[0].type, kMessageExclamation);
  EXPECT_EQ(boxes()[1].text, L"Exception in jigIt");
  EXPECT_EQ(boxes()[1].type, kMessageExclamation);
}

TEST_F(ErrorsTest, ShowMessageKeepsTypeAndOwnerAndAnswersTheButton) {
  // A made-up handle serves here because it is only recorded and compared.
  const auto owner = reinterpret_cast<HWND>(0x42);
  cadhost::win::queueMessageBoxAnswer(IDNO);
  EXPECT_EQ(ShowMessageEx(owner, L"Question?", kMessageYesNo), IDNO);
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].owner, owner);
  EXPECT_EQ(boxes()[0].type, kMessageYesNo);
}

TEST_F(ErrorsTest, WithoutTheMessageBoxNothingIsShown) {
  cadhost::win::hideExport(L"MoFqBase18.dbx", "MsgBox");
  // The queued Yes would come back if a box were shown after all, so the 0 below means that none
  // was asked.
  cadhost::win::queueMessageBoxAnswer(IDYES);
  EXPECT_EQ(ShowMessage(L"Unseen", kMessageYesNo), 0);
  EXPECT_EQ(ShowError(5068), 0);
  EXPECT_EQ(ShowError(0), 0);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ErrorsTest, WithoutTheSettingsModuleNothingIsShown) {
  // The module cache keeps a module once loaded; only a process that has not loaded it yet
  // (each test runs alone under ctest) can see it missing.
  if (GetModuleHandleW(L"MoFqBase18.dbx") != nullptr) GTEST_SKIP() << "settings module already cached";
  cadhost::win::hideModule(L"MoFqBase18.dbx");
  EXPECT_EQ(ShowMessage(L"Unseen", kMessageStop), 0);
  EXPECT_EQ(ShowErrorText(nullptr), 0);
  EXPECT_TRUE(boxes().empty());
}

TEST_F(ErrorsTest, TextsAreShownAsTheyAreNeverAsFormats) {
  // Read as a format, %s and %n would take arguments that nobody passed, and %n would even write
  // through one.
  const wchar_t* drawingText = L"Layer %s%n%d 100%";
  ShowErrorText(drawingText);
  // The file name carries a %s as well, so both inserted parts are checked, not just the message.
  ReportError(drawingText, kMessageStop, L"file %s.cpp", 7);
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].text, drawingText);
  EXPECT_EQ(boxes()[1].text, L"Error: 'Layer %s%n%d 100%', file: 'file %s.cpp', line: 7");
  EXPECT_EQ(boxes()[1].type, kMessageStop);
}

TEST_F(ErrorsTest, ReportErrorComposesItsForms) {
  // nullptr selects the text form and the literal 0 on the next line the number form, so these two
  // similar calls compose different sentences.
  ReportError(nullptr, kMessageExclamation, L"Desc.cpp", 12);
  ReportError(0, kMessageExclamation, L"Desc.cpp", 13);
  // The last argument picks the copy: with the bar library's, -2 gives the longer "trying to quit"
  // text. Fixed texts composed here begin with "KPVDebug", not the "KPVError" of the plain boxes.
  ReportError(-2, kMessageExclamation, L"Bar.cpp", 14, nullptr, MessageCopy::kBarLibrary);
  ReportError(15003, kMessageExclamation, L"Bar.cpp", 15);
  EXPECT_EQ(boxTexts(), (std::vector<std::wstring>{
                            L"Unknown error in file: 'Desc.cpp', line: 12",
                            L"Error: 'KPVDebug: Control code zero', file: 'Desc.cpp', line: 13",
                            L"Error: 'KPVDebug: System unstable, trying to quit', file: 'Bar.cpp', line: 14",
                            L"Error: '" + libraryString(kConcreteResourceLibrary, 15003) +
                                L"', file: 'Bar.cpp', line: 15"}));
}

}  // namespace
