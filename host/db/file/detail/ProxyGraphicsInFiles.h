// Proxy graphics in the drawing files. Writers keep graphics with the record of an entity of
// a class that is not the host's own (what its saveAs draws) and with a proxy entity's kept
// record; readers give the graphics read with a record to the proxy made of it, while a class
// that reads its record itself ignores them. DXF carries them as 92 (byte count) and 310
// (chunks) groups: in the AcDbEntity part of a record written under its class's own name, in
// the AcDbProxyEntity part of an ACAD_PROXY_ENTITY record. The binary form keeps them in a
// length-prefixed block after the record, flagged in the object's flags. Both forms write them
// in the DXF form (DxfProxyGraphics.h); saves keep the pictures they drew as host blocks.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/AcDbDxfFiler.h"
#include "db/file/DxfProxyGraphics.h"
#include "db/file/ProxyGraphicsRecorder.h"
#include "db/file/detail/DxfGroupScanner.h"
#include "db/file/detail/ProxyGraphicsKept.h"

class AcDbObject;
class AcRxClass;

namespace cadhost::db::file::detail {

class SavedGraphics {
 public:
  // Brings the database's kept pictures up to date with the changes since its last save.
  explicit SavedGraphics(AcDbDatabase& db);

  // Draws, before the writer counts or lists anything, every picture no kept one serves: what
  // an entity draws for a save may change the drawing (a part that finds itself unusable erases
  // itself and what hangs on it), and the file must hold the drawing as it is then, whole.
  void drawBeforeWriting();

  // What an entity of a class that is not the host's own draws for its proxy (saveAs with
  // regen type kAcGiSaveWorldDrawForProxy), in the DXF form; null when it draws nothing, and
  // for any other object. The picture the last save kept (a host block) while nothing it was
  // drawn from has changed; else drawn now and kept. Valid until the next call.
  const std::vector<std::uint8_t>* recorded(AcDbObject* object);
  // What the binary form keeps beside the object's record: the graphics of a proxy entity
  // whose kept bytes are the record (a host block of an earlier build's file in the DXF form),
  // or else recorded(). (A proxy written as its own record files its graphics in it.)
  const std::vector<std::uint8_t>* besideBinaryRecord(AcDbObject* object);

 private:
  bool recordsFor(const AcRxClass* cls);
  // The entity's picture as the host keeps it (null: it draws nothing), kept or drawn now.
  const std::vector<std::uint8_t>* picture(AcDbObject* object);

  AcDbDatabase& db_;

  ProxyGraphicsRecorder recorder_;
  DxfProxyGraphics dxfForm_;
  KeptPictures& kept_;
  PictureReads reads_;
  std::unordered_map<const AcRxClass*, bool> recordsByClass_;
};

// 92 the byte count, then 310 chunks of 127 bytes.
void writeGraphicsGroups(AcDbDxfFiler* filer, const std::vector<std::uint8_t>& graphics);

// The proxy-graphics groups of an entity record's AcDbEntity part, as the DXF reader meets
// them: 92 (or 160) the byte count, 310 the chunks.
class DxfGraphicsGroups {
 public:
  void clear() { groups_.clear(); }
  // True when the group is one of them; it is then kept here.
  bool take(const DxfGroup& group) {
    if (group.code != 92 && group.code != 160 && group.code != 310) return false;
    groups_.push_back(group);
    return true;
  }
  // The bytes the chunks hold, checked against the count. On damage (a count that does not
  // match, a chunk that is no hexadecimal) the text of the failure and its line.
  struct Damage {
    std::size_t line;
    std::string message;
  };
  std::optional<Damage> decode(std::vector<std::uint8_t>& bytes) const;

 private:
  std::vector<DxfGroup> groups_;  // (views into the record's text, valid while it is read)
};

// Graphics read with a record go to the object when it is a proxy entity; any other class
// ignores them.
void keepProxyGraphics(AcDbObject* object, const std::vector<std::uint8_t>& graphics);

}  // namespace cadhost::db::file::detail
