// Shared set-up of the bar definition tests: a fresh working drawing with the classes
// registered, a builder for definitions through the full constructor, and a subclass that
// opens the protected data to the tests that must arrange a state (variants, flags).
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "common/base/MoFqObject.h"
#include "common/base/MoRcObject.h"
#include "common/state/ProcessState.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/numbering/MoRcBarItemsDef.h"
#include "db/AcDbDatabase.h"
#include "db/DbHostChecks.h"
#include "rx/AcRxClass.h"

namespace bardef_test {

// A bar definition whose protected data the tests may set.
class OpenBarDefinition : public MoRcBarDefinition {
 public:
  using MoRcBarDefinition::MoRcBarDefinition;
  using MoRcBarDefinition::labelStyle_;
  using MoRcBarDefinition::shapeCode_;
  using MoRcBarDefinition::secondFlag_;
  using MoRcBarDefinition::variable_;
  using MoRcBarDefinition::variableMark_;
  using MoRcBarDefinition::variants_;

  // Gives the definition `count` variants of zero offsets, one vector per vertex, each offset
  // along X by its index times `step` at the last vertex.
  void giveVariants(int count, double step = 0.0) {
    variants_ = std::make_unique<BarVariantList>();
    for (int i = 0; i < count; ++i) {
      auto variant = std::make_unique<BarVariant>(vertices());
      if (variant->vectors.length() > 0) {
        variant->vectors.at(variant->vectors.length() - 1) = AcGeVector3d(i * step, 0.0, 0.0);
      }
      variants_->push_back(std::move(variant));
    }
  }
};

// A plain vertex at the point: no direction, no arc.
inline MoRcBarVertex* PlainVertex(const AcGePoint3d& point, bool arcStart = false) {
  return new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, arcStart, /*secondFlag=*/false, 0.0, 0.0);
}

inline MoRcBarVertexArray Vertices(std::initializer_list<AcGePoint3d> points) {
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) vertices.append(PlainVertex(point));
  return vertices;
}

// The arguments of the full constructor, with the defaults of a plain straight bar.
struct BarRecipe {
  MoRcBarVertexArray vertices;
  AcGeVector3d firstDirection;
  AcGeVector3d secondDirection;
  BarEnd firstEnd;
  BarEnd secondEnd;
  double diameter = 10.0;
  const wchar_t* steelText = L"10 505,S220";
  double totalLengthStep = 0.001;
  double endLengthStep = 5.0;
  double segmentLengthStep = 5.0;
  const wchar_t* itemKey = L"1";
  Adesk::Int32 shapeNumber = 0;
  Adesk::Int32 shapeCode = -1;
  Adesk::Boolean shapeFlag = Adesk::kTrue;
  Adesk::Int32 segmentRounding = -1;
  Adesk::Int32 surplusMode = 0;

  std::unique_ptr<OpenBarDefinition> make() const {
    return std::make_unique<OpenBarDefinition>(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, firstDirection, secondDirection, &firstEnd,
        &secondEnd, /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, diameter, steelText, totalLengthStep,
        endLengthStep, segmentLengthStep, itemKey, shapeNumber, AcDbObjectId(), shapeCode, shapeFlag,
        segmentRounding, surplusMode, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  }
};

class BarDefinitionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    MoFqObject::rxInit();
    MoRcObject::rxInit();
    MoRcBarItemsDef::rxInit();
    MoRcBarYardItemsDef::rxInit();
    MoRcBarDefinition::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override {
    ResetProcessState();
    cadhost::db::resetHostChecks();
    db_ = std::make_unique<AcDbDatabase>();
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
  void TearDown() override {
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
    cadhost::db::resetHostChecks();
  }

  std::unique_ptr<AcDbDatabase> db_;
};

}  // namespace bardef_test
