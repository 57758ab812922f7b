// The database: default drawing, handles and ids, header variables, assertions and the
// host checks for objects left open, and ids outliving their database.
#include "DbTestSupport.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"

namespace {

using cadhost::db::Violation;

// Checks the default drawing, the handing out of handles up to their limit, the way ids resolve,
// and the host's record of misuse. Objects enter through addAcDbObject or addAcDbObjectAt, which
// on success leave them open until close() and make the database their owner. Misuse does not stop
// the program: it is appended to cadhost::db::violations(), which tests compare with what they
// expect. The lifetime tests do without the fixture because they build databases of their own, to
// watch one being destroyed or to compare two.
class DatabaseTest : public DbTest {};

TEST_F(DatabaseTest, DefaultDrawingHoldsTheStandardRecords) {
  struct Lookup {
    AcDbObjectId table;
    const ACHAR* name;
  };
  for (const Lookup& l : {Lookup{db_->blockTableId(), L"*Model_Space"}, Lookup{db_->blockTableId(), L"*Paper_Space"},
                          Lookup{db_->layerTableId(), L"0"}, Lookup{db_->textStyleTableId(), L"STANDARD"},
                          Lookup{db_->linetypeTableId(), L"CONTINUOUS"}, Lookup{db_->linetypeTableId(), L"BYLAYER"},
                          Lookup{db_->linetypeTableId(), L"BYBLOCK"}, Lookup{db_->viewportTableId(), L"*Active"}}) {
    AcDbSymbolTable* table = nullptr;
    ASSERT_EQ(acdbOpenObject(table, l.table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(table->getAt(l.name, id), Acad::eOk) << l.name;
    table->close();
  }
  EXPECT_EQ(db_->clayer(), db_->layerZero());
  EXPECT_FALSE(db_->textstyle().isNull());
  EXPECT_TRUE(db_->tilemode());
  EXPECT_EQ(db_->isolines(), 4);
  EXPECT_EQ(db_->currentSpaceId(), db_->modelSpaceId());
  // The current space follows tilemode: model space while it is true, paper space once it is
  // false.
  db_->setTilemode(false);
  EXPECT_EQ(db_->currentSpaceId(), db_->paperSpaceId());
  // ISOLINES runs from 0 to 2047, so 2048 is the first value above its range.
  EXPECT_EQ(db_->setIsolines(2048), Acad::eInvalidInput);
  // The id is valid and lives in the same database, but it names a text style; the setter checks
  // the class of the record, not just that the id resolves.
  EXPECT_EQ(db_->setClayer(db_->textstyle()), Acad::eNotThatKindOfClass);
}

// The top of the handle range: no handle is taken at or beyond the seed's limit, so the seed
// never passes it and wraps to 0; a new object when the seed is there is refused, and the
// seed stays.
TEST_F(DatabaseTest, TheSeedStopsAtItsLimitInsteadOfWrapping) {
  constexpr Adesk::UInt64 kLimit = AcDbDatabase::kLastSeed;
  struct Case {
    const char* name;
    Adesk::UInt64 handle;
    Acad::ErrorStatus placed;    // addAcDbObjectAt
    Acad::ErrorStatus reserved;  // getAcDbObjectId with createIfNotFound
  };
  const Case cases[] = {
      {"two below the limit", kLimit - 2, Acad::eOk, Acad::eOk},
      {"the last handle an object may hold", AcDbDatabase::kLastObjectHandle, Acad::eOk, Acad::eOk},
      {"the limit", kLimit, Acad::eInvalidInput, Acad::eInvalidInput},
      {"the last handle", ~Adesk::UInt64{0}, Acad::eInvalidInput, Acad::eInvalidInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool reserve : {false, true}) {
      // Each pass needs a fresh database: placing the handle in the first pass would occupy it and
      // move the seed before the second.
      AcDbDatabase db;
      const Adesk::UInt64 seed = db.handseed().value();
      AcDbObjectId id;
      Acad::ErrorStatus es = Acad::eOk;
      auto* object = new PlainObject();
      if (reserve) {
        es = db.getAcDbObjectId(id, /*createIfNotFound=*/true, AcDbHandle(c.handle));
        EXPECT_EQ(es, c.reserved);
      } else {
        es = db.addAcDbObjectAt(id, object, AcDbHandle(c.handle));
        EXPECT_EQ(es, c.placed);
      }
      // Only a successful placement hands the object to the database, so only then is it closed.
      // After a refusal, or when just an id was reserved and the object went unused, the test
      // still owns it and deletes it.
      if (!reserve && es == Acad::eOk) {
        object->close();
      } else {
        delete object;
      }
      if (es != Acad::eOk) {
        EXPECT_TRUE(id.isNull());
        EXPECT_EQ(db.handseed().value(), seed) << "the seed stays";
        continue;
      }
      // The seed jumps to just past the handle used, for a reserved id as well as for a placed
      // object.
      EXPECT_EQ(db.handseed().value(), c.handle + 1);
      // A new object takes the seed while it lies below the limit, and is refused there.
      auto* next = new PlainObject();
      AcDbObjectId nextId;
      const Acad::ErrorStatus added = db.addAcDbObject(nextId, next);
      // With the handle kLimit - 2 the seed is kLimit - 1, and one more object fits there. Once
      // the seed has reached kLimit the addition fails.
      EXPECT_EQ(added, c.handle + 1 < kLimit ? Acad::eOk : Acad::eOutOfMemory);
      if (added == Acad::eOk) {
        EXPECT_EQ(nextId.handle().value(), c.handle + 1);
        next->close();
      } else {
        EXPECT_TRUE(nextId.isNull());
        EXPECT_EQ(db.handseed().value(), kLimit) << "the seed stays at its limit";
        // A refused object still belongs to the caller.
        delete next;
      }
    }
  }
}

TEST_F(DatabaseTest, HandlesRiseAndResolveToIds) {
  auto* first = new PlainObject();
  auto* second = new PlainObject();
  AcDbObjectId a, b;
  ASSERT_EQ(db_->addAcDbObject(a, first), Acad::eOk);
  ASSERT_EQ(db_->addAcDbObject(b, second), Acad::eOk);
  // An object counts as new from its addition until its first close.
  EXPECT_TRUE(first->isNewObject());
  // The refused second addition must also leave the id in a unchanged, because the checks below go
  // on using it.
  EXPECT_EQ(db_->addAcDbObject(a, first), Acad::eAlreadyInDb);
  first->close();
  second->close();
  EXPECT_FALSE(first->isNewObject());
  EXPECT_EQ(b.handle().value(), a.handle().value() + 1);
  EXPECT_TRUE(a < b);
  // The pointer can still be read after close(), as the database keeps the object in memory.
  EXPECT_EQ(first->objectId(), a);
  EXPECT_EQ(first->database(), db_.get());
  EXPECT_EQ(a.database(), db_.get());

  AcDbObjectId found;
  ASSERT_EQ(db_->getAcDbObjectId(found, /*createIfNotFound=*/false, AcDbHandle(a.handle().text().c_str())), Acad::eOk);
  EXPECT_EQ(found, a);
  const AcDbHandle unknown(0x10000);
  EXPECT_EQ(db_->getAcDbObjectId(found, false, unknown), Acad::eKeyNotFound);
  // Reserves an id with no object behind it. Opening such an id reports ePermanentlyErased, and
  // the seed moves beyond 0x10000 so that the handle is not dealt out a second time.
  ASSERT_EQ(db_->getAcDbObjectId(found, true, unknown), Acad::eOk);
  AcDbObject* nothing = nullptr;
  EXPECT_EQ(acdbOpenObject(nothing, found, AcDb::kForRead), Acad::ePermanentlyErased);
  EXPECT_GT(db_->handseed().value(), unknown.value());
}

TEST(HandleTest, HexTextBothWays) {
  EXPECT_EQ(AcDbHandle(0x2AF).text(), L"2AF");
  EXPECT_EQ(AcDbHandle(L"2af").value(), 0x2AFu);
  EXPECT_EQ(AcDbHandle().text(), L"0");
  // Sixteen hex digits fill the 64 bits of a handle, so the text with seventeen is refused. Bad
  // text gives the null handle and not a partial value.
  for (const ACHAR* bad : {L"", L"xyz", L"12345678901234567"}) EXPECT_TRUE(AcDbHandle(bad).isNull()) << bad;
}

TEST_F(DatabaseTest, ObjectOutsideTheDatabaseIsAlwaysEnabled) {
  HookEntity loose;
  EXPECT_TRUE(loose.objectId().isNull());
  EXPECT_EQ(loose.database(), nullptr);
  EXPECT_TRUE(loose.ownerId().isNull());
  // An object that never entered a database has no open mode to break, so neither assertion
  // records anything.
  loose.assertWriteEnabled();
  loose.assertReadEnabled();
  EXPECT_TRUE(cadhost::db::violations().empty());
}

TEST_F(DatabaseTest, AssertionsOutsideTheOpenModeAreRecordedNotFatal) {
  const AcDbObjectId id = addEntity();
  HookEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
  entity->value = 7;  // writes through a read open are not trapped
  entity->assertWriteEnabled();
  // The failed assertion does not mark the object as modified either.
  EXPECT_FALSE(entity->isModified());
  entity->close();
  // The entity is closed by now, so the read assertion and the second close each add a violation.
  entity->assertReadEnabled();
  EXPECT_EQ(entity->close(), Acad::eNotOpenForRead);

  // The list is compared whole, so the order of the three and the absence of others count too.
  const std::vector<Violation> expected = {
      {Violation::Kind::kWriteNotEnabled, L"HookEntity", id.handle()},
      {Violation::Kind::kReadNotEnabled, L"HookEntity", id.handle()},
      {Violation::Kind::kCloseWhenNotOpen, L"HookEntity", id.handle()},
  };
  EXPECT_EQ(cadhost::db::violations(), expected);
}

TEST_F(DatabaseTest, OpenObjectsAreListed) {
  const AcDbObjectId a = addEntity();
  const AcDbObjectId b = addEntity();
  AcDbObject* first = nullptr;
  AcDbObject* second = nullptr;
  ASSERT_EQ(acdbOpenObject(first, a, AcDb::kForRead), Acad::eOk);
  // An object open for notify is listed like one open for read.
  ASSERT_EQ(acdbOpenObject(second, b, AcDb::kForNotify), Acad::eOk);
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 2);
  AcDbObjectIdArray open = cadhost::db::openObjects(db_.get());
  ASSERT_EQ(open.length(), 2);
  EXPECT_EQ(open[0], a);
  first->close();
  second->close();
}

TEST(DatabaseLifetimeTest, DestroyReportsOpenObjectsAndInvalidatesIds) {
  // Without the fixture the test has to register its classes and clear earlier violations itself;
  // the count of one below depends on that.
  registerTestClasses();
  cadhost::db::resetHostChecks();
  AcDbObjectId id;
  ads_name name;
  {
    AcDbDatabase db;
    acdbHostApplicationServices()->setWorkingDatabase(&db);
    auto* object = new PlainObject();
    ASSERT_EQ(db.addAcDbObject(id, object), Acad::eOk);  // left open for write
    // The name is taken while the database lives and turned back into an id after its end. The
    // result must equal the old id although neither is valid any more.
    acdbGetAdsName(name, id);
    EXPECT_TRUE(id.isValid());
  }
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), nullptr);
  EXPECT_FALSE(id.isValid());
  EXPECT_EQ(id.database(), nullptr);
  AcDbObject* object = nullptr;
  EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::ePermanentlyErased);
  AcDbObjectId fromName;
  EXPECT_EQ(acdbGetObjectId(fromName, name), Acad::eOk);
  EXPECT_EQ(fromName, id);
  // Destroying the database reports only the object left open, not the closed ones of the default
  // drawing.
  ASSERT_EQ(cadhost::db::violations().size(), 1u);
  EXPECT_EQ(cadhost::db::violations()[0].kind, Violation::Kind::kOpenAtDestroy);
  // Clears the violation provoked here, so that it does not count against a later test.
  cadhost::db::resetHostChecks();
}

TEST(DatabaseLifetimeTest, TwoDatabasesKeepTheirOwnObjects) {
  AcDbDatabase first;
  AcDbDatabase second;
  EXPECT_NE(first.modelSpaceId(), second.modelSpaceId());
  // Both default drawings give model space the same handle, so a handle alone does not identify an
  // object across databases; the id does.
  EXPECT_EQ(first.modelSpaceId().handle(), second.modelSpaceId().handle());
  EXPECT_TRUE(first.modelSpaceId() < second.modelSpaceId()) << "ordered by database, then handle";
  EXPECT_EQ(second.modelSpaceId().database(), &second);
}

TEST(DatabaseLifetimeTest, EmptyDatabaseHasNoTables) {
  AcDbDatabase empty(/*buildDefaultDrawing=*/false);
  AcDbBlockTable* table = nullptr;
  // Without the default drawing there is no table to open, and the getter reports the null id as a
  // status.
  EXPECT_EQ(empty.getBlockTable(table), Acad::eNullObjectId);
  EXPECT_TRUE(empty.objectIds().isEmpty());
}

TEST(StatusTextTest, NamesAndUnknown) {
  EXPECT_STREQ(acadErrorStatusText(Acad::eOk), L"eOk");
  EXPECT_STREQ(acadErrorStatusText(Acad::eWasOpenForWrite), L"eWasOpenForWrite");
  EXPECT_STREQ(acadErrorStatusText(Acad::eOnLockedLayer), L"eOnLockedLayer");
  EXPECT_STREQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(20092)), L"Unknown status");
}

}  // namespace
