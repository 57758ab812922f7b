// The stream forms of default settings records, spelled out from the records' defaults in
// field order, with strings in code page 1250 (U+00E1 is the byte 0xE1 there).
#pragma once
#include <string>

#include "StreamBytes.h"

namespace settings_test {

// Spells out the expected bytes of settings records as chains of StreamBytes calls, one link for
// each run of values. Larger blocks are built from smaller ones: the bar and net iteming blocks
// start with the whole common block, and the concrete block appends its parts after a head.
// Builders with a version parameter leave out the later fields for version 1. The values are
// literals, so a changed default or a reordered field in a record breaks the comparison.
inline StreamBytes ItemingBlock() {
  return StreamBytes()
      .block(1)
      .str("STANDARD")
      .str("STANDARD")
      .f64s({0.005, 0.8, 0.0025, 0.8})
      .flag(false)
      .i32(0)
      .i32(1)
      .i32(5)
      .f64(0.001)
      .flag(false)
      .flag(false)
      .f64s({0.005, 0.0, 0.001});
}

// The common block keeps its own header, and a second header opens the fields that belong to the
// bar record.
inline StreamBytes ItemingBarBlock() {
  return ItemingBlock().block(1).i32(0).f64(1.5).f64(0.01);
}

inline StreamBytes ItemingNetBlock() {
  return ItemingBlock().block(1).flag(false).flag(true).f64s({0.0075, 1.5, 0.01});
}

// Version 1 lacks concreteOption.
inline StreamBytes ConcreteDimBlock(int version, bool concreteOption = false) {
  StreamBytes bytes;
  bytes.block(version)
      .str("STANDARD")
      .f64s({0.0025, 0.8, 0.001, 0.002, 0.005, 0.0016, 0.005})
      .i32(7)
      .i32(7)
      .i32(7)
      .i32(7)
      .flag(true);
  // The option is the last field, so version 1 simply ends earlier and ignores the argument.
  if (version >= 2) bytes.flag(concreteOption);
  return bytes;
}

// Version 1 lacks rowOptionA and rowOptionB (between textMode and barPerpFlag).
inline StreamBytes BarDrawBlock(int version) {
  StreamBytes bytes;
  bytes.block(version)
      .str("")
      .str("&N&P&S&D1")
      .str("")
      .str("&B&P&S&D1 \xE1 &A1 mm")
      .str("&N&P&S&D1 \xE1 &A1 mm")
      .i32(0)
      .i32(0)
      .i32(1)
      .i32(0)
      .i32(0)
      .i32(1);
  for (int i = 0; i < 5; ++i) bytes.flag(true);
  bytes.i32(0).i32(3).i32(4).i32(0).i32(0).i32(1);
  // These two bytes sit in the middle of the block. A reader that expected them in version 1 would
  // take the first two bytes of the following Int32 and shift everything after it.
  if (version >= 2) bytes.flag(false).flag(false);
  return bytes.i32(0).flag(false).i32(0).flag(false);
}

// Version 1 lacks the string.
inline StreamBytes FormworkDrawBlock(int version) {
  StreamBytes bytes;
  bytes.block(version).i32(0).i32(3);
  if (version >= 2) bytes.str("1");
  return bytes;
}

inline StreamBytes NetDrawBlock() {
  StreamBytes bytes;
  bytes.block(1).str("CONTINUOUS").str("CONTINUOUS").str("&M &V2 x &H2").str("&M &V2 x &H2");
  for (int i = 0; i < 8; ++i) bytes.i32(0);
  return bytes;
}

inline StreamBytes NetBlock() { return StreamBytes().block(1); }

inline StreamBytes BarBlock() {
  return StreamBytes()
      .block(1)
      .str("10 505")
      .str("S220")
      .str("BSt420")
      .str("")
      .f64(1.0)
      .i32(1)
      .flag(true)
      .flag(false)
      .f64s({0.01, 0.01, 0.01})
      .i32(-1)
      .flag(true)
      .flag(true)
      .f64s({5, 20, 10, 7, 20, 7, 2.5, 2.5, 2.5})
      .f64s({0.0, 0.01, 2.5, 0.4})
      .f64s({0.25, 0.02, 1, 0.15, 0.015, 0.5, 2, 0.02, 1, 0.15, 0.015, 0.5});
}

// Kept apart from the parts so that a test can follow it with parts of an older version.
inline StreamBytes ConcreteHead() {
  return StreamBytes().block(1).str("B30").i32(0).f64(1.5).flag(true).f64(1.0);
}

inline StreamBytes ConcreteBlock() {
  // The parts carry no names, so their order here must be the order in which the settings set
  // streams them.
  return ConcreteHead()
      .append(BarBlock())
      .append(NetBlock())
      .append(BarDrawBlock(2))
      .append(NetDrawBlock())
      .append(ItemingBarBlock())
      .append(ItemingNetBlock())
      .append(FormworkDrawBlock(2))
      .append(ConcreteDimBlock(2));
}

}  // namespace settings_test
