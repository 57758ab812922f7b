// The drawing of the outline-fitting tests: a formwork cut whose outline is given as lines or
// polylines, bar definitions whose segments carry the directions their covers are measured
// along, placed bars with their cover values, and the grip move of the cut's outline that the
// bars follow.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/geometry/MoShLine.h"
#include "concrete/geometry/MoShPolyline.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/input/InputQueue.h"
#include "support/ConcreteDrawing.h"

namespace fitting_test {

// One vertex of a test shape in drawing units, the direction its segment's cover is measured
// along (zero: none) and whether it starts an arc.
struct CoverVertex {
  AcGePoint3d point;
  AcGeVector3d direction;
  bool arcStart = false;
};

// The shapes are given in definition space in the orientation a reshape gives them (the
// second vertex on the X axis, the third on the side of Y), so that a reshape does not turn
// them; the bars stand turned by a quarter, definition X along world -Y and definition Y
// along world X.
inline const AcGeVector3d kBarX(0, -1, 0);
inline const AcGeVector3d kBarY(1, 0, 0);

// A U open upwards in the world: the left side 270 down from the insertion point, the bottom
// 800 long with its cover measured downwards, the right side up again; the ends have no
// directions.
inline std::vector<CoverVertex> UShape() {
  return {{{0, 0, 0}, {0, -1, 0}}, {{270, 0, 0}, {1, 0, 0}}, {{270, 800, 0}, {0, 1, 0}}, {{0, 800, 0}, {}}};
}

// A straight bar hanging 270 down from the insertion point; the cover of its lower end is
// measured downwards.
inline std::vector<CoverVertex> DropShape() { return {{{0, 0, 0}, {0, 1, 0}}, {{270, 0, 0}, {}}}; }
inline const AcGeVector3d kDropEndDirection(1, 0, 0);

class FittingDrawing : public concrete_test::ConcreteDrawing {
 protected:
  void SetUp() override {
    ConcreteDrawing::SetUp();
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
  }
  void TearDown() override {
    cadhost::ed::input::setWaitHandler({});
    cadhost::ed::resetScriptsAndRecords();
    cadhost::ed::commands::resetCommands();
    ConcreteDrawing::TearDown();
  }

 public:
  // A drawing of its own for each case of a table: a definition that one case reshaped would
  // be an equal shape, or a duplicate, for the next.
  void freshDrawing() {
    TearDown();
    SetUp();
  }

  // A plain definition of the shape (diameter 10) filed under `number`, with the directions
  // of its two ends.
  AcDbObjectId addShape(int number, const std::vector<CoverVertex>& shape,
                        const AcGeVector3d& endDirection = AcGeVector3d()) {
    const double f = UnitsAndInputs().unitFactor();
    MoRcBarVertexArray vertices;
    for (const CoverVertex& v : shape) {
      vertices.append(new MoRcBarVertex(AcGePoint3d(v.point.x / f, v.point.y / f, v.point.z / f), v.direction,
                                        /*lengthValue=*/0.0, v.arcStart ? Adesk::kTrue : Adesk::kFalse,
                                        /*secondFlag=*/Adesk::kFalse, /*bend=*/0.0, /*angleValue=*/0.0));
    }
    const BarEnd plainEnd;
    const std::wstring key = std::to_wstring(number);
    auto* definition = new concrete_test::TestBarDefinition(
        &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d(0, 100 / f, 0), AcGeVector3d(), endDirection, &plainEnd, &plainEnd,
        /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, 10.0 / f, L"10 505,S220",
        /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001, /*segmentLengthStep=*/0.001, key.c_str(),
        /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
        /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
    return fileDefinition(definition);
  }

  // A formwork cut with the world axes (its formwork in model space) whose outline is the
  // bottom line (0,0)-(1000,0).
  AcDbObjectId addLineCut() {
    return addCut([](MoRcFormworkCut& cut) {
      cut.appendPrivateEntity(std::make_unique<MoShLine>(AcGePoint3d(0, 0, 0), AcGePoint3d(1000, 0, 0)));
    });
  }

  // The same whose outline is the open polyline (0,0)-(1000,0)-(1000,500).
  AcDbObjectId addPolylineCut() {
    return addCut([](MoRcFormworkCut& cut) {
      auto polyline = std::make_unique<MoShPolyline>();
      polyline->addVertexAt(0, AcGePoint2d(0, 0));
      polyline->addVertexAt(1, AcGePoint2d(1000, 0));
      polyline->addVertexAt(2, AcGePoint2d(1000, 500));
      cut.appendPrivateEntity(std::move(polyline));
    });
  }

  template <class Outline>
  AcDbObjectId addCut(Outline outline) {
    auto* cut = new MoRcFormworkCut(L"Wall1", 3);
    cut->setFormworkId(addFormwork());
    const AcDbObjectId id = appendToModelSpace(cut);
    OpenedObject<MoRcFormworkCut> opened(id, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) outline(*opened);
    return id;
  }

  // A placed bar of the definition at `insertion`, by default turned by a quarter (kBarX,
  // kBarY), listed by the cut.
  AcDbObjectId addBar(AcDbObjectId definition, AcDbObjectId cut, const AcGePoint3d& insertion,
                      const std::vector<double>& values, const AcGeVector3d& xAxis = kBarX,
                      const AcGeVector3d& yAxis = kBarY) {
    AcGeDoubleArray list;
    for (const double value : values) list.append(value);
    const AcDbObjectId bar = appendToModelSpace(new MoRcBarReference(
        insertion, xAxis, yAxis, AcGeVector3d::kZAxis, cut, definition, &list, 1.0));
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    EXPECT_TRUE(opened);
    if (opened) {
      EXPECT_EQ(opened->appendBarReference(bar), Acad::eOk);
    }
    return bar;
  }

  // GRIP_STRETCH on the cut from the script: the grip at `grip` dragged to `to`.
  void gripMove(AcDbObjectId cut, const AcGePoint3d& grip, const AcGePoint3d& to) {
    const auto point = [](const AcGePoint3d& p) { return std::to_wstring(p.x) + L"," + std::to_wstring(p.y); };
    for (const std::wstring& line :
         {std::wstring(L"GRIP_STRETCH"), L"#" + std::wstring(cut.handle().text()), point(grip), point(to)}) {
      cadhost::ed::input::pushScriptLine(line);
    }
    cadhost::ed::commands::runCommandLine();
    EXPECT_EQ(cadhost::ed::input::pendingCount(), 0u);
    const auto& outcomes = cadhost::ed::commands::stretchOutcomes();
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_EQ(outcomes[0].status, Acad::eOk);
  }

  // The grip move of a script, with grips the script cannot pick together: `change` runs on
  // the cut opened for write while GRIP_STRETCH runs with the cut selected.
  template <class Change>
  static void underGripStretch(AcDbObjectId cut, Change change) {
    AcDbObjectIdArray selection;
    selection.append(cut);
    const cadhost::ed::CommandScope scope(L"GRIP_STRETCH", selection);
    OpenedObject<MoRcFormworkCut> opened(cut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    change(*opened);
  }

  // The bar's vertices in the world, as entered.
  static std::vector<AcGePoint3d> worldPoints(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    EXPECT_TRUE(opened);
    AcGePoint3dArray points;
    if (opened) {
      EXPECT_EQ(opened->getVerticesWcs(points, /*drawnPoints=*/false, 0), Acad::eOk);
    }
    return std::vector<AcGePoint3d>(points.begin(), points.end());
  }

  static AcDbObjectId definitionOf(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    return opened ? opened->definitionId() : AcDbObjectId::kNull;
  }

  static std::vector<double> valuesOf(AcDbObjectId bar) {
    OpenedObject<MoRcBarReference> opened(bar, AcDb::kForRead);
    std::vector<double> values;
    if (!opened) return values;
    for (int i = 0; i < opened->segmentValueCount(); ++i) {
      values.push_back(opened->segmentValueAt(static_cast<Adesk::UInt16>(i)));
    }
    return values;
  }
};

inline void ExpectPoints(const std::vector<AcGePoint3d>& actual, const std::vector<AcGePoint3d>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_TRUE(actual[i].isEqualTo(expected[i], AcGeTol(1e-6, 1e-6)))
        << "point " << i << ": (" << actual[i].x << ", " << actual[i].y << ", " << actual[i].z << ") instead of ("
        << expected[i].x << ", " << expected[i].y << ", " << expected[i].z << ")";
  }
}

}  // namespace fitting_test
