// The bundled example drawing, built through the system's formwork and bar classes.
#include "ExampleDrawing.h"

#include <iterator>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/bar/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbLine.h"
#include "rx/AcRxDynamicLinker.h"

namespace example_drawing {

namespace {

constexpr const wchar_t* kApplications[] = {L"MoShDrawingSetting", L"MoRcFormwork", L"MoRcBarDefinition"};
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kCutSpacing = 250.0;
// Two points inside the first cut's outline on the line of the section across the wall.
constexpr AcGePoint3d kSectionFrom(350, 45, 0);
constexpr AcGePoint3d kSectionTo(450, 45, 0);

// Restores the working database when the build ends.
class WorkingDatabaseScope {
 public:
  explicit WorkingDatabaseScope(AcDbDatabase* database)
      : saved_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(database);
  }
  ~WorkingDatabaseScope() { acdbHostApplicationServices()->setWorkingDatabase(saved_); }
  WorkingDatabaseScope(const WorkingDatabaseScope&) = delete;
  WorkingDatabaseScope& operator=(const WorkingDatabaseScope&) = delete;

 private:
  AcDbDatabase* saved_;
};

Acad::ErrorStatus AppendToModelSpace(AcDbDatabase* database, AcDbEntity* entity, AcDbObjectId& id) {
  OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
  if (!space) {
    delete entity;
    return space.status();
  }
  const Acad::ErrorStatus status = space->appendAcDbEntity(id, entity);
  if (status != Acad::eOk) {
    delete entity;
    return status;
  }
  return entity->close();
}

// A cut named "Section" at height z with the outline: three lines and a half circle, made
// private to the cut from platform curves.
Acad::ErrorStatus AddCut(AcDbDatabase* database, double z, AcDbObjectId& id) {
  auto* cut = new MoRcFormworkCut(L"Section", 3);
  cut->setCoordinateSystem(AcGePoint3d(300, 20, z), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  AcDbLine bottom(AcGePoint3d(300, 20, z), AcGePoint3d(500, 20, z));
  AcDbLine right(AcGePoint3d(500, 20, z), AcGePoint3d(500, 70, z));
  AcDbLine left(AcGePoint3d(300, 70, z), AcGePoint3d(300, 20, z));
  AcDbArc top(AcGePoint3d(400, 70, z), 100.0, 0.0, kHalfTurn);
  for (AcDbEntity* curve : {static_cast<AcDbEntity*>(&bottom), static_cast<AcDbEntity*>(&right),
                            static_cast<AcDbEntity*>(&top), static_cast<AcDbEntity*>(&left)}) {
    cut->appendEntity(curve);
  }
  return AppendToModelSpace(database, cut, id);
}

// A bar shape in its definition's plane, in drawing units (millimetres): the points in order;
// `arcStart` (when not -1) is the vertex that begins an arc through the next vertex to the one
// after.
struct BarShape {
  int number;
  double diameter;
  std::vector<AcGePoint3d> points;
  int arcStart = -1;
};

// The definitions: a closed stirrup, a straight bar, a half-circle bar and an L-shaped bar.
const BarShape kShapes[] = {
    {1, 8.0, {{0, 0, 0}, {180, 0, 0}, {180, 40, 0}, {0, 40, 0}, {0, 0, 0}}},
    {2, 10.0, {{0, 0, 0}, {160, 0, 0}}},
    {3, 10.0, {{-60, 0, 0}, {0, 60, 0}, {60, 0, 0}}, 0},
    {4, 10.0, {{0, 0, 0}, {50, 0, 0}, {50, 40, 0}}},
};

// Where each bar lies in the first cut (at z = 0, on the world axes): the index of its shape and
// its insertion point.
struct BarPlace {
  int shape;
  AcGePoint3d insertion;
};
const BarPlace kPlaces[] = {
    {0, {310, 25, 0}},   // the stirrup round the wall's rectangle
    {1, {320, 55, 0}},   // a straight bar inside it
    {1, {320, 35, 0}},   // and a second one
    {2, {400, 80, 0}},   // the half circle under the arch
    {3, {420, 90, 0}},   // the L-shaped bar beside its top
};
static_assert(std::size(kShapes) == ExampleBars::kDefinitions && std::size(kPlaces) == ExampleBars::kBars);

// Definitions hold metres: the default unit settings draw them 1000 times larger, in the
// drawing's millimetres.
constexpr double kMetresPerDrawingUnit = 0.001;

// Files a definition of the shape through the position-number list; its id.
Acad::ErrorStatus AddDefinition(AcDbDatabase* database, const BarShape& shape, AcDbObjectId& id) {
  MoRcBarVertexArray vertices;
  for (std::size_t i = 0; i < shape.points.size(); ++i) {
    const AcGePoint3d point(shape.points[i].x * kMetresPerDrawingUnit, shape.points[i].y * kMetresPerDrawingUnit,
                            shape.points[i].z * kMetresPerDrawingUnit);
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0,
                                      /*arcStart=*/static_cast<int>(i) == shape.arcStart, /*secondFlag=*/false, 0.0,
                                      0.0));
  }
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(shape.number);
  // Lengths are rounded to 5 mm.
  constexpr double kLengthStep = 0.005;
  auto* definition = new MoRcBarDefinition(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, shape.diameter * kMetresPerDrawingUnit, L"B500B",
      /*totalLengthStep=*/kLengthStep, /*endLengthStep=*/kLengthStep, /*segmentLengthStep=*/kLengthStep, key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  ItemNumberList numbers(database);
  AcDbObjectId entryId;
  if (numbers.addDefinition(definition, entryId) != 0 || definition->objectId().isNull()) {
    delete definition;
    return Acad::eInvalidInput;
  }
  id = definition->objectId();
  return definition->close();
}

}  // namespace

bool LoadApplications(std::wstring& error) {
  for (const wchar_t* name : kApplications) {
    if (acrxDynamicLinker->isApplicationLoaded(name)) continue;
    if (!acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/false)) {
      error = std::wstring(L"cannot load ") + name;
      return false;
    }
  }
  return true;
}

Acad::ErrorStatus BuildExampleFormwork(AcDbDatabase* database, ExampleFormwork& made) {
  const WorkingDatabaseScope working(database);
  if (const Acad::ErrorStatus status = AppendToModelSpace(database, new MoRcFormwork(kCutSpacing, L"Wall"), made.formwork);
      status != Acad::eOk) {
    return status;
  }
  for (int i = 0; i < 2; ++i) {
    if (const Acad::ErrorStatus status = AddCut(database, -kCutSpacing * i, made.cuts[i]); status != Acad::eOk) {
      return status;
    }
  }
  // Listing the cuts names the second "Section1" and points both back at the formwork.
  OpenedObject<MoRcFormwork> formwork(made.formwork, AcDb::kForWrite);
  if (!formwork) return formwork.status();
  for (const AcDbObjectId& cut : made.cuts) {
    if (const Acad::ErrorStatus status = formwork->addCutById(cut, /*hidden=*/false); status != Acad::eOk) {
      return status;
    }
  }
  // The section across the wall: cut at the view of the first cut along y = 45, through the
  // box, from the box just computed.
  AcGePoint3d corners[MoRcFormwork::kCornerCount];
  formwork->getCorners(corners);
  AcGePoint3d from = kSectionFrom;
  AcGePoint3d to = kSectionTo;
  return formwork->makeCutAtView(from, to, made.section, made.cuts[0], /*wholeSection=*/true, /*throughBox=*/true,
                                 /*hidden=*/false);
}

Acad::ErrorStatus PlaceExampleBars(AcDbDatabase* database, const ExampleFormwork& formwork, ExampleBars& made) {
  const WorkingDatabaseScope working(database);
  for (std::size_t i = 0; i < std::size(kShapes); ++i) {
    if (const Acad::ErrorStatus status = AddDefinition(database, kShapes[i], made.definitions[i]);
        status != Acad::eOk) {
      return status;
    }
  }
  const AcDbObjectId cut = formwork.cuts[0];
  for (std::size_t i = 0; i < std::size(kPlaces); ++i) {
    // Given its owner cut, the bar registers the cut with its definition.
    auto* bar = new MoRcBarReference(kPlaces[i].insertion, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                     AcGeVector3d::kZAxis, cut, made.definitions[kPlaces[i].shape],
                                     /*segmentValues=*/nullptr, /*scale=*/1.0);
    if (const Acad::ErrorStatus status = AppendToModelSpace(database, bar, made.bars[i]); status != Acad::eOk) {
      return status;
    }
    OpenedObject<MoRcFormworkCut> owner(cut, AcDb::kForWrite);
    if (!owner) return owner.status();
    if (const Acad::ErrorStatus status = owner->appendBarReference(made.bars[i]); status != Acad::eOk) return status;
  }
  return Acad::eOk;
}

bool WriteExampleDrawing(const std::wstring& path, std::wstring& report) {
  std::wstring& error = report;
  if (!LoadApplications(error)) return false;
  AcDbDatabase database;
  ExampleFormwork made;
  if (const Acad::ErrorStatus status = BuildExampleFormwork(&database, made); status != Acad::eOk) {
    error = L"cannot build the formwork: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleBars bars;
  if (const Acad::ErrorStatus status = PlaceExampleBars(&database, made, bars); status != Acad::eOk) {
    error = L"cannot place the bars: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  if (const Acad::ErrorStatus status = database.dxfOut(path.c_str()); status != Acad::eOk) {
    error = L"cannot write " + path + L": status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  report = L"formwork " + std::wstring(made.formwork.handle().text()) + L"\ncuts " +
           made.cuts[0].handle().text() + L" " + made.cuts[1].handle().text() + L"\nsection " +
           made.section.handle().text() + L"\ndefinitions";
  for (const AcDbObjectId& definition : bars.definitions) report += L" " + std::wstring(definition.handle().text());
  report += L"\nbars";
  for (const AcDbObjectId& bar : bars.bars) report += L" " + std::wstring(bar.handle().text());
  report += L"\n";
  return true;
}

}  // namespace example_drawing
