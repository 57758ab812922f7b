// The placed bar's copy of its definition's shape, its walk, arc samples and error box.
#include "concrete/bar/placed/PlacedShape.h"

#include "common/database/OpenedObject.h"
#include "common/errors/AssertionBox.h"
#include "concrete/bar/definition/MoRcBarDefinition.h"
#include "concrete/bar/placed/MoRcBarReference.h"
#include "concrete/bar/shapes/UnitScaling.h"
#include "db/AcDbExtents.h"
#include "ge/AcGeCircArc3d.h"
#include "rx/AcRxClass.h"

namespace placed_shape {
namespace {

// Where the placed bar's errors say they come from.
constexpr const wchar_t* kSourcePath = L"Concrete\\Bar\\Arx\\MoRcBarReference";
// The arcs of a shape are sampled with this many points; all but the last widen a box.
constexpr int kArcSamples = 50;

}  // namespace

// Fetches a definition's shape as a scaled copy and derives grip points and box samples from it.
// The id overload opens the definition and passes it to the one taking a reference, and the box
// variant adds an error display on failure. The walk over the vertices treats an arc as three of
// them, start, middle and end, so code that steps from segment to segment has to go through
// NextSegmentStart.
Acad::ErrorStatus CopyInDrawingUnits(MoRcBarDefinition& definition, MoRcBarVertexArray& vertices) {
  MoRcBarVertexArray copy;
  definition.getShapeCopy(copy, nullptr, nullptr, nullptr, nullptr, nullptr);
  if (copy.isEmpty()) return Acad::eInvalidInput;
  ScaleVerticesByUnits(copy, /*toDrawingUnits=*/true);
  // Scaling is done on the local copy, so vertices already in the caller's array are not scaled a
  // second time, and a failure above leaves that array untouched.
  vertices.appendArray(copy);
  return Acad::eOk;
}

Acad::ErrorStatus CopyInDrawingUnits(AcDbObjectId definitionId, MoRcBarVertexArray& vertices) {
  OpenedObject<MoRcBarDefinition> definition(definitionId, AcDb::kForRead);
  if (!definition) return definition.status();
  return CopyInDrawingUnits(*definition, vertices);
}

Acad::ErrorStatus CopyInDrawingUnitsOrShowBox(AcDbObjectId definition, MoRcBarVertexArray& vertices, int line) {
  const Acad::ErrorStatus status = CopyInDrawingUnits(definition, vertices);
  if (status != Acad::eOk) ShowErrorBox(status, line);
  return status;
}

bool StartsWholeArc(const MoRcBarVertexArray& vertices, int index) {
  const MoRcBarVertex* vertex = vertices.at(index);
  // With 4 vertices an arc starting at index 1 is whole (3 < 4); with 3 vertices it is not.
  return vertex != nullptr && vertex->arcStart && index + 2 < vertices.length();
}

int NextSegmentStart(const MoRcBarVertexArray& vertices, int index) {
  const MoRcBarVertex* vertex = vertices.at(index);
  // The result can lie past the last vertex when an arc start has fewer than two vertices after
  // it, so callers compare it with the length before using it.
  return vertex != nullptr && vertex->arcStart ? index + 2 : index + 1;
}

void SegmentGripPoints(const MoRcBarVertexArray& vertices, const AcGeMatrix3d& placement, int valueCount,
                       const std::function<double(int)>& valueAt, AcGePoint3dArray& corners,
                       AcGePoint3dArray& middles) {
  const int count = vertices.length();
  // With 4 vertices and an arc starting at 1, the walk visits 0 and 1 and stops at 3: corners come
  // from 0, 1 and 3, middles from the first chord and vertex 2.
  for (int i = 0; i < count - 1; i = NextSegmentStart(vertices, i)) {
    const MoRcBarVertex* vertex = vertices.at(i);
    corners.append(placement * vertex->secondPoint);
    if (vertex->arcStart) {
      middles.append(placement * vertices.at(i + 1)->secondPoint);
      continue;
    }
    AcGePoint3d middle = vertex->secondPoint + (vertices.at(i + 1)->secondPoint - vertex->secondPoint) / 2.0;
    // Values are numbered from 1 along the start vertices, so the segment starting at vertex 0
    // takes valueAt(1) and needs a valueCount of at least 2. The shift is made before the
    // placement, in the shape's own coordinates.
    if (valueCount > i + 1) middle += vertex->direction.normal() * valueAt(i + 1);
    middles.append(placement * middle);
  }
  // The loop adds only segment starts, so the end vertex is added here; a single vertex gives one
  // corner and no middle.
  if (count > 0) corners.append(placement * vertices.at(count - 1)->secondPoint);
}

void AddArcSamples(const AcGePoint3d& start, const AcGePoint3d& middle, const AcGePoint3d& end, AcDbExtents& box) {
  const AcGeCircArc3d arc(start, middle, end);
  AcGePoint3dArray samples;
  arc.getSamplePoints(kArcSamples, samples);
  for (int i = 0; i + 1 < samples.length(); ++i) box.addPoint(samples[i]);
}

void ShowErrorBox(Acad::ErrorStatus status, int line) {
  // The empty wide literal joins with the macro's narrow one to make a wide string; date and time
  // are those of compiling this source file.
  ShowAssertionBox(acadErrorStatusText(status), line, kSourcePath, MoRcBarReference::desc()->name(), L"" __DATE__,
                   L"" __TIME__);
}

}  // namespace placed_shape
