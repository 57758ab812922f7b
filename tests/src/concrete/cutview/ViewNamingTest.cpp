// The cut view's element-name xdata, its label text, the names of new views and their
// titles, and the label helpers: the concrete resource texts and text styles by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "common/status/Status.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbTextStyleTable.h"
#include "db/entities/AcDbText.h"
#include "support/ConcreteDrawing.h"
#include "win/WinHost.h"

namespace cut_view_naming_test {

// Checks how a cut view is named and labelled, and the helpers that supply its texts, text styles
// and typed opens. The fixture adds views to the model space of the drawing its base class
// provides and can clear them again, because the proposed name for a new view depends on the views
// already there. Most tests run a table of cases, each traced by its label, and seed the output
// variables with recognisable values so that a reset can be told from an untouched result. Views
// are reached by id through scoped opens, so one open must end before a conflicting one starts.
class CutViewNaming : public concrete_test::ConcreteDrawing {
 protected:
  // A view in model space named `name` (none for null).
  AcDbObjectId addNamedView(const wchar_t* name) {
    auto* view = new MoRcCutView();
    view->setName(name);
    return appendToModelSpace(view);
  }
  // Erases every cut view of model space.
  void eraseModelSpaceViews() {
    // The assertions here leave only this helper, so after a failure the calling test goes on with
    // the views still in place.
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    ASSERT_TRUE(space);
    AcDbBlockTableRecordIterator* raw = nullptr;
    ASSERT_EQ(space->newIterator(raw), Acad::eOk);
    // The iterator handed out by newIterator belongs to the caller, so it is owned here to be
    // freed on every way out.
    const std::unique_ptr<AcDbBlockTableRecordIterator> entities(raw);
    for (; !entities->done(); entities->step()) {
      AcDbObjectId id;
      if (entities->getEntityId(id) != Acad::eOk) continue;
      // The typed open doubles as the filter: an entity of another class leaves the holder empty
      // and is passed over.
      OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
      if (view) view->erase();
    }
  }
};

TEST_F(CutViewNaming, TheElementXDataReadsBackAsWrittenAndBounded) {
  auto* text = new AcDbText();
  const AcDbObjectId label = appendToModelSpace(text);
  // Extended data can only be filed under a registered application name, so this must come before
  // the first write.
  ASSERT_EQ(acdbRegApp(MoRcCutView::kElementXDataApp), Acad::eOk);
  struct Case {
    const char* label;
    bool write;
    const wchar_t* name;  // written; null: only the application's group
    std::size_t length;   // of the reader's buffer
    Acad::ErrorStatus status;
    std::wstring nameRead;
    bool labelRead;
  };
  const Case cases[] = {
      {"no xdata", false, nullptr, 50, status::kNoSuchXData, L"untouched", false},
      {"written without a name: the application's data removed", true, nullptr, 50, status::kNoSuchXData,
       L"untouched", false},
      {"name and label", true, L"Deska D1", 50, Acad::eOk, L"Deska D1", true},
      {"a buffer of one character", true, L"Deska D1", 1, Acad::eOk, L"", true},
      {"a name longer than the buffer", true, L"Deska D1", 6, Acad::eOk, L"Deska", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // A fresh view for each case, so that no data written by an earlier case can be read back.
    const AcDbObjectId id = addNamedView(nullptr);
    OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
    ASSERT_TRUE(view);
    if (c.write) {
      ASSERT_EQ(view->writeElementXData(c.name, label), Acad::eOk);
    }
    // One element more than the reader is told about; the last '#' is the guard that shows a write
    // past the end.
    std::vector<wchar_t> buffer(c.length + 1, L'#');
    const std::wstring untouched = L"untouched";
    // Seeds as much of the word as fits: all 9 characters for a length of 50, "untouc" for 6 and
    // "u" for 1. The guard element is never overwritten, as at most c.length characters are
    // copied.
    std::copy(untouched.begin(), untouched.begin() + std::min(untouched.size(), c.length), buffer.begin());
    if (c.length > untouched.size()) buffer[untouched.size()] = L'\0';
    // Starts as the view's own id, not null, so that a null afterwards proves the reader cleared
    // it even when it found no data.
    AcDbObjectId labelRead = id;
    EXPECT_EQ(view->readElementXData(buffer.data(), c.length, &labelRead), c.status);
    if (c.status == Acad::eOk) {
      // The length counts the terminator: 6 leaves room for the five letters of "Deska", and 1 for
      // the terminator alone.
      EXPECT_EQ(std::wstring(buffer.data()), c.nameRead);
      EXPECT_EQ(buffer[c.length], L'#') << "nothing written past the buffer";
    }
    EXPECT_EQ(labelRead, c.labelRead ? label : AcDbObjectId::kNull);
  }
}

// A drawing file may hold the application's group alone: an empty name and no label.
TEST_F(CutViewNaming, XDataOfTheApplicationsGroupAloneReadsAsAnEmptyNameWithoutLabel) {
  const AcDbObjectId label = appendToModelSpace(new AcDbText());
  ASSERT_EQ(acdbRegApp(MoRcCutView::kElementXDataApp), Acad::eOk);
  const AcDbObjectId id = addNamedView(L"V");
  {
    // The inner scope closes the view before the drawing is written out.
    OpenedObject<MoRcCutView> view(id, AcDb::kForWrite);
    ASSERT_TRUE(view);
    ASSERT_EQ(view->writeElementXData(L"Deska", label), Acad::eOk);
  }
  std::stringstream saved;
  ASSERT_EQ(db_->dxfOut(saved), Acad::eOk);
  std::string text = saved.str();
  const std::string app = "MORC_CUTVIEW_ELEM\n";
  // The search starts at the entities because the registered application's name also stands in the
  // tables section, which comes earlier in a DXF file.
  const std::size_t start = text.find(app, text.find("ENTITIES\n"));
  ASSERT_NE(start, std::string::npos);
  const std::size_t handleGroup = text.find("1005\n", start);
  ASSERT_NE(handleGroup, std::string::npos);
  // Skips the five characters of "1005\n", then runs to just past the line that holds the label's
  // handle.
  const std::size_t end = text.find('\n', handleGroup + 5) + 1;
  // Cuts everything after the application's name up to and including the label's handle, so the
  // name group stays with nothing under it.
  text.erase(start + app.size(), end - start - app.size());
  // Built without the default drawing contents, as dxfIn fills the database itself.
  AcDbDatabase read(false);
  std::istringstream in(text);
  ASSERT_EQ(read.dxfIn(in, L"lone.dxf"), Acad::eOk);
  AcDbObjectId readId;
  // Object ids belong to one database, but handles survive the file, so the view is found again by
  // its handle. False keeps a missing handle from being created.
  ASSERT_EQ(read.getAcDbObjectId(readId, false, id.handle()), Acad::eOk);
  OpenedObject<MoRcCutView> view(readId, AcDb::kForRead);
  ASSERT_TRUE(view);
  wchar_t name[10] = L"untouched";
  AcDbObjectId labelRead = readId;
  EXPECT_EQ(view->readElementXData(name, 10, &labelRead), Acad::eOk);
  EXPECT_STREQ(name, L"");
  EXPECT_TRUE(labelRead.isNull());
}

// The room is what the name leaves of the 201-character buffer: 201 - 190 = 11 is too little for
// the value, 201 - 180 = 21 is enough. A formwork that fails to open does not suppress the value;
// the text gets a formatted 0 while the status reports the failure.
TEST_F(CutViewNaming, TheLabelTextAddsTheFormworksValueWhenTwentyCharactersAreFree) {
  const AcDbObjectId formwork = addFormwork(2.5);
  double value = 2.5;
  wchar_t valueText[100];
  {
    UnitsAndInputs units;
    ASSERT_TRUE(units.lengthText(&value, valueText));
  }
  struct Case {
    const char* label;
    std::size_t nameLength;
    bool formworkOpens;
    bool valueAdded;
  };
  const Case cases[] = {
      {"190 characters in 201: no room", 190, true, false},
      {"180 characters in 201: the value", 180, true, true},
      {"the formwork does not open: value 0 and its status", 180, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MoRcCutView view;
    if (c.formworkOpens) view.setFormworkId(formwork);
    const std::wstring name(c.nameLength, L'N');
    wchar_t buffer[201];
    const Acad::ErrorStatus status = view.elementLabelText(name.c_str(), buffer, 201);
    EXPECT_EQ(status, c.formworkOpens ? Acad::eOk : Acad::eNullObjectId);
    const std::wstring text(buffer);
    if (!c.valueAdded) {
      EXPECT_EQ(text, name);
      continue;
    }
    // The expected text goes through the same units formatting as the label, so the test depends
    // on no particular number format.
    double shown = c.formworkOpens ? 2.5 : 0.0;
    wchar_t shownText[100];
    UnitsAndInputs units;
    units.lengthText(&shown, shownText);
    EXPECT_EQ(text, name + L" " + shownText);
  }
  (void)valueText;
}

// The next name is the heaviest existing one with its last character raised by one code: "CC"
// gives "CD", and "19" gives "1:" because ':' follows '9'. No carry takes place, so the length
// stays the same.
TEST_F(CutViewNaming, ANewViewIsNamedAfterTheHeaviestName) {
  struct Case {
    const char* label;
    std::vector<std::wstring> names;
    std::wstring next;
  };
  const std::wstring fifty(50, L'Z');
  const std::wstring earlierLong = L"B" + std::wstring(499, L'x');
  // Would win over the name starting with B if the weights were finite, but 94 to the power 499 is
  // beyond the range of a double, so the two tie and the first one met is kept.
  const std::wstring laterLong = L"C" + std::wstring(499, L'x');
  const Case cases[] = {
      {"no view", {}, L"1"},
      {"C, D and CC", {L"C", L"D", L"CC"}, L"CD"},
      {"the greatest ends in 9", {L"5", L"19"}, L"1:"},
      {"fifty characters", {L"A", fifty}, std::wstring(49, L'Z') + L"["},
      {"five hundred characters weigh the same: the earlier kept", {earlierLong, laterLong},
       earlierLong.substr(0, 499) + L"y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Names left by the previous case would otherwise take part in the comparison.
    eraseModelSpaceViews();
    for (const std::wstring& name : c.names) addNamedView(name.c_str());
    // A view without a name must not influence the result; in the first case it is the only view
    // and the answer is still "1".
    addNamedView(nullptr);
    EXPECT_EQ(MoRcCutView::nextViewName(), c.next);
  }
  // The weight reads the name as a number in base 94, here 34 * 94 + 34 = 3230, where 34 fits the
  // code of 'C', 67, less 33. Length therefore outweighs the letter: "CC" is heavier than "D".
  EXPECT_EQ(CutViewNameWeight(L"CC"), 34.0 * 94.0 + 34.0);
  EXPECT_GT(CutViewNameWeight(L"CC"), CutViewNameWeight(L"D"));
}

TEST_F(CutViewNaming, TheTitleTakesTheFormTheLabelByteSelects) {
  const std::pair<Adesk::Int32, std::wstring> cases[] = {{0, L""}, {1, L"K - K"}, {2, L"K-K"}, {3, L"K"}};
  for (const auto& [flag, title] : cases) {
    SCOPED_TRACE(flag);
    MoRcCutView view;
    // The old text must be replaced by makeTitleText in each form, while the prefix has to come
    // through unchanged.
    view.setTitleParts(L"ŘEZ", L"old");
    ASSERT_EQ(view.setLabelFlag(flag), Acad::eOk);
    view.makeTitleText(L"K");
    ASSERT_NE(view.titleText(), nullptr);
    EXPECT_EQ(std::wstring(view.titleText()), title);
    EXPECT_STREQ(view.titlePrefix(), L"ŘEZ");
  }
  MoRcCutView view;
  // Only 0 to 3 select a form; a refused value leaves the flag as it was.
  EXPECT_EQ(view.setLabelFlag(4), Acad::eInvalidInput);
  EXPECT_EQ(view.labelFlag(), 0);
}

TEST_F(CutViewNaming, ConcreteTextsComeFromTheLibraryOrSayItIsMissing) {
  EXPECT_STREQ(LoadConcreteString(5401), L"Rovina řezu neprotíná žádný řez bednění ani žádný prut.");
  // Simulates a missing library; it has to be made visible again before the last lookup, which
  // shows that the failure is not remembered.
  cadhost::win::hideModule(kConcreteResourceLibrary);
  EXPECT_STREQ(LoadConcreteString(5401), L"Library 'Concrete.fqr' not found");
  cadhost::win::unhideModule(kConcreteResourceLibrary);
  EXPECT_STREQ(LoadConcreteString(5401), L"Rovina řezu neprotíná žádný řez bednění ani žádný prut.");
}

TEST_F(CutViewNaming, TextStylesByNameRefuseShapeFiles) {
  AcDbObjectId shapeId;
  {
    OpenedObject<AcDbTextStyleTable> table(db_->textStyleTableId(), AcDb::kForWrite);
    ASSERT_TRUE(table);
    auto* shapes = new AcDbTextStyleTableRecord();
    shapes->setName(L"SHAPES");
    // The record is in the table under its name, yet the lookup must report it just like a missing
    // key.
    shapes->setIsShapeFile(true);
    ASSERT_EQ(table->add(shapeId, shapes), Acad::eOk);
    // A record stays open after being added to its table, so it is closed here to let the lookup
    // open it.
    shapes->close();
  }
  AcDbObjectId standard;
  {
    OpenedObject<AcDbTextStyleTable> table(db_->textStyleTableId(), AcDb::kForRead);
    ASSERT_EQ(table->getAt(L"Standard", standard), Acad::eOk);
  }
  struct Case {
    const char* label;
    const wchar_t* name;
    bool database;
    Acad::ErrorStatus status;
    AcDbObjectId id;
  };
  const Case cases[] = {
      {"no database", L"Standard", false, Acad::eNullObjectPointer, AcDbObjectId::kNull},
      {"a missing style: the table's status", L"NONE", true, Acad::eKeyNotFound, AcDbObjectId::kNull},
      {"a shape file", L"SHAPES", true, Acad::eKeyNotFound, AcDbObjectId::kNull},
      {"a text style", L"Standard", true, Acad::eOk, standard},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    AcDbObjectId id;
    EXPECT_EQ(TextStyleIdByName(id, c.name, c.database ? db_.get() : nullptr), c.status);
    EXPECT_EQ(id, c.id);
  }
}

// The bar-cut list's setters work on a view open for read, which stays open for read; a null
// id is not listed, a listed one is listed again.
TEST_F(CutViewNaming, TheBarCutListSettersUpgradeAViewOpenForRead) {
  const AcDbObjectId id = addNamedView(nullptr);
  // A plain text serves as the cut, since the setter lists the id without testing its class.
  const AcDbObjectId cut = appendToModelSpace(new AcDbText());
  OpenedObject<MoRcCutView> view(id, AcDb::kForRead);
  ASSERT_TRUE(view);
  AcDbObjectIdArray cuts;
  // The steps build on each other on the same view, so their order matters; the number is the
  // list's length after each step.
  const std::pair<std::function<void(MoRcCutView&)>, int> steps[] = {
      {[](MoRcCutView& v) { v.addBarCutId(AcDbObjectId::kNull); }, 0},
      {[&](MoRcCutView& v) { v.addBarCutId(cut); }, 1},
      {[&](MoRcCutView& v) { v.addBarCutId(cut); }, 2},
      {[](MoRcCutView& v) { v.clearBarCutIds(); }, 0},
  };
  for (const auto& [step, listed] : steps) {
    step(*view);
    EXPECT_FALSE(view->isWriteEnabled());
    // The same array is reused for all steps, so the counts also show that the getter replaces its
    // contents instead of appending.
    view->barCutIds(cuts);
    EXPECT_EQ(cuts.length(), listed);
  }
}

// Each object is opened as all four kinds, and the statuses come back in the order formwork cut
// image, mark, text, scale.
TEST_F(CutViewNaming, TypedOpensTestTheClass) {
  const AcDbObjectId text = appendToModelSpace(new AcDbText());
  const AcDbObjectId mark = appendToModelSpace(new MoRcCutViewMark());
  const AcDbObjectId scale = appendToModelSpace(new MoRcCutViewScale());
  const AcDbObjectId image = appendToModelSpace(new MoRcFormworkCut2d());
  // Opens the id as each of the four kinds: which opened.
  const auto opens = [](AcDbObjectId id) {
    std::vector<Acad::ErrorStatus> statuses;
    MoRcFormworkCut2d* asImage = nullptr;
    statuses.push_back(OpenFormworkCutImage(asImage, id, AcDb::kForRead));
    // Each successful open is closed at once, because the final open is for write and would be
    // refused while a reader still holds the object.
    if (asImage != nullptr) asImage->close();
    MoRcCutViewMark* asMark = nullptr;
    statuses.push_back(OpenCutViewMark(asMark, id, AcDb::kForRead));
    if (asMark != nullptr) asMark->close();
    AcDbText* asText = nullptr;
    statuses.push_back(OpenText(asText, id, AcDb::kForRead));
    if (asText != nullptr) asText->close();
    MoRcCutViewScale* asScale = nullptr;
    statuses.push_back(OpenCutViewScale(asScale, id, AcDb::kForWrite));
    if (asScale != nullptr) asScale->close();
    return statuses;
  };
  constexpr Acad::ErrorStatus kOk = Acad::eOk;
  constexpr Acad::ErrorStatus kOther = Acad::eNotThatKindOfClass;
  EXPECT_EQ(opens(image), (std::vector<Acad::ErrorStatus>{kOk, kOther, kOther, kOther}));
  EXPECT_EQ(opens(mark), (std::vector<Acad::ErrorStatus>{kOther, kOk, kOther, kOther}));
  EXPECT_EQ(opens(text), (std::vector<Acad::ErrorStatus>{kOther, kOther, kOk, kOther}));
  // The scale label succeeds twice because the text open accepts derived classes, whereas a plain
  // text does not open as a scale label.
  EXPECT_EQ(opens(scale), (std::vector<Acad::ErrorStatus>{kOther, kOther, kOk, kOk})) << "a scale label is a text";
}

}  // namespace cut_view_naming_test
