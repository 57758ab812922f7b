// The description layers through the layer standard: only the names given are made, equal
// names give one layer, a refused kind stops with the ids made so far, and without the layer
// standard no id is touched.
#include <gtest/gtest.h>

#include "description/commands/utilities/DescriptionLayers.h"
#include "src/description/commands/CommandsTestSupport.h"
#include "support/LoadedModule.h"
#include "win/WinHost.h"

namespace description_layers_test {
namespace {

// Each test here damages the layer standard on purpose, by removing a kind or hiding the module,
// and TearDown undoes both whichever test ran, so the tests do not depend on their order. The
// module stays loaded through standard_ for the life of the fixture, which is how the tests reach
// its StandIn procedures.
class DescriptionLayers : public commands_test::CommandsDrawing {
 protected:
  void TearDown() override {
    standard_.procedure<void()>("StandInResetStandard")();
    cadhost::win::unhideModule(L"MoRcLayerManager.arx");
    CommandsDrawing::TearDown();
  }
  const testing_support::LoadedModule standard_{L"MoRcLayerManager.arx"};
};

TEST_F(DescriptionLayers, OnlyTheNamedLayersAreMadeAndEqualNamesGiveOneLayer) {
  // All five ids start at this value, so an id that differs after the call was written by
  // MakeLayers and one that is equal was left alone.
  const AcDbObjectId kept = db_->layerTableId();  // any id that is no layer of the standard
  const struct {
    const char* name;
    const wchar_t* bubble;
    const wchar_t* leader;
    const wchar_t* text;
    const wchar_t* rowDimension;
    bool rowDimensionId;
    bool bubbleMade, leaderMade, textMade, rowDimensionMade;
  } cases[] = {
      {"only a text name", nullptr, L"", L"RC_TEXT", nullptr, true, false, false, true, false},
      {"a row-dimension name without its id", nullptr, nullptr, nullptr, L"RC_KOTA_RADY", false, false, false, false,
       false},
      {"bubble and leader of one name", L"RC_ODKAZ", L"RC_ODKAZ", nullptr, L"RC_KOTA_RADY", true, true, true, false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectId bubble = kept, leader = kept, number = kept, text = kept, rowDimension = kept;
    // The number name is null in all the cases, so its id must stay put although a place for it is
    // passed. The second case turns this round: a row-dimension name with no place for its id,
    // which still answers true.
    EXPECT_TRUE(MakeLayers(c.bubble, c.leader, nullptr, c.text, &bubble, &leader, &number, &text, c.rowDimension,
                           c.rowDimensionId ? &rowDimension : nullptr));
    EXPECT_EQ(bubble != kept, c.bubbleMade);
    EXPECT_EQ(leader != kept, c.leaderMade);
    EXPECT_EQ(number, kept);
    EXPECT_EQ(text != kept, c.textMade);
    EXPECT_EQ(rowDimension != kept, c.rowDimensionMade);
    if (c.bubbleMade && c.leaderMade) {
      EXPECT_EQ(bubble, leader);
    }
  }
}

TEST_F(DescriptionLayers, ARefusedKindOrAMissingStandardAnswersFalse) {
  AcDbObjectId bubble, leader, number, text;
  // With kind 7 gone the call gets past bubble and leader and fails at the number layer, the
  // third.
  standard_.procedure<void(Adesk::Int16)>("StandInRemoveKind")(7);
  EXPECT_FALSE(MakeLayers(L"RC_ODKAZ", L"RC_ODKAZ", L"RC_POZICE", L"RC_TEXT", &bubble, &leader, &number, &text));
  EXPECT_FALSE(bubble.isNull()) << "the layers made before the refused kind keep their ids";
  EXPECT_FALSE(leader.isNull());
  EXPECT_TRUE(number.isNull());
  EXPECT_TRUE(text.isNull()) << "nothing after the refused kind";

  cadhost::win::hideModule(L"MoRcLayerManager.arx");
  AcDbObjectId untouched;
  // One variable stands for both the bubble and the text id, so a write through either pointer
  // would show in the single check below.
  EXPECT_FALSE(MakeLayers(L"RC_ODKAZ", nullptr, nullptr, L"RC_TEXT", &untouched, nullptr, nullptr, &untouched));
  EXPECT_TRUE(untouched.isNull());
}

}  // namespace
}  // namespace description_layers_test
