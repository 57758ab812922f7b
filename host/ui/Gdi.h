// Drawing without a screen: a recording device context (CDC) keeps every call with the
// state in force (pen, brush, font, colours, background mode, text alignment, clipping), and
// the pens, brushes, fonts and bitmaps it selects. Font metrics are fixed: a character is
// (6 x height + 6) / 13 pixels wide whatever the face, a line `height` pixels high (13 when
// the font gives none), so measured layouts are the same on every machine. Snapshots render
// the recording (ui/Snapshot.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/CRect.h"
#include "ui/CString.h"
#include "ui/WinUser.h"

class CWnd;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
constexpr UINT TA_LEFT = 0;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT DT_LEFT = 0x0000;
constexpr UINT DT_CENTER = 0x0001;
constexpr UINT DT_RIGHT = 0x0002;
constexpr UINT DT_VCENTER = 0x0004;
constexpr UINT DT_SINGLELINE = 0x0020;
constexpr UINT DT_NOPREFIX = 0x0800;
constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
constexpr BYTE ANSI_CHARSET = 0;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE SYMBOL_CHARSET = 2;
constexpr BYTE PROOF_QUALITY = 2;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr int NULL_BRUSH = 5;
constexpr int NULL_PEN = 8;

struct LOGFONTW {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  WCHAR lfFaceName[32] = {};
};

struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  WORD bmPlanes = 1;
  WORD bmBitsPixel = 32;
  void* bmBits = nullptr;
};

// A colour of a bitmap and the colour it becomes when the bitmap is loaded mapped.
struct COLORMAP {
  COLORREF from;
  COLORREF to;
};
using LPCOLORMAP = COLORMAP*;

struct TEXTMETRICW {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
  LONG tmWeight = 0;
};

// Pens, brushes, fonts and bitmaps: each a handle to a description the toolkit keeps.
class CGdiObject {
 public:
  CGdiObject() = default;
  virtual ~CGdiObject();
  CGdiObject(const CGdiObject&) = delete;
  CGdiObject& operator=(const CGdiObject&) = delete;
  BOOL DeleteObject();
  HGDIOBJ GetSafeHandle() const { return m_hObject; }
  HGDIOBJ m_hObject = nullptr;
};

class CPen : public CGdiObject {
 public:
  CPen() = default;
  CPen(int style, int width, COLORREF colour) { CreatePen(style, width, colour); }
  BOOL CreatePen(int style, int width, COLORREF colour);
};

class CBrush : public CGdiObject {
 public:
  CBrush() = default;
  explicit CBrush(COLORREF colour) { CreateSolidBrush(colour); }
  BOOL CreateSolidBrush(COLORREF colour);
};

class CFont : public CGdiObject {
 public:
  BOOL CreateFontIndirect(const LOGFONTW* font);
  BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                  BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                  BYTE pitchAndFamily, LPCWSTR face);
  int GetLogFont(LOGFONTW* font) const;
};

class CBitmap : public CGdiObject {
 public:
  // Bitmap `id` of the current resource library.
  BOOL LoadBitmap(UINT id);
  // The same with each colour of the map replaced by its counterpart.
  BOOL LoadMappedBitmap(UINT id, UINT flags = 0, LPCOLORMAP colourMap = nullptr, int mapSize = 0);
  int GetBitmap(BITMAP* bitmap) const;
  operator HBITMAP() const { return static_cast<HBITMAP>(static_cast<void*>(m_hObject)); }  // as the framework converts
};

namespace cadhost::ui {

// What a device context has in force when a call is made.
struct DrawState {
  COLORREF penColour = 0;
  int penWidth = 1;
  bool penNull = false;
  COLORREF brushColour = RGB(255, 255, 255);
  bool brushNull = false;
  std::wstring fontFace = L"MS Shell Dlg";
  int fontHeight = 13;  // pixels
  int fontWeight = FW_NORMAL;
  int fontCharSet = DEFAULT_CHARSET;
  COLORREF textColour = 0;
  COLORREF backgroundColour = RGB(255, 255, 255);
  int backgroundMode = OPAQUE;
  UINT textAlign = TA_LEFT | TA_TOP;
  RECT clip{-32768, -32768, 32767, 32767};
};

// One recorded call: its name, its numbers, its text and, for BitBlt, the picture drawn.
struct DrawCall {
  std::wstring name;
  std::vector<long> numbers;
  std::wstring text;
  DrawState state;
  int pictureWidth = 0;
  int pictureHeight = 0;
  std::vector<std::uint32_t> picture;  // 0x00RRGGBB, rows from the top
};

// A call as one line of a display list: "TextOut 10 5 \"12\" font=Arial/13/400 …".
std::wstring describe(const DrawCall& call);

// The fixed font metrics.
SIZE textExtent(const DrawState& state, std::wstring_view text);

}  // namespace cadhost::ui

class CDC {
 public:
  CDC();
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  HDC m_hDC = nullptr;
  static CDC* FromHandle(HDC dc);
  // A memory context for bitmaps (BitBlt's source).
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  // NULL_BRUSH, NULL_PEN.
  void SelectStockObject(int index);
  CFont* GetCurrentFont() const { return font_; }

  COLORREF SetTextColor(COLORREF colour);
  COLORREF SetBkColor(COLORREF colour);
  int SetBkMode(int mode);
  UINT SetTextAlign(UINT align);
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(LPCRECT rect);
  int SaveDC();
  BOOL RestoreDC(int saved);

  void FillSolidRect(LPCRECT rect, COLORREF colour);
  void FillSolidRect(int x, int y, int width, int height, COLORREF colour);
  void FillRect(LPCRECT rect, CBrush* brush);
  BOOL Rectangle(int left, int top, int right, int bottom);
  CPoint MoveTo(int x, int y);
  BOOL LineTo(int x, int y);
  BOOL Polyline(const POINT* points, int count);
  BOOL Polygon(const POINT* points, int count);
  BOOL Ellipse(int left, int top, int right, int bottom);
  BOOL Ellipse(LPCRECT rect);
  // The arc of the ellipse in the box, counter-clockwise from the radial through start to the
  // radial through end (the same point: the whole ellipse).
  BOOL Arc(int left, int top, int right, int bottom, int startX, int startY, int endX, int endY);
  BOOL Arc(LPCRECT rect, POINT start, POINT end);
  BOOL TextOut(int x, int y, const CString& text);
  BOOL TextOut(int x, int y, LPCWSTR text, int count);
  // DT_LEFT, DT_CENTER, DT_RIGHT, DT_VCENTER with DT_SINGLELINE; answers the text's height.
  int DrawText(const CString& text, LPRECT rect, UINT format);
  CSize GetTextExtent(const CString& text) const;
  CSize GetTextExtent(LPCWSTR text, int count) const;
  BOOL GetTextMetrics(TEXTMETRICW* metrics) const;
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD operation);

  const cadhost::ui::DrawState& state() const { return state_; }
  const std::vector<cadhost::ui::DrawCall>& calls() const { return calls_; }

 protected:
  void record(std::wstring name, std::vector<long> numbers, std::wstring text = {});

 private:
  cadhost::ui::DrawState state_;
  std::vector<cadhost::ui::DrawState> saved_;
  std::vector<cadhost::ui::DrawCall> calls_;
  CPen* pen_ = nullptr;
  CBrush* brush_ = nullptr;
  CFont* font_ = nullptr;
  CBitmap* bitmap_ = nullptr;
  POINT position_;
};

// The paint of a window (inside its WM_PAINT): when it ends, its recording becomes the
// window's painted content, which snapshots draw.
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(CWnd* window);
  ~CPaintDC() override;

 private:
  HWND window_;
};
