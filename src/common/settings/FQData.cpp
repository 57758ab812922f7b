// FQData: string ownership of the settings records and CopyData.
#include "interfaces/settings/FQData.h"

#include <cstdlib>
#include <cwchar>

#include "common/settings/FQMemFiler.h"

// Strings are malloc'ed so that the ones FQFiler::readString hands out are released alike.
wchar_t* FQData::allocString(std::size_t count) {
  return static_cast<wchar_t*>(std::malloc((count > 0 ? count : 1) * sizeof(wchar_t)));
}

void FQData::freeString(wchar_t* text) { std::free(text); }

void FQData::releaseString(wchar_t*& slot) {
  freeString(slot);
  slot = nullptr;
}

void FQData::replaceString(wchar_t*& slot, const wchar_t* text) {
  releaseString(slot);
  if (text == nullptr) return;
  const std::size_t length = std::wcslen(text);
  if (wchar_t* copy = allocString(length + 1)) {
    std::wmemcpy(copy, text, length + 1);
    slot = copy;
  }
}

FQData* CopyData(FQData* destination, FQData* source) {
  FQMemFiler stream;
  if (source->write(stream)) {
    stream.seek(0, 0);
    destination->read(stream);
  }
  return destination;
}
