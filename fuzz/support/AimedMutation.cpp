#include "support/AimedMutation.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace fuzzing {
namespace {

// The beginnings of the records aimed at, as DXF writes their group 0.
constexpr std::string_view kDxfStarts[] = {"\n  0\nMOSH", "\n  0\nMORCCUTVIEW"};
// The class names as the binary form files them (UTF-16LE), before each such record's fields.
constexpr std::string_view kBinaryNames[] = {{"M\0o\0S\0h\0", 8}, {"M\0o\0R\0c\0C\0u\0t\0V\0i\0e\0w\0", 22}};
// The bytes after a class name that a binary mutation may change.
constexpr std::size_t kBinaryWindow = 1024;

std::vector<std::size_t> Occurrences(std::string_view text, std::string_view needle) {
  std::vector<std::size_t> at;
  for (std::size_t i = text.find(needle); i != std::string_view::npos; i = text.find(needle, i + 1)) at.push_back(i);
  return at;
}

// One DXF record aimed at, [begin, end): from its group 0 line to the next group 0.
std::size_t MutateDxfRecord(std::uint8_t* data, std::size_t size, std::size_t maxSize, std::size_t begin) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::size_t end = text.find("\n  0\n", begin + 1);
  end = end == std::string_view::npos ? size : end;
  const std::size_t length = end - begin;
  const std::size_t room = maxSize - size;  // what the record may grow by
  std::vector<std::uint8_t> record(data + begin, data + end);
  record.resize(length + room);
  const std::size_t mutated = LLVMFuzzerMutate(record.data(), length, length + room);
  // The rest of the file moves to follow the record's new length.
  std::memmove(data + begin + mutated, data + end, size - end);
  std::memcpy(data + begin, record.data(), mutated);
  return size - length + mutated;
}

// A window after a class name in the binary form; its length stays.
std::size_t MutateBinaryWindow(std::uint8_t* data, std::size_t size, std::size_t begin) {
  const std::size_t length = std::min(kBinaryWindow, size - begin);
  std::vector<std::uint8_t> window(data + begin, data + begin + length);
  const std::size_t mutated = LLVMFuzzerMutate(window.data(), length, length);
  // A shorter result keeps the window's own bytes after it.
  std::memcpy(data + begin, window.data(), mutated);
  return size;
}

}  // namespace

std::size_t mutateAimed(DrawingForm form, std::uint8_t* data, std::size_t size, std::size_t maxSize,
                        unsigned int seed) {
  std::minstd_rand random(seed);
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::size_t> places;
  if (form == DrawingForm::kDxf) {
    for (const std::string_view start : kDxfStarts) {
      for (const std::size_t at : Occurrences(text, start)) places.push_back(at + 1);
    }
  } else {
    for (const std::string_view name : kBinaryNames) {
      for (const std::size_t at : Occurrences(text, name)) {
        if (at + name.size() < size) places.push_back(at + name.size());
      }
    }
  }
  if (places.empty() || random() % 4 == 0 || size > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  const std::size_t place = places[random() % places.size()];
  return form == DrawingForm::kDxf ? MutateDxfRecord(data, size, maxSize, place)
                                   : MutateBinaryWindow(data, size, place);
}

}  // namespace fuzzing
