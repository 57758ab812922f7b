// The input of fuzz_record_filers: one record of one class for one filer.
//   byte 0  the class: an index into recordClasses(), taken modulo their number
//   byte 1  the filer: even for the DWG filer, odd for the DXF filer
//   rest    the record: the DWG filer's byte stream of the class's fields (ids as handles,
//           as in the binary drawing form), or the DXF text of its groups (db/filer/DxfText.h)
// The seed writer (RecordSeeds.cpp) writes records in the same form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AcRxClass;

namespace fuzzing {

// Every registered class whose objects the database keeps (AcDbObject and below) and that
// can be made, in name order. Which classes there are depends on the modules loaded.
const std::vector<const AcRxClass*>& recordClasses();

enum class RecordFiler : std::uint8_t { kDwg = 0, kDxf = 1 };

struct RecordInput {
  const AcRxClass* cls;
  RecordFiler filer;
  std::string_view record;
};

// Null when the input is shorter than its two leading bytes.
std::optional<RecordInput> decodeRecordInput(const std::uint8_t* data, std::size_t size);
// The input for a record of the class (which must be one of recordClasses()).
std::string encodeRecordInput(const AcRxClass* cls, RecordFiler filer, std::string_view record);

}  // namespace fuzzing
