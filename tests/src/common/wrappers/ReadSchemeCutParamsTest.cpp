// ReadSchemeCutParams: the defaults, the stored values in their fixed order of reading, values
// that are missing or of another size, and the registry module or a procedure missing.
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <string>

#include "WrappersTestSupport.h"
#include "common/wrappers/FqRegistry.h"
#include "common/wrappers/SchemeCutParams.h"

namespace {

using wrappers_testing::StandIn;

using wrappers_testing::kRegistry;

// A block filled with bytes no field takes by default, so every default must be written.
SchemeCutParams garbage() {
  SchemeCutParams params;
  std::memset(&params, 0x5A, sizeof params);
  return params;
}

void expectDefaults(const SchemeCutParams& params) {
  EXPECT_EQ(params.ColACAD, 0);
  EXPECT_EQ(params.ColRGB, 0);
  EXPECT_EQ(params.DrawDiam, 1);
  EXPECT_EQ(params.DescSeg, 1);
  EXPECT_EQ(params.GapFactor, 0.4);
  EXPECT_EQ(params.Height, 0.002);
  EXPECT_EQ(params.WFactor, 1.0);
  EXPECT_STREQ(params.SegTStyle, L"STANDARD");
  // The rest of the style array is NUL.
  for (int i = 8; i < SchemeCutParams::kStyleCapacity; ++i) ASSERT_EQ(params.SegTStyle[i], L'\0') << i;
}

class ReadSchemeCutParamsTest : public wrappers_testing::HostRecordsTest {
 protected:
  // Writes values under the bar-summary application's key, as the bar-summary module does.
  template <class Write>
  void store(Write&& write) {
    FqRegistry registry(0, kRegistry);
    ASSERT_GT(registry.open(L"MoRcBarSummary", L"SchemeCutParam"), 0);
    write(registry);
    registry.close();
    registry_.clearCalls();
  }

  StandIn registry_{kRegistry};
  wrappers_testing::TemporaryConfigFolder folder_;
};

TEST_F(ReadSchemeCutParamsTest, EmptyKeyGivesTheDefaults) {
  SchemeCutParams params = garbage();
  EXPECT_EQ(ReadSchemeCutParams(&params), &params);
  expectDefaults(params);
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(ReadSchemeCutParamsTest, StoredValuesAreReadInTheirOrder) {
  store([](const FqRegistry& registry) {
    const double height = 0.0035, wFactor = 0.8, gapFactor = 0.25;
    const Adesk::Int32 colAcad = 3, colRgb = 0x00FF8000, drawDiam = 0, descSeg = 0;
    registry.setString(L"SegTStyle", L"ISOCP");
    registry.setBinary(L"Height", &height, 8);
    registry.setBinary(L"WFactor", &wFactor, 8);
    registry.setBinary(L"GapFactor", &gapFactor, 8);
    registry.setBinary(L"ColACAD", &colAcad, 4);
    registry.setBinary(L"ColRGB", &colRgb, 4);
    registry.setDword(L"DrawDiam", drawDiam);  // written as a number, read as 4 bytes
    registry.setBinary(L"DescSeg", &descSeg, 4);
  });

  SchemeCutParams params = garbage();
  ReadSchemeCutParams(&params);
  EXPECT_STREQ(params.SegTStyle, L"ISOCP");
  EXPECT_EQ(params.Height, 0.0035);
  EXPECT_EQ(params.WFactor, 0.8);
  EXPECT_EQ(params.GapFactor, 0.25);
  EXPECT_EQ(params.ColACAD, 3);
  EXPECT_EQ(params.ColRGB, 0x00FF8000);
  EXPECT_EQ(params.DrawDiam, 0);
  EXPECT_EQ(params.DescSeg, 0);

  EXPECT_EQ(registry_.calls(), (std::vector<std::wstring>{
                                   L"SetFqType(0)",
                                   L"OpenFqKey(MoRcBarSummary, SchemeCutParam)",
                                   L"GetFqString(SegTStyle, 256)",
                                   L"GetFqBin(Height, 8)",
                                   L"GetFqBin(WFactor, 8)",
                                   L"GetFqBin(GapFactor, 8)",
                                   L"GetFqBin(ColACAD, 4)",
                                   L"GetFqBin(ColRGB, 4)",
                                   L"GetFqBin(DrawDiam, 4)",
                                   L"GetFqBin(DescSeg, 4)",
                                   L"CloseFqKey()",
                               }));
}

// A value of the wrong size is not read; the field keeps its default.
TEST_F(ReadSchemeCutParamsTest, ValuesMissingOrOfAnotherSizeKeepTheirDefaults) {
  store([](const FqRegistry& registry) {
    const float shortHeight = 0.005f;
    const double wideColour = 5.0;
    const double wFactor = 0.7;
    registry.setBinary(L"Height", &shortHeight, 4);
    registry.setBinary(L"ColACAD", &wideColour, 8);
    registry.setBinary(L"WFactor", &wFactor, 8);
  });
  SchemeCutParams params = garbage();
  ReadSchemeCutParams(&params);
  EXPECT_EQ(params.Height, 0.002);
  EXPECT_EQ(params.ColACAD, 0);
  EXPECT_EQ(params.WFactor, 0.7);
  EXPECT_EQ(params.GapFactor, 0.4);
  EXPECT_STREQ(params.SegTStyle, L"STANDARD");
}

TEST_F(ReadSchemeCutParamsTest, LongStyleIsCutToTheArray) {
  const std::wstring longStyle(400, L'S');
  store([&](const FqRegistry& registry) { registry.setString(L"SegTStyle", longStyle.c_str()); });
  SchemeCutParams params = garbage();
  ReadSchemeCutParams(&params);
  EXPECT_EQ(std::wcslen(params.SegTStyle), static_cast<std::size_t>(SchemeCutParams::kStyleCapacity - 1));
  EXPECT_EQ(params.Height, 0.002);  // the field after the array is untouched
}

// The registry module or one of its procedures missing: the wrapper reports it once, nothing
// is called through an unbound procedure, and the defaults stand.
TEST_F(ReadSchemeCutParamsTest, RegistryNotAvailableGivesTheDefaults) {
  struct Case {
    const char* missingExport;  // null: the whole module is missing
    const wchar_t* reported;
  };
  for (const Case& c : {Case{nullptr, kRegistry}, Case{"GetFqBin", L"GetFqBin"}, Case{"CloseFqKey", L"CloseFqKey"}}) {
    SCOPED_TRACE(c.missingExport != nullptr ? c.missingExport : "module");
    cadhost::win::resetScriptsAndRecords();
    if (c.missingExport == nullptr) {
      cadhost::win::hideModule(kRegistry);
    } else {
      cadhost::win::hideExport(kRegistry, c.missingExport);
    }
    registry_.clearCalls();

    SchemeCutParams params = garbage();
    ReadSchemeCutParams(&params);
    expectDefaults(params);
    expectOneUnableToFind(c.reported);
    EXPECT_TRUE(registry_.calls().empty());
  }
}

TEST_F(ReadSchemeCutParamsTest, NullBlockIsAnsweredNull) { EXPECT_EQ(ReadSchemeCutParams(nullptr), nullptr); }

}  // namespace
