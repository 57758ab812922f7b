// A cut view made between two points across a formwork, with its bar cut, its scale and
// element-name labels and its section mark, in both file forms: reopened, the drawing holds the
// same view and links and saves the same bytes again; opened where the companion MoRcCutView.arx
// is missing, the view and its mark are proxies whose saved graphics draw the view's frame and
// the mark's letters.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "CutViewAgreement.h"
#include "CutViewApplicationMissing.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/entities/AcDbLine.h"
#include "db/file/AcDbProxyEntity.h"
#include "display/DisplayList.h"
#include "src/concrete/cutview/CutViewCreationSupport.h"

namespace cut_view_file_test {
namespace {

using concrete_test::DrawingForm;
using concrete_test::FormName;
using concrete_test::ReopenFile;
using concrete_test::SavedFile;

// What the made view holds, by handle, to be found again in a reopened drawing.
struct SavedView {
  AcDbHandle view, mark, scaleLabel;
  std::vector<AcDbHandle> cuts;
  std::array<AcGePoint3d, 4> limits;
};

class ViewFile : public cut_view_creation::CutViewBetweenPoints {
 protected:
  SavedView makeView() {
    SavedView saved;
    const AcGePoint3d given(800, 0, 0);
    EXPECT_EQ(make(&given), Acad::eOk);
    OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
    EXPECT_TRUE(view);
    if (!view) return saved;
    saved.view = made_.handle();
    saved.mark = view->markId().handle();
    saved.scaleLabel = view->scaleTextId().handle();
    AcDbObjectIdArray cuts;
    view->barCutIds(cuts);
    for (const AcDbObjectId& cut : cuts) saved.cuts.push_back(cut.handle());
    EXPECT_TRUE(view->limits().has_value()) << "the creation gives the view its limits";
    if (view->limits()) saved.limits = *view->limits();
    return saved;
  }

  static AcDbObjectId idIn(AcDbDatabase& database, const AcDbHandle& handle) {
    AcDbObjectId id;
    EXPECT_EQ(database.getAcDbObjectId(id, false, handle), Acad::eOk);
    return id;
  }
};

// The bar-cut and formwork-cut lists keep objects of their class (and proxies) by one rule in
// both forms, applied once the file is read: an entry naming an object of another class that
// the file brings after the view (a line added last) leaves them, whichever form it was
// saved in.
TEST_F(ViewFile, EntriesOfAnotherClassLeaveTheListsInBothForms) {
  const SavedView saved = makeView();
  ASSERT_FALSE(saved.cuts.empty());
  AcDbObjectIdArray formworkCuts;
  {
    OpenedObject<MoRcCutView> view(made_, AcDb::kForRead);
    ASSERT_TRUE(view);
    view->formworkCutIds(formworkCuts);
  }
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  {
    OpenedObject<MoRcCutView> view(made_, AcDb::kForWrite);
    ASSERT_TRUE(view);
    view->addBarCutId(line);
    AcDbObjectIdArray withLine = formworkCuts;
    withLine.append(line);
    view->setFormworkCutIds(withLine);
  }
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    {
      OpenedObject<MoRcCutView> view(idIn(reopened, saved.view), AcDb::kForRead);
      ASSERT_TRUE(view) << view.status();
      AcDbObjectIdArray cuts;
      view->barCutIds(cuts);
      std::vector<AcDbHandle> handles;
      for (const AcDbObjectId& cut : cuts) handles.push_back(cut.handle());
      EXPECT_EQ(handles, saved.cuts);
      AcDbObjectIdArray reopenedFormworkCuts;
      view->formworkCutIds(reopenedFormworkCuts);
      ASSERT_EQ(reopenedFormworkCuts.length(), formworkCuts.length());
      for (int i = 0; i < formworkCuts.length(); ++i) {
        EXPECT_EQ(reopenedFormworkCuts.at(i).handle(), formworkCuts.at(i).handle());
      }
    }
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(ViewFile, BothFormsReopenWithTheSameViewAndLinks) {
  const SavedView saved = makeView();
  ASSERT_FALSE(saved.cuts.empty());
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    const AcDbObjectId viewId = idIn(reopened, saved.view);
    {
      OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
      ASSERT_TRUE(view) << view.status();
      EXPECT_EQ(view->markId().handle(), saved.mark);
      EXPECT_EQ(view->scaleTextId().handle(), saved.scaleLabel);
      AcDbObjectIdArray cuts;
      view->barCutIds(cuts);
      std::vector<AcDbHandle> handles;
      for (const AcDbObjectId& cut : cuts) handles.push_back(cut.handle());
      EXPECT_EQ(handles, saved.cuts);
      ASSERT_TRUE(view->limits().has_value());
      EXPECT_EQ(*view->limits(), saved.limits);
    }
    EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(viewId));
    EXPECT_TRUE(SavedFile(reopened, form) == file) << "saved again, the same bytes";
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

TEST_F(ViewFile, WithoutTheCutViewApplicationTheFrameAndTheMarkAreDrawnFromTheirProxyGraphics) {
  const SavedView saved = makeView();
  std::wstring markText;
  {
    OpenedObject<MoRcCutViewMark> mark(idIn(*db_, saved.mark), AcDb::kForRead);
    ASSERT_TRUE(mark);
    markText = std::wstring(mark->text());
  }
  ASSERT_FALSE(markText.empty());
  const std::vector<AcGePoint3d> frame = {saved.limits[0], saved.limits[1], saved.limits[2], saved.limits[3],
                                          saved.limits[0]};
  for (const DrawingForm form : {DrawingForm::kDxf, DrawingForm::kBinary}) {
    SCOPED_TRACE(FormName(form));
    const std::string file = SavedFile(*db_, form);
    const cut_view_test::CutViewApplicationMissing missing;
    AcDbDatabase reopened(false);
    ReopenFile(reopened, file, form);
    acdbHostApplicationServices()->setWorkingDatabase(&reopened);
    const AcDbObjectId viewId = idIn(reopened, saved.view);
    const AcDbObjectId markId = idIn(reopened, saved.mark);
    for (const auto& [id, name] : {std::pair{viewId, L"MoRcCutView"}, std::pair{markId, L"MoRcCutViewMark"}}) {
      OpenedObject<AcDbProxyEntity> proxy(id, AcDb::kForRead);
      ASSERT_TRUE(proxy) << proxy.status();
      EXPECT_STREQ(proxy->originalClassName(), name);
    }
    bool frameDrawn = false;
    int markTexts = 0;
    for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(&reopened).items) {
      if (item.entity == viewId && item.kind == cadhost::gi::DisplayItem::Kind::kPolyline && item.points == frame) {
        frameDrawn = true;
      }
      if (item.entity == markId && item.kind == cadhost::gi::DisplayItem::Kind::kText && item.text == markText) {
        ++markTexts;
      }
    }
    EXPECT_TRUE(frameDrawn) << "the view's proxy draws its limit frame";
    EXPECT_EQ(markTexts, 2) << "the mark's proxy draws its letter at both ends";
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
  }
}

}  // namespace
}  // namespace cut_view_file_test
