// The DXF readers of the descriptions, their text rows and their leaders read their groups in a
// fixed order. A group of another code where one is expected is pushed back, the expected code
// is printed on the command line ("\nError: expected group code %d") and the reader answers
// eBadDxfSequence; when the filer has already failed, the reader answers eOk and the filer's
// own status stands. The field walkers do this with DxfFieldReader::OnOtherGroup::kStopExpecting;
// the parts a reader files by hand use the functions here.
#pragma once
#include "base/AcDbResbuf.h"
#include "db/AcDbCore.h"
#include "db/AcDbDxfFiler.h"

namespace rebar::filing {

// The message printed for a group of another code, with the code expected.
inline constexpr const wchar_t* kExpectedGroupMessage = L"\nError: expected group code %d";

// Pushes the group just read back, prints the message with `expectedCode` and answers
// eBadDxfSequence.
Acad::ErrorStatus RefuseUnexpectedGroup(AcDbDxfFiler* filer, int expectedCode);

// Reads the next group into `item`: eOk when it has `expectedCode`; the filer's status when the
// read fails; otherwise RefuseUnexpectedGroup.
Acad::ErrorStatus ReadExpectedGroup(AcDbDxfFiler* filer, int expectedCode, resbuf& item);

// What such a reader answers after its groups: eOk when the filer reports an error of its own
// (it stands for the reader), else `status`.
Acad::ErrorStatus ExpectingReaderAnswer(AcDbDxfFiler* filer, Acad::ErrorStatus status);

}  // namespace rebar::filing
