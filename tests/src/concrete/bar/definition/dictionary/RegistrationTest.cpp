// Registration of bar definitions in "MORC_BAR_DICT" and their position numbers: the three
// places of a number agree after posting, renaming, re-registering, erasing and undoing an
// erase; the statuses of posting, the equal-shape searches and the renumbering.
#include <functional>
#include <vector>

#include "BarDictionaryFixture.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "db/AcDbDictionary.h"
#include "db/DbHostChecks.h"
#include "db/undo/UndoController.h"
#include "win/WinHost.h"

namespace {

using bardict_test::BarDictionaryTest;
using bardict_test::Posting;
using bardict_test::StraightDefinition;

// The tests change definitions through post and withDefinition, then read the outcome back by
// separate routes: filedUnder for the dictionary entry, keyOf for the key the definition itself
// holds, and listedNumbers for the numbers in use. Tests that expect these to agree also call
// expectNumbersInStep; where an operation is expected to leave them apart, each is checked alone.
// Some tables start every row in a fresh drawing, while others let the rows share one, so there
// the order of rows counts.
class Registration : public BarDictionaryTest {};

TEST_F(Registration, EveryChangeOfANumberKeepsItsThreePlacesInStep) {
  struct Case {
    const char* name;
    // Runs only inside the loop, after freshDrawing, so each row acts on its own empty drawing and
    // can reuse the numbers 5 to 9.
    std::function<void()> act;
    // Compared as a whole set after act, so an old number left behind fails the row just as a
    // missing new one does.
    std::set<Adesk::Int32> listed;
  };
  const Case cases[] = {
      {"post under a free number", [this] { EXPECT_EQ(post(L"5", 1000).status, Acad::eOk); }, {5}},
      {"post unnumbered: filed under 0, no number taken",
       [this] {
         const Posting p = post(L"0", 1000);
         EXPECT_EQ(p.status, Acad::eOk);
         EXPECT_EQ(filedUnder(L"0"), p.id);
       },
       {}},
      {"post again under a taken key without the check replaces the entry",
       [this] {
         post(L"5", 1000);
         // The lengths differ, but both postings list 5, so the number list cannot tell them
         // apart. Only the entry's id shows that the second definition took the place of the
         // first.
         const Posting second = post(L"5", 2000);
         EXPECT_EQ(second.status, Acad::eOk);
         EXPECT_EQ(filedUnder(L"5"), second.id);
       },
       {5}},
      {"setItem numbers a definition posted under 0",
       [this] {
         const AcDbObjectId id = post(L"0", 1000).id;
         EXPECT_EQ(withDefinition(id, [](MoRcBarDefinition& d) { return d.setItem(L"7"); }), Acad::eOk);
         EXPECT_EQ(keyOf(id), L"7");
       },
       {7}},
      {"renameItem moves a numbered definition",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         withDefinition(id, [](MoRcBarDefinition& d) {
           EXPECT_EQ(d.renameItem(L"9", /*fromUnnumbered=*/false), Acad::eOk);
           // The renamed definition still remembers the key it came from: after 5 becomes 9, the
           // previous key reads 5.
           EXPECT_STREQ(d.previousItemKey(), L"5");
         });
       },
       {9}},
      {"renameItem onto a number in use changes nothing",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         post(L"9", 2000);
         // Unlike setItem on a taken number, tested further down, this refusal must come before
         // the entry or the key has moved.
         EXPECT_EQ(withDefinition(id, [](MoRcBarDefinition& d) { return d.renameItem(L"9", false); }),
                   static_cast<Acad::ErrorStatus>(26));
         EXPECT_EQ(keyOf(id), L"5");
       },
       {5, 9}},
      {"a negative number is refused before anything moves",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         EXPECT_EQ(withDefinition(id, [](MoRcBarDefinition& d) { return d.renameItem(L"-3", false); }),
                   Acad::eInvalidInput);
       },
       {5}},
      {"update registers the definition again under its number",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         withDefinition(id, [](MoRcBarDefinition& d) { return d.update(nullptr, nullptr, nullptr); });
       },
       {5}},
      {"erasing drops the number",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         // A second number shows that the erase releases 5 alone: the list must end as {6}, not
         // empty.
         post(L"6", 2000);
         EXPECT_EQ(withDefinition(id, [](MoRcBarDefinition& d) { return d.erase(true); }), Acad::eOk);
       },
       {6}},
      {"undoing an erase takes the number again",
       [this] {
         const AcDbObjectId id = post(L"5", 1000).id;
         cadhost::db::UndoController& undo = db_->undoController();
         // The group opens after the posting, so undoing one group brings back the erased
         // definition without also taking back its creation.
         undo.beginGroup();
         withDefinition(id, [](MoRcBarDefinition& d) { return d.erase(true); });
         undo.endGroup();
         // Checked before the undo, because the table sees only the final {5}, which an erase that
         // never released the number would also give.
         EXPECT_EQ(listedNumbers(), std::set<Adesk::Int32>{});
         EXPECT_EQ(undo.undoGroups(1), 1);
         EXPECT_FALSE(id.isErased());
         EXPECT_EQ(filedUnder(L"5"), id);
       },
       {5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    c.act();
    EXPECT_EQ(listedNumbers(), c.listed);
    expectNumbersInStep();
  }
}

TEST_F(Registration, PostingCreatesTheDictionaryEntryOfAnEmptyDrawing) {
  AcDbDictionary* namedObjects = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(namedObjects, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(namedObjects->has(kBarDictionaryName));
  // Must be closed before post: an object open for read cannot be opened for write, and posting
  // has to add the new dictionary here.
  namedObjects->close();
  const Posting p = post(L"3", 1000);
  EXPECT_EQ(p.status, Acad::eOk);
  EXPECT_EQ(filedUnder(L"3"), p.id);
}

TEST_F(Registration, RefusedPostingsLeaveTheDrawingAsItWas) {
  struct Case {
    const char* name;
    const wchar_t* key;
    // Only 1 has an effect: the loop then removes the last vertex. With 2 the straight definition
    // stays as built.
    int vertices;
    bool checkTaken;
    Acad::ErrorStatus expected;
  };
  const Case cases[] = {
      {"no item key", L"", 2, false, Acad::eKeyNotFound},
      {"one vertex is no bar", L"4", 1, false, static_cast<Acad::ErrorStatus>(30)},
      {"key taken, checked", L"5", 2, true, static_cast<Acad::ErrorStatus>(23)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    // Holds 5 before each refused posting. If the checked row replaced the entry instead of
    // refusing, filedUnder would return another id.
    const AcDbObjectId first = post(L"5", 2000).id;
    auto definition = StraightDefinition(c.key, 1000);
    if (c.vertices == 1) definition->vertices()->removeLastVertex();
    const Posting p = post(std::move(definition), c.checkTaken);
    EXPECT_EQ(p.status, c.expected);
    EXPECT_TRUE(p.id.isNull()) << "the refused definition entered the drawing";
    EXPECT_EQ(filedUnder(L"5"), first);
    EXPECT_EQ(listedNumbers(), std::set<Adesk::Int32>{5});
  }
}

TEST_F(Registration, TheEqualShapeSearchReportsTheRegisteredTwin) {
  const AcDbObjectId twin = post(L"8", 1000).id;

  // Same length under another key: the search goes by shape, so 9 does not hide the twin, and the
  // twin's key 8 and id come back through the output values.
  const Posting sameText = post(StraightDefinition(L"9", 1000));
  EXPECT_EQ(sameText.status, static_cast<Acad::ErrorStatus>(26));
  EXPECT_EQ(sameText.keyOut, L"8");
  EXPECT_EQ(sameText.idOut, twin);
  EXPECT_TRUE(sameText.id.isNull()) << "a twin with the same first text is not posted";

  // Status 39 reports a twin but does not stop the posting, so 9 is listed beside 8. Callers
  // cannot treat every status other than eOk as a refusal.
  const Posting otherText = post(StraightDefinition(L"9", 1000, L"12 505,S220"));
  EXPECT_EQ(otherText.status, static_cast<Acad::ErrorStatus>(39));
  EXPECT_EQ(otherText.keyOut, L"8");
  EXPECT_FALSE(otherText.id.isNull()) << "a shape twin with another first text is still posted";
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{8, 9}));
  expectNumbersInStep();
}

TEST_F(Registration, AFailedDictionaryIteratorIsADictionaryFailure) {
  post(L"8", 1000);
  cadhost::win::clearRecordedMessageBoxes();
  cadhost::db::setDictionaryIteratorFailure(true);
  const Posting p = post(StraightDefinition(L"9", 1000));
  // Switched off before the first check, since a failing ASSERT leaves the test at once and would
  // keep the failure active for later tests.
  cadhost::db::setDictionaryIteratorFailure(false);
  EXPECT_EQ(p.status, static_cast<Acad::ErrorStatus>(123)) << "not 0: the search did not run";
  EXPECT_TRUE(p.id.isNull());
  ASSERT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u);
  EXPECT_NE(cadhost::win::recordedMessageBoxes()[0].text.find(L"AcDbDictionaryIterator cannot be created"),
            std::wstring::npos);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes()[0].caption, L"MoRcBarDefinition");
}

TEST_F(Registration, SetItemOntoANumberInUseMovesTheEntryButKeepsTheKey) {
  const AcDbObjectId id = post(L"0", 1000).id;
  ItemNumberList(db_.get()).insert(7);  // 7 is in use, though no definition is filed under it
  // The status reports a refusal, yet the entry has already moved: the definition is filed under 7
  // while its own key stays 0. The places differ here, so expectNumbersInStep is not called.
  EXPECT_EQ(withDefinition(id, [](MoRcBarDefinition& d) { return d.setItem(L"7"); }),
            static_cast<Acad::ErrorStatus>(26));
  EXPECT_EQ(filedUnder(L"7"), id) << "the entry 0 is renamed all the same";
  EXPECT_EQ(keyOf(id), L"0");
}

TEST_F(Registration, ChangeItemNumberChecksBothNumbers) {
  const AcDbObjectId id = post(L"5", 1000).id;
  post(L"6", 2000);
  struct Case {
    const wchar_t* oldKey;
    const wchar_t* newKey;
    Acad::ErrorStatus expected;
    std::set<Adesk::Int32> listed;
  };
  // The rows share one drawing. The three refusals must leave {5, 6} untouched for the last row,
  // which alone changes the list, giving {6, 8}.
  const Case cases[] = {
      {L"5", L"6", status::kNewKeyTaken, {5, 6}},
      {L"4", L"8", status::kOldKeyUnused, {5, 6}},
      {L"-1", L"8", Acad::eInvalidInput, {5, 6}},
      {L"5", L"8", Acad::eOk, {6, 8}},
  };
  for (const Case& c : cases) {
    // Every row goes through the same definition, even the one naming 4, which is not its key; the
    // numbers checked are the arguments.
    EXPECT_EQ(withDefinition(id, [&](MoRcBarDefinition& d) { return d.changeItemNumber(c.oldKey, c.newKey); }),
              c.expected);
    EXPECT_EQ(listedNumbers(), c.listed);
  }
  // The key and the list follow the change to 8 while the entry stays under 5.
  EXPECT_EQ(keyOf(id), L"8");
  EXPECT_EQ(filedUnder(L"5"), id) << "the dictionary entry is not touched";
}

}  // namespace

namespace {

using bardict_test::ArrangedDefinition;

// A variable straight bar whose variants lengthen it by the given amounts.
std::unique_ptr<ArrangedDefinition> VariableDefinition(const wchar_t* key, std::initializer_list<double> extensions) {
  auto definition = StraightDefinition(key, 1000);
  definition->variable_ = 1;
  definition->variants_ = std::make_unique<BarVariantList>();
  for (const double extension : extensions) {
    auto variant = std::make_unique<BarVariant>(definition->vertices());
    // Index 1 is the far end of the bar, so an extension of 100 moves it along X and makes the
    // 1000 bar 1100 long.
    variant->vectors[1] = AcGeVector3d(extension, 0, 0);
    definition->variants_->push_back(std::move(variant));
  }
  return definition;
}

TEST_F(Registration, TheVariableSearchMatchesVariantsInEitherOrder) {
  const AcDbObjectId registered = post(VariableDefinition(L"5", {100, 200})).id;
  ASSERT_FALSE(registered.isNull());
  struct Case {
    const char* name;
    std::initializer_list<double> extensions;
    Acad::ErrorStatus expected;
    bool reversed;
  };
  const Case cases[] = {
      {"same order", {100, 200}, static_cast<Acad::ErrorStatus>(26), false},
      {"reverse order", {200, 100}, static_cast<Acad::ErrorStatus>(26), true},
      {"other variants", {100, 300}, Acad::eOk, false},
      {"other count", {100, 200, 300}, Acad::eOk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe is searched for but never posted, so the rows can share the drawing and only the
    // definition under 5 can be found.
    auto probe = VariableDefinition(L"6", c.extensions);
    AcDbObjectId found;
    // Starts as true, so the rows expecting false prove that the search writes the flag, even when
    // it finds no twin. For {200, 100} against {100, 200} it must report true.
    Adesk::Boolean reversed = Adesk::kTrue;
    EXPECT_EQ(probe->findEqualVariable(nullptr, &found, nullptr, &reversed), c.expected);
    EXPECT_EQ(reversed, c.reversed ? Adesk::kTrue : Adesk::kFalse);
    EXPECT_EQ(found, c.expected == Acad::eOk ? AcDbObjectId::kNull : registered);
  }
  EXPECT_EQ(StraightDefinition(L"7", 1000)->findEqualVariable(nullptr, nullptr, nullptr, nullptr), Acad::eInvalidInput)
      << "a fixed-length definition is not searched for";
}

}  // namespace
