// Fuzz target: the host's binary drawing form from memory, read the way
// AcDbDatabase::readDwgFile reads a stream (into a fresh database that then replaces the
// open drawing's contents) but through the reader's entry that skips the form's integrity
// check, so mutated files reach the record readers. A drawing that opens is saved in both
// forms, and each saved file opens again and saves again into the same bytes
// (fuzzing::checkRoundTrips); so does the drawing after an ordinary edit (fuzzing::editDrawing).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "db/AcDbDatabase.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "support/AimedMutation.h"
#include "support/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startHost();
  return 0;
}

// Most mutations go to a record of the descriptions, dimensions or cut views (support/AimedMutation.h).
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  return fuzzing::mutateAimed(fuzzing::DrawingForm::kBinary, data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputScope scope;
  AcDbDatabase drawing;  // the open drawing the file replaces
  fuzzing::WorkingDatabase working(drawing);
  bool opened = false;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
    std::wstring error;
    if (cadhost::db::file::detail::readBinaryDrawingUnverified(bytes, fresh, error) == Acad::eOk) {
      AcDbDrawingFileAccess::replaceContents(drawing, fresh);
      opened = true;
    }
  }
  if (opened) {
    fuzzing::checkRoundTrips(drawing);
    // open, edit, save, open, save the same
    if (fuzzing::editDrawing(drawing, bytes)) fuzzing::checkRoundTrips(drawing);
  }
  return 0;
}
