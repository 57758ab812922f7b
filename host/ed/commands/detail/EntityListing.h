// What LIST prints of an entity before the entity's own lines: the head every entity gets
// (its class's DXF name, layer and handle in hex, as a pick "#2A" names it) and the geometry
// of the host's own entity classes (lines, circles, arcs, polylines, points, texts).
#pragma once

class AcDbEntity;

namespace cadhost::ed::commands::detail {

void listEntityHead(const AcDbEntity& entity);
// Nothing for a class that is not the host's own: it lists itself (AcDbEntity::list).
void listHostGeometry(const AcDbEntity& entity);

}  // namespace cadhost::ed::commands::detail
