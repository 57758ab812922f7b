// Proxy graphics in the drawing files: which records get them, their DXF groups, and the
// proxies that keep them.
#include "db/file/detail/ProxyGraphicsInFiles.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "db/AcDbEntity.h"
#include "db/file/AcDbProxyEntity.h"
#include "db/file/detail/DrawingFileAccess.h"
#include "rx/AcRxClass.h"
#include "rx/detail/PlatformClasses.h"

namespace cadhost::db::file::detail {

namespace {
constexpr std::size_t kChunk = 127;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}
}  // namespace

SavedGraphics::SavedGraphics(AcDbDatabase& db)
    : db_(db), recorder_(&db), dxfForm_(&db), kept_(AcDbDrawingFileAccess::keptPictures(db)) {
  // Must run before any lookup, because a kept picture that is found is used without a further
  // test.
  kept_.followChanges();
}

// Entities of the host's own classes draw themselves wherever the drawing is opened; the
// classes of applications and the system may not be loaded there.
bool SavedGraphics::recordsFor(const AcRxClass* cls) {
  // The false is only a placeholder: on the first meeting with a class the real answer replaces
  // it, and later entities of that class reuse it.
  const auto [entry, fresh] = recordsByClass_.try_emplace(cls, false);
  if (fresh) entry->second = cls->isDerivedFrom(AcDbEntity::desc()) && !cadhost::rx::isPlatformClass(cls);
  return entry->second;
}

void SavedGraphics::drawBeforeWriting() {
  for (const AcDbObjectId& id : AcDbDrawingFileAccess::allIds(db_)) {
    const AcDbStub* stub = id.stub();
    // An empty kept picture also counts as found, so an entity known to draw nothing is not drawn
    // again.
    if (stub == nullptr || stub->object() == nullptr || id.isErased() || kept_.find(id) != nullptr) continue;
    if (!recordsFor(stub->object()->isA())) continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) continue;
    // The picture itself is not needed yet; the call is made for what drawing does to the drawing
    // and for the entry it leaves in the kept pictures.
    static_cast<void>(picture(object));
    object->close();
  }
}

const std::vector<std::uint8_t>* SavedGraphics::picture(AcDbObject* object) {
  const AcDbObjectId id = object->objectId();
  if (const std::vector<std::uint8_t>* kept = id.isNull() ? nullptr : kept_.find(id)) {
    // An empty kept block records that the entity draws nothing, which callers see as null.
    return kept->empty() ? nullptr : kept;
  }
  // The cast is unchecked: callers must have passed the object's class through recordsFor, which
  // accepts only classes derived from AcDbEntity.
  auto* entity = static_cast<AcDbEntity*>(object);
  reads_.clear();
  {
    // The recording is confined to this block, so it has ended before reads_ is handed over with
    // the picture. Clearing reads_ first keeps the previous entity's reads out of this one's.
    const cadhost::db::OpenRecording recording(&reads_);
    recorder_.begin(*entity);
    entity->saveAs(&recorder_, AcDb::kR13Save);
  }
  ++drawnCount;
  const std::vector<std::uint8_t>* block = recorder_.commandCount() == 0 ? nullptr : &recorder_.block();
  // A null block is kept too, so that drawing nothing is remembered. An object without an id has
  // nothing to be filed under and is drawn on each call.
  if (!id.isNull()) kept_.keep(id, block, reads_);
  return block;
}

const std::vector<std::uint8_t>* SavedGraphics::recorded(AcDbObject* object) {
  if (object == nullptr || object->isErased() || !recordsFor(object->isA())) return nullptr;
  const std::vector<std::uint8_t>* block = picture(object);
  return block == nullptr ? nullptr : &dxfForm_.dxfForm(*block);
}

const std::vector<std::uint8_t>* SavedGraphics::besideBinaryRecord(AcDbObject* object) {
  if (object != nullptr && object->isKindOf(AcDbProxyEntity::desc())) {
    const ProxyRecord& kept = static_cast<const AcDbProxyEntity*>(object)->record();
    // Graphics are returned only for a binary kept record; a proxy of another form gets null and
    // does not fall through to recorded().
    const bool keptBytesAreTheRecord = kept.form == ProxyRecord::Form::kBinary;
    return keptBytesAreTheRecord && !kept.graphics.empty() ? &dxfForm_.dxfForm(kept.graphics) : nullptr;
  }
  return recorded(object);
}

void writeGraphicsGroups(AcDbDxfFiler* filer, const std::vector<std::uint8_t>& block) {
  // DXF carries the DXF form: a host block (kept by a proxy from an earlier build's file) is
  // translated, bytes in the DXF form go as they are.
  std::optional<DxfProxyGraphics> translator;
  // The translator is declared outside this expression because graphics may refer to bytes it
  // holds, which must last until the final chunk is written.
  const std::vector<std::uint8_t>& graphics =
      isHostGraphicsBlock(block) ? translator.emplace(filer->database()).dxfForm(block) : block;
  filer->writeInt32(static_cast<AcDb::DxfCode>(92), static_cast<Adesk::Int32>(graphics.size()));
  // 300 bytes go out as chunks of 127, 127 and 46. Graphics of no bytes still get their 92 with 0,
  // followed by no chunk.
  for (std::size_t at = 0; at < graphics.size(); at += kChunk) {
    const std::size_t n = std::min(kChunk, graphics.size() - at);
    ads_binary chunk{static_cast<short>(n), reinterpret_cast<char*>(const_cast<std::uint8_t*>(graphics.data() + at))};
    filer->writeBinaryChunk(static_cast<AcDb::DxfCode>(310), chunk);
  }
}

std::optional<DxfGraphicsGroups::Damage> DxfGraphicsGroups::decode(std::vector<std::uint8_t>& bytes) const {
  bytes.clear();
  // No groups at all is the ordinary case of a record without graphics: the result is empty and no
  // damage is reported.
  if (groups_.empty()) return std::nullopt;
  const DxfGroup* count = nullptr;
  for (const DxfGroup& g : groups_) {
    if (g.code != 310) {
      // The count may stand before or after the chunks, as it is compared only once all are
      // decoded; if several come, the last one is used.
      count = &g;
      continue;
    }
    const std::string_view hex = trimmed(g.value);
    if (hex.size() % 2 != 0) return Damage{g.line, "group 310: expected hexadecimal bytes"};
    for (std::size_t i = 0; i < hex.size(); i += 2) {
      unsigned value = 0;
      const auto result = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
      if (result.ec != std::errc() || result.ptr != hex.data() + i + 2) {
        return Damage{g.line, "group 310: expected hexadecimal bytes"};
      }
      bytes.push_back(static_cast<std::uint8_t>(value));
    }
  }
  std::uint64_t stated = 0;
  const std::string_view text = count != nullptr ? trimmed(count->value) : std::string_view();
  const auto result = std::from_chars(text.data(), text.data() + text.size(), stated);
  if (count == nullptr || result.ec != std::errc() || result.ptr != text.data() + text.size() || stated != bytes.size()) {
    // The size is noted before clearing, because the message needs it. Chunks of 2 bytes under a
    // 92 that says 3 are reported with both numbers, and the caller gets no bytes.
    const std::size_t held = bytes.size();
    bytes.clear();
    if (count == nullptr) return Damage{groups_.front().line, "proxy graphics (group 310) without their byte count (group 92)"};
    return Damage{count->line, "proxy graphics of " + std::string(text) + " bytes (group " + std::to_string(count->code) +
                                   ") in chunks of " + std::to_string(held) + " bytes"};
  }
  return std::nullopt;
}

void keepProxyGraphics(AcDbObject* object, const std::vector<std::uint8_t>& graphics) {
  // Empty graphics return early, so they do not replace what the proxy already holds.
  if (graphics.empty() || object == nullptr || !object->isKindOf(AcDbProxyEntity::desc())) return;
  static_cast<AcDbProxyEntity*>(object)->setProxyGraphics(graphics);
}

}  // namespace cadhost::db::file::detail
