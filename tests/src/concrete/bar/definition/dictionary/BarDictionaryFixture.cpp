// Helpers of the dictionary-registration tests (see BarDictionaryFixture.h).
#include "BarDictionaryFixture.h"

#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDictionary.h"
#include "db/DbHostChecks.h"

namespace bardict_test {

// Definitions are built outside any drawing, handed over by posting, and then examined through the
// bar dictionary and the list of used numbers. Ownership changes during posting: once the
// definition has an object id the drawing owns it, otherwise the caller's pointer still deletes
// it. The readers close what they open, which matters because changing to a new drawing reports
// any object left open. The cross-check combines these readers and compares both directions, from
// filed definitions to listed numbers and back.
std::unique_ptr<ArrangedDefinition> StraightDefinition(const wchar_t* key, double length, const wchar_t* steelText) {
  MoRcBarVertexArray vertices;
  for (const double x : {0.0, length}) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(x, 0.0, 0.0), AcGeVector3d::kIdentity, 0.0,
                                      /*arcStart=*/false, /*secondFlag=*/false, 0.0, 0.0));
  }
  const BarEnd plainEnd;
  return std::make_unique<ArrangedDefinition>(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d(0.0, 1.0, 0.0), AcGeVector3d(), AcGeVector3d(), &plainEnd,
      &plainEnd, /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, /*diameter=*/10.0, steelText,
      /*totalLengthStep=*/0.001, /*endLengthStep=*/5.0, /*segmentLengthStep=*/5.0, key, /*shapeNumber=*/0,
      AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0,
      L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
}

void BarDictionaryTest::freshDrawing() {
  // Counted first, because the old drawing is gone after the replacement below.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  // The host must not keep a pointer to a database that is about to be deleted, so it is cleared
  // before the replacement. Object ids taken from the old drawing are of no use afterwards.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  db_ = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

Posting BarDictionaryTest::post(std::unique_ptr<ArrangedDefinition> definition, bool checkTaken) {
  Posting result{};
  result.status = definition->postToDictionary(&result.keyOut, &result.idOut, nullptr, nullptr, checkTaken);
  // The id decides who owns the definition, whatever the status says.
  result.id = definition->objectId();
  if (result.id.isNull()) return result;  // stayed outside: deleted with the pointer
  // The drawing owns the object now, so the smart pointer gives it up; posting left it open, hence
  // the close.
  definition.release()->close();
  return result;
}

// A drawing without the list gives an empty set. The set is ascending and holds a repeated number
// once.
std::set<Adesk::Int32> BarDictionaryTest::listedNumbers() const {
  std::set<Adesk::Int32> numbers;
  AcDbObjectId listId;
  if (FindDictionaryObject(kBarItemsKey, listId, db_.get(), kBarDictionaryName) != 0) return numbers;
  MoRcBarItemsDef* list = nullptr;
  EXPECT_EQ(acdbOpenObject(list, listId, AcDb::kForRead), Acad::eOk);
  if (list == nullptr) return numbers;
  for (const Adesk::Int32 n : list->numbers()) numbers.insert(n);
  list->close();
  return numbers;
}

AcDbObjectId BarDictionaryTest::filedUnder(const wchar_t* key) const {
  AcDbObjectId id;
  FindDictionaryObject(key, id, db_.get(), kBarDictionaryName);
  return id;
}

// Opening erased objects too lets a test read the key after an erase; "?" stands for a definition
// that did not open.
std::wstring BarDictionaryTest::keyOf(AcDbObjectId definition) {
  MoRcBarDefinition* opened = nullptr;
  EXPECT_EQ(acdbOpenObject(opened, definition, AcDb::kForRead, /*openErased=*/true), Acad::eOk);
  if (opened == nullptr) return L"?";
  std::wstring key = opened->itemKey();
  opened->close();
  return key;
}

// With 1 and 2 filed but 1 and 3 listed, the walk reports 2 as not listed and the last loop
// reports 3 as unused. A failed assertion leaves this method but not the calling test.
void BarDictionaryTest::expectNumbersInStep() const {
  AcDbDictionary* namedObjects = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(namedObjects, AcDb::kForRead), Acad::eOk);
  AcDbObjectId dictionaryId;
  namedObjects->getAt(kBarDictionaryName, dictionaryId);
  namedObjects->close();
  AcDbDictionary* dictionary = nullptr;
  ASSERT_EQ(acdbOpenObject(dictionary, dictionaryId, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcDbDictionaryIterator> it(dictionary->newIterator());
  std::set<Adesk::Int32> heldNumbers;
  const std::set<Adesk::Int32> listed = listedNumbers();
  for (; !it->done(); it->next()) {
    MoRcBarDefinition* definition = nullptr;
    // The number list lies in the same dictionary and is not a bar definition, so it fails to open
    // as one and is skipped.
    if (acdbOpenObject(definition, it->objectId(), AcDb::kForRead) != Acad::eOk) continue;
    const std::wstring filedKey = it->name();
    // The key is copied into a string so that it can still be compared after the close.
    const std::wstring itemKey = definition->itemKey();
    const int number = ItemNumberOf(definition);
    definition->close();
    EXPECT_EQ(filedKey, itemKey) << "a definition is filed under another key than its own";
    // A definition without a position number is checked for its key alone.
    if (number > 0) {
      heldNumbers.insert(number);
      EXPECT_TRUE(listed.count(number)) << "number " << number << " is filed but not listed";
    }
  }
  dictionary->close();
  for (const Adesk::Int32 n : listed) EXPECT_TRUE(heldNumbers.count(n)) << "number " << n << " is listed but unused";
}

}  // namespace bardict_test
