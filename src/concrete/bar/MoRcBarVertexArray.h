// MoRcBarVertexArray: the owning list of a bar shape's vertices. Destroying the list destroys
// every vertex in it; copying a list copies the vertices. The pointer operations hand
// vertices over without copying: a vertex passed to append, insertAtIndex or setAt belongs to
// the list from then on.
#pragma once
#include "base/AcArray.h"
#include "base/AdeskTypes.h"
#include "concrete/bar/MoRcBarVertex.h"

class MoRcBarVertexArray : private AcDbVoidPtrArray {
 public:
  // Empty, growing by 8.
  MoRcBarVertexArray();
  // Empty, then copyFrom(other).
  MoRcBarVertexArray(const MoRcBarVertexArray& other);
  // Destroys the own vertices, then copies the other's (which are left as they are).
  MoRcBarVertexArray& operator=(const MoRcBarVertexArray& other);
  // Destroys every vertex.
  virtual ~MoRcBarVertexArray();

  // Appends a copy of each vertex of other, in order.
  virtual void copyFrom(const MoRcBarVertexArray& other);
  // Destroys the own vertices; then, for each vertex of other in order, releases that vertex's
  // ring points (other's vertices have none afterwards) and appends a copy of it. Assigning a
  // list to itself only releases the ring points.
  virtual void assign(MoRcBarVertexArray& other);

  using AcDbVoidPtrArray::growLength;
  using AcDbVoidPtrArray::isEmpty;
  using AcDbVoidPtrArray::length;
  using AcDbVoidPtrArray::logicalLength;

  // The vertex at an index; null outside 0 .. length() - 1.
  MoRcBarVertex* at(int index);
  const MoRcBarVertex* at(int index) const;
  // The address of the first / last slot (each holds a MoRcBarVertex*); null for an empty list.
  void** firstElement();
  void** lastElement();
  // Puts the vertex into a slot; the vertex that was there is neither destroyed nor returned.
  // False (and the vertex stays the caller's) for an index outside 0 .. length() - 1.
  bool setAt(int index, MoRcBarVertex* vertex);
  // Appends the vertex and answers its index.
  int append(MoRcBarVertex* vertex);
  // Moves the vertices of other to the end of this list, in order, and leaves other empty
  // (nothing is destroyed or copied), so that no vertex is ever held by two lists. Appending
  // a list to itself changes nothing.
  void appendArray(MoRcBarVertexArray& other);
  // Inserts the vertex before the index; an index below 0 inserts at the front, one above
  // length() at the end, so the vertex always joins the list.
  void insertAtIndex(int index, MoRcBarVertex* vertex);
  // Drops the last slot without destroying its vertex (the caller must hold it).
  void removeLast();
  // Reverses the order of the vertices in place; the vertices themselves are unchanged.
  void reverse();

  // Destroys the vertex at the index and removes its slot; nothing outside the valid range.
  void removeAt(int index);
  void removeFirstVertex();
  void removeLastVertex();
  // Destroys and removes the last vertex until the list is empty.
  void removeAllVertices();
  // Removes the first segment (two vertices when the first starts an arc and another follows,
  // else one); answers the number of vertices removed, 0 for an empty list.
  int trimStart();
  // Removes the last segment: when more than two vertices remain and the third from the end
  // starts an arc, the last two (the new last vertex no longer starts an arc), else the last
  // one; answers the number of vertices removed, 0 for an empty list.
  int trimEnd();

  // 1 when both lists have the same length and every pair of vertices is equal in point,
  // second point and arc mark (global tolerance), then exactly in half bend.
  Adesk::Boolean isSameShape(const MoRcBarVertexArray& other) const;
  // 1 when both lists have the same length and every pair of vertices has the same second
  // flag (in a bar cut's chain: the same zone flag); else 0.
  Adesk::Boolean sameSecondFlags(const MoRcBarVertexArray& other) const;

 private:
  bool isValidIndex(int index) const { return index >= 0 && index < length(); }
  MoRcBarVertex* vertexAt(int index) const {
    return static_cast<MoRcBarVertex*>(AcDbVoidPtrArray::at(index));
  }
};
