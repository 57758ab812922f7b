// example-drawing: writes the bundled example drawing (a formwork with two cuts, a section cut
// across the first, five placed bars of four definitions, a ring bar and a bar row in the first
// cut, a cut view beside the wall with their cuts, a spring bar, and a row on a path with an arc
// and a radial row with their row cuts, see ExampleDrawing.h) as DXF to the path given,
// examples/formwork.dxf by default, and prints the handles of the formwork, its cuts, the
// definitions, the bars, the rows, the cut view and the cuts for drawing scripts that pick them.
#include <cstdio>
#include <string>

#include "ExampleDrawing.h"
#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "rx/HostLinker.h"

int main(int argc, char** argv) {
  using cadhost::base::Utf8Form;
  const std::wstring path = argc > 1 ? cadhost::base::fromUtf8(argv[1], Utf8Form::kStandard) : L"examples/formwork.dxf";
  std::wstring report;
  const bool written = example_drawing::WriteExampleDrawing(path, report);
  std::fprintf(written ? stdout : stderr, "%s%s", written ? "" : "example-drawing: ",
               cadhost::base::toUtf8(report, Utf8Form::kStandard).c_str());
  cadhost::rx::unloadAllApps();
  return written ? 0 : 1;
}
