// The bar definition code's branches for the variable-length family, which run now that the
// member and base classes are registered: members are filed in "MORC_YARD_DICT" with their
// numbers in "ITEMSYARD", a member's posting never answers an equal definition, a renamed
// member moves in its own family, and a base passes the shape checks it has no shape for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YardFixture.h"
#include "concrete/bar/definition/ShapeAnalysis.h"
#include "db/AcDbDictionary.h"
#include "db/undo/UndoController.h"

namespace yard_test {
namespace {

// The id filed under the key in the named dictionary's entry; null when there is none.
AcDbObjectId FiledIn(const wchar_t* entry, const wchar_t* key) {
  AcDbDictionary* named = nullptr;
  if (acdbHostApplicationServices()->workingDatabase()->getNamedObjectsDictionary(named, AcDb::kForRead) !=
      Acad::eOk) {
    return AcDbObjectId();
  }
  AcDbObjectId familyId;
  const Acad::ErrorStatus found = named->getAt(entry, familyId);
  named->close();
  if (found != Acad::eOk) return AcDbObjectId();
  OpenedObject<AcDbDictionary> family(familyId, AcDb::kForRead);
  AcDbObjectId id;
  if (family) family->getAt(key, id);
  return id;
}

bool ListedAsMember(int number) { return YardItemNumberList().contains(number); }
bool ListedAsPlain(int number) { return ItemNumberList().contains(number); }

Acad::ErrorStatus Post(MoRcBarDefinition& definition) {
  std::wstring key;
  return definition.postToDictionary(&key, nullptr, nullptr, nullptr, /*checkTaken=*/Adesk::kFalse);
}

TEST_F(YardTest, AMemberIsFiledAndNumberedInItsOwnFamily) {
  std::unique_ptr<MoRcBarYardDefinition> member = MakeYard<MoRcBarYardDefinition>(1000.0, L"5");
  ASSERT_EQ(Post(*member), Acad::eOk);
  const AcDbObjectId id = closeFiled(std::move(member));
  EXPECT_EQ(FiledIn(L"MORC_YARD_DICT", L"5"), id);
  EXPECT_TRUE(FiledIn(L"MORC_BAR_DICT", L"5").isNull());
  EXPECT_TRUE(ListedAsMember(5));
  EXPECT_FALSE(ListedAsPlain(5));

  // Erasing frees the member number; undoing the erase takes it again.
  cadhost::db::UndoController& undo = db_->undoController();
  undo.beginGroup();
  {
    OpenedObject<MoRcBarDefinition> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->erase(true), Acad::eOk);
  }
  undo.endGroup();
  EXPECT_FALSE(ListedAsMember(5));
  EXPECT_EQ(undo.undoGroups(1), 1);
  EXPECT_TRUE(ListedAsMember(5));
}

TEST_F(YardTest, AnEqualShapeIsNeverAnAnswerToAMembersPosting) {
  const struct {
    const char* name;
    bool members;
    Acad::ErrorStatus second;
  } cases[] = {
      {"plain definitions: the second finds the first", false, static_cast<Acad::ErrorStatus>(26)},
      {"members: both are filed", true, Acad::eOk},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    auto make = [&](const wchar_t* key) -> std::unique_ptr<MoRcBarDefinition> {
      if (c.members) return MakeYard<MoRcBarYardDefinition>(1000.0, key);
      return MakeYard<concrete_test::TestBarDefinition>(1000.0, key);
    };
    std::unique_ptr<MoRcBarDefinition> first = make(L"1");
    ASSERT_EQ(Post(*first), Acad::eOk);
    closeFiled(std::move(first));
    std::unique_ptr<MoRcBarDefinition> second = make(L"2");
    EXPECT_EQ(Post(*second), c.second);
    closeFiled(std::move(second));
  }
}

TEST_F(YardTest, ARenamedMemberMovesInItsOwnFamily) {
  const AcDbObjectId member = addYard(AcDbObjectId(), 3, 1000.0);
  addDefinition(3);
  {
    OpenedObject<MoRcBarDefinition> opened(member, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->renameItem(L"8", Adesk::kFalse), Acad::eOk);
    EXPECT_STREQ(opened->itemKey(), L"8");
    EXPECT_STREQ(opened->previousItemKey(), L"3");
  }
  EXPECT_EQ(FiledIn(L"MORC_YARD_DICT", L"8"), member);
  EXPECT_TRUE(ListedAsMember(8));
  EXPECT_FALSE(ListedAsMember(3));
  EXPECT_TRUE(ListedAsPlain(3)) << "the plain number 3 is another family's";
}

TEST_F(YardTest, ABaseAnswersNotApplicableForItsShape) {
  const AcDbObjectId base = addBase(7);
  OpenedObject<MoRcBarDefinition> opened(base, AcDb::kForWrite);
  ASSERT_TRUE(opened);
  AcArray<Adesk::Int32> table;
  EXPECT_EQ(opened->getVariantSegmentTable(table), Acad::eNotApplicable);
  AcArray<ShapeAnalysisItem*> items;
  EXPECT_EQ(opened->analyseShape(AcGeVector3d::kXAxis, Adesk::kFalse, Adesk::kFalse, items), 2);
  // Its texts change although it has no shape to pass the checks with (the change itself
  // answers that no placed bar uses it).
  EXPECT_EQ(opened->setSecondText(L"S500", Adesk::kTrue, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  EXPECT_STREQ(opened->secondText(), L"S500");
  EXPECT_EQ(opened->validate(nullptr, nullptr), Acad::eOk);
  EXPECT_EQ(opened->refreshGeometry(Adesk::kTrue, Adesk::kFalse), Acad::eOk);
}

}  // namespace
}  // namespace yard_test
