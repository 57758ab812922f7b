// Replays a proxy-graphics block (ProxyGraphicsFormat.h) into any world draw: the traits
// setters and primitives recorded, in order, with the layers and linetypes found by name in
// the context's database. A block is checked whole before anything is drawn; a damaged one
// is refused.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class AcGiWorldDraw;

namespace cadhost::db::file {

// Empty when the block decodes whole; otherwise what is wrong with it, e.g. "command 3
// (kind 30): a count beyond the command's bytes".
std::wstring proxyGraphicsProblem(const std::uint8_t* data, std::size_t size);
inline std::wstring proxyGraphicsProblem(const std::vector<std::uint8_t>& block) {
  return proxyGraphicsProblem(block.data(), block.size());
}

// Draws the block into the draw. False, with nothing drawn, when the block is refused
// (proxyGraphicsProblem is not empty). Transforms and clips the block pushes are popped by
// the end, also when a primitive answers that the drawing was aborted (the rest is skipped).
bool playProxyGraphics(const std::uint8_t* data, std::size_t size, AcGiWorldDraw& draw);
inline bool playProxyGraphics(const std::vector<std::uint8_t>& block, AcGiWorldDraw& draw) {
  return playProxyGraphics(block.data(), block.size(), draw);
}

// Draws stored pictures an entity keeps as the file held them: a save's recorder
// (ProxyGraphicsRecorder) takes the block's commands as they are, so that the save writes the
// same bytes; any other draw has the block played. False, with nothing drawn, when the block is
// refused.
bool drawKeptProxyGraphics(const std::vector<std::uint8_t>& block, AcGiWorldDraw& draw);

}  // namespace cadhost::db::file
