// Drawings written by other software: ezdxf's for every version from R12 to R2018 and
// dxflib's open, and saved again by the host they read back in ezdxf with a clean audit and
// with what they held (entities by handle and type, extended data, block base points,
// texts, layers, extension dictionaries). Skipped where no Python with ezdxf is installed
// (the dxflib cases where dxflib is not). Three hand-written drawings (R12 without handles, R12
// with a reused handle, no OBJECTS section) check the handles of the records a reader adds.
//
// - Other readers: ezdxf (python3-ezdxf) reads the saved DXF and its audit finds no error
//   (tests/host/db/file/EzdxfCheckTest.cpp); drawings ezdxf writes for every version from R12 to R2018
//   (tests/host/db/file/foreign_drawings.py) and dxflib writes (tests/dxflib/, built when CMake finds dxflib) open,
//   and saved again read back in ezdxf with what they held (tests/host/db/file/ForeignDrawingTest.cpp).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "support/FuzzSeeds.h"
#include "support/ProcessTempFolder.h"

namespace {

enum class Writer { kEzdxf, kDxflib };

struct ForeignCase {
  const char* name;
  Writer writer;
  const char* file;  // ezdxf: the script's file; dxflib: the version it writes
};

const ForeignCase kForeignCases[] = {
    {"EzdxfEmptyR12", Writer::kEzdxf, "empty_R12.dxf"},
    {"EzdxfRealisticR12", Writer::kEzdxf, "realistic_R12.dxf"},
    {"EzdxfEmptyR2000", Writer::kEzdxf, "empty_R2000.dxf"},
    {"EzdxfRealisticR2000", Writer::kEzdxf, "realistic_R2000.dxf"},
    {"EzdxfEmptyR2004", Writer::kEzdxf, "empty_R2004.dxf"},
    {"EzdxfRealisticR2004", Writer::kEzdxf, "realistic_R2004.dxf"},
    {"EzdxfEmptyR2007", Writer::kEzdxf, "empty_R2007.dxf"},
    {"EzdxfRealisticR2007", Writer::kEzdxf, "realistic_R2007.dxf"},
    {"EzdxfEmptyR2010", Writer::kEzdxf, "empty_R2010.dxf"},
    {"EzdxfRealisticR2010", Writer::kEzdxf, "realistic_R2010.dxf"},
    {"EzdxfEmptyR2013", Writer::kEzdxf, "empty_R2013.dxf"},
    {"EzdxfRealisticR2013", Writer::kEzdxf, "realistic_R2013.dxf"},
    {"EzdxfEmptyR2018", Writer::kEzdxf, "empty_R2018.dxf"},
    {"EzdxfRealisticR2018", Writer::kEzdxf, "realistic_R2018.dxf"},
    {"DxflibR12", Writer::kDxflib, "R12"},
    {"DxflibR2000", Writer::kDxflib, "R2000"},
};

class ForeignDrawingTest : public FileTest, public ::testing::WithParamInterface<ForeignCase> {
 protected:
  static void SetUpTestSuite() {
    folder_ = rebar_test::processTempFolder("cadhost-foreign-drawings");
    std::filesystem::create_directories(folder_);
    python_ = pythonWithEzdxf();
    if (!python_.empty()) runCommand(python_ + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " write " + folder_.string());
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  // The file of the case, written by its program; empty when the program is not there.
  static std::filesystem::path writeFile(const ForeignCase& c) {
    if (c.writer == Writer::kEzdxf) return folder_ / c.file;
#ifdef REBAR_DXFLIB_WRITER
    const auto path = folder_ / (std::string("dxflib_") + c.file + ".dxf");
    if (std::system((std::string(REBAR_DXFLIB_WRITER) + " " + path.string() + " " + c.file).c_str()) == 0) return path;
#endif
    return {};
  }

  static inline std::filesystem::path folder_;
  static inline std::string python_;
};

TEST_P(ForeignDrawingTest, OpensAndSavedAgainReadsBackInEzdxfWithWhatItHeld) {
  const ForeignCase& c = GetParam();
  if (python_.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  const std::filesystem::path original = writeFile(c);
  if (original.empty()) GTEST_SKIP() << "dxflib (Debian package libdxflib-dev) is not installed";
  ASSERT_TRUE(std::filesystem::exists(original)) << original;
  {
    std::ifstream in(original, std::ios::binary);
    testing_support::keepAsFuzzSeed("dxf", std::string(std::istreambuf_iterator<char>(in), {}));
  }

  ASSERT_EQ(db_->dxfIn(original.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  const auto saved = folder_ / (std::string("saved_") + c.name + ".dxf");
  ASSERT_EQ(db_->dxfOut(saved.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  // dxflib's R12 records have no handles: they get new ones, so only their kinds compare.
  const char* typesOnly = c.writer == Writer::kDxflib ? " --types-only" : "";
  EXPECT_EQ(runCommand(python_ + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " compare " + original.string() + " " +
                       saved.string() + typesOnly + " 2>&1"),
            "audit errors 0\nsame\n");

  AcDbDatabase reopened;
  ASSERT_EQ(reopened.dxfIn(saved.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(reopened), dxfText(*db_)) << "the host's own save reads back to the same file";

  // What the host keeps only for DXF (groups, whole tables, extension dictionaries) goes
  // through the binary form too.
  AcDbDatabase throughBinary;
  const std::string binaryForm = binaryBytes(*db_);
  testing_support::keepAsFuzzSeed("binary", binaryForm);
  std::istringstream binary(binaryForm);
  ASSERT_EQ(throughBinary.readDwgFile(binary, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(dxfText(throughBinary), dxfText(*db_)) << "saved in the binary form, then as DXF";
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignDrawingTest, ::testing::ValuesIn(kForeignCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Hand-written drawings of what other writers leave out or get wrong: an R12 file without
// handles, an R12 file in which two records share a handle (C), and a file whose records have
// handles but that has no OBJECTS section (the named-object dictionary and its dictionaries are
// the host's to add, at low handles the file's own records hold). Opened and saved, each saved
// copy audits clean in ezdxf and holds what the file held; the records the reader added (and
// the later record under a shared handle, and the BLOCK and ENDBLK records, which a save numbers
// from the seed on) take handles above every handle the file holds, and the objects the file
// named keep their handles.
struct HandCase {
  const char* name;
  const char* text;
  bool typesOnly;  // records without handles, or a second record under one, compare by kind only
};

#define LAYER_ZERO "  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
const HandCase kHandCases[] = {
    {"R12WithoutHandles",
     "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n" LAYER_ZERO
     "  0\nLAYER\n  2\nWalls\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nENTITIES\n"
     "  0\nLINE\n  8\nWalls\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n100.0\n 21\n50.0\n 31\n0.0\n"
     "  0\nCIRCLE\n  8\n0\n 10\n50.0\n 20\n50.0\n 30\n0.0\n 40\n10.0\n"
     "  0\nTEXT\n  8\nWalls\n 10\n5.0\n 20\n5.0\n 30\n0.0\n 40\n2.5\n  1\nno handles\n"
     "  0\nENDSEC\n  0\nEOF\n",
     true},
    {"R12WithAReusedHandle",
     "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDLING\n 70\n1\n  9\n$HANDSEED\n  5\n20\n"
     "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n2\n"
     "  0\nLAYER\n  5\n9\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n"
     "  0\nLAYER\n  5\nA\n  2\nWalls\n 70\n0\n 62\n3\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nENTITIES\n"
     "  0\nLINE\n  5\nC\n  8\nWalls\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n100.0\n 21\n50.0\n 31\n0.0\n"
     "  0\nARC\n  5\nC\n  8\n0\n 10\n50.0\n 20\n50.0\n 30\n0.0\n 40\n10.0\n 50\n0.0\n 51\n90.0\n"
     "  0\nTEXT\n  5\n1F\n  8\nWalls\n 10\n5.0\n 20\n5.0\n 30\n0.0\n 40\n2.5\n  1\nreused handle\n"
     "  0\nENDSEC\n  0\nEOF\n",
     true},
    {"WithoutObjectsSection",
     "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nTABLES\n"
     "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
     "  0\nLAYER\n  5\n10\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n  2\n0\n 70\n0\n 62\n7\n"
     "  6\nCONTINUOUS\n  0\nENDTAB\n"
     "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n"
     "  0\nBLOCK_RECORD\n  5\nE\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\n*Model_Space\n"
     "  0\nBLOCK_RECORD\n  5\nB\n330\n1\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n  2\n*Paper_Space\n"
     "  0\nENDTAB\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nBLOCKS\n"
     "  0\nBLOCK\n  5\nF\n330\nE\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Model_Space\n 70\n0\n"
     " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Model_Space\n  1\n\n"
     "  0\nENDBLK\n  5\n11\n330\nE\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n"
     "  0\nBLOCK\n  5\n12\n330\nB\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockBegin\n  2\n*Paper_Space\n 70\n0\n"
     " 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*Paper_Space\n  1\n\n"
     "  0\nENDBLK\n  5\n13\n330\nB\n100\nAcDbEntity\n 67\n1\n  8\n0\n100\nAcDbBlockEnd\n  0\nENDSEC\n"
     "  0\nSECTION\n  2\nENTITIES\n"
     "  0\nLINE\n  5\nC\n330\nE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
     " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n100.0\n 21\n50.0\n 31\n0.0\n"
     "  0\nARC\n  5\nD\n330\nE\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n50.0\n 20\n50.0\n 30\n0.0\n 40\n10.0\n"
     "100\nAcDbArc\n 50\n0.0\n 51\n90.0\n"
     "  0\nTEXT\n  5\n14\n330\nE\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n5.0\n 20\n5.0\n 30\n0.0\n 40\n2.5\n"
     "  1\nno objects\n100\nAcDbText\n  0\nENDSEC\n  0\nEOF\n",
     false},
};
#undef LAYER_ZERO

// The handles of a DXF text's records (group 5, and 105 of DIMSTYLE), in file order. With
// `objectsOnly`, those of the records that take an object: BLOCK and ENDBLK are the file's own
// records, which a save numbers anew from the seed on.
std::vector<unsigned long long> RecordHandles(const std::string& text, bool objectsOnly) {
  std::vector<unsigned long long> handles;
  std::istringstream in(text);
  std::string code, value, record;
  while (std::getline(in, code) && std::getline(in, value)) {
    const std::string trimmed = code.substr(code.find_first_not_of(' '));
    if (trimmed == "0") record = value;
    const bool own = record == "BLOCK" || record == "ENDBLK";
    if ((trimmed == "5" || trimmed == "105") && !(objectsOnly && own)) handles.push_back(std::stoull(value, nullptr, 16));
  }
  return handles;
}

class HandWrittenForeignDrawing : public FileTest, public ::testing::WithParamInterface<HandCase> {};

TEST_P(HandWrittenForeignDrawing, SavedCopyAuditsCleanAndAddedRecordsTakeHandlesAboveTheFiles) {
  const HandCase& c = GetParam();
  const std::string python = pythonWithEzdxf();
  if (python.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  const std::filesystem::path folder = rebar_test::processTempFolder("cadhost-hand-written-drawings");
  std::filesystem::create_directories(folder);
  const std::filesystem::path original = folder / (std::string(c.name) + ".dxf");
  const std::filesystem::path saved = folder / (std::string("saved_") + c.name + ".dxf");
  std::ofstream(original, std::ios::binary) << c.text;
  testing_support::keepAsFuzzSeed("dxf", c.text);

  ASSERT_EQ(db_->dxfIn(original.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  ASSERT_EQ(db_->dxfOut(saved.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(runCommand(python + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " compare " + original.string() + " " +
                       saved.string() + (c.typesOnly ? " --types-only" : "") + " 2>&1"),
            "audit errors 0\nsame\n");

  const std::vector<unsigned long long> before = RecordHandles(c.text, /*objectsOnly=*/false);
  const std::vector<unsigned long long> after = RecordHandles(dxfText(*db_), /*objectsOnly=*/false);
  const unsigned long long highest = before.empty() ? 0 : *std::max_element(before.begin(), before.end());
  const std::vector<unsigned long long> objects = RecordHandles(c.text, /*objectsOnly=*/true);
  const std::set<unsigned long long> held(objects.begin(), objects.end());
  std::set<unsigned long long> kept;
  for (const unsigned long long handle : after) {
    if (held.contains(handle)) {
      EXPECT_TRUE(kept.insert(handle).second) << std::hex << handle << " names two records";
    } else {
      EXPECT_GT(handle, highest) << std::hex << "an added record under " << handle;
    }
  }
  EXPECT_EQ(kept, held) << "a record the file named lost its handle";
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Cases, HandWrittenForeignDrawing, ::testing::ValuesIn(kHandCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
