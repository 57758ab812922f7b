// Filing of the symbol tables and their records, each writer after its reader, in the
// same field order.
//   table   DWG: Int32 count, HardOwnershipId per record.  DXF: 100 AcDbSymbolTable, 70 count.
//           (a null id in the list of a file refuses the record; so for a block record's entities)
//   record  DWG: String name.                              DXF: 100 AcDbSymbolTableRecord.
//   each record kind then: DXF 100 <its class>, 2 name, 70 flags, its groups (below).
//
// - Dictionaries, tables and records: see the banner of each filing file. A table's record list or a block record's
//   entity list that holds the null id (handle 0) in a file is damaged (eFilerError). A linetype's alignment (72)
//   other than 65 ('A') is refused.
#include <algorithm>
#include <cmath>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"

namespace {

// Reads and writes symbol tables and their records through DWG and DXF filers. Each method lets
// its base class file first and then handles its own fields, so a record goes out as object data,
// name and kind data, and must come in the same way. DWG values carry no labels, which makes the
// order of calls the format; DXF values carry group codes, so the readers switch on them inside a
// section opened by a subclass marker. Errors gather in the filer, whose status most methods
// return at the end. DXF layers also need the linetype table, since they name their linetype
// instead of pointing to it.
constexpr Adesk::Int32 kMaxReserved = 4096;  // a damaged count never sizes memory

AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }

// Reads an Int32 count and that many ids of one kind; stops at the first failure. A file
// whose list holds the null id (handle 0) is damaged: eFilerError, the list unchanged.
template <typename Id, typename Read>
Acad::ErrorStatus readIdList(AcDbDwgFiler* filer, std::vector<AcDbObjectId>& out, Read read) {
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk || count < 0) return filer->filerStatus();
  std::vector<AcDbObjectId> ids;
  // The reservation is capped but the list is not: a count of 1000000 reserves 4096 places, and
  // the vector grows further only as ids are really read.
  ids.reserve(static_cast<std::size_t>(std::min(count, kMaxReserved)));
  // A null id is refused only when the filer reads a file; with other kinds of filer it is kept in
  // the list.
  const bool fromFile = filer->filerType() == AcDb::kFileFiler;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Id id;
    if (read(&id) != Acad::eOk) return filer->filerStatus();
    if (fromFile && id.isNull()) return cadhost::db::detail::refuseDwgValue(filer);
    ids.push_back(id);
  }
  // The target is replaced only after the last id was read, so a failure halfway leaves the old
  // list whole.
  out = std::move(ids);
  return filer->filerStatus();
}

// Writes the ids as they stand, erased ones included, so the count always equals the number of ids
// that follow.
Acad::ErrorStatus writeIdList(AcDbDwgFiler* filer, const std::vector<AcDbObjectId>& ids) {
  filer->writeInt32(static_cast<Adesk::Int32>(ids.size()));
  for (const AcDbObjectId& id : ids) filer->writeHardOwnershipId(id);
  return filer->filerStatus();
}

// The database whose tables give names for DXF linetype groups.
AcDbDatabase* lookupDatabase(const AcDbObject* object, const AcDbDxfFiler* filer) {
  // A record still being read may not belong to a database yet, so the filer's comes next and the
  // working drawing last. The result can be null, which both callers check.
  if (object->database() != nullptr) return object->database();
  if (filer->database() != nullptr) return filer->database();
  return acdbHostApplicationServices()->workingDatabase();
}

AcGePoint2d point2d(const resbuf& item) { return AcGePoint2d(item.resval.rpoint[0], item.resval.rpoint[1]); }
AcGePoint3d point3d(const resbuf& item) {
  return AcGePoint3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
}

}  // namespace

// ---- table ------------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTable::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  // The base part comes first because dwgOutFields writes it first; reading in another order would
  // take one field's data for another's.
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  // The list read replaces the old one as a whole; nothing is merged.
  return readIdList<AcDbHardOwnershipId>(filer, records_,
                                         [filer](AcDbHardOwnershipId* id) { return filer->readHardOwnershipId(id); });
}

Acad::ErrorStatus AcDbSymbolTable::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  return writeIdList(filer, records_);
}

Acad::ErrorStatus AcDbSymbolTable::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  // Without the marker there is no section to read, and the filer's status decides whether that is
  // an error.
  if (!filer->atSubclassData(L"AcDbSymbolTable")) return filer->filerStatus();
  // The count is derived from the records; it is read and not trusted.
  return cadhost::db::detail::readDxfSection(filer, [](const resbuf& item) { return item.restype == 70; });
}

Acad::ErrorStatus AcDbSymbolTable::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbSymbolTable");
  // Only live records are counted, unlike in DWG: a table of 5 ids with 2 erased writes 5 there
  // and 3 here.
  const auto live = std::count_if(records_.begin(), records_.end(), [](AcDbObjectId id) { return !id.isErased(); });
  filer->writeInt16(code(70), static_cast<Adesk::Int16>(live));
  return filer->filerStatus();
}

// ---- record -----------------------------------------------------------------------------

Acad::ErrorStatus AcDbSymbolTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  ACHAR* name = nullptr;
  // The name is set directly, without the checks of setName for empty or duplicate names. A failed
  // read keeps the old name.
  if (filer->readString(&name) == Acad::eOk) name_ = name != nullptr ? name : L"";
  // The filer hands over a new[] array that is this method's to release; delete[] on null does
  // nothing if no string came.
  delete[] name;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(name_.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  // The result is dropped because no groups stand under this marker: the name and flags follow the
  // marker of the record's own kind, whose method reads them.
  filer->atSubclassData(L"AcDbSymbolTableRecord");
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbSymbolTableRecord");
  return filer->filerStatus();
}

// To be called after the kind's own subclass marker has been written, since the readers look for
// groups 2 and 70 in that section. Kinds without flags leave the default 0.
Acad::ErrorStatus AcDbSymbolTableRecord::dxfOutName(AcDbDxfFiler* filer, Adesk::Int16 flags) const {
  filer->writeString(code(2), name_.c_str());
  filer->writeInt16(code(70), flags);
  return filer->filerStatus();
}

bool AcDbSymbolTableRecord::dxfInNameGroup(const resbuf& item) {
  if (item.restype != 2) return false;
  // A missing string becomes an empty name, because assigning a null pointer to a std::wstring is
  // undefined. As in DWG, no check for duplicates is made here.
  name_ = item.resval.rstring != nullptr ? item.resval.rstring : L"";
  return true;
}

// ---- block record: DWG Point3d base point, Int16 flags of the block's begin record, Int32
// count + HardOwnershipId per entity; DXF 2, 70 (the base point and flags are the BLOCK
// record's, which the drawing files write) ------------------------------------------------

Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  // Both values are read into locals and stored together, so a failure on either leaves the base
  // point and flags unchanged.
  AcGePoint3d origin;
  Adesk::Int16 flags = 0;
  if (filer->readPoint3d(&origin) != Acad::eOk || filer->readInt16(&flags) != Acad::eOk) return filer->filerStatus();
  origin_ = origin;
  blockFlags_ = flags;
  // Entities follow the same rule as table records: a null id from a file refuses the list and
  // keeps the old one.
  return readIdList<AcDbHardOwnershipId>(filer, entities_,
                                         [filer](AcDbHardOwnershipId* id) { return filer->readHardOwnershipId(id); });
}

Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(origin_);
  filer->writeInt16(blockFlags_);
  return writeIdList(filer, entities_);
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  // The base method also asserts that the record is open for write, which is why there is no
  // assertion here.
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbBlockTableRecord")) return filer->filerStatus();
  // Group 70 is accepted and its value dropped, since blockFlags_ does not come from this section.
  // Other groups are reported as not taken.
  return cadhost::db::detail::readDxfSection(
      filer, [this](const resbuf& item) { return dxfInNameGroup(item) || item.restype == 70; });
}

Acad::ErrorStatus AcDbBlockTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbBlockTableRecord");
  // The flags go out as the default 0; blockFlags_ is filed by the DWG methods only.
  return dxfOutName(filer);
}

// ---- layer: DWG Int16 colour, HardPointerId linetype, Bool locked, frozen, off,
// plottable, frozen in new viewports. DXF 2, 70 (1 frozen, 2 frozen in new viewports,
// 4 locked), 62 colour (negative when off), 6 linetype name, 290 plottable ------------------

Acad::ErrorStatus AcDbLayerTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  // The filer reads a hard pointer id, while the member is assigned afterwards from this local.
  // The results of the single reads are not looked at, so a failure reaches the caller through the
  // filer's status at the end.
  AcDbHardPointerId linetype;
  filer->readInt16(&colorIndex_);
  filer->readHardPointerId(&linetype);
  filer->readBool(&locked_);
  filer->readBool(&frozen_);
  filer->readBool(&off_);
  filer->readBool(&plottable_);
  filer->readBool(&vpDefaultFrozen_);
  linetype_ = linetype;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeInt16(colorIndex_);
  filer->writeHardPointerId(linetype_);
  // The five Bools have nothing to tell them apart in the data. Swapping two here without doing
  // the same in dwgInFields would go unnoticed and turn, say, locked layers into frozen ones.
  filer->writeBool(locked_);
  filer->writeBool(frozen_);
  filer->writeBool(off_);
  filer->writeBool(plottable_);
  filer->writeBool(vpDefaultFrozen_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbLayerTableRecord")) return filer->filerStatus();
  // Looked up once, before the section is read, and captured for the linetype group.
  AcDbDatabase* db = lookupDatabase(this, filer);
  return cadhost::db::detail::readDxfSection(filer, [this, db](const resbuf& item) {
    switch (item.restype) {
      case 2: return dxfInNameGroup(item);
      case 70:
        // Each bit sets or clears its own member: 5 is 1 + 4, so the layer is frozen and locked
        // but not frozen in new viewports. Other bits are ignored.
        frozen_ = (item.resval.rint & 1) != 0;
        vpDefaultFrozen_ = (item.resval.rint & 2) != 0;
        locked_ = (item.resval.rint & 4) != 0;
        return true;
      case 62:
        // The sign carries the off state and the rest the colour: -3 gives an off layer of colour
        // 3, and 3 the same layer switched on.
        off_ = item.resval.rint < 0;
        colorIndex_ = static_cast<Adesk::Int16>(off_ ? -item.resval.rint : item.resval.rint);
        return true;
      case 6:
        // The name is turned into an id right away, so the linetype table must hold its records
        // before the layers are read. An unknown name gives a null id, which dxfOutFields writes
        // as the continuous linetype.
        linetype_ = db != nullptr ? cadhost::db::detail::findSymbolRecord(db->linetypeTableId(), item.resval.rstring)
                                  : AcDbObjectId();
        return true;
      case 290: plottable_ = item.resval.rint != 0; return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbLayerTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbLayerTableRecord");
  // Packs the bits that dxfInFields takes apart: a frozen and locked layer writes 1 | 4 = 5.
  dxfOutName(filer, static_cast<Adesk::Int16>((frozen_ ? 1 : 0) | (vpDefaultFrozen_ ? 2 : 0) | (locked_ ? 4 : 0)));
  // An off layer of colour 7 writes -7. The cast is needed because negating an Int16 gives an int.
  filer->writeInt16(code(62), static_cast<Adesk::Int16>(off_ ? -colorIndex_ : colorIndex_));
  // A layer without a linetype draws continuous: it names the drawing's CONTINUOUS linetype
  // as the drawing spells it (a file may hold "Continuous"), so that the name reads back as
  // the linetype it names.
  // (A linetype id naming a record of another table, a damaged file's, is none.)
  const ACHAR* named = cadhost::db::detail::linetypeNameInPlace(linetype_);
  std::wstring linetype = named != nullptr ? named : L"";
  // The search runs only when the layer has no usable linetype name. It ignores case, so a record
  // spelled "Continuous" is found and its own spelling is written.
  if (const AcDbDatabase* db = lookupDatabase(this, filer); linetype.empty() && db != nullptr) {
    linetype = cadhost::db::detail::symbolRecordName(
        cadhost::db::detail::findSymbolRecord(db->linetypeTableId(), L"CONTINUOUS"));
  }
  // The literal is the last resort, for when there is no database or its table has no such record.
  filer->writeString(code(6), linetype.empty() ? L"CONTINUOUS" : linetype.c_str());
  filer->writeBool(code(290), plottable_);
  return filer->filerStatus();
}

// ---- text style: DWG Double size, x scale, obliquing angle, prior size, Bool shape
// file, String font file. DXF 2, 70 (1 shape file), 40, 41, 50, 42, 3 -----------------------

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  // Four doubles in a row, so only their order separates size, x scale, obliquing angle and prior
  // size; dwgOutFields must keep the same sequence.
  filer->readDouble(&textSize_);
  filer->readDouble(&xScale_);
  filer->readDouble(&obliquingAngle_);
  filer->readDouble(&priorSize_);
  filer->readBool(&shapeFile_);
  ACHAR* file = nullptr;
  // A null string is stored as an empty file name, and a failed read leaves the old one.
  if (filer->readString(&file) == Acad::eOk) fileName_ = file != nullptr ? file : L"";
  delete[] file;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeDouble(textSize_);
  filer->writeDouble(xScale_);
  filer->writeDouble(obliquingAngle_);
  filer->writeDouble(priorSize_);
  filer->writeBool(shapeFile_);
  filer->writeString(fileName_.c_str());
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbTextStyleTableRecord")) return filer->filerStatus();
  return cadhost::db::detail::readDxfSection(filer, [this](const resbuf& item) {
    switch (item.restype) {
      case 2: return dxfInNameGroup(item);
      // Only bit 1 is kept. Other flag bits of a file are dropped and do not come back when the
      // style is written.
      case 70: shapeFile_ = (item.resval.rint & 1) != 0; return true;
      case 40: textSize_ = item.resval.rreal; return true;
      case 41: xScale_ = item.resval.rreal; return true;
      // The angle is stored just as the group gives it and written back the same way, with no
      // change of unit in either direction.
      case 50: obliquingAngle_ = item.resval.rreal; return true;
      case 42: priorSize_ = item.resval.rreal; return true;
      case 3: fileName_ = item.resval.rstring != nullptr ? item.resval.rstring : L""; return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbTextStyleTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbTextStyleTableRecord");
  // The flag is either 1 or 0, matching the single bit that dxfInFields looks at.
  dxfOutName(filer, static_cast<Adesk::Int16>(shapeFile_ ? 1 : 0));
  filer->writeDouble(code(40), textSize_);
  filer->writeDouble(code(41), xScale_);
  filer->writeDouble(code(50), obliquingAngle_);
  filer->writeDouble(code(42), priorSize_);
  filer->writeString(code(3), fileName_.c_str());
  return filer->filerStatus();
}

// ---- linetype: DWG String description, Double pattern length. DXF 2, 70, 3, 72 65
// (alignment 'A', the only one there is), 73 0 (dashes), 40 ------------------------------------

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  ACHAR* description = nullptr;
  // The description precedes the pattern length, as dwgOutFields writes it. The string is copied
  // into the member before the array is released.
  if (filer->readString(&description) == Acad::eOk) description_ = description != nullptr ? description : L"";
  delete[] description;
  filer->readDouble(&patternLength_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeString(description_.c_str());
  filer->writeDouble(patternLength_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbLinetypeTableRecord")) return filer->filerStatus();
  return cadhost::db::detail::readDxfSection(filer, [this, filer](const resbuf& item) {
    switch (item.restype) {
      case 2: return dxfInNameGroup(item);
      case 3: description_ = item.resval.rstring != nullptr ? item.resval.rstring : L""; return true;
      case 40: patternLength_ = item.resval.rreal; return true;
      case 72:
        // The refusal is recorded in the filer, while the lambda still returns true because the
        // group itself is a known one. The character 'A' equals the 65 that dxfOutFields writes.
        if (item.resval.rint != 'A') cadhost::db::detail::refuseDxfValue(filer, 72, L"alignment", item.resval.rint);
        return true;
      // Both are accepted without being kept; dxfOutFields writes 0 for each.
      case 70: case 73: return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbLinetypeTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbLinetypeTableRecord");
  // The order 2, 70, 3, 72, 73, 40 matters only to the output, since dxfInFields picks groups by
  // code.
  dxfOutName(filer);
  filer->writeString(code(3), description_.c_str());
  filer->writeInt16(code(72), 65);
  filer->writeInt16(code(73), 0);
  filer->writeDouble(code(40), patternLength_);
  return filer->filerStatus();
}

// ---- registered application: DWG nothing of its own. DXF 2, 70 ----------------------------

Acad::ErrorStatus AcDbRegAppTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbRegAppTableRecord")) return filer->filerStatus();
  // The name is all that is stored; the flags are taken so that they do not count as an unknown
  // group.
  return cadhost::db::detail::readDxfSection(
      filer, [this](const resbuf& item) { return dxfInNameGroup(item) || item.restype == 70; });
}

Acad::ErrorStatus AcDbRegAppTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbRegAppTableRecord");
  // Writes the name and flags of 0, which is the whole of this kind's own data. DWG needs no
  // method here because the inherited ones already file the name.
  return dxfOutName(filer);
}

// ---- view data: DWG Point2d centre, Double height, width, Point3d target, Vector3d
// direction, Double twist, lens length, Bool perspective ------------------------------------

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  filer->readPoint2d(&center_);
  filer->readDouble(&height_);
  filer->readDouble(&width_);
  filer->readPoint3d(&target_);
  filer->readVector3d(&viewDirection_);
  filer->readDouble(&viewTwist_);
  filer->readDouble(&lensLength_);
  filer->readBool(&perspective_);
  // The status is tested before the ratio so that values left by a failed read are not judged.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // DXF carries the width as the ratio to the height (41): a view whose ratio is not finite
  // could not be saved as DXF.
  if (height_ != 0.0 && !std::isfinite(width_ / height_)) return cadhost::db::detail::refuseDwgValue(filer);
  // Past the test above, a height of 0 is still accepted, because dxfOutView does not divide by
  // it. A width of 1e300 with a height of 1e-300 is refused, as the quotient overflows to
  // infinity.
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAbstractViewTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  // This sequence comes right after the record name, and derived kinds append their own fields to
  // it, so a change here moves everything behind it.
  filer->writePoint2d(center_);
  filer->writeDouble(height_);
  filer->writeDouble(width_);
  filer->writePoint3d(target_);
  filer->writeVector3d(viewDirection_);
  filer->writeDouble(viewTwist_);
  filer->writeDouble(lensLength_);
  filer->writeBool(perspective_);
  return filer->filerStatus();
}

// Writes groups only, no marker. The caller has to write the subclass marker and the name first,
// as the viewport does.
Acad::ErrorStatus AcDbAbstractViewTableRecord::dxfOutView(AcDbDxfFiler* filer) const {
  filer->writePoint2d(code(12), center_);
  filer->writeDouble(code(40), height_);
  // A width of 8 and a height of 4 write 2.0. A height of 0 has no ratio, so 1.0 is written, and
  // reading that back gives a width of 0 * 1.0 = 0.
  filer->writeDouble(code(41), height_ != 0.0 ? width_ / height_ : 1.0);
  filer->writePoint3d(code(17), target_);
  filer->writeVector3d(code(16), viewDirection_);
  filer->writeDouble(code(51), viewTwist_);
  filer->writeDouble(code(42), lensLength_);
  filer->writeInt16(code(71), static_cast<Adesk::Int16>(perspective_ ? 1 : 0));
  return filer->filerStatus();
}

// Offers one group to the view data and returns false when it is none of them, so a derived reader
// can use it as its default case.
bool AcDbAbstractViewTableRecord::dxfInViewGroup(const resbuf& item, double& aspect) {
  switch (item.restype) {
    case 12: center_ = point2d(item); return true;
    case 40: height_ = item.resval.rreal; return true;
    // The ratio is handed back instead of being applied, because the height it belongs to may come
    // in a later group. The caller works out the width once the section is read.
    case 41: aspect = item.resval.rreal; return true;
    case 17: target_ = point3d(item); return true;
    case 16: viewDirection_ = AcGeVector3d(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]); return true;
    case 51: viewTwist_ = item.resval.rreal; return true;
    case 42: lensLength_ = item.resval.rreal; return true;
    // Only bit 1 decides about perspective; the writer puts out just 0 or 1.
    case 71: perspective_ = (item.resval.rint & 1) != 0; return true;
    default: return false;
  }
}

// ---- viewport: DWG view data, Point2d lower left, upper right. DXF 2, 70, 10, 11, view
// groups (the width comes from 41, the aspect) ------------------------------------------------

Acad::ErrorStatus AcDbViewportTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgInFields(filer); es != Acad::eOk) return es;
  // The corners follow the complete view data, which the base call above has already consumed.
  filer->readPoint2d(&lowerLeft_);
  filer->readPoint2d(&upperRight_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  // Going through the view class writes the name and view fields in one call; the corners must
  // stay behind them.
  if (const Acad::ErrorStatus es = AcDbAbstractViewTableRecord::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint2d(lowerLeft_);
  filer->writePoint2d(upperRight_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfInFields(AcDbDxfFiler* filer) {
  // The view class is passed over here: its groups stand in the viewport's own section, and no
  // marker is written for it.
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbViewportTableRecord")) return filer->filerStatus();
  // Starts from the present ratio, so a section without group 41 keeps the shape: with width 6 and
  // height 3 the ratio is 2, and a new height of 5 gives width 10. A height of 0 is replaced by 1
  // to avoid dividing by zero.
  double aspect = width() / (height() != 0.0 ? height() : 1.0);
  const Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [this, &aspect](const resbuf& item) {
    switch (item.restype) {
      case 2: return dxfInNameGroup(item);
      case 70: return true;
      case 10: lowerLeft_ = point2d(item); return true;
      case 11: upperRight_ = point2d(item); return true;
      default: return dxfInViewGroup(item, aspect);
    }
  });
  // Done after the loop so that the order of groups 40 and 41 does not matter: a ratio of 1.5
  // followed by a height of 10 still gives 15. It also runs when reading failed, and the saved
  // status is returned afterwards.
  setWidth(height() * aspect);
  return es;
}

Acad::ErrorStatus AcDbViewportTableRecord::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbSymbolTableRecord::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbViewportTableRecord");
  dxfOutName(filer);
  filer->writePoint2d(code(10), lowerLeft_);
  filer->writePoint2d(code(11), upperRight_);
  // The view groups close the section, under the marker written above; dxfInFields sends them on
  // through its default case.
  return dxfOutView(filer);
}
