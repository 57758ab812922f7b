// Small lightweight polylines for the path tests: vertices with bulges, read back the same way.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "db/entities/AcDbPolyline.h"
#include "ge/AcGePoint2d.h"

namespace shapes_test {

struct Vertex {
  double x, y, bulge;
};

// A polyline in the XY plane through the vertices.
inline std::unique_ptr<AcDbPolyline> makePolyline(const std::vector<Vertex>& vertices, bool closed = false) {
  auto polyline = std::make_unique<AcDbPolyline>();
  for (const Vertex& v : vertices) polyline->addVertexAt(polyline->numVerts(), AcGePoint2d(v.x, v.y), v.bulge);
  polyline->setClosed(closed);
  return polyline;
}

// The vertices as the polyline holds them (plane points and bulges).
inline std::vector<Vertex> verticesOf(const AcDbPolyline& polyline) {
  std::vector<Vertex> vertices;
  for (unsigned int i = 0; i < polyline.numVerts(); ++i) {
    AcGePoint2d point;
    double bulge = 0.0;
    polyline.getPointAt(i, point);
    polyline.getBulgeAt(i, bulge);
    vertices.push_back({point.x, point.y, bulge});
  }
  return vertices;
}

// Equal within 1e-9 in every coordinate and bulge.
inline void expectVertices(const AcDbPolyline& polyline, const std::vector<Vertex>& expected) {
  const std::vector<Vertex> actual = verticesOf(polyline);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << "vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << "vertex " << i;
    EXPECT_NEAR(actual[i].bulge, expected[i].bulge, 1e-9) << "vertex " << i;
  }
}

}  // namespace shapes_test
