// The formwork names: trailing numbers, the names of copies and cuts as tables, registration
// (exact) against copying (without case), the purge, the formwork's own use of the list, and
// the list's carry-over into a block write-out.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "common/database/DatabaseUtilities.h"
#include "common/errors/MoFqException.h"
#include "concrete/formwork/FQStringArray.h"
#include "concrete/formwork/FormworkNames.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/clone/AcDbIdMapping.h"
#include "support/ConcreteDrawing.h"

namespace {

// A failed read is reported here, yet the names read so far are still returned. Tests compare the
// whole vector, so they check the order of registration as well as the content.
std::vector<std::wstring> ListedNames() {
  std::vector<std::wstring> names;
  EXPECT_EQ(GetFormworkNames(names), Acad::eOk);
  return names;
}

// Stores the names as the drawing's name list in one step (registering them one by one
// compares each with all before it).
void StoreNameList(const std::vector<std::wstring>& names) {
  // Without names the drawing gets no dictionary entry at all, which the row "no list at all"
  // depends on. An entry holding an empty list would be a different case.
  if (names.empty()) return;
  auto list = std::make_unique<FQStringArray>();
  for (const std::wstring& name : names) list->add(name.c_str());
  OpenedObject<AcDbDictionary> dictionary(acdbHostApplicationServices()->workingDatabase()->namedObjectsDictionaryId(),
                                          AcDb::kForWrite);
  AcDbObjectId id;
  ASSERT_EQ(dictionary->setAt(kFormworkNamesKey, list.get(), id), Acad::eOk);
  // The drawing owns the list once setAt has succeeded, so the pointer gives it up instead of
  // deleting it, and close ends the open state in which setAt leaves a new object. If setAt fails,
  // the assertion returns earlier and the unique_ptr deletes the list.
  list.release()->close();
}

// Adds a formwork of that name to model space (registering it); its id.
AcDbObjectId AddNamedFormwork(const ACHAR* name) {
  // The constructor throws MoRcException when the name is already listed, so callers pass a free
  // one.
  auto* formwork = new MoRcFormwork(0.0, name);
  AcDbObjectId id;
  EXPECT_EQ(AppendToBlock(acdbHostApplicationServices()->workingDatabase(), L"*Model_Space", formwork, id, true),
            Acad::eOk);
  return id;
}

TEST(FormworkNameNumbers, StripTrailingNumber) {
  struct Case {
    const wchar_t* text;
    Adesk::Int32 number;
    const wchar_t* base;
  };
  // Leading zeros count as part of the number: "A007" splits into "A" and 7, so the digits cannot
  // be rebuilt from the result. A name without digits gives 0 and stays whole.
  for (const Case& c : {Case{L"W12", 12, L"W"}, Case{L"Wall", 0, L"Wall"}, Case{L"A007", 7, L"A"},
                        Case{L"2015", 2015, L""}, Case{L"", 0, L""}, Case{L"7", 7, L""},
                        // Digits from drawing text beyond Int32 saturate instead of overflowing.
                        Case{L"W99999999999999999999", INT_MAX, L"W"}, Case{L"W2147483648", INT_MAX, L"W"}}) {
    // The function shortens its argument in place, so each row works on a copy of its own and
    // checks both the returned number and what is left of the text.
    std::wstring text = c.text;
    EXPECT_EQ(StripTrailingNumber(text), c.number) << c.text;
    EXPECT_EQ(text, c.base) << c.text;
  }
}

TEST(FormworkNameNumbers, NextCutName) {
  struct Case {
    const wchar_t* name;
    const wchar_t* next;
  };
  // The number grows as a number, not digit by digit: "Cut9" becomes "Cut10". "Cut" and "Cut0"
  // both count as 0 and lead to "Cut1". A number beyond Int32 is first held at 2147483647 and then
  // stays there, since adding one would overflow.
  for (const Case& c : {Case{L"Cut", L"Cut1"}, Case{L"Cut9", L"Cut10"}, Case{L"Cut0", L"Cut1"}, Case{L"", L"1"},
                        Case{L"Cut99999999999", L"Cut2147483647"}}) {
    EXPECT_EQ(NextCutName(c.name), c.next) << c.name;
  }
}

class FormworkNames : public concrete_test::ConcreteDrawing {};

TEST_F(FormworkNames, CopiesAreNumberedAfterTheListedName) {
  struct Case {
    std::vector<std::wstring> listed;
    const wchar_t* source;
    const wchar_t* copy;
  };
  // X itself and each number from 1 to the limit less one, so that a search starting at X finds
  // nothing free.
  std::vector<std::wstring> allOfX = {L"X"};
  for (int i = 1; i < kFormworkNameNumberLimit; ++i) allOfX.push_back(L"X" + std::to_wstring(i));
  // The search starts after the source's own number, not at the lowest free one: "Wall7" gives
  // "Wall8" although "Wall1" is free. The copy keeps the spelling of the source, not of the listed
  // name. When no number is left, the source name comes back unchanged.
  const std::vector<Case> cases = {
      {{L"Wall"}, L"Wall", L"Wall1"},
      {{L"Wall", L"Wall1"}, L"Wall", L"Wall2"},
      {{L"Wall7"}, L"Wall7", L"Wall8"},
      {{L"Wall0"}, L"Wall0", L"Wall1"},
      {{L"WALL"}, L"wall", L"wall1"},  // copies compare without case
      {{L"Slab"}, L"Wall", L"Wall"},   // a name that is not listed is kept
      {{}, L"Wall", L"Wall"},          // no list at all
      {allOfX, L"X", L"X"},            // no free number below 9999
      {{L"W99999999999999"}, L"W99999999999999", L"W99999999999999"},  // saturated: no number left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // A new drawing for each row keeps the names of one row out of the next. The name functions
    // take no database and work on the working one, hence the switch.
    AcDbDatabase drawing;
    acdbHostApplicationServices()->setWorkingDatabase(&drawing);
    StoreNameList(c.listed);
    const std::optional<std::wstring> copy = UniqueFormworkName(c.source);
    // This has to come before the assertion, which may leave the test, and before the end of the
    // row, where the drawing is destroyed. Otherwise the host would keep a pointer to a dead
    // database.
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    ASSERT_TRUE(copy.has_value());
    EXPECT_EQ(*copy, c.copy);
  }
  // A null source gives no value, unlike an exhausted search, which gives the source name.
  EXPECT_FALSE(UniqueFormworkName(nullptr).has_value());
}

TEST_F(FormworkNames, RegistrationIsExactAndFreeingGivesTheNameBack) {
  EXPECT_FALSE(FreeFormworkName(L"Wall")) << "no list yet";
  EXPECT_TRUE(RegisterFormworkName(L"WALL"));
  EXPECT_TRUE(RegisterFormworkName(L"wall")) << "registration compares exactly";
  EXPECT_FALSE(RegisterFormworkName(L"WALL"));
  EXPECT_TRUE(RegisterFormworkName(L"")) << "an empty name is not stored";
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"WALL", L"wall"}));
  EXPECT_TRUE(FreeFormworkName(L"WALL"));
  EXPECT_FALSE(FreeFormworkName(L"WALL"));
  EXPECT_TRUE(RegisterFormworkName(L"WALL"));
}

TEST_F(FormworkNames, APurgeKeepsOnlyNamesThatAFormworkOfModelSpaceBearsExactly) {
  AddNamedFormwork(L"AWall");
  ASSERT_TRUE(RegisterFormworkName(L"Wall"));
  // The question also purges: "Wall" was registered without a formwork, and the next line finds it
  // gone from the list.
  EXPECT_FALSE(IsFormworkNameUsed(L"Wall")) << "AWall does not hold Wall";
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"AWall"}));
  const AcDbObjectId wall = AddNamedFormwork(L"Wall");
  EXPECT_TRUE(IsFormworkNameUsed(L"Wall"));
  AcDbObjectIdArray formworks;
  // Each name ends with a line break. "Wall" and its line break also occur at the end of "AWall"
  // and its line break, so a plain search in this text would take "Wall" for used.
  EXPECT_EQ(CollectModelSpaceFormworks(formworks, /*withNames=*/true), std::wstring(L"AWall\nWall\n"));
  EXPECT_EQ(formworks.length(), 2);
  {
    OpenedObject<MoRcFormwork> opened(wall, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    // The formwork stays in model space but bears no name, so the purge finds no bearer for
    // "Wall". The inner scope closes it before the purge runs.
    opened->setName(nullptr);
  }
  PurgeFormworkNames();
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"AWall"}));
}

TEST_F(FormworkNames, TheFormworkRegistersRenamesAndFreesItsName) {
  const AcDbObjectId wall = AddNamedFormwork(L"Wall");
  try {
    MoRcFormwork taken(0.0, L"Wall");
    ADD_FAILURE() << "a taken name makes no formwork";
  } catch (const MoRcException& error) {
    EXPECT_EQ(error.messageNumber(), 15002);
  }
  {
    OpenedObject<MoRcFormwork> opened(wall, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setName(L"Slab");
    EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Wall", L"Slab"})) << "the former name stays listed";
    // "Wall" is the formwork's own former name, but it is still listed and therefore refused like
    // a foreign one.
    EXPECT_THROW(opened->setName(L"Wall"), MoRcException);
    EXPECT_EQ(opened->name(), nullptr) << "a refused name leaves the formwork without one";
    opened->setName(L"Column");
    // Erasing frees only "Column", the name borne at that moment. "Wall" and "Slab" stay listed
    // from the earlier renames.
    EXPECT_EQ(opened->erase(), Acad::eOk);
  }
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Wall", L"Slab"})) << "erasing frees the name";
  // Takes the name while its formwork is erased, so that the unerase below has to fail.
  ASSERT_TRUE(RegisterFormworkName(L"Column"));
  {
    OpenedObject<MoRcFormwork> opened(wall, AcDb::kForWrite, /*openErased=*/true);
    ASSERT_TRUE(opened);
    EXPECT_THROW(opened->erase(/*erasing=*/false), MoRcException) << "the name was taken meanwhile";
  }
  ASSERT_TRUE(FreeFormworkName(L"Column"));
  OpenedObject<MoRcFormwork> opened(wall, AcDb::kForWrite, /*openErased=*/true);
  ASSERT_TRUE(opened);
  // The refused unerase must have left the formwork erased, otherwise the second attempt would
  // prove nothing.
  ASSERT_TRUE(opened->isErased());
  EXPECT_EQ(opened->erase(/*erasing=*/false), Acad::eOk);
  EXPECT_EQ(ListedNames(), (std::vector<std::wstring>{L"Wall", L"Slab", L"Column"}));
}

// The list goes along into a drawing written out as a block (context 7), and only then.
TEST_F(FormworkNames, TheListTravelsOnlyIntoABlockWriteOut) {
  ASSERT_TRUE(RegisterFormworkName(L"Wall"));
  AcDbObjectId listId;
  {
    OpenedObject<AcDbDictionary> dictionary(db_->namedObjectsDictionaryId(), AcDb::kForRead);
    ASSERT_EQ(dictionary->getAt(kFormworkNamesKey, listId), Acad::eOk);
  }
  // The call reports eOk for each clone type, also where it copies nothing, so only the mapping
  // shows whether the list went along.
  for (const AcDb::DeepCloneType context : {AcDb::kDcCopy, AcDb::kDcInsert, AcDb::kDcWblock}) {
    SCOPED_TRACE(static_cast<int>(context));
    AcDbDatabase target;
    AcDbIdMapping mapping(context);
    mapping.setOrigDb(db_.get());
    ASSERT_EQ(mapping.setDestDb(&target), Acad::eOk);
    EXPECT_EQ(CopyFormworkNamesToWblock(mapping), Acad::eOk);
    // The pair carries the source id as its key. compute looks it up and fills in the id of the
    // clone, if there is one.
    AcDbIdPair pair(listId, AcDbObjectId(), false);
    const bool cloned = mapping.compute(pair) && !pair.value().isNull();
    EXPECT_EQ(cloned, context == AcDb::kDcWblock);
    if (!cloned) continue;
    OpenedObject<FQStringArray> copy(pair.value(), AcDb::kForRead);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->count(), 1);
    EXPECT_STREQ(copy->at(0), L"Wall");
    EXPECT_EQ(copy->database(), &target);
  }
}

}  // namespace
