// What the tool tests look up in a drawing and in the files they write: an object by its
// handle, the entities of model space in their order, and a file's bytes.
#pragma once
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

}  // namespace tool_tests
