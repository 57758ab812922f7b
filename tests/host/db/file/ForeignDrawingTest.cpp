// Drawings written by other software: ezdxf's for every version from R12 to R2018 and
// dxflib's open, and saved again by the host they read back in ezdxf with a clean audit and
// with what they held (entities by handle and type, extended data, block base points,
// texts, layers, extension dictionaries). Skipped where no Python with ezdxf is installed
// (the dxflib cases where dxflib is not).
//
// - Other readers: ezdxf (python3-ezdxf) reads the saved DXF and its audit finds no error
//   (tests/host/db/file/EzdxfCheckTest.cpp); drawings ezdxf writes for every version from R12 to R2018
//   (tests/host/db/file/foreign_drawings.py) and dxflib writes (tests/dxflib/, built when CMake finds dxflib) open,
//   and saved again read back in ezdxf with what they held (tests/host/db/file/ForeignDrawingTest.cpp).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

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

}  // namespace
