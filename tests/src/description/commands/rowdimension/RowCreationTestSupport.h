// What the tests of the row dimension creation share: the row-dimension drawing with its row cut
// of 11 bars standing across the view (along Y), 150 apart along X, a document, the input queue
// and message boxes cleared; a fan of bars for a row of two segments; the scripted input, the
// prompts shown, the boxes and the model-space entities of a class. The dialogs' stored settings
// live in a fresh configuration folder of the test's own, so that they start missing.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ap/ApHost.h"
#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbBlockTable.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "ed/input/InputQueue.h"
#include "src/common/wrappers/WrappersTestSupport.h"
#include "src/description/dimension/RowDimensionTestSupport.h"
#include "win/WinHost.h"

namespace row_creation_testing {

class RowCreationTest : public row_dimension_testing::RowDimensionTest {
 protected:
  void SetUp() override {
    RowDimensionTest::SetUp();
    cadhost::ed::input::resetInput();
    cadhost::win::clearRecordedMessageBoxes();
    document_ = std::make_unique<cadhost::ap::ScopedDocument>(db_.get());
    // The bars stand across the view (along Y), 150 apart along X.
    std::vector<AcGeMatrix3d> systems(kBars);
    for (int i = 0; i < kBars; ++i) {
      systems[i].setCoordSystem(AcGePoint3d(kSpacing * i, 0.0, 0.0), AcGeVector3d::kYAxis, AcGeVector3d::kZAxis,
                                AcGeVector3d::kXAxis);
    }
    SetPositionSystems(systems);
  }
  void TearDown() override {
    document_.reset();
    cadhost::ed::input::setWaitHandler({});
    cadhost::ed::input::resetInput();
    RowDimensionTest::TearDown();
  }

  // The row cut's bar positions replaced by these systems.
  void SetPositionSystems(std::vector<AcGeMatrix3d> systems) {
    OpenedObject<MoRcBarRowCut> cut(rowCut_, AcDb::kForWrite);
    ASSERT_TRUE(cut);
    AcArray<AcGeMatrix3d*> pointers;
    for (AcGeMatrix3d& system : systems) pointers.append(&system);
    cut->setPositionSystems(pointers);
  }
  // Seven bars: five fanning out from a point 1000 below the row (a radial segment over
  // positions 0..4), then two parallel to the fifth (a straight segment over 4..6).
  void MakeFan() {
    std::vector<AcGeMatrix3d> systems(7);
    for (int i = 0; i < 7; ++i) {
      const double x = 150.0 * (i - 2);
      const AcGeVector3d along =
          i < 5 ? AcGeVector3d(x, 1000.0, 0.0).normal() : AcGeVector3d(300.0, 1000.0, 0.0).normal();
      systems[i].setCoordSystem(AcGePoint3d(x, 0.0, 0.0), along, AcGeVector3d::kZAxis,
                                along.crossProduct(AcGeVector3d::kZAxis));
    }
    SetPositionSystems(systems);
  }

  static void Script(std::initializer_list<std::wstring> lines) {
    for (const std::wstring& line : lines) cadhost::ed::input::pushScriptLine(line);
  }
  static std::vector<std::wstring> Prompts() {
    std::vector<std::wstring> prompts;
    for (const auto& entry : cadhost::ed::input::promptLog()) prompts.push_back(entry.prompt);
    return prompts;
  }
  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }
  static std::vector<std::wstring> Messages(const std::vector<int>& numbers) {
    std::vector<std::wstring> texts;
    for (const int number : numbers) texts.push_back(Message(number));
    return texts;
  }
  static std::vector<std::wstring> BoxTexts() {
    std::vector<std::wstring> texts;
    for (const auto& box : cadhost::win::recordedMessageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // The entities of model space of the given class, in order.
  template <class T>
  static AcDbObjectIdArray InModelSpace() {
    AcDbObjectIdArray ids;
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, acdbHostApplicationServices()->workingDatabase()->currentSpaceId(), AcDb::kForRead) !=
        Acad::eOk) {
      return ids;
    }
    AcDbBlockTableRecordIterator* iterator = nullptr;
    space->newIterator(iterator);
    for (; !iterator->done(); iterator->step()) {
      AcDbObjectId id;
      iterator->getEntityId(id);
      OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      if (entity && T::cast(entity.get()) != nullptr) ids.append(id);
    }
    delete iterator;
    space->close();
    return ids;
  }
  static AcDbObjectIdArray DescriptionsOf(AcDbObjectId dimensionId) {
    AcDbObjectIdArray ids;
    OpenedObject<MoShBarRowDimension> dimension(dimensionId, AcDb::kForRead);
    if (dimension) dimension->descriptionIds(ids);
    return ids;
  }

  wrappers_testing::TemporaryConfigFolder config_{"rowcreation"};
  std::unique_ptr<cadhost::ap::ScopedDocument> document_;
};

}  // namespace row_creation_testing
