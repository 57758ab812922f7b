// The text's DWG and DXF filing (field order in AcDbText.h). The style is filed as an id in
// DWG and by name in DXF (looked up in the reading database's text-style table).
#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbSymbolTables.h"
#include "db/detail/DxfGroupLoop.h"
#include "db/detail/FiledValues.h"
#include "db/entities/AcDbText.h"
#include "db/entities/detail/EntityHelpers.h"
#include "rx/AcRxClass.h"

using namespace cadhost::db::entities;

// Reads in exactly the order dwgOutFields writes; a change to one needs the same change in the
// other. Values go into locals first, so a failed read or a refused mode leaves this class's
// members as they were, although the base class has already read its part.
Acad::ErrorStatus AcDbText::dwgInFields(AcDbDwgFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
  AcGePoint3d position, alignment;
  AcGeVector3d normal;
  double thickness = 0.0, height = 0.0, rotation = 0.0, widthFactor = 1.0, oblique = 0.0;
  ACHAR* text = nullptr;
  AcDbHardPointerId style;
  Adesk::Int16 horizontal = 0, vertical = 0, flags = 0;
  filer->readPoint3d(&position);
  filer->readPoint3d(&alignment);
  filer->readVector3d(&normal);
  filer->readDouble(&thickness);
  filer->readDouble(&height);
  filer->readDouble(&rotation);
  filer->readDouble(&widthFactor);
  filer->readDouble(&oblique);
  filer->readString(&text);
  filer->readHardPointerId(&style);
  filer->readInt16(&horizontal);
  filer->readInt16(&vertical);
  filer->readInt16(&flags);
  // The filer's string is copied and released before the first return below, so no error path
  // leaks it. A null string reads as empty.
  const std::wstring string = text != nullptr ? text : L"";
  delete[] text;
  // The status is checked once after all reads, and before the modes, whose values mean nothing if
  // a read failed.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // Checked while still plain integers, so the casts below only produce modes the enums define.
  if (!isHorizontalMode(horizontal) || !isVerticalMode(vertical)) return cadhost::db::detail::refuseDwgValue(filer);
  position_ = position;
  alignment_ = alignment;
  extrusion_.setNormal(filedNormal(filer, normal));
  extrusion_.setThickness(thickness);
  height_ = height;
  rotation_ = rotation;
  widthFactor_ = widthFactor;
  oblique_ = oblique;
  string_ = string;
  style_ = style;
  horizontalMode_ = static_cast<AcDb::TextHorzMode>(horizontal);
  verticalMode_ = static_cast<AcDb::TextVertMode>(vertical);
  // Kept whole, including bits other than the two mirror flags, so that dwgOutFields writes back
  // the same number.
  generationFlags_ = flags;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbText::dwgOutFields(AcDbDwgFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
  filer->writePoint3d(position_);
  filer->writePoint3d(alignment_);
  filer->writeVector3d(extrusion_.normal());
  filer->writeDouble(extrusion_.thickness());
  filer->writeDouble(height_);
  filer->writeDouble(rotation_);
  filer->writeDouble(widthFactor_);
  filer->writeDouble(oblique_);
  filer->writeString(string_.c_str());
  filer->writeHardPointerId(AcDbHardPointerId(style_));
  filer->writeInt16(static_cast<Adesk::Int16>(horizontalMode_));
  filer->writeInt16(static_cast<Adesk::Int16>(verticalMode_));
  filer->writeInt16(generationFlags_);
  return filer->filerStatus();
}

// The record has two sections under the same marker, and the vertical mode is in the second.
// Groups that dxfOutFields omits leave their members alone, so a newly made text keeps its
// defaults: without group 41 the width factor stays 1.
Acad::ErrorStatus AcDbText::dxfInFields(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer); es != Acad::eOk) return es;
  if (const Acad::ErrorStatus es = expectSubclass(filer, L"AcDbText"); es != Acad::eOk) return es;
  // Needed for looking up the style by name: the text's own database, then the filer's, then the
  // working one.
  AcDbDatabase* db = database() != nullptr ? database() : filer->database();
  if (db == nullptr) db = acdbHostApplicationServices()->workingDatabase();
  // Points and normal wait in locals because the points are in object coordinates, and
  // dxfOutFields writes the normal (210) after them. They cannot be converted until the section
  // has been read.
  AcGePoint3d position, alignment;
  bool hasAlignment = false;
  AcGeVector3d normal = AcGeVector3d::kZAxis;
  Acad::ErrorStatus es = cadhost::db::detail::readDxfSection(filer, [&](const resbuf& item) {
    switch (item.restype) {
      case 39: extrusion_.setThickness(item.resval.rreal); return true;
      case 10: position = resbufPoint(item); return true;
      case 40: height_ = item.resval.rreal; return true;
      case 1: string_ = item.resval.rstring != nullptr ? item.resval.rstring : L""; return true;
      // Angles are degrees in DXF and radians in the members: 90 is stored as about 1.5708.
      case 50: rotation_ = radiansOfDegrees(item.resval.rreal); return true;
      case 41: widthFactor_ = item.resval.rreal; return true;
      case 51: oblique_ = radiansOfDegrees(item.resval.rreal); return true;
      case 7:
        if (db != nullptr) style_ = cadhost::db::detail::findSymbolRecord(filer, db->textStyleTableId(), item.resval.rstring);
        return true;
      case 71: generationFlags_ = static_cast<Adesk::Int16>(resbufInt(item)); return true;
      case 72:
        // A refused mode still counts as handled, and horizontalMode_ keeps its earlier value.
        if (!isHorizontalMode(resbufInt(item))) {
          cadhost::db::detail::refuseDxfValue(filer, 72, L"horizontal mode", resbufInt(item));
          return true;
        }
        horizontalMode_ = static_cast<AcDb::TextHorzMode>(resbufInt(item));
        return true;
      case 11: alignment = resbufPoint(item); hasAlignment = true; return true;
      case 210: normal = resbufVector(item); return true;
      default: return false;
    }
  });
  // The normal must be set first, since both conversions use it. This runs ahead of the status
  // check, so the points and normal are assigned even when the section ended in an error.
  extrusion_.setNormal(unitNormal(normal));
  position_ = dxfPosition_.read(extrusion_.normal(), position);
  // Group 11 is absent for default alignment; the alignment point then coincides with the
  // position, as in a newly constructed text.
  alignment_ = hasAlignment ? dxfAlignment_.read(extrusion_.normal(), alignment) : position_;
  if (es != Acad::eOk) return es;
  if (es = expectSubclass(filer, L"AcDbText"); es != Acad::eOk) return es;
  // Takes group 73 alone, with the same handling of a refused mode as the horizontal one above.
  return cadhost::db::detail::readDxfSection(filer, [this, filer](const resbuf& item) {
    if (item.restype != 73) return false;
    if (!isVerticalMode(resbufInt(item))) {
      cadhost::db::detail::refuseDxfValue(filer, 73, L"vertical mode", resbufInt(item));
      return true;
    }
    verticalMode_ = static_cast<AcDb::TextVertMode>(resbufInt(item));
    return true;
  });
}

// Optional groups are left out at the default a new text has, so that reading them back gives the
// same value. Height and string are written even when zero or empty.
Acad::ErrorStatus AcDbText::dxfOutFields(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbText");
  if (extrusion_.thickness() != 0.0) filer->writeDouble(dxfCode(39), extrusion_.thickness());
  // Converted from world to object coordinates with the current normal, the reverse of the read in
  // dxfInFields.
  filer->writePoint3d(dxfCode(10), dxfPosition_.ocsOf(extrusion_.normal(), position_));
  filer->writeDouble(dxfCode(40), height_);
  filer->writeString(dxfCode(1), string_.c_str());
  if (rotation_ != 0.0) filer->writeDouble(dxfCode(50), dxfDegrees(rotation_));
  if (widthFactor_ != 1.0) filer->writeDouble(dxfCode(41), widthFactor_);
  if (oblique_ != 0.0) filer->writeDouble(dxfCode(51), dxfDegrees(oblique_));
  // A style without a name, or an id that names no text-style record (or an erased one, which
  // DXF does not write), would read back as none.
  const AcRxClass* styleClass = style_.isNull() || style_.isErased() ? nullptr : style_.objectClass();
  if (styleClass != nullptr && styleClass->isDerivedFrom(AcDbTextStyleTableRecord::desc())) {
    if (const ACHAR* name = cadhost::db::detail::symbolRecordNameInPlace(style_); name != nullptr && name[0] != 0) {
      filer->writeString(dxfCode(7), name);
    }
  }
  if (generationFlags_ != 0) filer->writeInt16(dxfCode(71), generationFlags_);
  if (horizontalMode_ != AcDb::kTextLeft) filer->writeInt16(dxfCode(72), static_cast<Adesk::Int16>(horizontalMode_));
  // Depends on both modes, not just group 72. Left with top writes no 72, but does write 11 here
  // and then 73 with value 3.
  if (!isDefaultAlignment()) filer->writePoint3d(dxfCode(11), dxfAlignment_.ocsOf(extrusion_.normal(), alignment_));
  if (extrusion_.normal() != AcGeVector3d::kZAxis) filer->writeVector3d(dxfCode(210), extrusion_.normal());
  // Written even when no 73 follows, because dxfInFields expects the second marker in every
  // record.
  filer->writeSubclassMarker(L"AcDbText");
  if (verticalMode_ != AcDb::kTextBase) filer->writeInt16(dxfCode(73), static_cast<Adesk::Int16>(verticalMode_));
  return filer->filerStatus();
}
