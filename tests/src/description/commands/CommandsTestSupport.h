// The drawing the dialog-binding tests share: the mask drawing (companions and the description
// application loaded, millimetre units) with a bar cut of position 12, diameter 12 mm, and
// the current bar drawing masks set per test; the model-space entities of a class.
#pragma once
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/units/SettingsAccess.h"
#include "db/AcDbBlockTable.h"
#include "interfaces/settings/FQDataBarDraw.h"
#include "src/description/entities/MaskTestSupport.h"

namespace commands_test {

class CommandsDrawing : public mask_test_support::MaskDrawing {
 protected:
  void SetUp() override {
    MaskDrawing::SetUp();
    const AcDbObjectId formwork = addFormwork();
    const AcDbObjectId formworkCut = addFormworkCut(formwork);
    const AcDbObjectId view = addCutView(formwork);
    cut_ = addBarCut(view, addPlacedBar(addDefinition(12, 0.012), formworkCut));
  }

  // Makes the current bar drawing masks 1-5 these texts.
  static void SetMasks(const std::vector<const wchar_t*>& masks) {
    FQDataBarDraw* barDraw = CurrentDataBarDraw();
    ASSERT_NE(barDraw, nullptr);
    for (std::size_t i = 0; i < masks.size(); ++i) barDraw->setMask(static_cast<int>(i) + 1, masks[i]);
  }

  // The texts of the message boxes shown so far.
  static std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The model-space entities of the class, in drawing order.
  template <class T>
  std::vector<AcDbObjectId> entitiesOf() {
    std::vector<AcDbObjectId> found;
    AcDbBlockTable* table = nullptr;
    db_->getBlockTable(table, AcDb::kForRead);
    AcDbBlockTableRecord* space = nullptr;
    table->getAt(L"*Model_Space", space, AcDb::kForRead);
    table->close();
    AcDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      OpenedObject<T> entity(id, AcDb::kForRead);
      if (entity) found.push_back(id);
    }
    delete iterator;
    space->close();
    return found;
  }

  AcDbObjectId cut_;
};

}  // namespace commands_test
