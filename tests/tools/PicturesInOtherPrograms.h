// What another program shows of a DXF drawing of the system without its applications: ezdxf
// decodes each entity's proxy graphics into entities of its own. Every entity of the system's
// classes that shows on the host's screen must give at least one, and their box must agree
// with the entity's box on the screen within 1 % of the sheet (the whole picture's larger side).
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "DrawingSession.h"
#include "db/AcDbDatabase.h"
#include "display/DisplayList.h"
#include "gi/AcGiTextStyle.h"
#include "rx/AcRxClass.h"
#include "rx/detail/PlatformClasses.h"
#include "support/ExternalPrograms.h"

namespace tool_tests {

// Per entity of model space: "<handle> none" (no proxy graphics), "<handle> error <text>",
// "<handle> parts <count> <min x> <min y> <max x> <max y>" (the box of what they decode to;
// "empty" when nothing). The program has none of the host's fonts: a text is measured as the
// host's screen measures one in its fonts (each character the advance times its height and
// width factor, %% codes resolved, from the descent below its baseline to the ascent above),
// from what the graphics give of it (position, height, width factor, rotation, string).
inline std::string PicturesScript() {
  std::ostringstream script;
  script.precision(17);
  script << "ADVANCE, ASCENT, DESCENT = " << AcGiTextStyle::kAdvance << ", " << AcGiTextStyle::kAscent << ", "
         << AcGiTextStyle::kDescent << "\n";
  script << R"(
import math, re, sys, ezdxf
from ezdxf import bbox
from ezdxf.math import Vec3
from ezdxf.proxygraphic import ProxyGraphic
doc = ezdxf.readfile(sys.argv[1])

def text_points(text):
    string = re.sub(r'%%[uo]', '', re.sub(r'%%[cdp%]', '#', text.dxf.text, flags=re.I), flags=re.I)
    height = text.dxf.height
    width = len(string) * ADVANCE * height * text.dxf.get('width', 1.0)
    angle = math.radians(text.dxf.get('rotation', 0.0))
    c, s = math.cos(angle), math.sin(angle)
    ocs = text.ocs()
    origin = Vec3(text.dxf.insert)
    for x, y in ((0, -DESCENT * height), (width, -DESCENT * height), (width, ASCENT * height), (0, ASCENT * height)):
        yield ocs.to_wcs(origin + Vec3(x * c - y * s, x * s + y * c, 0))

for e in doc.modelspace():
    data = getattr(e, 'proxy_graphic', None)
    if not data:
        print('picture', e.dxf.handle, 'none')
        continue
    try:
        parts = list(ProxyGraphic(data, doc).virtual_entities())
        box = bbox.extents(p for p in parts if p.dxftype() != 'TEXT')
        for text in (p for p in parts if p.dxftype() == 'TEXT'):
            box.extend(text_points(text))
    except Exception as error:
        print('picture', e.dxf.handle, 'error', str(error).replace('\n', ' '))
        continue
    if not parts or not box.has_data:
        print('picture', e.dxf.handle, 'empty', len(parts))
        continue
    print('picture', e.dxf.handle, 'parts', len(parts), repr(box.extmin.x), repr(box.extmin.y), repr(box.extmax.x),
          repr(box.extmax.y))
)";
  return script.str();
}

struct PicturesCheck {
  bool ran = false;      // false: no Python with ezdxf
  int compared = 0;      // the system's entities compared
  std::string failures;  // one line per entity that does not agree
};

// Opens the drawing with the applications loaded (the host's screen) and has ezdxf decode it.
inline PicturesCheck CheckPicturesInOtherPrograms(const std::filesystem::path& drawing,
                                                  const std::filesystem::path& folder) {
  PicturesCheck check;
  // The host's screen: each entity's box, and the sheet's.
  struct Box {
    double minX, minY, maxX, maxY;
  };
  std::map<std::string, Box> screen;
  double sheet = 0.0;
  {
    cadhost::tool::DrawingSession session;
    std::string error;
    if (!session.open(drawing.string(), error)) {
      check.failures = "the drawing does not open: " + error;
      return check;
    }
    const cadhost::gi::DisplayList shown = cadhost::gi::regenerate(session.database());
    AcGePoint3d low, high;
    if (shown.extents(low, high)) sheet = std::max(high.x - low.x, high.y - low.y);
    std::map<std::wstring, std::pair<AcDbObjectId, cadhost::gi::DisplayList>> byEntity;  // by handle
    for (const cadhost::gi::DisplayItem& item : shown.items) {
      auto& entry = byEntity[item.entity.handle().text()];
      entry.first = item.entity;
      entry.second.items.push_back(item);
    }
    for (const auto& [handle, entry] : byEntity) {
      const auto& [id, items] = entry;
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
      const bool own = !cadhost::rx::isPlatformClass(object->isA());
      object->close();
      if (!own || !items.extents(low, high)) continue;
      screen[std::string(handle.begin(), handle.end())] = Box{low.x, low.y, high.x, high.y};
    }
  }
  const std::optional<std::string> printed = runEzdxfScript(folder, PicturesScript().c_str(), drawing);
  if (!printed) return check;
  check.ran = true;
  std::map<std::string, std::string> decoded;  // handle: the rest of its line
  std::istringstream lines(*printed);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("picture ", 0) != 0) continue;
    const std::size_t handleEnd = line.find(' ', 8);
    decoded[line.substr(8, handleEnd - 8)] = handleEnd == std::string::npos ? "" : line.substr(handleEnd + 1);
  }
  const double tolerance = 0.01 * sheet;
  for (const auto& [handle, box] : screen) {
    ++check.compared;
    const auto found = decoded.find(handle);
    const std::string result = found == decoded.end() ? "not listed" : found->second;
    int parts = 0;
    Box other{};
    if (std::sscanf(result.c_str(), "parts %d %lf %lf %lf %lf", &parts, &other.minX, &other.minY, &other.maxX,
                    &other.maxY) != 5) {
      check.failures += handle + ": " + result + "\n";
      continue;
    }
    const double off = std::max({std::abs(other.minX - box.minX), std::abs(other.minY - box.minY),
                                 std::abs(other.maxX - box.maxX), std::abs(other.maxY - box.maxY)});
    if (off > tolerance) {
      std::ostringstream text;
      text << handle << ": decoded box (" << other.minX << ", " << other.minY << ")-(" << other.maxX << ", "
           << other.maxY << "), on the screen (" << box.minX << ", " << box.minY << ")-(" << box.maxX << ", "
           << box.maxY << "): " << off << " apart, more than " << tolerance << "\n";
      check.failures += text.str();
    }
  }
  if (check.compared == 0) check.failures += "no entity of the system shows on the screen\n";
  return check;
}

}  // namespace tool_tests
