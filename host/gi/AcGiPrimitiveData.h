// Optional per-edge, per-face and per-vertex data of the mesh and shell primitives. Each
// holds borrowed pointers to the caller's arrays (never copied, never freed); a null array
// means "use the current traits" or, for normals, "none given".
#pragma once
#include "base/AcDbObjectId.h"
#include "ge/AcGeVector3d.h"
#include "gi/AcCmEntityColor.h"
#include "gi/AcGiEnums.h"

// Carries optional attributes for the edges, faces and vertices of a mesh or shell call, in three
// separate holders. A caller fills a holder through its setters and passes its address to the
// primitive, which reads the arrays back through the getters. No array length is stored, so each
// array must match the counts of the primitive: a mesh of 3 x 4 vertices has 17 edges, 6 faces and
// 12 vertices. The arrays must stay alive until the drawing call has finished with them.
class AcGiEdgeData {
 public:
  AcGiEdgeData() = default;
  virtual ~AcGiEdgeData() = default;

  // Kept apart from the true colours: setting one array does not clear the other, so both can be
  // present at once.
  virtual void setColors(const short* colors) { colors_ = colors; }
  virtual void setTrueColors(const AcCmEntityColor* colors) { trueColors_ = colors; }
  virtual void setLayers(const AcDbObjectId* layers) { layers_ = layers; }
  virtual void setLineTypes(const AcDbObjectId* linetypes) { linetypes_ = linetypes; }
  virtual void setSelectionMarkers(const Adesk::GsMarker* markers) { markers_ = markers; }
  // One AcGiVisibility value per edge.
  virtual void setVisibility(const Adesk::UInt8* visibility) { visibility_ = visibility; }

  virtual const short* colors() const { return colors_; }
  virtual const AcCmEntityColor* trueColors() const { return trueColors_; }
  virtual const AcDbObjectId* layerIds() const { return layers_; }
  virtual const AcDbObjectId* linetypeIds() const { return linetypes_; }
  virtual const Adesk::GsMarker* selectionMarkers() const { return markers_; }
  virtual const Adesk::UInt8* visibility() const { return visibility_; }

 private:
  // Null until set, so a reader must test each pointer before indexing it.
  const short* colors_ = nullptr;
  const AcCmEntityColor* trueColors_ = nullptr;
  const AcDbObjectId* layers_ = nullptr;
  const AcDbObjectId* linetypes_ = nullptr;
  const Adesk::GsMarker* markers_ = nullptr;
  const Adesk::UInt8* visibility_ = nullptr;
};

// Entries are per face, not per edge. Unlike the edge data it has normals and no linetypes.
class AcGiFaceData {
 public:
  AcGiFaceData() = default;
  virtual ~AcGiFaceData() = default;

  virtual void setColors(const short* colors) { colors_ = colors; }
  virtual void setTrueColors(const AcCmEntityColor* colors) { trueColors_ = colors; }
  virtual void setLayers(const AcDbObjectId* layers) { layers_ = layers; }
  virtual void setSelectionMarkers(const Adesk::GsMarker* markers) { markers_ = markers; }
  virtual void setNormals(const AcGeVector3d* normals) { normals_ = normals; }
  // The elements are single bytes holding AcGiVisibility numbers, so an array of the enum type
  // itself cannot be passed.
  virtual void setVisibility(const Adesk::UInt8* visibility) { visibility_ = visibility; }

  virtual const short* colors() const { return colors_; }
  virtual const AcCmEntityColor* trueColors() const { return trueColors_; }
  virtual const AcDbObjectId* layerIds() const { return layers_; }
  virtual const Adesk::GsMarker* selectionMarkers() const { return markers_; }
  virtual const AcGeVector3d* normals() const { return normals_; }
  virtual const Adesk::UInt8* visibility() const { return visibility_; }

 private:
  const short* colors_ = nullptr;
  const AcCmEntityColor* trueColors_ = nullptr;
  const AcDbObjectId* layers_ = nullptr;
  const Adesk::GsMarker* markers_ = nullptr;
  const AcGeVector3d* normals_ = nullptr;
  const Adesk::UInt8* visibility_ = nullptr;
};

class AcGiVertexData {
 public:
  AcGiVertexData() = default;
  // Virtual so that a derived holder can be deleted through this type; the caller's arrays are
  // left alone.
  virtual ~AcGiVertexData() = default;

  // One normal per vertex (the render regeneration shades with them).
  virtual void setNormals(const AcGeVector3d* normals) { normals_ = normals; }
  virtual const AcGeVector3d* normals() const { return normals_; }
  // Held by value, one winding for the whole primitive rather than an array entry per vertex.
  virtual void setOrientationFlag(AcGiOrientationType orientation) { orientation_ = orientation; }
  virtual AcGiOrientationType orientationFlag() const { return orientation_; }
  virtual void setTrueColors(const AcCmEntityColor* colors) { trueColors_ = colors; }
  virtual const AcCmEntityColor* trueColors() const { return trueColors_; }

 private:
  const AcGeVector3d* normals_ = nullptr;
  // Starts at 0, between the two windings -1 and 1, so no direction is claimed until the caller
  // sets one.
  AcGiOrientationType orientation_ = kAcGiNoOrientation;
  const AcCmEntityColor* trueColors_ = nullptr;
};
