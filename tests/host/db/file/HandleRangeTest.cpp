// The top of the handle range in both readers: a file's records hold and name handles up to
// AcDbDatabase::kLastObjectHandle and the seed a file gives stays at or below kLastSeed. The last
// allowed handle opens and saves into what opens in both forms; a record, an owner or a handle
// a record names beyond it, a seed beyond its limit, or a record the reader would give a handle
// when none is left, is refused with a message naming it and its place, the file is only read
// and the open drawing stays as it was.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "base/TextCodec.h"
#include "db/entities/AcDbLine.h"

namespace handle_range {
namespace {

namespace fs = std::filesystem;
using saved_in_both_forms::binaryOf;
using saved_in_both_forms::dxfOf;
using saved_in_both_forms::expectSavesIntoWhatOpens;

std::string hex(Adesk::UInt64 value) { return cadhost::base::toUtf8(AcDbHandle(value).text(), cadhost::base::Utf8Form::kKeepSurrogates); }

// The 8 bytes of a handle as the binary form stores it (little-endian).
std::string handleBytes(Adesk::UInt64 value) {
  std::string bytes(8, '\0');
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>(value >> (8 * i));
  return bytes;
}

class HandleRangeTest : public FileTest {
 protected:
  // A new drawing with one line, as DXF, the line's handle then `lineHandle`.
  std::string dxfWithLineAt(Adesk::UInt64 lineHandle) {
    AcDbDatabase db;
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, line), Acad::eOk);
    line->close();
    space->close();
    std::string text = dxfOf(db);
    replaceFirst(text, "LINE\n  5\n" + hex(id.handle().value()) + "\n", "LINE\n  5\n" + hex(lineHandle) + "\n");
    return text;
  }

  // The file given to the open drawing by path: refused with the status and a report holding
  // the words, the file as it was and the open drawing as it was.
  void expectRefused(const std::string& file, Form form, Acad::ErrorStatus status, const std::string& words) {
    const fs::path path = fs::temp_directory_path() /
                          ("cadhost-handle-range-" + std::to_string(::getpid()) + (form == Form::kDxf ? ".dxf" : ".dwg"));
    {
      std::ofstream out(path, std::ios::binary);
      out << file;
    }
    const std::string before = describeDatabase(*db_);
    const Acad::ErrorStatus es =
        form == Form::kDxf ? db_->dxfIn(path.wstring().c_str()) : db_->readDwgFile(path.wstring().c_str());
    EXPECT_EQ(es, status);
    const std::string report = cadhost::base::toUtf8(acdbLastDrawingFileError(), cadhost::base::Utf8Form::kKeepSurrogates);
    EXPECT_NE(report.find(words), std::string::npos) << "report: " << report;
    EXPECT_NE(report.find(form == Form::kDxf ? "line " : "offset "), std::string::npos) << "the place: " << report;
    EXPECT_EQ(describeDatabase(*db_), before) << "the open drawing was touched";
    std::ifstream in(path, std::ios::binary);
    std::stringstream kept;
    kept << in.rdbuf();
    EXPECT_TRUE(kept.str() == file) << "the file was changed";
    fs::remove(path);
  }
};

constexpr Adesk::UInt64 kLast = AcDbDatabase::kLastObjectHandle;

TEST_F(HandleRangeTest, TheLastHandleOpensAndSavesIntoWhatOpens) {
  std::istringstream in(dxfWithLineAt(kLast));
  AcDbDatabase db(false);
  ASSERT_EQ(db.dxfIn(in, L"top.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(db.handseed().value(), kLast + 1);
  AcDbObjectId line;
  EXPECT_EQ(db.getAcDbObjectId(line, false, AcDbHandle(kLast)), Acad::eOk);
  expectSavesIntoWhatOpens(db);
  // Its DXF numbers the file's own records above the seed, its $HANDSEED after them.
  const std::string text = dxfOf(db);
  EXPECT_NE(text.find("BLOCK\n  5\n" + hex(kLast + 1) + "\n"), std::string::npos);
}

struct RefusedCase {
  const char* name;
  Form form;
  // The file from the drawing that holds a line at the last handle (its DXF, or the binary
  // form of what that DXF opens into).
  std::function<void(std::string&)> damage;
  const char* words;  // a part of the report
  Acad::ErrorStatus status = Acad::eFilerError;
};

const std::string kBeyond = "FFFFFFFEFFFFFFFF";

const RefusedCase kRefused[] = {
    {"RecordOneBeyond", Form::kDxf, [](std::string& t) { replaceFirst(t, "LINE\n  5\nFFFFFFFEFFFFFFFE\n", "LINE\n  5\n" + kBeyond + "\n"); },
     "handle FFFFFFFEFFFFFFFF lies beyond the last handle a drawing's records may hold (FFFFFFFEFFFFFFFE)"},
    {"RecordAtTheSeedThatWrapped", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "LINE\n  5\nFFFFFFFEFFFFFFFE\n", "LINE\n  5\nFFFFFFFFFFFFFFFE\n"); },
     "handle FFFFFFFFFFFFFFFE lies beyond"},
    {"RecordAtTheLastHandle", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "LINE\n  5\nFFFFFFFEFFFFFFFE\n", "LINE\n  5\nFFFFFFFFFFFFFFFF\n"); },
     "handle FFFFFFFFFFFFFFFF lies beyond"},
    {"OwnerBeyond", Form::kDxf,
     [](std::string& t) {
       const std::size_t at = t.find("330\n", t.find("LINE\n  5\nFFFFFFFEFFFFFFFE\n"));
       t.replace(at, t.find('\n', at + 4) - at, "330\n" + kBeyond);
     },
     "owner handle FFFFFFFEFFFFFFFF lies beyond"},
    {"HandleNamedBeyond", Form::kDxf,
     [](std::string& t) { replaceFirst(t, "100\nAcDbLine\n", "100\nAcDbLine\n340\n" + kBeyond + "\n"); },
     "group 340: handle FFFFFFFEFFFFFFFF lies beyond"},
    {"BinaryRecordOneBeyond", Form::kBinary,
     [](std::string& b) {
       // The line's own handle and every link to it.
       for (std::size_t at = b.find(handleBytes(kLast)); at != std::string::npos; at = b.find(handleBytes(kLast), at + 8)) {
         b.replace(at, 8, handleBytes(kLast + 1));
       }
       resealBinary(b);
     },
     "handle FFFFFFFEFFFFFFFF lies beyond the last handle a drawing's records may hold (FFFFFFFEFFFFFFFE)"},
    {"BinarySeedBeyondItsLimit", Form::kBinary,
     [](std::string& b) {
       replaceFirst(b, handleBytes(kLast + 1), handleBytes(AcDbDatabase::kLastSeed + 1));
       resealBinary(b);
     },
     "the handle seed FFFFFFFF00000000 leaves no room above the drawing's handles (it may be FFFFFFFEFFFFFFFF at most)"},
    // A record the file gives no handle would take the seed's limit.
    {"NoHandleLeftForARecordWithoutOne", Form::kDxf,
     [](std::string& t) {
       // A copy of the line without its handle, after it.
       const std::size_t line = t.find("  0\nLINE\n");
       const std::size_t end = t.find("  0\n", line + 1);
       std::string copy = t.substr(line, end - line);
       replaceFirst(copy, "  5\nFFFFFFFEFFFFFFFE\n", "");
       t.insert(end, copy);
     },
     "no handle is left below the seed's limit for the record", Acad::eOutOfMemory},
};

class RefusedHandleTest : public HandleRangeTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedHandleTest, IsRefusedNamingTheHandle) {
  const RefusedCase& c = GetParam();
  buildSampleDrawing();
  std::string file = dxfWithLineAt(kLast);
  if (c.form == Form::kBinary) {
    std::istringstream in(file);
    AcDbDatabase db(false);
    ASSERT_EQ(db.dxfIn(in, L"top.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    file = binaryOf(db);
  }
  c.damage(file);
  expectRefused(file, c.form, c.status, c.words);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedHandleTest, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

// $HANDSEED counts the file's own records above the seed: the seed it gives (less them) may
// reach kLastSeed, where the drawing takes no new object and still saves into what opens; one
// more is refused.
TEST_F(HandleRangeTest, HandseedUpToTheSeedsLimit) {
  AcDbDatabase plain;
  const std::string text = dxfOf(plain);
  const std::size_t at = text.find("$HANDSEED\n  5\n") + std::strlen("$HANDSEED\n  5\n");
  const std::string written = text.substr(at, text.find('\n', at) - at);
  const Adesk::UInt64 own = AcDbHandle(std::wstring(written.begin(), written.end()).c_str()).value() - plain.handseed().value();
  ASSERT_GT(own, 0u);
  auto withSeed = [&](Adesk::UInt64 seed) {
    std::string t = text;
    t.replace(at, written.size(), hex(seed));
    return t;
  };
  std::istringstream in(withSeed(AcDbDatabase::kLastSeed + own));
  AcDbDatabase db(false);
  ASSERT_EQ(db.dxfIn(in, L"top.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(db.handseed().value(), AcDbDatabase::kLastSeed);
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  EXPECT_EQ(db.addAcDbObject(id, line), Acad::eOutOfMemory) << "no room left for a new object";
  delete line;
  expectSavesIntoWhatOpens(db);

  buildSampleDrawing();
  expectRefused(withSeed(AcDbDatabase::kLastSeed + own + 1), Form::kDxf, Acad::eFilerError,
                "$HANDSEED " + hex(AcDbDatabase::kLastSeed + own + 1) + " leaves no room above the drawing's handles");
}

}  // namespace
}  // namespace handle_range
