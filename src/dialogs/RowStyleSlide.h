// RowStyleSlide: the owner-drawn button 1078 of the row-description dialog, a small picture of
// how a row of bars is dimensioned and described in one of the twelve row styles (0 to 11):
// the bars, the dimension line with its marks and texts, and the position bubble with its
// label, in the colours of the layer groups on the host's background. A click asks the dialog
// to run its command 1078 (the row drawing style); the button never pushes in.
#pragma once
#include "ui/Controls.h"
#include "ui/Gdi.h"
#include "ui/MessageMap.h"

class RowStyleSlide : public CButton {
 public:
  static constexpr int kControlId = 1078;
  // The cursor of the resource library the dialog gives it.
  static constexpr UINT kCursorId = 1001;
  // The texts of the resource library: the dimension text and the label beside the bubble.
  static constexpr UINT kDimensionTextId = 6630;
  static constexpr UINT kLabelTextId = 6631;

  // The pens and colours of the layer groups (bubble 8, bar-row dimension 12, bars 2, number 7,
  // label 11) and the background, read once here.
  explicit RowStyleSlide(int style = 0);

  // Stores the style and repaints when the window exists.
  void setStyle(int style);
  int style() const { return style_; }
  void setCursor(HCURSOR cursor) { cursor_ = cursor; }
  COLORREF background() const { return background_; }

  // The owner drawing: the background, then the picture.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnEraseBackground(WPARAM wParam, LPARAM);
  // Posts WM_COMMAND with the control id to the parent.
  LRESULT OnLeftButtonDown(WPARAM, LPARAM);
  // Posts WM_USER (0, this preview) to the parent, which ignores it.
  LRESULT OnLeftDoubleClick(WPARAM, LPARAM);
  // Button up, middle and right buttons: swallowed, so the button never pushes in.
  LRESULT OnSwallowedMouse(WPARAM, LPARAM);
  LRESULT OnSetCursor(WPARAM, LPARAM);

  // The frame and the style's variant over the client rectangle (0, 0, w, h).
  void paint(CDC& dc, int w, int h);
  void drawBars(CDC& dc, int mask, int w, int h);
  void drawDimensionLine(CDC& dc, int textMask, POINT p, POINT q, int flags, int w, int h);
  void drawSecondDimensionLine(CDC& dc, POINT p, POINT q, int h);
  void drawBubble(CDC& dc, int x, int y, int flags, int h);
  void drawArrows(CDC& dc, POINT p, POINT q, int d);
  void line(CDC& dc, int x1, int y1, int x2, int y2);
  // An Arial font of the height, selected into dc until the next call or the end of the paint.
  void selectFont(CDC& dc, CFont& font, int height);

  int style_;
  CPen bubblePen_;
  CPen dimensionPen_;
  CPen barPen_;
  COLORREF numberColour_ = 0;
  COLORREF labelColour_ = 0;
  COLORREF dimensionColour_ = 0;
  COLORREF background_ = 0;
  HCURSOR cursor_ = nullptr;
  LOGFONTW font_;
};
