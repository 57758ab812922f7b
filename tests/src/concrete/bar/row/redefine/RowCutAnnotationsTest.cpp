// The annotations of a row's cuts (descriptions and bar-row dimensions) hear of the row's
// movement in the coordinates of their cut's view, and only when the row moved without its
// formwork.
#include <gtest/gtest.h>

#include <vector>

#include "common/base/LinkNotices.h"
#include "db/entities/AcDbLine.h"
#include "ge/AcGeMatrix3d.h"
#include "support/RecordingDescription.h"
#include "src/concrete/cuts/rowcut/editing/RowCutEditSupport.h"

namespace rowredefine_test {
namespace cut_annotations_test {

using row_cut_edit_test::RowScene;

// One modifiedNotify a recording annotation received.
struct Received {
  AcDbObjectId receiver;
  AcDbObjectId sender;
  int contextLength = -1;  // -1: no context
  AcGeMatrix3d matrix;     // the context's first element
};

std::vector<Received>& ReceivedNotices() {
  static std::vector<Received> received;
  return received;
}

// A description or bar-row dimension that records what it is sent, matrix included, before it
// takes the notice as its class does.
template <class Annotation>
class Recording : public Annotation {
 public:
  Acad::ErrorStatus modifiedNotify(AcDbObject* sender, AcDbVoidPtrArray* context) override {
    Received notice;
    notice.receiver = this->objectId();
    notice.sender = sender != nullptr ? sender->objectId() : AcDbObjectId::kNull;
    if (context != nullptr) {
      notice.contextLength = context->length();
      if (!context->isEmpty()) notice.matrix = *static_cast<const AcGeMatrix3d*>(context->at(0));
    }
    ReceivedNotices().push_back(notice);
    return Annotation::modifiedNotify(sender, context);
  }
};

class RowCutAnnotations : public row_cut_edit_test::RowCutEditTest {
 protected:
  void SetUp() override {
    RowCutEditTest::SetUp();
    ReceivedNotices().clear();
  }

  // A recording description whose leader ends on the cut and a recording bar-row dimension of
  // the cut, both registered with it.
  std::vector<AcDbObjectId> addRecordingAnnotations(AcDbObjectId cut) {
    const AcDbObjectId description =
        appendToModelSpace(rebar_test::NewLeaderDescription<Recording<rebar_test::RecordingDescription>>(cut));
    EXPECT_EQ(rebar_test::RegisterDescription(description), Acad::eOk);
    auto* dimension = new Recording<rebar_test::RecordingDimension>();
    AcDbObjectIdArray cuts;
    cuts.append(cut);
    dimension->setCutIds(cuts);
    const AcDbObjectId dimensionId = appendToModelSpace(dimension);
    {
      OpenedObject<MoShBarRowDimension> opened(dimensionId, AcDb::kForWrite);
      EXPECT_TRUE(opened);
      if (opened) opened->attachToCuts();
    }
    {
      OpenedObject<MoRcBarCut> registered(cut, AcDb::kForRead);
      EXPECT_TRUE(registered && registered->dimensionIds() != nullptr &&
                  registered->dimensionIds()->contains(dimensionId))
          << "registered";
    }
    return {description, dimensionId};
  }

  static void setViewPlacement(AcDbObjectId cut, const AcGeMatrix3d& placement) {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    BarCutTestAccess::viewMatrix(*opened) = placement;
  }

  // The notices with a context that the annotation received from `sender`.
  template <class Annotation>
  static int noticesWithContextFrom(AcDbObjectId annotation, AcDbObjectId sender) {
    OpenedObject<Annotation> opened(annotation, AcDb::kForRead);
    EXPECT_TRUE(opened);
    int count = 0;
    for (const LinkNotice& notice : rebar_test::RecordedNotices(*opened)) {
      if (notice.kind == LinkNotice::kModified && notice.sender == sender && notice.withContext) ++count;
    }
    return count;
  }
};

TEST_F(RowCutAnnotations, EachCutsAnnotationsHearTheMovementInTheirOwnView) {
  const RowScene scene = makeRowScene();
  const AcDbObjectId secondView = addViewAt(scene.formwork, 300.0);
  notifyViews(scene.row);
  const AcDbObjectId secondCut = rowCutIn(scene.row, secondView);
  ASSERT_FALSE(secondCut.isNull()) << "the second view made no cut of the row";
  ASSERT_NE(secondCut, scene.rowCut);

  struct View {
    AcDbObjectId cut;
    AcGeMatrix3d placement;
    AcGeVector3d expectedShift;  // the movement (10, 4, 0) seen in the view
  };
  const double quarterTurn = 1.5707963267948966;
  const View views[] = {
      {scene.rowCut,
       AcGeMatrix3d::translation(AcGeVector3d(3000, 1000, 0)) * AcGeMatrix3d::scaling(0.5, AcGePoint3d::kOrigin),
       AcGeVector3d(5, 2, 0)},
      {secondCut,
       AcGeMatrix3d::translation(AcGeVector3d(-800, 0, 0)) * AcGeMatrix3d::rotation(quarterTurn, AcGeVector3d::kZAxis),
       AcGeVector3d(-4, 10, 0)},
  };
  std::vector<std::vector<AcDbObjectId>> annotations;
  for (const View& view : views) {
    setViewPlacement(view.cut, view.placement);
    annotations.push_back(addRecordingAnnotations(view.cut));
  }

  {
    OpenedObject<MoRcBarRowReference> row(scene.row, AcDb::kForRead);
    ASSERT_TRUE(row);
    row->notifyCutAnnotationsOfMove(AcGeVector3d(10, 4, 0));
  }

  for (size_t v = 0; v < annotations.size(); ++v) {
    for (const AcDbObjectId& annotation : annotations[v]) {
      SCOPED_TRACE(v);
      std::vector<Received> received;
      for (const Received& notice : ReceivedNotices()) {
        if (notice.receiver == annotation) received.push_back(notice);
      }
      ASSERT_EQ(received.size(), 1u) << "one notice per annotation";
      EXPECT_EQ(received[0].sender, scene.row);
      EXPECT_EQ(received[0].contextLength, 1);
      EXPECT_TRUE(received[0].matrix.isEqualTo(AcGeMatrix3d::translation(views[v].expectedShift)));
    }
  }
  // The scene's own annotations of the first cut hear it too.
  EXPECT_EQ(noticesWithContextFrom<MoShBarDescription>(scene.description, scene.row), 1);
  EXPECT_EQ(noticesWithContextFrom<MoShBarRowDimension>(scene.dimension, scene.row), 1);
}

// Listed ids that do not open as what they should be (a line, an erased entity) are passed over:
// in the row's cut list and in the cut's annotation list alike.
TEST_F(RowCutAnnotations, IdsThatDoNotOpenArePassedOver) {
  const RowScene scene = makeRowScene();
  const std::vector<AcDbObjectId> recording = addRecordingAnnotations(scene.rowCut);
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)));
  const AcDbObjectId erased = appendToModelSpace(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(10, 5, 0)));
  {
    OpenedObject<AcDbEntity> opened(erased, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->erase(), Acad::eOk);
  }
  {
    OpenedObject<MoRcBarCut> cut(scene.rowCut, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    BarCutTestAccess::descriptionList(*cut)->insertAt(0, erased);
    BarCutTestAccess::descriptionList(*cut)->insertAt(0, line);
    OpenedObject<MoRcBarReference> row(scene.row, AcDb::kForWrite);
    ASSERT_TRUE(row);
    EXPECT_TRUE(row->addCutId(line));
  }
  {
    OpenedObject<MoRcBarRowReference> row(scene.row, AcDb::kForRead);
    ASSERT_TRUE(row);
    row->notifyCutAnnotationsOfMove(AcGeVector3d(10, 4, 0));
  }
  EXPECT_EQ(ReceivedNotices().size(), recording.size());
  EXPECT_EQ(noticesWithContextFrom<MoShBarDescription>(scene.description, scene.row), 1);
  EXPECT_EQ(noticesWithContextFrom<MoShBarRowDimension>(scene.dimension, scene.row), 1);
}

// MOVE with the row alone in the selection: the row tells its cuts' annotations; with the row's
// formwork selected too, the annotations follow the formwork and the row tells them nothing.
TEST_F(RowCutAnnotations, TheRowTellsItsAnnotationsOnlyWhenMovedWithoutItsFormwork) {
  struct Case {
    const char* name;
    bool withFormwork;
    int told;
  };
  const Case cases[] = {
      {"the row alone", false, 1},
      {"the row with its formwork", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RowScene scene = makeRowScene();
    if (c.withFormwork) {
      runScript({L"MOVE", L"#{0}", L"#{1}", L"", L"0,0", L"10,4"}, {scene.row, scene.formwork});
    } else {
      runScript({L"MOVE", L"#{0}", L"", L"0,0", L"10,4"}, {scene.row});
    }
    EXPECT_EQ(noticesWithContextFrom<MoShBarDescription>(scene.description, scene.row), c.told);
    EXPECT_EQ(noticesWithContextFrom<MoShBarRowDimension>(scene.dimension, scene.row), c.told);
  }
}

}  // namespace cut_annotations_test
}  // namespace rowredefine_test
