// The drawing interface's enumerations, with the platform's numbers (callers compare them):
// regeneration kinds, fill, arc closure, deviation kinds, orientation and transform behaviours.
#pragma once

enum AcGiRegenType {
  eAcGiRegenTypeInvalid = 0,
  kAcGiStandardDisplay = 2,
  kAcGiHideOrShadeCommand = 3,
  kAcGiRenderCommand = 4,  // shaded rendering: meshes should carry vertex normals
  kAcGiForExplode = 5,
  kAcGiSaveWorldDrawForProxy = 6,  // proxy graphics written at save time
};

enum AcGiFillType {
  kAcGiFillAlways = 1,
  kAcGiFillNever = 2,
};

// How a circular or elliptical arc is closed: not at all, through its centre, or by its chord.
enum AcGiArcType {
  kAcGiArcSimple = 0,
  kAcGiArcSector = 1,
  kAcGiArcChord = 2,
};

// What a deviation query is asked for.
enum AcGiDeviationType {
  kAcGiMaxDevForCircle = 0,
  kAcGiMaxDevForCurve = 1,
  kAcGiMaxDevForBoundary = 2,
  kAcGiMaxDevForIsoline = 3,
  kAcGiMaxDevForFacet = 4,
};

// Winding of the vertices of a face, for generated normals.
enum AcGiOrientationType {
  kAcGiCounterClockwise = -1,
  kAcGiNoOrientation = 0,
  kAcGiClockwise = 1,
};

// Visibility of a mesh or shell edge or face.
enum AcGiVisibility {
  kAcGiInvisible = 0,
  kAcGiVisible = 1,
  kAcGiSilhouette = 2,
};

// Anchors of the screen-oriented transforms (pushPositionTransform and friends).
enum AcGiPositionTransformBehavior {
  kAcGiWorldPosition = 0,
  kAcGiViewportPosition = 1,
  kAcGiScreenPosition = 2,
  kAcGiScreenLocalOriginPosition = 3,
  kAcGiWorldWithScreenOffsetPosition = 4,
};
enum AcGiScaleTransformBehavior {
  kAcGiWorldScale = 0,
  kAcGiViewportScale = 1,
  kAcGiScreenScale = 2,
  kAcGiViewportLocalOriginScale = 3,
  kAcGiScreenLocalOriginScale = 4,
};
enum AcGiOrientationTransformBehavior {
  kAcGiWorldOrientation = 0,
  kAcGiScreenOrientation = 1,
  kAcGiZAxisOrientation = 2,
};
