// Shared parts of the standard commands: undo groups, selection, drag samples and frames,
// transforming, cloning and drag copies of entities.
#include "ed/commands/detail/CommandSupport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/clone/AcDbIdMapping.h"
#include "db/filer/DwgMemoryFiler.h"
#include "db/undo/UndoController.h"
#include "ed/AcEdOutput.h"
#include "ed/EdHost.h"
#include "ed/commands/CommandLine.h"
#include "ed/detail/EditorState.h"
#include "ed/input/detail/InputState.h"
#include "ed/jig/detail/DragFrames.h"
#include "rx/AcRxClass.h"

namespace cadhost::ed::commands::detail {

namespace inputDetail = cadhost::ed::input::detail;

CommandState& commandState() {
  static CommandState state;
  return state;
}

UndoGroup::UndoGroup() : database_(acdbHostApplicationServices()->workingDatabase()) {
  if (database_ != nullptr) database_->undoController().beginGroup(cadhost::ed::commandNames());
}

UndoGroup::~UndoGroup() {
  // The database may have been replaced while the command ran; close only a live group.
  if (database_ != nullptr && acdbHostApplicationServices()->workingDatabase() == database_) {
    database_->undoController().endGroup();
  }
}

int selectObjects(AcDbObjectIdArray& ids, const wchar_t* prompt, inputDetail::SelectOutcome* outcome) {
  ids.removeAll();
  AcDbObjectIdArray& pickFirst = cadhost::ed::detail::editorState().pickFirst;
  if (!pickFirst.isEmpty()) {
    for (const AcDbObjectId& id : pickFirst) {
      if (!id.isErased()) ids.append(id);
    }
    pickFirst.removeAll();
    cadhost::ed::detail::commandStateChanged();
  }
  if (ids.isEmpty()) {
    inputDetail::SelectRequest request;
    request.prompt = prompt;
    inputDetail::SelectOutcome selected = inputDetail::selectInteractively(request);
    if (selected.code != RTNORM) {
      if (selected.code == RTERROR) acutPrintf(L"Nothing selected.\n");
      if (outcome != nullptr) *outcome = std::move(selected);
      return selected.code == RTERROR ? RTERROR : selected.code;
    }
    ids = selected.set.ids();
    if (outcome != nullptr) *outcome = std::move(selected);
  }
  cadhost::ed::setCommandSelection(ids);
  return RTNORM;
}

void takeDragSamples(const wchar_t* prompt, const AcGePoint3d* base, const std::function<void(const AcGePoint3d&)>& sample) {
  using Kind = cadhost::ed::input::InputItem::Kind;
  for (;;) {
    std::deque<cadhost::ed::input::InputItem>& queue = inputDetail::inputState().queue;
    if (queue.empty() || queue.front().kind != Kind::kPoint || !queue.front().motion) return;
    const inputDetail::Taken taken = inputDetail::takeItem(prompt);
    if (taken.status != inputDetail::TakeStatus::kItem) return;
    if (taken.item.kind != Kind::kPoint || !taken.item.motion) {
      // Input typed while waiting came first: leave it for the prompt.
      inputDetail::inputState().queue.push_front(taken.item);
      return;
    }
    sample(inputDetail::absolutePoint(taken.item, base));
  }
}

DragRecorder::~DragRecorder() {
  if (record_.samples > 0) cadhost::ed::jig::detail::addDragRecord(std::move(record_));
}

void DragRecorder::frame(const AcGeMatrix3d& transform) {
  drawn(cadhost::ed::jig::detail::drawFrame(ids_, transform));
}

void DragRecorder::drawn(std::vector<cadhost::gi::RecordedPrimitive> frame) {
  ++record_.samples;
  ++record_.frames;
  record_.lastFrame = std::move(frame);
}

namespace {

// Whether the transform keeps the entity in finite numbers: the corners of its extents taken
// through the matrix, and the box they span, are finite (a drawing file holds no infinity,
// and a box of infinite size is nothing to draw). An entity without extents is left to its
// class.
bool keepsFinite(const std::optional<AcDbExtents>& extents, const AcGeMatrix3d& transform) {
  if (!extents) return true;
  const AcGePoint3d& low = extents->minPoint();
  const AcGePoint3d& high = extents->maxPoint();
  double least[3] = {0.0, 0.0, 0.0}, most[3] = {0.0, 0.0, 0.0};
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint3d p((corner & 1) != 0 ? high.x : low.x, (corner & 2) != 0 ? high.y : low.y, (corner & 4) != 0 ? high.z : low.z);
    p.transformBy(transform);
    const double at[3] = {p.x, p.y, p.z};
    for (int axis = 0; axis < 3; ++axis) {
      if (!std::isfinite(at[axis])) return false;
      least[axis] = corner == 0 ? at[axis] : std::min(least[axis], at[axis]);
      most[axis] = corner == 0 ? at[axis] : std::max(most[axis], at[axis]);
    }
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (!std::isfinite(most[axis] - least[axis])) return false;
  }
  return true;
}

// The entity's extents; none when it answers none, or an empty box (nothing measured yet).
std::optional<AcDbExtents> extentsOf(const AcDbEntity& entity) {
  AcDbExtents extents;
  if (entity.getGeomExtents(extents) != Acad::eOk || extents.isEmpty()) return std::nullopt;
  return extents;
}

// The entity's fields as its copy filer writes them.
std::vector<std::uint8_t> fieldsOf(const AcDbEntity& entity) {
  DwgMemoryFiler filer(AcDb::kCopyFiler);
  filer.setKeepsItemLog(false);
  entity.dwgOutFields(&filer);
  return filer.bytes();
}

// Whether the entity's fields hold only finite numbers, as a drawing file must: filed through a
// filer that refuses any other value. What a class computes in its transform (a cut's view
// system turned by a huge finite axis) may leave the numbers even where its extents do not.
bool fieldsAreFinite(const AcDbEntity& entity) {
  DwgMemoryFiler filer(AcDb::kCopyFiler);
  filer.setKeepsItemLog(false);
  filer.setRefusesNotFinite(true);
  entity.dwgOutFields(&filer);
  return !filer.refusedNotFinite();
}

// The fields the entity held before its transform put back (its owner stays its own).
void restoreFields(AcDbEntity& entity, const std::vector<std::uint8_t>& before) {
  DwgMemoryFiler filer(AcDb::kCopyFiler, entity.database());
  filer.setKeepsItemLog(false);
  filer.assignBytes(before.data(), before.size());
  static_cast<void>(entity.dwgInFields(&filer));
}

// A transform did nothing to an entity that kept its fields when nothing else changed either
// (a formwork keeps its fields and moves its cuts): what the undo journal recorded from
// `position` on is as it was. Without a journal recording, its fields alone tell.
bool stayedAsItWas(cadhost::db::UndoController* undo, const std::optional<std::size_t>& position) {
  return undo == nullptr || !position || !undo->changedSince(*position);
}

}  // namespace

std::wstring describeObjects(const AcDbObjectIdArray& ids) {
  std::wstring text;
  for (const AcDbObjectId& id : ids) {
    const AcRxClass* cls = id.objectClass();
    std::wstring name = cls != nullptr ? cls->dxfName() : L"";
    if (name.empty() && cls != nullptr) name = cls->name();
    text += (text.empty() ? L"" : L", ") + name + L" #" + id.handle().text();
  }
  return text;
}

void reportUntouched(const AcDbObjectIdArray& untouched, const wchar_t* verb, int asked) {
  if (untouched.isEmpty()) return;
  acutPrintf(L"%d object(s) cannot be %s alone: %s\n", untouched.length(), verb, describeObjects(untouched).c_str());
  if (untouched.length() >= asked) failRunningCommand();
}

int transformEntities(const AcDbObjectIdArray& ids, const AcGeMatrix3d& transform) {
  int refused = 0, notFinite = 0;
  // An object may answer a transform and stay where it is: it moves only with what it labels.
  // Its fields as they were are kept: what it labels may come later in the same pass and move it.
  std::vector<std::pair<AcDbObjectId, std::vector<std::uint8_t>>> unmoved;
  const bool changes = !transform.isEqualTo(AcGeMatrix3d::kIdentity);
  for (const AcDbObjectId& id : ids) {
    cadhost::db::UndoController* undo = id.database() != nullptr ? &id.database()->undoController() : nullptr;
    const std::optional<std::size_t> position = undo != nullptr ? undo->recordedPosition() : std::nullopt;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) {
      ++refused;
      continue;
    }
    const std::optional<AcDbExtents> extents = extentsOf(*entity);
    bool keptFields = false;
    std::vector<std::uint8_t> before;
    if (!keepsFinite(extents, transform)) {
      ++notFinite;  // refused before the entity changes
    } else {
      if (changes) before = fieldsOf(*entity);
      if (entity->transformBy(transform) != Acad::eOk) {
        ++refused;
      } else if (changes && !fieldsAreFinite(*entity)) {
        // Whatever the class, a result a drawing cannot hold is not kept: the entity stays.
        restoreFields(*entity, before);
        ++notFinite;
      } else {
        keptFields = changes && fieldsOf(*entity) == before;
      }
    }
    entity->close();
    if (keptFields && stayedAsItWas(undo, position)) unmoved.emplace_back(id, std::move(before));
  }
  // Only what is still as it was once every object has been transformed stayed behind.
  AcDbObjectIdArray untouched;
  for (const auto& [id, fields] : unmoved) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    const bool same = fieldsOf(*entity) == fields;
    entity->close();
    if (same) untouched.append(id);
  }
  if (refused + notFinite > 0) acutPrintf(L"%d object(s) could not be transformed.\n", refused + notFinite);
  if (notFinite > 0) acutPrintf(L"%d of them would reach beyond the largest numbers a drawing holds.\n", notFinite);
  if (!ids.isEmpty() && refused + notFinite == ids.length()) failRunningCommand();
  reportUntouched(untouched, L"moved", ids.length() - refused - notFinite);
  return refused + notFinite;
}

AcDbObjectIdArray cloneEntities(const AcDbObjectIdArray& ids, AcDbObjectIdArray* otherPrimaryCopies) {
  AcDbObjectIdArray copies;
  // One clone operation per owner (model space, paper space or a block).
  std::map<AcDbObjectId, AcDbObjectIdArray> byOwner;
  std::vector<AcDbObjectId> owners(static_cast<size_t>(ids.length()));
  for (int i = 0; i < ids.length(); ++i) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    owners[static_cast<size_t>(i)] = object->ownerId();
    object->close();
    byOwner[owners[static_cast<size_t>(i)]].append(ids[i]);
  }
  std::map<AcDbObjectId, AcDbObjectId> cloneOf;
  for (const auto& [owner, group] : byOwner) {
    AcDbDatabase* database = owner.database();
    if (owner.isNull() || database == nullptr) continue;
    AcDbIdMapping map(AcDb::kDcCopy);
    if (database->deepCloneObjects(group, owner, map) != Acad::eOk) acutPrintf(L"Some objects could not be copied.\n");
    for (const AcDbObjectId& id : group) {
      AcDbIdPair pair(id, AcDbObjectId(), false);
      if (map.compute(pair) && pair.isCloned()) cloneOf[id] = pair.value();
    }
    // What an object's own clone brought along as primary (a view's parts, say) is the
    // command's to place as well, as the platform does with every primary clone.
    if (otherPrimaryCopies == nullptr) continue;
    for (const auto& [key, pair] : map.pairs()) {
      if (pair.isCloned() && pair.isPrimary() && !pair.value().isNull() && !group.contains(key)) {
        otherPrimaryCopies->append(pair.value());
      }
    }
  }
  for (const AcDbObjectId& id : ids) {
    const auto it = cloneOf.find(id);
    copies.append(it != cloneOf.end() ? it->second : AcDbObjectId());
  }
  return copies;
}

AcDbEntity* dragCopy(AcDbObjectId id) {
  AcDbEntity* resident = nullptr;
  if (acdbOpenAcDbEntity(resident, id, AcDb::kForRead) != Acad::eOk &&
      acdbOpenAcDbEntity(resident, id, AcDb::kForNotify) != Acad::eOk) {
    return nullptr;
  }
  AcDbEntity* copy = resident->isA() != nullptr ? AcDbEntity::cast(resident->isA()->create()) : nullptr;
  if (copy != nullptr && copy->copyFrom(resident) != Acad::eOk) {
    delete copy;
    copy = nullptr;
  }
  resident->close();
  return copy;
}

}  // namespace cadhost::ed::commands::detail
