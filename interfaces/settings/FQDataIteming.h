// FQDataIteming: the style of descriptions (position-number bubble, label rows, leaders),
// the common part of FQDataItemingBar and FQDataItemingNet. Sizes are in the settings
// module's stored units.
#pragma once
#include <cstdint>

#include "interfaces/settings/FQData.h"

class FQDataIteming : public FQData {
 public:
  static constexpr std::int32_t kVersion = 1;

  FQDataIteming();
  ~FQDataIteming() override;

  // Stream: marker, version, numberTextStyle, textStyle, then the other fields in order.
  bool write(FQFiler& filer) override;
  bool read(FQFiler& filer) override;
  const wchar_t* className() const override { return L"FQDataIteming"; }

  const wchar_t* numberTextStyle() const { return numberTextStyle_; }
  const wchar_t* textStyle() const { return textStyle_; }
  // Releases the old name; a non-null name is copied, null leaves no name.
  void setNumberTextStyle(const wchar_t* name) { replaceString(numberTextStyle_, name); }
  void setTextStyle(const wchar_t* name) { replaceString(textStyle_, name); }

  double numberTextHeight = 0.005;   // height of the position number in the bubble
  double numberWidthFactor = 0.8;    // width factor of the position number
  double textHeight = 0.0025;        // height of the label rows beside the bubble
  double widthFactor = 0.8;          // width factor of the label rows
  bool separateEndMarks = false;     // attached and free leaders get different end marks
  std::int32_t endMarkKind = 0;      // kind of leader end mark
  std::int32_t attachedEndMark = 1;  // end mark of a leader attached to an object
  std::int32_t freeEndMark = 5;      // end mark of a free leader
  double endMarkSize = 0.001;        // size of the end marks (converted as a text size)
  bool baseLines = false;            // leaders start from a base segment beside the bubble
  bool verticalBaseLines = false;    // the base segments are vertical, not horizontal
  double baseLineLength = 0.005;     // length of a base segment (converted as a text size)
  double textAngle = 0.0;            // text direction: radians about Z from the X axis
  double labelGap = 0.001;           // bubble outline to label rows (converted as a text size)

 private:
  template <class Block>
  void fileFields(Block& block);

  wchar_t* numberTextStyle_ = nullptr;  // text style name of the position number
  wchar_t* textStyle_ = nullptr;        // text style name of the label rows
};
