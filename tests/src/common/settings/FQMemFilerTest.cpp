// The memory stream: how its buffer grows, seeking, reads without a buffer or beyond the
// bytes written, and the raw form of values.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "StreamBytes.h"
#include "common/settings/FQMemFiler.h"

namespace {

using settings_test::Contents;

// Exercises the memory stream through its capacity, size, position and exact contents. Reading and
// writing share one position, so a test seeks back before it reads what it wrote. A write also
// sets the size to the position it reaches, even when that is lower than before. Refused reads and
// seeks must leave the position where it was.
TEST(FQMemFiler, BufferGrowsByTheStepOrToTheSizeNeeded) {
  struct Case {
    const char* name;
    std::vector<std::uint32_t> writes;  // byte counts, written one after the other
    std::uint32_t capacity;
  };
  // Growth adds 20 bytes or goes straight to the size needed, whichever is larger. A full 20-byte
  // buffer that needs 28 becomes 40, while 8 bytes followed by 100 need 108, more than one step
  // gives, and get exactly that.
  const Case cases[] = {
      {"first write of 8 bytes", {8}, 20},
      {"first write of 30 bytes", {30}, 30},
      {"8 bytes at position 20 of a 20-byte buffer", {20, 8}, 40},
      {"writes within the buffer", {8, 8, 4}, 20},
      {"a large write past the step", {8, 100}, 108},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FQMemFiler stream;
    const std::vector<std::uint8_t> zeros(128, 0);
    std::uint32_t total = 0;
    for (std::uint32_t count : c.writes) {
      EXPECT_TRUE(stream.write(zeros.data(), count));
      total += count;
    }
    EXPECT_EQ(stream.capacity(), c.capacity);
    EXPECT_EQ(stream.size(), total);
    EXPECT_EQ(stream.position(), total);
  }
}

TEST(FQMemFiler, SeekAnswers) {
  struct Case {
    std::int32_t whence;
    std::int32_t n;
    bool answer;
    std::uint32_t position;  // from position 10
  };
  // Whence 0 counts from the start, 1 forward and 2 backward from the current position, so (2, 3)
  // goes from 10 to 7. A negative target or another whence is refused.
  const Case cases[] = {
      {0, 4, true, 4}, {0, 0, true, 0}, {0, -1, false, 10}, {1, 5, true, 15},
      {2, 3, true, 7}, {5, 0, false, 10}, {-1, 2, false, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seek(" << c.whence << ", " << c.n << ")");
    FQMemFiler stream;
    // The position may move past the end of a stream that has no bytes yet.
    stream.seek(0, 10);
    EXPECT_EQ(stream.seek(c.whence, c.n), c.answer);
    EXPECT_EQ(stream.position(), c.position);
  }
}

TEST(FQMemFiler, ReadWithoutBufferCopiesNothing) {
  FQMemFiler stream;
  // A value the stream could not supply, so any copied byte would show.
  std::int32_t value = 77;
  EXPECT_FALSE(stream.read(&value, 4));
  EXPECT_EQ(value, 77);
  EXPECT_EQ(stream.position(), 0u);
}

TEST(FQMemFiler, ReadBeyondTheBytesWrittenCopiesNothing) {
  FQMemFiler stream;
  stream.writeValue(std::int32_t{5});
  stream.seek(0, 2);
  std::int32_t value = 77;
  EXPECT_FALSE(stream.read(&value, 4));  // only 2 of the 4 bytes are there
  EXPECT_EQ(value, 77);
  EXPECT_EQ(stream.position(), 2u);
  stream.seek(0, 0);
  EXPECT_TRUE(stream.read(&value, 4));
  EXPECT_EQ(value, 5);
}

TEST(FQMemFiler, WriteAfterSeekBackShortensTheSize) {
  FQMemFiler stream;
  stream.writeValue(std::int32_t{1});
  stream.writeValue(std::int32_t{2});
  // Six back from position 8 is 2. The single byte written there ends the stream at 3, which drops
  // the other five bytes.
  stream.seek(2, 6);
  stream.writeValue(std::uint8_t{9});
  EXPECT_EQ(stream.size(), 3u);
  EXPECT_EQ(Contents(stream), (std::vector<std::uint8_t>{1, 0, 9}));
}

TEST(FQMemFiler, BytesSkippedByASeekForwardAreZero) {
  FQMemFiler stream;
  // The gap is skipped before any buffer exists, so the zeros must come from the stream itself and
  // not from the earlier writes.
  stream.seek(1, 3);
  stream.writeValue(std::uint8_t{0xAB});
  EXPECT_EQ(Contents(stream), (std::vector<std::uint8_t>{0, 0, 0, 0xAB}));
}

TEST(FQMemFiler, ValuesAreRawLittleEndian) {
  FQMemFiler stream;
  stream.writeValue(std::int32_t{-2});
  stream.writeValue(std::uint32_t{0x01020304});
  stream.writeValue(1.0);
  stream.writeValue(true);
  stream.writeValue(false);
  // The double 1.0 is 0x3FF0000000000000, hence six zero bytes before F0 3F. Each boolean takes
  // one byte, which makes 18 in all.
  EXPECT_EQ(Contents(stream), (std::vector<std::uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1, 0, 0, 0, 0, 0,
                                                         0, 0xF0, 0x3F, 1, 0}));
}

TEST(FQMemFiler, AnyNonZeroBooleanByteReadsAsTrue) {
  FQMemFiler stream;
  // Written as a raw byte because writing true stores 1.
  stream.writeValue(std::uint8_t{2});
  stream.seek(0, 0);
  bool value = false;
  stream.readValue(value);
  EXPECT_TRUE(value);
}

}  // namespace
