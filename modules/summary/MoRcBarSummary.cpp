// Stand-in of the product line's bar-summary application MoRcBarSummary.arx: when loaded it
// registers the entity class "MoRcBarSummary" (MoRcBarSummaryEntity.h), whose objects record
// every notification (sender, which call, erasing flag) and every erase, unerase, visibility
// change and transformation they receive, and deletes the class when unloaded (a descriptor
// already registered is kept on a second load). Its "replaceAllItems" records the two
// definitions it is given and answers true; the entity's operation for replaced objects records
// the replaced id and the new ids. Its "droopScheme2Cut" records each call and, unless the drawing script or a
// test answers 0, makes a new summary for the cut in model space when it is given the null
// scheme id (another id comes back unchanged). Tests read the records through the
// StandInSummary..., StandInReplaceAllItems..., StandInReplacedObjects... and StandInDroop...
// exports.
#include <algorithm>
#include <cwchar>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/AcArray.h"
#include "MoRcBarSummaryEntity.h"
#include "common/base/ClassRegistration.h"
#include "db/AcDbBlockTable.h"
#include "db/AcDbDatabase.h"
#include "ge/AcGeMatrix3d.h"
#include "ge/AcGePoint3d.h"
#include "interfaces/BarModuleProcedures.h"
#include "rx/AcRx.h"
#include "rx/AcRxClass.h"
#include "win/WinHost.h"

#define SUMMARY_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using bar_summary_stand_in::Notice;

// The notices (modifiedNotify, erasedNotify) and the edits (erase and unerase, setVisibility,
// transformBy) the summaries received, each list in order, kept while the module stays loaded.
std::vector<Notice>& record() {
  static std::vector<Notice> notices;
  return notices;
}

std::vector<Notice>& edits() {
  static std::vector<Notice> list;
  return list;
}

// The replaceAllItems calls: (new definition, old definition).
std::vector<std::pair<AcDbObjectId, AcDbObjectId>>& replacements() {
  static std::vector<std::pair<AcDbObjectId, AcDbObjectId>> calls;
  return calls;
}

// The objectsReplaced calls: (the replaced object, the new objects, the summary told).
struct Replacement {
  AcDbObjectId replaced;
  AcDbObjectIdArray newIds;
  AcDbObjectId summary;
};

std::vector<Replacement>& replacedObjects() {
  static std::vector<Replacement> calls;
  return calls;
}

// The droopScheme2Cut calls, each with what it was given (null addresses as null ids and
// origins; `withSettings` false for null settings).
struct DroopCall {
  AcDbObjectId cut;
  AcGePoint3d first;
  AcGePoint3d second;
  int index = 0;
  SchemeCutParams settings{};
  bool withSettings = false;
  AcDbObjectId owner;
  AcDbObjectId schemeGiven;
};

std::vector<DroopCall>& droopCalls() {
  static std::vector<DroopCall> calls;
  return calls;
}

}  // namespace

Acad::ErrorStatus MoRcBarSummary::objectsReplaced(AcDbObjectId replaced, const AcDbObjectIdArray& newIds) {
  replacedObjects().push_back({replaced, newIds, objectId()});
  return Acad::eOk;
}

void bar_summary_stand_in::Record(const Notice& notice) {
  (notice.kind <= 1 ? record() : edits()).push_back(notice);
}

namespace {

// A new summary of the cut in the model space of the cut's drawing; the null id when it cannot
// be made.
AcDbObjectId makeScheme(AcDbObjectId cut, const AcGePoint3d& corner) {
  AcDbDatabase* database = cut.database();
  if (database == nullptr) return AcDbObjectId::kNull;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, database->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  auto* summary = new (std::nothrow) MoRcBarSummary();
  AcDbObjectId id;
  if (summary != nullptr) {
    summary->setCutId(cut);
    summary->setCorner(corner);
    if (space->appendAcDbEntity(id, summary) == Acad::eOk) {
      summary->close();
    } else {
      delete summary;
      id = AcDbObjectId::kNull;
    }
  }
  space->close();
  return id;
}

}  // namespace

SUMMARY_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      acrxRegisterAppMDIAware(appId);
      RegisterClassOnce(MoRcBarSummary::gpDesc, L"MoRcBarSummary", [] {
        return newAcRxClass(L"MoRcBarSummary", L"MoRcEntity", 23, 0, 125, &MoRcBarSummary::createObject,
                            L"MORCBARSUMMARY", L"MoRcBarSummary");
      });
      acrxBuildClassHierarchy();
      break;
    case AcRx::kUnloadAppMsg:
      UnregisterClass<MoRcBarSummary>();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}

// Test-only: the number of notifications recorded since the last clear.
SUMMARY_EXPORT int StandInSummaryNotificationCount() { return static_cast<int>(record().size()); }

// Test-only: the notification at `index` (false when there is none): kind 0 modifiedNotify,
// 1 erasedNotify; the sender's id; the erasing flag; whether a context was given.
SUMMARY_EXPORT bool StandInSummaryNotificationAt(int index, int* kind, AcDbObjectId* sender, bool* erasing,
                                                 bool* withContext) {
  if (index < 0 || static_cast<std::size_t>(index) >= record().size()) return false;
  const Notice& entry = record()[static_cast<std::size_t>(index)];
  if (kind != nullptr) *kind = entry.kind;
  if (sender != nullptr) *sender = entry.sender;
  if (erasing != nullptr) *erasing = entry.flag;
  if (withContext != nullptr) *withContext = entry.withContext;
  return true;
}

// Test-only: forgets every recorded notification.
SUMMARY_EXPORT void StandInSummaryClearNotifications() { record().clear(); }

// The bar summaries that refer to the old definition are to refer to the new one: the stand-in
// records both ids (a null address as the null id) and answers true.
SUMMARY_EXPORT bool replaceAllItems(const AcDbObjectId* newDefinition, const AcDbObjectId* oldDefinition) {
  replacements().emplace_back(newDefinition != nullptr ? *newDefinition : AcDbObjectId::kNull,
                              oldDefinition != nullptr ? *oldDefinition : AcDbObjectId::kNull);
  return true;
}
static_assert(std::is_same_v<decltype(&replaceAllItems), bar_summary_application::ReplaceAllItemsProc>);

// Test-only: the replaceAllItems calls since the last clear.
SUMMARY_EXPORT int StandInReplaceAllItemsCallCount() { return static_cast<int>(replacements().size()); }

// Test-only: the ids of the call at `index` (false when there is none).
SUMMARY_EXPORT bool StandInReplaceAllItemsCallAt(int index, AcDbObjectId* newDefinition, AcDbObjectId* oldDefinition) {
  if (index < 0 || static_cast<std::size_t>(index) >= replacements().size()) return false;
  const auto& [newId, oldId] = replacements()[static_cast<std::size_t>(index)];
  if (newDefinition != nullptr) *newDefinition = newId;
  if (oldDefinition != nullptr) *oldDefinition = oldId;
  return true;
}

// Test-only: forgets the replaceAllItems calls.
SUMMARY_EXPORT void StandInReplaceAllItemsClearCalls() { replacements().clear(); }

// Folds the scheme of a bar cut: the call is recorded; an answer (drawing script or queued in
// the host) of 0 folds nothing. Otherwise a null scheme id gets a new summary of the cut in
// model space and any other id comes back unchanged; the answer (1 without one) is returned.
SUMMARY_EXPORT int droopScheme2Cut(const AcDbObjectId* cut, AcGePoint3d* first, AcGePoint3d* second, int index,
                                   SchemeCutParams* settings, const AcDbObjectId* owner, AcDbObjectId* schemeId) {
  DroopCall call;
  call.cut = cut != nullptr ? *cut : AcDbObjectId::kNull;
  call.first = first != nullptr ? *first : AcGePoint3d::kOrigin;
  call.second = second != nullptr ? *second : AcGePoint3d::kOrigin;
  call.index = index;
  call.withSettings = settings != nullptr;
  if (settings != nullptr) call.settings = *settings;
  call.owner = owner != nullptr ? *owner : AcDbObjectId::kNull;
  call.schemeGiven = schemeId != nullptr ? *schemeId : AcDbObjectId::kNull;
  droopCalls().push_back(call);
  const std::optional<cadhost::win::StandInAnswer> answer =
      cadhost::win::takeStandInAnswer(bar_summary_application::kDroopScheme2CutName);
  const int result = answer ? answer->result : 1;
  if (result == 0 || schemeId == nullptr) return result;
  if (schemeId->isNull()) *schemeId = makeScheme(call.cut, call.first);
  return result;
}
static_assert(std::is_same_v<decltype(&droopScheme2Cut), bar_summary_application::DroopScheme2CutProc>);

// Test-only: the droopScheme2Cut calls since the last clear.
SUMMARY_EXPORT int StandInDroopCallCount() { return static_cast<int>(droopCalls().size()); }

// Test-only: the call at `index` (false when there is none): the cut, both points, the
// position index, a copy of the settings (false in *withSettings for null settings), the
// owner and the scheme id it was given.
SUMMARY_EXPORT bool StandInDroopCallAt(int index, AcDbObjectId* cut, AcGePoint3d* first, AcGePoint3d* second,
                                       int* positionIndex, SchemeCutParams* settings, bool* withSettings,
                                       AcDbObjectId* owner, AcDbObjectId* schemeGiven) {
  if (index < 0 || static_cast<std::size_t>(index) >= droopCalls().size()) return false;
  const DroopCall& call = droopCalls()[static_cast<std::size_t>(index)];
  if (cut != nullptr) *cut = call.cut;
  if (first != nullptr) *first = call.first;
  if (second != nullptr) *second = call.second;
  if (positionIndex != nullptr) *positionIndex = call.index;
  if (settings != nullptr) *settings = call.settings;
  if (withSettings != nullptr) *withSettings = call.withSettings;
  if (owner != nullptr) *owner = call.owner;
  if (schemeGiven != nullptr) *schemeGiven = call.schemeGiven;
  return true;
}

// Test-only: forgets the droopScheme2Cut calls.
SUMMARY_EXPORT void StandInDroopClearCalls() { droopCalls().clear(); }

// Test-only: the number of objectsReplaced calls since the last clear.
SUMMARY_EXPORT int StandInReplacedObjectsCallCount() { return static_cast<int>(replacedObjects().size()); }

// Test-only: the call at `index` (false when there is none): the replaced object's id, the new
// ids in the order handed over, and the summary that was told.
SUMMARY_EXPORT bool StandInReplacedObjectsCallAt(int index, AcDbObjectId* replaced, AcDbObjectIdArray* newIds,
                                                 AcDbObjectId* summary) {
  if (index < 0 || static_cast<std::size_t>(index) >= replacedObjects().size()) return false;
  const Replacement& call = replacedObjects()[static_cast<std::size_t>(index)];
  if (replaced != nullptr) *replaced = call.replaced;
  if (newIds != nullptr) *newIds = call.newIds;
  if (summary != nullptr) *summary = call.summary;
  return true;
}

// Test-only: forgets the objectsReplaced calls.
SUMMARY_EXPORT void StandInReplacedObjectsClearCalls() { replacedObjects().clear(); }

// Test-only: the mode that picks the active mask (0 the first, else the second) and the cut id
// of a summary open for write; false for another object.
SUMMARY_EXPORT bool StandInSummarySetMode(AcDbObject* summary, Adesk::Int32 mode, AcDbObjectId cutId) {
  MoRcBarSummary* entity = MoRcBarSummary::cast(summary);
  if (entity == nullptr) return false;
  entity->setMode(mode);
  entity->setCutId(cutId);
  return true;
}

// Test-only: the label description of a summary open for write; false for another object.
SUMMARY_EXPORT bool StandInSummarySetLabelDescription(AcDbObject* summary, AcDbObjectId description) {
  MoRcBarSummary* entity = MoRcBarSummary::cast(summary);
  if (entity == nullptr) return false;
  entity->setLabelDescription(description);
  return true;
}

// Test-only: the flag word of an open summary; -1 for another object.
SUMMARY_EXPORT Adesk::Int32 StandInSummaryFlags(const AcDbObject* summary) {
  const MoRcBarSummary* entity = MoRcBarSummary::cast(summary);
  return entity != nullptr ? entity->flags() : -1;
}

// Test-only: the state of an open summary that the side interface does not show (false for
// another object): the mode, the first and the second mask, the corner of its outline.
SUMMARY_EXPORT bool StandInSummaryState(const AcDbObject* summary, Adesk::Int32* mode, const wchar_t** first,
                                        const wchar_t** second, AcGePoint3d* corner) {
  const MoRcBarSummary* entity = MoRcBarSummary::cast(summary);
  if (entity == nullptr) return false;
  if (mode != nullptr) *mode = entity->mode();
  if (first != nullptr) *first = entity->mask(0);
  if (second != nullptr) *second = entity->mask(1);
  if (corner != nullptr) *corner = entity->corner();
  return true;
}

// Test-only: the edits the summaries received since the last clear.
SUMMARY_EXPORT int StandInSummaryEditCount() { return static_cast<int>(edits().size()); }

// Test-only: the edit at `index` (false when there is none): kind 2 erase or unerase (flag:
// erasing), 3 setVisibility (flag: visible), 4 transformBy (the matrix); the summary's id.
SUMMARY_EXPORT bool StandInSummaryEditAt(int index, int* kind, bool* flag, AcGeMatrix3d* transform,
                                         AcDbObjectId* summary) {
  if (index < 0 || static_cast<std::size_t>(index) >= edits().size()) return false;
  const Notice& entry = edits()[static_cast<std::size_t>(index)];
  if (kind != nullptr) *kind = entry.kind;
  if (flag != nullptr) *flag = entry.flag;
  if (transform != nullptr) *transform = entry.transform;
  if (summary != nullptr) *summary = entry.summary;
  return true;
}

// Test-only: forgets the recorded edits.
SUMMARY_EXPORT void StandInSummaryClearEdits() { edits().clear(); }
