// The drawing of the formwork-cut image tests: a cut in model space whose outline curves the
// test gives, an image of it in model space, and a recording viewport draw to draw it with.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FormworkCutTestSupport.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "concrete/geometry/MoShLine.h"
#include "db/AcDbLayerTable.h"
#include "display/RecordingDraw.h"

namespace formwork_cut2d_test {

class FormworkCut2dDrawing : public formwork_cut_test::FormworkCutDrawing {
 protected:
  // A cut of a new formwork in model space with the section's system and the outline curves
  // (taken over) in order.
  AcDbObjectId addCut(std::vector<std::unique_ptr<AcDbEntity>> outline, const AcGePoint3d& reference = {},
                      const AcGeVector3d& xAxis = AcGeVector3d::kXAxis,
                      const AcGeVector3d& yAxis = AcGeVector3d::kYAxis,
                      const AcGeVector3d& zAxis = AcGeVector3d::kZAxis) {
    auto* cut = new MoRcFormworkCut(L"Wall1", 3);
    cut->setFormworkId(addRecordingFormwork());
    cut->setCoordinateSystem(reference, xAxis, yAxis, zAxis);
    for (auto& curve : outline) cut->appendPrivateEntity(std::move(curve));
    return appendToModelSpace(cut);
  }

  // A new layer (closed).
  AcDbObjectId addLayer(const ACHAR* name) {
    AcDbLayerTable* table = nullptr;
    EXPECT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    record->close();
    table->close();
    return id;
  }

  // An image of the cut in model space at the world placement, scale 1.
  AcDbObjectId addImage(AcDbObjectId cut) { return appendToModelSpace(new MoRcFormworkCut2d(cut, 1.0)); }

  // Draws the entity once through a fresh recording viewport draw; the primitives drawn.
  std::vector<cadhost::gi::RecordedPrimitive> draw(AcDbEntity& entity) {
    recording_ = std::make_unique<cadhost::gi::RecordingDraw>(db_.get());
    entity.viewportDraw(recording_->viewportDraw());
    return recording_->primitives();
  }
  std::vector<cadhost::gi::RecordedPrimitive> draw(AcDbObjectId id) {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_TRUE(entity) << entity.status();
    return entity ? draw(*entity) : std::vector<cadhost::gi::RecordedPrimitive>{};
  }

  std::unique_ptr<cadhost::gi::RecordingDraw> recording_;
};

template <class... Curves>
std::vector<std::unique_ptr<AcDbEntity>> Outline(Curves*... made) {
  std::vector<std::unique_ptr<AcDbEntity>> list;
  (list.emplace_back(made), ...);
  return list;
}

inline MoShLine* FamilyLine(const AcGePoint3d& start, const AcGePoint3d& end) { return new MoShLine(start, end); }

}  // namespace formwork_cut2d_test
