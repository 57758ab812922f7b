// Result-buffer chains and entity names.
#include "base/AcDbResbuf.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>

#include "base/detail/AcDbStub.h"

namespace cadhost::base {

// DXF group-code ranges as the platform types them, and the result types.
ResbufValue resbufValueOf(int type) {
  // The RT result types start at 5000, far above the DXF codes, so they are matched one by one
  // here and everything else goes on to the range tests.
  switch (type) {
    case RTREAL: case RTANG: case RTORINT: return ResbufValue::kReal;
    case RTPOINT: case RT3DPOINT: return ResbufValue::kPoint;
    case RTSHORT: return ResbufValue::kShort;
    case RTLONG: return ResbufValue::kLong;
    case RTINT64: return ResbufValue::kInt64;
    case RTSTR: case RTDXF0: return ResbufValue::kText;
    case RTENAME: case RTPICKS: return ResbufValue::kName;
    case RTNONE: case RTVOID: case RTLB: case RTLE: case RTDOTE: case RTNIL: case RTT: case RTNORM:
      return ResbufValue::kNone;
    default: break;
  }
  // Negative codes are special markers outside the numbered ranges: these three carry entity
  // names, -3 opens extended data and has no value, and -4 carries text.
  if (type == -1 || type == -2 || type == -5) return ResbufValue::kName;
  if (type == -3) return ResbufValue::kNone;
  if (type == -4) return ResbufValue::kText;
  auto in = [type](int low, int high) { return type >= low && type <= high; };
  // The ranges here and below do not overlap, so the order of the tests is free. 1004 is left out
  // between 1000-1003 and 1005-1009 because it holds bytes.
  if (in(0, 9) || in(100, 102) || type == 105 || in(300, 309) || in(410, 419) || in(430, 439) ||
      in(470, 479) || type == 999 || in(1000, 1003) || in(1005, 1009) || in(320, 329)) {
    return ResbufValue::kText;
  }
  if (in(10, 39) || in(110, 139) || in(210, 239) || in(1010, 1039)) return ResbufValue::kPoint;
  if (in(40, 59) || in(140, 149) || in(460, 469) || in(1040, 1042)) return ResbufValue::kReal;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || type == 1070) {
    return ResbufValue::kShort;
  }
  if (in(90, 99) || in(420, 429) || in(440, 459) || type == 1071) return ResbufValue::kLong;
  if (in(160, 169)) return ResbufValue::kInt64;
  if (in(310, 319) || type == 1004) return ResbufValue::kBinary;
  if (in(330, 369) || in(390, 399) || in(480, 481)) return ResbufValue::kName;
  // kNone covers both "takes no value" and "unknown code"; takeValue tells the two apart.
  return ResbufValue::kNone;
}

}  // namespace cadhost::base

using cadhost::base::ResbufValue;

resbuf* acutNewRb(int type) {
  // The parentheses zero the whole buffer, so the chain ends here and releasing an unfilled text
  // or binary buffer deletes a null pointer.
  auto* rb = new resbuf();
  rb->restype = static_cast<short>(type);
  return rb;
}

// What is freed depends on restype alone. Changing the type of a filled buffer, say from 1 (text)
// to 70 (short), would leak its string, and the reverse would delete a pointer that was never
// allocated.
int acutRelRb(resbuf* chain) {
  while (chain != nullptr) {
    // The link must be read before the buffer is deleted.
    resbuf* next = chain->rbnext;
    switch (cadhost::base::resbufValueOf(chain->restype)) {
      case ResbufValue::kText: delete[] chain->resval.rstring; break;
      case ResbufValue::kBinary: delete[] chain->resval.rbinary.buf; break;
      default: break;
    }
    delete chain;
    chain = next;
  }
  return RTNORM;
}

namespace {

// Null becomes an empty string, so a text buffer made by acutBuildList has its own allocated text.
ACHAR* copyText(const ACHAR* text) {
  if (text == nullptr) text = L"";
  const std::size_t n = std::wcslen(text);
  auto* copy = new ACHAR[n + 1];
  std::wmemcpy(copy, text, n + 1);
  return copy;
}

// Fills the buffer's value from the next variadic argument; false for an unknown type.
bool takeValue(resbuf* rb, va_list& args) {
  switch (cadhost::base::resbufValueOf(rb->restype)) {
    // -3 and the valueless types from RTNONE up succeed without consuming an argument. Other codes
    // classed as kNone, such as 85, fail and so end the build.
    case ResbufValue::kNone: return rb->restype == -3 || rb->restype >= RTNONE;
    case ResbufValue::kReal: rb->resval.rreal = va_arg(args, double); return true;
    case ResbufValue::kPoint: {
      const double* p = va_arg(args, const double*);
      // The argument is a pointer to three doubles; a null one gives the origin.
      for (int i = 0; i < 3; ++i) rb->resval.rpoint[i] = p != nullptr ? p[i] : 0.0;
      return true;
    }
    // A short passed through an ellipsis arrives as int, so it must be read as int and then
    // narrowed.
    case ResbufValue::kShort: rb->resval.rint = static_cast<short>(va_arg(args, int)); return true;
    case ResbufValue::kLong: rb->resval.rlong = va_arg(args, Adesk::Int32); return true;
    case ResbufValue::kInt64: rb->resval.mnInt64 = va_arg(args, Adesk::Int64); return true;
    case ResbufValue::kText: rb->resval.rstring = copyText(va_arg(args, const ACHAR*)); return true;
    case ResbufValue::kName: {
      const Adesk::Int64* name = va_arg(args, const Adesk::Int64*);
      rb->resval.rlname[0] = name != nullptr ? name[0] : 0;
      rb->resval.rlname[1] = name != nullptr ? name[1] : 0;
      return true;
    }
    case ResbufValue::kBinary: {
      const ads_binary* chunk = va_arg(args, const ads_binary*);
      rb->resval.rbinary.clen = chunk != nullptr ? chunk->clen : 0;
      // The pointer stays null unless there are bytes to copy, which acutRelRb can delete without
      // a special case.
      rb->resval.rbinary.buf = nullptr;
      if (chunk != nullptr && chunk->clen > 0) {
        rb->resval.rbinary.buf = new char[static_cast<std::size_t>(chunk->clen)];
        std::memcpy(rb->resval.rbinary.buf, chunk->buf, static_cast<std::size_t>(chunk->clen));
      }
      return true;
    }
  }
  return false;
}

}  // namespace

// A leading 0 or RTNONE gives null, the same result as an unknown type, so callers cannot tell an
// empty list from a failed one. As 0 ends the list, the text of group code 0 has to be passed
// under RTDXF0.
resbuf* acutBuildList(int type, ...) {
  va_list args;
  va_start(args, type);
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int t = type; t != 0 && t != RTNONE; t = va_arg(args, int)) {
    resbuf* rb = acutNewRb(t);
    (tail != nullptr ? tail->rbnext : head) = rb;
    tail = rb;
    // The buffer is already linked when its value is taken, so on failure releasing from the head
    // frees it together with the earlier ones.
    if (!takeValue(rb, args)) {
      va_end(args);
      acutRelRb(head);
      return nullptr;
    }
  }
  va_end(args);
  return head;
}

Acad::ErrorStatus acdbGetAdsName(ads_name name, AcDbObjectId id) {
  // The name carries the entry's address, so it has meaning only within this process and must not
  // be stored like a handle.
  name[0] = static_cast<Adesk::Int64>(reinterpret_cast<std::uintptr_t>(id.stub()));
  name[1] = 0;
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name) {
  // Clearing first guarantees the null id on the error path and for the zero name.
  id.setNull();
  if (name[0] == 0) return Acad::eOk;
  const void* entry = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(name[0]));
  // The number may come from any caller, so the address is looked up as a plain pointer before it
  // is treated as an entry. name[1] is not examined.
  if (!AcDbStub::isKnown(entry)) return Acad::eInvalidInput;
  id = AcDbObjectId(const_cast<AcDbStub*>(static_cast<const AcDbStub*>(entry)));
  return Acad::eOk;
}
