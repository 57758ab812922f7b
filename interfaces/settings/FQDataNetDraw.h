// FQDataNetDraw: net drawing settings (linetype names, label masks and options), carried for
// the settings module and the companion applications; nothing in this system reads them.
#pragma once
#include <array>
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataNetDraw : public FQData {
 public:
  static constexpr std::int32_t kVersion = 1;

  FQDataNetDraw();
  ~FQDataNetDraw() override;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataNetDraw"; }

  const wchar_t* lineType1() const { return lineType1_; }
  const wchar_t* lineType2() const { return lineType2_; }
  const wchar_t* labelMask1() const { return labelMask1_; }
  const wchar_t* labelMask2() const { return labelMask2_; }
  void setLineType1(const wchar_t* text) { replaceString(lineType1_, text); }
  void setLineType2(const wchar_t* text) { replaceString(lineType2_, text); }
  void setLabelMask1(const wchar_t* text) { replaceString(labelMask1_, text); }
  void setLabelMask2(const wchar_t* text) { replaceString(labelMask2_, text); }

 private:
  wchar_t* lineType1_ = nullptr;  // declared first: filed first
  wchar_t* lineType2_ = nullptr;
  wchar_t* labelMask1_ = nullptr;
  wchar_t* labelMask2_ = nullptr;

 public:
  std::array<std::int32_t, 8> fields5to12{};  // options, 0 each by default

 private:
  template <class Block>
  void fileFields(Block& block);
};
