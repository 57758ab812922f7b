// The cut-editing tests' drawing: the cut-links scene (a straight bar 1000 along X in a
// formwork cut, a cut view crossing it at x = 500, the bar's cut with a description and a
// bar-row dimension attached), the host's commands run from scripted input, and a placed bar
// that records the grip and stretch moves it is asked for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace cut_edit_test {

// One grip or stretch move that a placed bar was asked for.
struct RecordedMove {
  bool stretch = false;
  std::vector<int> indices;
  AcGeVector3d offset;
  AcGeVector3d viewDirection;  // the bar's stored view direction during the move
};

// A placed bar that records its grip and stretch moves (in the order asked) instead of
// reshaping itself.
class RecordingBar : public MoRcBarReference {
 public:
  using MoRcBarReference::MoRcBarReference;
  static std::vector<RecordedMove>& moves() {
    static std::vector<RecordedMove> recorded;
    return recorded;
  }

 protected:
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override {
    record(false, indices, offset);
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override {
    record(true, indices, offset);
    return Acad::eOk;
  }

 private:
  void record(bool stretch, const AcDbIntArray& indices, const AcGeVector3d& offset) {
    RecordedMove move;
    move.stretch = stretch;
    for (int index : indices) move.indices.push_back(index);
    move.offset = offset;
    move.viewDirection = storedViewDirection();
    moves().push_back(move);
  }
};

class CutEditTest : public cut_links_test::CutLinksTest {
 protected:
  void SetUp() override {
    CutLinksTest::SetUp();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    RecordingBar::moves().clear();
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    CutLinksTest::TearDown();
  }

  // Runs the command from the command line on the entities picked in order, then the further
  // script lines (points, values); every item must be used. `failed`: 1 for a command that
  // is to do nothing (it then counts as failed).
  static void runOn(const wchar_t* command, const std::vector<AcDbObjectId>& picked,
                    const std::vector<std::wstring>& lines, int failed = 0) {
    cadhost::ed::input::pushText(command);
    for (const AcDbObjectId& id : picked) cadhost::ed::input::pushPick(id);
    cadhost::ed::input::pushEnter();
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    const auto summary = cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(summary.failed, failed);
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
  }

  // Runs `work` on the cut opened for write.
  template <class Work>
  static void withCut(AcDbObjectId id, Work work) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    work(*cut);
  }

  static AcGeMatrix3d barMatrixOf(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->barTransform() : AcGeMatrix3d();
  }
  static AcGeMatrix3d viewMatrixOf(AcDbObjectId cut) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->viewTransform() : AcGeMatrix3d();
  }
  // The cut's view placement becomes the matrix (nothing recomputed).
  static void setViewMatrix(AcDbObjectId cut, const AcGeMatrix3d& matrix) {
    withCut(cut, [&](MoRcBarCut& opened) { BarCutTestAccess::viewMatrix(opened) = matrix; });
  }

  // The placed bar's insertion point.
  static AcGePoint3d insertionOf(AcDbObjectId bar) {
    AcGePoint3d origin = AcGePoint3d::kOrigin;
    return origin.transformBy(placementOf(bar));
  }

  // The modified notices the description (or dimension) recorded since `from`: whether each
  // came with a context, and its length.
  template <class Attached>
  static std::vector<int> contextLengths(AcDbObjectId id, size_t from = 0) {
    OpenedObject<Attached> opened(id, AcDb::kForRead);
    EXPECT_TRUE(opened);
    std::vector<int> lengths;
    if (!opened) return lengths;
    const auto& notices = rebar_test::RecordedNotices(*opened);
    for (size_t i = from; i < notices.size(); ++i) {
      if (notices[i].kind != LinkNotice::kModified) continue;
      lengths.push_back(notices[i].withContext ? notices[i].contextLength : -1);
    }
    return lengths;
  }
  template <class Attached>
  static size_t noticeCount(AcDbObjectId id) {
    OpenedObject<Attached> opened(id, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? rebar_test::RecordedNotices(*opened).size() : 0;
  }

  // A recording bar of the definition at the origin, owned and listed by the formwork cut.
  AcDbObjectId addRecordingBar(AcDbObjectId definition, AcDbObjectId formworkCut) {
    const AcDbObjectId bar = appendToModelSpace(new RecordingBar(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                                 AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                                 formworkCut, definition, nullptr, 1.0));
    return bar;
  }
};

}  // namespace cut_edit_test
