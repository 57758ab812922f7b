// fuzz_record_seeds OUTPUT-FOLDER [DRAWING...]: writes seeds for fuzz_record_filers (the
// form of support/RecordInput.h): every object of the given drawings (DXF, or the binary
// form) through both filers, and a new object of every record class through both. Each
// seed is named by a hash of its bytes, so a record met twice is written once.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "db/AcDbDatabase.h"
#include "db/AcDbObject.h"
#include "db/file/DrawingFiles.h"
#include "db/file/detail/BinaryDrawingForm.h"
#include "db/file/detail/DwgFileFiler.h"
#include "db/filer/DxfMemoryFiler.h"
#include "db/filer/DxfText.h"
#include "base/TextCodec.h"
#include "rx/AcRxClass.h"
#include "support/FuzzHost.h"
#include "support/RecordInput.h"

namespace {

namespace fs = std::filesystem;
using fuzzing::RecordFiler;

// Names a seed from its content alone, so equal bytes give equal names in every run. An empty
// string gives the starting value, cbf29ce484222325.
std::string hexHash(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  // The unsigned char matters: a signed byte of 0x80 or more would sign-extend and flip the upper
  // bits of the hash too.
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  // Sixteen hex digits, padded with zeros, and the terminating null.
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return name;
}

class SeedWriter {
 public:
  // The body uses folder_ because the parameter has already been moved from. Missing parent
  // folders are made too, and a folder that exists is accepted.
  explicit SeedWriter(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

  // Both records of the object; a class whose writer fails gives no seed of that form.
  void write(const AcDbObject& object, AcDbDatabase& database) {
    cadhost::db::file::detail::DwgFileFiler dwg(&database);
    if (object.dwgOutFields(&dwg) == Acad::eOk) {
      const auto& bytes = dwg.bytes();
      // The view copies nothing, so the filer's bytes must live until the seed is encoded.
      keep(fuzzing::encodeRecordInput(object.isA(), RecordFiler::kDwg,
                                      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    }
    DxfMemoryFiler dxf(AcDb::kFileFiler, &database);
    std::ostringstream text;
    // The text is made only once the fields are written; a failure in either step leaves the DWG
    // seed above in place.
    if (object.dxfOutFields(&dxf) == Acad::eOk && writeDxfText(dxf, text) == Acad::eOk) {
      keep(fuzzing::encodeRecordInput(object.isA(), RecordFiler::kDxf, text.str()));
    }
  }

  int written() const { return written_; }

 private:
  void keep(const std::string& seed) {
    const fs::path file = folder_ / hexHash(seed);
    // Seeds left by an earlier run count as present too, so written() tells only what this run
    // added.
    if (fs::exists(file)) return;
    std::ofstream(file, std::ios::binary) << seed;
    ++written_;
  }

  fs::path folder_;
  int written_ = 0;
};

bool openDrawing(AcDbDatabase& database, const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::istringstream stream(bytes);
  const std::wstring source = file.wstring();
  const auto& magic = cadhost::db::file::detail::kBinaryMagic;
  // A file shorter than the magic compares unequal and is tried as DXF.
  const bool binary = bytes.compare(0, sizeof magic, magic, sizeof magic) == 0;
  const Acad::ErrorStatus es =
      binary ? database.readDwgFile(stream, source.c_str()) : database.dxfIn(stream, source.c_str());
  if (es == Acad::eOk) return true;
  const std::string why = cadhost::base::toUtf8(acdbLastDrawingFileError(), cadhost::base::Utf8Form::kKeepSurrogates);
  std::fprintf(stderr, "skipped %s: %s\n", file.c_str(), why.c_str());
  return false;
}

void writeDrawingRecords(SeedWriter& seeds, const fs::path& file) {
  AcDbDatabase database;
  // Declared after the database, so the previous working database is back before this one is
  // destroyed.
  fuzzing::WorkingDatabase working(database);
  if (!openDrawing(database, file)) return;
  for (const AcDbObjectId& id : database.objectIds()) {
    AcDbObject* object = nullptr;
    // Erased objects give seeds too; one that does not open is passed over.
    if (acdbOpenObject(object, id, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) continue;
    seeds.write(*object, database);
    // An object still open when its database is destroyed counts as a host violation.
    object->close();
  }
}

void writeNewObjectRecords(SeedWriter& seeds) {
  AcDbDatabase database;
  fuzzing::WorkingDatabase working(database);
  for (const AcRxClass* cls : fuzzing::recordClasses()) {
    // These objects are never added to the database, so the pointer owns them and nothing is
    // closed. A class whose create() gives no AcDbObject is skipped.
    std::unique_ptr<AcDbObject> object(AcDbObject::cast(cls->create()));
    if (object) seeds.write(*object, database);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: fuzz_record_seeds OUTPUT-FOLDER [DRAWING...]\n", stderr);
    return 2;
  }
  // Comes before the seeds because loading the applications registers the system classes.
  fuzzing::startHost();
  SeedWriter seeds(argv[1]);
  writeNewObjectRecords(seeds);
  // A drawing that does not open is reported and skipped, and the exit code stays 0.
  for (int i = 2; i < argc; ++i) writeDrawingRecords(seeds, argv[i]);
  std::printf("%d record seeds written to %s (%zu record classes)\n", seeds.written(), argv[1],
              fuzzing::recordClasses().size());
  return 0;
}
