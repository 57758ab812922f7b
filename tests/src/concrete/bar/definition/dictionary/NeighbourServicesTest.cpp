// The services the bar definition uses of its neighbours: placed bars and rows, bar cuts and
// row cuts, cut views, formwork cuts and formwork, and how erasing travels between them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/ConcreteDrawing.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/notices/ConcreteNotices.h"
#include "db/entities/AcDbLine.h"
#include "common/database/DatabaseUtilities.h"
#include "ge/AcGeMatrix3d.h"

namespace concrete_test {
namespace {

using Neighbours = ConcreteDrawing;

// Neighbouring objects are tested in two ways: placed in a drawing and opened by id, or built on
// the stack, where a single answer needs no drawing around it. Inner blocks and explicit closes
// end an access before the next step opens the same object or reads what an erase has changed.
// Erasing is followed in both directions, from a placed bar up to the list of its cut and from a
// definition down to its bars, and each time the unerase has to restore the earlier state.
AcDbObjectIdArray placedBarsOf(AcDbObjectId formworkCut) {
  AcDbObjectIdArray ids;
  OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForRead);
  EXPECT_TRUE(cut);
  if (cut) cut->getBarReferences(ids);
  return ids;
}

// Shows where a matrix sends the origin, which is enough to tell apart the order of a translation
// and a scaling. The point is a local copy because transformBy changes it in place.
AcGePoint3d originMappedBy(const AcGeMatrix3d& matrix) {
  AcGePoint3d point = AcGePoint3d::kOrigin;
  return point.transformBy(matrix);
}

// An erased object opens here because erased ones are asked for; an id that cannot be opened at
// all also answers false.
bool isErased(AcDbObjectId id) {
  OpenedObject<AcDbObject> object(id, AcDb::kForRead, /*openErased=*/true);
  return object && object->isErased();
}

TEST_F(Neighbours, PlacedBarAnswersItsDefinitionOwnerAndOneBar) {
  const SmallDrawing drawing = buildSmallDrawing();
  OpenedObject<MoRcBarReference> bar(drawing.bars[0], AcDb::kForRead);
  ASSERT_TRUE(bar);
  EXPECT_EQ(bar->definitionId(), drawing.definition);
  EXPECT_EQ(bar->ownerCutId(), drawing.formworkCut);
  EXPECT_EQ(bar->barCount(0), 1);
  // A row passes as a placed bar, so this check is what separates a single bar from a row.
  EXPECT_FALSE(bar->isKindOf(MoRcBarRowReference::desc()));
}

TEST_F(Neighbours, PlacedBarAnswersItsCutsFormworkAndRegistersANewDefinition) {
  const SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId other = addDefinition(2);
  {
    OpenedObject<MoRcBarReference> bar(drawing.bars[0], AcDb::kForWrite);
    ASSERT_TRUE(bar);
    AcDbObjectId formwork;
    EXPECT_EQ(bar->formworkId(&formwork), Acad::eOk);
    EXPECT_EQ(formwork, drawing.formwork);
    // The change does three things checked here: the bar answers the new id, remembers the old one
    // as its previous definition, and enters its cut as an owner of the new definition.
    EXPECT_EQ(bar->setDefinitionId(other, 0), Acad::eOk);
    EXPECT_EQ(bar->definitionId(), other);
    EXPECT_EQ(bar->previousDefinitionId(), drawing.definition);
  }
  AcDbObjectIdArray owners;
  withDefinition(other, [&](MoRcBarDefinition& definition) { return definition.getOwners(owners); });
  EXPECT_TRUE(owners.contains(drawing.formworkCut)) << "the owner cut is registered with the new definition";
  // While the cut is held for write, the bar borrows it to answer.
  OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
  OpenedObject<MoRcBarReference> bar(drawing.bars[1], AcDb::kForRead);
  AcDbObjectId formwork;
  bar->formworkId(&formwork);
  EXPECT_EQ(formwork, drawing.formwork);
}

// Either missing id gives 20092, and the bar itself need not be in a drawing for that.
TEST_F(Neighbours, RegisteringWithANullIdIsRefused) {
  const AcDbObjectId definition = addDefinition(1);
  MoRcBarReference bar;
  EXPECT_EQ(bar.registerWithDefinition(AcDbObjectId::kNull, definition), 20092);
  EXPECT_EQ(bar.registerWithDefinition(definition, AcDbObjectId::kNull), 20092);
}

// Sub-rows (n intervals, spacing) and the bars they place: every interval point, a partial
// interval rounded up.
struct RowCase {
  // A flat list of pairs, the number of intervals followed by their spacing; {1.5, 100, 2, 50}
  // describes two sub-rows.
  std::vector<double> subRows;
  Adesk::Int32 bars;
};

// Each parameter becomes a test of its own with its own drawing.
class RowBarCount : public ConcreteDrawing, public ::testing::WithParamInterface<RowCase> {};

TEST_P(RowBarCount, CountsOneBarPerIntervalPoint) {
  // A row of a definition on a path long enough for every bar; an empty row has no path either.
  MoRcBarRowReference row(addDefinition(1), AcDbObjectId::kNull);
  AcGeDoubleArray values;
  for (const double value : GetParam().subRows) values.append(value);
  row.appendSubRowValues(values);
  // The longest case needs 11 x 100 = 1100, so a path of 2000 does not limit the count.
  if (!values.isEmpty()) {
    AcGePoint3dArray path;
    path.append(AcGePoint3d::kOrigin);
    path.append(AcGePoint3d(2000.0, 0.0, 0.0));
    ASSERT_EQ(row.setPathFromPoints(path, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis), Acad::eOk);
  }
  EXPECT_EQ(row.barCount(0), GetParam().bars);
}

// Neighbouring sub-rows share a point, so one bar is added for the whole row and not for each
// sub-row. {1.5, 100, 2, 50} has 2 intervals after rounding up and 2 more, which makes 4 intervals
// and 5 bars. Zero intervals still place one bar; no sub-rows place none.
INSTANTIATE_TEST_SUITE_P(SubRows, RowBarCount,
                         ::testing::Values(RowCase{{}, 0}, RowCase{{0.0, 100.0}, 1}, RowCase{{11.0, 100.0}, 12},
                                           RowCase{{1.5, 100.0, 2.0, 50.0}, 5}));

// The list is handed over entry by entry, the -1 included, so an index in the copy is the same
// position in the row.
TEST_F(Neighbours, RowIsAPlacedBarAndCopiesItsPositionList) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcDbObjectId row = addBarRow(definition, cut, 4, {0, 1, -1, 1});
  OpenedObject<MoRcBarReference> opened(row, AcDb::kForRead);
  ASSERT_TRUE(opened);
  EXPECT_TRUE(opened->isKindOf(MoRcBarRowReference::desc()));
  EXPECT_EQ(opened->barCount(0), 4);
  AcArray<Adesk::Int32> positions;
  positions.append(99);  // replaced, not appended to
  // The static cast relies on the class check above.
  static_cast<MoRcBarRowReference*>(opened.get())->positionList(positions);
  ASSERT_EQ(positions.length(), 4);
  EXPECT_EQ(positions.at(0), 0);
  EXPECT_EQ(positions.at(2), -1);
  EXPECT_EQ(positions.at(3), 1);
}

// The cut is given a different definition from the one its bar uses, so the answer shows where it
// was read. With the bar available it is the bar's definition.
TEST_F(Neighbours, BarCutRereadsItsDefinitionFromThePlacedBarWhileItOpens) {
  const AcDbObjectId first = addDefinition(1);
  const AcDbObjectId second = addDefinition(2);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcDbObjectId bar = addPlacedBar(first, cut);
  MoRcBarCut barCut(second, bar, cut, nullptr, AcGePlane(), AcGePlane(), AcGeVector3d(), AcDbObjectId::kNull);
  EXPECT_EQ(barCut.barDefinitionId(), first);
  {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  MoRcBarCut orphan(second, bar, cut, nullptr, AcGePlane(), AcGePlane(), AcGeVector3d(), AcDbObjectId::kNull);
  EXPECT_EQ(orphan.barDefinitionId(), second) << "an erased bar does not open: the stored id stays";
  EXPECT_EQ(orphan.barReferenceId(), bar);
}

// Translating by 10 and scaling by 2 about the origin give different results in different order,
// so a single mapped point settles which one is applied first.
TEST_F(Neighbours, TotalTransformIsTheViewAfterTheBar) {
  const AcGeMatrix3d barSystem = AcGeMatrix3d::translation(AcGeVector3d(10.0, 0.0, 0.0));
  const AcGeMatrix3d view = AcGeMatrix3d::scaling(2.0, AcGePoint3d::kOrigin);
  MoRcBarCut cut(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, &barSystem, AcGePlane(), AcGePlane(),
                 AcGeVector3d(), AcDbObjectId::kNull);
  cut.setViewTransform(view);
  EXPECT_TRUE(cut.viewTransform().isEqualTo(view));
  // view x bar moves the origin to (20, 0, 0); bar x view would give (10, 0, 0).
  const AcGePoint3d mapped = originMappedBy(cut.totalTransform());
  EXPECT_TRUE(mapped.isEqualTo(AcGePoint3d(20.0, 0.0, 0.0)));
}

// The link is read from both ends. The view answers three cuts, two for the single bars and one
// for the row, in the order in which the drawing holds them.
TEST_F(Neighbours, BarCutLiesInItsViewAndTheViewListsItsCuts) {
  const SmallDrawing drawing = buildSmallDrawing();
  {
    OpenedObject<MoRcBarCut> cut(drawing.barCuts[0], AcDb::kForRead);
    ASSERT_TRUE(cut);
    AcDbObjectIdArray views;
    cut->appendViewIds(views);
    ASSERT_EQ(views.length(), 1);
    EXPECT_EQ(views.at(0), drawing.cutView);
  }
  OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForRead);
  ASSERT_TRUE(view);
  AcDbObjectIdArray cuts;
  cuts.append(drawing.definition);  // replaced by the copy
  view->barCutIds(cuts);
  ASSERT_EQ(cuts.length(), 3);
  EXPECT_EQ(cuts.at(0), drawing.barCuts[0]);
  EXPECT_EQ(cuts.at(2), drawing.rowCut);
  OpenedObject<MoRcBarCut> rowCut(drawing.rowCut, AcDb::kForRead);
  // The row's cut opens as a plain bar cut because its class derives from it.
  ASSERT_TRUE(rowCut);
  EXPECT_TRUE(rowCut->isKindOf(MoRcBarRowCut::desc()));
}

TEST_F(Neighbours, BarCutTakesTheOwnerAndDiameterFromADefinitionUpdate) {
  const AcDbObjectId definition = addDefinition(1, /*diameter=*/16.0);
  const AcDbObjectId formworkCut = addFormworkCut(addFormwork());
  const AcDbObjectId otherCut = addFormworkCut(addFormwork());
  // The third argument is the owning formwork cut. It is null here and set for the next cut, so
  // one update shows both the filling of a missing owner and the keeping of an existing one.
  MoRcBarCut withoutOwner(definition, AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, AcGePlane(), AcGePlane(),
                          AcGeVector3d(), AcDbObjectId::kNull);
  MoRcBarCut withOwner(definition, AcDbObjectId::kNull, otherCut, nullptr, AcGePlane(), AcGePlane(), AcGeVector3d(),
                       AcDbObjectId::kNull);
  OpenedObject<MoRcBarDefinition> sender(definition, AcDb::kForRead);
  OpenedObject<MoRcFormworkCut> holder(formworkCut, AcDb::kForRead);
  ASSERT_TRUE(sender && holder);
  // The notice carries the open formwork cut, which therefore stays open as long as the notice is
  // used.
  DefinitionChangeNotice context(holder.get());
  withoutOwner.modifiedNotify(sender.get(), &context);
  withOwner.modifiedNotify(sender.get(), &context);
  EXPECT_EQ(withoutOwner.formworkCutId(), formworkCut);
  EXPECT_EQ(withOwner.formworkCutId(), otherCut) << "an owner it has is kept";
  EXPECT_DOUBLE_EQ(withoutOwner.barDiameter(), 16.0);

  MoRcBarCut notUpdated(definition, AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, AcGePlane(), AcGePlane(),
                        AcGeVector3d(), AcDbObjectId::kNull);
  // Both conditions are needed for an update: the sender must be a definition and a context must
  // be given. Missing either one leaves the owner null and the diameter 0.
  notUpdated.modifiedNotify(holder.get(), &context);  // not a definition
  notUpdated.modifiedNotify(sender.get(), nullptr);   // no context
  EXPECT_TRUE(notUpdated.formworkCutId().isNull());
  EXPECT_DOUBLE_EQ(notUpdated.barDiameter(), 0.0);
}

TEST_F(Neighbours, RowCutHandsOutItsOwnCopiesOfThePositionSystems) {
  const AcGeMatrix3d first = AcGeMatrix3d::translation(AcGeVector3d(1.0, 0.0, 0.0));
  const AcGeMatrix3d third = AcGeMatrix3d::translation(AcGeVector3d(3.0, 0.0, 0.0));
  AcArray<AcGeMatrix3d*> given;
  // The array type asks for non-const pointers, while the matrices are constants of this test.
  given.append(const_cast<AcGeMatrix3d*>(&first));
  // A position without a system is a null entry. It keeps its place, so the third system is still
  // found at index 2 afterwards.
  given.append(nullptr);
  given.append(const_cast<AcGeMatrix3d*>(&third));
  MoRcBarRowCut cut(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, given, AcGePlane(), AcGePlane(),
                    AcGeVector3d(), AcDbObjectId::kNull);

  AcArray<AcGeMatrix3d*> systems;
  systems.append(nullptr);  // emptied first
  // The answer is compared by address and by value: a different pointer to an equal matrix.
  cut.positionSystems(systems);
  ASSERT_EQ(systems.length(), 3);
  ASSERT_NE(systems.at(0), nullptr);
  EXPECT_NE(systems.at(0), &first) << "the cut keeps copies";
  EXPECT_TRUE(systems.at(0)->isEqualTo(first));
  EXPECT_EQ(systems.at(1), nullptr);
  EXPECT_TRUE(systems.at(2)->isEqualTo(third));
  // The single-bar part stands for the first position.
  EXPECT_TRUE(originMappedBy(cut.totalTransform()).isEqualTo(AcGePoint3d(1.0, 0.0, 0.0)));
}

TEST_F(Neighbours, FormworkCutListsEachPlacedBarOnce) {
  const AcDbObjectId formwork = addFormwork();
  MoRcFormworkCut cut;
  cut.setFormworkId(formwork);
  EXPECT_EQ(cut.getFormworkId(), formwork);
  // The bar is placed in another cut, so the list of the cut under test starts empty and the two
  // appends below are its first.
  const AcDbObjectId bar = addPlacedBar(addDefinition(1), addFormworkCut(formwork));
  EXPECT_EQ(cut.appendBarReference(bar), Acad::eOk);
  // A repeated id, a null id and the removal of an id that is not listed all give the same status
  // and leave the list as it was.
  EXPECT_EQ(cut.appendBarReference(bar), Acad::eInvalidInput);
  EXPECT_EQ(cut.appendBarReference(AcDbObjectId::kNull), Acad::eInvalidInput);
  EXPECT_EQ(cut.barReferenceCount(), 1);
  EXPECT_EQ(cut.barReferenceAt(0), bar);
  EXPECT_EQ(cut.removeBarReference(bar), Acad::eOk);
  EXPECT_EQ(cut.removeBarReference(bar), Acad::eInvalidInput);
  EXPECT_EQ(cut.barReferenceCount(), 0);
}

TEST_F(Neighbours, ErasingAPlacedBarDropsItFromItsOwnerAndUneraseListsItOnce) {
  const SmallDrawing drawing = buildSmallDrawing();
  for (const bool erasing : {true, false}) {
    OpenedObject<MoRcBarReference> bar(drawing.bars[0], AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->erase(erasing), Acad::eOk);
    // Closed before the cut is read, so that the erase is finished by then.
    bar.close();
    const AcDbObjectIdArray listed = placedBarsOf(drawing.formworkCut);
    int times = 0;
    // The entries are counted, not merely searched for, because an unerase that listed the bar a
    // second time would otherwise go unnoticed.
    for (int i = 0; i < listed.length(); ++i) times += listed.at(i) == drawing.bars[0] ? 1 : 0;
    EXPECT_EQ(times, erasing ? 0 : 1) << (erasing ? "after erase" : "after unerase");
  }
}

TEST_F(Neighbours, ADefinitionNoticeReachesOnlyTheBarsOfThatDefinition) {
  const SmallDrawing drawing = buildSmallDrawing();
  const AcDbObjectId otherBar = addPlacedBar(addDefinition(2), drawing.formworkCut);
  for (const bool erasing : {true, false}) {
    OpenedObject<MoRcBarDefinition> definition(drawing.definition, AcDb::kForRead);
    OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForRead);
    ASSERT_TRUE(definition && cut);
    // The notice is sent by hand while the definition itself is not erased, so the change in the
    // bars comes from the cut alone. The bar of the other definition shares the cut and has to
    // stay in both passes.
    cut->erasedNotify(definition.get(), erasing);
    cut.close();
    EXPECT_EQ(isErased(drawing.bars[0]), erasing);
    EXPECT_EQ(isErased(drawing.row), erasing);
    EXPECT_FALSE(isErased(otherBar));
  }
  // Counted after both passes: two bars, the row and the bar of the other definition, with none
  // dropped or listed twice. A bar erased by itself leaves the list instead, as the test before
  // shows.
  EXPECT_EQ(placedBarsOf(drawing.formworkCut).length(), 4) << "bars erased with their definition stay listed";
}

// Here the definition is really erased, and its bars are reached through the owner cut, one step
// further than in the test above.
TEST_F(Neighbours, ErasingTheDefinitionErasesItsBarsAndUnerasingRestoresThem) {
  const SmallDrawing drawing = buildSmallDrawing();
  listOwnerDirectly(drawing.definition, drawing.formworkCut);
  for (const bool erasing : {true, false}) {
    {
      OpenedObject<MoRcBarDefinition> definition(drawing.definition, AcDb::kForWrite, /*openErased=*/true);
      ASSERT_TRUE(definition);
      ASSERT_EQ(definition->erase(erasing), Acad::eOk);
    }
    EXPECT_EQ(isErased(drawing.bars[0]), erasing);
    EXPECT_EQ(isErased(drawing.bars[1]), erasing);
    EXPECT_EQ(isErased(drawing.row), erasing);
  }
}

TEST_F(Neighbours, FormworkListsCutViewsAndStoresCountsPerDefinition) {
  const AcDbObjectId first = addDefinition(1);
  const AcDbObjectId second = addDefinition(2);
  MoRcFormwork formwork;
  // The view stands in another formwork; the one under test just records its id, and records it
  // once although it is added twice.
  const AcDbObjectId view = addCutView(addFormwork());
  formwork.addCutView(view);
  formwork.addCutView(view);
  AcDbObjectIdArray views;
  formwork.getCutViews(views);
  EXPECT_EQ(views.length(), 1);

  // A definition without a stored count answers 0, not an error.
  EXPECT_EQ(formwork.barCount(first), 0);
  EXPECT_EQ(formwork.setBarCount(first, 5), Acad::eOk);
  EXPECT_EQ(formwork.setBarCount(second, 2), Acad::eOk);
  // Replacing the count of the first definition must not touch the second, so both are read
  // afterwards.
  EXPECT_EQ(formwork.setBarCount(first, 7), Acad::eOk);  // replaced
  EXPECT_EQ(formwork.barCount(first), 7);
  EXPECT_EQ(formwork.barCount(second), 2);
  EXPECT_EQ(formwork.classVersion(), 2u);

  EXPECT_FALSE(formwork.multiplierChanged());
  // The value starts at 1.0, so setting 1.0 is no change while 2.5 is.
  formwork.setValue41(1.0);
  EXPECT_FALSE(formwork.multiplierChanged()) << "the same value is no change";
  formwork.setValue41(2.5);
  EXPECT_TRUE(formwork.multiplierChanged());
  EXPECT_DOUBLE_EQ(formwork.value41(), 2.5);
}

TEST_F(Neighbours, FormworkTotalBarCountByDefinitionPlacedBarOrOther) {
  const SmallDrawing drawing = buildSmallDrawing();
  // The formwork has a factor of 3 and a stored count of 5, so the total is 3 x 5 = 15.
  const AcDbObjectId formwork = addFormwork(3.0);
  storeBarCount(formwork, drawing.definition, 5);
  // Built in a lambda so that the id can be constant. EXPECT is used in it because ASSERT would
  // need a function without a return value.
  const AcDbObjectId line = [] {
    AcDbObjectId id;
    auto* entity = new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1.0, 0.0, 0.0));
    EXPECT_EQ(AppendToBlock(acdbHostApplicationServices()->workingDatabase(), L"*Model_Space", entity, id, true),
              Acad::eOk);
    return id;
  }();
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
  ASSERT_TRUE(opened);
  EXPECT_DOUBLE_EQ(opened->totalBarCount(drawing.definition), 15.0);
  // A placed bar is counted through its definition: this one stands in another formwork and still
  // gives 15.
  EXPECT_DOUBLE_EQ(opened->totalBarCount(drawing.bars[1]), 15.0);
  // The remaining answers are distinct: 0 for a definition with no stored count, -1 for an object
  // of another kind and -2 for a null id.
  EXPECT_DOUBLE_EQ(opened->totalBarCount(addDefinition(2)), 0.0);
  EXPECT_DOUBLE_EQ(opened->totalBarCount(line), -1.0);
  EXPECT_DOUBLE_EQ(opened->totalBarCount(AcDbObjectId::kNull), -2.0);
}

TEST_F(Neighbours, OpenFormworkRefusesAnotherClass) {
  const AcDbObjectId formwork = addFormwork();
  const AcDbObjectId cut = addFormworkCut(formwork);
  MoRcFormwork* opened = nullptr;
  ASSERT_EQ(OpenFormwork(formwork, AcDb::kForRead, false, opened), Acad::eOk);
  ASSERT_NE(opened, nullptr);
  opened->close();
  // The pointer still holds the address of the closed formwork from the first call, so the null
  // check below shows that a refused open clears it.
  EXPECT_EQ(OpenFormwork(cut, AcDb::kForRead, false, opened), Acad::eNotThatKindOfClass);
  EXPECT_EQ(opened, nullptr);
}

TEST_F(Neighbours, SummaryRecordsTheNotificationsItReceives) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId summary = addSummary();
  {
    OpenedObject<MoFqEntity> target(summary, AcDb::kForWrite);
    OpenedObject<MoRcBarDefinition> sender(definition, AcDb::kForRead);
    ASSERT_TRUE(target && sender);
    AcDbVoidPtrArray context;
    target->modifiedNotify(sender.get(), &context);
    // The second call differs by its missing context alone, which the record has to keep apart
    // from the first.
    target->modifiedNotify(sender.get(), nullptr);
    target->erasedNotify(sender.get(), Adesk::kTrue);
    target->erasedNotify(sender.get(), Adesk::kFalse);
  }
  const std::vector<SummaryNotification> record = summaryNotifications();
  ASSERT_EQ(record.size(), 4u);
  EXPECT_EQ(record[0].kind, SummaryNotification::kModified);
  EXPECT_TRUE(record[0].withContext);
  EXPECT_FALSE(record[1].withContext);
  EXPECT_EQ(record[2].kind, SummaryNotification::kErased);
  EXPECT_TRUE(record[2].erasing);
  EXPECT_FALSE(record[3].erasing);
  // The record names the sender by id, so it can still be compared after the definition has been
  // closed.
  for (const SummaryNotification& entry : record) EXPECT_EQ(entry.sender, definition);
  clearSummaryNotifications();
  EXPECT_TRUE(summaryNotifications().empty());
}

}  // namespace
}  // namespace concrete_test
