// The floor of the cold comparison (bench/compare.sh): what one process needs to read a
// file's bytes, or to write as many bytes, with nothing done to them.
//   read FILE         reads the whole file in 1 MiB pieces
//   write OUT BYTES   writes BYTES bytes of DXF-like text in 1 MiB pieces
// Output: one line "<seconds> <operation> <file> <bytes>" with the wall time of the reading
// or writing alone (opening and closing the file included); exit status 1 on a failure.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::size_t kPiece = 1 << 20;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

int readWhole(const std::string& path) {
  std::vector<char> piece(kPiece);
  const Clock::time_point start = Clock::now();
  std::ifstream in(path, std::ios::binary);
  std::size_t total = 0;
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
    total += static_cast<std::size_t>(in.gcount());
  }
  const bool ok = in.eof() && !in.bad();
  const double seconds = secondsSince(start);
  if (!ok) return 1;
  std::printf("%.6f read %s %zu\n", seconds, path.c_str(), total);
  return 0;
}

int writeBytes(const std::string& path, std::size_t bytes) {
  std::vector<char> piece(kPiece);
  const std::string text = "  0\nLINE\n 10\n123.25\n";
  for (std::size_t i = 0; i < piece.size(); ++i) piece[i] = text[i % text.size()];
  const Clock::time_point start = Clock::now();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (std::size_t left = bytes; left > 0 && out;) {
    const std::size_t n = left < piece.size() ? left : piece.size();
    out.write(piece.data(), static_cast<std::streamsize>(n));
    left -= n;
  }
  out.close();
  const double seconds = secondsSince(start);
  if (!out) return 1;
  std::printf("%.6f write %s %zu\n", seconds, path.c_str(), bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string operation = argc > 1 ? argv[1] : "";
  if (operation == "read" && argc == 3) return readWhole(argv[2]);
  if (operation == "write" && argc == 4) return writeBytes(argv[2], std::strtoull(argv[3], nullptr, 10));
  std::fputs("usage: rebar_raw_file read FILE | write OUT BYTES\n", stderr);
  return 2;
}
