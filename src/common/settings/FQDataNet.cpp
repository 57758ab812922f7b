// FQDataNet: a block of the marker and the version only.
#include "interfaces/settings/FQDataNet.h"

#include "common/settings/RecordBlock.h"

bool FQDataNet::write(FQFiler& filer) {
  rebar::settings::BlockWriter block(filer, kVersion);
  return true;
}

bool FQDataNet::read(FQFiler& filer) {
  rebar::settings::BlockReader block(filer, *this);
  return true;
}
