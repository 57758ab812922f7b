// The saved DXF checked by a widely used DXF library (ezdxf, Debian's python3-ezdxf): it
// reads the file, its audit finds no error, and it sees every entity in its space and the
// custom records. Skipped where no Python with ezdxf is installed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "FileTestSupport.h"
#include "support/ProcessTempFolder.h"

namespace {

constexpr const char* kCheckScript = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
for e in auditor.errors: print('error', e.code, e.message)
print('errors', len(auditor.errors))
print('model', ' '.join(e.dxftype() for e in doc.modelspace()))
print('paper', ' '.join(e.dxftype() for e in doc.layout('Layout1')))
print('layer', doc.layers.get('Bewehrung \u00c4').color)
print('polyline', ' '.join(str(len(list(e.points()))) for e in doc.modelspace().query('POLYLINE')))
# "^ " is the format's escape of a caret, which some ezdxf versions leave as it is
print('text', doc.modelspace().query('TEXT')[0].dxf.text.replace('^ ', '^'))
print('custom', ' '.join(sorted({e.dxftype() for e in doc.objects if e.dxftype().startswith('FILETEST')})))
)";

TEST_F(FileTest, EzdxfReadsAndAuditsTheSavedDrawingClean) {
  const std::string python = pythonWithEzdxf();
  if (python.empty()) GTEST_SKIP() << "no Python with ezdxf (Debian package python3-ezdxf)";
  buildSampleDrawing();
  const auto folder = rebar_test::processTempFolder("cadhost-file-tests");
  std::filesystem::create_directories(folder);
  const auto drawing = folder / "sample.dxf";
  const auto script = folder / "check.py";
  ASSERT_EQ(db_->dxfOut(drawing.wstring().c_str()), Acad::eOk) << acdbLastDrawingFileError();
  {
    std::FILE* out = std::fopen(script.c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(kCheckScript, out);
    std::fclose(out);
  }
  const std::string report = runCommand(python + " " + script.string() + " " + drawing.string() + " 2>&1");
  EXPECT_EQ(report,
            "errors 0\n"
            "model LINE CIRCLE ARC ELLIPSE LWPOLYLINE POLYLINE POLYLINE SPLINE POINT SOLID TEXT FILETEST_ENTITY\n"
            "paper TEXT\n"
            "layer 3\n"
            "polyline 3 2\n"
            "text Pos. 12 ^ \xC3\x98 16 \"quoted\"\n"
            "custom FILETEST_OBJECT\n");
  std::filesystem::remove_all(folder);
}

}  // namespace
