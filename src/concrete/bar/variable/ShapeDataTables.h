// Two small tables of the shape data that the drawing commands hand in: the class of a shape
// number and the code of a kind number.
#pragma once

// 0 for the shape numbers 17, 19, 20, 22, 24, 26, 27 and 34; 1 for 35 and 36; -1 for all others.
constexpr int ShapeNumberClass(int shapeNumber) {
  switch (shapeNumber) {
    case 17: case 19: case 20: case 22: case 24: case 26: case 27: case 34:
      return 0;
    case 35: case 36:
      return 1;
    default:
      return -1;
  }
}

// The kinds 0, 1, 2 and 3 give 1, 2, 6 and 7; any other kind 0.
constexpr int KindCode(int kind) {
  switch (kind) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 6;
    case 3: return 7;
    default: return 0;
  }
}
