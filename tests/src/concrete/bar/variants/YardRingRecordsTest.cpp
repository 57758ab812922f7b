// Variable-length rings and springs: their class tests, their records (vertices generated
// again on read), their rounding with the diameter fitted, and the damaged values that answer
// at once with nothing non-finite kept.
#include <limits>


#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "interfaces/settings/FQDataBar.h"
#include "src/concrete/bar/variants/YardRingFixture.h"

namespace variants_test {
namespace {

class YardRingRecords : public VariantsTest {};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// isKindOf follows the registered runtime classes, which differ from the C++ inheritance. A
// variable spring can be used through a MoRcBarYardDefinitionRing reference, yet it is not of that
// kind at run time, and neither shape counts as a plain ring or spring. Code that tells the shapes
// apart by isKindOf depends on these answers.
TEST_F(YardRingRecords, KindsFollowTheRegisteredParents) {
  const auto ring = YardRingRecipe().make();
  const auto spring = MakeYardSpring({{50.0, 100.0}});
  struct Case {
    const char* what;
    const AcDbObject* object;
    AcRxClass* cls;
    bool kind;
  };
  const Case cases[] = {
      {"variable ring / yard definition", ring.get(), MoRcBarYardDefinition::desc(), true},
      {"variable ring / variable ring", ring.get(), MoRcBarYardDefinitionRing::desc(), true},
      {"variable ring / ring", ring.get(), MoRcBarDefinitionRing::desc(), false},
      {"variable spring / yard definition", spring.get(), MoRcBarYardDefinition::desc(), true},
      {"variable spring / variable spring", spring.get(), MoRcBarYardDefinitionSpring::desc(), true},
      {"variable spring / variable ring", spring.get(), MoRcBarYardDefinitionRing::desc(), false},
      {"variable spring / ring", spring.get(), MoRcBarDefinitionRing::desc(), false},
      {"variable spring / spring", spring.get(), MoRcBarDefinitionSpring::desc(), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.object->isKindOf(c.cls), c.kind) << c.what;
}

TEST_F(YardRingRecords, RecordsKeepTheValuesAndGenerateTheVerticesAgain) {
  YardRingRecipe recipe;
  recipe.sweep = Degrees(95.0);
  const auto ring = recipe.make();
  ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  const auto spring = MakeYardSpring({{50.0, 25.0}, {100.0, 100.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  using RoundTrip = Acad::ErrorStatus (*)(const AcDbObject&, AcDbObject&);
  // Both filers run through the same checks, each into newly made objects, so nothing read by the
  // first can help the second pass.
  const std::pair<const char*, RoundTrip> filers[] = {{"DWG", &DwgRoundTrip}, {"DXF", &DxfRoundTrip}};
  for (const auto& [form, roundTrip] : filers) {
    SCOPED_TRACE(form);
    MoRcBarYardDefinitionRing readRing;
    ASSERT_EQ(roundTrip(*ring, readRing), Acad::eOk);
    EXPECT_EQ(readRing.value5(), Degrees(95.0));
    EXPECT_EQ(readRing.ringDiameter(), 1000.0);
    // The start values differ from the ones filed, so each check shows that the getter really
    // wrote its result.
    Adesk::Int32 fit = 9, flag = 9;
    double value1 = 0.0, value2 = 0.0;
    readRing.getRingParams(&fit, &flag, &value1, &value2);
    EXPECT_EQ(fit, 0);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(value1, 1.5);
    EXPECT_EQ(value2, 2.5);
    EXPECT_EQ(readRing.vertexCount(), 11) << "0 to 90 degrees in steps of 10, and 95";
    EXPECT_EQ(readRing.diameterVertices()->length(), 2);

    MoRcBarYardDefinitionSpring readSpring;
    ASSERT_EQ(roundTrip(*spring, readSpring), Acad::eOk);
    EXPECT_EQ(readSpring.pitchCount(), 2);
    EXPECT_EQ(readSpring.partLengthCount(), 2);
    EXPECT_TRUE(readSpring.isEqualSpring(*spring));
    EXPECT_EQ(readSpring.vertexCount(), spring->vertexCount());
    // The fixed number stands beside the comparison with the source spring, because source and
    // copy could otherwise be wrong in the same way.
    EXPECT_EQ(readSpring.vertexCount(), 55);
  }
}

TEST_F(YardRingRecords, RoundingFitsTheDiameterToTheRoundedLength) {
  struct Case {
    Adesk::Int32 fit;
    double length;
  };
  // A full ring of length 1030, rounded by 50: down with fit 1 (a plain ring rounds up),
  // up with fit -1.
  for (const Case& c : {Case{1, 1000.0}, Case{-1, 1050.0}}) {
    SCOPED_TRACE(c.fit);
    YardRingRecipe recipe;
    // The diameter is chosen so that the circumference is 1030, which lies between the multiples
    // 1000 and 1050 of the step.
    recipe.ringDiameter = 1030.0 / kPi;
    recipe.fitDiameter = c.fit;
    recipe.totalStep = 50.0;
    const auto ring = recipe.make();
    ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
    EXPECT_NEAR(ring->ringLength(), c.length, 1e-9);
    // The diameter is scaled by the same factor as the length: 1030 / pi * 1000 / 1030 is about
    // 318.3 for the ring rounded down, and about 334.2 for the one rounded up to 1050.
    EXPECT_NEAR(ring->ringDiameter(), 1030.0 / kPi * c.length / 1030.0, 1e-9);
  }
}

// The short forms take the rounding steps and the shape flag from the bar settings record, and
// store a ring value that is not finite as 0 like the full forms.
TEST_F(YardRingRecords, ShortFormsTakeTheBarSettings) {
  FQDataBar settings;
  // The third of these values is the step for the total length, which is why 50 is expected below.
  // field8 works the other way round from the shape flag: true here gives a flag of false.
  settings.fields9to11 = {5.0, 10.0, 50.0};
  settings.field8 = true;
  const BarEnd plainEnd;
  MoRcBarYardDefinitionRing ring(1000.0, AcGeMatrix3d::kIdentity, kNaN, 2.06, 0, /*fitDiameter=*/1, &plainEnd,
                                 &plainEnd, 0.0, kNaN, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0, L"10 505", L"1",
                                 0, AcDbObjectId(), -1, L"R;1", settings);
  const PartLists parts({{50.0, 100.0}});
  MoRcBarYardDefinitionSpring spring(&parts.pitches, &parts.heights, AcGeMatrix3d::kIdentity, 200.0, 0,
                                     AcGeVector3d(), AcGeVector3d(), 0.0, &plainEnd, &plainEnd, 0.0, 0.0, 10.0,
                                     L"10 505", L"2", 0, AcDbObjectId(), -1, L"S;1", settings);
  const MoRcBarYardDefinitionRing* const made[] = {&ring, &spring};
  // The spring fits into this list because in C++ it derives from the variable ring, so one loop
  // checks the shared part of both short forms.
  for (const MoRcBarYardDefinitionRing* each : made) {
    EXPECT_EQ(TotalStep(*each), 50.0);
    EXPECT_FALSE(each->shapeFlag());
    EXPECT_TRUE(each->baseDefinitionId().isNull());
  }
  EXPECT_EQ(ring.value4(), 0.0);
  double value1 = -1.0;
  // Null pointers leave out the values not wanted. Starting from -1 shows that the 0 was written
  // by the getter and not left over.
  ring.getRingParams(nullptr, nullptr, &value1, nullptr);
  EXPECT_EQ(value1, 0.0);
  // 500 * 2.06 = 1030 whatever the shape flag, rounded down to 1000 with fit 1 and the
  // diameter fitted.
  ring.refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_NEAR(ring.ringLength(), 1000.0, 1e-9);
  // The factor is 1000 / 1030, so the diameter of 1000 shrinks to about 970.9.
  EXPECT_NEAR(ring.ringDiameter(), 1000.0 * 1000.0 / 1030.0, 1e-9);
  EXPECT_EQ(spring.pitchCount(), 1);
  EXPECT_EQ(spring.partLengthCount(), 1);
}

// Half a turn of a ring of diameter 100 is 50 * pi, about 157.1, with the flag set or not.
TEST_F(YardRingRecords, LengthIgnoresTheShapeFlag) {
  for (const Adesk::Boolean flag : {Adesk::kTrue, Adesk::kFalse}) {
    YardRingRecipe recipe;
    recipe.ringDiameter = 100.0;
    recipe.sweep = kPi;
    recipe.shapeFlag = flag;
    EXPECT_NEAR(recipe.make()->length(Adesk::kFalse, Adesk::kFalse, Adesk::kFalse, 0), 50.0 * kPi, 1e-9);
  }
}

TEST_F(YardRingRecords, DamagedValuesAnswerAtOnceWithNothingNonFiniteKept) {
  // Records whose last ring value (the sweep) or last part value is not finite are refused.
  const auto ring = YardRingRecipe().make();
  MoRcBarYardDefinitionRing readRing;
  // The filer stands at its end after the record has been written, so it is rewound before
  // reading. The NaN takes the place of the last value, the sweep, so everything before it reads
  // normally.
  DwgMemoryFiler nanSweep = DwgRecordEndingWith(*ring, {kNaN});
  nanSweep.rewind();
  EXPECT_EQ(readRing.dwgInFields(&nanSweep), Acad::eInvalidInput);
  // The refused value must not stay in the object either: the sweep of the new ring is still 0,
  // and below the spring has no part length.
  EXPECT_EQ(readRing.value5(), 0.0);

  const auto spring = MakeYardSpring({{50.0, 100.0}});
  MoRcBarYardDefinitionSpring readSpring;
  DwgMemoryFiler nanHeight = DwgRecordEndingWith(*spring, {kNaN});
  nanHeight.rewind();
  EXPECT_EQ(readSpring.dwgInFields(&nanHeight), Acad::eInvalidInput);
  EXPECT_EQ(readSpring.partLengthCount(), 0);

  // `refresh` is the answer expected from refreshGeometry and `ringDiameter` the value that must
  // be left afterwards. Springs are held through the variable ring pointer too.
  struct Case {
    const char* what;
    std::unique_ptr<MoRcBarYardDefinitionRing> shape;
    Acad::ErrorStatus refresh;
    double ringDiameter;
  };
  auto ringWith = [](double ringDiameter, double sweep, Adesk::Int32 fit, double step) {
    YardRingRecipe recipe;
    recipe.ringDiameter = ringDiameter;
    recipe.sweep = sweep;
    recipe.fitDiameter = fit;
    recipe.totalStep = step;
    return recipe.make();
  };
  // The huge sweep and the pitch of 1e-9, which makes 1e11 turns of a height of 100, ask for far
  // too many vertices and must be refused before they are generated. A step of 0 means no
  // rounding, and a sweep of 0 has no length to fit, so both leave the diameter alone.
  Case cases[] = {
      {"huge sweep", ringWith(1000.0, 1e300, 0, 0.0), status::kTooFewVertices, 1000.0},
      {"step 0 with fit", ringWith(1030.0 / kPi, 2.0 * kPi, 1, 0.0), Acad::eOk, 1030.0 / kPi},
      {"sweep 0 with fit", ringWith(1000.0, 0.0, 1, 50.0), Acad::eOk, 1000.0},
      {"tiny pitch", MakeYardSpring({{1e-9, 100.0}}), status::kTooFewVertices, 200.0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.shape->refreshGeometry(Adesk::kFalse, Adesk::kFalse), c.refresh);
    EXPECT_EQ(c.shape->ringDiameter(), c.ringDiameter);
    EXPECT_TRUE(std::isfinite(c.shape->ringLength()));
    EXPECT_TRUE(AllFinite(c.shape->vertices()));
    // A refused refresh leaves no vertices at all, not the part generated up to the limit.
    if (c.refresh != Acad::eOk) {
      EXPECT_EQ(c.shape->vertexCount(), 0);
    }
  }

  const double nan = kNaN;
  EXPECT_EQ(ring->setRingParams(nullptr, nullptr, &nan, nullptr), Acad::eInvalidInput);
  // No status is looked at here, so the refusal shows only in the diameter that stays at 1000.
  ring->setRingDiameter(kNaN);
  EXPECT_EQ(ring->ringDiameter(), 1000.0);
  double value = 0.0;
  // An index below 0 is answered with a status, while putPitch reports a refused value by
  // returning -1.
  EXPECT_EQ(spring->getPitch(-1, &value), status::kRefusedOrUnavailable);
  EXPECT_EQ(spring->putPitch(0, kNaN), -1);
}

}  // namespace
}  // namespace variants_test
