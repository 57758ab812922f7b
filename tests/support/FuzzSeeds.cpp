// Saved drawings as fuzz seeds.
#include "FuzzSeeds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace testing_support {

// Writes the bytes to a file named by their 64-bit hash, so that the same drawing saved again
// rewrites one file instead of adding another.
void keepAsFuzzSeed(std::string_view form, std::string_view bytes) {
  const char* folder = std::getenv("REBAR_FUZZ_SEEDS");
  if (folder == nullptr || *folder == '\0') return;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // Taken as unsigned char: a negative char would be sign-extended and change the hash's upper
  // bits.
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  const std::filesystem::path target = std::filesystem::path(folder) / form;
  std::filesystem::create_directories(target);
  std::ofstream(target / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testing_support
