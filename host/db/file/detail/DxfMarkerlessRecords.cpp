// The subclass markers of marker-less records, as data.
#include "db/file/detail/DxfMarkerlessRecords.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace cadhost::db::file::detail {

namespace {

// How a part chooses its groups.
enum class Takes { kRest, kListed, kNone };

// One subclass part: its marker and the codes it takes.
struct MarkerPart {
  // Takes the rest unless told otherwise, so a kind with a single part needs only its marker.
  MarkerPart(std::string_view marker, Takes takes = Takes::kRest, std::vector<int> codes = {})
      : marker(marker), takes(takes), codes(std::move(codes)) {}
  // Views a string literal, so a marker copied into a body stays valid after the part is gone.
  std::string_view marker;
  Takes takes;
  // Consulted only for kListed; the other two ways of choosing ignore it.
  std::vector<int> codes;
};

struct MarkerlessKind {
  std::string_view dxfName;
  std::vector<MarkerPart> parts;
};

// Entities the host reads (a POLYLINE's kind follows from its flags, below).
const std::vector<MarkerlessKind>& entityKinds() {
  // Built once and kept for the whole run, so the pointers findKind returns into it stay valid.
  static const std::vector<MarkerlessKind> kinds = {
      {"LINE", {{"AcDbLine"}}},
      {"POINT", {{"AcDbPoint"}}},
      {"CIRCLE", {{"AcDbCircle"}}},
      {"ARC", {{"AcDbCircle"}, {"AcDbArc", Takes::kListed, {50, 51}}}},
      {"SOLID", {{"AcDbTrace"}}},
      {"TEXT", {{"AcDbText"}, {"AcDbText", Takes::kListed, {73}}}},
  };
  return kinds;
}

// Symbol tables and their records: the common record part holds nothing of its own.
const std::vector<MarkerlessKind>& tableKinds() {
  auto record = [](std::string_view dxfName, std::string_view marker) {
    return MarkerlessKind{dxfName, {{"AcDbSymbolTableRecord", Takes::kNone, {}}, {marker}}};
  };
  static const std::vector<MarkerlessKind> kinds = {
      record("LAYER", "AcDbLayerTableRecord"),
      record("LTYPE", "AcDbLinetypeTableRecord"),
      record("STYLE", "AcDbTextStyleTableRecord"),
      record("VPORT", "AcDbViewportTableRecord"),
      record("APPID", "AcDbRegAppTableRecord"),
      record("VIEW", "AcDbViewTableRecord"),
      record("UCS", "AcDbUCSTableRecord"),
      record("DIMSTYLE", "AcDbDimStyleTableRecord"),
      record("BLOCK_RECORD", "AcDbBlockTableRecord"),
      {"TABLE", {{"AcDbSymbolTable"}}},
  };
  return kinds;
}

constexpr int kEntityCommonCodes[] = {6, 8, 48, 60, 62, 67, 284, 347, 348, 370, 390, 420, 430, 440};

// The POLYLINE's kind from its flags (70): bit 8 a 3D polyline.
std::string_view polylineMarker(const std::vector<DxfGroup>& body) {
  // Only the first group 70 decides; a body without one counts as a 2D polyline.
  for (const DxfGroup& g : body) {
    if (g.code != 70) continue;
    unsigned flags = 0;
    for (char c : g.value) {
      // Anything but a digit is skipped, so padding does no harm, and the mask keeps a long value
      // from overflowing while leaving the low bits exact. A value of "  9" gives 9, and 9 & 8 is
      // set: a 3D polyline.
      if (c >= '0' && c <= '9') flags = (flags * 10 + static_cast<unsigned>(c - '0')) & 0xFFFF;
    }
    return (flags & 8) != 0 ? "AcDb3dPolyline" : "AcDb2dPolyline";
  }
  return "AcDb2dPolyline";
}

const MarkerlessKind* findKind(const std::vector<MarkerlessKind>& kinds, std::string_view dxfName) {
  const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const MarkerlessKind& k) { return k.dxfName == dxfName; });
  return it != kinds.end() ? &*it : nullptr;
}

}  // namespace

bool isEntityCommonGroup(int code) {
  return std::find(std::begin(kEntityCommonCodes), std::end(kEntityCommonCodes), code) != std::end(kEntityCommonCodes);
}

// An empty body also counts as marker-less.
bool isMarkerless(const std::vector<DxfGroup>& body) {
  return std::none_of(body.begin(), body.end(), [](const DxfGroup& g) { return g.code == 100; });
}

// Expects a body that passed isMarkerless: a 100 group already present would be moved about like
// ordinary data.
void addSubclassMarkers(std::string_view dxfName, bool entity, std::vector<DxfGroup>& body) {
  // Declared at function scope because `kind` may point to it until the end.
  const MarkerlessKind polyline{"POLYLINE", {{polylineMarker(body)}}};
  const MarkerlessKind* kind = nullptr;
  if (entity) {
    kind = dxfName == "POLYLINE" ? &polyline : findKind(entityKinds(), dxfName);
  } else {
    kind = findKind(tableKinds(), dxfName);
  }
  if (kind == nullptr) return;
  // The added markers borrow the first group's line, so a message about one still points into the
  // record.
  const std::size_t line = body.empty() ? 0 : body.front().line;
  std::vector<DxfGroup> upgraded;
  // Room for AcDbEntity and the parts' markers, of which no kind has more than two.
  upgraded.reserve(body.size() + 4);
  std::vector<bool> placed(body.size(), false);
  // Copies unplaced groups in file order, so the x, y and z groups of a point stay together.
  auto take = [&](auto chosen) {
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (placed[i] || !chosen(body[i].code)) continue;
      upgraded.push_back(body[i]);
      placed[i] = true;
    }
  };
  if (entity) {
    upgraded.push_back({100, "AcDbEntity", line});
    take(isEntityCommonGroup);
  }
  // Listed parts choose first; the part of the rest takes what is left.
  std::vector<std::vector<DxfGroup>> parts(kind->parts.size());
  // An ARC with 8, 10, 20, 30, 40, 50, 51 puts 8 under AcDbEntity, 10 to 40 under AcDbCircle and
  // 50, 51 under AcDbArc. Without this earlier pass AcDbCircle, written first, would take the
  // angles too.
  for (std::size_t p = 0; p < kind->parts.size(); ++p) {
    const MarkerPart& part = kind->parts[p];
    if (part.takes != Takes::kListed) continue;
    for (std::size_t i = 0; i < body.size(); ++i) {
      if (placed[i] || std::find(part.codes.begin(), part.codes.end(), body[i].code) == part.codes.end()) continue;
      parts[p].push_back(body[i]);
      placed[i] = true;
    }
  }
  for (std::size_t p = 0; p < kind->parts.size(); ++p) {
    const MarkerPart& part = kind->parts[p];
    // Written even when the part got no groups, so a TEXT without 73 still ends with its second
    // AcDbText.
    upgraded.push_back({100, part.marker, line});
    if (part.takes == Takes::kRest) {
      take([](int) { return true; });
    } else {
      upgraded.insert(upgraded.end(), parts[p].begin(), parts[p].end());
    }
  }
  body = std::move(upgraded);
}

}  // namespace cadhost::db::file::detail
