// The verified setters: a change is tried on a copy first and made on the definition only when
// the copy passes or fails in a way the setter tolerates; a shape warning comes back without a
// change until the user has accepted it. Also the confirmation of a warning and the two direct
// changes that end in update.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BarPropsFixture.h"

namespace {

using barprops_test::BarPropsTest;
using barprops_test::PropsBar;
using barprops_test::StraightBar;

constexpr Acad::ErrorStatus kEqualShape = static_cast<Acad::ErrorStatus>(26);
constexpr Acad::ErrorStatus kEqualShapeOtherText = static_cast<Acad::ErrorStatus>(39);

// The end's length itself is recomputed by every update; what a setter stores shows in the rest.
struct EndValues {
  Adesk::Int32 type;
  double lengthInDiameters;
  double givenLength;
  double givenLengthInDiameters;
  bool operator==(const EndValues&) const = default;
};

// Everything a verified setter may store, read back from the drawing.
struct Values {
  double diameter;
  std::optional<std::wstring> firstText;
  std::optional<std::wstring> secondText;
  Adesk::Int32 shapeCode;
  Adesk::Boolean shapeFlag;
  std::array<double, 3> steps;
  AcGeVector3d firstDirection;
  AcGeVector3d secondDirection;
  double firstValue;
  double secondValue;
  std::array<EndValues, 2> ends;
  std::vector<double> halfBends;
  bool operator==(const Values&) const = default;
};

void PrintTo(const EndValues& e, std::ostream* os) {
  *os << "{type " << e.type << ", in diameters " << e.lengthInDiameters << ", given " << e.givenLength
      << ", given in diameters " << e.givenLengthInDiameters << "}";
}

void PrintTo(const Values& v, std::ostream* os) {
  *os << "diameter " << v.diameter << ", texts " << testing::PrintToString(v.firstText) << " "
      << testing::PrintToString(v.secondText) << ", shape code " << v.shapeCode << ", flag " << v.shapeFlag
      << ", steps " << testing::PrintToString(v.steps) << ", direction values " << v.firstValue << " " << v.secondValue
      << ", ends " << testing::PrintToString(v.ends) << ", half bends " << testing::PrintToString(v.halfBends);
}

std::optional<std::wstring> TextOf(const wchar_t* text) {
  return text != nullptr ? std::optional<std::wstring>(text) : std::nullopt;
}

EndValues EndValuesOf(const BarEnd& end) {
  return {end.type, end.lengthInDiameters, end.givenLength, end.givenLengthInDiameters};
}

Values ValuesOf(AcDbObjectId id) {
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
  EXPECT_TRUE(definition);
  Values values{};
  if (!definition) return values;
  values.diameter = definition->diameter();
  values.firstText = TextOf(definition->firstText());
  values.secondText = TextOf(definition->secondText());
  values.shapeCode = definition->shapeCode();
  values.shapeFlag = definition->shapeFlag();
  definition->getValueTriple(&values.steps[0], &values.steps[1], &values.steps[2]);
  definition->getDirections(&values.firstDirection, &values.secondDirection, &values.firstValue, &values.secondValue);
  values.ends = {EndValuesOf(definition->end(0)), EndValuesOf(definition->end(1))};
  for (int i = 0; i < definition->vertexCount(); ++i)
    values.halfBends.push_back(definition->vertices()->at(i)->halfBend);
  return values;
}

// ---- one setter at a time, with a shape warning answered Yes or No ----

// A hook end whose given lengths differ from its lengths, so that the setter's copy of the
// lengths into the given ones shows.
BarEnd HookEnd() {
  BarEnd end(AcGeVector3d::kYAxis, /*type=*/1, /*bendFactor=*/4.0, /*angle=*/0.0, /*length=*/0.1,
             /*lengthInDiameters=*/8.0);
  end.givenLength = 0.3;
  end.givenLengthInDiameters = -1.0;
  return end;
}

struct SetterCase {
  const char* name;
  std::function<Acad::ErrorStatus(MoRcBarDefinition&, Adesk::Boolean apply)> call;
  std::function<void(Values&)> stores;  // what the setter changes once applied
};

void PrintTo(const SetterCase& setter, std::ostream* os) { *os << setter.name; }

const SetterCase kSetters[] = {
    {"VertexBends",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       AcGeDoubleArray bends;
       bends.append(0.01);
       bends.append(0.02);
       return d.setVertexBends(bends, apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) {
       v.halfBends = {0.01, 0.02};
     }},
    {"ShapeCode",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) { return d.setShapeCode(-3, apply, nullptr, nullptr, nullptr); },
     [](Values& v) { v.shapeCode = -3; }},
    {"Ends",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       const BarEnd ends[2] = {HookEnd(), HookEnd()};
       return d.setEnds(ends, apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) {
       v.ends[0] = v.ends[1] = EndValues{1, 8.0, 0.1, 8.0};
     }},
    {"Directions",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       AcGeVector3d first = AcGeVector3d::kYAxis;
       double secondValue = 0.25;
       return d.setDirections(&first, nullptr, nullptr, &secondValue, apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) {
       v.firstDirection = AcGeVector3d::kYAxis;
       v.secondValue = 0.25;
     }},
    {"FirstText",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       return d.setFirstText(L"B500B", apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) { v.firstText = L"B500B"; }},
    {"SecondText",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       return d.setSecondText(L"S500", apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) { v.secondText = L"S500"; }},
    {"Diameter",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) { return d.setDiameter(0.010, apply, nullptr, nullptr, nullptr); },
     [](Values& v) { v.diameter = 0.010; }},
    {"ShapeFlag",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) { return d.setShapeFlag(0, apply, nullptr, nullptr, nullptr); },
     [](Values& v) { v.shapeFlag = Adesk::kFalse; }},
    {"ValueTriple",
     [](MoRcBarDefinition& d, Adesk::Boolean apply) {
       double total = 0.005;
       double segment = 0.002;
       return d.setValueTriple(&total, nullptr, &segment, apply, nullptr, nullptr, nullptr);
     },
     [](Values& v) {
       v.steps[0] = 0.005;
       v.steps[2] = 0.002;
     }},
};

class SetterWithWarning : public BarPropsTest, public ::testing::WithParamInterface<std::tuple<SetterCase, int>> {};

// A 13 m bar of 12 mm, not yet numbered and placed in a formwork cut: every change tried on
// its copy raises the length warning. The setter hands the warning back without a change;
// the caller asks, and calls again with apply only after a Yes.
TEST_P(SetterWithWarning, ChangesOnlyAfterTheWarningIsAccepted) {
  const auto& [setter, answer] = GetParam();
  const AcDbObjectId id = fileOwned(/*length=*/13.0, L"0");
  const Values before = ValuesOf(id);

  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
  ASSERT_TRUE(definition);
  EXPECT_EQ(setter.call(*definition.get(), /*apply=*/Adesk::kFalse), status::kTooLong);
  definition.close();
  EXPECT_EQ(ValuesOf(id), before) << "a warning changes nothing";

  cadhost::win::queueMessageBoxAnswer(answer);
  OpenedObject<MoRcBarDefinition> again(id, AcDb::kForWrite);
  ASSERT_TRUE(again);
  const int accepted =
      MoRcBarDefinition::confirmWarning(again.get(), status::kTooLong, /*eraseOnRefusal=*/Adesk::kFalse);
  EXPECT_EQ(accepted, answer == IDYES ? 1 : 0);
  if (accepted == 1) {
    EXPECT_EQ(setter.call(*again.get(), /*apply=*/Adesk::kTrue), Acad::eOk);
  }
  EXPECT_FALSE(again->isErased());
  again.close();

  Values expected = before;
  if (answer == IDYES) setter.stores(expected);
  EXPECT_EQ(ValuesOf(id), expected);
  EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), 1u) << "asked once";
}

INSTANTIATE_TEST_SUITE_P(EverySetter, SetterWithWarning,
                         ::testing::Combine(::testing::ValuesIn(kSetters), ::testing::Values(IDYES, IDNO)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) == IDYES ? "Yes" : "No");
                         });

// ---- what the copy's update finds ----

// The copy of a numbered definition keeps its shape, so the search finds the definition
// itself: an equal shape with the same first text (26), or with another one (39). Callers
// rely on these answers; nothing changes.
TEST_F(BarPropsTest, ANumberedDefinitionMeetsItselfThroughItsCopy) {
  const AcDbObjectId id = fileOwned(/*length=*/11.0, L"1");
  const Values before = ValuesOf(id);
  const struct {
    const char* name;
    std::function<Acad::ErrorStatus(MoRcBarDefinition&, std::wstring*, AcDbObjectId*)> call;
    Acad::ErrorStatus status;
  } cases[] = {
      {"ShapeCode",
       [](MoRcBarDefinition& d, std::wstring* k, AcDbObjectId* i) {
         return d.setShapeCode(-3, Adesk::kTrue, k, i, nullptr);
       },
       kEqualShape},
      {"SecondText",
       [](MoRcBarDefinition& d, std::wstring* k, AcDbObjectId* i) {
         return d.setSecondText(L"S500", Adesk::kTrue, k, i, nullptr);
       },
       kEqualShape},
      {"FirstText",
       [](MoRcBarDefinition& d, std::wstring* k, AcDbObjectId* i) {
         return d.setFirstText(L"B500B", Adesk::kTrue, k, i, nullptr);
       },
       kEqualShapeOtherText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring key;
    AcDbObjectId found;
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
    ASSERT_TRUE(definition);
    EXPECT_EQ(c.call(*definition.get(), &key, &found), c.status);
    definition.close();
    EXPECT_EQ(key, L"1");
    if (c.status == kEqualShape) {
      EXPECT_EQ(found, id);
    }
    EXPECT_EQ(ValuesOf(id), before);
  }
}

// A definition still under "0" takes the change although a numbered twin has its shape: its
// own update does not search.
TEST_F(BarPropsTest, AnUnnumberedDefinitionTakesTheChangeDespiteANumberedTwin) {
  file(StraightBar(/*length=*/11.0, L"1"));
  const AcDbObjectId id = fileOwned(/*length=*/11.0, L"0");
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->setShapeCode(-3, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eOk);
  EXPECT_EQ(definition->shapeCode(), -3);
}

// Placed nowhere, update answers 20092 once the copy has a shape of its own: only the diameter
// is changed all the same.
TEST_F(BarPropsTest, OnlyTheDiameterChangesOnADefinitionPlacedNowhere) {
  const AcDbObjectId id = file(StraightBar(/*length=*/11.0, L"1"));
  const Values before = ValuesOf(id);
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
  ASSERT_TRUE(definition);
  const BarEnd ends[2] = {HookEnd(), HookEnd()};
  EXPECT_EQ(definition->setEnds(ends, Adesk::kTrue, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  definition.close();
  EXPECT_EQ(ValuesOf(id), before);

  OpenedObject<MoRcBarDefinition> again(id, AcDb::kForWrite);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->setDiameter(0.010, Adesk::kTrue, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  EXPECT_EQ(again->diameter(), 0.010);
}

TEST_F(BarPropsTest, RefusedArgumentsChangeNothing) {
  const AcDbObjectId id = fileOwned(/*length=*/11.0, L"0");
  const Values before = ValuesOf(id);
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
  ASSERT_TRUE(definition);
  AcGeDoubleArray oneBend;
  oneBend.append(0.01);  // the bar has two vertices
  EXPECT_EQ(definition->setVertexBends(oneBend, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(definition->setFirstText(nullptr, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(definition->setSecondText(nullptr, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eInvalidInput);
  EXPECT_EQ(definition->setEnds(nullptr, Adesk::kTrue, nullptr, nullptr, nullptr), Acad::eInvalidInput);
  definition.close();
  EXPECT_EQ(ValuesOf(id), before);
}

TEST_F(BarPropsTest, ShapeCodeOfADefinitionOutsideADrawingIsTakenAsItIs) {
  auto definition = StraightBar(11.0, L"1");
  EXPECT_EQ(definition->setShapeCode(4, Adesk::kFalse, nullptr, nullptr, nullptr), Acad::eOk);
  EXPECT_EQ(definition->shapeCode(), 4) << "no verification: an open bar keeps a closed code";
}

// ---- confirming a warning ----

TEST_F(BarPropsTest, ConfirmingAWarningAsksOnceAndMayEraseTheDefinition) {
  const struct {
    int status;
    int answer;
    bool eraseOnRefusal;
    Adesk::Int32 maskBefore;
    int result;
    Adesk::Int32 maskAfter;
    bool erased;
    std::size_t boxes;
  } cases[] = {
      {20093, IDYES, false, 7, 1, 6, false, 1},
      {20093, IDNO, false, 7, 0, 7, false, 1},
      {20093, IDNO, true, 7, 0, 7, true, 1},
      {20093, IDYES, false, 6, 1, 6, false, 1},  // accepted again, the warning stays off
      {20094, IDYES, true, 7, 1, 7, false, 1},
      {20095, IDNO, true, 7, 0, 7, true, 1},
      {0, IDNO, true, 7, 1, 7, false, 0},
      {20092, IDNO, true, 7, -1, 7, false, 1},  // not a warning: message 5311
  };
  int number = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.status << " answered " << c.answer << " mask " << c.maskBefore);
    const std::wstring key = std::to_wstring(number++);
    const AcDbObjectId id = file(StraightBar(11.0, key.c_str()));
    cadhost::win::resetScriptsAndRecords();
    cadhost::win::queueMessageBoxAnswer(c.answer);
    OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForWrite);
    ASSERT_TRUE(definition);
    definition->setWarningMask(c.maskBefore);
    EXPECT_EQ(MoRcBarDefinition::confirmWarning(definition.get(), c.status, c.eraseOnRefusal), c.result);
    EXPECT_EQ(definition->warningMask(), c.maskAfter);
    EXPECT_EQ(definition->isErased(), c.erased);
    EXPECT_EQ(cadhost::win::recordedMessageBoxes().size(), c.boxes);
  }
}

// ---- direct changes ----

TEST_F(BarPropsTest, DirectChangesStoreTheirValuesAndAnswerTheUpdate) {
  const AcDbObjectId owned = fileOwned(11.0, L"1");
  OpenedObject<MoRcBarDefinition> definition(owned, AcDb::kForWrite);
  ASSERT_TRUE(definition);
  EXPECT_EQ(definition->setVertexDouble(1, 0.7, nullptr, nullptr, nullptr), Acad::eOk);
  EXPECT_EQ(definition->vertexDouble(1), 0.7);
  EXPECT_EQ(definition->setVertexDouble(2, 0.9, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable) << "no vertex 2";
  EXPECT_EQ(definition->setShortPair(1, 2, nullptr, nullptr, nullptr), Acad::eOk);
  Adesk::Int32 rounding = 0;
  Adesk::Int32 surplus = 0;
  definition->getShortPair(&rounding, &surplus);
  EXPECT_EQ(rounding, 1);
  EXPECT_EQ(surplus, 2);
  definition.close();

  // Placed nowhere, the values are stored and update's 20092 is answered.
  const AcDbObjectId unplaced = file(StraightBar(10.0, L"2"));
  OpenedObject<MoRcBarDefinition> other(unplaced, AcDb::kForWrite);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->setShortPair(0, 1, nullptr, nullptr, nullptr), status::kRefusedOrUnavailable);
  EXPECT_EQ(other->getShortPair(nullptr, nullptr), 1);
}

}  // namespace
