// The prompts fed by the input queue: each result code, the acedInitGet bits and keywords,
// refused input asking again, and input typed while a prompt waits.
#include <cmath>
#include <numbers>

#include "InputTestSupport.h"
#include "ap/ApHost.h"
#include "ed/detail/EditorState.h"

namespace {

using cadhost::ed::input::promptLog;

// The marker stands in for a failed read, so a mismatch prints a visible word instead of an empty
// string. The text is copied into the returned string before the local buffer goes away.
std::wstring lastInput() {
  ACHAR text[kAcedInputBufferSize] = L"";
  return acedGetInput(text) == RTNORM ? text : L"<none>";
}

// One row is one call of acedGetPoint. The items are queued in order, and a row that expects
// refused input lists the refused item before the one that is taken.
struct PointCase {
  const char* what;
  int bits;
  const ACHAR* keywords;
  std::vector<std::wstring> items;
  bool withBase;
  int code;
  // Compared when the code is RTNORM; rows with another code leave it empty.
  AcGePoint3d point;
  const ACHAR* input;  // acedGetInput after RTKWORD
};

TEST_F(InputTest, GetPointAnswersEachResultCode) {
  const PointCase cases[] = {
      {"point", 0, nullptr, {L"3,4"}, false, RTNORM, {3, 4, 0}, nullptr},
      {"3-D point", 0, nullptr, {L"3,4,5"}, false, RTNORM, {3, 4, 5}, nullptr},
      {"relative to the base", 0, nullptr, {L"@1,2"}, true, RTNORM, {2, 3, 0}, nullptr},
      {"Enter", 0, nullptr, {L""}, false, RTNONE, {}, nullptr},
      {"Esc", 0, nullptr, {L"^C"}, false, RTCAN, {}, nullptr},
      {"no input left", 0, nullptr, {}, false, RTCAN, {}, nullptr},
      {"keyword by its capitals", 0, L"Morc Polygon", {L"p"}, false, RTKWORD, {}, L"Polygon"},
      {"keyword in full, any case", 0, L"MORC", {L"morc"}, false, RTKWORD, {}, L"MORC"},
      {"global keyword", 0, L"Ano Ne _ Yes No", {L"a"}, false, RTKWORD, {}, L"Yes"},
      {"arbitrary text under 128", RSG_OTHER, nullptr, {L"hello"}, false, RTKWORD, {}, L"hello"},
      {"Enter refused under NONULL", RSG_NONULL, nullptr, {L"", L"5,6"}, false, RTNORM, {5, 6, 0}, nullptr},
      {"other text asks again", 0, nullptr, {L"junk", L"1,2"}, false, RTNORM, {1, 2, 0}, nullptr},
  };
  // The queue is emptied for each row, so items left over by a failing row cannot answer the next
  // row's prompt.
  for (const PointCase& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::input::clearQueue();
    for (const std::wstring& item : c.items) cadhost::ed::input::pushScriptLine(item);
    acedInitGet(c.bits, c.keywords);
    // With this base the row "@1,2" must give 1+1, 1+2, that is (2,3,0).
    const ads_point base = {1.0, 1.0, 0.0};
    // No row expects this point, so a prompt that returns RTNORM without writing its result fails
    // the comparison.
    ads_point result = {-1.0, -1.0, -1.0};
    EXPECT_EQ(acedGetPoint(c.withBase ? base : nullptr, L"\nPoint: ", result), c.code);
    if (c.code == RTNORM) {
      EXPECT_TRUE(AcGePoint3d(result[0], result[1], result[2]).isEqualTo(c.point));
    }
    if (c.input != nullptr) {
      EXPECT_EQ(lastInput(), c.input);
    }
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u) << "every item is used";
  }
}

// Three items serve two prompts: the first "morc" is taken as a keyword, while the second is
// refused as plain text and the prompt goes on to "2,2".
TEST_F(InputTest, InitGetAppliesToTheNextPromptOnly) {
  script({L"morc", L"morc", L"2,2"});
  acedInitGet(0, L"MORC");
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, L"a", p), RTKWORD);
  EXPECT_EQ(acedGetPoint(nullptr, L"b", p), RTNORM) << "the keyword is gone: the text is refused";
  EXPECT_EQ(p[0], 2.0);
}

TEST_F(InputTest, NumbersDistancesAndAngles) {
  int whole = 0;
  script({L"abc", L"2.5", L"0", L"12"});
  acedInitGet(RSG_NOZERO, nullptr);
  EXPECT_EQ(acedGetInt(L"n", &whole), RTNORM);
  EXPECT_EQ(whole, 12) << "text, a real and zero are refused";
  // 99999 is above 32767, the largest 16-bit signed value, so it is refused and the empty line
  // answers the repeated prompt.
  script({L"99999", L""});
  EXPECT_EQ(acedGetInt(L"n", &whole), RTNONE) << "out of the short range, then Enter";

  double value = 0.0;
  script({L"-2.5e1"});
  EXPECT_EQ(acedGetReal(L"r", &value), RTNORM);
  EXPECT_EQ(value, -25.0);
  script({L"-1", L"4"});
  acedInitGet(RSG_NONEG, nullptr);
  EXPECT_EQ(acedGetReal(L"r", &value), RTNORM);
  EXPECT_EQ(value, 4.0);

  const ads_point origin = {0.0, 0.0, 0.0};
  script({L"3,4"});
  EXPECT_EQ(acedGetDist(origin, L"d", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value, 5.0);
  // The two points differ by (3,4), which gives the distance 5.
  script({L"1,1", L"4,5"});
  EXPECT_EQ(acedGetDist(nullptr, L"d", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value, 5.0) << "without a base the first point is asked for";
  // A plain number is the distance itself, so no second point is needed even without a base.
  script({L"7.25"});
  EXPECT_EQ(acedGetDist(nullptr, L"d", &value), RTNORM);
  EXPECT_EQ(value, 7.25);

  script({L"90"});
  EXPECT_EQ(acedGetAngle(nullptr, L"a", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value, std::numbers::pi / 2.0) << "typed in degrees";
  const ads_point base = {1.0, 1.0, 0.0};
  // From the base (1,1) the point (0,1) lies straight along negative x, hence an angle of pi.
  script({L"0,1"});
  EXPECT_EQ(acedGetAngle(base, L"a", &value), RTNORM);
  EXPECT_DOUBLE_EQ(value, std::numbers::pi);
}

TEST_F(InputTest, StringsAndKeywords) {
  ACHAR text[kAcedInputBufferSize];
  // The same text is queued twice to compare the two modes. The "world" cut off by the first call
  // is dropped, not left over as input for the second.
  script({L"hello world", L"hello world", L""});
  EXPECT_EQ(acedGetString(0, L"s", text), RTNORM);
  EXPECT_STREQ(text, L"hello") << "a space ends the text";
  EXPECT_EQ(acedGetString(1, L"s", text), RTNORM);
  EXPECT_STREQ(text, L"hello world");
  EXPECT_EQ(acedGetString(1, L"s", text), RTNORM);
  EXPECT_STREQ(text, L"") << "Enter is an empty string";

  // The size counts the terminating null, so a buffer of 4 keeps three characters.
  ACHAR small[4];
  script({L"truncated"});
  EXPECT_EQ(acedGetString(1, L"s", small, 4), RTNORM);
  EXPECT_STREQ(small, L"tru");

  // "maybe" matches neither keyword and is refused; "n" matches the capital of "No", and the full
  // keyword is returned.
  script({L"maybe", L"n"});
  acedInitGet(0, L"Yes No");
  EXPECT_EQ(acedGetKword(L"k", text), RTNORM);
  EXPECT_STREQ(text, L"No");
  script({L"_yes"});
  acedInitGet(0, L"Ano Ne _ Yes No");
  EXPECT_EQ(acedGetKword(L"k", text), RTNORM);
  EXPECT_STREQ(text, L"Yes") << "a leading _ names the global keyword";
  script({L""});
  acedInitGet(0, L"Yes No");
  EXPECT_EQ(acedGetKword(L"k", text), RTNONE);
}

TEST_F(InputTest, EntitySelectionByPickPointAndName) {
  const AcDbObjectId line = addLine(0, 0, 10, 0);
  ads_name name;
  ads_point at;
  AcDbObjectId picked;

  script({L"5,0"});
  ASSERT_EQ(acedEntSel(L"\nVyber popis: ", name, at), RTNORM);
  acdbGetObjectId(picked, name);
  EXPECT_EQ(picked, line);

  // The placeholder {0} stands for the line's handle, and the part after @ comes back as the pick
  // point.
  script({L"#{0}:3@2,0"}, {line});
  ASSERT_EQ(acedEntSel(nullptr, name, at), RTNORM);
  acdbGetObjectId(picked, name);
  EXPECT_EQ(picked, line);
  EXPECT_EQ(at[0], 2.0);

  // Held by reference, so each check below reads the number left by the call just before it.
  Adesk::Int16& errorNumber = cadhost::ed::detail::editorState().errorNumber;
  // The point is 5 units off the line. A miss ends the call with RTERROR, unlike refused text at a
  // point prompt, which asks again.
  script({L"5,5"});
  EXPECT_EQ(acedEntSel(nullptr, name, at), RTERROR);
  EXPECT_EQ(errorNumber, 7) << "nothing at the point";
  script({L""});
  EXPECT_EQ(acedEntSel(nullptr, name, at), RTERROR);
  EXPECT_EQ(errorNumber, 52) << "empty input";
  script({L" "});
  acedInitGet(0, L" ");
  script({L"^C"});
  EXPECT_EQ(acedEntSel(nullptr, name, at), RTCAN) << "the blank line is refused, then Esc";
}

// The handler runs while the outer prompt waits. The refused inner call takes no input, so "1,1"
// still answers the outer one. Starting inner at 0 makes the last check fail if the handler never
// ran.
TEST_F(InputTest, APromptWhileAnotherWaitsIsRefused) {
  int inner = 0;
  cadhost::ed::input::setWaitHandler([&inner] {
    ads_point p;
    inner = acedGetPoint(nullptr, L"inner", p);
  });
  script({L"1,1"});
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, L"outer", p), RTNORM);
  EXPECT_EQ(inner, RTREJ);
}

TEST_F(InputTest, TypedInputAnswersThePendingPromptFirst) {
  script({L"1,1", L"2,2"});
  bool typed = false;
  cadhost::ed::input::setWaitHandler([&typed] {
    // The handler can run at more than one wait; the flag keeps the text from being typed again.
    if (typed) return;
    typed = true;
    // The word is typed in two pieces to show that characters gather until a newline ends the
    // line. The second newline then makes an empty line of its own.
    cadhost::ed::input::typeText(L"MO");
    cadhost::ed::input::typeText(L"RC\n\n");  // a keyword, then Enter
  });
  acedInitGet(0, L"MORC");
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, L"a", p), RTKWORD);
  EXPECT_EQ(lastInput(), L"MORC");
  EXPECT_EQ(acedGetPoint(nullptr, L"b", p), RTNONE) << "the typed Enter comes before the scripted points";
  // 27 is the Esc character; it cancels the next prompt ahead of the points still in the script.
  cadhost::ed::input::typeCharacter(27);
  EXPECT_EQ(acedGetPoint(nullptr, L"c", p), RTCAN);
  EXPECT_EQ(acedGetPoint(nullptr, L"d", p), RTNORM);
  EXPECT_EQ(p[0], 1.0);
}

TEST_F(InputTest, StringsSentToTheDocumentReachThePrompt) {
  cadhost::ap::ScopedDocument document(db_.get());
  // The newline ends the line, so the prompt gets "5,6" as a finished answer.
  acDocManager->sendStringToExecute(document.get(), L"5,6\n");
  ads_point p;
  EXPECT_EQ(acedGetPoint(nullptr, L"p", p), RTNORM);
  EXPECT_EQ(p[1], 6.0);
  cadhost::ap::resetScriptsAndRecords();
}

TEST_F(InputTest, ThePromptLogKeepsPromptsAndAnswers) {
  script({L"3,4"});
  ads_point p;
  acedGetPoint(nullptr, L"\nSpecify point: ", p);
  acedGetPoint(nullptr, L"\nAgain: ", p);
  // An assertion that stops the test, because the lines below index both entries.
  ASSERT_EQ(promptLog().size(), 2u);
  EXPECT_EQ(promptLog()[0].prompt, L"\nSpecify point: ");
  EXPECT_EQ(promptLog()[0].answer, L"3,4");
  EXPECT_EQ(promptLog()[1].answer, L"<none>");
  EXPECT_EQ(cadhost::ed::input::exhaustedPrompts(), 1);
}

}  // namespace
