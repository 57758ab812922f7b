// Classification and parts of two-part bar shape names.
#include "concrete/bar/shapes/ShapeNames.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>
#include <string_view>

#include "concrete/bar/definition/MoRcBarDefinition.h"

namespace {

bool equalsNoCase(std::wstring_view text, std::wstring_view other) {
  if (text.size() != other.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (std::towupper(static_cast<wint_t>(text[i])) != std::towupper(static_cast<wint_t>(other[i]))) return false;
  }
  return true;
}

// One decimal integer as "%d" reads it (leading white space and a sign allowed); null when
// there is none or it does not fit an int. `value` gets the number.
const wchar_t* readInt(const wchar_t* text, int& value) {
  wchar_t* end = nullptr;
  errno = 0;
  const long number = std::wcstol(text, &end, 10);
  if (end == text || errno == ERANGE || number < INT_MIN || number > INT_MAX) return nullptr;
  value = static_cast<int>(number);
  return end;
}

// The size part read as "a,b" with both values above 0 (text after b is ignored).
bool readSizes(const wchar_t* text, int& first, int& second) {
  const wchar_t* rest = readInt(text, first);
  if (rest == nullptr || *rest != L',') return false;
  return readInt(rest + 1, second) != nullptr && first > 0 && second > 0;
}

bool readSizes(const wchar_t* text) {
  int first = 0;
  int second = 0;
  return readSizes(text, first, second);
}

// The name of the definition; null for none or an empty one.
const wchar_t* nameOf(const MoRcBarDefinition* definition) {
  if (definition == nullptr) return nullptr;
  const wchar_t* name = definition->name();
  return name != nullptr && *name != L'\0' ? name : nullptr;
}

}  // namespace

int ClassifyShapeNameText(const wchar_t* name) {
  if (name == nullptr) return 0;
  const std::wstring_view whole(name);
  const std::size_t separator = whole.find(L';');
  const std::wstring_view shape = whole.substr(0, separator);
  if (shape.empty()) return 0;
  if (equalsNoCase(shape, L"TT2")) {
    return separator != std::wstring_view::npos && readSizes(name + separator + 1) ? 3 : 0;
  }
  if (equalsNoCase(shape, L"TT3") || equalsNoCase(shape, L"TT4")) return 2;
  return 1;
}

int ClassifyBarShapeName(const MoRcBarDefinition* definition) {
  return definition != nullptr ? ClassifyShapeNameText(definition->name()) : 0;
}

std::optional<std::wstring> NameFirstPartCopy(const MoRcBarDefinition* definition) {
  const wchar_t* name = nameOf(definition);
  if (name == nullptr) return std::nullopt;
  const std::wstring_view whole(name);
  return std::wstring(whole.substr(0, whole.find(L';')));
}

bool NameSecondPartCopy(const MoRcBarDefinition* definition, std::wstring& secondPart) {
  const wchar_t* name = nameOf(definition);
  if (name == nullptr) return false;
  const std::wstring_view whole(name);
  const std::size_t separator = whole.find(L';');
  if (separator == std::wstring_view::npos || separator + 1 == whole.size()) return false;
  secondPart = std::wstring(whole.substr(separator + 1));
  return true;
}

bool ParseNameSizes(const MoRcBarDefinition* definition, int& first, int& second) {
  std::wstring sizes;
  if (!NameSecondPartCopy(definition, sizes)) return false;
  int a = 0;
  int b = 0;
  if (!readSizes(sizes.c_str(), a, b)) return false;
  first = a;
  second = b;
  return true;
}

int GetNamedShapeNumber(const MoRcBarDefinition* definition, Adesk::Int32* shapeNumber) {
  constexpr int kNoShapePart = 16;
  const std::optional<std::wstring> shape = NameFirstPartCopy(definition);
  if (!shape || shape->empty()) return kNoShapePart;
  if (shapeNumber != nullptr) *shapeNumber = definition->shapeNumber();
  return 0;
}

bool ShapeSizeText(const MoRcBarDefinition* definition, std::wstring& text) {
  if (definition == nullptr) return false;
  std::wstring sizes;
  if (NameSecondPartCopy(definition, sizes)) {
    int first = 0;
    int second = 0;
    if (!ParseNameSizes(definition, first, second)) return false;
    text = sizes;
    return true;
  }
  text = definition->itemKey();
  // The two-value form of these shapes has no second value here: it stays empty.
  const Adesk::Int32 shape = definition->shapeNumber();
  if (shape == 26 || shape == 27) text += L",";
  return true;
}
