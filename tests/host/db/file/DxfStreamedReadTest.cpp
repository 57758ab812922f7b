// DXF text is read from its stream in chunks: drawings far larger than a chunk, lines that
// cross chunk boundaries, a line longer than a chunk and CR LF line ends all read back to
// the same objects; a damaged group late in a large file still names its line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"

namespace {

class DxfStreamedReadTest : public FileTest {
 protected:
  // Thousands of entities (the text is many chunks long) and one text longer than a chunk.
  void buildLargeDrawing() {
    buildSampleDrawing();
    for (int i = 0; i < 3000; ++i) {
      append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.5, 1.25, 0)));
      append(new AcDbCircle(AcGePoint3d(i, 5, 0), AcGeVector3d::kZAxis, 1.0 + i % 7));
    }
    append(new AcDbText(AcGePoint3d(0, 9, 0), std::wstring(150000, L'x').c_str(), AcDbObjectId(), 2.5, 0.0));
  }

  // Reads the text into a new database and describes it.
  std::string readBack(const std::string& text) {
    AcDbDatabase copy;
    std::istringstream in(text);
    EXPECT_EQ(copy.dxfIn(in, L"big.dxf"), Acad::eOk) << acdbLastDrawingFileError();
    return describeDatabase(copy);
  }
};

TEST_F(DxfStreamedReadTest, LargeTextsReadBackWhole) {
  buildLargeDrawing();
  const std::string text = dxfText(*db_);
  ASSERT_GT(text.size(), 512u * 1024u) << "the drawing must span many chunks";
  const std::string expected = describeDatabase(*db_);
  EXPECT_EQ(readBack(text), expected);

  std::string crlf;
  crlf.reserve(text.size() * 2);
  for (char c : text) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(readBack(crlf), expected) << "CR LF line ends, the CR sometimes at a chunk's end";
}

TEST_F(DxfStreamedReadTest, DamageLateInALargeFileNamesItsLine) {
  buildLargeDrawing();
  std::string text = dxfText(*db_);
  const std::size_t at = text.rfind("\n 40\n");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 5, "\n4x0\n");
  std::size_t line = 1;
  for (std::size_t i = 0; i <= at; ++i) line += text[i] == '\n' ? 1 : 0;

  AcDbDatabase copy;
  std::istringstream in(text);
  EXPECT_EQ(copy.dxfIn(in, L"big.dxf"), Acad::eInvalidDxfCode);
  EXPECT_NE(std::wstring(acdbLastDrawingFileError()).find(L"big.dxf, line " + std::to_wstring(line) + L": expected a group code"),
            std::wstring::npos)
      << acdbLastDrawingFileError();
}

}  // namespace
