// The wall job in one process, as scripts/run-main.sh runs it: the bundled wall drawing opened
// with the applications loaded, examples/wall.scr run on it (every command succeeding), the
// drawing saved as DXF and in the binary form and rendered as SVG. Its picture is the bundled
// examples/wall.svg; every bar cut of both views is described or dimensioned and its position
// number reaches the picture; every leader ends on the cut it describes; every row that shows
// more than one bar in its view has its dimension; each section shows the concrete its plane
// crosses (the door opening in section 1-1, the footing in section 2-2) and is marked on the
// elevation by its own section mark; no text overlaps another text or a bar cut, and no drawn
// line crosses a text; no two leaders cross, no leader crosses a bar on its way to its own, and
// no dimension's line runs through or touches a bubble or runs through a label; ezdxf audits the
// saved drawing clean, and each saved form opened and saved again stays the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "PicturesInOtherPrograms.h"
#include "ScriptRunner.h"
#include "common/database/OpenedObject.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/cutview/MoRcCutViewMark.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbExtents.h"
#include "description/entities/MoShDescription.h"
#include "description/parts/MoShRefLine.h"
#include "description/parts/MoShRefLineNode.h"
#include "display/DisplayList.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "interfaces/SettingsModule.h"
#include "support/ExternalPrograms.h"
#include "support/LoadedModule.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace wall_job {
namespace {

using tool_tests::IdOf;
using tool_tests::kExamples;
using tool_tests::TextOf;

// The handle of the object, as text.
std::string HandleOf(const AcDbObjectId& id) {
  const std::wstring text = id.handle().text();
  return std::string(text.begin(), text.end());
}

// The views the script makes: the horizontal and the vertical section ("1" and "2").
constexpr const wchar_t* kViews[] = {L"4D", L"63"};

// Prints each text of the picture that overlaps another text or a bar cut (a filled circle or a
// wide line), and each text whose box a drawn line crosses or enters (a segment of any polyline
// or polygon but the view frames' on CUTVIEWLIMITS, which are not plotted): the boxes from the
// texts' height and length, shrunk by a tenth of the height on every side, identical texts at
// one place counted once, as ../shared/tools/text_overlaps.py and ../shared/tools/struck_texts.py
// count them. A sheet a detailer can issue prints nothing.
constexpr const char* kOverlapScript = R"(
import math, re, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def rect(x, y, w, h, a):
    ux, uy = math.cos(a), math.sin(a); vx, vy = math.sin(a), -math.cos(a)
    s = 0.1 * h
    return [(x + ux * p + vx * q, y + uy * p + vy * q) for p, q in ((s, s), (w - s, s), (w - s, h - s), (s, h - s))]
def separated(p, q):
    for poly in (p, q):
        for i in range(len(poly)):
            x1, y1 = poly[i]; x2, y2 = poly[(i + 1) % len(poly)]
            nx, ny = y2 - y1, x1 - x2
            if nx == 0 and ny == 0: continue
            a = [nx * x + ny * y for x, y in p]; b = [nx * x + ny * y for x, y in q]
            if max(a) < min(b) or max(b) < min(a): return True
    return False
def side(p, q, r):
    return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
def crosses(a, b, c, d):
    return (side(a, b, c) > 0) != (side(a, b, d) > 0) and (side(c, d, a) > 0) != (side(c, d, b) > 0)
def inside(pt, box):
    return len({side(box[i], box[(i + 1) % 4], pt) > 0 for i in range(4)}) == 1
texts, seen, shapes, segments = [], set(), [], []
for el in root.iter():
    tag = el.tag.split('}')[-1]
    if tag == 'text':
        x, y, h = float(el.get('x')), float(el.get('y')), float(el.get('font-size'))
        w = float(el.get('textLength') or 0) or 0.6 * h * len(el.text or '')
        k = re.search(r'scale\(\s*([-0-9.eE+]+)', el.get('transform', ''))
        w *= float(k.group(1)) if k else 1.0
        m = re.search(r'rotate\(\s*([-0-9.eE+]+)', el.get('transform', ''))
        a = math.radians(float(m.group(1))) if m else 0.0
        key = (el.text, round(x, 3), round(y, 3), round(a, 4))
        if key in seen or h <= 0 or w <= 0: continue
        seen.add(key)
        texts.append((el.text, rect(x, y, w, h, a)))
    elif tag == 'circle' and el.get('fill') not in (None, 'none'):
        cx, cy, r = float(el.get('cx')), float(el.get('cy')), float(el.get('r'))
        shapes.append(('bar cut', [(cx - r, cy - r), (cx + r, cy - r), (cx + r, cy + r), (cx - r, cy + r)]))
    elif tag in ('polyline', 'polygon'):
        pts = [tuple(map(float, p.split(','))) for p in el.get('points', '').split()]
        if tag == 'polygon' and pts: pts.append(pts[0])
        layer = el.get('data-layer')
        if layer != 'CUTVIEWLIMITS':
            segments += [(p, q, layer) for p, q in zip(pts, pts[1:]) if p != q]
        if float(el.get('stroke-width', 1)) <= 1: continue
        half = float(el.get('stroke-width', 1)) / 2
        for (x1, y1), (x2, y2) in zip(pts, pts[1:]):
            dx, dy = x2 - x1, y2 - y1; n = math.hypot(dx, dy)
            if n == 0: continue
            ox, oy = -dy / n * half, dx / n * half
            shapes.append(('bar cut', [(x1 + ox, y1 + oy), (x2 + ox, y2 + oy), (x2 - ox, y2 - oy), (x1 - ox, y1 - oy)]))
found = set()
for i in range(len(texts)):
    for j in range(i + 1, len(texts)):
        if not separated(texts[i][1], texts[j][1]): found.add('text %s / text %s' % tuple(sorted((texts[i][0], texts[j][0]))))
for t, box in texts:
    for kind, shape in shapes:
        if not separated(box, shape): found.add('text %s / %s' % (t, kind))
    for a, b, layer in segments:
        if inside(a, box) or inside(b, box) or any(crosses(a, b, box[i], box[(i + 1) % 4]) for i in range(4)):
            found.add('text %s / a line on %s' % (t, layer))
for line in sorted(found): print(line)
)";

// Prints each place of the picture a detailer would mark on its labels (the leaders, bubbles and
// label texts on the leader layer, the bar-row dimensions on theirs): two leaders that cross; a
// leader that crosses a bar (a wide line) or runs through a bar's dot farther than a bar's width
// from its end, where it reaches its bar; a dimension line, extension line or mark that runs
// through or touches a bubble (within a tenth of its radius) or runs through a label text. A
// sheet a detailer can sign prints nothing.
constexpr const char* kLabelScript = R"(
import math, re, sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
leader_layer, dimension_layer = 'RC_ODKAZ', 'RC_KOTA_RADY'
def rect(x, y, w, h, a):
    ux, uy = math.cos(a), math.sin(a); vx, vy = math.sin(a), -math.cos(a)
    s = 0.1 * h
    return [(x + ux * p + vx * q, y + uy * p + vy * q) for p, q in ((s, s), (w - s, s), (w - s, h - s), (s, h - s))]
def side(p, q, r):
    return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
def crosses(a, b, c, d):
    return (side(a, b, c) > 0) != (side(a, b, d) > 0) and (side(c, d, a) > 0) != (side(c, d, b) > 0)
def strictly_cross(a, b, c, d):
    s = [side(a, b, c), side(a, b, d), side(c, d, a), side(c, d, b)]
    return s[0] * s[1] < 0 and s[2] * s[3] < 0
def inside(pt, box):
    return len({side(box[i], box[(i + 1) % 4], pt) > 0 for i in range(4)}) == 1
def near(c, r, p, q):
    dx, dy = q[0] - p[0], q[1] - p[1]; n = dx * dx + dy * dy
    t = 0 if n == 0 else max(0, min(1, ((c[0] - p[0]) * dx + (c[1] - p[1]) * dy) / n))
    return math.hypot(p[0] + t * dx - c[0], p[1] + t * dy - c[1]) < r
leaders, bubbles, labels, dimension, bars, dots = [], [], [], [], [], []
for el in root.iter():
    tag = el.tag.split('}')[-1]; layer = el.get('data-layer')
    if tag == 'text' and layer == leader_layer:
        x, y, h = float(el.get('x')), float(el.get('y')), float(el.get('font-size'))
        w = float(el.get('textLength') or 0) or 0.6 * h * len(el.text or '')
        k = re.search(r'scale\(\s*([-0-9.eE+]+)', el.get('transform', ''))
        w *= float(k.group(1)) if k else 1.0
        m = re.search(r'rotate\(\s*([-0-9.eE+]+)', el.get('transform', ''))
        labels.append((el.text, rect(x, y, w, h, math.radians(float(m.group(1))) if m else 0.0)))
    elif tag == 'circle' and layer == leader_layer:
        bubbles.append(((float(el.get('cx')), float(el.get('cy'))), float(el.get('r'))))
    elif tag == 'circle' and el.get('fill') not in (None, 'none'):
        dots.append(((float(el.get('cx')), float(el.get('cy'))), float(el.get('r'))))
    elif tag == 'polyline' and float(el.get('stroke-width', 1)) > 1:
        pts = [tuple(map(float, p.split(','))) for p in el.get('points', '').split()]
        bars.extend((p, q) for p, q in zip(pts, pts[1:]) if p != q)
    elif tag in ('polyline', 'polygon') and layer in (leader_layer, dimension_layer):
        pts = [tuple(map(float, p.split(','))) for p in el.get('points', '').split()]
        if tag == 'polygon' and pts: pts.append(pts[0])
        segs = [(p, q) for p, q in zip(pts, pts[1:]) if p != q]
        (leaders if layer == leader_layer else dimension).extend(segs)
found = set()
for i in range(len(leaders)):
    for j in range(i + 1, len(leaders)):
        if strictly_cross(*leaders[i], *leaders[j]):
            found.add('leaders cross at (%.0f, %.0f) and (%.0f, %.0f)' % (leaders[i][1] + leaders[j][1]))
# A leader ends on its bar (its second point); it crosses no bar, and runs through no bar's dot,
# farther than a bar's width from there.
gap = 20.0
for a, b in leaders:
    n = math.hypot(b[0] - a[0], b[1] - a[1])
    if n <= gap: continue
    short = (b[0] - (b[0] - a[0]) * gap / n, b[1] - (b[1] - a[1]) * gap / n)
    if any(strictly_cross(a, short, c, d) for c, d in bars) or any(near(c, r, a, short) for c, r in dots):
        found.add('a leader to (%.0f, %.0f) crosses a bar' % b)
for a, b in dimension:
    for c, r in bubbles:
        if near(c, 1.1 * r, a, b): found.add('a dimension line through or touching the bubble at (%.0f, %.0f)' % c)
    for t, box in labels:
        if inside(a, box) or inside(b, box) or any(crosses(a, b, box[i], box[(i + 1) % 4]) for i in range(4)):
            found.add('a dimension line through the label %s' % t)
for line in sorted(found): print(line)
)";

const std::string kAuditScript = tool_tests::EzdxfAuditScript();

// The settings module back at its start, as in a fresh process: the job gives it the drawing's
// scale, which the tests run after it in this process must not meet.
void ResetSettingsModule() {
  const testing_support::LoadedModule settings(settings_module::kFileName);
  ASSERT_TRUE(settings);
  settings.procedure<void()>("StandInReset")();
}

// The job run once for the suite: its drawing in both forms and its picture in a folder of its
// own.
class WallJob : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    cadhost::ed::resetScriptsAndRecords();
    ResetSettingsModule();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    // The description commands the script runs, as --load MoRcDescCommands.arx gives them.
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    folder_ = rebar_test::processTempFolder("wall_job");
    std::filesystem::create_directories(folder_);
    cadhost::tool::DrawingSession session;
    std::string failure;
    ASSERT_TRUE(session.open((kExamples / "wall.dxf").string(), failure)) << failure;
    const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "wall.scr").string());
    ASSERT_TRUE(run.read) << run.error;
    EXPECT_EQ(run.summary.failed, 0);
    EXPECT_EQ(run.summary.unknown, 0);
    ASSERT_TRUE(session.save((folder_ / "wall.dxf").string(), failure)) << failure;
    ASSERT_TRUE(session.save((folder_ / "wall.dwg").string(), failure)) << failure;
    ASSERT_TRUE(session.renderSvg((folder_ / "wall.svg").string(), failure)) << failure;
    cadhost::ed::resetScriptsAndRecords();
    // What the tests open of the job's output, they open as a fresh process would: the drawing
    // itself must bring its scale along.
    ResetSettingsModule();
  }
  static void TearDownTestSuite() {
    ResetSettingsModule();
    std::filesystem::remove_all(folder_);
  }

  static std::filesystem::path folder_;
};
std::filesystem::path WallJob::folder_;

TEST_F(WallJob, ItsPictureIsTheBundledOne) {
  ASSERT_TRUE(std::filesystem::exists(folder_ / "wall.svg"));
  EXPECT_TRUE(TextOf(folder_ / "wall.svg") == TextOf(kExamples / "wall.svg"))
      << "examples/wall.svg is not what the wall job draws";
}

// Every bar cut of both views is described or dimensioned, the position number of its bar
// shows in the picture, every leader of a description ends on the cut it describes (within its
// extents), and every row cut that shows more than one bar has a dimension.
TEST_F(WallJob, EveryCutIsDescribedEveryLeaderEndsOnItsCutAndEveryRowIsDimensioned) {
  const std::string svg = TextOf(folder_ / "wall.svg");
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((folder_ / "wall.dxf").string(), error)) << error;
  AcDbDatabase& database = *session.database();
  int cuts = 0;
  int leaders = 0;
  for (const wchar_t* handle : kViews) {
    AcDbObjectIdArray ids;
    {
      OpenedObject<MoRcCutView> view(IdOf(database, handle), AcDb::kForRead);
      ASSERT_TRUE(view) << view.status();
      view->barCutIds(ids);
    }
    for (const AcDbObjectId& id : ids) {
      OpenedObject<MoRcBarCut> cut(id, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      ++cuts;
      SCOPED_TRACE(HandleOf(id));
      const AcDbObjectIdArray described = cut->descriptionIds() != nullptr ? *cut->descriptionIds() : AcDbObjectIdArray();
      const AcDbObjectIdArray dimensioned = cut->dimensionIds() != nullptr ? *cut->dimensionIds() : AcDbObjectIdArray();
      EXPECT_FALSE(described.isEmpty() && dimensioned.isEmpty()) << "a cut without description or dimension";
      int number = 0;
      {
        OpenedObject<MoRcBarDefinition> definition(cut->barDefinitionId(), AcDb::kForRead);
        ASSERT_TRUE(definition) << definition.status();
        definition->getItemNumber(number);
      }
      EXPECT_NE(svg.find(">" + std::to_string(number) + "</text>"), std::string::npos) << "position " << number;
      if (const auto* row = MoRcBarRowCut::cast(cut.get())) {
        AcArray<AcGeMatrix3d*> systems;
        row->positionSystems(systems);
        int shown = 0;
        for (const AcGeMatrix3d* system : systems) shown += system != nullptr ? 1 : 0;
        if (shown > 1) {
          EXPECT_FALSE(dimensioned.isEmpty()) << "a row of " << shown << " bars without its dimension";
        }
      }
      AcDbExtents extents;
      ASSERT_EQ(cut->getGeomExtents(extents), Acad::eOk);
      constexpr double kTolerance = 1.0;
      for (const AcDbObjectId& descriptionId : described) {
        OpenedObject<MoShDescription> description(descriptionId, AcDb::kForRead);
        if (!description) continue;
        for (int i = 0; i < description->nodeCount(); ++i) {
          const MoShRefLineNode* node = description->nodeAt(i);
          for (int j = 0; node != nullptr && j < node->leaderCount(); ++j) {
            const MoShRefLine* leader = description->leaderAt(i, j);
            if (leader == nullptr || leader->objectId() != id || leader->pointCount() == 0) continue;
            ++leaders;
            const AcGePoint3d end = leader->pointAt(0);
            EXPECT_TRUE(end.x >= extents.minPoint().x - kTolerance && end.x <= extents.maxPoint().x + kTolerance &&
                        end.y >= extents.minPoint().y - kTolerance && end.y <= extents.maxPoint().y + kTolerance)
                << "a leader of " << HandleOf(descriptionId) << " ends at (" << end.x << ", " << end.y << "), off its cut";
          }
        }
      }
    }
  }
  // Sixteen cuts in the horizontal section, seven in the vertical one; the leaders counted are
  // those of the descriptions the cuts list.
  EXPECT_EQ(cuts, 23);
  EXPECT_GT(leaders, 0);
}

TEST_F(WallJob, ItsTextsOverlapNothingAndNoLineCrossesThem) {
  const std::optional<std::string> printed = runEzdxfScript(folder_, kOverlapScript, folder_ / "wall.svg");
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the check was left out";
  EXPECT_EQ(*printed, "");
}

TEST_F(WallJob, ItsLeadersCrossNoLeaderNorBarAndNoDimensionLineRunsThroughALabel) {
  const std::optional<std::string> printed = runEzdxfScript(folder_, kLabelScript, folder_ / "wall.svg");
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the check was left out";
  EXPECT_EQ(*printed, "");
}

// Opened in another program without the applications, the sheet shows every entity of the
// system: ezdxf decodes each one's proxy graphics, which cover what the host's screen shows of it.
TEST_F(WallJob, ItsEntitiesShowInAnotherProgram) {
  const tool_tests::PicturesCheck check = tool_tests::CheckPicturesInOtherPrograms(folder_ / "wall.dxf", folder_);
  if (!check.ran) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(check.failures, "");
  EXPECT_GT(check.compared, 50) << "the bars, rows, cuts, descriptions and dimensions of both sections";
}

TEST_F(WallJob, ItsDrawingAuditsClean) {
  const std::optional<std::string> printed = runEzdxfScript(folder_, kAuditScript.c_str(), folder_ / "wall.dxf");
  if (!printed) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf): the external check was left out";
  EXPECT_EQ(*printed, "errors 0\n");
}

// Each saved form, opened and saved again at once, is the same file byte for byte: the
// formwork-cut images the views made (handles 4C and 62), not drawn since they were read, keep
// the proxy graphics the job saved with them.
TEST_F(WallJob, ItsDrawingSavedAgainStaysTheSameInBothForms) {
  for (const char* form : {"wall.dxf", "wall.dwg"}) {
    SCOPED_TRACE(form);
    const std::filesystem::path again = folder_ / (std::string("again-") + form);
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((folder_ / form).string(), error)) << error;
    ASSERT_TRUE(session.save(again.string(), error)) << error;
    EXPECT_TRUE(TextOf(again) == TextOf(folder_ / form)) << "saved again, the drawing differs";
  }
}

// The entities of model space of the class, in their order.
template <class T>
std::vector<AcDbObjectId> OfClass(AcDbDatabase& database) {
  std::vector<AcDbObjectId> found;
  for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
    OpenedObject<T> entity(id, AcDb::kForRead);
    if (entity) found.push_back(id);
  }
  return found;
}

// The view of the name ("1": the horizontal section, "2": the vertical one).
AcDbObjectId ViewNamed(AcDbDatabase& database, const wchar_t* name) {
  for (const AcDbObjectId& id : OfClass<MoRcCutView>(database)) {
    OpenedObject<MoRcCutView> view(id, AcDb::kForRead);
    if (view && view->name() != nullptr && std::wstring(view->name()) == name) return id;
  }
  ADD_FAILURE() << "no view named " << std::string(name, name + std::wcslen(name));
  return AcDbObjectId::kNull;
}

// The points of each <polyline> and <polygon> of the picture, in drawing coordinates (a
// polygon's first point again at its end).
std::vector<std::vector<AcGePoint3d>> SvgLines(const std::string& svg) {
  std::vector<std::vector<AcGePoint3d>> found;
  for (const std::string head : {"<polyline points=\"", "<polygon points=\""}) {
    for (std::size_t at = svg.find(head); at != std::string::npos; at = svg.find(head, at + 1)) {
      const std::size_t start = at + head.size();
      std::string values = svg.substr(start, svg.find('"', start) - start);
      for (char& c : values) {
        if (c == ',') c = ' ';
      }
      std::istringstream in(values);
      std::vector<AcGePoint3d> points;
      double x = 0.0;
      double y = 0.0;
      while (in >> x >> y) points.emplace_back(x, -y, 0.0);
      if (head.starts_with("<polygon") && !points.empty()) points.push_back(points.front());
      found.push_back(points);
    }
  }
  return found;
}

// Whether the picture writes the text at the point (drawing coordinates).
bool SvgShowsTextAt(const std::string& svg, const std::string& text, const AcGePoint3d& at) {
  for (std::size_t found = svg.find("<text x=\""); found != std::string::npos; found = svg.find("<text x=\"", found + 1)) {
    double x = 0.0;
    double y = 0.0;
    if (std::sscanf(svg.c_str() + found, "<text x=\"%lf\" y=\"%lf\"", &x, &y) != 2) continue;
    const std::size_t close = svg.find('>', found);
    const std::size_t end = svg.find("</text>", close);
    if (close == std::string::npos || end == std::string::npos) continue;
    if (svg.substr(close + 1, end - close - 1) == text && std::abs(x - at.x) < 1e-3 && std::abs(-y - at.y) < 1e-3) {
      return true;
    }
  }
  return false;
}

// A piece of a section's outline as the sheet shows it: its box in drawing coordinates.
struct Piece {
  double minX, minY, maxX, maxY;
  double width() const { return maxX - minX; }
  double height() const { return maxY - minY; }
};

// The pieces that the formwork-cut images of the view draw on the screen: their segments joined
// where they meet, each piece by its box, left to right and then bottom up; every segment found
// on the sheet.
std::vector<Piece> OutlinePieces(AcDbDatabase& database, AcDbObjectId view, const std::string& svg) {
  cadhost::gi::DisplayList list;
  {
    cadhost::gi::EntityRegeneration regeneration(&database, list);
    for (const AcDbObjectId& id : OfClass<MoRcFormworkCut2d>(database)) {
      OpenedObject<MoRcFormworkCut2d> image(id, AcDb::kForRead);
      AcDbObjectId shownIn;
      if (!image || image->cutViewId(shownIn) != view) continue;
      image.close();
      regeneration.draw(id);
    }
  }
  struct Segment {
    AcGePoint3d from, to;
    std::size_t piece;
  };
  std::vector<Segment> segments;
  for (const cadhost::gi::DisplayItem& item : list.items) {
    if (item.kind != cadhost::gi::DisplayItem::Kind::kPolyline) continue;
    const std::size_t count = item.closed ? item.points.size() : item.points.size() - 1;
    for (std::size_t i = 0; i < count; ++i) {
      const AcGePoint3d from(item.points[i].x, item.points[i].y, 0.0);
      const AcGePoint3d to(item.points[(i + 1) % item.points.size()].x, item.points[(i + 1) % item.points.size()].y, 0.0);
      if (from.distanceTo(to) > 1e-9) segments.push_back({from, to, segments.size()});
    }
  }
  const std::vector<std::vector<AcGePoint3d>> lines = SvgLines(svg);
  for (const Segment& segment : segments) {
    const bool drawn = std::any_of(lines.begin(), lines.end(), [&](const std::vector<AcGePoint3d>& line) {
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i].distanceTo(segment.from) < 1e-3 && line[i + 1].distanceTo(segment.to) < 1e-3) return true;
      }
      return false;
    });
    EXPECT_TRUE(drawn) << "an outline segment from (" << segment.from.x << ", " << segment.from.y << ") is not on the sheet";
  }
  // Segments that meet belong to one piece.
  const auto meet = [](const Segment& a, const Segment& b) {
    for (const AcGePoint3d& p : {a.from, a.to}) {
      if (p.distanceTo(b.from) < 1e-6 || p.distanceTo(b.to) < 1e-6) return true;
    }
    return false;
  };
  for (bool merged = true; merged;) {
    merged = false;
    for (Segment& a : segments) {
      for (Segment& b : segments) {
        if (a.piece != b.piece && meet(a, b)) {
          const std::size_t from = std::max(a.piece, b.piece);
          const std::size_t to = std::min(a.piece, b.piece);
          for (Segment& c : segments) c.piece = c.piece == from ? to : c.piece;
          merged = true;
        }
      }
    }
  }
  std::map<std::size_t, Piece> byPiece;
  for (const Segment& segment : segments) {
    auto [found, added] = byPiece.try_emplace(segment.piece, Piece{segment.from.x, segment.from.y, segment.from.x, segment.from.y});
    Piece& piece = found->second;
    for (const AcGePoint3d& p : {segment.from, segment.to}) {
      piece = {std::min(piece.minX, p.x), std::min(piece.minY, p.y), std::max(piece.maxX, p.x), std::max(piece.maxY, p.y)};
    }
  }
  std::vector<Piece> pieces;
  for (const auto& [key, piece] : byPiece) pieces.push_back(piece);
  std::sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
    return a.minX != b.minX ? a.minX < b.minX : a.minY < b.minY;
  });
  return pieces;
}

// Each section shows the concrete its plane crosses: the horizontal one the wall left and right
// of the door, 250 thick, 2400 and 2700 long with the door's 900 between them; the vertical one
// the wall, 250 thick and 3000 high, standing on its footing, 800 wide and 400 high, which
// reaches 275 past either face.
TEST_F(WallJob, ItsSectionsShowTheDoorOpeningAndTheFooting) {
  const std::string svg = TextOf(folder_ / "wall.svg");
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((folder_ / "wall.dxf").string(), error)) << error;
  AcDbDatabase& database = *session.database();
  constexpr double kTolerance = 1e-6;
  {
    SCOPED_TRACE("section 1-1, at the door");
    const std::vector<Piece> pieces = OutlinePieces(database, ViewNamed(database, L"1"), svg);
    ASSERT_EQ(pieces.size(), 2u) << "the wall left and right of the door";
    EXPECT_NEAR(pieces[0].width(), 2400.0, kTolerance);
    EXPECT_NEAR(pieces[1].width(), 2700.0, kTolerance);
    for (const Piece& piece : pieces) {
      EXPECT_NEAR(piece.height(), 250.0, kTolerance);
      EXPECT_NEAR(piece.minY, pieces[0].minY, kTolerance);
    }
    EXPECT_NEAR(pieces[1].minX - pieces[0].maxX, 900.0, kTolerance) << "the door's opening between them";
  }
  {
    SCOPED_TRACE("section 2-2, on the footing");
    const std::vector<Piece> pieces = OutlinePieces(database, ViewNamed(database, L"2"), svg);
    ASSERT_EQ(pieces.size(), 2u) << "the wall and the footing";
    const Piece& footing = pieces[0].width() > pieces[1].width() ? pieces[0] : pieces[1];
    const Piece& wall = pieces[0].width() > pieces[1].width() ? pieces[1] : pieces[0];
    EXPECT_NEAR(wall.width(), 250.0, kTolerance);
    EXPECT_NEAR(wall.height(), 3000.0, kTolerance);
    EXPECT_NEAR(footing.width(), 800.0, kTolerance);
    EXPECT_NEAR(footing.height(), 400.0, kTolerance);
    EXPECT_NEAR(footing.maxY, wall.minY, kTolerance) << "the wall stands on the footing";
    EXPECT_NEAR(wall.minX - footing.minX, 275.0, kTolerance);
    EXPECT_NEAR(footing.maxX - wall.maxX, 275.0, kTolerance);
  }
}

// Each section is marked on the elevation by its own section mark: the view's mark, defining
// it, its number at both ends on the sheet, its ends outside the wall on its footing (x -275 to
// 6275, y -400 to 3000) on either side of it, looking the way the view looks.
TEST_F(WallJob, EachSectionIsMarkedOnTheElevation) {
  const std::string svg = TextOf(folder_ / "wall.svg");
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((folder_ / "wall.dxf").string(), error)) << error;
  AcDbDatabase& database = *session.database();
  const auto outside = [](const AcGePoint3d& p) { return p.x < -275.0 || p.x > 6275.0 || p.y < -400.0 || p.y > 3000.0; };
  for (const wchar_t* name : {L"1", L"2"}) {
    SCOPED_TRACE(std::string("section ") + static_cast<char>(name[0]));
    OpenedObject<MoRcCutView> view(ViewNamed(database, name), AcDb::kForRead);
    ASSERT_TRUE(view) << view.status();
    OpenedObject<MoRcCutViewMark> mark(view->markId(), AcDb::kForRead);
    ASSERT_TRUE(mark) << "no section mark: " << mark.status();
    EXPECT_EQ(mark->cutViewId(), view->objectId());
    EXPECT_EQ(mark->text(), std::wstring(name));
    EXPECT_TRUE(mark->displayFlags()) << "the mark is shown";
    AcGePoint3d start, end;
    mark->getPoints(start, end);
    EXPECT_TRUE(outside(start) && outside(end)) << "an end of the mark on the wall";
    const AcGePoint3d middle = start + (end - start) / 2.0;
    EXPECT_FALSE(outside(middle)) << "the mark does not cross the elevation";
    EXPECT_TRUE(mark->viewDirection().isCodirectionalTo(view->viewDirection())) << "it looks another way";
    const std::string text(1, static_cast<char>(name[0]));
    EXPECT_TRUE(SvgShowsTextAt(svg, text, mark->startTextPosition())) << "its number at its start";
    EXPECT_TRUE(SvgShowsTextAt(svg, text, mark->endTextPosition())) << "its number at its end";
  }
}

}  // namespace
}  // namespace wall_job
