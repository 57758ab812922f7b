// The recording device context and its pens, brushes, fonts and bitmaps.
#include "ui/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <utility>

#include "ui/CWinApp.h"
#include "ui/CWnd.h"
#include "ui/detail/UiState.h"

using cadhost::ui::DrawCall;
using cadhost::ui::DrawState;
using cadhost::ui::detail::GdiDescription;
using cadhost::ui::detail::uiState;

namespace {

// Stores the description under a fresh handle; the object itself keeps only that number. The
// counter only moves forward here, so the handle of a deleted object is not given out again by
// this function.
HGDIOBJ newObject(GdiDescription description) {
  auto& state = uiState();
  const std::uintptr_t handle = state.nextPicture;
  state.nextPicture += 4;
  state.gdiObjects.emplace(handle, std::move(description));
  return reinterpret_cast<HGDIOBJ>(handle);
}

// Null for a handle that is not in the table, such as that of an object never created or already
// deleted. The pointer leads into the table and must not be kept past the erasing of its entry.
const GdiDescription* described(HGDIOBJ handle) {
  const auto found = uiState().gdiObjects.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == uiState().gdiObjects.end() ? nullptr : &found->second;
}

std::wstring hex(COLORREF colour) {
  // Eight characters are exactly enough: "#", six hexadecimal digits and the terminating null.
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  return text;
}

}  // namespace

namespace cadhost::ui {

// Text is measured without real font data: each character is as wide as 6/13 of the height,
// rounded to the nearest pixel by the added 6. Height 13 gives 84 / 13 = 6, height 16 gives 102 /
// 13 = 7, so "abc" at height 13 measures 18 by 13. A height of 0 or less counts as 13. The face
// and weight have no influence, and line breaks count as ordinary characters.
SIZE textExtent(const DrawState& state, std::wstring_view text) {
  const int height = state.fontHeight > 0 ? state.fontHeight : 13;
  const int width = (6 * height + 6) / 13;
  return SIZE{static_cast<LONG>(width * static_cast<int>(text.size())), height};
}

// Builds one line for a call: its name, its numbers, its text, then only the parts of the state
// that matter to that kind of call. A LineTo from 0,0 to 5,5 with a red pen of width 1 reads
// "LineTo 0 0 5 5 pen=#FF0000/1".
std::wstring describe(const DrawCall& call) {
  std::wstring line = call.name;
  for (const long number : call.numbers) line += L" " + std::to_wstring(number);
  // The two text calls print their quotes even when the text is empty, so an empty output still
  // shows in the line.
  if (!call.text.empty() || call.name == L"TextOut" || call.name == L"DrawText") line += L" \"" + call.text + L"\"";
  const DrawState& s = call.state;
  if (call.name == L"TextOut" || call.name == L"DrawText") {
    line += L" font=" + s.fontFace + L"/" + std::to_wstring(s.fontHeight) + L"/" + std::to_wstring(s.fontWeight) +
            L"/" + std::to_wstring(s.fontCharSet) + L" text=" + hex(s.textColour) +
            L" bk=" + (s.backgroundMode == TRANSPARENT ? std::wstring(L"transparent") : hex(s.backgroundColour)) +
            L" align=" + std::to_wstring(s.textAlign);
  } else if (call.name == L"FillSolidRect") {
    // The colour is among the numbers.
  } else if (call.name == L"BitBlt") {
    line += L" picture=" + std::to_wstring(call.pictureWidth) + L"x" + std::to_wstring(call.pictureHeight);
  } else {
    line += L" pen=" + (s.penNull ? std::wstring(L"none") : hex(s.penColour) + L"/" + std::to_wstring(s.penWidth));
    // Only these shapes are filled. Lines, polylines and arcs end with the pen, so a brush that
    // happens to be selected does not alter their description.
    if (call.name == L"Ellipse" || call.name == L"Polygon" || call.name == L"Rectangle" || call.name == L"FillRect") {
      line += L" brush=" + (s.brushNull ? std::wstring(L"none") : hex(s.brushColour));
    }
  }
  return line;
}

}  // namespace cadhost::ui

CGdiObject::~CGdiObject() { DeleteObject(); }

// The handle is looked for in both tables because this base class does not know its kind: pens,
// brushes and fonts have their entry in gdiObjects, a bitmap in pictures. Erasing an absent key
// does nothing. Clearing m_hObject makes a second call, or the destructor after an explicit call,
// answer FALSE without effect.
BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  uiState().gdiObjects.erase(reinterpret_cast<std::uintptr_t>(m_hObject));
  uiState().pictures.erase(reinterpret_cast<std::uintptr_t>(m_hObject));
  m_hObject = nullptr;
  return TRUE;
}

BOOL CPen::CreatePen(int style, int width, COLORREF colour) {
  // The object may be created again while it holds a pen; the old description is dropped first, or
  // it would stay in the table with no owner. A device context that has the old pen selected keeps
  // the colour and width it copied in SelectObject.
  DeleteObject();
  GdiDescription pen;
  pen.kind = GdiDescription::Kind::kPen;
  pen.style = style;
  pen.width = width;
  pen.colour = colour;
  m_hObject = newObject(pen);
  return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF colour) {
  DeleteObject();
  GdiDescription brush;
  brush.kind = GdiDescription::Kind::kBrush;
  brush.colour = colour;
  m_hObject = newObject(brush);
  return TRUE;
}

BOOL CFont::CreateFontIndirect(const LOGFONTW* font) {
  // Checked before DeleteObject, so a null argument leaves the existing font as it is.
  if (font == nullptr) return FALSE;
  DeleteObject();
  GdiDescription made;
  made.kind = GdiDescription::Kind::kFont;
  made.face = font->lfFaceName;
  // The height is kept twice: logHeight with its sign, which GetLogFont gives back, and height as
  // positive pixels for measuring. A request of -16 is stored as -16 and 16; a request of 0 as 0
  // and 13.
  made.logHeight = font->lfHeight;
  // Heights are pixels here; a negative one (character height) counts the same.
  made.height = font->lfHeight == 0 ? 13 : std::abs(static_cast<int>(font->lfHeight));
  made.weight = font->lfWeight;
  made.charSet = font->lfCharSet;
  made.quality = font->lfQuality;
  made.pitchAndFamily = font->lfPitchAndFamily;
  m_hObject = newObject(made);
  return TRUE;
}

BOOL CFont::CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic,
                       BYTE underline, BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision,
                       BYTE quality, BYTE pitchAndFamily, LPCWSTR face) {
  LOGFONTW font;
  font.lfHeight = height;
  font.lfWidth = width;
  font.lfEscapement = escapement;
  font.lfOrientation = orientation;
  font.lfWeight = weight;
  font.lfItalic = italic;
  font.lfUnderline = underline;
  font.lfStrikeOut = strikeOut;
  font.lfCharSet = charSet;
  font.lfOutPrecision = outPrecision;
  font.lfClipPrecision = clipPrecision;
  font.lfQuality = quality;
  font.lfPitchAndFamily = pitchAndFamily;
  // At most 31 characters of the name are copied, one less than the platform's face name field of
  // 32 holds, which leaves room for the terminating null.
  if (face != nullptr) std::wcsncpy(font.lfFaceName, face, 31);
  return CreateFontIndirect(&font);
}

// Only the height, weight, character set, quality, pitch and face are filled in, since the
// description keeps nothing else. Width, italic, underline and the like come back at their
// defaults, even when CreateFont was given other values.
int CFont::GetLogFont(LOGFONTW* font) const {
  const GdiDescription* found = described(m_hObject);
  if (font == nullptr || found == nullptr) return 0;
  *font = LOGFONTW{};
  font->lfHeight = found->logHeight;
  font->lfWeight = found->weight;
  font->lfCharSet = static_cast<BYTE>(found->charSet);
  font->lfQuality = found->quality;
  font->lfPitchAndFamily = found->pitchAndFamily;
  std::wcsncpy(font->lfFaceName, found->face.c_str(), 31);
  return static_cast<int>(sizeof(LOGFONTW));
}

BOOL CBitmap::LoadBitmap(UINT id) { return LoadMappedBitmap(id, 0, nullptr, 0); }

BOOL CBitmap::LoadMappedBitmap(UINT id, UINT, LPCOLORMAP colourMap, int mapSize) {
  // The old bitmap goes before the load is tried, so after a failed load the object is empty
  // rather than still holding the earlier picture.
  DeleteObject();
  const std::uintptr_t handle =
      cadhost::ui::detail::loadPicture(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), cadhost::win::ImageKind::kBitmap);
  if (handle == 0) return FALSE;
  if (colourMap != nullptr && mapSize > 0) {
    auto& image = uiState().pictures.at(handle).image;
    for (std::uint32_t& pixel : image.pixels) {
      // Pixels are 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
      const COLORREF asColour = RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
      for (int m = 0; m < mapSize; ++m) {
        if (colourMap[m].from == asColour) {
          const COLORREF to = colourMap[m].to;
          pixel = (std::uint32_t{GetRValue(to)} << 16) | (std::uint32_t{GetGValue(to)} << 8) | GetBValue(to);
          // The first matching entry wins and the search stops, so a pixel is replaced once at
          // most: with a map of A to B and B to C, a pixel of colour A ends as B.
          break;
        }
      }
    }
  }
  m_hObject = reinterpret_cast<HGDIOBJ>(handle);
  return TRUE;
}

int CBitmap::GetBitmap(BITMAP* bitmap) const {
  const cadhost::ui::detail::Picture* found = cadhost::ui::detail::picture(m_hObject);
  if (bitmap == nullptr || found == nullptr) return 0;
  *bitmap = BITMAP{};
  bitmap->bmWidth = found->image.width;
  bitmap->bmHeight = found->image.height;
  // A pixel is held in 32 bits, so a row takes four bytes per pixel and needs no padding: a width
  // of 16 gives 64.
  bitmap->bmWidthBytes = found->image.width * 4;
  return static_cast<int>(sizeof(BITMAP));
}

// The context enters itself in the table under a handle of its own, so that code given only an
// HDC, as in a draw-item block, can get back to the object through FromHandle. The table holds a
// plain pointer, which the destructor has to remove.
CDC::CDC() {
  auto& state = uiState();
  m_hDC = reinterpret_cast<HDC>(state.nextDeviceContext);
  state.nextDeviceContext += 4;
  state.deviceContexts[m_hDC] = this;
}

CDC::~CDC() { uiState().deviceContexts.erase(m_hDC); }

CDC* CDC::FromHandle(HDC dc) {
  const auto found = uiState().deviceContexts.find(dc);
  return found == uiState().deviceContexts.end() ? nullptr : found->second;
}

// The constructor has already made the handle and the state, so there is nothing left to create.
// DeleteDC likewise leaves the context registered until the destructor runs.
BOOL CDC::CreateCompatibleDC(CDC*) { return TRUE; }
BOOL CDC::DeleteDC() { return TRUE; }

// The pen's properties are copied into the drawing state here, so later calls record them without
// looking at the pen again. The previous pointer is answered for the caller to select back; it is
// null when none was selected, and selecting null leaves the copied colour and width in force.
CPen* CDC::SelectObject(CPen* pen) {
  CPen* previous = pen_;
  pen_ = pen;
  if (const GdiDescription* found = pen != nullptr ? described(pen->m_hObject) : nullptr) {
    state_.penColour = found->colour;
    // A width of 0 counts as 1, as on the platform, where such a pen draws a line one pixel wide.
    state_.penWidth = std::max(found->width, 1);
    state_.penNull = found->style == PS_NULL;
  }
  return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
  CBrush* previous = brush_;
  brush_ = brush;
  if (const GdiDescription* found = brush != nullptr ? described(brush->m_hObject) : nullptr) {
    state_.brushColour = found->colour;
    // Selecting a real brush ends the effect of NULL_BRUSH, which only sets this flag and leaves
    // the brush colour as it was.
    state_.brushNull = false;
  }
  return previous;
}

CFont* CDC::SelectObject(CFont* font) {
  CFont* previous = font_;
  font_ = font;
  if (const GdiDescription* found = font != nullptr ? described(font->m_hObject) : nullptr) {
    state_.fontFace = found->face;
    state_.fontHeight = found->height;
    state_.fontWeight = found->weight;
    state_.fontCharSet = found->charSet;
  }
  return previous;
}

// Nothing is copied into the drawing state: BitBlt follows this pointer when the context is its
// source, so the bitmap must outlive that use.
CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  CBitmap* previous = bitmap_;
  bitmap_ = bitmap;
  return previous;
}

void CDC::SelectStockObject(int index) {
  if (index == NULL_BRUSH) state_.brushNull = true;
  if (index == NULL_PEN) state_.penNull = true;
}

COLORREF CDC::SetTextColor(COLORREF colour) { return std::exchange(state_.textColour, colour); }
COLORREF CDC::SetBkColor(COLORREF colour) { return std::exchange(state_.backgroundColour, colour); }
int CDC::SetBkMode(int mode) { return std::exchange(state_.backgroundMode, mode); }
UINT CDC::SetTextAlign(UINT align) { return std::exchange(state_.textAlign, align); }

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  RECT& clip = state_.clip;
  // The clip can only shrink: 0,0,100,50 cut with 10,10,200,40 leaves 10,10,100,40. It is part of
  // the state, so the way to widen it again is RestoreDC to a state saved before.
  clip = RECT{std::max<LONG>(clip.left, left), std::max<LONG>(clip.top, top), std::min<LONG>(clip.right, right),
              std::min<LONG>(clip.bottom, bottom)};
  return 1;
}

int CDC::IntersectClipRect(LPCRECT rect) {
  return rect != nullptr ? IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

int CDC::SaveDC() {
  saved_.push_back(state_);
  // The answer is the depth after saving, counted from 1, and is what RestoreDC expects.
  return static_cast<int>(saved_.size());
}

BOOL CDC::RestoreDC(int saved) {
  // A negative number counts back from the newest saved state: with three saved, -1 becomes 3 + 1
  // - 1 = 3, the last one. Zero and numbers outside the stack are refused.
  if (saved < 0) saved = static_cast<int>(saved_.size()) + 1 + saved;
  if (saved <= 0 || saved > static_cast<int>(saved_.size())) return FALSE;
  state_ = saved_[static_cast<size_t>(saved - 1)];
  // The restored state and all saved after it are dropped, so going back to 1 out of three empties
  // the stack.
  saved_.resize(static_cast<size_t>(saved - 1));
  return TRUE;
}

void CDC::record(std::wstring name, std::vector<long> numbers, std::wstring text) {
  // The call takes a copy of the whole drawing state, so later changes of pen, font or clip do not
  // alter what is already recorded. The empty picture fields at the end are filled in by BitBlt
  // alone.
  calls_.push_back(DrawCall{std::move(name), std::move(numbers), std::move(text), state_, 0, 0, {}});
}

void CDC::FillSolidRect(LPCRECT rect, COLORREF colour) {
  if (rect != nullptr) FillSolidRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, colour);
}

void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF colour) {
  // As on the platform, the background colour is set to the fill's.
  state_.backgroundColour = colour;
  record(L"FillSolidRect", {x, y, width, height, static_cast<long>(colour)});
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  if (rect == nullptr) return;
  // The brush applies to this one call: it is put into the state so that the record carries its
  // colour, and the old state comes back afterwards. With a null brush the record shows the brush
  // selected before.
  const DrawState kept = state_;
  if (const GdiDescription* found = brush != nullptr ? described(brush->m_hObject) : nullptr) {
    state_.brushColour = found->colour;
    state_.brushNull = false;
  }
  record(L"FillRect", {rect->left, rect->top, rect->right, rect->bottom});
  state_ = kept;
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) {
  record(L"Rectangle", {left, top, right, bottom});
  return TRUE;
}

CPoint CDC::MoveTo(int x, int y) {
  const CPoint previous(position_);
  position_ = POINT{x, y};
  return previous;
}

BOOL CDC::LineTo(int x, int y) {
  // The start point is recorded with the end point, as the call would otherwise depend on an
  // earlier MoveTo. The position then moves on, so consecutive calls draw a connected line.
  record(L"LineTo", {position_.x, position_.y, x, y});
  position_ = POINT{x, y};
  return TRUE;
}

BOOL CDC::Polyline(const POINT* points, int count) {
  // Fewer than two points make no line, so nothing is recorded. The points go into the record
  // flattened, as x and y in turn.
  if (points == nullptr || count < 2) return FALSE;
  std::vector<long> numbers;
  for (int i = 0; i < count; ++i) {
    numbers.push_back(points[i].x);
    numbers.push_back(points[i].y);
  }
  record(L"Polyline", std::move(numbers));
  return TRUE;
}

BOOL CDC::Polygon(const POINT* points, int count) {
  if (points == nullptr || count < 2) return FALSE;
  std::vector<long> numbers;
  for (int i = 0; i < count; ++i) {
    numbers.push_back(points[i].x);
    numbers.push_back(points[i].y);
  }
  record(L"Polygon", std::move(numbers));
  return TRUE;
}

BOOL CDC::Ellipse(int left, int top, int right, int bottom) {
  record(L"Ellipse", {left, top, right, bottom});
  return TRUE;
}

BOOL CDC::Ellipse(LPCRECT rect) {
  return rect != nullptr ? Ellipse(rect->left, rect->top, rect->right, rect->bottom) : FALSE;
}

BOOL CDC::Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY) {
  record(L"Arc", {left, top, right, bottom, startX, startY, endX, endY});
  return TRUE;
}

BOOL CDC::Arc(LPCRECT rect, POINT start, POINT end) {
  return rect != nullptr ? Arc(rect->left, rect->top, rect->right, rect->bottom, start.x, start.y, end.x, end.y) : FALSE;
}

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text, text.GetLength()); }

BOOL CDC::TextOut(int x, int y, LPCWSTR text, int count) {
  if (text == nullptr || count < 0) return FALSE;
  // Exactly count characters are taken, so the text needs no terminating null there, but it must
  // hold at least that many characters.
  record(L"TextOut", {x, y}, std::wstring(text, static_cast<size_t>(count)));
  return TRUE;
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  if (rect == nullptr) return 0;
  record(L"DrawText", {rect->left, rect->top, rect->right, rect->bottom, static_cast<long>(format)}, text.str());
  // The answer is the height of one line in the current font, whatever the text or the rectangle.
  return cadhost::ui::textExtent(state_, text.str()).cy;
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

CSize CDC::GetTextExtent(LPCWSTR text, int count) const {
  if (text == nullptr || count < 0) return CSize();
  const SIZE size = cadhost::ui::textExtent(state_, std::wstring_view(text, static_cast<size_t>(count)));
  return CSize(size.cx, size.cy);
}

BOOL CDC::GetTextMetrics(TEXTMETRICW* metrics) const {
  if (metrics == nullptr) return FALSE;
  const SIZE one = cadhost::ui::textExtent(state_, L"x");
  *metrics = TEXTMETRICW{};
  metrics->tmHeight = one.cy;
  metrics->tmAscent = one.cy * 4 / 5;
  // The descent is what the ascent leaves over, so that the two always add up to the height
  // despite the rounding: 13 gives 52 / 5 = 10 and 3.
  metrics->tmDescent = one.cy - metrics->tmAscent;
  metrics->tmAveCharWidth = one.cx;
  metrics->tmMaxCharWidth = one.cx;
  metrics->tmWeight = state_.fontWeight;
  return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD) {
  // The pixels come from the bitmap selected into the source context. Without a source, a selected
  // bitmap or its picture the call fails and leaves no record.
  const cadhost::ui::detail::Picture* found =
      source != nullptr && source->bitmap_ != nullptr ? cadhost::ui::detail::picture(source->bitmap_->m_hObject) : nullptr;
  if (found == nullptr) return FALSE;
  record(L"BitBlt", {x, y, width, height});
  DrawCall& call = calls_.back();
  // The part of the picture copied, clipped to the picture.
  const int w = std::clamp(std::min(width, found->image.width - sourceX), 0, 0x7FFF);
  const int h = std::clamp(std::min(height, found->image.height - sourceY), 0, 0x7FFF);
  call.pictureWidth = w;
  call.pictureHeight = h;
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      // Pixels are stored row by row, so the row is multiplied by the full width of the picture,
      // not by that of the part copied.
      call.picture.push_back(found->image.pixels[static_cast<size_t>(sourceY + row) * found->image.width +
                                                 static_cast<size_t>(sourceX + column)]);
    }
  }
  return TRUE;
}

CPaintDC::CPaintDC(CWnd* window) : window_(window != nullptr ? window->m_hWnd : nullptr) {
  // Painting validates the window.
  if (cadhost::ui::Window* found = cadhost::ui::window(window_)) found->invalid = false;
}

CPaintDC::~CPaintDC() {
  // The recorded calls are handed over when painting ends, replacing those of the window's
  // previous paint. Until then nothing of this paint can be found under the window.
  if (window_ != nullptr) uiState().paints[window_] = calls();
}

void CWnd::SetFont(CFont* font, BOOL) {
  if (cadhost::ui::window(m_hWnd) != nullptr) uiState().setFonts[m_hWnd] = font;
}

CFont* CWnd::GetFont() const {
  const cadhost::ui::Window* found = cadhost::ui::window(m_hWnd);
  if (found == nullptr) return nullptr;
  auto& state = uiState();
  // A font given with SetFont comes before the default one. The window keeps just the pointer, so
  // that font must live as long as it may be asked for here.
  if (const auto given = state.setFonts.find(m_hWnd); given != state.setFonts.end()) return given->second;
  auto& font = state.defaultFonts[m_hWnd];
  // The default font is made on first request and kept in the table, so later calls answer the
  // same object. The table owns it; the caller must not delete it.
  if (!font) {
    const cadhost::ui::Window* dialog = cadhost::ui::detail::dialogOf(m_hWnd);
    font = std::make_unique<CFont>();
    const std::wstring face = dialog != nullptr && !dialog->fontFace.empty() ? dialog->fontFace : L"MS Shell Dlg";
    const int points = dialog != nullptr ? dialog->fontSize : 8;
    // The points are multiplied before the division so that the fraction is lost only once: 8
    // points give 13 pixels, 10 give 130 / 8 = 16. The minus sign marks a character height, which
    // CreateFontIndirect turns into positive pixels.
    font->CreateFont(-(points * 13 / 8), 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, face.c_str());
  }
  return font.get();
}
