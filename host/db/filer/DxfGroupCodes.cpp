// The group-code ranges of the DXF reference and the value type of each.
#include "db/filer/DxfGroupCodes.h"

#include <iterator>

namespace {

struct GroupCodeRange {
  int first;
  int last;
  DxfValueType type;
};

// In ascending order; codes between the ranges are Unknown.
constexpr GroupCodeRange kRanges[] = {
    {0, 9, DxfValueType::String},          // entity type, text, names (5 is the handle as text)
    {10, 19, DxfValueType::Point},         // points: x here, y in code + 10, z in code + 20
    {20, 59, DxfValueType::Double},        // lone y and z values, elevation, thickness, reals, angles
    {60, 79, DxfValueType::Int16},
    {90, 99, DxfValueType::Int32},
    {100, 102, DxfValueType::String},      // subclass marker, embedded object, control string
    {105, 105, DxfValueType::Handle},
    {110, 119, DxfValueType::Point},       // UCS origin and axes
    {120, 149, DxfValueType::Double},
    {160, 169, DxfValueType::Int64},
    {170, 179, DxfValueType::Int16},
    {210, 219, DxfValueType::Point},       // extrusion direction
    {220, 239, DxfValueType::Double},
    {270, 279, DxfValueType::Int16},
    {280, 289, DxfValueType::Int8},
    {290, 299, DxfValueType::Bool},
    {300, 309, DxfValueType::String},
    {310, 319, DxfValueType::BinaryChunk},
    {320, 369, DxfValueType::ObjectId},    // handles, soft/hard pointers and owners
    {370, 389, DxfValueType::Int16},       // lineweight, plot style type
    {390, 399, DxfValueType::ObjectId},    // plot style handle
    {400, 409, DxfValueType::Int16},
    {410, 419, DxfValueType::String},
    {420, 429, DxfValueType::Int32},       // true colour
    {430, 439, DxfValueType::String},      // colour name
    {440, 459, DxfValueType::Int32},       // transparency and other longs
    {460, 469, DxfValueType::Double},
    {470, 479, DxfValueType::String},
    {480, 481, DxfValueType::ObjectId},
    {999, 999, DxfValueType::String},      // comment
    {1000, 1003, DxfValueType::String},    // extended data strings, application name, control
    {1004, 1004, DxfValueType::BinaryChunk},
    {1005, 1009, DxfValueType::String},    // 1005 is the handle as text
    {1010, 1019, DxfValueType::Point},     // world points, displacements, directions
    {1020, 1059, DxfValueType::Double},    // lone y and z; real, distance, scale factor
    {1060, 1070, DxfValueType::Int16},
    {1071, 1071, DxfValueType::Int32},
};

constexpr bool ascendingAndDisjoint() {
  for (std::size_t i = 0; i < std::size(kRanges); ++i) {
    if (kRanges[i].first > kRanges[i].last) return false;
    if (i > 0 && kRanges[i - 1].last >= kRanges[i].first) return false;
  }
  return true;
}
static_assert(ascendingAndDisjoint(), "the ranges are searched in order");

}  // namespace

DxfValueType dxfValueType(int groupCode) {
  for (const GroupCodeRange& range : kRanges) {
    if (groupCode < range.first) break;
    if (groupCode <= range.last) return range.type;
  }
  return DxfValueType::Unknown;
}
