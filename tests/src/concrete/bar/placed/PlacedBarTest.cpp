// The placed bar's constructors, its segment values and its rotation: which constructors
// register the owner with the definition, what copies keep, how a long value list is fitted,
// and that no index outside the value list is ever read or written.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "PlacedBarTestSupport.h"
#include "support/ConcreteDrawing.h"

namespace concrete_test {
namespace {

using PlacedBar = ConcreteDrawing;

// Reads the owners back from the definition itself, the other side of the link from the bar's
// ownerCutId. The check is an EXPECT because gtest's ASSERT macros need a function returning void.
// When the open fails, the failure is recorded and an empty array comes back.
AcDbObjectIdArray OwnersOf(AcDbObjectId definition) {
  AcDbObjectIdArray owners;
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  EXPECT_TRUE(opened);
  if (opened) opened->getOwners(owners);
  return owners;
}

// Answers 0 when the definition does not open, which the caller's ASSERT_GE(s, 1) then stops on.
int SegmentsOf(AcDbObjectId definition) {
  OpenedObject<MoRcBarDefinition> opened(definition, AcDb::kForRead);
  EXPECT_TRUE(opened);
  return opened ? opened->segmentCount() : 0;
}

// Builds the bar without an owner first, while the definition cannot yet list the cut. In the
// other order the negative check would find the owner registered by the second bar.
TEST_F(PlacedBar, OnlyAConstructorGivenAnOwnerRegistersItWithTheDefinition) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  {
    MoRcBarReference loose(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                           AcDbObjectId::kNull, definition, nullptr, 1.0);
    EXPECT_FALSE(OwnersOf(definition).contains(cut));
    EXPECT_TRUE(loose.ownerCutId().isNull());
  }
  // The axes have lengths 2 and 3 on purpose, so that the unit vectors expected below show the
  // constructor normalising them.
  MoRcBarReference owned(AcGePoint3d(1, 0, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 3, 0), AcGeVector3d::kZAxis, cut,
                         definition, nullptr, 2.5);
  EXPECT_TRUE(OwnersOf(definition).contains(cut));
  EXPECT_EQ(owned.ownerCutId(), cut);
  EXPECT_EQ(owned.drawScale(), 2.5);
  AcGeVector3d x, y, z;
  owned.getAxes(x, y, z, 0);
  EXPECT_EQ(x, AcGeVector3d::kXAxis) << "directions are normalised";
  EXPECT_EQ(y, AcGeVector3d::kYAxis);
  EXPECT_EQ(z, AcGeVector3d::kZAxis);
  EXPECT_EQ(owned.rotationAxis(), AcGeVector3d::kZAxis);
  EXPECT_FALSE(owned.hasSegmentValueList()) << "no list unless one is given";
}

// The source gets values in its cut ids, text, links and scale that differ from the defaults, so
// each expectation tells a copied field from a reset one.
TEST_F(PlacedBar, CopiesStartWithoutCutsAndRegisterTheirOwner) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId other = addDefinition(2);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  const AcGeDoubleArray values = Values({1.0, 2.0, 3.0});
  MoRcBarReference source(AcGePoint3d(4, 5, 6), AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, AcGeVector3d::kZAxis,
                          AcDbObjectId::kNull, definition, &values, 3.0);
  // The owner is set after construction because a constructor given the cut would register it at
  // once, and the copies could not be shown to do so.
  source.setOwnerCutId(cut);
  source.addCutId(addFormwork());
  source.setFirstText(L"text");
  source.setLinkedId(cut);
  source.setNotifyTargetId(definition);
  ASSERT_FALSE(OwnersOf(definition).contains(cut)) << "setOwnerCutId registers nothing";

  // One copying constructor with the state it must produce. The function returns a raw pointer
  // whose ownership passes to the unique_ptr in the loop.
  struct Case {
    const char* form;
    std::function<MoRcBarReference*()> make;
    AcGePoint3d insertion;
    AcDbObjectId definition;
    double scale;
  };
  // The source is drawn at scale 3.0, yet the two forms taking a point expect 1.0: scale is not
  // inherited, it is either given or back to 1.0.
  const Case cases[] = {
      {"with a scale", [&] { return new MoRcBarReference(source, 0.5); }, AcGePoint3d(4, 5, 6), definition, 0.5},
      {"at a point", [&] { return new MoRcBarReference(source, AcGePoint3d(9, 9, 9)); }, AcGePoint3d(9, 9, 9),
       definition, 1.0},
      {"with another definition", [&] { return new MoRcBarReference(source, AcGePoint3d(8, 8, 8), other); },
       AcGePoint3d(8, 8, 8), other, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::unique_ptr<MoRcBarReference> copy(c.make());
    ASSERT_NE(copy->cutIds(), nullptr);
    EXPECT_TRUE(copy->cutIds()->isEmpty());
    AcGePoint3d point;
    copy->position(point, 0);
    EXPECT_EQ(point, c.insertion);
    EXPECT_EQ(copy->definitionId(), c.definition);
    EXPECT_TRUE(copy->previousDefinitionId().isNull());
    EXPECT_EQ(copy->ownerCutId(), cut);
    EXPECT_EQ(copy->drawScale(), c.scale);
    // kIdentity is the zero vector for AcGeVector3d, so a copy has no rotation axis, unlike a bar
    // built from explicit axes, which takes its Z axis.
    EXPECT_EQ(copy->rotationAxis(), AcGeVector3d::kIdentity);
    EXPECT_EQ(copy->linkedId(), cut);
    EXPECT_EQ(copy->notifyTargetId(), definition);
    EXPECT_EQ(ValuesOf(*copy), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_STREQ(copy->firstText(), L"text");
    AcGeVector3d x, y, z;
    copy->getAxes(x, y, z, 0);
    EXPECT_EQ(x, AcGeVector3d::kYAxis);
    // Looks at the definition the copy refers to, which for the third form is the other one, so
    // registration must follow the replacement and not the source's definition.
    EXPECT_TRUE(OwnersOf(c.definition).contains(cut));
  }
}

// Covers the two constructors that take a row: one is given its own axes and takes the row's
// values, the other is given its own values and takes the row's axes. The remaining filed fields
// must match the row in both.
TEST_F(PlacedBar, BarsOfARowTakeTheRowsFiledStateAndTheirOwnPlace) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId cut = addFormworkCut(addFormwork());
  MoRcBarRowReference row(definition, AcDbObjectId::kNull);
  row.setOwnerCutId(cut);
  row.setShortValues(7, 8);
  row.setSegmentValues(Values({4.0, 5.0, 6.0}));
  row.setFirstText(L"row one");
  row.setSecondText(L"row two");
  row.setAxes(AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, 0);
  ASSERT_FALSE(OwnersOf(definition).contains(cut));

  MoRcBarReference turned(row, AcGePoint3d(1, 1, 1), AcGeVector3d(0, 0, 2), AcGeVector3d(2, 0, 0),
                          AcGeVector3d::kYAxis);
  // Checked before the second bar exists, so the registration is the work of the first
  // constructor.
  EXPECT_TRUE(OwnersOf(definition).contains(cut));
  EXPECT_EQ(ValuesOf(turned), (std::vector<double>{4.0, 5.0, 6.0}));
  AcGeVector3d x, y, z;
  turned.getAxes(x, y, z, 0);
  // The given X axis was (0, 0, 2), so it is normalised here too, and the row's own X axis, which
  // is Y, is not used.
  EXPECT_EQ(x, AcGeVector3d::kZAxis);
  EXPECT_EQ(z, AcGeVector3d::kYAxis);

  MoRcBarReference placed(row, AcGePoint3d(2, 2, 2), Values({9.0}));
  EXPECT_EQ(ValuesOf(placed), (std::vector<double>{9.0}));
  placed.getAxes(x, y, z, 0);
  EXPECT_EQ(x, AcGeVector3d::kYAxis) << "the row's axes";
  EXPECT_EQ(y, AcGeVector3d::kZAxis);

  for (const MoRcBarReference* bar : {&turned, &placed}) {
    EXPECT_EQ(bar->shortValue1(), 7);
    EXPECT_EQ(bar->shortValue2(), 8);
    EXPECT_STREQ(bar->firstText(), L"row one");
    EXPECT_STREQ(bar->secondText(), L"row two");
    EXPECT_EQ(bar->ownerCutId(), cut);
    EXPECT_EQ(bar->drawScale(), 1.0);
    EXPECT_EQ(bar->rotationAxis(), AcGeVector3d::kIdentity);
    EXPECT_TRUE(bar->cutIds()->isEmpty());
  }
}

// A list of at least s + 2 values, s being the definition's segment count, is cut to s + 2: s + 1
// values are kept from one side and a zero fills the other end. With s = 3 the list 1 to 8 becomes
// 1, 2, 3, 4, 0 when fitted at the end and 0, 5, 6, 7, 8 when fitted at the start.
TEST_F(PlacedBar, FittingALongValueListKeepsOneSideAndZeroesTheOtherEnd) {
  const AcDbObjectId definition = addDefinition(1);
  // The segment count is read from the definition, so the expected lists follow it if the test
  // definition's shape changes.
  const int s = SegmentsOf(definition);
  ASSERT_GE(s, 1);
  std::vector<double> long_;
  for (int i = 1; i <= s + 5; ++i) long_.push_back(i);
  std::vector<double> first(long_.begin(), long_.begin() + s + 1);
  first.push_back(0.0);
  std::vector<double> last{0.0};
  last.insert(last.end(), long_.end() - (s + 1), long_.end());
  // One value short of s + 2, the longest list that must come back untouched and without padding.
  std::vector<double> short_(long_.begin(), long_.begin() + s + 1);

  struct Case {
    const char* what;
    std::vector<double> values;
    bool atEnd;
    std::vector<double> fitted;
  };
  const Case cases[] = {
      {"at the end", long_, true, first},
      {"at the start", long_, false, last},
      {"a list shorter than s + 2", short_, true, short_},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MoRcBarReference bar(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                         AcDbObjectId::kNull, definition, nullptr, 1.0);
    bar.setSegmentValues(Values(c.values));
    bar.fitSegmentValues(c.atEnd);
    EXPECT_EQ(ValuesOf(bar), c.fitted);
  }
  MoRcBarReference made(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                        AcDbObjectId::kNull, definition, nullptr, 1.0);
  // This getter creates the list when there is none, so it must run before the count is read. Code
  // that merely wants to know whether a list exists has to ask hasSegmentValueList.
  ASSERT_NE(made.segmentValues(), nullptr);
  EXPECT_EQ(made.segmentValueCount(), s + 2) << "made on demand with s + 2 zeros";
}

// The apply flag takes effect once the bar has an object id. Until then the angle stays pending
// and the axes keep their direction. After applying, the angle goes back to 0 because the axes now
// carry the turn, and keeping it would count the rotation twice.
TEST_F(PlacedBar, SetRotationOnABarWithoutAnIdOnlyStoresTheAngle) {
  MoRcBarReference loose;
  loose.setRotation(0.5, /*apply=*/true);
  AcGeVector3d x, y, z;
  loose.getAxes(x, y, z, 0);
  EXPECT_EQ(x, AcGeVector3d::kXAxis);
  EXPECT_EQ(loose.rotationAngle(), 0.5);
  EXPECT_TRUE(loose.rotationPending());

  // Appending to model space is what gives this bar its id; otherwise it is the same default bar
  // as the loose one.
  const AcDbObjectId id = appendToModelSpace(new MoRcBarReference());
  OpenedObject<MoRcBarReference> stored(id, AcDb::kForWrite);
  ASSERT_TRUE(stored);
  stored->setRotation(M_PI / 2, /*apply=*/true);
  stored->getAxes(x, y, z, 0);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kYAxis)) << "turned about the rotation axis";
  EXPECT_EQ(stored->rotationAngle(), 0.0);
  EXPECT_FALSE(stored->rotationPending());
}

// Index 65535 is what -1 becomes in 16 unsigned bits, and count - 2 is -1 for a list of one value.
// Reads outside the list must answer 0.0 and writes must be ignored.
TEST_F(PlacedBar, NoIndexOutsideTheValueListIsReadOrWritten) {
  struct Case {
    const char* list;
    bool present;
    std::vector<double> values;
    // Here atLast is the answer for index 65535, not the last element. The end value is the one at
    // count - 2: index 1, so 5.0, for three values, index 0, so 4.0, for two, and 0.0 for shorter
    // lists.
    double at0, at1, atLast, end;
  };
  const Case cases[] = {
      {"missing", false, {}, 0.0, 0.0, 0.0, 0.0},
      {"empty", true, {}, 0.0, 0.0, 0.0, 0.0},
      {"one value", true, {4.0}, 4.0, 0.0, 0.0, 0.0},
      {"two values", true, {4.0, 5.0}, 4.0, 5.0, 0.0, 4.0},
      {"three values", true, {4.0, 5.0, 6.0}, 4.0, 5.0, 0.0, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    MoRcBarReference bar;
    // Setting an empty list still makes the list present, which separates the empty case from the
    // missing one.
    if (c.present) bar.setSegmentValues(Values(c.values));
    EXPECT_EQ(bar.segmentValueAt(0), c.at0);
    EXPECT_EQ(bar.segmentValueAtIndex(1), c.at1);
    EXPECT_EQ(bar.segmentValueAt(65535), c.atLast);
    EXPECT_EQ(bar.segmentValueAtIndex(65535), c.atLast);
    EXPECT_EQ(bar.endSegmentValue(AcGePoint3d(1, 2, 3)), c.end) << "count - 2, never index 65535";
    // The first index past the end, the nearest one that must be refused. For the missing list
    // this is index 0.
    bar.setSegmentValue(static_cast<int>(c.values.size()), 99.0);
    bar.setSegmentValue(-1, 99.0);
    EXPECT_EQ(ValuesOf(bar), c.values) << "a set outside the list changes nothing";
    // Neither the reads nor the refused writes may create a list as a side effect, as
    // segmentValues() would.
    EXPECT_EQ(bar.hasSegmentValueList(), c.present);
  }
}

}  // namespace
}  // namespace concrete_test
