// What the host guarantees an entity while grip editing (GRIP_STRETCH) and stretching
// (STRETCH): the points are asked of the resident entities opened for read; every drag sample
// moves a fresh copy without an id, database or owner by the total offset and draws it as a
// drag frame, also when a script gives the final point alone; the end moves each resident
// entity once, opened for write, in selection order, with the same indices; a refused move is
// recorded and ends nothing; Esc before the end changes nothing; U takes the edit back; no
// object stays open, also when an entity closes and reopens itself inside its move.
#include <memory>
#include <string>
#include <vector>

#include "GripRecorder.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/jig/JigHost.h"
#include "host/ed/input/InputTestSupport.h"

namespace grip_stretch_guarantees_test {

using cadhost::ed::commands::runCommandLine;
using cadhost::ed::commands::stretchOutcomes;
using grip_recording::GripCall;
using grip_recording::gripCallsOf;
using grip_recording::GripRecorder;

class GripStretchTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    GripRecorder::registerClass();
    GripRecorder::reset();
  }
  void TearDown() override {
    GripRecorder::reset();
    InputTest::TearDown();
  }

  AcDbObjectId addRecorder(double y) {
    return add(new GripRecorder(AcGePoint3d(0, y, 0), AcGePoint3d(10, y, 0)));
  }

  cadhost::ed::commands::CommandLineSummary run(const std::vector<std::wstring>& lines,
                                                const std::vector<AcDbObjectId>& ids = {}) {
    for (const std::wstring& line : lines) script({line}, ids);
    const auto summary = runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    return summary;
  }

  AcGePoint3d endOf(AcDbObjectId id) { return lineEnd(id); }

  // A new empty drawing for the next case of a table, so that no crossing window finds the
  // entities of the cases before.
  void freshDrawing() {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
    cadhost::ed::resetScriptsAndRecords();
    auto next = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(next.get());
    db_ = std::move(next);
  }
};

AcDbIntArray indicesOf(std::initializer_list<int> values) {
  AcDbIntArray array;
  for (int v : values) array.append(v);
  return array;
}

AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

// The scripts of the tables: a grip edit of the end grip and a stretch of the end point, with
// drag samples or with the final point alone.
const std::vector<std::wstring> kGripWithSamples = {L"GRIP_STRETCH", L"#{0}", L"10.01,0", L"~12,0", L"~13,0", L"15,3"};
const std::vector<std::wstring> kGripFinalOnly = {L"GRIP_STRETCH", L"#{0}", L"10.01,0", L"15,3"};
const std::vector<std::wstring> kStretchWithSample = {L"STRETCH", L"C", L"9,-1", L"11,1", L"", L"0,0", L"~1,1", L"2,2"};
const std::vector<std::wstring> kStretchFinalOnly = {L"STRETCH", L"C", L"9,-1", L"11,1", L"", L"0,0", L"2,2"};

TEST_F(GripStretchTest, EverySampleMovesAFreshCopyAndTheEndMovesTheEntityOnce) {
  struct Case {
    const char* label;
    std::vector<std::wstring> script;
    bool throughGrips;  // getStretchPoints answers eNotApplicable
    const wchar_t* command;
    std::string move;  // "grip" or "stretch"
    AcDbIntArray indices;
    std::vector<AcGeVector3d> samples;
    AcGeVector3d total;
  };
  const Case cases[] = {
      {"grip edit with two samples", kGripWithSamples, false, L"GRIP_STRETCH", "grip", indicesOf({2}),
       {AcGeVector3d(2, 0, 0), AcGeVector3d(3, 0, 0)}, AcGeVector3d(5, 3, 0)},
      {"grip edit, the final point alone", kGripFinalOnly, false, L"GRIP_STRETCH", "grip", indicesOf({2}),
       {AcGeVector3d(5, 3, 0)}, AcGeVector3d(5, 3, 0)},
      {"stretch with a sample", kStretchWithSample, false, L"STRETCH", "stretch", indicesOf({1}),
       {AcGeVector3d(1, 1, 0)}, AcGeVector3d(2, 2, 0)},
      {"stretch, the final point alone", kStretchFinalOnly, false, L"STRETCH", "stretch", indicesOf({1}),
       {AcGeVector3d(2, 2, 0)}, AcGeVector3d(2, 2, 0)},
      {"stretch through the grips", kStretchWithSample, true, L"STRETCH", "grip", indicesOf({2}),
       {AcGeVector3d(1, 1, 0)}, AcGeVector3d(2, 2, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GripRecorder::reset();
    freshDrawing();
    cadhost::ed::jig::clearDragRecords();
    cadhost::ed::commands::clearStretchOutcomes();
    GripRecorder::stretchThroughGrips() = c.throughGrips;
    const AcDbObjectId line = addRecorder(0);
    EXPECT_EQ(run(c.script, {line}).failed, 0);

    // The points are asked of the resident entity, opened for read.
    for (const char* asked : {"grips", "stretchPoints"}) {
      EXPECT_TRUE(gripCallsOf(asked, false).empty()) << asked << " asked of a copy";
      for (const GripCall& call : gripCallsOf(asked, true)) EXPECT_FALSE(call.writeEnabled) << asked;
    }

    // Each sample: a fresh copy (the resident's end point, no id, database or owner) moved by
    // the offset from the base point, drawn as a drag frame, then deleted.
    std::vector<GripCall> onCopies;
    for (const GripCall& call : GripRecorder::calls()) {
      if (call.id.isNull()) onCopies.push_back(call);
    }
    ASSERT_EQ(onCopies.size(), 3 * c.samples.size());
    for (size_t i = 0; i < c.samples.size(); ++i) {
      const GripCall& moved = onCopies[3 * i];
      const GripCall& drawn = onCopies[3 * i + 1];
      const GripCall& deleted = onCopies[3 * i + 2];
      EXPECT_EQ(deleted.operation, "deleted");
      EXPECT_EQ(deleted.object, moved.object) << "the copy is deleted after its frame";
      EXPECT_EQ(moved.selection, idsOf({line})) << "the selection is readable while dragging";
      EXPECT_NE(moved.commandActive, 0);
      EXPECT_EQ(moved.operation, c.move);
      EXPECT_FALSE(moved.inDatabase);
      EXPECT_FALSE(moved.owned);
      EXPECT_TRUE(moved.endBefore.isEqualTo(AcGePoint3d(10, 0, 0))) << "a fresh copy of the resident entity";
      EXPECT_EQ(moved.indices, c.indices);
      EXPECT_TRUE(moved.offset.isEqualTo(c.samples[i])) << "sample " << i;
      EXPECT_EQ(moved.commandNames, c.command);
      EXPECT_EQ(drawn.operation, "draw");
      EXPECT_EQ(drawn.object, moved.object) << "the moved copy is drawn";
      EXPECT_TRUE(drawn.dragging);
    }
    ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
    EXPECT_EQ(cadhost::ed::jig::dragRecords()[0].frames, static_cast<int>(c.samples.size()));

    // The end: one call on the resident entity, opened for write, inside the command.
    const std::vector<GripCall> resident = gripCallsOf(c.move, true);
    ASSERT_EQ(resident.size(), 1u);
    EXPECT_EQ(resident[0].id, line);
    EXPECT_TRUE(resident[0].writeEnabled);
    EXPECT_EQ(resident[0].indices, c.indices);
    EXPECT_TRUE(resident[0].offset.isEqualTo(c.total));
    EXPECT_EQ(resident[0].commandNames, c.command);
    EXPECT_NE(resident[0].commandActive, 0);
    EXPECT_EQ(resident[0].selection, idsOf({line}));
    EXPECT_TRUE(endOf(line).isEqualTo(AcGePoint3d(10, 0, 0) + c.total));
    ASSERT_EQ(stretchOutcomes().size(), 1u);
    EXPECT_EQ(stretchOutcomes()[0].command, c.command);
    EXPECT_EQ(stretchOutcomes()[0].id, line);
    EXPECT_EQ(stretchOutcomes()[0].status, Acad::eOk);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

TEST_F(GripStretchTest, TheEndMovesEachEntityOnceInSelectionOrder) {
  for (const bool reopens : {false, true}) {
    SCOPED_TRACE(reopens ? "each entity closes and reopens itself in its move" : "plain moves");
    GripRecorder::reset();
    freshDrawing();
    GripRecorder::reopensInMove() = reopens;
    const AcDbObjectId lines[] = {addRecorder(0), addRecorder(5), addRecorder(10)};
    EXPECT_EQ(run({L"STRETCH", L"C", L"9,-1", L"11,11", L"", L"0,0", L"~1,0", L"3,0"}).failed, 0);
    const std::vector<GripCall> resident = gripCallsOf("stretch", true);
    ASSERT_EQ(resident.size(), 3u);
    const AcDbObjectIdArray selection = resident[0].selection;
    ASSERT_EQ(selection.length(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(resident[static_cast<size_t>(i)].id, selection[i]) << "selection order";
      EXPECT_EQ(resident[static_cast<size_t>(i)].indices, indicesOf({1}));
      EXPECT_TRUE(resident[static_cast<size_t>(i)].offset.isEqualTo(AcGeVector3d(3, 0, 0)));
      EXPECT_TRUE(resident[static_cast<size_t>(i)].sameAfterReopen) << "the host's pointer stays the object";
    }
    for (const AcDbObjectId& line : lines) {
      EXPECT_TRUE(selection.contains(line));
      EXPECT_TRUE(endOf(line).isEqualTo(AcGePoint3d(13, lineStart(line).y, 0)));
    }
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "one close balances the host's open";
  }
}

TEST_F(GripStretchTest, ARefusedMoveIsRecordedAndEndsNothing) {
  struct Case {
    const char* label;
    std::vector<std::wstring> script;
    Acad::ErrorStatus refusal;
    const wchar_t* command;
  };
  const Case cases[] = {
      {"grip edit refused", {L"GRIP_STRETCH", L"#{0}", L"10.01,0", L"15,3"}, Acad::eNotApplicable, L"GRIP_STRETCH"},
      {"stretch refused by the first of two", {L"STRETCH", L"C", L"9,-1", L"11,6", L"", L"0,0", L"2,2"},
       Acad::eInvalidInput, L"STRETCH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    GripRecorder::reset();
    freshDrawing();
    cadhost::ed::commands::clearStretchOutcomes();
    cadhost::ed::clearPrintedText();
    const AcDbObjectId refusing = addRecorder(0);
    const AcDbObjectId other = addRecorder(5);
    GripRecorder::refusing().append(refusing);
    GripRecorder::refusal() = c.refusal;
    std::vector<std::wstring> lines = c.script;
    lines.insert(lines.end(), {L"ERASE", L"#{1}", L""});
    const auto summary = run(lines, {refusing, other});
    EXPECT_EQ(summary.commands, 2);
    EXPECT_EQ(summary.failed, 0) << "the refusal ends neither the command nor the next one";
    EXPECT_TRUE(other.isErased());
    EXPECT_TRUE(endOf(refusing).isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_NE(cadhost::ed::printedText().find(L"1 object(s) could not be stretched."), std::wstring::npos);
    const auto& outcomes = stretchOutcomes();
    ASSERT_FALSE(outcomes.empty());
    EXPECT_EQ(outcomes[0].command, c.command);
    EXPECT_EQ(outcomes[0].id, refusing);
    EXPECT_EQ(outcomes[0].status, c.refusal);
    for (size_t i = 1; i < outcomes.size(); ++i) EXPECT_EQ(outcomes[i].status, Acad::eOk);
  }
  cadhost::ed::resetScriptsAndRecords();
  EXPECT_TRUE(stretchOutcomes().empty()) << "reset with the host's other records";
}

TEST_F(GripStretchTest, EscBeforeTheEndChangesNothing) {
  const std::vector<std::wstring> scripts[] = {
      {L"GRIP_STRETCH", L"#{0}", L"10.01,0", L"~12,0", L"~13,0", L"^C"},
      {L"STRETCH", L"C", L"9,-1", L"11,1", L"", L"0,0", L"~1,1", L"^C"},
      {L"STRETCH", L"C", L"9,-1", L"11,1", L"", L"^C"},
  };
  for (const auto& lines : scripts) {
    SCOPED_TRACE(::testing::PrintToString(lines.front()) + " with " + std::to_string(lines.size()) + " lines");
    GripRecorder::reset();
    freshDrawing();
    cadhost::ed::commands::clearStretchOutcomes();
    const AcDbObjectId line = addRecorder(0);
    EXPECT_EQ(run(lines, {line}).failed, 1);
    EXPECT_TRUE(gripCallsOf("grip", true).empty());
    EXPECT_TRUE(gripCallsOf("stretch", true).empty());
    EXPECT_TRUE(stretchOutcomes().empty());
    EXPECT_EQ(gripCallsOf("deleted", false).size(),
              gripCallsOf("grip", false).size() + gripCallsOf("stretch", false).size())
        << "every drag copy is deleted";
    EXPECT_TRUE(lineStart(line).isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(endOf(line).isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

TEST_F(GripStretchTest, UndoAfterTheCommandRestoresTheEntity) {
  for (const auto* script : {&kGripWithSamples, &kGripFinalOnly, &kStretchWithSample}) {
    SCOPED_TRACE(::testing::PrintToString((*script).front()) + " with " + std::to_string(script->size()) + " lines");
    freshDrawing();
    const AcDbObjectId line = addRecorder(0);
    std::vector<std::wstring> lines = *script;
    run(lines, {line});
    ASSERT_FALSE(endOf(line).isEqualTo(AcGePoint3d(10, 0, 0)));
    run({L"U"});
    EXPECT_TRUE(lineStart(line).isEqualTo(AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(endOf(line).isEqualTo(AcGePoint3d(10, 0, 0)));
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  }
}

}  // namespace grip_stretch_guarantees_test
