// The description commands' shared routines: the readiness walk over model space, whether a
// description exists, the running snaps around a pick, the position number and base of a bar
// definition held for write elsewhere, and the folded schemes of a new description.
#include <gtest/gtest.h>

#include "ap/ApHost.h"
#include "common/base/BarSummaryMasks.h"
#include "common/status/MessageNumbers.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCutRing.h"
#include "db/AcDbBlockTable.h"
#include "db/DbHostChecks.h"
#include "db/entities/AcDbLine.h"
#include "description/commands/utilities/DescriptionUtilities.h"
#include "description/commands/utilities/SchemeFolding.h"
#include "description/entities/MoShBarDescription.h"
#include "ed/AcEdSystemVariables.h"
#include "interfaces/SchemeCutParams.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace description_utilities_test {
namespace {

using commands_test::CommandsDrawing;

// Fixture for the routines that need the shared drawing with its cut; the tests of the walk over
// model space use ModelSpaceWalk instead, because the cut already present here would be found.
class DescriptionUtilities : public CommandsDrawing {
 protected:
  // A bar description of the drawing's cut, with two label rows.
  AcDbObjectId addDescription() {
    return appendToModelSpace(new MoShBarDescription(AcGePoint3d(50, 50, 0), AcGePoint3d::kOrigin, -1, cut_, L"&N",
                                                     L"&D", /*circle=*/true));
  }
  // Looks for a part of the text, so a box may carry more around it, such as a number or a module
  // name.
  static bool Shown(const std::wstring& text) {
    for (const std::wstring& box : BoxTexts()) {
      if (box.find(text) != std::wstring::npos) return true;
    }
    return false;
  }
};

// The entities of model space that are not erased.
AcDbObjectIdArray ModelSpaceEntities() {
  // The ids are gathered first and opened by the caller afterwards, so entities can be erased
  // without a live iterator or an open block table record in the way.
  AcDbObjectIdArray ids;
  AcDbBlockTable* table = nullptr;
  acdbHostApplicationServices()->workingDatabase()->getBlockTable(table, AcDb::kForRead);
  AcDbBlockTableRecord* space = nullptr;
  table->getAt(L"*Model_Space", space, AcDb::kForRead);
  table->close();
  AcDbBlockTableRecordIterator* iterator = nullptr;
  space->newIterator(iterator);
  for (; !iterator->done(); iterator->step()) {
    AcDbObjectId id;
    iterator->getEntityId(id);
    ids.append(id);
  }
  // The iterator belongs to the caller of newIterator and is deleted before the record it walks is
  // closed.
  delete iterator;
  space->close();
  return ids;
}

// A drawing of its own for the walk: only what each case adds.
class ModelSpaceWalk : public mask_test_support::MaskDrawing {};

TEST_F(ModelSpaceWalk, TheReadinessCheckFindsPlainAndRowCutsButNoRingCuts) {
  enum class Add { kNothing, kRingCut, kRowCut, kPlainCut };
  const struct {
    const char* name;
    Add add;
    CutsFound found;
    bool description;
  } cases[] = {
      {"an empty model space", Add::kNothing, CutsFound::kNone, false},
      {"ring cuts only", Add::kRingCut, CutsFound::kNone, false},
      {"a row cut", Add::kRowCut, CutsFound::kFound, false},
      {"a plain cut and a description", Add::kPlainCut, CutsFound::kFound, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the boxes of the case before, so that the check of message 5625 below sees only this
    // case's.
    cadhost::win::resetScriptsAndRecords();
    // Each case starts from an empty model space: what the case before added is erased.
    for (const AcDbObjectId& id : ModelSpaceEntities()) {
      OpenedObject<AcDbEntity> entity(id, AcDb::kForWrite);
      if (entity) entity->erase();
    }
    // These are made in all four cases, also in the one named empty, so kNone there shows as well
    // that a formwork, its cut and a view are not taken for bar cuts.
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    const AcDbObjectId definition = addDefinition(7);
    if (c.add == Add::kRingCut) appendToModelSpace(new MoRcBarCutRing());
    if (c.add == Add::kRowCut) addRowCut(view, addBarRow(definition, formworkCut, 3), 3);
    if (c.add == Add::kPlainCut) {
      const AcDbObjectId cut = addBarCut(view, addPlacedBar(definition, formworkCut));
      appendToModelSpace(new MoShBarDescription(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, -1, cut, L"&N", nullptr,
                                                /*circle=*/true));
    }
    EXPECT_EQ(CheckDescriptionReady(true, true), c.found);
    EXPECT_EQ(rebar::description::DescriptionExists(), c.description);
    // The box and the answer must agree both ways: a box with kNone, and no box at all with
    // kFound.
    const bool told = !cadhost::win::recordedMessageBoxes().empty();
    EXPECT_EQ(told, c.found == CutsFound::kNone) << "message 5625 only when nothing is found";
  }
}

TEST_F(ModelSpaceWalk, AnEntityThatDoesNotOpenEndsTheWalkAsNothingFound) {
  const AcDbObjectId formwork = addFormwork();
  // The line goes into model space before the bar cut, so the walk meets it first. Had the walk
  // skipped the entity it could not open, it would have gone on to the cut and answered kFound.
  const AcDbObjectId blocker = appendToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  addBarCut(addCutView(formwork), addPlacedBar(addDefinition(7), addFormworkCut(formwork)));
  cadhost::db::injectOpenStatus(blocker, Acad::eWasOpenForWrite);
  EXPECT_EQ(ModelSpaceHasCuts(true, true), CutsFound::kNone);
  // The injected status is kept by the host and not by this test's objects, so it is cleared here
  // rather than left for later opens.
  cadhost::db::clearInjectedOpenStatuses();
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 2u) << "message 5621, then the error box";
  EXPECT_NE(boxes[1].text.find(L"Error getting an entity"), std::wstring::npos);
  EXPECT_NE(boxes[1].text.find(L"DescMisc"), std::wstring::npos);
}

// Suspending adds 16384 to OSMODE, the bit that switches running snaps off without forgetting
// them: 35 + 16384 = 16419. Restoring gives back 35. In the second case the user has already set
// 35 and it stays. In the third the bit was set from the start, so adding it changes nothing and
// restoring must not take it away.
TEST_F(DescriptionUtilities, RunningSnapsAreOffDuringThePickAndComeBackAsTheUserLeftThem) {
  const struct {
    const char* name;
    short before;
    std::optional<short> userSetsMeanwhile;
    short suspended;
    short after;
  } cases[] = {
      {"snaps on", 35, std::nullopt, 16419, 35},
      {"the user turns them on meanwhile", 35, 35, 16419, 35},
      {"snaps already off stay off", 16419, std::nullopt, 16419, 16419},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resbuf value{};
    // The type has to be set before acedSetVar, which reads the value by it.
    value.restype = RTSHORT;
    value.resval.rint = c.before;
    ASSERT_EQ(acedSetVar(L"OSMODE", &value), RTNORM);
    // A fresh record for each case carries what Suspend found over to Restore; without it Restore
    // could not tell snaps it switched off from snaps the user had off.
    OsmodeRecord record{};
    SuspendRunningSnaps(record);
    ASSERT_EQ(acedGetVar(L"OSMODE", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, c.suspended);
    if (c.userSetsMeanwhile) {
      value.resval.rint = *c.userSetsMeanwhile;
      acedSetVar(L"OSMODE", &value);
    }
    RestoreRunningSnaps(record);
    ASSERT_EQ(acedGetVar(L"OSMODE", &value), RTNORM);
    EXPECT_EQ(value.resval.rint, c.after);
  }
}

TEST_F(DescriptionUtilities, ADefinitionHeldForWriteIsStillReadThroughANotifyOpen) {
  AcDbObjectIdArray members;
  // The member is expected to answer 83, the number given for the base, and not the 84 given for
  // the member.
  const AcDbObjectId base = addBaseDefinition(83, {84}, members);
  const AcDbObjectId plain = addDefinition(21);
  {
    OpenedObject<MoRcBarDefinition> member(members[0], AcDb::kForRead);
    int number = 0;
    // An ordinary open for read is refused while this write open lasts, so the number can only be
    // had through the notify open.
    OpenedObject<MoRcBarDefinition> heldBase(base, AcDb::kForWrite);
    EXPECT_TRUE(DefinitionItemNumber(member.get(), number)) << "the base is read while held for write";
    EXPECT_EQ(number, 83);
  }
  {
    // Now the member itself is held, and BaseDefinitionIdOf, which gets only an id, has to open
    // it.
    OpenedObject<MoRcBarDefinition> held(members[0], AcDb::kForWrite);
    EXPECT_EQ(BaseDefinitionIdOf(&members[0]), base);
  }
  cadhost::db::injectOpenStatus(members[0], Acad::eWasOpenForUndo);
  EXPECT_TRUE(BaseDefinitionIdOf(&members[0]).isNull()) << "the notify open answers the same status";
  // Cleared before the next check, so that the null id for the plain definition comes from its
  // having no base and not from a failed open.
  cadhost::db::clearInjectedOpenStatuses();
  EXPECT_TRUE(BaseDefinitionIdOf(&plain).isNull()) << "a definition of fixed length has no base";
  OpenedObject<MoRcBarDefinition> own(plain, AcDb::kForRead);
  int number = 0;
  EXPECT_TRUE(DefinitionItemNumber(own.get(), number));
  EXPECT_EQ(number, 21);
}

TEST_F(DescriptionUtilities, DroopedSchemesAreLinkedToTheDescriptionOrTheMissingPartIsTold) {
  const AcDbObjectId description = addDescription();
  SchemeCutParams settings{};
  const testing_support::LoadedModule summary(L"MoRcBarSummary.arx");
  ASSERT_TRUE(summary);
  // Sets the module's call count back, so the 1 expected below is this test's own call.
  summary.procedure<void()>("StandInDroopClearCalls")();
  EXPECT_TRUE(DroopSchemes(&description, &settings));
  EXPECT_EQ(summary.procedure<int()>("StandInDroopCallCount")(), 1);
  {
    // The inner block closes the description again before the later calls are given the same id.
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForRead);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->linkedObjectIds().length(), 1);
    EXPECT_FALSE(opened->linkedObjectIds()[0].isNull()) << "the new scheme is linked";
  }

  // First the module is there but its procedure is not, then the module itself is missing. The two
  // are told by different boxes, and both answer false.
  cadhost::win::hideExport(L"MoRcBarSummary.arx", "droopScheme2Cut");
  EXPECT_FALSE(DroopSchemes(&description, &settings));
  EXPECT_TRUE(Shown(L"Cannot obtain a proc address"));
  // Without this the box of the missing procedure would be counted with the one expected for the
  // missing module.
  cadhost::win::resetScriptsAndRecords();
  cadhost::win::hideModule(L"MoRcBarSummary.arx");
  EXPECT_FALSE(DroopSchemes(&description, &settings));
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u) << "message 5068";
  // Both parts are put back before the last check, so its false answer comes from the null id
  // alone.
  cadhost::win::unhideModule(L"MoRcBarSummary.arx");
  cadhost::win::unhideExport(L"MoRcBarSummary.arx", "droopScheme2Cut");
  cadhost::win::resetScriptsAndRecords();
  const AcDbObjectId nothing;
  EXPECT_FALSE(DroopSchemes(&nothing, &settings)) << "a description that does not open";
}

}  // namespace
}  // namespace description_utilities_test
