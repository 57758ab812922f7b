// The pictures a database's saves drew, each with what its drawing read, kept from one save to
// the next (db/file/ProxyGraphicsKept.h says when a picture is drawn again).
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/AcDbObjectId.h"
#include "db/DbChangeListener.h"

namespace cadhost::db::file::detail {

// What one drawing opened and the lists of objects it read whole.
class PictureReads final : public cadhost::db::OpenRecorder {
 public:
  void opened(AcDbObjectId id) override { ids.push_back(id.stub()); }
  void openedAll(const std::shared_ptr<const cadhost::db::ReadList>& list) override { lists.push_back(list); }
  void clear() {
    ids.clear();
    lists.clear();
  }
  std::vector<const AcDbStub*> ids;
  std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists;
};

// How many pictures saves drew (db/file/ProxyGraphicsKept.h: picturesDrawn).
extern std::uint64_t drawnCount;

class KeptPictures {
 public:
  // Drops every picture a change since the last call may have made stale: the entity's own
  // change, a change of an object its drawing opened or of one in a list it read; all of them
  // when the journal of changes does not reach back that far, when everything may have changed
  // (a drawing read into the database, a header variable set) or when the state outside the
  // drawing is not what it was.
  void followChanges();
  // The entity's kept picture (empty: it draws nothing); null when it must be drawn.
  const std::vector<std::uint8_t>* find(AcDbObjectId entity) const;
  // Keeps what the entity drew (null: nothing) and what the drawing read.
  void keep(AcDbObjectId entity, const std::vector<std::uint8_t>* block, PictureReads& reads);
  // The bytes the pictures and their reads hold (with the room of those no longer good), with
  // the lists they keep alive (the table's own upkeep not counted).
  std::size_t heldBytes() const;

 private:
  // A picture that is no longer good stays as room for the next one (drawn false): a save that
  // draws everything again then allocates nothing.
  struct Picture {
    bool drawn = true;
    std::vector<std::uint8_t> block;
    std::vector<const AcDbStub*> reads;  // sorted, each once
    std::vector<std::shared_ptr<const cadhost::db::ReadList>> lists;
  };
  static void forget(Picture& picture);
  std::unordered_map<const AcDbStub*, Picture> pictures_;
  std::uint64_t followedTo_ = 0;  // the change serial the pictures are known good at
  std::string inputs_;            // the state outside the drawing then
};

}  // namespace cadhost::db::file::detail
