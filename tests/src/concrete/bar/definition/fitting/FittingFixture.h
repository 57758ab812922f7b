// Shared set-up of the fitting, plane-band, variable-conversion and shape-analysis tests: a
// known drawing-unit factor for the test's life, vertices marked for fitting, and stand-ins
// for the specialised definition classes (registered under their class names) so that the
// class tests of the bar definition can be reached without the companion that owns them.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "common/units/UnitsAndInputs.h"
#include "interfaces/UnitSettings.h"
#include "rx/AcRxClass.h"
#include "src/concrete/bar/definition/core/BarDefinitionFixture.h"
#include "support/ConcreteDrawing.h"

namespace fitting_test {

using bardef_test::BarDefinitionTest;
using bardef_test::BarRecipe;
using bardef_test::OpenBarDefinition;

inline constexpr wchar_t kSpatialClass[] = L"MoRcBarDefinitionSpatial";
inline constexpr wchar_t kRingClass[] = L"MoRcBarDefinitionRing";
inline constexpr wchar_t kSpringClass[] = L"MoRcBarDefinitionSpring";
inline constexpr wchar_t kBaseClass[] = L"MoRcBarBaseDefinition";
inline constexpr wchar_t kYardClass[] = L"MoRcBarYardDefinition";

// Registers the specialised classes by name (the spring below the ring), once per process.
// The companion applications are loaded first: a class they register is used as it is.
inline void RegisterStandInClasses() {
  concrete_test::LoadConcreteApplications();
  struct Entry {
    const wchar_t* name;
    const wchar_t* parent;
  };
  for (const Entry& entry : {Entry{kSpatialClass, L"MoRcBarDefinition"}, Entry{kRingClass, L"MoRcBarDefinition"},
                             Entry{kSpringClass, kRingClass}, Entry{kBaseClass, L"MoRcBarDefinition"},
                             Entry{kYardClass, L"MoRcBarDefinition"}}) {
    if (acrxFindClass(entry.name) == nullptr) newAcRxClass(entry.name, entry.parent);
  }
  acrxBuildClassHierarchy();
}

// A definition whose class answers as the named specialised class.
template <const wchar_t* ClassName>
class StandInDefinition : public OpenBarDefinition {
 public:
  using OpenBarDefinition::OpenBarDefinition;
  AcRxClass* isA() const override { return acrxFindClass(ClassName); }
};

template <const wchar_t* ClassName>
std::unique_ptr<StandInDefinition<ClassName>> MakeStandIn(const BarRecipe& recipe) {
  auto plain = recipe.make();
  return std::make_unique<StandInDefinition<ClassName>>(*plain, recipe.itemKey);
}

// A vertex at the point, marked (or not) as placed by a boundary.
inline MoRcBarVertex* FitVertex(const AcGePoint3d& point, bool marked, bool arcStart = false) {
  return new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, arcStart, marked, 0.0, 0.0);
}

// Vertices at the points; those whose index is listed in `marked` are marked.
inline MoRcBarVertexArray MarkedVertices(std::initializer_list<AcGePoint3d> points,
                                         std::initializer_list<int> marked = {}) {
  MoRcBarVertexArray vertices;
  int index = 0;
  for (const AcGePoint3d& point : points) {
    bool isMarked = false;
    for (int m : marked) isMarked = isMarked || m == index;
    vertices.append(FitVertex(point, isMarked));
    ++index;
  }
  return vertices;
}

// Gives each vertex its point as second point, as an unrounded shape has them.
inline void SecondPointsFromPoints(MoRcBarDefinition& definition) {
  MoRcBarVertexArray* vertices = definition.vertices();
  for (int i = 0; i < vertices->length(); ++i) vertices->at(i)->secondPoint = vertices->at(i)->point;
}

// A bar definition test with the drawing-unit factor set to `factor` for its life.
class UnitFactorTest : public BarDefinitionTest {
 protected:
  static void SetUpTestSuite() {
    BarDefinitionTest::SetUpTestSuite();
    RegisterStandInClasses();
  }
  void SetUp() override {
    BarDefinitionTest::SetUp();
    useUnitFactor(1.0);
  }
  void TearDown() override {
    units_.reset();
    BarDefinitionTest::TearDown();
  }
  void useUnitFactor(double factor) {
    units_.reset();
    record_.unitFactor = factor;
    units_ = std::make_unique<UnitsAndInputs>(&record_);
    ASSERT_DOUBLE_EQ(units_->unitFactor(), factor) << "the settings module did not take the record";
  }

  UnitSettings record_;
  std::unique_ptr<UnitsAndInputs> units_;
};

}  // namespace fitting_test
