// CItemButton: the push button 1019 of the single-description dialogs (129, 143, 1095) drawn
// as a live preview of the description: the bubble with the position number and the one or
// two label rows beside it, in the colours of the description's layers on the host's
// background. It paints itself whole and ignores the mouse.
#pragma once
#include <string>

#include "ui/Controls.h"
#include "ui/Gdi.h"
#include "ui/MessageMap.h"

class CItemButton : public CButton {
 public:
  static constexpr int kControlId = 1019;

  // Bubble shown, number 1, empty rows; the colours of the layer groups.
  CItemButton();

  void setShowBubble(bool show) { showBubble_ = show; }
  // Both rows (a null pointer stores an empty row).
  void setTexts(const wchar_t* text1, const wchar_t* text2);
  void setItemNumber(int number) { itemNumber_ = number; }
  // The colour index of each layer: a named layer through the application's GetLayerColor (0
  // when the application or its export is missing), a null one from the layer standard's group
  // of the kind (bubble 8, number 7, text 11; kept when the standard is unavailable).
  void setLayers(const wchar_t* bubbleLayer, const wchar_t* numberLayer, const wchar_t* textLayer);

  int bubbleColour() const { return bubbleColour_; }
  int numberColour() const { return numberColour_; }
  int textColour() const { return textColour_; }

  // The owner drawing: the whole preview.
  void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

 protected:
  const cadhost::ui::MessageMap* GetMessageMap() const override;

 private:
  LRESULT OnPaint(WPARAM, LPARAM);
  LRESULT OnIgnoredMouse(WPARAM, LPARAM);
  void paint(CDC& dc, const RECT& r);
  // One row from x, character by character: '|' with a following character other than '|'
  // draws that character in the Symbol font, ".." one '.', anything else is Arial.
  void drawRow(CDC& dc, const std::wstring& row, int x, int y, CFont& symbol, CFont& arial);

  bool showBubble_ = true;
  int itemNumber_ = 1;
  std::wstring text1_;
  std::wstring text2_;
  int bubbleColour_ = 0;
  int numberColour_ = 0;
  int textColour_ = 0;
};
