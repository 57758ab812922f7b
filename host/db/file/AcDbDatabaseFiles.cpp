// AcDbDatabase's drawing-file members: files and streams in both forms. A read goes into a
// new database and replaces this one's contents only when it succeeds; the report of the
// latest failure is kept for acdbLastDrawingFileError. A save to a file replaces the file
// only when the whole drawing was written (FileReplacement.h). A save first makes the layouts the
// drawing lacks (detail/DrawingLayouts.h); a read sets right a LAYOUT that names no block record.
//
// - Writing. Neither writer writes NaN or infinity: a record holding one fails the save with eInvalidInput, naming
//   the record's handle, and the file stays as it was; a save over a read-only file is refused ("the file is
//   read-only") before anything is written.
//
// - Warnings (acdbLastDrawingFileWarnings(), "<file>, line 40: ..."): a dictionary entry that names no object
//   (handle 0, or a handle no record of the file has) is dropped; a $DWGCODEPAGE the host does not read; a DXF
//   record under a handle an earlier record holds (some writers reuse handles) takes a new handle above the file's
//   seed, and a reference to the handle keeps naming the first record; a block record without a name (its marker
//   damaged) takes the name of its BLOCK; in either form, a LAYOUT that names no block record names the first layout
//   block record without a LAYOUT instead, else it is dropped. The binary reader takes out of a table's record list what is no record of
//   the table (or no record at all), puts back at the list's end a record of the table's kind that the list does not
//   hold (a damaged entry; not when a live record of the list has its name), and out of a block record's entity list
//   what is no entity (a damaged list) and an entity a list holds already (an earlier entry of the list or of
//   another block's: DXF would write it twice), drops a dictionary entry naming a live entity no block record lists
//   (DXF writes entities only where blocks list them), gives an entity whose record names another owner the block
//   record whose list holds it (DXF names an entity's owner by that list; a proxy kept from DXF gets it in its
//   head's 330, which DXF writes as it stood), gives a proxy kept from DXF whose head names another handle (or none)
//   its record's handle, drops a dictionary entry whose handle no record holds, and completes a drawing without
//   layer "0" or the BYLAYER linetype as the DXF reader does; then it puts on layer "0" an entity whose layer id
//   names a record that is no layer (or a handle no record holds), whose name DXF would write where the DXF reader
//   finds no layer, or names none, which DXF writes as layer "0". The DXF reader keeps the owner a DXF record gives an object it reads from a proxy's binary
//   image, and warns when the image names another; a proxy kept from DXF whose head names another owner than the
//   block it joins (its paper-space flag, 67, took it out of model space) gets that block record in its head, as the
//   binary reader would give it. A failed read leaves no warnings.
//
// - Failures answer a status (34 truncated, 51 a code line that is no number, 52 wrong sequence or unknown section,
//   50 a count that does not match, 35 other damage, 29 a handle used twice in the binary form, or the status the
//   class's reader gave) and leave the open drawing as it was; the report reads "<file>, line 12: LINE record
//   (handle 10): ..." or "<file>, offset 96: ...". An empty file says so ("the file is empty"); a binary file given
//   to the DXF reader is named by kind where it is known (the host's binary form, binary DXF, DWG); bytes of the
//   file that are no text (control bytes, NUL, invalid UTF-8) appear in a message as "\x00". A read while an object
//   of the drawing is open is refused (83).
#include <fstream>

#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "db/DbChangeListener.h"
#include "db/detail/DatabasesBeingSaved.h"
#include "db/detail/HeapRoom.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/ByteWindow.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "db/file/detail/DrawingFileFormats.h"
#include "db/file/detail/DrawingLayouts.h"
#include "db/file/detail/FileReplacement.h"
#include "db/file/detail/RequiredRecords.h"

namespace {

using namespace cadhost::db::file::detail;

std::wstring& lastError() {
  static std::wstring message;
  return message;
}

std::vector<std::wstring>& lastWarnings() {
  static std::vector<std::wstring> warnings;
  return warnings;
}

Acad::ErrorStatus report(Acad::ErrorStatus status, const std::wstring& source, const std::wstring& message) {
  lastError() = status == Acad::eOk ? std::wstring() : source + L", " + message;
  return status;
}

std::string narrowPath(const ACHAR* path) {
  return cadhost::base::toUtf8(path != nullptr ? path : L"", cadhost::base::Utf8Form::kKeepSurrogates);
}

// Both readers take the stream as they go.
using Reader = Acad::ErrorStatus (*)(std::istream&, AcDbDatabase&, std::wstring&);
using Writer = Acad::ErrorStatus (*)(AcDbDatabase&, std::ostream&, std::wstring&);

// The read's warnings, each after the source's name, for acdbLastDrawingFileWarnings.
void keepWarnings(const std::wstring& source) {
  for (const std::wstring& warning : drawingReadWarnings()) lastWarnings().push_back(source + L", " + warning);
  drawingReadWarnings().clear();
}

Acad::ErrorStatus readInto(AcDbDatabase& target, std::istream& in, const std::wstring& source, Reader reader) {
  if (AcDbDrawingFileAccess::hasOpenObjects(target)) {
    return report(Acad::eWasOpenForWrite, source, L"not read: an object of the open drawing is still open");
  }
  // The objects read take up to about three times the file's bytes on the heap.
  const cadhost::db::detail::HeapRoom room(3 * bytesLeftIn(in).value_or(0));
  AcDbDatabase fresh(/*buildDefaultDrawing=*/false);
  std::wstring error;
  lastWarnings().clear();
  drawingReadWarnings().clear();
  const Acad::ErrorStatus es = reader(in, fresh, error);
  // A stream that failed under the reader says so, whatever the reader made of the rest.
  if (in.bad()) return report(Acad::eFilerError, source, L"the input stream failed");
  if (es != Acad::eOk) return report(es, source, error);
  keepWarnings(source);
  AcDbDrawingFileAccess::replaceContents(target, fresh);
  cadhost::db::detail::notifyEverythingChanged(&target);
  return report(Acad::eOk, source, L"");
}

Acad::ErrorStatus readFile(AcDbDatabase& target, const ACHAR* path, Reader reader) {
  const std::wstring source = path != nullptr ? path : L"";
  std::ifstream in(narrowPath(path), std::ios::binary);
  if (!in) return report(Acad::eFilerError, source, L"the file cannot be opened for reading");
  return readInto(target, in, source, reader);
}

// A drawing the reader would refuse is not written: a file that does not open again is worse
// than the file the save would have replaced.
Acad::ErrorStatus writeTo(AcDbDatabase& db, std::ostream& out, const std::wstring& source, Writer writer) {
  if (std::optional<std::wstring> reason = unreadableBecause(db, /*nullIsMissing=*/writer == &writeBinaryDrawing)) {
    return report(Acad::eFilerError, source, L"not saved: " + *reason);
  }
  // Other programs drop a paper space without its LAYOUT: the layouts a drawing lacks (a new
  // drawing's, an R12 file's, an earlier build's) are made first, above every handle there, so
  // that the drawing opened again has them and saves the same.
  addMissingLayouts(db);
  std::wstring error;
  const cadhost::db::detail::BeingSaved saving(db);  // the drawing takes no new object meanwhile
  const Acad::ErrorStatus es = writer(db, out, error);
  return report(es, source, error);
}

// The drawing goes to a temporary beside the file, which replaces the file only once the
// whole drawing is written and on the disk; a failure on the way leaves the file as it was
// and removes the temporary. A read-only file is not replaced.
Acad::ErrorStatus writeFile(AcDbDatabase& db, const ACHAR* path, Writer writer) {
  const std::wstring source = path != nullptr ? path : L"";
  if (isReadOnlyFile(narrowPath(path))) return report(Acad::eFilerError, source, L"the file is read-only: it was left as it was");
  FileReplacement file(narrowPath(path));
  if (!file.opened()) return report(Acad::eFilerError, source, L"the file cannot be opened for writing");
  if (const Acad::ErrorStatus es = writeTo(db, file.stream(), source, writer); es != Acad::eOk) return es;
  if (!file.commit()) {
    return report(Acad::eFilerError, source,
                  L"the file was left as it was: " + cadhost::base::fromUtf8(file.error(), cadhost::base::Utf8Form::kKeepSurrogates));
  }
  return Acad::eOk;
}

}  // namespace

const ACHAR* acdbLastDrawingFileError() { return lastError().c_str(); }
const std::vector<std::wstring>& acdbLastDrawingFileWarnings() { return lastWarnings(); }

std::vector<std::wstring>& cadhost::db::file::detail::drawingReadWarnings() {
  static std::vector<std::wstring> warnings;
  return warnings;
}

Acad::ErrorStatus AcDbDatabase::dxfOut(const ACHAR* path) { return writeFile(*this, path, &writeDxfDrawing); }
Acad::ErrorStatus AcDbDatabase::dxfOut(std::ostream& out) { return writeTo(*this, out, L"<stream>", &writeDxfDrawing); }
Acad::ErrorStatus AcDbDatabase::dxfIn(const ACHAR* path) { return readFile(*this, path, &readDxfDrawing); }
Acad::ErrorStatus AcDbDatabase::dxfIn(std::istream& in, const ACHAR* sourceName) {
  return readInto(*this, in, sourceName != nullptr ? sourceName : L"<stream>", &readDxfDrawing);
}
Acad::ErrorStatus AcDbDatabase::saveAs(const ACHAR* path) { return writeFile(*this, path, &writeBinaryDrawing); }
Acad::ErrorStatus AcDbDatabase::saveAs(std::ostream& out) {
  return writeTo(*this, out, L"<stream>", &writeBinaryDrawing);
}
Acad::ErrorStatus AcDbDatabase::readDwgFile(const ACHAR* path) { return readFile(*this, path, &readBinaryDrawing); }
Acad::ErrorStatus AcDbDatabase::readDwgFile(std::istream& in, const ACHAR* sourceName) {
  return readInto(*this, in, sourceName != nullptr ? sourceName : L"<stream>", &readBinaryDrawing);
}
