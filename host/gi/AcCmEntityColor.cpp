// Entity colours: index and RGB forms, and the standard ACI colour table the display uses.
#include "gi/AcCmEntityColor.h"

#include <array>

namespace {

// Converts entity colours between index and RGB forms. standardColor works out the table entry for
// an index, lookUpRGB packs it into one integer, and lookUpACI searches the table for the nearest
// entry. In AcCmEntityColor, method_ decides which fields count: the setters switch it and leave
// the other form's fields as they were, and the getters and operator == follow it.
struct Rgb {
  Adesk::UInt8 r, g, b;
};

// Indexes 1..9 are the classic table. 10..249 run through 24 hues in steps of 15 degrees,
// ten shades per hue: even offsets are the full colour, odd offsets the same colour half
// mixed with white, at brightness 255, 204, 153, 127 and 76 for offsets 0-1, 2-3, ...
// 250..255 are a grey ramp. Index 0 (and anything outside) is black.
Rgb standardColor(int index) {
  static constexpr std::array<Rgb, 10> kClassic = {{{0, 0, 0},
                                                   {255, 0, 0},
                                                   {255, 255, 0},
                                                   {0, 255, 0},
                                                   {0, 255, 255},
                                                   {0, 0, 255},
                                                   {255, 0, 255},
                                                   {255, 255, 255},
                                                   {128, 128, 128},
                                                   {192, 192, 192}}};
  if (index >= 1 && index <= 9) return kClassic[static_cast<size_t>(index)];
  if (index >= 250 && index <= 255) {
    static constexpr std::array<Adesk::UInt8, 6> kGreys = {51, 91, 132, 173, 214, 255};
    const Adesk::UInt8 v = kGreys[static_cast<size_t>(index - 250)];
    return {v, v, v};
  }
  // Indexes 1 to 9 and 250 to 255 have returned already, so this catches 0, negatives and anything
  // above 255.
  if (index < 10 || index > 249) return {0, 0, 0};
  // Index 24, for example, has hue step 1 and shade 4: brightness 153, sector 0, rising 0.25,
  // which gives (153, 38, 0).
  const int hueStep = (index - 10) / 10;  // 0..23, 15 degrees each
  const int shade = (index - 10) % 10;
  static constexpr std::array<int, 5> kBrightness = {255, 204, 153, 127, 76};
  const int value = kBrightness[static_cast<size_t>(shade / 2)];
  // Hue to RGB at full saturation: six sectors of 60 degrees, four steps each.
  const int sector = hueStep / 4;
  const int within = hueStep % 4;  // 0..3 inside the sector
  const double rising = within / 4.0;
  const double falling = 1.0 - rising;
  double r = 0.0, g = 0.0, b = 0.0;
  // In each sector one channel is full, one moves and one stays 0. The moving channel starts where
  // the previous sector was heading, so the hues run on without a jump.
  switch (sector) {
    case 0: r = 1.0; g = rising; break;
    case 1: r = falling; g = 1.0; break;
    case 2: g = 1.0; b = rising; break;
    case 3: g = falling; b = 1.0; break;
    case 4: r = rising; b = 1.0; break;
    default: r = 1.0; b = falling; break;
  }
  // Index 11 is the pale form of index 10: (1, 0, 0) becomes (1, 0.5, 0.5), which comes out as
  // (255, 128, 128).
  if (shade % 2 == 1) {  // the paler half: half way to white
    r = (r + 1.0) / 2.0;
    g = (g + 1.0) / 2.0;
    b = (b + 1.0) / 2.0;
  }
  // Adding 0.5 before the cast rounds to nearest; the top value 255.5 still truncates to 255 and
  // fits the byte.
  auto channel = [value](double c) { return static_cast<Adesk::UInt8>(static_cast<int>(c * value + 0.5)); };
  return {channel(r), channel(g), channel(b)};
}

}  // namespace

Adesk::UInt16 AcCmEntityColor::colorIndex() const {
  switch (method_) {
    case kByLayer: return kACIbyLayer;
    case kByBlock: return kACIbyBlock;
    // The index is searched for on each call and is only the nearest match, so an RGB colour may
    // not survive a trip through its index.
    case kByColor: return lookUpACI(red_, green_, blue_);
    case kForeground: return 7;
    default: return index_;
  }
}

void AcCmEntityColor::setColorIndex(Adesk::UInt16 colorIndex) {
  index_ = colorIndex;
  // The two special values are tested before the range check, so neither can be taken for a plain
  // table index.
  if (colorIndex == kACIbyLayer) {
    method_ = kByLayer;
  } else if (colorIndex == kACIbyBlock) {
    method_ = kByBlock;
  } else if (colorIndex < 256) {
    method_ = kByACI;
  } else {
    // Other values from 256 up stay in index_, and colorIndex() still returns them, but the colour
    // has no valid method.
    method_ = kNone;
  }
}

Adesk::UInt8 AcCmEntityColor::red() const {
  // An RGB colour gives its stored byte and an ACI colour the table's; for the remaining methods
  // the channel is 0. The cast to 8 bits is made only when isByACI() holds. green and blue follow
  // the same pattern with other shifts.
  return method_ == kByColor ? red_ : static_cast<Adesk::UInt8>(isByACI() ? (lookUpRGB(static_cast<Adesk::UInt8>(index_)) >> 16) & 0xFF : 0);
}
Adesk::UInt8 AcCmEntityColor::green() const {
  return method_ == kByColor ? green_ : static_cast<Adesk::UInt8>(isByACI() ? (lookUpRGB(static_cast<Adesk::UInt8>(index_)) >> 8) & 0xFF : 0);
}
Adesk::UInt8 AcCmEntityColor::blue() const {
  return method_ == kByColor ? blue_ : static_cast<Adesk::UInt8>(isByACI() ? lookUpRGB(static_cast<Adesk::UInt8>(index_)) & 0xFF : 0);
}

// index_ keeps its old value, but colorIndex() and operator == don't read it while the method is
// kByColor.
void AcCmEntityColor::setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  method_ = kByColor;
  red_ = red;
  green_ = green;
  blue_ = blue;
}

bool AcCmEntityColor::operator==(const AcCmEntityColor& other) const {
  // Colours set in different ways are unequal even if they look the same: index 1 and RGB (255, 0,
  // 0) differ here.
  if (method_ != other.method_) return false;
  if (method_ == kByColor) return red_ == other.red_ && green_ == other.green_ && blue_ == other.blue_;
  if (method_ == kByACI || method_ == kNone) return index_ == other.index_;
  // For the remaining methods the method is the whole value, so leftover index or RGB fields are
  // ignored.
  return true;
}

Adesk::UInt32 AcCmEntityColor::lookUpRGB(Adesk::UInt8 colorIndex) {
  const Rgb c = standardColor(colorIndex);
  // Red goes in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so index 1 gives 0xFF0000. The
  // channel getters unpack this same layout.
  return (static_cast<Adesk::UInt32>(c.r) << 16) | (static_cast<Adesk::UInt32>(c.g) << 8) | c.b;
}

Adesk::UInt8 AcCmEntityColor::lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) {
  int best = 1;
  long bestDistance = -1;
  // The search starts at 1, so index 0 is never returned; pure black gives 18, whose colour (76,
  // 0, 0) is the nearest entry.
  for (int i = 1; i <= 255; ++i) {
    const Rgb c = standardColor(i);
    const long dr = c.r - red, dg = c.g - green, db = c.b - blue;
    const long distance = dr * dr + dg * dg + db * db;
    // A negative bestDistance means nothing has been compared yet. The strict comparison lets the
    // lowest index win a tie: (255, 0, 0) matches both 1 and 10 and gives 1, and white gives 7
    // rather than 255.
    if (bestDistance < 0 || distance < bestDistance) {
      bestDistance = distance;
      best = i;
    }
  }
  return static_cast<Adesk::UInt8>(best);
}
