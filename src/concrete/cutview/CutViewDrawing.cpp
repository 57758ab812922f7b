// MoRcCutView: what the view draws (its limit frame, or its pending images while it has no
// limits), when it recomputes its limits, and its outline left by EXPLODE. The cuts, images,
// labels and marks are entities of their own and draw themselves.
//
// DrawView behind the world and viewport draws and the proxy graphics (the pending images until the view has limits,
// then the closed frame, marker 0; the limits recomputed under REGEN, MORCNEWELEMENT, MORCFORMWORK and
// MORCMAKECUTVIEW, not while dragging; the mark's text and the element-name label kept up to date), resetLimits (a
// tenth of the larger extent as margin; a draw changes a view open for read), refreshLimitsOrErase and the outline
// EXPLODE leaves. CutViewLimits.cpp: formworkCutsExtents.
#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <string>

#include "common/commands/CommandContext.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "concrete/cutview/CutViewSwitches.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiDrawable.h"
#include "gi/AcGiSubEntityTraits.h"

namespace {

// The limits follow the parts under these commands (CMDNAMES compared whole and exactly).
bool RecomputesLimits(const CommandContext& running) {
  return running.is(Command::kRegen) || running.is(Command::kNewElement) || running.is(Command::kFormwork) ||
         running.is(Command::kMakeCutView);
}

// A pending image drawn through the target as a nested drawable: its own properties, its own
// drawing.
class PendingImage final : public AcGiDrawable {
 public:
  explicit PendingImage(AcDbEntity& image) : image_(image) {}
  Adesk::UInt32 setAttributes(AcGiDrawableTraits* traits) override {
    if (traits == nullptr) return kDrawableNone;
    traits->setColor(image_.colorIndex());
    traits->setLayer(image_.layerId());
    traits->setLineType(image_.linetypeId());
    traits->setLineTypeScale(image_.linetypeScale());
    traits->setLineWeight(static_cast<AcDb::LineWeight>(image_.lineWeight()));
    return kDrawableIsAnEntity;
  }

 protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override { return image_.worldDraw(draw); }
  void subViewportDraw(AcGiViewportDraw* draw) override { image_.viewportDraw(draw); }

 private:
  AcDbEntity& image_;
};

constexpr std::size_t kElementNameCapacity = 101;   // the name read from the xdata, terminator included
constexpr std::size_t kElementLabelCapacity = 201;  // the label's text, terminator included

}  // namespace

Adesk::Boolean MoRcCutView::subWorldDraw(AcGiWorldDraw* draw) {
  DrawTarget target(draw);
  target.setNoVertexDots(false);
  drawView(target);
  return Adesk::kTrue;
}

void MoRcCutView::subViewportDraw(AcGiViewportDraw* draw) {
  DrawTarget target(draw);
  drawView(target);
}

void MoRcCutView::saveAs(AcGiWorldDraw* draw, AcDb::SaveType) {
  // The graphics saved with the view show what its saved record draws: a view that has no
  // limits yet gets them first, so the file holds its frame and, opened again, saves the same.
  if (!hasLimits_) resetLimits();
  DrawTarget target(draw);
  drawView(target);
}

Acad::ErrorStatus MoRcCutView::drawView(DrawTarget& target) {
  const CommandContext running = CommandContext::Running();
  bool mayReset = !CutViewLimitsTransformed() || !barCutIds_->isEmpty();
  bool byCommand = RecomputesLimits(running);
  if (running.is(Command::kMakeCutView)) mayReset = byCommand = true;
  const bool dragging = target.isDragging();
  if (mayReset && byCommand && !dragging) resetLimits();

  if (!hasLimits_) {
    if (!dragging) resetLimits();
    for (AcDbEntity* image : pendingImages_) {
      if (image == nullptr) continue;
      PendingImage drawable(*image);
      target.draw(&drawable);
    }
  } else {
    const std::array<AcGePoint3d, 5> frame = {limitCorners_[0], limitCorners_[1], limitCorners_[2], limitCorners_[3],
                                              limitCorners_[0]};
    target.polyline(static_cast<Adesk::UInt32>(frame.size()), frame.data(), nullptr, /*baseSubEntMarker=*/0);
  }

  // The view's own mark shows the view's name; it is opened for write only to change it (a
  // write open tells the drawing's caches and kept pictures that the mark changed).
  if (!markId_.isNull() && name_.has_value()) {
    OpenedObject<MoRcCutViewMark> mark(markId_, AcDb::kForRead);
    if (mark && mark->text() != *name_ && mark->upgradeOpen() == Acad::eOk) mark->setText(name_->c_str());
  }

  if (objectId().isNull()) return Acad::eOk;
  // The element-name label follows the element's name and the formwork's value.
  wchar_t elementName[kElementNameCapacity] = L"";
  AcDbObjectId labelId;
  if (const Acad::ErrorStatus status = readElementXData(elementName, kElementNameCapacity, &labelId);
      status != Acad::eOk) {
    return status;
  }
  wchar_t labelText[kElementLabelCapacity] = L"";
  if (const Acad::ErrorStatus status = elementLabelText(elementName, labelText, kElementLabelCapacity);
      status != Acad::eOk) {
    return status;
  }
  OpenedObject<AcDbText> label(labelId, AcDb::kForRead);
  if (!label) return label.status();
  const ACHAR* shown = label->textStringConst();
  if (shown == nullptr || std::wcscmp(shown, labelText) != 0) {
    if (const Acad::ErrorStatus status = label->upgradeOpen(); status != Acad::eOk) return status;
    label->setTextString(labelText);
  }
  return Acad::eOk;
}

void MoRcCutView::resetLimits() {
  // A draw recomputes the limits of a view the host opened for read, as the frame it draws.
  if (isWriteEnabled()) assertWriteEnabled();
  AcDbExtents box;
  subGetGeomExtents(box);
  const AcGePoint3d low = box.minPoint();
  const AcGePoint3d high = box.maxPoint();
  const double margin = std::max(high.x - low.x, high.y - low.y) / 10.0;
  const decltype(limitCorners_) corners = {
      AcGePoint3d(low.x - margin, low.y - margin, 0.0), AcGePoint3d(high.x + margin, low.y - margin, 0.0),
      AcGePoint3d(high.x + margin, high.y + margin, 0.0), AcGePoint3d(low.x - margin, high.y + margin, 0.0)};
  // A view without extents, or one whose contents reach beyond what the doubles hold with the
  // margin, gives no limits a drawing file can hold: it keeps those it had.
  const bool finite = std::all_of(corners.begin(), corners.end(), [](const AcGePoint3d& corner) {
    return std::isfinite(corner.x) && std::isfinite(corner.y);
  });
  if (!finite) return;
  limitCorners_ = corners;
  hasLimits_ = true;
}

Acad::ErrorStatus MoRcCutView::refreshLimitsOrErase() {
  resetLimits();
  if (hasLimits_ && limitCorners_[1].isEqualTo(limitCorners_[0]) && limitCorners_[2].isEqualTo(limitCorners_[0]) &&
      limitCorners_[3].isEqualTo(limitCorners_[0])) {
    return erase();
  }
  return Acad::eOk;
}

Acad::ErrorStatus MoRcCutView::subExplode(AcDbVoidPtrArray& entities) const {
  DrawTarget target(entities);
  MoRcDrawTraits& traits = target.traitsRecorder();
  traits.setColor(colorIndex());
  traits.setLayer(layerId());
  traits.setLineType(linetypeId());
  traits.setLineTypeScale(linetypeScale());
  traits.setLineWeight(static_cast<AcDb::LineWeight>(lineWeight()));
  if (hasLimits_) target.polygon(static_cast<Adesk::UInt32>(limitCorners_.size()), limitCorners_.data());
  return Acad::eOk;
}
