// Filing of the object part: DWG files the owner as a soft pointer id and nothing else;
// DXF files nothing. Whole-object filing puts the class name before the fields and the
// extended data after them. copyFrom copies the fields through an in-memory copy filer.
//
// - AcDbObject: DWG owner (SoftPointerId); DXF nothing. Whole-object dwgOut/dwgIn put the class name (String) first
//   (another class answers 46) and the extended data part after the fields, only when the object has extended data:
//   UInt32 mark "XDAT", UInt32 application count, per application String name, UInt32 group count, per group Int16
//   code and the value (String, BChunk, SoftPointerId for 1005, Point3d, Double, Int16, Int32); dwgIn reads it when
//   the mark follows, else leaves the object without extended data. dxfOut/dxfIn file the fields, then the groups
//   1001… (1005 as the handle); reading takes them while they come, keeps applications the drawing does not know and
//   lone 1001 groups, and answers eBadDxfSequence for a group before its 1001, another code, or braces that do not
//   pair up. The undo journal and the id translation file the part after the fields too. copyFrom files the other
//   object out and back in through a DwgMemoryFiler of kind copy; the object keeps its own owner.
//
// Under undo and clone (undo/ and clone/): the journal's own open makes other read or write opens answer
// eWasOpenForUndo (84); erase and addAcDbObject are recorded; AcDbObject::dwgInFields keeps the object's owner under
// the deep-clone and wblock-clone filers; AcDbDatabase::isObjectIdsInFlux() is true while a clone runs. Filing
// bodies assert as the platform does: dwgOutFields/dxfOutFields read, dwgInFields/dxfInFields write, under every
// filer (the id translation, the undo journal, clones and readers open an object for write before they read into
// it). A record writer may open other objects for read under every filer: a
// drawing save, the undo journal's snapshot and a deep clone (tested in tests/host/db/RecordWriterOpensTest.cpp).
#include <typeinfo>

#include "db/AcDbDatabase.h"
#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbObject.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/detail/ObjectSideData.h"
#include "db/filer/DwgMemoryFiler.h"
#include "rx/AcRxClass.h"

Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  AcDbSoftPointerId owner;
  // A clone keeps the owner it was placed under: the source's owner is not taken.
  const bool cloning = filer->filerType() == AcDb::kDeepCloneFiler || filer->filerType() == AcDb::kWblockCloneFiler;
  if (filer->readSoftPointerId(&owner) == Acad::eOk && !cloning) owner_ = owner;
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  filer->writeSoftPointerId(owner_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  assertWriteEnabled();
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  return filer->filerStatus();
}

// The class name (String) first; a stream of another class answers eNotThatKindOfClass
// and is not read further.
Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer) {
  ACHAR* className = nullptr;
  if (filer->readString(&className) != Acad::eOk) {
    delete[] className;
    return filer->filerStatus();
  }
  const AcRxClass* cls = isA();
  const bool sameClass = cls != nullptr && className != nullptr && std::wstring(className) == cls->name();
  delete[] className;
  if (!sameClass) return Acad::eNotThatKindOfClass;
  if (const Acad::ErrorStatus es = dwgInFields(filer); es != Acad::eOk) return es;
  return AcDbHostAccess::dwgInXData(this, filer);
}

Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const {
  const AcRxClass* cls = isA();
  if (filer->writeString(cls != nullptr ? cls->name() : L"") != Acad::eOk) return filer->filerStatus();
  if (const Acad::ErrorStatus es = dwgOutFields(filer); es != Acad::eOk) return es;
  return AcDbHostAccess::dwgOutXData(this, filer);
}

// The extended data groups follow the object's own; the object keeps what the groups hold
// (none when there are none).
Acad::ErrorStatus AcDbObject::dxfIn(AcDbDxfFiler* filer) {
  if (const Acad::ErrorStatus es = dxfInFields(filer); es != Acad::eOk) return es;
  AcDbDatabase* db = filer->database() != nullptr ? filer->database() : database();
  std::vector<cadhost::db::detail::XDataApplication> applications;
  if (const Acad::ErrorStatus es = cadhost::db::detail::dxfInXData(filer, db, applications); es != Acad::eOk) {
    return es;
  }
  setXDataApplications(std::move(applications));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfOut(AcDbDxfFiler* filer) const {
  if (const Acad::ErrorStatus es = dxfOutFields(filer); es != Acad::eOk) return es;
  return AcDbHostAccess::dxfOutKeptGroupsAndXData(this, filer);
}

// The groups a file's reader kept for the class go back after the class's own groups (only
// through a filer that writes value lines as they stood), the extended data after them.
Acad::ErrorStatus AcDbHostAccess::dxfOutKeptGroupsAndXData(const AcDbObject* object, AcDbDxfFiler* filer) {
  dxfOutKeptGroups(object, filer);
  return dxfOutXData(object, filer);
}

void AcDbHostAccess::dxfOutKeptGroups(const AcDbObject* object, AcDbDxfFiler* filer) {
  const cadhost::db::detail::ObjectSideData* side = object->side_.get();
  if (side == nullptr || side->keptDxfGroups.empty()) return;
  if (auto* raw = dynamic_cast<cadhost::db::detail::RawDxfGroupWriter*>(filer)) {
    for (const cadhost::db::detail::KeptDxfGroup& g : side->keptDxfGroups) raw->writeRawGroup(g.code, g.value);
  }
}

Acad::ErrorStatus AcDbHostAccess::dxfOutXData(const AcDbObject* object, AcDbDxfFiler* filer) {
  const cadhost::db::detail::ObjectSideData* side = object->side_.get();
  if (side == nullptr) return filer->filerStatus();
  return cadhost::db::detail::dxfOutXData(&side->xdata, filer);
}

const std::vector<cadhost::db::detail::KeptDxfGroup>* AcDbHostAccess::keptDxfGroups(const AcDbObject* object) {
  return object->side_ != nullptr && !object->side_->keptDxfGroups.empty() ? &object->side_->keptDxfGroups : nullptr;
}

void AcDbHostAccess::setKeptDxfGroups(AcDbObject* object, std::vector<cadhost::db::detail::KeptDxfGroup>&& groups) {
  if (groups.empty() && object->side_ == nullptr) return;
  object->sideData().keptDxfGroups = std::move(groups);
  object->dropSideDataIfEmpty();
}

void AcDbHostAccess::setExtensionDictionary(AcDbObject* object, AcDbObjectId dictionary) {
  if (dictionary.isNull() && object->side_ == nullptr) return;
  object->sideData().extensionDictionary = dictionary;
  object->dropSideDataIfEmpty();
}

// The object keeps its own owner: only the other object's data is taken.
Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other) {
  if (other == nullptr) return Acad::eNullObjectPointer;
  if (typeid(*other) != typeid(*this)) return Acad::eNotThatKindOfClass;
  const auto* source = static_cast<const AcDbObject*>(other);
  DwgMemoryFiler filer(AcDb::kCopyFiler, database());
  if (const Acad::ErrorStatus es = source->dwgOutFields(&filer); es != Acad::eOk) return es;
  filer.rewind();
  const AcDbObjectId owner = owner_;
  const Acad::ErrorStatus es = dwgInFields(&filer);
  owner_ = owner;
  return es;
}
