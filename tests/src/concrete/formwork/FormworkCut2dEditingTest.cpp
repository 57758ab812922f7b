// Editing a section through its image: grips and stretch points carried into the cut's outline
// (scaled back, turned into the section's axes, the first grip only, each image once per
// stretch), a drag copy moving its own curves, and the image's view moved, copied and told of
// the erase with it.
#include <memory>
#include <vector>

#include "FormworkCut2dTestSupport.h"
#include "common/state/ProcessState.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/geometry/MoShArc.h"
#include "db/AcDbBlockTable.h"
#include "db/DbHostChecks.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/entities/AcDbArc.h"
#include "display/DisplayList.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "support/CutViewNoticeProbe.h"

namespace formwork_cut2d_editing_test {
namespace {

using formwork_cut2d_test::FamilyLine;
using formwork_cut2d_test::FormworkCut2dDrawing;
using formwork_cut2d_test::Outline;

// A cut view that keeps the matrices it is transformed by. The host opens it as the cut view it
// is.
class TransformRecordingView : public MoRcCutView {
 public:
  std::vector<AcGeMatrix3d> transforms;

 protected:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& transform) override {
    transforms.push_back(transform);
    return MoRcCutView::subTransformBy(transform);
  }
};

class FormworkCut2dEditing : public FormworkCut2dDrawing {
 protected:
  // The image's grip (or stretch) points counted, as the host asks before it moves them.
  static void countPoints(AcDbObjectId image, bool stretch = false) {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
    AcDbExtents extents;
    opened->getGeomExtents(extents);
    AcGePoint3dArray points;
    AcDbIntArray modes, geomIds;
    if (stretch) {
      opened->getStretchPoints(points);
    } else {
      opened->getGripPoints(points, modes, geomIds);
    }
  }
  static AcDbIntArray Indices(std::initializer_list<int> list) {
    AcDbIntArray indices;
    for (const int index : list) indices.append(index);
    return indices;
  }
  static Acad::ErrorStatus moveGrips(AcDbObjectId image, std::initializer_list<int> indices,
                                     const AcGeVector3d& offset) {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForWrite);
    return opened->moveGripPointsAt(Indices(indices), offset);
  }
  static Acad::ErrorStatus stretch(AcDbObjectId image, std::initializer_list<int> indices,
                                   const AcGeVector3d& offset) {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForWrite);
    return opened->moveStretchPointsAt(Indices(indices), offset);
  }
  static std::pair<AcGePoint3d, AcGePoint3d> lineOf(AcDbObjectId cut, int index = 0) {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    const auto* line = MoShLine::cast(opened->entityAt(index));
    return {line->startPoint(), line->endPoint()};
  }
  // An image of the cut shown by a new view that lists it.
  AcDbObjectId addViewedImage(AcDbObjectId cut, AcDbObjectId& view) {
    view = appendToModelSpace(new TransformRecordingView());
    auto* image = new MoRcFormworkCut2d(cut, 1.0);
    image->setCutViewId(view);
    const AcDbObjectId id = appendToModelSpace(image);
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    AcDbObjectIdArray images;
    images.append(id);
    opened->setImageIds(images);
    return id;
  }
  static std::vector<AcGeMatrix3d> transformsOf(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    return static_cast<TransformRecordingView*>(opened.get())->transforms;
  }
  void run(std::vector<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
    cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  }
  static std::wstring pick(AcDbObjectId id) { return L"#" + std::wstring(id.handle().text()); }
  int viewsInModelSpace() const {
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    int count = 0;
    if (space && space->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbObjectId id;
        it->getEntityId(id);
        OpenedObject<MoRcCutView> view(id, AcDb::kForRead);
        if (view) ++count;
      }
      delete it;
    }
    return count;
  }
};

// The line (0,0)-(10,0) of the section; its grips are start (0), middle (1) and end (2).
TEST_F(FormworkCut2dEditing, AGripMovesTheOutlineByTheOffsetScaledBackIntoTheSection) {
  struct Case {
    const char* name;
    double scale;
    AcGeVector3d imageX, imageY;
    AcGeVector3d offset;
    AcGePoint3d end;
  };
  const Case cases[] = {
      {"scale 2, the section's axes", 2.0, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, {4, 0, 0}, {12, 0, 0}},
      {"scale 1, the section's axes", 1.0, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, {4, 0, 0}, {14, 0, 0}},
      {"scale 2, the image turned a quarter", 2.0, AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, {0, 4, 0},
       {12, 0, 0}},
      {"scale 0: the section is not touched", 0.0, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, {4, 0, 0},
       {10, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0})));
    const AcDbObjectId image = addImage(cut);
    {
      OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForWrite);
      opened->setPlacement(AcGePoint3d(50, 50, 0), c.imageX, c.imageY, AcGeVector3d::kZAxis);
      opened->setScale(c.scale);
    }
    countPoints(image);
    EXPECT_EQ(moveGrips(image, {2}, c.offset), Acad::eOk);
    EXPECT_EQ(lineOf(cut).second, c.end);
    EXPECT_EQ(lineOf(cut).first, AcGePoint3d(0, 0, 0));
  }
}

// Two grips on a resident image: the first acts; on a drag copy (no object id) both move its own
// curves and the section stays.
TEST_F(FormworkCut2dEditing, AResidentImageMovesItsFirstGripADragCopyAllOfItsOwn) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0})));
  const AcDbObjectId image = addImage(cut);
  countPoints(image);
  std::unique_ptr<MoRcFormworkCut2d> copy;
  {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
    copy.reset(MoRcFormworkCut2d::cast(opened->clone()));
  }
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->drawnCurveCount(), 1);
  EXPECT_EQ(copy->moveGripPointsAt(Indices({0, 2}), AcGeVector3d(0, 1, 0)), Acad::eOk);
  const auto* dragged = MoShLine::cast(copy->drawnCurveAt(0));
  EXPECT_EQ(dragged->startPoint(), AcGePoint3d(0, 1, 0));
  EXPECT_EQ(dragged->endPoint(), AcGePoint3d(10, 1, 0));
  EXPECT_EQ(lineOf(cut).first, AcGePoint3d(0, 0, 0));

  EXPECT_EQ(moveGrips(image, {0, 2}, AcGeVector3d(0, 1, 0)), Acad::eOk);
  EXPECT_EQ(lineOf(cut).first, AcGePoint3d(0, 1, 0));
  EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, 0, 0));
}

// A resident image reaches its cut once per stretch: again only after a drag copy of an image was
// stretched, or the process state was reset.
TEST_F(FormworkCut2dEditing, AResidentImageStretchesItsCutOnceUntilADragCopyIsStretched) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0})));
  const AcDbObjectId image = addImage(cut);
  countPoints(image, true);
  const AcGeVector3d offset(0, 1, 0);
  EXPECT_EQ(stretch(image, {1}, offset), Acad::eOk);
  EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, 1, 0));
  EXPECT_EQ(stretch(image, {1}, offset), Acad::eOk);
  EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, 1, 0));

  countPoints(image, true);
  std::unique_ptr<MoRcFormworkCut2d> copy;
  {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
    copy.reset(MoRcFormworkCut2d::cast(opened->clone()));
  }
  EXPECT_EQ(copy->moveStretchPointsAt(Indices({0}), offset), Acad::eOk);
  EXPECT_EQ(MoShLine::cast(copy->drawnCurveAt(0))->startPoint(), AcGePoint3d(0, 1, 0));
  EXPECT_EQ(stretch(image, {1}, offset), Acad::eOk);
  EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, 2, 0));

  ResetProcessState();
  EXPECT_EQ(stretch(image, {0}, offset), Acad::eOk);
  EXPECT_EQ(lineOf(cut).first, AcGePoint3d(0, 1, 0));
}

// Each STRETCH through the image reaches the cut once: the host stretches a drag copy before it
// commits, which makes the image ready for the next command.
TEST_F(FormworkCut2dEditing, TwoStretchCommandsInARowThroughOneImageBothReachTheCut) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0})));
  const AcDbObjectId image = addImage(cut);
  {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForWrite);
    opened->setPlacement(AcGePoint3d(100, 0, 0), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  }
  for (const double y : {1.0, 2.0}) {
    SCOPED_TRACE(y);
    cadhost::gi::regenerate(db_.get());  // the image shows the outline as it is now
    run({L"STRETCH", L"C", L"109,-1", L"111,3", L"", L"0,0", L"0,1"});
    EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, y, 0));
    EXPECT_EQ(lineOf(cut).first, AcGePoint3d(0, 0, 0));
  }
}

// Three stretch points of an arc in a row reach the arc in one move; otherwise each point is
// moved by itself. The line after the arc is stretched too.
TEST_F(FormworkCut2dEditing, AnArcWhoseThreeStretchPointsComeInARowIsStretchedInOneMove) {
  const AcDbArc platformArc(AcGePoint3d(0, 0, 0), 10.0, 0.0, 3.14159265358979);
  struct Case {
    const char* name;
    std::initializer_list<int> indices;
  };
  const Case cases[] = {{"all three", {0, 1, 2, 4}}, {"the start alone", {0, 4}}, {"two of three", {1, 2, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetProcessState();
    const AcDbObjectId cut =
        addCut(Outline(new MoShArc(platformArc), FamilyLine({-10, 0, 0}, {10, 0, 0})));
    const AcDbObjectId image = addImage(cut);
    countPoints(image, true);
    const AcGeVector3d offset(0, 2, 0);
    EXPECT_EQ(stretch(image, c.indices, offset), Acad::eOk);

    // What the arc's own stretch does: the three indices in one call, else one call per index.
    MoShArc expected(platformArc);
    AcDbIntArray arcIndices;
    for (const int index : c.indices) {
      if (index < 3) arcIndices.append(index);
    }
    if (arcIndices.length() == 3) {
      expected.moveStretchPointsAt(arcIndices, offset);
    } else {
      for (const int index : arcIndices) {
        AcDbIntArray one;
        one.append(index);
        expected.moveStretchPointsAt(one, offset);
      }
    }
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    const auto* arc = MoShArc::cast(opened->entityAt(0));
    EXPECT_EQ(arc->center(), expected.center());
    EXPECT_NEAR(arc->radius(), expected.radius(), 1e-9);
    EXPECT_EQ(MoShLine::cast(opened->entityAt(1))->endPoint(), AcGePoint3d(10, 2, 0));
  }
}

TEST_F(FormworkCut2dEditing, NothingIsStretchedWhileTheWholeFormworkIsSelected) {
  const AcDbObjectId cut = addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0})));
  const AcDbObjectId image = addImage(cut);
  AcDbObjectId formwork;
  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    opened->formworkId(&formwork);
  }
  countPoints(image, true);
  {
    AcDbObjectIdArray selection;
    selection.append(formwork);
    selection.append(image);
    const cadhost::ed::CommandScope scope(L"STRETCH", selection);
    EXPECT_EQ(stretch(image, {1}, AcGeVector3d(0, 1, 0)), Acad::eOk);
  }
  EXPECT_EQ(lineOf(cut).second, AcGePoint3d(10, 0, 0));
}

// MOVE of the image alone moves its view by the same matrix; with the view selected too, the image
// moves alone. A scaling changes the image's scale.
TEST_F(FormworkCut2dEditing, MovingAnImageAloneMovesItsView) {
  AcDbObjectId view;
  const AcDbObjectId image = addViewedImage(addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0}))), view);
  run({L"MOVE", pick(image), L"", L"0,0", L"5,2"});
  std::vector<AcGeMatrix3d> moves = transformsOf(view);
  ASSERT_EQ(moves.size(), 1u);
  AcGeMatrix3d expected;
  expected.setToTranslation(AcGeVector3d(5, 2, 0));
  EXPECT_TRUE(moves[0].isEqualTo(expected));

  run({L"MOVE", pick(image), pick(view), L"", L"0,0", L"5,2"});
  EXPECT_EQ(transformsOf(view).size(), 2u);  // the view's own move, not a second one from the image

  run({L"SCALE", pick(image), pick(view), L"", L"0,0", L"0.5"});
  OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
  EXPECT_NEAR(opened->scaleVector().length(), 0.5, 1e-12);
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  opened->getPlacement(origin, x, y, z);
  EXPECT_EQ(origin, AcGePoint3d(5, 2, 0));
}

// COPY of the image alone copies its view; the copy's first transform moves no view.
TEST_F(FormworkCut2dEditing, CopyingAnImageAloneCopiesItsView) {
  AcDbObjectId view;
  const AcDbObjectId image = addViewedImage(addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0}))), view);
  ASSERT_EQ(viewsInModelSpace(), 1);
  run({L"COPY", pick(image), L"", L"0,0", L"10,0", L""});
  EXPECT_EQ(viewsInModelSpace(), 2);
  EXPECT_TRUE(transformsOf(view).empty());

  run({L"COPY", pick(image), pick(view), L"", L"0,0", L"10,0", L""});
  EXPECT_EQ(viewsInModelSpace(), 3);
}

// Erasing an image tells its view; a fresh copy's erase does not.
TEST_F(FormworkCut2dEditing, ErasingAnImageTellsItsViewUnlessItIsAFreshCopy) {
  AcDbObjectId view;
  const AcDbObjectId image = addViewedImage(addCut(Outline(FamilyLine({0, 0, 0}, {10, 0, 0}))), view);
  const auto erasedNotices = [&] {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    int count = 0;
    for (const concrete_test::CutViewNotice& notice : concrete_test::CutViewNotices(opened->objectId())) {
      if (notice.kind == concrete_test::CutViewNotice::kErased) ++count;
    }
    return count;
  };
  run({L"ERASE", pick(image), L""});
  EXPECT_EQ(erasedNotices(), 1);
  run({L"OOPS"});
  EXPECT_EQ(erasedNotices(), 2);

  AcDbObjectId copyId;
  {
    OpenedObject<MoRcFormworkCut2d> opened(image, AcDb::kForRead);
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForWrite);
    AcDbIdMapping map;
    map.setDestDb(db_.get());
    AcDbObject* clone = nullptr;
    AcDbObjectIdArray withView;
    withView.append(view);
    const cadhost::ed::CommandScope scope(L"COPY", withView);
    ASSERT_EQ(opened->deepClone(space.get(), clone, map), Acad::eOk);
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(MoRcFormworkCut2d::cast(clone)->isJustCloned());
    copyId = clone->objectId();
    clone->close();
  }
  {
    OpenedObject<MoRcFormworkCut2d> copy(copyId, AcDb::kForWrite);
    EXPECT_EQ(copy->erase(), Acad::eOk);
  }
  EXPECT_EQ(erasedNotices(), 2);
}

}  // namespace
}  // namespace formwork_cut2d_editing_test
