// The bundled example drawing, built through the system's formwork and bar classes.
#include "ExampleDrawing.h"

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/MoRcBarVertex.h"
#include "concrete/bar/numbering/ItemNumberList.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/row/MoRcBarRowReference.h"
#include "concrete/bar/row/variable/MoRcBarRowVarReference.h"
#include "concrete/bar/polylines/PolylineVertices.h"
#include "concrete/bar/variants/MoRcBarDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpring.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/entities/AcDbArc.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePlane.h"
#include "rx/AcRxDynamicLinker.h"
#include "ExampleParts.h"
#include "WorkingDatabaseScope.h"

namespace example_drawing {

using namespace parts;

namespace {

// The application first, as the host loads it (it asks for its companions, so the drawing's
// class list is the one every save with the application loaded writes); then the companions
// the drawing needs, should the application not ask for them.
constexpr const wchar_t* kApplications[] = {L"MoShDescription", L"MoShDrawingSetting", L"MoRcFormwork",
                                             L"MoRcBarDefinition", L"MoRcCutView"};
constexpr double kHalfTurn = 3.14159265358979;
constexpr double kCutSpacing = 250.0;
// Two points inside the first cut's outline on the line of the section across the wall.
constexpr AcGePoint3d kSectionFrom(350, 45, 0);
constexpr AcGePoint3d kSectionTo(450, 45, 0);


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

// The ring bar: position number 5, a full ring of diameter 24 (diameter 8) in its XY plane
// about its origin, placed about kRingCentre.
constexpr int kRingNumber = 5;
constexpr double kRingDiameter = 24.0;
constexpr double kRingBarDiameter = 8.0;
constexpr double kFullTurn = 6.283185307179586;
constexpr AcGePoint3d kRingCentre(390, 105, 0);

Acad::ErrorStatus AddRingDefinition(AcDbDatabase* database, AcDbObjectId& id) {
  const BarEnd plainEnd;
  const std::wstring key = std::to_wstring(kRingNumber);
  constexpr double kLengthStep = 0.005;
  auto* ring = new MoRcBarDefinitionRing(
      kRingDiameter * kMetresPerDrawingUnit, AcGeMatrix3d::kIdentity, /*rotationAngle=*/0.0, /*sweepAngle=*/kFullTurn,
      /*ringFlag=*/1, /*fitDiameter=*/0, &plainEnd, &plainEnd, /*ringValue2=*/0.0, /*ringValue1=*/0.0, AcGeVector3d(),
      AcGeVector3d(), /*firstDirectionValue=*/0.0, /*secondDirectionValue=*/0.0,
      kRingBarDiameter * kMetresPerDrawingUnit, L"B500B", /*totalLengthStep=*/kLengthStep,
      /*endLengthStep=*/kLengthStep, /*segmentLengthStep=*/kLengthStep, key.c_str(), /*shapeNumber=*/0,
      AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0,
      L"R;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  ring->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return FileDefinition(database, ring, id);
}

// The bar row: three straight bars (definition 2) standing unturned on a path upwards from
// kRowStart, 15 apart; the path runs on 10 past the last bar, the row's end offset.
constexpr AcGePoint3d kRowStart(320, 100, 0);
constexpr AcGePoint3d kRowEnd(320, 140, 0);
constexpr double kRowIntervals = 2.0;
constexpr double kRowSpacing = 15.0;
constexpr double kRowEndOffset = 10.0;

Acad::ErrorStatus AddBarRow(AcDbDatabase* database, AcDbObjectId definition, AcDbObjectId cut, AcDbObjectId& id) {
  RowLayout layout{{kRowStart, kRowEnd}, {}, AcGeVector3d::kXAxis, MoRcBarRowReference::kUnturned,
                   kRowStart, kRowIntervals, kRowSpacing};
  layout.endOffset = kRowEndOffset;
  return AddRow(database, definition, cut, layout, id);
}

// The spring: position number 6, diameter 16 (bar diameter 6) in its XY plane, one part of
// pitch 10 and height 30 along its Z axis, placed about kSpringCentre.
constexpr int kSpringNumber = 6;
constexpr double kSpringDiameter = 16.0;
constexpr double kSpringBarDiameter = 6.0;
constexpr double kSpringPitch = 10.0;
constexpr double kSpringHeight = 30.0;
constexpr AcGePoint3d kSpringCentre(440, 148, 0);

Acad::ErrorStatus AddSpringDefinition(AcDbDatabase* database, AcDbObjectId& id) {
  AcGeDoubleArray pitches;
  pitches.append(kSpringPitch * kMetresPerDrawingUnit);
  AcGeDoubleArray heights;
  heights.append(kSpringHeight * kMetresPerDrawingUnit);
  const std::wstring key = std::to_wstring(kSpringNumber);
  constexpr double kLengthStep = 0.005;
  auto* spring = new MoRcBarDefinitionSpring(
      &pitches, &heights, AcGeMatrix3d::kIdentity, kSpringDiameter * kMetresPerDrawingUnit, /*fitDiameter=*/0,
      AcGeVector3d(), AcGeVector3d(), /*ringValue1=*/0.0, nullptr, nullptr, /*firstDirectionValue=*/0.0,
      /*secondDirectionValue=*/0.0, kSpringBarDiameter * kMetresPerDrawingUnit, L"B500B",
      /*totalLengthStep=*/kLengthStep, /*endLengthStep=*/kLengthStep, /*segmentLengthStep=*/kLengthStep, key.c_str(),
      /*shapeNumber=*/0, AcDbObjectId(), /*shapeCode=*/-1, /*shapeFlag=*/Adesk::kTrue, /*segmentRounding=*/-1,
      /*surplusMode=*/0, L"S;1", /*minBendFactorThin=*/4.0, /*minBendFactorThick=*/7.0);
  spring->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return FileDefinition(database, spring, id);
}

// The view's planes lie a little above and below the first cut (z = 0), the view looks down.
constexpr double kPlaneOffset = 1.0;

// The cut view of the formwork made from its first cut, listed by it, at kCutViewOrigin with the
// world axes; its planes set, it makes the cuts of the bars between them in the cut's order.
Acad::ErrorStatus AddCutView(AcDbDatabase* database, AcDbObjectId formworkId, AcDbObjectId formworkCutId,
                             AcDbObjectId& id) {
  MoRcCutView* view = nullptr;
  {
    // Made while no database is the working one, the view finds no limits layer to lie on:
    // FinishExampleCutView makes that layer after every older object, which keeps their handles.
    const WorkingDatabaseScope none(nullptr);
    view = new MoRcCutView(formworkId, formworkCutId, AcDbObjectId::kNull, kCutViewName, /*anchorIndex=*/0,
                           kCutViewScale);
  }
  view->setViewSystem(AcGePoint3d(kCutViewOrigin[0], kCutViewOrigin[1], kCutViewOrigin[2]), AcGeVector3d::kXAxis,
                      AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  // The view draws its oblique cuts too.
  view->setDrawFilterFlag(false);
  if (const Acad::ErrorStatus status = AppendToModelSpace(database, view, id); status != Acad::eOk) return status;
  {
    OpenedObject<MoRcFormwork> formwork(formworkId, AcDb::kForWrite);
    if (!formwork) return formwork.status();
    formwork->addCutView(id);
  }
  OpenedObject<MoRcCutView> opened(id, AcDb::kForWrite);
  if (!opened) return opened.status();
  return opened->setCutPlane(AcGePlane(AcGePoint3d(0, 0, kPlaneOffset), AcGeVector3d::kZAxis),
                             -AcGeVector3d::kZAxis * (2.0 * kPlaneOffset), /*keepOrder=*/true);
}

// Gives the cut the display options of the example: a cut drawn in wide lines shows the view's
// vertices, one in thin lines none.
Acad::ErrorStatus GiveCutOptions(AcDbObjectId viewId, AcDbObjectId cutId, const CutDisplayOptions& options) {
  bool showVertices = true;
  {
    OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
    if (!view) return view.status();
    Adesk::Int32 options4[4] = {};
    view->getDisplayOptions(showVertices, options4[0], options4[1], options4[2], options4[3]);
  }
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
  if (!cut) return cut.status();
  return cut->setDisplayOptions5(options.lineMode, options.endMode, options.endOption, options.lineOption,
                                 options.wideLines && showVertices);
}

// The view makes its cut of the bar with the options given: the bar tells the view about
// itself, and the view, which has no cut of it yet, makes one. The new cut's id, found as the
// one the view lists last.
Acad::ErrorStatus MakeCutInView(AcDbObjectId viewId, AcDbObjectId barId, const CutDisplayOptions& options,
                                AcDbObjectId& cutId) {
  {
    OpenedObject<MoRcCutView> view(viewId, AcDb::kForWrite);
    if (!view) return view.status();
    view->setDisplayOptions4(options.lineMode, options.endMode, options.endOption, options.lineOption);
  }
  {
    OpenedObject<MoRcBarReference> bar(barId, AcDb::kForWrite);
    if (!bar) return bar.status();
    bar->notifyCutViews(viewId);
  }
  OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
  if (!view) return view.status();
  AcDbObjectIdArray cuts;
  view->barCutIds(cuts);
  if (cuts.isEmpty()) return Acad::eInvalidInput;
  cutId = cuts.last();
  view.close();
  OpenedObject<MoRcBarCut> cut(cutId, AcDb::kForWrite);
  if (!cut) return cut.status();
  if (cut->barReferenceId() != barId) return Acad::eInvalidInput;
  // The view hands its cuts the vertices shown by the settings; a cut drawn in thin lines gets
  // its own.
  if (!options.wideLines) {
    return cut->setDisplayOptions5(options.lineMode, options.endMode, options.endOption, options.lineOption, false);
  }
  return Acad::eOk;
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

Acad::ErrorStatus AddExampleCutView(AcDbDatabase* database, const ExampleFormwork& formwork, const ExampleBars& bars,
                                    ExampleCutView& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  if (const Acad::ErrorStatus status = AddRingDefinition(database, made.ringDefinition); status != Acad::eOk) {
    return status;
  }
  auto* ringBar = new MoRcBarReference(kRingCentre, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                       cut, made.ringDefinition, /*segmentValues=*/nullptr, /*scale=*/1.0);
  if (const Acad::ErrorStatus status = AppendToModelSpace(database, ringBar, made.ringBar); status != Acad::eOk) {
    return status;
  }
  // The row of straight bars uses the straight bar's definition.
  const AcDbObjectId straight = bars.definitions[1];
  if (const Acad::ErrorStatus status = AddBarRow(database, straight, cut, made.row); status != Acad::eOk) {
    return status;
  }
  for (const AcDbObjectId& bar : {made.ringBar, made.row}) {
    if (const Acad::ErrorStatus status = ListWithCut(cut, bar); status != Acad::eOk) return status;
  }
  if (const Acad::ErrorStatus status = AddCutView(database, formwork.formwork, cut, made.view);
      status != Acad::eOk) {
    return status;
  }
  // The view lists the cuts in the order of the formwork cut's bars: the five bars, the ring
  // bar, the row.
  AcDbObjectIdArray cuts;
  {
    OpenedObject<MoRcCutView> view(made.view, AcDb::kForRead);
    if (!view) return view.status();
    view->barCutIds(cuts);
  }
  if (cuts.length() != ExampleCutView::kBarCuts + 2) return Acad::eInvalidInput;
  for (int i = 0; i < ExampleCutView::kBarCuts; ++i) made.barCuts[i] = cuts[i];
  made.ringCut = cuts[ExampleCutView::kBarCuts];
  made.rowCut = cuts[ExampleCutView::kBarCuts + 1];
  // Placed from the view's anchor (which gives each the view's options), each cut takes the
  // example's own options.
  {
    OpenedObject<MoRcCutView> view(made.view, AcDb::kForWrite);
    if (!view) return view.status();
    if (const Acad::ErrorStatus status = view->placeBarCuts(); status != Acad::eOk) return status;
  }
  for (int i = 0; i < cuts.length(); ++i) {
    if (const Acad::ErrorStatus status = GiveCutOptions(made.view, cuts[i], kCutOptions[i]); status != Acad::eOk) {
      return status;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AddExampleSpring(AcDbDatabase* database, const ExampleFormwork& formwork, ExampleSpring& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  if (const Acad::ErrorStatus status = AddSpringDefinition(database, made.definition); status != Acad::eOk) {
    return status;
  }
  auto* bar = new MoRcBarReference(kSpringCentre, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                   cut, made.definition, /*segmentValues=*/nullptr, /*scale=*/1.0);
  if (const Acad::ErrorStatus status = AppendToModelSpace(database, bar, made.bar); status != Acad::eOk) {
    return status;
  }
  return ListWithCut(cut, made.bar);
}

Acad::ErrorStatus AddExampleRows(AcDbDatabase* database, const ExampleFormwork& formwork, const ExampleBars& bars,
                                 const ExampleCutView& view, ExampleRows& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  // Both rows place the L-shaped bar.
  const AcDbObjectId shape = bars.definitions[3];
  const RowLayout arc{{PointOf(kArcRowPath[0]), PointOf(kArcRowPath[1]), PointOf(kArcRowPath[2])},
                      {0.0, kArcRowBulge, 0.0},
                      AcGeVector3d::kYAxis,
                      MoRcBarRowReference::kAlongPath,
                      PointOf(kArcRowPath[0]),
                      kArcRowSubRow[0],
                      kArcRowSubRow[1]};
  if (const Acad::ErrorStatus status = AddRow(database, shape, cut, arc, made.arcRow); status != Acad::eOk) {
    return status;
  }
  const RowLayout radial{{PointOf(kRadialRowPath[0]), PointOf(kRadialRowPath[1])},
                         {kRadialRowBulge, 0.0},
                         -AcGeVector3d::kYAxis,
                         MoRcBarRowReference::kRadial,
                         PointOf(kRadialRowCentre),
                         kRadialRowSubRow[0],
                         kRadialRowSubRow[1]};
  if (const Acad::ErrorStatus status = AddRow(database, shape, cut, radial, made.radialRow); status != Acad::eOk) {
    return status;
  }
  for (const AcDbObjectId& row : {made.arcRow, made.radialRow}) {
    if (const Acad::ErrorStatus status = ListWithCut(cut, row); status != Acad::eOk) return status;
  }
  constexpr int kArcRowOptions = ExampleCutView::kBarCuts + 2;
  if (const Acad::ErrorStatus status =
          MakeCutInView(view.view, made.arcRow, kCutOptions[kArcRowOptions], made.arcRowCut);
      status != Acad::eOk) {
    return status;
  }
  return MakeCutInView(view.view, made.radialRow, kCutOptions[kArcRowOptions + 1], made.radialRowCut);
}

namespace {

// The variable row between the boundary lines (drawn in model space), of a straight definition
// of its own; its bars' variants made from copies of the lines as its guide curves.
Acad::ErrorStatus AddVariableRow(AcDbDatabase* database, AcDbObjectId cut, ExampleEditedRows& made) {
  const BarShape shape{kVariableNumber, 10.0, {{0, 0, 0}, {100, 0, 0}}};
  if (const Acad::ErrorStatus status = AddDefinition(database, shape, made.variableDefinition); status != Acad::eOk) {
    return status;
  }
  std::vector<std::unique_ptr<AcDbPolyline>> guides;
  AcDbVoidPtrArray curves;
  AcArray<Adesk::Int32> codes;
  for (int i = 0; i < 2; ++i) {
    const AcGePoint3d from = PointOf(kBoundaryLines[i][0]);
    const AcGePoint3d to = PointOf(kBoundaryLines[i][1]);
    if (const Acad::ErrorStatus status = AppendToModelSpace(database, new AcDbLine(from, to), made.boundaries[i]);
        status != Acad::eOk) {
      return status;
    }
    AcGePoint3dArray points;
    points.append(from);
    points.append(to);
    AcDbPolyline* guide = nullptr;
    if (const Acad::ErrorStatus status = BuildPolyline(points, nullptr, AcGeVector3d::kZAxis, guide);
        status != Acad::eOk) {
      return status;
    }
    guides.emplace_back(guide);
    curves.append(guide);
    // Both boundaries are given for the first list: the bars start on the first and end on the
    // second.
    codes.append(MoRcBarRowVarReference::kFirstCode);
  }
  auto* row = new MoRcBarRowVarReference();
  row->setOwnerCutId(cut);
  row->setDefinitionId(made.variableDefinition, 0);
  RowLayout layout{{PointOf(kVariableRowPath[0]), PointOf(kVariableRowPath[1])},
                   {},
                   AcGeVector3d::kYAxis,
                   MoRcBarRowReference::kAlongPath,
                   PointOf(kVariableRowPath[0]),
                   kVariableRowSubRow[0],
                   kVariableRowSubRow[1]};
  layout.yAxis = AcGeVector3d::kZAxis;
  if (const Acad::ErrorStatus status = AddLaidOutRow(database, row, layout, made.variableRow); status != Acad::eOk) {
    return status;
  }
  {
    OpenedObject<MoRcBarRowVarReference> opened(made.variableRow, AcDb::kForWrite);
    if (!opened) return opened.status();
    if (const Acad::ErrorStatus status = opened->setBarShapes(curves, codes, /*threeD=*/false); status != Acad::eOk) {
      return status;
    }
    opened->rebuildBarShapes(AcGePoint3dArray());
  }
  if (const Acad::ErrorStatus status = ListWithCut(cut, made.variableRow); status != Acad::eOk) return status;
  // The definition's lengths are the mean over the row's bars, which it measures once the row is
  // closed with its positions (as a reader of the drawing measures them once the file is read).
  OpenedObject<MoRcBarDefinition> definition(made.variableDefinition, AcDb::kForWrite);
  if (!definition) return definition.status();
  definition->refreshGeometry(/*checkLength=*/Adesk::kFalse, /*keepEnds=*/Adesk::kFalse);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AddExampleEditedRows(AcDbDatabase* database, const ExampleFormwork& formwork,
                                       const ExampleBars& bars, const ExampleCutView& view, ExampleEditedRows& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  // Upright bars: X along the world X axis, Y along the world Z axis.
  const AcGeVector3d upright = AcGeVector3d::kZAxis;
  RowLayout straight{{PointOf(kEdgeOnRowPath[0]), PointOf(kEdgeOnRowPath[1])},
                     {},
                     AcGeVector3d::kYAxis,
                     MoRcBarRowReference::kUnturned,
                     PointOf(kEdgeOnRowPath[0]),
                     kEdgeOnRowSubRow[0],
                     kEdgeOnRowSubRow[1]};
  straight.yAxis = upright;
  if (const Acad::ErrorStatus status = AddRow(database, bars.definitions[1], cut, straight, made.straightRow);
      status != Acad::eOk) {
    return status;
  }
  RowLayout polyline{{PointOf(kPolylineRowPath[0]), PointOf(kPolylineRowPath[1]), PointOf(kPolylineRowPath[2])},
                     {0.0, 0.0, 0.0},
                     AcGeVector3d::kYAxis,
                     MoRcBarRowReference::kAlongPath,
                     PointOf(kPolylineRowPath[0]),
                     kPolylineRowSubRow[0],
                     kPolylineRowSubRow[1]};
  polyline.yAxis = upright;
  polyline.fixedAngle = kPolylineRowFixedAngle;
  if (const Acad::ErrorStatus status = AddRow(database, bars.definitions[3], cut, polyline, made.polylineRow);
      status != Acad::eOk) {
    return status;
  }
  for (const AcDbObjectId& row : {made.straightRow, made.polylineRow}) {
    if (const Acad::ErrorStatus status = ListWithCut(cut, row); status != Acad::eOk) return status;
  }
  constexpr int kEdgeOnOptions = ExampleCutView::kBarCuts + 4;
  if (const Acad::ErrorStatus status =
          MakeCutInView(view.view, made.straightRow, kCutOptions[kEdgeOnOptions], made.straightRowCut);
      status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status =
          MakeCutInView(view.view, made.polylineRow, kCutOptions[kEdgeOnOptions + 1], made.polylineRowCut);
      status != Acad::eOk) {
    return status;
  }
  return AddVariableRow(database, cut, made);
}

Acad::ErrorStatus AddExampleUprightBars(AcDbDatabase* database, const ExampleFormwork& formwork,
                                        const ExampleBars& bars, const ExampleCutView& view,
                                        ExampleUprightBars& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  const AcGeVector3d upright = AcGeVector3d::kZAxis;
  for (int i = 0; i < ExampleUprightBars::kBars; ++i) {
    auto* bar = new MoRcBarReference(PointOf(kUprightBars[i]), AcGeVector3d::kXAxis, upright,
                                     AcGeVector3d::kXAxis.crossProduct(upright), cut, bars.definitions[1],
                                     /*segmentValues=*/nullptr, /*scale=*/1.0);
    if (const Acad::ErrorStatus status = AppendToModelSpace(database, bar, made.bars[i]); status != Acad::eOk) {
      return status;
    }
    if (const Acad::ErrorStatus status = ListWithCut(cut, made.bars[i]); status != Acad::eOk) return status;
  }
  constexpr int kUprightOptions = ExampleCutView::kBarCuts + 6;
  for (int i = 0; i < ExampleUprightBars::kBars; ++i) {
    if (const Acad::ErrorStatus status =
            MakeCutInView(view.view, made.bars[i], kCutOptions[kUprightOptions + i], made.cuts[i]);
        status != Acad::eOk) {
      return status;
    }
  }
  return Acad::eOk;
}

Acad::ErrorStatus AddExampleStyledRows(AcDbDatabase* database, const ExampleFormwork& formwork,
                                       const ExampleBars& bars, const ExampleCutView& view, ExampleStyledRows& made) {
  const WorkingDatabaseScope working(database);
  const AcDbObjectId cut = formwork.cuts[0];
  const auto edgeOn = [](const double (&path)[2][3], const double (&subRow)[2]) {
    RowLayout layout{{PointOf(path[0]), PointOf(path[1])},
                     {},
                     AcGeVector3d::kYAxis,
                     MoRcBarRowReference::kUnturned,
                     PointOf(path[0]),
                     subRow[0],
                     subRow[1]};
    layout.yAxis = AcGeVector3d::kZAxis;
    return layout;
  };
  const struct {
    RowLayout layout;
    AcDbObjectId* row;
    AcDbObjectId* rowCut;
  } rows[] = {{edgeOn(kThinnedRowPath, kThinnedRowSubRow), &made.thinnedRow, &made.thinnedRowCut},
              {edgeOn(kCoveredRowPath, kCoveredRowSubRow), &made.coveredRow, &made.coveredRowCut},
              {edgeOn(kCoveredRowPath, kCoveredRowSubRow), &made.coveringRow, &made.coveringRowCut}};
  for (const auto& row : rows) {
    if (const Acad::ErrorStatus status = AddRow(database, bars.definitions[1], cut, row.layout, *row.row);
        status != Acad::eOk) {
      return status;
    }
    if (const Acad::ErrorStatus status = ListWithCut(cut, *row.row); status != Acad::eOk) return status;
  }
  constexpr int kUprightOptions = ExampleCutView::kBarCuts + 6;
  for (const auto& row : rows) {
    if (const Acad::ErrorStatus status = MakeCutInView(view.view, *row.row, kCutOptions[kUprightOptions], *row.rowCut);
        status != Acad::eOk) {
      return status;
    }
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
  ExampleCutView view;
  if (const Acad::ErrorStatus status = AddExampleCutView(&database, made, bars, view); status != Acad::eOk) {
    error = L"cannot add the cut view: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleSpring spring;
  if (const Acad::ErrorStatus status = AddExampleSpring(&database, made, spring); status != Acad::eOk) {
    error = L"cannot add the spring: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleRows rows;
  if (const Acad::ErrorStatus status = AddExampleRows(&database, made, bars, view, rows); status != Acad::eOk) {
    error = L"cannot add the rows: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleEditedRows edited;
  if (const Acad::ErrorStatus status = AddExampleEditedRows(&database, made, bars, view, edited);
      status != Acad::eOk) {
    error = L"cannot add the edited rows: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleCutViewLabels labels;
  if (const Acad::ErrorStatus status = FinishExampleCutView(&database, view.view, labels); status != Acad::eOk) {
    error = L"cannot finish the cut view: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleDescription description;
  if (const Acad::ErrorStatus status = AddExampleDescription(&database, view, description); status != Acad::eOk) {
    error = L"cannot add the bar description: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleUprightBars upright;
  if (const Acad::ErrorStatus status = AddExampleUprightBars(&database, made, bars, view, upright);
      status != Acad::eOk) {
    error = L"cannot add the upright bars: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleRowDimensions dimensions;
  if (const Acad::ErrorStatus status = AddExampleRowDimensions(&database, view, edited, upright, dimensions);
      status != Acad::eOk) {
    error = L"cannot add the row dimensions: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleDescriptionVariants variants;
  if (const Acad::ErrorStatus status = AddExampleDescriptionVariants(&database, upright, dimensions, variants);
      status != Acad::eOk) {
    error = L"cannot add the description variants: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleSideAndLineDescriptions sideAndLine;
  if (const Acad::ErrorStatus status = AddExampleSideAndLineDescriptions(&database, upright, dimensions, sideAndLine);
      status != Acad::eOk) {
    error = L"cannot add the side and line descriptions: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleStyledRows styled;
  if (const Acad::ErrorStatus status = AddExampleStyledRows(&database, made, bars, view, styled); status != Acad::eOk) {
    error = L"cannot add the styled rows: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleRunDimensions runs;
  if (const Acad::ErrorStatus status = AddExampleRunDimensions(&database, view, styled, runs); status != Acad::eOk) {
    error = L"cannot add the run dimensions: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  AcDbObjectId arcDimension;
  if (const Acad::ErrorStatus status = AddExampleArcDimension(&database, rows, arcDimension); status != Acad::eOk) {
    error = L"cannot add the arc dimension: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  ExampleLyingBarDimension lying;
  if (const Acad::ErrorStatus status = AddExampleLyingBarDimension(&database, view, lying); status != Acad::eOk) {
    error = L"cannot add the lying-bar dimension: status " + std::to_wstring(static_cast<int>(status));
    return false;
  }
  // Saved as the drawing of an open document, as the host saves it: the bar-row dimensions read
  // their rows through the document's transactions when they lay themselves out for the saved
  // pictures, so the file is the one that opening and saving it again writes.
  const cadhost::ap::ScopedDocument document(&database);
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
  const auto text = [](const AcDbObjectId& id) { return std::wstring(id.handle().text()); };
  report += L"\nring definition " + text(view.ringDefinition) + L" bar " + text(view.ringBar) + L"\nrow " +
            text(view.row) + L"\ncut view " + text(view.view) + L"\nbar cuts";
  for (const AcDbObjectId& cut : view.barCuts) report += L" " + text(cut);
  report += L"\nring cut " + text(view.ringCut) + L"\nrow cut " + text(view.rowCut) + L"\nspring definition " +
            text(spring.definition) + L" bar " + text(spring.bar) + L"\narc row " + text(rows.arcRow) + L" cut " +
            text(rows.arcRowCut) + L"\nradial row " + text(rows.radialRow) + L" cut " + text(rows.radialRowCut) +
            L"\nedge-on rows " + text(edited.straightRow) + L" " + text(edited.polylineRow) + L" cuts " +
            text(edited.straightRowCut) + L" " + text(edited.polylineRowCut) + L"\nvariable definition " +
            text(edited.variableDefinition) + L" boundaries " + text(edited.boundaries[0]) + L" " +
            text(edited.boundaries[1]) + L" row " + text(edited.variableRow) + L"\nlimits layer " +
            text(labels.layer) + L"\nview labels " + text(labels.title) + L" " + text(labels.scaleLabel) + L" " +
            text(labels.elementLabel) + L"\nmark " + text(labels.mark) + L"\ndescription " +
           text(description.description) + L"\nupright bars " + text(upright.bars[0]) + L" " +
           text(upright.bars[1]) + L" " + text(upright.bars[2]) + L" cuts " + text(upright.cuts[0]) + L" " +
           text(upright.cuts[1]) + L" " + text(upright.cuts[2]) + L"\nrow dimensions " + text(dimensions.byRuns) + L" " +
           text(dimensions.separateCuts) + L" " + text(dimensions.everyBar) + L"\ndescriptions plain " +
           text(variants.plain) + L" arc " + text(variants.arc) + L" side " + text(sideAndLine.side) + L" line " +
           text(sideAndLine.line) + L"\nstyled rows " + text(styled.thinnedRow) + L" " + text(styled.coveredRow) +
           L" " + text(styled.coveringRow) + L" cuts " + text(styled.thinnedRowCut) + L" " +
           text(styled.coveredRowCut) + L" " + text(styled.coveringRowCut) + L"\nrun dimensions " +
           text(runs.wholeRow) + L" " + text(runs.thinned) + L" " + text(runs.covered) + L"\nrun descriptions";
  for (const AcDbObjectId& description : runs.runDescriptions) report += L" " + text(description);
  report += L"\narc dimension " + text(arcDimension) + L"\nlying-bar dimension " + text(lying.dimension) + L"\n";
  return true;
}

}  // namespace example_drawing
