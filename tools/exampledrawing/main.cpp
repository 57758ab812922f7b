// example-drawing: writes a bundled example drawing as DXF and prints the handles a drawing
// script picks. `example-drawing [FILE]` writes the fixture drawing (a formwork with two cuts, a
// section cut across the first, five placed bars of four definitions, a ring bar and a bar row in
// the first cut, a cut view beside the wall with their cuts, a spring bar, and a row on a path
// with an arc and a radial row with their row cuts, see ExampleDrawing.h), examples/formwork.dxf
// by default; `example-drawing --wall [FILE]` writes the wall drawing (ExampleWall.h),
// examples/wall.dxf by default.
#include <cstdio>
#include <cstring>
#include <string>

#include "ExampleDrawing.h"
#include "ExampleWall.h"
#include "base/TextCodec.h"
#include "db/AcDbDatabase.h"
#include "rx/HostLinker.h"

int main(int argc, char** argv) {
  using cadhost::base::Utf8Form;
  const bool wall = argc > 1 && std::strcmp(argv[1], "--wall") == 0;
  const int fileArgument = wall ? 2 : 1;
  const std::wstring path = argc > fileArgument ? cadhost::base::fromUtf8(argv[fileArgument], Utf8Form::kStandard)
                            : wall             ? L"examples/wall.dxf"
                                               : L"examples/formwork.dxf";
  std::wstring report;
  const bool written =
      wall ? example_drawing::WriteWallDrawing(path, report) : example_drawing::WriteExampleDrawing(path, report);
  std::fprintf(written ? stdout : stderr, "%s%s", written ? "" : "example-drawing: ",
               cadhost::base::toUtf8(report, Utf8Form::kStandard).c_str());
  cadhost::rx::unloadAllApps();
  return written ? 0 : 1;
}
