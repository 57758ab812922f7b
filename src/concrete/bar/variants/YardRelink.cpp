// Restoring the base link of variable-length members after a drawing file is read.
#include "concrete/bar/variants/YardRelink.h"

#include <memory>

#include "common/database/OpenedObject.h"
#include "concrete/bar/numbering/DictionaryLookup.h"
#include "concrete/bar/variants/MoRcBarBaseDefinition.h"
#include "concrete/bar/variants/MoRcBarYardDefinition.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"

namespace {

// Restores the link between members and their base from the base's own list of member ids, which
// is searched here one by one. A member looks for its base by walking the bar dictionary, while a
// base goes through its list and links the members it can open. Running both directions makes the
// order of reading irrelevant.
bool Lists(const MoRcBarBaseDefinition& base, AcDbObjectId memberId) {
  const AcDbObjectIdArray* members = base.yardIds();
  if (members == nullptr) return false;
  for (int i = 0; i < members->length(); ++i) {
    if (members->at(i) == memberId) return true;
  }
  return false;
}

}  // namespace

bool IsDrawingFileRead(AcDb::FilerType filerType) { return filerType == AcDb::kFileFiler; }

AcDbObjectId FindListingBase(AcDbDatabase* database, AcDbObjectId memberId) {
  if (database == nullptr || memberId.isNull()) return {};
  AcDbDictionary* root = nullptr;
  if (database->getNamedObjectsDictionary(root, AcDb::kForRead) != Acad::eOk) return {};
  AcDbObjectId barDictionaryId;
  const Acad::ErrorStatus found = root->getAt(kBarDictionaryName, barDictionaryId);
  // Closed before the lookup result is tested, so the dictionary is released on the failure path
  // too.
  root->close();
  if (found != Acad::eOk) return {};
  OpenedObject<AcDbDictionary> definitions(barDictionaryId, AcDb::kForRead);
  if (!definitions) return {};
  const std::unique_ptr<AcDbDictionaryIterator> entries(definitions->newIterator());
  // Declared after the opened dictionary, the iterator is destroyed before it.
  for (; entries != nullptr && !entries->done(); entries->next()) {
    OpenedObject<MoRcBarBaseDefinition> base(entries->objectId(), AcDb::kForRead);
    // The first base that lists the member wins; entries that do not open as a base definition are
    // passed over.
    if (base && Lists(*base, memberId)) return base->objectId();
  }
  return {};
}

void LinkListedMembers(const MoRcBarBaseDefinition& base) {
  const AcDbObjectId baseId = base.objectId();
  // Without an id of its own the base has nothing a member could point to.
  if (baseId.isNull()) return;
  const AcDbObjectIdArray* members = base.yardIds();
  if (members == nullptr) return;
  for (int i = 0; i < members->length(); ++i) {
    OpenedObject<MoRcBarYardDefinition> member(members->at(i), AcDb::kForWrite);
    // Only an empty link is filled, so a member already tied to a base keeps it and a repeated
    // call changes nothing.
    if (member && member->baseDefinitionId().isNull()) member->setBaseDefinitionId(baseId);
  }
}
