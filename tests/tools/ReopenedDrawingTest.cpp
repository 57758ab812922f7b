// A drawing this system wrote, opened with the application loaded and saved at once, is the
// same file byte for byte, in both forms: the example drawing and the main job's drawing
// (bars, rows and their cuts, ring, spring and variable definitions, formwork, cuts, owners),
// and a drawing holding one object of each class of the system those two lack (the
// descriptions and bar-row dimensions attached to a bar cut); every class the applications
// register is in one of them.
// The cuts read from DXF before their bar definitions draw (their stored pictures, groups
// 92/310, come back), the handles of every record stay, BLOCK and ENDBLK included, and
// $HANDSEED is the file's. An unchanged drawing saved twice gives the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "ScriptRunner.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionBinder.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionRing.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpatial.h"
#include "concrete/bar/variants/MoRcBarYardDefinitionSpring.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "description/dimension/MoShBarRowDimension.h"
#include "description/entities/MoShBarDescription.h"
#include "description/entities/MoShBarDescriptionPlain.h"
#include "description/parts/MoShRefLine.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "ed/EdHost.h"
#include "rx/AcRxClass.h"
#include "rx/AcRxDictionary.h"
#include "rx/AcRxDynamicLinker.h"
#include "support/ProcessTempFolder.h"

// Its own namespace: the tool tests are compiled together, and their helpers share names.
namespace reopened_drawing {
namespace {

using tool_tests::kExamples;

class ReopenedDrawing : public ::testing::Test {
 protected:
  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    // The description commands the main job's script runs, as --load MoRcDescCommands.arx gives them.
    if (!acrxDynamicLinker->isApplicationLoaded(L"MoRcDescCommands")) {
      ASSERT_TRUE(acrxDynamicLinker->loadApp(L"MoRcDescCommands", AcadApp::kOnLoadRequest, /*printit=*/false));
    }
    folder_ = rebar_test::processTempFolder("reopened_drawing");
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  // The file opened in a session of its own and saved at once under `saved`.
  static void OpenAndSave(const std::filesystem::path& file, const std::filesystem::path& saved) {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open(file.string(), error)) << error;
    ASSERT_TRUE(session.save(saved.string(), error)) << error;
  }

  // The example drawing, or the main job's (the example after its script), saved under `name`.
  void SaveDrawing(bool mainJob, const std::string& name) {
    cadhost::tool::DrawingSession session;
    std::string error;
    ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
    if (mainJob) {
      const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
      ASSERT_TRUE(run.read) << run.error;
      ASSERT_EQ(run.summary.failed, 0);
    }
    ASSERT_TRUE(session.save((folder_ / name).string(), error)) << error;
  }

  std::filesystem::path folder_;
};

// Each drawing as this system writes it, opened and saved at once: the same bytes.
TEST_F(ReopenedDrawing, OpenedAndSavedAtOnceIsTheSameFileInBothForms) {
  struct Case {
    const char* what;
    bool mainJob;
    const char* name;
  };
  const Case cases[] = {
      {"the example drawing as DXF", false, "example.dxf"},
      {"the example drawing in the binary form", false, "example.dwg"},
      {"the main job's drawing as DXF", true, "mainjob.dxf"},
      {"the main job's drawing in the binary form", true, "mainjob.dwg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(SaveDrawing(c.mainJob, c.name));
    const std::filesystem::path written = folder_ / c.name;
    const std::filesystem::path again = folder_ / (std::string("again-") + c.name);
    ASSERT_NO_FATAL_FAILURE(OpenAndSave(written, again));
    const std::string expected = tool_tests::TextOf(written);
    const std::string actual = tool_tests::TextOf(again);
    EXPECT_TRUE(expected == actual) << tool_tests::FirstDifference(expected, actual);
  }
}

// The classes of the system that file a record of their own in a drawing and that neither the
// example drawing nor the main job's holds as records of the drawing (the geometry entities
// are there only inside their owners' records), each new as its class makes it: entities in
// model space, objects in the named objects dictionary.
struct FiledClass {
  const wchar_t* name;
  bool entity;
};
constexpr FiledClass kClassesTheExamplesLack[] = {
    {L"MoRcOwner", true},
    {L"MoRcFormworkCut2d", true},
    {L"MoShLine", true},
    {L"MoShArc", true},
    {L"MoShCircle", true},
    {L"MoShEllipse", true},
    {L"MoShPolyline", true},
    {L"MoRcBarYardItemsDef", false},
    {L"MoLwArrow", true},
    {L"MoLwCross", true},
    {L"MoRcCutViewMark", true},
    {L"MoRcCutViewScale", true},
};

// The definition variants neither drawing holds, each made from the example drawing's first
// bar's definition or in full (a new one has no shape and a diameter of 0, which its reader
// refuses).
using DefinitionCopy = MoRcBarDefinition* (*)(const MoRcBarDefinition& source, const wchar_t* itemKey);
template <class Definition>
MoRcBarDefinition* CopyAs(const MoRcBarDefinition& source, const wchar_t* itemKey) {
  return new Definition(source, itemKey);
}
// A yard ring of diameter 1000 and a yard spring of two parts, made in full (the source is not
// of their kind).
MoRcBarDefinition* MakeYardRing(const MoRcBarDefinition&, const wchar_t* itemKey) {
  return new MoRcBarYardDefinitionRing(1000.0, AcGeMatrix3d::kIdentity, /*rotationAngle=*/0.0, /*sweepAngle=*/6.0,
                                       /*ringFlag=*/1, /*fitDiameter=*/0, nullptr, nullptr, /*ringValue2=*/2.5,
                                       /*ringValue1=*/1.5, AcGeVector3d(), AcGeVector3d(), 0.0, 0.0, 10.0,
                                       L"10 505,S220", 0.0, 0.0, 0.0, itemKey, /*shapeNumber=*/0, AcDbObjectId(),
                                       /*shapeCode=*/-1, Adesk::kTrue, /*segmentRounding=*/-1, /*surplusMode=*/0,
                                       L"R;1", 4.0, 7.0);
}
MoRcBarDefinition* MakeYardSpring(const MoRcBarDefinition&, const wchar_t* itemKey) {
  AcGeDoubleArray pitches;
  pitches.append(50.0);
  pitches.append(100.0);
  AcGeDoubleArray partLengths;
  partLengths.append(400.0);
  partLengths.append(600.0);
  return new MoRcBarYardDefinitionSpring(&pitches, &partLengths, AcGeMatrix3d::kIdentity, /*springDiameter=*/200.0,
                                         /*fitDiameter=*/0, AcGeVector3d(), AcGeVector3d(), /*ringValue1=*/0.0,
                                         nullptr, nullptr, 0.0, 0.0, 10.0, L"10 505,S220", 0.0, 0.0, 0.0, itemKey,
                                         0, AcDbObjectId(), -1, Adesk::kTrue, -1, 0, L"S;1", 4.0, 7.0);
}
struct DefinitionVariant {
  const wchar_t* name;
  DefinitionCopy copy;
};
const DefinitionVariant kDefinitionsTheExamplesLack[] = {
    {L"MoRcBarDefinitionBinder", &CopyAs<MoRcBarDefinitionBinder>},
    {L"MoRcBarDefinitionSpatial", &CopyAs<MoRcBarDefinitionSpatial>},
    {L"MoRcBarYardDefinition", &CopyAs<MoRcBarYardDefinition>},
    {L"MoRcBarYardDefinitionBinder", &CopyAs<MoRcBarYardDefinitionBinder>},
    {L"MoRcBarYardDefinitionSpatial", &CopyAs<MoRcBarYardDefinitionSpatial>},
    {L"MoRcBarYardDefinitionRing", &MakeYardRing},
    {L"MoRcBarYardDefinitionSpring", &MakeYardSpring},
    {L"MoRcBarBaseDefinition", &CopyAs<MoRcBarBaseDefinition>},
};

// The descriptions and bar-row dimensions, which neither drawing holds: each new in model
// space and attached to the example drawing's first bar cut (the cut files its link to each).
constexpr const wchar_t* kLabelsTheExamplesLack[] = {
    L"MoShBarDescription",     L"MoShBarArcDescription", L"MoShBarDescriptionPlain", L"MoShBarLineDescription",
    L"MoShBarSideDescription", L"MoShBarRowDimension",   L"MoShBarArcDimension",
};
const AcDbHandle kFirstBarCut(0x24);

// The example drawing with one new object of each class the examples lack, saved as `file`.
void SaveDrawingOfTheOtherClasses(const std::filesystem::path& file) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  AcDbDatabase* db = session.database();
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  for (const FiledClass& c : kClassesTheExamplesLack) {
    const std::string name(c.name, c.name + std::wcslen(c.name));
    SCOPED_TRACE(name);
    const AcRxClass* cls = acrxFindClass(c.name);
    ASSERT_NE(cls, nullptr) << "not registered";
    AcDbObject* object = AcDbObject::cast(cls->create());
    ASSERT_NE(object, nullptr);
    if (c.entity) {
      AcDbEntity* entity = AcDbEntity::cast(object);
      ASSERT_NE(entity, nullptr);
      ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
    } else {
      AcDbObjectId id;
      ASSERT_EQ(named->setAt((std::wstring(L"REOPENED_") + c.name).c_str(), object, id), Acad::eOk);
    }
    object->close();
  }
  AcDbObjectId cutId;
  ASSERT_EQ(db->getAcDbObjectId(cutId, false, kFirstBarCut), Acad::eOk);
  for (const wchar_t* label : kLabelsTheExamplesLack) {
    const std::string name(label, label + std::wcslen(label));
    SCOPED_TRACE(name);
    const AcRxClass* cls = acrxFindClass(label);
    ASSERT_NE(cls, nullptr) << "not registered";
    AcDbEntity* entity = AcDbEntity::cast(cls->create());
    ASSERT_NE(entity, nullptr);
    ASSERT_EQ(space->appendAcDbEntity(entity), Acad::eOk);
    if (auto* description = MoShBarDescription::cast(entity)) {
      // One leader to the cut (a plain description, which has no leaders, lists the cut as its
      // linked object), registered with it as the system registers a description.
      if (MoShBarDescriptionPlain::cast(description) != nullptr) {
        description->addLinkedObject(cutId);
      } else {
        auto leader = std::make_unique<MoShRefLine>();
        EXPECT_EQ(leader->appendPoint(AcGePoint3d::kOrigin), Acad::eOk);
        leader->setObjectId(cutId);
        EXPECT_TRUE(description->addLeader(std::move(leader)));
      }
      EXPECT_EQ(description->registerWithObjects(), Acad::eOk);
    } else if (auto* dimension = MoShBarRowDimension::cast(entity)) {
      AcDbObjectIdArray cuts;
      cuts.append(cutId);
      dimension->setCutIds(cuts);
      dimension->attachToCuts();
      // Saved with a usable offset, as a laid-out dimension is: the reader repairs an unusable
      // one from the dimension's cut, which would change the record.
      dimension->repairOffset();
      AcDbObject* cut = nullptr;
      ASSERT_EQ(acdbOpenObject(cut, cutId, AcDb::kForRead), Acad::eOk);
      const AcDbObjectIdArray* listed = MoRcBarCut::cast(cut) != nullptr ? MoRcBarCut::cast(cut)->dimensionIds() : nullptr;
      EXPECT_TRUE(listed != nullptr && listed->contains(entity->objectId())) << "registered with the cut";
      cut->close();
    } else {
      ADD_FAILURE() << "neither a description nor a bar-row dimension";
    }
    entity->close();
  }
  AcDbObjectId barId;
  ASSERT_EQ(db->getAcDbObjectId(barId, false, AcDbHandle(0x1B)), Acad::eOk);
  AcDbObjectId definitionId;
  {
    AcDbObject* bar = nullptr;
    ASSERT_EQ(acdbOpenObject(bar, barId, AcDb::kForRead), Acad::eOk);
    ASSERT_NE(MoRcBarReference::cast(bar), nullptr);
    definitionId = MoRcBarReference::cast(bar)->definitionId();
    bar->close();
  }
  AcDbObject* opened = nullptr;
  ASSERT_EQ(acdbOpenObject(opened, definitionId, AcDb::kForRead), Acad::eOk);
  const MoRcBarDefinition* source = MoRcBarDefinition::cast(opened);
  ASSERT_NE(source, nullptr);
  int item = 900;
  for (const DefinitionVariant& v : kDefinitionsTheExamplesLack) {
    const std::wstring itemKey = std::to_wstring(++item);
    MoRcBarDefinition* definition = v.copy(*source, itemKey.c_str());
    ASSERT_STREQ(definition->isA()->name(), v.name);
    AcDbObjectId id;
    ASSERT_EQ(named->setAt((std::wstring(L"REOPENED_") + v.name).c_str(), definition, id), Acad::eOk);
    definition->close();
  }
  opened->close();
  named->close();
  space->close();
  ASSERT_TRUE(session.save(file.string(), error)) << error;
}

// Every class the examples lack, in a drawing of its own, opened and saved at once: the same
// bytes, in both forms.
TEST_F(ReopenedDrawing, EveryOtherClassOpenedAndSavedAtOnceIsTheSameFileInBothForms) {
  for (const char* name : {"classes.dxf", "classes.dwg"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path written = folder_ / name;
    const std::filesystem::path again = folder_ / (std::string("again-") + name);
    ASSERT_NO_FATAL_FAILURE(SaveDrawingOfTheOtherClasses(written));
    ASSERT_NO_FATAL_FAILURE(OpenAndSave(written, again));
    {
      // Each object comes back as its own class (two of the yard classes share a DXF name).
      cadhost::tool::DrawingSession session;
      std::string error;
      ASSERT_TRUE(session.open(written.string(), error)) << error;
      AcDbDictionary* named = nullptr;
      ASSERT_EQ(session.database()->getNamedObjectsDictionary(named, AcDb::kForRead), Acad::eOk);
      for (const DefinitionVariant& v : kDefinitionsTheExamplesLack) {
        AcDbObject* read = nullptr;
        EXPECT_EQ(named->getAt((std::wstring(L"REOPENED_") + v.name).c_str(), read, AcDb::kForRead), Acad::eOk);
        if (read == nullptr) continue;
        EXPECT_STREQ(read->isA()->name(), v.name);
        read->close();
      }
      named->close();
      // The cut still knows every label attached to it.
      AcDbObjectId cutId;
      ASSERT_EQ(session.database()->getAcDbObjectId(cutId, false, kFirstBarCut), Acad::eOk);
      AcDbObject* opened = nullptr;
      ASSERT_EQ(acdbOpenObject(opened, cutId, AcDb::kForRead), Acad::eOk);
      const MoRcBarCut* cut = MoRcBarCut::cast(opened);
      ASSERT_NE(cut, nullptr);
      int attached = 0;
      for (const AcDbObjectIdArray* list : {cut->descriptionIds(), cut->dimensionIds()}) {
        if (list != nullptr) attached += list->length();
      }
      EXPECT_EQ(attached, static_cast<int>(std::size(kLabelsTheExamplesLack)));
      opened->close();
    }
    const std::string expected = tool_tests::TextOf(written);
    const std::string actual = tool_tests::TextOf(again);
    // In DXF each class's record starts with its name (group 0).
    std::vector<const wchar_t*> classes;
    for (const FiledClass& c : kClassesTheExamplesLack) classes.push_back(c.name);
    for (const DefinitionVariant& v : kDefinitionsTheExamplesLack) classes.push_back(v.name);
    for (const wchar_t* label : kLabelsTheExamplesLack) classes.push_back(label);
    for (const wchar_t* className : classes) {
      if (!std::string(name).ends_with(".dxf")) break;
      std::string dxfName;
      for (const wchar_t* at = acrxFindClass(className)->dxfName(); *at != L'\0'; ++at) dxfName += static_cast<char>(*at);
      EXPECT_NE(expected.find("  0\n" + dxfName + "\n"), std::string::npos) << dxfName << " has no record";
    }
    EXPECT_TRUE(expected == actual) << tool_tests::FirstDifference(expected, actual);
  }
}

// Every class the applications register in a form that can be made (each files a record of
// its own) is in one of the drawings above: the example drawing or the main job's holds a
// record of it, or the drawing of the classes the examples lack makes one.
TEST_F(ReopenedDrawing, EveryClassOfTheApplicationsIsInOneOfTheDrawings) {
  std::set<std::wstring> made;
  for (const FiledClass& c : kClassesTheExamplesLack) made.insert(c.name);
  for (const DefinitionVariant& v : kDefinitionsTheExamplesLack) made.insert(v.name);
  for (const wchar_t* label : kLabelsTheExamplesLack) made.insert(label);
  ASSERT_NO_FATAL_FAILURE(SaveDrawing(/*mainJob=*/false, "example.dxf"));
  ASSERT_NO_FATAL_FAILURE(SaveDrawing(/*mainJob=*/true, "mainjob.dxf"));
  const std::string drawings = tool_tests::TextOf(folder_ / "example.dxf") + tool_tests::TextOf(folder_ / "mainjob.dxf");
  int classes = 0;
  for (const std::wstring& key : acrxClassDictionary->keys()) {
    const AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(key.c_str()));
    // The platform's own classes have no application name.
    if (cls == nullptr || cls->isAbstractForm() || cls->appName()[0] == L'\0') continue;
    ++classes;
    if (made.contains(cls->name())) continue;
    std::string dxfName;
    for (const wchar_t* at = cls->dxfName(); *at != L'\0'; ++at) dxfName += static_cast<char>(*at);
    EXPECT_NE(drawings.find("  0\n" + dxfName + "\n"), std::string::npos)
        << std::string(key.begin(), key.end()) << " is in none of the drawings";
  }
  EXPECT_GT(classes, 0) << "no class of the applications registered";
}

// The bundled example drawing, opened with the application and saved, stays the same file.
TEST_F(ReopenedDrawing, TheBundledExampleDrawingOpensAndSavesUnchanged) {
  const std::filesystem::path saved = folder_ / "formwork.dxf";
  ASSERT_NO_FATAL_FAILURE(OpenAndSave(kExamples / "formwork.dxf", saved));
  const std::string expected = tool_tests::TextOf(kExamples / "formwork.dxf");
  const std::string actual = tool_tests::TextOf(saved);
  EXPECT_TRUE(expected == actual) << tool_tests::FirstDifference(expected, actual);
}

// Saving an unchanged drawing again in the same process gives the same bytes (no value that a
// save recomputes moves on).
TEST_F(ReopenedDrawing, AnUnchangedDrawingSavedTwiceGivesTheSameBytes) {
  cadhost::tool::DrawingSession session;
  std::string error;
  ASSERT_TRUE(session.open((kExamples / "formwork.dxf").string(), error)) << error;
  const cadhost::tool::ScriptRun run = cadhost::tool::runScriptFile((kExamples / "drawing.scr").string());
  ASSERT_TRUE(run.read) << run.error;
  for (const char* extension : {".dxf", ".dwg"}) {
    SCOPED_TRACE(extension);
    const std::filesystem::path first = folder_ / (std::string("first") + extension);
    const std::filesystem::path second = folder_ / (std::string("second") + extension);
    ASSERT_TRUE(session.save(first.string(), error)) << error;
    ASSERT_TRUE(session.save(second.string(), error)) << error;
    const std::string expected = tool_tests::TextOf(first);
    const std::string actual = tool_tests::TextOf(second);
    EXPECT_TRUE(expected == actual) << tool_tests::FirstDifference(expected, actual);
  }
}

// What LIST prints for each entity of model space, by handle, the drawing opened in a session
// of its own (with the applications this process has loaded).
std::map<std::wstring, std::wstring> ListedEntities(const std::filesystem::path& file) {
  std::map<std::wstring, std::wstring> listed;
  cadhost::tool::DrawingSession session;
  std::string error;
  EXPECT_TRUE(session.open(file.string(), error)) << error;
  for (const AcDbObjectId& id : tool_tests::ModelSpaceIds(*session.database())) {
    const std::wstring handle = id.handle().text();
    cadhost::ed::clearPrintedText();
    const cadhost::tool::ScriptRun run = cadhost::tool::runScript({L"LIST", L"#" + handle, L""});
    EXPECT_EQ(run.summary.failed, 0) << cadhost::ed::printedText();
    listed[handle] = cadhost::ed::printedText();
  }
  return listed;
}

#ifdef CADHOST_EXECUTABLE
// A drawing opened without the application turns its bars, cuts, formwork, descriptions and
// dimensions into proxies; saved in the other form, each proxy keeps the object's record, and
// that file opened with the application gives the objects back: saved as DXF, it is what the
// drawing opened with the application saves as DXF. Both ways (binary to DXF, DXF to binary),
// for the main job's drawing and the drawing of every class the examples lack. (A binary
// drawing also holds erased objects, which DXF leaves out, so both sides go through DXF.)
// In the session that opens it, the file of proxies is the drawing itself: LIST shows each
// entity as LIST shows it in the drawing opened with the application, from either form.
TEST_F(ReopenedDrawing, ProxiesCarryTheirObjectsThroughEitherForm) {
  struct Case {
    const char* what;
    bool mainJob;
    const char* source;   // the drawing as this system writes it
    const char* proxies;  // opened without the application and saved in the other form
  };
  const Case cases[] = {
      {"the main job's binary drawing through DXF", true, "mainjob.dwg", "proxies.dxf"},
      {"the main job's DXF through the binary form", true, "mainjob.dxf", "proxies.dwg"},
      {"the other classes' binary drawing through DXF", false, "classes.dwg", "proxies.dxf"},
      {"the other classes' DXF through the binary form", false, "classes.dxf", "proxies.dwg"},
  };
  const std::string log = (folder_ / "log").string();
  const auto run = [&log](const std::string& arguments) {
    const std::string command = std::string(CADHOST_EXECUTABLE) + arguments + " > '" + log + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << tool_tests::TextOf(log);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path source = folder_ / c.source;
    const std::filesystem::path proxies = folder_ / c.proxies;
    const std::filesystem::path direct = folder_ / "direct.dxf";
    const std::filesystem::path back = folder_ / "back.dxf";
    if (c.mainJob) {
      ASSERT_NO_FATAL_FAILURE(SaveDrawing(/*mainJob=*/true, c.source));
    } else {
      ASSERT_NO_FATAL_FAILURE(SaveDrawingOfTheOtherClasses(source));
    }
    ASSERT_NO_FATAL_FAILURE(run(" --open '" + source.string() + "' --save '" + proxies.string() + "'"));
    // (A DXF record read as a proxy is written back under its own name, so only the proxies of
    // binary records show as such.)
    if (proxies.extension() == ".dxf") {
      ASSERT_NE(tool_tests::TextOf(proxies).find("ACAD_PROXY_ENTITY"), std::string::npos)
          << "the objects did not become proxies";
    }
    ASSERT_NO_FATAL_FAILURE(
        run(" --load MoShDescription.arx --open '" + source.string() + "' --save '" + direct.string() + "'"));
    ASSERT_NO_FATAL_FAILURE(
        run(" --load MoShDescription.arx --open '" + proxies.string() + "' --save '" + back.string() + "'"));
    const std::string expected = tool_tests::TextOf(direct);
    const std::string actual = tool_tests::TextOf(back);
    EXPECT_EQ(actual.find("ACAD_PROXY"), std::string::npos) << "proxies are left";
    EXPECT_TRUE(expected == actual) << tool_tests::FirstDifference(expected, actual);

    const std::map<std::wstring, std::wstring> listedDirect = ListedEntities(source);
    const std::map<std::wstring, std::wstring> listedProxies = ListedEntities(proxies);
    ASSERT_FALSE(listedDirect.empty());
    for (const auto& [handle, listing] : listedDirect) {
      SCOPED_TRACE(std::string(handle.begin(), handle.end()));
      const auto other = listedProxies.find(handle);
      ASSERT_NE(other, listedProxies.end()) << "not in model space";
      EXPECT_EQ(other->second.find(L"ACAD_PROXY"), std::wstring::npos) << "listed as a proxy";
      EXPECT_TRUE(other->second == listing) << "listed otherwise:\n"
                                            << std::string(other->second.begin(), other->second.end());
    }
  }
}
#endif

}  // namespace
}  // namespace reopened_drawing
