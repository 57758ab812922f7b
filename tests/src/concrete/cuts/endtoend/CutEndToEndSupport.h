// What the end-to-end bar cut tests share: a drawing with real objects (a bar definition, a
// formwork, its cut with a coordinate system, a cut view with planes, view system and scale, a
// placed bar) in which cuts are made by the view or with the full constructor and then run
// through the real recompute, finish step and drawing. Drawing units equal definition units;
// the description application is loaded (it registers the description and dimension classes).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "display/RecordingDraw.h"
#include "src/concrete/cuts/drawing/DrawnList.h"
#include "src/concrete/cuts/links/CutLinksTestSupport.h"
#include "support/BarCutTestAccess.h"

namespace cut_end_to_end_test {

// How a cut view sees the formwork: its planes and view direction, the formwork cut's
// coordinate system (the model system) and where the view puts it (the view system, world
// axes, and the view's scale).
struct ViewSetup {
  AcGePlane cutPlane;
  AcGePlane depthPlane;
  AcGeVector3d direction;
  AcGePoint3d modelOrigin;
  AcGeVector3d modelX;
  AcGeVector3d modelY;
  AcGePoint3d viewOrigin;
  double scale;
};

// Looking down on the formwork (along Z): a bar lying at z = 0 lies in the view. The model
// system's origin (0, 0, -10) lands on the view origin (5000, 2000), then everything is halved about it.
inline ViewSetup LookingDown() {
  return {AcGePlane(AcGePoint3d(0, 0, -10), AcGeVector3d::kZAxis),
          AcGePlane(AcGePoint3d(0, 0, 10), AcGeVector3d::kZAxis),
          AcGeVector3d::kZAxis,
          AcGePoint3d(0, 0, -10),
          AcGeVector3d::kXAxis,
          AcGeVector3d::kYAxis,
          AcGePoint3d(5000, 2000, 0),
          0.5};
}

// Looking along Y: a bar in the XY plane is seen edge-on as a line; the model system's X is the
// view's X and its Z the view's Y; its origin (0, -10, 0) lands on (5000, 2000), halved about it.
inline ViewSetup LookingAlongY() {
  return {AcGePlane(AcGePoint3d(0, -10, 0), AcGeVector3d::kYAxis),
          AcGePlane(AcGePoint3d(0, 10, 0), AcGeVector3d::kYAxis),
          AcGeVector3d::kYAxis,
          AcGePoint3d(0, -10, 0),
          AcGeVector3d::kXAxis,
          AcGeVector3d::kZAxis,
          AcGePoint3d(5000, 2000, 0),
          0.5};
}

// A definition through the points (diameter 10, plain ends, no bend radii) under the position
// number, plain or spatial; the vertices listed in `arcStarts` start an arc through the next
// two. Not filed.
inline MoRcBarDefinition* NewShape(int number, const std::vector<AcGePoint3d>& points,
                                   const std::vector<int>& arcStarts = {}, bool spatial = false) {
  MoRcBarVertexArray vertices;
  for (const AcGePoint3d& point : points) {
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, Adesk::kFalse, Adesk::kFalse, 0.0, 0.0));
  }
  for (const int index : arcStarts) vertices.at(index)->arcStart = Adesk::kTrue;
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  if (spatial) {
    return new MoRcBarDefinitionSpatial(&vertices, AcGeMatrix3d::kIdentity, AcGeVector3d(), AcGeVector3d(), &plainEnd,
                                        &plainEnd, 0.0, 0.0, 10.0, L"10 505,S220", 0.001, 5.0, 5.0, key.c_str(), 0,
                                        AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
  }
  return new concrete_test::TestBarDefinition(&vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin,
                                              AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd, 0.0, 0.0, 10.0,
                                              L"10 505,S220", 0.001, 5.0, 5.0, key.c_str(), 0, AcDbObjectId(), -1,
                                              Adesk::kTrue, -1, 0, L"L;1", 4.0, 7.0);
}

// The objects of one drawing.
struct Drawing {
  AcDbObjectId definition;
  AcDbObjectId formwork;
  AcDbObjectId formworkCut;
  AcDbObjectId view;
  AcDbObjectId bar;
};

class CutEndToEnd : public cut_links_test::CutLinksTest {
 protected:
  // A formwork with a cut whose coordinate system is the setup's model system, and a cut
  // view of it with the setup's planes, view system and scale.
  Drawing makeDrawing(const ViewSetup& setup) {
    Drawing drawing;
    drawing.formwork = addFormwork();
    drawing.formworkCut = addFormworkCut(drawing.formwork);
    {
      OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
      EXPECT_TRUE(cut);
      if (cut) {
        cut->setCoordinateSystem(setup.modelOrigin, setup.modelX, setup.modelY,
                                 setup.modelX.crossProduct(setup.modelY));
      }
    }
    drawing.view = addCutView(drawing.formwork);
    OpenedObject<MoRcCutView> view(drawing.view, AcDb::kForWrite);
    EXPECT_TRUE(view);
    if (view) {
      // The direction reaches from the cut plane to the depth plane.
      const double depth = setup.depthPlane.pointOnPlane().distanceTo(setup.cutPlane.pointOnPlane());
      view->storeCutPlane(setup.cutPlane, setup.direction.normal() * depth);
      view->setViewSystem(setup.viewOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
      view->setScale(setup.scale);
      // Oblique cuts drawn too (the bar drawing settings' default filter leaves them out).
      view->setDrawFilterFlag(false);
    }
    return drawing;
  }

  // A placed bar of the definition (shown in new cuts) in the drawing's formwork cut, moved
  // to `at` without telling anybody.
  AcDbObjectId placeBar(Drawing& drawing, AcDbObjectId definition, const AcGePoint3d& at) {
    drawing.definition = definition;
    withDefinition(definition, [](MoRcBarDefinition& d) { return d.setFlagByte(1); });
    drawing.bar = addPlacedBar(definition, drawing.formworkCut);
    moveBarTo(drawing.bar, at);
    return drawing.bar;
  }

  // The bar tells the cut views of its formwork about itself; the cut the view made (or
  // followed) for it, null when there is none.
  static AcDbObjectId cutMadeByView(const Drawing& drawing) {
    {
      OpenedObject<MoRcBarReference> bar(drawing.bar, AcDb::kForWrite);
      EXPECT_TRUE(bar);
      if (bar) bar->notifyCutViews(AcDbObjectId::kNull);
    }
    const AcDbObjectIdArray cuts = cutsOfView(drawing.view);
    return cuts.isEmpty() ? AcDbObjectId::kNull : cuts[0];
  }

  // Recomputes the cut as a regeneration does (recompute, finish step, drawing) and answers
  // what it drew: the recorded points with their kinds.
  static std::vector<cutdraw_test::DrawnPoint> drawnPointsOf(AcDbObjectId cutId) {
    OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
    EXPECT_TRUE(cut);
    if (!cut) return {};
    cadhost::gi::RecordingDraw recording;
    EXPECT_TRUE(cut->worldDraw(recording.worldDraw()));
    return cutdraw_test::DrawnPoints(*cut);
  }
};

}  // namespace cut_end_to_end_test
