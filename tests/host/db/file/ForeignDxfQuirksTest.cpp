// What some other writers put in their DXF files, made here from the host's own file: two
// records under one handle (the later record takes a new handle above the file's seed, with
// a warning, and every reference keeps naming the first), and structure names, record types
// and table names padded with trailing spaces (accepted; text values keep their spaces).
#include <regex>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/entities/AcDbEntities.h"

namespace {

Adesk::UInt64 hexValue(const std::string& text) { return std::stoull(text, nullptr, 16); }

// The handle of the first record of the type in the file's text.
std::string handleOfFirst(const std::string& text, const std::string& type) {
  std::smatch match;
  const std::regex record("\n  0\n" + type + "\n  5\n([0-9A-F]+)\n");
  EXPECT_TRUE(std::regex_search(text, match, record)) << type;
  return match[1].str();
}

// Every occurrence of `from` replaced.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

Acad::ErrorStatus readText(AcDbDatabase& db, const std::string& text) {
  std::istringstream in(text);
  return db.dxfIn(in, L"foreign.dxf");
}

TEST_F(FileTest, ALaterRecordUnderAHandleTakenGetsANewHandleAndReferencesKeepTheFirst) {
  buildSampleDrawing();
  const std::string original = dxfText(*db_);
  const std::wstring wideHandle = line_.handle().text();
  const std::string lineHandle(wideHandle.begin(), wideHandle.end());
  const std::string circleHandle = handleOfFirst(original, "CIRCLE");
  ASSERT_LT(original.find("\n  0\nLINE\n  5\n" + lineHandle + "\n"), original.find("\n  0\nCIRCLE\n  5\n" + circleHandle + "\n"))
      << "the circle's record comes after the line's";
  std::smatch seedMatch;
  ASSERT_TRUE(std::regex_search(original, seedMatch, std::regex("\\$HANDSEED\n  5\n([0-9A-F]+)\n")));
  const Adesk::UInt64 fileSeed = hexValue(seedMatch[1].str());

  // The circle's record carries the line's handle.
  std::string reused = original;
  replaceFirst(reused, "\n  0\nCIRCLE\n  5\n" + circleHandle + "\n", "\n  0\nCIRCLE\n  5\n" + lineHandle + "\n");

  AcDbDatabase read(/*buildDefaultDrawing=*/false);
  ASSERT_EQ(readText(read, reused), Acad::eOk) << acdbLastDrawingFileError();
  ASSERT_EQ(acdbLastDrawingFileWarnings().size(), 1u);
  const std::wstring warning = acdbLastDrawingFileWarnings().front();
  EXPECT_NE(warning.find(L"foreign.dxf, line "), std::wstring::npos) << warning;
  EXPECT_NE(warning.find(L"handle " + line_.handle().text() + L" is used twice"), std::wstring::npos) << warning;

  // The handle names the first record, the line; the custom object's link still does.
  AcDbObjectId first;
  ASSERT_EQ(read.getAcDbObjectId(first, /*createIfNotFound=*/false, line_.handle()), Acad::eOk);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, first, AcDb::kForRead), Acad::eOk);
  EXPECT_NE(AcDbLine::cast(entity), nullptr);
  entity->close();
  AcDbObjectId objectId;
  ASSERT_EQ(read.getAcDbObjectId(objectId, false, customObject_.handle()), Acad::eOk);
  FileTestObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, objectId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(object->link, first);
  object->close();

  // The circle is there under a handle above the file's seed; the seed follows it.
  AcDbObjectId circle;
  for (Adesk::UInt64 h = fileSeed; h < fileSeed + 4 && circle.isNull(); ++h) {
    AcDbObjectId id;
    if (read.getAcDbObjectId(id, false, AcDbHandle(h)) != Acad::eOk) continue;
    AcDbEntity* candidate = nullptr;
    if (acdbOpenAcDbEntity(candidate, id, AcDb::kForRead) != Acad::eOk) continue;
    if (AcDbCircle::cast(candidate) != nullptr) circle = id;
    candidate->close();
  }
  ASSERT_FALSE(circle.isNull()) << "no circle at a handle above the file's seed " << fileSeed;
  EXPECT_NE(warning.find(L"takes handle " + circle.handle().text()), std::wstring::npos) << warning;
  EXPECT_GT(read.handseed().value(), circle.handle().value());

  // Saved again, the drawing reads back without a warning.
  const std::string saved = dxfText(read);
  AcDbDatabase again(/*buildDefaultDrawing=*/false);
  ASSERT_EQ(readText(again, saved), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(acdbLastDrawingFileWarnings().empty());
}

TEST_F(FileTest, PaddedStructureNamesRecordTypesAndTableNamesAreAcceptedTextKeepsItsSpaces) {
  buildSampleDrawing();
  const std::string original = dxfText(*db_);
  std::string padded = original;
  for (const char* name : {"SECTION", "ENDSEC", "TABLE", "ENDTAB", "BLOCK", "ENDBLK", "LINE", "CIRCLE", "LAYER", "EOF"}) {
    padded = replacedAll(padded, std::string("\n  0\n") + name + "\n", std::string("\n  0\n") + name + "   \n");
  }
  for (const char* name : {"HEADER", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS", "LAYER", "LTYPE"}) {
    padded = replacedAll(padded, std::string("  0\nSECTION   \n  2\n") + name + "\n",
                         std::string("  0\nSECTION   \n  2\n") + name + " \n");
    padded = replacedAll(padded, std::string("  0\nTABLE   \n  2\n") + name + "\n",
                         std::string("  0\nTABLE   \n  2\n") + name + " \n");
  }
  ASSERT_NE(padded.find("\n  0\nSECTION   \n  2\nENTITIES \n"), std::string::npos);
  ASSERT_NE(padded.find("\n  0\nTABLE   \n  2\nLAYER \n"), std::string::npos);

  AcDbDatabase plain(/*buildDefaultDrawing=*/false), read(/*buildDefaultDrawing=*/false);
  ASSERT_EQ(readText(plain, original), Acad::eOk) << acdbLastDrawingFileError();
  ASSERT_EQ(readText(read, padded), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(acdbLastDrawingFileWarnings().empty());
  EXPECT_EQ(describeDatabase(read), describeDatabase(plain));

  // A text value keeps its trailing spaces.
  replaceFirst(padded, "\n  1\npaper\n", "\n  1\npaper  \n");
  AcDbDatabase withText(/*buildDefaultDrawing=*/false);
  ASSERT_EQ(readText(withText, padded), Acad::eOk) << acdbLastDrawingFileError();
  std::wstring paperText;
  for (const AcDbObjectId& id : withText.objectIds()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    if (const AcDbText* text = AcDbText::cast(entity); text != nullptr && std::wstring(text->textStringConst()).starts_with(L"paper")) {
      paperText = text->textStringConst();
    }
    entity->close();
  }
  EXPECT_EQ(paperText, L"paper  ");
}

}  // namespace
