// The example's bar-row dimensions in the cut view, made after every other object of the drawing:
// one over the cut of the row of straight bars by runs (count, spacing and length), one over the
// three separate cuts of the upright bars (count and spacing) and one measuring every bar of the
// straight row seen edge-on. Each takes the current settings as a new dimension does, with the text mode
// and the every-bar choice of the example set in them meanwhile; the line is then placed beside
// the bars.
#include <cstdint>
#include <memory>

#include "ExampleDrawing.h"
#include "WorkingDatabaseScope.h"
#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "interfaces/settings/FQDataBarDraw.h"

namespace example_drawing {

namespace {

// The text mode and the every-bar choice of the current bar-drawing settings, set while a
// dimension is made and put back after it.
class ChosenRowSettings {
 public:
  ChosenRowSettings(int textMode, bool everyBar) : settings_(CurrentDataBarDraw()) {
    if (settings_ == nullptr) return;
    savedTextMode_ = settings_->textMode;
    savedEveryBar_ = settings_->everyBar;
    settings_->textMode = textMode;
    settings_->everyBar = everyBar ? 1 : 0;
  }
  ~ChosenRowSettings() {
    if (settings_ != nullptr) {
      settings_->textMode = savedTextMode_;
      settings_->everyBar = savedEveryBar_;
    }
  }
  ChosenRowSettings(const ChosenRowSettings&) = delete;
  ChosenRowSettings& operator=(const ChosenRowSettings&) = delete;
  bool found() const { return settings_ != nullptr; }

 private:
  FQDataBarDraw* settings_;
  std::int32_t savedTextMode_ = 0;
  std::int32_t savedEveryBar_ = 0;
};

Acad::ErrorStatus AddDimension(AcDbDatabase* database, const ExampleRowDimension& kind,
                               const AcDbObjectIdArray& cuts, AcDbObjectId& id) {
  std::unique_ptr<MoShBarRowDimension> dimension;
  {
    const ChosenRowSettings chosen(kind.textMode, kind.everyBar);
    if (!chosen.found()) return Acad::eNotApplicable;
    dimension = std::make_unique<MoShBarRowDimension>(kind.isRow, /*uniformBars=*/kind.isRow, cuts, kind.first,
                                                      kind.last);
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
  if (const Acad::ErrorStatus status = AddDimension(database, kRowDimensions[0], rowCut, made.byRuns);
      status != Acad::eOk) {
    return status;
  }
  AcDbObjectIdArray separate;
  for (const AcDbObjectId& cut : upright.cuts) separate.append(cut);
  if (const Acad::ErrorStatus status = AddDimension(database, kRowDimensions[1], separate, made.separateCuts);
      status != Acad::eOk) {
    return status;
  }
  AcDbObjectIdArray edgeOnCut;
  edgeOnCut.append(edited.straightRowCut);
  return AddDimension(database, kRowDimensions[2], edgeOnCut, made.everyBar);
}

}  // namespace example_drawing
