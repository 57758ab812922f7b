// Byte blocks through the DXF memory filer: chunking, round trips, and the guards against
// wrong groups, oversized chunks and damaged lengths.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "common/filing/BlobFiling.h"
#include "common/filing/FilingLimits.h"
#include "db/filer/DxfMemoryFiler.h"

namespace {

// Byte i is seed + 7 * i modulo 256. As 7 is odd, values repeat only after 256 bytes, so
// neighbouring chunks differ and a swapped or repeated one fails the comparison: with seed 1 the
// second chunk starts at 1 + 127 * 7 = 890, stored as 122.
std::vector<std::uint8_t> pattern(size_t length, std::uint8_t seed = 1) {
  std::vector<std::uint8_t> bytes(length);
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  return bytes;
}

// Sizes of the 310 groups in stream order, the length group being skipped. std::get throws if a
// 310 pair holds anything but bytes.
std::vector<int> chunkSizes(const DxfMemoryFiler& filer) {
  std::vector<int> sizes;
  for (const DxfPair& pair : filer.pairs()) {
    if (pair.code != 310) continue;
    sizes.push_back(static_cast<int>(std::get<std::vector<std::uint8_t>>(pair.value).size()));
  }
  return sizes;
}

// Holds what a reader hands back and frees it.
struct Block {
  // Handed to the reader by reference. It starts null so that the destructor is harmless when
  // nothing was read.
  void* bytes = nullptr;
  ~Block() { std::free(bytes); }
  // The block carries no size of its own, so length must not exceed what the reader answered.
  std::vector<std::uint8_t> as(size_t length) const {
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    return {begin, begin + length};
  }
};

TEST(BlobFiling, ChunksOf127AndRoundTrip) {
  struct Row {
    size_t length;
    std::vector<int> chunks;
  };
  // The rows sit on the chunk edges: 254 splits into two full chunks with no empty one after them,
  // 300 leaves 300 - 254 = 46, and 0 files the length group alone.
  for (const Row& row : {Row{0, {}}, Row{1, {1}}, Row{127, {127}}, Row{254, {127, 127}},
                         Row{300, {127, 127, 46}}}) {
    const std::vector<std::uint8_t> data = pattern(row.length);
    DxfMemoryFiler filer;
    // For the empty row data() may be null, and the writer must still answer eOk.
    ASSERT_EQ(DxfOutBlob(&filer, data.data(), static_cast<Adesk::UInt32>(row.length)), Acad::eOk);
    ASSERT_FALSE(filer.pairs().empty());
    EXPECT_EQ(filer.pairs()[0], (DxfPair{90, static_cast<std::int64_t>(row.length)}));
    EXPECT_EQ(chunkSizes(filer), row.chunks) << row.length;
    EXPECT_EQ(filer.pairs().size(), row.chunks.size() + 1);

    filer.rewindFiler();
    Block block;
    EXPECT_EQ(DxfInBlob(&filer, block.bytes), row.length);
    if (row.length == 0) {
      EXPECT_EQ(block.bytes, nullptr);
    } else {
      EXPECT_EQ(block.as(row.length), data);
    }
  }
}

TEST(BlobFiling, WrongFirstGroupIsConsumedAndLeavesTheBlockAlone) {
  DxfMemoryFiler filer;
  // The value 300 would pass as a length, so only the code 70 in place of 90 can cause the
  // refusal.
  filer.appendPair({70, std::int64_t{300}});
  // A stack address stands in for the caller's block, so Block, which would free it, is not used
  // here.
  int sentinel = 0;
  void* bytes = &sentinel;
  EXPECT_EQ(DxfInBlob(&filer, bytes), 0u);
  EXPECT_EQ(bytes, &sentinel);
  EXPECT_EQ(filer.position(), 1u);
}

TEST(BlobFiling, OldBlockIsReplaced) {
  const std::vector<std::uint8_t> data = pattern(10, 9);
  DxfMemoryFiler filer;
  DxfOutBlob(&filer, data.data(), 10);
  filer.rewindFiler();
  Block block;
  block.bytes = std::malloc(50);  // freed by the reader
  EXPECT_EQ(DxfInBlob(&filer, block.bytes), 10u);
  EXPECT_EQ(block.as(10), data);
}

// A block that stops early answers only the bytes that arrived, and holds only them.
TEST(BlobFiling, BlockCutShortAnswersTheBytesReallyRead) {
  const std::vector<std::uint8_t> data = pattern(300);
  struct Row {
    const char* what;
    DxfPair breaker;
    size_t expected;
  };
  // This valid second chunk follows the breaking group, so a reader that skipped the breaker and
  // went on would answer 254 instead of 127.
  const std::vector<std::uint8_t> chunk(data.begin() + 127, data.begin() + 254);
  // After the first chunk 173 bytes are outstanding, so the next chunk has to be exactly 127 long;
  // 200 and 20 both miss that.
  const std::vector<std::uint8_t> tooLong(200, 0xAB);
  const std::vector<std::uint8_t> tooShort(chunk.begin(), chunk.begin() + 20);
  for (const Row& row : {Row{"another group", {70, std::int64_t{1}}, 127},
                         Row{"a longer chunk", {310, tooLong}, 127},
                         Row{"a shorter chunk", {310, tooShort}, 127}}) {
    DxfMemoryFiler filer;
    filer.appendPair({90, std::int64_t{300}});
    filer.appendPair({310, std::vector<std::uint8_t>(data.begin(), data.begin() + 127)});
    filer.appendPair(row.breaker);
    filer.appendPair({310, chunk});
    Block block;
    EXPECT_EQ(DxfInBlob(&filer, block.bytes), row.expected) << row.what;
    const std::vector<std::uint8_t> firstChunk(data.begin(), data.begin() + 127);
    EXPECT_EQ(block.as(row.expected), firstChunk) << row.what;
    EXPECT_EQ(filer.position(), 3u) << row.what;  // the breaking group was consumed
  }
}

// The last chunk must hold exactly the remaining 46 bytes. Its 40 are dropped whole, giving 254
// and not 294.
TEST(BlobFiling, WrongLastChunkLeavesTheFullChunks) {
  const std::vector<std::uint8_t> data = pattern(300);
  DxfMemoryFiler filer;
  filer.appendPair({90, std::int64_t{300}});
  filer.appendPair({310, std::vector<std::uint8_t>(data.begin(), data.begin() + 127)});
  filer.appendPair({310, std::vector<std::uint8_t>(data.begin() + 127, data.begin() + 254)});
  filer.appendPair({310, std::vector<std::uint8_t>(data.begin() + 254, data.begin() + 294)});  // 40, not 46
  Block block;
  EXPECT_EQ(DxfInBlob(&filer, block.bytes), 254u);
  EXPECT_EQ(block.as(254), std::vector<std::uint8_t>(data.begin(), data.begin() + 254));
}

// Of 200 announced bytes the second chunk of 73 never comes, and the answer is the 127 that did.
TEST(BlobFiling, StreamEndingEarlyAnswersTheBytesRead) {
  DxfMemoryFiler filer;
  filer.appendPair({90, std::int64_t{200}});
  filer.appendPair({310, pattern(127)});
  Block block;
  EXPECT_EQ(DxfInBlob(&filer, block.bytes), 127u);
  EXPECT_EQ(block.as(127), pattern(127));
}

TEST(BlobFiling, DamagedLengthIsRefusedAndLeavesTheBlockAlone) {
  // One length below zero and one just past the limit, widened to 64 bits before the addition.
  for (std::int64_t length : {std::int64_t{-5}, std::int64_t{rebar::filing::kMaxFiledBytes} + 1}) {
    DxfMemoryFiler filer;
    filer.appendPair({90, length});
    int sentinel = 0;
    void* bytes = &sentinel;
    EXPECT_EQ(DxfInBlob(&filer, bytes), 0u) << length;
    EXPECT_EQ(bytes, &sentinel);
    // An answer of 0 also fits an empty block or a wrong first group; the filer's status is what
    // marks the length as damaged.
    EXPECT_EQ(filer.filerStatus(), rebar::filing::kDamagedCount);
  }
}

}  // namespace
