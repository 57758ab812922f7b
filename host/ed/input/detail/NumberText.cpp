// Numbers, points and items as script lines write them, read and written without the
// process locale (the decimal point is always ".").
#include <charconv>
#include <cmath>
#include <numbers>

#include "ed/input/detail/InputState.h"

namespace cadhost::ed::input::detail {

namespace {

std::wstring_view trimmed(std::wstring_view text) {
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == L' ' || text.back() == L'\t')) text.remove_suffix(1);
  return text;
}

// ASCII only: anything else cannot be part of a number.
bool narrowed(std::wstring_view text, std::string& out) {
  out.clear();
  for (const wchar_t c : text) {
    // The lower bound turns away a NUL, and negative values where wchar_t is signed, before the
    // cast to char.
    if (c <= 0 || c > 127) return false;
    out.push_back(static_cast<char>(c));
  }
  return true;
}

}  // namespace

std::optional<double> parseNumber(std::wstring_view text) {
  std::string ascii;
  if (!narrowed(trimmed(text), ascii) || ascii.empty()) return std::nullopt;
  const char* first = ascii.data();
  // from_chars takes a minus sign but no plus sign, so a leading plus is stepped over here.
  if (*first == '+') ++first;
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
  // The whole text must be used up, so "12abc" fails. from_chars also reads "inf" and "nan", which
  // the last test refuses; a value out of range comes back as an error.
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> parseInteger(std::wstring_view text) {
  std::string ascii;
  if (!narrowed(trimmed(text), ascii) || ascii.empty()) return std::nullopt;
  const char* first = ascii.data();
  if (*first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size()) return std::nullopt;
  return value;
}

// Reads up to three numbers between commas. "1,2" gives z 0 with hasZ false and "1,2,3" sets hasZ;
// "5", "1,,3" and "1,2,3," are refused. On failure point and hasZ keep what they held.
bool parsePoint(std::wstring_view text, AcGePoint3d& point, bool& hasZ) {
  double values[3] = {0.0, 0.0, 0.0};
  int count = 0;
  while (count < 3) {
    const size_t comma = text.find(L',');
    const std::optional<double> value = parseNumber(text.substr(0, comma));
    if (!value) return false;
    values[count++] = *value;
    if (comma == std::wstring_view::npos) break;
    text.remove_prefix(comma + 1);
    if (count == 3) return false;  // a fourth coordinate
  }
  if (count < 2) return false;
  point.set(values[0], values[1], values[2]);
  hasZ = count == 3;
  return true;
}

std::optional<double> typedAngle(double degrees) {
  // Beyond 2^47 radians neighbouring doubles lie more than a degree apart: the typed digits no
  // longer name a direction, so such an angle is refused as one that is not finite is.
  constexpr double kLargestRadians = 0x1p47;
  // 180 degrees give pi. At 2^47 the step between doubles becomes 2^-5 radians, about 1.8 degrees;
  // just below it is 2^-6, about 0.9.
  const double radians = degrees * std::numbers::pi / 180.0;
  if (!std::isfinite(radians) || std::fabs(radians) > kLargestRadians) return std::nullopt;
  return radians;
}

bool isFinitePoint(const AcGePoint3d& point) {
  return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z);
}

std::wstring formatNumber(double value) {
  char buffer[64];
  // Without a format or precision to_chars writes the shortest text that reads back as the same
  // double, so 0.1 stays "0.1" and parseNumber restores the value exactly.
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (error != std::errc()) return L"?";
  return std::wstring(buffer, end);
}

std::wstring describeItem(const InputItem& item) {
  // An item that carries its source text is described by that text as it stands; the forms below
  // are built for items without one.
  if (!item.source.empty()) return item.source;
  const auto point = [](const AcGePoint3d& p, bool withZ) {
    std::wstring text = formatNumber(p.x) + L"," + formatNumber(p.y);
    if (withZ) text += L"," + formatNumber(p.z);
    return text;
  };
  switch (item.kind) {
    case InputItem::Kind::kPoint:
      // A relative point 1,2 without z reads "@1,2", and "~@1,2" when it is a motion.
      return std::wstring(item.motion ? L"~" : L"") + (item.relative ? L"@" : L"") + point(item.point, item.hasZ);
    case InputItem::Kind::kText:
      return item.text;
    case InputItem::Kind::kPick: {
      // The id's handle is preferred, and the item's own handle serves when the id is null. Marker
      // 3 and point 1,2,0 append ":3" and "@1,2,0".
      std::wstring text = L"#" + (item.entity.isNull() ? item.handle : item.entity.handle()).text();
      if (item.hasMarker) text += L":" + std::to_wstring(item.marker);
      if (item.hasPoint) text += L"@" + point(item.point, true);
      return text;
    }
    case InputItem::Kind::kEnter:
      return L"";
    case InputItem::Kind::kEscape:
      return L"^C";
    case InputItem::Kind::kUi:
      return std::wstring(kUiPrefix) + item.text;
  }
  return L"";
}

}  // namespace cadhost::ed::input::detail
