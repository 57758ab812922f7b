// The change serial: it moves with every object made writable and every change a database
// tells of, whether or not a listener is installed, and stays while objects are only read. A
// cache kept against it would otherwise show what an opener for write changed untold.
#include <functional>

#include "DbTestSupport.h"
#include "db/DbChangeListener.h"

namespace {

class ChangeSerialTest : public DbTest {};

TEST_F(ChangeSerialTest, MovesWithEveryWritableOpenAndChangeOnly) {
  struct Case {
    const char* name;
    std::function<void(AcDbObjectId)> act;
    bool moves;
  };
  const Case cases[] = {
      {"read open", [](AcDbObjectId id) {
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
         object->close();
       }, false},
      {"notify open", [](AcDbObjectId id) {
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForNotify), Acad::eOk);
         object->close();
       }, false},
      // What the opener changes without a write check is not told: the open itself counts.
      {"write open closed unchanged", [](AcDbObjectId id) {
         const std::uint64_t before = cadhost::db::changeSerial();
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
         EXPECT_NE(cadhost::db::changeSerial(), before) << "at the open";
         object->close();
       }, true},
      {"read open upgraded", [](AcDbObjectId id) {
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
         const std::uint64_t before = cadhost::db::changeSerial();
         EXPECT_EQ(object->upgradeOpen(), Acad::eOk);
         EXPECT_NE(cadhost::db::changeSerial(), before) << "at the upgrade";
         object->close();
       }, true},
      {"notify open made writable", [](AcDbObjectId id) {
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForNotify), Acad::eOk);
         Adesk::Boolean wasWritable = Adesk::kTrue;
         EXPECT_EQ(object->upgradeFromNotify(wasWritable), Acad::eOk);
         EXPECT_FALSE(wasWritable);
         EXPECT_EQ(object->downgradeToNotify(wasWritable), Acad::eOk);
         object->close();
       }, true},
      {"write session ended", [](AcDbObjectId id) {
         AcDbObject* object = nullptr;
         ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
         const std::uint64_t before = cadhost::db::changeSerial();
         object->close();
         EXPECT_NE(cadhost::db::changeSerial(), before) << "at the close";
       }, true},
      {"refused write open", [](AcDbObjectId id) {
         AcDbObject* reader = nullptr;
         ASSERT_EQ(acdbOpenObject(reader, id, AcDb::kForRead), Acad::eOk);
         AcDbObject* writer = nullptr;
         EXPECT_EQ(acdbOpenObject(writer, id, AcDb::kForWrite), Acad::eWasOpenForRead);
         reader->close();
       }, false},
  };
  ASSERT_EQ(cadhost::db::changeListener(*db_), nullptr) << "counted without a listener";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = addEntity();
    const std::uint64_t before = cadhost::db::changeSerial();
    c.act(id);
    EXPECT_EQ(cadhost::db::changeSerial() != before, c.moves);
  }
}

// A change of the object by its opener for write moves it again after the open did.
TEST_F(ChangeSerialTest, MovesWithAChangeInsideAWriteOpen) {
  const AcDbObjectId id = addEntity();
  HookEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
  std::uint64_t before = cadhost::db::changeSerial();
  entity->assertWriteEnabled();
  entity->value = 7;
  EXPECT_NE(cadhost::db::changeSerial(), before) << "the write check";
  before = cadhost::db::changeSerial();
  EXPECT_EQ(entity->erase(), Acad::eOk);
  EXPECT_NE(cadhost::db::changeSerial(), before) << "the erase";
  entity->close();
  before = cadhost::db::changeSerial();
  static_cast<void>(addEntity());
  EXPECT_NE(cadhost::db::changeSerial(), before) << "an entity added";
}

}  // namespace
