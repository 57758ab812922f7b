// The drawing the automatic description's command tests share: a cut view with bar cuts spread
// along a line (each 50 further right), a second view, and the model-space queries the tests
// read back (descriptions, the outline polyline, message texts).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "common/errors/ResourceStrings.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "db/AcDbBlockTable.h"
#include "db/entities/AcDbPolyline.h"
#include "description/commands/automatic/AutoDescSelection.h"
#include "description/entities/MoShBarDescription.h"
#include "description/scout/BarCutScout.h"
#include "ed/input/InputQueue.h"
#include "ge/AcGeMatrix3d.h"
#include "src/common/wrappers/WrappersTestSupport.h"
#include "src/description/commands/CommandsTestSupport.h"

namespace auto_description_test {

namespace input = cadhost::ed::input;

class AutoDescriptionDrawing : public commands_test::CommandsDrawing {
 protected:
  void SetUp() override {
    CommandsDrawing::SetUp();
    AutoDescSelection::instance().clear();
    formwork_ = addFormwork();
    formworkCut_ = addFormworkCut(formwork_);
    view_ = addCutView(formwork_);
    otherView_ = addCutView(formwork_);
  }
  void TearDown() override {
    input::clearQueue();
    AutoDescSelection::instance().clear();
    CommandsDrawing::TearDown();
  }

  // A cut of a new bar of the definition in the view, `slot` times 50 to the right, so that each
  // cut can be reached alone.
  AcDbObjectId cutAt(AcDbObjectId view, AcDbObjectId definition, int slot) {
    const AcDbObjectId cut = addBarCut(view, addPlacedBar(definition, formworkCut_));
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForWrite);
    opened->setViewTransform(AcGeMatrix3d::translation(AcGeVector3d(50.0 * slot, 0, 0)));
    return cut;
  }
  static AcGePoint3d pointOn(AcDbObjectId cut) {
    const CBarCutScout scout(cut);
    AcGePoint3d point;
    EXPECT_EQ(scout.labelPoint(point, -1), Acad::eOk);
    return point;
  }
  // The script of a rectangle from `from` to `to`: the first point and the corner.
  static void pushRectangle(const AcGePoint3d& from, const AcGePoint3d& to) {
    input::pushPoint(from);
    input::pushPoint(to);
  }
  // A rectangle 20 around the cuts' label points.
  static void pushRectangleAround(const std::vector<AcDbObjectId>& cuts) {
    AcGePoint3d low = pointOn(cuts.front());
    AcGePoint3d high = low;
    for (const AcDbObjectId cut : cuts) {
      const AcGePoint3d p = pointOn(cut);
      low.set(std::min(low.x, p.x), std::min(low.y, p.y), 0);
      high.set(std::max(high.x, p.x), std::max(high.y, p.y), 0);
    }
    pushRectangle(low - AcGeVector3d(20, 20, 0), high + AcGeVector3d(20, 20, 0));
  }

  std::vector<AcDbObjectId> descriptions() { return entitiesOf<MoShBarDescription>(); }

  static std::wstring Message(int number) {
    const wchar_t* text = LoadResourceString(number, kResourceReload);
    return text != nullptr ? text : L"";
  }
  static int BoxCount(const std::wstring& text) {
    int count = 0;
    for (const std::wstring& box : BoxTexts()) count += box == text;
    return count;
  }

  wrappers_testing::TemporaryConfigFolder config_{"autodesc"};
  AcDbObjectId formwork_, formworkCut_, view_, otherView_;
};

}  // namespace auto_description_test
