// Registering a new set whose equal (same diameter, set length and grade) is already filed
// asks the user through the bar module's BmWarningDlg: reuse the equal set (26, its number
// and id answered, the new set's members offered to it), register the new set (0), or cancel
// (123). Without the module or its procedure the command line says so and the set is new.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "YardFixture.h"

namespace yard_test {
namespace {

class EqualSetTest : public YardTest {
 protected:
  // The filed set 7 and the new set 8, each of one member of 1000 placed once (placing the
  // bar counts it).
  void SetUp() override {
    YardTest::SetUp();
    filed_ = addBase(7);
    filedMember_ = addYard(filed_, 1, 1000.0, 0);
    addPlacedBar(filedMember_, addFormworkWithCut(1.0));
    fresh_ = addBase(8);
    freshMember_ = addYard(fresh_, 2, 1000.0, 0);
    addPlacedBar(freshMember_, addFormworkWithCut(1.0));
  }

  Acad::ErrorStatus search(std::wstring& key, AcDbObjectId& id) {
    OpenedObject<MoRcBarBaseDefinition> base(fresh_, AcDb::kForWrite);
    EXPECT_TRUE(base);
    return base ? base->findEqualInDictionary(&key, &id, nullptr) : base.status();
  }

  AcDbObjectId filed_, filedMember_, fresh_, freshMember_;
};

TEST_F(EqualSetTest, TheAnswerDecidesBetweenTheEqualSetAndTheNewOne) {
  const struct {
    const char* name;
    int answer;
    Acad::ErrorStatus status;
  } cases[] = {
      {"reuse", 1, static_cast<Acad::ErrorStatus>(26)},
      {"register the new set", 2, Acad::eOk},
      {"cancel", 0, static_cast<Acad::ErrorStatus>(123)},
      {"any other answer cancels", 7, static_cast<Acad::ErrorStatus>(123)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    queueEqualSetAnswer(c.answer);
    std::wstring key = L"-";
    AcDbObjectId id;
    EXPECT_EQ(search(key, id), c.status);
    ASSERT_EQ(equalSetQuestions(), 1);
    EXPECT_EQ(equalSetQuestion(0), L"BmWarningDlg(10000.000000, 10 505, 7)");
    const bool reused = c.answer == 1;
    EXPECT_EQ(key, reused ? L"7" : L"-");
    EXPECT_EQ(id, reused ? filed_ : AcDbObjectId());
    // Reusing offers the new set's member to the equal set as a member copy of its own.
    const std::vector<YardEntry> yards = yardsOf(filed_);
    ASSERT_EQ(yards.size(), reused ? 2u : 1u);
    if (reused) {
      OpenedObject<MoRcBarYardDefinition> copy(yards[1].id, AcDb::kForRead);
      ASSERT_TRUE(copy);
      EXPECT_EQ(copy->baseDefinitionId(), filed_);
      EXPECT_STREQ(copy->itemKey(), L"3") << "the next member number";
      EXPECT_EQ(yards[1].count, 1);
    }
  }
}

TEST_F(EqualSetTest, WithoutTheModuleOrItsProcedureTheNewSetIsRegistered) {
  const struct {
    const char* name;
    bool hideModule;
    const wchar_t* printed;
  } cases[] = {
      {"module missing", true, L"\nLibrary 'MoRcBar.dll' not found!"},
      {"procedure missing", false, L"\nFunction 'BmWarningDlg' not found!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    barModule_.reset();
    if (c.hideModule) {
      cadhost::win::hideModule(L"MoRcBar.dll");
    } else {
      cadhost::win::hideExport(L"MoRcBar.dll", "BmWarningDlg");
    }
    std::wstring key;
    AcDbObjectId id;
    EXPECT_EQ(search(key, id), Acad::eOk);
    EXPECT_EQ(cadhost::ed::printedText(), c.printed);
    EXPECT_EQ(yardsOf(filed_).size(), 1u);
    cadhost::win::resetInjections();
  }
}

TEST_F(EqualSetTest, AnUnnumberedOrVariableOrDifferentSetIsNeverOffered) {
  const struct {
    const char* name;
    std::function<void(MoRcBarBaseDefinition&)> change;
  } cases[] = {
      {"filed under 0", [](MoRcBarBaseDefinition& base) { base.setItemKeyDirect(L"0"); }},
      {"variable", [](MoRcBarBaseDefinition& base) { base.setVariable(); }},
      {"another grade", [](MoRcBarBaseDefinition& base) {
         base.setFirstText(L"10 400", Adesk::kTrue, nullptr, nullptr, nullptr);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    freshDrawing();
    {
      OpenedObject<MoRcBarBaseDefinition> filed(filed_, AcDb::kForWrite);
      ASSERT_TRUE(filed);
      c.change(*filed);
    }
    std::wstring key;
    AcDbObjectId id;
    EXPECT_EQ(search(key, id), Acad::eOk);
    EXPECT_EQ(equalSetQuestions(), 0);
  }
}

}  // namespace
}  // namespace yard_test
