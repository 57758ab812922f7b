// FQDataFormworkDraw: defaults and the stream form; the string came with version 2.
#include "interfaces/settings/FQDataFormworkDraw.h"

#include "common/settings/RecordBlock.h"

#pragma GCC diagnostic ignored "-Winvalid-offsetof"

using rebar::settings::BlockReader;
using rebar::settings::BlockWriter;

// Sets the default string of the formwork drawing settings and streams the record through one
// field list shared by write and read, after checking the declaration order at compile time.
FQDataFormworkDraw::FQDataFormworkDraw() {
  static_assert(rebar::settings::DeclaredInOrder({FQ_OFFSET(FQDataFormworkDraw, field1),
                                                  FQ_OFFSET(FQDataFormworkDraw, field2),
                                                  FQ_OFFSET(FQDataFormworkDraw, field3_)}));
  setField3(L"1");
}

FQDataFormworkDraw::~FQDataFormworkDraw() { releaseString(field3_); }

// Instantiated once with the writer and once with the reader, so both see the same order.
template <class Block>
void FQDataFormworkDraw::fileFields(Block& block) {
  block.value(field1);
  block.value(field2);
  // The version argument marks the string as absent from version 1 records, which hold just the
  // two values before it.
  block.string(field3_, kField3Version);
}

bool FQDataFormworkDraw::write(FQFiler& filer) {
  BlockWriter block(filer, kVersion);
  fileFields(block);
  return true;
}

bool FQDataFormworkDraw::read(FQFiler& filer) {
  BlockReader block(filer, *this);
  fileFields(block);
  return true;
}
