// One check that a cut view and its parts agree, for the scenarios that move, copy, erase and
// undo views: the view's lists against the parts' own links (each bar cut's and image's view,
// the marks' host view and defined view), the labels and the formwork's list of views, and the
// erased state of every part against the view's. Every disagreement is named in the failure.
//   EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(view));
//   EXPECT_TRUE(cut_view_test::ViewAndPartsAgree(view, {.ownMarkErased = true}));  // after OOPS
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbEntity.h"

namespace cut_view_test {

// Where a part is allowed to differ from the view's erased state, as the view's erase leaves it.
struct Agreement {
  // The title, scale and element-name labels keep their state (an erase without a title label,
  // or one under "MORCDRAWINGEXPLODE"): they are not compared.
  bool labelsKept = false;
  // The view's own mark stays erased while the view is back (OOPS restores only the listed
  // marks): the mark must be erased.
  bool ownMarkErased = false;
};

namespace detail {

inline std::string Handle(AcDbObjectId id) {
  std::ostringstream out;
  out << std::hex << id.handle().value();
  return out.str();
}

// The erased state of an object: 1 erased, 0 live, -1 when it does not open at all.
inline int ErasedState(AcDbObjectId id) {
  OpenedObject<AcDbObject> object(id, AcDb::kForRead, /*openErased=*/true);
  if (!object) return -1;
  return object->isErased() ? 1 : 0;
}

class Findings {
 public:
  void add(const std::string& what) { out_ << "\n  " << what; ++count_; }
  void expectState(const char* part, AcDbObjectId id, bool erased) {
    const int state = ErasedState(id);
    if (state < 0) {
      add(std::string(part) + " " + Handle(id) + " does not open");
    } else if ((state == 1) != erased) {
      add(std::string(part) + " " + Handle(id) + (erased ? " is live, the view erased" : " is erased, the view live"));
    }
  }
  testing::AssertionResult result(AcDbObjectId view) const {
    if (count_ == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "view " << Handle(view) << " and its parts disagree:" << out_.str();
  }

 private:
  std::ostringstream out_;
  int count_ = 0;
};

}  // namespace detail

inline testing::AssertionResult ViewAndPartsAgree(AcDbObjectId viewId, Agreement allowed = {}) {
  using detail::Handle;
  detail::Findings findings;
  AcDbObjectIdArray cuts, images, marks;
  AcDbObjectId formwork, title, scale, element, mark;
  bool erased = false;
  {
    OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead, /*openErased=*/true);
    if (!view) return testing::AssertionFailure() << "view " << Handle(viewId) << " does not open";
    erased = view->isErased();
    view->barCutIds(cuts);
    view->imageIds(images);
    view->markIds(marks);
    view->formworkId(&formwork);
    title = view->titleTextId();
    scale = view->scaleTextId();
    mark = view->markId();
    view->readElementXData(nullptr, 0, &element);
  }

  for (int i = 0; i < cuts.length(); ++i) {
    const AcDbObjectId id = cuts[i];
    if (cuts.contains(id, i + 1)) findings.add("bar cut " + Handle(id) + " is listed twice");
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead, /*openErased=*/true);
    if (!cut) {
      findings.add("bar cut " + Handle(id) + " does not open as a bar cut");
      continue;
    }
    if (cut->cutViewId() != viewId) findings.add("bar cut " + Handle(id) + " names view " + Handle(cut->cutViewId()));
    if (cut->isErased() != erased) findings.expectState("bar cut", id, erased);
  }
  for (const AcDbObjectId& id : images) {
    OpenedObject<MoRcFormworkCut2d> image(id, AcDb::kForRead, /*openErased=*/true);
    if (!image) {
      findings.add("image " + Handle(id) + " does not open as a formwork-cut image");
      continue;
    }
    AcDbObjectId ofImage;
    image->cutViewId(ofImage);
    if (ofImage != viewId) findings.add("image " + Handle(id) + " names view " + Handle(ofImage));
    if (image->isErased() != erased) findings.expectState("image", id, erased);
  }
  for (const AcDbObjectId& id : marks) {
    OpenedObject<MoRcCutViewMark> listed(id, AcDb::kForRead, /*openErased=*/true);
    if (!listed) {
      findings.add("listed mark " + Handle(id) + " does not open as a mark");
      continue;
    }
    if (listed->hostViewId() != viewId) {
      findings.add("listed mark " + Handle(id) + " lies in view " + Handle(listed->hostViewId()));
    }
    if (listed->isErased() != erased) findings.expectState("listed mark", id, erased);
  }
  if (!mark.isNull()) {
    OpenedObject<MoRcCutViewMark> own(mark, AcDb::kForRead, /*openErased=*/true);
    if (!own) {
      findings.add("the view's mark " + Handle(mark) + " does not open as a mark");
    } else {
      if (own->cutViewId() != viewId) findings.add("the view's mark defines view " + Handle(own->cutViewId()));
      const AcDbObjectId host = own->hostViewId();
      const bool markErased = own->isErased();
      own.close();
      findings.expectState("the view's mark", mark, erased || allowed.ownMarkErased);
      // The view the mark lies in lists it (a view in whose drawing it lies, not plan).
      if (!host.isNull() && !markErased) {
        OpenedObject<MoRcCutView> hostView(host, AcDb::kForRead, /*openErased=*/true);
        AcDbObjectIdArray hosted;
        if (hostView) hostView->markIds(hosted);
        if (!hostView || !hosted.contains(mark)) {
          findings.add("the view's mark is not listed by its host view " + Handle(host));
        }
      }
    }
  }
  if (!allowed.labelsKept) {
    if (!title.isNull()) findings.expectState("title label", title, erased);
    if (!scale.isNull()) findings.expectState("scale label", scale, erased);
    if (!element.isNull()) findings.expectState("element-name label", element, erased);
  }
  if (!formwork.isNull()) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead, /*openErased=*/true);
    if (!opened) {
      findings.add("formwork " + Handle(formwork) + " does not open");
    } else {
      AcDbObjectIdArray views;
      opened->getCutViews(views);
      if (views.contains(viewId) == erased) {
        findings.add(erased ? "the formwork still lists the erased view" : "the formwork does not list the view");
      }
      int at = 0;
      if (views.find(viewId, at) && views.contains(viewId, at + 1)) findings.add("the formwork lists the view twice");
    }
  }
  return findings.result(viewId);
}

}  // namespace cut_view_test
