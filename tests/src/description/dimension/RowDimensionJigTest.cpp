// The row dimension jig with scripted input: the pick and its layer, unchanged samples, the row
// dialog's choices between samples (the third layout, a shifted row cut), the keyword "MORC" with
// the dialog library present, without the export and missing, Esc and Enter, the prompts, an
// exception in the sampler; and the dimension's offsets: the cursor's distance, the lying-bar
// construction and the offset from the first bar's extents.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/Status.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "description/dimension/MoShBarRowDimensionJig.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "ed/input/InputQueue.h"
#include "ed/jig/JigHost.h"
#include "interfaces/RowDescParams.h"
#include "src/description/dimension/RowDimensionTestSupport.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"
#include "win/WinHost.h"

namespace row_dimension_jig_test {

namespace fs = std::filesystem;
using dimension_test::DimensionRecord;

// Radians of the quarter turn that carries the bars' X axis onto Y in the extents test.
constexpr double kHalfPi = 1.5707963267948966;

// A jig whose choices can be made to throw and whose applications are counted.
class CountingJig : public MoShBarRowDimensionJig {
 public:
  // Counts before it throws, so a failed application is counted too; the real application runs
  // just when the call does not throw.
  void applyParameters() override {
    ++applications;
    if (throwing) throw std::runtime_error("dialog block");
    MoShBarRowDimensionJig::applyParameters();
  }
  int applications = 0;
  bool throwing = false;
};

// A dimension whose lying-bar geometry a test sets.
class LyingDimension : public DimensionRecord {
 public:
};

// A row of kBars bars with its cut comes from the base fixture. Each test scripts its input first
// and then runs the jig, which takes its answers from that queue.
class RowDimensionJigTest : public row_dimension_testing::RowDimensionTest {
 protected:
  void SetUp() override {
    RowDimensionTest::SetUp();
    // The input queue, drag records and message boxes belong to the whole process. The tests read
    // their size and first entry, so leftovers of an earlier test would change the results.
    cadhost::ed::input::resetInput();
    cadhost::ed::jig::clearDragRecords();
    cadhost::win::clearRecordedMessageBoxes();
    layer_ = addLayer(L"ROWDIM");
    // The dimension reads the row's points through the current document's transactions.
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
  }
  // The document goes first because it was made on db_, which the base fixture still holds here.
  // The wait handler is dropped because the tests' handlers capture their local variables by
  // reference.
  void TearDown() override {
    document_.reset();
    cadhost::ed::input::setWaitHandler({});
    cadhost::win::setApplicationFolder({});
    cadhost::win::resetInjections();
    cadhost::ed::input::resetInput();
    RowDimensionTest::TearDown();
  }

  // Both the record and the table are closed before returning, since an object left open for write
  // could not be opened again by the code under test.
  AcDbObjectId addLayer(const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(layers->add(id, layer), Acad::eOk);
    layer->close();
    layers->close();
    return id;
  }
  // Queues one answer per string: "~300,40" moves the cursor there for one sample, while "320,80"
  // without the tilde picks the point and ends the drag.
  static void script(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  }
  // Counts the entities of the working database's current space. The iterator is the caller's to
  // delete, and the space must be closed on the way out; -1 says that it could not be opened.
  static int modelSpaceCount() {
    int count = 0;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk) {
      return -1;
    }
    AcDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) ++count;
    delete iterator;
    space->close();
    return count;
  }
  static std::vector<std::wstring> boxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // A missing text becomes an empty string, because a std::wstring must not be built from a null
  // pointer.
  static std::wstring message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }
  // The jig over the whole row, with its prompts, block and layer set.
  void prepare(MoShBarRowDimensionJig& jig, CRowDescCreator* creator = nullptr) {
    jig.setPrompts(L"Dialog prompt", L"Closed prompt");
    // Set to a word that is not the dialog's, so that the pick test can show the jig ending up
    // with "MORC" all the same.
    jig.setKeywordList(L"Other");
    // The jig gets the address, not a copy: a test that changes params_ in the middle of a drag is
    // changing what the next sample reads.
    jig.setParams(&params_);
    jig.setLayerId(layer_);
    AcDbObjectIdArray cuts;
    cuts.append(rowCut_);
    jig.prepare(/*isRow=*/true, /*uniformBars=*/true, cuts, 0, kBars - 1, /*curved=*/false, creator);
  }
  // An application folder that holds every module of the real one, with `dialogs` (or nothing)
  // as MoShDescription.dll.
  static fs::path folderWithDialogs(const fs::path& dialogs, const char* name) {
    // Takes the folder in force at the time of the call. A caller has to put the real folder back
    // before calling again with the same name, or remove_all would empty the very folder that is
    // listed next.
    const fs::path real = cadhost::win::applicationFolder();
    const fs::path folder = rebar_test::processTempFolder(name);
    // Clears what an earlier call left, since create_symlink throws when the name is already
    // there. Removing a link leaves the module it points to alone.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      // Left out so that the name is free for the link below, or stays absent when the test wants
      // no dialog library.
      if (entry.path().filename() == L"MoShDescription.dll") continue;
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    if (!dialogs.empty()) fs::create_symlink(dialogs, folder / L"MoShDescription.dll");
    return folder;
  }

  RowDescParams params_;
  AcDbObjectId layer_;
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

// ---- the pick, unchanged samples, the dialog's choices ----

TEST_F(RowDimensionJigTest, PickAppendsTheDimensionOnTheLayer) {
  const int before = modelSpaceCount();
  MoShBarRowDimensionJig jig;
  prepare(jig);
  // Kept for the comparison after the run, when the jig no longer has a dimension to ask.
  const MoShBarRowDimension* made = jig.dimension();
  ASSERT_NE(made, nullptr);
  script({L"~300,40", L"~310,60", L"320,80"});
  AcDbObjectId id;
  EXPECT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(jig.dimension(), nullptr);
  EXPECT_EQ(modelSpaceCount(), before + 1);
  OpenedObject<MoShBarRowDimension> appended(id, AcDb::kForRead);
  ASSERT_TRUE(appended);
  // The same address means that the dragged object itself went into the drawing, not a copy of it.
  EXPECT_EQ(appended.get(), made);
  EXPECT_EQ(appended->layerId(), layer_);
  // The keyword list is the dialog's, whatever was set.
  EXPECT_EQ(std::wstring(jig.keywordList()), L"MORC");
  EXPECT_EQ(jig.userInputControls(), 514);
}

TEST_F(RowDimensionJigTest, UnchangedSamplesDrawNothingAndApplyNothing) {
  // Three different points give three frames. When the second sample repeats 300,40 its frame is
  // saved, which leaves two. A dialog change at that same sample brings the frame back and adds a
  // second application to the one made before the drag.
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    bool changeBeforeSecond;
    int frames;
    int applications;
  } cases[] = {
      {"the cursor moves", {L"~300,40", L"~310,60", L"320,80"}, false, 3, 1},
      {"the cursor stays, no dialog change", {L"~300,40", L"~300,40", L"320,80"}, false, 2, 1},
      {"the cursor stays, a dialog change", {L"~300,40", L"~300,40", L"320,80"}, true, 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::jig::clearDragRecords();
    // The last case leaves a layout behind in the shared parameters, so each case starts from
    // fresh ones.
    params_ = RowDescParams();
    CountingJig jig;
    prepare(jig);
    int waits = 0;
    cadhost::ed::input::setWaitHandler([&] {
      // Before the second sample the dialog may change the third layout.
      if (++waits == 2 && c.changeBeforeSecond) {
        params_.bitmapType = 2;
        params_.changed = true;
      }
    });
    for (const std::wstring& line : c.input) cadhost::ed::input::pushScriptLine(line);
    AcDbObjectId id;
    ASSERT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
    // The handler refers to waits and c, which end with this pass of the loop, so it must not stay
    // installed beyond it.
    cadhost::ed::input::setWaitHandler({});
    ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
    EXPECT_EQ(cadhost::ed::jig::dragRecords().front().frames, c.frames);
    // RunRowDimensionJig applies the choices once before dragging.
    EXPECT_EQ(jig.applications, c.applications);
    // In the third case the handler raised this flag during the drag, so finding it down shows
    // that applying the choices also clears it.
    EXPECT_FALSE(params_.changed);
    OpenedObject<MoShBarRowDimension> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->alignedFlag(), c.changeBeforeSecond);
  }
}

TEST_F(RowDimensionJigTest, DialogChoicesReachTheDimension) {
  // On a shifted row cut the second and third layouts fall back to 0 and the dimension is not
  // aligned. The uniform flag still follows the layout chosen: layout 2 gives false even though
  // the parameters end at 0.
  const struct {
    const char* name;
    Adesk::Int32 layout;
    bool shifted;
    bool aligned;
    bool uniform;
    Adesk::Int32 layoutAfter;
  } cases[] = {
      {"first layout", 0, false, false, true, 0},
      {"second layout", 1, false, true, true, 1},
      {"third layout", 2, false, true, false, 2},
      {"second layout, shifted row cut", 1, true, false, true, 0},
      {"third layout, shifted row cut", 2, true, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetRowCutShifted(c.shifted);
    params_ = RowDescParams();
    params_.changed = true;
    params_.bitmapType = c.layout;
    params_.suppressFirst = true;
    params_.distType = 2;
    MoShBarRowDimensionJig jig;
    prepare(jig);
    // A single pick with no cursor move before it, so the choices have to reach the dimension
    // without any change during the drag.
    script({L"320,80"});
    AcDbObjectId id;
    ASSERT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
    OpenedObject<MoShBarRowDimension> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    EXPECT_EQ(appended->alignedFlag(), c.aligned);
    EXPECT_EQ(appended->secondFlag(), c.uniform);
    EXPECT_TRUE(appended->suppressFirstExtLine());
    // Only the first line's suppression was asked for; the last one staying off shows that the two
    // are not mixed up.
    EXPECT_FALSE(appended->suppressLastExtLine());
    EXPECT_EQ(appended->distanceChoice(), 2);
    // The fallback is written back to the parameters as well: with a shifted cut, 2 goes in and 0
    // comes out.
    EXPECT_EQ(params_.bitmapType, c.layoutAfter);
    EXPECT_FALSE(params_.changed);
  }
}

TEST_F(RowDimensionJigTest, TheLineFollowsTheCursorAlongTheOffset) {
  // The row runs along +X; the line is offset across it, so the cursor's distance from the
  // base point across the row is the offset distance, wherever it is along the row.
  MoShBarRowDimensionJig probe;
  // Prepared just to read the base point and direction. The loop makes a new jig for each
  // distance, because a run hands its dimension over to the drawing.
  prepare(probe);
  const AcGePoint3d base = probe.dimension()->basePoint();
  const AcGeVector3d across = probe.dimension()->offsetDirection();
  // The cursor is built as direction times distance, which is the expected offset only if the
  // direction has length 1.
  ASSERT_NEAR(across.length(), 1.0, 1e-12);
  double previous = 0.0;
  for (const double distance : {25.0, 35.0, -15.0}) {
    SCOPED_TRACE(distance);
    MoShBarRowDimensionJig jig;
    prepare(jig);
    // The last term moves the cursor 123 along the row and must not count. With across = (0, 1, 0)
    // and distance 25 the cursor is at base + (-123, 25, 0), and the offset must be 25.
    const AcGePoint3d cursor = base + across * distance + AcGeVector3d(-across.y, across.x, 0.0) * 123.0;
    // A first sample somewhere else, so that an offset kept from it would fail the check on the
    // picked point.
    cadhost::ed::input::pushScriptLine(L"~1,1");
    cadhost::ed::input::pushPoint(cursor);
    AcDbObjectId id;
    ASSERT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
    OpenedObject<MoShBarRowDimension> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    const double offset = LineOf(*appended).offsetDistance;
    EXPECT_NEAR(offset, distance, 1e-9);
    // From 25 to 35 the line moves by exactly 10. The third distance, -15, shows that the offset
    // keeps its sign on the other side of the base point.
    if (distance == 35.0) {
      EXPECT_NEAR(offset - previous, 10.0, 1e-9);
    }
    previous = offset;
  }
}

// ---- the keyword, the end of the drag, the prompts, exceptions ----

TEST_F(RowDimensionJigTest, KeywordCallsTheDialogLibraryAndDragsOn) {
  cadhost::win::setApplicationFolder(folderWithDialogs(REBAR_FAKE_DIALOGS, "row_jig_fake_dialogs"));
  // The stand-in stays loaded while the test reads its records.
  const testing_support::LoadedModule dialogs(L"MoShDescription.dll");
  ASSERT_TRUE(dialogs);
  const auto calls = dialogs.procedure<int(const char*)>("RecordedCalls");
  ASSERT_NE(calls, nullptr);
  MoShBarRowDimensionJig jig;
  prepare(jig);
  const MoShBarRowDimension* made = jig.dimension();
  // Each keyword ends one drag and starts another, so two keywords and the pick make three drag
  // records. The lower-case "morc" must count as the same keyword.
  script({L"~300,40", L"MORC", L"~310,60", L"morc", L"320,80"});
  AcDbObjectId id;
  ASSERT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
  EXPECT_EQ(calls("OnRowDescParams"), 2);
  EXPECT_EQ(cadhost::ed::jig::dragRecords().size(), 3u);
  OpenedObject<MoShBarRowDimension> appended(id, AcDb::kForRead);
  // The dimension is the one made by prepare: the dialog calls between the drags did not replace
  // it.
  EXPECT_EQ(appended.get(), made);
  EXPECT_TRUE(boxTexts().empty());
}

TEST_F(RowDimensionJigTest, KeywordWithoutTheDialogLibraryShowsWhatIsMissing) {
  // The path is taken before the application folder is switched. This library can be loaded but
  // has no export for the dialog, unlike the second case, where there is no file at all.
  const fs::path plainLibrary = cadhost::win::applicationFolder() / L"WinFixture.dll";
  const struct {
    const char* name;
    fs::path dialogs;
    int message;
  } cases[] = {
      {"a library without the export", plainLibrary, 5024},
      {"no library", fs::path(), 5068},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::win::clearRecordedMessageBoxes();
    cadhost::win::setApplicationFolder(folderWithDialogs(c.dialogs, "row_jig_missing_dialogs"));
    MoShBarRowDimensionJig jig;
    prepare(jig);
    script({L"MORC", L"320,80"});
    AcDbObjectId id;
    EXPECT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
    // The next case lists the application folder to build its own, so the real one has to be back
    // by then.
    cadhost::win::setApplicationFolder({});
    ASSERT_EQ(boxTexts().size(), 1u);
    EXPECT_NE(boxTexts().front().find(message(c.message)), std::wstring::npos);
  }
}

TEST_F(RowDimensionJigTest, EscapeAndEnterAppendNothing) {
  for (const wchar_t* end : {L"^C", L""}) {
    SCOPED_TRACE(testing::Message() << "end '" << (*end != L'\0' ? "Esc" : "Enter") << "'");
    const int before = modelSpaceCount();
    MoShBarRowDimensionJig jig;
    prepare(jig);
    // One sample comes first, so the drag is already under way when it is ended.
    script({L"~300,40", end});
    AcDbObjectId id;
    // Esc and Enter end in the same status, and in both cases the jig lets go of its dimension and
    // the drawing gains nothing.
    EXPECT_EQ(RunRowDimensionJig(jig, id), kRowJigCancelled);
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(jig.dimension(), nullptr);
    EXPECT_EQ(modelSpaceCount(), before);
  }
}

TEST_F(RowDimensionJigTest, PromptByTheCreatorsDialog) {
  const struct {
    const char* name;
    bool creator;
    bool dialogOpen;
    const wchar_t* prompt;
  } cases[] = {
      {"no creator", false, false, L"Dialog prompt"},
      {"the dialog open", true, true, L"Dialog prompt"},
      {"the dialog closed", true, false, L"Closed prompt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The check reads the first logged prompt, which would otherwise be that of the case before.
    cadhost::ed::input::clearPromptLog();
    // Declared before the jig, which is given its address, and therefore destroyed after it.
    CRowDescCreator creator;
    creator.params().dialogOpen = c.dialogOpen;
    MoShBarRowDimensionJig jig;
    prepare(jig, c.creator ? &creator : nullptr);
    script({L"320,80"});
    AcDbObjectId id;
    ASSERT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
    ASSERT_FALSE(cadhost::ed::input::promptLog().empty());
    EXPECT_EQ(cadhost::ed::input::promptLog().front().prompt, c.prompt);
  }
}

TEST_F(RowDimensionJigTest, ExceptionInTheSamplerIsShownAndDraggingGoesOn) {
  CountingJig jig;
  prepare(jig);
  params_.changed = false;
  int waits = 0;
  cadhost::ed::input::setWaitHandler([&] {
    // The first sample finds a change whose application throws; the later ones do not.
    ++waits;
    // Both values are set again at every wait, so the second sample already finds no change and an
    // application that does not throw.
    jig.throwing = waits == 1;
    params_.changed = waits == 1;
  });
  script({L"~300,40", L"~310,60", L"320,80"});
  AcDbObjectId id;
  EXPECT_EQ(RunRowDimensionJig(jig, id), Acad::eOk);
  ASSERT_EQ(boxTexts().size(), 1u);
  EXPECT_NE(boxTexts().front().find(L"Exception in sampler"), std::wstring::npos);
  // The throwing sample answered "no change": only the two later samples drew.
  EXPECT_EQ(cadhost::ed::jig::dragRecords().front().frames, 2);
}

// ---- the dimension's offsets ----

TEST_F(RowDimensionJigTest, LyingBarOffsetMeetsTheFirstSegment) {
  const struct {
    const char* name;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> segments;  // one cut each, index = its place
    Acad::ErrorStatus status;
    double distance;
  } cases[] = {
      // The cursor (60, 40) is nearest (10, -10) of the diagonal; across it the line meets
      // the offset line through the base point at (0, -20).
      {"a diagonal segment", {{AcGePoint3d(-100, 100, 0), AcGePoint3d(100, -100, 0)}}, Acad::eOk, -20.0},
      {"a point cut first, then the diagonal",
       {{AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0)}, {AcGePoint3d(-100, 100, 0), AcGePoint3d(100, -100, 0)}},
       Acad::eOk,
       -20.0},
      {"only a point cut", {{AcGePoint3d(5, 5, 0), AcGePoint3d(5, 5, 0)}}, Acad::eInvalidInput, 7.0},
      {"a segment along the offset's normal: parallel lines",
       {{AcGePoint3d(-100, 50, 0), AcGePoint3d(100, 50, 0)}},
       Acad::eInvalidInput,
       7.0},
      {"no cuts", {}, Acad::eInvalidInput, 7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LyingDimension dimension;
    // These two settings lead offsetToPoint to the lying-bar construction instead of that of a
    // row.
    RunsOf(dimension).isRow = false;
    CachesOf(dimension).firstCutViewKind = 2;
    // With the base point at the origin and the offset along Y, the offset distance is simply the
    // Y of the point where the lines meet.
    LineOf(dimension).barPoints.append(AcGePoint3d::kOrigin);
    LineOf(dimension).offsetDirection = AcGeVector3d::kYAxis;
    // A recognisable start value: the failing cases expect 7.0 again, so a refused point must
    // leave the distance as it was.
    LineOf(dimension).offsetDistance = 7.0;
    for (std::size_t i = 0; i < c.segments.size(); ++i) {
      // A point cut has no direction and is passed over for the next one. The segment at y = 50
      // has its nearest point at (60, 50); the line across it is x = 60, which never meets the
      // offset line x = 0.
      MoShBarRowDimension::RowCutInfo cut;
      cut.index = static_cast<Adesk::Int32>(i);
      cut.segmentStart = c.segments[i].first;
      cut.segmentEnd = c.segments[i].second;
      CachesOf(dimension).lyingPath.cuts.push_back(cut);
    }
    EXPECT_EQ(dimension.offsetToPoint(AcGePoint3d(60, 40, 0)), c.status);
    EXPECT_NEAR(LineOf(dimension).offsetDistance, c.distance, 1e-9);
  }
}

TEST_F(RowDimensionJigTest, OffsetFromTheFirstBarsExtents) {
  // The bars are 1000 long along their X axis; the system of the first dimensioned position
  // carries them into the view.
  const struct {
    const char* name;
    // Without a value, the first position gets a null system.
    std::optional<AcGeMatrix3d> system;
    bool changed;
    AcGeVector3d direction;
  } cases[] = {
      {"along X", AcGeMatrix3d::kIdentity, true, AcGeVector3d::kXAxis},
      {"turned a quarter", AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis), true, AcGeVector3d::kYAxis},
      {"extents of a single point", AcGeMatrix3d::scaling(0.0), false, AcGeVector3d()},
      {"no system", std::nullopt, false, AcGeVector3d()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The inner scope closes the cut again before the dimension has to read it; open for write,
      // it would refuse other readers.
      OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
      ASSERT_TRUE(cut);
      AcArray<AcGeMatrix3d*> systems;
      AcGeMatrix3d system = c.system.value_or(AcGeMatrix3d::kIdentity);
      // Without a system only position 0 is null and the others keep the identity. The dimension
      // must still stay unchanged, so it does not fall back on a later position.
      for (int i = 0; i < kBars; ++i) systems.append(i == 0 && !c.system ? nullptr : &system);
      cut->setPositionSystems(systems);
    }
    auto dimension = rowDimension({0, kBars - 1});
    // A unit vector that is neither X nor Y, so an unchanged direction cannot be mistaken for a
    // computed one.
    LineOf(*dimension).offsetDirection = AcGeVector3d(0.6, 0.8, 0.0);
    LineOf(*dimension).offsetDistance = 7.0;
    dimension->offsetFromBarExtents();
    if (c.changed) {
      AcGePoint3d low;
      AcGePoint3d high;
      ASSERT_EQ(dimension->barExtents(low, high, 0), Acad::eOk);
      // The quarter turn expects 1000 in x as well, so these corners are measured along the bar
      // and not along the view's X axis.
      EXPECT_NEAR(high.x - low.x, 1000.0, 0.01);
      EXPECT_TRUE(LineOf(*dimension).offsetDirection.isEqualTo(c.direction, AcGeTol(1e-9, 1e-9)));
      // The distance is a third of the diagonal between the corners: for a bar 1000 long, a little
      // over 333.
      EXPECT_NEAR(LineOf(*dimension).offsetDistance, low.distanceTo(high) / 3.0, 1e-9);
    } else {
      EXPECT_EQ(LineOf(*dimension).offsetDirection, AcGeVector3d(0.6, 0.8, 0.0));
      // Compared exactly, since a value that was never written has no rounding to allow for.
      EXPECT_EQ(LineOf(*dimension).offsetDistance, 7.0);
    }
  }
}

}  // namespace row_dimension_jig_test
