// Shared pieces of the drawing-file tests.
#include "FileTestSupport.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <iomanip>

#include "base/detail/AcDbStub.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "db/entities/AcDbEntities.h"
#include "db/file/detail/DwgFileFiler.h"
#include "rx/AcRxClass.h"
#include "support/FuzzSeeds.h"

// The macro supplies the run-time class members of each test class. The class descriptors
// themselves are registered later, in registerFileTestClasses.
ACRX_DEFINE_MEMBERS(FileTestObject);
ACRX_DEFINE_MEMBERS(FileTestEntity);

// These statics act on the whole process, not on one object: the readers and writers below consult
// them on each call. A value left behind by one test would change how the next one reads or saves.
bool FileTestObject::answerMakeMeProxy = false;
AcDbReadCompleteFinish FileTestObject::askBeforeProxy = nullptr;
void (*FileTestEntity::whileWritten)(const FileTestEntity&) = nullptr;
AcDbReadCompleteFinish FileTestEntity::askForNotice = nullptr;

namespace {
// The object's answer that its record be kept as a proxy, after asking for the notice when set.
Acad::ErrorStatus makeMeProxy(const FileTestObject& object) {
  if (FileTestObject::askBeforeProxy != nullptr) acdbRequestReadCompleteNotice(&object, FileTestObject::askBeforeProxy);
  return Acad::eMakeMeProxy;
}
}  // namespace

namespace {
AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }
}  // namespace

// The binary record has no tags, so the reads must follow the order in dwgOutFields: version,
// label, value, link. The version is tested before anything else is read. A record of version 2 is
// answered with eMakeMeProxy while label, value, link and version still hold their former values.
Acad::ErrorStatus FileTestObject::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  Adesk::Int16 v = 0;
  filer->readInt16(&v);
  if (v > 1 || answerMakeMeProxy) return makeMeProxy(*this);
  ACHAR* text = nullptr;
  // The filer hands over a buffer that this method must release with delete[]. The label takes its
  // own copy first, and a null pointer becomes an empty label.
  filer->readString(&text);
  label = text != nullptr ? text : L"";
  delete[] text;
  filer->readDouble(&value);
  AcDbHardPointerId id;
  filer->readHardPointerId(&id);
  link = id;
  version = v;
  return filer->filerStatus();
}

Acad::ErrorStatus FileTestObject::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(version);
  filer->writeString(label.c_str());
  filer->writeDouble(value);
  filer->writeHardPointerId(link);
  return filer->filerStatus();
}

// Groups are told apart by their code, so they may come in any order. A repeated group overwrites
// the earlier value, and an absent one leaves the member as it was.
Acad::ErrorStatus FileTestObject::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"FileTestObject")) return filer->setError(Acad::eBadDxfSequence, L"expected group code 100");
  while (!filer->atEndOfObject() && filer->filerStatus() == Acad::eOk) {
    resbuf item{};
    filer->readItem(&item);
    switch (item.restype) {
      case 70:
        // Groups met before the 70 are already stored when this answer is given. The object's own
        // writer puts 70 first, so in its files the version is judged before the other members
        // change.
        if (item.resval.rint > 1 || answerMakeMeProxy) return makeMeProxy(*this);
        version = item.resval.rint;
        break;
      case 1: label = item.resval.rstring; break;
      case 40: value = item.resval.rreal; break;
      // The reference arrives as an ads_name, not as an object id, and has to be converted before
      // it can be kept in link.
      case 340: acdbGetObjectId(link, item.resval.rlname); break;
      // The unknown group is put back before the error is set, so it is not consumed by a reader
      // that cannot interpret it.
      default: filer->pushBackItem(); return filer->setError(Acad::eBadDxfSequence, L"unexpected group");
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus FileTestObject::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"FileTestObject");
  filer->writeInt16(code(70), version);
  filer->writeString(code(1), label.c_str());
  filer->writeDouble(code(40), value);
  filer->writeObjectId(code(340), link);
  return filer->filerStatus();
}

Acad::ErrorStatus FileTestEntity::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  filer->readPoint3d(&position);
  // The request comes after the position has been read. The DXF reader below keeps the same order,
  // so both forms ask at the same point.
  if (askForNotice != nullptr) acdbRequestReadCompleteNotice(this, askForNotice);
  return filer->filerStatus();
}

Acad::ErrorStatus FileTestEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  // The callback runs before the first field is filed, here and in the DXF writer, so a test can
  // look at the entity in the middle of a save. It also fires when describeDatabase files the
  // entity.
  if (whileWritten != nullptr) whileWritten(*this);
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(position);
  return filer->filerStatus();
}

// Unlike the object's reader there is no loop: exactly one group is read after the marker and it
// must be the point. Whatever follows stays in the filer for the caller.
Acad::ErrorStatus FileTestEntity::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"FileTestEntity")) return filer->setError(Acad::eBadDxfSequence, L"expected group code 100");
  resbuf item{};
  // The group code is looked at only if the read succeeded, as the left side of the condition is
  // evaluated first.
  if (filer->readItem(&item) != Acad::eOk || item.restype != 10) {
    return filer->setError(Acad::eBadDxfSequence, L"expected group code 10");
  }
  position = AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
  if (askForNotice != nullptr) acdbRequestReadCompleteNotice(this, askForNotice);
  return filer->filerStatus();
}

Acad::ErrorStatus FileTestEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  if (whileWritten != nullptr) whileWritten(*this);
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"FileTestEntity");
  filer->writePoint3d(AcDb::kDxfXCoord, position);
  return filer->filerStatus();
}

// SetUp calls this for each test while the classes stay registered between tests, so each
// registration is made only if the name is not found yet.
void registerFileTestClasses() {
  if (acrxFindClass(L"FileTestObject") == nullptr) {
    newAcRxClass(L"FileTestObject", L"AcDbObject", 23, 0, 0,
                 [] { return static_cast<AcRxObject*>(new FileTestObject); }, L"FILETEST_OBJECT", L"FileTests");
  }
  if (acrxFindClass(L"FileTestEntity") == nullptr) {
    newAcRxClass(L"FileTestEntity", L"AcDbEntity", 23, 0, /*proxyFlags: erase allowed*/ 1,
                 [] { return static_cast<AcRxObject*>(new FileTestEntity); }, L"FILETEST_ENTITY", L"FileTests");
  }
}

// The switches and host checks are cleared before the database is made, so nothing from an earlier
// test affects it. A fixture that overrides this must call it before using db_, which is created
// here.
void FileTest::SetUp() {
  registerFileTestClasses();
  FileTestObject::answerMakeMeProxy = false;
  FileTestObject::askBeforeProxy = nullptr;
  FileTestEntity::whileWritten = nullptr;
  cadhost::db::resetHostChecks();
  db_ = std::make_unique<AcDbDatabase>();
  acdbHostApplicationServices()->setWorkingDatabase(db_.get());
}

void FileTest::TearDown() {
  FileTestObject::answerMakeMeProxy = false;
  FileTestObject::askBeforeProxy = nullptr;
  FileTestEntity::whileWritten = nullptr;
  FileTestEntity::askForNotice = nullptr;
  // The checks need the database alive and must come before the reset of the host checks, which
  // would otherwise discard what they look at. An object a test forgot to close is reported here.
  EXPECT_EQ(cadhost::db::openObjectCount(db_.get()), 0) << "an open was not closed";
  EXPECT_TRUE(cadhost::db::violations().empty()) << "host violations recorded";
  db_.reset();
  cadhost::db::resetHostChecks();
}

// A null space means model space. The entity passes to the database and is closed here, so callers
// go on with the returned id, not with the pointer. The checks are EXPECT because gtest's ASSERT
// needs a function that returns void.
AcDbObjectId FileTest::append(AcDbEntity* entity, AcDbObjectId space) {
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(acdbOpenObject(record, space.isNull() ? db_->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  record->close();
  return id;
}

// The order of the append calls is part of the result: the ezdxf test compares the entity types in
// model space as one ordered string, and also the layer's colour, the text and the polylines'
// point counts. Changing the sample means changing that expected report. The line comes first
// because the custom object links to it at the end.
void FileTest::buildSampleDrawing() {
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db_->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  auto* layer = new AcDbLayerTableRecord();
  layer->setName(L"Bewehrung Ä");
  layer->setColorIndex(3);
  layer->setLinetypeObjectId(db_->continuousLinetype());
  AcDbObjectId layerId;
  layers->add(layerId, layer);
  layer->close();
  layers->close();

  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10.5, 2.25, 0));
  line->setLayer(layerId);
  line->setColorIndex(1);
  line_ = append(line);
  append(new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2.5));
  append(new AcDbArc(AcGePoint3d(1, 2, 0), 3.0, 0.25, 2.5));
  append(new AcDbEllipse(AcGePoint3d(0, 0, 0), AcGeVector3d::kZAxis, AcGeVector3d(4, 0, 0), 0.5));
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0), 0.5);
  pline->addVertexAt(1, AcGePoint2d(10, 0));
  pline->addVertexAt(2, AcGePoint2d(10, 5));
  pline->setClosed(true);
  append(pline);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 1, 0));
  points.append(AcGePoint3d(2, 0, 0));
  // This closed polyline with three points and the 3D one with two after it give the "polyline 3
  // 2" that the ezdxf test expects.
  append(new AcDb2dPolyline(AcDb::k2dSimplePoly, points, 0.0, /*closed=*/true));
  AcGePoint3dArray points3d;
  points3d.append(AcGePoint3d(0, 0, 0));
  points3d.append(AcGePoint3d(1, 1, 1));
  append(new AcDb3dPolyline(AcDb::k3dSimplePoly, points3d));
  AcGePoint3dArray controls;
  controls.append(AcGePoint3d(0, 0, 0));
  controls.append(AcGePoint3d(1, 2, 0));
  controls.append(AcGePoint3d(3, 2, 0));
  controls.append(AcGePoint3d(4, 0, 0));
  AcGeDoubleArray knots;
  // A cubic spline with 4 control points needs 4 + 3 + 1 = 8 knots. The value repeated four times
  // at each end makes the curve start at the first control point and end at the last.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0}) knots.append(k);
  append(new AcDbSpline(3, false, false, false, controls, knots, AcGeDoubleArray()));
  append(new AcDbPoint(AcGePoint3d(7, 7, 0)));
  append(new AcDbSolid(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0)));
  // The caret, the non-ASCII letter and the quotes test the text encoding; the caret is the
  // character that DXF itself uses for escapes.
  auto* text = new AcDbText(AcGePoint3d(2, 3, 0), L"Pos. 12 ^ Ø 16 \"quoted\"", AcDbObjectId(), 2.5, 0.0);
  append(text);
  auto* paperText = new AcDbText(AcGePoint3d(1, 1, 0), L"paper", AcDbObjectId(), 1.0, 0.0);
  append(paperText, db_->paperSpaceId());
  auto* custom = new FileTestEntity();
  custom->position = AcGePoint3d(1.5, -2.5, 0.125);
  customEntity_ = append(custom);

  AcDbDictionary* named = nullptr;
  ASSERT_EQ(db_->getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
  auto* outer = new AcDbDictionary();
  AcDbObjectId outerId;
  named->setAt(L"FILE_TEST_DICT", outer, outerId);
  // The outer dictionary stays open after its parent is closed, as it still takes two entries.
  // Each object opened here needs its own close, or the open count in TearDown fails.
  named->close();
  auto* inner = new AcDbDictionary();
  outer->setAt(L"0", inner, innerDictionary_);
  auto* object = new FileTestObject();
  object->label = L"Bügel ^ 1";
  // 0.1 has no exact binary form, so a DXF writer that drops digits would change it on the way
  // back.
  object->value = 0.1;
  object->link = line_;
  outer->setAt(L"ITEMS", object, customObject_);
  object->close();
  inner->close();
  outer->close();
}

// A failed save is recorded but does not stop the test; the text written so far is still returned.
std::string FileTest::dxfText(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.dxfOut(out), Acad::eOk) << acdbLastDrawingFileError();
  testing_support::keepAsFuzzSeed("dxf", out.str());
  return out.str();
}

std::string FileTest::binaryBytes(AcDbDatabase& db) {
  std::ostringstream out;
  EXPECT_EQ(db.saveAs(out), Acad::eOk) << acdbLastDrawingFileError();
  testing_support::keepAsFuzzSeed("binary", out.str());
  return out.str();
}

namespace {

// The least significant byte comes first: the bytes 10 01 (hex) give 0x0110 = 272. The cast to
// unsigned char keeps a byte such as 0xFF from being sign-extended where char is signed. The
// caller must have checked that the range lies inside the string.
std::uint64_t uintAt(const std::string& bytes, std::size_t at, int size) {
  std::uint64_t value = 0;
  for (int i = 0; i < size; ++i) value |= std::uint64_t{static_cast<unsigned char>(bytes[at + i])} << (8 * i);
  return value;
}

}  // namespace

// Each part runs from begin up to checksumAt, where its four checksum bytes stand. The walk trusts
// no length before testing it against the file's size; on a cut or damaged file it stops and
// returns the parts found so far.
std::vector<BinaryPart> binaryParts(const std::string& bytes) {
  // Mark 8, version 4, then the header block (UInt32 length and bytes) and its checksum;
  // the class block, the UInt64 count and their checksum; per object handle 8, flags 1,
  // UInt32 length, the record and its checksum, with flag 2 the proxy graphics and with flag
  // 4 the kept DXF data (each UInt32 length and bytes) and their checksums.
  std::vector<BinaryPart> parts;
  // The size is compared with the room left, and only after the offset is known to be inside, so
  // the subtraction cannot wrap. In 100 bytes, offset 90 admits a size of 10 but not 11.
  auto fits = [&bytes](std::size_t at, std::uint64_t size) { return at <= bytes.size() && size <= bytes.size() - at; };
  if (!fits(12, 4)) return parts;
  const std::uint64_t headerLength = uintAt(bytes, 12, 4);
  if (!fits(16, headerLength + 4)) return parts;
  // The header's checksum also covers the mark and version, hence the begin of 0. With a header
  // length of 20 the checksum stands at 36 and the class block starts at 40.
  parts.push_back({0, 16 + headerLength});
  const std::size_t classesAt = parts.back().checksumAt + 4;
  if (!fits(classesAt, 4)) return parts;
  const std::uint64_t classesLength = uintAt(bytes, classesAt, 4);
  if (!fits(classesAt + 4, classesLength + 12)) return parts;
  const std::size_t countAt = classesAt + 4 + classesLength;
  // The range takes in the class block's length field, its bytes and the object count, so a
  // changed count needs a new checksum too. The 12 tested above is the count's 8 bytes and the
  // checksum's 4.
  parts.push_back({classesAt, countAt + 8});
  std::uint64_t count = uintAt(bytes, countAt, 8);
  // The 13 bytes are the handle, flags and length in front of a record. A count larger than the
  // file holds does no harm, as the loop also ends when the next such head no longer fits.
  for (std::size_t at = countAt + 12; count > 0 && fits(at, 13); --count) {
    const std::uint64_t flags = uintAt(bytes, at + 8, 1);
    const std::uint64_t length = uintAt(bytes, at + 9, 4);
    if (!fits(at + 13, length + 4)) break;
    parts.push_back({at, at + 13 + length});
    at = parts.back().checksumAt + 4;
    // Proxy graphics (flag 2), then what the object keeps for DXF (flag 4), each under a
    // checksum of its own.
    for (const std::uint64_t blockFlag : {2u, 4u}) {
      if ((flags & blockFlag) == 0) continue;
      if (!fits(at, 4)) return parts;
      const std::uint64_t block = uintAt(bytes, at, 4);
      if (!fits(at + 4, block + 4)) return parts;
      // The range starts at the block's length field, so the length is under the checksum as well.
      // With flags 6 both blocks follow the record, and each moves the offset on for the next.
      parts.push_back({at, at + 4 + block});
      at = parts.back().checksumAt + 4;
    }
  }
  return parts;
}

// The result is 0 when the header or class part could not be walked. Otherwise it is the byte
// after the class part's checksum, even if no object follows.
std::size_t binaryFirstObjectOffset(const std::string& bytes) {
  const std::vector<BinaryPart> parts = binaryParts(bytes);
  return parts.size() < 2 ? 0 : parts[1].checksumAt + 4;
}

// Tests call this after damaging bytes, so that the reader meets the damage itself and not a
// checksum mismatch. The parts are found from the bytes as they now are: if a damaged length stops
// the walk, the parts behind it keep their old checksums.
void resealBinary(std::string& bytes) {
  for (const BinaryPart& part : binaryParts(bytes)) {
    const auto checksum = static_cast<std::uint32_t>(
        crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data() + part.begin), part.checksumAt - part.begin));
    // Stored least significant byte first: 0x12345678 becomes 78 56 34 12. Only checksum bytes are
    // overwritten, which lie outside the ranges being summed, so the string keeps its length and
    // the offsets stay valid.
    for (int i = 0; i < 4; ++i) bytes[part.checksumAt + i] = static_cast<char>(checksum >> (8 * i));
  }
}

// Gives one line per object with handle, class, owner, erased mark and filed bytes, so two states
// of a drawing can be compared as strings.
std::string describeDatabase(AcDbDatabase& db) {
  std::ostringstream out;
  cadhost::db::file::detail::DwgFileFiler filer(&db);
  for (const AcDbObjectId& id : db.objectIds()) {
    // An id may have no object behind it; it is passed over here so that it does not appear as a
    // failed open.
    AcDbObject* object = id.stub()->object();
    if (object == nullptr) continue;
    AcDbObject* opened = nullptr;
    if (acdbOpenObject(opened, id, AcDb::kForRead, /*openErased=*/true) != Acad::eOk) {
      out << "cannot open " << id.handle().value() << '\n';
      continue;
    }
    // One filer serves all objects, so it must be emptied first or each line would repeat the
    // bytes of the objects before it.
    filer.clear();
    opened->dwgOutFields(&filer);
    out << std::hex << id.handle().value() << ' ' << std::string(opened->isA()->name(), opened->isA()->name() + wcslen(opened->isA()->name()))
        << " owner " << opened->ownerId().handle().value() << (id.isErased() ? " erased" : "") << " :";
    // The byte is widened to int because a stream prints an 8-bit value as a character. The width
    // applies to one output only and is set again each time; the value 10 prints as 0a.
    for (std::uint8_t b : filer.bytes()) out << ' ' << std::setw(2) << std::setfill('0') << int{b};
    out << std::dec << '\n';
    opened->close();
  }
  return out.str();
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  // A missing text fails the test and leaves the string unchanged, but ASSERT returns only from
  // this function, so the caller carries on.
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}
