// The bar summary's description masks, as the descriptions reach them: the summary is found by
// its class's name and opened; its two masks, the mode that picks the active one, its flag
// word and its cut id are read and written through the side interface.
#include <gtest/gtest.h>

#include <string>

#include "common/base/BarSummaryMasks.h"
#include "common/database/OpenedObject.h"
#include "rx/AcRxClass.h"
#include "support/ConcreteDrawing.h"
#include "support/LoadedModule.h"

namespace summary_masks_test {
namespace {

using concrete_test::ConcreteDrawing;
using SetModeProcedure = bool(AcDbObject*, Adesk::Int32, AcDbObjectId);
using FlagsProcedure = Adesk::Int32(const AcDbObject*);

// Each helper opens the summary for one step and closes it on return, so calls can follow one
// another without a read open and a write open overlapping.
class SummaryMasks : public ConcreteDrawing {
 protected:
  // The returned pointer belongs to the opened object and is good only while `opened` lives, so
  // callers keep that variable in scope.
  static BarSummaryMasks* masksOf(const OpenedObject<AcDbObject>& opened) {
    EXPECT_TRUE(opened) << "the summary does not open: " << opened.status();
    if (!opened) return nullptr;
    EXPECT_TRUE(opened->isKindOf(acrxFindClass(L"MoRcBarSummary")));
    return dynamic_cast<BarSummaryMasks*>(opened.get());
  }
  // The ASSERTs return from this helper only; a test goes on after such a failure and shows it in
  // its next mask check.
  static void setMode(AcDbObjectId summary, Adesk::Int32 mode, AcDbObjectId cut = AcDbObjectId()) {
    testing_support::LoadedModule module(L"MoRcBarSummary.arx");
    auto* set = module.procedure<SetModeProcedure>("StandInSummarySetMode");
    ASSERT_NE(set, nullptr);
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(set(opened.get(), mode, cut));
  }
  static Adesk::Int32 flagsOf(AcDbObjectId summary) {
    testing_support::LoadedModule module(L"MoRcBarSummary.arx");
    auto* flags = module.procedure<FlagsProcedure>("StandInSummaryFlags");
    EXPECT_NE(flags, nullptr);
    OpenedObject<AcDbObject> opened(summary, AcDb::kForRead);
    // The whole && expression is the condition. The -2 stands for a failed lookup or open and
    // matches neither of the flag words expected below, 0 and 11.
    return flags != nullptr && opened ? flags(opened.get()) : -2;
  }
  static std::wstring currentMask(AcDbObjectId summary) {
    OpenedObject<AcDbObject> opened(summary, AcDb::kForRead);
    BarSummaryMasks* masks = masksOf(opened);
    return masks != nullptr ? masks->currentMask() : L"<none>";
  }
  static bool setMask(AcDbObjectId summary, const wchar_t* text) {
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    BarSummaryMasks* masks = masksOf(opened);
    return masks != nullptr && masks->setMask(text);
  }
};

TEST_F(SummaryMasks, SetMaskKeepsAtMost199CharactersOfTheActiveMask) {
  const AcDbObjectId summary = addSummary();
  EXPECT_EQ(currentMask(summary), L"");
  // The cases run in order on one summary. Lengths 200 and 199 sit on either side of the limit,
  // and the short text after the long ones shows that no old tail remains.
  const struct {
    const char* name;
    std::wstring text;
    std::wstring kept;
  } cases[] = {
      {"250 characters", std::wstring(250, L'a'), std::wstring(199, L'a')},
      {"200 characters", std::wstring(200, L'b'), std::wstring(199, L'b')},
      {"199 characters", std::wstring(199, L'c'), std::wstring(199, L'c')},
      {"a short mask after a long one", L"&N&P&S&D1", L"&N&P&S&D1"},
      {"an empty mask", L"", L""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(setMask(summary, c.text.c_str()));
    EXPECT_EQ(currentMask(summary), c.kept);
  }
  // The last case left the mask empty, so a visible text is set first; otherwise a null that
  // cleared the mask would go unnoticed.
  EXPECT_TRUE(setMask(summary, L"&I"));
  EXPECT_FALSE(setMask(summary, nullptr));
  EXPECT_EQ(currentMask(summary), L"&I") << "a null text changes nothing";
  EXPECT_EQ(flagsOf(summary), 0) << "setMask alone sets no flag";
}

TEST_F(SummaryMasks, TheModePicksTheActiveMaskAndFlagsAccumulate) {
  const AcDbObjectId summary = addSummary();
  const AcDbObjectId cut = addSummary();  // any object stands for the scheme's cut
  EXPECT_TRUE(setMask(summary, L"first"));
  // Switching the mode moves no text: "first" stays in its mask and is found again once the mode
  // returns to 0.
  setMode(summary, 1, cut);
  EXPECT_EQ(currentMask(summary), L"") << "the second mask is still empty";
  EXPECT_TRUE(setMask(summary, L"second"));
  setMode(summary, 0, cut);
  EXPECT_EQ(currentMask(summary), L"first");
  setMode(summary, -3, cut);
  EXPECT_EQ(currentMask(summary), L"second") << "any mode but 0 picks the second";

  {
    // The mode is still -3, so the replacement below goes to the second mask. The block closes the
    // write open before flagsOf opens the summary again.
    OpenedObject<AcDbObject> opened(summary, AcDb::kForWrite);
    BarSummaryMasks* masks = masksOf(opened);
    ASSERT_NE(masks, nullptr);
    EXPECT_EQ(masks->cutId(), cut);
    // Flags are added to those already set: 2 and 8 give 10, and the 1 from ReplaceSummaryMask
    // makes the 11 checked below.
    masks->setFlags(2);
    masks->setFlags(8);
    // The content-change command's new mask sets flag 1 beside the others.
    EXPECT_TRUE(ReplaceSummaryMask(*masks, L"&N&P"));
    // The refused null leaves the mask and the flags as the successful call set them.
    EXPECT_FALSE(ReplaceSummaryMask(*masks, nullptr));
  }
  EXPECT_EQ(flagsOf(summary), 11);
  EXPECT_EQ(currentMask(summary), L"&N&P");

  // A refused text sets no flag.
  const AcDbObjectId fresh = addSummary();
  {
    OpenedObject<AcDbObject> opened(fresh, AcDb::kForWrite);
    BarSummaryMasks* masks = masksOf(opened);
    ASSERT_NE(masks, nullptr);
    // This needs a fresh summary, because on the first one flag 1 is already set and a wrongly
    // added flag would not show.
    EXPECT_FALSE(ReplaceSummaryMask(*masks, nullptr));
  }
  EXPECT_EQ(flagsOf(fresh), 0);
}

}  // namespace
}  // namespace summary_masks_test
