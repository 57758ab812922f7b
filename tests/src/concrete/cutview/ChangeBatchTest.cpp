// The change batch of a drawing: erased bar cuts followed to their placed bars, their other
// cuts, their descriptions, bar-row dimensions and views; an empty batch; the count of
// "MORCINSERTBARSTOPLANE"; the export of the cut-view application; and the batch filled and
// processed by MoRcCutView.arx around a real ERASE.
//
// The change batch of a document (ErasureSet, beginCommand, endCommand, refreshDescriptions,
// processChanges) and UngetObjectDocData (76 while MoRcCutView.arx or its export is missing). Labels are reached
// through common/base/CutAnnotation.h (refreshFromLabelled, labelledObjectIds) and BarRowDimensionLinks::cutIds,
// opened by their annotation kind through the cache. Filled and run by modules/companions/MoRcCutViewBatch.cpp.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>
#include <string>

#include "common/base/LinkNotices.h"
#include "concrete/cutview/CutViewDocData.h"
#include "db/DbChangeListener.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/parts/MoShRefLine.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "interfaces/CutViewBatchProcedures.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"
#include "support/CutViewNoticeProbe.h"
#include "support/RecordingDescription.h"

namespace change_batch_test {

using cut_view_planes::CutViewPlanes;
using cut_view_planes::WithView;

// Counts the opens asked while it is installed.
class CountingRecorder : public cadhost::db::OpenRecorder {
 public:
  // The id is ignored, so opening the same object twice counts twice; a count of 0 therefore means
  // that no object was opened at all.
  void opened(AcDbObjectId) override { ++count; }
  int count = 0;
};

// Fixture around one bar with two cuts, one in each view. Its helpers hang labels on cuts, erase a
// cut and record it in a batch, and count the erase notices that labels and views received. Tests
// that call processChanges themselves use a local CutViewDocData, so they decide exactly what it
// holds.
class ChangeBatch : public CutViewPlanes {
 protected:
  // Two views of one formwork, at x = 500 and x = 300 (depth 20), and one straight bar along X
  // that both cut.
  void SetUp() override {
    CutViewPlanes::SetUp();
    formwork_ = addFormwork();
    sectionA_ = addSection(formwork_, 500.0);
    sectionB_ = addSection(formwork_, 300.0);
    // The bar is placed before the views are made, and with sectionA_ alone; cutB_ comes from the
    // second view's plane crossing the same bar at x = 300.
    bar_ = addBarAt(newDefinition(), sectionA_, AcGePoint3d(0, 10, 10));
    viewA_ = viewAt(500.0);
    viewB_ = viewAt(300.0);
    cutA_ = cutOf(viewA_);
    cutB_ = cutOf(viewB_);
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use both cut
    // ids without checking them again.
    ASSERT_TRUE(cutA_.isValid() && cutB_.isValid()) << "both views cut the bar";
  }

  AcDbObjectId viewAt(double x) {
    const AcDbObjectId view = addCutView(formwork_);
    WithView(view, [&](MoRcCutView& v) { return v.setCutPlane(planeAcrossX(x), alongX(20.0), /*keepOrder=*/true); });
    return view;
  }
  // Taking the first cut is enough because only one bar crosses each view here. A view without
  // cuts gives a null id, which the assertion in SetUp catches.
  AcDbObjectId cutOf(AcDbObjectId view) {
    const AcDbObjectIdArray cuts = cutsOfView(view);
    return cuts.isEmpty() ? AcDbObjectId() : cuts[0];
  }

  // A recording description with one leader to each cut, registered with them.
  AcDbObjectId describe(std::initializer_list<AcDbObjectId> cuts) {
    // The leaders are added while the description is still outside the database. Registration
    // waits until it has been appended, because only then does it have an object id that the cuts
    // can refer to.
    auto* made = new rebar_test::RecordingDescription();
    for (const AcDbObjectId& cut : cuts) {
      // The leader's geometry plays no part in these tests, so one point at the origin will do;
      // the object id set on it is what ties the description to the cut.
      auto leader = std::make_unique<MoShRefLine>();
      EXPECT_EQ(leader->appendPoint(AcGePoint3d::kOrigin), Acad::eOk);
      leader->setObjectId(cut);
      EXPECT_TRUE(made->addLeader(std::move(leader)));
    }
    const AcDbObjectId description = appendToModelSpace(made);
    OpenedObject<MoShBarDescription> opened(description, AcDb::kForWrite);
    EXPECT_EQ(opened->registerWithObjects(), Acad::eOk);
    return description;
  }
  // A bar-row dimension measuring the cut.
  AcDbObjectId dimension(AcDbObjectId cut) {
    // Same order as in describe: the cut ids are set first, the dimension is appended to get its
    // own id, and only then is it attached to the cuts.
    auto* made = new rebar_test::RecordingDimension();
    AcDbObjectIdArray cuts;
    cuts.append(cut);
    made->setCutIds(cuts);
    const AcDbObjectId id = appendToModelSpace(made);
    OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
    opened->attachToCuts();
    return id;
  }

  // The cut erased as a command would, and the batch told.
  void eraseCut(CutViewDocData& batch, AcDbObjectId cut, const wchar_t* command) {
    {
      // The inner scope closes the cut before the batch hears of it, so processing does not meet
      // an object still open for write. If an assertion fails here, only this helper returns, and
      // the batch is left without the element.
      OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
      ASSERT_TRUE(opened);
      ASSERT_EQ(opened->erase(), Acad::eOk);
    }
    ErasedElement element(cut);
    element.setCommandName(command);
    batch.erasures.recordElement(element);
  }

  // The erase notices a label received about the element.
  template <class Label>
  static int erasedNotices(AcDbObjectId label, AcDbObjectId element) {
    // Opened even when erased, so the notices of a label that went away can still be read. A label
    // that cannot be opened counts as 0.
    OpenedObject<Label> opened(label, AcDb::kForRead, /*openErased=*/true);
    int count = 0;
    if (opened) {
      for (const LinkNotice& notice : rebar_test::RecordedNotices(*opened)) {
        // All three conditions must hold: a notice of kind kErased whose erasing flag is unset, or
        // one sent by another element, adds nothing.
        count += notice.kind == LinkNotice::kErased && notice.sender == element && notice.erasing ? 1 : 0;
      }
    }
    return count;
  }
  static int viewErasedNotices(AcDbObjectId view, AcDbObjectId element) {
    // The view must not be erased, since it is opened without asking for erased objects. Its
    // notices come from the probe by object id, not from the opened view as with labels.
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    int count = 0;
    for (const concrete_test::CutViewNotice& notice : concrete_test::CutViewNotices(opened->objectId())) {
      const bool erasing = notice.kind == concrete_test::CutViewNotice::kErased && notice.erasing;
      count += erasing && notice.sender == element ? 1 : 0;
    }
    return count;
  }

  // cutA_ belongs to viewA_ at x = 500 and cutB_ to viewB_ at x = 300; both are cuts of bar_,
  // which is the path a batch takes from one to the other.
  AcDbObjectId formwork_, sectionA_, sectionB_, viewA_, viewB_, bar_, cutA_, cutB_;
};

// Each case erases only cutA_ and then looks at the bar, at the cut's own view, and at the labels
// and view of cutB_, which show whether the batch went on through the bar.
TEST_F(ChangeBatch, AnErasedCutIsFollowedToItsBarAsItsCommandAndViewSay) {
  struct Case {
    const char* label;
    const wchar_t* command;
    bool viewTakesPart;  // the cut's view is among the views that change themselves
    bool barErased;      // the placed bar goes, and with it its other cut
    int viewTold;        // notices the batch adds for the cut's own view
  };
  // In the first case ERASE with no view taking part erases bar_, so cutB_'s labels hear once. In
  // the last, the same command with viewA_ listed keeps bar_, adds 0 notices to viewA_ and leaves
  // cutB_'s labels at 0.
  const Case cases[] = {
      {"ERASE of a cut: its bar goes, its other cut counts as erased", L"ERASE", false, true, 1},
      {"a cut erased by a re-cut (no command name): the bar is only told", nullptr, false, false, 1},
      {"another command: the bar is only told", L"MOVE", false, false, 1},
      {"ERASE of a cut whose view takes part: the bar is told, the view is not", L"ERASE", true, false, 0},
  };
  bool first = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (!first) {
      // GoogleTest has already set up the first case and will tear down the last one. The cases
      // between need a fresh drawing, because an earlier case may have erased the bar; the old
      // batch has gone out of scope by then.
      TearDown();
      SetUp();
    }
    first = false;
    // Both labels hang on cutB_, not on the cut being erased, so a notice about cutB_ shows that
    // the batch reached it by way of the bar.
    const AcDbObjectId description = describe({cutB_});
    const AcDbObjectId measuring = dimension(cutB_);
    CutViewDocData batch;
    eraseCut(batch, cutA_, c.command);
    if (c.viewTakesPart) batch.erasures.addViewId(viewA_);
    // Erasing the cut may itself have told the view already, so the count is taken before
    // processing and only the difference is compared.
    const int viewNoticesBefore = viewErasedNotices(viewA_, cutA_);

    batch.processChanges();

    EXPECT_EQ(isErased(bar_), c.barErased);
    EXPECT_EQ(viewErasedNotices(viewA_, cutA_) - viewNoticesBefore, c.viewTold);
    // The other cut of a bar that went is treated as erased: its labels and view are told.
    const int otherTold = c.barErased ? 1 : 0;
    EXPECT_EQ(erasedNotices<MoShBarDescription>(description, cutB_), otherTold);
    EXPECT_EQ(erasedNotices<MoShBarRowDimension>(measuring, cutB_), otherTold);
    // A lower bound, unlike the exact label counts above, so further notices to this view are
    // accepted. When the bar stays, otherTold is 0 and the line asks for nothing.
    EXPECT_GE(viewErasedNotices(viewB_, cutB_), otherTold);
    // Processing must use up the recorded elements and close what it opened, both in the batch's
    // own cache and in the database; otherwise a later run would repeat the work or find objects
    // still open.
    EXPECT_TRUE(batch.erasures.erasedElements.empty());
    EXPECT_EQ(batch.openCache.openCount(), 0);
    EXPECT_TRUE(cadhost::db::openObjects(db_.get()).isEmpty());
  }
}

TEST_F(ChangeBatch, ADescriptionOnTwoErasedCutsHearsOfEachOnce) {
  const AcDbObjectId description = describe({cutA_, cutB_});
  CutViewDocData batch;
  // With no command name the bar is only told and stays, so the notices counted below come from
  // the two recorded cuts and not from following an erased bar.
  eraseCut(batch, cutA_, nullptr);
  eraseCut(batch, cutB_, nullptr);
  const int before = erasedNotices<MoShBarDescription>(description, cutA_) +
                     erasedNotices<MoShBarDescription>(description, cutB_);

  // The sum over both cuts must grow by exactly 2: one notice for cutA_ and one for cutB_,
  // although the same description is reached twice.
  batch.processChanges();

  EXPECT_EQ(erasedNotices<MoShBarDescription>(description, cutA_) +
                erasedNotices<MoShBarDescription>(description, cutB_) - before,
            2);
}

TEST_F(ChangeBatch, AnEmptyBatchOpensNothingAndLeavesItsCounters) {
  CutViewDocData batch;
  // Set to a value other than zero so that a reset by either call would show.
  batch.insertBarsDepth = 2;
  CountingRecorder recorder;
  {
    // Recording lasts only for this scope, so opens made by the fixture or during teardown are not
    // counted.
    const cadhost::db::OpenRecording recording(&recorder);
    batch.processChanges();
    batch.refreshDescriptions();
  }
  EXPECT_EQ(recorder.count, 0);
  EXPECT_EQ(batch.suspendCount, 0);
  EXPECT_EQ(batch.insertBarsDepth, 2);
}

TEST_F(ChangeBatch, InsertingBarsCountsItsStartsAndItsEndClosesTheTouchedBars) {
  CutViewDocData batch;
  // The depth follows the named command only: two starts give 2, MOVE and a null name leave it at
  // 2, and one end takes it straight to 0 rather than to 1.
  batch.beginCommand(CutViewDocData::kInsertBarsCommand);
  // The list is filled by hand so that the second start has something to forget.
  batch.touchedBarReferenceIds.append(bar_);
  batch.beginCommand(CutViewDocData::kInsertBarsCommand);
  EXPECT_EQ(batch.insertBarsDepth, 2);
  EXPECT_TRUE(batch.touchedBarReferenceIds.isEmpty()) << "a start forgets the touched bars";
  batch.beginCommand(L"MOVE");
  batch.beginCommand(nullptr);
  EXPECT_EQ(batch.insertBarsDepth, 2);

  batch.touchedBarReferenceIds.append(bar_);
  batch.endCommand(L"MOVE");
  EXPECT_EQ(batch.insertBarsDepth, 2) << "another command's end changes nothing";
  batch.endCommand(CutViewDocData::kInsertBarsCommand);
  EXPECT_EQ(batch.insertBarsDepth, 0);
  EXPECT_TRUE(batch.touchedBarReferenceIds.isEmpty());
  EXPECT_EQ(batch.suspendCount, 0);
  EXPECT_FALSE(isOpen(bar_));
}

// The add functions give the new index, or -1 for a null or already listed id. The notice
// functions and recordElement give the index of the entry whether it is new or not, and the notice
// functions give -1 for a null target.
TEST_F(ChangeBatch, TheErasureSetListsEachIdAndEachNoticeTargetOnce) {
  ErasureSet set;
  EXPECT_EQ(set.addViewId(AcDbObjectId()), -1);
  EXPECT_EQ(set.addViewId(viewA_), 0);
  EXPECT_EQ(set.addViewId(viewA_), -1);
  EXPECT_EQ(set.addBarReferenceToErase(bar_), 0);
  EXPECT_EQ(set.addBarReferenceToErase(bar_), -1);
  EXPECT_EQ(set.noticeForAnnotation(AcDbObjectId(), cutA_, 1), -1);
  EXPECT_EQ(set.noticeForAnnotation(viewB_, cutA_, 1), 0);
  EXPECT_EQ(set.noticeForAnnotation(viewB_, cutB_, 0), 0);
  // cutA_ was listed first with flag 1. This call overwrites the flag in place, so viewB_ still
  // has one entry with two elements, cutA_ at position 0.
  EXPECT_EQ(set.noticeForAnnotation(viewB_, cutA_, 0), 0);
  ASSERT_EQ(set.annotationNotices.size(), 1u);
  EXPECT_EQ(set.annotationNotices[0].elementIds.length(), 2);
  EXPECT_EQ(set.annotationNotices[0].erasedFlags[0], 0) << "the last flag kept";
  ErasedElement erased(cutA_);
  EXPECT_EQ(set.recordElement(erased), 0);
  erased.erased = 0;
  EXPECT_EQ(set.recordElement(erased), 0);
  EXPECT_EQ(set.erasedElements[0].erased, 0);
  set.noticeForCutView(viewA_, cutA_, 1);
  const ErasureSet copy(set);
  EXPECT_TRUE(copy.viewNotices.empty()) << "a copy leaves the view notices";
  EXPECT_EQ(copy.annotationNotices.size(), 1u);
}

// The set's lists are looked up through indexes: random sequences of its operations over a few
// ids (null among them) answer what walks of the lists answer, and leave the same lists.
TEST_F(ChangeBatch, TheErasureSetsIndexesAnswerAsWalksOfItsLists) {
  // Six ids over 3000 steps make repeats frequent, so the paths for duplicates and flag updates
  // are taken as well as those for new entries.
  const AcDbObjectId ids[] = {AcDbObjectId(), cutA_, cutB_, viewA_, viewB_, bar_};
  // The plain model's lookup: the index of the first match, or -1. Everything the set answers
  // through its indexes is compared with this.
  const auto walk = [](const auto& list, auto same) -> int {
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (same(list[i])) return static_cast<int>(i);
    }
    return -1;
  };
  // The lists as walks keep them: ids once, elements and notices by id with their last flags.
  struct Notice {
    AcDbObjectId target;
    std::vector<std::pair<AcDbObjectId, int>> elements;
  };
  std::vector<AcDbObjectId> views, bars, descriptions;
  std::vector<std::pair<AcDbObjectId, int>> elements;
  // Slot 0 models the annotation notices, slot 1 the bar-reference notices and slot 2 the cut-view
  // notices.
  std::vector<Notice> notices[3];
  const auto appendOnce = [&](std::vector<AcDbObjectId>& list, AcDbObjectId id) {
    if (!id.isValid() || walk(list, [&](AcDbObjectId listed) { return listed == id; }) >= 0) return -1;
    list.push_back(id);
    return static_cast<int>(list.size()) - 1;
  };
  // A null target is refused, but a null element still creates the target's entry, just with no
  // element in it. A known element keeps its position and only its flag changes.
  const auto noticeFor = [&](std::vector<Notice>& list, AcDbObjectId target, AcDbObjectId element, int flag) {
    if (!target.isValid()) return -1;
    int at = walk(list, [&](const Notice& n) { return n.target == target; });
    if (at < 0) {
      list.push_back({target, {}});
      at = static_cast<int>(list.size()) - 1;
    }
    auto& listed = list[static_cast<std::size_t>(at)].elements;
    if (element.isValid()) {
      const int e = walk(listed, [&](const auto& entry) { return entry.first == element; });
      if (e >= 0) {
        listed[static_cast<std::size_t>(e)].second = flag;
      } else {
        listed.emplace_back(element, flag);
      }
    }
    return at;
  };
  ErasureSet set;
  // The fixed seed repeats the same sequence on every run, so a failing step number can be
  // reproduced. The modulo in pick keeps this true across standard libraries, whose distributions
  // may differ.
  std::mt19937 random(65);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 3000; ++step) {
    SCOPED_TRACE(step);
    const AcDbObjectId id = ids[pick(6)], other = ids[pick(6)];
    const int flag = pick(2);
    switch (pick(9)) {
      case 0: EXPECT_EQ(set.addViewId(id), appendOnce(views, id)); break;
      case 1: EXPECT_EQ(set.addBarReferenceToErase(id), appendOnce(bars, id)); break;
      case 2: {
        AcDbObjectIdArray both;
        both.append(id);
        both.append(other);
        // The two ids may be equal or null, so one call can add two, one or no descriptions. No
        // result is compared here; the lists are compared at the end.
        set.addDescriptionIds(both);
        appendOnce(descriptions, id);
        appendOnce(descriptions, other);
        break;
      }
      case 3: {
        // Unlike the add functions, recordElement takes a null id too, so the model has no
        // validity check in this case.
        ErasedElement element(id);
        element.erased = flag;
        int at = walk(elements, [&](const auto& entry) { return entry.first == id; });
        if (at >= 0) {
          elements[static_cast<std::size_t>(at)].second = flag;
        } else {
          elements.emplace_back(id, flag);
          at = static_cast<int>(elements.size()) - 1;
        }
        EXPECT_EQ(set.recordElement(element), at);
        break;
      }
      case 4: EXPECT_EQ(set.noticeForAnnotation(id, other, flag), noticeFor(notices[0], id, other, flag)); break;
      case 5: EXPECT_EQ(set.noticeForBarReference(id, other, flag), noticeFor(notices[1], id, other, flag)); break;
      case 6: EXPECT_EQ(set.noticeForCutView(id, other, flag), noticeFor(notices[2], id, other, flag)); break;
      case 7: {
        const ErasedElement* entry = set.entryOf(id);
        const int at = walk(elements, [&](const auto& e) { return e.first == id; });
        // entryOf points into erasedElements, so subtracting the start of the vector gives the
        // index to compare with the walk; a null pointer counts as -1.
        EXPECT_EQ(entry == nullptr ? -1 : static_cast<int>(entry - set.erasedElements.data()), at);
        break;
      }
      default:
        // Value 8 lands here, and one time in ten it clears, so about once in 90 steps. That
        // leaves the lists time to grow, yet checks some thirty times that the indexes are emptied
        // along with them.
        if (pick(10) != 0) break;
        set.clear();
        views.clear();
        bars.clear();
        descriptions.clear();
        elements.clear();
        for (auto& list : notices) list.clear();
        break;
    }
  }
  // What remains is what was added since the last clear; comparing the contents also checks the
  // order, which the returned indexes alone do not fully show.
  EXPECT_EQ(std::vector<AcDbObjectId>(set.viewIds.begin(), set.viewIds.end()), views);
  EXPECT_EQ(std::vector<AcDbObjectId>(set.descriptionIds.begin(), set.descriptionIds.end()), descriptions);
  ASSERT_EQ(set.erasedElements.size(), elements.size());
  for (std::size_t i = 0; i < elements.size(); ++i) {
    EXPECT_EQ(set.erasedElements[i].elementId, elements[i].first);
    EXPECT_EQ(set.erasedElements[i].erased, elements[i].second);
  }
  ASSERT_EQ(set.annotationNotices.size(), notices[0].size());
  for (std::size_t i = 0; i < notices[0].size(); ++i) {
    const EraseNotice& notice = set.annotationNotices[i];
    ASSERT_EQ(notice.elementIds.length(), static_cast<int>(notices[0][i].elements.size()));
    for (int e = 0; e < notice.elementIds.length(); ++e) {
      EXPECT_EQ(notice.elementIds[e], notices[0][i].elements[static_cast<std::size_t>(e)].first);
      EXPECT_EQ(notice.erasedFlags[e], notices[0][i].elements[static_cast<std::size_t>(e)].second);
    }
  }
}

TEST_F(ChangeBatch, TheSystemReachesTheApplicationsExportOnlyWhileItIsThere) {
  using GetCalls = int (*)(void**, std::intptr_t*, int);
  using Reset = void (*)();
  // GetModuleHandleW finds a module that is already loaded and neither loads it nor adds a
  // reference, so the application must be in the process before this test runs.
  const HMODULE module = GetModuleHandleW(cut_view_module::kFileName);
  ASSERT_NE(module, nullptr);
  const auto calls = reinterpret_cast<GetCalls>(GetProcAddress(module, "StandInUngetObjectDocDataCalls"));
  const auto reset = reinterpret_cast<Reset>(GetProcAddress(module, "StandInResetUngetObjectDocData"));
  ASSERT_TRUE(calls != nullptr && reset != nullptr);
  // Calls recorded by earlier tests would spoil the counts below, so the record is emptied first,
  // and again at the end for the tests that follow.
  reset();
  int marker = 0;
  EXPECT_EQ(UngetObjectDocData(&marker, 42), 0);
  void* data[2] = {};
  std::intptr_t values[2] = {};
  ASSERT_EQ(calls(data, values, 2), 1);
  EXPECT_EQ(data[0], &marker);
  EXPECT_EQ(values[0], 42);

  cadhost::win::hideExport(cut_view_module::kFileName, cut_view_module::kUngetObjectDocDataName);
  // An EXPECT rather than an ASSERT, so that even on failure the test goes on to the next line and
  // makes the export visible again.
  EXPECT_EQ(UngetObjectDocData(&marker, 7), kNoCutViewModule);
  cadhost::win::unhideExport(cut_view_module::kFileName, cut_view_module::kUngetObjectDocDataName);
  // The count is still 1 from the call with 42; the one with 7 never arrived. Null buffers with a
  // capacity of 0 ask for the count alone.
  EXPECT_EQ(calls(nullptr, nullptr, 0), 1) << "a hidden export is not called";
  reset();
}

// MoRcCutView.arx fills the batch while ERASE runs and processes it when ERASE ends.
TEST_F(ChangeBatch, TheApplicationFollowsARealEraseToTheBarAndItsOtherCut) {
  const AcDbObjectId description = describe({cutB_});
  // The queued lines answer the prompts in order: the command, the cut picked by its handle, and
  // an empty line that ends the selection. Nothing runs until runCommandLine takes them.
  cadhost::ed::input::pushScriptLine(L"ERASE");
  cadhost::ed::input::pushScriptLine(L"#" + std::wstring(cutA_.handle().text()));
  cadhost::ed::input::pushScriptLine(L"");
  EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);

  EXPECT_TRUE(isErased(cutA_));
  EXPECT_TRUE(isErased(bar_)) << "the bar of a cut the user erased goes with it";
  EXPECT_EQ(erasedNotices<MoShBarDescription>(description, cutB_), 1);
  EXPECT_TRUE(cadhost::db::openObjects(db_.get()).isEmpty());
}

// A cut copied alone (COPY) gets a copy of its bar, which lists it, and its view lists the copy:
// erasing the copy, which takes its bar, leaves the source's bar and its cuts; U brings the copy
// and its bar back.
TEST_F(ChangeBatch, ACutCopiedAloneGetsABarOfItsOwnWhichErasingTheCopyTakes) {
  // Queues every line before running, and returns how many commands failed, so 0 means that all
  // went through.
  const auto run = [](std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    return cadhost::ed::commands::runCommandLine().failed;
  };
  const std::wstring cutA = L"#" + std::wstring(cutA_.handle().text());
  // The two points move the copy by 200 along Y, and the last empty line ends COPY instead of
  // placing another copy.
  ASSERT_EQ(run({L"COPY", cutA, L"", L"0,0", L"0,200", L""}), 0);
  AcDbObjectId copy;
  // viewA_ had one cut before COPY, so an id other than cutA_ is the copy. If there is none, copy
  // stays null and the assertion below stops the test.
  for (const AcDbObjectId& id : cutsOfView(viewA_)) {
    if (id != cutA_) copy = id;
  }
  ASSERT_TRUE(copy.isValid()) << "the view lists the copy";
  AcDbObjectId copiedBar;
  {
    OpenedObject<MoRcBarCut> opened(copy, AcDb::kForRead);
    ASSERT_TRUE(opened);
    copiedBar = opened->barReferenceId();
  }
  ASSERT_TRUE(copiedBar.isValid());
  EXPECT_NE(copiedBar, bar_) << "a bar of its own";
  {
    OpenedObject<MoRcBarReference> opened(copiedBar, AcDb::kForRead);
    ASSERT_TRUE(opened);
    ASSERT_NE(opened->cutIds(), nullptr);
    EXPECT_TRUE(opened->cutIds()->contains(copy));
  }
  {
    OpenedObject<MoRcBarReference> opened(bar_, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_FALSE(opened->cutIds()->contains(copy)) << "the source's bar lists only its own cuts";
  }

  ASSERT_EQ(run({L"ERASE", L"#" + std::wstring(copy.handle().text()), L""}), 0);
  EXPECT_TRUE(isErased(copy));
  EXPECT_TRUE(isErased(copiedBar)) << "the copy's bar goes with it";
  for (const AcDbObjectId& id : {bar_, cutA_, cutB_}) EXPECT_FALSE(isErased(id)) << "the source stays";

  // A single U must restore both objects, so the bar's erasure has to belong to the same undo step
  // as the ERASE that caused it.
  ASSERT_EQ(run({L"U"}), 0);
  EXPECT_FALSE(isErased(copy));
  EXPECT_FALSE(isErased(copiedBar));
  EXPECT_TRUE(cadhost::db::openObjects(db_.get()).isEmpty());
}

}  // namespace change_batch_test
