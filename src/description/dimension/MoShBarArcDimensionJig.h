// MoShBarArcDimensionJig: places a new arc dimension. The dimension follows the cursor, its arc
// passing through it (the radius is the cursor's distance from the arc's centre), and a pick
// appends it to the current space. It runs while the modeless row-description dialog may be
// open: the dialog's choices reach the dragged dimension at every cursor move, and the keyword
// "MORC", which the dialog types, opens the bar-drawing settings dialog and drags on.
//
// The jig owns the dimension it made until it is appended; one never appended is deleted by the
// next prepare, by a drag that ends without a pick, or by the destructor. Prompts, keywords and
// the parameter block are borrowed.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/status/Status.h"
#include "description/support/DialogKeywordJig.h"
#include "ge/AcGePoint3d.h"

class RowDescJigLink;
class MoShBarArcDimension;
struct RowDescParams;

class MoShBarArcDimensionJig : public DialogKeywordJig {
 public:
  MoShBarArcDimensionJig() = default;
  // Deletes a dimension that was never appended.
  ~MoShBarArcDimensionJig() override;

  // ---- set by the creator before dragging: plain stores ----
  // The prompt while the creator's dialog is open (or without a creator), and while it is closed.
  void setPrompts(const wchar_t* prompt, const wchar_t* promptNoDialog);
  void setKeywordList(const wchar_t* keywords) { keywords_ = keywords; }
  void setParams(RowDescParams* params) { params_ = params; }
  void setLayerId(AcDbObjectId layerId) { layerId_ = layerId; }

  // A new arc dimension of the run first..last of the row cut cutIds[0], the centre of its arc
  // and the start point (the dimension's base point); an earlier one still held is deleted.
  void prepare(bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first, Adesk::Int32 last,
               RowDescJigLink* creator);
  // Copies the dialog's choices into the dimension, recomputes it with the settings and clears
  // the changed flag.
  void applyParameters();
  // The centre of the arc from the first and last position of the row cut (bars seen end-on:
  // the circle through them and the middle position); unchanged when it cannot be found.
  void computeCenter(const AcDbObjectIdArray& cutIds, Adesk::Int32 first, Adesk::Int32 last);

  // ---- the platform's operations ----
  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  MoShBarArcDimension* dimension() const { return dimension_; }
  const AcGePoint3d& center() const { return center_; }
  const AcGePoint3d& lastPoint() const { return lastPoint_; }

 private:
  friend Acad::ErrorStatus RunArcDimensionJig(MoShBarArcDimensionJig& jig, AcDbObjectId& id);
  template <class Jig>
  friend Acad::ErrorStatus RunDimensionJig(Jig& jig, AcDbObjectId& id);
  DragStatus sample();
  void setLayerOnDimension();
  // The dialog's keyword opens the row-description settings dialog of the dialog library.
  void onDialogKeyword() override;

  AcGePoint3d center_;
  MoShBarArcDimension* dimension_ = nullptr;
  AcGePoint3d lastPoint_;
  RowDescParams* params_ = nullptr;
  const wchar_t* prompt_ = nullptr;
  const wchar_t* promptNoDialog_ = nullptr;
  const wchar_t* keywords_ = nullptr;
  AcDbObjectId layerId_;
  RowDescJigLink* creator_ = nullptr;
};

// Drags until the user picks (0, the appended dimension's id in `id`) or ends the drag otherwise
// (180: cancelled, Enter or other input; nothing appended, the dimension deleted). The keyword
// list becomes "MORC"; each "MORC" calls the dialog library's OnRowDescParams and drags on.
Acad::ErrorStatus RunArcDimensionJig(MoShBarArcDimensionJig& jig, AcDbObjectId& id);
