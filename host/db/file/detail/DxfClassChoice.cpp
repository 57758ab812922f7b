// The choice among classes that share a DXF name, by the record's subclass markers.
#include "db/file/detail/DxfClassChoice.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "db/AcDbObject.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/AcDbProxyObject.h"
#include "db/file/detail/BoundedOutput.h"
#include "db/file/detail/DxfTextOut.h"
#include "db/file/detail/RecordPipeline.h"
#include "rx/AcRxClass.h"

namespace cadhost::db::file::detail {

namespace {

// The values of the 100 groups of DXF text: a code line, then its value line.
std::vector<std::string> markersIn(const std::string& text) {
  // Lines are taken in pairs, so a last code without its value is dropped. Blanks before a code
  // are skipped and the rest is compared to its end: "  100" counts, "1000" does not.
  std::vector<std::string> markers;
  std::istringstream lines(text);
  std::string code, value;
  while (std::getline(lines, code) && std::getline(lines, value)) {
    const auto first = code.find_first_not_of(' ');
    if (first != std::string::npos && code.compare(first, std::string::npos, "100") == 0) markers.push_back(value);
  }
  return markers;
}

struct Match {
  bool carried = false;        // every marker of the candidate is in the record
  bool contradicted = false;   // the record holds a marker only other candidates carry
  std::size_t latest = 0;      // 1 + the record position of the latest marker it carries; 0 for none
  std::size_t matched = 0;     // how many of its markers the record holds

  // Position decides first, the count only on a tie: latest 3 with one marker matched beats latest
  // 2 with two.
  bool before(const Match& other) const {
    return latest != other.latest ? latest < other.latest : matched < other.matched;
  }
};

bool carries(const ClassCandidate& candidate, std::string_view marker) {
  return std::find(candidate.markers.begin(), candidate.markers.end(), marker) != candidate.markers.end();
}

// For a record A, B and the candidates {A} and {A, B}, the first gets latest 1, carried and
// contradicted (by B); the second gets latest 2, carried and not contradicted.
Match matchOf(const std::vector<ClassCandidate>& candidates, std::size_t index,
              const std::vector<std::string_view>& recordMarkers) {
  const ClassCandidate& candidate = candidates[index];
  Match match;
  for (std::size_t at = 0; at < recordMarkers.size(); ++at) {
    if (carries(candidate, recordMarkers[at])) {
      match.latest = at + 1;
      continue;
    }
    // A marker that no candidate carries contradicts none of them, so an unknown one in the record
    // does not rule a class out.
    for (std::size_t other = 0; other < candidates.size(); ++other) {
      if (other != index && carries(candidates[other], recordMarkers[at])) match.contradicted = true;
    }
  }
  for (const std::string& marker : candidate.markers) {
    if (std::find(recordMarkers.begin(), recordMarkers.end(), marker) != recordMarkers.end()) ++match.matched;
  }
  // Without the test for empty, a candidate with no markers would match 0 of 0 and count as
  // carried by any record.
  match.carried = !candidate.markers.empty() && match.matched == candidate.markers.size();
  return match;
}

}  // namespace

namespace {

// The DXF text a new object of the class writes (its fields); empty when it makes no object.
std::string writtenByANewObject(const AcRxClass& cls, AcDbDatabase* database) {
  // The object serves only to be written out; it belongs to this function, which deletes it once
  // its text is in the stream.
  AcDbObject* object = RecordPipeline::create(cls);
  if (object == nullptr) return {};
  std::ostringstream text;
  {
    BoundedOutput output(&text);
    DxfTextOut out(output, database);
    object->dxfOutFields(&out);
    output.flush();
  }
  delete object;
  return text.str();
}

}  // namespace

std::vector<std::string> subclassMarkersOf(const AcRxClass& cls, AcDbDatabase* database) {
  return markersIn(writtenByANewObject(cls, database));
}

std::vector<int> lastSubclassCodesOf(const AcRxClass& cls, AcDbDatabase* database) {
  std::vector<int> codes;
  std::istringstream lines(writtenByANewObject(cls, database));
  std::string code, value;
  while (std::getline(lines, code) && std::getline(lines, value)) {
    int number = 0;
    try {
      number = std::stoi(code);
    } catch (const std::exception&) {
      continue;
    }
    if (number == 100) {
      // Each marker starts the list afresh, so what is left follows the last one: 100, 70, 100,
      // 10, 10, 1001 gives just 10.
      codes.clear();
    } else if (number < 1000 && std::find(codes.begin(), codes.end(), number) == codes.end()) {
      codes.push_back(number);
    }
  }
  return codes;
}

std::size_t chooseClassCandidate(const std::vector<ClassCandidate>& candidates,
                                 const std::vector<std::string_view>& recordMarkers) {
  std::vector<Match> matches;
  matches.reserve(candidates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) matches.push_back(matchOf(candidates, i, recordMarkers));
  // Gives the index of the best eligible match, or -1 for none. A later candidate must be strictly
  // better to replace the chosen one, so equal matches keep the order of the list.
  auto best = [&](auto&& eligible) -> std::ptrdiff_t {
    std::ptrdiff_t chosen = -1;
    for (std::size_t i = 0; i < matches.size(); ++i) {
      if (!eligible(matches[i])) continue;
      if (chosen < 0 || matches[static_cast<std::size_t>(chosen)].before(matches[i])) chosen = static_cast<std::ptrdiff_t>(i);
    }
    return chosen;
  };
  // Contradiction is not asked here: a base class is carried by a derived class's record too, and
  // the later marker picks the derived one.
  if (const auto carried = best([](const Match& m) { return m.carried; }); carried >= 0) {
    return static_cast<std::size_t>(carried);
  }
  if (const auto plausible = best([](const Match& m) { return !m.contradicted; }); plausible >= 0) {
    return static_cast<std::size_t>(plausible);
  }
  // Reached when each candidate is contradicted, as with a record A, B and the candidates {A, C}
  // and {B, D}.
  return 0;
}

bool LastSubclassReads::operator()(const AcDbObject& object, int code) {
  if (object.isKindOf(AcDbProxyObject::desc()) || object.isKindOf(AcDbProxyEntity::desc())) return false;
  const AcRxClass* cls = object.isA();
  auto known = codes_.find(cls);
  // An empty list is kept as well, so a class that makes no object is not tried again at the next
  // group.
  if (known == codes_.end()) known = codes_.emplace(cls, lastSubclassCodesOf(*cls, &db_)).first;
  return std::find(known->second.begin(), known->second.end(), code) != known->second.end();
}

}  // namespace cadhost::db::file::detail
