// What goes with a cut view when it is erased and what comes back with OOPS and UNDO: its
// labels, bar cuts, images, marks, section cut and its place in the formwork's list, also on
// locked layers and when one part does not open.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbRegAppTable.h"
#include "db/entities/AcDbText.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/editing/CutEditTestSupport.h"
#include "src/concrete/cutview/CutViewAgreement.h"

namespace cut_view_erase_test {
namespace {

// The ids of one view and its parts, for asking about them after the erase. The title stays null
// for a view made without one.
struct FullView {
  AcDbObjectId formwork, formworkCut, section, view, bar, cut, description;
  AcDbObjectId title, scale, element, image, listedMark, ownMark;
};

class ViewErase : public cut_edit_test::CutEditTest {
 protected:
  // A view with every kind of part, each linked both ways.
  FullView makeView(bool withTitle = true) {
    FullView v;
    const AcDbObjectId definition = newDefinition();
    v.formwork = addFormwork();
    v.formworkCut = addFormworkCut(v.formwork);
    // The section cut is an object of its own beside formworkCut. It is handed to the view's
    // constructor and erased together with the view.
    v.section = appendToModelSpace(new MoRcFormworkCut(L"R1"));
    v.view = appendToModelSpace(new MoRcCutView(v.formwork, v.formworkCut, v.section, L"A", 0, 1.0));
    {
      // The formwork lists the view as well, and erasing the view must take it out of that list.
      // The block closes the formwork again before the other parts are made.
      OpenedObject<MoRcFormwork> formwork(v.formwork, AcDb::kForWrite);
      formwork->addCutView(v.view);
    }
    setViewPlanes(v.view);
    v.bar = addPlacedBar(definition, v.formworkCut);
    v.cut = addBarCut(v.view, v.bar);
    linkWithBar(v.bar, v.cut);
    v.description = addDescription(v.cut);
    if (withTitle) v.title = appendToModelSpace(new AcDbText(AcGePoint3d(0, 50, 0), L"ŘEZ A-A"));
    v.scale = appendToModelSpace(new MoRcCutViewScale(AcGePoint3d(0, 45, 0), L"M", 1.0, AcDbObjectId::kNull, 2.5, 0.0));
    v.element = appendToModelSpace(new AcDbText(AcGePoint3d(0, 40, 0), L"Deska"));
    auto* image = new MoRcFormworkCut2d(v.formworkCut, 1.0);
    image->setCutViewId(v.view);
    v.image = appendToModelSpace(image);
    // The two marks differ in their link. This one, B, lies in the view as its host and goes into
    // the view's list of marks; the other, A, carries the view's own name and points to it as the
    // view it stands for. OOPS brings back the first and not the second.
    MoRcCutViewMark::Settings lying;
    lying.startPoint = AcGePoint3d(0, 0, 0);
    lying.endPoint = AcGePoint3d(10, 0, 0);
    lying.text = L"B";
    lying.hostViewId = v.view;
    v.listedMark = appendToModelSpace(new MoRcCutViewMark(lying));
    MoRcCutViewMark::Settings own;
    own.startPoint = AcGePoint3d(500, -100, 0);
    own.endPoint = AcGePoint3d(500, 100, 0);
    own.text = L"A";
    v.ownMark = appendToModelSpace(new MoRcCutViewMark(own));
    {
      OpenedObject<MoRcCutViewMark> mark(v.ownMark, AcDb::kForWrite);
      mark->setCutViewId(v.view);
    }
    // Extended data can be written only under a registered application name, so this has to come
    // before writeElementXData, through which the element label is tied to the view.
    EXPECT_EQ(acdbRegApp(MoRcCutView::kElementXDataApp), Acad::eOk);
    OpenedObject<MoRcCutView> view(v.view, AcDb::kForWrite);
    view->setTitleTextId(v.title);
    view->setScaleTextId(v.scale);
    view->writeElementXData(L"Deska", v.element);
    AcDbObjectIdArray ids;
    ids.append(v.image);
    view->setImageIds(ids);
    // The array is used again for the marks; without emptying it the image would end up in the
    // list of marks.
    ids.removeAll();
    ids.append(v.listedMark);
    view->setMarkIds(ids);
    view->setMarkId(v.ownMark);
    return v;
  }
  AcDbObjectId addLayer(const wchar_t* name, bool locked) {
    OpenedObject<AcDbLayerTable> table(db_->layerTableId(), AcDb::kForWrite);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    record->setIsLocked(locked);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    // After add() the table owns the record, which still has to be closed before it can be opened
    // by its id.
    record->close();
    return id;
  }
  static void putOnLayer(AcDbObjectId entity, AcDbObjectId layer) {
    OpenedObject<AcDbEntity> opened(entity, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->setLayer(layer), Acad::eOk);
  }
  // Also false when the layer does not open, so a false result alone does not prove an unlocked
  // layer.
  static bool isLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForRead);
    return record && record->isLocked();
  }
};

TEST_F(ViewErase, TheViewTakesItsPartsAlongAlsoOnLockedLayersAndLeavesAPartThatDoesNotOpen) {
  const FullView v = makeView();
  ASSERT_TRUE(cut_view_test::ViewAndPartsAgree(v.view));
  // Made unlocked and locked further down, once the title and the bar cut have been put on it.
  const AcDbObjectId lockedForTitle = addLayer(L"TITLES", /*locked=*/false);
  const AcDbObjectId lockedForCut = addLayer(L"CUTS", /*locked=*/false);
  // Carries none of the parts. It shows that the erase does not leave a layer locked that was open
  // before.
  const AcDbObjectId open = addLayer(L"OPEN", /*locked=*/false);
  putOnLayer(v.title, lockedForTitle);
  putOnLayer(v.cut, lockedForCut);
  for (const AcDbObjectId& layer : {lockedForTitle, lockedForCut}) {
    OpenedObject<AcDbLayerTableRecord> record(layer, AcDb::kForWrite);
    record->setIsLocked(true);
  }
  {
    // The image is held open by someone else: the view cannot tell it.
    OpenedObject<MoRcFormworkCut2d> held(v.image, AcDb::kForRead);
    ASSERT_TRUE(held);
    runOn(L"ERASE", {v.view}, {});
  }
  for (const AcDbObjectId& id : {v.view, v.cut, v.title, v.scale, v.element, v.listedMark, v.ownMark, v.section}) {
    EXPECT_TRUE(isErased(id)) << std::hex << id.handle().value();
  }
  EXPECT_FALSE(isErased(v.image)) << "the part that did not open is left";
  // The bar is part of the model and not of the view: its cut goes, the bar itself stays.
  EXPECT_FALSE(isErased(v.bar));
  // The parts on these layers are gone, yet the locks are in place again afterwards.
  EXPECT_TRUE(isLocked(lockedForTitle));
  EXPECT_TRUE(isLocked(lockedForCut));
  EXPECT_FALSE(isLocked(open));
  OpenedObject<MoRcFormwork> formwork(v.formwork, AcDb::kForRead);
  AcDbObjectIdArray views;
  formwork->getCutViews(views);
  EXPECT_FALSE(views.contains(v.view));
}

// OOPS returns the view with its bar cut, image and listed mark, but leaves the labels, its own
// mark and the section cut erased. U returns them all.
TEST_F(ViewErase, OopsBringsBackTheListedPartsUndoBringsBackEverything) {
  struct Case {
    const wchar_t* command;
    std::vector<std::wstring> lines;
    bool ownMarkAndSectionBack;
    bool labelsBack;
  };
  const Case cases[] = {
      {L"OOPS", {}, false, false},
      {L"U", {}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.command, c.command + std::wcslen(c.command)));
    // A new drawing for each row, so that the erase and the undo steps of the row before cannot be
    // what OOPS or U acts on. The calls pair up with the framework's own SetUp and TearDown around
    // the test.
    TearDown();
    SetUp();
    const FullView v = makeView();
    runOn(L"ERASE", {v.view}, {});
    // The agreement is checked in the erased state too, so a fault found after the command is
    // known to come from OOPS or U.
    ASSERT_TRUE(cut_view_test::ViewAndPartsAgree(v.view));
    cadhost::ed::input::pushText(c.command);
    for (const std::wstring& line : c.lines) cadhost::ed::input::pushScriptLine(line);
    cadhost::ed::commands::runCommandLine();
    EXPECT_FALSE(isErased(v.view));
    EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(
        v.view, {.labelsKept = !c.labelsBack, .ownMarkErased = !c.ownMarkAndSectionBack}));
    EXPECT_EQ(isErased(v.ownMark), !c.ownMarkAndSectionBack);
    EXPECT_EQ(isErased(v.section), !c.ownMarkAndSectionBack);
    EXPECT_EQ(isErased(v.title), !c.labelsBack);
    EXPECT_FALSE(isErased(v.cut));
    EXPECT_FALSE(isErased(v.image));
    EXPECT_FALSE(isErased(v.listedMark));
  }
}

// The labels go when the view has a title, the command is not MORCDRAWINGEXPLODE and the lock is
// off. The other parts depend on the lock alone.
TEST_F(ViewErase, TheLabelsStayWithoutATitleUnderTheDrawingExplodeAndUnderTheLock) {
  struct Case {
    const char* name;
    bool withTitle;
    const wchar_t* command;
    bool locked;
    bool labelsErased;
    bool partsErased;
  };
  const Case cases[] = {
      {"with a title", true, L"ERASE", false, true, true},
      {"without a title", false, L"ERASE", false, false, true},
      {"under MORCDRAWINGEXPLODE", true, L"MORCDRAWINGEXPLODE", false, false, true},
      {"under the erase lock", true, L"ERASE", true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const FullView v = makeView(c.withTitle);
    // The lock is a switch outside the drawing, which a new SetUp need not reset, so it is
    // released by hand after the erase.
    SetCutViewEraseLock(c.locked);
    {
      cadhost::ed::CommandScope scope(c.command);
      // Declared after the scope and therefore closed before it ends: whatever closing the view
      // sets off still runs under this command name.
      OpenedObject<MoRcCutView> view(v.view, AcDb::kForWrite);
      ASSERT_TRUE(view);
      EXPECT_EQ(view->erase(), Acad::eOk);
    }
    SetCutViewEraseLock(false);
    // The lock protects the parts, not the view, which is erased in all four rows.
    EXPECT_TRUE(isErased(v.view));
    if (c.withTitle) {
      EXPECT_EQ(isErased(v.title), c.labelsErased);
    }
    EXPECT_EQ(isErased(v.scale), c.labelsErased);
    EXPECT_EQ(isErased(v.element), c.labelsErased);
    EXPECT_EQ(isErased(v.cut), c.partsErased);
    EXPECT_EQ(isErased(v.image), c.partsErased);
    EXPECT_EQ(isErased(v.ownMark), c.partsErased);
    // Under the lock the parts outlive their view on purpose, so there is no agreement to ask for.
    if (c.partsErased) {
      EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(v.view, {.labelsKept = !c.labelsErased}));
    }
  }
}

}  // namespace
}  // namespace cut_view_erase_test
