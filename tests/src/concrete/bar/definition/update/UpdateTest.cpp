// The update that ends every change of a bar definition: it registers the definition again and
// reaches the bar cuts through owner -> formwork -> cut views -> cuts; the shape warnings asked
// once per setValues; the visibility switch of the bar cuts; the hand-over of bar counts.
#include <gtest/gtest.h>

#include <string>

#include "support/ConcreteDrawing.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/AcDbDictionary.h"
#include "win/WinHost.h"

namespace {

using concrete_test::ConcreteDrawing;
using concrete_test::SmallDrawing;

// Each test changes a definition through withDefinition, which opens it by id and hands back the
// result of the callable, and then reads the effect from the bar cuts instead of from the
// definition. The two readers below open a cut only for the moment of reading, because a cut left
// open would block the update that has to write to it.
class Update : public ConcreteDrawing {
 protected:
  // A failed open is reported by the expectation and also answers -1.0, so it can never be
  // mistaken for the 12.0 the tests look for.
  static double cutDiameter(AcDbObjectId cut) {
    MoRcBarCut* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, cut, AcDb::kForRead), Acad::eOk);
    const double diameter = opened != nullptr ? opened->barDiameter() : -1.0;
    if (opened != nullptr) opened->close();
    return diameter;
  }
  static AcDb::Visibility cutVisibility(AcDbObjectId cut) {
    MoRcBarCut* opened = nullptr;
    EXPECT_EQ(acdbOpenObject(opened, cut, AcDb::kForRead), Acad::eOk);
    const AcDb::Visibility visibility = opened != nullptr ? opened->visibility() : AcDb::kVisible;
    if (opened != nullptr) opened->close();
    return visibility;
  }
  static bool listed(Adesk::Int32 number) { return ItemNumberList().contains(number); }
};

TEST_F(Update, ReachesEveryBarCutOfTheDefinitionThroughItsOwners) {
  const SmallDrawing drawing = buildSmallDrawing();
  // The second definition is placed in the same formwork cut and drawn in the same cut view, so
  // the walk through the owners passes its cut too and has to tell by definition which cuts to
  // change.
  const AcDbObjectId other = addDefinition(2, 8.0);
  const AcDbObjectId otherCut = addBarCut(drawing.cutView, addPlacedBar(other, drawing.formworkCut));
  // The value is read before the change, so the last expectation compares with what the cut really
  // held and not with an assumed default.
  const double untold = cutDiameter(otherCut);
  const Acad::ErrorStatus status =
      withDefinition(drawing.definition, [](MoRcBarDefinition& d) { return d.applyDiameter(12.0, nullptr, nullptr, nullptr); });
  EXPECT_EQ(status, Acad::eOk);
  // Both ways of drawing a bar are covered: the two single cuts and the cut that belongs to the
  // row.
  for (const AcDbObjectId cut : {drawing.barCuts[0], drawing.barCuts[1], drawing.rowCut}) {
    EXPECT_EQ(cutDiameter(cut), 12.0) << "a cut of the definition was not told";
  }
  EXPECT_EQ(cutDiameter(otherCut), untold) << "a cut of another definition was told";
}

TEST_F(Update, ARefusedRegistrationTellsNoCut) {
  const SmallDrawing drawing = buildSmallDrawing();
  const double untold = cutDiameter(drawing.barCuts[0]);
  const Acad::ErrorStatus status = withDefinition(drawing.definition, [](MoRcBarDefinition& d) {
    // The key is replaced just before the change, so the registration inside applyDiameter answers
    // eKeyNotFound. Since registering comes before the walk to the cuts, they must keep their old
    // diameter.
    d.setItemKeyDirect(L"");
    return d.applyDiameter(12.0, nullptr, nullptr, nullptr);
  });
  EXPECT_EQ(status, Acad::eKeyNotFound);
  EXPECT_EQ(cutDiameter(drawing.barCuts[0]), untold);
  // Gives the definition a key again, so that it is not left behind in the drawing in the state
  // that refuses registration.
  withDefinition(drawing.definition, [](MoRcBarDefinition& d) { return d.setItemKeyDirect(L"1"); });
}

TEST_F(Update, ADefinitionPlacedNowhereIsRegisteredAndAnswers20092) {
  // A copy outside the drawing, as the verified setters make: its registration makes the
  // dictionary entry of the empty drawing before the owners are looked at.
  MoRcBarVertexArray vertices;
  for (const double x : {0.0, 1000.0}) {
    vertices.append(new MoRcBarVertex(AcGePoint3d(x, 0, 0), AcGeVector3d::kIdentity, 0.0, false, false, 0.0, 0.0));
  }
  MoRcBarDefinition definition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d(0, 1, 0), AcGeVector3d(),
                               AcGeVector3d(), nullptr, nullptr, 0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0,
                               L"4", 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  // The refusal comes from the second half of the update, where no placed owner is found. The
  // dictionary entry checked below shows that the first half had already run and is not undone.
  EXPECT_EQ(definition.update(nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  AcDbDictionary* namedObjects = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(namedObjects, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(namedObjects->has(L"MORC_BAR_DICT"));
  namedObjects->close();
}

TEST_F(Update, AWarningIsAskedOncePerMask) {
  const AcDbObjectId definition = addDefinition(1);
  // The mask has one bit for each kind of warning already accepted: 2 for the short segment and 4
  // for the ring. Accepting adds the bit, so 1 becomes 1 + 4 = 5; refusing leaves the mask alone
  // and hands the warning back as the error. With the bit already set, the status comes back
  // without a question.
  struct Case {
    const char* name;
    Acad::ErrorStatus status;
    Adesk::Int32 mask;
    int answer;  // 0: no question expected
    Acad::ErrorStatus expected;
    Adesk::Int32 maskAfter;
  };
  const Case cases[] = {
      {"no warning", Acad::eOk, 0, 0, Acad::eOk, 0},
      {"already asked", status::kSegmentShort, 2, 0, status::kSegmentShort, 2},
      {"accepted", status::kSegmentShort, 0, IDYES, Acad::eOk, 2},
      {"refused", status::kSegmentShort, 0, IDNO, status::kSegmentShort, 0},
      {"ring warning accepted", status::kRingWarning, 1, IDYES, Acad::eOk, 5},
      {"not a warning", static_cast<Acad::ErrorStatus>(39), 0, 0, static_cast<Acad::ErrorStatus>(39), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record is shared by the whole loop, so it is emptied for each case; otherwise the count
    // at the end would include earlier questions.
    cadhost::win::clearRecordedMessageBoxes();
    // An answer is queued only where a question is expected, since an unused one would be left
    // over for a later case.
    if (c.answer != 0) cadhost::win::queueMessageBoxAnswer(c.answer);
    Adesk::Int32 mask = c.mask;
    EXPECT_EQ(withDefinition(definition, [&](MoRcBarDefinition& d) { return d.resolveWarning(c.status, mask); }),
              c.expected);
    EXPECT_EQ(mask, c.maskAfter);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), c.answer != 0 ? 1u : 0u);
  }
}

TEST_F(Update, SetValuesAppliesAChangeThatTheFirstPassStoredAlready) {
  const SmallDrawing drawing = buildSmallDrawing();
  double diameter = 12.0;
  // Receives the id of an equal definition, should setValues find one. Here the only definition
  // with the new diameter is the changed one itself, and that must not count as a duplicate.
  AcDbObjectId equal;
  const Acad::ErrorStatus status = withDefinition(drawing.definition, [&](MoRcBarDefinition& d) {
    return d.setValues(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &diameter, nullptr,
                       nullptr, nullptr, nullptr, nullptr, nullptr, &equal, nullptr);
  });
  EXPECT_EQ(status, Acad::eOk) << "the applying pass meets the definition itself: no failure";
  EXPECT_EQ(withDefinition(drawing.definition, [](MoRcBarDefinition& d) { return d.diameter(); }), 12.0);
  // The cut shows that the update really ran: a pass that skipped the diameter because it was
  // stored already would leave the cut at its old value.
  EXPECT_EQ(cutDiameter(drawing.barCuts[0]), 12.0);
}

TEST_F(Update, ChangeFlagByteSwitchesTheCutsOfTheDefinitionOnlyOnAChange) {
  const SmallDrawing drawing = buildSmallDrawing();
  struct Step {
    int visibility;
    Adesk::UInt8 flagAfter;
    AcDb::Visibility cutsAfter;
  };
  // The flag is the reverse of the visibility: invisible stores 0 and visible stores 1. The third
  // step repeats the second, so a call without a change has to leave flag and cuts as they are.
  const Step steps[] = {{AcDb::kInvisible, 0, AcDb::kInvisible},
                        {AcDb::kVisible, 1, AcDb::kVisible},
                        {AcDb::kVisible, 1, AcDb::kVisible}};
  for (const Step& s : steps) {
    withDefinition(drawing.definition, [&](MoRcBarDefinition& d) {
      d.changeFlagByte(s.visibility);
      // withDefinition passes on what the callable returns, so a callable with nothing to report
      // answers a plain 0.
      return 0;
    });
    EXPECT_EQ(withDefinition(drawing.definition, [](MoRcBarDefinition& d) { return d.flagByte(); }), s.flagAfter);
    EXPECT_EQ(withDefinition(drawing.definition, [](MoRcBarDefinition& d) { return d.isFlagByteClear(); }),
              s.flagAfter == 0);
    for (const AcDbObjectId cut : {drawing.barCuts[0], drawing.barCuts[1], drawing.rowCut}) {
      EXPECT_EQ(cutVisibility(cut), s.cutsAfter);
    }
  }
  // Asked again for what it is already, the definition touches no cut.
  MoRcBarCut* cut = nullptr;
  ASSERT_EQ(acdbOpenObject(cut, drawing.barCuts[0], AcDb::kForWrite), Acad::eOk);
  // Hides one cut behind the back of the definition, whose flag still says visible. If the call
  // below wrote to the cuts regardless, this one would turn visible again.
  cut->setVisibility(AcDb::kInvisible);
  // The cut has to be closed first, since an object open for write cannot be opened again by the
  // definition.
  cut->close();
  withDefinition(drawing.definition, [](MoRcBarDefinition& d) {
    d.changeFlagByte(AcDb::kVisible);
    return 0;
  });
  EXPECT_EQ(cutVisibility(drawing.barCuts[0]), AcDb::kInvisible);
}

TEST_F(Update, TakeOverBarCountsCopiesTheCountOfEveryFormworkOfModelSpace) {
  const AcDbObjectId oldDefinition = addDefinition(1);
  const AcDbObjectId newDefinition = addDefinition(2, 12.0);
  const AcDbObjectId formworks[] = {addFormwork(), addFormwork()};
  // Only the first formwork knows a count for the old definition; the second shows that a formwork
  // without one ends up with 0 for the new definition too.
  storeBarCount(formworks[0], oldDefinition, 4);
  withDefinition(newDefinition, [&](MoRcBarDefinition& d) {
    // The call is made on the definition that receives the counts, and the argument names the one
    // they are read from.
    d.takeOverBarCounts(&oldDefinition);
    return 0;
  });
  const Adesk::Int32 expected[] = {4, 0};
  for (int i = 0; i < 2; ++i) {
    MoRcFormwork* formwork = nullptr;
    ASSERT_EQ(acdbOpenObject(formwork, formworks[i], AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(formwork->barCount(newDefinition), expected[i]);
    EXPECT_EQ(formwork->barCount(oldDefinition), i == 0 ? 4 : 0) << "the old count stays";
    formwork->close();
  }
}

}  // namespace
