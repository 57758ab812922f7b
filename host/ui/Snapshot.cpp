// Dialog snapshots as SVG and PNG, and the painted content as display-list text.
#include "ui/Snapshot.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "base/TextCodec.h"
#include "ui/CListCtrl.h"
#include "ui/Gdi.h"
#include "ui/detail/UiState.h"

namespace cadhost::ui {
namespace {

using detail::uiState;

// These repeat values that GetSysColor also holds (the face for COLOR_BTNFACE, the caption for
// COLOR_HIGHLIGHT). They are separate copies, so a change of scheme has to be made in both places.
constexpr COLORREF kFace = RGB(240, 240, 240);
constexpr COLORREF kBorder = RGB(122, 122, 122);
constexpr COLORREF kCaption = RGB(0, 120, 215);
constexpr COLORREF kDisabledText = RGB(160, 160, 160);

std::wstring colour(COLORREF value) {
  // Eight characters hold "#", six hex digits and the terminator. A COLORREF keeps red in its low
  // byte, so the channels are taken out one by one: RGB(0, 120, 215) becomes #0078D7, which
  // printing the raw number would turn round.
  wchar_t text[8];
  std::swprintf(text, 8, L"#%02X%02X%02X", GetRValue(value), GetGValue(value), GetBValue(value));
  return text;
}

// Makes text fit for both element content and quoted attributes. Line breaks count as control
// characters here and are dropped, so two lines run together without a blank.
std::wstring escaped(std::wstring_view text) {
  std::wstring out;
  for (const wchar_t c : text) {
    switch (c) {
      case L'&': out += L"&amp;"; break;
      case L'<': out += L"&lt;"; break;
      case L'>': out += L"&gt;"; break;
      case L'"': out += L"&quot;"; break;
      default:
        // Control characters cannot stand in XML text.
        if (c >= 0x20 || c == L'\t') out += c;
    }
  }
  return out;
}

// A control's text as shown: "&" marks the access key and is not drawn ("&&" is one "&").
std::wstring shown(std::wstring_view text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Skips the marker and lets the next line append what follows it, whatever that is: "&Open"
    // gives "Open" and "R&&D" gives "R&D". An "&" at the very end has nothing to mark and is kept.
    if (text[i] == L'&' && i + 1 < text.size()) ++i;
    out += text[i];
  }
  return out;
}

std::wstring number(long value) { return std::to_wstring(value); }

// Collects the drawing as one growing string. SVG paints elements in document order, so whatever
// is added later covers what came before; callers rely on this for backgrounds, then text, then
// recorded painting.
class Svg {
 public:
  // Width and height are raised to at least 0 because a negative size is an error in SVG. Without
  // a stroke colour the attribute is left out and no outline is drawn.
  void rect(long x, long y, long w, long h, COLORREF fill, std::optional<COLORREF> stroke, int strokeWidth = 1) {
    out_ += L"<rect x=\"" + number(x) + L"\" y=\"" + number(y) + L"\" width=\"" + number(std::max(w, 0L)) +
            L"\" height=\"" + number(std::max(h, 0L)) + L"\" fill=\"" + colour(fill) + L"\"" + strokeOf(stroke, strokeWidth) +
            L"/>\n";
  }
  void frame(long x, long y, long w, long h, COLORREF stroke, int strokeWidth = 1) {
    out_ += L"<rect x=\"" + number(x) + L"\" y=\"" + number(y) + L"\" width=\"" + number(std::max(w, 0L)) +
            L"\" height=\"" + number(std::max(h, 0L)) + L"\" fill=\"none\"" + strokeOf(stroke, strokeWidth) + L"/>\n";
  }
  // anchor: start, middle, end; y is the baseline.
  void text(long x, long y, std::wstring_view text, COLORREF fill, const std::wstring& anchor = L"start",
            const std::wstring& face = L"MS Shell Dlg", int height = 13, int weight = 400) {
    // The face and the text are escaped, but the anchor goes in as it is and must be one of the
    // three fixed words. xml:space keeps runs of blanks, which would otherwise shrink to one.
    out_ += L"<text x=\"" + number(x) + L"\" y=\"" + number(y) + L"\" font-family=\"" + escaped(face) +
            L"\" font-size=\"" + number(height) + L"\" font-weight=\"" + number(weight) + L"\" text-anchor=\"" + anchor +
            L"\" fill=\"" + colour(fill) + L"\" xml:space=\"preserve\">" + escaped(text) + L"</text>\n";
  }
  // Nothing is escaped or checked: the caller supplies well-formed markup and closes any element
  // it opens.
  void raw(const std::wstring& element) { out_ += element; }
  const std::wstring& str() const { return out_; }

 private:
  // Starts with a blank so that the result can be joined directly to the attribute before it.
  static std::wstring strokeOf(std::optional<COLORREF> stroke, int width) {
    return stroke ? L" stroke=\"" + colour(*stroke) + L"\" stroke-width=\"" + number(width) + L"\"" : std::wstring();
  }
  std::wstring out_;
};

// The recorded calls of one window, drawn with its top-left at (x, y) and clipped to w x h.
void drawCalls(Svg& svg, const std::vector<DrawCall>& calls, long x, long y, long w, long h) {
  // The nested svg element opens its own coordinate system, so the recorded window coordinates can
  // be used unchanged below: a call at (5, 5) in a window at (100, 40) lands at (105, 45). It also
  // does the clipping.
  svg.raw(L"<svg x=\"" + number(x) + L"\" y=\"" + number(y) + L"\" width=\"" + number(w) + L"\" height=\"" + number(h) +
          L"\" overflow=\"hidden\">\n");
  for (const DrawCall& call : calls) {
    // What the numbers mean depends on the call's name. FillSolidRect holds x, y, width, height
    // and colour, while FillRect and Rectangle hold left, top, right and bottom, so their sizes
    // are differences: 10 to 60 is 50 wide. A name without a branch draws nothing.
    const auto& n = call.numbers;
    const DrawState& s = call.state;
    const std::wstring pen = s.penNull ? L" stroke=\"none\""
                                       : L" stroke=\"" + colour(s.penColour) + L"\" stroke-width=\"" + number(s.penWidth) + L"\"";
    const std::wstring brush = s.brushNull ? L" fill=\"none\"" : L" fill=\"" + colour(s.brushColour) + L"\"";
    if (call.name == L"FillSolidRect") {
      svg.rect(n[0], n[1], n[2], n[3], static_cast<COLORREF>(n[4]), std::nullopt);
    } else if (call.name == L"FillRect") {
      svg.rect(n[0], n[1], n[2] - n[0], n[3] - n[1], s.brushColour, std::nullopt);
    } else if (call.name == L"Rectangle") {
      svg.raw(L"<rect x=\"" + number(n[0]) + L"\" y=\"" + number(n[1]) + L"\" width=\"" + number(n[2] - n[0]) +
              L"\" height=\"" + number(n[3] - n[1]) + L"\"" + brush + pen + L"/>\n");
    } else if (call.name == L"LineTo") {
      svg.raw(L"<line x1=\"" + number(n[0]) + L"\" y1=\"" + number(n[1]) + L"\" x2=\"" + number(n[2]) + L"\" y2=\"" +
              number(n[3]) + L"\"" + pen + L"/>\n");
    } else if (call.name == L"Polyline" || call.name == L"Polygon") {
      std::wstring points;
      // The numbers are x, y pairs in one flat list; the bound i + 1 leaves out a last x that has
      // no y.
      for (size_t i = 0; i + 1 < n.size(); i += 2) points += number(n[i]) + L"," + number(n[i + 1]) + L" ";
      svg.raw(L"<" + std::wstring(call.name == L"Polygon" ? L"polygon" : L"polyline") + L" points=\"" + points + L"\"" +
              (call.name == L"Polygon" ? brush : std::wstring(L" fill=\"none\"")) + pen + L"/>\n");
    } else if (call.name == L"Ellipse" || call.name == L"Arc") {
      // Centre and radii come from the bounding box. Dividing by 2.0 keeps the halves: a box from
      // 0 to 15 has its centre and radius at 7.5.
      const double cx = (n[0] + n[2]) / 2.0;
      const double cy = (n[1] + n[3]) / 2.0;
      const double rx = (n[2] - n[0]) / 2.0;
      const double ry = (n[3] - n[1]) / 2.0;
      wchar_t element[256];
      std::swprintf(element, 256, L"<ellipse cx=\"%g\" cy=\"%g\" rx=\"%g\" ry=\"%g\"", cx, cy, rx, ry);
      // An arc from a radial to the same radial is the whole ellipse (the only arc the
      // dialogs draw); any other is drawn whole as well, as its outline.
      svg.raw(std::wstring(element) + (call.name == L"Arc" ? std::wstring(L" fill=\"none\"") : brush) + pen + L"/>\n");
    } else if (call.name == L"TextOut" || call.name == L"DrawText") {
      // The measured size serves to place the text and its background. From here on left and top
      // are worked out as the text's upper left corner, whichever alignment was asked for.
      const SIZE size = textExtent(s, call.text);
      long left = n[0];
      long top = n[1];
      std::wstring anchor = L"start";
      if (call.name == L"TextOut") {
        // TA_CENTER (6) contains the bit of TA_RIGHT (2), so it doubles as the mask and the result
        // is compared for equality. Testing for a non-zero bit would take right-aligned text for
        // centred.
        const UINT horizontal = s.textAlign & TA_CENTER;
        if (horizontal == TA_CENTER) {
          anchor = L"middle";
          left -= size.cx / 2;
        } else if (horizontal == TA_RIGHT) {
          anchor = L"end";
          left -= size.cx;
        }
        // TA_BASELINE (24) contains the bit of TA_BOTTOM (8), so it has to be tested first and in
        // full. The baseline is taken as four fifths of the height: for text 15 high the top moves
        // up by 12.
        if ((s.textAlign & TA_BASELINE) == TA_BASELINE) {
          top -= size.cy * 4 / 5;
        } else if ((s.textAlign & TA_BOTTOM) != 0) {
          top -= size.cy;
        }
      } else {
        // DrawText records a rectangle and then its format flags. Text 40 wide, centred between 10
        // and 110, starts at (10 + 110 - 40) / 2 = 40. Without a flag the upper left corner of the
        // rectangle stands.
        const UINT format = static_cast<UINT>(n[4]);
        if ((format & DT_CENTER) != 0) left = (n[0] + n[2] - size.cx) / 2;
        if ((format & DT_RIGHT) != 0) left = n[2] - size.cx;
        if ((format & DT_VCENTER) != 0) top = (n[1] + n[3] - size.cy) / 2;
      }
      // Comes before the text, or the filled background would cover it.
      if (s.backgroundMode == OPAQUE) svg.rect(left, top, size.cx, size.cy, s.backgroundColour, std::nullopt);
      // Turns the left edge back into the anchor point: TextOut centred at 100 with width 40 has
      // left 80 and x0 100. The anchor keeps the text centred or right-aligned even if the
      // renderer's font is wider or narrower than measured.
      const long x0 = anchor == L"middle" ? left + size.cx / 2 : anchor == L"end" ? left + size.cx : left;
      svg.text(x0, top + size.cy * 4 / 5, call.text, s.textColour, anchor, s.fontFace, s.fontHeight, s.fontWeight);
    } else if (call.name == L"BitBlt") {
      // Each pixel becomes a rectangle of its own, so a 32 by 32 picture adds 1024 elements. The
      // picture is drawn at its own size from n[0], n[1]; the recorded width and height are not
      // used. Pixels lie row by row with red in bits 16 to 23, and the top byte is ignored.
      for (int row = 0; row < call.pictureHeight; ++row) {
        for (int column = 0; column < call.pictureWidth; ++column) {
          const std::uint32_t pixel = call.picture[static_cast<size_t>(row * call.pictureWidth + column)];
          svg.rect(n[0] + column, n[1] + row, 1, 1,
                   RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel)),
                   std::nullopt);
        }
      }
    }
  }
  svg.raw(L"</svg>\n");
}

bool ownerDrawnList(const Window& control) {
  return control.kind == WindowKind::kList && (control.style & LVS_OWNERDRAWFIXED) != 0;
}

// A control by kind and state, in dialog-window coordinates.
void drawControl(Svg& svg, const Window& control, const RECT& dialog) {
  // Both rectangles share one coordinate space, so subtracting the dialog's corner makes positions
  // relative to the whole window including its title bar, not to the client area.
  const long x = control.rect.left - dialog.left;
  const long y = control.rect.top - dialog.top;
  const long w = control.rect.right - control.rect.left;
  const long h = control.rect.bottom - control.rect.top;
  const COLORREF ink = control.enabled ? RGB(0, 0, 0) : kDisabledText;
  // The baseline for one line of text centred in the control; the 4 moves it below the middle. A
  // control 23 high gets it at y + 15.
  const long middle = y + h / 2 + 4;
  const auto& paints = uiState().paints;
  const auto painted = paints.find(control.handle);
  switch (control.kind) {
    case WindowKind::kPushButton:
    case WindowKind::kDefaultPushButton:
    case WindowKind::kPushLikeRadio:
      svg.rect(x, y, w, h, control.check != 0 ? RGB(204, 228, 247) : RGB(225, 225, 225),
               control.isDefault ? kCaption : kBorder, control.isDefault || control.check != 0 ? 2 : 1);
      // A picture takes the place of the text. A handle with no entry in the store gives null, and
      // the button shows its text.
      if (const detail::Picture* picture = detail::picture(control.bitmap)) {
        DrawCall blit;
        blit.name = L"BitBlt";
        // The position is relative to the button because drawCalls adds x and y itself. A 32 wide
        // picture in a 75 wide button starts at (75 - 32) / 2 = 21.
        blit.numbers = {(w - picture->image.width) / 2, (h - picture->image.height) / 2, picture->image.width,
                        picture->image.height};
        blit.pictureWidth = picture->image.width;
        blit.pictureHeight = picture->image.height;
        blit.picture = picture->image.pixels;
        drawCalls(svg, {blit}, x, y, w, h);
      } else {
        svg.text(x + w / 2, middle, shown(control.text), ink, L"middle");
      }
      break;
    case WindowKind::kCheckBox:
      // The box is 13 square and centred in height: in a control 20 high it starts 3 down. The
      // text at x + 17 leaves a gap of 4 after it.
      svg.rect(x, y + (h - 13) / 2, 13, 13, RGB(255, 255, 255), kBorder);
      if (control.check != 0) {
        svg.raw(L"<polyline points=\"" + number(x + 3) + L"," + number(y + h / 2) + L" " + number(x + 5) + L"," +
                number(y + h / 2 + 3) + L" " + number(x + 10) + L"," + number(y + h / 2 - 3) +
                L"\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2\"/>\n");
      }
      svg.text(x + 17, middle, shown(control.text), ink);
      break;
    case WindowKind::kRadioButton:
      svg.raw(L"<circle cx=\"" + number(x + 6) + L"\" cy=\"" + number(y + h / 2) +
              L"\" r=\"6\" fill=\"#FFFFFF\" stroke=\"#7A7A7A\" stroke-width=\"1\"/>\n");
      if (control.check != 0) {
        svg.raw(L"<circle cx=\"" + number(x + 6) + L"\" cy=\"" + number(y + h / 2) + L"\" r=\"3\" fill=\"#000000\"/>\n");
      }
      svg.text(x + 17, middle, shown(control.text), ink);
      break;
    case WindowKind::kOwnerDrawButton:
      // Only the bare face; what the button shows comes from the recorded calls drawn at the end
      // of this function.
      svg.rect(x, y, w, h, kFace, std::nullopt);
      break;
    case WindowKind::kEdit:
      svg.rect(x, y, w, h, control.enabled ? RGB(255, 255, 255) : kFace, kBorder);
      svg.text(x + 3, middle, control.text, ink);
      break;
    case WindowKind::kCombo: {
      // A drop-down list shows its closed field, one line high.
      const long field = std::min<long>(h, 21);
      svg.rect(x, y, w, field, control.enabled ? RGB(255, 255, 255) : kFace, kBorder);
      svg.text(x + 3, y + field / 2 + 4, control.text, ink);
      svg.raw(L"<polygon points=\"" + number(x + w - 12) + L"," + number(y + field / 2 - 2) + L" " + number(x + w - 4) +
              L"," + number(y + field / 2 - 2) + L" " + number(x + w - 8) + L"," + number(y + field / 2 + 2) +
              L"\" fill=\"#000000\"/>\n");
      break;
    }
    case WindowKind::kList: {
      svg.rect(x, y, w, h, RGB(255, 255, 255), kBorder);
      long left = x;
      for (const ListColumn& column : control.columns) {
        svg.rect(left, y, column.width, CListCtrl::kHeaderHeight, kFace, kBorder);
        svg.text(left + column.width / 2, y + 14, column.title, ink, L"middle");
        left += column.width;
      }
      // Rows of an owner-drawn list are left to its recorded WM_DRAWITEM calls; drawing them here
      // as well would put two texts on top of each other.
      if (!ownerDrawnList(control)) {
        for (size_t r = 0; r < control.rows.size(); ++r) {
          // Rows are placed with the same header and row heights that the script's choose item
          // uses to aim its click and paintDialog uses for item rectangles, so the layout has to
          // change in all of them together.
          const long top = y + CListCtrl::kHeaderHeight + static_cast<long>(r) * CListCtrl::kRowHeight;
          if (control.rows[r].selected) svg.rect(x, top, w, CListCtrl::kRowHeight, GetSysColor(COLOR_HIGHLIGHT), std::nullopt);
          long cell = x;
          for (size_t c = 0; c < control.columns.size(); ++c) {
            // A row may hold fewer texts than there are columns; the cells left over are drawn
            // empty.
            const std::wstring text = c < control.rows[r].texts.size() ? control.rows[r].texts[c] : L"";
            svg.text(cell + 2, top + 12, text, control.rows[r].selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
            cell += control.columns[c].width;
          }
        }
      }
      break;
    }
    case WindowKind::kStatic:
      svg.text(x, y + 11, shown(control.text), ink);
      break;
    case WindowKind::kGroup:
      // The frame starts 6 down so that its top line runs through the caption's height. The
      // face-coloured rectangle below then breaks the line behind the caption, its width estimated
      // at 6 per character: "Options" takes 7 * 6 + 4 = 46.
      svg.frame(x, y + 6, w, h - 6, kBorder);
      if (!control.text.empty()) {
        const long width = static_cast<long>(shown(control.text).size()) * 6 + 4;
        svg.rect(x + 6, y, width, 12, kFace, std::nullopt);
        svg.text(x + 8, y + 10, shown(control.text), ink);
      }
      break;
    case WindowKind::kDialog:
      break;
  }
  // Recorded painting goes on last, over the standard look, so it wins wherever both draw.
  if (painted != paints.end()) drawCalls(svg, painted->second, x, y, w, h);
}

// Returns a reference into the shared state, which lets setSnapshotFolder assign through it.
std::filesystem::path& snapshotFolder() { return uiState().snapshotFolder; }

}  // namespace

// Refreshes the recorded painting by sending the dialog's controls their draw messages, as a
// repaint would. This runs the dialog's own handlers, which may change or close windows. Hidden
// controls are skipped and keep whatever was recorded for them before.
void paintDialog(HWND dialog) {
  for (Window* found : controls(dialog)) {
    const HWND handle = found->handle;
    if (!IsWindowVisible(handle)) continue;
    RECT client;
    GetClientRect(handle, &client);
    if (ownerDrawnList(*found) || found->kind == WindowKind::kOwnerDrawButton) {
      std::vector<DrawCall> calls;
      // An owner-drawn button is a single item, so it goes through the loop once with item number
      // 0.
      const size_t rows = found->kind == WindowKind::kList ? found->rows.size() : 1;
      for (size_t r = 0; r < rows; ++r) {
        // Looked up anew for each item because the handler of the previous WM_DRAWITEM may have
        // destroyed the control; the loop then stops.
        Window* still = window(handle);
        if (still == nullptr) break;
        // A fresh device context per item starts with no recorded calls and a default state, so a
        // pen or font chosen for one row does not carry over to the next. The calls are gathered
        // in row order after the message returns.
        CDC dc;
        DRAWITEMSTRUCT item;
        item.CtlType = still->kind == WindowKind::kList ? ODT_LISTVIEW : ODT_BUTTON;
        item.CtlID = static_cast<UINT>(still->id);
        item.itemID = static_cast<UINT>(r);
        item.itemAction = ODA_DRAWENTIRE;
        item.hwndItem = handle;
        item.hDC = dc.m_hDC;
        if (still->kind == WindowKind::kList) {
          // The rectangle is in the list's client coordinates, with the rows starting below the
          // header.
          const LONG top = CListCtrl::kHeaderHeight + static_cast<LONG>(r) * CListCtrl::kRowHeight;
          item.rcItem = RECT{0, top, client.right, top + CListCtrl::kRowHeight};
          item.itemState = still->rows[r].selected ? ODS_SELECTED : 0;
          item.itemData = still->rows[r].data;
        } else {
          item.rcItem = client;
          item.itemState = uiState().focus == handle ? ODS_FOCUS : 0;
        }
        SendMessageW(dialog, WM_DRAWITEM, static_cast<WPARAM>(still->id), reinterpret_cast<LPARAM>(&item));
        calls.insert(calls.end(), dc.calls().begin(), dc.calls().end());
      }
      // Replaces the earlier recording instead of adding to it, so painting twice does not double
      // the content.
      uiState().paints[handle] = std::move(calls);
    } else if (found->object != nullptr) {
      SendMessageW(handle, WM_PAINT, 0, 0);
    }
  }
}

// Only reads what is recorded and paints nothing itself, so paintDialog has to run first for the
// text to match the present state. Each control with calls gets its number in brackets, then one
// line per call; controls without any are left out.
std::wstring paintedContent(HWND dialog) {
  std::wstring text;
  for (const Window* found : controls(dialog)) {
    const auto painted = uiState().paints.find(found->handle);
    if (painted == uiState().paints.end() || painted->second.empty()) continue;
    text += L"[" + std::to_wstring(found->id) + L"]\n";
    for (const DrawCall& call : painted->second) text += describe(call) + L"\n";
  }
  return text;
}

std::string dialogSvg(HWND dialogHandle) {
  const Window* dialog = window(dialogHandle);
  if (dialog == nullptr) return {};
  paintDialog(dialogHandle);
  // Painting runs handlers that can close the dialog, so the pointer from before must not be used
  // again. A dialog that is gone gives an empty string, like one that was never shown.
  dialog = window(dialogHandle);
  if (dialog == nullptr) return {};
  const RECT frame = dialog->rect;
  const long w = frame.right - frame.left;
  const long h = frame.bottom - frame.top;
  Svg svg;
  svg.raw(L"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(w) + L"\" height=\"" + number(h) +
          L"\" viewBox=\"0 0 " + number(w) + L" " + number(h) + L"\">\n");
  svg.rect(0, 0, w, h, kFace, kBorder);
  const POINT client = detail::clientOrigin(*dialog);
  // The title bar fills the space between the window's top and its client area, less one pixel for
  // the border and one below: with the client area 31 down it is 29 high.
  svg.rect(1, 1, w - 2, client.y - frame.top - 2, kCaption, std::nullopt);
  svg.text(8, 18, dialog->text, RGB(255, 255, 255));
  for (const Window* control : controls(dialogHandle)) {
    if (control->visible) drawControl(svg, *control, frame);
  }
  svg.raw(L"</svg>\n");
  return base::toUtf8(svg.str(), base::Utf8Form::kStandard);
}

void setSnapshotFolder(std::filesystem::path folder) { snapshotFolder() = std::move(folder); }

// Writes the SVG first and converts it to PNG, appending both extensions to the name: "start"
// gives start.svg and start.png. The error is set only when the result is false. If just the
// conversion fails, the SVG stays in the folder.
bool writeSnapshot(HWND dialog, const std::string& name, std::string& error) {
  if (window(dialog) == nullptr) {
    error = "the dialog is not shown";
    return false;
  }
  // An empty folder setting means the current directory at the time of the call.
  const std::filesystem::path folder = snapshotFolder().empty() ? std::filesystem::current_path() : snapshotFolder();
  const std::filesystem::path svgPath = folder / (name + ".svg");
  const std::filesystem::path pngPath = folder / (name + ".png");
  {
    // The stream lives in a block of its own so that it is closed, and its buffer written out,
    // before the converter opens the file.
    std::ofstream out(svgPath, std::ios::binary);
    out << dialogSvg(dialog);
    if (!out) {
      error = "cannot write " + svgPath.string();
      return false;
    }
  }
  // The converter is run without a shell: the paths are passed as they are.
  const pid_t child = fork();
  if (child == 0) {
    // Looks the program up on PATH and returns only if it could not be started. The cast on the
    // last argument matters: a variadic call needs a real null pointer to end the list.
    execlp("rsvg-convert", "rsvg-convert", "-o", pngPath.c_str(), svgPath.c_str(), static_cast<char*>(nullptr));
    // _exit ends the child without running the exit handlers or flushing the stream buffers it
    // inherited from the parent. The code 127 tells the parent that the program did not start.
    _exit(127);
  }
  int status = 0;
  // The tests run in order: a failed fork is caught before waitpid, and the status is read only
  // after a successful wait. After a failed fork status is still 0, so the hint about the package
  // is not added.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = "rsvg-convert could not make " + pngPath.string() +
            (WIFEXITED(status) && WEXITSTATUS(status) == 127 ? " (is librsvg2-bin installed?)" : "");
    return false;
  }
  return true;
}

}  // namespace cadhost::ui
