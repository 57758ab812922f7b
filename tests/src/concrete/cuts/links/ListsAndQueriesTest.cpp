// The bar cut's id lists and their statuses, its description texts, its display options and
// the geometric services it gives descriptions and dimensions: the bar's direction in the
// view, the nearest bar point and the nearest drawn end; showing and hiding, and placing the
// cut in its view.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cuts/links/CutVisibility.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace cut_lists_test {

using cut_links_test::CutLinksTest;
using cut_links_test::Scene;
using Access = BarCutTestAccess;

// Statuses written as raw numbers: 15 when the cut has no such list at all, 20108 when the id to
// add is already in it, 20109 when the id to remove is not in it.
constexpr Acad::ErrorStatus kNoList = static_cast<Acad::ErrorStatus>(15);
constexpr Acad::ErrorStatus kAlreadyListed = static_cast<Acad::ErrorStatus>(20108);
constexpr Acad::ErrorStatus kNotListed = static_cast<Acad::ErrorStatus>(20109);

// All ids are null, so whatever the cut must fetch from a view, bar or definition cannot be
// opened. Both id lists do exist and are empty: the tests append to them directly and reset them
// where a missing list is wanted.
MoRcBarCut NewCut() {
  return MoRcBarCut(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, AcGePlane(), AcGePlane(),
                    AcGeVector3d(), AcDbObjectId::kNull);
}

// A cut whose recompute succeeds without a drawing: placing it in its view goes on past it.
class ComputingCut : public MoRcBarCut {
 public:
  ComputingCut()
      : MoRcBarCut(AcDbObjectId::kNull, AcDbObjectId::kNull, AcDbObjectId::kNull, nullptr, AcGePlane(), AcGePlane(),
                   AcGeVector3d(), AcDbObjectId::kNull) {}
  // Computes nothing, so a value the later steps read, such as the diameter, has to be set by the
  // test. With the base class's recompute a cut built from null ids answers 16 and placeInView
  // stops there.
  Acad::ErrorStatus recompute(int, MoRcFormworkCut*) override { return Acad::eOk; }
};

class CutLists : public CutLinksTest {};

// Runs each of the four operations against each of the three list states, on a new cut every time
// so that no case sees the list left by the one before.
TEST_F(CutLists, TheListOperationsAnswerTheirStatuses) {
  enum Op { kAddDescription, kRemoveDescription, kAddDimension, kRemoveDimension };
  // kListed and kNotListedYet start from the same one-entry list; they differ in the id handed to
  // the operation, which is the entry itself or another one.
  enum State { kMissing, kListed, kNotListedYet };
  struct Case {
    Op op;
    State state;
    Acad::ErrorStatus status;
    int lengthAfter;  // -1: no list
  };
  const Case cases[] = {
      {kAddDescription, kMissing, kNoList, -1},       {kRemoveDescription, kMissing, kNoList, -1},
      {kAddDimension, kMissing, kNoList, -1},         {kRemoveDimension, kMissing, kNoList, -1},
      {kAddDescription, kListed, kAlreadyListed, 1},  {kAddDimension, kListed, kAlreadyListed, 1},
      {kRemoveDescription, kListed, Acad::eOk, 0},    {kRemoveDimension, kListed, Acad::eOk, 0},
      {kAddDescription, kNotListedYet, Acad::eOk, 2}, {kAddDimension, kNotListedYet, Acad::eOk, 2},
      {kRemoveDescription, kNotListedYet, kNotListed, 1}, {kRemoveDimension, kNotListedYet, kNotListed, 1},
  };
  const AcDbObjectId listed = newDefinition();  // any two valid ids
  const AcDbObjectId other = newDefinition();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "op " << c.op << ", state " << c.state);
    MoRcBarCut cut = NewCut();
    const bool descriptions = c.op == kAddDescription || c.op == kRemoveDescription;
    // A reference to the cut's own pointer, not to the array: reset() really takes the list away
    // from the cut, and the null check at the end would notice an operation that had created a new
    // one.
    std::unique_ptr<AcDbObjectIdArray>& list =
        descriptions ? Access::descriptionList(cut) : Access::dimensionList(cut);
    if (c.state == kMissing) {
      list.reset();
    } else {
      list->append(listed);
    }
    // For example, adding a dimension in state kNotListedYet passes the other id and the length
    // goes from 1 to 2; in state kListed it passes the entry itself, gets 20108 and the length
    // stays 1.
    const AcDbObjectId id = c.state == kListed ? listed : other;
    Acad::ErrorStatus status = Acad::eOk;
    switch (c.op) {
      case kAddDescription: status = cut.addDescriptionId(id); break;
      case kRemoveDescription: status = cut.removeDescriptionId(id); break;
      case kAddDimension: status = cut.addDimensionId(id); break;
      case kRemoveDimension: status = cut.removeDimensionId(id); break;
    }
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(list == nullptr ? -1 : list->length(), c.lengthAfter);
  }
}

TEST_F(CutLists, AReadOpenIsUpgradedForTheChangeAndOneThatCannotBeChangesNothing) {
  const Scene scene = makeScene();
  const AcDbObjectId added = newDefinition();
  {
    // The only open on the cut, so the switch from read to write can succeed. The id added here
    // stays in the list for the second half of the test.
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForRead);
    ASSERT_EQ(cut->addDimensionId(added), Acad::eOk);
    EXPECT_FALSE(cut->isWriteEnabled()) << "downgraded again";
    EXPECT_EQ(cut->dimensionIds()->length(), 2);
  }
  // Two readers at once: an object can be upgraded to write only while it has a single reader, so
  // each change through the first one is refused.
  OpenedObject<MoRcBarCut> first(scene.cut, AcDb::kForRead);
  OpenedObject<MoRcBarCut> second(scene.cut, AcDb::kForRead);
  // Both calls would succeed if the cut could be written: the id is in the dimension list since
  // the block above and is not in the description list. The refusal therefore comes from the open
  // mode and not from the list's contents.
  EXPECT_EQ(first->removeDimensionId(added), Acad::eWasOpenForRead);
  EXPECT_EQ(first->addDescriptionId(added), Acad::eWasOpenForRead);
  EXPECT_EQ(first->dimensionIds()->length(), 2);
  EXPECT_EQ(first->descriptionIds()->length(), 1);
}

// Replacing a whole list: the given ids in order (null empties it), the same list given back
// kept; a cut without the list is left alone; a read open is upgraded for the change and
// downgraded again, and one that cannot be upgraded changes nothing.
TEST_F(CutLists, AWholeListIsReplaced) {
  const AcDbObjectId a = newDefinition();  // any valid ids
  const AcDbObjectId b = newDefinition();
  AcDbObjectIdArray given;
  // The list starts with a alone and is given b, a. Length 2 with b in front can only come from
  // replacing; appending would leave three entries with a in front.
  given.append(b);
  given.append(a);
  struct Case {
    const char* name;
    bool missing;
    const AcDbObjectIdArray* ids;
    int lengthAfter;  // -1: no list
  };
  const Case cases[] = {{"two ids", false, &given, 2}, {"null", false, nullptr, 0}, {"no list", true, &given, -1}};
  for (const bool dimensions : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << (dimensions ? ", dimensions" : ", descriptions"));
      MoRcBarCut cut = NewCut();
      std::unique_ptr<AcDbObjectIdArray>& list = dimensions ? Access::dimensionList(cut) : Access::descriptionList(cut);
      if (c.missing) {
        list.reset();
      } else {
        list->append(a);
      }
      const Acad::ErrorStatus status = dimensions ? cut.setDimensionIds(c.ids) : cut.setDescriptionIds(c.ids);
      // A missing list is no error here, unlike for adding and removing a single id, which answer
      // 15.
      EXPECT_EQ(status, Acad::eOk);
      ASSERT_EQ(list == nullptr ? -1 : list->length(), c.lengthAfter);
      if (c.lengthAfter == 2) {
        EXPECT_TRUE(list->at(0) == b && list->at(1) == a) << "in the given order";
      }
    }
  }
  MoRcBarCut cut = NewCut();
  Access::dimensionList(cut)->append(a);
  Access::dimensionList(cut)->append(b);
  // Points at the very array the call is about to change. Emptying the list before copying from
  // the argument would empty the source too, and the length would drop from 2 to 0.
  const AcDbObjectIdArray* own = Access::dimensionList(cut).get();
  EXPECT_EQ(cut.setDimensionIds(own), Acad::eOk);
  EXPECT_EQ(Access::dimensionList(cut)->length(), 2) << "its own list given back";

  const Scene scene = makeScene();
  {
    OpenedObject<MoRcBarCut> opened(scene.cut, AcDb::kForRead);
    ASSERT_EQ(opened->setDimensionIds(&given), Acad::eOk);
    EXPECT_FALSE(opened->isWriteEnabled()) << "downgraded again";
    EXPECT_EQ(opened->dimensionIds()->length(), 2);
  }
  OpenedObject<MoRcBarCut> first(scene.cut, AcDb::kForRead);
  OpenedObject<MoRcBarCut> second(scene.cut, AcDb::kForRead);
  // Null would empty the list if the upgrade succeeded, so the one description still listed shows
  // that the refused call touched nothing.
  EXPECT_EQ(first->setDescriptionIds(nullptr), Acad::eWasOpenForRead);
  EXPECT_EQ(first->descriptionIds()->length(), 1);
}

// Kind 2 is the count and kind 7 the diameter. The cut answers the count itself with a fixed "1",
// except for a row whose plane faces the view; in the other cases its text must equal what its bar
// or bar row answers.
TEST_F(CutLists, TheCountTextIsOneUnlessARowLiesInAPlaneFacingTheView) {
  const Scene scene = makeScene();
  const AcDbObjectId row = addBarRow(scene.definition, scene.formworkCut, 3);
  const AcDbObjectId rowCut = addRowCut(scene.view, row, 3);
  // What the placed bar answers (its definition's texts) for the count and the diameter.
  auto barText = [&](AcDbObjectId bar, int kind, int& answer) {
    // The call takes the address of a pointer, hence the extra variable. The comparison reads the
    // buffer, so the text has to be written into the storage given.
    wchar_t buffer[MoRcBarDefinition::kPropertyTextCapacity] = L"";
    wchar_t* text = buffer;
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    answer = opened->getPropertyText(kind, &text);
    return std::wstring(buffer);
  };
  struct Case {
    const char* label;
    bool rowCut;
    bool turnedView;  // the view sees the formwork plane edge-on
    int kind;
    bool fromBar;
  };
  const Case cases[] = {
      {"count of a single cut", false, false, 2, false},
      {"count of a row seen across its plane", true, true, 2, false},
      {"count of a row whose plane faces the view", true, false, 2, true},
      {"diameter of a single cut", false, false, 7, true},
      {"diameter of a row cut", true, true, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const AcDbObjectId cutId = c.rowCut ? rowCut : scene.cut;
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    // A quarter turn about X carries the model Z axis onto -Y, so a plane with normal Z is seen
    // edge-on; the identity leaves it facing the view.
    Access::viewMatrix(*cut) = c.turnedView ? AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kXAxis)
                                            : AcGeMatrix3d::kIdentity;
    wchar_t buffer[MoRcBarDefinition::kPropertyTextCapacity] = L"";
    wchar_t* text = buffer;
    const int answer = cut->getPropertyText(c.kind, &text);
    cut.close();
    // Stays 0 when the text is the fixed "1", so the cut must answer 0 there. Otherwise barText
    // overwrites it, and the cut has to return the same number as the bar along with the same
    // text.
    int expectedAnswer = 0;
    const std::wstring expected = c.fromBar ? barText(c.rowCut ? row : scene.bar, c.kind, expectedAnswer) : L"1";
    EXPECT_EQ(answer, expectedAnswer);
    EXPECT_EQ(std::wstring(buffer), expected);
  }
}

TEST_F(CutLists, TextsOfAnUnopenablePartnerAnswerNotAvailable) {
  MoRcBarCut cut = NewCut();
  wchar_t buffer[8] = L"";
  wchar_t* text = buffer;
  // Asks for the diameter because that text comes from the placed bar; the count of a single cut
  // is a fixed "1".
  EXPECT_EQ(cut.getPropertyText(7, &text), status::kRefusedOrUnavailable) << "no placed bar";
  MoRcBarRowCut rowCut;
  EXPECT_EQ(rowCut.getPropertyText(2, &text), status::kRefusedOrUnavailable) << "no formwork cut";
}

TEST_F(CutLists, TheViewDirectionIsTheBarsAxisOrAcrossItsStartDirection) {
  const Scene scene = makeScene();
  struct Case {
    const char* label;
    AcGeMatrix3d viewMatrix;
    int directionCase;
    AcGeVector3d direction;
  };
  // The expected vectors follow from the matrices. A quarter turn about Y carries Z (0, 0, 1) to
  // (1, 0, 0). In the last case the -Y of the facing bar, (0, -1, 0), is turned a quarter about Z
  // and becomes (1, 0, 0).
  const Case cases[] = {
      // The bar's plane is seen edge-on: its Z axis turned onto the view's X.
      {"edge-on", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kYAxis), 1, AcGeVector3d(1, 0, 0)},
      // The bar's plane faces the view: across the start direction (X), X x Z = -Y.
      {"facing", AcGeMatrix3d::kIdentity, 2, AcGeVector3d(0, -1, 0)},
      {"facing, turned in the view", AcGeMatrix3d::rotation(M_PI / 2.0, AcGeVector3d::kZAxis), 2,
       AcGeVector3d(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
    Access::viewMatrix(*cut) = c.viewMatrix;
    AcGeVector3d direction;
    // Starts at 0, which is neither of the two answers, so a call that leaves it unset fails.
    int directionCase = 0;
    const AcGeVector3d answered = cut->viewDirection(direction, directionCase);
    EXPECT_EQ(directionCase, c.directionCase);
    EXPECT_TRUE(direction.isEqualTo(c.direction)) << direction.x << " " << direction.y << " " << direction.z;
    EXPECT_TRUE(answered.isEqualTo(direction));
  }
  MoRcBarCut orphan = NewCut();  // no definition: the X axis stands in
  AcGeVector3d direction;
  int directionCase = 0;
  orphan.viewDirection(direction, directionCase);
  EXPECT_EQ(directionCase, 2);
  EXPECT_TRUE(direction.isEqualTo(AcGeVector3d(0, -1, 0)));
}

TEST_F(CutLists, TheNearestBarPointIsFoundOnTheDefinitionAndShownInTheView) {
  const Scene scene = makeScene();
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
  // The given point (300, 80, 7) goes back through this shift to (300, 30, 0) on the definition.
  // The nearest point of a bar along X is (300, 0, 0), which the shift brings to (300, 50, 7); the
  // answer is then flattened to z = 0.
  Access::viewMatrix(*cut) = AcGeMatrix3d::translation(AcGeVector3d(0.0, 50.0, 7.0));
  AcGePoint3d nearest;
  AcGeVector3d direction;
  ASSERT_EQ(cut->closestPointInView(AcGePoint3d(300.0, 80.0, 7.0), nearest, direction), Acad::eOk);
  EXPECT_TRUE(nearest.isEqualTo(AcGePoint3d(300.0, 50.0, 0.0))) << nearest.x << " " << nearest.y << " " << nearest.z;
  EXPECT_NEAR(direction.z, 0.0, 1e-12);
  // Parallel accepts either sense along X, so the test does not fix which way the direction
  // points.
  EXPECT_TRUE(direction.isParallelTo(AcGeVector3d::kXAxis));
}

TEST_F(CutLists, TheNearestDrawnEndIsTakenFromWhatTheCutDraws) {
  struct Case {
    const char* label;
    Adesk::Int32 edgeOn;
    Adesk::Int32 lineMode;
    bool endPointsValid;
    bool chain;
    Acad::ErrorStatus status;
    AcGePoint3d expected;
  };
  // Lies nearer to the ends at x = 10 than to those at x = 0, so the two-ended cases must choose
  // the second end. Its z of 5 also shows that a found end replaces the whole point, while the
  // case with nothing drawn leaves it as it was.
  const AcGePoint3d given(9.0, 1.0, 5.0);
  const Case cases[] = {
      {"edge-on, line mode 2 with ends", 1, 2, true, false, Acad::eOk, AcGePoint3d(10, 0, 0)},
      // Line mode 0 answers the first crossing as a single point, which ends the walk.
      {"edge-on, walk ended by a single point", 1, 0, false, false, Acad::eOk, AcGePoint3d(0, 2, 0)},
      {"edge-on, walked chain", 1, 1, false, true, Acad::eOk, AcGePoint3d(10, 3, 0)},
      {"a drawn chain", 0, 1, false, true, Acad::eOk, AcGePoint3d(10, 3, 0)},
      {"nothing drawn", 0, 1, false, false, status::kRefusedOrUnavailable, given},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    MoRcBarCut cut = NewCut();
    Access::edgeOn(cut) = c.edgeOn;
    Access::lineMode(cut) = c.lineMode;
    Access::endPointsValid(cut) = c.endPointsValid;
    // The ends and both crossings are filled in for every case, so the flag, the mode and the
    // chain decide what is used, not whether coordinates happen to be there.
    Access::endPoints(cut)[0] = AcGePoint3d(0, 0, 0);
    Access::endPoints(cut)[1] = AcGePoint3d(10, 0, 0);
    Access::crossingPoints(cut).append(AcGePoint3d(0, 2, 4));
    Access::crossingPoints(cut).append(AcGePoint3d(8, 2, 4));
    if (c.chain) {
      Access::viewVertices(cut).append(Access::NewVertex(AcGePoint3d(0, 3, 0)));
      Access::viewVertices(cut).append(Access::NewVertex(AcGePoint3d(10, 3, 0)));
    }
    AcGePoint3d point = given;
    EXPECT_EQ(cut.closestEndPoint(point), c.status);
    EXPECT_TRUE(point.isEqualTo(c.expected)) << point.x << " " << point.y << " " << point.z;
  }
}

TEST_F(CutLists, ShowingAndHidingTellsTheDescriptionsTheShownValue) {
  const Scene scene = makeScene();
  // 3 rather than 1, to tell the stored number from the yes-or-no answer: shown() and the notice
  // must carry 3 while visible() answers 1.
  for (const int shown : {0, 3}) {
    {
      OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
      cut->setShown(shown);
      EXPECT_EQ(cut->shown(), shown);
      EXPECT_EQ(cut->visible(), shown != 0 ? 1 : 0);
      EXPECT_EQ(cut->visibility(), shown != 0 ? AcDb::kVisible : AcDb::kInvisible);
    }
    OpenedObject<MoShBarDescription> description(scene.description, AcDb::kForRead);
    ASSERT_FALSE(rebar_test::RecordedNotices(*description).empty());
    // The description collects notices over both passes, so only the latest belongs to the value
    // just set.
    const LinkNotice& last = rebar_test::RecordedNotices(*description).back();
    EXPECT_EQ(last.sender, scene.cut);
    EXPECT_TRUE(last.hasShownValue);
    EXPECT_EQ(last.shownValue, shown);
  }
  EXPECT_EQ(modifiedNotices<MoShBarRowDimension>(scene.dimension), 0) << "dimensions are not told";
}

TEST_F(CutLists, PlacingInTheViewScalesAndAlignsAfterASuccessfulRecompute) {
  ComputingCut cut;
  // Set by hand because this cut's recompute does not fill it in; the drawn width below is this
  // diameter times the scale, 10 * 0.5 = 5.
  Access::diameter(cut) = 10.0;
  const AcGePoint3d viewOrigin(1000.0, 0.0, 0.0);
  const AcGePoint3d modelOrigin(0.0, 0.0, 500.0);
  ASSERT_EQ(cut.placeInView(0.5, viewOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                            modelOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis),
            Acad::eOk);
  const AcGeMatrix3d align = AcGeMatrix3d::alignCoordSys(modelOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                                         AcGeVector3d::kXAxis, viewOrigin, AcGeVector3d::kXAxis,
                                                         AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  EXPECT_TRUE(cut.scaleTransform().isEqualTo(AcGeMatrix3d::scaling(0.5)));
  // The alignment acts first and the scale second, about the world origin, so the view origin is
  // scaled too. The point below lies 100 along model Y from the model origin, aligns to (1100, 0,
  // 0) and ends at 550. In the reverse order it would land at (1050, -250, 0).
  EXPECT_TRUE(cut.viewTransform().isEqualTo(AcGeMatrix3d::scaling(0.5) * align));
  // A model point on the model X axis lands on the view X axis, then scaled by a half.
  AcGePoint3d point(0.0, 100.0, 500.0);
  point.transformBy(cut.viewTransform());
  EXPECT_TRUE(point.isEqualTo(AcGePoint3d(550.0, 0.0, 0.0)));
  EXPECT_TRUE(Access::computed(cut)) << "the finish step ran";
  EXPECT_DOUBLE_EQ(Access::drawnWidth(cut), 10.0 * 0.5 * 1.0);
  EXPECT_TRUE(cut.isModifiedGraphics());

  MoRcBarCut failing = NewCut();  // its recompute answers 16
  EXPECT_EQ(failing.placeInView(0.5, viewOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                modelOrigin, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis),
            static_cast<Acad::ErrorStatus>(16));
  // A failed recompute leaves both transforms as they were and skips the finish step, so the cut
  // is not half placed.
  EXPECT_TRUE(failing.viewTransform().isIdentity());
  EXPECT_TRUE(failing.scaleTransform().isIdentity());
  EXPECT_FALSE(Access::computed(failing));
  EXPECT_EQ(failing.recomputeRuns(), 1);
}

TEST_F(CutLists, DisplayOptionsComeFromTheViewAndTheirSettersRefresh) {
  const Scene scene = makeScene();
  {
    OpenedObject<MoRcCutView> view(scene.view, AcDb::kForWrite);
    // Four different values, so that two options swapped on the way from the view to the cut would
    // show. The block closes the view first, since the cut has to open it and cannot while it is
    // open for write.
    view->setDisplayOptions4(2, 3, 4, 5);
  }
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
  ASSERT_EQ(cut->takeDisplayOptionsFromView(), Acad::eOk);
  int lineMode = 0, endMode = 0, endOption = 0, lineOption = 0;
  bool wideLines = true;
  cut->getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
  EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption, wideLines ? 1 : 0}),
            (std::vector<int>{2, 3, 4, 5, 1}));
  // Counted from here, because the cut may have been recomputed before. The first setter must add
  // nothing and the two after it one run each; the options read back are those of the last call.
  const int runs = cut->recomputeRuns();
  cut->setDisplayOptions(true, 1, 1, 0, 0);
  EXPECT_EQ(cut->recomputeRuns(), runs) << "a new cut's options: no recompute";
  EXPECT_EQ(cut->setDisplayOptions4(0, 2, 1, 1), Acad::eOk);
  EXPECT_EQ(cut->setDisplayOptions5(2, 0, 0, 1, false), Acad::eOk);
  EXPECT_EQ(cut->recomputeRuns(), runs + 2);
  cut->getDisplayOptions5(lineMode, endMode, endOption, lineOption, wideLines);
  EXPECT_EQ((std::vector<int>{lineMode, endMode, endOption, lineOption, wideLines ? 1 : 0}),
            (std::vector<int>{2, 0, 0, 1, 0}));

  MoRcBarCut orphan = NewCut();
  EXPECT_NE(orphan.takeDisplayOptionsFromView(), Acad::eOk) << "no view to open";
}

TEST_F(CutLists, TheFormworkAndViewIdsComeThroughTheCutView) {
  const Scene scene = makeScene();
  OpenedObject<MoRcBarCut> cut(scene.cut, AcDb::kForWrite);
  // Starts with a wrong but valid id, so a call that left the output alone could not pass.
  AcDbObjectId formwork = scene.bar;
  EXPECT_EQ(cut->formworkId(&formwork), Acad::eOk);
  EXPECT_EQ(formwork, scene.formwork);
  AcDbObjectIdArray views;
  cut->appendViewIds(views);
  ASSERT_EQ(views.length(), 1);
  EXPECT_EQ(views[0], scene.view);
  EXPECT_TRUE(cut->viewInList(views));
  EXPECT_FALSE(cut->viewInList(AcDbObjectIdArray()));
  {
    // One other reader is enough to make the call fail, which shows that it opens the view for
    // write. On failure the output must be nulled, not left at the id put in beforehand.
    OpenedObject<MoRcCutView> held(scene.view, AcDb::kForRead);
    formwork = scene.bar;
    EXPECT_EQ(cut->formworkId(&formwork), Acad::eWasOpenForRead);
    EXPECT_TRUE(formwork.isNull());
  }
}

TEST_F(CutLists, ANewCutIsVisibleWhenItsDefinitionsFlagByteIsSet) {
  const AcDbObjectId definition = newDefinition();
  // Both values are set explicitly, so the test does not depend on the flag byte a new definition
  // starts with.
  withDefinition(definition, [](MoRcBarDefinition& d) { return d.setFlagByte(0); });
  EXPECT_FALSE(IsCutVisibleForDefinition(nullptr, definition)) << "flag byte clear";
  withDefinition(definition, [](MoRcBarDefinition& d) { return d.setFlagByte(1); });
  EXPECT_TRUE(IsCutVisibleForDefinition(nullptr, definition));
  // A definition that cannot be opened counts as not visible, the same answer as a clear flag
  // byte.
  EXPECT_FALSE(IsCutVisibleForDefinition(nullptr, AcDbObjectId::kNull)) << "no definition";
}

}  // namespace cut_lists_test
