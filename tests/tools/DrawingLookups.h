// What the tool tests look up in a drawing and in the files they write: an object by its
// handle, the entities of model space in their order, the examples folder, a file's bytes,
// where two files part and the ezdxf script that audits a saved drawing.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/database/OpenedObject.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"

namespace tool_tests {

// The repository's examples folder (the example drawing and the main job's script).
inline const std::filesystem::path kExamples =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "examples";

inline AcDbObjectId IdOf(AcDbDatabase& database, const wchar_t* handle) {
  AcDbObjectId id;
  EXPECT_EQ(database.getAcDbObjectId(id, false, AcDbHandle(handle)), Acad::eOk) << "no object under the handle";
  return id;
}

inline std::vector<AcDbObjectId> ModelSpaceIds(AcDbDatabase& database) {
  std::vector<AcDbObjectId> ids;
  OpenedObject<AcDbBlockTableRecord> space(database.modelSpaceId(), AcDb::kForRead);
  EXPECT_TRUE(space) << space.status();
  if (!space) return ids;
  AcDbBlockTableRecordIterator* iterator = nullptr;
  EXPECT_EQ(space->newIterator(iterator), Acad::eOk);
  const std::unique_ptr<AcDbBlockTableRecordIterator> owned(iterator);
  for (; iterator != nullptr && !iterator->done(); iterator->step()) {
    AcDbObjectId id;
    iterator->getEntityId(id);
    ids.push_back(id);
  }
  return ids;
}

inline std::string TextOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Where two files part: the byte, the line and both lines (DXF), and both sizes.
inline std::string FirstDifference(const std::string& expected, const std::string& actual) {
  std::size_t at = 0;
  while (at < expected.size() && at < actual.size() && expected[at] == actual[at]) ++at;
  std::size_t line = 1;
  for (std::size_t i = 0; i < at; ++i) line += expected[i] == '\n' ? 1 : 0;
  auto lineAt = [at](const std::string& text) {
    const std::size_t begin = at == 0 ? 0 : text.rfind('\n', at - 1);
    const std::size_t from = begin == std::string::npos || at == 0 ? 0 : begin + 1;
    return text.substr(from, std::min<std::size_t>(text.find('\n', from) - from, 80));
  };
  return "the files part at byte " + std::to_string(at) + " (line " + std::to_string(line) + "): \"" +
         lineAt(expected) + "\" expected, \"" + lineAt(actual) + "\" written; sizes " +
         std::to_string(expected.size()) + " and " + std::to_string(actual.size());
}

// An ezdxf script that reads the drawing its first argument names, audits it and prints each error
// and then "errors N"; a test's own lines (what else it prints of the drawing) follow.
inline std::string EzdxfAuditScript(const char* moreLines = "") {
  return std::string(
             "import sys, ezdxf\n"
             "doc = ezdxf.readfile(sys.argv[1])\n"
             "auditor = doc.audit()\n"
             "for e in auditor.errors: print('error', e.code, e.message)\n"
             "print('errors', len(auditor.errors))\n") +
         moreLines;
}

}  // namespace tool_tests
