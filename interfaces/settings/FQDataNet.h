// FQDataNet: the net settings record; it has no fields, its block is the marker and the
// version only.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataNet : public FQData {
 public:
  static constexpr std::int32_t kVersion = 1;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataNet"; }
};
