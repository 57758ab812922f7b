// The geometry library stands on its own: nothing under host/ge includes from the database
// area except the header-only growable array.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Walks the .h and .cpp files under host/ge, located from this source file's own path, and checks
// their include lines as text. A quoted db/ path is accepted only for db/AcArray.h; src/ and
// modules/ paths are refused.
TEST(GeBoundary, GeometryIncludesNothingFromTheDatabaseButTheArray) {
  const std::filesystem::path root = std::filesystem::path(__FILE__).parent_path() / "../../../host/ge";
  ASSERT_TRUE(std::filesystem::exists(root));
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    while (std::getline(in, line)) {
      if (line.rfind("#include", 0) != 0) continue;
      const bool fromDb = line.find("\"db/") != std::string::npos;
      EXPECT_TRUE(!fromDb || line.find("\"db/AcArray.h\"") != std::string::npos) << entry.path() << ": " << line;
      EXPECT_EQ(line.find("\"src/"), std::string::npos) << entry.path();
      EXPECT_EQ(line.find("\"modules/"), std::string::npos) << entry.path();
    }
  }
  // Without a minimum count, a walk that found no sources would pass with nothing checked.
  EXPECT_GT(files, 10);
}

}  // namespace
