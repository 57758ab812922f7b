// Bounds for counts read from a drawing stream.
#include "common/filing/FilingLimits.h"

namespace rebar::filing {

std::optional<Adesk::UInt64> BytesLeft(AcDbDwgFiler* filer) {
  if (filer == nullptr || filer->filerStatus() != Acad::eOk) return std::nullopt;
  const Adesk::Int64 here = filer->tell();
  if (here < 0) return std::nullopt;
  Adesk::Int64 end = -1;
  if (filer->seek(0, 2) == Acad::eOk) end = filer->tell();
  const bool returned = filer->seek(here, 0) == Acad::eOk && filer->tell() == here;
  // A filer that cannot seek may have noted it; the stream itself is unharmed.
  if (filer->filerStatus() != Acad::eOk && returned) filer->resetFilerStatus();
  if (!returned || end < here) return std::nullopt;
  return static_cast<Adesk::UInt64>(end - here);
}

bool ByteCountFits(AcDbDwgFiler* filer, Adesk::UInt64 count) {
  if (count > kMaxFiledBytes) return false;
  const std::optional<Adesk::UInt64> left = BytesLeft(filer);
  return !left.has_value() || count <= *left;
}

}  // namespace rebar::filing
