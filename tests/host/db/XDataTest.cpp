// Extended data on objects: registering applications, setting, reading, replacing and
// removing one application's data while the others' stay, the chains refused whole, and
// the registered-application table a drawing gets when it first needs one.
#include <limits>

#include "DbTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/filer/DxfMemoryFiler.h"
#include "support/XDataChains.h"

namespace {

// Tests extended data through one entity in a working drawing that has two registered
// applications. A test hands a chain to set(), which opens the entity for write and closes it
// again, and then compares the text from xdata() with the groups it expects. The order of calls
// inside a test matters, since each chain works on what the previous one left. The later tests
// leave that entity and cover an object outside a drawing, the table of registered names and the
// filing of one record. Tests that take the working drawing away put it back at their end.
class XDataTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // Both names have to be registered before a test sets data, because a chain naming an unknown
    // application is refused with eRegappIdNotFound.
    ASSERT_EQ(acdbRegApp(L"MOSH"), Acad::eOk);
    ASSERT_EQ(acdbRegApp(L"OTHER"), Acad::eOk);
    entity_ = addEntity();
  }

  // Returns the status instead of asserting it, so that tests can expect a refusal. The entity is
  // closed whatever setXData answers, which leaves it free for xdata() to look at next.
  Acad::ErrorStatus set(const Chain& chain) {
    AcDbObject* object = nullptr;
    EXPECT_EQ(acdbOpenObject(object, entity_, AcDb::kForWrite), Acad::eOk);
    const Acad::ErrorStatus es = object->setXData(chain.get());
    object->close();
    return es;
  }
  // With no application given, the text covers the data of all applications; a name narrows it to
  // that one's groups.
  std::wstring xdata(const wchar_t* application = nullptr) { return describeXData(entity_, application); }

  AcDbObjectId entity_;
};

TEST_F(XDataTest, AnApplicationsGroupsComeBackAsSet) {
  const AcDbObjectId line = addEntity();
  const std::wstring lineHandle = line.handle().text();
  // The value 255 needs the cast because plain char may be signed. The expected text shows 255, so
  // the bytes must be read back as unsigned.
  const char bytes[] = {1, 2, static_cast<char>(255)};
  // ads_binary holds a pointer to non-const characters, hence the const_cast. The 3 is the byte
  // count; the data has no terminator.
  const ads_binary chunk{3, const_cast<char*>(bytes)};
  const double p[3] = {1, 2, 3}, q[3] = {4, 5, 6}, r[3] = {0, 0, 1}, s[3] = {-1, 0.5, 0};
  // The list is variadic: each group code is followed by a value of the type that code calls for,
  // and 0 ends it. Reals must be written as doubles (4.0, not 4), since nothing converts an int
  // passed this way. The application is given as "mosh" to show that the lookup ignores case.
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"mosh", 1000, L"Bügel", 1002, L"{", 1003, L"Bars", 1004, &chunk, 1002, L"}",
                                    1005, lineHandle.c_str(), 1010, p, 1011, q, 1012, r, 1013, s, 1040, 2.5, 1041,
                                    0.25, 1042, 4.0, 1070, -7, 1071, 100000, 0))),
            Acad::eOk);
  EXPECT_EQ(xdata(L"MOSH"), L"1001 MOSH | 1000 Bügel | 1002 { | 1003 Bars | 1004 [1 2 255] | 1002 } | 1005 " +
                                lineHandle +
                                L" | 1010 (1,2,3) | 1011 (4,5,6) | 1012 (0,0,1) | 1013 (-1,0.5,0) | 1040 2.5 | "
                                L"1041 0.25 | 1042 4 | 1070 -7 | 1071 100000")
      << "the name as the table spells it, every group in order";
  EXPECT_EQ(xdata(L"other"), L"") << "an application without data gives no chain";
}

TEST_F(XDataTest, OneApplicationIsReplacedOrRemovedAndTheOthersStay) {
  // One chain can carry several applications: each 1001 opens a section that runs to the next 1001
  // or to the end.
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 1000, L"a", 1001, L"OTHER", 1070, 1, 0))), Acad::eOk);
  EXPECT_EQ(xdata(), L"1001 MOSH | 1000 a | 1001 OTHER | 1070 1") << "all applications, in order";

  // OTHER is not named here, so its section must survive. MOSH grows from one group to two and
  // still stands before OTHER.
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 1000, L"b", 1000, L"c", 0))), Acad::eOk);
  EXPECT_EQ(xdata(), L"1001 MOSH | 1000 b | 1000 c | 1001 OTHER | 1070 1") << "replaced where it stood";

  // MOSH's section is empty because the next group is already another 1001. One call therefore
  // removes MOSH and changes OTHER's value from 1 to 2.
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 1001, L"OTHER", 1070, 2, 0))), Acad::eOk);
  EXPECT_EQ(xdata(), L"1001 OTHER | 1070 2") << "a lone 1001 removes; the next application is set";

  ASSERT_EQ(set(Chain(acutBuildList(1001, L"OTHER", 0))), Acad::eOk);
  EXPECT_EQ(xdata(), L"");
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 0))), Acad::eOk) << "removing what is not there";
  EXPECT_EQ(xdata(), L"");
}

TEST_F(XDataTest, AChainIsRefusedWholeAndChangesNothing) {
  // This is the data each refused chain must leave alone. Most of the cases name MOSH, so a chain
  // applied in part would show up as a change to "kept".
  ASSERT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 1000, L"kept", 0))), Acad::eOk);
  // Only the middle coordinate is NaN, so a check of the first coordinate alone would let the
  // point through.
  const double nan[3] = {0, std::numeric_limits<double>::quiet_NaN(), 0};
  const ads_binary negative{-1, nullptr};
  struct Case {
    const char* name;
    Chain chain;
    Acad::ErrorStatus expected;
  };
  // Each row breaks one rule. Two of them have as many closing braces as opening ones and still
  // fail: one closes before it opens, the other opens under MOSH and closes under OTHER, so
  // nesting is judged in order and within one application. The row with a later unregistered
  // application starts with a valid MOSH section, which must not be applied before the bad name is
  // found.
  Case cases[] = {
      {"an application not registered", Chain(acutBuildList(1001, L"NOBODY", 1000, L"x", 0)), Acad::eRegappIdNotFound},
      {"a later application not registered",
       Chain(acutBuildList(1001, L"MOSH", 1000, L"x", 1001, L"NOBODY", 0)), Acad::eRegappIdNotFound},
      {"no 1001 first", Chain(acutBuildList(1000, L"x", 0)), Acad::eInvalidInput},
      {"no chain", Chain(), Acad::eInvalidInput},
      {"a code extended data does not have", Chain(acutBuildList(1001, L"MOSH", 1006, L"x", 0)), Acad::eInvalidInput},
      {"a plain group code", Chain(acutBuildList(1001, L"MOSH", 1, L"x", 0)), Acad::eInvalidInput},
      {"a control string other than braces", Chain(acutBuildList(1001, L"MOSH", 1002, L"[", 0)), Acad::eInvalidInput},
      {"an open brace", Chain(acutBuildList(1001, L"MOSH", 1002, L"{", 0)), Acad::eInvalidInput},
      {"a closing brace first",
       Chain(acutBuildList(1001, L"MOSH", 1002, L"}", 1002, L"{", 0)), Acad::eInvalidInput},
      {"braces across applications",
       Chain(acutBuildList(1001, L"MOSH", 1002, L"{", 1001, L"OTHER", 1002, L"}", 0)), Acad::eInvalidInput},
      {"an infinite real",
       Chain(acutBuildList(1001, L"MOSH", 1040, std::numeric_limits<double>::infinity(), 0)), Acad::eInvalidInput},
      {"a point with NaN", Chain(acutBuildList(1001, L"MOSH", 1011, nan, 0)), Acad::eInvalidInput},
      {"a negative chunk length", Chain(acutBuildList(1001, L"MOSH", 1004, &negative, 0)), Acad::eInvalidInput},
      {"a handle that is no number", Chain(acutBuildList(1001, L"MOSH", 1005, L"XYZ", 0)), Acad::eInvalidInput},
      {"a handle of no object", Chain(acutBuildList(1001, L"MOSH", 1005, L"FFFFF", 0)), Acad::eInvalidInput},
  };
  // The entity is not reset between rows, so every row also depends on the earlier refusals having
  // changed nothing.
  for (const Case& c : cases) {
    EXPECT_EQ(set(c.chain), c.expected) << c.name;
    EXPECT_EQ(xdata(), L"1001 MOSH | 1000 kept") << c.name;
  }
  // Unlike FFFFF, a zero handle needs no object behind it. The chain is accepted, so it replaces
  // "kept".
  EXPECT_EQ(set(Chain(acutBuildList(1001, L"MOSH", 1005, L"0", 0))), Acad::eOk) << "handle 0 is no object";
  EXPECT_EQ(xdata(), L"1001 MOSH | 1005 0");
}

TEST_F(XDataTest, AnObjectOutsideADrawingUsesTheWorkingDrawingsApplications) {
  // The entity is never added to a database, so its application names are looked up in the working
  // drawing.
  HookEntity loose;
  const Chain chain(acutBuildList(1001, L"MOSH", 1070, 5, 0));
  ASSERT_EQ(loose.setXData(chain.get()), Acad::eOk);
  const Chain back(loose.xData());
  EXPECT_EQ(describeChain(back.get()), L"1001 MOSH | 1070 5");

  // The chain that was accepted a moment ago is now refused, because there is no table left in
  // which to find MOSH.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(loose.setXData(chain.get()), Acad::eRegappIdNotFound) << "no drawing registers anything";
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(XDataTest, RegisteringAddsOneRecordPerNameWhateverItsCase) {
  // SetUp has already registered MOSH, so the other spelling must succeed without adding a record.
  ASSERT_EQ(acdbRegApp(L"mosh"), Acad::eOk) << "already registered";
  AcDbRegAppTable* table = nullptr;
  ASSERT_EQ(db_->getRegAppTable(table, AcDb::kForRead), Acad::eOk);
  std::vector<std::wstring> names;
  AcDbRegAppTableIterator* it = nullptr;
  ASSERT_EQ(table->newIterator(it), Acad::eOk);
  // Each record comes back open and has to be closed before the next step. The iterator belongs to
  // the caller and is deleted while the table is still open.
  for (it->start(); !it->done(); it->step()) {
    AcDbRegAppTableRecord* record = nullptr;
    ASSERT_EQ(it->getRecord(record), Acad::eOk);
    std::wstring name;
    record->getName(name);
    names.push_back(name);
    record->close();
  }
  delete it;
  table->close();
  // ACAD comes with the table and the other two from SetUp. MOSH keeps the spelling it was first
  // registered with.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"ACAD", L"MOSH", L"OTHER"}));

  EXPECT_EQ(acdbRegApp(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(acdbRegApp(L""), Acad::eInvalidInput);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  // Even a registered name fails without a working drawing, and the status differs from the one
  // for a bad name.
  EXPECT_EQ(acdbRegApp(L"MOSH"), Acad::eNoDatabase);
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

TEST_F(XDataTest, ADrawingGetsItsApplicationTableWhenFirstAskedFor) {
  AcDbDatabase fresh;
  EXPECT_TRUE(fresh.regAppTableId().isNull()) << "a drawing that never registered has none";
  // The seed is the next handle to be given out, so its growth counts the objects created from
  // here on.
  const AcDbHandle seed = fresh.handseed();
  AcDbRegAppTable* table = nullptr;
  // Asking for the table creates it, even when it is opened only for read; regAppTableId() above
  // merely reports that there is none.
  ASSERT_EQ(fresh.getRegAppTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(table->has(L"ACAD"));
  EXPECT_EQ(table->objectId(), fresh.regAppTableId());
  table->close();
  EXPECT_EQ(fresh.handseed().value(), seed.value() + 2) << "the table and its ACAD record";
  // The drawing is passed in, so this registers in fresh and not in the fixture's working drawing.
  ASSERT_EQ(cadhost::db::registerApplication(&fresh, L"MOSH"), Acad::eOk);
  EXPECT_EQ(fresh.handseed().value(), seed.value() + 3) << "one table, one record more";
}

TEST_F(XDataTest, AnApplicationRecordFilesItsName) {
  AcDbRegAppTableRecord record;
  ASSERT_EQ(record.setName(L"MOSH"), Acad::eOk);
  DxfMemoryFiler filer(AcDb::kFileFiler, db_.get());
  ASSERT_EQ(record.dxfOutFields(&filer), Acad::eOk);
  EXPECT_EQ(filer.pairs(), (std::vector<DxfPair>{{100, std::wstring(L"AcDbSymbolTableRecord")},
                                                 {100, std::wstring(L"AcDbRegAppTableRecord")},
                                                 {2, std::wstring(L"MOSH")},
                                                 {70, std::int64_t{0}}}));
  // A second, empty record reads the same pairs back after the rewind. Reaching the end of the
  // filer shows that it consumed all four groups that were written.
  AcDbRegAppTableRecord back;
  filer.rewindFiler();
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_TRUE(filer.atEOF());
  std::wstring name;
  back.getName(name);
  EXPECT_EQ(name, L"MOSH");
}

}  // namespace
