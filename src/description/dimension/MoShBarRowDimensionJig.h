// MoShBarRowDimensionJig: places a new straight bar-row dimension. The dimension line follows
// the cursor across the row (its offset distance is taken from the cursor) and a pick appends
// the dimension to the current space. It runs while the modeless row-description dialog may be
// open: a change made there (the parameter block's changed flag) reaches the dragged dimension at
// the next cursor sample, and the keyword "MORC", which the dialog types, opens the bar-drawing
// settings dialog of the dialog library and drags on.
//
// The jig owns the dimension it made until it is appended; one never appended is deleted by the
// next prepare, by a cancelled drag or by the destructor. Prompts, keywords and the parameter
// block are borrowed.
#pragma once
#include "base/AcArray.h"
#include "base/AcDbObjectId.h"
#include "common/status/Status.h"
#include "description/dimension/DimensionJigRun.h"
#include "description/support/DialogKeywordJig.h"
#include "ge/AcGePoint3d.h"

class RowDescJigLink;
class MoShBarRowDimension;
struct RowDescParams;

class MoShBarRowDimensionJig : public DialogKeywordJig {
 public:
  MoShBarRowDimensionJig() = default;
  // Deletes a dimension that was never appended.
  ~MoShBarRowDimensionJig() override;

  // ---- set by the creator before dragging: plain stores ----
  // The prompt while the creator's dialog is open (or without a creator), and while it is closed.
  void setPrompts(const wchar_t* prompt, const wchar_t* promptNoDialog);
  void setKeywordList(const wchar_t* keywords) { keywords_ = keywords; }
  void setParams(RowDescParams* params) { params_ = params; }
  void setLayerId(AcDbObjectId layerId) { layerId_ = layerId; }

  // A new dimension of the run first..last (the constructor for a row), curved as told, with
  // its offset started from the row; an earlier one still held is deleted first.
  void prepare(bool isRow, bool uniformBars, const AcDbObjectIdArray& cutIds, Adesk::Int32 first, Adesk::Int32 last,
               bool curved, RowDescJigLink* creator);
  // Copies the dialog's choices into the dimension, recomputes it and clears the changed flag.
  virtual void applyParameters();

  // ---- the platform's operations ----
  DragStatus sampler() override;
  Adesk::Boolean update() override;
  AcDbEntity* entity() const override;

  MoShBarRowDimension* dimension() const { return dimension_; }
  const AcGePoint3d& lastPoint() const { return lastPoint_; }

 private:
  friend Acad::ErrorStatus RunRowDimensionJig(MoShBarRowDimensionJig& jig, AcDbObjectId& id);
  template <class Jig>
  friend Acad::ErrorStatus RunDimensionJig(Jig& jig, AcDbObjectId& id);
  DragStatus sample();
  void setLayerOnDimension();
  // The dialog's keyword opens the row-description settings dialog of the dialog library.
  void onDialogKeyword() override;

  MoShBarRowDimension* dimension_ = nullptr;
  AcGePoint3d lastPoint_;
  RowDescParams* params_ = nullptr;
  bool uniformFlag_ = false;
  const wchar_t* prompt_ = nullptr;
  const wchar_t* promptNoDialog_ = nullptr;
  const wchar_t* keywords_ = nullptr;
  AcDbObjectId layerId_;
  RowDescJigLink* creator_ = nullptr;
};


// Drags until the user picks (0, the appended dimension's id in `id`) or ends the drag otherwise
// (180: cancelled, Enter or other input; nothing appended, the dimension deleted). The keyword
// list becomes "MORC"; each "MORC" calls the dialog library's OnRowDescParams and drags on.
Acad::ErrorStatus RunRowDimensionJig(MoShBarRowDimensionJig& jig, AcDbObjectId& id);
