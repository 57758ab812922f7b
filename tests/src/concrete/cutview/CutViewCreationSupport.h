// Shared pieces of the jig and creation tests: a formwork with a section standing across X at
// x = 500 (an outline of 300 x 200, looking along -X, 20 deep), a bar crossing it, the creation
// state pointing at a parameter block with a title, a scale label and an element-name label,
// scripted input, and what the drawing and the prompts show afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "concrete/cutview/CutViewCreation.h"
#include "concrete/cutview/CutViewJig.h"
#include "concrete/cutview/CutViewParams.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbBlockTable.h"
#include "db/entities/AcDbLine.h"
#include "db/entities/AcDbText.h"
#include "ed/input/InputQueue.h"
#include "src/concrete/cutview/CutViewPlanesSupport.h"
#include "win/WinHost.h"

namespace cut_view_creation {

inline double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

class CutViewCreation : public cut_view_planes::CutViewPlanes {
 protected:
  void SetUp() override {
    CutViewPlanes::SetUp();
    cadhost::ed::input::clearQueue();
    cadhost::ed::input::clearPromptLog();
    formwork_ = addFormwork();
    section_ = addSection(formwork_, 500.0, 300.0, 200.0);
    setDepth(section_, 20.0);
    bar_ = addBarAt(newDefinition(), section_, AcGePoint3d(0, 100, 100));
    settings_.setActualFormwork(formwork_);
    params_.scale = 1.0;
    SetParamsText(params_.name, L"A");
    params_.makeTitle = 1;
    SetParamsText(params_.titlePrefix, L"Section");
    SetParamsText(params_.titleText, L"A-A");
    SetParamsText(params_.textStyleName, L"Standard");
    params_.textHeight = 5.0;
    params_.textWidthFactor = 1.0;
    params_.makeScaleLabel = 1;
    SetParamsText(params_.scaleText, L"Scale");
    params_.makeElementLabel = 1;
    SetParamsText(params_.elementName, L"Wall");
    CurrentCutViewParams() = &params_;
    CutViewOptionParams() = &params_;
    CutViewCreateMode() = 1;
    PickedFormworkCutIds() = cut_view_planes::Ids({section_});
  }
  void TearDown() override {
    CurrentCutViewParams() = nullptr;
    CutViewOptionParams() = nullptr;
    settings_.setActualFormwork(AcDbObjectId::kNull);
    cadhost::ed::input::clearQueue();
    CutViewPlanes::TearDown();
  }

  // A formwork cut of the formwork with the system and the depth, listed by the formwork.
  AcDbObjectId addCut(const AcGePoint3d& origin, const AcGeVector3d& x, const AcGeVector3d& y,
                      const AcGeVector3d& z, double depth) {
    auto* made = new MoRcFormworkCut(nullptr, 3);
    made->setFormworkId(formwork_);
    made->setCoordinateSystem(origin, x, y, z);
    made->setDepth(depth);
    const AcDbObjectId id = appendToModelSpace(made);
    listWithFormwork(formwork_, id);
    return id;
  }
  // A second formwork whose plan cut (world axes, outline 0..100 x 0..50) can be cut across,
  // its box x -100..200, y -50..100, z -200..0, and a bar along X through the outline.
  struct PlanScene {
    AcDbObjectId formwork, planCut, bar;
  };
  PlanScene addPlanScene() {
    PlanScene scene;
    scene.formwork = appendToModelSpace(new MoRcFormwork(0.0));
    auto* cut = new MoRcFormworkCut(L"Plan", 0);
    cut->setCoordinateSystem(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                             AcGeVector3d::kZAxis);
    cut->setFormworkId(scene.formwork);
    scene.planCut = appendToModelSpace(cut);
    const AcGePoint3d corners[4] = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}, {0, 50, 0}};
    AcDbObjectIdArray lines;
    for (int i = 0; i < 4; ++i) lines.append(appendToModelSpace(new AcDbLine(corners[i], corners[(i + 1) % 4])));
    {
      OpenedObject<MoRcFormworkCut> opened(scene.planCut, AcDb::kForWrite);
      EXPECT_EQ(opened->appendEntities(lines, 1), Acad::eOk);
    }
    const AcDbObjectId related =
        appendToModelSpace(new AcDbLine(AcGePoint3d(-100, -50, -200), AcGePoint3d(200, 100, 0)));
    {
      OpenedObject<MoRcFormwork> formwork(scene.formwork, AcDb::kForWrite);
      EXPECT_EQ(formwork->addCutById(scene.planCut, /*hidden=*/false), Acad::eOk);
      formwork->addRelatedId(related);
      AcGePoint3d box[MoRcFormwork::kCornerCount];
      formwork->getCorners(box);
    }
    scene.bar = addBarAt(newDefinition(), scene.planCut, AcGePoint3d(0, 25, -10));
    return scene;
  }
  static AcDbObjectIdArray hiddenCutsOf(AcDbObjectId formwork) {
    OpenedObject<MoRcFormwork> opened(formwork, AcDb::kForRead);
    return opened && opened->hiddenCutIdList() != nullptr ? *opened->hiddenCutIdList() : AcDbObjectIdArray();
  }
  static void setDepth(AcDbObjectId formworkCut, double depth) {
    OpenedObject<MoRcFormworkCut> opened(formworkCut, AcDb::kForWrite);
    ASSERT_TRUE(opened);
    opened->setDepth(depth);
  }

  static void script(std::initializer_list<std::wstring_view> lines) {
    for (std::wstring_view line : lines) cadhost::ed::input::pushScriptLine(line);
  }
  // MakeCutView while "MORCMAKECUTVIEW" runs; the new view's id goes to made_.
  Acad::ErrorStatus make(const AcGePoint3d* givenPoint = nullptr, bool keepAngle = false) {
    const cadhost::ed::CommandScope command(L"MORCMAKECUTVIEW");
    made_ = AcDbObjectId::kNull;
    return MakeCutView(givenPoint, &made_, keepAngle);
  }

  // The prompts shown, in order; a prompt that took several items (drag samples) once.
  static std::vector<std::wstring> prompts() {
    std::vector<std::wstring> shown;
    for (const auto& record : cadhost::ed::input::promptLog()) {
      if (shown.empty() || shown.back() != record.prompt) shown.push_back(record.prompt);
    }
    return shown;
  }
  static bool prompted(int number) {
    const std::wstring text = concreteString(number);
    const std::wstring head = text.substr(0, text.find(L'%'));
    for (const std::wstring& prompt : prompts()) {
      if (prompt.starts_with(head)) return true;
    }
    return false;
  }

  // The entities of model space that are not erased, by their ids.
  AcDbObjectIdArray liveEntities() {
    AcDbObjectIdArray ids;
    OpenedObject<AcDbBlockTableRecord> space(db_->modelSpaceId(), AcDb::kForRead);
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space && space->newIterator(it) == Acad::eOk) {
      for (; !it->done(); it->step()) {
        AcDbObjectId id;
        if (it->getEntityId(id) == Acad::eOk && !isErased(id)) ids.append(id);
      }
      delete it;
    }
    return ids;
  }
  // The texts and scale labels of model space that are not erased.
  AcDbObjectIdArray liveTexts() {
    AcDbObjectIdArray texts;
    for (const AcDbObjectId& id : liveEntities()) {
      OpenedObject<AcDbText> text(id, AcDb::kForRead);
      if (text) texts.append(id);
    }
    return texts;
  }

  static AcGeVector3d viewXAxis(AcDbObjectId view) {
    OpenedObject<MoRcCutView> opened(view, AcDb::kForRead);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    if (opened) opened->getViewSystem(origin, x, y, z);
    return x;
  }
  // The view's X axis for a placement at `angle` (radians) of the section: the world X axis,
  // reversed when mirrored, turned by the section's plan rotation and the angle.
  AcGeVector3d expectedXAxis(double angle, bool mirrored = false) const {
    OpenedObject<MoRcFormworkCut> cut(section_, AcDb::kForRead);
    AcGeVector3d x = mirrored ? -AcGeVector3d::kXAxis : AcGeVector3d::kXAxis;
    return x.rotateBy(cut->planRotation() + angle, AcGeVector3d::kZAxis);
  }

  AcDbObjectId formwork_, section_, bar_, made_;
  CutViewParams params_;
};

// Mode 2 across the plan scene's formwork: the line x = 50 from y -10 to 60, the view looking
// along -X, 10 deep.
class CutViewBetweenPoints : public CutViewCreation {
 protected:
  void SetUp() override {
    CutViewCreation::SetUp();
    const PlanScene scene = addPlanScene();
    plan_ = scene.formwork;
    planBar_ = scene.bar;
    CutViewCreateMode() = 2;
    PickedFormworkCutIds() = AcDbObjectIdArray();
    params_.formworkId = plan_;
    params_.templateCutId = scene.planCut;
    params_.cutStart = params_.markStart = AcGePoint3d(50, -10, 0);
    params_.cutEnd = params_.markEnd = AcGePoint3d(50, 60, 0);
    params_.cutPlane.set(AcGePlane(params_.cutStart, -AcGeVector3d::kXAxis));
    params_.viewDirection = params_.markDirection = AcGeVector3d(-10, 0, 0);
    params_.markShown = params_.markShowArrows = params_.markShowTexts = 1;
    params_.markTextHeight = 5.0;
    params_.markArrowSize = 5.0;
    params_.makeTitle = 0;
    // The new cut is hidden and temporary, so the view lists no formwork cut of its own: the
    // user is asked whether to go on without the formwork's outline.
    cadhost::win::queueMessageBoxAnswer(IDYES);
  }
  AcDbObjectIdArray hiddenCuts() { return hiddenCutsOf(plan_); }

  AcDbObjectId plan_, planBar_;
};

}  // namespace cut_view_creation
