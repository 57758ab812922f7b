// Companion application MoRcCutView: the change batch of each document. Through the editor's
// command reports it tells the batch of the working drawing that a command starts, and when
// the command ends (or is cancelled, or fails) it ends the command, processes the changes and
// refreshes the descriptions. Through the drawing's object reports it records, while a command
// runs: each placed bar appended or modified (with the command's name; `transformed` under MOVE,
// ROTATE, COPY, MIRROR and ARRAY) and the cut views of its formwork; each bar cut erased or
// unerased; cut views erased, unerased or transformed; the cuts of a placed bar whose definition
// may have changed; the placed bars touched during "MORCINSERTBARSTOPLANE". Nothing is recorded
// while the batch processes its own changes, nor under U, UNDO and REDO, which put back what the
// command being undone left. It also exports "morcUngetObjectDocData", which records its two
// arguments.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/cuts/MoRcBarCut.h"
#include "concrete/cutview/CutViewDocData.h"
#include "concrete/cutview/MoRcCutView.h"
#include "concrete/formwork/MoRcFormwork.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbDatabaseReactor.h"
#include "ed/AcEditorReactor.h"
#include "interfaces/CutViewBatchProcedures.h"
#include "MoRcCutViewBatch.h"

#define CUT_VIEW_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

bool NameIn(const std::wstring& name, std::initializer_list<const wchar_t*> names) {
  return std::any_of(names.begin(), names.end(), [&](const wchar_t* each) { return name == each; });
}

// Commands that move or copy what they take as a whole.
bool Transforms(const std::wstring& name) { return NameIn(name, {L"MOVE", L"ROTATE", L"COPY", L"MIRROR", L"ARRAY"}); }

class BatchKeeper : public AcEditorReactor, public AcDbDatabaseReactor {
 public:
  void start() { acedEditor->addReactor(this); }

  void stop() {
    acedEditor->removeReactor(this);
    for (auto& [database, batch] : batches_) acdbRemoveDatabaseReactor(database, this);
    batches_.clear();
    command_.clear();
  }

  CutViewDocData* batchOf(const AcDbDatabase* database) {
    const auto found = batches_.find(const_cast<AcDbDatabase*>(database));
    return found != batches_.end() ? found->second.get() : nullptr;
  }

  // ---- command reports ----
  void commandWillStart(const ACHAR* name) override {
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    if (database == nullptr) return;
    auto& batch = batches_[database];
    if (batch == nullptr) {
      batch = std::make_unique<CutViewDocData>();
      acdbAddDatabaseReactor(database, this);
    }
    command_ = name != nullptr ? name : L"";
    batch->beginCommand(name);
  }
  void commandEnded(const ACHAR* name) override { finish(name); }
  void commandCancelled(const ACHAR* name) override { finish(name); }
  void commandFailed(const ACHAR* name) override { finish(name); }

  // ---- object reports ----
  void objectAppended(const AcDbDatabase* database, const AcDbObject* object) override {
    changed(database, object, /*appended=*/true);
  }
  void objectModified(const AcDbDatabase* database, const AcDbObject* object) override {
    changed(database, object, /*appended=*/false);
  }
  void objectErased(const AcDbDatabase* database, const AcDbObject* object, Adesk::Boolean erased) override {
    CutViewDocData* batch = recording(database);
    if (batch == nullptr || object->objectId().isNull()) return;
    if (MoRcBarCut::cast(object) != nullptr) {
      ErasedElement element(object->objectId());
      element.erased = erased ? 1 : 0;
      element.setCommandName(command_.c_str());
      batch->erasures.recordElement(element);
    } else if (MoRcCutView::cast(object) != nullptr) {
      batch->erasures.addViewId(object->objectId());
    }
  }
  void databaseToBeDestroyed(AcDbDatabase* database) override { batches_.erase(database); }

 private:
  // The batch of the database while a command of the user runs and the batch is not busy with
  // its own changes; else null.
  CutViewDocData* recording(const AcDbDatabase* database) {
    if (command_.empty() || NameIn(command_, {L"U", L"UNDO", L"REDO"})) return nullptr;
    CutViewDocData* batch = batchOf(database);
    return batch != nullptr && batch->suspendCount == 0 ? batch : nullptr;
  }

  void changed(const AcDbDatabase* database, const AcDbObject* object, bool appended) {
    CutViewDocData* batch = recording(database);
    const AcDbObjectId id = object->objectId();
    if (batch == nullptr || id.isNull()) return;
    if (const MoRcBarReference* bar = MoRcBarReference::cast(object)) {
      placedBarChanged(*batch, *const_cast<MoRcBarReference*>(bar));
    } else if (MoRcCutView::cast(object) != nullptr && (appended || Transforms(command_))) {
      batch->erasures.addViewId(id);
    }
  }

  void placedBarChanged(CutViewDocData& batch, MoRcBarReference& bar) {
    const AcDbObjectId id = bar.objectId();
    if (batch.insertBarsDepth > 0 && !batch.touchedBarReferenceIds.contains(id)) {
      batch.touchedBarReferenceIds.append(id);
    }
    batch.recordChangedBar(id, command_, Transforms(command_));
    // The views of its formwork re-cut it.
    AcDbObjectId formworkId;
    bar.formworkId(&formworkId);
    MoRcFormwork* formwork = nullptr;
    if (acdbOpenObject(formwork, formworkId, AcDb::kForRead) == Acad::eOk) {
      if (const AcDbObjectIdArray* views = formwork->cutViewIdList()) {
        for (const AcDbObjectId& view : *views) {
          if (view.isValid() && !batch.changedViewIds.contains(view)) batch.changedViewIds.append(view);
        }
      }
      formwork->close();
    }
    // A change that is no move or copy may have linked the bar to another definition: the
    // descriptions of its cuts are brought up to date when the command ends.
    if (!Transforms(command_) && bar.cutIds() != nullptr) {
      for (const AcDbObjectId& cut : *bar.cutIds()) {
        batch.addStaleDescriptionCut(cut);
      }
    }
  }

  void finish(const ACHAR* name) {
    AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
    CutViewDocData* batch = batchOf(database);
    command_.clear();
    if (batch == nullptr) return;
    batch->endCommand(name);
    batch->processChanges();
    batch->refreshDescriptions();
  }

  std::map<AcDbDatabase*, std::unique_ptr<CutViewDocData>> batches_;
  std::wstring command_;  // the running command's name; empty between commands
};

BatchKeeper& keeper() {
  static BatchKeeper instance;
  return instance;
}

std::vector<std::pair<void*, std::intptr_t>>& ungetCalls() {
  static std::vector<std::pair<void*, std::intptr_t>> calls;
  return calls;
}

}  // namespace

void StartCutViewBatches() { keeper().start(); }
void StopCutViewBatches() { keeper().stop(); }

// The batch of a drawing, null before a command ran in it.
CUT_VIEW_EXPORT CutViewDocData* StandInCutViewDocData(const AcDbDatabase* database) {
  return keeper().batchOf(database);
}

// The system hands its two values over; they are recorded and 0 answered.
CUT_VIEW_EXPORT Adesk::Int32 morcUngetObjectDocData(void* data, std::intptr_t value) {
  ungetCalls().emplace_back(data, value);
  return 0;
}
static_assert(std::is_same_v<decltype(&morcUngetObjectDocData), cut_view_module::UngetObjectDocDataProc>);

// Test-only: the arguments of the calls of morcUngetObjectDocData, in order, into the arrays
// (when given, at most `capacity`); answers the number of calls.
CUT_VIEW_EXPORT int StandInUngetObjectDocDataCalls(void** data, std::intptr_t* values, int capacity) {
  const auto& calls = ungetCalls();
  for (int i = 0; i < capacity && i < static_cast<int>(calls.size()); ++i) {
    if (data != nullptr) data[i] = calls[static_cast<std::size_t>(i)].first;
    if (values != nullptr) values[i] = calls[static_cast<std::size_t>(i)].second;
  }
  return static_cast<int>(calls.size());
}

// Test-only: forgets the recorded calls.
CUT_VIEW_EXPORT void StandInResetUngetObjectDocData() { ungetCalls().clear(); }
