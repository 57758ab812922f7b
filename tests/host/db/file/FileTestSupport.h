// Shared pieces of the drawing-file tests: a custom object and a custom entity registered
// as an application would register them, and a fixture that builds a drawing holding every
// host entity, a dictionary tree and custom objects linked to entities.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbEntity.h"
#include "db/DbHostChecks.h"
#include "db/file/DrawingFiles.h"
#include "db/file/ReadCompleteNotice.h"
#include "support/ExternalPrograms.h"

// The two forms of a drawing file.
enum class Form { kDxf, kBinary };

// A custom object: a version, a label, a value and a hard pointer to another object. Its
// readers answer eMakeMeProxy for a version above 1, or always while answerMakeMeProxy is
// set (a host that has an older application).
class FileTestObject : public AcDbObject {
 public:
  ACRX_DECLARE_MEMBERS(FileTestObject);
  static bool answerMakeMeProxy;
  // Set: a reader that answers eMakeMeProxy first asks for the notice of the read's end with it
  // (a record that fails after asking).
  static AcDbReadCompleteFinish askBeforeProxy;

  Adesk::Int16 version = 1;
  std::wstring label;
  double value = 0.0;
  AcDbObjectId link;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

// A custom entity with one point; registered with the erase-allowed proxy flag.
class FileTestEntity : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(FileTestEntity);
  // Set: called by the record's writers (both forms) before the fields go out, as a class
  // whose writer computes from the drawing would call what it computes with.
  static void (*whileWritten)(const FileTestEntity&);
  // Set: its readers ask for the notice of the read's end with it.
  static AcDbReadCompleteFinish askForNotice;
  AcGePoint3d position;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
};

void registerFileTestClasses();

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Fills db_ with every host entity (model space; one in paper space), a layer and a
  // style, a dictionary tree under the named-object dictionary with a custom object that
  // links to the line, and a custom entity.
  void buildSampleDrawing();
  AcDbObjectId append(AcDbEntity* entity, AcDbObjectId space = AcDbObjectId());

  std::string dxfText(AcDbDatabase& db);
  std::string binaryBytes(AcDbDatabase& db);

  std::unique_ptr<AcDbDatabase> db_;
  AcDbObjectId line_, customObject_, customEntity_, innerDictionary_;
};

// Replaces the first occurrence of `from` in a file's text (a failure when there is none).
void replaceFirst(std::string& text, const std::string& from, const std::string& to);

// Every object of the database as text: handle, class, owner handle, erased flag and its
// DWG fields with ids as handles. Two databases with the same objects give the same text.
std::string describeDatabase(AcDbDatabase& db);

// The parts of the binary form that each carry a checksum (the header, the class list with
// the object count, then every object), as far as their lengths can be followed: where a
// part begins and where its UInt32 checksum sits, just after the part.
struct BinaryPart {
  std::size_t begin = 0, checksumAt = 0;
};
std::vector<BinaryPart> binaryParts(const std::string& bytes);
// Where the first object's handle is (after the object count and its checksum).
std::size_t binaryFirstObjectOffset(const std::string& bytes);
// Writes every part's checksum anew (zlib's crc32), so that a change to what a part holds
// reaches the reader's own checks instead of stopping at the checksum.
void resealBinary(std::string& bytes);

// Opens the dictionary's entry as a T: the entry's id, then the typed open (a null object and
// eNotThatKindOfClass for an entry of another class), so that no pointer is cast by reference.
template <class T>
Acad::ErrorStatus openEntry(const AcDbDictionary* dictionary, const ACHAR* key, T*& object, AcDb::OpenMode mode) {
  object = nullptr;
  AcDbObjectId id;
  if (const Acad::ErrorStatus es = dictionary->getAt(key, id); es != Acad::eOk) return es;
  return acdbOpenObject(object, id, mode);
}
