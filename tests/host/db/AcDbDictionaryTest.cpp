// Dictionaries: keys without case, ownership, replacement, removal, renaming, iteration in
// insertion order, erased entries.
#include "DbTestSupport.h"
#include "db/AcDbDictionary.h"

namespace {

// Checks a dictionary's keys, ownership and order on the named objects dictionary, which dict_
// holds open for write during each test. SetUp opens it after the base class has set up db_, and
// TearDown closes it before the base class cleans up. The tests count entries and compare whole
// key lists, so they rely on the dictionary starting empty. Objects go in through put(), which
// closes them at once so that a test can open them again in the mode it needs.
class DictionaryTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    ASSERT_EQ(db_->getNamedObjectsDictionary(dict_, AcDb::kForWrite), Acad::eOk);
  }
  void TearDown() override {
    // TearDown also runs when the assertion in SetUp fails, and then dict_ may still be null.
    if (dict_ != nullptr) dict_->close();
    DbTest::TearDown();
  }
  // Adds a new object under the key and closes it.
  AcDbObjectId put(const ACHAR* key) {
    auto* object = new PlainObject();
    AcDbObjectId id;
    EXPECT_EQ(dict_->setAt(key, object, id), Acad::eOk);
    object->close();
    return id;
  }
  std::vector<std::wstring> keysInOrder() {
    std::vector<std::wstring> keys;
    // The caller owns the iterator, so the smart pointer has to delete it.
    std::unique_ptr<AcDbDictionaryIterator> it(dict_->newIterator());
    for (; !it->done(); it->next()) keys.push_back(it->name());
    return keys;
  }

  AcDbDictionary* dict_ = nullptr;
};

TEST_F(DictionaryTest, SetAtAddsOwnsAndFindsWithoutCase) {
  const AcDbObjectId id = put(L"MoRc_Bar_Dict");
  EXPECT_EQ(id.database(), db_.get());
  AcDbObjectId found;
  EXPECT_EQ(dict_->getAt(L"MORC_BAR_DICT", found), Acad::eOk);
  EXPECT_EQ(found, id);
  EXPECT_TRUE(dict_->has(L"morc_bar_dict"));
  EXPECT_TRUE(dict_->has(id));
  std::wstring key;
  ASSERT_EQ(dict_->nameAt(id, key), Acad::eOk);
  EXPECT_EQ(key, L"MoRc_Bar_Dict") << "the key keeps its case";

  AcDbObject* object = nullptr;
  ASSERT_EQ(dict_->getAt(L"morc_bar_dict", object, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->ownerId(), dict_->objectId());
  object->close();
  EXPECT_EQ(dict_->getAt(L"missing", object, AcDb::kForRead), Acad::eKeyNotFound);
  EXPECT_EQ(dict_->getAt(L"missing", found), Acad::eKeyNotFound);
  // The object can live on the stack because the empty key is refused and the dictionary does not
  // take it over.
  PlainObject unkeyed;
  EXPECT_EQ(dict_->setAt(L"", &unkeyed, found), Acad::eInvalidKey);
}

TEST_F(DictionaryTest, SetAtOverAKeyErasesTheReplacedObject) {
  const AcDbObjectId old = put(L"ITEMS");
  // The keys differ only in case, so this is a replacement and not a second entry.
  const AcDbObjectId replacement = put(L"items");
  EXPECT_TRUE(old.isErased());
  EXPECT_EQ(dict_->numEntries(), 1u);
  AcDbObjectId found;
  dict_->getAt(L"ITEMS", found);
  EXPECT_EQ(found, replacement);
}

TEST_F(DictionaryTest, RemoveKeepsTheObjectAlive) {
  const AcDbObjectId id = put(L"0");
  // Removing drops the entry and clears the owner, but does not erase the object: it stays in the
  // database and can be opened by its id.
  ASSERT_EQ(dict_->remove(L"0"), Acad::eOk);
  EXPECT_FALSE(id.isErased());
  EXPECT_FALSE(dict_->has(id));
  EXPECT_EQ(dict_->remove(L"0"), Acad::eKeyNotFound);
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(object->ownerId().isNull());
  object->close();
}

TEST_F(DictionaryTest, SetNameFailsWhenOldIsMissingOrNewIsTaken) {
  put(L"1");
  put(L"2");
  EXPECT_FALSE(dict_->setName(L"9", L"3"));
  EXPECT_FALSE(dict_->setName(L"1", L"2"));
  EXPECT_TRUE(dict_->setName(L"1", L"3"));
  // Renaming an entry to the name it already has succeeds; its own key does not count as taken.
  EXPECT_TRUE(dict_->setName(L"3", L"3"));
  EXPECT_EQ(keysInOrder(), (std::vector<std::wstring>{L"3", L"2"})) << "renaming keeps the place";
}

TEST_F(DictionaryTest, IteratesInInsertionOrderAndHidesErasedEntries) {
  put(L"b");
  const AcDbObjectId a = put(L"a");
  put(L"c");
  // The order b, a, c is not alphabetical, so a dictionary sorted by key would fail here.
  EXPECT_EQ(keysInOrder(), (std::vector<std::wstring>{L"b", L"a", L"c"}));

  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, a, AcDb::kForWrite), Acad::eOk);
  // Erasing the object hides its entry without removing it. When the erase is undone below, the
  // key is found again with no new setAt().
  object->erase();
  EXPECT_FALSE(dict_->has(L"a"));
  EXPECT_EQ(dict_->numEntries(), 2u);
  EXPECT_EQ(keysInOrder(), (std::vector<std::wstring>{L"b", L"c"}));
  object->erase(false);
  object->close();
  EXPECT_TRUE(dict_->has(L"A"));

  std::unique_ptr<AcDbDictionaryIterator> it(dict_->newIterator());
  ASSERT_TRUE(it->setPosition(a));
  ASSERT_EQ(it->getObject(object, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->objectId(), a);
  object->close();
}

TEST_F(DictionaryTest, IteratorCreationCanBeMadeToFail) {
  // The switch applies beyond this one call and has to be turned off again, or later iterators
  // would be null as well.
  cadhost::db::setDictionaryIteratorFailure(true);
  EXPECT_EQ(dict_->newIterator(), nullptr);
  cadhost::db::setDictionaryIteratorFailure(false);
  std::unique_ptr<AcDbDictionaryIterator> it(dict_->newIterator());
  EXPECT_NE(it, nullptr);
}

}  // namespace
