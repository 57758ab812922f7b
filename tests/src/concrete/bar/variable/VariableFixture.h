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
#include "src/concrete/bar/variants/VariantsFixture.h"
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
    barModule_.procedure<void()>("StandInBarDialogReset")();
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
    barModule_.procedure<void(const char*, int)>("StandInBarQueueAnswer")("SelectQDPosNum", number);
  }
  // The texts of the SelectQDPosNum calls the bar module recorded.
  std::vector<std::wstring> dialogCalls() const {
    std::vector<std::wstring> calls;
    const int count = barModule_.procedure<int()>("StandInBarDialogCallCount")();
    auto callAt = barModule_.procedure<const wchar_t*(int, HWND*)>("StandInBarDialogCall");
    for (int i = 0; i < count; ++i) {
      const std::wstring text = callAt(i, nullptr);
      if (text.rfind(L"SelectQDPosNum(", 0) == 0) calls.push_back(text);
    }
    return calls;
  }
  // The rows of a recorded call "SelectQDPosNum([n, d, l, grade, elements][...])".
  static std::vector<CandidateRow> rowsOf(const std::wstring& call) {
    std::vector<CandidateRow> rows;
    std::size_t at = call.find(L'[');
    while (at != std::wstring::npos) {
      const std::size_t end = call.find(L']', at);
      const std::wstring row = call.substr(at + 1, end - at - 1);
      std::vector<std::wstring> fields;
      std::size_t from = 0;
      for (int i = 0; i < 4; ++i) {
        const std::size_t comma = row.find(L", ", from);
        fields.push_back(row.substr(from, comma - from));
        from = comma + 2;
      }
      fields.push_back(row.substr(from));  // the elements may hold ", ..."
      rows.push_back({std::stoi(fields[0]), std::stod(fields[1]), std::stod(fields[2]), fields[3], fields[4]});
      at = call.find(L'[', end);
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
