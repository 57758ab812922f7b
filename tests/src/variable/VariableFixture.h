// Shared set-up of the variable-length bar tests: a fresh working drawing with the companion
// applications loaded, the bar module held loaded so that its record of SelectQDPosNum stays
// readable, sources of every kind, base definitions filed under a number, and the maker run.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/variable/VariableBarMaker.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "src/variants/VariantsFixture.h"
#include "support/LoadedModule.h"

namespace variable_test {

using bardef_test::BarRecipe;

// One row of a candidate list as the bar module's SelectQDPosNum recorded it.
struct CandidateRow {
  Adesk::Int32 number = 0;
  double diameter = 0.0;
  double length = 0.0;
  std::wstring grade;
  std::wstring elements;
};

// A straight plain source of length 1000 along X with the diameter and the steel text.
inline std::unique_ptr<bardef_test::OpenBarDefinition> PlainSource(double diameter = 10.0,
                                                                   const wchar_t* steelText = L"10 505,S220") {
  BarRecipe recipe;
  recipe.vertices = bardef_test::Vertices({{0, 0, 0}, {1000, 0, 0}});
  recipe.diameter = diameter;
  recipe.steelText = steelText;
  recipe.itemKey = L"1";
  return recipe.make();
}

class VariableBarsTest : public variants_test::VariantsTest {
 protected:
  void SetUp() override {
    VariantsTest::SetUp();
    ASSERT_TRUE(barModule_) << "MoRcBar.dll";
    barModule_.procedure<void()>("SelectQDPosNumReset")();
    // A new set equal to a listed one is then registered without the equal-set question.
    cadhost::win::hideExport(L"MoRcBar.dll", "BmWarningDlg");
  }

  // A fresh drawing for the next case of a table.
  void freshDrawing() {
    TearDown();
    formworks_.clear();
    SetUp();
  }

  // The answer SelectQDPosNum gives next.
  void scriptChoice(Adesk::Int32 number) {
    barModule_.procedure<void(std::int32_t)>("SelectQDPosNumScriptAnswer")(number);
  }
  int dialogCalls() const { return barModule_.procedure<int()>("SelectQDPosNumCallCount")(); }
  std::vector<CandidateRow> rowsOfCall(int call) const {
    std::vector<CandidateRow> rows;
    const int count = barModule_.procedure<int(int)>("SelectQDPosNumRowCount")(call);
    auto rowAt = barModule_.procedure<bool(int, int, std::int32_t*, double*, double*, wchar_t*, wchar_t*, int)>(
        "SelectQDPosNumRowAt");
    for (int row = 0; row < count; ++row) {
      CandidateRow found;
      wchar_t grade[100];
      wchar_t elements[100];
      rowAt(call, row, &found.number, &found.diameter, &found.length, grade, elements, 100);
      found.grade = grade;
      found.elements = elements;
      rows.push_back(found);
    }
    return rows;
  }

  // A base definition made from a plain source of the diameter and text, filed under the
  // number in "MORC_BAR_DICT" (the number listed in "ITEMS").
  AcDbObjectId addBase(int number, double diameter = 10.0, const wchar_t* steelText = L"10 505,S220") {
    auto source = PlainSource(diameter, steelText);
    auto* base = new MoRcBarBaseDefinition(*source, std::to_wstring(number).c_str());
    ItemNumberList numbers;
    AcDbObjectId entryId;
    EXPECT_EQ(numbers.addDefinition(base, entryId), 0);
    const AcDbObjectId id = base->objectId();
    if (id.isNull()) {
      delete base;
    } else {
      base->close();
    }
    return id;
  }

  // A member of the set: a yard definition of the plain source under the next yard number,
  // linked to the base and added to its set, placed once in a cut of a new formwork of each
  // name (the count is the number of names).
  AcDbObjectId addPlacedMember(AcDbObjectId base, std::initializer_list<const wchar_t*> formworkNames) {
    auto source = PlainSource();
    Adesk::Int32 yardNumber = 0;
    EXPECT_TRUE(NextYardItemNumber(yardNumber));
    auto* yard = new MoRcBarYardDefinition(*source, std::to_wstring(yardNumber).c_str());
    yard->setBaseDefinitionId(base);
    EXPECT_EQ(yard->postToDictionary(nullptr, nullptr, nullptr, nullptr, Adesk::kTrue), Acad::eOk);
    const AcDbObjectId member = yard->objectId();
    if (member.isNull()) {
      delete yard;
      return member;
    }
    yard->close();
    {
      OpenedObject<MoRcBarBaseDefinition> set(base, AcDb::kForWrite);
      EXPECT_TRUE(set);
      if (set) set->addYardId(member, static_cast<Adesk::Int32>(formworkNames.size()));
    }
    for (const wchar_t* name : formworkNames) {
      // Formwork names are unique in a drawing: a name met again is the same formwork.
      AcDbObjectId& formwork = formworks_[name];
      if (formwork.isNull()) formwork = appendToModelSpace(new MoRcFormwork(0.0, name));
      const AcDbObjectId cut = addFormworkCut(formwork);
      {
        OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
        EXPECT_TRUE(opened);
        if (opened) opened->addCutById(cut, /*hidden=*/false);
      }
      addPlacedBar(member, cut);
    }
    return member;
  }

  // The id filed under the number in "MORC_BAR_DICT" (null when none is).
  static AcDbObjectId filedUnder(int number, const ACHAR* dictionary = nullptr) {
    AcDbObjectId id;
    return FindBarDefinitionByNumber(number, id, dictionary) == 0 ? id : AcDbObjectId();
  }

  static double factorOf(AcDbObjectId base) {
    OpenedObject<MoRcBarBaseDefinition> opened(base, AcDb::kForRead);
    EXPECT_TRUE(opened);
    return opened ? opened->factor() : -1.0;
  }

  // MakeVariableBarDefinitions on the source; yardId_ and baseId_ receive the ids.
  int make(MoRcBarDefinition& source, Adesk::Int32& number, bool makeBase, double factor = 1.0,
           Adesk::Int32 count = 1) {
    yardId_ = AcDbObjectId();
    return MakeVariableBarDefinitions(source, number, yardId_, baseId_, makeBase, factor, count);
  }

  testing_support::LoadedModule barModule_{L"MoRcBar.dll"};
  std::map<std::wstring, AcDbObjectId> formworks_;
  AcDbObjectId yardId_;
  AcDbObjectId baseId_;
};

}  // namespace variable_test
