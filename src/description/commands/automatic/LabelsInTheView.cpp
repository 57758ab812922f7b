// The texts of the labels already in the views of the described cuts.
#include "description/commands/automatic/LabelsInTheView.h"

#include <set>

#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "db/entities/AcDbText.h"

namespace {

// The boxes of the texts the object's explode gives; the exploded pieces are deleted.
void AppendTextBoxes(AcDbObjectId id, std::vector<AcDbExtents>& boxes) {
  OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return;
  AcDbVoidPtrArray pieces;
  static_cast<void>(entity->explode(pieces));
  for (void* piece : pieces) {
    auto* exploded = static_cast<AcDbEntity*>(piece);
    if (const AcDbText* text = AcDbText::cast(exploded)) {
      AcDbExtents box;
      if (text->getGeomExtents(box) == Acad::eOk) boxes.push_back(box);
    }
    delete exploded;
  }
}

}  // namespace

std::vector<AcDbExtents> LabelTextsInViewsOf(const AcDbObjectIdArray& cutIds) {
  std::set<AcDbObjectId> views;
  for (const AcDbObjectId& id : cutIds) {
    OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
    if (!cut) continue;
    AcDbObjectIdArray ofCut;
    cut->appendViewIds(ofCut);
    for (const AcDbObjectId& view : ofCut) views.insert(view);
  }
  std::set<AcDbObjectId> labels;
  for (const AcDbObjectId& viewId : views) {
    AcDbObjectIdArray cuts;
    {
      OpenedObject<MoRcCutView> view(viewId, AcDb::kForRead);
      if (!view) continue;
      view->barCutIds(cuts);
    }
    for (const AcDbObjectId& id : cuts) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      if (!cut) continue;
      for (const AcDbObjectIdArray* listed : {cut->descriptionIds(), cut->dimensionIds()}) {
        if (listed == nullptr) continue;
        for (const AcDbObjectId& label : *listed) labels.insert(label);
      }
    }
  }
  std::vector<AcDbExtents> boxes;
  for (const AcDbObjectId& label : labels) AppendTextBoxes(label, boxes);
  return boxes;
}
