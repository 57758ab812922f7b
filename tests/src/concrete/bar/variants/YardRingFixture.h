// Builders of variable-length rings and springs for their tests: the ring's full form with the
// defaults of a full ring of diameter 1000, and a spring of the parts given.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"
#include "src/concrete/bar/variants/VariantsFixture.h"

namespace variants_test {

struct YardRingRecipe {
  double ringDiameter = 1000.0;
  double sweep = 2.0 * kPi;
  Adesk::Int32 fitDiameter = 0;
  double totalStep = 0.0;
  Adesk::Boolean shapeFlag = Adesk::kTrue;
  double diameter = 10.0;
  const wchar_t* itemKey = L"1";

  std::unique_ptr<MoRcBarYardDefinitionRing> make() const {
    return std::make_unique<MoRcBarYardDefinitionRing>(
        ringDiameter, AcGeMatrix3d::kIdentity, /*rotationAngle=*/0.0, sweep, /*ringFlag=*/1, fitDiameter, nullptr,
        nullptr, /*ringValue2=*/2.5, /*ringValue1=*/1.5, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, diameter,
        L"10 505,S220", totalStep, /*endLengthStep=*/0.0, /*segmentLengthStep=*/0.0, itemKey, /*shapeNumber=*/0,
        AcDbObjectId(), /*shapeCode=*/-1, shapeFlag, /*segmentRounding=*/-1, /*surplusMode=*/0, L"R;1",
        /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  }
};

inline std::unique_ptr<MoRcBarYardDefinitionSpring> MakeYardSpring(
    const std::vector<std::pair<double, double>>& parts, double springDiameter = 200.0,
    const wchar_t* itemKey = L"1", double barDiameter = 10.0) {
  const PartLists lists(parts);
  return std::make_unique<MoRcBarYardDefinitionSpring>(
      &lists.pitches, &lists.heights, AcGeMatrix3d::kIdentity, springDiameter, /*fitDiameter=*/0, AcGeVector3d(), AcGeVector3d(),
      /*ringValue1=*/0.0, nullptr, nullptr, 0.0, 0.0, barDiameter, L"10 505,S220", 0.0, 0.0, 0.0, itemKey, 0,
      AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
}

}  // namespace variants_test
