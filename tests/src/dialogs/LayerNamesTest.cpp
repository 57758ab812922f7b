// Layers as the dialogs use them: the default layer name of a kind from the layer standard
// (first name, a kind without layers, a refused kind, the standard missing) and the product
// line's layer tool for one kind (its answer and kind, the module or procedure missing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/LayerNames.h"
#include "interfaces/FormworkProcedures.h"
#include "src/dialogs/DialogsTestSupport.h"
#include "support/LoadedModule.h"

namespace layer_names_test {

// Checks the lookup of a kind's default layer name and the call of the layer tool against two
// loaded modules whose state the tests alter through their StandIn procedures. Cleared kinds,
// removed kinds and queued answers live in those modules, not in the fixture, so both are reset
// before and after each test to keep one test's changes out of the next.
class LayerNames : public dialogs_test::DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    ASSERT_TRUE(layers_);
    ASSERT_TRUE(formwork_);
    layers_.procedure<void()>("StandInResetStandard")();
    formwork_.procedure<void()>("StandInResetLayerButton")();
  }
  void TearDown() override {
    layers_.procedure<void()>("StandInResetStandard")();
    formwork_.procedure<void()>("StandInResetLayerButton")();
    DialogsTest::TearDown();
  }
  std::vector<int> ToolKinds() const {
    int kinds[16] = {};
    // The returned count sets how much of the array is kept; calls for 8 and then 12 read back as
    // {8, 12}.
    const int count = formwork_.procedure<int(int*, int)>("StandInLayerButtonKinds")(kinds, 16);
    return std::vector<int>(kinds, kinds + count);
  }
  void QueueToolAnswer(bool answer) const { formwork_.procedure<void(bool)>("StandInQueueLayerButtonAnswer")(answer); }

  testing_support::LoadedModule layers_{L"MoRcLayerManager.arx"};
  testing_support::LoadedModule formwork_{formwork_procedures::kFormworkFileName};
};

TEST_F(LayerNames, TheDefaultNameIsTheFirstLayerOfTheKind) {
  struct Case {
    int kind;
    const wchar_t* name;
  };
  for (const Case& c : {Case{8, L"RC_ODKAZ"}, Case{7, L"RC_POZICE"}, Case{11, L"RC_TEXT"}, Case{12, L"RC_KOTA_RADY"}}) {
    // Starting from "old" shows that the name was really written, not just that the call answered
    // true.
    std::wstring name = L"old";
    EXPECT_TRUE(DefaultLayerName(name, c.kind)) << c.kind;
    EXPECT_EQ(name, c.name);
  }
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LayerNames, AKindWithoutLayersGivesAnEmptyNameAndARefusedKindLeavesIt) {
  layers_.procedure<void(Adesk::Int16)>("StandInClearKindLayers")(11);
  std::wstring name = L"old";
  EXPECT_TRUE(DefaultLayerName(name, 11));
  EXPECT_EQ(name, L"");

  // Unlike the emptied kind above, which succeeds and overwrites the name with an empty one, a
  // removed kind fails and must leave the caller's text alone.
  layers_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(8);
  name = L"old";
  EXPECT_FALSE(DefaultLayerName(name, 8));
  EXPECT_EQ(name, L"old");
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LayerNames, AMissingLayerStandardIsAShame) {
  cadhost::win::hideModule(L"MoRcLayerManager.arx");
  std::wstring name = L"old";
  EXPECT_FALSE(DefaultLayerName(name, 8));
  EXPECT_EQ(name, L"old");
  const std::vector<std::wstring> texts = BoxTexts();
  // Only the last box is compared, so other messages may come before it.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), L"What a shame");
}

TEST_F(LayerNames, TheLayerToolAnswersForItsKindAndIsFreedAfterTheCall) {
  // The fixture holds its own reference to the module, so the count is compared with its earlier
  // value, not with 0.
  const int before = cadhost::win::moduleRefCount(formwork_procedures::kFormworkFileName);
  QueueToolAnswer(true);
  EXPECT_TRUE(CallLayerButtonUniversal(8));
  EXPECT_FALSE(CallLayerButtonUniversal(12));  // nothing queued: cancelled
  EXPECT_EQ(ToolKinds(), (std::vector<int>{8, 12}));
  EXPECT_EQ(cadhost::win::moduleRefCount(formwork_procedures::kFormworkFileName), before);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(LayerNames, TheLayerToolMissingShowsItsMessageAndAnswersFalse) {
  struct Case {
    const char* name;
    bool hideModule;
    int message;
  };
  for (const Case& c : {Case{"module missing", true, 5068}, Case{"procedure missing", false, 5024}}) {
    SCOPED_TRACE(c.name);
    // Without this the module hidden by the first case would stay hidden, and the second would
    // meet 5068 instead of 5024.
    cadhost::win::resetInjections();
    cadhost::win::clearRecordedMessageBoxes();
    if (c.hideModule) {
      cadhost::win::hideModule(formwork_procedures::kFormworkFileName);
    } else {
      cadhost::win::hideExport(formwork_procedures::kFormworkFileName, formwork_procedures::kLayerButtonUniversalName);
    }
    // An empty queue also answers false, so a queued true leaves the missing module or procedure
    // as the only reason for the refusal.
    QueueToolAnswer(true);
    EXPECT_FALSE(CallLayerButtonUniversal(8));
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].text, Message(c.message));
    EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].owner, nullptr);
    // The tool was never reached, so the queued answer is still waiting and must not carry over
    // into the next case.
    formwork_.procedure<void()>("StandInResetLayerButton")();
  }
}

}  // namespace layer_names_test
