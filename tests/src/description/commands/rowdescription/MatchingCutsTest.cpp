// Plain cuts of one bar picked into a row: the selection keeps the cuts of the first cut's bar
// definition (a cut of another definition is not taken), the highlighted row is confirmed by the
// row question (Yes goes on, No refuses), and the order along the row is kept with its direction;
// the direction of the sort is forgotten by the process-state reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "db/AcDbEntity.h"
#include "db/HighlightedEntities.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "ed/input/InputQueue.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace matching_cuts_test {

// Fixture for picking plain cuts into a row: three cuts of separate bars sharing one definition,
// and one cut of a second definition in the same view. Each test starts a creator from the first
// cut, then either feeds it scripted selection lines or fills its cut list directly. Input lines
// and message box answers are queued before the call that consumes them, and teardown clears the
// input queue so that no line leaks into the next test.
class MatchingCuts : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    const AcDbObjectId definition = addDefinition(5, 0.012);
    for (int i = 0; i < 3; ++i) same_.append(addBarCut(view, addPlacedBar(definition, formworkCut)));
    other_ = addBarCut(view, addPlacedBar(addDefinition(6, 0.012), formworkCut));
  }
  void TearDown() override {
    cadhost::ed::input::resetInput();
    CommandsDrawing::TearDown();
  }
  // Builds the scripted line that selects an entity by its handle, "#" followed by the handle
  // text. An entity that does not open gives an empty string, the same as the line that ends the
  // selection.
  static std::wstring Pick(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    return entity ? L"#" + std::wstring(entity->objectId().handle().text()) : L"";
  }

  AcDbObjectIdArray same_;
  AcDbObjectId other_;
};

TEST_F(MatchingCuts, TheFirstCutsBarIsPickedAndTheRowConfirmed) {
  const struct {
    const char* name;
    int answer;
    Acad::ErrorStatus confirmed;
  } cases[] = {{"Yes", IDYES, Acad::eOk}, {"No", IDNO, status::kRefusedOrUnavailable}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    CRowDescCreator creator;
    ASSERT_EQ(creator.startFromCut(same_[0]), Acad::eOk);
    EXPECT_FALSE(creator.isRowCut());
    EXPECT_EQ(creator.params().itemNumber, 5);
    // The foreign cut stands between two matching ones, so the result shows that it is skipped
    // without ending the selection; the empty line ends it.
    for (const std::wstring& line : {Pick(same_[1]), Pick(other_), Pick(same_[2]), std::wstring()}) {
      cadhost::ed::input::pushScriptLine(line);
    }
    ASSERT_EQ(creator.pickMatchingCuts(), Acad::eOk);
    // The starting cut is already in the list, so the two accepted picks complete the three in
    // order.
    AcDbObjectIdArray expected = same_;
    EXPECT_EQ(creator.cuts(), expected) << "the cut of another definition is not taken";
    cadhost::win::queueMessageBoxAnswer(c.answer);
    EXPECT_EQ(creator.confirmRow(), c.confirmed);
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].text, L"Zvýrazněné pruty popsat jako řadu?");
    EXPECT_TRUE(cadhost::db::highlightedEntities().isEmpty()) << "the highlighting is taken away again";
  }
}

TEST_F(MatchingCuts, NothingSelectedIsRefused) {
  CRowDescCreator creator;
  ASSERT_EQ(creator.startFromCut(same_[0]), Acad::eOk);
  cadhost::ed::input::pushScriptLine(L"^C");
  EXPECT_EQ(creator.pickMatchingCuts(), status::kRefusedOrUnavailable);
  // The refused selection leaves the starting cut in the list.
  EXPECT_EQ(creator.cuts().length(), 1);
}

TEST_F(MatchingCuts, OneSegmentOverTheSortedCutsAndTheSortDirectionReset) {
  CRowDescCreator creator;
  ASSERT_EQ(creator.startFromCut(same_[0]), Acad::eOk);
  creator.cuts().append(same_[1]);
  creator.cuts().append(same_[2]);
  ASSERT_EQ(creator.singleSegment(), Acad::eOk);
  EXPECT_EQ(creator.cuts().length(), 3);
  // Boundaries are indexes into the cuts: three cuts in one segment give 0 and 2, with one radial
  // and one curved entry.
  EXPECT_EQ(creator.boundaries(), (std::vector<Adesk::Int32>{0, 2}));
  EXPECT_EQ(creator.radial(), std::vector<bool>{false});
  EXPECT_EQ(creator.curved(), std::vector<bool>{false});
  EXPECT_FALSE(RowSortDirection().isZeroLength()) << "the first cut's view direction";
  ResetProcessState();
  EXPECT_TRUE(RowSortDirection().isZeroLength());
}

}  // namespace matching_cuts_test
