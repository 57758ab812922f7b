// The description jig with scripted input: the descriptions its constructors make, the
// position drag (Enter, the constraint direction, unchanged samples, the nearer leader end, the
// prompts, the text angle by the row text orientation), the side description sliding between
// its corners and the line description's line following the cursor, the keyword "MORC" with the
// dialog library missing, a stand-in dialog library and the row-description path, the angle
// drag, the layers (a line description's line layer and colours), the leader snap, the append
// and the cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbLayerTable.h"
#include "description/entities/MoShBarArcDescription.h"
#include "description/entities/MoShBarDescriptionJig.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/entities/MoShBarLineDescription.h"
#include "description/entities/MoShBarSideDescription.h"
#include "description/support/DescriptionSupport.h"
#include "description/commands/rowdescription/RowDescCreator.h"
#include "ed/input/InputQueue.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "interfaces/settings/FQDataItemingBar.h"
#include "ed/jig/JigHost.h"
#include "src/description/entities/DescriptionTestSupport.h"
#include "src/description/entities/VariantTestSupport.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"
#include "win/WinHost.h"

namespace description_jig_test {

namespace fs = std::filesystem;

// Used for the angle drag's expected values, which are in radians: a typed 30 is expected back as
// kPi / 6.
constexpr double kPi = 3.14159265358979323846;

// A bar description that counts its leader snaps.
class SnapCountingDescription : public MoShBarDescription {
 public:
  // Only counts. The base's snap is not called, so the leaders stay where the test put them and a
  // call shows up solely in `snaps`.
  void snapLeadersToBars() override { ++snaps; }
  int snaps = 0;
};

// Common ground for the jig tests: two cuts to describe, the bar drawing settings, a scripted
// input queue in place of a user, and records of the drags, prompts and message boxes to check
// afterwards. A test queues its input first and then runs the jig, which reads the queue.
class DescriptionJigTest : public description_test::DescriptionTest {
 protected:
  // The base fixture comes first, because the objects added below go into the database it
  // provides. The input queue and the records are reached through free functions and outlive a
  // test, so they are emptied here to keep one test's leftovers out of the next.
  void SetUp() override {
    DescriptionTest::SetUp();
    cadhost::ed::input::resetInput();
    cadhost::ed::jig::clearDragRecords();
    cadhost::win::clearRecordedMessageBoxes();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    view_ = addCutView(formwork);
    // Both bars share one definition and one formwork cut, and both cuts lie in the same view.
    // cut1_ and cut2_ are therefore two different objects that one description can refer to
    // together.
    const AcDbObjectId definition = addDefinition(21, 10.0);
    cut1_ = addBarCut(view_, addPlacedBar(definition, formworkCut));
    cut2_ = addBarCut(view_, addPlacedBar(definition, formworkCut));
    // A borrowed pointer to the current settings: the tests write through it and the jig then
    // reads the changed values. The text direction choice goes back to 0 before each test because
    // several tests set it to 1 or 2.
    barDraw_ = CurrentDataBarDraw();
    ASSERT_NE(barDraw_, nullptr);
    barDraw_->textDirectionChoice = 0;
  }
  // Takes back the changed application folder, the hidden modules and exports, and any unread
  // input. gtest runs this even after a failed ASSERT has ended a test early, so the tests need no
  // clean-up of their own for these. The base goes last, as it did the first set-up step.
  void TearDown() override {
    cadhost::win::setApplicationFolder({});
    cadhost::win::resetInjections();
    cadhost::ed::input::resetInput();
    DescriptionTest::TearDown();
  }

  // Adds a named layer and returns its id. Once added, the record belongs to the layer table, so
  // it is closed and not deleted; the table is closed too, because leaving it open for write would
  // block later opens.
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
  // Queues the input in the order the drags will read it. As the tests use it, "~x,y" moves the
  // cursor without picking, "x,y" picks a point, an empty line is Enter, "^C" cancels, and a word
  // such as "MORC" is a keyword.
  static void script(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  }
  // The prompts the drags showed, in order.
  static std::vector<std::wstring> prompts() {
    // The log keeps growing from run to run, so a test that compares the whole list clears it
    // before each case.
    std::vector<std::wstring> shown;
    for (const auto& record : cadhost::ed::input::promptLog()) shown.push_back(record.prompt);
    return shown;
  }
  // runDrag with the layers and colours left alone.
  static bool run(MoShBarDescriptionJig& jig, AcDbObjectId& id, bool dragAngle = false, double angle0 = 0.0,
                  double angle1 = 0.0) {
    // The five null pointers are the bubble, leader, mask, label and line layers, the first false
    // is the leader snap and the four zeros are the colours. angle0 is the text angle for text
    // direction choice 0, angle1 the one for choices 1 and 2.
    return jig.runDrag(id, nullptr, nullptr, nullptr, nullptr, nullptr, false, dragAngle, 0, 0, 0, 0, angle0, angle1);
  }
  // Counts the entities of the current space, so that a test can compare the count before and
  // after a drag. It gives -1 if the space cannot be opened, a value no real count can have.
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
    // The iterator from newIterator belongs to the caller, so it is deleted here, while the block
    // table record is still open.
    delete iterator;
    space->close();
    return count;
  }
  // Lists the texts in row order, which puts the mask rows before the label rows: mask "&I" with
  // label "&N" gives {"&I", "&N"}.
  static std::vector<std::wstring> rowTexts(const MoShDescription& description) {
    std::vector<std::wstring> texts;
    for (int i = 0; i < description.rowCount(); ++i) {
      const wchar_t* text = description.rowAt(i).text();
      // A wstring must not be built from a null pointer, so a row without text is listed as an
      // empty string.
      texts.emplace_back(text != nullptr ? text : L"");
    }
    return texts;
  }
  // An application folder that holds every module of the real one, with the stand-in dialog
  // library in place of MoShDescription.dll.
  static fs::path folderWithFakeDialogs() {
    // Read while the real folder is still in force: the callers pass this function's result to
    // setApplicationFolder, so it has finished before the switch.
    const fs::path real = cadhost::win::applicationFolder();
    const fs::path folder = rebar_test::processTempFolder("jig_fake_dialogs");
    // Links left by an earlier call would make create_symlink throw, since it does not replace an
    // existing name. remove_all deletes the links themselves and not the modules they point to.
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() == L"MoShDescription.dll") continue;
      fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
    fs::create_symlink(REBAR_FAKE_DIALOGS, folder / L"MoShDescription.dll");
    return folder;
  }

  AcDbObjectId view_;
  AcDbObjectId cut1_;
  AcDbObjectId cut2_;
  FQDataBarDraw* barDraw_ = nullptr;
};

// ---- the descriptions the constructors make ----

TEST_F(DescriptionJigTest, PlainDescriptionOfTheDescribedCuts) {
  // The second label becomes a row only when it has text: null and the empty string both leave the
  // single row "&N".
  const struct {
    const char* name;
    const wchar_t* label2;
    std::vector<std::wstring> rows;
  } cases[] = {
      {"two labels", L"&A1", {L"&N", L"&A1"}},
      {"an empty second label", L"", {L"&N"}},
      {"no second label", nullptr, {L"&N"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcDbObjectIdArray cuts;
    cuts.append(cut1_);
    cuts.append(cut2_);
    // The constructor hands its description out through this reference as well as through
    // entity(), and both must give the same object.
    MoShBarDescription* made = nullptr;
    MoShBarDescriptionJig jig(cuts, made, L"&N", c.label2, nullptr);
    // Nothing is dragged here, so the description never gets into the database and the test has to
    // delete it.
    const std::unique_ptr<MoShBarDescription> owned(made);
    ASSERT_NE(made, nullptr);
    ASSERT_EQ(made->isA(), MoShBarDescriptionPlain::desc());
    EXPECT_EQ(jig.entity(), made);
    EXPECT_EQ(rowTexts(*made), c.rows);
    // The first cut of the list becomes the main object, while the linked ids keep the whole list
    // in its order.
    EXPECT_EQ(made->mainObjectId(), cut1_);
    EXPECT_EQ(made->linkedObjectIds(), cuts);
    EXPECT_EQ(made->nodeCount(), 0);
    EXPECT_EQ(made->position(), AcGePoint3d::kOrigin);
  }
}

TEST_F(DescriptionJigTest, BarDescriptionsWithAndWithoutLeaders) {
  // A text angle, masks and labels, no leader: a bar description, or an arc description whose
  // side comes from the settings.
  for (const int orientation : {0, 1}) {
    SCOPED_TRACE(orientation);
    // Set before the jig is built, because its constructor takes the arc side from this setting:
    // choice 1 gives true, choice 0 gives false.
    barDraw_->textDirectionChoice = orientation;
    MoShBarDescriptionJig arcJig(0.5, L"&I", nullptr, L"&N", L"&A1", cut1_, nullptr, true);
    const std::unique_ptr<AcDbEntity> arc(arcJig.entity());
    const auto* arcDescription = MoShBarArcDescription::cast(arc.get());
    ASSERT_NE(arcDescription, nullptr);
    EXPECT_EQ(arcDescription->arcSide(), orientation == 1);
    EXPECT_NEAR(arcDescription->textAngle(), 0.5, 1e-12);
    // The mask row is also row 0 of the row list, so one mask and two labels make three texts in
    // all.
    EXPECT_EQ(arcDescription->maskRowCount(), 1);
    EXPECT_EQ(rowTexts(*arcDescription), (std::vector<std::wstring>{L"&I", L"&N", L"&A1"}));
    EXPECT_EQ(arcDescription->mainObjectId(), cut1_);
    EXPECT_EQ(arcDescription->nodeCount(), 0);
  }
  // With the last argument false the same constructor makes a plain bar description. isA() is
  // compared with the exact class, so an arc description would fail here, and the static_cast
  // below relies on that.
  MoShBarDescriptionJig plainJig(0.0, L"&I", L"&D", nullptr, nullptr, cut1_, nullptr, false);
  const std::unique_ptr<AcDbEntity> bar(plainJig.entity());
  EXPECT_EQ(bar->isA(), MoShBarDescription::desc());
  EXPECT_EQ(static_cast<MoShBarDescription*>(bar.get())->maskRowCount(), 2);

  // One leader from the point to the object.
  MoShBarDescriptionJig oneLeader(AcGePoint3d(3, 4, 0), L"&I", nullptr, L"&N", nullptr, cut1_, nullptr, nullptr,
                                  nullptr);
  const std::unique_ptr<MoShBarDescription> single(oneLeader.description());
  EXPECT_TRUE(single->stateFlag());
  EXPECT_EQ(single->position(), AcGePoint3d(3, 4, 0));
  ASSERT_EQ(single->leaderCount(), 1);
  EXPECT_EQ(single->leaderAt(0, 0)->pointAt(0), AcGePoint3d(3, 4, 0));
  EXPECT_EQ(single->leaderAt(0, 0)->objectId(), cut1_);

  // One leader per point, object and bar index.
  AcGePoint3dArray points;
  // The three lists are read in parallel: entry i of points, ids and indices makes leader i, and
  // all the leaders share node 0. Entry 1, for example, is (2, 2), cut2_ and 5, which is what
  // leaderAt(0, 1) must show. Entry 0 also supplies the main object and the position.
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(2, 2, 0));
  AcDbObjectIdArray ids;
  ids.append(cut1_);
  ids.append(cut2_);
  AcArray<Adesk::Int32> indices;
  indices.append(3);
  indices.append(5);
  MoShBarDescriptionJig leaders(points, L"&I", nullptr, L"&N", nullptr, ids, indices, nullptr);
  const std::unique_ptr<MoShBarDescription> several(leaders.description());
  ASSERT_EQ(several->nodeCount(), 1);
  ASSERT_EQ(several->leaderCount(), 2);
  EXPECT_EQ(several->mainObjectId(), cut1_);
  EXPECT_EQ(several->position(), AcGePoint3d(1, 1, 0));
  EXPECT_EQ(several->leaderAt(0, 1)->objectId(), cut2_);
  EXPECT_EQ(several->leaderAt(0, 1)->index(), 5);
  EXPECT_EQ(several->leaderAt(0, 1)->pointAt(0), AcGePoint3d(2, 2, 0));
}

TEST_F(DescriptionJigTest, ListsThatDoNotFitMakeNoDescription) {
  // Deliberately a non-null value that is not a description. It is never dereferenced; a null
  // afterwards proves that the constructor wrote to `made` even for an empty list.
  MoShBarDescription* made = reinterpret_cast<MoShBarDescription*>(this);
  MoShBarDescriptionJig noCuts(AcDbObjectIdArray(), made, L"&N", nullptr, nullptr);
  EXPECT_EQ(made, nullptr);

  AcGePoint3dArray points;
  points.append(AcGePoint3d(1, 1, 0));
  AcDbObjectIdArray ids;
  ids.append(cut1_);
  ids.append(cut2_);
  AcArray<Adesk::Int32> indices;
  indices.append(0);
  // One point and one index against two ids: a single differing length is enough for the
  // constructor to make nothing.
  MoShBarDescriptionJig unequal(points, L"&I", nullptr, nullptr, nullptr, ids, indices, nullptr);
  MoShBarDescriptionJig empty(AcGePoint3dArray(), L"&I", nullptr, nullptr, nullptr, AcDbObjectIdArray(),
                              AcArray<Adesk::Int32>(), nullptr);
  for (MoShBarDescriptionJig* jig : {&noCuts, &unequal, &empty}) {
    EXPECT_EQ(jig->entity(), nullptr);
    script({L"1,1"});
    // Starts as a valid id, so the null check below shows that a refused run clears it and does
    // not just leave it alone.
    AcDbObjectId id = cut1_;
    EXPECT_FALSE(run(*jig, id));
    EXPECT_TRUE(id.isNull());
    // A run that is refused may leave the scripted point unread, and it would then feed the next
    // jig.
    cadhost::ed::input::clearQueue();
  }
}

// ---- the position drag ----

TEST_F(DescriptionJigTest, EnterRepeatsThePositionDragUntilAPointIsPicked) {
  const int before = modelSpaceCount();
  // No smart pointer is needed when the drag succeeds: the description is then appended and
  // belongs to the database.
  auto* description = new MoShBarDescription();
  MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
  // Enter ends a drag without a point, so the jig starts another one: "~3,4" and Enter, "~6,1" and
  // Enter, then the pick at (5, 6). That makes three drag records but a single appended entity.
  script({L"~3,4", L"", L"~6,1", L"", L"5,6"});
  AcDbObjectId id;
  ASSERT_TRUE(run(jig, id));
  EXPECT_EQ(id, description->objectId());
  EXPECT_EQ(modelSpaceCount(), before + 1);
  OpenedObject<MoShBarDescription> appended(id, AcDb::kForRead);
  ASSERT_TRUE(appended);
  EXPECT_EQ(appended->position(), AcGePoint3d(5, 6, 0));
  EXPECT_EQ(cadhost::ed::jig::dragRecords().size(), 3u);
  for (const auto& record : cadhost::ed::jig::dragRecords()) {
    EXPECT_EQ(record.cursorType, AcEdJig::kCrosshair);
    EXPECT_EQ(record.userInputControls, 514);
  }
}

// Calls sampler() and update() directly, without runDrag, so that each sample's status can be
// seen. update() follows only a normal sample; an unchanged one leaves the description as it was.
TEST_F(DescriptionJigTest, SamplesAlongTheConstraintAndUnchangedSamples) {
  const struct {
    const char* name;
    // A non-zero direction projects the cursor onto the line through the start point, and its
    // length does not matter. For (4, 0) on (2, 2) the dot product 8 over the squared length 8 is
    // 1, which gives (2, 2). The comparison with the last point comes after the projection, so (0,
    // 7) along X becomes the origin and counts as unchanged.
    AcGeVector3d direction;
    const wchar_t* cursor;
    int status;
    AcGePoint3d bubble;
  } cases[] = {
      {"along X", AcGeVector3d(1, 0, 0), L"~5,7", AcEdJig::kNormal, AcGePoint3d(5, 0, 0)},
      {"along a diagonal", AcGeVector3d(2, 2, 0), L"~4,0", AcEdJig::kNormal, AcGePoint3d(2, 2, 0)},
      {"a zero direction keeps the cursor", AcGeVector3d(0, 0, 0), L"~5,7", AcEdJig::kNormal, AcGePoint3d(5, 7, 0)},
      {"across the direction: no change", AcGeVector3d(1, 0, 0), L"~0,7", AcEdJig::kNoChange, AcGePoint3d::kOrigin},
      {"the same point: no change", AcGeVector3d(0, 0, 0), L"~0,0", AcEdJig::kNoChange, AcGePoint3d::kOrigin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MoShBarDescriptionJig jig(AcGePoint3d::kOrigin, L"&I", nullptr, nullptr, nullptr, cut1_, nullptr, &c.direction,
                              nullptr);
    const std::unique_ptr<MoShBarDescription> description(jig.description());
    script({c.cursor});
    EXPECT_EQ(jig.sampler(), c.status);
    if (c.status == AcEdJig::kNormal) jig.update();
    EXPECT_EQ(description->position(), c.bubble);
    cadhost::ed::input::clearQueue();
  }
}

// The leader's end is chosen again at each update, by the distance from the bubble to the two
// candidates. For (4, 5) the squares are 41 to the start and 61 to (10, 0), so the start wins; for
// (12, -3) they are 153 and 13, so the second end wins.
TEST_F(DescriptionJigTest, TheLastLeaderEndsAtTheNearerOfTheTwoEnds) {
  const AcGePoint3d secondEnd(10, 0, 0);
  const struct {
    const wchar_t* bubble;
    AcGePoint3d end;
  } cases[] = {
      {L"4,5", AcGePoint3d(0, 0, 0)},
      {L"6,5", AcGePoint3d(10, 0, 0)},
      {L"5,9", AcGePoint3d(0, 0, 0)},  // on the bisector: the start point
      {L"12,-3", AcGePoint3d(10, 0, 0)},
  };
  // One jig serves all the cases, so the end has to switch back and forth between them. Each case
  // also needs a point different from the one before, or the sampler would answer kNoChange.
  MoShBarDescriptionJig jig(AcGePoint3d::kOrigin, L"&I", nullptr, nullptr, nullptr, cut1_, nullptr, nullptr,
                            &secondEnd);
  const std::unique_ptr<MoShBarDescription> description(jig.description());
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.bubble, c.bubble + std::wcslen(c.bubble)));
    script({c.bubble});
    ASSERT_EQ(jig.sampler(), AcEdJig::kNormal);
    jig.update();
    ASSERT_EQ(description->leaderCount(), 1);
    EXPECT_EQ(description->leaderAt(0, 0)->pointAt(0), c.end);
  }
}

TEST_F(DescriptionJigTest, PromptsByTheWatchedDialog) {
  bool open = true;
  bool closed = false;
  const struct {
    const char* name;
    // The jig watches the caller's flag through this pointer. False selects the closed-dialog
    // prompt; true and a null pointer both give the ordinary one.
    bool* flag;
    const wchar_t* shown;
  } cases[] = {
      {"dialog open", &open, L"\nPlace the description: "},
      {"dialog closed", &closed, L"\nDialog closed, place it: "},
      {"no dialog", nullptr, L"\nPlace the description: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole list is compared below, so the prompts of the previous case must be gone.
    cadhost::ed::input::clearPromptLog();
    AcDbObjectIdArray cuts;
    cuts.append(cut1_);
    MoShBarDescription* made = nullptr;
    MoShBarDescriptionJig jig(cuts, made, L"&N", nullptr, c.flag);
    std::unique_ptr<MoShBarDescription> owned(made);
    // A prompt with a conversion is shown as it is written.
    jig.setPrompts(L"\nPlace the description: ", L"unused %s");
    jig.setClosedDialogPrompt(L"\nDialog closed, place it: ");
    jig.setKeywordList(L"Other");
    script({L"1,1"});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id));
    // After a successful run the database owns the description. Without the release the unique_ptr
    // would delete it a second time; before this line it covers an ASSERT that leaves the test
    // early.
    owned.release();
    EXPECT_EQ(prompts(), std::vector<std::wstring>{c.shown});
  }
}

TEST_F(DescriptionJigTest, TextAngleWhilePositioningByTheRowTextOrientation) {
  const struct {
    int orientation;
    // Choice 0 takes the first angle handed to the run, 0.25; choices 1 and 2 take the second,
    // 0.75.
    double angle;
  } cases[] = {{0, 0.25}, {1, 0.75}, {2, 0.75}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    barDraw_->textDirectionChoice = c.orientation;
    auto* description = new MoShBarDescription();
    MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
    script({L"2,2"});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id, false, 0.25, 0.75));
    OpenedObject<MoShBarDescription> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    EXPECT_NEAR(appended->textAngle(), c.angle, 1e-12);
  }
}

// ---- the side and line descriptions ----

// The bubble of a side description (corners (-4, 0) and (4, 0), both leaders 2 long downward,
// radius 1) slides between its corners while it is dragged, its leader ends staying on the bar;
// its text angle is the one set before the drag, whatever the row text orientation.
TEST_F(DescriptionJigTest, SideDescriptionSlidesBetweenItsCorners) {
  const struct {
    const char* name;
    const wchar_t* cursor;
    // With corners at x = -4 and 4 and radius 1, the bubble may slide along x from -3 to 3. The
    // cursor at x = 2 is taken as it is; at 3.5 and at 5 the x stays at its old value 0 and only y
    // follows the cursor.
    AcGePoint3d bubble;
  } cases[] = {
      {"between the corners", L"2,1", AcGePoint3d(2, 1, 0)},
      {"within a radius of a corner: only along the leaders", L"3.5,1", AcGePoint3d(0, 1, 0)},
      {"past a corner: only along the leaders", L"5,0", AcGePoint3d(0, 0, 0)},
  };
  // For an ordinary bar description this choice would put the run's second angle, 0.75, in place.
  // Expecting 0.3 afterwards shows that a side description ignores both angles of the run.
  barDraw_->textDirectionChoice = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The arguments are the position, then the first corner and its leader, then the second corner
    // and its leader. The second leader is given upward as (0, 2), although its end is expected
    // below the corner, at (4, -2).
    MoShBarDescriptionJig jig(AcGePoint3d::kOrigin, AcGeVector3d(-4, 0, 0), AcGeVector3d(0, -2, 0),
                              AcGeVector3d(4, 0, 0), AcGeVector3d(0, 2, 0), L"&I", nullptr, L"&N", L"&A1", cut1_,
                              nullptr);
    auto* side = MoShBarSideDescription::cast(jig.description());
    ASSERT_NE(side, nullptr);
    std::unique_ptr<MoShBarDescription> owned(side);
    EXPECT_EQ(side->position(), AcGePoint3d::kOrigin);
    EXPECT_EQ(side->mainObjectId(), cut1_);
    EXPECT_EQ(side->maskRowCount(), 1);
    EXPECT_EQ(rowTexts(*side), (std::vector<std::wstring>{L"&I", L"&N", L"&A1"}));
    EXPECT_EQ(side->nodeCount(), 0);
    // Fixes the radius before the drag, because the limits of the sliding depend on it.
    variant_test::RoundSizes(*side, 1.0);
    jig.setTextAngle(0.3);
    script({c.cursor});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id, false, 0.25, 0.75));
    owned.release();
    OpenedObject<MoShBarSideDescription> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    variant_test::ExpectPoint(appended->position(), c.bubble);
    variant_test::ExpectPoint(appended->firstLeaderEnd(), AcGePoint3d(-4, -2, 0));
    variant_test::ExpectPoint(appended->secondLeaderEnd(), AcGePoint3d(4, -2, 0));
    EXPECT_NEAR(appended->textAngle(), 0.3, 1e-12);
  }
}

// A line description of the run from the origin along (10, 0), its line 2 above: the bubble
// placed by the description (radius 0.5: (0.5, 2.5)); the cursor moves the line through its
// distance from the run, the bubble with it, from the start point when one is given and along
// the constraint when there is one. The text angle set before the drag stays.
TEST_F(DescriptionJigTest, LineDescriptionsLineFollowsTheCursor) {
  // The bubble size has to be fixed before a jig is built, since the constructor already places
  // the bubble. Diameter 1 gives radius 0.5 and, with the line at 2, the bubble offset (0.5, 2.5).
  FQDataItemingBar* itemising = CurrentDataItemingBar();
  ASSERT_NE(itemising, nullptr);
  itemising->bubbleSizeMode = FQDataItemingBar::kFixedBubbleDiameter;
  itemising->bubbleDiameter = 1.0;
  const AcGePoint3d start(0, 5, 0);
  const AcGeVector3d up(0, 1, 0);
  const struct {
    const char* name;
    const AcGePoint3d* start;
    const AcGeVector3d* constraint;
    std::initializer_list<std::wstring> input;
    // The signed distance from the run, negative on its other side. It is measured from the run
    // even when a start point is given: the pick (3, 6) with start (0, 5) gives 6, not 1. Along
    // the constraint only the y of (7, -4) counts, giving -4.
    double distance;
    // The bubble keeps its place relative to the line, 0.5 along and 0.5 above, on either side of
    // the run: -4 gives y = -3.5 and 6 gives y = 6.5.
    AcGeVector3d bubble;
  } cases[] = {
      {"to the other side of the run", nullptr, nullptr, {L"~4,7", L"3,-4"}, -4.0, AcGeVector3d(0.5, -3.5, 0)},
      {"from the start point: an unchanged sample first", &start, nullptr, {L"~0,5", L"3,6"}, 6.0,
       AcGeVector3d(0.5, 6.5, 0)},
      {"along the constraint", &start, &up, {L"7,-4"}, -4.0, AcGeVector3d(0.5, -3.5, 0)},
  };
  barDraw_->textDirectionChoice = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::jig::clearDragRecords();
    MoShBarDescriptionJig jig(AcGePoint3d::kOrigin, AcGeVector3d(0, 2, 0), AcGeVector3d(10, 0, 0), L"&I", nullptr,
                              L"&N", nullptr, cut1_, nullptr, true, c.start, c.constraint);
    auto* line = MoShBarLineDescription::cast(jig.description());
    ASSERT_NE(line, nullptr);
    std::unique_ptr<MoShBarDescription> owned(line);
    EXPECT_EQ(line->position(), AcGePoint3d::kOrigin);
    // The run keeps its full length in the direction (10, 0), while the offset (0, 2) is split
    // into the unit vector (0, 1) and the distance 2.
    EXPECT_TRUE(line->lineDirection().isEqualTo(AcGeVector3d(10, 0, 0)));
    EXPECT_TRUE(line->offsetDirection().isEqualTo(AcGeVector3d(0, 1, 0)));
    EXPECT_DOUBLE_EQ(line->lineDistance(), 2.0);
    EXPECT_TRUE(line->bubbleOffset().isEqualTo(AcGeVector3d(0.5, 2.5, 0)));
    EXPECT_TRUE(line->showsDistance());
    EXPECT_EQ(line->mainObjectId(), cut1_);
    EXPECT_EQ(rowTexts(*line), (std::vector<std::wstring>{L"&I", L"&N"}));
    jig.setTextAngle(0.3);
    script(c.input);
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id, false, 0.25, 0.75));
    owned.release();
    OpenedObject<MoShBarLineDescription> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    // Unlike the other descriptions, the insertion point stays at the start of the run. The drag
    // changes the line distance and the bubble offset instead.
    EXPECT_EQ(appended->position(), AcGePoint3d::kOrigin);
    EXPECT_DOUBLE_EQ(appended->lineDistance(), c.distance);
    EXPECT_TRUE(appended->bubbleOffset().isEqualTo(c.bubble));
    EXPECT_NEAR(appended->textAngle(), 0.3, 1e-12);
  }
}

// runDrag gives a line description its five layers, the line layer becoming its own layer in
// place of the bubble layer, and its four colours; a null line layer leaves the bubble layer the
// entity's. A side description takes the four layers and no colours.
TEST_F(DescriptionJigTest, LineLayerAndColoursOfALineDescription) {
  const AcDbObjectId bubbleLayer = addLayer(L"BUBBLE");
  const AcDbObjectId leaderLayer = addLayer(L"LEADER");
  const AcDbObjectId maskLayer = addLayer(L"NUMBER");
  const AcDbObjectId labelLayer = addLayer(L"TEXT");
  const AcDbObjectId lineLayer = addLayer(L"LINE");
  for (const bool withLine : {true, false}) {
    SCOPED_TRACE(withLine ? "with a line layer" : "without one");
    MoShBarDescriptionJig jig(AcGePoint3d::kOrigin, AcGeVector3d(0, 2, 0), AcGeVector3d(10, 0, 0), L"&I", nullptr,
                              nullptr, nullptr, cut1_, nullptr, false, nullptr, nullptr);
    auto* line = MoShBarLineDescription::cast(jig.description());
    ASSERT_NE(line, nullptr);
    std::unique_ptr<MoShBarDescription> owned(line);
    script({L"1,3"});
    AcDbObjectId id;
    // Five different layers and four different colours, so that two swapped arguments would show
    // in the checks below.
    ASSERT_TRUE(jig.runDrag(id, &bubbleLayer, &leaderLayer, &maskLayer, &labelLayer, withLine ? &lineLayer : nullptr,
                            false, false, 1, 2, 3, 4, 0.0, 0.0));
    owned.release();
    OpenedObject<MoShBarLineDescription> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    AcDbObjectId bubble, leader, mask, label, lineOf;
    appended->layersWithLineLayer(bubble, leader, mask, label, lineOf);
    EXPECT_EQ(bubble, bubbleLayer);
    EXPECT_EQ(leader, leaderLayer);
    EXPECT_EQ(mask, maskLayer);
    EXPECT_EQ(label, labelLayer);
    EXPECT_EQ(lineOf, withLine ? lineLayer : AcDbObjectId::kNull);
    // The entity's own layer depends on the line layer: with one it is "LINE", without one it
    // falls back to "BUBBLE". The bubble layer that layersWithLineLayer reports is the same in
    // both cases.
    EXPECT_EQ(appended->layerId(), withLine ? lineLayer : bubbleLayer);
    EXPECT_EQ(appended->textColor(), 1);
    EXPECT_EQ(appended->lineColor(), 2);
    EXPECT_EQ(appended->markColor(), 3);
    EXPECT_EQ(appended->extensionColor(), 4);
  }
  MoShBarDescriptionJig sideJig(AcGePoint3d::kOrigin, AcGeVector3d(-4, 0, 0), AcGeVector3d(0, -2, 0),
                                AcGeVector3d(4, 0, 0), AcGeVector3d(0, 2, 0), L"&I", nullptr, nullptr, nullptr, cut1_,
                                nullptr);
  std::unique_ptr<MoShBarDescription> owned(sideJig.description());
  script({L"1,0"});
  AcDbObjectId id;
  // The line layer is passed here too, yet the side description must stay on the bubble layer.
  ASSERT_TRUE(sideJig.runDrag(id, &bubbleLayer, &leaderLayer, &maskLayer, &labelLayer, &lineLayer, false, false, 1, 2,
                              3, 4, 0.0, 0.0));
  owned.release();
  OpenedObject<MoShBarSideDescription> side(id, AcDb::kForRead);
  ASSERT_TRUE(side);
  EXPECT_EQ(side->layerId(), bubbleLayer);
  AcDbObjectId bubble, leader, mask, label;
  side->layers(bubble, leader, mask, label);
  EXPECT_EQ(leader, leaderLayer);
  EXPECT_EQ(label, labelLayer);
}

// ---- the keyword ----

// The keyword actions report a missing dialog library (5068) or a missing export (5024) and the
// drag goes on.
TEST_F(DescriptionJigTest, KeywordWithTheDialogLibraryMissing) {
  const struct {
    const char* name;
    const char* hiddenExport;  // null: the whole library is hidden
    // The action run for the keyword. Each one looks for its own export, so the last two cases
    // hide different names and expect the same message.
    MoShBarDescriptionJig::KeywordCallback callback;
    const wchar_t* message;
  } cases[] = {
      {"no library", nullptr, &CallOnModelessMaskButton, L"Nelze načíst modul aplikace"},
      {"no mask-button export", "OnModelessMaskButton", &CallOnModelessMaskButton,
       L"V modulu aplikace chybí požadovaná funkce"},
      {"no row-description export", "OnRowDescParams", &CallOnRowDescParams,
       L"V modulu aplikace chybí požadovaná funkce"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the previous case hid; otherwise the whole library would still be missing when
    // only an export should be.
    cadhost::win::resetInjections();
    cadhost::win::clearRecordedMessageBoxes();
    if (c.hiddenExport == nullptr) {
      cadhost::win::hideModule(L"MoShDescription.dll");
    } else {
      cadhost::win::hideExport(L"MoShDescription.dll", c.hiddenExport);
    }
    auto* description = new MoShBarDescription();
    MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
    jig.setKeywordList(L"Other");  // replaced by "MORC"
    jig.setKeywordCallback(c.callback);
    // The keyword comes in the middle of the drag. The pick at (2, 3) after it must still place
    // the description, which shows that the failed call did not end the drag.
    script({L"~1,1", L"MORC", L"2,3"});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id));
    EXPECT_EQ(description->position(), AcGePoint3d(2, 3, 0));
    // One keyword gives exactly one message box. Its text is searched for the message and not
    // compared as a whole, so it may hold more around it.
    ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
    EXPECT_NE(cadhost::win::recordedMessageBoxes().front().text.find(c.message), std::wstring::npos);
  }
}

TEST_F(DescriptionJigTest, KeywordCallsTheDialogLibraryOncePerKeyword) {
  cadhost::win::setApplicationFolder(folderWithFakeDialogs());
  // The stand-in stays loaded while the test reads its records.
  const testing_support::LoadedModule dialogs(L"MoShDescription.dll");
  ASSERT_TRUE(dialogs);
  const auto calls = dialogs.procedure<int(const char*)>("RecordedCalls");
  ASSERT_NE(calls, nullptr);
  const struct {
    const char* name;
    MoShBarDescriptionJig::KeywordCallback callback;
    int maskButtonCalls;
    int rowCalls;
  } cases[] = {
      {"the default action", nullptr, 2, 0},
      {"the row-description action", &CallOnRowDescParams, 2, 2},
      {"no action", nullptr, 2, 2},
  };
  for (int i = 0; i < 3; ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    auto* description = new MoShBarDescription();
    MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
    // The first and the third case both hold a null callback but mean different things. The first
    // leaves the jig's default action in place, while the third sets null explicitly, which turns
    // the action off.
    if (i > 0) jig.setKeywordCallback(c.callback);
    // The keyword is accepted before any cursor movement and in lower case, so each case triggers
    // it twice.
    script({L"MORC", L"~1,1", L"morc", L"4,4"});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id));
    EXPECT_EQ(calls("OnModelessMaskButton"), c.maskButtonCalls);
    EXPECT_EQ(calls("OnRowDescParams"), c.rowCalls);
  }
  EXPECT_TRUE(cadhost::win::recordedMessageBoxes().empty());
}

TEST_F(DescriptionJigTest, RowKeywordReloadsTheLabelRowsFromTheCreator) {
  cadhost::win::setApplicationFolder(folderWithFakeDialogs());
  const struct {
    const char* name;
    // The backslash divides the mask into two label rows: "&N&P\&A1 mm" gives "&N&P" and "&A1 mm".
    // Nothing after it, or no backslash at all, gives one row.
    const wchar_t* mask4;
    std::vector<std::wstring> rows;
  } cases[] = {
      {"two rows", L"&N&P\\&A1 mm", {L"&I", L"&N&P", L"&A1 mm"}},
      {"an empty second mask", L"&N&P\\", {L"&I", L"&N&P"}},
      {"one mask", L"&B", {L"&I", L"&B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    barDraw_->setMask(4, c.mask4);
    // Built after the mask is set and kept alive until the drag is over. It is not handed to the
    // jig here, so the row-description action has to reach it in another way.
    CRowDescCreator creator;
    // The old labels must disappear from the result, while the mask row "&I" stays as the first
    // row.
    MoShBarDescriptionJig jig(0.0, L"&I", nullptr, L"old 1", L"old 2", cut1_, nullptr, false);
    jig.setKeywordCallback(&CallOnRowDescParams);
    script({L"MORC", L"4,4"});
    AcDbObjectId id;
    ASSERT_TRUE(run(jig, id));
    OpenedObject<MoShBarDescription> appended(id, AcDb::kForRead);
    ASSERT_TRUE(appended);
    EXPECT_EQ(rowTexts(*appended), c.rows);
  }
}

// ---- the angle drag, the layers, the snap, the cancel ----

TEST_F(DescriptionJigTest, AngleDragAfterThePosition) {
  // The first input places the description at (5, 5) and the rest belongs to the angle drag, which
  // measures from there: (5, 10) is straight above, so the angle is kPi / 2. A typed 30 is taken
  // as degrees. Enter gives 0, whatever angle the cursor was showing.
  const struct {
    const char* name;
    std::initializer_list<std::wstring> input;
    bool appended;
    double angle;
  } cases[] = {
      {"an angle picked", {L"5,5", L"~9,6", L"5,10"}, true, kPi / 2},
      {"an angle typed", {L"5,5", L"30"}, true, kPi / 6},
      {"Enter: angle 0", {L"5,5", L"~5,9", L""}, true, 0.0},
      {"cancelled", {L"5,5", L"^C"}, false, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cadhost::ed::input::clearPromptLog();
    const int before = modelSpaceCount();
    auto* description = new MoShBarDescription();
    std::unique_ptr<MoShBarDescription> owned(description);
    MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
    script(c.input);
    AcDbObjectId id;
    // Both angles are 0.4, so the text direction choice makes no difference here, and none of the
    // expected angles could come from them.
    EXPECT_EQ(run(jig, id, true, 0.4, 0.4), c.appended);
    EXPECT_EQ(modelSpaceCount(), before + (c.appended ? 1 : 0));
    // A cancelled run leaves the description with the unique_ptr, which deletes it. An appended
    // one is released to the database.
    if (c.appended) owned.release();
    EXPECT_EQ(id.isNull(), !c.appended);
    if (c.appended) {
      EXPECT_NEAR(description->textAngle(), c.angle, 1e-9);
    }
    // The last record is the angle drag's, also when it was cancelled. It hides the cursor, where
    // the position drag shows a crosshair.
    ASSERT_EQ(cadhost::ed::jig::dragRecords().back().cursorType, AcEdJig::kInvisible);
    EXPECT_EQ(cadhost::ed::jig::dragRecords().back().userInputControls, 514);
    EXPECT_EQ(prompts().back(), L"Zadejte úhel textu:");
    cadhost::ed::jig::clearDragRecords();
  }
}

TEST_F(DescriptionJigTest, LayersAndTheLeaderSnap) {
  const AcDbObjectId layers[] = {addLayer(L"BUBBLE"), addLayer(L"LEADER"), addLayer(L"NUMBER"), addLayer(L"TEXT")};
  for (const bool snap : {false, true}) {
    SCOPED_TRACE(snap);
    auto* description = new SnapCountingDescription();
    AcDbObjectId bubbleBefore;
    AcDbObjectId leaderBefore;
    AcDbObjectId maskBefore;
    AcDbObjectId labelBefore;
    // Read before the run, because the null leader layer must leave exactly this value in place.
    // The "LEADER" layer goes in as the line layer instead, and this description must not pick it
    // up as its leader layer.
    description->layers(bubbleBefore, leaderBefore, maskBefore, labelBefore);
    MoShBarDescriptionJig jig(description, AcGePoint3d::kOrigin);
    script({L"1,1"});
    AcDbObjectId id;
    // A null layer keeps the description's.
    ASSERT_TRUE(jig.runDrag(id, &layers[0], nullptr, &layers[2], &layers[3], &layers[1], snap, false, 1, 2, 3, 4,
                            0.0, 0.0));
    AcDbObjectId bubble;
    AcDbObjectId leader;
    AcDbObjectId mask;
    AcDbObjectId label;
    description->layers(bubble, leader, mask, label);
    EXPECT_EQ(bubble, layers[0]);
    EXPECT_EQ(leader, leaderBefore);
    EXPECT_EQ(mask, layers[2]);
    EXPECT_EQ(label, layers[3]);
    // The snap flag leads to exactly one call for the whole run, and without it there is none.
    EXPECT_EQ(description->snaps, snap ? 1 : 0);
  }
}

TEST_F(DescriptionJigTest, CancelLeavesTheDescriptionToTheCaller) {
  const struct {
    const char* name;
    // A script that runs out in the middle of the drag ends it just as "^C" does.
    std::initializer_list<std::wstring> input;
  } cases[] = {
      {"Esc", {L"~1,1", L"^C"}},
      {"no input left", {L"~1,1"}},
  };
  const AcDbObjectId layer = addLayer(L"LABELS");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = modelSpaceCount();
    AcDbObjectIdArray cuts;
    cuts.append(cut1_);
    MoShBarDescription* made = nullptr;
    MoShBarDescriptionJig jig(cuts, made, L"&N", nullptr, nullptr);
    // The test stays the owner in both cases, since a cancelled run appends nothing.
    const std::unique_ptr<MoShBarDescription> owned(made);
    script(c.input);
    // A valid id to begin with, so that the null check proves the cancelled run cleared it.
    AcDbObjectId id = cut1_;
    EXPECT_FALSE(jig.runDrag(id, nullptr, nullptr, nullptr, &layer, nullptr, false, false, 0, 0, 0, 0, 0.0, 0.0));
    EXPECT_TRUE(id.isNull());
    EXPECT_EQ(modelSpaceCount(), before);
    EXPECT_TRUE(made->objectId().isNull());
    // What was set before the cancel stays.
    AcDbObjectId bubble;
    AcDbObjectId leader;
    AcDbObjectId mask;
    AcDbObjectId label;
    made->layers(bubble, leader, mask, label);
    // The layer is set before the drag begins and is not taken back, so a caller that uses the
    // description again after a cancel gets it with the new label layer.
    EXPECT_EQ(label, layer);
  }
}

}  // namespace description_jig_test
