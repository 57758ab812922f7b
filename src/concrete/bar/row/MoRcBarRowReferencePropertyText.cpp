// MoRcBarRowReference: the texts a row offers to description masks.
#include "concrete/bar/row/MoRcBarRowReference.h"

int MoRcBarRowReference::getPropertyText(int maskCode, wchar_t** text) {
  return MoRcBarReference::getPropertyText(maskCode, text);
}
