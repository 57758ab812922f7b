// The binary form's checksums: a damaged binary drawing never opens as another drawing
// (every single-bit flip of a saved drawing is refused, or opens as the same drawing), the
// report names the start of the damaged part, and the fuzz target's reader skips the
// checksums so that a mutated file reaches the record readers.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "FileTestSupport.h"
#include "db/file/detail/DrawingFileFormats.h"

namespace {

using BinaryChecksumTest = FileTest;

TEST_F(BinaryChecksumTest, EveryPartCarriesTheCrc32OfItsBytes) {
  buildSampleDrawing();
  const std::string bytes = binaryBytes(*db_);
  const std::vector<BinaryPart> parts = binaryParts(bytes);
  ASSERT_GT(parts.size(), 2u);
  EXPECT_EQ(parts.back().checksumAt + 4, bytes.size() - 8) << "every object is a part, the end mark follows";
  std::string resealed = bytes;
  resealBinary(resealed);
  EXPECT_EQ(resealed, bytes) << "a stored checksum is not zlib's crc32 of its part";
}

// A new drawing is the smallest that opens; each flip is read into the same target, whose
// contents a successful read replaces.
TEST_F(BinaryChecksumTest, NoSingleBitFlipOpensAsAnotherDrawing) {
  const std::string saved = binaryBytes(*db_);
  const std::string expected = describeDatabase(*db_);
  AcDbDatabase target(/*buildDefaultDrawing=*/false);
  std::size_t opened = 0;
  for (std::size_t bit = 0; bit < saved.size() * 8; ++bit) {
    std::string flipped = saved;
    flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ (1 << (bit % 8)));
    std::istringstream in(flipped);
    if (target.readDwgFile(in, L"flipped.dwg") != Acad::eOk) continue;
    ++opened;
    ASSERT_EQ(describeDatabase(target), expected) << "bit " << bit << " flipped opens as another drawing";
  }
  EXPECT_EQ(opened, 0u) << "every part is covered by a checksum or checked whole";
}

TEST_F(BinaryChecksumTest, TheReportNamesTheStartOfTheDamagedRecord) {
  buildSampleDrawing();
  std::string bytes = binaryBytes(*db_);
  const BinaryPart record = binaryParts(bytes).at(5);
  bytes[record.begin + 20] = static_cast<char>(bytes[record.begin + 20] ^ 0x01);
  std::istringstream in(bytes);
  EXPECT_EQ(db_->readDwgFile(in, L"damaged.dwg"), Acad::eFilerError);
  EXPECT_EQ(std::wstring(acdbLastDrawingFileError()),
            L"damaged.dwg, offset " + std::to_wstring(record.begin) +
                L": the checksum of the object's record does not match its bytes (the file is damaged)");
}

// The fuzz target's entry reads a file whose checksums are all wrong as the drawing it holds,
// and still refuses damage its other checks find.
TEST_F(BinaryChecksumTest, TheUnverifiedReaderSkipsOnlyTheChecksums) {
  buildSampleDrawing();
  const std::string bytes = binaryBytes(*db_);
  std::string wrongChecksums = bytes;
  for (const BinaryPart& part : binaryParts(bytes)) {
    wrongChecksums[part.checksumAt] = static_cast<char>(wrongChecksums[part.checksumAt] ^ 0x5A);
  }

  std::wstring error;
  {
    std::istringstream in(wrongChecksums);
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    EXPECT_EQ(cadhost::db::file::detail::readBinaryDrawing(in, fresh, error), Acad::eFilerError);
  }
  {
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    ASSERT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(wrongChecksums, fresh, error), Acad::eOk)
        << error;
    EXPECT_EQ(describeDatabase(fresh), describeDatabase(*db_));
  }
  {
    const std::string trailing = wrongChecksums + '\0';
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    EXPECT_EQ(cadhost::db::file::detail::readBinaryDrawingUnverified(trailing, fresh, error), Acad::eFilerError);
    EXPECT_NE(error.find(L"expected the end mark"), std::wstring::npos) << error;
  }
}

}  // namespace
