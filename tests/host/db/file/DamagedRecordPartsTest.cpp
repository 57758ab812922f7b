// Records whose parts are damaged open, repaired where the reader can keep the drawing sound,
// and what they open into saves, in both forms, into files that open again and save again
// into the same bytes: a subclass marker of another name keeps its groups with it, one that
// is missing is put in, a kept group its class would read as its own is dropped, a block
// record without a name takes its BLOCK's, a layer's unknown linetype is written as the
// drawing spells CONTINUOUS, a dictionary without owner stays without; in the binary form a
// root of another class is refused, and lists that name objects of another kind (a table's
// records, a block's entities) lose them, a dictionary entry of no record is dropped, a
// normal of another length is made a unit one, and an arc's angle out of range is brought
// into range.
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"

namespace damaged_record_parts {
namespace {

using saved_in_both_forms::dxfOf;
using saved_in_both_forms::binaryOf;
using saved_in_both_forms::expectSavesIntoWhatOpens;

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

bool anyWarningHolds(const std::wstring& part) {
  for (const std::wstring& warning : acdbLastDrawingFileWarnings()) {
    if (warning.find(part) != std::wstring::npos) return true;
  }
  return false;
}

// ---- DXF ----

// In a drawing's DXF text: the marker after the record's first occurrence, followed by the
// case's groups, replaced by what stands in its place.
void replaceMarker(std::string& text, const char* record, const char* marker, const char* follows,
                   const char* damaged) {
  const auto recordAt = text.find(record);
  ASSERT_NE(recordAt, std::string::npos);
  const auto markerAt = text.find(marker, recordAt);
  ASSERT_NE(markerAt, std::string::npos);
  ASSERT_EQ(text.compare(markerAt + std::strlen(marker), std::strlen(follows), follows), 0) << "the case's groups";
  text.replace(markerAt, std::strlen(marker), damaged);
}

struct MarkerCase {
  const char* name;
  const char* record;   // text that finds the record (its first occurrence)
  const char* marker;   // the record's marker after it
  const char* damaged;  // what stands in its place: the marker damaged, under another code, or nothing
  const char* follows;  // the groups after the marker
};

const MarkerCase kMarkerCases[] = {
    {"OfATable", "  2\nVPORT\n", "100\nAcDbSymbolTable\n", "100\nAcDbSymbolTaXble\n", " 70\n1\n"},
    {"OfATextStyle", "  0\nSTYLE\n", "100\nAcDbTextStyleTableRecord\n", "100\nAcDbTextStyleTableRecorX\n",
     "  2\nSTANDARD\n"},
    {"OfALayer", "  0\nLAYER\n", "100\nAcDbLayerTableRecord\n", "100\nAcDbLayer\x1eTableRecord\n", "  2\n0\n 70\n0\n"},
};

class DamagedSubclassMarkerTest : public FileTest, public ::testing::WithParamInterface<MarkerCase> {};

// The class reads none of the damaged subclass's groups: they are kept after the marker and
// written back after the class's own, where a second read keeps them the same way instead
// of reading them into the subclass written before them.
TEST_P(DamagedSubclassMarkerTest, KeepsItsGroupsWithItAndSavesIntoWhatOpens) {
  const MarkerCase& c = GetParam();
  std::string text = dxfOf(*db_);
  replaceMarker(text, c.record, c.marker, c.follows, c.damaged);
  if (HasFatalFailure()) return;
  AcDbDatabase opened;
  std::istringstream in(text);
  ASSERT_EQ(opened.dxfIn(in, L"damaged.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_NE(dxfOf(opened).find(std::string(c.damaged) + c.follows), std::string::npos)
      << "the marker keeps the groups after it";
  expectSavesIntoWhatOpens(opened);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedSubclassMarkerTest, ::testing::ValuesIn(kMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

const MarkerCase kMissingMarkerCases[] = {
    {"UnderAnotherCode", "  0\nSTYLE\n", "100\nAcDbTextStyleTableRecord\n", "200\nAcDbTextStyleTableRecord\n",
     "  2\nSTANDARD\n 70\n0\n"},
    {"LeftOut", "  0\nLAYER\n", "100\nAcDbLayerTableRecord\n", "", "  2\n0\n 70\n0\n"},
};

class MissingSubclassMarkerTest : public FileTest, public ::testing::WithParamInterface<MarkerCase> {};

// A record that lacks its class's own marker before its subclass's groups: the marker is put
// in with a warning and the class reads the groups (set aside, they would be written back
// after the class's own, where a second read takes them into the subclass).
TEST_P(MissingSubclassMarkerTest, IsPutInAndTheClassReadsItsGroups) {
  const MarkerCase& c = GetParam();
  std::string text = dxfOf(*db_);
  replaceMarker(text, c.record, c.marker, c.follows, c.damaged);
  if (HasFatalFailure()) return;
  AcDbDatabase opened;
  std::istringstream in(text);
  ASSERT_EQ(opened.dxfIn(in, L"damaged.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  const std::string marked(c.marker);
  EXPECT_TRUE(anyWarningHolds(L"the subclass marker " + std::wstring(marked.begin() + 4, marked.end() - 1) +
                              L" is missing"));
  EXPECT_NE(dxfOf(opened).find(marked + c.follows), std::string::npos) << "the class read its groups";
  expectSavesIntoWhatOpens(opened);
}

INSTANTIATE_TEST_SUITE_P(Cases, MissingSubclassMarkerTest, ::testing::ValuesIn(kMissingMarkerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The paper space's block record read without its name (its marker damaged) takes the name
// of its BLOCK, with a warning: it stays the paper space, with its entity.
TEST_F(FileTest, APaperSpaceRecordWithoutItsNameTakesItsBlocksName) {
  const AcDbObjectId paper = db_->paperSpaceId();
  const AcDbObjectId line = append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), paper);
  std::string text = dxfOf(*db_);
  replaceOnce(text, "100\nAcDbBlockTableRecord\n  2\n*Paper_Space\n", "100\nAcDbBlockTableRecorX\n  2\n*Paper_Space\n");
  AcDbDatabase opened;
  std::istringstream in(text);
  ASSERT_EQ(opened.dxfIn(in, L"damaged.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(anyWarningHolds(L"BLOCK_RECORD record (handle " + paper.handle().text() +
                              L") has no name: it takes the name of its BLOCK, \"*Paper_Space\""));
  ASSERT_FALSE(opened.paperSpaceId().isNull());
  EXPECT_EQ(opened.paperSpaceId().handle(), paper.handle());
  AcDbObjectId reopenedLine;
  ASSERT_EQ(opened.getAcDbObjectId(reopenedLine, false, line.handle()), Acad::eOk);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, reopenedLine, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->ownerId(), opened.paperSpaceId());
  entity->close();
  expectSavesIntoWhatOpens(opened);
}

// A layer whose linetype the drawing does not hold has none; it is written with the name of
// the drawing's CONTINUOUS linetype as the drawing spells it, which reads back as that one.
TEST_F(FileTest, ALayerOfAnUnknownLinetypeNamesContinuousAsTheDrawingSpellsIt) {
  std::string text = dxfOf(*db_);
  replaceOnce(text, "  2\nCONTINUOUS\n", "  2\nContinuous\n");
  replaceOnce(text, "  6\nCONTINUOUS\n", "  6\nNoSuchLinetype\n");
  AcDbDatabase opened;
  std::istringstream in(text);
  ASSERT_EQ(opened.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  const std::string saved = dxfOf(opened);
  EXPECT_NE(saved.find("  2\n0\n 70\n0\n 62\n7\n  6\nContinuous\n"), std::string::npos) << saved;
  expectSavesIntoWhatOpens(opened);
}

// A group of a code the record's last subclass reads, kept where the class did not read it
// (here a layer's linetype before its markers), would be read as the class's own where kept
// groups are written back: it is dropped with a warning, and the layer keeps its linetype.
TEST_F(FileTest, AKeptGroupTheClassWouldReadAsItsOwnIsDropped) {
  std::string text = dxfOf(*db_);
  const auto layer = text.find("  0\nLAYER\n");
  ASSERT_NE(layer, std::string::npos);
  const auto markers = text.find("100\nAcDbSymbolTableRecord\n", layer);
  ASSERT_NE(markers, std::string::npos);
  text.insert(markers, "  6\nNoSuchLinetype\n");
  AcDbDatabase opened;
  std::istringstream in(text);
  ASSERT_EQ(opened.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(anyWarningHolds(L"LAYER record (handle " + db_->layerZero().handle().text() +
                              L"): group 6 stands where its class does not read it"));
  const std::string saved = dxfOf(opened);
  EXPECT_EQ(saved.find("NoSuchLinetype"), std::string::npos) << "the group is not kept";
  EXPECT_NE(saved.find("  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"), std::string::npos) << "the layer's linetype";
  expectSavesIntoWhatOpens(opened);
}

// The same rule for the groups the binary form keeps for DXF: a kept group of a code the
// class's last subclass reads (a layer's linetype, damaged in the binary form from another
// code) is dropped with a warning, or the DXF saved from it would open with another linetype
// and save other bytes.
TEST_F(FileTest, AKeptGroupTheClassWouldReadAsItsOwnIsDroppedFromTheBinaryFormToo) {
  std::string text = dxfOf(*db_);
  const auto layer = text.find("  0\nLAYER\n");
  ASSERT_NE(layer, std::string::npos);
  text.insert(text.find("100\nAcDbSymbolTableRecord\n", layer), "  1\nNoSuchLinetype\n");
  AcDbDatabase kept;
  std::istringstream in(text);
  ASSERT_EQ(kept.dxfIn(in, L"foreign.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  std::string bytes = binaryOf(kept);
  // A kept group in the binary form: Int16 code, UInt32 length, the value.
  const std::string value("\x0E\0\0\0NoSuchLinetype", 18);
  const auto group = bytes.find(std::string("\x01\0", 2) + value);
  ASSERT_NE(group, std::string::npos);
  bytes[group] = '\x06';
  resealBinary(bytes);
  AcDbDatabase opened;
  std::istringstream binary(bytes);
  ASSERT_EQ(opened.readDwgFile(binary, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(anyWarningHolds(L"kept group 6 would be read back as the class's own; it was dropped"));
  const std::string saved = dxfOf(opened);
  EXPECT_EQ(saved.find("NoSuchLinetype"), std::string::npos) << "the group is not kept";
  expectSavesIntoWhatOpens(opened);
}

// A text whose style id names no text-style record (a damaged binary record may name another
// table's record) is written without a style (group 7): a name, or an empty one, would read
// back as no style, and the drawing opened again would save other bytes.
TEST_F(FileTest, ATextOfNoStyleRecordIsWrittenWithoutAStyle) {
  const AcDbObjectId text = append(new AcDbText(AcGePoint3d(1, 2, 0), L"T", db_->layerZero(), 2.5, 0.0));
  AcDbDatabase opened;
  std::istringstream in(binaryOf(*db_));
  ASSERT_EQ(opened.readDwgFile(in, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  const std::string saved = dxfOf(opened);
  const std::wstring handle = text.handle().text();
  const auto record = saved.find("  5\n" + std::string(handle.begin(), handle.end()) + "\n");
  ASSERT_NE(record, std::string::npos);
  EXPECT_EQ(saved.substr(record, saved.find("  0\n", record) - record).find("\n  7\n"), std::string::npos)
      << "no group 7";
  expectSavesIntoWhatOpens(opened);
}

// ---- the binary form ----

// A name as the binary form files it: its length in UTF-16 units, then the units.
// A dictionary of OBJECTS without owner (other software's, or a damaged one) is written with
// owner 0 and reads back without owner; only one that names no owner at all joins the
// named-object dictionary.
TEST_F(FileTest, ADictionaryWithoutOwnerReadsBackWithoutOwner) {
  AcDbObjectId loose;
  auto* dictionary = new AcDbDictionary();
  ASSERT_EQ(db_->addAcDbObject(loose, dictionary), Acad::eOk);
  dictionary->close();
  std::string handle;
  for (const wchar_t c : loose.handle().text()) handle += static_cast<char>(c);
  const std::string text = dxfOf(*db_);
  const std::string head = "DICTIONARY\n  5\n" + handle + "\n330\n";
  ASSERT_NE(text.find(head + "0\n"), std::string::npos) << "written with owner 0";
  for (const bool namesOwnerZero : {true, false}) {
    SCOPED_TRACE(namesOwnerZero ? "330 0" : "no 330");
    std::string read = text;
    if (!namesOwnerZero) replaceOnce(read, head + "0\n", "DICTIONARY\n  5\n" + handle + "\n");
    AcDbDatabase opened;
    std::istringstream in(read);
    ASSERT_EQ(opened.dxfIn(in, L"loose.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    AcDbObjectId id;
    ASSERT_EQ(opened.getAcDbObjectId(id, false, loose.handle()), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId owner = object->ownerId();
    object->close();
    EXPECT_EQ(owner.isNull(), namesOwnerZero);
    if (!namesOwnerZero) {
      EXPECT_EQ(owner, opened.namedObjectsDictionaryId());
      continue;
    }
    expectSavesIntoWhatOpens(opened);
  }
}

std::string filedName(const std::string& ascii) {
  std::string bytes;
  const auto count = static_cast<std::uint32_t>(ascii.size());
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((count >> (8 * i)) & 0xFF);
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// The last record of the class (the class list names it first) is given a class of another
// name, which the host does not know: it is read as a proxy object.
void renameLastRecordClass(std::string& bytes, const std::string& from, const std::string& to) {
  const auto at = bytes.rfind(filedName(from));
  ASSERT_NE(at, std::string::npos) << from;
  bytes.replace(at, filedName(from).size(), filedName(to));
  resealBinary(bytes);
}

TEST_F(FileTest, ABinaryRootOfAnotherClassIsRefused) {
  std::string bytes = binaryOf(*db_);
  renameLastRecordClass(bytes, "AcDbLinetypeTable", "AcDbLinetypeTablX");
  AcDbDatabase opened;
  std::istringstream in(bytes);
  EXPECT_EQ(opened.readDwgFile(in, L"damaged.dwg"), Acad::eFilerError);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"the linetype table (handle 4) is a record of another class (AcDbProxyObject)"),
            std::wstring::npos)
      << acdbLastDrawingFileError();
}

struct ListCase {
  const char* name;
  const char* className;  // of the last record of the class, renamed
  const wchar_t* warning;
};

const ListCase kListCases[] = {
    {"ATextStyleOfAnotherClass", "AcDbTextStyleTableRecord", L"which is none of its records; it was taken out of the list"},
    {"AnEntityOfAnotherClass", "AcDbLine", L"which is no entity; it was taken out of the list"},
    // Layer "0", the drawing's only layer: what a new drawing holds is added.
    {"LayerZeroOfAnotherClass", "AcDbLayerTableRecord", L"the drawing has no layer \"0\": what a new drawing holds was added"},
};

class DamagedBinaryListTest : public FileTest, public ::testing::WithParamInterface<ListCase> {};

// A list that names an object of another kind loses that entry, with a warning, and the
// drawing saves into what opens (the DXF writer would put the object among the entities or
// the table's records, where no reader takes it).
TEST_P(DamagedBinaryListTest, LosesTheEntryWithAWarning) {
  const ListCase& c = GetParam();
  append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)));
  std::string bytes = binaryOf(*db_);
  std::string renamed = c.className;
  renamed.back() = 'X';
  renameLastRecordClass(bytes, c.className, renamed);
  AcDbDatabase opened;
  std::istringstream in(bytes);
  ASSERT_EQ(opened.readDwgFile(in, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(anyWarningHolds(c.warning));
  EXPECT_FALSE(opened.layerZero().isNull());
  expectSavesIntoWhatOpens(opened);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedBinaryListTest, ::testing::ValuesIn(kListCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A dictionary entry whose object's record the file lacks (cut out of it here) is dropped,
// with a warning, as the DXF reader drops it: the DXF save would name a handle of no record.
TEST_F(FileTest, ABinaryDictionaryEntryOfNoRecordIsDropped) {
  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId objectId;
  auto* object = new FileTestObject();
  ASSERT_EQ(named->setAt(L"LOST", object, objectId), Acad::eOk);
  object->close();
  named->close();
  std::string bytes = binaryOf(*db_);
  const std::vector<BinaryPart> parts = binaryParts(bytes);
  std::uint64_t count = 0;
  const std::size_t countAt = parts.at(1).checksumAt - 8;
  std::memcpy(&count, bytes.data() + countAt, 8);
  bool cut = false;
  for (std::size_t i = parts.size(); i-- > 2;) {
    std::uint64_t handle = 0;
    std::memcpy(&handle, bytes.data() + parts[i].begin, 8);
    if (handle != objectId.handle().value()) continue;
    bytes.erase(parts[i].begin, parts[i].checksumAt + 4 - parts[i].begin);
    cut = true;
    break;
  }
  ASSERT_TRUE(cut);
  --count;
  std::memcpy(bytes.data() + countAt, &count, 8);
  resealBinary(bytes);
  AcDbDatabase opened;
  std::istringstream in(bytes);
  ASSERT_EQ(opened.readDwgFile(in, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_TRUE(anyWarningHolds(L"the entry \"LOST\" names no object (handle " + objectId.handle().text() +
                              L"); it was dropped"));
  expectSavesIntoWhatOpens(opened);
}

// A circle's normal of another length than one in a binary file (the host writes unit
// normals) is read as the unit normal the DXF reader would make of it, so the DXF saved from
// the drawing reads back the same.
class NonUnitNormalTest : public FileTest, public ::testing::WithParamInterface<double> {};

TEST_P(NonUnitNormalTest, IsReadAsAUnitNormal) {
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d(1.25, 2.5, 0.0), AcGeVector3d::kZAxis, 3.75));
  std::string bytes = binaryOf(*db_);
  auto filed = [](double value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
  const auto radius = bytes.rfind(filed(3.75));
  ASSERT_NE(radius, std::string::npos);
  const auto z = bytes.find(filed(1.0), radius);  // the normal's z, after the radius
  ASSERT_NE(z, std::string::npos);
  bytes.replace(z, sizeof(double), filed(GetParam()));
  resealBinary(bytes);
  AcDbDatabase opened;
  std::istringstream in(bytes);
  ASSERT_EQ(opened.readDwgFile(in, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  AcDbObjectId reopened;
  ASSERT_EQ(opened.getAcDbObjectId(reopened, false, circle.handle()), Acad::eOk);
  AcDbCircle* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, reopened, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(read->normal(), AcGeVector3d::kZAxis);
  read->close();
  expectSavesIntoWhatOpens(opened);
}

// 1e200: a length whose square is beyond the doubles, which divided into the normal gave a
// zero vector.
INSTANTIATE_TEST_SUITE_P(Lengths, NonUnitNormalTest, ::testing::Values(3.0517578125e-05, 7.2e74, 1.0e200));

// An arc's start angle out of range in a binary file (the host files angles in range) is
// brought into range as the DXF reader brings one, so the DXF saved from the drawing reads
// back as the same angle.
class ArcAngleOutOfRangeTest : public FileTest, public ::testing::WithParamInterface<double> {};

TEST_P(ArcAngleOutOfRangeTest, IsReadInRange) {
  const AcDbObjectId arc = append(new AcDbArc(AcGePoint3d(1.25, 2.5, 0.0), 3.75, 0.625, 2.5));
  std::string bytes = binaryOf(*db_);
  auto filed = [](double value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); };
  const auto start = bytes.rfind(filed(0.625));
  ASSERT_NE(start, std::string::npos);
  bytes.replace(start, sizeof(double), filed(GetParam()));
  resealBinary(bytes);
  AcDbDatabase opened;
  std::istringstream in(bytes);
  ASSERT_EQ(opened.readDwgFile(in, L"damaged.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  AcDbObjectId reopened;
  ASSERT_EQ(opened.getAcDbObjectId(reopened, false, arc.handle()), Acad::eOk);
  AcDbArc* read = nullptr;
  ASSERT_EQ(acdbOpenObject(read, reopened, AcDb::kForRead), Acad::eOk);
  EXPECT_GE(read->startAngle(), 0.0);
  EXPECT_LT(read->startAngle(), 2.0 * 3.14159265358979323846);
  EXPECT_EQ(read->endAngle(), 2.5);
  read->close();
  expectSavesIntoWhatOpens(opened);
}

INSTANTIATE_TEST_SUITE_P(Angles, ArcAngleOutOfRangeTest, ::testing::Values(-3.5893915e78, -0.5, 1.0e3));

// A unit normal whose bits divided by its length again would change ((2, 0, 1) divided by its
// length) is one already: read from either form it stays bit for bit what was written.
TEST_F(FileTest, AUnitNormalIsReadAsItWasWritten) {
  const AcGeVector3d normal = AcGeVector3d(2.0, 0.0, 1.0).normal();
  ASSERT_NE(normal.normal(), normal) << "the case's normal";
  const AcDbObjectId circle = append(new AcDbCircle(AcGePoint3d::kOrigin, normal, 2.5));
  for (const Form form : {Form::kDxf, Form::kBinary}) {
    SCOPED_TRACE(form == Form::kDxf ? "DXF" : "binary");
    AcDbDatabase opened;
    std::istringstream in(form == Form::kDxf ? dxfOf(*db_) : binaryOf(*db_));
    ASSERT_EQ(form == Form::kDxf ? opened.dxfIn(in, L"saved.dxf") : opened.readDwgFile(in, L"saved.dwg"), Acad::eOk)
        << acdbLastDrawingFileError();
    AcDbObjectId reopened;
    ASSERT_EQ(opened.getAcDbObjectId(reopened, false, circle.handle()), Acad::eOk);
    AcDbCircle* read = nullptr;
    ASSERT_EQ(acdbOpenObject(read, reopened, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(read->normal().x == normal.x && read->normal().y == normal.y && read->normal().z == normal.z);
    read->close();
    expectSavesIntoWhatOpens(opened);
  }
}

}  // namespace
}  // namespace damaged_record_parts
