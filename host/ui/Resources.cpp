// Pictures of resource libraries (icons, bitmaps, cursors) behind handles, the fixed table of
// system colours, beeps and the help viewer, recorded.
#include <cstdint>

#include "ui/detail/UiState.h"
#include "win/WinHost.h"

using cadhost::ui::detail::Picture;
using cadhost::ui::detail::uiState;

namespace cadhost::ui::detail {
namespace {

// A resource given by number (MAKEINTRESOURCEW); names are not used by the libraries.
std::optional<std::uint32_t> resourceNumber(LPCWSTR name) {
  // MAKEINTRESOURCEW packs the number into the pointer value itself, so the name is never
  // dereferenced here. A value of 129 yields 129, while null and anything above 0xFFFF, which
  // would be a real string pointer, yield nothing.
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value == 0 || value > 0xFFFF) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

// Finds the picture in the library's resource bytes and files it in the shared UI state under a
// new handle. Returns 0 for a name that is no number, an instance without resource bytes or a
// picture not found; the Load functions below pass that on as a null handle. Loading one resource
// twice makes two entries, each to be released.
std::uintptr_t loadPicture(HINSTANCE instance, LPCWSTR name, win::ImageKind kind) {
  const std::optional<std::uint32_t> id = resourceNumber(name);
  const std::vector<std::uint8_t>* bytes = win::resourceBytes(instance);
  if (!id || bytes == nullptr) return 0;
  std::optional<win::ResourceImage> image = win::findResourceImage(*bytes, kind, *id);
  if (!image) return 0;
  UiState& state = uiState();
  // The counter moves on by 4 with each load and is not wound back on release, so after handle 100
  // comes 104 even if 100 is already gone.
  const std::uintptr_t handle = state.nextPicture;
  state.nextPicture += 4;
  state.pictures.emplace(handle, Picture{kind, std::move(*image)});
  return handle;
}

// The pointer leads into the stored entry, so it must not be kept past the DestroyIcon or
// DeleteObject that erases it. An unknown handle gives null.
const Picture* picture(const void* handle) {
  const auto found = uiState().pictures.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == uiState().pictures.end() ? nullptr : &found->second;
}

}  // namespace cadhost::ui::detail

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
  return reinterpret_cast<HICON>(cadhost::ui::detail::loadPicture(instance, name, cadhost::win::ImageKind::kIcon));
}

HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name) {
  return reinterpret_cast<HBITMAP>(cadhost::ui::detail::loadPicture(instance, name, cadhost::win::ImageKind::kBitmap));
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
  return reinterpret_cast<HCURSOR>(cadhost::ui::detail::loadPicture(instance, name, cadhost::win::ImageKind::kCursor));
}

// Erases by handle alone, whatever kind of picture it names; a second call for the same handle
// finds nothing and returns FALSE.
BOOL DestroyIcon(HICON icon) {
  return uiState().pictures.erase(reinterpret_cast<std::uintptr_t>(icon)) > 0 ? TRUE : FALSE;
}

// Shares the one picture store with DestroyIcon. An object that has no entry there gives FALSE.
BOOL DeleteObject(HGDIOBJ object) {
  return uiState().pictures.erase(reinterpret_cast<std::uintptr_t>(object)) > 0 ? TRUE : FALSE;
}

COLORREF GetSysColor(int index) {
  // The platform's standard scheme.
  switch (index) {
    case COLOR_SCROLLBAR: return RGB(200, 200, 200);
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    // An index without a case of its own comes out black, the same as the text colours, so a
    // caller cannot tell it apart.
    default: return RGB(0, 0, 0);
  }
}

// Nothing sounds; the type is appended, so the list keeps the beeps in call order.
BOOL MessageBeep(UINT type) {
  uiState().beeps.push_back(type);
  return TRUE;
}

// No viewer opens. The request is recorded, a null path as empty text, and the owner comes back as
// the result, so a null owner yields null.
HWND HtmlHelpW(HWND owner, LPCWSTR path, UINT command, DWORD_PTR) {
  uiState().help.push_back({owner, path != nullptr ? path : L"", command});
  return owner;
}
