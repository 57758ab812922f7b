// The list lines of a bar cut and the position number of its bar, with real definitions
// filed in a drawing: a plain, a spatial and a binder bar.
#include <cwchar>
#include <memory>
#include <string>

#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "ed/EdHost.h"
#include "src/concrete/cuts/queries/CutQuerySupport.h"
#include "support/BarListEntry.h"

namespace cut_list_test {

using Access = BarCutTestAccess;

// The two list lines, each led by 14 blanks.
std::wstring ListLines(const wchar_t* item, const wchar_t* type, const wchar_t* name, const wchar_t* numbers) {
  const std::wstring margin(14, L' ');
  return L"\n" + margin + L" Item : " + item + L"     Type : " + type + L"     Name : " + name + L"\n" + margin +
         L" Diameter : " + numbers + L"\n";
}

class BarCutList : public concrete_test::ConcreteDrawing {
 protected:
  // What the cut of a bar of `definition` prints when listed.
  static std::wstring ListedText(AcDbObjectId definition) {
    MoRcBarCut cut;
    Access::definitionId(cut) = definition;
    cadhost::ed::clearPrintedText();
    cut.list();
    return cadhost::ed::printedText();
  }
};

// The diameter and the length with four decimals, as the second list line shows them.
std::wstring Numbers(AcDbObjectId id) {
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
  EXPECT_TRUE(definition);
  if (!definition) return L"";
  wchar_t numbers[100];
  std::swprintf(numbers, 100, L"%.4f     Length : %.4f", definition->diameter(),
                definition->length(Adesk::kTrue, Adesk::kTrue, Adesk::kFalse, 0));
  return numbers;
}

TEST_F(BarCutList, PlainBarListsAsSlantBarExactly) {
  const AcDbObjectId definition = addDefinition(3, 12.5);
  EXPECT_EQ(Numbers(definition).substr(0, 7), L"12.5000");
  EXPECT_TRUE(ListsEntryThenMillimetres(ListedText(definition), ListLines(L"3", L"Slant Bar", L"L;1", Numbers(definition).c_str())));
}

TEST_F(BarCutList, SpatialAndBinderBarsNameTheirKind) {
  struct KindCase {
    const char* name;
    bool spatial;
    const wchar_t* item;
    const wchar_t* type;
  };
  const KindCase cases[] = {{"spatial", true, L"4", L"Spatial Bar"}, {"binder", false, L"5", L"Binder Bar"}};
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto plain = concrete_test::NewBarDefinition({{0, 0, 0}, {400, 0, 0}});
    MoRcBarDefinition* kind = c.spatial ? static_cast<MoRcBarDefinition*>(new MoRcBarDefinitionSpatial(*plain, c.item))
                                        : new MoRcBarDefinitionBinder(*plain, c.item);
    const AcDbObjectId definition = fileDefinition(kind);
    ASSERT_FALSE(definition.isNull());
    EXPECT_TRUE(ListsEntryThenMillimetres(ListedText(definition), ListLines(c.item, c.type, L"L;1", Numbers(definition).c_str())));
  }
}

TEST_F(BarCutList, DefinitionThatDoesNotOpenListsNothingAndHasNoPositionNumber) {
  EXPECT_EQ(ListedText(AcDbObjectId::kNull), L"");
  MoRcBarCut cut;
  EXPECT_EQ(cut.itemNumber(), -1);
}

TEST_F(BarCutList, ItemNumberIsTheDefinitionsPositionNumber) {
  MoRcBarCut cut;
  Access::definitionId(cut) = addDefinition(17);
  EXPECT_EQ(cut.itemNumber(), 17);
}

TEST_F(BarCutList, ListBarPrintsTheGivenTypeText) {
  const AcDbObjectId id = addDefinition(8);
  const std::wstring numbers = Numbers(id);
  OpenedObject<MoRcBarDefinition> definition(id, AcDb::kForRead);
  ASSERT_TRUE(definition);
  MoRcBarCut cut;
  cadhost::ed::clearPrintedText();
  cut.listBar(definition.get(), L"Any Kind");
  EXPECT_TRUE(ListsEntryThenMillimetres(cadhost::ed::printedText(), ListLines(L"8", L"Any Kind", L"L;1", numbers.c_str())));
}

}  // namespace cut_list_test
