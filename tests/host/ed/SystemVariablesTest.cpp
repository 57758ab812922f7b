// System variables through result buffers: each variable's type, range, read-only state and
// source (editor or working database); names without case.
#include "EdTestSupport.h"

namespace {

// Checks system variables through acedGetVar and acedSetVar, mostly by way of the fixture's
// readShort and writeShort. A table of short variables drives one parameterised test that reads
// the initial value, stores a good one and has a bad one refused. The other tests cover name
// lookup, read-only variables, and variables whose value lives in the working database, so that
// switching the database changes what is read. CVPORT also depends on TILEMODE, which makes the
// order of writes matter there.
struct ShortCase {
  const ACHAR* name;
  int initial;
  int accepted;   // a value that is stored
  int rejected;   // a value out of range
};

class StoredShorts : public EditorTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(StoredShorts, ReadWriteAndRange) {
  const ShortCase& c = GetParam();
  EXPECT_EQ(readShort(c.name), c.initial);
  EXPECT_EQ(writeShort(c.name, c.accepted), RTNORM);
  EXPECT_EQ(readShort(c.name), c.accepted);
  // With PICKBOX, the value goes from 3 to 10, then 51 is refused and 10 is still read back.
  EXPECT_EQ(writeShort(c.name, c.rejected), RTERROR);
  EXPECT_EQ(readShort(c.name), c.accepted) << "a rejected value must leave the variable alone";

  // The type decides, not the number: 1 is accepted for CVPORT as a short, but 1.0 as a real is
  // refused.
  resbuf asReal{};
  asReal.restype = RTREAL;
  asReal.resval.rreal = 1.0;
  EXPECT_EQ(acedSetVar(c.name, &asReal), RTERROR) << "only a short is accepted";
}

INSTANTIATE_TEST_SUITE_P(Editor, StoredShorts,
                         ::testing::Values(ShortCase{L"CMDECHO", 1, 0, 2}, ShortCase{L"CVPORT", 2, 1, 0},
                                           ShortCase{L"OSMODE", 4133, 4133 | 16384, -1},
                                           ShortCase{L"ORTHOMODE", 0, 1, 2}, ShortCase{L"PICKBOX", 3, 10, 51},
                                           ShortCase{L"ISOLINES", 4, 16, 2048}, ShortCase{L"TILEMODE", 1, 0, 2}),
                         [](const auto& info) {
                           // The suite needs narrow test names. Copying character by character is
                           // enough because the names in the table are plain ASCII letters.
                           std::wstring name = info.param.name;
                           return std::string(name.begin(), name.end());
                         });

TEST_F(EditorTest, ErrnoTakesAnyShort) {
  EXPECT_EQ(readShort(L"ERRNO"), 0);
  EXPECT_EQ(writeShort(L"ERRNO", 52), RTNORM);
  // Written in upper case and read in lower case, so both spellings must reach the same variable.
  EXPECT_EQ(readShort(L"errno"), 52);
}

TEST_F(EditorTest, NamesIgnoreCaseAndUnknownNamesFail) {
  EXPECT_EQ(writeShort(L"cmdEcho", 0), RTNORM);
  EXPECT_EQ(readShort(L"CMDECHO"), 0);
  // A null name and a null buffer are refused with the same code as an unknown name, for reading
  // and for writing.
  resbuf rb{};
  EXPECT_EQ(acedGetVar(L"NOSUCHVAR", &rb), RTERROR);
  EXPECT_EQ(acedGetVar(nullptr, &rb), RTERROR);
  EXPECT_EQ(acedGetVar(L"CMDECHO", nullptr), RTERROR);
  EXPECT_EQ(writeShort(L"NOSUCHVAR", 1), RTERROR);
  EXPECT_EQ(acedSetVar(L"CMDECHO", nullptr), RTERROR);
}

TEST_F(EditorTest, ReadOnlyVariablesHaveTheirTypesAndRefuseWrites) {
  // Naming a running command is also what makes CMDACTIVE read 1 below.
  cadhost::ed::setCommandNames(L"COPY");
  cadhost::ed::ViewState view;
  view.height = 35.0;
  cadhost::ed::setCurrentView(view);
  cadhost::ed::setScreenSize(AcGePoint2d(1280.0, 720.0));

  EXPECT_EQ(readCommandNames(), L"COPY");
  EXPECT_EQ(readShort(L"CMDACTIVE"), 1);
  resbuf rb{};
  ASSERT_EQ(acedGetVar(L"VIEWSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTREAL);
  EXPECT_EQ(rb.resval.rreal, 35.0);
  ASSERT_EQ(acedGetVar(L"SCREENSIZE", &rb), RTNORM);
  EXPECT_EQ(rb.restype, RTPOINT);
  EXPECT_EQ(rb.resval.rpoint[0], 1280.0);
  EXPECT_EQ(rb.resval.rpoint[1], 720.0);

  // rb still holds the point read from SCREENSIZE, so for that variable the type fits and the
  // refusal comes from its being read-only. The short written next does the same for CMDACTIVE.
  for (const ACHAR* name : {L"CMDNAMES", L"CMDACTIVE", L"VIEWSIZE", L"SCREENSIZE"}) {
    EXPECT_EQ(acedSetVar(name, &rb), RTERROR) << name;
    EXPECT_EQ(writeShort(name, 0), RTERROR);
  }
  EXPECT_EQ(readCommandNames(), L"COPY");
}

TEST_F(EditorTest, DatabaseVariablesFollowTheWorkingDatabase) {
  // The value passes both ways: set on the database and read as a variable, then written as a
  // variable and read from the database.
  ASSERT_EQ(db_->setIsolines(12), Acad::eOk);
  EXPECT_EQ(readShort(L"ISOLINES"), 12);
  ASSERT_EQ(writeShort(L"ISOLINES", 7), RTNORM);
  EXPECT_EQ(db_->isolines(), 7);

  AcDbDatabase other;
  ASSERT_EQ(other.setIsolines(30), Acad::eOk);
  acdbHostApplicationServices()->setWorkingDatabase(&other);
  EXPECT_EQ(readShort(L"ISOLINES"), 30);

  // This also detaches the local database before it is destroyed at the end of the test. With no
  // working database, readShort gives -1 for ISOLINES and TILEMODE.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(readShort(L"ISOLINES"), -1);
  EXPECT_EQ(readShort(L"TILEMODE"), -1);
  EXPECT_EQ(writeShort(L"TILEMODE", 0), RTERROR);
  EXPECT_EQ(readShort(L"CMDECHO"), 1) << "editor variables need no database";
}

// CVPORT starts at 2 in model space, drops to 1 when TILEMODE becomes 0, and can then be set to 2
// without changing TILEMODE. After the return to TILEMODE 1 it reads 2.
TEST_F(EditorTest, SwitchingTilemodeMovesCvportBetweenSpaces) {
  ASSERT_EQ(writeShort(L"TILEMODE", 0), RTNORM);
  EXPECT_FALSE(db_->tilemode());
  EXPECT_EQ(readShort(L"CVPORT"), 1) << "paper space is current";
  ASSERT_EQ(writeShort(L"CVPORT", 2), RTNORM) << "a floating viewport becomes current";
  EXPECT_EQ(readShort(L"TILEMODE"), 0);
  ASSERT_EQ(writeShort(L"TILEMODE", 1), RTNORM);
  EXPECT_EQ(readShort(L"CVPORT"), 2);
}

TEST_F(EditorTest, ResetRestoresTheDefaults) {
  writeShort(L"OSMODE", 0);
  writeShort(L"PICKBOX", 9);
  // Both variables were moved off their defaults first, so reading 4133 and 3 afterwards shows
  // that the reset restored them.
  cadhost::ed::resetScriptsAndRecords();
  EXPECT_EQ(readShort(L"OSMODE"), 4133);
  EXPECT_EQ(readShort(L"PICKBOX"), 3);
}

}  // namespace
