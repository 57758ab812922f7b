// Definitions made from shape data: CreateBarDefinition files the cleaned definition of the
// asked kind through the insertion, CreateVariableBarDefinitions makes a set member of it.
#include "concrete/bar/insertion/InsertBarDefinition.h"
#include "concrete/bar/variable/BarDefinitionFromShape.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "src/concrete/bar/variable/VariableFixture.h"

namespace variable_test {
namespace {

// A straight bar of 1000 along X given with a needless middle vertex.
BarShapeData StraightData(int kind) {
  BarShapeData data;
  data.vertices = bardef_test::Vertices({{0, 0, 0}, {500, 0, 0}, {1000, 0, 0}});
  data.diameter = 10.0;
  data.steelText = L"10 505,S220";
  data.totalLengthStep = 0.001;
  data.endLengthStep = 5.0;
  data.segmentLengthStep = 5.0;
  data.minimumLength = 1.0;
  data.segmentRounding = -1;
  data.surplusMode = 0;
  data.name = L"L;1";
  data.kind = kind;
  return data;
}

// expected holds the address of a class's static desc function rather than its result, so the
// class descriptor is fetched only when the case is checked.
struct ShapeKindCase {
  const char* name;
  int kind;
  bool variable;
  AcRxClass* (*expected)();
};

class ShapeDataTest : public VariableBarsTest {};

TEST_F(ShapeDataTest, CreateBarDefinitionFilesTheCleanedDefinitionOfItsKind) {
  const ShapeKindCase cases[] = {
      {"plain", 0, false, &MoRcBarDefinition::desc},
      {"binder", shape_kind::kBinder, false, &MoRcBarDefinitionBinder::desc},
      {"spatial", shape_kind::kSpatial, false, &MoRcBarDefinitionSpatial::desc},
      {"variable plain", 0, true, &MoRcBarYardDefinition::desc},
      {"variable binder", shape_kind::kBinder, true, &MoRcBarYardDefinitionBinder::desc},
      {"variable spatial", shape_kind::kSpatial, true, &MoRcBarYardDefinitionSpatial::desc},
  };
  for (const ShapeKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case asks for number 12, so each one needs a drawing in which 12 is still free;
    // acceptTaken is false below.
    freshDrawing();
    BarShapeData data = StraightData(c.kind);
    // Starts at 0, so the 12 expected below shows that the call wrote the number back.
    Adesk::Int32 filedNumber = 0;
    ASSERT_EQ(CreateBarDefinition(data, 12, &filedNumber, c.variable, nullptr, nullptr, /*quiet=*/true,
                                  /*markVariable=*/false, /*acceptTaken=*/false),
              kInsertionRegistered);
    EXPECT_EQ(filedNumber, 12);
    // Variable definitions are looked up in the yard dictionary and fixed ones in the bar
    // dictionary. A definition filed in the other one gives a null id here, and the opening below
    // then ends the test.
    const AcDbObjectId filed = filedUnder(12, c.variable ? kYardDictionaryName : kBarDictionaryName);
    OpenedObject<MoRcBarDefinition> definition(filed, AcDb::kForRead);
    ASSERT_TRUE(definition);
    // isA gives the class of the object itself, so a plain definition filed in place of a binder
    // fails here, although both open as MoRcBarDefinition.
    EXPECT_EQ(definition->isA(), c.expected());
    EXPECT_EQ(definition->vertexCount(), 2) << "the middle vertex on the line stays";
    EXPECT_STREQ(definition->name(), L"L;1");
  }
}

TEST_F(ShapeDataTest, CreateVariableBarDefinitionsMakesASetMemberWithoutBars) {
  BarShapeData data = StraightData(0);
  Adesk::Int32 number = 12;
  AcDbObjectId yard, base;
  // The base must end up under the number asked for, 12, while the member is reached through yard.
  // The member is listed in the base with count 0, as no bar has been placed.
  ASSERT_EQ(CreateVariableBarDefinitions(data, number, yard, base, /*makeBase=*/true, /*factor=*/1.0),
            variable_bar::kMade);
  EXPECT_EQ(base, filedUnder(12));
  OpenedObject<MoRcBarBaseDefinition> set(base, AcDb::kForRead);
  ASSERT_TRUE(set);
  const auto yards = set->getYards();
  ASSERT_EQ(yards.size(), 1u);
  EXPECT_EQ(yards[0].id, yard);
  EXPECT_EQ(yards[0].count, 0);
}

TEST_F(ShapeDataTest, CreateVariableBarDefinitionsRefusesAShapeThatCleansAway) {
  BarShapeData data = StraightData(0);
  // The two vertices are 0.5 apart and minimumLength is 1.0, so the clean-up drops one of them and
  // a single vertex cannot make a bar. The refusal must come before anything is filed: number 12
  // stays free and yard stays null.
  data.vertices = bardef_test::Vertices({{0, 0, 0}, {0.5, 0, 0}});
  Adesk::Int32 number = 12;
  AcDbObjectId yard, base;
  EXPECT_EQ(CreateVariableBarDefinitions(data, number, yard, base, true, 1.0), variable_bar::kFailed);
  EXPECT_TRUE(filedUnder(12).isNull());
  EXPECT_TRUE(yard.isNull());
}

}  // namespace
}  // namespace variable_test
