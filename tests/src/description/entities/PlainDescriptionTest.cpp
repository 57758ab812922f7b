// The plain description: its cuts erased one by one (and given back by U), its single grip,
// where its text rows stand, the codes it does not answer, its label over all of its cuts, its
// registration with them, and its record in DWG and DXF keeping the described cuts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "VariantTestSupport.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbExtents.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/undo/UndoController.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarDescriptionPlain.h"

namespace plain_description_test {

// Runs the plain description through erasure, undo, grips, layout, registration and filing,
// against a drawing holding three cuts of bars of one definition. The fixture builds that drawing
// afresh in SetUp and keeps the cut ids in cuts_, whose order the tests rely on when they index or
// compare lists. Tests that need a description in the drawing get it from addPlain; those that
// erase cuts go through eraseAndTell and read the outcome with describedOf. Two tests use
// descriptions on the stack instead, where no drawing entity is needed.
class PlainDescriptionTest : public description_test::DescriptionTest {
 protected:
  void SetUp() override {
    DescriptionTest::SetUp();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    // The 21 comes back later as the text of the label code &I.
    const AcDbObjectId definition = addDefinition(21, 10.0);
    for (int i = 0; i < 3; ++i) cuts_.append(addBarCut(view, addPlacedBar(definition, formworkCut)));
  }

  // A plain description of the cuts with the label rows, in the drawing.
  AcDbObjectId addPlain(const AcDbObjectIdArray& cuts, const std::vector<const wchar_t*>& labels) {
    auto* plain = new MoShBarDescriptionPlain();
    for (const wchar_t* label : labels) plain->addLabelRow(label);
    plain->setDescribedIds(cuts);
    // An empty list has no first element to take, so the main object then stays as constructed.
    if (!cuts.isEmpty()) plain->setMainObjectId(cuts.first());
    plain->setPosition(AcGePoint3d(10, 20, 0));
    return appendToModelSpace(plain);
  }
  // The cut erased (or unerased) unless it already is, and the description told of it.
  static void eraseAndTell(AcDbObjectId cut, AcDbObjectId description, bool erasing) {
    // The last argument lets an erased cut be opened too, which both unerasing it and telling of
    // it a second time depend on.
    OpenedObject<AcDbEntity> erased(cut, AcDb::kForWrite, true);
    ASSERT_TRUE(erased);
    // A cut already in the wanted state is left as it is and just the notification is sent, so a
    // test can repeat an erasure for a cut the description has already dropped.
    if (erased->isErased() != erasing) {
      ASSERT_EQ(erased->erase(erasing ? Adesk::kTrue : Adesk::kFalse), Acad::eOk);
    }
    // The description may have erased itself on an earlier call, so it too is opened in spite of
    // that.
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForWrite, true);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->erasedNotify(erased.get(), erasing ? Adesk::kTrue : Adesk::kFalse), Acad::eOk);
  }
  // Reads the list even from an erased description; if it cannot be opened, the answer is an empty
  // list.
  static AcDbObjectIdArray describedOf(AcDbObjectId description) {
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForRead, true);
    return plain ? plain->linkedObjectIds() : AcDbObjectIdArray();
  }

  AcDbObjectIdArray cuts_;
};

TEST_F(PlainDescriptionTest, ErasingItsCutsOneByOne) {
  const AcDbObjectId description = addPlain(cuts_, {L"&N"});
  // Taking the middle cut shows that the remaining two keep their order.
  eraseAndTell(cuts_[1], description, true);
  AcDbObjectIdArray left;
  left.append(cuts_[0]);
  left.append(cuts_[2]);
  EXPECT_EQ(describedOf(description), left);
  // Unerasing the cut does not give it back.
  eraseAndTell(cuts_[1], description, false);
  EXPECT_EQ(describedOf(description), left);
  eraseAndTell(cuts_[0], description, true);
  EXPECT_EQ(describedOf(description).length(), 1);
  // One cut is still described, so the description must outlive the loss of its main object,
  // cuts_[0].
  EXPECT_FALSE(description.isErased());
  // An erased object it does not describe changes nothing.
  eraseAndTell(cuts_[0], description, true);
  EXPECT_EQ(describedOf(description).length(), 1);
  eraseAndTell(cuts_[2], description, true);
  EXPECT_TRUE(describedOf(description).isEmpty());
  EXPECT_TRUE(description.isErased());
}

// Cuts erased in one step, each telling the description, are given back by U: the described
// cuts, the description itself when its last cut went, and what it draws (its label counts the
// cuts again) come back as they were, from the description's own undo record.
TEST_F(PlainDescriptionTest, UGivesTheErasedCutsBack) {
  // Opens without asking for erased objects, so a description that erased itself yields no texts,
  // which matches the empty drawnAfter of the cases.
  const auto drawnTexts = [](AcDbObjectId description) {
    std::vector<std::wstring> texts;
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForRead);
    if (!plain) return texts;
    for (const auto& p : variant_test::Drawing(*plain)) {
      if (!p.text.empty()) texts.push_back(p.text);
    }
    return texts;
  };
  const struct {
    const char* name;
    std::vector<int> erased;
    std::vector<std::wstring> drawnAfter;  // none: the description erased itself
  } cases[] = {
      {"one of three", {1}, {L"2"}},
      {"all three", {0, 1, 2}, {}},
  };
  // Every pass adds a new description over the same cuts, so the second case works only because U
  // in the first one brought its cut back.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId description = addPlain(cuts_, {L"&N"});
    const std::vector<std::wstring> before = drawnTexts(description);
    ASSERT_EQ(before, std::vector<std::wstring>{L"3"});
    cadhost::db::UndoController& undo = db_->undoController();
    // The group makes all the erasures one undo step, so a single U takes them back together. The
    // description is added before the group opens and therefore is not undone with it.
    undo.beginGroup();
    for (const int i : c.erased) eraseAndTell(cuts_[i], description, true);
    undo.endGroup();
    // With one cut erased 3 - 1 = 2 remain; with all three erased none remain, and the description
    // must be erased as well.
    EXPECT_EQ(describedOf(description).length(), 3 - static_cast<int>(c.erased.size()));
    EXPECT_EQ(description.isErased(), c.drawnAfter.empty());
    if (!c.drawnAfter.empty()) {
      EXPECT_EQ(drawnTexts(description), c.drawnAfter);
    }

    cadhost::ed::input::pushScriptLine(L"U");
    EXPECT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    EXPECT_FALSE(description.isErased());
    // The comparison covers the order as well as the members, so a cut put back at the end of the
    // list would fail.
    EXPECT_EQ(describedOf(description), cuts_);
    for (const AcDbObjectId& cut : cuts_) EXPECT_FALSE(cut.isErased());
    EXPECT_EQ(drawnTexts(description), before);
  }
}

TEST_F(PlainDescriptionTest, ItsOnlyGripIsTheInsertionPoint) {
  // From (10, 20, 0) the offset (1, 2, 3) leads to (11, 22, 0): z is dropped. The list {2, 0}
  // shows that index 0 counts wherever it stands, and a list without 0 leaves the position alone.
  const struct {
    const char* name;
    std::vector<int> indices;
    bool stretch;
    AcGePoint3d position;
  } cases[] = {
      {"grip 0 with a 3-D offset", {0}, false, AcGePoint3d(11, 22, 0)},
      {"grip 0 among others", {2, 0}, false, AcGePoint3d(11, 22, 0)},
      {"another grip", {1}, false, AcGePoint3d(10, 20, 0)},
      {"stretch point 0", {0}, true, AcGePoint3d(11, 22, 0)},
      {"another stretch point", {3}, true, AcGePoint3d(10, 20, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Two label rows are given so that a grip per row, if there were one, would show in the count.
    const AcDbObjectId description = addPlain(cuts_, {L"&N", L"&A1"});
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForWrite);
    ASSERT_TRUE(plain);
    AcGePoint3dArray grips;
    AcDbIntArray modes;
    AcDbIntArray ids;
    ASSERT_EQ(plain->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_EQ(grips[0], AcGePoint3d(10, 20, 0));
    AcGePoint3dArray stretch;
    ASSERT_EQ(plain->getStretchPoints(stretch), Acad::eOk);
    ASSERT_EQ(stretch.length(), 1);
    EXPECT_EQ(stretch[0], grips[0]);
    AcDbIntArray indices;
    for (const int i : c.indices) indices.append(i);
    const AcGeVector3d offset(1, 2, 3);
    // Both calls must answer eOk even for an index that moves nothing.
    EXPECT_EQ(c.stretch ? plain->moveStretchPointsAt(indices, offset) : plain->moveGripPointsAt(indices, offset),
              Acad::eOk);
    EXPECT_EQ(plain->position(), c.position);
  }
}

TEST_F(PlainDescriptionTest, TextRowsStandAcrossTheTextAtTheInsertionPoint) {
  for (const int rows : {1, 2}) {
    SCOPED_TRACE(rows);
    std::vector<const wchar_t*> labels{L"first row"};
    if (rows == 2) labels.push_back(L"second row, longer");
    const AcDbObjectId description = addPlain(cuts_, labels);
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForWrite);
    ASSERT_TRUE(plain);
    plain->setTextAngle(0.5);
    // The angle is changed after the description was added, so the layout is renewed before any
    // row position is read.
    plain->relayout();
    ASSERT_EQ(plain->layout().stringCount(), rows);
    const AcGePoint3d insertion = plain->position();
    const AcGeVector3d along = plain->textDirection();
    for (int i = 0; i < rows; ++i) {
      const AcGePoint3d at = plain->textRowPosition(i);
      // Never moved along the text.
      EXPECT_NEAR((at - insertion).dotProduct(along), 0.0, 1e-9);
      if (rows == 1) {
        EXPECT_EQ(at, insertion);
      }
    }
    if (rows == 2) {
      // The two rows lie apart across the text, as far as their laid-out positions.
      const AcGeVector3d laidOut = plain->layout().positionAt(0) - plain->layout().positionAt(1);
      const AcGeVector3d shown = plain->textRowPosition(0) - plain->textRowPosition(1);
      // The cross product with the z axis gives the in-plane direction square to the text.
      // Projecting the laid-out distance on it removes the part along the text, which the shown
      // rows do not have; the absolute value makes the sign of that direction irrelevant.
      const AcGeVector3d across = along.crossProduct(AcGeVector3d::kZAxis).normal();
      EXPECT_NEAR(shown.length(), std::abs(laidOut.dotProduct(across)), 1e-9);
      EXPECT_GT(shown.length(), 0.0);
    }
    // The end snap gives the same points.
    AcGePoint3dArray snaps;
    AcDbIntArray geomIds;
    ASSERT_EQ(plain->getOsnapPoints(AcDb::kOsModeEnd, 0, insertion, insertion, AcGeMatrix3d(), snaps, geomIds),
              Acad::eOk);
    ASSERT_EQ(snaps.length(), rows);
    EXPECT_EQ(snaps[rows - 1], plain->textRowPosition(rows - 1));
  }
}

TEST_F(PlainDescriptionTest, AnswersNoCodeAndHasNoNumberExtentsFormworkOrViews) {
  MoShBarDescriptionPlain plain;
  for (const int code : {1, 2, 3, 9, 11, 20}) {
    // The buffer is filled beforehand so that any write by a refused code would be noticed.
    wchar_t buffer[500] = L"untouched";
    wchar_t* text = buffer;
    EXPECT_EQ(plain.getPropertyText(code, &text), Acad::eNotApplicable) << code;
    EXPECT_EQ(std::wstring(buffer), L"untouched");
  }
  // Starting from 5 proves that the -1 is written by the call, which still reports eOk.
  Adesk::Int32 number = 5;
  EXPECT_EQ(plain.positionNumber(number), Acad::eOk);
  EXPECT_EQ(number, -1);
  AcDbExtents extents;
  EXPECT_EQ(plain.getGeomExtents(extents), Acad::eNotApplicable);
  // The formwork id and the view list are handed in already filled, since what is checked is that
  // both calls leave the caller's values alone.
  AcDbObjectId formwork = cuts_[0];
  plain.formworkId(formwork);
  EXPECT_EQ(formwork, cuts_[0]);
  AcDbObjectIdArray views;
  views.append(cuts_[1]);
  plain.viewIdsOfFirstObject(views);
  EXPECT_EQ(views.length(), 1);
  // The described objects replace the caller's list.
  plain.setDescribedIds(cuts_);
  AcDbObjectIdArray described;
  // One cut is put in first: appending would give four entries, replacing gives the three of
  // cuts_.
  described.append(cuts_[0]);
  plain.describedObjectIds(described, true);
  EXPECT_EQ(described, cuts_);
}

TEST_F(PlainDescriptionTest, LabelOverAllItsCutsAndWhatItDoesNotAnswer) {
  const AcDbObjectId description = addPlain(cuts_, {L"&I x &B"});
  OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForWrite);
  ASSERT_TRUE(plain);
  OwnedText label;
  plain->makeLabel(L"&I", label);
  ASSERT_TRUE(label.has_value());
  EXPECT_EQ(*label, L"21");
  // What the layout shows is the same label over the same cuts.
  plain->relayout();
  ASSERT_EQ(plain->layout().stringCount(), 1);
  OwnedText expected;
  // The expected text is built directly from the cuts, so the test holds the layout to the same
  // result without spelling out what &B gives.
  makeString(L"&I x &B", expected, cuts_, plain.get());
  ASSERT_TRUE(expected.has_value());
  EXPECT_EQ(*plain->layout().stringAt(0), *expected);
  // No cuts: no label at all.
  plain->setDescribedIds(AcDbObjectIdArray());
  OwnedText none;
  plain->makeLabel(L"&I", none);
  EXPECT_FALSE(none.has_value());
}

TEST_F(PlainDescriptionTest, RegistersWithTheCutsThatOpen) {
  AcDbObjectIdArray described = cuts_;
  described.append(db_->layerZero());  // no bar cut: passed over
  const AcDbObjectId description = addPlain(described, {L"&N"});
  {
    // The inner block ends the description's opening before the cuts are opened and asked for
    // their descriptions.
    OpenedObject<MoShBarDescriptionPlain> plain(description, AcDb::kForRead);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->registerWithObjects(), Acad::eOk);
  }
  for (const AcDbObjectId& id : cuts_) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    ASSERT_TRUE(cut);
    // The list is reached through a pointer, so it is checked for null before the next line uses
    // it.
    ASSERT_NE(cut->descriptionIds(), nullptr);
    EXPECT_TRUE(cut->descriptionIds()->contains(description));
  }
}

TEST_F(PlainDescriptionTest, RecordsKeepTheDescribedCuts) {
  MoShBarDescriptionPlain written;
  written.addLabelRow(L"&N");
  written.setDescribedIds(cuts_);
  written.setMainObjectId(cuts_[0]);
  written.setPosition(AcGePoint3d(3, 4, 0));
  for (const bool dwg : {true, false}) {
    SCOPED_TRACE(dwg ? "DWG" : "DXF");
    // A fresh object for each format keeps values read from DWG from hiding a loss in DXF.
    MoShBarDescriptionPlain read;
    if (dwg) {
      DwgMemoryFiler filer;
      ASSERT_EQ(written.dwgOutFields(&filer), Acad::eOk);
      // Writing leaves the filer at its end, so it has to go back to the start before the same
      // record can be read.
      filer.rewind();
      ASSERT_EQ(read.dwgInFields(&filer), Acad::eOk);
    } else {
      DxfMemoryFiler filer;
      ASSERT_EQ(written.dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(read.dxfInFields(&filer), Acad::eOk);
    }
    EXPECT_EQ(read.linkedObjectIds(), cuts_);
    EXPECT_EQ(read.mainObjectId(), cuts_[0]);
    EXPECT_EQ(read.position(), AcGePoint3d(3, 4, 0));
    EXPECT_EQ(read.rowCount(), 1);
  }
}

}  // namespace plain_description_test
