// Erasing a copy leaves its source whole: a view made across a formwork (mode 2, with its title,
// scale and element-name labels and its section mark) copied alone by COPY and the copy erased.
// U brings back what the erase took.
#include <gtest/gtest.h>

#include <string>

#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/DbChangeListener.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/cutview/CutViewAgreement.h"
#include "src/concrete/cutview/CutViewCreationSupport.h"

namespace view_copy_erase_test {

using cut_view_creation::CutViewBetweenPoints;

std::wstring Pick(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }

int Command(std::initializer_list<std::wstring> lines) {
  for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  return cadhost::ed::commands::runCommandLine().failed;
}

class ViewCopyErase : public CutViewBetweenPoints {
 protected:
  void SetUp() override {
    CutViewBetweenPoints::SetUp();
    params_.makeTitle = 1;
    script({L"300,300", L"0", L"300,250", L"0"});
    ASSERT_EQ(make(), Acad::eOk);
    OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
    ASSERT_TRUE(view);
    source_.append(made_);
    for (const AcDbObjectId& id : {view->titleTextId(), view->scaleTextId(), view->markId(), view->sectionCutId()}) {
      ASSERT_FALSE(id.isNull());
      source_.append(id);
    }
    AcDbObjectId elementLabel;
    view->readElementXData(nullptr, 0, &elementLabel);
    ASSERT_FALSE(elementLabel.isNull());
    source_.append(elementLabel);
    view->barCutIds(cuts_);
    ASSERT_EQ(cuts_.length(), 1);
    source_.append(cuts_[0]);
    source_.append(planBar_);
  }

  // The views of the formwork other than the one made.
  AcDbObjectIdArray copiesOfView() {
    OpenedObject<MoRcFormwork> formwork(plan_, AcDb::kForRead);
    AcDbObjectIdArray views, copies;
    if (formwork) formwork->getCutViews(views);
    for (const AcDbObjectId& id : views) {
      if (id != made_) copies.append(id);
    }
    return copies;
  }
  void expectSourceWhole(const char* when) {
    SCOPED_TRACE(when);
    for (const AcDbObjectId& id : source_) {
      const std::wstring handle = id.handle().text();
      EXPECT_FALSE(isErased(id)) << "the source's part " << std::string(handle.begin(), handle.end());
    }
    EXPECT_TRUE(cadhost::db::openObjects(db_.get()).isEmpty()) << "the host reports no object left open";
    EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(made_));
    OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
    ASSERT_TRUE(view);
    AcDbObjectIdArray cuts;
    view->barCutIds(cuts);
    EXPECT_EQ(cuts, cuts_);
    OpenedObject<MoRcCutViewMark> mark(view->markId(), AcDb::kForRead);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->cutViewId(), made_);
  }

  AcDbObjectIdArray source_;  // the view, its labels, mark, section cut, bar cut and the bar
  AcDbObjectIdArray cuts_;
};

TEST_F(ViewCopyErase, ErasingACopiedViewLeavesItsSourceAndUndoBringsTheCopyBack) {
  ASSERT_EQ(Command({L"COPY", Pick(made_), L"", L"0,0", L"0,200", L""}), 0);
  const AcDbObjectIdArray copies = copiesOfView();
  ASSERT_EQ(copies.length(), 1);
  const AcDbObjectId copy = copies[0];
  AcDbObjectIdArray copiedCuts;
  {
    OpenedObject<MoRcCutView> opened(copy, AcDb::kForRead);
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->titleTextId().isNull()) << "the labels were not copied: the copy holds none of the source's";
    EXPECT_TRUE(opened->scaleTextId().isNull());
    EXPECT_TRUE(opened->markId().isNull()) << "nor the source's mark";
    EXPECT_TRUE(opened->sectionCutId().isNull());
    opened->barCutIds(copiedCuts);
    ASSERT_EQ(copiedCuts.length(), 1);
    EXPECT_NE(copiedCuts[0], cuts_[0]);
  }
  EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(copy, {.labelsKept = true}));
  expectSourceWhole("after COPY");

  ASSERT_EQ(Command({L"ERASE", Pick(copy), L""}), 0);
  EXPECT_TRUE(isErased(copy));
  EXPECT_TRUE(isErased(copiedCuts[0])) << "the copy's cut goes with it";
  EXPECT_TRUE(copiesOfView().isEmpty());
  // Without a title of its own the copy leaves the labels its record still names (the
  // element-name label in its extended data is the source's).
  EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(copy, {.labelsKept = true})) << "the erased copy's parts erased with it";
  expectSourceWhole("after erasing the copy");

  ASSERT_EQ(Command({L"U"}), 0);
  EXPECT_FALSE(isErased(copy));
  EXPECT_FALSE(isErased(copiedCuts[0]));
  EXPECT_EQ(copiesOfView(), copies);
  EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(copy, {.labelsKept = true}));
  expectSourceWhole("after U");
}

}  // namespace view_copy_erase_test
