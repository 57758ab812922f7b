// Damaged ring and spring values: a rounding step of 0, a fitted ring of no sweep, sweeps and
// pitches that are not finite or absurdly large or small. Each is answered at once, and no
// value that is not finite is kept or filed.
#include <limits>

#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {
namespace {

// Every value of the ring and its vertices is finite.
void ExpectFiniteRing(const MoRcBarDefinitionRing& ring) {
  for (double value : {ring.ringDiameter(), ring.value4(), ring.value5(), ring.ringLength()}) {
    EXPECT_TRUE(std::isfinite(value)) << value;
  }
  EXPECT_TRUE(AllFinite(ring.vertices()));
  EXPECT_TRUE(AllFinite(ring.diameterVertices()));
}

// A negative vertexCount or ringLength marks a case without an exact expectation: the count is
// then only held against a lower bound and the length is not compared.
struct RefreshCase {
  const char* name;
  double sweep;
  Adesk::Int32 fitDiameter;
  double totalStep;
  Acad::ErrorStatus status;
  int vertexCount;
  double ringLength;
  double ringDiameter;
};

// The recipe's ring diameter is 1000, so the length is 500 times the sweep: a quarter turn gives
// 250 pi, with vertices at 0, 10 ... 90 degrees, ten in all. A sweep of 1e300 gives 5e302, which
// is still finite, so the length is kept although no vertex is generated.
TEST_F(VariantsTest, DamagedRingValuesAreAnsweredAtOnce) {
  const RefreshCase cases[] = {
      {"a step of 0 leaves the length unrounded", Degrees(90.0), 1, 0.0, Acad::eOk, 10, 250.0 * kPi, 1000.0},
      {"a fitted ring of no sweep keeps its diameter", 0.0, 1, 50.0, Acad::eOk, 1, 0.0, 1000.0},
      {"a sweep of 1e300 generates nothing", 1e300, 0, 0.0, status::kTooFewVertices, 0, 5e302, 1000.0},
      {"999 turns fit (some 36000 vertices)", 999 * 2.0 * kPi, 0, 0.0, Acad::eOk, -1, -1.0, 1000.0},
      {"1001 turns do not", 1001 * 2.0 * kPi, 0, 0.0, status::kTooFewVertices, 0, -1.0, 1000.0},
  };
  for (const RefreshCase& c : cases) {
    SCOPED_TRACE(c.name);
    RingRecipe recipe;
    recipe.sweep = c.sweep;
    recipe.fitDiameter = c.fitDiameter;
    recipe.totalStep = c.totalStep;
    auto ring = recipe.make();
    EXPECT_EQ(ring->refreshGeometry(Adesk::kFalse, Adesk::kFalse), c.status);
    if (c.vertexCount >= 0) {
      EXPECT_EQ(ring->vertexCount(), c.vertexCount);
    } else {
      // 999 turns of 36 steps make 35964 steps, so a count above that shows the whole sweep was
      // generated and not cut short.
      EXPECT_GT(ring->vertexCount(), 999 * 36);
    }
    if (c.ringLength >= 0.0) {
      // The tolerance grows with the length, because near 5e302 neighbouring doubles lie much
      // further apart than 1e-9.
      EXPECT_NEAR(ring->ringLength(), c.ringLength, 1e-9 * std::max(1.0, c.ringLength));
    }
    // Fitting scales the diameter by the rounded length over the unrounded one. With no sweep that
    // would be 0 over 0, so the diameter has to be left alone.
    EXPECT_NEAR(ring->ringDiameter(), c.ringDiameter, 1e-9);
    ExpectFiniteRing(*ring);
  }
}

// Each way in answers differently: construction puts 0 in place of the value, the setters keep the
// old value, and changeDiameter reports eInvalidInput.
TEST_F(VariantsTest, NonFiniteRingValuesAreNeverTaken) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  RingRecipe recipe;
  recipe.sweep = nan;
  recipe.ringDiameter = infinity;
  auto built = recipe.make();
  EXPECT_EQ(built->value5(), 0.0);
  EXPECT_EQ(built->ringDiameter(), 0.0);

  auto ring = RingRecipe().make();
  ring->setValue5(nan);
  ring->setValue4(infinity);
  EXPECT_EQ(ring->changeDiameter(-1, nullptr, nan, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(ring->ringDiameter(), 1000.0);
  EXPECT_EQ(ring->value5(), 2.0 * kPi);
  ExpectFiniteRing(*ring);
}

// The host's filers of drawing files refuse a value that is not finite before the definition
// sees it; within the process (undo, copies) the definition refuses it itself.
TEST_F(VariantsTest, RecordsWithNonFiniteRingValuesAreRefused) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double damaged : {nan, std::numeric_limits<double>::infinity()}) {
    // The record is written from a sound ring and its tail replaced afterwards, since construction
    // and the setters would not let a ring carry such a sweep.
    auto written = RingRecipe().make();
    // The sweep is the last value of the record.
    DwgMemoryFiler dwg = DwgRecordEndingWith(*written, {damaged});
    MoRcBarDefinitionRing fromDwg;
    EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eInvalidInput);
    EXPECT_EQ(fromDwg.value5(), 0.0);
    ExpectFiniteRing(fromDwg);
  }
}

// Huge values are finite, so reading accepts them with eOk, unlike NaN. Only the vertices are left
// out: the sweep of 1e300 and the spring's 100 / 1e-9 = 1e11 turns are both over the limit.
TEST_F(VariantsTest, RecordsWithHugeValuesReadWithoutVertices) {
  RingRecipe recipe;
  recipe.sweep = 1e300;
  auto ring = recipe.make();
  auto spring = MakeSpring({{1e-9, 100.0}});
  for (const MoRcBarDefinitionRing* written : {static_cast<const MoRcBarDefinitionRing*>(ring.get()),
                                               static_cast<const MoRcBarDefinitionRing*>(spring.get())}) {
    // Created from the runtime class of the written object, so that a spring's record is read by a
    // spring although the loop holds it as a ring. Each format gets a fresh object, so neither
    // reading can lean on the other.
    std::unique_ptr<MoRcBarDefinitionRing> fromDwg(MoRcBarDefinitionRing::cast(written->isA()->create()));
    std::unique_ptr<MoRcBarDefinitionRing> fromDxf(MoRcBarDefinitionRing::cast(written->isA()->create()));
    EXPECT_EQ(DwgRoundTrip(*written, *fromDwg), Acad::eOk);
    EXPECT_EQ(DxfRoundTrip(*written, *fromDxf), Acad::eOk);
    for (const MoRcBarDefinitionRing* read : {fromDwg.get(), fromDxf.get()}) {
      EXPECT_EQ(read->vertexCount(), 0);
      ExpectFiniteRing(*read);
    }
  }
}

struct SpringCase {
  const char* name;
  double pitch;
  double height;
  Acad::ErrorStatus status;
};

// The number of turns is the height over the pitch: 1e11 and 2e298 turns are refused, 999 / 1 =
// 999 turns are generated.
TEST_F(VariantsTest, DamagedPitchesAreAnsweredAtOnce) {
  const SpringCase cases[] = {
      {"a tiny pitch would wind too often", 1e-9, 100.0, status::kTooFewVertices},
      {"a huge height as well", 50.0, 1e300, status::kTooFewVertices},
      {"a thousand turns fit", 1.0, 999.0, Acad::eOk},
  };
  for (const SpringCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto spring = MakeSpring({{c.pitch, c.height}});
    EXPECT_EQ(spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse), c.status);
    if (c.status != Acad::eOk) {
      EXPECT_EQ(spring->vertexCount(), 0);
    }
    ExpectFiniteRing(*spring);
  }
}

TEST_F(VariantsTest, NonFinitePartsAreNeverTaken) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A part whose pitch is NaN is dropped as a whole, height included, while the sound part beside
  // it stays and still gives a geometry.
  auto built = MakeSpring({{nan, 100.0}, {50.0, 100.0}});
  EXPECT_EQ(built->pitchCount(), 1);
  EXPECT_EQ(built->refreshGeometry(Adesk::kFalse, Adesk::kFalse), Acad::eOk);
  EXPECT_TRUE(AllFinite(built->vertices()));

  auto spring = MakeSpring({{50.0, 100.0}});
  // The part setters signal refusal with -1 and changeDiameter with a status; after either, the
  // pitch and the height must read as before.
  EXPECT_EQ(spring->setPitch(0, nan), -1);
  EXPECT_EQ(spring->putPartLength(0, nan), -1);
  EXPECT_EQ(spring->changeDiameter(-1, nullptr, 100.0, nan, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(spring->pitches().at(0), 50.0);
  EXPECT_EQ(spring->partLengths().at(0), 100.0);

  // The pitch and the height are the last two values of the DWG record.
  DwgMemoryFiler dwg = DwgRecordEndingWith(*spring, {nan, 100.0});
  MoRcBarDefinitionSpring fromDwg;
  EXPECT_EQ(fromDwg.dwgInFields(&dwg), Acad::eInvalidInput);
  EXPECT_EQ(fromDwg.pitchCount(), 0);

}

// A new height is reached by scaling the part lengths by new over old height. Here they add up to
// 0, so no factor leads to 300 and the call has to be refused with the part unchanged.
TEST_F(VariantsTest, HeightCannotChangeWithoutPartLengths) {
  auto spring = MakeSpring({{50.0, 0.0}});
  spring->refreshGeometry(Adesk::kFalse, Adesk::kFalse);
  EXPECT_EQ(spring->changeDiameter(-1, nullptr, 100.0, 300.0, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(spring->partLengths().at(0), 0.0);
}

}  // namespace
}  // namespace variants_test
