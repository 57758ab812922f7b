// BarVariant: one variant of a bar definition of variable length: one offset vector per vertex
// (the variant's shape is the base shape with every vertex moved by its offset) and the number
// of bars that have it. The definition owns its list of variants.
#pragma once
#include <memory>
#include <vector>

#include "base/AdeskTypes.h"
#include "ge/AcGeVector3d.h"

class MoRcBarVertexArray;

class BarVariant {
 public:
  // One zero vector per vertex of `vertices` (no vectors when null); value 1.
  explicit BarVariant(const MoRcBarVertexArray* vertices = nullptr);
  // Member-wise copy.
  BarVariant(const BarVariant& other) = default;
  BarVariant& operator=(const BarVariant& other) = default;
  ~BarVariant() = default;

  AcGeVector3dArray vectors;  // one offset per vertex, in vertex order
  Adesk::UInt32 value = 1;    // number of bars that have this variant
};

// The owned list of a definition's variants. An entry is null only while mergeVariants works.
using BarVariantList = std::vector<std::unique_ptr<BarVariant>>;
