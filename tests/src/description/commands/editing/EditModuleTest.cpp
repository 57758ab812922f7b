// The edit of several bar descriptions and bar-row dimensions in the edit module: what the
// blocks carry of the shared values (what differs marked), what an accepted block writes back,
// and the missing edit module, dialog or layer tool.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbLayerTable.h"
#include "description/commands/editing/EditModule.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "ge/AcGeMatrix3d.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace edit_module_test {
namespace {

// The bars' Z axis turned about X by this many degrees in the view: 90 gives view class 1.
AcGeMatrix3d TurnedAboutX(double degrees) {
  // The rotation takes its angle in radians, so 90 degrees becomes half of pi.
  return AcGeMatrix3d::rotation(degrees * 3.14159265358979323846 / 180.0, AcGeVector3d::kXAxis);
}

// Drives the edit functions against the edit module. A test builds descriptions with cutOfClass
// and describe, queues what the dialog shall answer with answer, runs the edit, then reads the
// blocks the dialog received through dialogCalls and the result from the entities themselves.
class EditModule : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
    // The module keeps its record of calls itself, so it is emptied here for the counts of each
    // test to start at zero.
    edit_.procedure<void()>("StandInClearCalls")();
  }
  void TearDown() override {
    // Undone here as well as in the tests, because a failed ASSERT leaves a test early and the
    // hidden modules would then affect the next one.
    for (const wchar_t* module : {L"MoRcEdit.dll", L"MoRcFormwork.arx"}) cadhost::win::unhideModule(module);
    cadhost::win::unhideExport(L"MoRcEdit.dll", "BubleDlg");
    CommandsDrawing::TearDown();
  }

  // A bar cut of a new bar of the definition with that number: view class 1 (perpendicular) or
  // a row cut of three bars of view class 4.
  AcDbObjectId cutOfClass(int viewClass, int number) {
    // A reference into the map: the first use of a number finds a null id and stores the new
    // definition there, later uses take the same one. Two cuts of number 5 thus share a
    // definition, while 5 and 6 have two.
    AcDbObjectId& definition = definitions_[number];
    if (definition.isNull()) definition = addDefinition(number);
    // Class 4 needs a cut through a row of bars; any other class asked for gets the cut of a
    // single bar. Both are turned by the same 90 degrees below, so the kind of cut alone makes the
    // difference.
    const AcDbObjectId cut = viewClass == 4 ? addRowCut(view_, addBarRow(definition, formworkCut_, 3), 3)
                                            : addBarCut(view_, addPlacedBar(definition, formworkCut_));
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    opened->setViewTransform(TurnedAboutX(90.0));
    return cut;
  }
  // A bar description of the cut with the label mask and the bubble and leader layers.
  AcDbObjectId describe(AcDbObjectId cut, const wchar_t* mask, const wchar_t* bubbleLayer = L"RC_ODKAZ",
                        const wchar_t* leaderLayer = L"RC_ODKAZ") {
    // The description is made on the cut's id, so the cut must already be in the drawing.
    const AcDbObjectId id = appendToModelSpace(
        new MoShBarDescription(AcGePoint3d(50, 50, 0), AcGePoint3d::kOrigin, -1, cut, mask, nullptr, /*circle=*/true));
    OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
    const AcDbObjectId bubble = layer(bubbleLayer), leader = layer(leaderLayer);
    description->setLayers(&bubble, &leader, nullptr, nullptr);
    return id;
  }
  // Finds the layer or creates it, so a test can name any layer without preparing it. The new
  // record is closed after it is added, and the table is closed on both paths.
  AcDbObjectId layer(const wchar_t* name) {
    AcDbLayerTable* table = nullptr;
    db_->getLayerTable(table, AcDb::kForWrite);
    AcDbObjectId id;
    if (table->getAt(name, id) != Acad::eOk) {
      auto* record = new AcDbLayerTableRecord;
      record->setName(name);
      table->add(id, record);
      record->close();
    }
    table->close();
    return id;
  }
  static std::wstring maskOf(AcDbObjectId id) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    wchar_t mask[256] = {};
    description->labelMask(mask, 256);
    return mask;
  }
  static AcDbObjectId bubbleLayerOf(AcDbObjectId id) {
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    AcDbObjectId bubble, leader, number, text;
    description->layers(bubble, leader, number, text);
    return bubble;
  }
  // Copies the recorded texts into strings of its own, so they stay valid when the module's record
  // is cleared. Each entry is one block as the dialog received it, written as name=value pairs.
  std::vector<std::wstring> dialogCalls() const {
    std::vector<std::wstring> calls;
    const int count = edit_.procedure<int()>("StandInCallCount")();
    for (int i = 0; i < count; ++i) calls.emplace_back(edit_.procedure<const wchar_t*(int)>("StandInCall")(i));
    return calls;
  }
  // Queues one answer for the named dialog: the result it returns and the name=value fields it
  // changes in the block first. A dialog with nothing queued answers 0, on which the first test
  // relies.
  static void answer(const char* dialog, int result, std::vector<std::wstring> fields = {}) {
    cadhost::win::queueStandInAnswer(dialog, {result, std::move(fields)});
  }

  const testing_support::LoadedModule edit_{L"MoRcEdit.dll"};
  const testing_support::LoadedModule standard_{L"MoRcLayerManager.arx"};
  AcDbObjectId formwork_, formworkCut_, view_;
  // The bar definitions already made in this test, by bar number.
  std::map<int, AcDbObjectId> definitions_;
};

TEST_F(EditModule, TheBubbleBlockCarriesWhatTheDescriptionsShare) {
  const struct {
    const char* name;
    std::vector<int> classes;  // one description per entry, of this view class
    std::vector<int> numbers;
    std::vector<const wchar_t*> bubbleLayers;
    // One bit for each view class that no description has, 1 << (class - 1). Class 1 alone leaves
    // 2 + 4 + 8 + 16 = 30; with class 4 present its 8 drops out, which leaves 22.
    int absent;
    // The layer names are expected without their RC_ prefix. Layers that differ appear as an
    // asterisk and bar numbers that differ as 0.
    std::wstring mask1, numbers1, bubble, leader;
  } cases[] = {
      {"three of class 1: the first mask", {1, 1, 1}, {5, 5, 5}, {L"RC_ODKAZ", L"RC_ODKAZ", L"RC_ODKAZ"}, 30,
       L"first", L"5", L"ODKAZ", L"ODKAZ"},
      {"classes 1 and 4", {1, 4}, {5, 5}, {L"RC_ODKAZ", L"RC_ODKAZ"}, 2 + 4 + 16, L"first", L"5", L"ODKAZ",
       L"ODKAZ"},
      {"bubble layers that differ", {1, 1}, {5, 5}, {L"RC_ODKAZ", L"OTHER"}, 30, L"first", L"5", L"*", L"ODKAZ"},
      {"numbers that differ", {1, 1}, {5, 6}, {L"RC_ODKAZ", L"RC_ODKAZ"}, 30, L"first", L"0", L"ODKAZ", L"ODKAZ"},
  };
  // The masks differ in every case, even within one view class. Finding the first one in the block
  // shows that masks are taken from the first description and not marked as differing.
  const wchar_t* masks[] = {L"first", L"second", L"third"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case expects exactly one call, so the calls of the previous case are removed.
    edit_.procedure<void()>("StandInClearCalls")();
    AcDbObjectIdArray ids;
    for (std::size_t i = 0; i < c.classes.size(); ++i) {
      ids.append(describe(cutOfClass(c.classes[i], c.numbers[i]), masks[i], c.bubbleLayers[i]));
    }
    EditBarDescriptions(&ids);
    const std::vector<std::wstring> calls = dialogCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::wstring& call = calls[0];
    // The closing comma is part of the search, so a value that merely begins with the expected
    // text does not match.
    EXPECT_NE(call.find(L"mask1=" + c.mask1 + L","), std::wstring::npos) << call;
    EXPECT_NE(call.find(L"absent=" + std::to_wstring(c.absent) + L","), std::wstring::npos) << call;
    EXPECT_NE(call.find(L"numbers=" + c.numbers1 + L" "), std::wstring::npos) << call;
    EXPECT_NE(call.find(L"bubble=" + c.bubble + L","), std::wstring::npos) << call;
    EXPECT_NE(call.find(L"leader=" + c.leader + L","), std::wstring::npos) << call;
    for (int i = 0; i < ids.length(); ++i) EXPECT_EQ(maskOf(ids[i]), masks[i]) << "an answer 0 changes nothing";
  }
}

TEST_F(EditModule, AnAcceptedBlockIsWrittenIntoEveryDescription) {
  AcDbObjectIdArray ids;
  for (const wchar_t* mask : {L"first", L"second", L"third"}) ids.append(describe(cutOfClass(1, 5), mask));
  // No field is changed, yet the block already carries the first description's mask, so accepting
  // it overwrites the second and third.
  answer("BubleDlg", 1);  // accepted unchanged: the first mask for all
  EditBarDescriptions(&ids);
  for (const AcDbObjectId& id : ids) EXPECT_EQ(maskOf(id), L"first");

  // The layer RC_NEW does not exist yet at this point; the edit has to create it before it can
  // assign it.
  answer("BubleDlg", 1, {L"mask1=&N\\&D", L"bubble=RC_NEW", L"withoutLeaders123=1"});
  EditBarDescriptions(&ids);
  // Returns the layer the edit made. Had the edit not made it, this call would create it now, and
  // the comparison of the bubble layers below would fail.
  const AcDbObjectId made = layer(L"RC_NEW");
  for (const AcDbObjectId& id : ids) {
    EXPECT_EQ(maskOf(id), L"&N\\&D");
    EXPECT_EQ(bubbleLayerOf(id), made);
    OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
    EXPECT_TRUE(description->isBubbleOnly());
  }
}

// With the itemising settings asked for, every description takes the bubble the settings give
// where the descriptions differ; without them, each keeps its own.
TEST_F(EditModule, TheItemisingSettingsAreAppliedOnlyWhenAskedFor) {
  FQDataItemingBar* itemising = CurrentDataItemingBar();
  ASSERT_NE(itemising, nullptr);
  // The current settings are shared by everything that asks for them, so the two values changed
  // below are kept to be put back.
  const auto savedMode = itemising->bubbleSizeMode;
  const double savedDiameter = itemising->bubbleDiameter;
  for (const bool asked : {false, true}) {
    SCOPED_TRACE(asked ? "asked for" : "not asked for");
    AcDbObjectIdArray ids;
    // Fixed diameters of 4 and 6 give the two descriptions bubbles of different size, which is the
    // case where the settings matter.
    for (const double diameter : {4.0, 6.0}) {
      const AcDbObjectId id = describe(cutOfClass(1, 5), L"first");
      // A separate settings block, so the descriptions get their own diameters without the current
      // settings being changed.
      FQDataItemingBar own;
      own.bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
      own.bubbleDiameter = diameter;
      OpenedObject<MoShBarDescription> description(id, AcDb::kForWrite);
      description->applyItemingSettings(&own, CurrentDataItemingNet());
      ids.append(id);
    }
    // Opens each description anew at every call, so the same function gives the radii before and
    // after the edit.
    const auto radii = [&ids] {
      std::vector<double> out;
      for (const AcDbObjectId& id : ids) {
        OpenedObject<MoShBarDescription> description(id, AcDb::kForRead);
        out.push_back(description->bubbleRadius());
      }
      return out;
    };
    const std::vector<double> before = radii();
    // Checked before the current settings are touched, so leaving the test here needs nothing put
    // back.
    ASSERT_NE(before[0], before[1]);
    itemising->bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
    // Larger than both 4 and 6, so a radius that comes from the settings is greater than either of
    // the earlier ones.
    itemising->bubbleDiameter = 10.0;
    answer("BubleDlg", 1, {asked ? L"itemising=1" : L"itemising=0"});
    EditBarDescriptions(&ids);
    const std::vector<double> after = radii();
    if (asked) {
      EXPECT_EQ(after[0], after[1]) << "the settings' bubble for both";
      EXPECT_GT(after[0], before[1]);
    } else {
      EXPECT_EQ(after, before);
    }
    // Put back inside the loop, so the second round starts from the same settings as the first.
    itemising->bubbleSizeMode = savedMode;
    itemising->bubbleDiameter = savedDiameter;
  }
}

TEST_F(EditModule, WithoutTheLayerToolTheOtherValuesAreStillWritten) {
  AcDbObjectIdArray ids;
  ids.append(describe(cutOfClass(1, 5), L"first"));
  const AcDbObjectId before = bubbleLayerOf(ids[0]);
  // Without this module the layer named in the block cannot be resolved. The bubble layer then
  // keeps its old id while the mask is still written, and the user gets a message. TearDown makes
  // the module available again.
  cadhost::win::hideModule(L"MoRcFormwork.arx");
  answer("BubleDlg", 1, {L"mask1=changed", L"bubble=RC_NEW"});
  EditBarDescriptions(&ids);
  EXPECT_EQ(maskOf(ids[0]), L"changed");
  EXPECT_EQ(bubbleLayerOf(ids[0]), before);
  EXPECT_FALSE(BoxTexts().empty()) << "message 5068";
}

TEST_F(EditModule, AMissingModuleOrDialogChangesNothing) {
  AcDbObjectIdArray ids;
  ids.append(describe(cutOfClass(1, 5), L"first"));
  // Each case breaks a different step: loading the module, or finding the dialog's export in a
  // module that did load. The box text tells which of the two failed.
  const struct {
    const char* name;
    bool hideModule;
    const wchar_t* box;
  } cases[] = {
      {"no edit module", true, L"Cannot load MoRcEdit.dll"},
      {"no dialog", false, L"Cannot obtain a proc address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    if (c.hideModule) cadhost::win::hideModule(L"MoRcEdit.dll");
    else cadhost::win::hideExport(L"MoRcEdit.dll", "BubleDlg");
    // An answer that would change the mask if the dialog were reached, so an unchanged mask proves
    // that it was not.
    answer("BubleDlg", 1, {L"mask1=changed"});
    EditBarDescriptions(&ids);
    EXPECT_EQ(maskOf(ids[0]), L"first");
    const std::vector<std::wstring> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find(c.box), std::wstring::npos) << std::string(boxes[0].begin(), boxes[0].end());
    cadhost::win::unhideModule(L"MoRcEdit.dll");
    cadhost::win::unhideExport(L"MoRcEdit.dll", "BubleDlg");
    // Left in the queue, it would be taken by the next dialog call instead of that call's own
    // answer.
    cadhost::win::takeStandInAnswer("BubleDlg");  // the answer no dialog took
  }
}

// Two bar-row dimensions appended with the given text heights and text modes.
class RowDimensionEdit : public EditModule {
 protected:
  // The dimension gets its values before it is appended; from then on it is reached through its
  // id.
  AcDbObjectId dimension(double textHeight, int textMode) {
    auto* made = new MoShBarRowDimension;
    made->setTextHeight(textHeight);
    made->setTextMode(textMode);
    return appendToModelSpace(made);
  }
  static double heightOf(AcDbObjectId id) {
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForRead);
    return opened->textHeight();
  }
};

TEST_F(RowDimensionEdit, WhatDiffersIsMarkedAndKeptUnlessTheModuleSetsIt) {
  AcDbObjectIdArray ids;
  ids.append(dimension(2.5, 0));
  ids.append(dimension(3.5, 2));
  // Accepted without a changed field, so the block comes back with its marks still in place.
  // Writing them literally would give both dimensions a height of -1.0; they have to be read as
  // keep your own value.
  answer("RowDescDlg", 1);
  EditBarRowDimensions(&ids);
  std::vector<std::wstring> calls = dialogCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NE(calls[0].find(L"height=*"), std::wstring::npos) << "2.5 and 3.5: -1.0";
  EXPECT_NE(calls[0].find(L"textMode=*"), std::wstring::npos) << "no text and text mode 2: -1";
  EXPECT_EQ(heightOf(ids[0]), 2.5);
  EXPECT_EQ(heightOf(ids[1]), 3.5);

  // The height is now a real value in place of the mark, so it goes to both dimensions, whatever
  // each had before.
  answer("RowDescDlg", 1, {L"height=4"});
  EditBarRowDimensions(&ids);
  EXPECT_EQ(heightOf(ids[0]), 4.0);
  EXPECT_EQ(heightOf(ids[1]), 4.0);

  // The block holds a new height here, but the result is 0, so it must be dropped and the 4 from
  // the previous edit stays.
  answer("RowDescDlg", 0, {L"height=5"});
  EditBarRowDimensions(&ids);
  EXPECT_EQ(heightOf(ids[0]), 4.0) << "an answer 0 changes nothing";
}

}  // namespace
}  // namespace edit_module_test
