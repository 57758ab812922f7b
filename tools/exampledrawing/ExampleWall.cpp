// The wall drawing's concrete: the wall's formwork with its faces as cuts, the footing's
// formwork, and the wall's section cuts where the views go; then the drawing written.
#include "ExampleWall.h"

#include <vector>

#include "ExampleDrawing.h"
#include "ExampleParts.h"
#include "WorkingDatabaseScope.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbLine.h"

namespace example_drawing {

using namespace parts;

Acad::ErrorStatus PlaceWallBars(AcDbDatabase* database, WallDrawing& made);

namespace {

// A formwork cut named "Section" in the plane z, its outline the closed polygon through the
// points (x, y), made of platform lines.
Acad::ErrorStatus AddOutlineCut(AcDbDatabase* database, const std::vector<AcGePoint3d>& outline, double z,
                                AcDbObjectId& id) {
  auto* cut = new MoRcFormworkCut(L"Section", 3);
  cut->setCoordinateSystem(AcGePoint3d(outline.front().x, outline.front().y, z), AcGeVector3d::kXAxis,
                           AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const AcGePoint3d& from = outline[i];
    const AcGePoint3d& to = outline[(i + 1) % outline.size()];
    AcDbLine edge(AcGePoint3d(from.x, from.y, z), AcGePoint3d(to.x, to.y, z));
    cut->appendEntity(&edge);
  }
  return AppendToModelSpace(database, cut, id);
}

// A formwork of the thickness with two cuts of the outline, its front at z and its back the
// thickness behind; listing the cuts points them back at the formwork.
Acad::ErrorStatus AddFormwork(AcDbDatabase* database, const wchar_t* name, const std::vector<AcGePoint3d>& outline,
                              double z, double thickness, AcDbObjectId& formworkId, AcDbObjectId (&cuts)[2]) {
  if (const Acad::ErrorStatus status = AppendToModelSpace(database, new MoRcFormwork(thickness, name), formworkId);
      status != Acad::eOk) {
    return status;
  }
  for (int i = 0; i < 2; ++i) {
    if (const Acad::ErrorStatus status = AddOutlineCut(database, outline, z - thickness * i, cuts[i]);
        status != Acad::eOk) {
      return status;
    }
  }
  OpenedObject<MoRcFormwork> formwork(formworkId, AcDb::kForWrite);
  if (!formwork) return formwork.status();
  for (const AcDbObjectId& cut : cuts) {
    if (const Acad::ErrorStatus status = formwork->addCutById(cut, /*hidden=*/false); status != Acad::eOk) {
      return status;
    }
  }
  return Acad::eOk;
}

// A section of the wall's formwork across its front face along the line from `from` to `to`
// (inside the face's outline), through the box, looking along `look` as deep as it is long.
Acad::ErrorStatus AddSection(const WallDrawing& wall, AcGePoint3d from, AcGePoint3d to, const AcGeVector3d& look,
                             AcDbObjectId& id) {
  {
    OpenedObject<MoRcFormwork> formwork(wall.formwork, AcDb::kForWrite);
    if (!formwork) return formwork.status();
    AcGePoint3d corners[MoRcFormwork::kCornerCount];
    formwork->getCorners(corners);
    if (const Acad::ErrorStatus status = formwork->makeCutAtView(from, to, id, wall.cuts[0], /*wholeSection=*/true,
                                                                 /*throughBox=*/true, /*hidden=*/false);
        status != Acad::eOk) {
      return status;
    }
  }
  OpenedObject<MoRcFormworkCut> section(id, AcDb::kForWrite);
  if (!section) return section.status();
  return section->setDepthFromVector(look);
}

}  // namespace

Acad::ErrorStatus BuildWall(AcDbDatabase* database, WallDrawing& made) {
  const WorkingDatabaseScope working(database);
  const double doorRight = kDoorLeft + kDoorWidth;
  const std::vector<AcGePoint3d> wall = {{0, 0, 0},          {kDoorLeft, 0, 0},           {kDoorLeft, kDoorHeight, 0},
                                         {doorRight, kDoorHeight, 0}, {doorRight, 0, 0}, {kWallLength, 0, 0},
                                         {kWallLength, kWallHeight, 0}, {0, kWallHeight, 0}};
  if (const Acad::ErrorStatus status = AddFormwork(database, L"Wall", wall, 0.0, kWallThickness, made.formwork, made.cuts);
      status != Acad::eOk) {
    return status;
  }
  const std::vector<AcGePoint3d> footing = {{-kFootingOverhang, -kFootingHeight, 0},
                                            {kWallLength + kFootingOverhang, -kFootingHeight, 0},
                                            {kWallLength + kFootingOverhang, 0, 0},
                                            {-kFootingOverhang, 0, 0}};
  if (const Acad::ErrorStatus status =
          AddFormwork(database, L"Footing", footing, kFootingOverhang, kWallThickness + 2.0 * kFootingOverhang,
                      made.footing, made.footingCuts);
      status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status = PlaceWallBars(database, made); status != Acad::eOk) return status;
  // The sections where the views go: along the wall at one height, looking down; across it beside
  // a pair of vertical bars, looking towards the wall's left end.
  if (const Acad::ErrorStatus status =
          AddSection(made, AcGePoint3d(500, kHorizontalSectionAt, 0), AcGePoint3d(1500, kHorizontalSectionAt, 0),
                     AcGeVector3d(0, -kHorizontalSectionDepth, 0), made.horizontalSection);
      status != Acad::eOk) {
    return status;
  }
  return AddSection(made, AcGePoint3d(kVerticalSectionAt, 500, 0), AcGePoint3d(kVerticalSectionAt, 1500, 0),
                    AcGeVector3d(-kVerticalSectionDepth, 0, 0), made.verticalSection);
}

bool WriteWallDrawing(const std::wstring& path, std::wstring& report) {
  std::wstring& error = report;
  if (!LoadApplications(error)) return false;
  AcDbDatabase database;
  WallDrawing made;
  if (const Acad::ErrorStatus status = BuildWall(&database, made); status != Acad::eOk) {
    error = L"cannot build the wall: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  const cadhost::ap::ScopedDocument document(&database);
  if (const Acad::ErrorStatus status = database.dxfOut(path.c_str()); status != Acad::eOk) {
    error = L"cannot write " + path + L": status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  const auto text = [](const AcDbObjectId& id) { return std::wstring(id.handle().text()); };
  report = L"formwork " + text(made.formwork) + L"\ncuts " + text(made.cuts[0]) + L" " + text(made.cuts[1]) +
           L"\nfooting " + text(made.footing) + L"\nsections " + text(made.horizontalSection) + L" " +
           text(made.verticalSection) + L"\ndefinitions";
  for (const AcDbObjectId& id : made.definitions) report += L" " + text(id);
  report += L"\nrows";
  for (const AcDbObjectId& id : made.rows) report += L" " + text(id);
  report += L"\nbars";
  for (const AcDbObjectId& id : made.bars) report += L" " + text(id);
  report += L"\n";
  return true;
}

}  // namespace example_drawing
