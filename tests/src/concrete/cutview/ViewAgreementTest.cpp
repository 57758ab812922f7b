// The check that a cut view and its parts agree finds each kind of disagreement it names, and
// passes a small drawing whose links were made both ways.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "support/ConcreteDrawing.h"
#include "src/concrete/cutview/CutViewAgreement.h"

namespace cut_view_agreement_test {
namespace {

using concrete_test::ConcreteDrawing;
using concrete_test::SmallDrawing;

class ViewAgreement : public ConcreteDrawing {
 protected:
  // The small drawing with an image and a listed mark lying in the view, linked both ways.
  void SetUp() override {
    ConcreteDrawing::SetUp();
    drawing_ = buildSmallDrawing();
    auto* image = new MoRcFormworkCut2d();
    // The image's half of the link; the view's half is setImageIds below. The check wants both.
    image->setCutViewId(drawing_.cutView);
    image_ = appendToModelSpace(image);
    MoRcCutViewMark::Settings settings;
    settings.startPoint = AcGePoint3d(0.0, 0.0, 0.0);
    settings.endPoint = AcGePoint3d(100.0, 0.0, 0.0);
    settings.text = L"A";
    settings.hostViewId = drawing_.cutView;
    mark_ = appendToModelSpace(new MoRcCutViewMark(settings));
    // Held for write until SetUp returns, so the view is closed again before a test body opens it.
    OpenedObject<MoRcCutView> view(drawing_.cutView, AcDb::kForWrite);
    ASSERT_TRUE(view);
    AcDbObjectIdArray ids;
    ids.append(image_);
    view->setImageIds(ids);
    // The array is reused, and without emptying it the image would be listed among the marks too.
    ids.removeAll();
    ids.append(mark_);
    view->setMarkIds(ids);
  }
  // Opens the object, runs the work and closes it on return. The entity type is named by the
  // caller, since it can't be deduced from a lambda. A failed open marks the test failed and skips
  // the work, but returns only from here, so the caller goes on.
  template <class Entity>
  static void change(AcDbObjectId id, const std::function<void(Entity&)>& work) {
    OpenedObject<Entity> opened(id, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    work(*opened);
  }

  SmallDrawing drawing_;
  AcDbObjectId image_;
  AcDbObjectId mark_;
};

TEST_F(ViewAgreement, APartLinkedOneWayIsNamed) {
  ASSERT_TRUE(cut_view_test::ViewAndPartsAgree(drawing_.cutView));
  const AcDbObjectId other = addCutView(drawing_.formwork);
  struct Case {
    const char* name;
    std::function<void(ViewAgreement&)> breakLink;
    const char* found;  // part of the failure's text
  };
  // The lambdas read drawing_, image_ and mark_ when they run, not when the table is built, so
  // they get the ids of the drawing rebuilt for their case.
  const Case cases[] = {
      {"a bar cut naming another view",
       [&](ViewAgreement&) { change<MoRcBarCut>(drawing_.barCuts[0], [&](MoRcBarCut& c) { c.setCutViewId(other); }); },
       "names view"},
      {"a bar cut listed twice",
       [&](ViewAgreement&) {
         // This cut is in the view's list already, so adding it makes a second entry.
         change<MoRcCutView>(drawing_.cutView, [&](MoRcCutView& v) { v.addBarCutId(drawing_.barCuts[1]); });
       },
       "listed twice"},
      {"an erased bar cut of a live view",
       [&](ViewAgreement&) {
         // The view held open elsewhere does not hear of it and keeps the cut listed.
         OpenedObject<MoRcCutView> held(drawing_.cutView, AcDb::kForRead);
         change<MoRcBarCut>(drawing_.barCuts[1], [](MoRcBarCut& c) { c.eraseByView(true); });
       },
       "is erased, the view live"},
      {"an image naming no view",
       [&](ViewAgreement&) {
         // Only the image's half is cleared; the view goes on listing it.
         change<MoRcFormworkCut2d>(image_, [](MoRcFormworkCut2d& i) { i.setCutViewId(AcDbObjectId::kNull); });
       },
       "image"},
      {"a bar cut listed as a mark",
       [&](ViewAgreement&) {
         // The list of marks is replaced by the id of a live object of another class, so the id is
         // valid but opening it as a mark fails.
         change<MoRcCutView>(drawing_.cutView, [&](MoRcCutView& v) {
           AcDbObjectIdArray ids;
           ids.append(drawing_.barCuts[0]);
           v.setMarkIds(ids);
         });
       },
       "does not open as a mark"},
      {"the view's mark defining another view",
       [&](ViewAgreement&) {
         change<MoRcCutViewMark>(mark_, [&](MoRcCutViewMark& m) { m.setCutViewId(other); });
         // Until here the mark is only listed as lying in the view. Making it the view's own mark
         // sets it against the other view it now names.
         change<MoRcCutView>(drawing_.cutView, [&](MoRcCutView& v) { v.setMarkId(mark_); });
       },
       "defines view"},
      {"the formwork not listing the view",
       [&](ViewAgreement&) {
         change<MoRcFormwork>(drawing_.formwork, [&](MoRcFormwork& f) { f.removeCutView(drawing_.cutView); });
       },
       "does not list the view"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves a broken drawing behind, so the fixture is rebuilt by hand. The calls stay
    // paired: the framework's SetUp is closed by the first TearDown here, and the last SetUp by
    // the framework's TearDown.
    TearDown();
    SetUp();
    // Agreement before the break shows that the disagreement found afterwards comes from this case
    // alone.
    ASSERT_TRUE(cut_view_test::ViewAndPartsAgree(drawing_.cutView));
    c.breakLink(*this);
    const testing::AssertionResult result = cut_view_test::ViewAndPartsAgree(drawing_.cutView);
    EXPECT_FALSE(result);
    // The text is checked as well, since a failure for some other reason would satisfy the line
    // above.
    EXPECT_NE(std::string(result.message()).find(c.found), std::string::npos) << result.message();
  }
}

TEST_F(ViewAgreement, AnErasedViewWantsItsPartsErasedAndTheFormworkWithoutIt) {
  SetCutViewEraseLock(true);  // the platform's erase alone: the parts stay as they were
  change<MoRcCutView>(drawing_.cutView, [](MoRcCutView& v) { v.erase(); });
  // Lifted before the check, and reached even if the change above fails, so that later tests don't
  // run with the lock on.
  SetCutViewEraseLock(false);
  const testing::AssertionResult result = cut_view_test::ViewAndPartsAgree(drawing_.cutView);
  EXPECT_FALSE(result);
  const std::string message = result.message();
  // Both findings are looked for in one message, so the check has to go on collecting after its
  // first disagreement.
  EXPECT_NE(message.find("is live, the view erased"), std::string::npos) << message;
  EXPECT_NE(message.find("still lists the erased view"), std::string::npos) << message;
}

}  // namespace
}  // namespace cut_view_agreement_test
