// RowStyleSlide: colours, messages and the drawing of the twelve row styles. All coordinates
// are client pixels; s = w / 8 and every division is an integer division of ints.
#include "dialogs/RowStyleSlide.h"

#include <cwchar>
#include <string>

#include "common/wrappers/FQConcreteLayer.h"
#include "dialogs/DialogModules.h"
#include "dialogs/LayerNames.h"
#include "ui/CWinApp.h"

namespace {

// Draws a schematic picture of a row style on a button: bars, a dimension line with marks and
// texts, and a numbered bubble with a label. The constructor takes pens and colours from the layer
// standard, setStyle picks a table entry, and both WM_PAINT and DrawItem end in paint, which
// places the parts by fractions of the control's size. The mouse handlers keep the button's own
// behaviour out and post clicks and double clicks to the parent.
constexpr int kLayerKindBars = 2;
constexpr unsigned kFallbackColourIndex = 7;
constexpr int kTextCapacity = 100;

// The colour of a layer kind's group as an RGB value (index 0 when the standard has no group).
COLORREF groupColour(const FQConcreteLayer& layers, int kind) {
  Adesk::Int32 index = 0;
  if (!layers.groupColour(static_cast<Adesk::Int16>(kind), &index)) index = 0;
  return static_cast<COLORREF>(DialogUnits().rgbColor(static_cast<unsigned>(index), kFallbackColourIndex));
}

std::wstring resourceText(UINT id) {
  wchar_t text[kTextCapacity] = L"";
  // A string that cannot be loaded becomes an empty text, so the picture is still drawn, just
  // without it.
  if (LoadStringW(AfxGetResourceHandle(), id, text, kTextCapacity) == 0) text[0] = L'\0';
  return text;
}

// One variant of the table: its bars, its dimension line and what follows.
struct Variant {
  int bars;
  // Bars at which the dimension line gets a mark. Two neighbouring bits also put a text between
  // their bars; 0 gives one text at the middle, and 8 alone gives one just left of it.
  int textMask;
  int flags;
};
// Indexed by style. In both masks bit i - 1 stands for the bar at w - s * i, so bit 0 is the
// rightmost: 68 has bits 2 and 6 and means the bars at w - 3s and w - 7s. Flags 12 are kTicks and
// kEndTicks together.
constexpr Variant kVariants[12] = {
    {127, 0, 8},    {68, 127, 4},  {124, 124, 0}, {127, 127, 0}, {127, 0, 8},   {68, 124, 4},
    {93, 93, 12},   {28, 28, 12},  {8, 8, 8},     {73, 8, 0},    {28, 28, 8},   {93, 93, 0},
};

// Dimension-line flags and bubble flags.
constexpr int kMarkCircles = 1;
constexpr int kEndCircles = 2;
constexpr int kTicks = 4;
constexpr int kEndTicks = 8;
// Bubble flags reuse the numbers of the line flags: 4 is kTicks for a dimension line but part of
// kBubbleCentred here, so the two sets must not be mixed.
constexpr int kBubbleCentred = 2 | 4;
constexpr int kBubbleBelow = 8;

}  // namespace

// Pens and colours are made once here; setStyle changes the style number alone and keeps them.
RowStyleSlide::RowStyleSlide(int style) : style_(style) {
  FQConcreteLayer layers;
  bubblePen_.CreatePen(PS_SOLID, 1, groupColour(layers, kLayerKindBubble));
  const COLORREF dimension = groupColour(layers, kLayerKindRowDimension);
  dimensionPen_.CreatePen(PS_SOLID, 1, dimension);
  barPen_.CreatePen(PS_SOLID, 2, groupColour(layers, kLayerKindBars));
  numberColour_ = groupColour(layers, kLayerKindNumber);
  labelColour_ = groupColour(layers, kLayerKindText);
  dimensionColour_ = dimension;
  int first = 0;
  // When acadBackColors answers 0 the background is black.
  background_ = DialogUnits().acadBackColors(&first, nullptr) != 0 ? static_cast<COLORREF>(first) : 0;
  // The height is left out because it depends on the control's size; selectFont fills it in for
  // each drawing.
  std::wcscpy(font_.lfFaceName, L"Arial");
  font_.lfWeight = FW_NORMAL;
  font_.lfCharSet = ANSI_CHARSET;
  font_.lfQuality = PROOF_QUALITY;
  font_.lfPitchAndFamily = 49;
}

void RowStyleSlide::setStyle(int style) {
  style_ = style;
  if (m_hWnd != nullptr) Invalidate(TRUE);
}

const cadhost::ui::MessageMap* RowStyleSlide::GetMessageMap() const {
  using cadhost::ui::onMessage;
  // Static, so the map is built at the first call and shared by all instances. Messages not listed
  // go on to CButton's map.
  static const cadhost::ui::MessageMap map(CButton::GetMessageMap(), {
      onMessage(WM_PAINT, &RowStyleSlide::OnPaint),
      onMessage(WM_ERASEBKGND, &RowStyleSlide::OnEraseBackground),
      onMessage(WM_LBUTTONDOWN, &RowStyleSlide::OnLeftButtonDown),
      onMessage(WM_LBUTTONDBLCLK, &RowStyleSlide::OnLeftDoubleClick),
      onMessage(WM_LBUTTONUP, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_MBUTTONDOWN, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_MBUTTONUP, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_MBUTTONDBLCLK, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_RBUTTONDOWN, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_RBUTTONUP, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_RBUTTONDBLCLK, &RowStyleSlide::OnSwallowedMouse),
      onMessage(WM_SETCURSOR, &RowStyleSlide::OnSetCursor),
  });
  return &map;
}

void RowStyleSlide::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  CDC* dc = CDC::FromHandle(drawItem->hDC);
  if (dc == nullptr) return;
  const RECT& r = drawItem->rcItem;
  // Filled here because this path does not pass through OnEraseBackground. Only the rectangle's
  // size goes on to paint, which draws from the origin.
  dc->FillSolidRect(&r, background_);
  paint(*dc, r.right - r.left, r.bottom - r.top);
}

LRESULT RowStyleSlide::OnPaint(WPARAM, LPARAM) {
  // Beginning the paint sends WM_ERASEBKGND when the background needs erasing, so the fill happens
  // there and not in this handler.
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  paint(dc, client.right, client.bottom);
  return 0;
}

LRESULT RowStyleSlide::OnEraseBackground(WPARAM wParam, LPARAM) {
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (dc == nullptr) return FALSE;
  RECT client;
  GetClientRect(&client);
  dc->FillSolidRect(&client, background_);
  return TRUE;
}

LRESULT RowStyleSlide::OnLeftButtonDown(WPARAM, LPARAM) {
  if (CWnd* parent = GetParent()) {
    // Code 0 is BN_CLICKED, so the parent sees a click as soon as the button goes down. Posting
    // lets this handler return before the parent acts.
    parent->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID()), 0),
                        reinterpret_cast<LPARAM>(parent->m_hWnd));
  }
  return 0;
}

LRESULT RowStyleSlide::OnLeftDoubleClick(WPARAM, LPARAM) {
  // The message carries this object's address, so the object must still exist when the parent
  // takes it from the queue.
  if (CWnd* parent = GetParent()) parent->PostMessage(WM_USER, 0, reinterpret_cast<LPARAM>(this));
  return 0;
}

// Answering without the base handler keeps CButton from tracking the press and sending a click of
// its own.
LRESULT RowStyleSlide::OnSwallowedMouse(WPARAM, LPARAM) { return 0; }

LRESULT RowStyleSlide::OnSetCursor(WPARAM, LPARAM) {
  ::SetCursor(cursor_);
  // TRUE stops further processing, which would otherwise set the default cursor again.
  return TRUE;
}

void RowStyleSlide::line(CDC& dc, int x1, int y1, int x2, int y2) {
  dc.MoveTo(x1, y1);
  dc.LineTo(x2, y2);
}

// The caller owns the font and must select the previous one back before its CFont is destroyed.
void RowStyleSlide::selectFont(CDC& dc, CFont& font, int height) {
  LOGFONTW description = font_;
  description.lfHeight = height;
  font.CreateFontIndirect(&description);
  dc.SelectObject(&font);
}

void RowStyleSlide::paint(CDC& dc, int w, int h) {
  dc.IntersectClipRect(0, 0, w, h);
  CPen frame(PS_SOLID, 0, GetSysColor(COLOR_WINDOW));
  // The drawing helpers leave their own pens selected, so the pen found here is kept for the end
  // of the function.
  CPen* previousPen = dc.SelectObject(&frame);
  CFont* previousFont = dc.GetCurrentFont();
  const POINT corners[] = {{1, 1}, {1, h - 1}, {w - 1, h - 1}, {w - 1, 1}};
  // Four points make three segments: left, bottom and right. The top stays open.
  dc.Polyline(corners, 4);
  // A style outside 0 to 11 gets the frame alone and never indexes the table.
  if (style_ >= 0 && style_ < 12) {
    const Variant& v = kVariants[style_];
    // For w = 80 and h = 72: s = 10, yA = 54, yB = 32, yC = 45 and e = 4. Bars end at h / 2 = 36,
    // so a line at yB crosses them while yA and yC lie below.
    const int s = w / 8;
    const int yA = h / 2 + h / 4;
    const int yB = h / 2 - h / 16;
    const int yC = h / 2 + h / 8;
    const int e = h / 18;
    drawBars(dc, v.bars, w, h);
    switch (style_) {
      case 0:
        drawDimensionLine(dc, v.textMask, {s / 2, yA}, {w - s / 2, yA}, v.flags, w, h);
        drawBubble(dc, w / 2, yA + h / 8, 6, h);
        break;
      case 1:
        drawDimensionLine(dc, v.textMask, {w - 7 * s, yB}, {w - s, yB}, v.flags, w, h);
        drawBubble(dc, w / 2, yC, 6, h);
        break;
      case 2:
        drawDimensionLine(dc, v.textMask, {s + 1, yB}, {w - 3 * s, yB}, v.flags, w, h);
        dc.SelectObject(&dimensionPen_);
        line(dc, w - 2 * s - e, yB, w - 3 * s, yB);
        // Without flags y is the bubble's bottom, so yB + e centres it on the line: for w = 80 and
        // h = 72 it spans 56 to 64 across and 28 to 36 down. The extra line above ends at its left
        // edge, 56.
        drawBubble(dc, w - 2 * s, yB + e, 0, h);
        break;
      case 3: {
        drawDimensionLine(dc, v.textMask, {w - 7 * s, yB}, {w - s, yB}, v.flags, w, h);
        const int y3 = h / 2 + static_cast<int>(h / 2.5);
        dc.SelectObject(&dimensionPen_);
        dc.MoveTo(w / 2, yB);
        // The leader bends to the height of the bubble's centre, y3 - e, and stops at its left
        // edge.
        dc.LineTo(w / 2 + s, y3 - e);
        dc.LineTo(w - 2 * s - e, y3 - e);
        drawBubble(dc, w - 2 * s, y3, 0, h);
        break;
      }
      case 4: {
        drawDimensionLine(dc, v.textMask, {s / 2, yC}, {w - s / 2, yC}, v.flags, w, h);
        const int y4 = h - h / 4;
        dc.SelectObject(&dimensionPen_);
        line(dc, s / 2, yC, s / 2, y4);
        dc.MoveTo(w - s / 2, yC);
        dc.LineTo(w - s / 2, y4);
        // The lower line leaves a gap of e on each side of the middle, which the bubble fills.
        // Flags 14 centre the bubble on y4 and put the label below it.
        dc.LineTo(w / 2 + e, y4);
        line(dc, w / 2 - e, y4, s / 2, y4);
        drawBubble(dc, w / 2, y4, 14, h);
        break;
      }
      case 5:
        drawDimensionLine(dc, v.textMask, {w - 7 * s, yB}, {w - 3 * s, yB}, v.flags, w, h);
        dc.SelectObject(&dimensionPen_);
        // A slanted leader from the end of the dimension line to the left edge of the bubble, at
        // its centre height yA - e.
        line(dc, w - 2 * s - e, yA - e, w - 3 * s, yB);
        drawBubble(dc, w - 2 * s, yA, 0, h);
        break;
      case 6:
      case 7:
        drawDimensionLine(dc, v.textMask, {s + 1, yA}, {w - s, yA}, v.flags, w, h);
        // The bubble's bottom is at the height of the second dimension line, so it stands on that
        // line.
        drawBubble(dc, w / 2, yA + h / 8, 6, h);
        drawSecondDimensionLine(dc, {s + 1, yA + h / 8}, {w - s, yA + h / 8}, h);
        break;
      case 8:
      case 10:
        drawDimensionLine(dc, v.textMask, {s + 1, yB}, {w - s, yB}, v.flags, w, h);
        drawBubble(dc, w / 2, yC, 6, h);
        break;
      case 9:
        drawDimensionLine(dc, v.textMask, {w - 7 * s + 1, yB}, {w - s, yB}, v.flags, w, h);
        drawBubble(dc, w / 2, yC, 6, h);
        break;
      default:  // 11
        drawDimensionLine(dc, v.textMask, {w - 7 * s, yB}, {w - s, yB}, v.flags, w, h);
        drawBubble(dc, w / 2, yC, 6, h);
        break;
    }
  }
  // Deselects the local frame pen before it is destroyed, and the member pens with it.
  dc.SelectObject(previousPen);
  dc.SelectObject(previousFont);
}

void RowStyleSlide::drawBars(CDC& dc, int mask, int w, int h) {
  const int s = w / 8;
  dc.SelectObject(&barPen_);
  for (int i = 1; i <= 7; ++i) {
    // Counting from the right leaves the remainder of w / 8 at the left: for w = 85 the bars run
    // from 75 down to 15.
    if ((mask & (1 << (i - 1))) != 0) line(dc, w - s * i, 2, w - s * i, h / 2);
  }
}

void RowStyleSlide::drawArrows(CDC& dc, POINT p, POINT q, int d) {
  CBrush fill(dimensionColour_);
  CBrush* previous = dc.SelectObject(&fill);
  // The tips point outwards, so p must be the left end and q the right. With d = 8 and p at (10,
  // 32) the other corners are (14, 28) and (14, 36). The outline uses the pen the caller selected.
  const POINT atP[] = {p, {p.x + d / 2, p.y - d / 2}, {p.x + d / 2, p.y + d / 2}};
  dc.Polygon(atP, 3);
  const POINT atQ[] = {q, {q.x - d / 2, q.y + d / 2}, {q.x - d / 2, q.y - d / 2}};
  dc.Polygon(atQ, 3);
  dc.SelectObject(previous);
}

void RowStyleSlide::drawDimensionLine(CDC& dc, int textMask, POINT p, POINT q, int flags, int w, int h) {
  const int s = w / 8;
  const int d = h / 9;
  const std::wstring text = resourceText(kDimensionTextId);
  dc.SelectObject(&dimensionPen_);
  line(dc, p.x, p.y, q.x, q.y);
  CFont* previousFont = dc.GetCurrentFont();
  CFont font;
  selectFont(dc, font, d);
  dc.SetTextColor(dimensionColour_);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  const auto circle = [&](int x, int y) {
    // The hollow brush keeps the dimension line visible through the circle.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Ellipse(x - d / 2, y - d / 2, x + d / 2, y + d / 2);
  };
  const auto tick = [&](int x, int y) { line(dc, x, y - d / 2, x, y + d / 2); };
  if ((flags & kEndCircles) != 0) {
    circle(p.x, p.y);
    circle(q.x, q.y);
  } else {
    drawArrows(dc, p, q, d);
  }
  const int middle = p.x + (q.x - p.x) / 2;
  if (textMask == 0) {
    dc.TextOut(middle, p.y, text.c_str(), static_cast<int>(text.size()));
  } else if (textMask == 8) {
    dc.SetTextAlign(TA_BOTTOM | TA_RIGHT);
    // Mask 8 marks the middle bar alone; the text ends s / 10 before the middle so that it does
    // not run across that mark.
    dc.TextOut(middle - s / 10, p.y, text.c_str(), static_cast<int>(text.size()));
    dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  }
  if ((flags & kEndTicks) != 0) {
    tick(p.x, p.y);
    tick(q.x, q.y);
  }
  for (int i = 1; i <= 7; ++i) {
    if ((textMask & (1 << (i - 1))) == 0) continue;
    // Bits i - 1 and i together mean bars on both sides of this gap. Mask 28 gives two texts,
    // between bars 3 and 4 and between bars 4 and 5, at w - 3s - s / 2 and w - 4s - s / 2.
    if ((textMask & (1 << i)) != 0) {
      dc.TextOut(w - s * i - s / 2, p.y, text.c_str(), static_cast<int>(text.size()));
    }
    const int x = w - s * i;
    // The ends already carry an arrow or a circle, so a bar exactly there gets no second mark; its
    // tick is still drawn.
    if (x != p.x && x != q.x) {
      if ((flags & kMarkCircles) != 0) {
        circle(x, p.y);
      } else {
        line(dc, x - d / 2, p.y + d / 2, x + d / 2, p.y - d / 2);
      }
    }
    if ((flags & kTicks) != 0) tick(x, p.y);
  }
  dc.SelectObject(previousFont);
}

void RowStyleSlide::drawSecondDimensionLine(CDC& dc, POINT p, POINT q, int h) {
  const int d = h / 9;
  dc.SelectObject(&dimensionPen_);
  line(dc, p.x, p.y, q.x, q.y);
  // The end strokes reach further up than down to join the ticks of the line above. For h = 72
  // they start 8 above this line, while the upper line, 9 higher, has ticks reaching 4 below
  // itself.
  line(dc, p.x, p.y - d, p.x, p.y + d / 2);
  line(dc, q.x, q.y - d, q.x, q.y + d / 2);
  drawArrows(dc, p, q, d);
}

void RowStyleSlide::drawBubble(CDC& dc, int x, int y, int flags, int h) {
  const int r = h / 9;
  const int q = h / 18;
  const std::wstring label = resourceText(kLabelTextId);
  CFont* previousFont = dc.GetCurrentFont();
  CFont font;
  selectFont(dc, font, r);
  dc.SetBkMode(TRANSPARENT);
  dc.SelectObject(&bubblePen_);
  dc.SelectStockObject(NULL_BRUSH);
  const bool below = (flags & kBubbleBelow) != 0;
  if ((flags & kBubbleCentred) != 0 && !below) {
    // The width is measured with the font selected above, so selectFont has to come first.
    const CSize labelSize = dc.GetTextExtent(label.c_str(), static_cast<int>(label.size()));
    // Centres on x the stretch from the bubble's centre to the label's end: with q = 4 and a label
    // 20 wide, x = 40 becomes 28 and the label runs from 32 to 52.
    x -= (q + labelSize.cx) / 2;
  }
  // With kBubbleBelow y is the bubble's centre, otherwise its bottom; number and label are placed
  // from this edge.
  const int bubbleBottom = below ? y + q : y;
  dc.Ellipse(x - q, below ? y - q : y - r, x + q, bubbleBottom);
  dc.SetTextColor(numberColour_);
  dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  dc.TextOut(x, bubbleBottom, L"1", 1);
  dc.SetTextColor(labelColour_);
  if (below) {
    dc.SetTextAlign(TA_TOP | TA_CENTER);
    dc.TextOut(x, y + q, label.c_str(), static_cast<int>(label.size()));
  } else {
    dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
    dc.TextOut(x + q, y, label.c_str(), static_cast<int>(label.size()));
  }
  // Must precede the end of the function, where the local font is destroyed.
  dc.SelectObject(previousFont);
}
