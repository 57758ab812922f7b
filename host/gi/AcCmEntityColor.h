// An entity colour: by layer, by block, an ACI index (1..255) or a true RGB colour. The
// drawing traits carry one beside the 16-bit index; the display list resolves it to RGB.
#pragma once
#include "base/AdeskTypes.h"

class AcCmEntityColor {
 public:
  enum ColorMethod : Adesk::UInt8 {
    kByLayer = 0xC0,
    kByBlock = 0xC1,
    kByColor = 0xC2,  // true colour (RGB)
    kByACI = 0xC3,
    kForeground = 0xC5,
    kNone = 0xC8,
  };
  // The ACI index of the two deferred methods.
  static constexpr Adesk::UInt16 kACIbyBlock = 0;
  static constexpr Adesk::UInt16 kACIbyLayer = 256;

  // By layer.
  AcCmEntityColor() = default;
  explicit AcCmEntityColor(ColorMethod method) : method_(method) {}
  // An index: 0 by block, 256 by layer, 1..255 ACI.
  explicit AcCmEntityColor(Adesk::UInt16 colorIndex) { setColorIndex(colorIndex); }
  AcCmEntityColor(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue) { setRGB(red, green, blue); }

  ColorMethod colorMethod() const { return method_; }
  void setColorMethod(ColorMethod method) { method_ = method; }
  bool isByLayer() const { return method_ == kByLayer; }
  bool isByBlock() const { return method_ == kByBlock; }
  bool isByACI() const { return method_ == kByACI; }
  bool isByColor() const { return method_ == kByColor; }

  // 256 by layer, 0 by block, the ACI index for ACI; for an RGB colour the nearest ACI
  // index of the standard table (lookUpACI).
  Adesk::UInt16 colorIndex() const;
  void setColorIndex(Adesk::UInt16 colorIndex);
  // RGB: the stored components, or the standard table's colour of an ACI index (black for
  // the deferred methods).
  Adesk::UInt8 red() const;
  Adesk::UInt8 green() const;
  Adesk::UInt8 blue() const;
  void setRGB(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

  bool operator==(const AcCmEntityColor& other) const;
  bool operator!=(const AcCmEntityColor& other) const { return !(*this == other); }

  // The standard colour of an ACI index, packed 0x00RRGGBB. Indexes 1..9 are the classic
  // table (red, yellow, green, cyan, blue, magenta, white, dark grey, light grey); the rest
  // follow the hue/shade pattern of the 10..249 block and the grey ramp of 250..255.
  static Adesk::UInt32 lookUpRGB(Adesk::UInt8 colorIndex);
  // The ACI index (1..255) whose standard colour is nearest to the RGB value.
  static Adesk::UInt8 lookUpACI(Adesk::UInt8 red, Adesk::UInt8 green, Adesk::UInt8 blue);

 private:
  ColorMethod method_ = kByLayer;
  Adesk::UInt16 index_ = kACIbyLayer;
  Adesk::UInt8 red_ = 0, green_ = 0, blue_ = 0;
};
