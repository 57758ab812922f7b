// The texts a bar definition gives for the description-mask codes: every code it answers, the
// codes it does not, the bound of the caller's buffer, and the quantities of placed bars in
// all formworks or in the current one only.
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "BarPropsFixture.h"
#include "support/LoadedModule.h"

namespace {

using barprops_test::BarPropsTest;
using barprops_test::PropsBar;
using barprops_test::StraightBar;

// A caller's buffer with room beyond the property-text capacity, every character a marker,
// so that anything written past the bound or into an untouched buffer shows.
class MarkedBuffer {
 public:
  static constexpr wchar_t kMark = L'#';
  MarkedBuffer() : chars_(MoRcBarDefinition::kPropertyTextCapacity + 100, kMark) {}

  int ask(MoRcBarDefinition& definition, int code) {
    wchar_t* text = chars_.data();
    return definition.getPropertyText(code, &text);
  }
  // The text written, or none when the buffer was left as it was.
  std::optional<std::wstring> text() const {
    if (untouched()) return std::nullopt;
    return std::wstring(chars_.data());
  }
  bool untouched() const {
    for (const wchar_t c : chars_) {
      if (c != kMark) return false;
    }
    return true;
  }
  // True when nothing past the capacity was written.
  bool tailUntouched() const {
    for (std::size_t i = MoRcBarDefinition::kPropertyTextCapacity; i < chars_.size(); ++i) {
      if (chars_[i] != kMark) return false;
    }
    return true;
  }

 private:
  std::vector<wchar_t> chars_;
};

TEST_F(BarPropsTest, EachMaskCodeGivesItsTextAndOtherCodesNone) {
  auto definition = StraightBar(/*length=*/11.5, L"12");
  ASSERT_EQ(definition->refreshGeometry(Adesk::kTrue, Adesk::kFalse), Acad::eOk);

  const struct {
    int code;
    Acad::ErrorStatus status;
    std::optional<std::wstring> text;
  } cases[] = {
      {1, Acad::eOk, L"12"},         // "&I": the item key
      {6, Acad::eOk, L"S220"},       // "&S": the second text
      {7, Acad::eOk, L"0.012000"},   // "&D": the diameter with "%f"
      {8, Acad::eOk, L"11.500000"},  // "&L": the rounded length with ends
      {0, Acad::eInvalidInput, std::nullopt},
      {2, Acad::eInvalidInput, std::nullopt},
      {3, Acad::eInvalidInput, std::nullopt},
      {9, Acad::eInvalidInput, std::nullopt},
      {12, Acad::eInvalidInput, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    MarkedBuffer buffer;
    EXPECT_EQ(buffer.ask(*definition, c.code), c.status);
    EXPECT_EQ(buffer.text(), c.text);
  }
}

TEST_F(BarPropsTest, MissingKeyOrSecondTextWritesNothing) {
  PropsBar definition(nullptr, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), nullptr,
                      nullptr, 0.0, 0.0, /*diameter=*/12.0, /*steelText=*/L"B500", 0.0, 0.0, 0.0,
                      /*itemKey=*/nullptr, 0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, nullptr, -1.0, -1.0);
  for (const int code : {1, 6}) {
    SCOPED_TRACE(code);
    MarkedBuffer buffer;
    EXPECT_EQ(buffer.ask(definition, code), Acad::eOk);
    EXPECT_TRUE(buffer.untouched());
  }
  MarkedBuffer diameter;
  EXPECT_EQ(diameter.ask(definition, 7), Acad::eOk);
  EXPECT_EQ(diameter.text(), L"12.000000");
}

// A text longer than the caller's buffer is cut there: nothing is ever written past it.
TEST_F(BarPropsTest, LongTextsAreCutToTheCallersBuffer) {
  const std::wstring longText(MoRcBarDefinition::kPropertyTextCapacity + 50, L'7');
  const std::wstring steel = L"B500," + longText;
  auto definition = StraightBar(1.0, longText.c_str(), steel.c_str());
  for (const int code : {1, 6}) {
    SCOPED_TRACE(code);
    MarkedBuffer buffer;
    EXPECT_EQ(buffer.ask(*definition, code), Acad::eOk);
    EXPECT_EQ(buffer.text(), longText.substr(0, MoRcBarDefinition::kPropertyTextCapacity - 1));
    EXPECT_TRUE(buffer.tailUntouched());
  }
}

TEST_F(BarPropsTest, NoBufferGivesNoText) {
  auto definition = StraightBar(1.0, L"3");
  EXPECT_EQ(definition->getPropertyText(1, nullptr), Acad::eInvalidInput);
  wchar_t* none = nullptr;
  EXPECT_EQ(definition->getPropertyText(1, &none), Acad::eInvalidInput);
}

// Two formworks: the current one (multiplier 2) holds a placed bar and a row of 3 bars, the
// other (multiplier 1) one placed bar. "&T" counts all, "&T1" the current formwork only,
// "&T2" that formwork without its multiplier.
TEST_F(BarPropsTest, QuantitiesCountThePlacedBarsOfAllOrTheCurrentFormwork) {
  const AcDbObjectId definitionId = addDefinition(1);
  const AcDbObjectId current = addFormwork(/*multiplier=*/2.0);
  const AcDbObjectId currentCut = addFormworkCut(current);
  addPlacedBar(definitionId, currentCut);
  addBarRow(definitionId, currentCut, /*bars=*/3);
  addPlacedBar(definitionId, addFormworkCut(addFormwork(/*multiplier=*/1.0)));

  testing_support::LoadedModule settings(L"MoFqBase18.dbx");
  ASSERT_TRUE(settings);
  const auto setActualFormwork = settings.procedure<void(AcDbObjectId)>("StandInSetActualFormwork");
  ASSERT_NE(setActualFormwork, nullptr);
  setActualFormwork(current);

  const struct {
    int code;
    const wchar_t* text;
  } cases[] = {{5, L"9.000000"}, {10, L"8.000000"}, {11, L"4.000000"}};
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  ASSERT_TRUE(definition);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    MarkedBuffer buffer;
    EXPECT_EQ(buffer.ask(*definition.get(), c.code), Acad::eOk);
    EXPECT_EQ(buffer.text(), c.text);
  }
  definition.close();
  setActualFormwork(AcDbObjectId());
}

TEST_F(BarPropsTest, QuantityOfADefinitionPlacedNowhereIsAFailureWithoutText) {
  const AcDbObjectId definitionId = addDefinition(1);
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  ASSERT_TRUE(definition);
  MarkedBuffer buffer;
  EXPECT_EQ(buffer.ask(*definition.get(), 5), Acad::eInvalidInput) << "no owner list entries";
  EXPECT_TRUE(buffer.untouched());
}

}  // namespace
