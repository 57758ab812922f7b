// The command stack: the host's own commands and their case-free lookups, adding and
// removing groups, and the system-registry entries of the stack and the linker.
#include <gtest/gtest.h>

#include <string>

#include "rx/AcEdCommandStack.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"

namespace {

// Exercises the process-wide command stack acedRegCmds through its lookups, addCommand and
// removeGroup, and compares the system registry's entries with the host's global pointers. The
// stack outlives a test, so tests that add commands put them in two test groups which the fixture
// removes afterwards. The registry and standard-command tests add nothing and run without the
// fixture.
void commandA() {}
void commandB() {}

class CommandStack : public ::testing::Test {
 protected:
  // The results are ignored on purpose: a test may have added neither group, and an absent one
  // just answers eKeyNotFound.
  void TearDown() override {
    acedRegCmds->removeGroup(L"RXTEST_ONE");
    acedRegCmds->removeGroup(L"RXTEST_TWO");
  }
};

TEST(SystemRegistry, HoldsTheClassDictionaryLinkerAndCommandStack) {
  AcRxDictionary* registry = acrxSysRegistry();
  EXPECT_EQ(registry->at(L"ClassDictionary"), acrxClassDictionary);
  AcRxObject* linker = registry->at(L"DynamicLinker");
  // The cast gives null for an object of another class, so the type is proved before the pointers
  // are compared.
  ASSERT_NE(AcRxDynamicLinker::cast(linker), nullptr);
  EXPECT_EQ(linker, acrxDynamicLinker);
  AcRxObject* commands = registry->at(L"ACAD_REGISTERED_COMMANDS");
  ASSERT_NE(AcEdCommandStack::cast(commands), nullptr);
  EXPECT_EQ(commands, acedRegCmds);
}

TEST(StandardCommands, ResolveToTheirGlobalNamesInAnyCase) {
  const struct {
    const wchar_t* typed;
    const wchar_t* global;
  } cases[] = {{L"u", L"U"},         {L"Undo", L"UNDO"},     {L"redo", L"REDO"},
               {L"mReDo", L"MREDO"}, {L"explode", L"EXPLODE"}, {L"regen", L"REGEN"},
               {L"MOVE", L"MOVE"},   {L"copy", L"COPY"},     {L"erase", L"ERASE"},
               {L"mirror", L"MIRROR"}, {L"rotate", L"ROTATE"}, {L"scale", L"SCALE"},
               {L"array", L"ARRAY"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const AcEdCommand* global = acedRegCmds->lookupGlobalCmd(c.typed);
    // The same typed word must also work as a local name, so these commands have local and global
    // names that differ at most in case.
    const AcEdCommand* local = acedRegCmds->lookupLocalCmd(c.typed);
    ASSERT_NE(global, nullptr);
    ASSERT_NE(local, nullptr);
    EXPECT_STREQ(global->globalName(), c.global);
    EXPECT_STREQ(local->globalName(), c.global);
    EXPECT_STREQ(global->groupName(), L"ACAD_MAIN");
  }
  // The whole name has to match: UNDOX begins with UNDO but finds nothing.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"UNDOX"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(nullptr), nullptr);
}

TEST_F(CommandStack, AddsAndLooksUpGlobalAndLocalNamesSeparately) {
  // The two names differ so that a lookup searching the wrong one shows up as a hit below.
  ASSERT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"RXGLOBAL", L"rxlokal", 3, &commandA), Acad::eOk);
  const AcEdCommand* byGlobal = acedRegCmds->lookupGlobalCmd(L"rxglobal");
  ASSERT_NE(byGlobal, nullptr);
  EXPECT_STREQ(byGlobal->localName(), L"rxlokal");
  EXPECT_EQ(byGlobal->commandFlags(), 3);
  EXPECT_EQ(byGlobal->functionAddr(), &commandA);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"RXLOKAL"), byGlobal);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"rxlokal"), nullptr);
  EXPECT_EQ(acedRegCmds->lookupLocalCmd(L"rxglobal"), nullptr);
}

TEST_F(CommandStack, RefusesDuplicatesAndBadInput) {
  ASSERT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"RXCMD", L"RXCMD", 0, &commandA), Acad::eOk);
  // Here only the global name collides, differing just in case; the next call collides on the
  // local name alone, and its lower-case group name still means the same group.
  EXPECT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"rxcmd", L"other", 0, &commandA), Acad::eDuplicateKey);
  EXPECT_EQ(acedRegCmds->addCommand(L"rxtest_one", L"OTHER", L"RxCmd", 0, &commandA), Acad::eDuplicateKey);
  EXPECT_EQ(acedRegCmds->addCommand(nullptr, L"X", L"X", 0, &commandA), Acad::eInvalidInput);
  EXPECT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"", L"X", 0, &commandA), Acad::eInvalidInput);
  // Without a local name the command is known locally by its global name.
  ASSERT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"RXNOLOCAL", nullptr, 0, &commandA), Acad::eOk);
  EXPECT_NE(acedRegCmds->lookupLocalCmd(L"rxnolocal"), nullptr);
}

TEST_F(CommandStack, LaterGroupWinsAndRemovingItRestoresTheEarlierCommand) {
  ASSERT_EQ(acedRegCmds->addCommand(L"RXTEST_ONE", L"RXSHARED", L"RXSHARED", 0, &commandA), Acad::eOk);
  ASSERT_EQ(acedRegCmds->addCommand(L"RXTEST_TWO", L"RXSHARED", L"RXSHARED", 0, &commandB), Acad::eOk);
  // Duplicates are refused within a group but accepted across groups. The function address shows
  // which of the two commands answers.
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"RXSHARED")->functionAddr(), &commandB);

  EXPECT_EQ(acedRegCmds->removeGroup(L"RXTEST_TWO"), Acad::eOk);
  EXPECT_EQ(acedRegCmds->lookupGlobalCmd(L"RXSHARED")->functionAddr(), &commandA);
  EXPECT_EQ(acedRegCmds->removeGroup(L"RXTEST_TWO"), Acad::eKeyNotFound);
}

TEST_F(CommandStack, RemovingAnAbsentGroupAnswersKeyNotFound) {
  EXPECT_EQ(acedRegCmds->removeGroup(L"DESCRIPTION"), Acad::eKeyNotFound);
  EXPECT_EQ(acedRegCmds->removeGroup(nullptr), Acad::eKeyNotFound);
  // The failed removals must leave the host's own commands in place.
  EXPECT_NE(acedRegCmds->lookupGlobalCmd(L"UNDO"), nullptr);
}

}  // namespace
