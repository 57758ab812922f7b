// A fixture for the tests of kept pictures: the applications loaded, a fresh folder of its own
// for the saves, and a save that tells how many pictures it drew.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "ExampleDrawing.h"
#include "db/file/ProxyGraphicsKept.h"
#include "ed/EdHost.h"
#include "support/ProcessTempFolder.h"

namespace tool_tests {

class PictureCountingSaves : public ::testing::Test {
 protected:
  explicit PictureCountingSaves(std::string folderName) : folderName_(std::move(folderName)) {}

  void SetUp() override {
    cadhost::ed::resetScriptsAndRecords();
    std::wstring error;
    ASSERT_TRUE(example_drawing::LoadApplications(error)) << std::string(error.begin(), error.end());
    folder_ = rebar_test::processTempFolder(folderName_);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    cadhost::ed::resetScriptsAndRecords();
    std::filesystem::remove_all(folder_);
  }

  // Saves to the folder; answers the file's bytes and how many pictures the save drew.
  std::string save(cadhost::tool::DrawingSession& session, const std::string& name, std::uint64_t& drawn) {
    const std::uint64_t before = cadhost::db::file::picturesDrawn();
    std::string error;
    EXPECT_TRUE(session.save((folder_ / name).string(), error)) << error;
    drawn = cadhost::db::file::picturesDrawn() - before;
    return TextOf(folder_ / name);
  }

  std::filesystem::path folder_;

 private:
  std::string folderName_;
};

}  // namespace tool_tests
