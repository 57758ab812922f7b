// The settings-module stand-in's own answers that the facade does not reach: its message box,
// the conversions bound but never called by the system, the current record and formwork.
#include <gtest/gtest.h>

#include "SettingsStandIn.h"

namespace {

using units_testing::SettingsModuleTest;

class SettingsStandInTest : public SettingsModuleTest {};

TEST_F(SettingsStandInTest, MsgBoxShowsThroughTheHostAndAnswersItsScript) {
  cadhost::win::queueMessageBoxAnswer(IDNO);
  HWND owner = reinterpret_cast<HWND>(0x10);
  EXPECT_EQ(standIn.call<int(const wchar_t*, UINT, HWND)>("MsgBox", L"Smazat?", 36u, owner), IDNO);
  const auto& boxes = cadhost::win::recordedMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"Smazat?");
  EXPECT_EQ(boxes[0].caption, L"VELKOR");
  EXPECT_EQ(boxes[0].type, 36u);
  EXPECT_EQ(boxes[0].owner, owner);
  EXPECT_EQ(boxes[0].answer, IDNO);
}

// The conversions the system binds but never calls: each pair undoes the other, and a text
// handed in is read in place of the value.
TEST_F(SettingsStandInTest, UncalledConversionsAreInverses) {
  standIn.setUnits(1000, 50, 10, 0);
  const struct {
    const char* forward;
    const char* back;
    double input, expected;
  } cases[] = {
      {"RozmerTextuProNacteni", "RozmerTextuProUlozeni", 0.0025, 2.5},          // paper millimetres
      {"RozmerTextuProNacteniAcad", "RozmerTextuAcad2XL", 0.0025, 125},         // drawing size
      {"RozmerTextuKotyZAcadu", "RozmerTextuKotyProAcad", 1.5, 15},             // displayed number
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.forward);
    double value = c.input;
    if (std::string(c.forward) == "RozmerTextuKotyZAcadu") {
      EXPECT_EQ(standIn.call<int(double*)>(c.forward, &value), 1);
    } else {
      EXPECT_EQ(standIn.call<int(double*, wchar_t*)>(c.forward, &value, nullptr), 1);
    }
    EXPECT_DOUBLE_EQ(value, c.expected);
    if (std::string(c.back) == "RozmerTextuProUlozeni") {
      EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>(c.back, nullptr, &value), 1);
    } else {
      EXPECT_EQ(standIn.call<int(double*)>(c.back, &value), 1);
    }
    EXPECT_DOUBLE_EQ(value, c.input);
  }
  double value = 0;
  EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>("RozmerTextuKotyProUlozeni", L"12.5", &value), 1);
  EXPECT_DOUBLE_EQ(value, 1.25);
  EXPECT_EQ(standIn.call<int(const wchar_t*, double*)>("RozmerTextuKotyProUlozeni", L"abc", &value), 0);
  EXPECT_DOUBLE_EQ(value, 1.25);
}

TEST_F(SettingsStandInTest, NullRecordMakesTheModulesOwnCurrentAgain) {
  UnitSettings* own = standIn.units();
  UnitSettings other;
  standIn.call<void(UnitSettings*)>("SetSettingPtr", &other);
  EXPECT_EQ(standIn.units(), &other);
  standIn.call<void(UnitSettings*)>("SetSettingPtr", static_cast<UnitSettings*>(nullptr));
  EXPECT_EQ(standIn.units(), own);
}

TEST_F(SettingsStandInTest, ActualFormworkIsNullUntilSet) {
  using GetActualFormwork = AcDbObjectId();
  EXPECT_TRUE(standIn.call<GetActualFormwork>("GetActualFormwork").isNull());
  // Only compared, never opened: any stub address will do.
  const AcDbObjectId id(reinterpret_cast<AcDbStub*>(0x1000));
  standIn.setActualFormwork(id);
  EXPECT_EQ(standIn.call<GetActualFormwork>("GetActualFormwork"), id);
  standIn.reset();
  EXPECT_TRUE(standIn.call<GetActualFormwork>("GetActualFormwork").isNull());
}

}  // namespace
