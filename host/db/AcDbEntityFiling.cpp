// Filing of the entity part, after the object part.
//   DWG: layer (HardPointerId), linetype (HardPointerId), colour index (UInt16), linetype
//        scale (Double), line weight (Int16), visibility (Int16).
//   DXF: 100 AcDbEntity, 8 layer name ("0" without a layer, or for an id naming a record that
//        is no layer), 62 colour unless 256 (by layer), 6 linetype name when set, 48 scale
//        unless 1, 370 line weight unless -1, 60 visibility when invisible. Reading takes
//        these groups until the next subclass marker or a group it does not know (left for
//        the next level).
//   A line weight that is no AcDb::LineWeight, or a visibility other than 0 and 1, refuses
//   the record (both forms).
//
// - AcDbEntity: DWG layer (HardPointerId), linetype (HardPointerId), colour (UInt16), linetype scale (Double), line
//   weight (Int16), visibility (Int16). DXF 100 AcDbEntity, 8, 62 ≠ 256, 6 when set, 48 ≠ 1, 370 ≠ −1, 60 when
//   invisible; reading stops at the next 100 or a group it does not know (left for the next level).
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbEntity.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"

namespace {
AcDb::DxfCode code(int group) { return static_cast<AcDb::DxfCode>(group); }
}  // namespace

Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgInFields(filer); es != Acad::eOk) return es;
  AcDbHardPointerId layer;
  AcDbHardPointerId linetype;
  Adesk::UInt16 color = 256;
  double scale = 1.0;
  Adesk::Int16 weight = -1;
  Adesk::Int16 visibility = AcDb::kVisible;
  filer->readHardPointerId(&layer);
  filer->readHardPointerId(&linetype);
  filer->readUInt16(&color);
  filer->readDouble(&scale);
  filer->readInt16(&weight);
  filer->readInt16(&visibility);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  using cadhost::db::detail::isOneOf;
  if (!cadhost::db::detail::isLineWeight(weight) || !isOneOf(visibility, {AcDb::kVisible, AcDb::kInvisible})) {
    return cadhost::db::detail::refuseDwgValue(filer);
  }
  layerId_ = layer;
  linetypeId_ = linetype;
  colorIndex_ = color;
  linetypeScale_ = scale;
  lineWeight_ = weight;
  visibility_ = visibility == AcDb::kInvisible ? AcDb::kInvisible : AcDb::kVisible;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writeHardPointerId(layerId_);
  filer->writeHardPointerId(linetypeId_);
  filer->writeUInt16(colorIndex_);
  filer->writeDouble(linetypeScale_);
  filer->writeInt16(static_cast<Adesk::Int16>(lineWeight_));
  filer->writeInt16(static_cast<Adesk::Int16>(visibility_));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfInFields(filer); es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbEntity")) return filer->filerStatus();
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  return cadhost::db::detail::readDxfSection(filer, [this, db, filer](const resbuf& item) {
    using cadhost::db::detail::findSymbolRecord;
    switch (item.restype) {
      case 8:
        if (db != nullptr) layerId_ = findSymbolRecord(filer, db->layerTableId(), item.resval.rstring);
        return true;
      case 6:
        if (db != nullptr) linetypeId_ = findSymbolRecord(filer, db->linetypeTableId(), item.resval.rstring);
        return true;
      case 62: colorIndex_ = static_cast<Adesk::UInt16>(item.resval.rint); return true;
      case 48: linetypeScale_ = item.resval.rreal; return true;
      case 370:
        if (!cadhost::db::detail::isLineWeight(item.resval.rint)) {
          cadhost::db::detail::refuseDxfValue(filer, 370, L"line weight", item.resval.rint);
          return true;
        }
        lineWeight_ = static_cast<Adesk::Int16>(item.resval.rint);
        return true;
      case 60:
        if (!cadhost::db::detail::isOneOf(item.resval.rint, {AcDb::kVisible, AcDb::kInvisible})) {
          cadhost::db::detail::refuseDxfValue(filer, 60, L"visibility", item.resval.rint);
          return true;
        }
        visibility_ = item.resval.rint == 1 ? AcDb::kInvisible : AcDb::kVisible;
        return true;
      default: return false;
    }
  });
}

Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (const Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbEntity");
  // (The names in place: no copy per entity.) A layer id that names no layer record (a record
  // of another table, as a damaged binary record may give it to any entity, an embedded one or
  // a proxy's too) is written as layer "0", where the readers put such an entity: its record's
  // name would read back as no layer.
  const ACHAR* layerName = cadhost::db::detail::layerNameInPlace(layerId_);
  filer->writeString(code(8), layerName == nullptr || layerName[0] == 0 ? L"0" : layerName);
  if (colorIndex_ != 256) filer->writeInt16(code(62), static_cast<Adesk::Int16>(colorIndex_));
  // A linetype without a name (an id that names no linetype record, or a record of another
  // table) would read back as none.
  if (const ACHAR* linetypeName = cadhost::db::detail::linetypeNameInPlace(linetypeId_);
      linetypeName != nullptr && linetypeName[0] != 0) {
    filer->writeString(code(6), linetypeName);
  }
  if (linetypeScale_ != 1.0) filer->writeDouble(code(48), linetypeScale_);
  if (lineWeight_ != -1) filer->writeInt16(code(370), static_cast<Adesk::Int16>(lineWeight_));
  if (visibility() == AcDb::kInvisible) filer->writeInt16(code(60), 1);
  return filer->filerStatus();
}
