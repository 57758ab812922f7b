// The concrete drawings of the growth benchmarks (ConcreteDrawing.h).
#include "support/ConcreteDrawing.h"

#include <string>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "common/units/UnitsAndInputs.h"
#include "concrete/bar/BarEnd.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/MoRcBarVertexArray.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "rx/AcRxDynamicLinker.h"

namespace rebar::bench {

namespace {

// Builds a database holding one formwork, one formwork cut and one cut view, then adds bars or
// rows for the view to cut. newConcreteDrawing comes first: it loads the applications, makes the
// new database the working one and fills the ids that the placing functions rely on. Each bar or
// row then takes the same path: appended to model space, listed by the formwork cut, told to the
// view if asked, and remembered in `bars`. Between steps the objects are held by id and opened
// just for the change at hand.
constexpr double kBarSpacing = 100.0;

void loadApplications() {
  for (const wchar_t* name : {L"MoShDrawingSetting", L"MoRcFormwork", L"MoRcBarDefinition", L"MoRcCutView"}) {
    if (!acrxDynamicLinker->isApplicationLoaded(name)) {
      acrxDynamicLinker->loadApp(name, AcadApp::kOnLoadRequest, /*printit=*/false);
    }
  }
}

// The bar or row listed by the formwork cut, then told to the view, which makes its cut.
void listAndTell(ConcreteDrawing& drawing, AcDbObjectId bar, bool tell) {
  {
    // The inner scope ends the write access to the formwork cut before the view is told, so that
    // the work started by the notice does not meet the cut still open here.
    OpenedObject<MoRcFormworkCut> cut(drawing.formworkCut, AcDb::kForWrite);
    if (cut) cut->appendBarReference(bar);
  }
  if (tell) tellView(bar);
  drawing.bars.push_back(bar);
}

}  // namespace

const std::vector<ShapePoint> kStraight = {{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(1000, 0, 0)}};
// Legs 500 high on a base 1000 long; each end turns in by 100 and up by 100. Of this outline only
// the base crosses x = 500, so a bar placed at x = 0 meets the view's plane once.
const std::vector<ShapePoint> kHookedU = {{AcGePoint3d(100, 600, 0)}, {AcGePoint3d(0, 500, 0)},
                                          {AcGePoint3d(0, 0, 0)},     {AcGePoint3d(1000, 0, 0)},
                                          {AcGePoint3d(1000, 500, 0)}, {AcGePoint3d(900, 600, 0)}};
// The flagged vertex starts the arc, the next point lies on it and the last one ends it: all three
// are 500 from (1000, 500), which gives the half circle.
const std::vector<ShapePoint> kStraightThenHalfCircle = {{AcGePoint3d(0, 0, 0)},
                                                         {AcGePoint3d(1000, 0, 0), true},
                                                         {AcGePoint3d(1500, 500, 0)},
                                                         {AcGePoint3d(1000, 1000, 0)}};

AcDbObjectId appendToModelSpace(AcDbDatabase& db, AcDbEntity* entity) {
  AcDbObjectId id;
  AppendToBlock(&db, L"*Model_Space", entity, id, /*ownEntity=*/true);
  return id;
}

AcDbObjectId fileDefinition(AcDbDatabase& db, int number, const std::vector<ShapePoint>& shape) {
  // Lengths are divided by the factor before they are stored: with a factor of 10 the leg of 1000
  // is kept as 100 and the diameter of 10 as 1.
  const double factor = UnitsAndInputs().unitFactor();
  MoRcBarVertexArray vertices;
  for (const ShapePoint& vertex : shape) {
    const AcGePoint3d point(vertex.point.x / factor, vertex.point.y / factor, vertex.point.z / factor);
    vertices.append(new MoRcBarVertex(point, AcGeVector3d::kIdentity, 0.0, vertex.arcStart ? 1 : 0,
                                      /*secondFlag=*/Adesk::kFalse, /*bend=*/0.0, /*angleValue=*/0.0));
  }
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(number);
  auto* definition = new MoRcBarDefinition(
      &vertices, AcGeMatrix3d::kIdentity, AcGePoint3d::kOrigin, AcGeVector3d(), AcGeVector3d(), &plainEnd, &plainEnd,
      /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0, /*diameter=*/10.0 / factor, L"10 505,S220",
      /*totalLengthStep=*/0.001, /*endLengthStep=*/0.001, /*segmentLengthStep=*/0.001, key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"L;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  ItemNumberList numbers(&db);
  AcDbObjectId entry;
  numbers.addDefinition(definition, entry);
  // The definition's own id tells who owns it after filing. With an id it belongs to the database
  // and is only closed; with a null id it is still ours and is deleted, and the caller gets the
  // null id.
  const AcDbObjectId id = definition->objectId();
  if (id.isNull()) {
    delete definition;
  } else {
    definition->close();
  }
  return id;
}

std::unique_ptr<ConcreteDrawing> newConcreteDrawing() {
  loadApplications();
  auto made = std::make_unique<ConcreteDrawing>();
  made->db = std::make_unique<AcDbDatabase>();
  AcDbDatabase& db = *made->db;
  // Set before the first object is built, so that code asking the host services for the working
  // database finds this one.
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  made->definitions[0] = fileDefinition(db, 1, kStraight);
  made->definitions[1] = fileDefinition(db, 2, kHookedU);
  made->definitions[2] = fileDefinition(db, 3, kStraightThenHalfCircle);
  auto* formwork = new MoRcFormwork();
  formwork->setValue41(1.0);
  // The formwork goes in first because the cut and the view both store its id.
  made->formwork = appendToModelSpace(db, formwork);
  auto* cut = new MoRcFormworkCut();
  cut->setFormworkId(made->formwork);
  made->formworkCut = appendToModelSpace(db, cut);
  auto* view = new MoRcCutView();
  view->setFormworkId(made->formwork);
  // The plane x = 500 passes through the middle of the 1000 long straight part that each of the
  // three shapes has.
  view->storeCutPlane(AcGePlane(AcGePoint3d(500, 0, 0), AcGeVector3d::kXAxis), AcGeVector3d::kXAxis * 20.0);
  made->cutView = appendToModelSpace(db, view);
  {
    // The links run both ways: the cut and the view already name the formwork, and here the
    // formwork lists them, which has to wait until both have ids.
    OpenedObject<MoRcFormwork> opened(made->formwork, AcDb::kForWrite);
    opened->addCutById(made->formworkCut, /*hidden=*/false);
    opened->addCutView(made->cutView);
  }
  return made;
}

void placeBars(ConcreteDrawing& drawing, int count) {
  for (int i = 0; i < count; ++i) {
    // Position and shape follow from what `bars` already holds, so repeated calls continue the
    // stack: after 5 entries the next bar stands at y = 500 with definition 5 % 3 = 2. A row
    // counts as one entry.
    const int index = static_cast<int>(drawing.bars.size());
    const AcGePoint3d at(0.0, kBarSpacing * index, 0.0);
    const AcDbObjectId bar = appendToModelSpace(
        *drawing.db, new MoRcBarReference(at, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                          drawing.formworkCut, drawing.definitions[index % 3], nullptr, 1.0));
    listAndTell(drawing, bar, /*tell=*/true);
  }
}

AcDbObjectId placeRow(ConcreteDrawing& drawing, int bars, const AcGePoint3d& at, bool tell) {
  auto* row = new MoRcBarRowReference(drawing.definitions[0], drawing.formworkCut);
  AcGeDoubleArray subRow;
  // The sub-row holds the number of intervals, then their length: 4 bars give 3 intervals of 100,
  // so the bars span 300 while the path below is 400 long.
  subRow.append(static_cast<double>(bars - 1));  // intervals
  subRow.append(kBarSpacing);
  row->appendSubRowValues(subRow);
  // A straight path along Y one spacing beyond the last bar; the bars stand on it unturned.
  AcGePoint3dArray path;
  path.append(at);
  path.append(at + AcGeVector3d(0.0, kBarSpacing * bars, 0.0));
  row->setPathFromPoints(path, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  row->setPlacement(MoRcBarRowReference::kUnturned, at);
  const AcDbObjectId id = appendToModelSpace(*drawing.db, row);
  listAndTell(drawing, id, tell);
  return id;
}

// Also called with the id of a row, so it relies on a MoRcBarRowReference opening as a
// MoRcBarReference.
void tellView(AcDbObjectId bar) {
  OpenedObject<MoRcBarReference> opened(bar, AcDb::kForWrite);
  if (opened) opened->notifyCutViews(AcDbObjectId::kNull);
}

int cutsInView(const ConcreteDrawing& drawing) {
  OpenedObject<MoRcCutView> view(drawing.cutView, AcDb::kForRead);
  // -1 keeps a view that cannot be opened apart from one that lists no cuts.
  if (!view) return -1;
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  return cuts.length();
}

void makeWorking(ConcreteDrawing* drawing) {
  // Needed when several drawings are alive, since newConcreteDrawing leaves the newest one as the
  // working database.
  acdbHostApplicationServices()->setWorkingDatabase(drawing != nullptr ? drawing->db.get() : nullptr);
}

}  // namespace rebar::bench
