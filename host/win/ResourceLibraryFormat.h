// The byte format of a resource library (".fqr"): data the host reads, never runs. A file is
// a header followed by sections: string tables, dialog templates and images (icons, bitmaps,
// cursors). All numbers are little-endian; a text is u32 length in UTF-16 code units and the
// text as UTF-16LE without terminator.
//
//   header   : magic "FQRS" (4 bytes), format version u16 (1), section count u16
//   section  : kind u32, payload size u32 (bytes), payload
//   strings  : (kind 1) entry count u32, then per entry, in ascending id order:
//              id u32, length u32 (UTF-16 code units), text as UTF-16LE (no terminator)
//   dialogs  : (kind 2) template count u32, then per template: id u32, caption text,
//              width u16, height u16 (dialog units), font face text, font size u16 (points),
//              control count u32, then per control: id i32, kind u16, text, x, y, width,
//              height i16 each (dialog units), style u32, default u8
//   images   : (kinds 3 icons, 4 bitmaps, 5 cursors) image count u32, then per image: id u32,
//              width u16, height u16, width x height pixels u32 (0x00RRGGBB, rows top down)
//
// A reader skips sections of kinds it does not know, and finds nothing in a file whose
// magic, version or sizes are wrong.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cadhost::win {

inline constexpr char kResourceMagic[4] = {'F', 'Q', 'R', 'S'};
inline constexpr std::uint16_t kResourceFormatVersion = 1;
inline constexpr std::uint32_t kStringTableSection = 1;
inline constexpr std::uint32_t kDialogTemplateSection = 2;
inline constexpr std::uint32_t kIconSection = 3;
inline constexpr std::uint32_t kBitmapSection = 4;
inline constexpr std::uint32_t kCursorSection = 5;

struct ResourceString {
  std::uint32_t id;
  std::wstring text;
};

// The kinds of control a dialog template places (numbers as filed).
enum class DialogControlKind : std::uint16_t {
  kPushButton = 1,
  kDefaultPushButton = 2,
  kCheckBox = 3,        // an automatic check box
  kRadioButton = 4,     // an automatic radio button
  kPushLikeRadio = 5,   // a radio button drawn as a push button (a picture button)
  kOwnerDrawButton = 6,
  kEdit = 7,
  kCombo = 8,           // a drop-down list
  kList = 9,            // a list view
  kStatic = 10,
  kGroup = 11,
};

// One control of a dialog template; position and size in dialog units.
struct DialogControlTemplate {
  std::int32_t id = -1;
  DialogControlKind kind = DialogControlKind::kStatic;
  std::wstring text;
  std::int16_t x = 0, y = 0, width = 0, height = 0;
  std::uint32_t style = 0;  // the platform's style bits beyond the kind (e.g. the list's report view)
  bool isDefault = false;   // the default push button
  bool operator==(const DialogControlTemplate&) const = default;
};

struct DialogTemplate {
  std::uint32_t id = 0;
  std::wstring caption;
  std::uint16_t width = 0, height = 0;  // dialog units
  std::wstring fontFace;
  std::uint16_t fontSize = 8;           // points
  std::vector<DialogControlTemplate> controls;
  bool operator==(const DialogTemplate&) const = default;
};

enum class ImageKind : std::uint32_t { kIcon = kIconSection, kBitmap = kBitmapSection, kCursor = kCursorSection };

// A small picture: width x height pixels, 0x00RRGGBB, rows from the top.
struct ResourceImage {
  std::uint32_t id = 0;
  std::uint16_t width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  bool operator==(const ResourceImage&) const = default;
};

// Everything a library can hold; each part becomes one section (empty parts none).
struct ResourceLibraryContent {
  std::vector<ResourceString> strings;
  std::vector<DialogTemplate> dialogs;
  std::vector<ResourceImage> icons;
  std::vector<ResourceImage> bitmaps;
  std::vector<ResourceImage> cursors;
};

// The bytes of a library holding these strings in one string table, sorted by id. Throws
// std::invalid_argument when an id occurs twice.
std::vector<std::uint8_t> encodeResourceLibrary(std::vector<ResourceString> strings);
// The bytes of a library with every part of the content, each sorted by id. Throws
// std::invalid_argument when an id occurs twice within a part, or an image's pixels do not
// match its size.
std::vector<std::uint8_t> encodeResourceLibrary(ResourceLibraryContent content);

// String `id` of the library's bytes (surrogate pairs joined into one wchar_t); nothing
// when the library lacks it or the bytes are not a library of this format.
std::optional<std::wstring> findResourceString(const std::vector<std::uint8_t>& bytes, std::uint32_t id);
// Dialog template `id`; nothing when the library lacks it or its bytes are damaged.
std::optional<DialogTemplate> findDialogTemplate(const std::vector<std::uint8_t>& bytes, std::uint32_t id);
// Image `id` of that kind; nothing when the library lacks it or its bytes are damaged.
std::optional<ResourceImage> findResourceImage(const std::vector<std::uint8_t>& bytes, ImageKind kind,
                                               std::uint32_t id);

}  // namespace cadhost::win
