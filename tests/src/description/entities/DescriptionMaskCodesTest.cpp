// The mask codes a bar description answers itself: "&T", the bars of the position over the
// model space (placed bars and rows of the same definition in the formwork cuts of one
// formwork), for the main object or else the first leader's object, letting go of erased
// objects; "&B", the distinct leaders; every other code unanswered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DescriptionTestSupport.h"
#include "description/entities/MaskLanguage.h"
#include "description/parts/MaskCodes.h"

namespace description_mask_codes_test {

using description_test::DescriptionTest;
using description_test::Leader;

class DescriptionMaskCodes : public DescriptionTest {
 protected:
  // The small drawing (two placed bars and a row of three in the first formwork cut), a
  // second cut of the same formwork with one more bar of the definition, a cut of another
  // formwork with one, and a bar of another definition in the first cut: six bars of the
  // position.
  void SetUp() override {
    DescriptionTest::SetUp();
    drawing_ = buildSmallDrawing();
    const AcDbObjectId secondCut = addFormworkCut(drawing_.formwork);
    addPlacedBar(drawing_.definition, secondCut);
    otherFormworkBar_ = addPlacedBar(drawing_.definition, addFormworkCut(addFormwork()));
    addPlacedBar(addDefinition(2), drawing_.formworkCut);
  }
  // A description in the drawing with a leader to each object (none for a null id).
  AcDbObjectId addDescription(AcDbObjectId main, const std::vector<AcDbObjectId>& leaders) {
    auto* d = new MoShBarDescription();
    d->addMaskRow(L"&I");
    d->addLabelRow(L"&T");
    d->setMainObjectId(main);
    for (const AcDbObjectId& object : leaders) d->addLeader(Leader(object, AcGePoint3d(1.0, 2.0, 0.0)));
    return appendToModelSpace(d);
  }
  static void erase(AcDbObjectId id) {
    OpenedObject<AcDbObject> object(id, AcDb::kForWrite);
    ASSERT_TRUE(object);
    ASSERT_EQ(object->erase(), Acad::eOk);
  }
  // The description's answer to a code and the text it wrote.
  static int answer(MoShBarDescription& d, int code, std::wstring& text) {
    std::vector<wchar_t> buffer(kMaskValueCapacity, L'\0');
    wchar_t* pointer = buffer.data();
    const int status = d.getPropertyText(code, &pointer);
    text = buffer.data();
    return status;
  }

  concrete_test::SmallDrawing drawing_;
  AcDbObjectId otherFormworkBar_;
};

// "&T" and its forms count the bars of the position of a bar cut, a row cut, a placed bar or a
// row; another object has no formwork cut (1); a main object stands before the leaders.
TEST_F(DescriptionMaskCodes, QuantityCountsTheBarsOfThePositionInTheFormwork) {
  struct Case {
    const char* name;
    int code;
    AcDbObjectId main;
    std::vector<AcDbObjectId> leaders;
    int status;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"bar cut", kMaskQuantity, AcDbObjectId::kNull, {drawing_.barCuts[0]}, 0, L"6"},
      {"row cut", kMaskFormworkQuantity, AcDbObjectId::kNull, {drawing_.rowCut}, 0, L"6"},
      {"placed bar as main object", kMaskFormworkQuantityBare, drawing_.bars[1], {drawing_.rowCut}, 0, L"6"},
      {"row as main object", kMaskQuantity, drawing_.row, {}, 0, L"6"},
      {"bar of another formwork", kMaskQuantity, otherFormworkBar_, {}, 0, L"1"},
      {"an object without a formwork cut", kMaskQuantity, drawing_.formwork, {drawing_.barCuts[0]}, 1, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = addDescription(c.main, c.leaders);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    std::wstring text;
    EXPECT_EQ(answer(*d, c.code, text), c.status);
    EXPECT_EQ(text, c.text);
  }
}

// An erased main object is forgotten and the first leader's object counted; a description
// whose only leader's object was erased lets the leader go and erases itself.
TEST_F(DescriptionMaskCodes, QuantityLetsGoOfErasedObjects) {
  const AcDbObjectId extra = addBarCut(drawing_.cutView, drawing_.bars[0]);
  struct Case {
    const char* name;
    AcDbObjectId main;
    std::vector<AcDbObjectId> leaders;
    AcDbObjectId erased;
    bool answered;
    bool descriptionErased;
  };
  const Case cases[] = {
      {"main object erased", otherFormworkBar_, {drawing_.barCuts[0]}, otherFormworkBar_, true, false},
      {"the only leader's object erased", AcDbObjectId::kNull, {extra}, extra, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = addDescription(c.main, c.leaders);
    erase(c.erased);
    OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
    ASSERT_TRUE(d);
    std::wstring text;
    const int status = answer(*d, kMaskQuantity, text);
    EXPECT_EQ(status == 0, c.answered) << status;
    if (c.answered) {
      EXPECT_EQ(text, L"6");
    }
    EXPECT_TRUE(d->mainObjectId().isNull());
    EXPECT_EQ(d->isErased(), c.descriptionErased);
    EXPECT_FALSE(d->isWriteEnabled()) << "back to read";
  }
}

// "&B" is the number of distinct leaders (two leaders to one cut's bar at one point count once);
// codes the description has no value for are not answered.
TEST_F(DescriptionMaskCodes, DescribedBarsAndOtherCodes) {
  const AcDbObjectId id =
      addDescription(AcDbObjectId::kNull, {drawing_.barCuts[0], drawing_.barCuts[0], drawing_.barCuts[1]});
  OpenedObject<MoShBarDescription> d(id, AcDb::kForRead);
  ASSERT_TRUE(d);
  std::wstring text;
  EXPECT_EQ(answer(*d, kMaskDescribedBars, text), 0);
  EXPECT_EQ(text, L"2");
  for (const int code : {1, 2, 3, 4, 6, 7, 8}) {
    EXPECT_EQ(answer(*d, code, text), 1) << "code " << code;
    EXPECT_EQ(text, L"");
  }
}

}  // namespace description_mask_codes_test
