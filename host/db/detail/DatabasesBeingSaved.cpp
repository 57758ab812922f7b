// The databases being saved: a short list, one entry per save under way.
#include "db/detail/DatabasesBeingSaved.h"

#include <algorithm>
#include <vector>

namespace cadhost::db::detail {

namespace {
std::vector<const AcDbDatabase*>& beingSaved() {
  static std::vector<const AcDbDatabase*> databases;
  return databases;
}
}  // namespace

bool isBeingSaved(const AcDbDatabase* db) {
  const std::vector<const AcDbDatabase*>& saved = beingSaved();
  return !saved.empty() && std::find(saved.begin(), saved.end(), db) != saved.end();
}

BeingSaved::BeingSaved(const AcDbDatabase& db) : db_(&db) { beingSaved().push_back(db_); }

BeingSaved::~BeingSaved() {
  std::vector<const AcDbDatabase*>& saved = beingSaved();
  saved.erase(std::find(saved.begin(), saved.end(), db_));
}

}  // namespace cadhost::db::detail
