// ConcreteDrawing: loading of the companion applications and the builders of a small
// concrete drawing (see the header).
#include "ConcreteDrawing.h"

#include "LoadedModule.h"
#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/DbHostChecks.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDynamicLinker.h"

namespace concrete_test {

namespace {

// Files `definition` through `numbers` and closes it; its id (null, and the definition
// deleted, when it was not filed).
AcDbObjectId FileThrough(ItemNumberList& numbers, MoRcBarDefinition* definition) {
  // Takes the id that addDefinition hands back, but the result below rests on the definition's own
  // objectId, which also tells who owns the object.
  AcDbObjectId entryId;
  EXPECT_EQ(numbers.addDefinition(definition, entryId), 0) << "the definition was not filed";
  const AcDbObjectId id = definition->objectId();
  // A null id means that the object never entered the database, so it still belongs to this
  // function and must be deleted. An object in the database belongs to the database and may only
  // be closed.
  if (id.isNull()) {
    delete definition;
  } else {
    definition->close();
  }
  return id;
}

constexpr const wchar_t* kApplications[] = {L"MoShDrawingSetting", L"MoRcFormwork", L"MoRcBarDefinition",
                                             L"MoRcCutView", L"MoRcBarSummary"};

// ASSERT_TRUE leaves only this helper, not its caller: when the cut does not open, the test is
// marked failed but addPlacedBar or addBarRow still returns its id. The cut is closed again when
// the helper ends, so the caller holds nothing open.
void listWithCut(AcDbObjectId formworkCut, AcDbObjectId placedBar) {
  OpenedObject<MoRcFormworkCut> cut(formworkCut, AcDb::kForWrite);
  ASSERT_TRUE(cut) << "formwork cut does not open: " << cut.status();
  EXPECT_EQ(cut->appendBarReference(placedBar), Acad::eOk);
}

void listWithView(AcDbObjectId cutView, AcDbObjectId barCut) {
  OpenedObject<MoRcCutView> view(cutView, AcDb::kForWrite);
  ASSERT_TRUE(view) << "cut view does not open: " << view.status();
  view->addBarCutId(barCut);
}

// Returns a bare new vertex with no bend and both flags false; the callers append it to a vertex
// array straight away.
MoRcBarVertex* plainVertex(const AcGePoint3d& point) {
  return new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, /*arcStart=*/false, /*secondFlag=*/false, 0.0, 0.0);
}

using CountProcedure = int();
using AtProcedure = bool(int, int*, AcDbObjectId*, bool*, bool*);
using ClearProcedure = void();

}  // namespace

// Applications stay loaded from one test to the next, so the check skips those already there. The
// first one that fails to load ends the loop, and the names after it are not tried.
void LoadConcreteApplications() {
  for (const wchar_t* name : kApplications) {
    if (!acrxDynamicLinker->isApplicationLoaded(name)) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/false)) << "cannot load";
    }
  }
}

void ConcreteDrawing::SetUp() {
  // The applications come first, since their classes must be registered before a test creates or
  // reads objects of them.
  LoadConcreteApplications();
  ResetProcessState();
  cadhost::db::resetHostChecks();
  db_ = std::make_unique<AcDbDatabase>();
  // From here on appendToModelSpace has a target, as it asks for the working database and not for
  // db_.
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  // Comes last, so that a test starts with an empty record even if earlier tests or the steps
  // above left notifications.
  clearSummaryNotifications();
}

void ConcreteDrawing::TearDown() {
  // Has to be counted while the database still exists. An object left open by a test is reported
  // here, in the test that caused it.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  // The working database is unset before db_ is destroyed, so the host services never point to a
  // deleted database.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  db_.reset();
  cadhost::db::resetHostChecks();
}

// Appends to whatever database is the working one, while fileDefinition files into db_. A test
// that switches the working database therefore splits the two. When the append fails the test goes
// on, and the caller gets the id as AppendToBlock left it.
AcDbObjectId ConcreteDrawing::appendToModelSpace(AcDbEntity* entity) {
  AcDbObjectId id;
  EXPECT_EQ(AppendToBlock(acdbHostApplicationServices()->workingDatabase(), L"*Model_Space", entity, id,
                          /*ownEntity=*/true),
            Acad::eOk);
  return id;
}

AcDbObjectId ConcreteDrawing::addDefinition(int number, double diameter) {
  MoRcBarVertexArray vertices;
  // A straight bar along X from 0 to 1000, so its length is 1000 before any end is added.
  vertices.append(plainVertex(AcGePoint3d(0.0, 0.0, 0.0)));
  vertices.append(plainVertex(AcGePoint3d(1000.0, 0.0, 0.0)));
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  // Made as a TestBarDefinition because listOwnerDirectly casts to that type to reach the owner
  // list.
  auto* definition = new TestBarDefinition(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd,
      &plainEnd, /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, diameter, L"10 505,S220",
      /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  return fileDefinition(definition);
}

// Files the yard definitions first, then the base, and links them last, since addYardId needs the
// ids of the members. For number 5 and members 1 and 2, the yards get the keys "1" and "2", the
// base gets "5", and addYardId runs twice on the base.
AcDbObjectId ConcreteDrawing::addBaseDefinition(int number, const std::vector<int>& members,
                                                AcDbObjectIdArray& memberIds, double diameter) {
  const BarEnd plainEnd;
  YardItemNumberList yardNumbers(db_.get());
  // Empties the caller's array, because the loop at the end links every id in it; ids left from an
  // earlier call would become members of this base too.
  memberIds.setLogicalLength(0);
  for (const int member : members) {
    MoRcBarVertexArray vertices;
    vertices.append(plainVertex(AcGePoint3d(0.0, 0.0, 0.0)));
    vertices.append(plainVertex(AcGePoint3d(1000.0, 0.0, 0.0)));
    const std::wstring key = std::to_wstring(member);
    auto* yard = new MoRcBarYardDefinition(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, -AcGeVector3d::kXAxis,
        &plainEnd, &plainEnd, 0.0, 0.0, diameter, L"10 505,S220", /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001,
        /*segmentLengthStep=*/0.001, key.c_str(), /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1,
        /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0, L"Y;1", 4.0, 7.0);
    // Done before filing, while the yard is outside the database and can be changed without being
    // opened.
    yard->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
    // A yard that could not be filed adds a null id, so memberIds[i] still belongs to members[i].
    memberIds.append(FileThrough(yardNumbers, yard));
  }
  const std::wstring key = std::to_wstring(number);
  // The base is given no vertices, unlike the yards above, which each carry their own chain.
  auto* base = new MoRcBarBaseDefinition(nullptr, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(),
                                         AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, diameter, L"10 505,S220",
                                         0.001, 5.0, 5.0, key.c_str(), 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0,
                                         L"B;1", 4.0, 7.0);
  const AcDbObjectId baseId = fileDefinition(base);
  OpenedObject<MoRcBarBaseDefinition> opened(baseId, AcDb::kForWrite);
  EXPECT_TRUE(opened) << "the base definition does not open";
  // The test on opened is needed because EXPECT_TRUE does not stop the function. The members are
  // linked with a count of 0, as no bar of them has been placed.
  for (int i = 0; opened && i < memberIds.length(); ++i) EXPECT_EQ(opened->addYardId(memberIds[i], 0), Acad::eOk);
  return baseId;
}

AcDbObjectId ConcreteDrawing::addFormwork(double multiplier) {
  auto* formwork = new MoRcFormwork();
  formwork->setValue41(multiplier);
  return appendToModelSpace(formwork);
}

// Links in one direction only: the cut knows its formwork, but the formwork does not list the cut.
// A test that needs the other direction calls addCutById on the formwork itself.
AcDbObjectId ConcreteDrawing::addFormworkCut(AcDbObjectId formwork) {
  auto* cut = new MoRcFormworkCut();
  cut->setFormworkId(formwork);
  return appendToModelSpace(cut);
}

AcDbObjectId ConcreteDrawing::addCutView(AcDbObjectId formwork) {
  auto* made = new MoRcCutView();
  made->setFormworkId(formwork);
  // The view must be appended before the formwork can list it, since it gets its id only then.
  // Unlike addFormworkCut, this sets up both directions.
  const AcDbObjectId view = appendToModelSpace(made);
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
  EXPECT_TRUE(opened) << "formwork does not open: " << opened.status();
  if (opened) opened->addCutView(view);
  return view;
}

// The bar is not in a database yet and no cut lists it. The caller has to append it or delete it.
MoRcBarReference* NewPlacedBar(AcDbObjectId definition, AcDbObjectId formworkCut) {
  return new MoRcBarReference(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                              formworkCut, definition, nullptr, 1.0);
}

AcDbObjectId ConcreteDrawing::addPlacedBar(AcDbObjectId definition, AcDbObjectId formworkCut) {
  const AcDbObjectId bar = appendToModelSpace(NewPlacedBar(definition, formworkCut));
  // The bar already holds the id of its cut; this adds the reverse link, so that the cut lists the
  // bar as well.
  listWithCut(formworkCut, bar);
  return bar;
}

AcDbObjectId ConcreteDrawing::addBarRow(AcDbObjectId definition, AcDbObjectId formworkCut, int bars,
                                        const std::vector<Adesk::Int32>& positions) {
  auto* row = new MoRcBarRowReference(definition, formworkCut);
  // With 0 bars the row keeps no sub-row, path or placement, but it is still given its position
  // list, appended and listed with the cut.
  if (bars > 0) {
    AcGeDoubleArray subRow;
    subRow.append(static_cast<double>(bars - 1));  // intervals
    subRow.append(100.0);                          // spacing
    row->appendSubRowValues(subRow);
    // A straight path along Y one spacing beyond the last bar; the bars stand on it unturned,
    // bar 0 where the row is inserted.
    AcGePoint3dArray path;
    path.append(AcGePoint3d::kOrigin);
    // For 3 bars the sub-row holds 2 intervals of 100, so the bars stand at 0, 100 and 200, and
    // the path ends at 300.
    path.append(AcGePoint3d(0.0, 100.0 * bars, 0.0));
    row->setPathFromPoints(path, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
    row->setPlacement(MoRcBarRowReference::kUnturned, AcGePoint3d::kOrigin);
  }
  AcArray<Adesk::Int32> list;
  for (const Adesk::Int32 position : positions) list.append(position);
  row->setPositionList(list);
  const AcDbObjectId id = appendToModelSpace(row);
  listWithCut(formworkCut, id);
  return id;
}

// The definition and owner are read from the placed bar, so the cut cannot disagree with it. If
// the bar does not open, both ids stay null and the cut is still made, with the test marked
// failed.
AcDbObjectId ConcreteDrawing::addBarCut(AcDbObjectId cutView, AcDbObjectId placedBar) {
  AcDbObjectId definition;
  AcDbObjectId owner;
  {
    // The inner block closes the bar before the cut is built and appended, so no open is held over
    // those steps.
    OpenedObject<MoRcBarReference> bar(placedBar, AcDb::kForRead);
    EXPECT_TRUE(bar) << "placed bar does not open: " << bar.status();
    if (bar) {
      definition = bar->definitionId();
      owner = bar->ownerCutId();
    }
  }
  auto* cut = new MoRcBarCut(definition, placedBar, owner, nullptr, AcGePlane(), AcGePlane(), AcGeVector3d(),
                             AcDbObjectId::kNull);
  cut->setCutViewId(cutView);
  const AcDbObjectId id = appendToModelSpace(cut);
  // Needs the id from the append, and completes the link that setCutViewId began from the other
  // side.
  listWithView(cutView, id);
  return id;
}

// The number of positions is taken from the caller and not compared with the row, so pass the bar
// count that was given to addBarRow.
AcDbObjectId ConcreteDrawing::addRowCut(AcDbObjectId cutView, AcDbObjectId row, int positions) {
  AcDbObjectId definition;
  AcDbObjectId owner;
  {
    OpenedObject<MoRcBarRowReference> opened(row, AcDb::kForRead);
    EXPECT_TRUE(opened) << "bar row does not open: " << opened.status();
    if (opened) {
      definition = opened->definitionId();
      owner = opened->ownerCutId();
    }
  }
  const AcGeMatrix3d identity;
  AcArray<AcGeMatrix3d*> systems;
  // Every entry is the address of the same local matrix: 3 positions give three equal pointers,
  // valid only until this method returns. The cast is there because the array holds pointers to
  // non-const.
  for (int i = 0; i < positions; ++i) systems.append(const_cast<AcGeMatrix3d*>(&identity));
  auto* cut =
      new MoRcBarRowCut(definition, row, owner, systems, AcGePlane(), AcGePlane(), AcGeVector3d(), AcDbObjectId::kNull);
  cut->setCutViewId(cutView);
  const AcDbObjectId id = appendToModelSpace(cut);
  listWithView(cutView, id);
  return id;
}

AcDbObjectId ConcreteDrawing::addSummary() {
  // The class is looked up by name at run time, so this code needs no header of the summary class.
  // If the class is not registered, the result is a null id.
  const AcRxClass* summaryClass = acrxFindClass(L"MoRcBarSummary");
  EXPECT_NE(summaryClass, nullptr) << "the bar-summary stand-in is not loaded";
  if (summaryClass == nullptr) return AcDbObjectId::kNull;
  auto* summary = static_cast<AcDbEntity*>(summaryClass->create());
  return appendToModelSpace(summary);
}

// The order follows the ids: each step uses objects made before it. The row and its cut both get
// 3, so that every bar of the row has a position in the cut.
SmallDrawing ConcreteDrawing::buildSmallDrawing() {
  SmallDrawing drawing;
  drawing.definition = addDefinition(1);
  drawing.formwork = addFormwork(1.0);
  drawing.formworkCut = addFormworkCut(drawing.formwork);
  drawing.cutView = addCutView(drawing.formwork);
  drawing.bars[0] = addPlacedBar(drawing.definition, drawing.formworkCut);
  drawing.bars[1] = addPlacedBar(drawing.definition, drawing.formworkCut);
  drawing.row = addBarRow(drawing.definition, drawing.formworkCut, 3);
  drawing.barCuts[0] = addBarCut(drawing.cutView, drawing.bars[0]);
  drawing.barCuts[1] = addBarCut(drawing.cutView, drawing.bars[1]);
  drawing.rowCut = addRowCut(drawing.cutView, drawing.row, 3);
  return drawing;
}

void ConcreteDrawing::listOwnerDirectly(AcDbObjectId definition, AcDbObjectId owner) {
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
  ASSERT_TRUE(opened) << "definition does not open: " << opened.status();
  // The cast gives access to ownerIds_, so the id must come from a definition that was made as a
  // TestBarDefinition, as addDefinition does.
  auto* testable = static_cast<TestBarDefinition*>(opened.get());
  // The list is written directly and not through a setter, so the object has to be told of the
  // change here, before the first write.
  opened->assertWriteEnabled();
  if (testable->ownerIds_ == nullptr) testable->ownerIds_ = std::make_unique<AcDbObjectIdArray>();
  // Adding the same owner twice leaves one entry.
  if (!testable->ownerIds_->contains(owner)) testable->ownerIds_->append(owner);
}

void ConcreteDrawing::setSecondFlag(AcDbObjectId definition, int value) {
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForWrite);
  ASSERT_TRUE(opened) << "definition does not open: " << opened.status();
  opened->setSecondFlag(value);
}

void ConcreteDrawing::storeBarCount(AcDbObjectId formwork, AcDbObjectId definition, Adesk::Int32 count) {
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
  ASSERT_TRUE(opened) << "formwork does not open: " << opened.status();
  EXPECT_EQ(opened->setBarCount(definition, count), Acad::eOk);
}

std::vector<SummaryNotification> ConcreteDrawing::summaryNotifications() {
  std::vector<SummaryNotification> notifications;
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  auto* count = module.procedure<CountProcedure>("StandInSummaryNotificationCount");
  auto* at = module.procedure<AtProcedure>("StandInSummaryNotificationAt");
  EXPECT_TRUE(count != nullptr && at != nullptr) << "the bar-summary stand-in lacks its record";
  // EXPECT_TRUE lets the function run on, so this return prevents a call through a null pointer;
  // the caller gets an empty list.
  if (count == nullptr || at == nullptr) return notifications;
  for (int i = 0, n = count(); i < n; ++i) {
    int kind = 0;
    SummaryNotification entry{};
    at(i, &kind, &entry.sender, &entry.erasing, &entry.withContext);
    // Kind 0 becomes kModified, and any other number becomes kErased.
    entry.kind = kind == 0 ? SummaryNotification::kModified : SummaryNotification::kErased;
    notifications.push_back(entry);
  }
  return notifications;
}

void ConcreteDrawing::clearSummaryNotifications() {
  testing_support::LoadedModule module(L"MoRcBarSummary.arx");
  // A missing procedure is passed over silently here, whereas summaryNotifications reports it as a
  // failure.
  if (auto* clear = module.procedure<ClearProcedure>("StandInSummaryClearNotifications")) clear();
}

// Builds a definition with an empty key that is not filed anywhere, so the caller owns it through
// the returned pointer. The vertices follow the order of the points.
std::unique_ptr<MoRcBarDefinition> NewBarDefinition(const std::vector<AcGePoint3d>& points, double diameter) {
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) vertices.append(plainVertex(point));
  const BarEnd plainEnd;
  return std::make_unique<TestBarDefinition>(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, diameter, L"10 505,S220", /*totalLengthStep=*/0.001,
      /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, L"", /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1,
      /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0,
      /*minBendFactorThick=*/7.0);
}

// Takes over the definition: on return it has been either closed or deleted, so the caller must go
// on with the id and not with the pointer.
AcDbObjectId ConcreteDrawing::fileDefinition(MoRcBarDefinition* definition) {
  ItemNumberList numbers(db_.get());
  return FileThrough(numbers, definition);
}

}  // namespace concrete_test
