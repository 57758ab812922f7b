// The class of a DXF record whose name several classes carry. A record names its class only
// by its DXF name, and two classes may share one (the name is the application's, the class
// registry is keyed by class name): the record's subclass markers (group 100) then tell them
// apart, as they tell a 3D POLYLINE from a 2D one.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class AcDbDatabase;
class AcDbObject;
class AcRxClass;

namespace cadhost::db::file::detail {

struct FileClass;

// One class a record of a shared DXF name may be.
struct ClassCandidate {
  const FileClass* listed = nullptr;  // its CLASSES entry; null for a registered class the file does not list
  const AcRxClass* cls = nullptr;     // the registered class; null for one the host does not have (a proxy)
  std::vector<std::string> markers;   // the subclass markers its records carry (UTF-8)
};

// The subclass markers a class's records carry: those a new object of the class writes
// (database: what the filer answers). Empty when the class makes no object.
std::vector<std::string> subclassMarkersOf(const AcRxClass& cls, AcDbDatabase* database);

// The group codes a new object of the class writes after its last subclass marker (none of
// extended data): where groups kept for the class are written back, its reader takes these.
std::vector<int> lastSubclassCodesOf(const AcRxClass& cls, AcDbDatabase* database);

// Whether an object's class reads groups of a code in its last subclass (lastSubclassCodesOf,
// asked once per class); never for a proxy. A group kept for the object before any kept
// marker is written back there, and read again as the class's own: both readers drop it.
class LastSubclassReads {
 public:
  explicit LastSubclassReads(AcDbDatabase& db) : db_(db) {}
  bool operator()(const AcDbObject& object, int code);

 private:
  AcDbDatabase& db_;
  std::unordered_map<const AcRxClass*, std::vector<int>> codes_;
};

// The candidate a record of the subclass markers `recordMarkers` (in file order) belongs to:
// the class whose markers the record carries, the most derived one when several are carried
// (the one with the marker that stands latest in the record); else a class whose markers the
// record does not contradict (it holds no marker that only other candidates carry), again
// the one matching the latest marker; else the first. Needs at least one candidate.
std::size_t chooseClassCandidate(const std::vector<ClassCandidate>& candidates,
                                 const std::vector<std::string_view>& recordMarkers);

}  // namespace cadhost::db::file::detail
