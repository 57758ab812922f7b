// The player of proxy graphics in the DXF form (ProxyGraphicsFormat.h), what other programs
// and this host's DXF saves write: one decoder walks the block twice, first only checking it,
// then drawing what it decodes. ProxyGraphicsPlayer.h chooses it for a block without the host
// block's mark.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class AcGiWorldDraw;

namespace cadhost::db::file::detail {

// Empty when the block decodes whole; otherwise what is wrong with it.
std::wstring dxfGraphicsProblem(const std::uint8_t* data, std::size_t size);
// Draws a block that decodes whole (dxfGraphicsProblem empty) into the draw.
void playDxfGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw);

}  // namespace cadhost::db::file::detail
