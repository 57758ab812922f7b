// The fixed-order DXF readers' answer to a group of another code.
#include "common/filing/ExpectedGroup.h"

#include "ed/AcEdOutput.h"

namespace rebar::filing {

Acad::ErrorStatus RefuseUnexpectedGroup(AcDbDxfFiler* filer, int expectedCode) {
  filer->pushBackItem();
  acutPrintf(kExpectedGroupMessage, expectedCode);
  return Acad::eBadDxfSequence;
}

Acad::ErrorStatus ReadExpectedGroup(AcDbDxfFiler* filer, int expectedCode, resbuf& item) {
  // Clears what an earlier group left, so a failed read cannot pass off old values as new.
  item = resbuf{};
  if (const Acad::ErrorStatus status = filer->readItem(&item); status != Acad::eOk) return status;
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // With 90 expected and 70 read, the 70 goes back to the filer but also stays in `item`.
  if (item.restype != expectedCode) return RefuseUnexpectedGroup(filer, expectedCode);
  return Acad::eOk;
}

// An eOk from here does not prove the groups were read; the filer's own status must be checked
// too.
Acad::ErrorStatus ExpectingReaderAnswer(AcDbDxfFiler* filer, Acad::ErrorStatus status) {
  return filer->filerStatus() != Acad::eOk ? Acad::eOk : status;
}

}  // namespace rebar::filing
