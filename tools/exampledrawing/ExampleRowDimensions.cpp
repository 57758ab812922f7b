// The example's bar-row dimensions in the cut view, made after every other object of the drawing:
// one over the cut of the row of straight bars by runs (count, spacing and length), one over the
// three separate cuts of the upright bars (count and spacing) and one measuring every bar of the
// straight row seen edge-on. Each takes the current settings as a new dimension does, with the text mode
// and the every-bar choice of the example set in them meanwhile; the line is then placed beside
// the bars. After them come the dimensions of the runs: count x spacing over the whole straight
// row, a row style that thins its row cut out, with a line description of each run as the
// row-description creator makes them without dragging, and one over a row cut that another lies
// exactly on.
#include <cstdint>
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/runs/IndexRunIterator.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "interfaces/settings/FQDataBarDraw.h"

namespace example_drawing {

namespace {

// The text mode, the every-bar choice and the row style of the current bar-drawing settings,
// set while a dimension is made and put back after it.
class ChosenRowSettings {
 public:
  ChosenRowSettings(int textMode, bool everyBar, int rowStyle) : settings_(CurrentDataBarDraw()) {
    if (settings_ == nullptr) return;
    savedTextMode_ = settings_->textMode;
    savedEveryBar_ = settings_->everyBar;
    savedRowStyle_ = settings_->rowStyle;
    settings_->textMode = textMode;
    settings_->everyBar = everyBar ? 1 : 0;
    settings_->rowStyle = rowStyle;
  }
  ~ChosenRowSettings() {
    if (settings_ != nullptr) {
      settings_->textMode = savedTextMode_;
      settings_->everyBar = savedEveryBar_;
      settings_->rowStyle = savedRowStyle_;
    }
  }
  ChosenRowSettings(const ChosenRowSettings&) = delete;
  ChosenRowSettings& operator=(const ChosenRowSettings&) = delete;
  bool found() const { return settings_ != nullptr; }

 private:
  FQDataBarDraw* settings_;
  std::int32_t savedTextMode_ = 0;
  std::int32_t savedEveryBar_ = 0;
  std::int32_t savedRowStyle_ = 0;
};

// The row style the example's first dimensions are made in: the settings' own.
int CurrentRowStyle() {
  const FQDataBarDraw* settings = CurrentDataBarDraw();
  return settings != nullptr ? settings->rowStyle : 0;
}

Acad::ErrorStatus AddDimension(AcDbDatabase* database, const ExampleRowDimension& kind, int rowStyle,
                               const AcDbObjectIdArray& cuts, AcDbObjectId& id) {
  std::unique_ptr<MoShBarRowDimension> dimension;
  {
    const ChosenRowSettings chosen(kind.textMode, kind.everyBar, rowStyle);
    if (!chosen.found()) return Acad::eNotApplicable;
    dimension = std::make_unique<MoShBarRowDimension>(MoShBarRowDimension::CreationParams{
        .isRow = kind.isRow, .uniformBars = kind.isRow, .cutIds = cuts, .first = kind.first, .last = kind.last});
  }
  {
    OpenedObject<AcDbBlockTableRecord> space(database->modelSpaceId(), AcDb::kForWrite);
    if (!space) return space.status();
    if (const Acad::ErrorStatus status = space->appendAcDbEntity(id, dimension.get()); status != Acad::eOk) {
      return status;
    }
    // The database owns it now; closing it below hands it over.
    if (const Acad::ErrorStatus status = dimension.release()->close(); status != Acad::eOk) return status;
  }
  OpenedObject<MoShBarRowDimension> opened(id, AcDb::kForWrite);
  if (!opened) return opened.status();
  // The line's axis from the row, then its side and distance.
  opened->repairOffset();
  opened->setOffset(AcGeVector3d(kind.offset[0], kind.offset[1], 0.0), kind.offset[2]);
  opened->attachToCuts();
  return opened->update(false) ? Acad::eOk : Acad::eInvalidInput;
}

}  // namespace

Acad::ErrorStatus AddExampleRowDimensions(AcDbDatabase* database, const ExampleCutView& view,
                                          const ExampleEditedRows& edited, const ExampleUprightBars& upright,
                                          ExampleRowDimensions& made) {
  const WorkingDatabaseScope working(database);
  // The dimensions read the rows' positions through the current document.
  const cadhost::ap::ScopedDocument document(database);
  AcDbObjectIdArray rowCut;
  rowCut.append(view.rowCut);
  if (const Acad::ErrorStatus status = AddDimension(database, kRowDimensions[0], CurrentRowStyle(), rowCut, made.byRuns);
      status != Acad::eOk) {
    return status;
  }
  AcDbObjectIdArray separate;
  for (const AcDbObjectId& cut : upright.cuts) separate.append(cut);
  if (const Acad::ErrorStatus status = AddDimension(database, kRowDimensions[1], CurrentRowStyle(), separate, made.separateCuts);
      status != Acad::eOk) {
    return status;
  }
  AcDbObjectIdArray edgeOnCut;
  edgeOnCut.append(edited.straightRowCut);
  return AddDimension(database, kRowDimensions[2], CurrentRowStyle(), edgeOnCut, made.everyBar);
}

namespace {

// A dimension of the runs over one row cut, made as AddDimension makes the others.
Acad::ErrorStatus AddRunDimension(AcDbDatabase* database, const ExampleRunDimension& kind, AcDbObjectId rowCut,
                                  AcDbObjectId& id) {
  const ExampleRowDimension asRow{true, kind.first, kind.last, kind.textMode, false,
                                  {kind.offset[0], kind.offset[1], kind.offset[2]}};
  AcDbObjectIdArray cuts;
  cuts.append(rowCut);
  return AddDimension(database, asRow, kind.rowStyle, cuts, id);
}

// What the row-description creator does with a dimension it made without dragging: the row
// style thins the row cut out, then each run gets its description (the kind its placement
// asks for), all with one id variable that starts null, no layers of their own and the
// position-number row alone.
Acad::ErrorStatus DescribeRuns(AcDbObjectId dimensionId, std::vector<AcDbObjectId>& descriptions) {
  OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForWrite);
  if (!dimension) return dimension.status();
  if (!dimension->computeMarks()) return Acad::eInvalidInput;
  if (!dimension->update(false)) return Acad::eInvalidInput;
  IndexRunIterator runs(*dimension, dimension->needsSingleDescription());
  AcDbObjectId described;
  do {
    Adesk::Int32 start = 0;
    Adesk::Int32 end = 0;
    runs.runBounds(start, end, /*adjust=*/true);
    if (start < 0) break;
    const AcDbObjectId none;
    if (const Acad::ErrorStatus status = dimension->createDescriptions(
            start, end, L"", L"", runs.isFirst(), runs.isLast(), described, none, none, none, none,
            runs.runNumber(), AcGeVector3d(), -1.0, AcGeVector3d(), AcGeVector3d(), false, AcGePoint3d(),
            AcGePoint3d());
        status != Acad::eOk) {
      return status;
    }
    descriptions.push_back(described);
  } while (runs.next());
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AddExampleRunDimensions(AcDbDatabase* database, const ExampleCutView& view,
                                          const ExampleStyledRows& rows, ExampleRunDimensions& made) {
  const WorkingDatabaseScope working(database);
  const cadhost::ap::ScopedDocument document(database);
  if (const Acad::ErrorStatus status = AddRunDimension(database, kRunDimensions[0], view.rowCut, made.wholeRow);
      status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status =
          AddRunDimension(database, kRunDimensions[1], rows.thinnedRowCut, made.thinned);
      status != Acad::eOk) {
    return status;
  }
  if (const Acad::ErrorStatus status =
          AddRunDimension(database, kRunDimensions[2], rows.coveredRowCut, made.covered);
      status != Acad::eOk) {
    return status;
  }
  return DescribeRuns(made.thinned, made.runDescriptions);
}

}  // namespace example_drawing
