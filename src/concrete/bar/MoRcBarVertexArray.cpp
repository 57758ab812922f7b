// MoRcBarVertexArray: copying, handing over and destroying vertices; the trims of the first
// and last segment and the shape comparison.
#include "concrete/bar/MoRcBarVertexArray.h"

MoRcBarVertexArray::MoRcBarVertexArray() : AcDbVoidPtrArray(0, 8) {}

// The base starts empty instead of being copied, because copying its pointers would make two lists
// delete the same vertices.
MoRcBarVertexArray::MoRcBarVertexArray(const MoRcBarVertexArray& other) : AcDbVoidPtrArray(0, 8) {
  copyFrom(other);
}

MoRcBarVertexArray& MoRcBarVertexArray::operator=(const MoRcBarVertexArray& other) {
  // Without this test, assigning a list to itself would destroy the vertices before they could be
  // copied.
  if (&other != this) {
    removeAllVertices();
    copyFrom(other);
  }
  return *this;
}

// The base holds plain void pointers and cannot delete vertices itself, so they must go before it
// does.
MoRcBarVertexArray::~MoRcBarVertexArray() { removeAllVertices(); }

void MoRcBarVertexArray::copyFrom(const MoRcBarVertexArray& other) {
  // Counted first: copying a list onto its own end must not see its own new copies.
  const int count = other.length();
  // The slot is dereferenced without a test, so every slot of other must hold a vertex.
  for (int i = 0; i < count; ++i) append(new MoRcBarVertex(*other.vertexAt(i)));
}

void MoRcBarVertexArray::assign(MoRcBarVertexArray& other) {
  if (&other == this) {
    for (int i = 0; i < length(); ++i) vertexAt(i)->points.reset();
    return;
  }
  removeAllVertices();
  for (int i = 0; i < other.length(); ++i) {
    MoRcBarVertex* source = other.vertexAt(i);
    // Released before the copy, so that the copy constructor has no ring to duplicate.
    source->points.reset();
    append(new MoRcBarVertex(*source));
  }
}

MoRcBarVertex* MoRcBarVertexArray::at(int index) { return isValidIndex(index) ? vertexAt(index) : nullptr; }

const MoRcBarVertex* MoRcBarVertexArray::at(int index) const {
  return isValidIndex(index) ? vertexAt(index) : nullptr;
}

// The address points into the list's storage, so it can go stale once the list grows.
void** MoRcBarVertexArray::firstElement() { return isEmpty() ? nullptr : &AcDbVoidPtrArray::first(); }

void** MoRcBarVertexArray::lastElement() { return isEmpty() ? nullptr : &AcDbVoidPtrArray::last(); }

// A caller that must free the replaced vertex has to fetch it with at() first.
bool MoRcBarVertexArray::setAt(int index, MoRcBarVertex* vertex) {
  if (!isValidIndex(index)) return false;
  AcDbVoidPtrArray::setAt(index, vertex);
  return true;
}

int MoRcBarVertexArray::append(MoRcBarVertex* vertex) { return AcDbVoidPtrArray::append(vertex); }

void MoRcBarVertexArray::appendArray(MoRcBarVertexArray& other) {
  if (&other == this) return;
  AcDbVoidPtrArray::append(other);
  // The base call drops only the pointers; removeAllVertices would destroy vertices that this list
  // now owns.
  other.AcDbVoidPtrArray::removeAll();
}

void MoRcBarVertexArray::insertAtIndex(int index, MoRcBarVertex* vertex) {
  if (index < 0) index = 0;
  // With 3 vertices, an index of 7 becomes 3, which appends.
  if (index > length()) index = length();
  AcDbVoidPtrArray::insertAt(index, vertex);
}

void MoRcBarVertexArray::removeLast() {
  if (!isEmpty()) AcDbVoidPtrArray::removeLast();
}

void MoRcBarVertexArray::reverse() { AcDbVoidPtrArray::reverse(); }

void MoRcBarVertexArray::removeAt(int index) {
  if (!isValidIndex(index)) return;
  // The vertex is deleted first because its pointer is lost once the slot is gone.
  delete vertexAt(index);
  AcDbVoidPtrArray::removeAt(index);
}

void MoRcBarVertexArray::removeFirstVertex() { removeAt(0); }

// On an empty list the index is -1, which removeAt ignores.
void MoRcBarVertexArray::removeLastVertex() { removeAt(length() - 1); }

void MoRcBarVertexArray::removeAllVertices() {
  while (!isEmpty()) removeLastVertex();
}

// An arc spans vertices 0, 1 and 2, so dropping the first two leaves its end point as the new
// start: 5 vertices become 3. A list of just two whose first starts an arc ends up empty.
int MoRcBarVertexArray::trimStart() {
  if (isEmpty()) return 0;
  if (vertexAt(0)->arcStart && length() > 1) {
    removeFirstVertex();
    removeFirstVertex();
    return 2;
  }
  removeFirstVertex();
  return 1;
}

int MoRcBarVertexArray::trimEnd() {
  if (isEmpty()) return 0;
  // The length test keeps the index from going below zero. With 5 vertices and an arc starting at
  // index 2, indices 3 and 4 go and index 2 becomes the last.
  if (length() > 2 && vertexAt(length() - 3)->arcStart) {
    removeLastVertex();
    removeLastVertex();
    // The two vertices that completed this arc are gone, so the mark would describe an arc without
    // points.
    vertexAt(length() - 1)->arcStart = Adesk::kFalse;
    return 2;
  }
  removeLastVertex();
  return 1;
}

// The second flags are not compared here; sameSecondFlags covers them.
Adesk::Boolean MoRcBarVertexArray::isSameShape(const MoRcBarVertexArray& other) const {
  if (length() != other.length()) return Adesk::kFalse;
  for (int i = 0; i < length(); ++i) {
    if (!vertexAt(i)->isEqual(*other.vertexAt(i), /*compareArcStart=*/Adesk::kTrue, /*comparePoint=*/Adesk::kTrue,
                              /*compareSecondPoint=*/Adesk::kTrue)) {
      return Adesk::kFalse;
    }
  }
  return Adesk::kTrue;
}

Adesk::Boolean MoRcBarVertexArray::sameSecondFlags(const MoRcBarVertexArray& other) const {
  // Equal lengths are settled first, so the loop can use one index for both lists.
  if (length() != other.length()) return Adesk::kFalse;
  for (int i = 0; i < length(); ++i) {
    if (vertexAt(i)->secondFlag != other.vertexAt(i)->secondFlag) return Adesk::kFalse;
  }
  return Adesk::kTrue;
}
