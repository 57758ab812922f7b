// The layouts of drawings other programs wrote, opened and saved in either form: the saved
// DXF loads in ezdxf with an audit that finds nothing to fix (every table with its handle, no
// paper space dropped as an orphan) and lists every layout with its entities; R12 drawings,
// which have no layout records, get one per space; a LAYOUT naming no block record (which ezdxf
// refuses to load) names the paper space left without one, else it is dropped, with a warning;
// a damaged file's LAYOUT under another layout's key, or with two layout parts, stays in the
// dictionary under its key, naming the block record its first layout part names.
// Skipped where no Python with ezdxf is installed.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileTestSupport.h"
#include "SavedInBothForms.h"
#include "base/TextCodec.h"
#include "support/ProcessTempFolder.h"

namespace {

struct LayoutCase {
  const char* name;
  // The drawing: a file foreign_drawings.py write-layouts writes, else a hand-written text,
  // else none (a new drawing of the host).
  const char* scriptFile;
  const char* text;
  const char* layouts;  // what ezdxf prints of the saved copy (foreign_drawings.py layouts)
  const char* warning;  // the warning of the open about a LAYOUT; none when null
};

// An R12 drawing without handles, as older programs write it: the spaces under R12's names,
// the drawing's block before them, a second paper space in capitals with a line of its own, a
// text in paper space and the tables the host keeps whole (VIEW, UCS, DIMSTYLE) without handles.
constexpr const char* kR12WithoutHandles =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nTABLES\n"
    "  0\nTABLE\n  2\nLAYER\n 70\n1\n  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nVIEW\n 70\n0\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nUCS\n 70\n0\n  0\nENDTAB\n"
    "  0\nTABLE\n  2\nDIMSTYLE\n 70\n1\n"
    "  0\nDIMSTYLE\n  2\nSTANDARD\n 70\n0\n  3\n\n  4\n\n  5\n\n  6\n\n  7\n\n 40\n1.0\n 41\n0.18\n"
    "  0\nENDTAB\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nBLOCKS\n"
    "  0\nBLOCK\n  8\n0\n  2\nDRAWBLK\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\nDRAWBLK\n"
    "  0\nCIRCLE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n5.0\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\n*PAPER_SPACE0\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n*PAPER_SPACE0\n"
    "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n5.0\n 21\n5.0\n 31\n0.0\n  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n  8\n0\n  2\n$MODEL_SPACE\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n$MODEL_SPACE\n"
    "  0\nENDBLK\n  8\n0\n"
    "  0\nBLOCK\n 67\n1\n  8\n0\n  2\n$PAPER_SPACE\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n$PAPER_SPACE\n"
    "  0\nENDBLK\n 67\n1\n  8\n0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n 21\n10.0\n 31\n0.0\n"
    "  0\nINSERT\n  8\n0\n  2\nDRAWBLK\n 10\n20.0\n 20\n20.0\n 30\n0.0\n"
    "  0\nTEXT\n 67\n1\n  8\n0\n 10\n1.0\n 20\n1.0\n 30\n0.0\n 40\n2.5\n  1\non paper\n"
    "  0\nENDSEC\n  0\nEOF\n";

const LayoutCase kLayoutCases[] = {
    {"NewDrawing", nullptr, nullptr, "layouts Model Layout1\nModel: \nLayout1: \n", nullptr},
    {"R12WithPaperSpace0", "r12_paper_space0.dxf", nullptr,
     "layouts Model Layout1 Layout2\nModel: LINE INSERT\nLayout1: \nLayout2: CIRCLE\n", nullptr},
    {"R12WithoutHandles", nullptr, kR12WithoutHandles,
     "layouts Model Layout1 Layout2\nModel: LINE INSERT\nLayout1: TEXT\nLayout2: LINE\n", nullptr},
    {"R2000WithTwoPaperLayouts", "two_layouts_R2000.dxf", nullptr,
     "layouts Model Layout1 X\nModel: LINE\nLayout1: \nX: CIRCLE\n", nullptr},
    {"R2018WithTwoPaperLayouts", "two_layouts_R2018.dxf", nullptr,
     "layouts Model Layout1 X\nModel: LINE\nLayout1: \nX: CIRCLE\n", nullptr},
    {"R2000LayoutNamingNoBlockRecord", "layout_astray_R2000.dxf", nullptr,
     "layouts Model Layout1 X\nModel: LINE\nLayout1: \nX: CIRCLE\n",
     "the LAYOUT \"X\" (handle 33) names no block record (handle FFF): it names block record 30 now, "
     "\"*Paper_Space0\", which had none"},
    {"R2000ExtraLayoutNamingNoBlockRecord", "extra_layout_R2000.dxf", nullptr,
     "layouts Model Layout1 X\nModel: LINE\nLayout1: \nX: CIRCLE\n",
     "the LAYOUT \"Y\" (handle 35) names no block record (handle FFF): it was dropped"},
};

std::string joined(const std::vector<std::wstring>& lines) {
  std::string text;
  for (const std::wstring& line : lines) text += cadhost::base::toUtf8(line, cadhost::base::Utf8Form::kKeepSurrogates) + "\n";
  return text;
}

// The folder of the drawings foreign_drawings.py writes, and the Python that runs it.
class ForeignLayoutFiles : public FileTest {
 protected:
  static void SetUpTestSuite() {
    folder_ = rebar_test::processTempFolder("cadhost-foreign-layouts");
    std::filesystem::create_directories(folder_);
    python_ = pythonWithEzdxf();
    if (!python_.empty()) runCommand(python_ + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " write-layouts " + folder_.string());
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(folder_); }

  // What ezdxf prints of the DXF text.
  std::string layoutsInEzdxf(const std::string& text, const std::string& name) {
    const std::filesystem::path saved = folder_ / name;
    std::ofstream(saved, std::ios::binary) << text;
    return runCommand(python_ + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " layouts " + saved.string() + " 2>&1");
  }

  static inline std::filesystem::path folder_;
  static inline std::string python_;
};

class ForeignLayouts : public ForeignLayoutFiles, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ForeignLayouts, SavedInEitherFormLoadInEzdxfWithEveryLayoutAndNothingToFix) {
  const LayoutCase& c = GetParam();
  if (python_.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  if (c.scriptFile != nullptr) {
    ASSERT_EQ(db_->dxfIn((folder_ / c.scriptFile).wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  } else if (c.text != nullptr) {
    std::istringstream in(c.text);
    ASSERT_EQ(db_->dxfIn(in, L"hand-written.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  }
  const std::string warnings = c.scriptFile != nullptr || c.text != nullptr ? joined(acdbLastDrawingFileWarnings()) : "";
  if (c.warning != nullptr) {
    EXPECT_NE(warnings.find(c.warning), std::string::npos) << warnings;
  } else {
    EXPECT_EQ(warnings.find("LAYOUT"), std::string::npos) << warnings;
  }

  EXPECT_EQ(layoutsInEzdxf(dxfText(*db_), std::string(c.name) + ".dxf"), c.layouts) << "saved as DXF";
  AcDbDatabase throughBinary(/*buildDefault=*/false);
  std::istringstream binary(binaryBytes(*db_));
  ASSERT_EQ(throughBinary.readDwgFile(binary, L"saved.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(layoutsInEzdxf(dxfText(throughBinary), std::string(c.name) + "-binary.dxf"), c.layouts)
      << "saved in the binary form, then as DXF";

  // What opened keeps its layouts: saved, opened and saved again, the same bytes.
  saved_in_both_forms::expectSavesIntoWhatOpens(*db_);
}

// A damaged R2000 drawing of a model space with a line and *Paper_Space, which names the LAYOUT 1A
// (340); the ACAD_LAYOUT dictionary's one entry is 1A under the key given, and 1A's layout parts
// (from "100\nAcDbLayout") are those given; the model space has no LAYOUT.
std::string drawingOfOneLayout(const std::string& key, const std::string& layoutParts) {
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n30\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n"
         "  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n9\n330\n0\n100\nAcDbSymbolTable\n 70\n2\n"
         "  0\nBLOCK_RECORD\n  5\n17\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
         "  2\n*Model_Space\n"
         "  0\nBLOCK_RECORD\n  5\n1B\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbBlockTableRecord\n"
         "  2\n*Paper_Space\n340\n1A\n"
         "  0\nENDTAB\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n"
         "  0\nLINE\n  5\n20\n330\n17\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n"
         " 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n 21\n10.0\n 31\n0.0\n"
         "  0\nENDSEC\n"
         "  0\nSECTION\n  2\nOBJECTS\n"
         "  0\nDICTIONARY\n  5\nA\n330\n0\n100\nAcDbDictionary\n  3\nACAD_LAYOUT\n350\nD\n"
         "  0\nDICTIONARY\n  5\nD\n330\nA\n100\nAcDbDictionary\n  3\n" + key + "\n350\n1A\n"
         "  0\nLAYOUT\n  5\n1A\n330\nD\n100\nAcDbPlotSettings\n 70\n0\n" + layoutParts +
         "  0\nENDSEC\n  0\nEOF\n";
}

struct EntriesCase {
  const char* name;
  const char* key;          // 1A's key in the dictionary
  const char* layoutParts;  // 1A's layout parts
  const char* entries;      // what ezdxf reads of the saved copy (foreign_drawings.py layout-entries)
};

const EntriesCase kEntriesCases[] = {
    // The key the model space's new LAYOUT would take is 1A's: the new one takes the next free.
    {"LayoutUnderTheModelKey", "Model", "100\nAcDbLayout\n  1\nLayout1\n 70\n1\n 71\n1\n330\n1B\n",
     "Model 1A Layout1 *Paper_Space\nLayout2 3A Layout2 *Model_Space\n*Model_Space 3A\n*Paper_Space 1A\n"},
    // Two layout parts, the first naming *Paper_Space, the second no block record: the first
    // counts, so 1A stays *Paper_Space's and the model space gets a LAYOUT of its own.
    {"TwoLayoutPartsTheFirstNamingThePaperSpace", "Layout1",
     "100\nAcDbLayout\n  1\nLayout1\n 70\n1\n 71\n1\n330\n1B\n100\nAcDbLayout\n  1\nOther\n 71\n2\n330\nFFF\n",
     "Layout1 1A Layout1 *Paper_Space\nModel 3A Model *Model_Space\n*Model_Space 3A\n*Paper_Space 1A\n"},
};

// A save that makes a LAYOUT for a space leaves the LAYOUTs of the dictionary in it, each under
// its key and naming the block record it named, so that the drawing opened again has the same
// layouts and links and saves the same bytes.
class ForeignLayoutEntryCases : public ForeignLayoutFiles, public ::testing::WithParamInterface<EntriesCase> {};

TEST_P(ForeignLayoutEntryCases, SavedCopyKeepsEveryLayoutUnderItsKeyAndSavesIntoWhatOpens) {
  const EntriesCase& c = GetParam();
  if (python_.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  std::istringstream in(drawingOfOneLayout(c.key, c.layoutParts));
  ASSERT_EQ(db_->dxfIn(in, L"hand-written.dxf"), Acad::eOk) << acdbLastDrawingFileError();
  const std::string saved = folder_ / (std::string(c.name) + ".dxf");
  std::ofstream(saved, std::ios::binary) << dxfText(*db_);
  EXPECT_EQ(runCommand(python_ + " " REBAR_FOREIGN_DRAWINGS_SCRIPT " layout-entries " + saved + " 2>&1"), c.entries);
  saved_in_both_forms::expectSavesIntoWhatOpens(*db_);
}

INSTANTIATE_TEST_SUITE_P(Cases, ForeignLayoutEntryCases, ::testing::ValuesIn(kEntriesCases),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Cases, ForeignLayouts, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
