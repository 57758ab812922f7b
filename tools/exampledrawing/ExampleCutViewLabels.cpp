// The last step of the example's cut view: its limits layer, its labels and its section mark,
// each a new object after every older one.
#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "common/database/OpenedObject.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutView.h"

namespace example_drawing {

namespace {

// Points the creation state of the cut-view application at the example's blocks while the
// labels and the mark are made, and clears it on every path.
class CreationState {
 public:
  CreationState(CutViewParams* params, CutViewParams* options) {
    CurrentCutViewParams() = params;
    CutViewOptionParams() = options;
  }
  ~CreationState() {
    CurrentCutViewParams() = nullptr;
    CutViewOptionParams() = nullptr;
  }
  CreationState(const CreationState&) = delete;
  CreationState& operator=(const CreationState&) = delete;
};

// The example's label and mark settings over what the view holds.
void FillExampleParams(const MoRcCutView& view, CutViewParams& params) {
  view.fillParameters(&params);
  params.makeTitle = 1;
  params.makeScaleLabel = 1;
  params.makeElementLabel = 1;
  SetParamsText(params.name, kCutViewName);
  SetParamsText(params.titlePrefix, kCutViewTitle[0]);
  SetParamsText(params.titleText, kCutViewTitle[1]);
  SetParamsText(params.scaleText, kCutViewScaleText);
  SetParamsText(params.elementName, kCutViewElement[0]);
  SetParamsText(params.formworkValueText, kCutViewElement[1]);
  SetParamsText(params.textStyleName, L"Standard");
  params.textHeight = kCutViewTextHeight;
  params.textWidthFactor = 1.0;
  // The mark across the wall where the view cuts it, seen from above.
  params.markShown = 1;
  params.markShowArrows = 1;
  params.markShowTexts = 1;
  params.markStart = AcGePoint3d(kCutViewMark[0][0], kCutViewMark[0][1], 0.0);
  params.markEnd = AcGePoint3d(kCutViewMark[1][0], kCutViewMark[1][1], 0.0);
  params.markDirection = -AcGeVector3d::kZAxis;
  params.markEndPieceLength = 10.0;
  params.markArrowSize = 5.0;
  params.markTextHeight = kCutViewTextHeight;
  params.markTextWidthFactor = 1.0;
  SetParamsText(params.markTextStyleName, L"Standard");
}

}  // namespace

Acad::ErrorStatus FinishExampleCutView(AcDbDatabase* database, AcDbObjectId viewId, ExampleCutViewLabels& made) {
  const WorkingDatabaseScope working(database);
  OpenedObject<MoRcCutView> view(viewId, AcDb::kForWrite);
  if (!view) return view.status();
  if (const Acad::ErrorStatus status = MoRcCutView::limitsLayerId(made.layer); status != Acad::eOk) return status;
  if (const Acad::ErrorStatus status = view->setLayer(made.layer); status != Acad::eOk) return status;

  CutViewParams params;
  FillExampleParams(*view, params);
  const CreationState state(&params, &params);
  view->applyParameters(&params, /*keepCuts=*/true);
  if (const Acad::ErrorStatus status = view->createMark(); status != Acad::eOk) return status;
  made.title = view->titleTextId();
  made.scaleLabel = view->scaleTextId();
  made.mark = view->markId();
  return view->readElementXData(nullptr, 0, &made.elementLabel);
}

}  // namespace example_drawing
