// Snapshots of objects for the undo journal (UndoState.h).
#include "db/undo/detail/UndoState.h"

#include <cstddef>
#include <memory>

#include "db/AcDbObject.h"
#include "db/detail/AcDbHostAccess.h"
#include "db/filer/DwgMemoryFiler.h"

namespace cadhost::db::detail {

namespace {

// The filer of the current nesting depth, cleared, for the database; the depth is taken until
// the returned scope ends.
class ReusedFiler {
 public:
  explicit ReusedFiler(AcDbDatabase* database) {
    // A filer is added only when all the kept ones are taken: the first snapshot makes one, a
    // snapshot nested in it a second, and later ones at the same depth use these again.
    if (filers().size() == depth()) {
      filers().push_back(std::make_unique<DwgMemoryFiler>(AcDb::kUndoFiler));
      filers().back()->setKeepsItemLog(false);
    }
    filer_ = filers()[depth()++].get();
    filer_->clear();
    filer_->setDatabase(database);
  }
  // Scopes must end in the reverse order of their making, as the count alone tells which filers
  // are taken.
  ~ReusedFiler() { --depth(); }
  ReusedFiler(const ReusedFiler&) = delete;
  ReusedFiler& operator=(const ReusedFiler&) = delete;
  DwgMemoryFiler& operator*() const { return *filer_; }

 private:
  // Held by pointer, so that growing the vector for a deeper scope leaves the filer_ of the outer
  // ones valid.
  static std::vector<std::unique_ptr<DwgMemoryFiler>>& filers() {
    thread_local std::vector<std::unique_ptr<DwgMemoryFiler>> kept;
    return kept;
  }
  static std::size_t& depth() {
    thread_local std::size_t taken = 0;
    return taken;
  }
  DwgMemoryFiler* filer_;
};

}  // namespace

std::vector<std::uint8_t> captureUndoState(const AcDbObject& object) {
  const ReusedFiler filer(object.database());
  object.dwgOutFields(&*filer);
  // Nothing written here separates the two parts, so restoreUndoState must read them in this
  // order.
  AcDbHostAccess::dwgOutXData(&object, &*filer);
  return (*filer).bytes();
}

void restoreUndoState(AcDbObject& object, const std::vector<std::uint8_t>& state) {
  const ReusedFiler filer(object.database());
  (*filer).assignBytes(state.data(), state.size());
  // The extended data starts where the fields end, so it can be found only once they were read.
  if (object.dwgInFields(&*filer) == Acad::eOk) AcDbHostAccess::dwgInXData(&object, &*filer);
}

}  // namespace cadhost::db::detail
