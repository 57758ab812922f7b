// The last step of a row dimension's refresh after an edit: the shown flags carried over to the
// new range and written into the row cuts, and the folded schemes redrawn through the
// bar-summary stand-in, bound by its bare file name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/base/BarSummaryMasks.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRxClass.h"
#include "src/description/dimension/RowCutTestSupport.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"
#include "win/WinHost.h"

namespace scheme_refresh_test {
namespace {

namespace fs = std::filesystem;
using row_cut_testing::Dimension;
using row_cut_testing::ListOf;
using row_cut_testing::Steps;
using row_cut_testing::VectorOf;

// One call the stand-in recorded.
struct Fold {
  AcDbObjectId cut;
  AcGePoint3d base;
  AcGePoint3d second;
  int index = 0;
  bool withSettings = false;
  AcDbObjectId owner;
  AcDbObjectId schemeGiven;
};

class SchemeRefreshTest : public row_cut_testing::RowCutTest {
 protected:
  static constexpr int kPositions = 8;

  void SetUp() override {
    RowCutTest::SetUp();
    ASSERT_TRUE(summary_);
    summary_.procedure<void()>("StandInDroopClearCalls")();
    xs_ = Steps({0.0}, kPositions - 1, 150.0);
    rowCut_ = rowCutAlongX(xs_);
  }
  void TearDown() override {
    summary_.procedure<void()>("StandInDroopClearCalls")();
    RowCutTest::TearDown();
  }

  // A row dimension over first..last of the row cut, in model space; its flags and schemes as
  // given, its first bar point at (10, 5), the line 100 above it along +Y.
  AcDbObjectId addDimension(Adesk::Int32 first, Adesk::Int32 last, const std::vector<Adesk::Int32>& flags,
                            const std::vector<AcDbObjectId>& schemes = {}) {
    auto dimension = RowDimension({rowCut_}, xs_, first, last);
    RunsOf(*dimension).positionFlags = ListOf(flags);
    LineOf(*dimension).barPoints.append(AcGePoint3d(10.0, 5.0, 0.0));
    for (const AcDbObjectId& scheme : schemes) LinksOf(*dimension).schemeIds.append(scheme);
    return appendToModelSpace(dimension.release());
  }

  // Runs the refresh on the dimension opened for write, as the reactions do; `change` may
  // arrange the record first (the new range, the added positions).
  template <class Change>
  static void refresh(AcDbObjectId id, Adesk::Int32 first0, Adesk::Int32 last0, Change change) {
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    change(static_cast<Dimension&>(*opened));
    opened->refreshCutsAndSchemes(first0, last0);
  }
  static void refresh(AcDbObjectId id, Adesk::Int32 first0, Adesk::Int32 last0) {
    refresh(id, first0, last0, [](Dimension&) {});
  }

  // A copy of what `get` reads from the dimension opened for read.
  template <class Get>
  static auto Read(AcDbObjectId id, Get get) {
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForRead);
    EXPECT_TRUE(opened);
    using T = std::decay_t<decltype(get(*opened))>;
    return opened ? T(get(*opened)) : T();
  }
  static std::vector<Adesk::Int32> Flags(AcDbObjectId id) {
    return VectorOf(Read(id, [](MoShBarRowDimension& d) { return RunsOf(d).positionFlags; }));
  }
  static std::vector<AcDbObjectId> Schemes(AcDbObjectId id) {
    const AcDbObjectIdArray schemes = Read(id, [](MoShBarRowDimension& d) { return LinksOf(d).schemeIds; });
    return {schemes.begin(), schemes.end()};
  }

  std::vector<Fold> folds() const {
    using CallAt = bool(int, AcDbObjectId*, AcGePoint3d*, AcGePoint3d*, int*, SchemeCutParams*, bool*, AcDbObjectId*,
                        AcDbObjectId*);
    const auto at = summary_.procedure<CallAt>("StandInDroopCallAt");
    std::vector<Fold> calls;
    Fold fold;
    while (at(static_cast<int>(calls.size()), &fold.cut, &fold.base, &fold.second, &fold.index, nullptr,
              &fold.withSettings, &fold.owner, &fold.schemeGiven)) {
      calls.push_back(fold);
    }
    return calls;
  }
  // The cut a scheme was folded from; null when it is no bar summary.
  static AcDbObjectId FoldedCut(AcDbObjectId scheme) {
    OpenedObject<AcDbObject> opened(scheme, AcDb::kForRead);
    if (!opened || !opened->isKindOf(acrxFindClass(L"MoRcBarSummary"))) return AcDbObjectId::kNull;
    const auto* masks = dynamic_cast<const BarSummaryMasks*>(opened.get());
    return masks != nullptr ? masks->cutId() : AcDbObjectId::kNull;
  }
  static std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  static int SummaryReferences() { return cadhost::win::moduleRefCount(bar_summary_application::kFileName); }

  testing_support::LoadedModule summary_{bar_summary_application::kFileName};
  std::vector<double> xs_;
  AcDbObjectId rowCut_;
};

TEST_F(SchemeRefreshTest, ShownFlagsCarriedOverToTheNewRange) {
  // The row cut hides position 6 (outside every range below) before the refresh.
  const std::vector<Adesk::Int32> cutBefore = {1, 1, 1, 1, 1, 1, 0, 1};
  const struct {
    const char* name;
    Adesk::Int32 first0, last0;  // the range before the recompute
    Adesk::Int32 first, last;    // the range after it
    std::vector<Adesk::Int32> flags;  // the dimension's flags before the recompute
    std::vector<Adesk::Int32> added;
    std::vector<Adesk::Int32> written;
    std::vector<Adesk::Int32> addedAfter;
  } cases[] = {
      {"unchanged range: the flags as they were", 2, 5, 2, 5, {0, 1, 1, 0, 0, 1, 1, 0}, {4},
       {0, 1, 1, 0, 0, 1, 1, 0}, {4}},
      {"2..5 onto 0..3: 2 and 5 shown land on 0 and 3", 2, 5, 0, 3, {1, 1, 1, 0, 0, 1, 1, 1}, {4},
       {1, 0, 0, 1, 1, 1, 0, 1}, {2}},
      {"no hidden position: the whole new range shown", 2, 5, 0, 3, {1, 1, 1, 1, 1, 1, 1, 1}, {},
       {1, 1, 1, 1, 1, 1, 0, 1}, {}},
      {"one old position shown: every index maps to the first", 3, 3, 1, 4, {0, 0, 0, 1, 0, 0, 0, 0}, {},
       {1, 1, 1, 1, 1, 1, 0, 1}, {}},
      {"one old position hidden: nothing marked, added onto the first", 3, 3, 1, 4, {1, 1, 1, 0, 1, 1, 1, 1},
       {6, -2}, {1, 0, 0, 0, 0, 1, 0, 1}, {1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetCutFlags(rowCut_, cutBefore);
    const AcDbObjectId id = addDimension(c.first, c.last, c.flags);
    refresh(id, c.first0, c.last0, [&](Dimension& d) { RunsOf(d).addedPositions = ListOf(c.added); });
    EXPECT_EQ(CutFlags(rowCut_), c.written);
    EXPECT_EQ(Flags(id), c.written);
    EXPECT_EQ(VectorOf(Read(id, [](MoShBarRowDimension& d) { return RunsOf(d).addedPositions; })), c.addedAfter);
    EXPECT_TRUE(folds().empty());
  }
}

TEST_F(SchemeRefreshTest, EachSchemeFoldedAtTheNextShownPositionKeepingTheIdThatComesBack) {
  SetCutFlags(rowCut_, std::vector<Adesk::Int32>(kPositions, 1));
  const AcDbObjectId existing = addSummary();
  // Shown: position 1, and 5 as an added position; the third scheme finds none.
  const AcDbObjectId id =
      addDimension(0, 7, {0, 1, 0, 0, 0, 0, 0, 0}, {AcDbObjectId::kNull, existing, AcDbObjectId::kNull});
  refresh(id, 0, 7, [](Dimension& d) { RunsOf(d).addedPositions = ListOf({5, 12}); });

  const std::vector<Fold> calls = folds();
  ASSERT_EQ(calls.size(), 3u);
  const int indices[] = {1, 5, -1};
  for (std::size_t k = 0; k < calls.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(calls[k].cut, rowCut_);
    EXPECT_EQ(calls[k].base, AcGePoint3d(10.0, 105.0, 0.0));
    EXPECT_EQ(calls[k].second, AcGePoint3d(11.0, 105.0, 0.0));
    EXPECT_EQ(calls[k].index, indices[k]);
    EXPECT_TRUE(calls[k].withSettings);
    EXPECT_EQ(calls[k].owner, id);
  }
  EXPECT_TRUE(calls[0].schemeGiven.isNull());
  EXPECT_EQ(calls[1].schemeGiven, existing);
  const std::vector<AcDbObjectId> schemes = Schemes(id);
  ASSERT_EQ(schemes.size(), 3u);
  EXPECT_EQ(FoldedCut(schemes[0]), rowCut_);
  EXPECT_EQ(schemes[1], existing);
  EXPECT_EQ(FoldedCut(schemes[2]), rowCut_);
  EXPECT_NE(schemes[0], schemes[2]);
  // The added positions mark the schemes' positions only; the cut keeps the dimension's flags.
  EXPECT_EQ(CutFlags(rowCut_), (std::vector<Adesk::Int32>{0, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(BoxTexts().empty());

  // The library is loaded once more by every refresh and never freed.
  const int before = SummaryReferences();
  refresh(id, 0, 7);
  refresh(id, 0, 7);
  EXPECT_EQ(SummaryReferences(), before + 2);
  EXPECT_EQ(folds().size(), 9u);
  EXPECT_EQ(Schemes(id), schemes);
}

TEST_F(SchemeRefreshTest, NothingHappensWithoutFlagsOrForSeparateCuts) {
  const std::vector<Adesk::Int32> cutBefore = {1, 0, 1, 0, 1, 0, 1, 0};
  SetCutFlags(rowCut_, cutBefore);
  // No flags: neither the cut nor the scheme is touched.
  const AcDbObjectId bare = addDimension(0, 3, {}, {AcDbObjectId::kNull});
  refresh(bare, 2, 5);
  EXPECT_EQ(CutFlags(rowCut_), cutBefore);
  EXPECT_TRUE(Flags(bare).empty());

  // Separate cuts: the first is a bar cut, so the row cut after it is not written either.
  const AcDbObjectId barCut = addBarCut(view_, addPlacedBar(definition_, formworkCut_));
  const AcDbObjectId separate = addDimension(0, 1, {1, 0}, {AcDbObjectId::kNull});
  {
    OpenedObject<MoShBarRowDimension> opened(separate, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    auto& d = static_cast<Dimension&>(*opened);
    RunsOf(d).isRow = false;
    AcDbObjectIdArray cuts;
    cuts.append(barCut);
    cuts.append(rowCut_);
    RunsOf(d).cutIds = cuts;
  }
  refresh(separate, 0, 1, [](Dimension& d) { RunsOf(d).positionFlags = ListOf({0, 1}); });
  EXPECT_EQ(CutFlags(rowCut_), cutBefore);
  EXPECT_EQ(Flags(separate), (std::vector<Adesk::Int32>{0, 1}));
  EXPECT_TRUE(folds().empty());
  EXPECT_EQ(Schemes(separate), std::vector<AcDbObjectId>{AcDbObjectId::kNull});
}

TEST_F(SchemeRefreshTest, AMissingModuleOrProcedureLeavesTheFlagsAndSchemes) {
  const std::wstring moduleMissing = LoadResourceString(5068, kResourceReload);
  const struct {
    const char* name;
    bool hideModule;
    std::wstring box;
  } cases[] = {
      {"no library: message 5068", true, moduleMissing},
      {"no procedure: the error box, the library freed", false, L"Cannot obtain a proc address"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::resetInjections();
    cadhost::win::clearRecordedMessageBoxes();
    SetCutFlags(rowCut_, std::vector<Adesk::Int32>(kPositions, 1));
    const AcDbObjectId id = addDimension(2, 5, {1, 1, 1, 0, 0, 1, 1, 1}, {AcDbObjectId::kNull});
    if (c.hideModule) {
      cadhost::win::hideModule(bar_summary_application::kFileName);
    } else {
      cadhost::win::hideExport(bar_summary_application::kFileName, bar_summary_application::kDroopScheme2CutName);
    }
    const int before = SummaryReferences();
    refresh(id, 2, 5, [](Dimension& d) {
      RunsOf(d).firstIndex = 0;
      RunsOf(d).lastIndex = 3;
    });
    EXPECT_EQ(SummaryReferences(), before);
    // The cut has its flags already; the dimension keeps its own and its scheme.
    EXPECT_EQ(CutFlags(rowCut_), (std::vector<Adesk::Int32>{1, 0, 0, 1, 1, 1, 1, 1}));
    EXPECT_EQ(Flags(id), (std::vector<Adesk::Int32>{1, 1, 1, 0, 0, 1, 1, 1}));
    EXPECT_EQ(Schemes(id), std::vector<AcDbObjectId>{AcDbObjectId::kNull});
    EXPECT_TRUE(folds().empty());
    const std::vector<std::wstring> boxes = BoxTexts();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes.front().find(c.box), std::wstring::npos);
  }
}

TEST_F(SchemeRefreshTest, ADecoyInTheWorkingFolderIsNotLoaded) {
  // The application folder holds everything but the bar-summary library; the stand-in itself
  // lies in the working folder under its file name.
  const fs::path real = cadhost::win::applicationFolder();
  const fs::path decoys = rebar_test::processTempFolder("scheme_refresh_decoy");
  const fs::path application = rebar_test::processTempFolder("scheme_refresh_application");
  fs::remove_all(decoys);
  fs::remove_all(application);
  fs::create_directories(decoys);
  fs::create_directories(application);
  for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
    if (entry.path().filename() == bar_summary_application::kFileName) continue;
    fs::create_symlink(entry.path(), application / entry.path().filename());
  }
  fs::copy_file(real / bar_summary_application::kFileName, decoys / bar_summary_application::kFileName);
  const fs::path working = fs::current_path();
  fs::current_path(decoys);
  cadhost::win::setApplicationFolder(application);
  cadhost::win::clearRecordedMessageBoxes();
  cadhost::win::clearLoadAttempts();

  SetCutFlags(rowCut_, std::vector<Adesk::Int32>(kPositions, 1));
  const AcDbObjectId id = addDimension(0, 7, {0, 1, 0, 0, 0, 0, 0, 0}, {AcDbObjectId::kNull});
  const int before = SummaryReferences();
  refresh(id, 0, 7);

  fs::current_path(working);
  cadhost::win::setApplicationFolder({});
  EXPECT_EQ(SummaryReferences(), before);
  bool attempted = false;
  for (const auto& attempt : cadhost::win::loadAttempts()) {
    if (attempt.name != bar_summary_application::kFileName) continue;
    attempted = true;
    EXPECT_FALSE(attempt.succeeded);
  }
  EXPECT_TRUE(attempted);
  for (const std::wstring& name : cadhost::win::loadedModuleNames()) {
    EXPECT_EQ(name.find(decoys.wstring()), std::wstring::npos);
  }
  EXPECT_TRUE(folds().empty());
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_NE(BoxTexts().front().find(LoadResourceString(5068, kResourceReload)), std::wstring::npos);
  EXPECT_EQ(Schemes(id), std::vector<AcDbObjectId>{AcDbObjectId::kNull});
  fs::remove_all(decoys);
  fs::remove_all(application);
}

}  // namespace
}  // namespace scheme_refresh_test
