// The running commands as applications see them (CMDNAMES, CMDACTIVE) and the selection
// acedGetCurrentSelectionSet answers inside and outside a command.
#include "EdTestSupport.h"

namespace {

// Checks the editor state that applications query: command names and activity, the current
// selection, and Lisp symbols. Tests set the state through the host's setters or a CommandScope
// and read it back through the acedGet functions. Scopes nest, and leaving one puts back the names
// and selection that held before it, so the inner blocks decide when state changes.
AcDbObjectIdArray idsOf(std::initializer_list<AcDbObjectId> ids) {
  AcDbObjectIdArray array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

AcDbObjectIdArray currentSelection() {
  AcDbObjectIdArray ids;
  EXPECT_EQ(acedGetCurrentSelectionSet(ids), Acad::eOk);
  return ids;
}

TEST_F(EditorTest, CommandNamesDeriveCommandActive) {
  struct Case {
    const ACHAR* names;
    int active;
  };
  // CMDACTIVE is a sum of bits: 1 for an ordinary command and 2 for a transparent one. EXPLODE
  // with ZOOM inside it therefore gives 3.
  const Case cases[] = {{L"", 0}, {L"COPY", 1}, {L"EXPLODE'ZOOM", 3}, {L"_.EXPLODE", 1}};
  for (const Case& c : cases) {
    cadhost::ed::setCommandNames(c.names);
    EXPECT_EQ(readCommandNames(), c.names);
    EXPECT_EQ(readShort(L"CMDACTIVE"), c.active) << c.names;
  }
  cadhost::ed::setCommandActive(2);
  EXPECT_EQ(readShort(L"CMDACTIVE"), 2);
  // Setting the active value directly leaves the names from the last case in place, so the two can
  // disagree.
  EXPECT_EQ(readCommandNames(), L"_.EXPLODE");
}

TEST_F(EditorTest, CommandScopesNestWithAnApostropheAndRestore) {
  {
    const cadhost::ed::CommandScope explode(L"EXPLODE");
    EXPECT_EQ(readCommandNames(), L"EXPLODE");
    EXPECT_EQ(readShort(L"CMDACTIVE"), 1);
    {
      const cadhost::ed::CommandScope zoom(L"ZOOM");
      EXPECT_EQ(readCommandNames(), L"EXPLODE'ZOOM");
      EXPECT_EQ(readShort(L"CMDACTIVE"), 3);
    }
    EXPECT_EQ(readCommandNames(), L"EXPLODE");
    EXPECT_EQ(readShort(L"CMDACTIVE"), 1);
  }
  EXPECT_EQ(readCommandNames(), L"");
  EXPECT_EQ(readShort(L"CMDACTIVE"), 0);
}

TEST_F(EditorTest, CommandScopeRestoresEvenWhenTheCommandThrows) {
  cadhost::ed::setCommandNames(L"MORCMUC");
  try {
    // The throw leaves the block while the scope is alive, so its destructor does the restoring.
    // It must bring back MORCMUC, not an empty name.
    const cadhost::ed::CommandScope scope(L"GRIP_STRETCH", idsOf({db_->modelSpaceId()}));
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(readCommandNames(), L"MORCMUC");
  EXPECT_TRUE(cadhost::ed::commandSelection().isEmpty());
}

TEST_F(EditorTest, SelectionIsTheCommandsInsideAndThePickFirstSetOutside) {
  const AcDbObjectId a = db_->modelSpaceId(), b = db_->paperSpaceId(), c = db_->layerZero();
  cadhost::ed::setPickFirstSet(idsOf({c}));
  EXPECT_EQ(currentSelection(), idsOf({c}));
  {
    // The ids are passed as b, a so that a host that sorted them would fail the comparison.
    const cadhost::ed::CommandScope move(L"MOVE", idsOf({b, a}));
    EXPECT_EQ(currentSelection(), idsOf({b, a})) << "selection order is kept";
    {
      const cadhost::ed::CommandScope zoom(L"ZOOM");
      EXPECT_EQ(currentSelection(), idsOf({b, a})) << "a transparent command keeps the outer selection";
    }
  }
  EXPECT_EQ(currentSelection(), idsOf({c}));

  cadhost::ed::setCommandNames(L"COPY");
  cadhost::ed::setCommandSelection(idsOf({a}));
  EXPECT_EQ(currentSelection(), idsOf({a}));
  // Emptying the names is enough to end the command: the pick-first set answers again although the
  // command selection was not cleared.
  cadhost::ed::setCommandNames(L"");
  EXPECT_EQ(currentSelection(), idsOf({c}));
}

TEST_F(EditorTest, SetFirstWithNoSetEmptiesThePickFirstSet) {
  cadhost::ed::setPickFirstSet(idsOf({db_->modelSpaceId()}));
  EXPECT_EQ(acedSSSetFirst(nullptr, nullptr), RTNORM);
  EXPECT_TRUE(currentSelection().isEmpty());
  ads_name someSet = {1, 0};
  EXPECT_EQ(acedSSSetFirst(someSet, nullptr), RTERROR);
}

TEST_F(EditorTest, LispSymbolsReadAsNilUntilBound) {
  resbuf* value = nullptr;
  // An unbound symbol is no error: the call succeeds and hands out an RTNIL node, which the caller
  // must release like any other result.
  ASSERT_EQ(acedGetSym(L"POINTSONCUT", &value), RTNORM);
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->restype, RTNIL);
  acutRelRb(value);

  resbuf* t = acutBuildList(RTT, 0);
  // Bound in mixed case and read back in capitals, which shows that symbol names ignore case.
  ASSERT_EQ(acedPutSym(L"PointsOnCut", t), RTNORM);
  acutRelRb(t);  // the host keeps its own copy
  ASSERT_EQ(acedGetSym(L"POINTSONCUT", &value), RTNORM);
  EXPECT_EQ(value->restype, RTT);
  EXPECT_EQ(value->rbnext, nullptr);
  acutRelRb(value);

  // A two-node chain checks that the whole list is kept in order, not just its head. The original
  // is released before the read, so the result must come from the host's copy.
  resbuf* text = acutBuildList(RTSTR, L"on", RTSHORT, 3, 0);
  ASSERT_EQ(acedPutSym(L"MODE", text), RTNORM);
  acutRelRb(text);
  ASSERT_EQ(acedGetSym(L"MODE", &value), RTNORM);
  ASSERT_EQ(value->restype, RTSTR);
  EXPECT_STREQ(value->resval.rstring, L"on");
  ASSERT_NE(value->rbnext, nullptr);
  EXPECT_EQ(value->rbnext->resval.rint, 3);
  acutRelRb(value);

  // Putting a null list unbinds the symbol, and it reads as RTNIL again.
  ASSERT_EQ(acedPutSym(L"POINTSONCUT", nullptr), RTNORM);
  ASSERT_EQ(acedGetSym(L"POINTSONCUT", &value), RTNORM);
  EXPECT_EQ(value->restype, RTNIL);
  acutRelRb(value);
}

}  // namespace
