// The main job's steps on the bar-row dimensions, in one process, on the example drawing opened
// from DXF and from the binary form: the bundled script runs up to its dimension steps, what the
// dimensions draw is noted, and the rest runs. The thinned row's cut (#54) moved and turned
// carries its row-style dimension (#58) and that dimension's line description (#5A) along; the
// arc dimension (#5B) stays where the radial row's move took it; the copy of the moved cut
// has a copy of the dimension and of its description; the edge-on row's cut (#33) erased takes
// its dimension (#4C) and that dimension's description along, and U brings them back; the
// exploded dimension (#57) leaves plain entities with its lines and texts. The picture shows the arc, its
// texts and the followed line where the edits put them. The checks find what the script makes
// by class and relation, and compare with what the dimensions drew before their steps. After
// the script, MORCRDC re-creates the row-style dimension (#58): a drag cancelled with Esc leaves
// it, its description and its cut as they were; a placed one replaces it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "StartSettings.h"
#include "common/base/MoFqEntity.h"
#include "common/database/OpenedObject.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cuts/MoRcBarRowCut.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "description/dimension/MoShBarArcDimension.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "display/RecordingDraw.h"
#include "ed/EdHost.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace main_job_dimension {
namespace {

using tool_tests::IdOf;
using tool_tests::TextOf;

using cadhost::gi::PrimitiveKind;
using cadhost::gi::RecordedPrimitive;

using tool_tests::kExamples;

// The script's comments that open its steps on the dimensions, the row description after them
// (whose steps the checks of the dimension steps leave out) and the re-creation of #58.
constexpr const char* kDimensionSteps = "; The bar-row dimensions.";
constexpr const char* kRowDescriptionSteps = "; The row description of the row cut #2A";
constexpr const char* kRecreationStep = "; The row-style dimension over the thinned row's cut (#58) re-created";
constexpr double kPi = 3.14159265358979323846;
// The picture gives coordinates to four decimals.
constexpr double kPictureTolerance = 2e-4;

// What an entity draws now: its polylines, arcs and texts, in world coordinates.
struct Drawn {
  std::vector<std::vector<AcGePoint3d>> lines;
  struct Arc {
    AcGePoint3d centre;
    double radius = 0.0;
    AcGePoint3d start;
    AcGePoint3d end;
  };
  std::vector<Arc> arcs;
  struct Text {
    std::wstring text;
    AcGePoint3d at;
  };
  std::vector<Text> texts;
};

Drawn DrawingOf(AcDbObjectId id) {
  Drawn drawn;
  cadhost::gi::RecordingDraw recording;
  {
    OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
    EXPECT_TRUE(entity) << entity.status();
    if (!entity) return drawn;
    recording.beginEntity(entity.get());
    entity->worldDraw(recording.worldDraw());
  }
  for (const RecordedPrimitive& primitive : recording.primitives()) {
    const AcGeMatrix3d& world = primitive.modelToWorld;
    if (primitive.kind == PrimitiveKind::kPolyline) {
      std::vector<AcGePoint3d> points;
      for (const AcGePoint3d& point : primitive.points) points.push_back(world * point);
      drawn.lines.push_back(points);
    } else if (primitive.kind == PrimitiveKind::kCircularArc) {
      const AcGeVector3d from = primitive.direction.normal() * primitive.radius;
      AcGeVector3d to = from;
      to.rotateBy(primitive.sweepAngle, primitive.normal);
      drawn.arcs.push_back({world * primitive.center, primitive.radius, world * (primitive.center + from),
                            world * (primitive.center + to)});
    } else if (primitive.kind == PrimitiveKind::kStyledText || primitive.kind == PrimitiveKind::kText) {
      drawn.texts.push_back({primitive.text, world * primitive.center});
    }
  }
  return drawn;
}

bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tolerance) {
  return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

bool SameLine(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b, double tolerance) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!Near(a[i], b[i], tolerance)) return false;
  }
  return true;
}

std::vector<AcGePoint3d> Carried(const std::vector<AcGePoint3d>& line, const AcGeMatrix3d& by) {
  std::vector<AcGePoint3d> moved;
  for (const AcGePoint3d& point : line) moved.push_back(by * point);
  return moved;
}

// Every line, arc and text drawn before is drawn again, carried by the transform.
void ExpectCarried(const Drawn& before, const Drawn& after, const AcGeMatrix3d& by) {
  ASSERT_FALSE(before.lines.empty() && before.arcs.empty() && before.texts.empty()) << "nothing drawn before";
  EXPECT_EQ(after.lines.size(), before.lines.size());
  for (const auto& line : before.lines) {
    const std::vector<AcGePoint3d> expected = Carried(line, by);
    bool found = false;
    for (const auto& drawn : after.lines) found = found || SameLine(drawn, expected, 1e-6);
    EXPECT_TRUE(found) << "a line from " << expected.front().x << "," << expected.front().y;
  }
  EXPECT_EQ(after.arcs.size(), before.arcs.size());
  for (const Drawn::Arc& arc : before.arcs) {
    bool found = false;
    for (const Drawn::Arc& drawn : after.arcs) {
      found = found || (Near(drawn.centre, by * arc.centre, 1e-6) && std::fabs(drawn.radius - arc.radius) < 1e-6 &&
                        ((Near(drawn.start, by * arc.start, 1e-6) && Near(drawn.end, by * arc.end, 1e-6)) ||
                         (Near(drawn.start, by * arc.end, 1e-6) && Near(drawn.end, by * arc.start, 1e-6))));
    }
    EXPECT_TRUE(found) << "the arc about " << arc.centre.x << "," << arc.centre.y;
  }
  EXPECT_EQ(after.texts.size(), before.texts.size());
  for (const Drawn::Text& text : before.texts) {
    bool found = false;
    for (const Drawn::Text& drawn : after.texts) found = found || (drawn.text == text.text && Near(drawn.at, by * text.at, 1e-6));
    EXPECT_TRUE(found) << std::string(text.text.begin(), text.text.end());
  }
}

// The picture's polylines, arcs and texts, in drawing coordinates (the picture's y runs down).
struct Picture {
  explicit Picture(const std::string& svg) {
    const std::regex polyline("<polyline points=\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), polyline); it != std::sregex_iterator(); ++it) {
      std::string values = (*it)[1];
      for (char& c : values) c = c == ',' ? ' ' : c;
      std::istringstream in(values);
      std::vector<AcGePoint3d> points;
      double x = 0.0;
      double y = 0.0;
      while (in >> x >> y) points.emplace_back(x, -y, 0.0);
      lines.push_back(points);
    }
    const std::regex arc("d=\"M ([-0-9.]+),([-0-9.]+) A ([-0-9.]+) [-0-9.]+ [01] [01] [01] ([-0-9.]+),([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), arc); it != std::sregex_iterator(); ++it) {
      arcs.push_back({AcGePoint3d(std::stod((*it)[1]), -std::stod((*it)[2]), 0.0), std::stod((*it)[3]),
                      AcGePoint3d(std::stod((*it)[4]), -std::stod((*it)[5]), 0.0)});
    }
    const std::regex text("<text x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
      texts.push_back({(*it)[3], AcGePoint3d(std::stod((*it)[1]), -std::stod((*it)[2]), 0.0)});
    }
  }
  bool hasLine(const std::vector<AcGePoint3d>& line) const {
    for (const auto& drawn : lines) {
      if (SameLine(drawn, line, kPictureTolerance)) return true;
    }
    return false;
  }
  bool hasArc(const Drawn::Arc& arc) const {
    for (const auto& drawn : arcs) {
      if (std::fabs(drawn.radius - arc.radius) < kPictureTolerance &&
          ((Near(drawn.start, arc.start, kPictureTolerance) && Near(drawn.end, arc.end, kPictureTolerance)) ||
           (Near(drawn.start, arc.end, kPictureTolerance) && Near(drawn.end, arc.start, kPictureTolerance)))) {
        return true;
      }
    }
    return false;
  }
  bool hasText(const std::wstring& wanted, const AcGePoint3d& at) const {
    const std::string narrow(wanted.begin(), wanted.end());
    for (const auto& drawn : texts) {
      if (drawn.text == narrow && Near(drawn.at, at, kPictureTolerance)) return true;
    }
    return false;
  }

  std::vector<std::vector<AcGePoint3d>> lines;
  struct Arc {
    AcGePoint3d start;
    double radius;
    AcGePoint3d end;
  };
  std::vector<Arc> arcs;
  struct Text {
    std::string text;
    AcGePoint3d at;
  };
  std::vector<Text> texts;
};

// The bundled script cut at the line of a comment: the lines before it and the rest.
struct ScriptParts {
  std::string before;
  std::string steps;
};

ScriptParts SplitScriptAt(const std::string& script, const char* comment) {
  const std::size_t at = script.rfind(std::string("\n") + comment);
  EXPECT_NE(at, std::string::npos) << "the script has no step " << comment;
  if (at == std::string::npos) return {script, ""};
  return {script.substr(0, at + 1), script.substr(at + 1)};
}

// The steps before the dimension steps and the dimension steps up to the row description.
ScriptParts SplitScript() {
  const ScriptParts parts = SplitScriptAt(TextOf(kExamples / "drawing.scr"), kDimensionSteps);
  return {parts.before, SplitScriptAt(parts.steps, kRowDescriptionSteps).before};
}

enum class Form { kDxf, kBinary };

class MainJobDimension : public ::testing::TestWithParam<Form> {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    tool_tests::StartSettings();
    // The description commands the script runs, as --load MoRcDescCommands.arx gives them.
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    folder_ = rebar_test::processTempFolder(GetParam() == Form::kDxf ? "main_job_dimension_dxf"
                                                                      : "main_job_dimension_binary");
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  // The example drawing opened in the form of the case (the binary form saved from the DXF).
  void openTheExample(cadhost::tool::DrawingSession& session) {
    std::string error;
    ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
    if (GetParam() == Form::kBinary) {
      const std::filesystem::path binary = folder_ / "formwork.dwg";
      ASSERT_TRUE(session.save(binary.string(), error)) << error;
      ASSERT_TRUE(session.open(binary.string(), error)) << error;
    }
  }
  // Part of the script, run from a file of its own; every command of it known and succeeding.
  void run(const std::string& script, const char* name) {
    const std::filesystem::path path = folder_ / name;
    {
      std::ofstream out(path, std::ios::binary);
      out << script;
    }
    const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile(path.string());
    ASSERT_TRUE(run.read) << run.error;
    EXPECT_EQ(run.summary.failed, 0);
    EXPECT_EQ(run.summary.unknown, 0);
  }

  std::filesystem::path folder_;
};

INSTANTIATE_TEST_SUITE_P(BothForms, MainJobDimension, ::testing::Values(Form::kDxf, Form::kBinary),
                         [](const ::testing::TestParamInfo<Form>& info) {
                           return info.param == Form::kDxf ? std::string("Dxf") : std::string("Binary");
                         });

TEST_P(MainJobDimension, TheDimensionsFollowTheirCutsCopiesGoWithThemAndAnExplodeLeavesPlainEntities) {
  cadhost::tool::DrawingSession session;
  ASSERT_NO_FATAL_FAILURE(openTheExample(session));
  const ScriptParts script = SplitScript();
  AcDbDatabase& database = *session.database();
  // The arc dimension as the example drawing holds it.
  const Drawn arcOpened = DrawingOf(IdOf(database, L"5B"));
  ASSERT_NO_FATAL_FAILURE(run(script.before, "before.scr"));
  const AcDbObjectId thinnedCut = IdOf(database, L"54");
  const AcDbObjectId rowStyleDimension = IdOf(database, L"58");
  const AcDbObjectId lineDescription = IdOf(database, L"5A");
  const AcDbObjectId arcDimension = IdOf(database, L"5B");
  const AcDbObjectId edgeOnCut = IdOf(database, L"33");
  const AcDbObjectId everyBarDimension = IdOf(database, L"4C");
  const AcDbObjectId exploded = IdOf(database, L"57");

  // What the dimensions draw before their steps, and where the description stands.
  const Drawn rowStyleBefore = DrawingOf(rowStyleDimension);
  const Drawn arcBefore = DrawingOf(arcDimension);
  const Drawn explodedBefore = DrawingOf(exploded);
  AcGePoint3d descriptionBefore;
  {
    OpenedObject<MoShBarDescription> description(lineDescription, AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    descriptionBefore = description->position();
  }
  const std::vector<AcDbObjectId> modelSpaceBefore = tool_tests::ModelSpaceIds(database);
  const std::set<AcDbObjectId> existed(modelSpaceBefore.begin(), modelSpaceBefore.end());
  ASSERT_FALSE(rowStyleBefore.texts.empty());
  ASSERT_FALSE(rowStyleBefore.lines.empty());
  ASSERT_EQ(arcBefore.arcs.size(), 1u);
  ASSERT_FALSE(arcBefore.texts.empty());
  ASSERT_FALSE(explodedBefore.texts.empty());

  ASSERT_NO_FATAL_FAILURE(run(script.steps, "dimensions.scr"));

  // MOVE by (40,10) and ROTATE by 15 degrees about (790,-310) of the thinned row's cut.
  const AcGeMatrix3d cutMoved =
      AcGeMatrix3d::rotation(15.0 * kPi / 180.0, AcGeVector3d::kZAxis, AcGePoint3d(790, -310, 0)) *
      AcGeMatrix3d::translation(AcGeVector3d(40, 10, 0));
  const Drawn rowStyleAfter = DrawingOf(rowStyleDimension);
  {
    SCOPED_TRACE("the row-style dimension follows its cut");
    ExpectCarried(rowStyleBefore, rowStyleAfter, cutMoved);
    OpenedObject<MoShBarRowDimension> dimension(rowStyleDimension, AcDb::kForRead);
    ASSERT_TRUE(dimension) << dimension.status();
    AcDbObjectIdArray descriptions;
    dimension->descriptionIds(descriptions);
    EXPECT_TRUE(descriptions.contains(lineDescription));
    OpenedObject<MoShBarDescription> description(lineDescription, AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    EXPECT_TRUE(Near(description->position(), cutMoved * descriptionBefore, 1e-6))
        << description->position().x << "," << description->position().y;
  }
  // The arc dimension stays where the radial row's move (15 to the left and 20 up) took it.
  const Drawn arcAfter = DrawingOf(arcDimension);
  {
    SCOPED_TRACE("the arc dimension follows its row's cut");
    ExpectCarried(arcOpened, arcAfter, AcGeMatrix3d::translation(AcGeVector3d(-15, 20, 0)));
    ExpectCarried(arcBefore, arcAfter, AcGeMatrix3d());
  }

  {
    SCOPED_TRACE("the copy of the moved cut, with a copy of its dimension and description");
    AcDbObjectId row;
    {
      OpenedObject<MoRcBarCut> cut(thinnedCut, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      row = cut->barReferenceId();
    }
    std::vector<AcDbObjectId> copies;
    for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
      if (existed.count(id) != 0 || id.isErased()) continue;
      OpenedObject<MoRcBarRowCut> cut(id, AcDb::kForRead);
      if (cut && cut->barReferenceId() == row) copies.push_back(id);
    }
    ASSERT_EQ(copies.size(), 1u);
    const AcDbObjectId copy = copies.front();
    AcDbObjectIdArray listed;
    {
      OpenedObject<MoRcBarCut> cut(copy, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      ASSERT_NE(cut->dimensionIds(), nullptr);
      listed = *cut->dimensionIds();
    }
    ASSERT_EQ(listed.length(), 1);
    const AcDbObjectId dimensionCopy = listed[0];
    EXPECT_EQ(existed.count(dimensionCopy), 0u) << "a new dimension";
    AcDbObjectIdArray descriptions;
    {
      OpenedObject<MoShBarRowDimension> dimension(dimensionCopy, AcDb::kForRead);
      ASSERT_TRUE(dimension) << dimension.status();
      AcDbObjectIdArray cuts;
      dimension->cutIds(cuts);
      ASSERT_EQ(cuts.length(), 1);
      EXPECT_EQ(cuts[0], copy);
      dimension->descriptionIds(descriptions);
    }
    const AcGeMatrix3d down = AcGeMatrix3d::translation(AcGeVector3d(0, -200, 0));
    ExpectCarried(rowStyleAfter, DrawingOf(dimensionCopy), down);
    ASSERT_EQ(descriptions.length(), 1);
    EXPECT_NE(descriptions[0], lineDescription);
    OpenedObject<MoShBarDescription> description(descriptions[0], AcDb::kForRead);
    ASSERT_TRUE(description) << description.status();
    EXPECT_TRUE(Near(description->position(), down * cutMoved * descriptionBefore, 1e-6));
    EXPECT_EQ(description->mainObjectId(), dimensionCopy);
  }

  {
    SCOPED_TRACE("the edge-on row's cut erased and taken back: its dimension is back, linked");
    const auto expectLinked = [&](bool erased) {
      EXPECT_EQ(edgeOnCut.isErased(), erased);
      EXPECT_EQ(everyBarDimension.isErased(), erased);
      if (erased) return;
      OpenedObject<MoRcBarCut> cut(edgeOnCut, AcDb::kForRead);
      ASSERT_TRUE(cut) << cut.status();
      ASSERT_NE(cut->dimensionIds(), nullptr);
      EXPECT_TRUE(cut->dimensionIds()->contains(everyBarDimension));
      OpenedObject<MoShBarRowDimension> dimension(everyBarDimension, AcDb::kForRead);
      ASSERT_TRUE(dimension) << dimension.status();
      AcDbObjectIdArray cuts;
      dimension->cutIds(cuts);
      ASSERT_EQ(cuts.length(), 1);
      EXPECT_EQ(cuts[0], edgeOnCut);
    };
    AcDbObjectIdArray descriptions;
    {
      OpenedObject<MoShBarRowDimension> dimension(everyBarDimension, AcDb::kForRead);
      ASSERT_TRUE(dimension) << dimension.status();
      dimension->descriptionIds(descriptions);
    }
    ASSERT_FALSE(descriptions.isEmpty());
    expectLinked(false);
    // The script's step again: the dimension goes with its cut, its description with it.
    EXPECT_EQ(cadhost::tool::runScript({L"ERASE", L"#33", L""}).summary.failed, 0);
    expectLinked(true);
    for (const AcDbObjectId& id : descriptions) EXPECT_TRUE(id.isErased());
    EXPECT_EQ(cadhost::tool::runScript({L"U"}).summary.failed, 0);
    expectLinked(false);
    for (const AcDbObjectId& id : descriptions) EXPECT_FALSE(id.isErased());
  }

  {
    SCOPED_TRACE("the exploded dimension leaves plain entities with its lines and texts");
    EXPECT_TRUE(exploded.isErased());
    std::vector<Drawn::Text> plainTexts;
    std::vector<std::vector<AcGePoint3d>> plainLines;
    for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(database)) {
      if (existed.count(id) != 0 || id.isErased()) continue;
      OpenedObject<AcDbEntity> entity(id, AcDb::kForRead);
      ASSERT_TRUE(entity) << entity.status();
      if (MoFqEntity::cast(entity.get()) != nullptr) continue;
      entity.close();
      const Drawn drawn = DrawingOf(id);
      plainTexts.insert(plainTexts.end(), drawn.texts.begin(), drawn.texts.end());
      plainLines.insert(plainLines.end(), drawn.lines.begin(), drawn.lines.end());
    }
    for (const auto& line : explodedBefore.lines) {
      bool found = false;
      for (const auto& plain : plainLines) found = found || SameLine(plain, line, 1e-6);
      EXPECT_TRUE(found) << "a line from " << line.front().x << "," << line.front().y;
    }
    for (const Drawn::Text& text : explodedBefore.texts) {
      bool found = false;
      for (const Drawn::Text& plain : plainTexts) found = found || (plain.text == text.text && Near(plain.at, text.at, 1e-6));
      EXPECT_TRUE(found) << std::string(text.text.begin(), text.text.end());
    }
  }

  // The picture: the arc and its texts turned with the radial row's cut, the row-style
  // dimension's line and texts where its cut went.
  const std::filesystem::path picture = folder_ / "dimensions.svg";
  std::string error;
  ASSERT_TRUE(session.renderSvg(picture.string(), error)) << error;
  const Picture shown(TextOf(picture));
  for (const Drawn::Arc& arc : arcAfter.arcs) EXPECT_TRUE(shown.hasArc(arc)) << "the arc dimension's arc";
  for (const Drawn::Text& text : arcAfter.texts) {
    EXPECT_TRUE(shown.hasText(text.text, text.at)) << std::string(text.text.begin(), text.text.end());
  }
  for (const Drawn::Text& text : rowStyleAfter.texts) {
    EXPECT_TRUE(shown.hasText(text.text, text.at)) << std::string(text.text.begin(), text.text.end());
  }
  const auto longest = std::max_element(rowStyleAfter.lines.begin(), rowStyleAfter.lines.end(),
                                        [](const auto& a, const auto& b) {
                                          return a.front().distanceTo(a.back()) < b.front().distanceTo(b.back());
                                        });
  ASSERT_NE(longest, rowStyleAfter.lines.end());
  EXPECT_TRUE(shown.hasLine(*longest)) << "the row-style dimension's line";
}

// The script's last step re-creates the row-style dimension over the thinned row's cut (#58, with
// its line description #5A). Tried first with Esc in the drag, it makes nothing (the command says
// so and fails) and leaves the dimension, its description, what it draws and the cut's flags as
// they were; the script's step, placed, replaces it with a dimension of its row style over the
// same cut, with its run description, and the old one and its description go. Saved and read
// back in the form of the case.
TEST_P(MainJobDimension, ARecreatedDimensionReplacesTheOldOneOnlyOncePlaced) {
  cadhost::tool::DrawingSession session;
  ASSERT_NO_FATAL_FAILURE(openTheExample(session));
  const ScriptParts script = SplitScriptAt(TextOf(kExamples / "drawing.scr"), kRecreationStep);
  ASSERT_NO_FATAL_FAILURE(run(script.before, "before.scr"));
  AcDbDatabase& database = *session.database();
  const AcDbObjectId old = IdOf(database, L"58");
  const AcDbObjectId oldDescription = IdOf(database, L"5A");
  const AcDbObjectId cut = IdOf(database, L"54");
  const auto flagsOfCut = [&cut] {
    OpenedObject<MoRcBarRowCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened) << opened.status();
    std::vector<Adesk::Int32> flags;
    if (opened) {
      for (const Adesk::Int32 flag : opened->positionFlags()) flags.push_back(flag);
    }
    return flags;
  };
  const auto dimensionsOfCut = [&cut] {
    OpenedObject<MoRcBarCut> opened(cut, AcDb::kForRead);
    EXPECT_TRUE(opened) << opened.status();
    return opened && opened->dimensionIds() != nullptr ? *opened->dimensionIds() : AcDbObjectIdArray();
  };
  const Drawn before = DrawingOf(old);
  const std::vector<Adesk::Int32> flagsBefore = flagsOfCut();
  ASSERT_TRUE(dimensionsOfCut().contains(old));

  {
    SCOPED_TRACE("Esc in the drag");
    const cadhost::tool::ScriptRun cancelled = cadhost::tool::runScript({L"#58", L"MORCRDC", L"^C"});
    EXPECT_EQ(cancelled.summary.failed, 1) << "a describing command that made nothing fails";
    EXPECT_FALSE(old.isErased());
    EXPECT_FALSE(oldDescription.isErased());
    ExpectCarried(before, DrawingOf(old), AcGeMatrix3d());
    OpenedObject<MoShBarRowDimension> dimension(old, AcDb::kForRead);
    ASSERT_TRUE(dimension) << dimension.status();
    AcDbObjectIdArray descriptions;
    dimension->descriptionIds(descriptions);
    EXPECT_TRUE(descriptions.contains(oldDescription));
    dimension.close();
    EXPECT_TRUE(dimensionsOfCut().contains(old));
    EXPECT_EQ(flagsOfCut(), flagsBefore);
  }

  ASSERT_NO_FATAL_FAILURE(run(script.steps, "recreation.scr"));
  EXPECT_TRUE(old.isErased());
  EXPECT_TRUE(oldDescription.isErased()) << "the old dimension's description goes with it";

  const std::filesystem::path saved = folder_ / (GetParam() == Form::kDxf ? "recreated.dxf" : "recreated.dwg");
  std::string error;
  ASSERT_TRUE(session.save(saved.string(), error)) << error;
  ASSERT_TRUE(session.open(saved.string(), error)) << error;
  AcDbDatabase& reopened = *session.database();
  AcDbObjectId gone;
  if (reopened.getAcDbObjectId(gone, false, AcDbHandle(L"58")) == Acad::eOk) {
    OpenedObject<MoShBarRowDimension> kept(gone, AcDb::kForRead);
    EXPECT_FALSE(kept) << "the old dimension is not read back as a live one";
  }
  const AcDbObjectId thinned = IdOf(reopened, L"54");
  AcDbObjectIdArray listed;
  {
    OpenedObject<MoRcBarCut> opened(thinned, AcDb::kForRead);
    ASSERT_TRUE(opened) << opened.status();
    ASSERT_NE(opened->dimensionIds(), nullptr);
    listed = *opened->dimensionIds();
  }
  ASSERT_EQ(listed.length(), 1) << "the new dimension in the old one's place";
  OpenedObject<MoShBarRowDimension> dimension(listed[0], AcDb::kForRead);
  ASSERT_TRUE(dimension) << dimension.status();
  EXPECT_EQ(dimension->rowStyle(), 7) << "the old dimension's row style, preset in the row dialog";
  AcDbObjectIdArray cuts;
  dimension->cutIds(cuts);
  ASSERT_EQ(cuts.length(), 1);
  EXPECT_EQ(cuts[0], thinned);
  AcDbObjectIdArray descriptions;
  dimension->descriptionIds(descriptions);
  ASSERT_EQ(descriptions.length(), 1);
  dimension.close();
  OpenedObject<MoShBarDescription> description(descriptions[0], AcDb::kForRead);
  ASSERT_TRUE(description) << description.status();
  EXPECT_EQ(description->mainObjectId(), listed[0]);
}

}  // namespace
}  // namespace main_job_dimension
