// Extended data in tests: result-buffer chains held and freed by a handle, and a chain
// written as one line of text ("1001 APP | 1000 text | 1010 (1,2,3) | 1005 2A"), so that
// whole chains compare in one assertion.
#pragma once
#include <memory>
#include <string>

#include "base/AcDbResbuf.h"

struct ChainRelease {
  void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using Chain = std::unique_ptr<resbuf, ChainRelease>;

// "" for an empty chain.
std::wstring describeChain(const resbuf* chain);

class AcDbObject;
class AcDbObjectId;
// The object's extended data (of one application, or all) as text; the object is opened for
// read (or borrowed) for the look.
std::wstring describeXData(const AcDbObjectId& id, const wchar_t* application = nullptr);
