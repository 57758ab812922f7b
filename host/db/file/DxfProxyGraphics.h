// Proxy graphics in the DXF form (ProxyGraphicsFormat.h), the format other programs decode:
// a host block translated for a save (both forms write the DXF form). The translation replays the host block into a world
// draw that writes each call as a DXF-form command; layers and linetypes become their indexes
// among the live records of the database's tables, in the order a DXF save writes them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class AcDbDatabase;

namespace cadhost::db::file {

// True when the bytes begin with the host block's mark ("CHPG").
bool isHostGraphicsBlock(const std::uint8_t* data, std::size_t size);
inline bool isHostGraphicsBlock(const std::vector<std::uint8_t>& block) {
  return isHostGraphicsBlock(block.data(), block.size());
}

// One per save: it learns the tables' orders once.
class DxfProxyGraphics {
 public:
  // The database the graphics are written for (the working database when null).
  explicit DxfProxyGraphics(AcDbDatabase* database);
  ~DxfProxyGraphics();
  DxfProxyGraphics(const DxfProxyGraphics&) = delete;
  DxfProxyGraphics& operator=(const DxfProxyGraphics&) = delete;

  // The block in the DXF form: a host block that decodes whole translated (valid until the
  // next call); any other bytes (DXF-form bytes read from a file, a host block that does not
  // decode) as they are.
  const std::vector<std::uint8_t>& dxfForm(const std::vector<std::uint8_t>& block);

  struct Writer;

 private:
  std::unique_ptr<Writer> writer_;
};

}  // namespace cadhost::db::file
