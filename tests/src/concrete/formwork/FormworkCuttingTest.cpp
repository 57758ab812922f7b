// Cutting a formwork across a template cut: the sections through the box, along the template's
// outline and between the user's points, the retry through the box's middle, the axes and
// types of new cuts, their names, the current cut that remakeCut replaces, lines across it,
// the lists a new cut joins, and UNDO of a cut.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FormworkCutTestSupport.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbLine.h"
#include "rx/AcEdCommandStack.h"
#include "support/ProcessTempFolder.h"
#include "win/ResourceLibraryFormat.h"
#include "win/WinHost.h"

namespace formwork_cutting_test {

using formwork_cut_test::FormworkCutDrawing;

constexpr const wchar_t* kConcreteLibrary = L"MoRcConcrete.fqr";
const double kRootHalf = std::sqrt(0.5);

bool Near(const AcGePoint3d& a, const AcGePoint3d& b) { return a.distanceTo(b) < 1e-7; }
bool Near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-9; }

std::string Text(const AcGePoint3d& p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}

// What a new cut holds.
struct CutState {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  Adesk::Int32 type = -1;
  std::wstring name;
  double depth = 0.0;
  AcDbExtents extents;
  int entities = 0;
  AcDb::Visibility visibility = AcDb::kVisible;
  AcDbObjectId formwork;
};

// What a cutting call answered.
struct Cutting {
  Acad::ErrorStatus status = Acad::eOk;
  AcDbObjectId cut;
  AcGePoint3d p1, p2;
};

// A formwork and the template cut it is cut across.
struct Scene {
  AcDbObjectId formwork;
  AcDbObjectId templateCut;
};

class FormworkCutting : public FormworkCutDrawing {
 public:
  // A plan template (type 0, world axes at the origin) whose outline is the rectangle
  // 0..100 x 0..50 of four lines; a related line makes the box x -100..200, y -50..100,
  // z -200..0.
  Scene planScene() {
    Scene scene;
    scene.formwork = appendToModelSpace(new MoRcFormwork(0.0));
    scene.templateCut = addTemplate(scene.formwork, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, 0,
                                    {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 50, 0),
                                     AcGePoint3d(0, 50, 0)});
    const AcDbObjectId related =
        appendToModelSpace(new AcDbLine(AcGePoint3d(-100, -50, -200), AcGePoint3d(200, 100, 0)));
    {
      OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
      formwork->addRelatedId(related);
    }
    refreshBox(scene.formwork);
    return scene;
  }

  // An elevation template of type 1 (X the world X, Y the world Z, Z the negative world Y)
  // whose outline is the rectangle x 0..100, z 0..50 in the plane y = 0; the formwork's depth
  // 300 makes the box x 0..100, y 0..300, z 0..50.
  Scene elevationScene() {
    Scene scene;
    scene.formwork = appendToModelSpace(new MoRcFormwork(300.0));
    scene.templateCut = addTemplate(scene.formwork, AcGeVector3d::kXAxis, AcGeVector3d::kZAxis, -AcGeVector3d::kYAxis,
                                    1,
                                    {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0), AcGePoint3d(100, 0, 50),
                                     AcGePoint3d(0, 0, 50)});
    refreshBox(scene.formwork);
    return scene;
  }

  // A visible cut of the formwork with the system (origin, x, y, z), the type and a closed
  // outline of lines through the corners.
  AcDbObjectId addTemplate(AcDbObjectId formwork, const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z,
                           Adesk::Int32 type, const std::vector<AcGePoint3d>& corners) {
    auto* cut = new MoRcFormworkCut(L"Wall1", type);
    cut->setCoordinateSystem(AcGePoint3d::kOrigin, x, y, z);
    const AcDbObjectId id = appendToModelSpace(cut);
    AcDbObjectIdArray lines;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      lines.append(appendToModelSpace(new AcDbLine(corners[i], corners[(i + 1) % corners.size()])));
    }
    {
      OpenedObject<MoRcFormworkCut> opened(id, AcDb::kForWrite);
      EXPECT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
    }
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForWrite);
    EXPECT_EQ(opened->addCutById(id, /*hidden=*/false), Acad::eOk);
    return id;
  }

  // The stored corners follow the cuts and related entities.
  static void refreshBox(AcDbObjectId formwork) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    AcGePoint3d corners[MoRcFormwork::kCornerCount];
    opened->getCorners(corners);
  }

  static Cutting cutAtView(const Scene& scene, const AcGePoint3d& p1, const AcGePoint3d& p2, bool wholeSection = true,
                           bool throughBox = true, bool hidden = false) {
    Cutting cutting;
    cutting.p1 = p1;
    cutting.p2 = p2;
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
    cutting.status = formwork->makeCutAtView(cutting.p1, cutting.p2, cutting.cut, scene.templateCut, wholeSection,
                                             throughBox, hidden);
    return cutting;
  }

  static Cutting remake(const Scene& scene, const AcGePoint3d& p1, const AcGePoint3d& p2) {
    Cutting cutting;
    cutting.p1 = p1;
    cutting.p2 = p2;
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
    cutting.status = formwork->remakeCut(scene.templateCut, cutting.p1, cutting.p2);
    cutting.cut = formwork->currentCutId();
    return cutting;
  }

  static CutState stateOf(AcDbObjectId id) {
    CutState state;
    OpenedObject<MoRcFormworkCut> cut(id, AcDb::kForRead);
    EXPECT_TRUE(cut) << "the new cut does not open: " << cut.status();
    if (!cut) return state;
    cut->getCoordinateSystem(state.origin, state.x, state.y, state.z);
    state.type = cut->type();
    state.name = cut->name() != nullptr ? cut->name() : L"";
    state.depth = cut->depth();
    cut->getGeomExtents(state.extents);
    state.entities = cut->entityCount();
    state.visibility = cut->visibility();
    state.formwork = cut->getFormworkId();
    return state;
  }

  static std::vector<AcDbObjectId> modelSpace(AcDbDatabase* database) {
    std::vector<AcDbObjectId> ids;
    OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* iterator = nullptr;
    EXPECT_EQ(space->newIterator(iterator), Acad::eOk);
    const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      ids.push_back(id);
    }
    return ids;
  }

  static std::vector<AcDbObjectId> listed(const AcDbObjectIdArray* list) {
    return list != nullptr ? std::vector<AcDbObjectId>(list->begin(), list->end()) : std::vector<AcDbObjectId>();
  }

  void TearDown() override {
    cadhost::win::unhideModule(kConcreteLibrary);
    FormworkCutDrawing::TearDown();
  }
};

// A line inside the template outline gives the whole section with wholeSection and throughBox;
// without throughBox the section ends at the outline; without wholeSection at the user's points.
TEST_F(FormworkCutting, SectionsThroughTheBoxAlongTheOutlineAndBetweenTheUsersPoints) {
  struct Case {
    const char* what;
    bool wholeSection;
    bool throughBox;
    AcGePoint3d origin, low, high, end1, end2;
  };
  const Case cases[] = {
      {"whole section through the box", true, true, {-100, 20, -200}, {-100, 20, -200}, {200, 20, 0}, {-100, 20, 0},
       {200, 20, 0}},
      {"the template outline only", true, false, {0, 20, -200}, {0, 20, -200}, {100, 20, 0}, {0, 20, 0}, {100, 20, 0}},
      {"the user's two points", false, true, {20, 20, -200}, {20, 20, -200}, {60, 20, 0}, {-100, 20, 0},
       {200, 20, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scene scene = planScene();
    const Cutting cutting =
        cutAtView(scene, AcGePoint3d(20, 20, 5), AcGePoint3d(60, 20, 5), c.wholeSection, c.throughBox);
    ASSERT_EQ(cutting.status, Acad::eOk);
    EXPECT_TRUE(Near(cutting.p1, c.end1)) << Text(cutting.p1);
    EXPECT_TRUE(Near(cutting.p2, c.end2)) << Text(cutting.p2);
    const CutState state = stateOf(cutting.cut);
    EXPECT_TRUE(Near(state.origin, c.origin)) << Text(state.origin);
    EXPECT_TRUE(Near(state.extents.minPoint(), c.low)) << Text(state.extents.minPoint());
    EXPECT_TRUE(Near(state.extents.maxPoint(), c.high)) << Text(state.extents.maxPoint());
    EXPECT_EQ(state.entities, 1) << "the outline, one closed polyline";
    EXPECT_EQ(state.formwork, scene.formwork);
    EXPECT_EQ(state.depth, UnitsAndInputs().unitFactor());
  }
}

// A line that meets neither the template nor the box is moved through the box's middle
// (50, 25): the offset (-500, -475, 0) is largest along x, so the cut made there is moved back
// by 500 along x alone and keeps y 25.
TEST_F(FormworkCutting, AMissIsRetriedThroughTheMiddleAndMovedBackAlongOneAxis) {
  const Scene scene = planScene();
  const Cutting cutting = cutAtView(scene, AcGePoint3d(500, 500, 0), AcGePoint3d(600, 500, 0));
  ASSERT_EQ(cutting.status, Acad::eOk);
  EXPECT_TRUE(Near(cutting.p1, AcGePoint3d(-100, 25, 0))) << Text(cutting.p1);
  EXPECT_TRUE(Near(cutting.p2, AcGePoint3d(200, 25, 0))) << Text(cutting.p2);
  const CutState state = stateOf(cutting.cut);
  EXPECT_TRUE(Near(state.origin, AcGePoint3d(400, 25, -200))) << Text(state.origin);
  EXPECT_TRUE(Near(state.extents.minPoint(), AcGePoint3d(400, 25, -200))) << Text(state.extents.minPoint());
  EXPECT_TRUE(Near(state.extents.maxPoint(), AcGePoint3d(700, 25, 0))) << Text(state.extents.maxPoint());
}

// The new cut's axes follow the template's type and the line; its type follows the axes.
TEST_F(FormworkCutting, AxesFromTheTemplatesTypeAndTypeFromTheAxes) {
  struct Case {
    const char* what;
    bool elevation;
    AcGePoint3d p1, p2;
    AcGeVector3d x, y, z, outlineDirection;
    Adesk::Int32 type;
    AcGePoint3d origin;
  };
  const Case cases[] = {
      {"plan, along x", false, {20, 20, 5}, {60, 20, 5}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}, {0, 0, 1}, 1,
       {-100, 20, -200}},
      {"plan, along y", false, {20, 10, 0}, {20, 40, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}, 2,
       {20, -50, -200}},
      {"plan, diagonal", false, {10, 10, 0}, {40, 40, 0}, {kRootHalf, kRootHalf, 0}, {0, 0, 1},
       {kRootHalf, -kRootHalf, 0}, {0, 0, 1}, 3, {-50, -50, -200}},
      {"type 1, across", true, {10, 0, 20}, {60, 0, 20}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 0}, 0, {0, 0, 20}},
      {"type 1, along its y", true, {20, 0, 10}, {20, 0, 40}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 2,
       {20, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scene scene = c.elevation ? elevationScene() : planScene();
    const Cutting cutting = cutAtView(scene, c.p1, c.p2);
    ASSERT_EQ(cutting.status, Acad::eOk);
    const CutState state = stateOf(cutting.cut);
    EXPECT_TRUE(Near(state.x, c.x)) << Text(AcGePoint3d::kOrigin + state.x);
    EXPECT_TRUE(Near(state.y, c.y)) << Text(AcGePoint3d::kOrigin + state.y);
    EXPECT_TRUE(Near(state.z, c.z)) << Text(AcGePoint3d::kOrigin + state.z);
    EXPECT_EQ(state.type, c.type);
    EXPECT_TRUE(Near(state.origin, c.origin)) << Text(state.origin);
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    EXPECT_TRUE(Near(formwork->outlineDirection(), c.outlineDirection));
  }
}

// Each failure answers 3 and makes no cut.
TEST_F(FormworkCutting, FailuresAnswerInvalidInputAndMakeNoCut) {
  struct Case {
    const char* what;
    std::function<Acad::ErrorStatus(const Scene&)> cut;
  };
  const Case cases[] = {
      {"points that coincide in the template's plane",
       [](const Scene& scene) {
         return cutAtView(scene, AcGePoint3d(20, 20, 5), AcGePoint3d(20, 20, -30)).status;
       }},
      {"a template that is no formwork cut",
       [](const Scene& scene) {
         Cutting cutting;
         OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
         AcGePoint3d p1(20, 20, 0), p2(60, 20, 0);
         return formwork->makeCutAtView(p1, p2, cutting.cut, scene.formwork, true, true, false);
       }},
      {"no template and no active cut",
       [](const Scene& scene) {
         Cutting cutting;
         OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
         AcGePoint3d p1(20, 20, 0), p2(60, 20, 0);
         return formwork->makeCutAtView(p1, p2, cutting.cut, AcDbObjectId::kNull, true, true, false);
       }},
      {"a second retry",
       [](const Scene& scene) {
         OpenedObject<MoRcFormworkCut> templateCut(scene.templateCut, AcDb::kForRead);
         OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
         AcGePoint3d p1(20, 20, 0), p2(60, 20, 0);
         AcDbObjectId made;
         return formwork->makeCut(templateCut.get(), p1, p2, made, true, true, false, /*attempt=*/2);
       }},
      {"a template of a type without axes",
       [](const Scene& scene) {
         {
           OpenedObject<MoRcFormworkCut> templateCut(scene.templateCut, AcDb::kForWrite);
           templateCut->setType(7);
         }
         return cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0)).status;
       }},
      {"remakeCutAt past the visible cuts",
       [](const Scene& scene) {
         OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
         AcGePoint3d p1(20, 20, 0), p2(60, 20, 0);
         return formwork->remakeCutAt(1, p1, p2);
       }},
      {"remakeCut of a template that is no formwork cut",
       [](const Scene& scene) {
         OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
         AcGePoint3d p1(20, 20, 0), p2(60, 20, 0);
         return formwork->remakeCut(scene.formwork, p1, p2);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scene scene = planScene();
    const std::size_t before = modelSpace(db_.get()).size();
    EXPECT_EQ(c.cut(scene), Acad::eInvalidInput);
    EXPECT_EQ(modelSpace(db_.get()).size(), before);
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    EXPECT_EQ(formwork->cutCount(), 1);
    EXPECT_TRUE(formwork->currentCutId().isNull());
  }
}

// A cut that cannot be appended to model space (held open for write elsewhere) is deleted and
// the append's status answered.
TEST_F(FormworkCutting, ACutThatCannotBeAppendedAnswersTheAppendsStatus) {
  const Scene scene = planScene();
  const std::vector<AcDbObjectId> before = modelSpace(db_.get());
  Cutting cutting;
  {
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForWrite);
    ASSERT_TRUE(space);
    cutting = cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0));
  }
  EXPECT_NE(cutting.status, Acad::eOk);
  EXPECT_NE(cutting.status, Acad::eInvalidInput);
  EXPECT_EQ(modelSpace(db_.get()), before);
  OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
  EXPECT_EQ(formwork->cutCount(), 1);
}

// The name is message 5020 of MoRcConcrete.fqr, "MORCTMPCUT" without the library; a hidden cut
// keeps "MORCTMPCUT".
TEST_F(FormworkCutting, NameFromMessage5020OrTheTemporaryName) {
  struct Case {
    const char* what;
    bool libraryHidden;
    bool hiddenCut;
    const wchar_t* name;
  };
  const Case cases[] = {
      {"visible cut", false, false, L"Řez"},
      {"library missing", true, false, L"MORCTMPCUT"},
      {"hidden cut", false, true, L"MORCTMPCUT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scene scene = planScene();
    if (c.libraryHidden) cadhost::win::hideModule(kConcreteLibrary);
    const Cutting cutting = cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0), true, true, c.hiddenCut);
    cadhost::win::unhideModule(kConcreteLibrary);
    ASSERT_EQ(cutting.status, Acad::eOk);
    EXPECT_EQ(stateOf(cutting.cut).name, c.name);
  }
}

// A message longer than the name buffer is cut to 49 characters and its terminator.
TEST_F(FormworkCutting, ALongMessage5020IsCutToTheNameBuffer) {
  const int referencesBefore = cadhost::win::moduleRefCount(kConcreteLibrary);
  const std::filesystem::path folder = rebar_test::processTempFolder("formwork_cut_name");
  std::filesystem::create_directories(folder);
  const std::wstring longName(80, L'Ř');
  {
    const std::vector<std::uint8_t> bytes = cadhost::win::encodeResourceLibrary({{5020, longName}});
    std::ofstream out(folder / "MoRcConcrete.fqr", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  const Scene scene = planScene();
  cadhost::win::setApplicationFolder(folder);
  const Cutting cutting = cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0));
  cadhost::win::setApplicationFolder({});
  std::filesystem::remove_all(folder);
  ASSERT_EQ(cutting.status, Acad::eOk);
  EXPECT_EQ(stateOf(cutting.cut).name, longName.substr(0, 49));
  EXPECT_EQ(cadhost::win::moduleRefCount(kConcreteLibrary), referencesBefore) << "the library is released";
}

// remakeCut erases the previous current cut; the current cut joins no list of the formwork.
TEST_F(FormworkCutting, RemakeCutErasesThePreviousCurrentCut) {
  const Scene scene = planScene();
  const Cutting first = remake(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0));
  ASSERT_EQ(first.status, Acad::eOk);
  EXPECT_EQ(stateOf(first.cut).name, L"Řez");
  Cutting second;
  second.p1 = AcGePoint3d(20, 10, 0);
  second.p2 = AcGePoint3d(60, 10, 0);
  {
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
    second.status = formwork->remakeCutAt(0, second.p1, second.p2);
    second.cut = formwork->currentCutId();
  }
  ASSERT_EQ(second.status, Acad::eOk);
  EXPECT_NE(second.cut, first.cut);
  EXPECT_TRUE(first.cut.isErased());
  EXPECT_FALSE(second.cut.isErased());
  OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
  EXPECT_EQ(listed(formwork->cutIdList()), std::vector<AcDbObjectId>{scene.templateCut});
  EXPECT_EQ(listed(formwork->hiddenCutIdList()), std::vector<AcDbObjectId>{});
  MoRcFormworkCut* current = formwork->openCurrentCut();
  ASSERT_NE(current, nullptr);
  EXPECT_EQ(current->objectId(), second.cut);
  current->close();
}

// makeOutlineAt adds a line across the current cut in the direction the cutting left (the
// template's Z); a line that misses the outline adds nothing; without a current cut it answers 3.
TEST_F(FormworkCutting, MakeOutlineAtAddsALineAcrossTheCurrentCut) {
  const Scene scene = planScene();
  {
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
    AcGePoint3d point(50, 20, 0);
    EXPECT_EQ(formwork->makeOutlineAt(point), Acad::eInvalidInput);
  }
  const Cutting cutting = remake(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0));
  ASSERT_EQ(cutting.status, Acad::eOk);
  struct Case {
    const char* what;
    AcGePoint3d point, projected;
    int entities;
  };
  const Case cases[] = {
      {"a point off the cut's plane", {50, 35, -7}, {50, 20, -7}, 2},
      {"a line beside the outline", {500, 20, -7}, {500, 20, -7}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcGePoint3d point = c.point;
    {
      OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
      EXPECT_EQ(formwork->makeOutlineAt(point), Acad::eOk);
    }
    EXPECT_TRUE(Near(point, c.projected)) << Text(point);
    EXPECT_EQ(stateOf(cutting.cut).entities, c.entities);
  }
  OpenedObject<MoRcFormworkCut> cut(cutting.cut, AcDb::kForRead);
  const MoShLine* line = MoShLine::cast(cut->entityAt(1));
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(Near(line->startPoint(), AcGePoint3d(50, 20, 0))) << Text(line->startPoint());
  EXPECT_TRUE(Near(line->endPoint(), AcGePoint3d(50, 20, -200))) << Text(line->endPoint());
}

// A cut made at the view joins the visible or the hidden list and takes the formwork's
// visibility; while the formwork is hidden its visibility is saved.
TEST_F(FormworkCutting, TheNewCutIsListedWithTheFormworksVisibility) {
  struct Case {
    const char* what;
    bool formworkHidden;
    bool hiddenCut;
    AcDb::Visibility visibility;
    std::size_t saved;
  };
  const Case cases[] = {
      {"visible cut of a visible formwork", false, false, AcDb::kVisible, 0},
      {"hidden cut", false, true, AcDb::kInvisible, 0},
      {"visible cut of a hidden formwork", true, false, AcDb::kInvisible, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Scene scene = planScene();
    if (c.formworkHidden) {
      OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
      formwork->setVisibility(AcDb::kInvisible);
    }
    const Cutting cutting = cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0), true, true, c.hiddenCut);
    ASSERT_EQ(cutting.status, Acad::eOk);
    EXPECT_EQ(stateOf(cutting.cut).visibility, c.visibility);
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    const std::vector<AcDbObjectId> visible = listed(formwork->cutIdList());
    const std::vector<AcDbObjectId> hidden = listed(formwork->hiddenCutIdList());
    const std::vector<AcDbObjectId> templateOnly{scene.templateCut};
    const std::vector<AcDbObjectId> both{scene.templateCut, cutting.cut};
    const std::vector<AcDbObjectId> newOnly{cutting.cut};
    EXPECT_EQ(visible, c.hiddenCut ? templateOnly : both);
    EXPECT_EQ(hidden, c.hiddenCut ? newOnly : std::vector<AcDbObjectId>());
    EXPECT_EQ(formwork->savedCutVisibility().size(), c.saved);
  }
}

// The cut a command makes is taken back by U: model space and the formwork's lists are as
// before.
TEST_F(FormworkCutting, UndoAfterACutLeavesModelSpaceAndTheListsAsBefore) {
  static Scene scene;
  scene = planScene();
  const std::vector<AcDbObjectId> before = modelSpace(db_.get());
  ASSERT_EQ(acedRegCmds->addCommand(L"FORMCUT_TEST", L"FORMCUT", L"FORMCUT", 0,
                                    [] { cutAtView(scene, AcGePoint3d(20, 20, 0), AcGePoint3d(60, 20, 0)); }),
            Acad::eOk);
  ASSERT_EQ(runScript({L"FORMCUT"}).failed, 0);
  acedRegCmds->removeGroup(L"FORMCUT_TEST");
  {
    OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
    ASSERT_EQ(formwork->cutCount(), 2) << "the command made a cut";
  }
  EXPECT_NE(modelSpace(db_.get()), before);
  ASSERT_EQ(runScript({L"U"}).failed, 0);
  EXPECT_EQ(modelSpace(db_.get()), before);
  OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForRead);
  EXPECT_EQ(listed(formwork->cutIdList()), std::vector<AcDbObjectId>{scene.templateCut});
  EXPECT_EQ(listed(formwork->hiddenCutIdList()), std::vector<AcDbObjectId>{});
}

}  // namespace formwork_cutting_test
