// Images of formwork cuts for a cut view: made by each cut, scaled and placed at the view's
// point of the cut, on the cut's layer; handed back or posted to the current space.
//
// CreateFormworkCut2ds / PostFormworkCut2ds: one image per cut, scaled, placed at the point of the same index, on
// its cut's layer; 3 when the lists differ in length.
#include <memory>

#include "common/database/DatabaseUtilities.h"
#include "common/database/OpenedObject.h"
#include "concrete/formwork/MoRcFormworkCut.h"
#include "concrete/formwork/MoRcFormworkCut2d.h"

namespace {

// The image of one cut, placed; null when the cut does not open as a formwork cut.
std::unique_ptr<MoRcFormworkCut2d> MakePlacedImage(AcDbObjectId cutId, const AcGePoint3d& point,
                                                   const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                                   const AcGeVector3d& zAxis, double scale) {
  std::unique_ptr<MoRcFormworkCut2d> image;
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    if (!cut) return nullptr;
    image.reset(cut->createCut2d());
  }
  if (image == nullptr) return nullptr;
  image->setScale(scale);
  image->setPlacement(point, xAxis, yAxis, zAxis);
  AcDbObjectId layer;
  {
    OpenedObject<MoRcFormworkCut> cut(cutId, AcDb::kForRead);
    if (cut) layer = cut->layerId();
  }
  // The cut is closed first: taking the layer opens it for write.
  if (!layer.isNull()) image->setLayerWithCut(layer, /*doSubents=*/true);
  return image;
}

// Makes the images in order and hands each to `take`.
template <class Take>
Acad::ErrorStatus MakeImages(const AcDbObjectIdArray& cutIds, const AcGePoint3dArray& points,
                             const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                             double scale, Take take) {
  if (cutIds.length() != points.length()) return Acad::eInvalidInput;
  for (int i = 0; i < cutIds.length(); ++i) {
    std::unique_ptr<MoRcFormworkCut2d> image = MakePlacedImage(cutIds[i], points[i], xAxis, yAxis, zAxis, scale);
    if (image != nullptr) take(std::move(image));
  }
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus CreateFormworkCut2ds(const AcDbObjectIdArray& cutIds, const AcGePoint3dArray& points,
                                       const AcGeVector3d& xAxis, const AcGeVector3d& yAxis,
                                       const AcGeVector3d& zAxis, double scale, AcDbVoidPtrArray& images) {
  return MakeImages(cutIds, points, xAxis, yAxis, zAxis, scale,
                    [&](std::unique_ptr<MoRcFormworkCut2d> image) { images.append(image.release()); });
}

Acad::ErrorStatus PostFormworkCut2ds(const AcDbObjectIdArray& cutIds, const AcGePoint3dArray& points,
                                     const AcGeVector3d& xAxis, const AcGeVector3d& yAxis, const AcGeVector3d& zAxis,
                                     double scale, AcDbObjectIdArray& imageIds) {
  return MakeImages(cutIds, points, xAxis, yAxis, zAxis, scale, [&](std::unique_ptr<MoRcFormworkCut2d> image) {
    AcDbObjectId id;
    if (AppendToCurrentSpace(image.get(), &id, nullptr, /*closeEntity=*/true, /*useOpenRecord=*/false) == Acad::eOk) {
      image.release();  // the drawing owns it now
      imageIds.append(id);
    }
  });
}
