// The binary form is read from its stream through a window of bounded size: drawings far
// larger than the window, a record larger than the window and a stream that cannot seek (a
// pipe, read whole first) all read back to the same objects, and damage late in a large
// file still names its offset.
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>

#include "FileTestSupport.h"
#include "db/entities/AcDbEntities.h"

namespace {

// A stream buffer over bytes that answers every seek with failure, as a pipe does.
class PipeBuffer : public std::streambuf {
 public:
  explicit PipeBuffer(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override { return pos_type(-1); }
  pos_type seekpos(pos_type, std::ios_base::openmode) override { return pos_type(-1); }

 private:
  std::string bytes_;
};

class BinaryStreamedReadTest : public FileTest {
 protected:
  // Thousands of entities (many windows long) and one text whose record is larger than a
  // window.
  void buildLargeDrawing() {
    buildSampleDrawing();
    for (int i = 0; i < 3000; ++i) {
      append(new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.5, 1.25, 0)));
      append(new AcDbCircle(AcGePoint3d(i, 5, 0), AcGeVector3d::kZAxis, 1.0 + i % 7));
    }
    append(new AcDbText(AcGePoint3d(0, 9, 0), std::wstring(150000, L'x').c_str(), AcDbObjectId(), 2.5, 0.0));
  }
};

TEST_F(BinaryStreamedReadTest, LargeDrawingsReadBackWholeFromSeekableAndPipeStreams) {
  buildLargeDrawing();
  const std::string bytes = binaryBytes(*db_);
  ASSERT_GT(bytes.size(), 1024u * 1024u) << "the drawing must span many windows";
  const std::string expected = describeDatabase(*db_);

  AcDbDatabase fromString;
  std::istringstream in(bytes);
  ASSERT_EQ(fromString.readDwgFile(in, L"big.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(describeDatabase(fromString), expected);

  AcDbDatabase fromPipe;
  PipeBuffer pipe(bytes);
  std::istream pipeIn(&pipe);
  ASSERT_EQ(fromPipe.readDwgFile(pipeIn, L"pipe.dwg"), Acad::eOk) << acdbLastDrawingFileError();
  EXPECT_EQ(describeDatabase(fromPipe), expected);
}

TEST_F(BinaryStreamedReadTest, DamageLateInALargeFileNamesItsOffset) {
  buildLargeDrawing();
  std::string bytes = binaryBytes(*db_);
  // The last record's length grows past what is left. Per object the form holds a handle 8,
  // flags 1, a UInt32 length, the record and its checksum (FileTestSupport.h).
  const BinaryPart last = binaryParts(bytes).back();
  const std::size_t lengthAt = last.begin + 9;
  ASSERT_EQ(last.checksumAt + 4, bytes.size() - 8) << "the end mark follows the last record";
  const std::uint32_t absurd = 0x7FFFFFFF;
  std::memcpy(bytes.data() + lengthAt, &absurd, 4);

  AcDbDatabase copy;
  std::istringstream in(bytes);
  EXPECT_EQ(copy.readDwgFile(in, L"big.dwg"), Acad::eFilerError);
  const std::wstring expected = L"big.dwg, offset " + std::to_wstring(lengthAt) +
                                L": the length of an object's record (2147483647) exceeds the " +
                                std::to_wstring(bytes.size() - lengthAt - 4) + L" bytes left";
  EXPECT_EQ(std::wstring(acdbLastDrawingFileError()), expected);
}

}  // namespace
