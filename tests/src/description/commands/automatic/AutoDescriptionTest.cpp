// The automatic description command run by script with its dialog answered, and the callbacks
// the dialog binds: the counts of the chosen categories, adding, removing and showing cuts.
// The command runs in one undo group with command echo off, erases its outline inside it, and
// one undo takes it back whole.
#include <gtest/gtest.h>

#include "common/status/MessageNumbers.h"
#include "db/HighlightedEntities.h"
#include "db/undo/UndoController.h"
#include "description/commands/automatic/AutoDescCallbacks.h"
#include "description/commands/automatic/AutoDescription.h"
#include "ed/AcEdSystemVariables.h"
#include "ed/EdHost.h"
#include "interfaces/AutoDescParams.h"
#include "src/description/commands/automatic/AutoDescriptionSupport.h"

namespace auto_description_test {
namespace {

namespace rd = rebar::description;

// Adds access to two things the callbacks and the command touch while they run and must leave as
// they were: the CMDECHO variable and the highlighting of the cuts.
class AutoDescriptionTest : public AutoDescriptionDrawing {
 protected:
  static int CommandEcho() {
    resbuf value{};
    acedGetVar(L"CMDECHO", &value);
    return value.resval.rint;
  }
  static void SetCommandEcho(int echo) {
    resbuf value{};
    // The type code tells acedSetVar which member of the value union to read; CMDECHO is a short
    // integer.
    value.restype = RTSHORT;
    value.resval.rint = static_cast<short>(echo);
    acedSetVar(L"CMDECHO", &value);
  }
  bool anyHighlighted(const std::vector<AcDbObjectId>& ids) const {
    for (const AcDbObjectId id : ids) {
      if (cadhost::db::isHighlighted(id)) return true;
    }
    return false;
  }
};

TEST_F(AutoDescriptionTest, GetNumbersForDialogCountsTheChosenCategories) {
  AutoDescSelection& selection = AutoDescSelection::instance();
  const AcDbObjectId definition = addDefinition(12);
  // Every cut made here is of the definition with number 12, yet other numbers are passed in. The
  // counts follow the number given to add, not the one of the definition.
  const auto Add = [&](int category, int number) { selection.add(category, cutAt(view_, definition, 1), number); };
  Add(1, 12);
  Add(1, 12);
  Add(4, 12);
  Add(4, 3);
  Add(2, 9);
  Add(6, 40);
  Add(6, 41);
  Add(6, 41);
  struct Case {
    const char* name;
    bool flags[6];
    int barCount, barCount6, itemCount, itemCount6;
  };
  // Category 6 has its own pair of counts. With everything chosen, categories 1 to 5 give five
  // cuts with the numbers 12, 3 and 9, and category 6 gives three cuts with 40 and 41.
  const Case cases[] = {
      {"nothing chosen", {false, false, false, false, false, false}, 0, 0, 0, 0},
      {"1 and 4 share number 12", {true, false, false, true, false, false}, 4, 0, 2, 0},
      {"1, 2 and 4", {true, true, false, true, false, false}, 5, 0, 3, 0},
      {"category 6 apart", {false, false, false, false, false, true}, 0, 3, 0, 2},
      {"everything", {true, true, true, true, true, true}, 5, 3, 3, 2},
  };
  for (const Case& c : cases) {
    AutoDescParams params{};
    // The six flags stand for categories 1 to 6 in this order.
    params.BarPerp = c.flags[0];
    params.BarPara = c.flags[1];
    params.BarArb = c.flags[2];
    params.RowPerp = c.flags[3];
    params.RowPara = c.flags[4];
    params.Category6 = c.flags[5];
    // Preset to -1 so that an expected 0 shows that the callback wrote the count and did not just
    // leave it.
    params.BarCount = params.ItemCount = params.BarCount6 = params.ItemCount6 = -1;
    EXPECT_EQ(rd::GetNumbersForDialog(&params), &params);
    EXPECT_EQ(params.BarCount, c.barCount) << c.name;
    EXPECT_EQ(params.BarCount6, c.barCount6) << c.name;
    EXPECT_EQ(params.ItemCount, c.itemCount) << c.name;
    EXPECT_EQ(params.ItemCount6, c.itemCount6) << c.name;
  }
  EXPECT_EQ(rd::GetNumbersForDialog(nullptr), nullptr);
}

TEST_F(AutoDescriptionTest, RemoveTakesOutUntilAnEmptySelectionAndAddPutsOnlyThoseBack) {
  AutoDescSelection& selection = AutoDescSelection::instance();
  const AcDbObjectId five = addDefinition(5);
  const AcDbObjectId a = cutAt(view_, five, 2), b = cutAt(view_, five, 4), c = cutAt(view_, five, 6);
  const AcDbObjectId never = cutAt(view_, five, 8);
  for (const AcDbObjectId id : {a, b, c}) selection.add(3, id, 5);

  // A pick and its Enter form one selection, and the removal asks again after each. Here a goes,
  // then b, then the lone Enter ends it, so the pick of c is the one item still waiting.
  input::pushPick(a);
  input::pushEnter();
  input::pushPick(b);
  input::pushEnter();
  input::pushEnter();  // an empty selection ends the removal
  input::pushPick(c);  // not reached
  // The result is false although two cuts were taken out, so it does not tell whether the
  // selection changed.
  EXPECT_FALSE(rd::RemoveEntities());
  EXPECT_EQ(input::pendingCount(), 1u);
  // The leftover pick would otherwise be the first answer that AddEntities reads.
  input::clearQueue();
  EXPECT_EQ(selection.ids(3).length(), 1);
  EXPECT_EQ(selection.ids(3)[0], c);
  EXPECT_EQ(selection.takenOut().length(), 2);
  EXPECT_FALSE(anyHighlighted({a, b, c}));

  // Both picks belong to a single selection. Afterwards category 3 holds c and a, and b remains
  // among the cuts taken out because its pick was not read.
  input::pushPick(a);
  input::pushPick(never);
  input::pushEnter();
  input::pushPick(b);  // one selection only
  EXPECT_FALSE(rd::AddEntities());
  EXPECT_EQ(input::pendingCount(), 1u);
  input::clearQueue();
  EXPECT_EQ(selection.ids(3).length(), 2);
  EXPECT_TRUE(selection.ids(3).contains(a)) << "back into its former category";
  EXPECT_FALSE(selection.ids(3).contains(never)) << "a cut never taken out is not added";
  EXPECT_EQ(selection.takenOut().length(), 1);
  EXPECT_FALSE(anyHighlighted({a, b, c, never}));
}

TEST_F(AutoDescriptionTest, ShowHighlightsEveryPickedCutUntilEnter) {
  const AcDbObjectId definition = addDefinition(5);
  const AcDbObjectId a = cutAt(view_, definition, 2), b = cutAt(view_, definition, 4);
  AutoDescSelection::instance().add(1, a, 5);
  AutoDescSelection::instance().add(5, b, 5);
  // Queued before the call, since ShowEntities does not return until it has read an Enter.
  input::pushEnter();
  EXPECT_FALSE(rd::ShowEntities());
  EXPECT_EQ(input::pendingCount(), 0u);
  ASSERT_FALSE(input::promptLog().empty());
  // By the time the call returns the highlighting is over, so the prompt is what shows that it
  // waited for the user.
  EXPECT_EQ(input::promptLog().back().prompt, Message(message::kPressEnterToReturn));
  EXPECT_FALSE(anyHighlighted({a, b}));
}

TEST_F(AutoDescriptionTest, TheCommandDescribesTheAreaInOneUndoGroup) {
  const std::vector<AcDbObjectId> cuts = {cutAt(view_, addDefinition(5), 2), cutAt(view_, addDefinition(6), 4),
                                          cutAt(view_, addDefinition(7), 6)};
  // Set to 1 so that a command which switched the echo off and did not restore it would be
  // noticed.
  SetCommandEcho(1);
  // Read after the cuts exist, so that groups from preparing the drawing do not enter the
  // comparison.
  const int groupsBefore = db_->undoController().undoableGroups();
  pushRectangleAround(cuts);
  // The queue follows the order of the command: first the two corners of the area, then the answer
  // to its dialog.
  input::pushScriptLine(L"::click 131 1", L"auto.scr:3");
  AutomaticDescription();
  EXPECT_EQ(input::pendingCount(), 0u);
  EXPECT_EQ(CommandEcho(), 1);
  EXPECT_EQ(db_->undoController().groupDepth(), 0);
  EXPECT_TRUE(entitiesOf<AcDbPolyline>().empty()) << "the outline is erased";

  const std::vector<AcDbObjectId> made = descriptions();
  ASSERT_EQ(made.size(), 3u) << "one per position number";
  for (const AcDbObjectId id : made) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    // The link is checked from both ends: the description names exactly one cut, and that cut
    // lists the description.
    AcDbObjectIdArray described;
    description->describedObjectIds(described, false);
    ASSERT_EQ(described.length(), 1);
    EXPECT_FALSE(description->countsAsRuns());
    OpenedObject<MoRcBarCut> cut(described[0], AcDb::kForRead);
    // A cut may give a null list, which the next line would dereference.
    ASSERT_NE(cut->descriptionIds(), nullptr);
    EXPECT_TRUE(cut->descriptionIds()->contains(id)) << "registered with its cut";
  }
  EXPECT_FALSE(anyHighlighted(cuts));

  // Drawing the outline, placing the descriptions and erasing the outline must share this one
  // group; a separate group for any of them would raise the count by more than 1.
  EXPECT_EQ(db_->undoController().undoableGroups(), groupsBefore + 1) << "one group";
  // The outline was both made and erased inside the group, so undoing the group must not leave it
  // visible.
  db_->undoController().undoGroups(1);
  EXPECT_TRUE(descriptions().empty());
  EXPECT_TRUE(entitiesOf<AcDbPolyline>().empty()) << "one undo brings no outline back";
}

TEST_F(AutoDescriptionTest, ACancelledDialogOrAreaAddsNothing) {
  const std::vector<AcDbObjectId> cuts = {cutAt(view_, addDefinition(5), 2)};
  // An empty list stands for Esc at the first point of the area, in which case no dialog answer is
  // queued at all.
  const struct {
    const char* name;
    std::vector<std::wstring> uiItems;
  } cases[] = {{"dialog cancelled", {L"::click 131 2"}}, {"area cancelled", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCommandEcho(1);
    if (c.uiItems.empty()) {
      input::pushEscape();
    } else {
      pushRectangleAround(cuts);
      for (const std::wstring& item : c.uiItems) input::pushScriptLine(item, L"auto.scr:1");
    }
    AutomaticDescription();
    EXPECT_EQ(input::pendingCount(), 0u);
    EXPECT_TRUE(descriptions().empty());
    EXPECT_TRUE(entitiesOf<AcDbPolyline>().empty());
    // Echo and undo group have to be restored on these early ways out too, not just after a
    // finished run.
    EXPECT_EQ(CommandEcho(), 1);
    EXPECT_EQ(db_->undoController().groupDepth(), 0);
  }
}

}  // namespace
}  // namespace auto_description_test
