// The kept pictures of a database's saves, the sources of the state outside the drawing, and
// the count of pictures drawn.
#include "db/file/detail/ProxyGraphicsKept.h"

#include <algorithm>
#include <unordered_set>

#include "db/file/ProxyGraphicsKept.h"
#include "db/file/detail/DrawingFileAccess.h"

namespace cadhost::db::file {

namespace {
// Keeps a list of functions that append state from outside the drawing to a string, and decides
// which kept pictures of a database still hold. A save first calls followChanges(), which compares
// that appended state and then the journal of changes, then asks find() for each picture and hands
// keep() the ones it had to draw again. The pictures belong to one KeptPictures, while the sources
// and the count of pictures drawn are shared by the whole process.
struct Source {
  std::uint64_t key;
  PictureInputs append;
};
// Built on first use, so a source may be added while another file's static objects are still being
// set up.
std::vector<Source>& sources() {
  static std::vector<Source> added;
  return added;
}
// Keys start at 1 and are not given twice. An empty function is not added and answers 0, a key no
// source has, so removing by it later removes nothing.
std::uint64_t addSource(PictureInputs source) {
  static std::uint64_t lastKey = 0;
  if (!source) return 0;
  sources().push_back({++lastKey, std::move(source)});
  return lastKey;
}
}  // namespace

namespace detail {
std::uint64_t drawnCount = 0;
}  // namespace detail

void addPictureInputs(PictureInputs source) { addSource(std::move(source)); }

PictureInputsSource::PictureInputsSource(PictureInputs source) : key_(addSource(std::move(source))) {}

// The source is found by its key, not its place, because removing an earlier source moves the
// later ones up.
PictureInputsSource::~PictureInputsSource() {
  std::erase_if(sources(), [this](const Source& source) { return source.key == key_; });
}

std::uint64_t picturesDrawn() { return detail::drawnCount; }

std::size_t keptPictureBytes(AcDbDatabase& database) {
  return AcDbDrawingFileAccess::keptPictures(database).heldBytes();
}

namespace detail {

void KeptPictures::followChanges() {
  // The serial is taken before the sources run, so a change made meanwhile has a later serial and
  // is seen by the next call.
  const std::uint64_t now = cadhost::db::changeSerial();
  std::string inputs;
  for (const Source& source : sources()) source.append(inputs);
  const std::uint64_t since = followedTo_;
  followedTo_ = now;
  // Any source may bear on any picture, so all are forgotten and the journal need not be asked.
  // followedTo_ has already moved on, so the next call starts from this serial.
  if (inputs != inputs_) {
    inputs_ = std::move(inputs);
    for (auto& [stub, picture] : pictures_) forget(picture);
    return;
  }
  if (pictures_.empty() || since == now) return;
  std::unordered_set<const AcDbStub*> changed;
  const bool followed = cadhost::db::changesSince(since, [&changed](AcDbObjectId id) { changed.insert(id.stub()); });
  if (!followed) {
    pictures_.clear();  // (ids may have died)
    return;
  }
  if (changed.empty()) return;
  // A list is read by many pictures (every cut of a view): it is looked through once.
  std::unordered_map<const cadhost::db::ReadList*, bool> listChanged;
  // The first picture that holds a list pays for the search, and later ones take the stored
  // answer. Lists are told apart by address, not by content.
  const auto holdsChange = [&](const std::shared_ptr<const cadhost::db::ReadList>& list) {
    const auto [known, fresh] = listChanged.try_emplace(list.get(), false);
    if (fresh) {
      known->second = std::any_of(list->begin(), list->end(),
                                  [&changed](const AcDbObjectId& id) { return changed.contains(id.stub()); });
    }
    return known->second;
  };
  for (auto entry = pictures_.begin(); entry != pictures_.end();) {
    Picture& picture = entry->second;
    if (changed.contains(entry->first)) {
      // An erased entity's picture goes; another's room stays for its next one.
      if (AcDbObjectId(const_cast<AcDbStub*>(entry->first)).isErased()) {
        entry = pictures_.erase(entry);
        continue;
      }
      forget(picture);
    } else if (picture.drawn &&
               (std::any_of(picture.reads.begin(), picture.reads.end(),
                            [&changed](const AcDbStub* read) { return changed.contains(read); }) ||
                std::any_of(picture.lists.begin(), picture.lists.end(), holdsChange))) {
      forget(picture);
    }
    ++entry;
  }
}

// The old block and reads stay in place, so drawn must be tested before either is used.
void KeptPictures::forget(Picture& picture) {
  picture.drawn = false;
  picture.lists.clear();  // (the lists are let go; the vectors keep their room)
}

// A drawn picture with an empty block is still an answer, distinct from null. The pointer is into
// the table and holds only until that picture is kept again or dropped.
const std::vector<std::uint8_t>* KeptPictures::find(AcDbObjectId entity) const {
  const auto kept = pictures_.find(entity.stub());
  return kept != pictures_.end() && kept->second.drawn ? &kept->second.block : nullptr;
}

void KeptPictures::keep(AcDbObjectId entity, const std::vector<std::uint8_t>* block, PictureReads& reads) {
  Picture& picture = pictures_[entity.stub()];
  picture.drawn = true;
  if (block != nullptr) {
    picture.block.assign(block->begin(), block->end());
  } else {
    picture.block.clear();
  }
  std::vector<const AcDbStub*>& ids = reads.ids;
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  // The entity's own id is left out because followChanges() tests it by the table's key. A drawing
  // of E that opened B, A, B and E keeps just A and B.
  std::erase(ids, entity.stub());
  picture.reads.assign(ids.begin(), ids.end());
  std::vector<std::shared_ptr<const cadhost::db::ReadList>>& lists = reads.lists;
  std::sort(lists.begin(), lists.end());
  lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
  picture.lists.assign(lists.begin(), lists.end());
}

// Capacities are counted, not sizes, so forgotten pictures still weigh in. A list shared by three
// pictures adds its ids once but its pointer three times.
std::size_t KeptPictures::heldBytes() const {
  std::size_t bytes = 0;
  std::unordered_set<const cadhost::db::ReadList*> lists;  // each counted once, kept alive by the pictures
  for (const auto& [stub, picture] : pictures_) {
    bytes += sizeof(stub) + sizeof(Picture) + picture.block.capacity() + picture.reads.capacity() * sizeof(const AcDbStub*) +
             picture.lists.capacity() * sizeof(picture.lists.front());
    for (const auto& list : picture.lists) {
      if (lists.insert(list.get()).second) bytes += list->capacity() * sizeof(AcDbObjectId);
    }
  }
  return bytes;
}

}  // namespace detail

}  // namespace cadhost::db::file
