// The arc dimension jig with scripted input: the centre it finds (radial bars, bars seen
// end-on), the arc through the cursor, a cursor that stays, the dialog's distance choice at the
// next move, the keyword "MORC", and Esc or Enter appending nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarArcDimensionJig.h"
#include "description/dimension/MoShBarRowDimensionJig.h"
#include "ed/input/InputQueue.h"
#include "ed/jig/JigHost.h"
#include "interfaces/RowDescParams.h"
#include "src/description/dimension/arc/ArcDimensionTestSupport.h"
#include "win/WinHost.h"

namespace arc_dimension_jig_test {

using arc_dimension_testing::ArcDimensionTest;
using arc_dimension_testing::Degrees;

// Off the origin, because a jig that finds no circle reports the origin as its centre. The
// scripted cursors are measured from this point too.
const AcGePoint3d kCentre(400.0, -250.0, 0.0);

class ArcDimensionJigTest : public ArcDimensionTest {
 protected:
  // The base set-up comes first because the document is opened on its database. Scripted input,
  // drag records and message boxes are kept outside the fixture, so what an earlier test left is
  // cleared here.
  void SetUp() override {
    ArcDimensionTest::SetUp();
    cadhost::ed::input::resetInput();
    cadhost::ed::jig::clearDragRecords();
    cadhost::win::clearRecordedMessageBoxes();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
    cut_ = radialCut(Angles(0.0, 30.0, 5), 100.0, 50.0, kCentre);
  }
  // The document goes before the base class tears down the database it was opened on. The wait
  // handler is removed because a test may have installed one that refers to its own local
  // variables.
  void TearDown() override {
    document_.reset();
    cadhost::ed::input::setWaitHandler({});
    cadhost::ed::input::resetInput();
    ArcDimensionTest::TearDown();
  }
  void prepare(MoShBarArcDimensionJig& jig) {
    jig.setPrompts(L"Dialog prompt", L"Closed prompt");
    jig.setKeywordList(L"Other");
    // The jig works on the fixture's params_ itself and not on a copy: a test changes it during
    // the drag and sees the flag reset there. It must therefore outlive the jig.
    jig.setParams(&params_);
    AcDbObjectIdArray cuts;
    cuts.append(cut_);
    jig.prepare(/*uniformBars=*/true, cuts, 0, 4, nullptr);
  }
  static void script(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  }
  // A cursor `distance` from the centre on the ray at `degrees`.
  static std::wstring cursor(double distance, double degrees, bool pick) {
    // For cursor(300.0, 45.0, false) the line is "~612.132034,-37.867966". The leading "~" marks a
    // move without a pick. std::to_wstring rounds to six decimals, so radii taken from such a
    // point are compared to 1e-4.
    const double x = kCentre.x + distance * std::cos(Degrees(degrees));
    const double y = kCentre.y + distance * std::sin(Degrees(degrees));
    return (pick ? L"" : L"~") + std::to_wstring(x) + L"," + std::to_wstring(y);
  }
  // Counts the entities of the database's current space. A failed open gives -1, to tell it from
  // an empty space.
  static int modelSpaceCount() {
    int count = 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk) {
      return -1;
    }
    AcDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) ++count;
    // newIterator hands the iterator over to the caller, so it is deleted here, before the record
    // it walks is closed.
    delete iterator;
    space->close();
    return count;
  }

  RowDescParams params_;
  AcDbObjectId cut_;
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

TEST_F(ArcDimensionJigTest, TheCentreComesFromTheFirstAndLastBarOrFromThreeBarsSeenEndOn) {
  {
    MoShBarArcDimensionJig jig;
    prepare(jig);
    EXPECT_TRUE(jig.center().isEqualTo(kCentre, AcGeTol(1e-6, 1e-6)));
  }
  const AcDbObjectId endOn = endOnCut(Angles(20.0, 25.0, 5), 300.0, kCentre);
  AcDbObjectIdArray cuts;
  cuts.append(endOn);
  MoShBarArcDimensionJig jig;
  jig.prepare(true, cuts, 0, 4, nullptr);
  EXPECT_TRUE(jig.center().isEqualTo(kCentre, AcGeTol(1e-6, 1e-6)));
  // Two bars seen end-on have no circle: the centre stays where it was.
  MoShBarArcDimensionJig two;
  // The same cut as above, narrowed to positions 0 and 1. The range alone takes away the third
  // point.
  two.prepare(true, cuts, 0, 1, nullptr);
  EXPECT_EQ(two.center(), AcGePoint3d::kOrigin);
}

TEST_F(ArcDimensionJigTest, TheArcPassesThroughThePickedPoint) {
  const int before = modelSpaceCount();
  MoShBarArcDimensionJig jig;
  prepare(jig);
  // Kept for comparison only. After the run the jig holds no dimension, and the appended object
  // must be this very one rather than a copy.
  const MoShBarArcDimension* made = jig.dimension();
  // The move at 300 is only a preview on the way; the pick at 500 decides the radius.
  script({cursor(300.0, 45.0, false), cursor(500.0, 70.0, true)});
  AcDbObjectId id;
  ASSERT_EQ(RunArcDimensionJig(jig, id), Acad::eOk);
  EXPECT_EQ(jig.dimension(), nullptr);
  EXPECT_EQ(modelSpaceCount(), before + 1);
  OpenedObject<MoShBarArcDimension> appended(id, AcDb::kForRead);
  ASSERT_TRUE(appended);
  EXPECT_EQ(appended.get(), made);
  EXPECT_NEAR(appended->drawingRadius(), 500.0, 1e-4);
  EXPECT_EQ(std::wstring(jig.keywordList()), L"MORC");
  EXPECT_EQ(jig.userInputControls(), 514);
}

TEST_F(ArcDimensionJigTest, ACursorThatStaysIsNoChange) {
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    // Frames expected for three inputs: a cursor that repeats its point adds none, so the second
    // case has two.
    int frames;
  } cases[] = {
      {"the cursor moves", {cursor(300.0, 45.0, false), cursor(310.0, 45.0, false), cursor(320.0, 45.0, true)}, 3},
      {"the cursor stays", {cursor(300.0, 45.0, false), cursor(300.0, 45.0, false), cursor(320.0, 45.0, true)}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The records pile up across runs, and the check below expects exactly one for each case.
    cadhost::ed::jig::clearDragRecords();
    MoShBarArcDimensionJig jig;
    prepare(jig);
    for (const std::wstring& line : c.input) cadhost::ed::input::pushScriptLine(line);
    AcDbObjectId id;
    ASSERT_EQ(RunArcDimensionJig(jig, id), Acad::eOk);
    ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
    EXPECT_EQ(cadhost::ed::jig::dragRecords().front().frames, c.frames);
  }
}

TEST_F(ArcDimensionJigTest, TheDistanceChoiceReachesTheDimensionAtTheNextMove) {
  MoShBarArcDimensionJig jig;
  prepare(jig);
  params_.distType = 0;
  int waits = 0;
  cadhost::ed::input::setWaitHandler([&] {
    // The choice changes at the second wait, when the drag is already running, so a jig that read
    // the parameters only at its start would keep 0.
    if (++waits == 2) {
      params_.distType = 2;
      params_.changed = true;
    }
  });
  script({cursor(300.0, 45.0, false), cursor(310.0, 45.0, true)});
  AcDbObjectId id;
  ASSERT_EQ(RunArcDimensionJig(jig, id), Acad::eOk);
  OpenedObject<MoShBarArcDimension> appended(id, AcDb::kForRead);
  ASSERT_TRUE(appended);
  EXPECT_EQ(appended->distanceChoice(), 2);
  // The jig resets the flag once it has taken the choice over, which lets the next change be
  // noticed.
  EXPECT_FALSE(params_.changed);
}

TEST_F(ArcDimensionJigTest, TheKeywordDragsOnWithTheSameDimension) {
  MoShBarArcDimensionJig jig;
  prepare(jig);
  const MoShBarArcDimension* made = jig.dimension();
  script({cursor(300.0, 45.0, false), L"MORC", cursor(400.0, 45.0, true)});
  AcDbObjectId id;
  ASSERT_EQ(RunArcDimensionJig(jig, id), Acad::eOk);
  // The keyword ends one drag and starts another, hence two records. The dimension carries over,
  // and its radius comes from the pick in the second drag.
  EXPECT_EQ(cadhost::ed::jig::dragRecords().size(), 2u);
  OpenedObject<MoShBarArcDimension> appended(id, AcDb::kForRead);
  EXPECT_EQ(appended.get(), made);
  EXPECT_NEAR(appended->drawingRadius(), 400.0, 1e-4);
}

TEST_F(ArcDimensionJigTest, EscapeAndEnterAppendNothing) {
  // "^C" in the script is Esc and an empty line is Enter. Both end the run with the same status
  // after a move has already shaped the dimension.
  for (const wchar_t* end : {L"^C", L""}) {
    SCOPED_TRACE(*end != L'\0' ? "Esc" : "Enter");
    const int before = modelSpaceCount();
    MoShBarArcDimensionJig jig;
    prepare(jig);
    script({cursor(300.0, 45.0, false), end});
    AcDbObjectId id;
    EXPECT_EQ(RunArcDimensionJig(jig, id), kRowJigCancelled);
    EXPECT_TRUE(id.isNull());
    // The jig lets go of its dimension on cancelling as well, so a caller must not use a pointer
    // taken from it before the run.
    EXPECT_EQ(jig.dimension(), nullptr);
    EXPECT_EQ(modelSpaceCount(), before);
  }
}

}  // namespace arc_dimension_jig_test
