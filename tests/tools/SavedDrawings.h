// What the tool tests compare of saved drawings: a drawing's bytes in either form, the working
// database for a while, a message in ASCII, and a saved drawing opened and saved again.
#pragma once
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DrawingLookups.h"
#include "DrawingSession.h"
#include "db/AcDbDatabase.h"
#include "db/file/DrawingFiles.h"

namespace tool_tests {

// A host message for a test's failure text (characters beyond ASCII as '?').
inline std::string Utf8(const wchar_t* text) {
  std::string out;
  for (const wchar_t* c = text; *c != 0; ++c) out += *c < 0x80 ? static_cast<char>(*c) : '?';
  return out;
}

// The working database while the object lives, the one before after.
class Working {
 public:
  explicit Working(AcDbDatabase& db) : previous_(acdbHostApplicationServices()->workingDatabase()) {
    acdbHostApplicationServices()->setWorkingDatabase(&db);
  }
  ~Working() { acdbHostApplicationServices()->setWorkingDatabase(previous_); }
  Working(const Working&) = delete;
  Working& operator=(const Working&) = delete;

 private:
  AcDbDatabase* previous_;
};

// The drawing saved in the form, the bytes; a failed save fails the test.
inline std::string Saved(AcDbDatabase& db, bool dxf) {
  std::ostringstream out;
  const Acad::ErrorStatus es = dxf ? db.dxfOut(out) : db.saveAs(out);
  EXPECT_EQ(es, Acad::eOk) << (dxf ? "DXF" : "binary") << " save: " << Utf8(acdbLastDrawingFileError());
  return std::move(out).str();
}

// The drawing saved at `first`, opened in a session of its own and saved at `again`, gives the
// same bytes.
inline void ExpectReopenedSaveIsTheSame(const std::filesystem::path& first, const std::filesystem::path& again) {
  std::string error;
  {
    cadhost::tool::DrawingSession session;
    ASSERT_TRUE(session.open(first.string(), error)) << error;
    ASSERT_TRUE(session.save(again.string(), error)) << error;
  }
  const std::string expected = TextOf(first);
  const std::string actual = TextOf(again);
  EXPECT_TRUE(expected == actual) << FirstDifference(expected, actual);
}

}  // namespace tool_tests
