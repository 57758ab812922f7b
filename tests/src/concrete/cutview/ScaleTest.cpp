// The scale label: the ratio of the drawing scale to the view's scale after the prefix, drawn
// by both draws and into the proxy graphics, exploded into a plain text, its records, and a
// changed drawing scale shown at the next regeneration.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/database/OpenedObject.h"
#include "concrete/cutview/MoRcCutViewScale.h"
#include "CutViewLabelsSupport.h"
#include "display/DisplayList.h"
#include "db/TextStyleRecords.h"
#include "display/RecordingDraw.h"
#include "interfaces/SettingsModule.h"
#include "interfaces/UnitSettings.h"
#include "support/LoadedModule.h"

namespace cut_view_scale_test {
namespace {

// The settings module's current units record, its drawing scale set by the test and the
// module's defaults given back afterwards.
class ScaleLabel : public cut_view_labels::CutViewLabels {
 protected:
  void SetUp() override {
    CutViewLabels::SetUp();
    ASSERT_TRUE(static_cast<bool>(settings_));
    settings_.procedure<void()>("StandInReset")();
  }
  void TearDown() override {
    settings_.procedure<void()>("StandInReset")();
    CutViewLabels::TearDown();
  }
  void setDrawingScale(double scale) const { settings_.procedure<UnitSettings*()>("GetSettingPtr")()->drawingScale = scale; }

  testing_support::LoadedModule settings_{settings_module::kFileName};
};

TEST_F(ScaleLabel, RatioFollowsThePrefix) {
  struct Case {
    const char* name;
    double drawingScale;
    double viewScale;
    const wchar_t* label;
  };
  const double huge = std::numeric_limits<double>::max();
  const Case cases[] = {
      {"100 / 2", 100, 2, L"M 1:50"},
      {"25 / 2", 25, 2, L"M 1:12.5"},
      {"100 / 3", 100, 3, L"M 1:33.33"},
      {"0.004", 1, 250, L"M 1:0"},
      {"a view scale of 0", 100, 0, L"M"},
      {"a ratio beyond the numbers", huge, 0.5, L"M"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MoRcCutViewScale label(AcGePoint3d(), L"M", c.viewScale, AcDbObjectId(), 2.0, 0.0);
    EXPECT_EQ(label.labelText(c.drawingScale), c.label);
  }
}

// A prefix longer than the label holds is cut so that the ratio still shows; a prefix holding
// format directives shows them as they stand.
TEST_F(ScaleLabel, LongOrFormatLikePrefixShowsAsItStands) {
  const std::wstring longPrefix(150, L'x');
  const MoRcCutViewScale longLabel(AcGePoint3d(), longPrefix.c_str(), 2.0, AcDbObjectId(), 2.0, 0.0);
  const std::wstring text = longLabel.labelText(100.0);
  EXPECT_EQ(text.size(), MoRcCutViewScale::kLabelCapacity);
  EXPECT_EQ(text, std::wstring(MoRcCutViewScale::kLabelCapacity - 5, L'x') + L" 1:50");

  const MoRcCutViewScale formatLike(AcGePoint3d(), L"%s%n%d", 2.0, AcDbObjectId(), 2.0, 0.0);
  EXPECT_EQ(formatLike.labelText(100.0), L"%s%n%d 1:50");
}

std::vector<std::wstring> TextsDrawn(const cadhost::gi::RecordingDraw& recording, bool viaViewport) {
  std::vector<std::wstring> texts;
  for (const cadhost::gi::RecordedPrimitive& primitive : recording.primitives()) {
    if (primitive.kind == cadhost::gi::PrimitiveKind::kStyledText && primitive.viaViewportDraw == viaViewport) {
      texts.push_back(primitive.text);
    }
  }
  return texts;
}

// Drawn by the world draw (which answers false) and by the viewport draw, and into the proxy
// graphics: each time the label at the position, along X turned by the rotation.
TEST_F(ScaleLabel, BothDrawsAndSaveAsDrawTheLabel) {
  setDrawingScale(100.0);
  MoRcCutViewScale label(AcGePoint3d(5, 6, 0), L"M", 2.0, AcDbObjectId(), 2.5, 0.5);
  cadhost::gi::RecordingDraw recording(db_.get());
  recording.beginEntity(&label);
  EXPECT_FALSE(label.worldDraw(recording.worldDraw()));
  label.viewportDraw(recording.viewportDraw());
  EXPECT_EQ(TextsDrawn(recording, false), std::vector<std::wstring>{L"M 1:50"});
  EXPECT_EQ(TextsDrawn(recording, true), std::vector<std::wstring>{L"M 1:50"});
  const cadhost::gi::RecordedPrimitive& first = recording.primitives().front();
  EXPECT_EQ(first.center, AcGePoint3d(5, 6, 0));
  EXPECT_TRUE(first.direction.isCodirectionalTo(AcGeVector3d(std::cos(0.5), std::sin(0.5), 0.0), AcGeTol(1e-9, 1e-9)));
  ASSERT_TRUE(first.textStyle.has_value());
  EXPECT_EQ(first.textStyle->textSize(), 2.5);
  // Without a style of its own, the label draws in the drawing's current text style.
  EXPECT_TRUE(label.drawStyleId().isNull());
  AcGiTextStyle current;
  ASSERT_EQ(fromAcDbTextStyle(current, db_->textstyle()), Acad::eOk);
  EXPECT_STREQ(first.textStyle->styleName(), current.styleName());
  EXPECT_STRNE(current.styleName(), L"");

  cadhost::gi::RecordingDraw proxy(db_.get());
  proxy.setRegenType(kAcGiSaveWorldDrawForProxy);
  proxy.beginEntity(&label);
  label.saveAs(proxy.worldDraw(), AcDb::kR13Save);
  EXPECT_EQ(TextsDrawn(proxy, false), std::vector<std::wstring>{L"M 1:50"});
}

TEST_F(ScaleLabel, ExplodesIntoAPlainTextOfTheLabel) {
  setDrawingScale(25.0);
  MoRcCutViewScale label(AcGePoint3d(1, 2, 0), L"Scale", 2.0, AcDbObjectId(), 2.0, 0.0);
  label.setColorIndex(4);
  label.setLinetype(dashedId_);
  AcDbVoidPtrArray entities;
  ASSERT_EQ(label.explode(entities), Acad::eOk);
  ASSERT_EQ(entities.length(), 1);
  auto* text = static_cast<AcDbEntity*>(entities[0]);
  ASSERT_EQ(text->isA(), AcDbText::desc());
  EXPECT_STREQ(static_cast<AcDbText*>(text)->textStringConst(), L"Scale 1:12.5");
  EXPECT_EQ(static_cast<AcDbText*>(text)->position(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(text->colorIndex(), 4);
  EXPECT_EQ(text->linetypeId(), dashedId_);
  delete text;
}

TEST_F(ScaleLabel, RecordsInBothForms) {
  const MoRcCutViewScale label(AcGePoint3d(1, 2, 0), L"M", 0.25, AcDbObjectId(), 2.0, 0.0);
  MoRcCutViewScale fromDwg;
  ASSERT_EQ(cut_view_labels::ReadDwg(fromDwg, cut_view_labels::DwgRecord(label, AcDb::kFileFiler, db_.get()),
                                     AcDb::kFileFiler, db_.get()),
            Acad::eOk);
  EXPECT_EQ(fromDwg.viewScale(), 0.25);
  EXPECT_STREQ(fromDwg.textStringConst(), L"M");

  const std::size_t base = cut_view_labels::BaseItems<AcDbText>(label, db_.get());
  MoRcCutViewScale newer;
  EXPECT_EQ(cut_view_labels::ReadDwg(newer, cut_view_labels::DwgRecordOfVersion(label, base, 1, false, db_.get()),
                                     AcDb::kFileFiler, db_.get()),
            Acad::eMakeMeProxy);

  const std::vector<DxfPair> pairs = cut_view_labels::DxfRecord(label, db_.get());
  ASSERT_GE(pairs.size(), 4u);
  EXPECT_EQ(std::vector<DxfPair>(pairs.end() - 4, pairs.end()),
            (std::vector<DxfPair>{{100, std::wstring(L"MoRcCutViewScale")}, {70, std::int64_t{23}}, {70, std::int64_t{0}},
                                  {40, 0.25}}));
  MoRcCutViewScale fromDxf;
  ASSERT_EQ(cut_view_labels::ReadDxf(fromDxf, pairs, db_.get()), Acad::eOk);
  EXPECT_EQ(fromDxf.viewScale(), 0.25);

  // The first 70 missing: the version's group lands in the mark's place, the scale in its own.
  std::vector<DxfPair> missing = pairs;
  missing.erase(missing.end() - 3);
  MoRcCutViewScale partly;
  ASSERT_EQ(cut_view_labels::ReadDxf(partly, missing, db_.get()), Acad::eOk);
  EXPECT_EQ(partly.viewScale(), 0.25);

  std::vector<DxfPair> foreign = pairs;
  foreign.insert(foreign.end() - 1, DxfPair{41, 3.0});
  MoRcCutViewScale refused;
  EXPECT_EQ(cut_view_labels::ReadDxf(refused, foreign, db_.get()), Acad::eBadDxfSequence);
  EXPECT_EQ(refused.viewScale(), 1.0);
}

std::vector<std::wstring> TextsOfModelSpace(AcDbDatabase* database) {
  std::vector<std::wstring> texts;
  for (const cadhost::gi::DisplayItem& item : cadhost::gi::regenerate(database).items) {
    if (item.kind == cadhost::gi::DisplayItem::Kind::kText) texts.push_back(item.text);
  }
  return texts;
}

TEST_F(ScaleLabel, ChangedDrawingScaleShowsAtTheNextRegeneration) {
  setDrawingScale(100.0);
  appendToModelSpace(new MoRcCutViewScale(AcGePoint3d(), L"M", 2.0, AcDbObjectId(), 2.0, 0.0));
  const std::vector<std::wstring> before = TextsOfModelSpace(db_.get());
  ASSERT_FALSE(before.empty());
  for (const std::wstring& text : before) EXPECT_EQ(text, L"M 1:50");
  setDrawingScale(25.0);
  const std::vector<std::wstring> after = TextsOfModelSpace(db_.get());
  ASSERT_EQ(after.size(), before.size());
  for (const std::wstring& text : after) EXPECT_EQ(text, L"M 1:12.5");
}

}  // namespace
}  // namespace cut_view_scale_test
