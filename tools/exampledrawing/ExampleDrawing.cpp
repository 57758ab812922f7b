// The bundled example drawing, built through the system's formwork classes.
#include "ExampleDrawing.h"

#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbLine.h"
#include "rx/AcRxDynamicLinker.h"

namespace example_drawing {

namespace {

constexpr const wchar_t* kApplications[] = {L"MoShDrawingSetting", L"MoRcFormwork"};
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

bool WriteExampleDrawing(const std::wstring& path, std::wstring& report) {
  std::wstring& error = report;
  if (!LoadApplications(error)) return false;
  AcDbDatabase database;
  ExampleFormwork made;
  if (const Acad::ErrorStatus status = BuildExampleFormwork(&database, made); status != Acad::eOk) {
    error = L"cannot build the formwork: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  if (const Acad::ErrorStatus status = database.dxfOut(path.c_str()); status != Acad::eOk) {
    error = L"cannot write " + path + L": status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  report = L"formwork " + std::wstring(made.formwork.handle().text()) + L"\ncuts " +
           made.cuts[0].handle().text() + L" " + made.cuts[1].handle().text() + L"\nsection " +
           made.section.handle().text() + L"\n";
  return true;
}

}  // namespace example_drawing
