// Whom an exploding row tells: the owner formwork cut lists the new entities instead of the row
// (also on a locked layer, which is locked again afterwards), and every bar summary of the
// definition hears the row's id and the new ids. A posting the owner refuses shows the row's
// warning box and ends explode with its status; the bars posted before it stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/AcDbLayerTable.h"
#include "src/concrete/bar/row/explode/RowExplodeFixture.h"
#include "support/LoadedModule.h"
#include "win/WinApi.h"
#include "win/WinHost.h"

namespace row_explode_links_test {
namespace {

using row_explode_test::Exploded;
using row_explode_test::RowExplodeTest;
using row_explode_test::RowShape;

// The numbers fill the path exactly: 50 + 3*100 + 2*150 + 25 = 675. That makes 1 + 3 + 2 = 6 bars,
// at 50, 150, 250, 350, 500 and 650, which explode into two rows.
const RowShape kTwoSubRows = {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {3, 100, 2, 150}, 50, 25};
// One sub-row of three intervals gives four bars, at 50, 150, 250 and 350, and the end offset of
// 325 takes up the rest of the 675. With a single sub-row the row explodes into single bars.
const RowShape kOneSubRow = {{AcGePoint3d(0, 0, 0), AcGePoint3d(675, 0, 0)}, {3, 100}, 50, 325};

// An owner cut that posts `accepted` bars and refuses every later one with `refusal`.
class RefusingOwnerCut : public MoRcFormworkCut {
 public:
  // Static, so a test can set the allowance without opening the cut. It starts at 0, which refuses
  // every posting until a test raises it.
  static inline int accepted = 0;
  static constexpr Acad::ErrorStatus refusal = Acad::eOutOfMemory;
  Acad::ErrorStatus addNewBarReference(AcDbEntity* entity, AcDbObjectId& newId) override {
    // The count drops on refusals too, so once it is used up it stays at or below zero and no
    // later posting gets through. With 2, the calls see 2, 1 and 0: two are posted, the third is
    // refused.
    if (accepted-- <= 0) return refusal;
    return MoRcFormworkCut::addNewBarReference(entity, newId);
  }
};

// One call of the bar summary's operation for replaced objects, as the stand-in recorded it.
struct Replacement {
  AcDbObjectId replaced;
  AcDbObjectIdArray newIds;
  AcDbObjectId summary;
};

std::vector<Replacement> recordedReplacements() {
  using CountProcedure = int();
  using AtProcedure = bool(int, AcDbObjectId*, AcDbObjectIdArray*, AcDbObjectId*);
  std::vector<Replacement> calls;
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  auto* count = module.procedure<CountProcedure>("StandInReplacedObjectsCallCount");
  auto* at = module.procedure<AtProcedure>("StandInReplacedObjectsCallAt");
  // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. The
  // null checks in the loop below then keep a missing export from being called, and the result is
  // simply empty.
  EXPECT_TRUE(count != nullptr && at != nullptr) << "the bar-summary stand-in lacks its record";
  for (int i = 0; count != nullptr && at != nullptr && i < count(); ++i) {
    Replacement call;
    at(i, &call.replaced, &call.newIds, &call.summary);
    calls.push_back(call);
  }
  return calls;
}

// A missing export is passed over silently here; recordedReplacements() is the one that reports
// it.
void clearRecordedReplacements() {
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  if (auto* clear = module.procedure<void()>("StandInReplacedObjectsClearCalls")) clear();
}

class RowExplodeLinks : public RowExplodeTest {
 protected:
  // Both records live outside the fixture and can still hold entries from an earlier test. The
  // tests compare exact counts (no box, one box, two calls), so a leftover entry would make them
  // fail.
  void SetUp() override {
    RowExplodeTest::SetUp();
    clearRecordedReplacements();
    cadhost::win::clearRecordedMessageBoxes();
  }
  void TearDown() override {
    clearRecordedReplacements();
    RowExplodeTest::TearDown();
  }

  // Puts the entity on a new locked layer; the layer's id.
  AcDbObjectId lockOnNewLayer(AcDbObjectId entity, const wchar_t* name) {
    AcDbObjectId layer;
    {
      // The inner scopes end the write opens of the table and of the entity before the layer is
      // opened and locked below.
      OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForWrite);
      auto* record = new AcDbLayerTableRecord();
      record->setName(name);
      EXPECT_EQ(table->add(layer, record), Acad::eOk);
      // The table owns the record once it has been added, so it is closed here and not deleted.
      record->close();
    }
    {
      OpenedObject<AcDbEntity> opened(entity, AcDb::kForWrite);
      EXPECT_EQ(opened->setLayer(layer), Acad::eOk);
    }
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    // Locking has to come last: once the layer is locked, opening the entity for write answers
    // eOnLockedLayer, and setLayer above could no longer be reached.
    record->setIsLocked(true);
    return layer;
  }

  // A layer that can't be opened counts as not locked, so the expectation fails instead of a null
  // pointer being used.
  static bool isLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    return record && record->isLocked();
  }
};

TEST_F(RowExplodeLinks, TheOwnerListsTheNewEntitiesAlsoOnALockedLayerWhichIsLockedAgain) {
  const AcDbObjectId definition = addDefinition(1);
  struct Case {
    const char* name;
    RowShape shape;
    // The number of new entities: one per sub-row for the first shape, one per bar for the second
    // (3 intervals, 4 bars).
    size_t made;
  };
  for (const Case& c : {Case{"rows per sub-row", kTwoSubRows, 2}, Case{"single bars", kOneSubRow, 4}}) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addOwnerCut();
    const AcDbObjectId row = addRow(definition, cut, c.shape);
    // Both cases run in the same drawing, so the count is put into the layer's name to keep the
    // names apart: Locked2 and Locked4.
    const AcDbObjectId layer = lockOnNewLayer(cut, (std::wstring(L"Locked") + std::to_wstring(c.made)).c_str());
    {
      // Shows that the lock really bars a plain write open before explode runs; without this the
      // case could pass on a layer that was never locked.
      OpenedObject<MoRcFormworkCut> writable(cut, AcDb::kForWrite);
      ASSERT_EQ(writable.status(), Acad::eOnLockedLayer) << "the write open answers 87";
    }

    const Exploded exploded = explode(row);

    ASSERT_EQ(exploded.status, Acad::eOk);
    ASSERT_EQ(exploded.ids.size(), c.made);
    // Comparing the whole list checks the order of the new ids and also that the row's own id is
    // not among them.
    EXPECT_EQ(listedBy(cut), exploded.ids);
    EXPECT_TRUE(isLocked(layer)) << "the lock is restored";
    EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
  }
}

TEST_F(RowExplodeLinks, EveryBarSummaryOfTheDefinitionHearsTheRowAndTheNewIds) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId first = addSummary();
  const AcDbObjectId second = addSummary();
  // Stands between the two summaries in the list, so the test shows that an entry of another kind
  // is skipped and that the one after it is still told.
  const AcDbObjectId notASummary = addDefinition(2);
  withDefinition(definition, [&](MoRcBarDefinition& opened) {
    for (const AcDbObjectId& id : {first, notASummary, second}) EXPECT_EQ(opened.addSummary(id), Acad::eOk);
  });
  const AcDbObjectId row = addRow(definition, addOwnerCut(), kTwoSubRows);

  const Exploded exploded = explode(row);

  ASSERT_EQ(exploded.status, Acad::eOk);
  const std::vector<Replacement> calls = recordedReplacements();
  ASSERT_EQ(calls.size(), 2u) << "the definition in the list is no summary";
  // The summaries are expected to be told in the order in which they were added to the definition.
  const AcDbObjectId told[] = {first, second};
  for (size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[k].summary, told[k]);
    EXPECT_EQ(calls[k].replaced, row);
    EXPECT_EQ(std::vector<AcDbObjectId>(calls[k].newIds.begin(), calls[k].newIds.end()), exploded.ids);
  }
}

TEST_F(RowExplodeLinks, ARefusedPostingShowsTheWarningBoxAndKeepsTheBarsPostedBeforeIt) {
  const AcDbObjectId definition = addDefinition(1);
  auto* refusing = new RefusingOwnerCut();
  refusing->setFormworkId(addFormwork());
  const AcDbObjectId cut = appendToModelSpace(refusing);
  const AcDbObjectId row = addRow(definition, cut, kOneSubRow);
  // Set just before explode, so the count applies to its postings. The row has four bars: two are
  // posted, the third is refused, and the fourth must not appear either.
  RefusingOwnerCut::accepted = 2;

  const Exploded exploded = explode(row);

  EXPECT_EQ(exploded.status, RefusingOwnerCut::refusal);
  ASSERT_EQ(exploded.ids.size(), 2u) << "the bars posted before the refusal are handed back";
  EXPECT_EQ(listedBy(cut), exploded.ids) << "and stay listed";
  for (const AcDbObjectId& id : exploded.ids) EXPECT_FALSE(id.isErased());
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"MoRcBarRowReference");
  EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
  // The text is checked in two pieces around the line number, and the compilation time at the end
  // is left open, since both change with the source and the build.
  const std::wstring start = std::wstring(L"Error '") + acadErrorStatusText(RefusingOwnerCut::refusal) + L"' on line ";
  EXPECT_TRUE(boxes[0].text.starts_with(start)) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(L".\nFile 'Concrete\\Bar\\Arx\\MoRcBarRowReference'\nCompilation time "),
            std::wstring::npos)
      << boxes[0].text;
  // stoi stops at the full stop after the number, so only the line number itself is read.
  const int line = std::stoi(boxes[0].text.substr(start.size()));
  EXPECT_GT(line, 0) << "the line of the failed step";
}

}  // namespace
}  // namespace row_explode_links_test
