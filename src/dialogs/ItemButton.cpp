// CItemButton: the layer colours and the painting of the description preview.
#include "dialogs/ItemButton.h"

#include <cwchar>
#include <memory>

#include "common/wrappers/FQConcreteLayer.h"
#include "dialogs/CallsBack.h"
#include "dialogs/DialogModules.h"
#include "dialogs/LayerNames.h"

namespace {

// Paints a push button as a preview: a circle with a number in it and one or two rows of text
// beside it. WM_PAINT and the owner-draw entry both end in the same paint routine, which reads the
// stored texts, number, bubble flag and colour indexes and hands each row to drawRow. Colours are
// kept as indexes and become RGB values only while painting. The setters store values without
// invalidating the window, so a caller has to invalidate the button before a change shows.
constexpr unsigned kFallbackColourIndex = 7;
constexpr BYTE kPitchAndFamily = 0x31;

COLORREF rgbOf(int colourIndex) {
  return static_cast<COLORREF>(DialogUnits().rgbColor(static_cast<unsigned>(colourIndex), kFallbackColourIndex));
}

// A font made from the control's font with the face and weight.
void makeFont(CFont& font, const LOGFONTW& base, const wchar_t* face, LONG weight) {
  LOGFONTW description = base;
  // Zero lets the font mapper pick the width that suits the height; the width of the base font
  // would distort another face.
  description.lfWidth = 0;
  description.lfWeight = weight;
  description.lfQuality = PROOF_QUALITY;
  description.lfCharSet = ANSI_CHARSET;
  description.lfPitchAndFamily = kPitchAndFamily;
  // The count leaves the last element as it is in the base font, and wcsncpy fills the rest with
  // zeros, so a short face name leaves no tail of the old one.
  std::wcsncpy(description.lfFaceName, face, sizeof(description.lfFaceName) / sizeof(wchar_t) - 1);
  font.CreateFontIndirect(&description);
}

}  // namespace

// Three null names take every colour from the layer groups; a colour whose group cannot be read
// stays 0 from its member initialiser.
CItemButton::CItemButton() { setLayers(nullptr, nullptr, nullptr); }

void CItemButton::setTexts(const wchar_t* text1, const wchar_t* text2) {
  text1_ = text1 != nullptr ? text1 : L"";
  text2_ = text2 != nullptr ? text2 : L"";
}

void CItemButton::setLayers(const wchar_t* bubbleLayer, const wchar_t* numberLayer, const wchar_t* textLayer) {
  const struct {
    const wchar_t* layer;
    int kind;
    // A reference, so the loop below writes straight into the member although the table is const.
    int& colour;
  } layers[] = {
      {bubbleLayer, kLayerKindBubble, bubbleColour_},
      {numberLayer, kLayerKindNumber, numberColour_},
      {textLayer, kLayerKindText, textColour_},
  };
  // The layer standard is asked only when a layer is unnamed.
  const bool anyGroup = bubbleLayer == nullptr || numberLayer == nullptr || textLayer == nullptr;
  // Exists as soon as one name is null, which the unchecked use in the loop relies on: that branch
  // is reached only for a null name.
  const std::unique_ptr<FQConcreteLayer> standard = anyGroup ? std::make_unique<FQConcreteLayer>() : nullptr;
  for (const auto& layer : layers) {
    if (layer.layer != nullptr) {
      layer.colour = CallGetLayerColor(layer.layer, layer.kind);
      continue;
    }
    Adesk::Int32 group = 0;
    if (standard->groupColour(static_cast<Adesk::Int16>(layer.kind), &group)) layer.colour = group;
  }
}

const cadhost::ui::MessageMap* CItemButton::GetMessageMap() const {
  using cadhost::ui::onMessage;
  // Built once on the first call and chained to CButton's map, so messages not listed here still
  // reach the base class.
  static const cadhost::ui::MessageMap map(CButton::GetMessageMap(), {
      onMessage(WM_PAINT, &CItemButton::OnPaint),
      onMessage(WM_LBUTTONDOWN, &CItemButton::OnIgnoredMouse),
      onMessage(WM_LBUTTONUP, &CItemButton::OnIgnoredMouse),
      onMessage(WM_LBUTTONDBLCLK, &CItemButton::OnIgnoredMouse),
  });
  return &map;
}

// Answers the message without passing it to CButton.
LRESULT CItemButton::OnIgnoredMouse(WPARAM, LPARAM) { return 0; }

LRESULT CItemButton::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  paint(dc, client);
  return 0;
}

void CItemButton::DrawItem(LPDRAWITEMSTRUCT drawItem) {
  if (CDC* dc = CDC::FromHandle(drawItem->hDC)) paint(*dc, drawItem->rcItem);
}

void CItemButton::paint(CDC& dc, const RECT& r) {
  int background = 0;
  DialogUnits().acadBackColors(&background, nullptr);
  dc.FillSolidRect(&r, static_cast<COLORREF>(background));
  dc.SetBkMode(TRANSPARENT);

  const int h = r.bottom - r.top;
  const int d = static_cast<int>(h * 0.75);
  // The square depends on the height alone: a height of 40 gives d = 30 and m = 5, so it spans 5
  // to 35 vertically and 30 across from the left edge.
  const int m = (h - d) / 2;
  const RECT square{r.left, r.top + m, r.left + d, r.top + m + d};
  if (showBubble_) {
    CPen pen(PS_SOLID, 0, rgbOf(bubbleColour_));
    CPen* previousPen = dc.SelectObject(&pen);
    const POINT leftMiddle{square.left, square.top + d / 2};
    // Equal start and end points make Arc draw the whole ellipse, and unlike Ellipse it leaves the
    // inside unfilled.
    dc.Arc(&square, leftMiddle, leftMiddle);
    // The old pen goes back before the local one is destroyed, as GDI does not delete a pen that
    // is still selected.
    dc.SelectObject(previousPen);
    wchar_t number[16];
    std::swprintf(number, 16, L"%d", itemNumber_);
    const CSize extent = dc.GetTextExtent(number, static_cast<int>(std::wcslen(number)));
    dc.SetTextColor(rgbOf(numberColour_));
    dc.TextOut(square.left + (d - extent.cx) / 2, square.top + (d - extent.cy) / 2, number,
               static_cast<int>(std::wcslen(number)));
  }
  if (text1_.empty()) return;

  const RECT area = showBubble_ ? square : r;
  const int x = showBubble_ ? square.right + 1 : r.left;
  const int areaHeight = area.bottom - area.top;
  const int h1 = dc.GetTextExtent(text1_.c_str(), static_cast<int>(text1_.size())).cy;
  LOGFONTW base{};
  // Without a font of its own the control leaves the description zeroed, and a zero height asks
  // for the default size.
  if (CFont* own = GetFont()) own->GetLogFont(&base);
  CFont symbol;
  CFont arial;
  makeFont(symbol, base, L"Symbol", FW_BOLD);
  makeFont(arial, base, L"Arial", FW_NORMAL);
  CFont* previousFont = dc.GetCurrentFont();
  dc.SetTextColor(rgbOf(textColour_));
  if (text2_.empty()) {
    drawRow(dc, text1_, x, area.top + (areaHeight - h1) / 2, symbol, arial);
  } else {
    const int h2 = dc.GetTextExtent(text2_.c_str(), static_cast<int>(text2_.size())).cy;
    // The rows move half their height up and down from the centred position: with an area of 30
    // and rows of 12 the centre gives 9, so they start at 3 and 15 and just meet.
    drawRow(dc, text1_, x, area.top + (areaHeight - h1) / 2 - h1 / 2, symbol, arial);
    drawRow(dc, text2_, x, area.top + (areaHeight - h2) / 2 + h2 / 2, symbol, arial);
  }
  dc.SelectObject(previousFont);
}

void CItemButton::drawRow(CDC& dc, const std::wstring& row, int x, int y, CFont& symbol, CFont& arial) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    wchar_t shown = row[i];
    CFont* font = &arial;
    // "|a" draws one Symbol character and uses up both. In "||a" the first bar is drawn in Arial,
    // then the second is looked at afresh and turns the a into Symbol. A bar at the end of the row
    // is drawn as itself.
    if (row[i] == L'|' && i + 1 < row.size() && row[i + 1] != L'|') {
      // The Symbol font's character as the single byte it is.
      shown = static_cast<wchar_t>(static_cast<unsigned char>(row[i + 1]));
      font = &symbol;
      ++i;
    } else if (row[i] == L'.' && i + 1 < row.size() && row[i + 1] == L'.') {
      ++i;
    }
    CFont* previous = dc.SelectObject(font);
    dc.TextOut(x, y, &shown, 1);
    // Measured while the character's own font is still selected, since the two faces differ in
    // width.
    x += dc.GetTextExtent(&shown, 1).cx;
    dc.SelectObject(previous);
  }
}
