// The exception objects and their report box: the text of the message number from the
// object's library, the caption from "MoFqBase18.fqr", the source data only when complete,
// message number 0 reported as 1001, and the bounded line field.
#include "common/errors/MoFqException.h"

#include <climits>

#include "ErrorsTestSupport.h"

namespace {

using errors_test::ErrorsTest;
using errors_test::libraryString;

using errors_test::boxes;

// Builds exceptions by number or with full source data, reports them into the host's recorded
// boxes, and compares text and caption with strings read directly from the libraries. The object
// carries the name of its library, which decides where its message number is looked up, while the
// caption comes from the base library for both classes. The last test checks that this data
// survives throwing and copying.
std::wstring caption() { return libraryString(kBaseResourceLibrary, 1000); }

TEST_F(ErrorsTest, ConcreteExceptionReportsItsStringUnderTheBaseCaption) {
  MoRcException exception(15003);
  EXPECT_EQ(std::wstring(exception.resourceLibrary()), kConcreteResourceLibrary);
  cadhost::win::queueMessageBoxAnswer(IDCANCEL);
  EXPECT_EQ(exception.report(), IDCANCEL);
  ASSERT_EQ(boxes().size(), 1u);
  ASSERT_FALSE(caption().empty());
  EXPECT_EQ(boxes()[0].text, libraryString(kConcreteResourceLibrary, 15003));
  EXPECT_EQ(boxes()[0].caption, caption());
  EXPECT_EQ(boxes()[0].type, MB_ICONERROR);
  EXPECT_EQ(boxes()[0].owner, nullptr);
  EXPECT_NE(exception.resourceModule(), nullptr);
}

TEST_F(ErrorsTest, SourceDataIsAddedOnlyWhenFileDateAndTimeAreAllSet) {
  const std::wstring text = libraryString(kBaseResourceLibrary, 1001);
  ASSERT_FALSE(text.empty());
  struct Case {
    const wchar_t* file;
    const wchar_t* date;
    const wchar_t* time;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"BarDef.cpp", L"May 23 2014", L"13:04:58", text + L"\n\nBarDef.cpp\nLine: 42\nMay 23 2014\n13:04:58"},
      {L"BarDef.cpp", nullptr, L"13:04:58", text},
      {L"BarDef.cpp", L"May 23 2014", nullptr, text},
      {nullptr, L"May 23 2014", L"13:04:58", text},
  };
  for (const Case& c : cases) {
    cadhost::win::clearRecordedMessageBoxes();
    MoFqException exception(c.file, 42, c.date, c.time, 1001);
    exception.report();
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes()[0].text, c.expected);
  }
}

TEST_F(ErrorsTest, MessageNumberZeroIsReportedAs1001) {
  MoFqException base(nullptr, 0, nullptr, nullptr, 0);
  MoRcException concrete(0);
  EXPECT_EQ(base.messageNumber(), 1001);
  EXPECT_EQ(concrete.messageNumber(), 1001);
  base.report();
  concrete.report();
  ASSERT_EQ(boxes().size(), 2u);
  // The same number 1001 is looked up in two libraries: the base object reads its own, the
  // concrete one the concrete library.
  EXPECT_EQ(boxes()[0].text, libraryString(kBaseResourceLibrary, 1001));
  EXPECT_EQ(boxes()[1].text, libraryString(kConcreteResourceLibrary, 1001));
}

TEST_F(ErrorsTest, NumberWithoutTextIsAnUnknownException) {
  MoRcException(4242).report();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].text, L"Unknown exception");
}

TEST_F(ErrorsTest, ThrownAndCaughtByReferenceKeepsEveryField) {
  try {
    throw MoRcException(L"Formwork.cpp", INT_MIN, L"May 23 2014", L"13:04:58", 15002);
  } catch (const MoFqException& caught) {
    // Copying through the base reference keeps only the base part, so the concrete library's name
    // must be data of the base class to survive.
    MoFqException copy(caught);
    EXPECT_EQ(copy.messageNumber(), 15002);
    EXPECT_STREQ(copy.sourceFile(), L"Formwork.cpp");
    EXPECT_STREQ(copy.buildDate(), L"May 23 2014");
    EXPECT_STREQ(copy.buildTime(), L"13:04:58");
    // The field's 10 characters include the terminator: of the 11 characters of INT_MIN the first
    // 9 remain.
    EXPECT_EQ(std::wstring(copy.resourceLibrary()), kConcreteResourceLibrary);
    // "-2147483648" does not fit the 10-character field: cut, never overrun.
    EXPECT_STREQ(copy.lineText(), L"-21474836");
  }
}

}  // namespace
