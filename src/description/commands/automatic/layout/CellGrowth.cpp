// The ring growth of a scan's cells.
#include "description/commands/automatic/layout/CellGrowth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "description/commands/automatic/layout/CellCentres.h"

namespace {

// The cells of one height: those within 1e-6 of the Y of the cell that opened the group.
struct RowGroup {
  double y;
  double minX;
  double maxX;
  std::vector<int> members;
};

// The groups in the order their first cell was found. A cell whose Y lies within 1e-7 of one
// already seen opens no group; each group gathers every cell within 1e-6 of its Y. The cells
// sorted by Y find a group's members without walking every cell.
std::vector<RowGroup> GroupsByY(const CellCentres& cells) {
  std::multimap<double, int> byY;
  for (int i = 0; i < cells.count(); ++i) byY.emplace(cells[i].y, i);
  std::vector<RowGroup> groups;
  std::vector<double> seen;  // sorted
  for (int i = 0; i < cells.count(); ++i) {
    const double y = cells[i].y;
    const auto near = std::lower_bound(seen.begin(), seen.end(), y - 1e-7);
    if (near != seen.end() && std::fabs(*near - y) < 1e-7) continue;
    seen.insert(near, y);
    RowGroup group{y, cells[i].x, cells[i].x, {}};
    for (auto it = byY.lower_bound(y - 1e-6); it != byY.end() && it->first <= y + 1e-6; ++it) {
      if (std::fabs(it->first - y) >= 1e-6) continue;
      group.members.push_back(it->second);
    }
    std::sort(group.members.begin(), group.members.end());
    for (int member : group.members) {
      group.minX = std::min(group.minX, cells[member].x);
      group.maxX = std::max(group.maxX, cells[member].x);
    }
    groups.push_back(std::move(group));
  }
  return groups;
}

}  // namespace

void GrowCells(CellCentres& cells, double w, double h, int needed) {
  if (cells.count() == 0) return;
  const std::vector<RowGroup> groups = GroupsByY(cells);
  std::vector<AcGePoint2d> sides;  // pairs: left, right
  std::size_t top = 0;
  std::size_t bottom = 0;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    const RowGroup& group = groups[g];
    if (group.maxX - group.minX > 1e-6) {
      sides.emplace_back(group.minX - w, group.y);
      sides.emplace_back(group.maxX + w, group.y);
    }
    if (group.y < groups[bottom].y) bottom = g;
    if (group.y > groups[top].y) top = g;
  }
  for (const AcGePoint2d& side : sides) cells.add(side);
  std::vector<AcGePoint2d> topFrontier;
  std::vector<AcGePoint2d> bottomFrontier;
  for (int member : groups[top].members) topFrontier.emplace_back(cells[member].x, cells[member].y + h);
  for (int member : groups[bottom].members) bottomFrontier.emplace_back(cells[member].x, cells[member].y - h);
  for (const AcGePoint2d& point : topFrontier) cells.add(point);
  for (const AcGePoint2d& point : bottomFrontier) cells.add(point);
  while (cells.count() < needed) {
    const int before = cells.count();
    for (std::size_t i = 0; i + 1 < sides.size(); i += 2) {
      sides[i].x -= w;
      sides[i + 1].x += w;
      cells.add(sides[i]);
      cells.add(sides[i + 1]);
    }
    for (AcGePoint2d& point : topFrontier) {
      point.y += h;
      cells.add(point);
    }
    for (AcGePoint2d& point : bottomFrontier) {
      point.y -= h;
      cells.add(point);
    }
    if (cells.count() == before) return;  // a ring that adds nothing would never end
  }
}
