// Extended data chains as text for the tests.
#include "XDataChains.h"

#include <sstream>

#include "db/AcDbObject.h"

// Turns a resbuf chain into one line of text, each link as its type code and value with " | "
// between links; a null chain gives an empty string. describeXData fetches an object's chain for
// one application and formats it through describeChain.
std::wstring describeChain(const resbuf* chain) {
  std::wostringstream out;
  for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext) {
    if (rb != chain) out << L" | ";
    out << rb->restype << L' ';
    switch (cadhost::base::resbufValueOf(rb->restype)) {
      case cadhost::base::ResbufValue::kText: out << (rb->resval.rstring != nullptr ? rb->resval.rstring : L"<null>"); break;
      case cadhost::base::ResbufValue::kReal: out << rb->resval.rreal; break;
      case cadhost::base::ResbufValue::kPoint:
        out << L'(' << rb->resval.rpoint[0] << L',' << rb->resval.rpoint[1] << L',' << rb->resval.rpoint[2] << L')';
        break;
      case cadhost::base::ResbufValue::kShort: out << rb->resval.rint; break;
      case cadhost::base::ResbufValue::kLong: out << rb->resval.rlong; break;
      case cadhost::base::ResbufValue::kBinary:
        out << L'[';
        for (short i = 0; i < rb->resval.rbinary.clen; ++i) {
          // Unsigned first, so that byte 0xFF prints as 255 and not -1; then int, so that it
          // prints as a number and not a character.
          out << (i > 0 ? L" " : L"") << static_cast<int>(static_cast<unsigned char>(rb->resval.rbinary.buf[i]));
        }
        out << L']';
        break;
      default: out << L'?'; break;
    }
  }
  return out.str();
}

std::wstring describeXData(const AcDbObjectId& id, const wchar_t* application) {
  AcDbObject* object = nullptr;
  // An object already open for write refuses a read; opening it for notify can still reach it.
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk &&
      acdbOpenObject(object, id, AcDb::kForNotify) != Acad::eOk) {
    return L"<not opened>";
  }
  const Chain chain(object->xData(application));
  object->close();
  return describeChain(chain.get());
}
