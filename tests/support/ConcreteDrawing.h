// ConcreteDrawing: a fixture with a fresh working drawing and the companion applications
// loaded by name (MoShDrawingSetting, MoRcFormwork, MoRcBarDefinition, MoRcCutView and the
// bar-summary stand-in MoRcBarSummary), with helpers that build a small concrete drawing.
//
// Nothing is made unless a helper is called. The helpers (all ids, objects closed on return):
// - addDefinition(number): a straight bar definition filed in "MORC_BAR_DICT" under its
//   position number, the number listed in "ITEMS" (through ItemNumberList::addDefinition);
// - addFormwork(multiplier): a MoRcFormwork in model space;
// - addFormworkCut(formwork): a MoRcFormworkCut of that formwork in model space;
// - addCutView(formwork): a MoRcCutView of that formwork in model space, listed by it;
// - addPlacedBar(definition, cut): a MoRcBarReference in model space, listed by the cut; its
//   constructor registers the cut with the definition (MoRcBarDefinition::addOwner);
// - addBarRow(definition, cut, bars, positions): a MoRcBarRowReference placing `bars` bars
//   (one sub-row of bars - 1 intervals of 100 on a straight path along Y from the origin, the
//   bars unturned with their origin on it) with that variant list, listed and registered alike;
// - addBarCut(view, placedBar): a MoRcBarCut of the placed bar (definition and owner copied
//   from it), listed by the view; addRowCut does the same for a row with a MoRcBarRowCut of
//   one identity system per position;
// - addSummary(): an entity of class "MoRcBarSummary" in model space (not yet listed by any
//   definition);
// - buildSmallDrawing(): one definition (number 1), one formwork (multiplier 1) with one cut
//   and one cut view, two placed bars and one row of 3 bars in the cut, a bar cut of each
//   placed bar and a row cut, all in that view.
// SetUp resets the system's process-wide state (ResetProcessState).
// Include as "support/ConcreteDrawing.h". TearDown checks that no object was left open. Tests read the summary's record through
// summaryNotifications() / clearSummaryNotifications().
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "base/AcDbObjectId.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "db/AcDbDatabase.h"

class MoRcBarReference;

namespace concrete_test {

// A new placed bar of `definition` at the origin with the world axes and scale 1, owned by
// `formworkCut` (registered with the definition when the cut is not null); not in a database.
MoRcBarReference* NewPlacedBar(AcDbObjectId definition, AcDbObjectId formworkCut);

// Loads the companion applications and the bar-summary stand-in when they are not loaded
// (loading an application twice does nothing). Their classes stay registered afterwards.
void LoadConcreteApplications();

// A bar definition whose protected owner and summary lists a test may arrange directly.
class TestBarDefinition : public MoRcBarDefinition {
 public:
  using MoRcBarDefinition::MoRcBarDefinition;
  using MoRcBarDefinition::ownerIds_;
  using MoRcBarDefinition::secondFlag_;
  using MoRcBarDefinition::summaryIds_;
};

// One notification that the bar-summary stand-in received.
struct SummaryNotification {
  enum Kind { kModified = 0, kErased = 1 };
  Kind kind;
  AcDbObjectId sender;
  bool erasing;      // erasedNotify's flag; false for kModified
  bool withContext;  // modifiedNotify was given a context list
};

// What buildSmallDrawing made.
struct SmallDrawing {
  AcDbObjectId definition;
  AcDbObjectId formwork;
  AcDbObjectId formworkCut;
  AcDbObjectId cutView;
  AcDbObjectId bars[2];
  AcDbObjectId row;
  AcDbObjectId barCuts[2];
  AcDbObjectId rowCut;
};

class ConcreteDrawing : public ::testing::Test {
 public:
  // Appends the entity to model space of the working database and closes it; its id.
  static AcDbObjectId appendToModelSpace(AcDbEntity* entity);

 protected:
  static void SetUpTestSuite() { LoadConcreteApplications(); }
  void SetUp() override;
  void TearDown() override;

  // A straight bar of length 1000 along X with the diameter, position number `number`.
  AcDbObjectId addDefinition(int number, double diameter = 10.0);
  // The base definition of a variable-length set filed under `number` in "MORC_BAR_DICT", with
  // a straight member of length 1000 filed under each of `members` in "MORC_YARD_DICT" and
  // listed in the set with count 0; the members' ids go to `memberIds`.
  AcDbObjectId addBaseDefinition(int number, const std::vector<int>& members, AcDbObjectIdArray& memberIds,
                                 double diameter = 10.0);
  AcDbObjectId addFormwork(double multiplier = 1.0);
  AcDbObjectId addFormworkCut(AcDbObjectId formwork);
  AcDbObjectId addCutView(AcDbObjectId formwork);
  AcDbObjectId addPlacedBar(AcDbObjectId definition, AcDbObjectId formworkCut);
  AcDbObjectId addBarRow(AcDbObjectId definition, AcDbObjectId formworkCut, int bars,
                         const std::vector<Adesk::Int32>& positions = {});
  AcDbObjectId addBarCut(AcDbObjectId cutView, AcDbObjectId placedBar);
  AcDbObjectId addRowCut(AcDbObjectId cutView, AcDbObjectId row, int positions);
  AcDbObjectId addSummary();
  SmallDrawing buildSmallDrawing();

  // Opens the definition made by addDefinition for write and lists `owner` in its owner list
  // when missing, without going through addOwner.
  static void listOwnerDirectly(AcDbObjectId definition, AcDbObjectId owner);
  // Sets the definition's secondFlag.
  static void setSecondFlag(AcDbObjectId definition, int value);
  // Stores a count for the definition in the formwork (MoRcFormwork::setBarCount).
  static void storeBarCount(AcDbObjectId formwork, AcDbObjectId definition, Adesk::Int32 count);

  // Runs `change` on the definition opened for write; it is closed afterwards on every path.
  template <class Change>
  static auto withDefinition(AcDbObjectId id, Change change) {
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
    EXPECT_EQ(definition.status(), Acad::eOk);
    return change(*definition);
  }

  // The notifications the bar-summary stand-in recorded since the last clear.
  static std::vector<SummaryNotification> summaryNotifications();
  static void clearSummaryNotifications();

  // Files a definition the test made (any shape or kind) in "MORC_BAR_DICT" under its own
  // position number, as addDefinition does; its id (the definition closed), null when it was
  // not filed (the definition is then deleted).
  AcDbObjectId fileDefinition(MoRcBarDefinition* definition);

  std::unique_ptr<AcDbDatabase> db_;
};

// A bar definition through the points (plain vertices), made as addDefinition makes its
// definitions, not in a database (a working copy, for instance).
std::unique_ptr<MoRcBarDefinition> NewBarDefinition(const std::vector<AcGePoint3d>& points, double diameter = 10.0);

}  // namespace concrete_test
