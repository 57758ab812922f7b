// The automatic layout: categories, row descriptions, cell items and their placement.
#include "description/commands/automatic/AutoLayout.h"

#include <algorithm>

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "common/errors/Messages.h"
#include "common/status/MessageNumbers.h"
#include "common/units/SettingsAccess.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "description/commands/automatic/AutoRowDescription.h"
#include "description/commands/automatic/CellArray.h"
#include "description/commands/automatic/LabelsInTheView.h"
#include "description/commands/automatic/layout/FreeAreaScan.h"
#include "description/commands/manual/DefaultMasks.h"
#include "description/commands/utilities/SchemeFolding.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/scout/BarCutScout.h"
#include "interfaces/AutoDescParams.h"
#include "interfaces/settings/FQDataBarDraw.h"

namespace {

// Takes the six categories in order and turns the cuts of each chosen one into descriptions by one
// of two routes. A row cut is first offered to CreateAutoRowDescription; if that succeeds, the cut
// and any later ones its dimension covers are finished. Plain cuts, and row cuts for which it
// fails, become cell items in one CellArray shared by all categories. After the loop those items
// are placed together: a common size, a scan for free cells, then the placement. The scan and the
// placement step still need the outline, so it is hidden here and not erased.
constexpr const wchar_t* kSourcePath = L"DragBubble";

// The two label masks of new descriptions, split at the first '\' and owned until the guard
// goes (both null without a mask).
class LabelMasks {
 public:
  LabelMasks() = default;
  LabelMasks(int viewClass, bool rowVariant) {
    // View class 0, which AutoDescCategoryOf gives for category 6, asks for no masks and leaves
    // both pointers null.
    if (viewClass != 0) DefaultMasks(viewClass, &first_, &second_, /*split=*/true, /*allocate=*/true, rowVariant);
  }
  ~LabelMasks() {
    delete[] first_;
    delete[] second_;
  }
  LabelMasks(const LabelMasks&) = delete;
  LabelMasks& operator=(const LabelMasks&) = delete;
  const wchar_t* first() const { return first_; }
  const wchar_t* second() const { return second_; }

 private:
  // The null start values matter: the destructor deletes both pointers even when DefaultMasks was
  // not called.
  wchar_t* first_ = nullptr;
  wchar_t* second_ = nullptr;
};

// Filled by position from five ids of the same type, so a change of order here would still compile
// but would swap layers.
struct LayerIds {
  AcDbObjectId bubble, leader, number, text, rowDimension;
};

// The cell items of one cut into the array: one at a plain cut's label point; for a row cut
// one description over its bars, or one per bar when bubble-only. A short row cut's joint
// description takes the plain masks of view class 4 (category 4) or 5.
void AppendCellItems(CellArray& cells, int category, const AutoDescCategory& settings, const LabelMasks& masks,
                     AcDbObjectId id, bool rowCut, bool shortRow, const AcGePoint3dArray& points,
                     const AcArray<Adesk::Int32>& indices) {
  if (!rowCut) {
    cells.append(new CellItemSingle(points[0], 0, id, settings.bubbleOnly, settings.boxBubble, masks.first(),
                                    masks.second()));
    return;
  }
  if (settings.bubbleOnly) {
    // The loop stops at the end of the shorter list, so neither is read past its end.
    const int bars = std::min(points.length(), indices.length());
    for (int j = 0; j < bars; ++j) {
      cells.append(new CellItemSingle(points[j], indices[j], id, settings.bubbleOnly, settings.boxBubble,
                                      masks.first(), masks.second()));
    }
    return;
  }
  if (shortRow) {
    // A category 5 row otherwise carries the row masks of view class 2; a short one changes to the
    // plain masks of class 5.
    const LabelMasks plain(category == 4 ? 4 : 5, /*rowVariant=*/false);
    cells.append(new CellItemMulti(points, indices, id, settings.bubbleOnly, settings.boxBubble, plain.first(),
                                   plain.second()));
    return;
  }
  cells.append(
      new CellItemMulti(points, indices, id, settings.bubbleOnly, settings.boxBubble, masks.first(), masks.second()));
}

// Removes from the category's list every id after `index` that the new row dimension
// dimensions already; nothing when the dimension does not open.
void SkipDimensionedCuts(AcDbObjectIdArray& ids, int index, AcDbObjectId dimension) {
  if (index + 1 >= ids.length()) return;
  AcDbObjectIdArray covered;
  {
    OpenedObject<MoShBarRowDimension> opened(dimension, AcDb::kForRead);
    if (!opened) return;
    opened->cutIds(covered);
  }
  // Runs backwards so that a removal does not shift entries still to be checked, and stops above
  // index so that the caller's loop position stays valid. With a, b, c, d, e, index 1 and b, d, e
  // covered, e and d go, c stays, and the caller continues with c.
  for (int k = ids.length() - 1; k > index; --k) {
    if (covered.contains(ids[k])) ids.removeAt(k);
  }
}

}  // namespace

AutoDescCategory AutoDescCategoryOf(int category) {
  // The drawing settings are fetched just for categories 1 and 4, which use them; if there are
  // none, their flags fall back to false.
  const FQDataBarDraw* barDraw = category == 1 || category == 4 ? CurrentDataBarDraw() : nullptr;
  switch (category) {
    case 1:
      return {1, false, barDraw != nullptr && barDraw->barPerpSingle, barDraw != nullptr && barDraw->barPerpFlag == 1};
    case 2:
      return {2, false, false, false};
    case 3:
      return {3, false, false, false};
    case 4:
      return {4, true, barDraw != nullptr && barDraw->rowPerpSingle, barDraw != nullptr && barDraw->rowPerpFlag == 1};
    case 5:
      // Category 5 borrows view class 2 and differs from category 2 in asking for the row variant
      // of the masks.
      return {2, true, false, false};
    default:
      return {0, false, false, false};
  }
}

void HideAreaOutline(AcDbObjectId outline) {
  OpenedObject<AcDbEntity> entity(outline, AcDb::kForWrite);
  if (!entity) {
    // A null id passes without a box, since an outline that was never updated has no polyline.
    if (entity.status() != Acad::eNullObjectId) FQ_ASSERTION_BOX(L"Cannot open an object", kSourcePath, kSourcePath);
    return;
  }
  entity->setVisibility(AcDb::kInvisible, true);
}

bool RowCutHasFewerBars(AcDbObjectId id, Adesk::Int32 minimum) {
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) {
    FQ_ASSERTION_BOX(L"Cannot open an object", kSourcePath, kSourcePath);
    // A cut that cannot be checked counts as not short, so it keeps the masks of its category.
    return false;
  }
  const MoRcBarRowCut* rowCut = MoRcBarRowCut::cast(entity.get());
  if (rowCut == nullptr) {
    FQ_ASSERTION_BOX(L"Wrong object type", kSourcePath, kSourcePath);
    return false;
  }
  AcArray<AcGeMatrix3d*> systems;
  rowCut->positionSystems(systems);
  // One position system stands for one bar, and the minimum itself is enough: with a minimum of 3,
  // two bars are too few and three are not.
  return systems.length() < minimum;
}

Acad::ErrorStatus BarCutLabelPoint(MoRcBarCut* cut, AcGePoint3d& out) {
  const CBarCutScout scout(cut);
  return scout.labelPoint(out, -1);
}

Acad::ErrorStatus RowCutLabelPoints(MoRcBarCut* cut, AcGePoint3dArray& points, AcArray<Adesk::Int32>& indices) {
  const CBarCutScout scout(cut);
  AcGePoint3dArray all;
  indices.removeAll();
  scout.labelPoints(all, &indices);
  points.removeAll();
  for (const AcGePoint3d& point : all) {
    // Label points that coincide are kept once, in the order first met: A, B, A gives A, B.
    if (!points.contains(point)) points.append(point);
  }
  return Acad::eOk;
}

void PlaceAutoDescriptions(const AutoDescParams* params, AcDbObjectId outline, const AcGePoint3dArray* /*points*/,
                           AcDbObjectId bubbleLayer, AcDbObjectId leaderLayer, AcDbObjectId numberLayer,
                           AcDbObjectId textLayer, AcDbObjectId rowDimensionLayer) {
  if (params == nullptr) return;
  const LayerIds layers{bubbleLayer, leaderLayer, numberLayer, textLayer, rowDimensionLayer};
  CellArray cells;
  cells.setAngle(params->Angle);
  cells.setLayers(layers.bubble, layers.leader, layers.number, layers.text, layers.rowDimension);
  bool rowMade = false;
  // Hidden before any description is made, and left hidden on every later return. The write access
  // ends inside the call, so the outline can be opened for read further down.
  HideAreaOutline(outline);
  AcDbObjectIdArray described;

  // The order must follow the category numbers, because the loop looks up category - 1.
  const bool chosen[AutoDescSelection::kCategories] = {params->BarPerp, params->BarPara, params->BarArb,
                                                       params->RowPerp, params->RowPara, params->Category6};
  const bool foldSchemes = params->DroopBar && params->DroopStyle;
  AcDbObjectIdArray schemeCuts;
  for (int category = 1; category <= AutoDescSelection::kCategories; ++category) {
    // A copy of the category's ids: SkipDimensionedCuts shortens it without changing
    // AutoDescSelection.
    AcDbObjectIdArray ids;
    if (chosen[category - 1]) {
      AutoDescSelection::Chosen only{};
      only[static_cast<std::size_t>(category - 1)] = true;
      AutoDescSelection::instance().collectIds(ids, only);
    }
    const AutoDescCategory settings = AutoDescCategoryOf(category);
    const LabelMasks masks(settings.maskViewClass, settings.rowVariant);
    if (foldSchemes) SelectSchemeCuts(ids, schemeCuts);

    // Recorded before the loop drops any ids, so that cuts covered by a row dimension still count
    // when the surroundings are gathered at the end.
    described.append(ids);
    // The length is read again on each pass because the list can shrink behind i.
    for (int i = 0; i < ids.length(); ++i) {
      const AcDbObjectId id = ids[i];
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (!cut) {
        FQ_ASSERTION_BOX(L"Cannot open object", kSourcePath, kSourcePath);
        continue;
      }
      AcGePoint3dArray points;
      AcArray<Adesk::Int32> indices;
      const bool rowCut = MoRcBarRowCut::cast(cut.get()) != nullptr;
      if (rowCut) {
        // An object open for read cannot be opened for write in ObjectARX, so the cut is released
        // before the row description is made from its id.
        cut.close();
        AcDbObjectId dimension;
        if (CreateAutoRowDescription(id, dimension, params->MinBars, layers.bubble, layers.leader, layers.number,
                                     layers.text, layers.rowDimension, schemeCuts.contains(id),
                                     params->SchemeCutParams)) {
          rowMade = true;
          AttachAutoRowDimension(dimension);
          SkipDimensionedCuts(ids, i, dimension);
          continue;
        }
        // No row description was made, so the cut is opened again and its label points feed the
        // cell items instead.
        if (cut.open(id, AcDb::kForRead) != Acad::eOk) {
          FQ_ASSERTION_BOX(L"Cannot open MoRcBarCut", kSourcePath, kSourcePath);
          continue;
        }
        RowCutLabelPoints(cut.get(), points, indices);
      } else {
        AcGePoint3d point;
        const Acad::ErrorStatus found = BarCutLabelPoint(cut.get(), point);
        if (found != Acad::eOk) {
          cut.close();
          FQ_ASSERTION_BOX(L"Point not found", kSourcePath, kSourcePath);
          continue;
        }
        points.append(point);
      }
      cut.close();
      // The rowCut test must come first: RowCutHasFewerBars puts up an error box for a cut that is
      // no row cut.
      const bool shortRow = rowCut && RowCutHasFewerBars(id, params->MinBars);
      AppendCellItems(cells, category, settings, masks, id, rowCut, shortRow, points, indices);
    }
  }

  if (cells.count() == 0) {
    // No cell items is normal when row descriptions took all the cuts; the message appears when
    // neither route produced anything.
    if (!rowMade) ShowError(message::kNothingToDescribe);
    return;
  }
  double w = 0.0;
  double h = 0.0;
  // One width and height serve for all items, and the same pair goes to the scan and to the
  // placement, so the cells found match the cells filled.
  cells.maxDescriptionSize(w, h);
  AcGePoint2dArray found;
  const int scanned = FindFreeCells(outline, w, h, params->Angle, cells.count(), found, /*diagnostics=*/false);
  // Placement is all or nothing: with 5 items and 4 free cells, none is placed.
  if (scanned != kScanDone || found.length() < cells.count()) {
    if (scanned != kScanDone) {
      FQ_ASSERTION_BOX(L"Error in cell creating", kSourcePath, kSourcePath);
    } else {
      FQ_ASSERTION_BOX(L"TOO FEW CELLS", kSourcePath, kSourcePath);
    }
    // This drops the cell items alone; row descriptions made in the loop stay in the drawing.
    cells.deleteItems();
    return;
  }
  {
    // Checks that the outline still opens as a polyline; the block closes it again before the
    // placement starts.
    OpenedObject<AcDbPolyline> area(outline, AcDb::kForRead);
    if (!area) {
      FQ_ASSERTION_BOX(L"Cannot open object", kSourcePath, kSourcePath);
      return;
    }
  }
  // Set before placeDescriptions, and built from the cuts of all chosen categories, including
  // those that got a row description.
  cells.setSurroundings(SurroundingsInViewsOf(described));
  cells.placeDescriptions(found, w, h, params->SchemeCutParams);
}
