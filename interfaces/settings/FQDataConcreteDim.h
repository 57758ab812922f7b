// FQDataConcreteDim: defaults of bar-row dimensions and of the line descriptions they
// create. Lengths are in the settings module's stored units.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataConcreteDim : public FQData {
 public:
  static constexpr std::int32_t kVersion = 2;
  // The version that added concreteOption.
  static constexpr std::uint32_t kConcreteOptionVersion = 2;

  FQDataConcreteDim();
  ~FQDataConcreteDim() override;

  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataConcreteDim"; }

  const wchar_t* textStyle() const { return textStyle_; }
  // Releases the old name; a non-null name is copied, null leaves no name.
  void setTextStyle(const wchar_t* name) { replaceString(textStyle_, name); }

 private:
  wchar_t* textStyle_ = nullptr;  // text style name of the dimension (declared first: filed first)

 public:
  double textHeight = 0.0025;            // text height (converted as a text size)
  double widthFactor = 0.8;              // text width factor
  double textOffset = 0.001;             // text to dimension line (converted)
  double markSize = 0.002;               // dimension marks; dots use half as radius (converted)
  double dimensionDistance1 = 0.005;     // first distance of the dimension layout (converted)
  double dimensionDistance2 = 0.0016;    // second distance (converted)
  double dimensionDistance3 = 0.005;     // third distance (converted)
  std::int32_t lineDescriptionValue1 = 7;  // style values handed to every line description
  std::int32_t lineDescriptionValue2 = 7;
  std::int32_t lineDescriptionValue3 = 7;
  std::int32_t lineDescriptionValue4 = 7;
  bool textSide = true;         // side of the text
  bool concreteOption = false;  // copied and filed by new bar-row dimensions (from version 2)

 private:
  template <class Block>
  void fileFields(Block& block);
};
