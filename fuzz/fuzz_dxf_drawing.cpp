// Fuzz target: DXF text from memory opened into a drawing through AcDbDatabase::dxfIn (the
// stream form); a drawing that opens is saved as DXF and in the binary form, each saved
// file is opened again and saved again into the same bytes (fuzzing::checkRoundTrips), and
// so does the drawing after an ordinary edit the input picks (fuzzing::editDrawing).
// Faults: sanitizer reports, host violations, a failing save or reopen, a second save that
// differs.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "db/AcDbDatabase.h"
#include "support/AimedMutation.h"
#include "support/FuzzHost.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::startHost();
  return 0;
}

// Most mutations go to a record of the descriptions, dimensions or cut views (support/AimedMutation.h).
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  return fuzzing::mutateAimed(fuzzing::DrawingForm::kDxf, data, size, maxSize, seed);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::InputScope scope;
  AcDbDatabase drawing;  // the open drawing the file replaces
  fuzzing::WorkingDatabase working(drawing);
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  if (drawing.dxfIn(in, L"fuzz.dxf") != Acad::eOk) return 0;
  fuzzing::checkRoundTrips(drawing);
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // open, edit, save, open, save the same
  if (fuzzing::editDrawing(drawing, bytes)) fuzzing::checkRoundTrips(drawing);
  return 0;
}
