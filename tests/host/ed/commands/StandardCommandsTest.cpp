// The standard commands run from the command line with scripted input: each moves, copies
// or erases entities through the entity protocol with CMDNAMES and the selection as the
// entity sees them, grips and stretch drag copies without ids, undo and redo go through
// the journal, LIST prints what each selected entity lists, and registered application
// commands run the same way.
#include <cmath>

#include "ProbeLine.h"
#include "db/undo/UndoController.h"
#include "ed/EdHost.h"
#include "ed/commands/AcEdCommand.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/detail/Selecting.h"
#include "ed/jig/JigHost.h"
#include "host/ed/input/InputTestSupport.h"
#include "rx/AcEdCommandStack.h"

namespace {

using cadhost::ed::commands::runCommandLine;

class CommandTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ProbeLine::registerClass();
    ProbeLine::calls().clear();
    ProbeLine::stretchThroughGrips() = false;
    ProbeLine::erasesAlong() = AcDbObjectId();
  }
  void TearDown() override {
    ProbeLine::erasesAlong() = AcDbObjectId();
    ProbeLine::clonesAlong() = AcDbObjectId();
    ProbeLine::emptyExtents() = false;
    ProbeLine::calls().clear();
    InputTest::TearDown();
  }

  AcDbObjectId addProbe(double x0, double y0, double x1, double y1) {
    return add(new ProbeLine(AcGePoint3d(x0, y0, 0.0), AcGePoint3d(x1, y1, 0.0)));
  }

  // Runs the script lines on the command line; every line must be used.
  cadhost::ed::commands::CommandLineSummary run(std::initializer_list<std::wstring> lines,
                                                const std::vector<AcDbObjectId>& ids = {}) {
    script(lines, ids);
    const auto summary = runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    return summary;
  }

  // The live entities of model space, in order.
  std::vector<AcDbObjectId> modelSpace() const {
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId& id : cadhost::ed::input::detail::currentSpaceEntities()) {
      if (!id.isErased()) ids.push_back(id);
    }
    return ids;
  }
};

bool same(const AcGePoint3d& a, const AcGePoint3d& b) { return a.isEqualTo(b); }

AcDbObjectIdArray only(AcDbObjectId id) {
  AcDbObjectIdArray ids;
  ids.append(id);
  return ids;
}

TEST_F(CommandTest, TransformCommandsCallTransformByWithTheirNameAndSelection) {
  struct Case {
    const ACHAR* command;
    std::initializer_list<std::wstring> input;  // after the command name
    AcGePoint3d start, end;
  };
  const Case cases[] = {
      {L"MOVE", {L"#{0}", L"", L"0,0", L"~1,1", L"5,0"}, {5, 0, 0}, {15, 0, 0}},
      {L"move", {L"#{0}", L"", L"2,3", L""}, {2, 3, 0}, {12, 3, 0}},  // Enter: the base point is the displacement
      {L"ROTATE", {L"#{0}", L"", L"0,0", L"~0,5", L"90"}, {0, 0, 0}, {0, 10, 0}},
      {L"SCALE", {L"#{0}", L"", L"0,0", L"2"}, {0, 0, 0}, {20, 0, 0}},
      {L"MIRROR", {L"#{0}", L"", L"0,1", L"10,1", L"Y"}, {0, 2, 0}, {10, 2, 0}},
      {L"_.MOVE", {L"W", L"-1,-1", L"11,1", L"", L"0,0", L"@0,-4"}, {0, -4, 0}, {10, -4, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::wcslen(c.command)));
    ProbeLine::calls().clear();
    cadhost::ed::jig::clearDragRecords();
    const AcDbObjectId line = addProbe(0, 0, 10, 0);
    cadhost::ed::input::pushText(c.command);
    const auto summary = run(c.input, {line});
    EXPECT_EQ(summary.commands, 1);
    EXPECT_EQ(summary.failed, 0);
    EXPECT_TRUE(same(lineStart(line), c.start));
    EXPECT_TRUE(same(lineEnd(line), c.end));
    const auto transforms = callsOf("transform");
    ASSERT_EQ(transforms.size(), 1u);
    std::wstring name = c.command;
    for (wchar_t& ch : name) ch = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
    EXPECT_EQ(transforms[0].commandNames, name.substr(name.find_first_not_of(L"_.")));
    EXPECT_EQ(transforms[0].selection, only(line));
    EXPECT_TRUE(transforms[0].resident);
    EXPECT_EQ(cadhost::ed::commandNames(), L"") << "CMDNAMES is cleared after the command";
    // Erase the line so the next case starts from an empty drawing.
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
  }
}

TEST_F(CommandTest, MoveDrawsTheSelectionWhileDragging) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  run({L"MOVE", L"#{0}", L"", L"0,0", L"~1,0", L"~2,0", L"3,0"}, {line});
  ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
  EXPECT_EQ(cadhost::ed::jig::dragRecords()[0].frames, 2);
  ASSERT_FALSE(cadhost::ed::jig::dragRecords()[0].lastFrame.empty());
  const cadhost::gi::RecordedPrimitive& drawn = cadhost::ed::jig::dragRecords()[0].lastFrame.front();
  EXPECT_TRUE(same(drawn.modelToWorld * AcGePoint3d::kOrigin, AcGePoint3d(2, 0, 0))) << "drawn where the sample puts it";
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(3, 0, 0)));
}

TEST_F(CommandTest, CopiesAreDeepClonedAndTheCopiesTransformed) {
  struct Case {
    const ACHAR* command;
    std::initializer_list<std::wstring> input;
    std::vector<AcGePoint3d> copyStarts;
  };
  const Case cases[] = {
      {L"COPY", {L"#{0}", L"", L"0,0", L"0,5", L"~1,1", L"0,10", L""}, {{0, 5, 0}, {0, 10, 0}}},
      {L"ARRAY", {L"#{0}", L"", L"R", L"2", L"3", L"5", L"20"},
       {{20, 0, 0}, {40, 0, 0}, {0, 5, 0}, {20, 5, 0}, {40, 5, 0}}},
      {L"MIRROR", {L"#{0}", L"", L"0,1", L"10,1", L""}, {{0, 2, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::wcslen(c.command)));
    ProbeLine::calls().clear();
    const AcDbObjectId line = addProbe(0, 0, 10, 0);
    cadhost::ed::input::pushText(c.command);
    run(c.input, {line});
    std::vector<AcDbObjectId> entities = modelSpace();
    ASSERT_EQ(entities.size(), c.copyStarts.size() + 1);
    EXPECT_EQ(entities[0], line);
    EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0))) << "the original stays";
    for (size_t i = 0; i < c.copyStarts.size(); ++i) {
      EXPECT_TRUE(same(lineStart(entities[i + 1]), c.copyStarts[i])) << "copy " << i;
    }
    const auto clones = callsOf("deepClone");
    ASSERT_EQ(clones.size(), c.copyStarts.size());
    EXPECT_EQ(clones[0].commandNames, c.command);
    EXPECT_EQ(clones[0].selection, only(line));
    for (const ProbeCall& transform : callsOf("transform")) EXPECT_EQ(transform.commandNames, c.command);
    for (size_t i = 1; i < entities.size(); ++i) {
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenObject(object, entities[i], AcDb::kForWrite), Acad::eOk);
      object->erase();
      object->close();
    }
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
  }
}

// What an entity's own clone brings along as primary is placed with the copies by COPY and
// ARRAY; MIRROR mirrors the copies of the selection alone.
TEST_F(CommandTest, CopyAndArrayAlsoTransformWhatACloneBroughtAlongAsPrimary) {
  struct Case {
    const ACHAR* command;
    std::initializer_list<std::wstring> input;
    AcGePoint3d copyStart, broughtStart;  // the selected probe's copy, the other probe's copy
  };
  const Case cases[] = {
      {L"COPY", {L"#{0}", L"", L"0,0", L"0,5", L""}, {0, 5, 0}, {0, 105, 0}},
      {L"ARRAY", {L"#{0}", L"", L"R", L"1", L"2", L"20"}, {20, 0, 0}, {20, 100, 0}},
      {L"MIRROR", {L"#{0}", L"", L"0,1", L"10,1", L""}, {0, 2, 0}, {0, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::wcslen(c.command)));
    const AcDbObjectId line = addProbe(0, 0, 10, 0);
    const AcDbObjectId along = addProbe(0, 100, 10, 100);
    ProbeLine::clonesAlong() = along;
    cadhost::ed::input::pushText(c.command);
    run(c.input, {line});
    ProbeLine::clonesAlong() = AcDbObjectId();
    const std::vector<AcDbObjectId> entities = modelSpace();
    ASSERT_EQ(entities.size(), 4u);
    EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(same(lineStart(along), AcGePoint3d(0, 100, 0)));
    EXPECT_TRUE(same(lineStart(entities[2]), c.copyStart));
    EXPECT_TRUE(same(lineStart(entities[3]), c.broughtStart));
    for (const AcDbObjectId& id : entities) {
      AcDbObject* object = nullptr;
      ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
      object->erase();
      object->close();
    }
  }
}

TEST_F(CommandTest, EraseOopsAndExplode) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  const AcDbObjectId square = addPolyline({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, /*closed=*/true);
  run({L"ERASE", L"#{0}", L""}, {line});
  EXPECT_TRUE(line.isErased());
  ASSERT_EQ(callsOf("erase").size(), 1u);
  EXPECT_EQ(callsOf("erase")[0].commandNames, L"ERASE");
  run({L"OOPS"});
  EXPECT_FALSE(line.isErased());
  ASSERT_EQ(callsOf("unerase").size(), 1u);
  EXPECT_EQ(callsOf("unerase")[0].commandNames, L"OOPS");

  run({L"EXPLODE", L"25,0", L""});
  EXPECT_TRUE(square.isErased());
  const std::vector<AcDbObjectId> entities = modelSpace();
  ASSERT_EQ(entities.size(), 5u) << "the line and four parts";
  EXPECT_TRUE(same(lineStart(entities[1]), AcGePoint3d(20, 0, 0)));
}

TEST_F(CommandTest, ExplodeAppendsOnlyPartsWithoutAnIdAndErasesTheEntity) {
  ProbeLine::explodeIntoHalves() = true;
  const AcDbObjectId probe = addProbe(0, 0, 10, 0);
  run({L"EXPLODE", L"#{0}", L""}, {probe});
  ProbeLine::explodeIntoHalves() = false;
  ASSERT_EQ(callsOf("explode").size(), 1u);
  EXPECT_EQ(callsOf("explode")[0].commandNames, L"EXPLODE");
  EXPECT_TRUE(probe.isErased());
  // The half the explode appended itself stays where it is, once; the new half is appended.
  const std::vector<AcDbObjectId> entities = modelSpace();
  ASSERT_EQ(entities.size(), 2u);
  EXPECT_TRUE(same(lineStart(entities[0]), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(same(lineStart(entities[1]), AcGePoint3d(5, 0, 0)));
}

TEST_F(CommandTest, ListPrintsEachSelectedEntitysListInSelectionOrder) {
  struct Case {
    const char* name;
    std::initializer_list<std::wstring> input;
    std::vector<int> listed;  // indices of the probes, in the order they list
  };
  const Case cases[] = {
      {"handles in the order picked", {L"LIST", L"#{2}", L"#{0}", L""}, {2, 0}},
      {"one entity picked twice lists once", {L"list", L"#{1}", L"#{1}", L""}, {1}},
      {"the pick-first set", {L"#{1}", L"_LIST"}, {1}},
      {"nothing selected", {L"LIST", L""}, {}},
  };
  const std::vector<AcDbObjectId> probes = {addProbe(0, 0, 10, 0), addProbe(0, 5, 10, 5), addProbe(0, 10, 10, 10)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProbeLine::calls().clear();
    cadhost::ed::clearPrintedText();
    run(c.input, probes);
    std::wstring expected;
    AcDbObjectIdArray selection;
    for (const int index : c.listed) {
      expected += L"ProbeLine " + probes[static_cast<size_t>(index)].handle().text() + L"\n";
      selection.append(probes[static_cast<size_t>(index)]);
    }
    std::wstring printed;
    for (size_t at = cadhost::ed::printedText().find(L"\nProbeLine "); at != std::wstring::npos;
         at = cadhost::ed::printedText().find(L"\nProbeLine ", at + 1)) {
      const size_t end = cadhost::ed::printedText().find(L'\n', at + 1);
      printed += cadhost::ed::printedText().substr(at + 1, end - at);
    }
    EXPECT_EQ(printed, expected) << "the lists reach the command line";
    const auto lists = callsOf("list");
    ASSERT_EQ(lists.size(), c.listed.size());
    for (const ProbeCall& call : lists) {
      EXPECT_EQ(call.commandNames, L"LIST");
      EXPECT_EQ(call.selection, selection);
      EXPECT_TRUE(call.resident);
    }
  }
}

TEST_F(CommandTest, GripEditingDragsCopiesWithoutIdsThenMovesTheEntity) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  run({L"GRIP_STRETCH", L"#{0}", L"10.01,0", L"~12,0", L"~13,0", L"15,3"}, {line});
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(same(lineEnd(line), AcGePoint3d(15, 3, 0)));
  const auto grips = callsOf("grip");
  ASSERT_EQ(grips.size(), 3u);
  EXPECT_FALSE(grips[0].resident) << "samples move a non-resident copy";
  EXPECT_FALSE(grips[1].resident);
  EXPECT_TRUE(grips[2].resident) << "the end moves the entity itself";
  for (const ProbeCall& call : grips) EXPECT_EQ(call.commandNames, L"GRIP_STRETCH");
  EXPECT_EQ(grips[2].selection, only(line));
  ASSERT_EQ(cadhost::ed::jig::dragRecords().size(), 1u);
  EXPECT_EQ(cadhost::ed::jig::dragRecords()[0].frames, 2);
}

TEST_F(CommandTest, StretchMovesThePointsInsideTheCrossingWindow) {
  for (const bool throughGrips : {false, true}) {
    SCOPED_TRACE(throughGrips ? "getStretchPoints answers eNotApplicable" : "stretch points");
    ProbeLine::calls().clear();
    ProbeLine::stretchThroughGrips() = throughGrips;
    const AcDbObjectId line = addProbe(0, 0, 10, 0);
    run({L"STRETCH", L"C", L"9,-1", L"11,1", L"", L"0,0", L"~1,1", L"2,2"}, {line});
    EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
    EXPECT_TRUE(same(lineEnd(line), AcGePoint3d(12, 2, 0)));
    const auto calls = callsOf(throughGrips ? "grip" : "stretch");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].resident);
    EXPECT_TRUE(calls[1].resident);
    EXPECT_EQ(calls[1].commandNames, L"STRETCH");
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, line, AcDb::kForWrite), Acad::eOk);
    object->erase();
    object->close();
  }
}

TEST_F(CommandTest, UndoAndRedoReplayCommandGroups) {
  run({L"LINE", L"0,0", L"10,0", L""});
  ASSERT_EQ(modelSpace().size(), 1u);
  const AcDbObjectId line = modelSpace()[0];
  run({L"MOVE", L"#{0}", L"", L"0,0", L"0,5"}, {line});
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 5, 0)));
  run({L"U"});
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0))) << "the move is undone";
  run({L"UNDO", L"1"});
  EXPECT_TRUE(modelSpace().empty()) << "the line is undone";
  run({L"REDO"});
  ASSERT_EQ(modelSpace().size(), 1u);
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
}

TEST_F(CommandTest, UndoingAnEraseUnerasesWithUndoInCmdnames) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  run({L"ERASE", L"#{0}", L"", L"U"}, {line});
  EXPECT_FALSE(line.isErased());
  const auto unerases = callsOf("unerase");
  ASSERT_EQ(unerases.size(), 1u) << "subErase(false) when the erase is undone";
  EXPECT_EQ(unerases[0].commandNames, L"U");
}

AcDbObjectId gMovedByCommand;
int gUndoCodes[3] = {0, 0, 0};

void moveInOwnUndoGroup() {
  gUndoCodes[0] = acedCommand(RTSTR, L"._UNDO", RTSTR, L"_BEGIN", RTNONE);
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, gMovedByCommand, AcDb::kForWrite) == Acad::eOk) {
    entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 7, 0)));
    entity->close();
  }
  gUndoCodes[1] = acedCommand(RTSTR, L"._UNDO", RTSTR, L"_END", RTNONE);
  gUndoCodes[2] = acedCommand(RTSTR, L"._undo", RTSTR, L"1", 0);
}

TEST_F(CommandTest, RegisteredCommandsRunFromTheCommandLineAndUseTheUndoStrings) {
  gMovedByCommand = addProbe(0, 0, 10, 0);
  ASSERT_EQ(acedRegCmds->addCommand(L"COMMAND_TESTS", L"MORCTESTMOVE", L"ttm", 0, moveInOwnUndoGroup), Acad::eOk);
  const auto summary = run({L"ttm", L"NOSUCHCOMMAND", L""});
  acedRegCmds->removeGroup(L"COMMAND_TESTS");
  EXPECT_EQ(summary.commands, 2) << "Enter repeats the last command";
  EXPECT_EQ(summary.unknown, 1);
  EXPECT_EQ(gUndoCodes[0], RTNORM);
  EXPECT_EQ(gUndoCodes[1], RTNORM);
  EXPECT_EQ(gUndoCodes[2], RTNORM);
  const auto transforms = callsOf("transform");
  ASSERT_EQ(transforms.size(), 2u);
  EXPECT_EQ(transforms[0].commandNames, L"MORCTESTMOVE");
  EXPECT_TRUE(same(lineStart(gMovedByCommand), AcGePoint3d(0, 0, 0))) << "each run undid its own move";
  EXPECT_EQ(acedCommand(RTSTR, L"._LINE", RTNONE), RTERROR) << "only the undo strings are offered";
}

TEST_F(CommandTest, APickAtTheCommandPromptIsTheNextCommandsSelection) {
  const AcDbObjectId a = addProbe(0, 0, 10, 0);
  const AcDbObjectId b = addProbe(0, 5, 10, 5);
  run({L"#{0}", L"5,5", L"ERASE"}, {a});
  EXPECT_TRUE(a.isErased());
  EXPECT_TRUE(b.isErased());
  ASSERT_EQ(callsOf("erase").size(), 2u);
  EXPECT_EQ(callsOf("erase")[0].selection.length(), 2);
  EXPECT_TRUE(cadhost::ed::pickFirstSet().isEmpty());
}

TEST_F(CommandTest, CancelledCommandsChangeNothing) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  const auto summary = run({L"MOVE", L"#{0}", L"", L"0,0", L"^C", L"COPY", L""}, {line});
  EXPECT_EQ(summary.failed, 2) << "Esc, then nothing selected";
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(callsOf("transform").empty());
}

TEST_F(CommandTest, ATransformWhoseResultIsNotFiniteIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    std::initializer_list<std::wstring> input;
  };
  const Case cases[] = {
      {"scaled beyond the largest number", {L"SCALE", L"#{0}", L"", L"0,0", L"1e308"}},
      {"moved beyond it", {L"MOVE", L"#{0}", L"", L"0,0", L"1.7e308,0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId line = addProbe(1e308, 0, 1.5e308, 0);
    const AcDbObjectId small = addProbe(0, 0, 1, 0);
    cadhost::ed::clearPrintedText();
    ProbeLine::calls().clear();
    run(c.input, {line});
    EXPECT_TRUE(same(lineStart(line), AcGePoint3d(1e308, 0, 0)));
    EXPECT_TRUE(same(lineEnd(line), AcGePoint3d(1.5e308, 0, 0)));
    EXPECT_TRUE(callsOf("transform").empty()) << "refused before the entity's own transform";
    EXPECT_NE(cadhost::ed::printedText().find(L"1 object(s) could not be transformed"), std::wstring::npos)
        << cadhost::ed::printedText();
    EXPECT_TRUE(same(lineStart(small), AcGePoint3d(0, 0, 0)));
  }
  // A plain entity the same way, and a finite move still moves.
  const AcDbObjectId circle = addCircle(10, 10, 5);
  run({L"SCALE", L"#{0}", L"", L"0,0", L"1e308"}, {circle});
  AcDbCircle* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, circle, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(opened->radius(), 5.0);
  opened->close();
  const AcDbObjectId line = addProbe(0, 0, 1, 0);
  run({L"MOVE", L"#{0}", L"", L"0,0", L"1e300,0"}, {line});
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(1e300, 0, 0)));
}

// An entity that answers its extents as an empty box has nothing to measure: its own transform
// decides, as for an entity without extents.
TEST_F(CommandTest, AnEntityWithEmptyExtentsIsLeftToItsOwnTransform) {
  ProbeLine::emptyExtents() = true;
  const AcDbObjectId line = addProbe(0, 0, 1, 0);
  const auto summary = run({L"MOVE", L"#{0}", L"", L"0,0", L"5,0"}, {line});
  EXPECT_EQ(summary.failed, 0) << cadhost::ed::printedText();
  EXPECT_EQ(callsOf("transform").size(), 1u);
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(5, 0, 0)));
  EXPECT_EQ(cadhost::ed::printedText().find(L"largest numbers"), std::wstring::npos) << cadhost::ed::printedText();
}

// Whatever the class computes in its own transform, a result that a drawing cannot hold is not
// kept: an entity its extents do not guard (none measured) moved or scaled beyond the largest
// number stays where it was, with the same message as one refused before its transform.
TEST_F(CommandTest, AnEntityItsOwnTransformTakesBeyondFiniteNumbersStaysAsItWas) {
  struct Case {
    const char* name;
    std::initializer_list<std::wstring> input;
  };
  const Case cases[] = {
      {"moved beyond the largest number", {L"MOVE", L"#{0}", L"", L"0,0", L"1.7e308,0"}},
      {"scaled beyond it", {L"SCALE", L"#{0}", L"", L"0,0", L"1e308"}},
      {"turned beyond it", {L"ROTATE", L"#{0}", L"", L"-1.7e308,0", L"90"}},
  };
  ProbeLine::emptyExtents() = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId line = addProbe(1e308, 0, 1.5e308, 0);
    cadhost::ed::clearPrintedText();
    ProbeLine::calls().clear();
    const auto summary = run(c.input, {line});
    EXPECT_EQ(summary.failed, 1) << "nothing was transformed";
    EXPECT_EQ(callsOf("transform").size(), 1u) << "its own transform was asked";
    EXPECT_TRUE(same(lineStart(line), AcGePoint3d(1e308, 0, 0)));
    EXPECT_TRUE(same(lineEnd(line), AcGePoint3d(1.5e308, 0, 0)));
    EXPECT_NE(cadhost::ed::printedText().find(L"1 of them would reach beyond the largest numbers a drawing holds"),
              std::wstring::npos)
        << cadhost::ed::printedText();
  }
  // A finite result is kept.
  const AcDbObjectId line = addProbe(0, 0, 1, 0);
  run({L"MOVE", L"#{0}", L"", L"0,0", L"1e300,0"}, {line});
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(1e300, 0, 0)));
}

TEST_F(CommandTest, AnArrayBeyondTheLimitIsRefusedWithAMessage) {
  const AcDbObjectId line = addProbe(0, 0, 1, 0);
  const auto summary = run({L"ARRAY", L"#{0}", L"", L"", L"32767", L"32767"}, {line});
  EXPECT_EQ(summary.failed, 1);
  EXPECT_NE(cadhost::ed::printedText().find(L"An array of 32767 x 32767 would make 1073676288 copies: at most 100000"),
            std::wstring::npos)
      << cadhost::ed::printedText();
  EXPECT_EQ(modelSpace().size(), 1u);
  run({L"ARRAY", L"#{0}", L"", L"", L"2", L"3", L"5", L"10"}, {line});
  EXPECT_EQ(modelSpace().size(), 6u);
}

TEST_F(CommandTest, GripStretchAtAPointAwayFromEveryGripChangesNothing) {
  const AcDbObjectId line = addProbe(0, 0, 10, 0);
  const auto summary = run({L"GRIP_STRETCH", L"#{0}", L"5,3"}, {line});
  EXPECT_EQ(summary.failed, 1);
  EXPECT_NE(cadhost::ed::printedText().find(L"No grip at that point.\n"), std::wstring::npos);
  EXPECT_TRUE(same(lineStart(line), AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(same(lineEnd(line), AcGePoint3d(10, 0, 0)));
  EXPECT_TRUE(callsOf("grip").empty());
}

TEST_F(CommandTest, EraseCountsOnlyWhatItCouldNotErase) {
  const AcDbObjectId row = addProbe(0, 0, 10, 0);
  const AcDbObjectId bar = addProbe(0, 5, 10, 5);
  ProbeLine::erasesAlong() = bar;  // erasing the first erases the second
  run({L"ERASE", L"#{0}", L"#{1}", L""}, {row, bar});
  EXPECT_TRUE(row.isErased());
  EXPECT_TRUE(bar.isErased());
  EXPECT_EQ(cadhost::ed::printedText().find(L"could not be erased"), std::wstring::npos) << cadhost::ed::printedText();
}

TEST_F(CommandTest, ListGivesTheHostEntitiesClassLayerHandleAndGeometry) {
  const AcDbObjectId line = addLine(0, 0, 3, 4);
  const AcDbObjectId circle = addCircle(10, 10, 2);
  const AcDbObjectId polyline = addPolyline({{0, 0}, {4, 0}, {4, 3}}, /*closed=*/false);
  cadhost::ed::clearPrintedText();
  run({L"LIST", L"#{0}", L"#{1}", L"#{2}", L""}, {line, circle, polyline});
  const std::wstring printed = cadhost::ed::printedText();
  const std::wstring expected[] = {
      L"LINE Layer: \"0\"  Handle: " + line.handle().text() + L"\n",
      L"from point X=0.0000  Y=0.0000  Z=0.0000\n",
      L"to point X=3.0000  Y=4.0000  Z=0.0000\n",
      L"length 5.0000\n",
      L"CIRCLE Layer: \"0\"  Handle: " + circle.handle().text() + L"\n",
      L"center point X=10.0000  Y=10.0000  Z=0.0000\n",
      L"radius 2.0000\n",
      L"LWPOLYLINE Layer: \"0\"  Handle: " + polyline.handle().text() + L"\n",
      L"Open\n",
      L"at point X=4.0000  Y=3.0000  Z=0.0000\n",
      L"length 7.0000\n",
  };
  size_t from = 0;
  for (const std::wstring& part : expected) {
    const size_t at = printed.find(part, from);
    ASSERT_NE(at, std::wstring::npos) << "missing, in order: " << std::string(part.begin(), part.end()) << "\nin:\n"
                                      << std::string(printed.begin(), printed.end());
    from = at + part.size();
  }
}

}  // namespace
