// A command that ends without doing what it was asked says so and counts as failed in the
// script's summary, with its line: an object that answers a transform and stays where it is,
// one that makes no copy, an application command that reports it made nothing. Such a command
// is a step of its own for U, which names it and changes nothing, so the earlier command is
// not taken back unseen.
#include "db/clone/AcDbIdMapping.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/detail/Selecting.h"
#include "host/ed/input/InputTestSupport.h"
#include "rx/AcEdCommandStack.h"
#include "rx/AcRxClass.h"

// A label that moves and is copied only with what it labels: alone it answers eOk and stays,
// and its clone makes nothing.
class LabelLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(LabelLine);
  LabelLine() = default;
  LabelLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
  static void registerClass() {
    if (acrxFindClass(L"LabelLine") == nullptr) {
      newAcRxClass(L"LabelLine", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new LabelLine); },
                   L"LABELLINE", L"CommandTests");
    }
  }

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&, Adesk::Boolean) const override {
    clone = nullptr;
    return Acad::eOk;
  }
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray&) const override { return Acad::eNotApplicable; }
};

ACRX_DEFINE_MEMBERS(LabelLine);

// A holder that keeps its own fields and moves what it holds (as a formwork moves its cuts):
// its transform did something.
class HolderLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(HolderLine);
  HolderLine() = default;
  HolderLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
  static void registerClass() {
    if (acrxFindClass(L"HolderLine") == nullptr) {
      newAcRxClass(L"HolderLine", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new HolderLine); },
                   L"HOLDERLINE", L"CommandTests");
    }
  }
  static AcDbObjectId held;

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override {
    assertWriteEnabled();
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, held, AcDb::kForWrite) != Acad::eOk) return Acad::eOk;
    const Acad::ErrorStatus es = entity->transformBy(transform);
    entity->close();
    return es;
  }
};

ACRX_DEFINE_MEMBERS(HolderLine);
AcDbObjectId HolderLine::held;

// A carrier that moves the label it carries by setting the label's points (as a cut view moves
// its dimensions), not through the label's own transform.
class CarrierLine : public AcDbLine {
 public:
  ACRX_DECLARE_MEMBERS(CarrierLine);
  CarrierLine() = default;
  CarrierLine(const AcGePoint3d& start, const AcGePoint3d& end) : AcDbLine(start, end) {}
  static void registerClass() {
    if (acrxFindClass(L"CarrierLine") == nullptr) {
      newAcRxClass(L"CarrierLine", L"AcDbLine", 23, 0, 0, [] { return static_cast<AcRxObject*>(new CarrierLine); },
                   L"CARRIERLINE", L"CommandTests");
    }
  }
  static AcDbObjectId carried;

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override {
    const Acad::ErrorStatus es = AcDbLine::subTransformBy(transform);
    AcDbLine* label = nullptr;
    if (acdbOpenObject(label, carried, AcDb::kForWrite) != Acad::eOk) return es;
    label->setStartPoint(transform * label->startPoint());
    label->setEndPoint(transform * label->endPoint());
    label->close();
    return es;
  }
};

ACRX_DEFINE_MEMBERS(CarrierLine);
AcDbObjectId CarrierLine::carried;

namespace {

void madeNothing() {
  acutPrintf(L"Nothing was made: no input.\n");
  cadhost::ed::commands::failRunningCommand();
}

class DoNothingTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    LabelLine::registerClass();
    HolderLine::registerClass();
    CarrierLine::registerClass();
    acedRegCmds->addCommand(L"DO_NOTHING_TESTS", L"MAKENOTHING", L"MAKENOTHING", 0, madeNothing);
  }
  void TearDown() override {
    acedRegCmds->removeGroup(L"DO_NOTHING_TESTS");
    InputTest::TearDown();
  }
};

TEST_F(DoNothingTest, ACommandThatChangedNothingSaysWhyAndFails) {
  struct Case {
    const char* what;
    std::initializer_list<std::wstring> lines;
    const wchar_t* says;
  };
  const Case cases[] = {
      {"MOVE of a label alone", {L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, L"1 object(s) cannot be moved alone: LABELLINE #"},
      {"ROTATE of a label alone", {L"ROTATE", L"#{0}", L"", L"0,0", L"90"}, L"1 object(s) cannot be moved alone: LABELLINE #"},
      {"COPY of a label alone", {L"COPY", L"#{0}", L"", L"0,0", L"5,0", L""}, L"1 object(s) cannot be copied alone: LABELLINE #"},
      {"ARRAY of a label alone", {L"ARRAY", L"#{0}", L"", L"R", L"2", L"1", L"10"}, L"1 object(s) cannot be copied alone: LABELLINE #"},
      {"MIRROR of a label alone", {L"MIRROR", L"#{0}", L"", L"0,0", L"0,10", L"N"}, L"1 object(s) cannot be copied alone: LABELLINE #"},
      {"an application command that made nothing", {L"MAKENOTHING"}, L"Nothing was made: no input."},
      {"EXPLODE of what stays whole", {L"EXPLODE", L"#{0}", L""}, L"1 was not able to be exploded."},
  };
  const AcDbObjectId label = add(new LabelLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cadhost::ed::clearPrintedText();
    cadhost::ed::input::clearQueue();
    int line = 0;
    for (std::wstring text : c.lines) {
      const std::wstring key = L"{0}";
      if (const size_t at = text.find(key); at != std::wstring::npos) text.replace(at, key.size(), label.handle().text());
      cadhost::ed::input::pushScriptLine(text, L"do-nothing.scr:" + std::to_wstring(++line));
    }
    const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.failedAt, std::vector<std::wstring>{L"do-nothing.scr:1"});
    const std::wstring& printed = cadhost::ed::printedText();
    EXPECT_NE(printed.find(c.says), std::wstring::npos) << printed;
    EXPECT_NE(printed.find(L"failed."), std::wstring::npos) << printed;
  }
}

TEST_F(DoNothingTest, AnObjectThatKeepsItsFieldsAndMovesWhatItHoldsWasMoved) {
  HolderLine::held = addLine(0, 5, 10, 5);
  const AcDbObjectId holder = add(new HolderLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  script({L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, {holder});
  const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
  EXPECT_EQ(summary.failed, 0);
  EXPECT_EQ(cadhost::ed::printedText().find(L"cannot be moved alone"), std::wstring::npos) << cadhost::ed::printedText();
  AcDbLine* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, HolderLine::held, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(moved->startPoint().isEqualTo(AcGePoint3d(5, 5, 0)));
  moved->close();
}

// A label selected before what carries it stays at its own transform and is moved by the
// carrier's later in the same command: it was moved, and nothing is reported as left behind.
TEST_F(DoNothingTest, ALabelMovedByWhatCarriesItLaterInTheCommandWasMoved) {
  const AcDbObjectId label = add(new LabelLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
  CarrierLine::carried = label;
  const AcDbObjectId carrier = add(new CarrierLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  script({L"MOVE", L"#{0}", L"#{1}", L"", L"0,0", L"5,0"}, {label, carrier});
  const cadhost::ed::commands::CommandLineSummary summary = cadhost::ed::commands::runCommandLine();
  EXPECT_EQ(summary.failed, 0);
  EXPECT_EQ(cadhost::ed::printedText().find(L"cannot be moved alone"), std::wstring::npos) << cadhost::ed::printedText();
  AcDbLine* moved = nullptr;
  ASSERT_EQ(acdbOpenObject(moved, label, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(moved->startPoint().isEqualTo(AcGePoint3d(5, 5, 0)));
  moved->close();
}

TEST_F(DoNothingTest, UNamesTheCommandItTakesBack) {
  const AcDbObjectId label = add(new LabelLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  script({L"LINE", L"0,5", L"10,5", L"", L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, {label});
  cadhost::ed::commands::runCommandLine();
  const auto lines = [] {
    int count = 0;
    for (const AcDbObjectId& id : cadhost::ed::input::detail::currentSpaceEntities()) count += id.isErased() ? 0 : 1;
    return count;
  };
  ASSERT_EQ(lines(), 2);
  cadhost::ed::clearPrintedText();
  script({L"U"});
  cadhost::ed::commands::runCommandLine();
  EXPECT_NE(cadhost::ed::printedText().find(L"MOVE undone"), std::wstring::npos) << cadhost::ed::printedText();
  EXPECT_EQ(lines(), 2) << "the failed move is the step U takes back; the line before it stays";
  cadhost::ed::clearPrintedText();
  script({L"U"});
  cadhost::ed::commands::runCommandLine();
  EXPECT_NE(cadhost::ed::printedText().find(L"LINE undone"), std::wstring::npos) << cadhost::ed::printedText();
  EXPECT_EQ(lines(), 1);
}

}  // namespace
