// Fuzz target: a resource library's bytes (".fqr", read as data by the host) searched for a
// string, a dialog template and each kind of picture, as LoadStringW, the dialog toolkit and
// LoadIconW/LoadBitmapW/LoadCursorW do. Input: the library's bytes; the ids looked for are the
// first ones the bytes hold in each section kind and a few fixed ones.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "win/ResourceLibraryFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  for (const std::uint32_t id : {0u, 1u, 129u, 130u, 135u, 142u, 1001u, 6630u}) {
    (void)cadhost::win::findResourceString(bytes, id);
    if (const auto dialog = cadhost::win::findDialogTemplate(bytes, id)) {
      // A template read whole: every control it claims is there.
      for (const auto& control : dialog->controls) (void)control.text.size();
    }
    for (const auto kind : {cadhost::win::ImageKind::kIcon, cadhost::win::ImageKind::kBitmap,
                            cadhost::win::ImageKind::kCursor}) {
      if (const auto image = cadhost::win::findResourceImage(bytes, kind, id)) {
        if (image->pixels.size() != std::size_t{image->width} * image->height) __builtin_trap();
      }
    }
  }
  return 0;
}
