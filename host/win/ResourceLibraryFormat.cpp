// Writing and reading the resource-library bytes: header, sections, string tables, dialog
// templates and images with UTF-16LE text. Every read is checked against the bytes that are
// there, and no count read from the bytes sizes an allocation before the bytes are there.
#include "win/ResourceLibraryFormat.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/TextCodec.h"

namespace cadhost::win {
namespace {

// Low byte first, whatever the host's own byte order: 0x1234 is appended as 34 12. Reader::u16
// puts the two back together the same way.
void putU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((value >> shift) & 0xFF));
}

// A cursor over bytes that answers nothing once a read would pass the end.
class Reader {
 public:
  // The Reader borrows the bytes, so they must outlive it. Copying a Reader copies its position
  // too, and the copies then advance independently.
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::optional<std::uint32_t> u32() {
    // pos_ never passes size_, so this subtraction cannot wrap. Adding to pos_ and comparing with
    // size_ could overflow for a huge count in skip. A failed read leaves the position where it
    // was.
    if (size_ - pos_ < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Goes from the highest byte down because the lowest is stored first: bytes 01 02 00 00 build
    // up to 0x0201, which is 513.
    for (int i = 3; i >= 0; --i) value = (value << 8) | data_[pos_ + i];
    pos_ += 4;
    return value;
  }
  std::optional<std::uint16_t> u16() {
    if (size_ - pos_ < 2) return std::nullopt;
    const auto value = static_cast<std::uint16_t>(data_[pos_] | (data_[pos_ + 1] << 8));
    pos_ += 2;
    return value;
  }
  bool skip(std::size_t count) {
    if (size_ - pos_ < count) return false;
    pos_ += count;
    return true;
  }
  std::optional<std::uint8_t> u8() {
    if (size_ - pos_ < 1) return std::nullopt;
    return data_[pos_++];
  }
  std::optional<std::wstring> text() {
    const std::optional<std::uint32_t> units = u32();
    // The cap keeps the doubling below within 32 bits. Where std::size_t is that narrow,
    // 0x80000000 units would double to 0 and the skip would wrongly succeed.
    if (!units || *units > 0x7FFFFFFF) return std::nullopt;
    // The start is taken before skip moves the cursor, and skip proves that the whole text is
    // there before it is decoded.
    const std::uint8_t* start = here();
    if (!skip(std::size_t{*units} * 2)) return std::nullopt;
    return base::fromUtf16Le(start, *units);
  }
  std::size_t left() const { return size_ - pos_; }
  const std::uint8_t* here() const { return data_ + pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Scans the entries one by one, each being as long as its text, and does not rely on their
// ascending order. The table comes by value, so the caller's cursor stays put. The first entry
// with the id wins, and damage after it goes unnoticed.
std::optional<std::wstring> findInStringTable(Reader table, std::uint32_t id) {
  const std::optional<std::uint32_t> count = table.u32();
  if (!count) return std::nullopt;
  for (std::uint32_t entry = 0; entry < *count; ++entry) {
    const std::optional<std::uint32_t> entryId = table.u32();
    const std::optional<std::uint32_t> units = table.u32();
    if (!entryId || !units || *units > 0x7FFFFFFF) return std::nullopt;
    const std::uint8_t* text = table.here();
    // Each text is stepped over first and decoded only on a match, so a search does not build
    // strings it will drop.
    if (!table.skip(std::size_t{*units} * 2)) return std::nullopt;
    if (*entryId == id) return base::fromUtf16Le(text, *units);
  }
  return std::nullopt;
}

// The length written is that of the converted units, not of the wstring: a character above U+FFFF
// can be one wchar_t but takes two UTF-16 units. Reader::text reads this layout back.
void putText(std::vector<std::uint8_t>& out, const std::wstring& text) {
  std::vector<std::uint16_t> units;
  base::appendUtf16(text, units);
  putU32(out, static_cast<std::uint32_t>(units.size()));
  for (std::uint16_t unit : units) putU16(out, unit);
}

// Sorting puts equal ids side by side, so comparing neighbours finds every duplicate: 7, 3, 7
// becomes 3, 7, 7 and throws at the third entry. Lists of none or one pass untouched.
template <class T>
void sortUnique(std::vector<T>& entries, const char* what) {
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < entries.size(); ++i) {
    if (entries[i].id == entries[i - 1].id) {
      throw std::invalid_argument(std::string(what) + " " + std::to_string(entries[i].id) + " is given twice");
    }
  }
}

std::vector<std::uint8_t> stringTable(const std::vector<ResourceString>& strings) {
  std::vector<std::uint8_t> table;
  putU32(table, static_cast<std::uint32_t>(strings.size()));
  for (const ResourceString& entry : strings) {
    putU32(table, entry.id);
    putText(table, entry.text);
  }
  return table;
}

// The order of the fields here is the format: readDialog and readControl must read the same fields
// in the same widths, since nothing in the bytes marks where one ends. Controls keep the order
// given, and their ids are not checked for duplicates.
std::vector<std::uint8_t> dialogTable(const std::vector<DialogTemplate>& dialogs) {
  std::vector<std::uint8_t> table;
  putU32(table, static_cast<std::uint32_t>(dialogs.size()));
  for (const DialogTemplate& dialog : dialogs) {
    putU32(table, dialog.id);
    putText(table, dialog.caption);
    putU16(table, dialog.width);
    putU16(table, dialog.height);
    putText(table, dialog.fontFace);
    putU16(table, dialog.fontSize);
    putU32(table, static_cast<std::uint32_t>(dialog.controls.size()));
    for (const DialogControlTemplate& control : dialog.controls) {
      // A negative id keeps its bit pattern: -1 is written as FF FF FF FF, and readControl's cast
      // turns it back into -1.
      putU32(table, static_cast<std::uint32_t>(control.id));
      putU16(table, static_cast<std::uint16_t>(control.kind));
      putText(table, control.text);
      for (std::int16_t value : {control.x, control.y, control.width, control.height}) {
        putU16(table, static_cast<std::uint16_t>(value));
      }
      putU32(table, control.style);
      table.push_back(control.isDefault ? 1 : 0);
    }
  }
  return table;
}

std::vector<std::uint8_t> imageTable(const std::vector<ResourceImage>& images) {
  std::vector<std::uint8_t> table;
  putU32(table, static_cast<std::uint32_t>(images.size()));
  for (const ResourceImage& image : images) {
    // The file stores no pixel count; a reader derives it from width times height, so a 16 x 16
    // image must bring exactly 256 pixels. With any other number, all that follows in the table
    // would be read from the wrong place. Widening first keeps 65535 x 65535 from overflowing int.
    if (image.pixels.size() != std::size_t{image.width} * image.height) {
      throw std::invalid_argument("image " + std::to_string(image.id) + " has pixels that do not match its size");
    }
    putU32(table, image.id);
    putU16(table, image.width);
    putU16(table, image.height);
    for (std::uint32_t pixel : image.pixels) putU32(table, pixel);
  }
  return table;
}

// The payloads of the sections of one kind, in file order; empty for damaged bytes.
std::vector<Reader> sectionsOf(const std::vector<std::uint8_t>& bytes, std::uint32_t wanted) {
  // The readers collected here point into the caller's bytes, which must stay alive and unchanged
  // while they are used.
  std::vector<Reader> found;
  Reader reader(bytes.data(), bytes.size());
  // The length is tested before memcmp, which would otherwise read past the end of a short input.
  // The magic has no terminator, so its sizeof is exactly 4.
  if (bytes.size() < sizeof kResourceMagic || std::memcmp(bytes.data(), kResourceMagic, sizeof kResourceMagic) != 0) {
    return {};
  }
  reader.skip(sizeof kResourceMagic);
  const std::optional<std::uint16_t> version = reader.u16();
  const std::optional<std::uint16_t> sections = reader.u16();
  if (!version || *version != kResourceFormatVersion || !sections) return {};
  for (std::uint16_t s = 0; s < *sections; ++s) {
    const std::optional<std::uint32_t> kind = reader.u32();
    const std::optional<std::uint32_t> size = reader.u32();
    // Damage in any section header drops the sections already found as well, so the whole walk
    // must succeed before a dialog or image is looked up.
    if (!kind || !size) return {};
    const std::uint8_t* payload = reader.here();
    if (!reader.skip(*size)) return {};
    // Each reader ends with its own payload, so a wrong count inside one section cannot make it
    // read into the next.
    if (*kind == wanted) found.emplace_back(payload, *size);
  }
  return found;
}

// Takes the table by reference so that the cursor ends at the next control. After a failure it may
// stand in the middle of a control, so the caller has to give up the table.
std::optional<DialogControlTemplate> readControl(Reader& table) {
  DialogControlTemplate control;
  const std::optional<std::uint32_t> id = table.u32();
  const std::optional<std::uint16_t> kind = table.u16();
  std::optional<std::wstring> text = table.text();
  if (!id || !kind || !text) return std::nullopt;
  control.id = static_cast<std::int32_t>(*id);
  control.kind = static_cast<DialogControlKind>(*kind);
  control.text = std::move(*text);
  for (std::int16_t* value : {&control.x, &control.y, &control.width, &control.height}) {
    const std::optional<std::uint16_t> read = table.u16();
    if (!read) return std::nullopt;
    *value = static_cast<std::int16_t>(*read);
  }
  const std::optional<std::uint32_t> style = table.u32();
  const std::optional<std::uint8_t> isDefault = table.u8();
  if (!style || !isDefault) return std::nullopt;
  control.style = *style;
  // The writer stores 0 or 1, but any non-zero byte is taken as true.
  control.isDefault = *isDefault != 0;
  return control;
}

// Reads one template, every part checked against the bytes.
std::optional<DialogTemplate> readDialog(Reader& table) {
  DialogTemplate dialog;
  const std::optional<std::uint32_t> id = table.u32();
  std::optional<std::wstring> caption = table.text();
  const std::optional<std::uint16_t> width = table.u16();
  const std::optional<std::uint16_t> height = table.u16();
  std::optional<std::wstring> face = table.text();
  const std::optional<std::uint16_t> size = table.u16();
  const std::optional<std::uint32_t> count = table.u32();
  // The fields are read in file order first and checked together here; once one is missing,
  // whatever the later reads returned is thrown away.
  if (!id || !caption || !width || !height || !face || !size || !count) return std::nullopt;
  dialog.id = *id;
  dialog.caption = std::move(*caption);
  dialog.width = *width;
  dialog.height = *height;
  dialog.fontFace = std::move(*face);
  dialog.fontSize = *size;
  // The count is not used to reserve memory. If it claims more controls than the bytes hold, the
  // loop ends at the first control that cannot be read.
  for (std::uint32_t c = 0; c < *count; ++c) {
    std::optional<DialogControlTemplate> control = readControl(table);
    if (!control) return std::nullopt;
    dialog.controls.push_back(std::move(*control));
  }
  return dialog;
}

}  // namespace

// Works on its own copy, so sorting does not disturb the caller's lists. Ids need to be unique
// within a part only: string 5 and icon 5 can share a library. Empty content gives 20 bytes: 8 of
// file header, 8 of section header and a string count of 0.
std::vector<std::uint8_t> encodeResourceLibrary(ResourceLibraryContent content) {
  sortUnique(content.strings, "string");
  sortUnique(content.dialogs, "dialog");
  sortUnique(content.icons, "icon");
  sortUnique(content.bitmaps, "bitmap");
  sortUnique(content.cursors, "cursor");
  std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> sections;
  // A library always holds its string table, even an empty one, as the format began.
  sections.emplace_back(kStringTableSection, stringTable(content.strings));
  if (!content.dialogs.empty()) sections.emplace_back(kDialogTemplateSection, dialogTable(content.dialogs));
  if (!content.icons.empty()) sections.emplace_back(kIconSection, imageTable(content.icons));
  if (!content.bitmaps.empty()) sections.emplace_back(kBitmapSection, imageTable(content.bitmaps));
  if (!content.cursors.empty()) sections.emplace_back(kCursorSection, imageTable(content.cursors));
  std::vector<std::uint8_t> bytes(std::begin(kResourceMagic), std::end(kResourceMagic));
  putU16(bytes, kResourceFormatVersion);
  putU16(bytes, static_cast<std::uint16_t>(sections.size()));
  // Payloads are finished before this loop because the size of each is written ahead of it.
  for (const auto& [kind, payload] : sections) {
    putU32(bytes, kind);
    putU32(bytes, static_cast<std::uint32_t>(payload.size()));
    bytes.insert(bytes.end(), payload.begin(), payload.end());
  }
  return bytes;
}

std::optional<DialogTemplate> findDialogTemplate(const std::vector<std::uint8_t>& bytes, std::uint32_t id) {
  for (Reader table : sectionsOf(bytes, kDialogTemplateSection)) {
    const std::optional<std::uint32_t> count = table.u32();
    if (!count) return std::nullopt;
    for (std::uint32_t d = 0; d < *count; ++d) {
      // A template carries no size of its own, so those before the wanted one must be read in full
      // to find where the next begins. Damage in one of them therefore ends the search, while
      // damage behind the match is not seen.
      std::optional<DialogTemplate> dialog = readDialog(table);
      if (!dialog) return std::nullopt;
      if (dialog->id == id) return dialog;
    }
  }
  return std::nullopt;
}

std::optional<ResourceImage> findResourceImage(const std::vector<std::uint8_t>& bytes, ImageKind kind,
                                               std::uint32_t id) {
  // The ImageKind values are the section kinds themselves, so the cast is enough to choose the
  // section.
  for (Reader table : sectionsOf(bytes, static_cast<std::uint32_t>(kind))) {
    const std::optional<std::uint32_t> count = table.u32();
    if (!count) return std::nullopt;
    for (std::uint32_t i = 0; i < *count; ++i) {
      ResourceImage image;
      const std::optional<std::uint32_t> imageId = table.u32();
      const std::optional<std::uint16_t> width = table.u16();
      const std::optional<std::uint16_t> height = table.u16();
      if (!imageId || !width || !height) return std::nullopt;
      const std::size_t pixels = std::size_t{*width} * *height;
      // The pixels must be there before they are read.
      if (table.left() / 4 < pixels) return std::nullopt;
      if (*imageId != id) {
        // The result needs no check: the test above showed that this many pixels are left, which
        // also means the product cannot overflow.
        table.skip(pixels * 4);
        continue;
      }
      image.id = *imageId;
      image.width = *width;
      image.height = *height;
      image.pixels.reserve(pixels);
      // Dereferencing without a check relies on the same test; every one of these reads has its
      // four bytes.
      for (std::size_t p = 0; p < pixels; ++p) image.pixels.push_back(*table.u32());
      return image;
    }
  }
  return std::nullopt;
}

// Gives the same bytes as the other overload does for content with only strings, but through its
// own copy of the sorting and table writing. A change to the string table's layout must be made in
// both, and in findInStringTable.
std::vector<std::uint8_t> encodeResourceLibrary(std::vector<ResourceString> strings) {
  std::stable_sort(strings.begin(), strings.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  for (std::size_t i = 1; i < strings.size(); ++i) {
    if (strings[i].id == strings[i - 1].id) {
      throw std::invalid_argument("string " + std::to_string(strings[i].id) + " is given twice");
    }
  }
  std::vector<std::uint8_t> table;
  putU32(table, static_cast<std::uint32_t>(strings.size()));
  for (const ResourceString& entry : strings) {
    std::vector<std::uint16_t> units;
    base::appendUtf16(entry.text, units);
    putU32(table, entry.id);
    putU32(table, static_cast<std::uint32_t>(units.size()));
    for (std::uint16_t unit : units) putU16(table, unit);
  }
  std::vector<std::uint8_t> bytes(std::begin(kResourceMagic), std::end(kResourceMagic));
  putU16(bytes, kResourceFormatVersion);
  putU16(bytes, 1);
  putU32(bytes, kStringTableSection);
  putU32(bytes, static_cast<std::uint32_t>(table.size()));
  bytes.insert(bytes.end(), table.begin(), table.end());
  return bytes;
}

// Walks the sections itself instead of using sectionsOf, and stops at the first table holding the
// id. Unlike the dialog and image lookups, it can therefore still find a string when a later
// section is damaged.
std::optional<std::wstring> findResourceString(const std::vector<std::uint8_t>& bytes, std::uint32_t id) {
  Reader reader(bytes.data(), bytes.size());
  if (bytes.size() < sizeof kResourceMagic || std::memcmp(bytes.data(), kResourceMagic, sizeof kResourceMagic) != 0) {
    return std::nullopt;
  }
  reader.skip(sizeof kResourceMagic);
  const std::optional<std::uint16_t> version = reader.u16();
  const std::optional<std::uint16_t> sections = reader.u16();
  if (!version || *version != kResourceFormatVersion || !sections) return std::nullopt;
  for (std::uint16_t s = 0; s < *sections; ++s) {
    const std::optional<std::uint32_t> kind = reader.u32();
    const std::optional<std::uint32_t> size = reader.u32();
    if (!kind || !size) return std::nullopt;
    const std::uint8_t* payload = reader.here();
    // The payload is skipped before its kind is looked at, so the cursor stands at the next
    // section header whether or not this section is searched.
    if (!reader.skip(*size)) return std::nullopt;
    if (*kind != kStringTableSection) continue;
    // An id missing from this table, or a table cut short, is not final: the search goes on with
    // the next string table.
    if (std::optional<std::wstring> text = findInStringTable(Reader(payload, *size), id)) return text;
  }
  return std::nullopt;
}

}  // namespace cadhost::win
