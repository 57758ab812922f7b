// MoShBarDescription: the layout. Before a description is drawn, measured or gripped its rows
// are expanded and placed into its layout store: the mask rows inside the bubble, the bubble
// fitted to them, the base segments of the leader nodes beside the bubble, and the label rows
// beside the bubble on the side away from the leaders. The layout writes the entity in memory
// also when it is open only for read (the text direction turned back, the bubble size, the
// sides, the mask texts and the store).
// The layout writes the entity also when it is open only for read (the text direction turned back
// at the half turn, the bubble size, the sides, the mask texts, the store), as the grips and
// extents of a read-open entity need it.
#include <algorithm>
#include <cstdint>
#include <memory>

#include "common/geometry/Angles.h"
#include "db/AcDbExtents.h"
#include "db/entities/AcDbText.h"
#include "description/entities/MaskLanguage.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "ge/AcGeCircArc3d.h"
#include "ge/AcGeLine3d.h"
#include "ge/AcGeLineSeg3d.h"
#include "gi/AcGiTextStyle.h"

namespace {

// The angles as the layout writes them.
constexpr double kFullTurn = 6.28318530717958;
constexpr double kHalfTurn = 3.14159265358979;
// Above this text angle (120.5 degrees) a text reads the other way.
constexpr double kTurnOverLimit = 0.6694444444444444 * 3.141592653589793;
// A leader angle less the text angle in this window (both ends included) puts the label rows
// on the far side of the bubble.
constexpr double kFarSideFrom = 2.0943951023931935;
constexpr double kFarSideTo = 4.188790204786387;
// The automatic rectangle width is the widest mask text times this.
constexpr double kWidthMargin = 1.1;
// The text whose height stands for a label row's when a layout is measured.
constexpr const wchar_t* kProbeText = L"ABCDjqgp";

// The angle from +X to the direction about Z, in [0, full turn).
double AngleOf(const AcGeVector3d& direction) { return AcGeVector3d::kXAxis.angleTo(direction, AcGeVector3d::kZAxis); }

// A text's (width, height) in the style: pen-ups counted, the whole string, codes as the
// characters they stand for.
AcGePoint2d Measured(const AcGiTextStyle& style, const wchar_t* text) {
  return style.extents(text, Adesk::kTrue, -1, Adesk::kFalse);
}

AcGePoint3d Turned(const AcGePoint3d& point, double angle, const AcGePoint3d& about) {
  AcGePoint3d turned = point;
  return turned.rotateBy(angle, AcGeVector3d::kZAxis, about);
}

// An expanded label as the caller of expandLabel owns it.
struct DeleteText {
  void operator()(wchar_t* text) const { delete[] text; }
};
using ExpandedText = std::unique_ptr<wchar_t, DeleteText>;

// The layouts made in this process.
std::uint64_t layoutRuns = 0;

}  // namespace

std::uint64_t MoShBarDescription::layoutsMade() { return layoutRuns; }

void MoShBarDescription::layout(StoreGeomAndText& store, bool final) {
  // An erased object is described by nothing, as the drawing saved and opened again (which
  // leaves erased objects out) describes it.
  const auto live = [](AcDbObjectId id) { return id.isErased() ? AcDbObjectId() : id; };
  AcDbObjectId object = live(leaderNodes().firstObjectId());
  if (object.isNull()) object = live(mainObjectId_);
  AcDbExtents box;
  layoutCore(position(), maskTextStyle_, textStyle(), object, store, box, final);
}

void MoShBarDescription::layoutCore(const AcGePoint3d& centre, const AcGiTextStyle& maskStyle,
                                    const AcGiTextStyle& labelStyle, AcDbObjectId object, StoreGeomAndText& store,
                                    AcDbExtents& box, bool final) {
  ++layoutRuns;
  // A direction at or past the half turn is turned back for good.
  if (rebar::FoldedAngle(AngleOf(textDirection()), kFullTurn) >= kHalfTurn) {
    static_cast<void>(setTextDirection(textDirection().rotatedBy(-kHalfTurn, AcGeVector3d::kZAxis)));
  }
  const double textSize = labelStyle.textSize();
  store.clear();
  layoutMaskRows(centre, maskStyle, object, store, box, textSize, final);
  if (!fixedBubbleSize_ || (!circleBubble_ && autoWidth_)) {
    double widest = 0.0;
    for (int i = 0; i < maskRowCount_ && i < store.stringCount(); ++i) {
      if (const std::wstring* text = store.stringAt(i)) widest = std::max(widest, Measured(maskStyle, text->c_str()).x);
    }
    fitBubble(box, widest);
  }
  double leaderAngle = 0.0;
  layoutBaseSegments(centre, store, leaderAngle, /*farSide=*/false);
  const int secondRow = maskRowCount_ + 1;
  const wchar_t* secondLabel = secondRow < rowCount() ? rowAt(secondRow).text() : nullptr;
  layoutLabelRows(centre, labelStyle, object, store, box, leaderAngle, textSize, final,
                  secondLabel != nullptr ? secondLabel : L"");
  const wchar_t* firstLabel = maskRowCount_ < rowCount() ? rowAt(maskRowCount_).text() : nullptr;
  if (!verticalBaseLines() && firstLabel != nullptr && firstLabel[0] != L'\0') {
    layoutBaseSegments(centre, store, leaderAngle, /*farSide=*/true);
  }
}

void MoShBarDescription::layoutMaskRows(const AcGePoint3d& centre, const AcGiTextStyle& maskStyle,
                                        AcDbObjectId object, StoreGeomAndText& store, AcDbExtents& box, double,
                                        bool) {
  const double angle = AngleOf(textDirection());
  double height = 0.0;
  double widest = 0.0;
  for (int i = 0; i < maskRowCount_ && i < rowCount(); ++i) {
    OwnedText text;
    ExpandMaskForObject(rowAt(i).text(), text, object, this, nullptr, false);
    if (!text) continue;
    const AcGePoint2d size = Measured(maskStyle, text->c_str());
    height += size.y;
    widest = std::max(widest, size.x);
    if (i < maskTexts_.length()) static_cast<void>(maskTexts_.at(i)->setTextString(text->c_str()));
    store.add(std::make_unique<std::wstring>(*text), AcGePoint3d::kOrigin);
  }
  const double sign = angle > kTurnOverLimit ? -1.0 : 1.0;
  box.set(AcGePoint3d(centre.x - widest / 2.0, centre.y - height / 2.0, 0.0),
          AcGePoint3d(centre.x + widest / 2.0, centre.y + height / 2.0, 0.0));
  const int half = maskRowCount_ / 2;
  for (int i = 0; i < maskRowCount_; ++i) {
    double y = centre.y;
    if (maskRowCount_ % 2 == 0) y = i + 1 <= half ? centre.y + height * (half - 0.5 * sign) : centre.y - height * half;
    const AcGePoint3d point = Turned(AcGePoint3d(centre.x, y, 0.0), angle, centre);
    static_cast<void>(store.setPositionAt(i, point));
    if (i >= maskTexts_.length()) continue;
    AcDbText* text = maskTexts_.at(i);
    static_cast<void>(text->setHorizontalMode(AcDb::kTextCenter));
    static_cast<void>(text->setVerticalMode(AcDb::kTextVertMid));
    static_cast<void>(text->setAlignmentPoint(point));
  }
}

void MoShBarDescription::fitBubble(const AcDbExtents&, double widestMaskWidth) {
  if (!fixedBubbleSize_) bubbleRadius_ = maskHeight_.length() * bubbleFactor_ / 2.0;
  if (!circleBubble_ && autoWidth_) rectHalfWidth_ = widestMaskWidth * kWidthMargin / 2.0;
}

void MoShBarDescription::layoutBaseSegments(const AcGePoint3d& centre, StoreGeomAndText& store, double& leaderAngle,
                                            bool farSide) {
  AcGePoint3d p1 = centre, p2 = centre, p3 = centre, p4 = centre;
  if (!verticalBaseLines()) {
    p1.x += bubbleHalfWidth();
    p2.x = p1.x + baseSegmentLength();
    p3.x -= bubbleHalfWidth();
    p4.x = p3.x - baseSegmentLength();
  } else {
    p1.y += bubbleHalfHeight();
    p2.y = p1.y + baseSegmentLength();
    p3.y -= bubbleHalfHeight();
    p4.y = p3.y - baseSegmentLength();
  }
  const double angle = AngleOf(textDirection());
  p1 = Turned(p1, angle, centre);
  p2 = Turned(p2, angle, centre);
  p3 = Turned(p3, angle, centre);
  p4 = Turned(p4, angle, centre);

  const MoShRefLine* first = leaderNodes().firstLeader();
  if (farSide) {
    baseSide_ = !labelsOnLeft_;
  } else if (stateFlag_ && first != nullptr && first->pointCount() > 0) {
    const AcGePoint3d end = first->pointAt(0);
    AcGePoint3d right = p2;
    AcGePoint3d left = p4;
    if (!baseLines()) {
      // Without base lines the leaders start on the bubble outline, where the line from the
      // leader's end through the centre crosses it.
      const AcGeCircArc3d outline(centre, AcGeVector3d::kZAxis, bubbleRadius_);
      int crossings = 0;
      AcGePoint3d nearer, farther;
      if (!end.isEqualTo(centre) && outline.intersectWith(AcGeLine3d(end, centre), crossings, nearer, farther) &&
          crossings == 2) {
        right = nearer;
        left = farther;
      }
    }
    AcGeVector3d toStart;
    if (right.distanceTo(end) > left.distanceTo(end)) {
      baseSide_ = true;
      toStart = left - end;
    } else {
      baseSide_ = false;
      toStart = right - end;
    }
    leaderAngle = AngleOf(toStart);
  } else if (stateFlag_) {
    leaderAngle = 0.0;
  }
  auto near = std::make_unique<AcGeLineSeg3d>(p1, p2);
  auto far = std::make_unique<AcGeLineSeg3d>(p3, p4);
  if (baseSide_) std::swap(near, far);
  store.setGeometryAt(0, std::move(near));
  store.setGeometryAt(1, std::move(far));
}

int MoShBarDescription::layoutLabelRows(const AcGePoint3d& centre, const AcGiTextStyle& labelStyle,
                                        AcDbObjectId object, StoreGeomAndText& store, AcDbExtents&,
                                        double leaderAngle, double textSize, bool, const wchar_t*) {
  const int count = std::min(rowCount() - maskRowCount_, kMaxLabelRows);
  const double angle = rebar::FoldedAngle(AngleOf(textDirection()), kFullTurn);
  const bool turnedOver = angle > kTurnOverLimit;
  const double sign = turnedOver ? -1.0 : 1.0;
  const int half = count / 2;
  for (int i = 0; i < count; ++i) {
    const DescString& row = rowAt(maskRowCount_ + i);
    wchar_t* expanded = nullptr;
    expandLabel(row.text(), expanded, object, i > 0);
    const ExpandedText text(expanded);
    if (text == nullptr) continue;
    const double width = Measured(labelStyle, text.get()).x;
    const double turn = leaderAngle - angle;
    double x = 0.0;
    if (turn >= kFarSideFrom && turn <= kFarSideTo && nodeCount() > 0) {
      x = centre.x - bubbleHalfWidth() - labelGap() - (turnedOver ? 0.0 : width);
      labelsOnLeft_ = true;
    } else {
      x = centre.x + bubbleHalfWidth() + labelGap() + (turnedOver ? width : 0.0);
      labelsOnLeft_ = false;
    }
    double y = 0.0;
    if (count % 2 == 1) {
      y = i == 0 || i < half ? centre.y + textSize * (half + (0.5 - (i + 1)) * sign) : centre.y - textSize * half;
    } else {
      y = i + 1 <= half ? centre.y + textSize * (half - 0.5 * sign) : centre.y - textSize * half;
    }
    const AcGePoint3d point = Turned(AcGePoint3d(x, y, 0.0), angle, centre) + rows().offset() + row.offset();
    store.add(std::make_unique<std::wstring>(text.get()), point);
  }
  return count;
}

void MoShBarDescription::expandLabel(const wchar_t* mask, wchar_t*& text, AcDbObjectId object, bool secondRow) {
  text = nullptr;
  OwnedText expanded;
  if (isKindOf(MoShBarDescriptionPlain::desc())) {
    makeString(mask, expanded, linkedObjectIds_, this);
  } else {
    ExpandMaskForObject(mask, expanded, object, this, nullptr, secondRow);
  }
  if (!expanded) return;
  text = new wchar_t[expanded->size() + 1];
  std::copy(expanded->c_str(), expanded->c_str() + expanded->size() + 1, text);
}

bool MoShBarDescription::relayout() {
  assertReadEnabled();
  updateTextStyle();
  layout(layout(), true);
  return labelsOnLeft_;
}

void MoShBarDescription::layoutSize(double& width, double& height) {
  assertReadEnabled();
  updateTextStyle();
  layout(layout(), true);
  AcDbExtents box;
  bubbleExtents(box);
  const StoreGeomAndText& store = layout();
  const double rowHeight = Measured(textStyle(), kProbeText).y;
  for (int i = maskRowCount_; i < store.stringCount(); ++i) {
    const AcGePoint3d point = store.positionAt(i);
    const std::wstring* text = store.stringAt(i);
    const double rowWidth = text != nullptr ? Measured(textStyle(), text->c_str()).x : 0.0;
    box.addPoint(point);
    box.addPoint(AcGePoint3d(point.x + rowWidth, point.y + rowHeight, 0.0));
  }
  width = box.isEmpty() ? 0.0 : box.maxPoint().x - box.minPoint().x;
  height = box.isEmpty() ? 0.0 : box.maxPoint().y - box.minPoint().y;
}

// A mask row stands where its text entity does, another row where the layout put it.
AcGePoint3d MoShBarDescription::textRowPosition(int i) const {
  if (i >= 0 && i < maskRowCount_ && i < maskTexts_.length()) return maskTexts_.at(i)->position();
  if (i >= 0 && i < layout().positionCount()) return layout().positionAt(i);
  return position();
}

double MoShBarDescription::bubbleHalfWidth() const { return bubbleRadius_; }
double MoShBarDescription::bubbleHalfHeight() const { return bubbleRadius_; }
