// MoRcBarDefinition: the tube of the hide, shade and render regenerations. Every straight
// segment and every arc becomes a mesh of eight sides around the bar, closed by a polygon at
// each end; a render regeneration gives the meshes vertex normals for shading.
#include <vector>

#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/detail/BarSegments.h"
#include "concrete/bar/draw/DrawTarget.h"
#include "gi/AcGiPrimitiveData.h"

using bar_detail::ArcThrough;

namespace {

// The tube always has eight sides, whatever ISOLINES says.
constexpr int kTubeSides = 8;
constexpr int kArcSamples = 16;

const AcGePoint3dArray* TubeRing(const MoRcBarVertex& vertex) {
  if (vertex.points == nullptr || vertex.points->length() < kTubeSides) return nullptr;
  return vertex.points.get();
}

// Normals of a straight segment from ring `from` to ring `to`, in the definition's space,
// then placed: for ring point k the cross products of the segment with its neighbours on the
// ring. The ninth, for the closing column, repeats the first.
std::vector<AcGeVector3d> StraightNormals(const AcGePoint3dArray& from, const AcGePoint3dArray& to,
                                          const AcGeMatrix3d& placement, bool mirrors) {
  std::vector<AcGeVector3d> normals;
  for (int k = 0; k < kTubeSides; ++k) {
    const AcGePoint3d& previous = from.at((k + kTubeSides - 1) % kTubeSides);
    const AcGePoint3d& next = from.at((k + 1) % kTubeSides);
    const AcGeVector3d u = from.at(k) - previous;
    const AcGeVector3d w = from.at(k) - next;
    const AcGeVector3d d = from.at(k) - to.at(k);
    AcGeVector3d normal = d.crossProduct(u) + w.crossProduct(d);
    normal.transformBy(placement);
    normals.push_back(mirrors ? -normal : normal);
  }
  normals.push_back(normals.front());
  return normals;
}

// Normals of an arc's grid (9 rows of 16 placed points, the ninth row repeating the first):
// for each point the cross products of its neighbours along the arc and around the ring,
// turned to point out of the tube as those of the straight segments do.
std::vector<AcGeVector3d> ArcNormals(const std::vector<AcGePoint3d>& grid, bool mirrors) {
  auto g = [&grid](int row, int column) -> const AcGePoint3d& { return grid[row * kArcSamples + column]; };
  const int lastRow = kTubeSides;  // the repeat of row 0
  std::vector<AcGeVector3d> normals;
  for (int r = 0; r < kTubeSides; ++r) {
    for (int t = 0; t < kArcSamples; ++t) {
      const AcGeVector3d u = g(r, t) - g(r == 0 ? lastRow : r - 1, t);
      const AcGeVector3d w = g(r, t) - g(r == kTubeSides - 1 ? 0 : r + 1, t);
      const bool lastColumn = t == kArcSamples - 1;
      const AcGeVector3d v = lastColumn ? g(r, t) - g(r, t - 1) : g(r, t) - g(r, t + 1);
      AcGeVector3d n = v.crossProduct(u) + w.crossProduct(v);
      if (lastColumn) n = -n;
      if (mirrors) n = -n;
      normals.push_back(n);
    }
  }
  for (int t = 0; t < kArcSamples; ++t) normals.push_back(normals[t]);
  return normals;
}

}  // namespace

Acad::ErrorStatus MoRcBarDefinition::drawTube(DrawTarget& target, const AcGeMatrix3d& placement) {
  // A placement that turns the shape inside out (negative determinant) reverses the normals.
  const bool mirrors = placement.det() < 0.0;
  isolines_ = kTubeSides;
  refreshGeometry(/*checkLength=*/Adesk::kTrue, /*keepEnds=*/Adesk::kFalse);
  if (vertices_ == nullptr || vertices_->isEmpty()) return Acad::eOk;

  const MoRcBarVertexArray& vertices = *vertices_;
  const int n = vertices.length();
  const bool render = target.regenType() == kAcGiRenderCommand;
  auto placed = [&placement](const AcGePoint3d& point) { return placement * point; };

  for (int i = 0; i + 1 < n; ++i) {
    const AcGePoint3dArray* ring = TubeRing(*vertices.at(i));
    const AcGePoint3dArray* nextRing = TubeRing(*vertices.at(i + 1));
    if (vertices.at(i)->arcStart && i + 2 < n) {
      const AcGePoint3dArray* endRing = TubeRing(*vertices.at(i + 2));
      if (ring != nullptr && nextRing != nullptr && endRing != nullptr) {
        std::vector<AcGePoint3d> grid;
        bool sampled = true;
        for (int k = 0; k < kTubeSides && sampled; ++k) {
          AcGePoint3dArray samples;
          ArcThrough(ring->at(k), nextRing->at(k), endRing->at(k)).getSamplePoints(kArcSamples, samples);
          sampled = samples.length() == kArcSamples;
          for (const AcGePoint3d& sample : samples) grid.push_back(placed(sample));
        }
        if (sampled) {
          grid.insert(grid.end(), grid.begin(), grid.begin() + kArcSamples);
          std::vector<AcGeVector3d> normals;
          AcGiVertexData vertexData;
          if (render) {
            normals = ArcNormals(grid, mirrors);
            vertexData.setNormals(normals.data());
          }
          target.mesh(kTubeSides + 1, kArcSamples, grid.data(), nullptr, nullptr, render ? &vertexData : nullptr);
        }
      }
      ++i;  // the arc's middle vertex starts no segment
      continue;
    }
    if (ring == nullptr || nextRing == nullptr) continue;
    AcGePoint3d grid[2 * (kTubeSides + 1)];
    for (int k = 0; k <= kTubeSides; ++k) {
      grid[k] = placed(ring->at(k % kTubeSides));
      grid[kTubeSides + 1 + k] = placed(nextRing->at(k % kTubeSides));
    }
    std::vector<AcGeVector3d> normals;
    AcGiVertexData vertexData;
    if (render) {
      const std::vector<AcGeVector3d> rowNormals = StraightNormals(*ring, *nextRing, placement, mirrors);
      normals = rowNormals;
      normals.insert(normals.end(), rowNormals.begin(), rowNormals.end());  // the same for both rows
      vertexData.setNormals(normals.data());
    }
    target.mesh(2, kTubeSides + 1, grid, nullptr, nullptr, render ? &vertexData : nullptr);
  }

  // End caps.
  for (const int end : {0, n - 1}) {
    const AcGePoint3dArray* ring = TubeRing(*vertices.at(end));
    if (ring == nullptr) continue;
    AcGePoint3d cap[kTubeSides];
    for (int k = 0; k < kTubeSides; ++k) cap[k] = placed(ring->at(k));
    target.polygon(kTubeSides, cap);
  }
  return Acad::eOk;
}
