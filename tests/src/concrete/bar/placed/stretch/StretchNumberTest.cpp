// Stretching a bar whose new shape lives in another definition: a shared definition gives a new
// position number and the other bars stay on the old one; a shape equal to a filed definition
// moves the bar there, and when no bar uses the old definition any more it is erased, the lower
// of the two numbers is kept and the per-formwork bar counts are handed over.
#include <string>
#include <vector>

#include "concrete/formwork/MoRcFormwork.h"
#include "src/concrete/bar/placed/stretch/StretchFixture.h"

namespace stretch_number_test {
namespace {

using stretch_test::Corner;
using stretch_test::ExpectPoints;
using stretch_test::Indices;
using stretch_test::MV;

// kL with its upright leg moved 0.2 m along +X.
const std::vector<Corner> kWiderL = {{0, 0}, {1.2, 0}, {1.2, 1.5}};

class StretchNumber : public stretch_test::StretchTest {
 protected:
  static Adesk::Int32 barCountOf(AcDbObjectId formwork, AcDbObjectId definition) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->barCount(definition) : -1;
  }
};

TEST_F(StretchNumber, ASharedDefinitionGivesANewNumberAndTheOtherBarsStay) {
  const Scene scene = placeBars(stretch_test::kL, L"1", 2);
  ASSERT_EQ(stretch(scene.bars[0], Indices({2}), MV(0.2, 0)), Acad::eOk);

  const AcDbObjectId made = definitionOf(scene.bars[0]);
  EXPECT_NE(made, scene.definition);
  EXPECT_EQ(filedUnder(L"2"), made);
  EXPECT_EQ(keyOf(scene.definition), L"1");
  ExpectPoints(placedVertices(scene.bars[0]), Corners({{0, 0}, {1, 0}, {1.2, 1.5}}));
  EXPECT_EQ(definitionOf(scene.bars[1]), scene.definition);
  ExpectPoints(placedVertices(scene.bars[1]), Corners(stretch_test::kL));
  EXPECT_FALSE(isErased(scene.definition));
  EXPECT_EQ(listedNumbers(), (std::set<Adesk::Int32>{1, 2}));
  expectNumbersInStep();
}

struct EqualCase {
  const char* name;
  const wchar_t* oldKey;
  const wchar_t* equalKey;
  const wchar_t* keptKey;  // the equal definition's key afterwards
};

// Each case in a drawing of its own: the equal definitions of two cases would be equal too.
class StretchToEqual : public StretchNumber, public ::testing::WithParamInterface<EqualCase> {};

TEST_P(StretchToEqual, TakesTheBarAndTheOnlyUsersOldDefinitionGoes) {
  const EqualCase& c = GetParam();
  const AcDbObjectId equal = post(kWiderL, c.equalKey);
  const Scene scene = placeBars(stretch_test::kL, c.oldKey, 1);
  storeBarCount(scene.formwork, scene.definition, 4);

  ASSERT_EQ(stretch(scene.bars[0], Indices({1, 2}), MV(0.2, 0)), Acad::eOk);

  EXPECT_EQ(definitionOf(scene.bars[0]), equal);
  ExpectPoints(placedVertices(scene.bars[0]), Corners(kWiderL));
  EXPECT_TRUE(isErased(scene.definition));
  EXPECT_EQ(keyOf(equal), c.keptKey);
  EXPECT_EQ(filedUnder(c.keptKey), equal);
  EXPECT_EQ(barCountOf(scene.formwork, equal), 4) << "the old definition's counts are handed over";
  expectNumbersInStep();
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, StretchToEqual,
    ::testing::Values(EqualCase{"OldLowerTakenOver", L"1", L"2", L"1"},
                      EqualCase{"OldHigherDropped", L"3", L"2", L"2"}),
    [](const ::testing::TestParamInfo<EqualCase>& info) { return std::string(info.param.name); });

TEST_F(StretchNumber, AnEqualDefinitionLeavesTheOldOneToItsOtherBars) {
  const AcDbObjectId equal = post(kWiderL, L"2");
  const Scene scene = placeBars(stretch_test::kL, L"1", 2);
  ASSERT_EQ(stretch(scene.bars[0], Indices({1, 2}), MV(0.2, 0)), Acad::eOk);

  EXPECT_EQ(definitionOf(scene.bars[0]), equal);
  ExpectPoints(placedVertices(scene.bars[0]), Corners(kWiderL));
  EXPECT_FALSE(isErased(scene.definition));
  EXPECT_EQ(definitionOf(scene.bars[1]), scene.definition);
  EXPECT_EQ(keyOf(scene.definition), L"1");
  EXPECT_EQ(keyOf(equal), L"2");
  expectNumbersInStep();
}

}  // namespace
}  // namespace stretch_number_test
