// The AutoLISP symbols the host keeps for applications (POINTSONCUT and the like): each
// symbol holds its own copy of a result-buffer chain.
#include <cstring>

#include "ed/AcEdSystemVariables.h"
#include "ed/detail/EditorState.h"
#include "rx/TextNoCase.h"

namespace {

using cadhost::base::ResbufValue;
using cadhost::ed::detail::ResbufChain;

// A copy of one buffer with the text and bytes it owns; rbnext null.
resbuf* copyBuffer(const resbuf& item) {
  resbuf* copy = acutNewRb(item.restype);
  // The type decides which member of the value is in use: text and bytes need an allocation of
  // their own, or two buffers would own the same memory.
  switch (cadhost::base::resbufValueOf(item.restype)) {
    case ResbufValue::kText:
      if (item.resval.rstring != nullptr) {
        const std::size_t length = std::wcslen(item.resval.rstring);
        copy->resval.rstring = new ACHAR[length + 1];
        // The extra element copies the terminating null along with the text.
        std::wmemcpy(copy->resval.rstring, item.resval.rstring, length + 1);
      }
      break;
    case ResbufValue::kBinary:
      copy->resval.rbinary.clen = item.resval.rbinary.clen;
      // The length must be positive before the cast, since a negative clen would turn into a huge
      // size.
      if (item.resval.rbinary.buf != nullptr && item.resval.rbinary.clen > 0) {
        copy->resval.rbinary.buf = new char[static_cast<std::size_t>(item.resval.rbinary.clen)];
        std::memcpy(copy->resval.rbinary.buf, item.resval.rbinary.buf,
                    static_cast<std::size_t>(item.resval.rbinary.clen));
      }
      break;
    default:
      copy->resval = item.resval;
      break;
  }
  return copy;
}

// Copies the buffers in order and links each to the one before through tail; head owns the first.
// A null chain gives an empty result.
ResbufChain copyChain(const resbuf* chain) {
  ResbufChain head;
  resbuf* tail = nullptr;
  for (const resbuf* item = chain; item != nullptr; item = item->rbnext) {
    resbuf* copy = copyBuffer(*item);
    if (tail == nullptr) {
      head.reset(copy);
    } else {
      tail->rbnext = copy;
    }
    tail = copy;
  }
  return head;
}

}  // namespace

// The stored chain stays with the symbol and the caller gets a copy that it owns. An unknown name
// is no error: it answers RTNORM with a single RTNIL buffer.
int acedGetSym(const ACHAR* name, resbuf** value) {
  if (name == nullptr || value == nullptr) return RTERROR;
  const auto& symbols = cadhost::ed::detail::editorState().lispSymbols;
  const auto found = symbols.find(cadhost::rx::upperNoLocale(name));
  *value = found != symbols.end() ? copyChain(found->second.get()).release() : acutNewRb(RTNIL);
  return RTNORM;
}

int acedPutSym(const ACHAR* name, resbuf* value) {
  if (name == nullptr) return RTERROR;
  auto& symbols = cadhost::ed::detail::editorState().lispSymbols;
  const std::wstring key = cadhost::rx::upperNoLocale(name);
  // Null or a lone RTNIL removes the symbol, which acedGetSym then reads as RTNIL. An RTNIL with
  // further buffers behind it is stored as a chain.
  if (value == nullptr || (value->restype == RTNIL && value->rbnext == nullptr)) {
    symbols.erase(key);
    return RTNORM;
  }
  symbols[key] = copyChain(value);
  return RTNORM;
}
