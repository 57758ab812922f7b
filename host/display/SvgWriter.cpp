// Renders a display list as SVG: the host's screen. Fixed number format and element order,
// so the same drawing always gives the same file.
#include "display/SvgWriter.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "base/TextCodec.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxClass.h"

namespace cadhost::gi {

namespace {

constexpr double kPi = 3.141592653589793;

// At most 4 decimals, "." as the decimal point, no trailing zeros, no "-0". Never NaN or
// infinity, which no SVG reader takes: a value that overflowed on the way (a margin or a
// ratio of a drawing near the largest numbers) is written as the largest finite number of
// its sign, NaN as 0. The buffer holds every finite value's digits (up to 309 before the
// point).
std::string num(double value) {
  if (std::isnan(value)) value = 0.0;
  if (std::isinf(value)) value = std::copysign(std::numeric_limits<double>::max(), value);
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.4f", value);
  std::string text = buffer;
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

// Screen coordinates: y flipped.
std::string xy(double x, double y) { return num(x) + "," + num(-y); }

// The relative luminance of an sRGB colour (0 black to 1 white), as contrast on a screen is
// measured.
double luminance(Adesk::UInt32 rgb) {
  const auto linear = [](unsigned channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear((rgb >> 16) & 0xFF) + 0.7152 * linear((rgb >> 8) & 0xFF) + 0.0722 * linear(rgb & 0xFF);
}

// A colour as it reads on the white page. White is drawn black. A colour lighter than a
// luminance of 0.3 (less than 3:1 against white: yellow, green, cyan, the light greys and the
// pale shades of the palette, which a dark CAD screen shows well and a white sheet hardly) is
// darkened, its hue kept: every channel scaled by the same factor, the largest of k/255 that
// brings it to 0.3. Darker colours are drawn as they are.
Adesk::UInt32 readableOnWhite(Adesk::UInt32 rgb) {
  if (rgb == 0xFFFFFF) return 0x000000;
  constexpr double kDarkestLuminanceAllowed = 0.3;
  if (luminance(rgb) <= kDarkestLuminanceAllowed) return rgb;
  for (unsigned k = 254; k > 0; --k) {
    const auto scaled = [k](unsigned channel) { return (channel * k + 127) / 255; };
    const Adesk::UInt32 darker = (scaled((rgb >> 16) & 0xFF) << 16) | (scaled((rgb >> 8) & 0xFF) << 8) |
                                 scaled(rgb & 0xFF);
    if (luminance(darker) <= kDarkestLuminanceAllowed) return darker;
  }
  return 0x000000;
}

std::string colorOf(const DisplayItem& item) {
  const Adesk::UInt32 rgb = readableOnWhite(item.rgb);
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%06X", static_cast<unsigned>(rgb));
  return buffer;
}

std::string strokeWidth(const DisplayItem& item) {
  return num(std::max(1.0, item.lineWeight / 25.0));
}

// Attributes every shape shares: stroke colour and width, layer, marker.
std::string common(const DisplayItem& item, bool filled) {
  const std::string color = colorOf(item);
  std::string attributes = " stroke=\"" + color + "\"";
  if (item.width > 0.0) {
    attributes += " stroke-width=\"" + num(item.width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"";
  } else {
    attributes += " stroke-width=\"" + strokeWidth(item) + "\" vector-effect=\"non-scaling-stroke\"";
  }
  attributes += " fill=\"" + (filled ? color : std::string("none")) + "\"";
  return attributes;
}

std::string metadata(const DisplayItem& item) {
  std::string layer;
  for (wchar_t c : item.layer) {
    if (c == L'"') layer += "&quot;";
    else if (c == L'&') layer += "&amp;";
    else if (c == L'<') layer += "&lt;";
    else if (c < 128) layer += static_cast<char>(c);
    else layer += "?";
  }
  return " data-layer=\"" + layer + "\" data-marker=\"" + std::to_string(item.marker) + "\"";
}

// UTF-8 of the text (the host's codec), with the XML specials escaped; control characters
// become spaces and what is no Unicode code point is left out.
std::string xmlText(const std::wstring& text) {
  std::string out;
  for (wchar_t wc : text) {
    const auto c = static_cast<unsigned long>(wc);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else if (c < 0x20) out += ' ';
    else if (c < 0x110000) base::appendUtf8(std::wstring_view(&wc, 1), out, base::Utf8Form::kKeepSurrogates);
  }
  return out;
}

// An SVG arc command to `to` for a segment of the given bulge starting at `from`.
std::string bulgeArc(const AcGePoint3d& from, const AcGePoint3d& to, double bulge) {
  const double chord = std::hypot(to.x - from.x, to.y - from.y);
  const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  const bool large = std::fabs(bulge) > 1.0;
  // Counter-clockwise in the world is clockwise on the flipped screen: sweep flag 0.
  const bool sweep = bulge < 0.0;
  return " A " + num(radius) + " " + num(radius) + " 0 " + (large ? "1 " : "0 ") + (sweep ? "1 " : "0 ") +
         xy(to.x, to.y);
}

void writePolyline(const DisplayItem& item, std::ostream& out) {
  const bool filled = item.filled && item.closed;
  if (item.bulges.empty()) {
    out << (item.closed ? "<polygon" : "<polyline") << " points=\"";
    for (size_t i = 0; i < item.points.size(); ++i) out << (i ? " " : "") << xy(item.points[i].x, item.points[i].y);
    out << "\"" << common(item, filled) << metadata(item) << "/>\n";
    return;
  }
  out << "<path d=\"M " << xy(item.points[0].x, item.points[0].y);
  const size_t segments = item.closed ? item.points.size() : item.points.size() - 1;
  for (size_t i = 0; i < segments; ++i) {
    const AcGePoint3d& to = item.points[(i + 1) % item.points.size()];
    if (item.bulges[i] == 0.0) {
      out << " L " << xy(to.x, to.y);
    } else {
      out << bulgeArc(item.points[i], to, item.bulges[i]);
    }
  }
  if (item.closed) out << " Z";
  out << "\"" << common(item, filled) << metadata(item) << "/>\n";
}

void writeArc(const DisplayItem& item, std::ostream& out) {
  const double sx = item.center.x + item.radius * std::cos(item.startAngle);
  const double sy = item.center.y + item.radius * std::sin(item.startAngle);
  const double ex = item.center.x + item.radius * std::cos(item.endAngle);
  const double ey = item.center.y + item.radius * std::sin(item.endAngle);
  const bool large = item.endAngle - item.startAngle > kPi;
  out << "<path d=\"M " << xy(sx, sy) << " A " << num(item.radius) << " " << num(item.radius) << " 0 "
      << (large ? "1" : "0") << " 0 " << xy(ex, ey) << "\"" << common(item, false) << metadata(item) << "/>\n";
}

// A text element; the same text drawn twice at one place (an entity that draws itself in both
// its world and its viewport drawing, as a view's scale label does) gives the same element,
// which the screen shows once.
// A text's width factor is drawn as a scale along the text's own direction about its insertion
// point, which every renderer applies (some ignore textLength); textLength then gives the
// unscaled width, in the text's own units, for the renderers that fit glyphs to it.
std::string textElement(const DisplayItem& item) {
  std::ostringstream out;
  const double width = static_cast<double>(item.text.size()) * AcGiTextStyle::kAdvance * item.height;
  const double degrees = item.rotation * 180.0 / kPi;
  const bool scaled = item.widthFactor != 1.0 && std::isfinite(item.widthFactor) && item.widthFactor > 0.0;
  const std::string x = num(item.center.x), y = num(-item.center.y);
  out << "<text x=\"" << x << "\" y=\"" << y << "\" font-family=\"monospace\""
      << " font-size=\"" << num(item.height) << "\"";
  if (width > 0.0) out << " textLength=\"" << num(width) << "\" lengthAdjust=\"spacingAndGlyphs\"";
  if (degrees != 0.0 || scaled) {
    out << " transform=\"";
    if (degrees != 0.0) out << "rotate(" << num(-degrees) << " " << x << " " << y << ")";
    if (degrees != 0.0 && scaled) out << " ";
    if (scaled) {
      out << "translate(" << x << " " << y << ") scale(" << num(item.widthFactor) << " 1) translate("
          << num(0.0 - item.center.x) << " " << num(0.0 + item.center.y) << ")";
    }
    out << "\"";
  }
  out << " fill=\"" << colorOf(item) << "\"" << metadata(item) << ">" << xmlText(item.text) << "</text>\n";
  return out.str();
}

// The picture's height at 800 wide; a ratio whose product overflows is taken the other way.
double pictureHeight(double viewWidth, double viewHeight) {
  if (!(viewWidth > 0.0)) return 800.0;
  const double height = 800.0 * viewHeight / viewWidth;
  return std::isfinite(height) ? height : 800.0 * (viewHeight / viewWidth);
}

// The box of what the sheet shows: the items that a plot shows (the list's own extents when it
// holds nothing else); false when there is none.
bool sheetExtents(const DisplayList& displayList, AcGePoint3d& minPoint, AcGePoint3d& maxPoint) {
  bool everyItemPlotted = true;
  for (const DisplayItem& item : displayList.items) everyItemPlotted = everyItemPlotted && item.plotted;
  if (everyItemPlotted) return displayList.extents(minPoint, maxPoint);
  DisplayList plotted;
  for (const DisplayItem& item : displayList.items) {
    if (item.plotted) plotted.items.push_back(item);
  }
  return plotted.extents(minPoint, maxPoint);
}

// The entity an item was drawn for, as LIST heads it: "LINE 2A".
std::wstring entityName(const DisplayItem& item) {
  const AcRxClass* cls = item.entity.isNull() ? nullptr : item.entity.objectClass();
  if (cls == nullptr) return L"an entity";
  std::wstring name = cls->dxfName();
  if (name.empty()) name = cls->name();
  return name + L" " + item.entity.handle().text();
}

}  // namespace

std::optional<std::wstring> unpicturableItem(const DisplayList& displayList) {
  const auto finitePoint = [](const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
  for (const DisplayItem& item : displayList.items) {
    bool finite = finitePoint(item.center);
    for (const AcGePoint3d& point : item.points) finite = finite && finitePoint(point);
    for (const double bulge : item.bulges) finite = finite && std::isfinite(bulge);
    for (const double value : {item.width, item.radius, item.startAngle, item.endAngle, item.height, item.rotation,
                               item.widthFactor}) {
      finite = finite && std::isfinite(value);
    }
    if (!finite) return entityName(item) + L" draws a number that is not finite";
  }
  return std::nullopt;
}

bool writeSvg(const DisplayList& displayList, std::ostream& out, std::wstring* failure) {
  if (std::optional<std::wstring> reason = unpicturableItem(displayList)) {
    if (failure != nullptr) *failure = std::move(*reason);
    return false;
  }
  AcGePoint3d minPoint(0.0, 0.0, 0.0);
  AcGePoint3d maxPoint(1.0, 1.0, 0.0);
  sheetExtents(displayList, minPoint, maxPoint);
  const double width = maxPoint.x - minPoint.x;
  const double height = maxPoint.y - minPoint.y;
  const double margin = std::max(1.0, 0.05 * std::max(width, height));
  const double left = minPoint.x - margin;
  const double top = -(maxPoint.y + margin);
  const double viewWidth = width + 2.0 * margin;
  const double viewHeight = height + 2.0 * margin;

  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << num(left) << " " << num(top) << " "
      << num(viewWidth) << " " << num(viewHeight) << "\" width=\"800\" height=\""
      << num(pictureHeight(viewWidth, viewHeight)) << "\">\n";
  out << "<rect x=\"" << num(left) << "\" y=\"" << num(top) << "\" width=\"" << num(viewWidth) << "\" height=\""
      << num(viewHeight) << "\" fill=\"#FFFFFF\"/>\n";
  std::set<std::string> textsWritten;
  for (const DisplayItem& item : displayList.items) {
    if (!item.plotted) continue;
    switch (item.kind) {
      case DisplayItem::Kind::kPolyline:
        if (item.points.size() >= 2) writePolyline(item, out);
        break;
      case DisplayItem::Kind::kCircle:
        out << "<circle cx=\"" << num(item.center.x) << "\" cy=\"" << num(-item.center.y) << "\" r=\""
            << num(item.radius) << "\"" << common(item, item.filled) << metadata(item) << "/>\n";
        break;
      case DisplayItem::Kind::kArc:
        writeArc(item, out);
        break;
      case DisplayItem::Kind::kText:
        if (std::string element = textElement(item); textsWritten.insert(element).second) out << element;
        break;
    }
  }
  out << "</svg>\n";
  return true;
}

}  // namespace cadhost::gi
