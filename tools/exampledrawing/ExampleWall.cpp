// The wall drawing's concrete: the wall's formwork with its faces as cuts, the footing's
// formwork, and the wall's section cuts where the views go; then the drawing written.
#include "ExampleWall.h"

#include <algorithm>
#include <utility>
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
#include "db/entities/AcDbPolyline.h"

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

// A body of concrete drawn in elevation: its outline in the XY plane, its front face at z and
// its back face the thickness behind.
struct Concrete {
  std::vector<AcGePoint3d> outline;
  double z = 0.0;
  double thickness = 0.0;
};

// Where the line through `from` and `to` (in the XY plane) runs inside the outline: the pairs of
// its parameters (0 at `from`, 1 at `to`) at which it enters and leaves, in order along it.
std::vector<std::pair<double, double>> InsideSpans(const std::vector<AcGePoint3d>& outline, const AcGePoint3d& from,
                                                   const AcGePoint3d& to) {
  const AcGeVector3d along = to - from;
  std::vector<double> crossings;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const AcGePoint3d& a = outline[i];
    const AcGePoint3d& b = outline[(i + 1) % outline.size()];
    const AcGeVector3d edge = b - a;
    const double denominator = along.x * edge.y - along.y * edge.x;
    if (denominator == 0.0) continue;  // parallel: the edges across it give the ends
    const AcGeVector3d start = a - from;
    const double t = (start.x * edge.y - start.y * edge.x) / denominator;
    const double s = (start.x * along.y - start.y * along.x) / denominator;
    if (s >= 0.0 && s < 1.0) crossings.push_back(t);
  }
  std::sort(crossings.begin(), crossings.end());
  std::vector<std::pair<double, double>> spans;
  for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) spans.emplace_back(crossings[i], crossings[i + 1]);
  return spans;
}

// The section's outline: the concrete its plane crosses, as a detailer draws it. The formwork
// cuts a section from its box, which knows no opening and no other formwork; the drawing gives
// the section the real outline instead: one closed piece per span of each body the line crosses
// (either side of the door; the wall and the footing under it), in the section's plane.
Acad::ErrorStatus DrawSectionOutline(MoRcFormworkCut& section, const std::vector<Concrete>& bodies,
                                     const AcGePoint3d& from, const AcGePoint3d& to) {
  AcGePoint3d origin;
  AcGeVector3d xAxis, yAxis, zAxis;
  section.getCoordinateSystem(origin, xAxis, yAxis, zAxis);
  const AcGeMatrix3d toWorld = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                           AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, origin,
                                                           xAxis.normal(), yAxis.normal(), zAxis.normal());
  const AcGeMatrix3d toSection = toWorld.inverse();
  section.clearEntities();
  for (const Concrete& body : bodies) {
    for (const auto& [enter, leave] : InsideSpans(body.outline, from, to)) {
      const AcGePoint3d first = from + (to - from) * enter;
      const AcGePoint3d last = from + (to - from) * leave;
      const AcGePoint3d corners[4] = {{first.x, first.y, body.z},
                                      {last.x, last.y, body.z},
                                      {last.x, last.y, body.z - body.thickness},
                                      {first.x, first.y, body.z - body.thickness}};
      AcDbPolyline piece;
      for (unsigned int i = 0; i < 4; ++i) {
        const AcGePoint3d local = toSection * corners[i];
        piece.addVertexAt(i, AcGePoint2d(local.x, local.y));
      }
      piece.setClosed(Adesk::kTrue);
      piece.transformBy(toWorld);
      if (const Acad::ErrorStatus status = section.appendEntity(&piece); status != Acad::eOk) return status;
    }
  }
  return Acad::eOk;
}

// A section of the wall's formwork across its front face along the line from `from` to `to`
// (inside the face's outline), through the box, looking along `look` as deep as it is long; its
// outline the bodies of concrete the plane crosses.
Acad::ErrorStatus AddSection(const WallDrawing& wall, const std::vector<Concrete>& bodies, AcGePoint3d from,
                             AcGePoint3d to, const AcGeVector3d& look, AcDbObjectId& id) {
  const AcGePoint3d lineFrom = from;
  const AcGePoint3d lineTo = to;
  {
    OpenedObject<MoRcFormwork> formwork(wall.formwork, AcDb::kForWrite);
    if (!formwork) return formwork.status();
    if (const Acad::ErrorStatus status = formwork->makeCutAtView(from, to, id, wall.cuts[0], /*wholeSection=*/true,
                                                                 /*throughBox=*/true, /*hidden=*/false);
        status != Acad::eOk) {
      return status;
    }
  }
  OpenedObject<MoRcFormworkCut> section(id, AcDb::kForWrite);
  if (!section) return section.status();
  if (const Acad::ErrorStatus status = DrawSectionOutline(*section, bodies, lineFrom, lineTo); status != Acad::eOk) {
    return status;
  }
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
  // a pair of vertical bars, looking towards the wall's left end. Each shows the concrete its
  // plane crosses: the wall either side of the door; the wall and its footing.
  const std::vector<Concrete> bodies = {{wall, 0.0, kWallThickness},
                                        {footing, kFootingOverhang, kWallThickness + 2.0 * kFootingOverhang}};
  if (const Acad::ErrorStatus status =
          AddSection(made, bodies, AcGePoint3d(500, kHorizontalSectionAt, 0), AcGePoint3d(1500, kHorizontalSectionAt, 0),
                     AcGeVector3d(0, -kHorizontalSectionDepth, 0), made.horizontalSection);
      status != Acad::eOk) {
    return status;
  }
  return AddSection(made, bodies, AcGePoint3d(kVerticalSectionAt, 500, 0), AcGePoint3d(kVerticalSectionAt, 1500, 0),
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
