// FQDataBar: bar settings: steel grade names and the length limits of bar shapes. The
// unnamed fields are carried for the settings module; nothing in this system reads them.
// Lengths are in the settings module's stored units.
#pragma once
#include <array>
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataBar : public FQData {
 public:
  static constexpr std::int32_t kVersion = 1;

  FQDataBar();
  ~FQDataBar() override;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataBar"; }

  const wchar_t* steelName1() const { return steelName1_; }
  const wchar_t* steelName2() const { return steelName2_; }
  const wchar_t* steelName3() const { return steelName3_; }
  const wchar_t* field4() const { return field4_; }
  void setSteelName1(const wchar_t* text) { replaceString(steelName1_, text); }
  void setSteelName2(const wchar_t* text) { replaceString(steelName2_, text); }
  void setSteelName3(const wchar_t* text) { replaceString(steelName3_, text); }
  void setField4(const wchar_t* text) { replaceString(field4_, text); }

 private:
  wchar_t* steelName1_ = nullptr;  // steel grade names; declared first: filed first
  wchar_t* steelName2_ = nullptr;
  wchar_t* steelName3_ = nullptr;
  wchar_t* field4_ = nullptr;

 public:
  double field5 = 1.0;
  std::int32_t field6 = 1;
  bool field7 = true;
  bool field8 = false;
  std::array<double, 3> fields9to11{0.01, 0.01, 0.01};
  std::int32_t field12 = -1;
  bool field13 = true;
  bool field14 = true;
  std::array<double, 9> fields15to23{5, 20, 10, 7, 20, 7, 2.5, 2.5, 2.5};
  double minSegmentLength = 0.0;  // lower limit of bar segments and ring bars; <= 1e-10: no check
  double minBarLength = 0.01;     // minimal bar length
  double minLengthFactor = 2.5;   // minimal bar length as a multiple of the diameter
  double maxBarLength = 0.4;      // maximal bar length
  std::array<double, 12> fields28to39{0.25, 0.02, 1, 0.15, 0.015, 0.5, 2, 0.02, 1, 0.15, 0.015, 0.5};

 private:
  template <class Block>
  void fileFields(Block& block);
};
