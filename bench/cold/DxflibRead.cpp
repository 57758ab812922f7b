// dxflib's side of the cold comparison (bench/compare.sh): one process reads one DXF file
// into a creation adapter that keeps every line, circle, text and polyline it receives (a
// program using dxflib keeps what it reads; dxflib itself builds no drawing).
// Output: one line "<seconds> open-dxf <file> <entities>" with the wall time of the read
// alone; exit status 1 when dxflib cannot read the file.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

namespace {

struct Polyline {
  DL_PolylineData head;
  std::vector<DL_VertexData> vertices;
};

class KeepingAdapter : public DL_CreationAdapter {
 public:
  void addLine(const DL_LineData& data) override { lines.push_back(data); }
  void addCircle(const DL_CircleData& data) override { circles.push_back(data); }
  void addText(const DL_TextData& data) override { texts.push_back(data); }
  void addPolyline(const DL_PolylineData& data) override { polylines.push_back({data, {}}); }
  void addVertex(const DL_VertexData& data) override {
    if (!polylines.empty()) polylines.back().vertices.push_back(data);
  }

  std::size_t entities() const { return lines.size() + circles.size() + texts.size() + polylines.size(); }

  std::vector<DL_LineData> lines;
  std::vector<DL_CircleData> circles;
  std::vector<DL_TextData> texts;
  std::vector<Polyline> polylines;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: rebar_dxflib_read FILE\n", stderr);
    return 2;
  }
  const std::string path = argv[1];
  KeepingAdapter adapter;
  DL_Dxf dxf;
  const auto start = std::chrono::steady_clock::now();
  const bool read = dxf.in(path, &adapter);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!read) {
    std::fprintf(stderr, "dxflib cannot read %s\n", path.c_str());
    return 1;
  }
  std::printf("%.6f open-dxf %s %zu\n", seconds, path.c_str(), adapter.entities());
  return 0;
}
