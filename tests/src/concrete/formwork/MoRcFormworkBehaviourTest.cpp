// MoRcFormwork in the drawing: its box from its cuts, the twelve edges it draws, its snaps, the
// cuts it carries along under MOVE and SCALE, hiding and showing with a locked layer, ERASE
// against other erasures, copies under COPY and MORCCOPYALL, the names of added cuts, the
// notices of its cuts and IsFormworkSelectionComplete.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <functional>
#include <set>
#include <utility>

#include "FormworkCutTestSupport.h"
#include "common/errors/MoFqException.h"
#include "concrete/formwork/FormworkNames.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/FQStringArray.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLayerTable.h"
#include "db/DbHostChecks.h"
#include "db/clone/AcDbIdMapping.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "ge/AcGeMatrix3d.h"
#include "support/CutViewNoticeProbe.h"

namespace {

using formwork_cut_test::FormworkCutDrawing;
using formwork_cut_test::Ids;

// A formwork whose current cut a test sets directly, without cutting.
class CuttingFormwork : public MoRcFormwork {
 public:
  using MoRcFormwork::MoRcFormwork;
  void setCurrentCut(AcDbObjectId cut) { currentCutId_ = cut; }
};

constexpr double kHalfPi = 1.5707963267948966;

// The points are compared with a tolerance because the rotation by kHalfPi leaves rounding errors,
// so exact equality would fail for turned cuts.
bool SamePoint(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-9; }

std::vector<std::wstring> NamesInList() {
  std::vector<std::wstring> names;
  EXPECT_EQ(GetFormworkNames(names), Acad::eOk);
  return names;
}

class FormworkBehaviour : public FormworkCutDrawing {
 public:
  // A formwork of that depth and name in model space.
  AcDbObjectId addDeepFormwork(double depth, const wchar_t* name = nullptr) {
    // Each formwork of this fixture is a CuttingFormwork, which lets the snap test open one as
    // that class and set its current cut.
    return appendToModelSpace(new CuttingFormwork(depth, name));
  }

  // An outlined cut (outline (0,0,0)-(100,0,0)-(100,50,0), world axes) added to the formwork,
  // then moved by `placement`.
  AcDbObjectId addCut(AcDbObjectId formwork, const wchar_t* name, bool hidden = false,
                      const AcGeMatrix3d& placement = AcGeMatrix3d::kIdentity) {
    const AcDbObjectId cut = addOutlinedCut(formwork, name);
    // The cut is moved and closed before it is added, so the formwork takes it over in its final
    // place. Moving it afterwards would also run the notices for a changed cut.
    if (!placement.isEqualTo(AcGeMatrix3d::kIdentity)) {
      OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
      EXPECT_EQ(opened->transformBy(placement), Acad::eOk);
    }
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    // Adding may rename the cut when another visible cut bears its name, so the name passed in is
    // not always the one it ends up with.
    EXPECT_EQ(opened->addCutById(cut, hidden), Acad::eOk);
    return cut;
  }

  std::array<AcGePoint3d, MoRcFormwork::kCornerCount> corners(AcDbObjectId formwork) {
    // The points start at the origin, so a formwork that does not open gives eight origins besides
    // the reported failure.
    std::array<AcGePoint3d, MoRcFormwork::kCornerCount> out{};
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    EXPECT_TRUE(opened);
    if (opened) opened->getCorners(out.data());
    return out;
  }

  static bool isErased(AcDbObjectId id) {
    // An erased object opens only with openErased; without it, this would return false for the
    // very objects it is asked about. An id that does not open at all also gives false.
    OpenedObject<AcDbObject> opened(id, AcDb::kForRead, /*openErased=*/true);
    return opened && opened->isErased();
  }

  static AcDb::Visibility visibilityOf(AcDbObjectId id) {
    OpenedObject<AcDbEntity> opened(id, AcDb::kForRead);
    // An id that does not open reads as kVisible, so only kInvisible proves that the entity was
    // really read.
    return opened ? opened->visibility() : AcDb::kVisible;
  }

  // The layer is made unlocked, whatever its name says, so that a test can still put a cut on it.
  // setLocked locks it afterwards.
  AcDbObjectId addLockedLayer() {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"Locked");
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, layer), Acad::eOk);
    // The table owns the record after add, but both stay open until closed by hand, since plain
    // pointers do not close them as OpenedObject does.
    layer->close();
    table->close();
    return id;
  }

  static void setLocked(AcDbObjectId layer, bool locked) {
    OpenedObject<AcDbLayerTableRecord> opened(layer, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setIsLocked(locked);
  }

  static bool isLocked(AcDbObjectId layer) {
    OpenedObject<AcDbLayerTableRecord> opened(layer, AcDb::kForRead);
    return opened && opened->isLocked();
  }
};

// The box in the first cut's system: x and y from the outlines, z from the cuts (and `depth`
// behind a single cut) or from the related entities.
TEST_F(FormworkBehaviour, BoxFromCutsDepthAndRelatedEntities) {
  AcGeMatrix3d behind;
  behind.setToTranslation(AcGeVector3d(0.0, 0.0, -300.0));
  // A quarter turn about the y axis takes x to -z and z to x. The outline point (100,50,0) lands
  // at (0,50,-100), and the point (0,0,-200) at the back lands at (-200,0,0).
  AcGeMatrix3d turned;
  turned.setToRotation(kHalfPi, AcGeVector3d::kYAxis);
  // Corner 0 and corner 6 are opposite ends of a diagonal and so fix the whole box. In the first
  // cut's system, corner 0 has the largest x and y on the cut plane, and corner 6 the smallest x
  // and y at the far end.
  struct Case {
    const char* what;
    std::function<AcDbObjectId(FormworkBehaviour&)> build;
    AcGePoint3d corner0;
    AcGePoint3d corner6;
  };
  const std::vector<Case> cases = {
      {"one cut reaches depth behind it",
       [](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         t.addCut(formwork, L"A");
         return formwork;
       },
       AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, -200)},
      {"two parallel cuts span both, depth plays no part",
       [behind](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         t.addCut(formwork, L"A");
         // The second cut lies 300 behind the first, so the back is at -300. The depth of 200 is
         // neither added to that nor used as a minimum.
         t.addCut(formwork, L"B", false, behind);
         return formwork;
       },
       AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, -300)},
      {"related entities instead of depth",
       [](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         t.addCut(formwork, L"A");
         // The line runs from z -500 to z -10. Its far end sets the back of the box, while the
         // front stays on the cut plane at 0 and does not move to -10. In x and y the box keeps
         // the outline's size.
         const AcDbObjectId line = t.appendToModelSpace(new AcDbLine(AcGePoint3d(20, 20, -500), AcGePoint3d(20, 20, -10)));
         OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
         opened->addRelatedId(line);
         return formwork;
       },
       AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, -500)},
      {"hidden cuts do not count",
       [behind](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         t.addCut(formwork, L"A");
         t.addCut(formwork, L"B", /*hidden=*/true, behind);
         return formwork;
       },
       AcGePoint3d(100, 50, 0), AcGePoint3d(0, 0, -200)},
      {"a turned cut: the box lies in its system",
       [turned](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         t.addCut(formwork, L"A", false, turned);
         return formwork;
       },
       AcGePoint3d(0, 50, -100), AcGePoint3d(-200, 0, 0)},
      {"no cuts: no box",
       [](FormworkBehaviour& t) { return t.addDeepFormwork(200.0); }, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin},
      // The box once drawn is not kept when the cuts no longer give one (a binary file carries the
      // corners, DXF does not: the formwork would draw otherwise after DXF).
      {"its cut erased after the box was drawn: no box",
       [](FormworkBehaviour& t) {
         const AcDbObjectId formwork = t.addDeepFormwork(200.0);
         const AcDbObjectId cut = t.addCut(formwork, L"A");
         // Asking for the corners here fills the box before the cut is erased. Without this step
         // the row would not show that an earlier box is dropped.
         EXPECT_TRUE(SamePoint(t.corners(formwork)[0], AcGePoint3d(100, 50, 0)));
         OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
         EXPECT_EQ(opened->erase(), Acad::eOk);
         return formwork;
       },
       AcGePoint3d::kOrigin, AcGePoint3d::kOrigin},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId formwork = c.build(*this);
    const auto box = corners(formwork);
    EXPECT_TRUE(SamePoint(box[0], c.corner0)) << box[0].x << " " << box[0].y << " " << box[0].z;
    EXPECT_TRUE(SamePoint(box[6], c.corner6)) << box[6].x << " " << box[6].y << " " << box[6].z;
    // Corner i + 4 lies behind corner i: the four edges between the faces are parallel.
    for (std::size_t i = 0; i < 4; ++i) {
      // Without a box all corners coincide and the difference is a zero vector, which has no
      // direction to compare. The second condition lets those rows pass.
      EXPECT_TRUE((box[i + 4] - box[i]).isParallelTo(box[4] - box[0]) || box[4] == box[0]);
    }
    AcDbExtents extents;
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    // A formwork without a box still reports eOk, with extents at the origin.
    ASSERT_EQ(opened->getGeomExtents(extents), Acad::eOk);
    // Corner 6 is not the minimum in each row, so the smaller value is taken axis by axis. The
    // turned cut has the corners (0,50,-100) and (-200,0,0), which give (-200,0,-100). This works
    // because its box still lies along the world axes.
    EXPECT_TRUE(SamePoint(extents.minPoint(), AcGePoint3d(std::min(c.corner0.x, c.corner6.x), std::min(c.corner0.y, c.corner6.y),
                                                     std::min(c.corner0.z, c.corner6.z))));
  }
}

TEST_F(FormworkBehaviour, DrawsTheTwelveEdgesOfTheBox) {
  const AcDbObjectId formwork = addDeepFormwork(200.0);
  addCut(formwork, L"A");
  const auto box = corners(formwork);
  cadhost::gi::RecordingDraw recording;
  {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    // A true result tells the display system that the drawing is complete and that viewportDraw is
    // not needed.
    EXPECT_TRUE(opened->worldDraw(recording.worldDraw()));
  }
  // Each edge is stored with its smaller corner first, so neither the direction nor the order of
  // drawing matters, and an edge drawn twice counts once.
  std::set<std::pair<int, int>> edges;
  auto cornerIndex = [&box](const AcGePoint3d& point) {
    for (int i = 0; i < MoRcFormwork::kCornerCount; ++i) {
      if (SamePoint(box[static_cast<std::size_t>(i)], point)) return i;
    }
    // A point that lies on no corner gives -1. The pair made with it is not among the expected
    // ones, so the comparison of the sets fails.
    return -1;
  };
  for (const auto& primitive : recording.primitives()) {
    ASSERT_EQ(primitive.kind, cadhost::gi::PrimitiveKind::kPolyline);
    // A polyline of n points gives n - 1 edges, so the test holds however the twelve edges are
    // divided among polylines.
    for (std::size_t i = 1; i < primitive.points.size(); ++i) {
      const int a = cornerIndex(primitive.points[i - 1]);
      const int b = cornerIndex(primitive.points[i]);
      edges.insert({std::min(a, b), std::max(a, b)});
    }
  }
  // Corners 0 to 3 form the ring of the front face and 4 to 7 that of the back. The last four
  // pairs join each corner i to corner i + 4.
  const std::set<std::pair<int, int>> expected = {{0, 1}, {1, 2}, {2, 3}, {0, 3}, {4, 5}, {5, 6},
                                                  {6, 7}, {4, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  EXPECT_EQ(edges, expected);
}

// End and mid snaps lie on the box; on the current cut they are projected onto its plane.
TEST_F(FormworkBehaviour, SnapsOnCornersAndEdgeMidpointsProjectedOntoTheCurrentCut) {
  const AcDbObjectId formwork = addDeepFormwork(200.0);
  const AcDbObjectId cut = addCut(formwork, L"A");
  // The points are not needed here; the call has the formwork work out its corners before the
  // snaps are asked for.
  corners(formwork);
  struct Case {
    AcDb::OsnapMode mode;
    bool onCurrentCut;
    Acad::ErrorStatus status;
    int count;
  };
  // A box has 8 corners and 12 edges. The counts stay the same with a current cut, although front
  // and back points then fall together, so the projected points are not merged. An unsupported
  // mode gives an error and no points.
  for (const Case& c : {Case{AcDb::kOsModeEnd, false, Acad::eOk, 8}, Case{AcDb::kOsModeMid, false, Acad::eOk, 12},
                        Case{AcDb::kOsModeEnd, true, Acad::eOk, 8}, Case{AcDb::kOsModeMid, true, Acad::eOk, 12},
                        Case{AcDb::kOsModeCen, false, Acad::eInvalidInput, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    {
      // The change is made in a scope of its own, so the formwork is closed again before it is
      // opened for reading.
      OpenedObject<CuttingFormwork> opened(formwork, AcDb::kForWrite);
      opened->setCurrentCut(c.onCurrentCut ? cut : AcDbObjectId());
    }
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    EXPECT_EQ(opened->getOsnapPoints(c.mode, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                     points, geomIds),
              c.status);
    ASSERT_EQ(points.length(), c.count);
    double lowest = 0.0;
    for (const AcGePoint3d& point : points) lowest = std::min(lowest, point.z);
    if (c.count > 0) {
      // The cut lies in the plane z = 0 and the back of the box at -200. Projection brings each
      // point to 0; without it, the back face supplies points at -200 in both modes.
      EXPECT_EQ(lowest, c.onCurrentCut ? 0.0 : -200.0);
    }
    if (c.mode == AcDb::kOsModeMid && !c.onCurrentCut) {
      // Corner 0 is (100,50,0), corner 1 is (100,0,0) and corner 4 is (100,50,-200), which gives
      // the midpoints (100,25,0) and (100,50,-100). The order of the points is checked here too.
      EXPECT_TRUE(SamePoint(points[0], AcGePoint3d(100, 25, 0))) << "corner 0 to corner 1";
      EXPECT_TRUE(SamePoint(points[1], AcGePoint3d(100, 50, -100))) << "corner 0 to corner 4";
    }
  }
}

// The cuts follow a transform of their formwork unless the command moves them itself: the
// selected ones, and under SCALE every visible one.
TEST_F(FormworkBehaviour, CutsFollowTheFormworkUnlessTheCommandMovesThem) {
  struct Case {
    const char* what;
    std::vector<std::wstring> script;
    bool selectCut;
    AcGePoint3d visible;
    AcGePoint3d hidden;
  };
  // The reference points start at the origin. In the second row, a cut moved both by the command
  // and by its formwork would end at (20,0,10). In the last row, scaling by 2 about (50,0,0) takes
  // x from 0 to 50 + 2 * (0 - 50) = -50. The visible cut stays put there because the formwork
  // leaves it to the command, and this script selects only the formwork.
  const std::vector<Case> cases = {
      {"MOVE of the formwork alone", {L"MOVE", L"#{0}", L"", L"0,0,0", L"10,0,5"}, false, {10, 0, 5}, {10, 0, 5}},
      {"MOVE of the formwork with its cuts",
       {L"MOVE", L"#{0}", L"#{1}", L"#{2}", L"", L"0,0,0", L"10,0,5"},
       true,
       {10, 0, 5},
       {10, 0, 5}},
      {"SCALE moves only the hidden cut", {L"SCALE", L"#{0}", L"", L"50,0,0", L"2"}, false, {0, 0, 0}, {-50, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId formwork = addDeepFormwork(200.0);
    const AcDbObjectId visible = addCut(formwork, L"A");
    const AcDbObjectId hidden = addCut(formwork, L"B", /*hidden=*/true);
    for (const std::wstring& line : c.script) {
      std::wstring text = line;
      const std::pair<const wchar_t*, AcDbObjectId> keys[] = {{L"{0}", formwork}, {L"{1}", visible}, {L"{2}", hidden}};
      for (const auto& [key, id] : keys) {
        // Each placeholder is replaced by the handle of its object, which leaves "#" and the
        // handle in the script line. The search starts from the front each time and still ends,
        // because a handle is made of hexadecimal digits and holds no brace.
        for (std::size_t at = text.find(key); at != std::wstring::npos; at = text.find(key)) {
          text.replace(at, std::wcslen(key), id.handle().text());
        }
      }
      cadhost::ed::input::pushScriptLine(text);
    }
    ASSERT_EQ(cadhost::ed::commands::runCommandLine().failed, 0);
    EXPECT_TRUE(SamePoint(referencePoint(visible), c.visible));
    EXPECT_TRUE(SamePoint(referencePoint(hidden), c.hidden));
    if (c.selectCut) {
      // The far corner was (0,0,-200); the move by (10,0,5) takes it to (10,0,-195).
      EXPECT_TRUE(SamePoint(corners(formwork)[6], AcGePoint3d(10, 0, -195))) << "the box follows its cut";
    }
  }
}

TEST_F(FormworkBehaviour, HidingAndShowingGiveEachCutItsOwnVisibilityBack) {
  const AcDbObjectId layer = addLockedLayer();
  const AcDbObjectId formwork = addDeepFormwork(200.0);
  const AcDbObjectId first = addCut(formwork, L"A");
  const AcDbObjectId second = addCut(formwork, L"B");
  {
    OpenedObject<MoRcFormworkCut> cut(first, AcDb::kForWrite);
    ASSERT_EQ(cut->setLayer(layer), Acad::eOk);
  }
  {
    OpenedObject<MoRcFormworkCut> cut(second, AcDb::kForWrite);
    cut->setVisibility(AcDb::kInvisible);
  }
  // Locked only now, because the cut had to be put on the layer first.
  setLocked(layer, true);
  // Hiding has to come first: it stores the visibility of each cut, and showing gives the stored
  // values back.
  for (const AcDb::Visibility visibility : {AcDb::kInvisible, AcDb::kVisible}) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    ASSERT_EQ(opened->setVisibility(visibility), Acad::eOk);
    if (visibility == AcDb::kInvisible) {
      // The stored values follow the order of the cuts: the first was visible, the second already
      // invisible on its own.
      EXPECT_EQ(opened->savedCutVisibility(), (std::vector<Adesk::Int32>{AcDb::kVisible, AcDb::kInvisible}));
    }
    // The checks below read the cuts and the layer after the formwork is closed, so they see the
    // final state.
    opened.close();
    EXPECT_EQ(visibilityOf(first), visibility) << "the cut on the locked layer follows too";
    // This holds in both rounds. Showing the formwork does not make each cut visible but returns
    // the second one to its own earlier state.
    EXPECT_EQ(visibilityOf(second), AcDb::kInvisible);
    EXPECT_TRUE(isLocked(layer)) << "the layer is locked again";
  }
}

// ERASE of a named formwork erases its cuts and cut views; another erasure, or a formwork
// without a name, leaves them.
TEST_F(FormworkBehaviour, EraseTakesCutsAndViewsOnlyUnderErase) {
  struct Case {
    const char* what;
    const wchar_t* name;
    bool underErase;
    bool takesThem;
  };
  // The second row keeps the name and changes the command; the third keeps ERASE and drops the
  // name. Each condition is thus shown to be necessary by itself.
  for (const Case& c : {Case{"ERASE", L"Wall", true, true}, Case{"another command", L"Slab", false, false},
                        Case{"no name", nullptr, true, false}}) {
    SCOPED_TRACE(c.what);
    const AcDbObjectId formwork = addDeepFormwork(200.0, c.name);
    const AcDbObjectId cut = addCut(formwork, L"A");
    const AcDbObjectId view = addCutView(formwork);
    if (c.underErase) {
      runScript({L"ERASE", L"#{0}", L""}, {formwork});
    } else {
      // The scope stands in for a running command of another name, while the erase is called
      // directly on the formwork.
      cadhost::ed::CommandScope scope(L"DELETE");
      OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
      ASSERT_EQ(opened->erase(), Acad::eOk);
    }
    EXPECT_TRUE(isErased(formwork));
    EXPECT_EQ(isErased(cut), c.takesThem);
    EXPECT_EQ(isErased(view), c.takesThem);
  }
}

// An UNDO of ERASE registers the name again; when it was taken meanwhile, MoRcException 15002
// ends the command at the host's command boundary and the drawing stays consistent.
TEST_F(FormworkBehaviour, UndoOfAnEraseWhoseNameWasTakenEndsTheCommand) {
  const AcDbObjectId formwork = addDeepFormwork(200.0, L"Wall");
  addCut(formwork, L"A");
  runScript({L"ERASE", L"#{0}", L""}, {formwork});
  ASSERT_TRUE(isErased(formwork));
  // The erase freed the name, so the list is empty until the undo registers it again.
  EXPECT_EQ(NamesInList(), std::vector<std::wstring>{});
  runScript({L"U"});
  EXPECT_FALSE(isErased(formwork));
  EXPECT_EQ(NamesInList(), std::vector<std::wstring>{L"Wall"});

  runScript({L"ERASE", L"#{0}", L""}, {formwork});
  // Registers the name without a formwork, so the undo below finds it taken when it unerases the
  // old one.
  ASSERT_TRUE(RegisterFormworkName(L"Wall"));
  // Earlier failures are dropped, so the count below belongs to this undo alone.
  cadhost::ed::commands::clearCommandFailures();
  EXPECT_EQ(runScript({L"U"}).failed, 1);
  ASSERT_EQ(cadhost::ed::commands::commandFailures().size(), 1u);
  // The exception passes through code that holds objects open. If one stayed open, later commands
  // could not open it for writing.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "the command closed what it left open";
}

TEST_F(FormworkBehaviour, CopyKeepsTheSelectedViewsAndMorcCopyAllEveryView) {
  for (const bool copyAll : {false, true}) {
    SCOPED_TRACE(copyAll ? "MORCCOPYALL" : "COPY");
    // The second round needs another name: "Wall" is still listed from the first, and the
    // constructor would refuse it.
    const AcDbObjectId formwork = addDeepFormwork(200.0, copyAll ? L"Slab" : L"Wall");
    const AcDbObjectId cut = addCut(formwork, L"A");
    const AcDbObjectId selectedView = addCutView(formwork);
    const AcDbObjectId otherView = addCutView(formwork);
    const AcDbObjectIdArray selection = Ids({formwork, cut});
    // The command's selection holds one view more than the objects being cloned. The copy finds
    // the views to keep through the command, not through the list given to deepCloneObjects.
    cadhost::ed::CommandScope scope(copyAll ? L"MORCCOPYALL" : L"COPY", Ids({formwork, cut, selectedView}));
    AcDbIdMapping map;
    ASSERT_EQ(db_->deepCloneObjects(selection, db_->modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(formwork, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    OpenedObject<MoRcFormwork> copy(pair.value(), AcDb::kForRead);
    ASSERT_TRUE(copy);
    EXPECT_STREQ(copy->name(), copyAll ? L"Slab1" : L"Wall1");
    AcDbObjectIdArray views;
    copy->getCutViews(views);
    // The copy refers to the original views by their own ids; they are not cloned. The cuts below,
    // in contrast, are translated to their clones.
    EXPECT_EQ(views, copyAll ? Ids({selectedView, otherView}) : Ids({selectedView}));
    AcDbObjectIdArray cuts;
    copy->getCutIds(cuts);
    ASSERT_EQ(cuts.length(), 1);
    EXPECT_NE(cuts[0], cut) << "the copy lists the copied cut";
  }
}

TEST_F(FormworkBehaviour, ACopyWhoseNameCannotBeRegisteredEndsTheCommand) {
  const AcDbObjectId formwork = addDeepFormwork(200.0, L"X");
  {
    // X1 to X9998 straight into the list (registering each compares it with all before it).
    OpenedObject<AcDbDictionary> dictionary(db_->namedObjectsDictionaryId(), AcDb::kForRead);
    AcDbObjectId listId;
    ASSERT_EQ(dictionary->getAt(kFormworkNamesKey, listId), Acad::eOk);
    OpenedObject<FQStringArray> list(listId, AcDb::kForWrite);
    // With X1 to X9998 taken, the search for a copy's name falls back to "X" itself. That name is
    // already listed, so registering it for the copy throws.
    for (int i = 1; i < kFormworkNameNumberLimit; ++i) list->add((L"X" + std::to_wstring(i)).c_str());
  }
  cadhost::ed::commands::clearCommandFailures();
  // The Enter that would end COPY's repetitions repeats the ended command instead.
  EXPECT_GE(runScript({L"COPY", L"#{0}", L"", L"0,0,0", L"0,200,0", L""}, {formwork}).failed, 1);
  ASSERT_EQ(cadhost::ed::commands::commandFailures().size(), 1u);
  EXPECT_EQ(cadhost::ed::commands::commandFailures()[0].command, L"COPY");
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0);
  OpenedObject<MoRcFormwork> source(formwork, AcDb::kForRead);
  // The failed copy must not cost the source its name, although both asked for the same one.
  EXPECT_STREQ(source->name(), L"X");
  AcDbObjectIdArray formworks;
  CollectModelSpaceFormworks(formworks, /*withNames=*/false);
  EXPECT_EQ(formworks, Ids({formwork})) << "no copy without a name stays in the drawing";
}

TEST_F(FormworkBehaviour, AddedCutsGetNamesNoOtherVisibleCutBears) {
  struct Case {
    std::vector<const wchar_t*> present;
    const wchar_t* added;
    const wchar_t* named;
  };
  // Names are compared without case, but the added cut keeps its own spelling: "Section" meets
  // "SECTION" and becomes "Section1". In the second row "section1" takes that number too, so 2
  // follows. An unused name is left as it is.
  for (const Case& c : {Case{{L"SECTION"}, L"Section", L"Section1"}, Case{{L"SECTION", L"section1"}, L"Section", L"Section2"},
                        Case{{L"Wall"}, L"Slab", L"Slab"}}) {
    SCOPED_TRACE(c.added);
    const AcDbObjectId formwork = addDeepFormwork(0.0);
    for (const wchar_t* name : c.present) addCut(formwork, name);
    const AcDbObjectId cut = addCut(formwork, c.added);
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
    EXPECT_STREQ(opened->name(), c.named);
  }
  // A visible cut added again as hidden is made invisible and listed once.
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  const AcDbObjectId cut = addCut(formwork, L"A");
  {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    // The cut stays in the visible list, so the count remains 1 and the hidden list stays empty.
    // Only its visibility changes, which the check after the scope reads from the cut itself.
    EXPECT_EQ(opened->addCutById(cut, /*hidden=*/true), Acad::eOk);
    EXPECT_EQ(opened->cutCount(), 1);
    EXPECT_TRUE(opened->hiddenCutIdList()->isEmpty());
    // The id of model space belongs to a block table record, not to a cut, and is refused.
    EXPECT_EQ(opened->addCutById(db_->modelSpaceId(), false), Acad::eInvalidInput);
  }
  EXPECT_EQ(visibilityOf(cut), AcDb::kInvisible);
}

// An erased cut leaves the visible list and the special cuts; an erased hidden cut stays
// listed as hidden, so that its unerase does not list it twice.
TEST_F(FormworkBehaviour, ErasedCutsLeaveAndComeBackOnce) {
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  const AcDbObjectId visible = addCut(formwork, L"A");
  const AcDbObjectId hidden = addCut(formwork, L"B", /*hidden=*/true);
  {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    // Makes the cut both the second special cut and the active one, so the erasure below has two
    // references to clear.
    EXPECT_TRUE(opened->activateCut2(visible, 2));
    // The refused call leaves the active cut as it was, as the next line shows.
    EXPECT_FALSE(opened->activateCut(hidden, 2)) << "only visible cuts are activated";
    EXPECT_EQ(opened->activeCutId(), visible);
  }
  for (const bool erasing : {true, false}) {
    for (const AcDbObjectId cut : {visible, hidden}) {
      // The second round opens cuts that are erased, which needs openErased.
      OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite, /*openErased=*/true);
      ASSERT_EQ(opened->erase(erasing), Acad::eOk);
    }
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    EXPECT_EQ(opened->cutCount(), erasing ? 0 : 1);
    EXPECT_EQ(opened->hiddenCutIdList()->length(), 1);
    // This holds after the unerase as well: the cut returns to the visible list but does not get
    // its special or active role back.
    EXPECT_TRUE(opened->specialCutId2().isNull());
    EXPECT_TRUE(opened->activeCutId().isNull());
  }
}

TEST_F(FormworkBehaviour, ClosingPointsEveryCutBackAtTheFormwork) {
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  const AcDbObjectId other = addDeepFormwork(0.0);
  // The cut is made for the other formwork, so the id read at the end can only come from the
  // formwork that took it over.
  const AcDbObjectId cut = addOutlinedCut(other, L"A");
  {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    // The formwork has to be closed, by the end of this scope, before the cut is asked for its
    // formwork.
    ASSERT_EQ(opened->addCutById(cut, false), Acad::eOk);
  }
  OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForRead);
  EXPECT_EQ(opened->getFormworkId(), formwork);
}

TEST_F(FormworkBehaviour, SelectionIsCompleteWithTheFormworkOrAllItsVisibleCuts) {
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  const AcDbObjectId first = addCut(formwork, L"A");
  const AcDbObjectId second = addCut(formwork, L"B");
  const AcDbObjectId hidden = addCut(formwork, L"C", /*hidden=*/true);
  const AcDbObjectId line = appendToModelSpace(new AcDbLine(AcGePoint3d::kOrigin, AcGePoint3d(1, 0, 0)));
  struct Case {
    AcDbObjectIdArray selection;
    bool complete;
  };
  // Two visible cuts complete the selection in either order, and an extra line does no harm. The
  // hidden cut is not needed and cannot replace the missing second one, so the third row is
  // incomplete.
  for (const Case& c : {Case{Ids({formwork}), true}, Case{Ids({line, second, first}), true},
                        Case{Ids({first, hidden}), false}, Case{Ids({line}), false}, Case{Ids({}), false}}) {
    // The function takes no arguments and reads the selection of the running command, which this
    // scope supplies.
    cadhost::ed::CommandScope scope(L"COPY", c.selection);
    EXPECT_EQ(IsFormworkSelectionComplete(), c.complete) << c.selection.length();
  }
}

// The cut views hear of a new cut (the formwork as sender, the context none and the cut) and
// of a changed one (the cut as sender, no context); erased views leave the list and come back.
TEST_F(FormworkBehaviour, CutViewsHearOfNewAndChangedCutsAndLeaveWhenErased) {
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  // The view is attached before the cut is added; otherwise it would not hear of the new cut.
  const AcDbObjectId view = addCutView(formwork);
  const AcDbObjectId cut = addCut(formwork, L"A");
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForWrite);
    // The cut's own changes while it was made reach the view too; one notice tells of it as new.
    const std::vector<concrete_test::CutViewNotice>& notices = concrete_test::CutViewNotices(opened->objectId());
    ASSERT_EQ(std::count_if(notices.begin(), notices.end(), [](const auto& n) { return n.withContext; }), 1);
    const concrete_test::CutViewNotice& added =
        *std::find_if(notices.begin(), notices.end(), [](const auto& n) { return n.withContext; });
    EXPECT_EQ(added.sender, formwork);
    EXPECT_TRUE(added.withContext);
    EXPECT_EQ(added.contextIds, (std::vector<AcDbObjectId>{AcDbObjectId(), cut}));
    // Cleared so that the checks after the move see only notices caused by it. The values of the
    // notice above have to be read before this point.
    concrete_test::ClearCutViewNotices(opened->objectId());
  }
  {
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    AcGeMatrix3d move;
    move.setToTranslation(AcGeVector3d(5, 0, 0));
    // The inner scope closes the cut after the move, before the view's notices are read.
    ASSERT_EQ(opened->transformBy(move), Acad::eOk);
  }
  {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    ASSERT_FALSE(concrete_test::CutViewNotices(opened->objectId()).empty());
    EXPECT_EQ(concrete_test::CutViewNotices(opened->objectId()).back().sender, cut);
    EXPECT_FALSE(concrete_test::CutViewNotices(opened->objectId()).back().withContext);
  }
  OpenedObject<MoRcCutView> sender(view, AcDb::kForRead);
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
  for (const bool erasing : {true, false}) {
    // The notice is sent by hand and the view itself is not erased, so the test shows only how the
    // formwork's list reacts: the view leaves it with true and returns with false.
    opened->erasedNotify(sender.get(), erasing);
    AcDbObjectIdArray views;
    opened->getCutViews(views);
    EXPECT_EQ(views.length(), erasing ? 0 : 1);
  }
}

// The placed bars of the visible cuts, each once, and only those that a visible cut owns.
TEST_F(FormworkBehaviour, PlacedBarsOfTheVisibleCuts) {
  const AcDbObjectId definition = addDefinition(1);
  const AcDbObjectId formwork = addDeepFormwork(0.0);
  const AcDbObjectId first = addCut(formwork, L"A");
  const AcDbObjectId second = addCut(formwork, L"B");
  const AcDbObjectId hidden = addCut(formwork, L"C", /*hidden=*/true);
  const AcDbObjectId own = addPlacedBar(definition, first);
  const AcDbObjectId inSecond = addPlacedBar(definition, second);
  const AcDbObjectId ofHidden = addPlacedBar(definition, hidden);
  {
    // A bar owned by the hidden cut, listed by a visible one as well, is not the formwork's.
    OpenedObject<MoRcFormworkCut> opened(second, AcDb::kForWrite);
    // The second cut now lists three bars. The one owned by the hidden cut is left out, and the
    // one owned by the first cut is reported once although two visible cuts list it.
    ASSERT_EQ(opened->appendBarReference(ofHidden), Acad::eOk);
    ASSERT_EQ(opened->appendBarReference(own), Acad::eOk);
  }
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
  AcDbObjectIdArray bars;
  // The array starts with a foreign id. The expected result does not hold it, so the call replaces
  // the content instead of adding to it.
  bars.append(definition);
  opened->getBarReferences(bars);
  EXPECT_EQ(bars, Ids({own, inSecond}));
}

TEST_F(FormworkBehaviour, ListingShowsNameAndConcreteClass) {
  const AcDbObjectId formwork = addDeepFormwork(0.0, L"Wall");
  {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    opened->setConcreteClass(L"C25/30");
  }
  // Text printed earlier is dropped, so the searches below can only find what this listing prints.
  cadhost::ed::clearPrintedText();
  OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
  opened->list();
  const std::wstring& printed = cadhost::ed::printedText();
  // Only the two lines are searched for, tabs and line breaks included, so other output of the
  // listing may change without breaking the test.
  EXPECT_NE(printed.find(L"\n\t\t\tName:\t\t\tWall"), std::wstring::npos);
  EXPECT_NE(printed.find(L"\n\t\t\tConcrete Class\tC25/30"), std::wstring::npos);
}

}  // namespace
