// The change records: command names compared (a record without one never matches), the keys that
// make two records equal, what a copy keeps, and the id lists that take an id once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "concrete/cuts/changes/ChangeRecords.h"
#include "db/AcDbDatabase.h"

namespace change_records_test {

// Gives the tests two ids from a drawing that stays alive and one whose drawing has been
// destroyed, so that null, valid and non-null but invalid ids can be told apart. The ids are
// compared and listed but no object is opened through them, so two distinct objects that a fresh
// drawing already has will do.
class ChangeRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<AcDbDatabase>();
    a_ = db_->modelSpaceId();
    b_ = db_->layerTableId();
    // An id that is neither null nor valid: its drawing is gone.
    auto gone = std::make_unique<AcDbDatabase>();
    // The id is copied out while gone still exists and turns invalid when gone is destroyed at the
    // end of SetUp.
    dead_ = gone->modelSpaceId();
  }

  std::unique_ptr<AcDbDatabase> db_;
  AcDbObjectId a_, b_, dead_;
};

// Reduces a comparison result to -1, 0 or 1, since a text comparison promises the sign of its
// answer and not its size: 7 becomes 1 - 0 = 1, and -7 becomes 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

TEST_F(ChangeRecordsTest, ANameComparesAsWideTextAndNoNameNeverMatches) {
  struct Case {
    const char* label;
    const wchar_t* name;  // null: none set
    const wchar_t* text;
    int sign;
  };
  // With no name set the expected sign is -1 even against empty or null text, so a nameless record
  // does not match another absence of a name. An empty name is a name and does equal empty text.
  const Case cases[] = {
      {"no name", nullptr, L"MOVE", -1},       {"no name, empty text", nullptr, L"", -1},
      {"no name, no text", nullptr, nullptr, -1}, {"equal", L"MOVE", L"MOVE", 0},
      {"longer text", L"MOVE", L"MOVEX", -1},   {"later text", L"COPY", L"MOVE", -1},
      {"earlier text", L"MOVE", L"COPY", 1},     {"no text", L"MOVE", nullptr, 1},
      {"case counts", L"move", L"MOVE", 1},      {"an empty name", L"", L"", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ChangeRecord record;
    record.setCommandName(c.name);
    EXPECT_EQ(Sign(record.compareName(c.text)), c.sign);
    if (c.name == nullptr) {
      // Without a name the answer is exactly -1, which the sign check above would not tell from
      // another negative number.
      EXPECT_EQ(record.compareName(c.text), -1);
    }
  }
}

TEST_F(ChangeRecordsTest, ACopyOwnsItsNameAndANullTextClearsIt) {
  CutElementRecord record(a_, std::wstring(L"ERASE"), 1);
  record.tag = 7;
  CutElementRecord copy = record;
  // Renaming the source after the copy was made shows whether the two share their text.
  record.setCommandName(L"MOVE");
  EXPECT_EQ(copy.compareName(L"ERASE"), 0) << "the copy keeps its own name";
  EXPECT_EQ(copy.tag, 7);
  copy = record;
  EXPECT_EQ(copy.compareName(L"MOVE"), 0);
  // The copy took MOVE by assignment, so clearing the source must leave that name in place.
  record.setCommandName(nullptr);
  EXPECT_EQ(record.compareName(L"MOVE"), -1);
  EXPECT_EQ(copy.compareName(L"MOVE"), 0);

  const CutElementRecord fresh;
  EXPECT_EQ(fresh.tag, 0);
  EXPECT_FALSE(fresh.commandName.has_value());
  EXPECT_TRUE(fresh.objectId.isNull());
  EXPECT_TRUE(fresh.firstIds.isEmpty() && fresh.secondIds.isEmpty());
  EXPECT_EQ(fresh.kind, 0);
  EXPECT_EQ(fresh.transformed, 0);
}

TEST_F(ChangeRecordsTest, CutElementRecordsAreEqualByObjectAndKindAlone) {
  struct Case {
    const char* label;
    AcDbObjectId leftId, rightId;
    Adesk::UInt8 leftKind, rightKind;
    bool equal;
  };
  // Object and kind must both agree. Two null ids count as the same object here.
  const Case cases[] = {
      {"same object and kind", a_, a_, 0, 0, true},
      {"same object, other kind", a_, a_, 0, 1, false},
      {"other object", a_, b_, 2, 2, false},
      {"both null", AcDbObjectId::kNull, AcDbObjectId::kNull, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CutElementRecord left(c.leftId, std::wstring(L"MOVE"), 1);
    left.kind = c.leftKind;
    left.addFirstId(b_);
    // The left record has the name MOVE, the byte 1 and one listed id, while the right has none of
    // these, so a case expected equal fails as soon as one of them enters the comparison.
    CutElementRecord right(c.rightId, std::nullopt, 0);  // name, byte and lists do not count
    right.kind = c.rightKind;
    EXPECT_EQ(left == right, c.equal);
    // Asked both ways round, because equality has to be symmetric.
    EXPECT_EQ(right == left, c.equal);
  }
}

TEST_F(ChangeRecordsTest, EachIdListTakesAValidIdOnceAndAListIsSearchedByObject) {
  CutElementRecord record;
  // The answer is the index of the new entry, or -1 when nothing was added: for a null id, an id
  // of a destroyed drawing, or one already in that list.
  EXPECT_EQ(record.addFirstId(AcDbObjectId::kNull), -1);
  EXPECT_EQ(record.addFirstId(dead_), -1);
  EXPECT_EQ(record.addFirstId(a_), 0);
  EXPECT_EQ(record.addFirstId(b_), 1);
  EXPECT_EQ(record.addFirstId(a_), -1);
  EXPECT_EQ(record.addSecondId(a_), 0) << "the lists are apart";
  EXPECT_EQ(record.addSecondId(a_), -1);
  EXPECT_EQ(record.firstIds.length(), 2);
  EXPECT_EQ(record.secondIds.length(), 1);

  std::vector<CutElementRecord> records;
  // The list holds b_ at 0 and a_ at both 1 and 2, so a search for a_ must stop at 1.
  records.emplace_back(b_, std::nullopt, 0);
  records.emplace_back(a_, std::wstring(L"MOVE"), 0);
  records.emplace_back(a_, std::wstring(L"COPY"), 0);
  // Starts at a value that neither search may leave behind: a hit writes 1 and a miss writes -1.
  int index = 7;
  EXPECT_TRUE(FindCutElementRecord(records, a_, index));
  EXPECT_EQ(index, 1) << "the first about the object";
  EXPECT_FALSE(FindCutElementRecord(records, dead_, index));
  EXPECT_EQ(index, -1);
}

TEST_F(ChangeRecordsTest, ErasedElementsAreEqualByAValidOrNullIdAndACopyLeavesTheViewNull) {
  struct Case {
    const char* label;
    AcDbObjectId left, right;
    bool equal;
  };
  // An invalid id does not even equal itself, so an element of a destroyed drawing matches no
  // other, while two null ids do match.
  const Case cases[] = {
      {"both null", AcDbObjectId::kNull, AcDbObjectId::kNull, true},
      {"the same valid id", a_, a_, true},
      {"other ids", a_, b_, false},
      {"null and valid", AcDbObjectId::kNull, a_, false},
      {"the same id of a drawing that is gone", dead_, dead_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ErasedElement left(c.left);
    ErasedElement right(c.right);
    right.erased = 0;  // the flag is no part of the key
    EXPECT_EQ(left == right, c.equal);
  }

  ErasedElement element(a_);
  EXPECT_EQ(element.erased, 1);
  element.erased = 0;
  element.viewId = b_;
  element.setCommandName(L"ERASE");
  const ErasedElement copy(element);
  EXPECT_EQ(copy.elementId, a_);
  EXPECT_EQ(copy.erased, 0);
  EXPECT_EQ(copy.compareName(L"ERASE"), 0);
  EXPECT_TRUE(copy.viewId.isNull()) << "a copy has no view";

  ErasedElement assigned;
  assigned.viewId = a_;
  // Copy construction and assignment differ: the first leaves viewId null, the second keeps what
  // the target had, here a_ and not the b_ of the source.
  assigned = element;
  EXPECT_EQ(assigned.elementId, a_);
  EXPECT_EQ(assigned.viewId, a_) << "an assignment leaves the view as it was";

  // A list that grows or closes up moves its entries: each keeps its own view.
  std::vector<ErasedElement> list;
  // Even entries pair a_ with the view b_ and odd ones b_ with a_, so an entry's right view can be
  // told from its element.
  for (int i = 0; i < 20; ++i) {
    list.emplace_back(i % 2 == 0 ? a_ : b_);
    list.back().viewId = i % 2 == 0 ? b_ : a_;
  }
  // Closing the gap assigns each later entry to the slot before it. Were that done by copy
  // assignment, slot 0 would receive the element b_ but keep its old view b_, where a_ is
  // expected.
  list.erase(list.begin());
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(list[i].viewId, list[i].elementId == a_ ? b_ : a_) << "entry " << i;
  }
}

TEST_F(ChangeRecordsTest, ANoticeListsAnElementOnceWithItsLastFlag) {
  EraseNotice notice(a_);
  EXPECT_EQ(notice.setElement(AcDbObjectId::kNull, 1), -1);
  EXPECT_EQ(notice.setElement(dead_, 1), -1);
  EXPECT_EQ(notice.setElement(b_, 1), 0);
  // Unlike addFirstId, which answers -1 for a duplicate, this answers the index of the existing
  // entry and overwrites its flag.
  EXPECT_EQ(notice.setElement(b_, 0), 0) << "listed already";
  EXPECT_EQ(notice.elementIds.length(), 1);
  ASSERT_EQ(notice.erasedFlags.length(), 1);
  EXPECT_EQ(notice.erasedFlags[0], 0) << "the last flag";
  EXPECT_EQ(notice.setElement(a_, 1), 1);
  EXPECT_EQ(notice.erasedFlags.length(), 2);

  // A flag list shorter than the ids: the index is answered, no flag written past its end.
  notice.erasedFlags.removeLast();
  // There are now two ids and one flag, so index 1 is found among the ids but has no flag slot to
  // write.
  EXPECT_EQ(notice.setElement(a_, 0), 1);
  EXPECT_EQ(notice.erasedFlags.length(), 1);

  struct Case {
    const char* label;
    AcDbObjectId left, right;
    bool equal;
  };
  const Case cases[] = {
      {"both null", AcDbObjectId::kNull, AcDbObjectId::kNull, true},
      {"the same target", a_, a_, true},
      {"other targets", a_, b_, false},
      {"null and valid", a_, AcDbObjectId::kNull, false},
      {"a target of a drawing that is gone", dead_, dead_, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EraseNotice left(c.left);
    EraseNotice right(c.right);
    // Only the right notice lists an element, so the equal cases fail if the lists enter the
    // comparison.
    right.setElement(b_, 1);  // the elements are no part of the key
    EXPECT_EQ(left == right, c.equal);
  }
}

}  // namespace change_records_test
