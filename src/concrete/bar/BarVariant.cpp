// BarVariant: a new variant with one zero offset per vertex and a count of one bar.
#include "concrete/bar/BarVariant.h"

#include "concrete/bar/MoRcBarVertexArray.h"

BarVariant::BarVariant(const MoRcBarVertexArray* vertices) : vectors(0, 8) {
  const int count = vertices != nullptr ? vertices->length() : 0;
  for (int i = 0; i < count; ++i) vectors.append(AcGeVector3d());
}
