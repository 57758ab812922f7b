// The marker shell: one colour per face, fill always.
#include "concrete/bar/markers/MarkerShell.h"

#include <cstdlib>

#include "gi/AcGiCommonDraw.h"
#include "gi/AcGiGeometry.h"
#include "gi/AcGiPrimitiveData.h"
#include "gi/AcGiSubEntityTraits.h"

namespace markers {

void DrawFilledShell(AcGiViewportDraw& draw, const std::vector<AcGePoint3d>& vertices,
                     const std::vector<Adesk::Int32>& faceList, Adesk::Int16 colour) {
  std::size_t faceCount = 0;
  for (std::size_t i = 0; i < faceList.size(); i += static_cast<std::size_t>(std::abs(faceList[i])) + 1) {
    if (faceList[i] > 0) ++faceCount;  // a negative count is a hole of the face before it
  }
  const std::vector<short> colours(faceCount, colour);
  AcGiFaceData faceData;
  faceData.setColors(colours.data());
  draw.subEntityTraits().setFillType(kAcGiFillAlways);
  draw.geometry().shell(static_cast<Adesk::UInt32>(vertices.size()), vertices.data(),
                        static_cast<Adesk::UInt32>(faceList.size()), faceList.data(), nullptr, &faceData, nullptr,
                        nullptr, /*autoGenerateNormals=*/true);
}

}  // namespace markers
