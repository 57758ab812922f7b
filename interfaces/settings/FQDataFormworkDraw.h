// FQDataFormworkDraw: formwork drawing settings, carried for the settings module and the
// companion applications; nothing in this system reads them.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataFormworkDraw : public FQData {
 public:
  static constexpr std::int32_t kVersion = 2;
  // The version that added the string field3.
  static constexpr std::uint32_t kField3Version = 2;

  FQDataFormworkDraw();
  ~FQDataFormworkDraw() override;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataFormworkDraw"; }

  const wchar_t* field3() const { return field3_; }
  void setField3(const wchar_t* text) { replaceString(field3_, text); }

  std::int32_t field1 = 0;
  std::int32_t field2 = 3;

 private:
  template <class Block>
  void fileFields(Block& block);

  wchar_t* field3_ = nullptr;  // from version 2
};
