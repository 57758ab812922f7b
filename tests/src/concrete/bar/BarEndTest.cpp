// BarEnd: its two constructors, the three end comparisons with their tolerances, the length
// match and the rule that derives the lengths from the given ones.
#include <gtest/gtest.h>

#include "concrete/bar/BarEnd.h"

namespace {

// Checks how a BarEnd is built, compared and given its lengths, mostly through tables of cases.
// The hook built here is the common starting point: type 2, bend factor 1.5 and angle 0.75 are
// fixed, so tests vary only direction and lengths unless they edit a field afterwards. The
// comparison tests set such hooks against each other, while the derivation test starts from a
// plain end and fills in the given lengths itself.
BarEnd hookEnd(const AcGeVector3d& direction = AcGeVector3d(1, 0, 0), double length = 100.0,
               double lengthInDiameters = 10.0) {
  return BarEnd(direction, 2, 1.5, 0.75, length, lengthInDiameters);
}

TEST(BarEndTest, ConstructorsSetTheGivenLengths) {
  const BarEnd plain;
  EXPECT_EQ(plain.type, 0);
  EXPECT_EQ(plain.direction, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(plain.length, 0.0);
  EXPECT_EQ(plain.roundedLength, 0.0);
  // -1 stands for "not given" and differs from the initial length of 0; the derivation cases below
  // start from the same -1.
  EXPECT_EQ(plain.givenLength, -1.0);
  EXPECT_EQ(plain.givenLengthInDiameters, -1.0);

  const BarEnd hook = hookEnd(AcGeVector3d(0, 1, 0), 120.0, 12.0);
  EXPECT_EQ(hook.type, 2);
  EXPECT_EQ(hook.bendFactor, 1.5);
  EXPECT_EQ(hook.angle, 0.75);
  EXPECT_EQ(hook.direction, AcGeVector3d(0, 1, 0));
  EXPECT_EQ(hook.length, 120.0);
  EXPECT_EQ(hook.givenLength, 120.0);
  EXPECT_EQ(hook.lengthInDiameters, 12.0);
  EXPECT_EQ(hook.givenLengthInDiameters, 12.0);
  // The rounded length stays 0 even though a length of 120 was passed; the constructor does not
  // derive it.
  EXPECT_EQ(hook.roundedLength, 0.0);

  BarEnd copied;
  copied.copy(hook);
  EXPECT_EQ(copied.isEqual(hook), Adesk::kTrue);
  // Needs its own check because isEqual does not look at the given length: hooks given 100 and 200
  // still compare equal below when their lengths in diameters agree.
  EXPECT_EQ(copied.givenLength, 120.0);
}

// Both ends have type 0, and that alone decides: direction, length, length in diameters and angle
// all differ here, yet all three comparisons answer true.
TEST(BarEndTest, PlainEndsAreEqualWhateverElseTheyHold) {
  BarEnd a;
  BarEnd b;
  a.direction.set(1, 0, 0);
  a.length = 5.0;
  b.direction.set(0, -1, 0);
  b.lengthInDiameters = 3.0;
  b.angle = 2.0;
  EXPECT_EQ(a.isEqual(b), Adesk::kTrue);
  EXPECT_EQ(a.isEqualParallel(b), Adesk::kTrue);
  EXPECT_EQ(a.isEqualIgnoringDirection(b), Adesk::kTrue);

  // A plain end never equals an end of another type, in either order.
  const BarEnd hook = hookEnd();
  for (const BarEnd* other : {&a, &b}) {
    EXPECT_EQ(hook.isEqual(*other), Adesk::kFalse);
    EXPECT_EQ(other->isEqualParallel(hook), Adesk::kFalse);
    EXPECT_EQ(other->isEqualIgnoringDirection(hook), Adesk::kFalse);
  }
}

struct ComparisonCase {
  const char* name;
  BarEnd other;
  Adesk::Boolean isEqual, isEqualParallel, isEqualIgnoringDirection;
};

// Returns a fresh hook with one edit applied, so a failing case points at a single field. The
// plain function pointer accepts only lambdas without captures.
BarEnd changed(void (*change)(BarEnd&)) {
  BarEnd end = hookEnd();
  change(end);
  return end;
}

TEST(BarEndTest, ComparisonsDifferInDirectionAndLengthTests) {
  const BarEnd base = hookEnd();
  const Adesk::Boolean yes = Adesk::kTrue, no = Adesk::kFalse;
  // The base has direction (1, 0, 0), length 100 and 10 diameters. Lengths 200/20 agree in neither
  // measure, so isEqual and isEqualIgnoringDirection fail, while isEqualParallel skips lengths and
  // passes. With 200/10 the diameters agree, which is enough. An opposite direction still counts
  // as parallel.
  const ComparisonCase cases[] = {
      {"same", hookEnd(), yes, yes, yes},
      {"other type", changed([](BarEnd& e) { e.type = 3; }), no, no, no},
      {"bend factor off by 1e-11", changed([](BarEnd& e) { e.bendFactor += 1e-11; }), yes, yes, yes},
      {"bend factor off by 1e-9", changed([](BarEnd& e) { e.bendFactor += 1e-9; }), no, no, no},
      {"angle off by 1e-9", changed([](BarEnd& e) { e.angle += 1e-9; }), no, no, no},
      {"longer direction vector", hookEnd(AcGeVector3d(3, 0, 0)), yes, yes, yes},
      {"direction turned by 1e-4", hookEnd(AcGeVector3d(1, 1e-4, 0)), yes, yes, yes},
      {"direction turned by 0.01", hookEnd(AcGeVector3d(1, 0.01, 0)), no, no, yes},
      {"opposite direction", hookEnd(AcGeVector3d(-1, 0, 0)), no, yes, yes},
      {"perpendicular direction", hookEnd(AcGeVector3d(0, 1, 0)), no, no, yes},
      {"other lengths", hookEnd(AcGeVector3d(1, 0, 0), 200.0, 20.0), no, yes, no},
      {"same length in diameters only", hookEnd(AcGeVector3d(1, 0, 0), 200.0, 10.0), yes, yes, yes},
      {"lengths all 0", hookEnd(AcGeVector3d(1, 0, 0), 0.0, 0.0), no, yes, no},
  };
  for (const ComparisonCase& c : cases) {
    EXPECT_EQ(base.isEqual(c.other), c.isEqual) << c.name;
    EXPECT_EQ(base.isEqualParallel(c.other), c.isEqualParallel) << c.name;
    EXPECT_EQ(base.isEqualIgnoringDirection(c.other), c.isEqualIgnoringDirection) << c.name;
  }
}

struct LengthsCase {
  double lengthA, diametersA, lengthB, diametersB;
  Adesk::Boolean expected;
};

// One agreeing pair is enough, but it must be positive: 50/5 matches 51/5 through the diameters,
// whereas 0/0 does not match 0/0.
TEST(BarEndTest, LengthsMatchNeedsPositiveLengthsThatAgree) {
  const LengthsCase cases[] = {
      {50.0, 5.0, 50.0, 6.0, Adesk::kTrue},         // lengths agree
      {50.0, 5.0, 51.0, 5.0, Adesk::kTrue},         // lengths in diameters agree
      {50.0, 5.0, 50.0 + 5e-11, 7.0, Adesk::kTrue}, // within 1e-10
      {50.0, 5.0, 50.0 + 2e-10, 7.0, Adesk::kFalse},
      {0.0, 0.0, 0.0, 0.0, Adesk::kFalse},          // equal zeros do not match
      {-1.0, -1.0, -1.0, -1.0, Adesk::kFalse},
      {50.0, 0.0, -50.0, 0.0, Adesk::kFalse},
  };
  for (const LengthsCase& c : cases) {
    BarEnd a = hookEnd(AcGeVector3d(1, 0, 0), c.lengthA, c.diametersA);
    BarEnd b = hookEnd(AcGeVector3d(1, 0, 0), c.lengthB, c.diametersB);
    EXPECT_EQ(a.lengthsMatch(b), c.expected) << c.lengthA << "/" << c.diametersA << " vs " << c.lengthB << "/"
                                             << c.diametersB;
    // The match must not depend on which end is asked.
    EXPECT_EQ(b.lengthsMatch(a), c.expected);
  }
}

struct DeriveCase {
  double givenLength, givenDiameters, length, diameters;
};

TEST(BarEndTest, LengthsDeriveFromTheGivenOnesAndTheDiameter) {
  const DeriveCase cases[] = {
      {50.0, -1.0, 50.0, 5.0},
      {-1.0, 4.0, 40.0, 4.0},
      {30.0, 2.0, 30.0, 2.0},
      {-1.0, -1.0, -1.0, -0.1},  // neither given: neither becomes positive
  };
  for (const DeriveCase& c : cases) {
    BarEnd end;
    end.givenLength = c.givenLength;
    end.givenLengthInDiameters = c.givenDiameters;
    // A leftover value that must be overwritten in each case, showing that the old length plays no
    // part in the result.
    end.length = 999.0;
    // With diameter 10, a given length of 50 yields 50 / 10 = 5 diameters, and 4 given diameters
    // yield 4 * 10 = 40. When both are given, 30 and 2 are kept as they are, although they
    // disagree.
    end.deriveLengths(10.0);
    EXPECT_DOUBLE_EQ(end.length, c.length) << c.givenLength << "/" << c.givenDiameters;
    EXPECT_DOUBLE_EQ(end.lengthInDiameters, c.diameters) << c.givenLength << "/" << c.givenDiameters;
  }
}

}  // namespace
