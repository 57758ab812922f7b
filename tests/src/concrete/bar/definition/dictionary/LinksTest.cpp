// The owner and summary lists of a bar definition and the link protocol: what a definition
// passes on to its bar summaries, how it follows the erase and unerase of placed bars and
// summaries, whom it tells when it is erased itself, and when it erases itself as unused.
#include <algorithm>
#include <vector>

#include "BarDictionaryFixture.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormwork.h"

namespace {

using bardict_test::BarDictionaryTest;
using concrete_test::SummaryNotification;
using concrete_test::TestBarDefinition;

// Two kinds of test work on the same lists. Some call a notification method directly, with an open
// sender, and look at how the lists or the summary's record change; others really erase or unerase
// objects in a drawing and let the notices travel. The helpers open a definition, run a piece of
// code on it and return the result, so a definition must not be held open elsewhere when they are
// called. The summary record grows over time and is cleared before each counted step.
class Links : public BarDictionaryTest {
 protected:
  // Runs `use` with the definition made by the fixture open for write.
  template <class Use>
  static auto withTestDefinition(AcDbObjectId id, Use use) {
    // The cast is unchecked: the id has to belong to a definition created as a TestBarDefinition,
    // not to one made by posting a straight bar.
    return withDefinition(id, [&](MoRcBarDefinition& d) { return use(static_cast<TestBarDefinition&>(d)); });
  }
  static AcDbObjectIdArray ownersOf(AcDbObjectId definition) {
    AcDbObjectIdArray owners;
    withDefinition(definition, [&](MoRcBarDefinition& d) { return d.getOwners(owners); });
    return owners;
  }
  static AcDbObjectIdArray summariesOf(AcDbObjectId definition) {
    // Returns a copy of the list, which stays usable after the definition is closed; the
    // definition must still have its list.
    return withTestDefinition(definition, [](TestBarDefinition& d) { return *d.summaryIds_; });
  }
  static void erase(AcDbObjectId id, bool erasing) {
    AcDbObject* object = nullptr;
    // Opening erased objects is needed for the way back, since an erased object could not be
    // opened for its own unerase otherwise.
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite, /*openErased=*/true), Acad::eOk);
    EXPECT_EQ(object->erase(erasing), Acad::eOk);
    object->close();
  }
};

TEST_F(Links, TheOwnerListHoldsEachCutOnceAndDropsNullIdsBeforeIndexing) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  withTestDefinition(definition, [&](TestBarDefinition& d) {
    d.addOwner(cut);
    d.addOwner(cut);
    EXPECT_EQ(d.ownerIds_->length(), 1);
    // The entries are appended past addOwner, which would refuse the repeated cut. The list is now
    // cut, null, null, cut. Reading index 1 first drops the nulls, leaving cut, cut, so the answer
    // is the second cut and the length 2.
    d.ownerIds_->append(AcDbObjectId::kNull);
    d.ownerIds_->append(AcDbObjectId::kNull);
    d.ownerIds_->append(cut);
    AcDbObjectId out;
    EXPECT_EQ(d.ownerAt(1, &out), Acad::eOk) << "both null ids are gone, the repeated cut is index 1";
    EXPECT_EQ(out, cut);
    EXPECT_EQ(d.ownerIds_->length(), 2);
    // Index 2 existed before the nulls were dropped and is out of range now.
    EXPECT_EQ(d.ownerAt(2, &out), static_cast<Acad::ErrorStatus>(151));
    d.removeOwner(cut);
    d.removeOwner(cut);
    EXPECT_TRUE(d.ownerIds_->isEmpty());
    // Having no list at all is a different state from the empty list just checked, and has its own
    // status.
    d.ownerIds_.reset();
    AcDbObjectIdArray copy;
    EXPECT_EQ(d.getOwners(copy), Acad::eNullObjectId) << "16 without an owner list";
    return 0;
  });
}

TEST_F(Links, AddOwnerUpgradesADefinitionOpenForRead) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  MoRcBarDefinition* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, definition, AcDb::kForRead), Acad::eOk);
  opened->addOwner(cut);
  EXPECT_FALSE(opened->isWriteEnabled()) << "downgraded again";
  // Closed before the check, because ownersOf opens the definition itself.
  opened->close();
  EXPECT_EQ(ownersOf(definition).length(), 1);
}

TEST_F(Links, TheSummaryListAnswersItsStatuses) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId summary = addSummary();
  withTestDefinition(definition, [&](TestBarDefinition& d) {
    EXPECT_EQ(d.addSummary(summary), Acad::eOk);
    EXPECT_EQ(d.addSummary(summary), status::kAlreadyListed);
    EXPECT_EQ(d.removeSummary(summary), Acad::eOk);
    EXPECT_EQ(d.removeSummary(summary), status::kNotListed);
    // Puts the summary back so that clearing has something to remove.
    d.addSummary(summary);
    d.clearSummaries();
    EXPECT_TRUE(d.summaryIds_->isEmpty());
    d.summaryIds_.reset();
    EXPECT_EQ(d.addSummary(summary), Acad::eNullObjectPointer) << "15 without a summary list";
    EXPECT_EQ(d.removeSummary(summary), Acad::eNullObjectPointer);
    return 0;
  });
}

TEST_F(Links, OnlyChangesOfPlacedBarsAndDefinitionsReachTheSummaries) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId summary = addSummary();
  const AcDbObjectId otherDefinition = post(L"2", 2000).id;
  withDefinition(drawing.definition, [&](MoRcBarDefinition& d) { return d.addSummary(summary); });
  struct Case {
    const char* name;
    AcDbObjectId sender;
    bool reaches;
  };
  // What decides is the class of the sender: placed bars, rows, which are placed bars too, and
  // definitions are passed on. A formwork or a missing sender is not.
  const Case cases[] = {
      {"a placed bar", drawing.bars[0], true},
      {"a bar row", drawing.row, true},
      {"another definition", otherDefinition, true},
      {"a formwork", drawing.formwork, false},
      {"no sender", AcDbObjectId::kNull, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is cleared for each row, so the count below belongs to this one call.
    clearSummaryNotifications();
    AcDbObject* sender = nullptr;
    if (!c.sender.isNull()) {
      ASSERT_EQ(acdbOpenObject(sender, c.sender, AcDb::kForRead), Acad::eOk);
    }
    AcDbVoidPtrArray context;
    withDefinition(drawing.definition, [&](MoRcBarDefinition& d) { return d.modifiedNotify(sender, &context); });
    // The sender has to stay open during the notification, which receives the object and not its
    // id.
    if (sender != nullptr) sender->close();
    const auto received = summaryNotifications();
    ASSERT_EQ(received.size(), c.reaches ? 1u : 0u);
    if (c.reaches) {
      EXPECT_EQ(received[0].kind, SummaryNotification::kModified);
      EXPECT_EQ(received[0].sender, drawing.definition) << "the definition is the sender";
      EXPECT_TRUE(received[0].withContext) << "the context is passed on";
    }
  }
}

// The notices are sent by hand and the summary itself is not erased, so the list changes through
// the definition's reaction alone.
TEST_F(Links, ErasingAndUnerasingASummaryTakesItOffAndBackOnTheList) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId summary = addSummary();
  withDefinition(definition, [&](MoRcBarDefinition& d) { return d.addSummary(summary); });
  AcDbObject* sender = nullptr;
  ASSERT_EQ(acdbOpenObject(sender, summary, AcDb::kForRead), Acad::eOk);
  withDefinition(definition, [&](MoRcBarDefinition& d) { return d.erasedNotify(sender, /*erasing=*/true); });
  EXPECT_TRUE(summariesOf(definition).isEmpty());
  withDefinition(definition, [&](MoRcBarDefinition& d) { return d.erasedNotify(sender, /*erasing=*/false); });
  sender->close();
  EXPECT_EQ(summariesOf(definition).length(), 1);
}

TEST_F(Links, TheOwnerLeavesWhenItsLastPlacedBarIsErasedAndComesBackOnUnerase) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  ASSERT_EQ(ownersOf(drawing.definition).length(), 1);
  // Two bars and a row stand in the one cut. The cut has to stay an owner as long as any of the
  // three is left, so removing it with the first erased bar would be wrong.
  erase(drawing.bars[0], true);
  erase(drawing.bars[1], true);
  EXPECT_EQ(ownersOf(drawing.definition).length(), 1) << "the row is still in the cut";
  erase(drawing.row, true);
  EXPECT_TRUE(ownersOf(drawing.definition).isEmpty());
  // One returning bar is enough to bring the cut back, while the second bar and the row are still
  // erased.
  erase(drawing.bars[0], false);
  const AcDbObjectIdArray owners = ownersOf(drawing.definition);
  ASSERT_EQ(owners.length(), 1);
  EXPECT_EQ(owners[0], drawing.formworkCut);
}

TEST_F(Links, AnErasedDefinitionTellsItsOwnersAndSummaries) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId summary = addSummary();
  withDefinition(drawing.definition, [&](MoRcBarDefinition& d) { return d.addSummary(summary); });
  // The order matters: the second pass undoes the erase of the first.
  for (const bool erasing : {true, false}) {
    SCOPED_TRACE(erasing ? "erase" : "unerase");
    clearSummaryNotifications();
    erase(drawing.definition, erasing);
    const auto received = summaryNotifications();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].kind, SummaryNotification::kErased);
    EXPECT_EQ(received[0].sender, drawing.definition);
    EXPECT_EQ(received[0].erasing, erasing);
    // The formwork cut passes the notice on to its placed bars: they follow the definition.
    EXPECT_EQ(drawing.bars[0].isErased(), erasing);
    EXPECT_EQ(drawing.row.isErased(), erasing);
    // The position number follows as well: 1 leaves the list of used numbers with the erase and is
    // listed again after the unerase.
    EXPECT_EQ(listedNumbers().count(1), erasing ? 0u : 1u);
  }
}

// The definition stays if it is variable, does not have exactly one owner and the call is not
// forced. The answer is then its owner count, 2 in the first row; after an erase it is 0.
TEST_F(Links, EraseIfUnusedSparesOnlyAVariableDefinitionWithOtherThanOneOwner) {
  struct Case {
    const char* name;
    bool variable;
    int owners;
    bool force;
    bool erased;
  };
  const Case cases[] = {
      {"variable, two owners", true, 2, false, false},
      {"variable, two owners, forced", true, 2, true, true},
      {"variable, one owner", true, 1, false, true},
      {"fixed length, two owners", false, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row creates a definition with number 1, so each gets an empty drawing.
    freshDrawing();
    const AcDbObjectId definition = addDefinition(1);
    const AcDbObjectId formwork = addFormwork();
    for (int i = 0; i < c.owners; ++i) listOwnerDirectly(definition, addFormworkCut(formwork));
    const int answer = withDefinition(definition, [&](MoRcBarDefinition& d) {
      if (c.variable) d.setVariable();
      return d.eraseIfUnused(c.force);
    });
    EXPECT_EQ(definition.isErased(), c.erased);
    EXPECT_EQ(answer, c.erased ? 0 : c.owners);
  }
}

TEST_F(Links, CollectPlacedBarsFindsTheBarsOfTheDefinitionThroughItsOwners) {
  const concrete_test::SmallDrawing drawing = buildSmallDrawing();
  // This bar stands in the same cut but belongs to another definition. It is put into the list by
  // hand below, so collecting it by mistake would make it appear twice.
  const AcDbObjectId otherBar = addPlacedBar(post(L"2", 2000).id, drawing.formworkCut);
  AcDbObjectIdArray found;
  found.append(otherBar);  // the list is added to, not cleared
  withDefinition(drawing.definition, [&](MoRcBarDefinition& d) {
    d.collectPlacedBars(found);
    return 0;
  });
  std::vector<AcDbObjectId> ids(found.asArrayPtr(), found.asArrayPtr() + found.length());
  // The order is checked too: the entry already there, then the bars in the order in which the cut
  // holds them.
  EXPECT_EQ(ids, (std::vector<AcDbObjectId>{otherBar, drawing.bars[0], drawing.bars[1], drawing.row}));
}

}  // namespace
